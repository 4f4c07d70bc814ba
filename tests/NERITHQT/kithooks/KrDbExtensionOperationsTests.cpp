// The database hook's operations: file names, purge protection, forwards to
// the host's reactor and validator interfaces, object events, reference
// checks, the display view and highlighting.
#include "KitHooksFakes.h"
#include "KitHooksTestUtil.h"

#include <kithooks/KrDDExtensionImpl.h>

#include <kernel/KrConstraintUtils.h>
#include <kernel/KrReactors.h>
#include <kernel/KrUtils.h>

#include <kit/DbDictionary.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbPlotSettingsValidator.h>
#include <kit/DbSubentId.h>
#include <kit/GeMatrix3d.h>
#include <kit/ResBuf.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// The drawing here is a StubKrDatabase, which adds file data, purge blocks and display views to
// the kit's database. Tests that need a drawing without these use newDrawing() instead. The
// drawing is declared last and so is destroyed while the hub and the hook still exist.
class Operations : public ::testing::Test
{
protected:
  OdDbObjectId addLayer(const OdString& name)
  {
    OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::createObject();
    pLayer->setName(name);
    OdDbLayerTablePtr pTable = OdDbLayerTable::cast(pDb->getLayerTableId().openObject(OdDb::kForWrite));
    return pTable->add(pLayer);
  }
  // The first entry of the named-objects dictionary (the groups).
  OdDbObjectId namedObject()
  {
    // Asking for the group dictionary with true creates it when it is lacking, so that the
    // named-objects dictionary has an entry to return.
    pDb->getGroupDictionaryId(true);
    OdDbDictionaryPtr pNamed = OdDbDictionary::cast(pDb->getNamedObjectsDictionaryId().openObject());
    OdDbDictionaryIteratorPtr it = pNamed->newIterator();
    // An empty dictionary gives a null id, which the caller has to check before using it.
    return it->done() ? OdDbObjectId::kNull : it->objectId();
  }

  FakeHub hub;
  HubScope scope{&hub};
  CKrDbExtensionImpl hook;
  OdSmartPtr<StubKrDatabase> pDb = StubKrDatabase::create();
};
}

TEST_F(Operations, FileNameOfTheDrawingsFileData)
{
  OdString name;
  // The answer is false for a null drawing, for a drawing of the kit alone and for a host drawing
  // that has no file data yet.
  EXPECT_FALSE(hook.getFilename(nullptr, name));
  OdDbDatabasePtr pPlain = newDrawing();
  EXPECT_FALSE(hook.getFilename(pPlain, name));
  EXPECT_FALSE(hook.getFilename(pDb, name));
  pDb->m_pFileData = CKrFileData::Create(CKrString(L""));
  EXPECT_FALSE(hook.getFilename(pDb, name));
  pDb->m_pFileData = CKrFileData::Create(CKrString(L"/drawings/plan.dxf"));
  EXPECT_TRUE(hook.getFilename(pDb, name));
  EXPECT_EQ(name, OdString(L"/drawings/plan.dxf"));
}

TEST_F(Operations, PurgeKeepsBlockedIdsAndTopLevelDictionaries)
{
  const OdDbObjectId blocked = addLayer(L"Blocked");
  const OdDbObjectId free = addLayer(L"Free");
  const OdDbObjectId dictionary = namedObject();
  ASSERT_FALSE(dictionary.isNull());
  pDb->BlockPurge(blocked, true);

  // The list goes in as candidates and comes back holding what may be purged. Two ids are repeated
  // on purpose.
  OdDbObjectIdArray ids;
  for (const OdDbObjectId& id : {blocked, free, blocked, dictionary, dictionary})
    ids.append(id);
  EXPECT_EQ(hook.purge(pDb, ids), eOk);
  // Of five ids, one occurrence of the blocked layer and one of the dictionary are taken out. The
  // repeats stay and the order is kept, which leaves free, blocked, dictionary. A caller that
  // wants protected ids gone entirely has to pass each id once.
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0], free);
  EXPECT_EQ(ids[1], blocked);
  EXPECT_EQ(ids[2], dictionary);

  OdDbObjectIdArray untouched;
  untouched.append(blocked);
  // Without a drawing nothing can be looked up, so the blocked id stays in the list and the call
  // still succeeds.
  EXPECT_EQ(hook.purge(nullptr, untouched), eOk);
  EXPECT_EQ(untouched.size(), 1u);
  // a drawing of the kit alone: only the dictionaries are protected
  OdDbDatabasePtr pPlain = newDrawing();
  OdDbObjectIdArray plainIds;
  plainIds.append(pPlain->getNamedObjectsDictionaryId());
  EXPECT_EQ(hook.purge(pPlain, plainIds), eOk);
  EXPECT_EQ(plainIds.size(), 1u) << "the dictionary itself is no entry of itself";
}

