// The entity level, as one table of operations run over a line wrapper and
// over a stand-in wrapper of any entity: each operation's result on a live
// entity, an erased one, one on a locked layer and one of another class.
#include "WrapperFixture.h"

#include "object/omEntityImpl.h"

#include <kit/DbMText.h>

#include <QString>

#include <functional>

namespace
{
// A stand-in entity wrapper over any entity class.
class AnyEntity_o : public omEntityImpl<omLine_u, OdDbEntity>
{
public:
  using omEntityImpl::omEntityImpl;
};

// The operations of the entity level, reached through the internal interface.
struct EntityCase
{
  // Shown in the failure output, so that a failing row of the table can be told from the others.
  const char* operation;
  // Receives one wrapper twice, as omEntity and as omLine_u, because the two line scale rows go
  // through the line interface and the other rows through the entity one.
  std::function<int(omEntity*, omLine_u*)> call;
  // The return value expected for a live entity, an erased one and one on a locked layer. A
  // typical setter row is 1, 0, 0; a typical getter row is 1, 1, 1, since reading an erased entity
  // still succeeds.
  int live, erased, locked;
};

// Hands out one static colour, set to index 1 again at each call, so a caller must not delete the
// pointer.
omColor_o* red()
{
  static omColor_o color(nullptr);
  color.SetColorByIndex(1);
  return &color;
}

// Builds the table once. The two argument values above it are static, which lets the lambdas use
// them without a capture and keeps them alive as long as the table.
const std::vector<EntityCase>& entityCases()
{
  static omTransparency_o half(nullptr);
  half.SetByAlpha(50);
  static omHyperLink_o link(nullptr, CKrString(L"https://example.org"), CKrString(L"site"), CKrString(L"top"), false);
  // Two rows break the usual pattern: GetHyperLink answers 0 on an erased entity though it is a
  // getter, and put_Erased(false) answers 1 there, since it is the call that brings the entity
  // back. Getters that hand out an object delete it inside the lambda, where a pointer left null
  // does no harm.
  static const std::vector<EntityCase> cases = {
      {"get_Layer", [](omEntity* e, omLine_u*) { QString s; return e->get_Layer(&s); }, 1, 1, 1},
      {"put_Layer", [](omEntity* e, omLine_u*) { return e->put_Layer(QStringLiteral("0")); }, 1, 0, 0},
      {"get_LineStyle", [](omEntity* e, omLine_u*) { QString s; return e->get_LineStyle(&s); }, 1, 1, 1},
      {"put_LineStyle", [](omEntity* e, omLine_u*) { return e->put_LineStyle(QStringLiteral("Continuous")); }, 1, 0, 0},
      {"get_LineScale", [](omEntity*, omLine_u* n) { double v; return n->get_LineScale(&v); }, 1, 1, 1},
      {"put_LineScale", [](omEntity*, omLine_u* n) { return n->put_LineScale(2.0); }, 1, 0, 0},
      {"get_LineWeight", [](omEntity* e, omLine_u*) { omLineWeight_e w; return e->get_LineWeight(&w); }, 1, 1, 1},
      {"put_LineWeight", [](omEntity* e, omLine_u*) { return e->put_LineWeight(omLineWeight_e(25)); }, 1, 0, 0},
      {"get_Visible", [](omEntity* e, omLine_u*) { bool v; return e->get_Visible(&v); }, 1, 1, 1},
      {"put_Visible", [](omEntity* e, omLine_u*) { return e->put_Visible(false); }, 1, 0, 0},
      {"get_PrintStyle", [](omEntity* e, omLine_u*) { QString s; return e->get_PrintStyle(&s); }, 1, 1, 1},
      {"get_Color", [](omEntity* e, omLine_u*) { omColor* c = nullptr; int r = e->get_Color(&c); delete c; return r; }, 1, 1, 1},
      {"put_Color", [](omEntity* e, omLine_u*) { return e->put_Color(red()); }, 1, 0, 0},
      {"get_Transparency", [](omEntity* e, omLine_u*) { omTransparency* t = nullptr; int r = e->get_Transparency(&t); delete t; return r; }, 1, 1, 1},
      {"put_Transparency", [](omEntity* e, omLine_u*) { return e->put_Transparency(&half); }, 1, 0, 0},
      {"GetHyperLink", [](omEntity* e, omLine_u*) { omHyperLink* h = nullptr; int r = e->GetHyperLink(&h); delete h; return r; }, 1, 0, 1},
      {"SetHyperLink", [](omEntity* e, omLine_u*) { return e->SetHyperLink(&link); }, 1, 0, 0},
      {"DeleteHyperLink", [](omEntity* e, omLine_u*) { return e->DeleteHyperLink(); }, 1, 0, 0},
      {"CreateExtensionDictionary", [](omEntity* e, omLine_u*) { omDictionary* d; return e->CreateExtensionDictionary(&d); }, 1, 0, 0},
      {"put_Erased", [](omEntity* e, omLine_u*) { return e->put_Erased(false); }, 1, 1, 0},
  };
  return cases;
}

class EntityTemplateTest : public WrapperFixture
{
protected:
  enum State { kLive, kErased, kLocked };

