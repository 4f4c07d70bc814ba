// The reference-edit undo records: each written in a command's step, played
// back by undo, and its counter-record played back by redo.
#include "DrawingFixtures.h"
#include "KrInterfaceStubs.h"
#include "NullProfiles.h"

#include <documents/KrDatabaseHistoryImpl.h>
#include <histories/KrRefEditHistory.h>
#include <documents/KrRefEditUndo.h>
#include <documents/KrRefEditUndoRecords.h>
#include <preferences/KrPreferencesDisplayImpl.h>

#include <kernel/KrDisplayDevice.h>
#include <kernel/KrGsModel.h>
#include <kernel/KrRefEditSettings.h>
#include <kernel/KrSelectionSet.h>

#include <kit/DbMemoryFiler.h>
#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// One call of SetDisplayState: the objects, the state they leave and the state they take.
struct DisplayCall
{
  OdDbObjectIdArray ids;
  unsigned int from;
  unsigned int to;
};

class RecordingGsModel : public CKrGsModel
{
public:
  void ReleaseDisplayData(const OdDbDatabase*) override {}
  void SetDisplayState(const OdDbObjectIdArray& ids, unsigned int from, unsigned int to) override
  {
    calls.push_back({ids, from, to});
  }
  std::vector<DisplayCall> calls;
};

// The program's drawing whose partial undo hands the reference-edit ids to
// the playback, with a graphics model that notes what it is told.
class PlaybackDrawing : public CKrDatabaseImpl
{
public:
  // Reference-edit records are stored under the database's own class, so their ids arrive here
  // among the kit's. The id is read first, and KrApplyRefEditUndo says whether the record was one
  // of its own.
  void applyPartialUndo(OdDbDwgFiler* filer, OdRxClass* cls) override
  {
    if (cls == OdDbDatabase::desc())
    {
      const OdUInt64 at = filer->tell();
      if (KrApplyRefEditUndo(this, filer, filer->rdInt16()))
        return;
      // The base class reads the id itself. Without going back it would take the bytes after the
      // id for the id.
      filer->seek(OdInt64(at), OdDb::kSeekFromStart);
    }
    CKrDatabaseImpl::applyPartialUndo(filer, cls);
  }
  CKrGsModel* GetKrGsModel() override { return &model; }
  bool IsModelLayoutActive() const override { return modelActive; }

  RecordingGsModel model;
  // Decides whether leaving the edit restores the model colour or the layout colour.
  bool modelActive = true;
};
typedef OdSmartPtr<PlaybackDrawing> PlaybackDrawingPtr;

// A drawing made here records no undo until startUndoRecord() is called, which
// WithoutUndoTheRecordIsPlayed relies on.
PlaybackDrawingPtr newPlaybackDrawing()
{
  PlaybackDrawingPtr db(new PlaybackDrawing, kOdRxObjAttach);
  db->createDefaultSymbolTables();
  OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
  return db;
}

// Keeps the given ids, so a test can tell whether playback filled the working selection or emptied
// it.
class RecordingSelectionSet : public CKrSelectionSet
{
public:
  bool IsEmpty() const override { return ids.empty(); }
  void Clear() override
  {
    ids.clear();
    ++clears;
  }
  void SetRemoveMode(bool) override {}
  void SetIdArray_obsolete(const OdDbObjectIdArray& given, bool, bool) override { ids = given; }
  OdDbObjectIdArray ids;
  int clears = 0;
};

// Notes the background colours in order; the last one tells whether the edit was entered or left.
class RecordingDisplayDevice : public CKrDisplayDevice
{
public:
  void OnCommandEnded() override {}
  void UpdateView() override {}
  void RefreshGraphics() override {}
  void SetBackgroundColor(unsigned int color) override { colors.push_back(color); }
  std::vector<unsigned int> colors;
};

class DrawingDocument : public NullDocument
{
public:
  explicit DrawingDocument(CKrDatabase* db)
  {
    m_pKrDatabase = db;
    m_pKrDisplayDevice = &device;
  }
  // The device is a member and is destroyed before the base class, so the base must not keep a
  // pointer to it.
  ~DrawingDocument() override { m_pKrDisplayDevice = nullptr; }
  // The document is a member or a local variable of a test, so counting references must not delete
  // it.
  void addRef() override {}
  void release() override {}
  CKrSelectionSet* GetKrWorkingSelectionSet() override { return &workingSet; }
  RecordingSelectionSet workingSet;
  RecordingDisplayDevice device;
};