TEST_F(Operations, TheKitsPurgeAsksTheHook)
{
  const OdDbObjectId blocked = addLayer(L"Blocked");
  const OdDbObjectId free = addLayer(L"Free");
  pDb->BlockPurge(blocked, true);
  OdDbObjectIdArray ids;
  ids.append(blocked);
  ids.append(free);
  SetKrDbExtension(&hook);
  pDb->purge(ids);
  // The hook is unregistered before the assertions, so a failing one cannot leave the kit with a
  // pointer to a destroyed hook.
  SetKrDbExtension(nullptr);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], free);
}

TEST_F(Operations, HardReferencesOfBlockedIds)
{
  const OdDbObjectId blocked = addLayer(L"Blocked");
  const OdDbObjectId free = addLayer(L"Free");
  pDb->BlockPurge(blocked, true);
  OdDbObjectIdArray ids;
  ids.append(free);
  ids.append(blocked);
  ids.append(blocked);
  // The first count starts at 5 to show that the hook adds to what the caller has and does not
  // reset it.
  OdUInt32 counts[3] = {5, 0, 0};
  EXPECT_EQ(hook.countHardReferences(pDb, ids, counts), eOk);
  EXPECT_EQ(counts[0], 5u);
  // The first occurrence of the blocked id goes from 0 to 1, and its repeat stays at 0. One count
  // above zero stands for the protection.
  EXPECT_EQ(counts[1], 1u);
  EXPECT_EQ(counts[2], 0u);
  // A null array of counts and a null drawing are both accepted. The check after them shows that
  // the counts did not move.
  EXPECT_EQ(hook.countHardReferences(pDb, ids, nullptr), eOk);
  EXPECT_EQ(hook.countHardReferences(nullptr, ids, counts), eOk);
  EXPECT_EQ(counts[1], 1u);
}

namespace
{
// Both events go into one list with different prefixes, so a single comparison checks the kind of
// event, the layout name and the order.
class RecordingLayoutReactor : public CKrLayoutManagerReactor
{
public:
  std::vector<std::wstring> m_events;
  void layoutToBeActivated(const OdString& name, const OdDbObjectId&) override
  {
    m_events.push_back(L"on " + std::wstring(name.c_str()));
  }
  void layoutToBeDeactivated(const OdString& name, const OdDbObjectId&) override
  {
    m_events.push_back(L"off " + std::wstring(name.c_str()));
  }
};

// The hook receives a pointer to the first base and has to find the second interface on the same
// object. A plain validator of the kit lacks that second base, which is the case tested against
// it.
class ExtendedValidator : public OdDbPlotSettingsValidator, public OdDbPlotSettingsValidator2
{
public:
  std::vector<std::string> m_calls;
  OdResult setPlotViewId(OdDbPlotSettings*, const OdDbObjectId&) override { return record("view"); }
  OdResult setPlotPaperSize(OdDbPlotSettings*, double, double) override { return record("paper"); }
  OdResult setMargins(OdDbPlotSettings*, double, double, double, double) override { return record("margins"); }
  OdResult setStyleSheet(OdDbPlotSettings*, const OdString&) override { return record("style"); }

private:
  OdResult record(const char* call)
  {
    m_calls.push_back(call);
    // This result differs from both eOk and the hook's own eNotImplementedYet, so seeing it in a
    // test proves that the hook passed the validator's answer on.
    return eInvalidInput;
  }
};
}

TEST_F(Operations, LayoutEventsReachTheHostsReactors)
{
  OdStaticRxObject<RecordingLayoutReactor> reactor;
  OdStaticRxObject<OdDbLayoutManagerReactor> kitReactor;
  hook.fire_layoutToBeActivated(&reactor, L"Layout1", OdDbObjectId::kNull);
  hook.fire_layoutToBeDeactivated(&reactor, L"Model", OdDbObjectId::kNull);
  // A reactor that knows only the kit's interface, and a null one, are passed over. The list
  // compared below must hold nothing from these two calls.
  hook.fire_layoutToBeActivated(&kitReactor, L"Layout1", OdDbObjectId::kNull);
  hook.fire_layoutToBeActivated(nullptr, L"Layout1", OdDbObjectId::kNull);
  EXPECT_EQ(reactor.m_events, (std::vector<std::wstring>{L"on Layout1", L"off Model"}));
}

