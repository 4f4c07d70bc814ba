// Picks of the interface on a document with nested block references: the
// picked entity, its matrix and containers; the description of how a set's
// members were selected; PICKAUTO during a pick; the cursor of a drag.
#include "ZPTFixtures.h"

#include "userinput/KrUserIOImpl.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrInputContextReactor.h>
#include <kernel/KrResultCodes.h>

#include <maker/KrSelectionSetImpl.h>

#include <kit/DbAttribute.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbLine.h>
#include <kit/EdCommand.h>
#include <kit/EdCommandStack.h>

#include <QMouseEvent>
#include <QTimer>

#include <functional>

#include <string>
#include <vector>

namespace
{
// Draws a small nested scene before each test and offers inCommand to run a call that waits for
// input. The drawing's contents are reached through the ids kept at the end of the class.
class ZPTPicking : public ZPTDrawing
{
protected:
  void SetUp() override
  {
    ZPTDrawing::SetUp();
    if (HasFatalFailure())
      return;
    // INNER: a line along x; OUTER: INNER raised by 5; OUTER placed at
    // (100, 100) twice as large, with an attribute at (300, 100).
    const OdDbObjectId inner = block(L"INNER");
    // In the world this line runs from (100, 110) to (120, 110): the point (10, 0) is raised to
    // (10, 5), doubled to (20, 10) and moved by (100, 100).
    m_innerLine = line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), inner);
    const OdDbObjectId outer = block(L"OUTER");
    m_innerRef = reference(inner, OdGePoint3d(0, 5, 0), 1.0, outer);
    m_outerRef = reference(outer, OdGePoint3d(100, 100, 0), 2.0, database()->getModelSpaceId());
    OdDbBlockReferencePtr placed = OdDbBlockReference::cast(m_outerRef.safeOpenObject(OdDb::kForWrite));
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setTag(L"NUMBER");
    attribute->setTextString(L"42");
    attribute->setHeight(2.0);
    attribute->setPosition(OdGePoint3d(300, 100, 0));
    attribute->setLayer(database()->getLayerZeroId());
    m_tag = placed->appendAttribute(attribute.get());
    // Lets go of the reference opened for write, so that a pick can open it later.
    placed.release();
    // Lies far below the blocks, so a pick at (5, -50) can meet nothing else of this scene.
    m_plain = line(OdGePoint3d(0, -50, 0), OdGePoint3d(10, -50, 0), database()->getModelSpaceId());
  }
  OdDbObjectId block(const wchar_t* name)
  {
    // The table is opened for write because adding the record changes it; the id returned is what
    // references and entities name as their block or owner.
    OdDbBlockTablePtr table = OdDbBlockTable::cast(database()->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(name);
    return table->add(record.get());
  }
  OdDbObjectId append(OdDbEntity* entity, const OdDbObjectId& owner)
  {
    // The entity belongs to no database until it is appended, so its layer is given by an id from
    // the test's database.
    entity->setLayer(database()->getLayerZeroId());
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(owner.safeOpenObject(OdDb::kForWrite));
    return space->appendOdDbEntity(entity);
  }
  OdDbObjectId line(const OdGePoint3d& from, const OdGePoint3d& to, const OdDbObjectId& owner)
  {
    OdDbLinePtr entity = OdDbLine::createObject();
    entity->setStartPoint(from);
    entity->setEndPoint(to);
    return append(entity.get(), owner);
  }
  OdDbObjectId reference(const OdDbObjectId& blockId, const OdGePoint3d& at, double scale, const OdDbObjectId& owner)
  {
    OdDbBlockReferencePtr entity = OdDbBlockReference::createObject();
    entity->setBlockTableRecord(blockId);
    entity->setPosition(at);
    entity->setScaleFactors(OdGeScale3d(scale, scale, scale));
    return append(entity.get(), owner);
  }
  OdDbObjectId idOf(const zpt_name name)
  {
    OdDbObjectId id;
    CKrAPI::GetObjectId(name, id, database());
    return id;
  }
  int pickAuto() { return KrIntVariable(database(), L"PICKAUTO", -1); }
  // The cast is unchecked and relies on the document's user IO being this implementation, whose
  // trackers and reactors the tests reach directly.
  CKrUserIOImpl* io() { return static_cast<CKrUserIOImpl*>(m_document->GetKrUserIO()); }
  // Runs the body as a command; step runs while its prompt waits, then the
  // prompt is cancelled.
  int inCommand(std::function<int()> body, std::function<void()> step)
  {
    // The command lives on this stack frame, so it must be taken off the command stack again
    // before the function returns.
    BodyCommand command(std::move(body));
    odedRegCmds()->addCommand(&command);
    // Queued before the macro starts, because the macro doesn't return while the prompt waits. The
    // timer fires from the event loop that the prompt runs.
    QTimer::singleShot(0, [this, step]() {
      step();
      // A step that answered the prompt may already have ended the command. Otherwise the cancel
      // ends the wait, without which the macro would not return.
      if (!m_document->GetKrCommandContext()->IsQuiescent())
        cancel();
    });
    // The trailing space enters the command name, as Enter would.
    macro(L"ZPTPICKINGBODY ");
    odedRegCmds()->removeCmd(command.groupName(), command.globalName());
    EXPECT_TRUE(command.ran);
    return command.result;
  }
  class BodyCommand : public OdEdCommand
  {
  public:
    explicit BodyCommand(std::function<int()> body) : m_body(std::move(body)) {}
    OdString groupName() const override { return L"ZPTPICKINGTESTS"; }
    OdString globalName() const override { return L"ZPTPICKINGBODY"; }
    void execute(OdEdCommandContext*) override
    {
      result = m_body();
      ran = true;
    }
    // Counting is left empty because the object is a local variable: a count falling to zero must
    // not delete it.
    void addRef() override {}
    void release() override {}
    // Stays 0 if the body never runs, so ran, set only after the body returns, tells that apart
    // from a real result.
    int result = 0;
    bool ran = false;

  private:
    std::function<int()> m_body;
  };

public:
  // Public because the tests form pointers such as &ZPTPicking::m_tag, which C++ doesn't allow a
  // derived class for a protected member named through its base.
  OdDbObjectId m_innerLine, m_innerRef, m_outerRef, m_tag, m_plain;
};