// The open documents, not owned. A drawing counts as open if a document in this list holds it; for
// others the lookup gives null, and the display record has nothing to act on.
class Documents : public NullDocumentManager
{
public:
  CKrDocument* GetKrDocument(const OdDbDatabase* db) override
  {
    for (CKrDocument* document : open)
      if (document->GetKrDatabase().get() == db)
        return document;
    return nullptr;
  }
  OdUInt16 GetDocumentCount() override { return OdUInt16(open.size()); }
  CKrDocument* GetDocumentByIndex(OdUInt16 index) override { return index < open.size() ? open[index] : nullptr; }
  std::vector<CKrDocument*> open;
};

class DisplayPreferences : public NullPreferences
{
public:
  CKrPreferencesDisplay* Display() override { return &display; }
  CKrPreferencesDisplayImpl display;
};

class PreferencesProfile : public NullProfile
{
public:
  CKrPreferences* GetPreferences() override { return &preferences; }
  DisplayPreferences preferences;
};

class Profiles : public NullProfileManager
{
public:
  CKrProfile* ProfileGetCurrent() override { return &profile; }
  PreferencesProfile profile;
};

class DrawingHub : public NullSystemServices
{
public:
  CKrDocumentManager* GetKrDocumentManager() override { return &documents; }
  CKrProfileManager* GetKrProfileManager() override { return &profiles; }
  Documents documents;
  Profiles profiles;
};

// Without a second id the settings describe an edit of an ordinary block, not of an external
// reference.
CKrRefEditSettings settingsFor(const OdDbObjectId& block, const OdDbObjectId& xrefBlock = OdDbObjectId())
{
  CKrRefEditSettings settings;
  settings.SetBlockId(block);
  settings.SetXrefBlockId(xrefBlock);
  return settings;
}

// A block, or with a path the block of an external reference.
OdDbObjectId addBlock(OdDbDatabase* db, const OdString& name, const OdString& path = OdString())
{
  OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  if (!path.isEmpty())
    block->setPathName(path);
  return table->add(block);
}

// Gives each test a drawing that records undo, with a document open on it. The first
// startUndoRecord() begins the recording, and the second closes the step with the block and the
// lines, so that undoing a test's record does not remove them too.
struct RefEditUndoTest : ::testing::Test
{
  RefEditUndoTest() : scope(&hub)
  {
    hub.documents.open.push_back(&document);
    db->startUndoRecord();
    block = addBlock(db, L"BLK");
    line1 = addLine(db, 1.0);
    line2 = addLine(db, 2.0);
    db->startUndoRecord();
  }
  ~RefEditUndoTest() override { db->clearUndo(); }

  CKrRefEditHistory* stack(const wchar_t* name)
  {
    return dynamic_cast<CKrRefEditHistory*>(db->GetDatabaseHistory()->Get(name));
  }
  // The stack of edits in force. Its top is the edit that the records read and change.
  CKrRefEditHistory* refEdit() { return stack(L"REFEDIT"); }
  // The stack where an edit waits after undo has left it, until redo or another undo brings it
  // back.
  CKrRefEditHistory* parked() { return stack(L"REFEDITUNDO"); }
  // One command's step that writes the record.
  void step(const std::function<void()>& write)
  {
    write();
    db->startUndoRecord();
  }
  // The same preferences that playback reads, so the expected colours follow the program's
  // defaults and are not repeated here.
  const CKrPreferencesDisplay& display() { return hub.profiles.profile.preferences.display; }

  DrawingHub hub;
  HubScope scope;
  PlaybackDrawingPtr db = newPlaybackDrawing();
  DrawingDocument document{db.get()};
  OdDbObjectId block, line1, line2;
};