TEST_F(Operations, PlotSettingsGoToTheExtendedValidator)
{
  OdDbPlotSettingsValidatorPtr pPlain = OdDbPlotSettingsValidator::createObject();
  OdStaticRxObject<ExtendedValidator> extended;
  // The cast gives the null pointer the same type as the second element, which the braced list
  // needs to have one element type.
  for (OdDbPlotSettingsValidator* pValidator : {static_cast<OdDbPlotSettingsValidator*>(nullptr), pPlain.get()})
  {
    EXPECT_EQ(hook.setPlotViewId(pValidator, nullptr, OdDbObjectId::kNull), eNotImplementedYet);
    EXPECT_EQ(hook.setPlotPaperSize(pValidator, nullptr, 1, 2), eNotImplementedYet);
    EXPECT_EQ(hook.setMargins(pValidator, nullptr, 1, 2, 3, 4), eNotImplementedYet);
    EXPECT_EQ(hook.setStyleSheet(pValidator, nullptr, L"a.ctb"), eNotImplementedYet);
  }
  EXPECT_EQ(hook.setPlotViewId(&extended, nullptr, OdDbObjectId::kNull), eInvalidInput);
  EXPECT_EQ(hook.setPlotPaperSize(&extended, nullptr, 1, 2), eInvalidInput);
  EXPECT_EQ(hook.setMargins(&extended, nullptr, 1, 2, 3, 4), eInvalidInput);
  EXPECT_EQ(hook.setStyleSheet(&extended, nullptr, L"a.ctb"), eInvalidInput);
  // One entry per call, in call order, shows that no setter is forwarded to another one's method.
  EXPECT_EQ(extended.m_calls, (std::vector<std::string>{"view", "paper", "margins", "style"}));
}

TEST_F(Operations, ObjectEventsResetTheCacheAndLetTheNodeGo)
{
  OdDbLinePtr pLine = OdDbLine::createObject();
  const OdDbObjectId id = addEntity(pDb, pLine);
  bool inserted = false;
  // The record is put in directly, without measuring anything, so that its removal can be seen to
  // come from the event alone.
  hub.m_objects.InsertObj(pLine, id, nullptr, &inserted);
  ASSERT_TRUE(inserted);
  hook.OnObjectModified(pDb, pLine);
  EXPECT_EQ(hub.m_objects.FindObj(id), nullptr);

  OdStaticRxObject<FakeGsNode> node;
  pLine->setGsNode(&node);
  // The modification above dropped the record, so a new one is needed for the second event.
  hub.m_objects.InsertObj(pLine, id, nullptr, &inserted);
  hook.OnObjectAboutToDestroy(pDb, pLine);
  // Destruction does two things where modification was seen to do one: the node is told to let go,
  // and the record is dropped.
  EXPECT_TRUE(node.m_released);
  EXPECT_EQ(hub.m_objects.FindObj(id), nullptr);
  pLine->setGsNode(nullptr);
  // A null object must be accepted without effect.
  hook.OnObjectAboutToDestroy(pDb, nullptr);
}

TEST_F(Operations, TheKitSaysGoodbyeToTheNodeOfADestroyedObject)
{
  // The node is declared outside the inner block because it is read after the drawing and the line
  // are gone.
  OdStaticRxObject<FakeGsNode> node;
  SetKrDbExtension(&hook);
  {
    OdDbDatabasePtr pDrawing = newDrawing();
    OdDbLinePtr pLine = OdDbLine::createObject();
    addEntity(pDrawing, pLine);
    pLine->setGsNode(&node);
  }
  // Only now may the hook be unregistered. The drawing was destroyed at the end of the block, and
  // that is when the kit has to reach the hook.
  SetKrDbExtension(nullptr);
  EXPECT_TRUE(node.m_released);
}