  // A fresh entity in the state, wrapped by the stand-in.
  AnyEntity_o* standIn(State state)
  {
    // The counter goes up here and is read unchanged on the next line, so both build the same
    // name, Frozen1 on the first call. A layer of its own for each entity keeps a lock from
    // reaching the entities made later.
    addLayer(L"Frozen" + OdString(std::to_wstring(++m_layers).c_str()), false);
    const OdString layer = L"Frozen" + OdString(std::to_wstring(m_layers).c_str());
    const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0), layer);
    // The state is set before the wrapper is asked for, so the wrapper starts out over an entity
    // that is already erased or locked.
    if (state == kErased)
      erase(id);
    if (state == kLocked)
      setLocked(layer, true);
    return omDocument_o::getOmObject<AnyEntity_o>(id, document.get());
  }
  int m_layers = 0;
};

TEST_F(EntityTemplateTest, EveryOperationAnswersByTheEntitysState)
{
  for (const EntityCase& c : entityCases())
  {
    SCOPED_TRACE(c.operation);
    for (State state : {kLive, kErased, kLocked})
    {
      // A new entity for each pair of operation and state: a setter such as put_Visible(false)
      // would otherwise leave its change to the next row.
      AnyEntity_o* wrapper = standIn(state);
      const int expected = state == kLive ? c.live : state == kErased ? c.erased : c.locked;
      EXPECT_EQ(c.call(wrapper, wrapper), expected) << "state " << state;
    }
  }
}

// A line wrapper over a circle's id never opens it.
TEST_F(EntityTemplateTest, AWrapperOverAnotherClassAnswersZeroEverywhere)
{
  // Built directly from the id, with the circle itself live and unlocked, so the zeros below come
  // from the mismatch of class alone.
  omLine_o* wrong = new omLine_o(document.get(), addCircle(OdGePoint3d(0, 0, 0), 2));
  for (const EntityCase& c : entityCases())
    EXPECT_EQ(c.call(wrong, wrong), 0) << c.operation;
  QString layer = QStringLiteral("kept");
  EXPECT_EQ(wrong->get_Layer(&layer), 0);
  // The failed getter has still cleared its output: "kept" is gone and the string is null.
  // GetLength below does the same, turning 5 into 0.
  EXPECT_TRUE(layer.isNull());
  bool visible = true;
  EXPECT_EQ(wrong->get_Visible(&visible), 0);
  EXPECT_EQ(wrong->put_Visible(false), 0);
  double length = 5;
  EXPECT_EQ(wrong->GetLength(&length), 0);
  EXPECT_EQ(length, 0.0);
}