TEST_F(ZPTPicking, ANestedPickNamesTheEntityItsMatrixAndTheContainersInnermostFirst)
{
  const struct
  {
    const char* name;
    OdGePoint3d at;
    // Points to the fixture's member that holds the expected id; this->*c.picked reads it.
    OdDbObjectId ZPTPicking::*picked;
    std::vector<OdDbObjectId ZPTPicking::*> containers;
    // The matrix's translation and its x scale.
    double dx, dy, scale;
  } cases[] = {
      {"two references deep", OdGePoint3d(110, 110, 0), &ZPTPicking::m_innerLine,
       {&ZPTPicking::m_innerRef, &ZPTPicking::m_outerRef}, 100, 110, 2},
      {"an attribute has no containers", OdGePoint3d(301, 101, 0), &ZPTPicking::m_tag, {}, 0, 0, 1},
      {"an entity of the space", OdGePoint3d(5, -50, 0), &ZPTPicking::m_plain, {}, 0, 0, 1},
  };
  for (const auto& c : cases)
  {
    // Starts with a name that isn't zero, so a pick that writes nothing can't pass for a result.
    zpt_name entity = {1, 1};
    zpt_point point = {c.at.x, c.at.y, c.at.z};
    zpt_matrix matrix;
    zpt_resbufW* containers = nullptr;
    // The point is passed in with the flag 1, so the pick needs no prompt and can run outside a
    // command.
    ASSERT_EQ(kKrResultNormal, api()->zpt_nentselpW(L"", entity, point, 1, matrix, &containers)) << c.name;
    EXPECT_EQ(this->*c.picked, idOf(entity)) << c.name;
    std::vector<OdDbObjectId> found;
    for (const zpt_resbufW* item = containers; item; item = item->next)
    {
      EXPECT_EQ(5006, item->type) << c.name;
      found.push_back(idOf(item->value.rvName));
    }
    std::vector<OdDbObjectId> expected;
    for (auto member : c.containers)
      expected.push_back(this->*member);
    EXPECT_EQ(expected, found) << c.name;
    // The fourth column holds the translation. INNER's origin sits at (0, 5) in OUTER, which
    // doubled and moved by (100, 100) gives (100, 110). The scale is the product 1 x 2.
    EXPECT_DOUBLE_EQ(c.dx, matrix[0][3]) << c.name;
    EXPECT_DOUBLE_EQ(c.dy, matrix[1][3]) << c.name;
    EXPECT_DOUBLE_EQ(c.scale, matrix[0][0]) << c.name;
    EXPECT_DOUBLE_EQ(1.0, matrix[3][3]) << c.name;
    api()->zpt_relrbW(containers);
  }
  zpt_name entity = {1, 1};
  zpt_point empty = {500, 500, 0};
  zpt_matrix matrix;
  zpt_resbufW* containers = nullptr;
  EXPECT_EQ(kKrResultError, api()->zpt_nentselpW(L"", entity, empty, 1, matrix, &containers)) << "nothing there";
  EXPECT_EQ(nullptr, containers);
  // The OR is zero only if both halves are, so the failed pick must have cleared the whole name
  // set to {1, 1} above.
  EXPECT_EQ(0u, entity[0] | entity[1]);
}