namespace
{
// The files are empty and exist for their paths only. The content of the referenced drawings comes
// from databases that the tests build in memory and load under the block's name.
class CircularReferences : public Operations
{
protected:
  void SetUp() override
  {
    // A fatal failure in SetUp keeps the test body from running, so no test works with a missing
    // folder.
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"H.dxf", "A.dxf", "B.dxf", "C.dxf"})
    {
      QFile file(folder.filePath(QString::fromLatin1(name)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      const std::wstring path = file.fileName().toStdWString();
      hub.m_files[QString::fromLatin1(name).toStdWString()] = path;
      // The full path maps to itself as well. Drawings are named by full path and blocks by bare
      // file name, and both must resolve to the same string for a circle to be noticed.
      hub.m_files[path] = path;
    }
    // The fixture's drawing plays the host H, so a block that refers to H.dxf points back to it.
    nameDrawing(pDb, path("H.dxf"));
  }
  OdString path(const char* name) const { return OdString(folder.filePath(QString::fromLatin1(name)).toStdWString().c_str()); }
  bool check(const OdDbObjectId& blockId)
  {
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(blockId.openObject());
    return hook.XrefHasCircularReference(pDb, pBlock);
  }

  QTemporaryDir folder;
  XrefDrawings drawings;
};
}

TEST_F(CircularReferences, TwoReferencesThatReferenceEachOther)
{
  const OdDbObjectId a = addBlock(pDb, L"A", L"A.dxf");
  // The host defines B without inserting it. The only way to B is through A, which the host does
  // insert.
  addBlock(pDb, L"B", L"B.dxf");
  insertBlock(pDb, a);
  OdDbDatabasePtr pA = newDrawing();
  nameDrawing(pA, path("A.dxf"));
  insertBlock(pA, addBlock(pA, L"B", L"B.dxf"));
  OdDbDatabasePtr pB = newDrawing();
  nameDrawing(pB, path("B.dxf"));
  insertBlock(pB, addBlock(pB, L"A", L"A.dxf"));
  drawings.load(L"A", pA);
  drawings.load(L"B", pB);

  // The search goes from A to B, and B inserts A again, which is the block that was asked about.
  EXPECT_TRUE(check(a));
  // The circle is reported once, by the name of the block that was checked.
  ASSERT_EQ(hub.m_output.size(), 1u);
  EXPECT_EQ(hub.m_output[0].toQString(), QStringLiteral("Error: Xref \"A\" contains circular reference"));
}

TEST_F(CircularReferences, ADrawingThatAttachesItself)
{
  // No drawing is loaded for this block. That its file is the host's own file is what makes the
  // circle.
  const OdDbObjectId self = addBlock(pDb, L"SELF", L"H.dxf");
  insertBlock(pDb, self);
  EXPECT_TRUE(check(self));
  EXPECT_EQ(hub.m_output.size(), 1u);
}

TEST_F(CircularReferences, PlainNestingAndCirclesBelow)
{
  // H inserts A; A inserts B; B and C reference each other below.
  const OdDbObjectId a = addBlock(pDb, L"A", L"A.dxf");
  const OdDbObjectId b = addBlock(pDb, L"B", L"B.dxf");
  addBlock(pDb, L"C", L"C.dxf");
  insertBlock(pDb, a);
  OdDbDatabasePtr pA = newDrawing();
  nameDrawing(pA, path("A.dxf"));
  insertBlock(pA, addBlock(pA, L"B", L"B.dxf"));
  OdDbDatabasePtr pB = newDrawing();
  nameDrawing(pB, path("B.dxf"));
  insertBlock(pB, addBlock(pB, L"C", L"C.dxf"));
  OdDbDatabasePtr pC = newDrawing();
  nameDrawing(pC, path("C.dxf"));
  insertBlock(pC, addBlock(pC, L"B", L"B.dxf"));
  drawings.load(L"A", pA);
  drawings.load(L"B", pB);
  drawings.load(L"C", pC);

  // The chain is A, B, C, B and so on. It never returns to A, so A is not at fault, and the search
  // must still come to an end.
  EXPECT_FALSE(check(a));
  // B is reached again through C: a circle, found for B
  EXPECT_TRUE(check(b));
  // The single message belongs to the check of B. The check of A was silent.
  EXPECT_EQ(hub.m_output.size(), 1u);
  // This file name is not known to the hub and no drawing is loaded for it, so there is nothing to
  // follow.
  const OdDbObjectId lone = addBlock(pDb, L"LONE", L"missing.dxf");
  EXPECT_FALSE(check(lone));
  EXPECT_FALSE(hook.XrefHasCircularReference(pDb, nullptr));
}