TEST_F(EntityTemplateTest, SettersChangeTheEntityAndRefuseWhatTheKitRefuses)
{
  // The layer must exist before put_Layer names it, as the refusal of NoSuchLayer further down
  // shows.
  addLayer(L"Parts", false);
  omLine_o* wrapper = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  QString text;
  ASSERT_EQ(wrapper->put_Layer(QStringLiteral("Parts")), 1);
  ASSERT_EQ(wrapper->get_Layer(&text), 1);
  EXPECT_EQ(text, QStringLiteral("Parts"));
  // The kit answers an unknown name with a result code: a failure, nothing changed.
  EXPECT_EQ(wrapper->put_Layer(QStringLiteral("NoSuchLayer")), 0);
  EXPECT_EQ(wrapper->put_LineStyle(QStringLiteral("NoSuchStyle")), 0);
  ASSERT_EQ(wrapper->get_Layer(&text), 1);
  EXPECT_EQ(text, QStringLiteral("Parts"));
  EXPECT_EQ(wrapper->get_Layer(nullptr), 0);

  ASSERT_EQ(wrapper->put_Visible(false), 1);
  bool visible = true;
  ASSERT_EQ(wrapper->get_Visible(&visible), 1);
  EXPECT_FALSE(visible);
  ASSERT_EQ(wrapper->put_Color(red()), 1);
  // get_Color hands over an object that the caller deletes. Index 1 is the one red() sets.
  omColor* color = nullptr;
  ASSERT_EQ(wrapper->get_Color(&color), 1);
  long index = 0;
  color->GetColorIndex(&index);
  EXPECT_EQ(index, 1);
  delete color;
  EXPECT_EQ(wrapper->put_Color(nullptr), 0);
}

TEST_F(EntityTemplateTest, TheBoundingBoxOfAnEntityWithoutExtentsIsRefused)
{
  // The text is not added to the drawing, so the wrapper is built from the object pointer instead
  // of an id.
  OdDbMTextPtr note = OdDbMText::createObject();  // no contents: no extents
  std::unique_ptr<AnyEntity_o> empty(new AnyEntity_o(nullptr, OdDbObjectPtr(note.get())));
  // The sevens show that a refused call leaves the six outputs as they were.
  double box[6] = {7, 7, 7, 7, 7, 7};
  EXPECT_EQ(empty->GetBoundingBox(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]), 0);
  for (double v : box)
    EXPECT_EQ(v, 7.0);

  omLine_o* wrapper = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 50, 0)));
  ASSERT_EQ(wrapper->GetBoundingBox(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]), 1);
  // The larger corner fills places 3 to 5: the line from (0, 0, 0) to (100, 50, 0) gives 100 and
  // 50 there.
  EXPECT_DOUBLE_EQ(box[3], 100.0);
  EXPECT_DOUBLE_EQ(box[4], 50.0);
  EXPECT_EQ(wrapper->GetBoundingBox(nullptr, &box[1], &box[2], &box[3], &box[4], &box[5]), 0);
}

TEST_F(EntityTemplateTest, TheHyperlinkIsSetReadAndDeletedAndFollowsTheLayerLock)
{
  addLayer(L"Locked", false);
  omLine_o* wrapper = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), L"Locked"));
  // An entity without a hyperlink still answers 1 and gives an object with three empty texts, so
  // the return value does not tell whether a link exists.
  omHyperLink* read = nullptr;
  ASSERT_EQ(wrapper->GetHyperLink(&read), 1);
  QString name, description, place;
  read->GetRawData(&name, &place, &description);
  EXPECT_TRUE(name.isEmpty() && description.isEmpty() && place.isEmpty());
  delete read;

  // The constructor takes name, description and place, while GetRawData gives name, place and
  // description: "site" must come back as the description and "top" as the place.
  omHyperLink_o link(nullptr, CKrString(L"https://example.org"), CKrString(L"site"), CKrString(L"top"), true);
  ASSERT_EQ(wrapper->SetHyperLink(&link), 1);
  ASSERT_EQ(wrapper->GetHyperLink(&read), 1);
  read->GetRawData(&name, &place, &description);
  EXPECT_EQ(name, QStringLiteral("https://example.org"));
  EXPECT_EQ(description, QStringLiteral("site"));
  EXPECT_EQ(place, QStringLiteral("top"));
  delete read;

  setLocked(L"Locked", true);
  EXPECT_EQ(wrapper->DeleteHyperLink(), 0);
  EXPECT_EQ(wrapper->SetHyperLink(&link), 0);
  // The same two calls depend on the lock alone: once it is lifted, the deletion refused above
  // succeeds.
  setLocked(L"Locked", false);
  ASSERT_EQ(wrapper->DeleteHyperLink(), 1);
  ASSERT_EQ(wrapper->GetHyperLink(&read), 1);
  read->GetRawData(&name, &place, &description);
  EXPECT_TRUE(name.isEmpty());
  delete read;
  EXPECT_EQ(wrapper->SetHyperLink(nullptr), 0);
}
} // namespace