TEST_F(ZPTPicking, ANestedPickAtThePromptNamesTheContainersToo)
{
  zpt_name entity = {0, 0};
  zpt_point point = {0, 0, 0};
  zpt_matrix matrix;
  zpt_resbufW* containers = nullptr;
  // This variant prompts, so it runs inside a command and the typed coordinates answer it. They
  // must also come back in point, which starts at zero.
  const int result = inCommand([&] { return api()->zpt_nentselW(L"Pick: ", entity, point, matrix, &containers); },
                               [this] { type(L"110,110\n"); });
  ASSERT_EQ(kKrResultNormal, result);
  EXPECT_EQ(m_innerLine, idOf(entity));
  EXPECT_DOUBLE_EQ(110.0, point[0]);
  std::vector<OdDbObjectId> found;
  for (const zpt_resbufW* item = containers; item; item = item->next)
    found.push_back(idOf(item->value.rvName));
  EXPECT_EQ((std::vector<OdDbObjectId>{m_innerRef, m_outerRef}), found);
  EXPECT_DOUBLE_EQ(110.0, matrix[1][3]);
  api()->zpt_relrbW(containers);
}

// Says what PICKAUTO was when each pick began.
class PickAutoProbe : public CKrInputContextReactor
{
public:
  explicit PickAutoProbe(std::function<int()> read) : m_read(std::move(read)) {}
  // Both kinds of pick write to one list, so it also keeps the order in which they began.
  void BeginEntsel(CKrUserIO*) override { seen.push_back(m_read()); }
  void BeginNentsel(CKrUserIO*) override { seen.push_back(m_read()); }
  std::vector<int> seen;

private:
  std::function<int()> m_read;
};

TEST_F(ZPTPicking, PicksRunWithPickAutoOffAndRestoreItAlsoWhenCancelled)
{
  PickAutoProbe probe([this] { return pickAuto(); });
  // The reactor is passed as a pointer to a local, so it has to be removed before the test ends.
  io()->AddInputContextReactor(&probe);
  zpt_name entity;
  zpt_point point = {110, 110, 0};
  zpt_matrix matrix;
  // The variable must be on beforehand, or the zeros seen during the picks would prove nothing.
  ASSERT_EQ(1, pickAuto());
  EXPECT_EQ(kKrResultNormal, api()->zpt_nentselpW(L"", entity, point, 1, matrix, nullptr));
  EXPECT_EQ(1, pickAuto());
  // An entity prompt that the user cancels.
  EXPECT_EQ(kKrResultCancel, inCommand([&] { return api()->zpt_entselW(L"Pick: ", entity, point); }, [] {}));
  EXPECT_EQ(1, pickAuto());
  io()->RemoveInputContextReactor(&probe);
  // One entry for the pick by point and one for the cancelled prompt, both read while the pick was
  // under way.
  EXPECT_EQ((std::vector<int>{0, 0}), probe.seen);
}

// Drag callback that leaves the matrix as it is and reports success, since only the cursor matters
// here.
int leaveMatrix(double*, double (*)[4]) { return kKrResultNormal; }

TEST_F(ZPTPicking, ADragShowsTheCursorItsCallerAsks)
{
  zpt_name set = {0, 0};
  zpt_name name;
  CKrAPI::GetADSName(name, m_plain);
  // With no set to add to, the call makes a new one from the single line; it is freed after the
  // loop.
  ASSERT_EQ(kKrResultNormal, api()->zpt_ssadd(name, nullptr, set));
  const struct
  {
    // The cursor asked for and the kind expected: 0 to 2 are taken as they are, while 7 falls back
    // to 0.
    int cursor, kind;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 0}};
  for (const auto& c : cases)
  {
    // No expected kind is -1, so a step that never ran can't look like cursor kind 0.
    int seen = -1;
    zpt_point at;
    const int result = inCommand([&] { return api()->zpt_draggenW(set, L"Drag: ", c.cursor, leaveMatrix, at); },
                                 [&] {
                                   // A mouse move reaches the drag's trackers.
                                   QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                                                    Qt::NoModifier);
                                   io()->UpdateTrackers(&move);
                                   // Read while the drag still waits; inCommand cancels it once
                                   // this step returns, hence the cancel result below.
                                   seen = io()->CursorKind();
                                 });
    EXPECT_EQ(kKrResultCancel, result) << c.cursor;
    EXPECT_EQ(c.kind, seen) << "cursor kind " << c.cursor;
    // The kind must fall back to 0, or the next drag would start with the cursor of this one.
    EXPECT_EQ(0, io()->CursorKind()) << "after the drag of cursor kind " << c.cursor;
  }
  api()->zpt_ssfree(set);
}
} // namespace