TEST_F(Operations, BlocksThatReferenceThemselves)
{
  const OdDbObjectId outer = addBlock(pDb, L"Outer");
  const OdDbObjectId p = addBlock(pDb, L"P");
  const OdDbObjectId q = addBlock(pDb, L"Q");
  const OdDbObjectId self = addBlock(pDb, L"Self");
  // The last argument is the block that receives the insertion: here P goes into Outer. The result
  // is Outer, P, Q and back to P, with Self apart from them.
  insertBlock(pDb, p, outer);
  insertBlock(pDb, q, p);
  insertBlock(pDb, p, q); // P and Q contain each other
  insertBlock(pDb, self, self);

  // The name of the starting block itself counts as a hit, and upper or lower case makes no
  // difference.
  EXPECT_TRUE(hook.BlockHasSelfReferences(outer, L"OUTER"));
  // Q lies two levels down, inside P inside Outer, so the search has to go deeper than the direct
  // insertions.
  EXPECT_TRUE(hook.BlockHasSelfReferences(outer, L"q"));
  EXPECT_FALSE(hook.BlockHasSelfReferences(outer, L"Nothing")) << "the circle below ends the search";
  // A block that contains itself gives true whatever name is asked. In the line before, the circle
  // lay below the starting block and did not count.
  EXPECT_TRUE(hook.BlockHasSelfReferences(self, L"Nothing"));
  EXPECT_FALSE(hook.BlockHasSelfReferences(OdDbObjectId::kNull, L"Outer"));
  // an erased reference does not count
  OdDbObjectId reference = insertBlock(pDb, outer, addBlock(pDb, L"Holder"));
  OdDbObjectPtr(reference.openObject(OdDb::kForWrite))->erase();
  EXPECT_FALSE(hook.BlockHasSelfReferences(pDb->getModelSpaceId(), L"Outer"));
}

TEST_F(Operations, PdfFontsBesideTheApplicationFolder)
{
  // The application folder is held for the whole process, so it is put back for the tests that run
  // later.
  const CKrString saved = CKrUtils::applicationDirPath();
  CKrUtils::SetApplicationDirPath(CKrString(L"/opt/cad/bin"));
  // The last folder is replaced, not extended: /opt/cad/bin leads to /opt/cad/Fonts.
  EXPECT_EQ(hook.GetPDFFontsPath(), OdString(L"/opt/cad/Fonts"));
  CKrUtils::SetApplicationDirPath(saved);
}

TEST_F(Operations, UndoGroupEndIsEchoed)
{
  hook.OnUndoGroupEnd(pDb);
  ASSERT_EQ(hub.m_output.size(), 1u);
  EXPECT_EQ(hub.m_output[0].toQString(), QStringLiteral("GROUP"));
  // With no services to print to, the call must simply return.
  SetKrSystemServices(nullptr);
  hook.OnUndoGroupEnd(pDb);
}

TEST_F(Operations, DisplayViewOfTheActiveViewport)
{
  // Attaching takes over the reference that the new object starts with, so this pointer accounts
  // for one and does not add a second.
  OdSmartPtr<OdGsView> pView(new OdRxObjectImpl<OdGsView>, kOdRxObjAttach);
  pDb->m_views[pDb->getActiveViewportId()] = pView;
  OdGsViewPtr pModel = hook.GetGsView(pDb, true);
  EXPECT_EQ(pModel.get(), pView.get());
  // One reference is held here, one by the drawing's map of views and one by the returned pointer.
  // A count of 4 would mean that the hook leaves a reference behind.
  EXPECT_EQ(pView->numRefs(), 3);
  // the sheet of a drawing without layouts has no view
  EXPECT_TRUE(hook.GetGsView(pDb, false).isNull());
  EXPECT_TRUE(hook.GetGsView(newDrawing(), true).isNull());
  EXPECT_TRUE(hook.GetGsView(nullptr, true).isNull());
}

TEST_F(Operations, HighlightThroughTheDisplayModel)
{
  OdDbLinePtr pLine = OdDbLine::createObject();
  addEntity(pDb, pLine);
  hook.HighlightEntity(pLine, true, nullptr); // no node: nothing
  OdStaticRxObject<FakeGsNode> node;
  pLine->setGsNode(&node);
  hook.HighlightEntity(pLine, true, nullptr); // no model: nothing
  OdStaticRxObject<FakeGsModel> model;
  node.m_pModel = &model;
  const OdDbFullSubentPath path;
  hook.HighlightEntity(pLine, true, nullptr);
  hook.HighlightEntity(pLine, false, &path);
  // The two calls made before the node had a model must not appear here.
  ASSERT_EQ(model.m_calls.size(), 2u);
  EXPECT_FALSE(model.m_calls[0].byPath);
  // Switching on passes 2 as the flags to set and 0 as the flags to clear; switching off swaps
  // them. Passing a path moves the call to the by-path form, even when that path is empty.
  EXPECT_EQ(model.m_calls[0].setFlags, 2u);
  EXPECT_EQ(model.m_calls[0].clearFlags, 0u);
  EXPECT_TRUE(model.m_calls[1].byPath);
  EXPECT_EQ(model.m_calls[1].setFlags, 0u);
  EXPECT_EQ(model.m_calls[1].clearFlags, 2u);
  pLine->setGsNode(nullptr);
}