// The edit is entered when the two flags differ and left when they are equal. The stacks are
// changed only if they are not to be kept. Each playback writes a record for the opposite
// direction, which is why undo, redo and undo again can be checked in a row.
TEST_F(RefEditUndoTest, TheEditStateRecordEntersAndLeavesTheEdit)
{
  struct Case
  {
    const char* name;
    bool toggle;
    bool keepStacks;
    int inForce, parkedDepth; // before the undo
    bool undoEnters;
    bool modelActive;
  };
  const Case cases[] = {
      {"leaving moves the edit to the parked stack", false, false, 1, 0, false, true},
      {"entering brings the parked edit back", true, false, 0, 1, true, true},
      {"with the stacks kept, flags that differ enter", false, true, 1, 0, true, true},
      {"with the stacks kept, equal flags leave", true, true, 1, 0, false, true},
      {"leaving in a layout shows the layout colour", false, false, 1, 0, false, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The cases share one drawing, so old records and leftover edits of the previous case must go
    // before the stacks are filled to the wanted depths.
    db->clearUndo();
    while (!refEdit()->IsEmpty())
      refEdit()->Pop();
    while (!parked()->IsEmpty())
      parked()->Pop();
    CKrRefEditSettings settings = settingsFor(block);
    for (int i = 0; i < c.inForce; ++i)
      refEdit()->Push(settings);
    for (int i = 0; i < c.parkedDepth; ++i)
      parked()->Push(settings);
    db->modelActive = c.modelActive;
    document.workingSet.ids.clear();
    document.device.colors.clear();
    db->model.calls.clear();
    const OdDbObjectIdArray ids = {line1, line2};
    step([&] { EXPECT_TRUE(KrWriteRefEditStateUndo(db, c.toggle, c.keepStacks, L"REF", L"BLK", ids)); });

    const unsigned int leftColor = c.modelActive ? display().GetGraphicsWinModelBackgrndColor()
                                                 : display().GetGraphicsWinLayoutBackgrndColor();
    // Entering sets both names, selects the ids, uses the edit colour and takes the block from
    // state 8 to 0. Leaving empties names and selection and reverses the states. The last call is
    // checked, as playback may make several.
    auto expectState = [&](bool entered, const char* when) {
      SCOPED_TRACE(when);
      EXPECT_EQ(refEdit()->GetREFEDITNAME(), entered ? OdString(L"REF") : OdString());
      EXPECT_EQ(refEdit()->GetBEDITNAME(), entered ? OdString(L"BLK") : OdString());
      EXPECT_EQ(document.workingSet.ids, entered ? ids : OdDbObjectIdArray());
      ASSERT_FALSE(document.device.colors.empty());
      EXPECT_EQ(document.device.colors.back(), entered ? display().GetRefeditBackgrndColor() : leftColor);
      ASSERT_FALSE(db->model.calls.empty());
      EXPECT_EQ(db->model.calls.back().ids, OdDbObjectIdArray{block});
      EXPECT_EQ(db->model.calls.back().from, entered ? 8u : 0u);
      EXPECT_EQ(db->model.calls.back().to, entered ? 0u : 8u);
    };
    auto expectStacks = [&](bool moved, const char* when) {
      SCOPED_TRACE(when);
      // A moved edit exchanges the depths: one in force and none parked become none and one. Redo
      // restores the starting depths, so it is checked with moved set to false.
      const bool swap = moved && !c.keepStacks;
      EXPECT_EQ(refEdit()->GetStackDepth(), swap ? c.parkedDepth : c.inForce);
      EXPECT_EQ(parked()->GetStackDepth(), swap ? c.inForce : c.parkedDepth);
    };
    db->undo();
    expectState(c.undoEnters, "undo");
    expectStacks(true, "undo");
    ASSERT_TRUE(db->hasRedo());
    db->redo();
    expectState(!c.undoEnters, "redo");
    expectStacks(false, "redo");
    // This works only if the redo wrote a record in its turn.
    db->undo();
    expectState(c.undoEnters, "undo again");
  }
}

TEST_F(RefEditUndoTest, TheEditedBlockOfAnExternalReferenceIsFoundInItsOwnDrawing)
{
  // The hook is a plain function pointer, so the lambda cannot capture anything. A static variable
  // lets each case change the drawing it returns.
  static OdDbDatabase* s_xrefDrawing = nullptr;
  odDbSetXrefDatabaseHook([](const OdDbBlockTableRecord*, bool) { return s_xrefDrawing; });
  CKrDatabaseImplPtr other = newDrawing();
  // Carries the name that the record below is written with. That name is how the block is looked
  // up in the other drawing.
  const OdDbObjectId inOther = addBlock(other, L"REF");
  db->startUndoRecord();
  const OdDbObjectId xrefBlock = addBlock(db, L"XREF", L"other.dwg");
  db->startUndoRecord();
  struct Case
  {
    const char* name;
    OdDbObjectId xref;
    OdDbDatabase* xrefDrawing;
    OdDbObjectId shown; // the block the graphics model is given
    OdDbObjectId kept;  // the settings' block afterwards
  };
  const Case cases[] = {
      {"an external reference: the block of the name in its drawing", xrefBlock, other.get(), inOther, inOther},
      {"its drawing cannot be reached", xrefBlock, nullptr, OdDbObjectId(), block},
      {"not an external reference", OdDbObjectId(), other.get(), block, block},
      {"the reference's block is the edited one", block, other.get(), block, block},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    s_xrefDrawing = c.xrefDrawing;
    while (!refEdit()->IsEmpty())
      refEdit()->Pop();
    CKrRefEditSettings settings = settingsFor(block, c.xref);
    refEdit()->Push(settings);
    db->model.calls.clear();
    // These flags enter the edit and leave the stacks alone, so the settings can still be read
    // from the top after the undo.
    step([&] { KrWriteRefEditStateUndo(db, false, true, L"REF", L"", {}); });
    db->undo();
    ASSERT_EQ(db->model.calls.size(), 1u);
    EXPECT_EQ(db->model.calls[0].ids, OdDbObjectIdArray{c.shown});
    EXPECT_EQ(refEdit()->Top()->GetBlockId(), c.kept);
    db->clearUndo();
  }
  // The hook would outlive the test and return a drawing that has been released.
  odDbSetXrefDatabaseHook(nullptr);
}

// The flag says what undo does with the ids, and redo does the reverse. With remove set and line2
// given, undo turns the set of both lines into line1 alone, and redo puts line2 back.
TEST_F(RefEditUndoTest, TheWorkingSetRecordPutsInAndTakesOut)
{
  struct Case
  {
    const char* name;
    bool remove;
    OdDbObjectIdArray ids;
    CKrRefEditSettings::IdSet before;
    CKrRefEditSettings::IdSet afterUndo;
  };
  const Case cases[] = {
      {"put two in", false, {line1, line2}, {}, {line1, line2}},
      {"take one out", true, {line2}, {line1, line2}, {line1}},
      {"no ids", false, {}, {line1}, {line1}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    while (!refEdit()->IsEmpty())
      refEdit()->Pop();
    CKrRefEditSettings settings = settingsFor(block);
    // Fills the set with objects that do not count as appended by the edit, so the check for an
    // empty appended set below starts from a clean state.
    for (const OdDbObjectId& id : c.before)
      settings.AppendObject(id.safeOpenObject().get(), false);
    refEdit()->Push(settings);
    step([&] { EXPECT_TRUE(KrWriteRefEditWorkingSetUndo(db, c.remove, c.ids)); });
    db->undo();
    EXPECT_EQ(refEdit()->Top()->GetWorkingSet(), c.afterUndo);
    EXPECT_TRUE(refEdit()->Top()->GetAppended().empty()) << "played-back objects are not the edit's own";
    db->redo();
    EXPECT_EQ(refEdit()->Top()->GetWorkingSet(), c.before);
    db->clearUndo();
  }
}

// The record holds 1, -2, 0.5 while the settings hold 7, 8, 9. Undo exchanges them: the recorded
// vector goes into the settings, and the one it replaces goes into the counter-record for redo.
TEST_F(RefEditUndoTest, TheBaseTranslationRecordRestoresTheVectorAndRedoTheOneItReplaced)
{
  CKrRefEditSettings settings = settingsFor(block);
  settings.SetBaseTranslation(OdGeVector3d(7.0, 8.0, 9.0));
  refEdit()->Push(settings);
  step([&] { EXPECT_TRUE(KrWriteRefEditBaseTranslationUndo(db, OdGeVector3d(1.0, -2.0, 0.5))); });
  db->undo();
  EXPECT_EQ(refEdit()->Top()->GetBaseTranslation(), OdGeVector3d(1.0, -2.0, 0.5));
  db->redo();
  EXPECT_EQ(refEdit()->Top()->GetBaseTranslation(), OdGeVector3d(7.0, 8.0, 9.0));
  db->undo();
  EXPECT_EQ(refEdit()->Top()->GetBaseTranslation(), OdGeVector3d(1.0, -2.0, 0.5));
}

// The record names a drawing, and playback looks for a document that holds it. With the flag set,
// undo takes the ids from state 0 to 1 and redo from 1 to 0. Without a drawing or a document
// nothing is told and no redo arises.
TEST_F(RefEditUndoTest, TheDisplayRecordReachesOnlyADrawingThatIsOpen)
{
  PlaybackDrawingPtr other = newPlaybackDrawing();
  DrawingDocument otherDocument{other.get()};
  hub.documents.open.push_back(&otherDocument);
  // Alive but in no document, so being found depends on the open documents and not on whether the
  // drawing exists.
  PlaybackDrawingPtr closed = newPlaybackDrawing();
  struct Case
  {
    const char* name;
    PlaybackDrawing* shown;
    PlaybackDrawing* told; // null: no graphics model is told
  };
  const Case cases[] = {
      {"this drawing", db.get(), db.get()},
      {"another open drawing", other.get(), other.get()},
      {"no drawing", nullptr, nullptr},
      {"a drawing no document holds", closed.get(), nullptr},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    for (PlaybackDrawing* drawing : {db.get(), other.get(), closed.get()})
      drawing->model.calls.clear();
    const OdDbObjectIdArray ids = {line1, line2};
    step([&] { EXPECT_TRUE(KrWriteRefEditDisplayUndo(db, true, c.shown, ids)); });
    db->undo();
    for (PlaybackDrawing* drawing : {db.get(), other.get(), closed.get()})
      EXPECT_EQ(drawing->model.calls.size(), drawing == c.told ? 1u : 0u);
    if (c.told)
    {
      EXPECT_EQ(c.told->model.calls[0].ids, ids);
      EXPECT_EQ(c.told->model.calls[0].from, 0u);
      EXPECT_EQ(c.told->model.calls[0].to, 1u);
      db->redo();
      ASSERT_EQ(c.told->model.calls.size(), 2u);
      EXPECT_EQ(c.told->model.calls[1].from, 1u);
      EXPECT_EQ(c.told->model.calls[1].to, 0u);
    }
    else
      EXPECT_FALSE(db->hasRedo()) << "nothing played, no counter-record";
    db->clearUndo();
  }
  // otherDocument is local to the test and the list does not own it, so it is taken out before it
  // is destroyed.
  hub.documents.open.pop_back();
}

TEST_F(RefEditUndoTest, OtherIdsAndDamagedRecordsAreNotPlayed)
{
  CKrRefEditSettings settings = settingsFor(block);
  refEdit()->Push(settings);
  // Holds a complete working-set record: a flag, a count of one and one id. The ids below are
  // therefore refused for themselves and not for want of data.
  OdSmartPtr<OdDbDwgMemoryFiler> filer = OdDbDwgMemoryFiler::createObject(db);
  filer->wrBool(true);
  filer->wrInt32(1);
  filer->wrSoftPointerId(line1);
  for (short id : {short(4097), short(4613), short(4618), short(-1)})
  {
    filer->seek(0, OdDb::kSeekFromStart);
    EXPECT_FALSE(KrApplyRefEditUndo(db, filer, id)) << id;
    // A refused id must leave the filer where it was, so that the caller can still pass the record
    // on.
    EXPECT_EQ(filer->tell(), 0u) << id;
  }
  OdSmartPtr<OdDbDwgMemoryFiler> damaged = OdDbDwgMemoryFiler::createObject(db);
  damaged->wrBool(false);
  // A count below zero is refused with an error before any id is read, and the working set stays
  // empty.
  damaged->wrInt32(-3);
  damaged->seek(0, OdDb::kSeekFromStart);
  try
  {
    KrApplyRefEditUndo(db, damaged, kRefEditWorkingSetUndo);
    ADD_FAILURE() << "a negative count was played";
  }
  catch (const OdError& error)
  {
    EXPECT_EQ(error.code(), eInvalidInput);
  }
  EXPECT_TRUE(refEdit()->Top()->GetWorkingSet().empty());
}

// Writing reports failure when the drawing keeps no undo, yet playing a record still changes the
// settings. The record is built by hand because there is no undo step to take it from.
TEST_F(RefEditUndoTest, WithoutUndoTheRecordIsPlayedAndNoCounterRecordWritten)
{
  PlaybackDrawingPtr plain = newPlaybackDrawing(); // records no undo
  CKrRefEditHistory* history = dynamic_cast<CKrRefEditHistory*>(plain->GetDatabaseHistory()->Get(L"REFEDIT"));
  CKrRefEditSettings settings;
  history->Push(settings);
  EXPECT_FALSE(KrWriteRefEditBaseTranslationUndo(plain, OdGeVector3d(1.0, 0.0, 0.0)));
  OdSmartPtr<OdDbDwgMemoryFiler> filer = OdDbDwgMemoryFiler::createObject(plain);
  filer->wrVector3d(OdGeVector3d(0.0, 3.0, 0.0));
  filer->seek(0, OdDb::kSeekFromStart);
  EXPECT_TRUE(KrApplyRefEditUndo(plain, filer, kRefEditBaseTranslationUndo));
  EXPECT_EQ(history->Top()->GetBaseTranslation(), OdGeVector3d(0.0, 3.0, 0.0));
  EXPECT_FALSE(plain->hasUndo());
}
}