namespace
{
// Reports success for whatever it is asked, so a negative answer in the test can come only from
// the hook.
class FakeBlockParameter : public CKrConstraintBlockParameter
{
public:
  OdResBufPtr Get(const OdString&, const OdString&, const OdGeMatrix3d&) override
  {
    return OdResBuf::newRb(5001, 2.5);
  }
  bool Set(const OdString&, const OdString&, const OdResBuf*, const OdGeMatrix3d&) override { return true; }
  bool EvaluateFromGripPoint(const OdString&, const OdDbBlockGrip*) override { return true; }
};

class FakeConstraintUtils : public CKrConstraintUtils
{
public:
  FakeBlockParameter m_parameter;
  bool m_withParameter = true;
  int m_audits = 0;
  bool DrawDimensionalConstraintIcon(OdGiViewportDraw*, const OdDbBlockTableRecord*, const OdDbDimension*,
                                     bool) override
  {
    return true;
  }
  bool IsConstrainedDimension(const OdDbDimension*) override { return true; }
  bool DrawDynamicConstraint(OdGiViewportDraw*, const OdDbDimension*) override { return true; }
  void AuditDatabase(OdDbDatabase*, OdDbAuditInfo*) override { ++m_audits; }
  bool IsDynamicDimensionVisibleOnLoading(const OdDbDimension*) override { return true; }
  // The parameter object stays a member of these utilities, so the pointer is valid only as long
  // as they are.
  CKrConstraintBlockParameter* GetBlockParameter() override { return m_withParameter ? &m_parameter : nullptr; }
};

struct ConstraintAnswers
{
  // The order has to match the braced list in askConstraints. The values are assigned by position
  // and share one type, so a swapped member would compile and mix up the answers.
  bool icon, constrained, dynamic, enabled, visible, set, evaluate, get;
};

ConstraintAnswers askConstraints(CKrDbExtensionImpl& hook, OdDbDatabase* pDb)
{
  // The audit returns nothing, so its effect is seen through the counter of the utilities.
  hook.ConstraintAuditDatabase(pDb, nullptr);
  return {hook.DrawDimensionalConstraintIcon(nullptr, nullptr, nullptr, false),
          hook.IsConstrainedDimension(nullptr),
          hook.DrawDynamicConstraint(nullptr, nullptr),
          hook.IsConstraintsEnabled(),
          hook.IsDynamicDimensionVisibleOnLoading(nullptr),
          hook.SetConstraintBlockParameter(L"B", L"d1", nullptr, OdGeMatrix3d::kIdentity),
          hook.EvaluateConstraintBlockParameterFromGripPoint(L"d1", nullptr),
          !hook.GetConstraintBlockParameter(L"B", L"d1", OdGeMatrix3d::kIdentity).isNull()};
}
}

TEST_F(Operations, ConstraintsThroughTheRegisteredUtilities)
{
  // With no utilities registered, the answers are false or null, and the audit has nobody to go
  // to.
  ConstraintAnswers none = askConstraints(hook, pDb);
  EXPECT_FALSE(none.icon || none.constrained || none.dynamic || none.enabled || none.visible || none.set ||
               none.evaluate || none.get);

  FakeConstraintUtils utils;
  SetConstraintUtils(&utils);
  ConstraintAnswers all = askConstraints(hook, pDb);
  EXPECT_TRUE(all.icon && all.constrained && all.dynamic && all.enabled && all.visible && all.set && all.evaluate &&
              all.get);
  // The first round ran before the registration and the third has not run yet, so exactly one
  // audit is expected.
  EXPECT_EQ(utils.m_audits, 1);
  // utilities without a block-parameter object
  utils.m_withParameter = false;
  ConstraintAnswers noParameter = askConstraints(hook, pDb);
  // Constraints count as enabled as soon as utilities are registered. Only the three
  // block-parameter operations depend on the parameter object.
  EXPECT_TRUE(noParameter.enabled && noParameter.constrained);
  EXPECT_FALSE(noParameter.set || noParameter.evaluate || noParameter.get);
  // The utilities live on this stack, so the registration must end before they do.
  SetConstraintUtils(nullptr);
}
