// The program's drawing database: class registration, undo labels, timers,
// purge blocks and the drawings the host services make of it.
#include "KrInterfaceStubs.h"

#include <documents/KrDatabaseImpl.h>
#include <hostservices/KrHostAppServicesImpl.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHistoryStack.h>
#include <kernel/KrReactors.h>
#include <kernel/KrUserIO.h>

#include <kit/DbFiler.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <QFile>

#include <vector>

namespace
{
// Registers the kernel's and the program's database classes for one test.
class DatabaseClassTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The kernel's class may already be described by something else in the test program. Only the
    // fixture that described it takes it away again, otherwise later tests would lose it.
    if (!CKrDatabase::desc())
    {
      CKrDatabase::rxInit();
      m_ownsBase = true;
    }
    CKrDatabaseImpl::rxInit();
  }
  void TearDown() override
  {
    // A test may have removed the class already, as the registration test does; a second removal
    // would throw eNotInitializedYet out of the teardown.
    if (CKrDatabaseImpl::desc())
      CKrDatabaseImpl::rxUninit();
    if (m_ownsBase)
      CKrDatabase::rxUninit();
  }
  static CKrDatabaseImplPtr create()
  {
    // The database is made through the class description, the way the kit makes objects by class,
    // so it works only while the class is registered.
    return CKrDatabaseImplPtr(CKrDatabaseImpl::desc()->create());
  }

  bool m_ownsBase = false;
};

// Turns a kit error thrown by the call into its code, and gives eOk when nothing is thrown.
// Exceptions of other types pass through and fail the test.
OdResult errorOf(void (*call)())
{
  try
  {
    call();
  }
  catch (const OdError& e)
  {
    return e.code();
  }
  return eOk;
}

TEST_F(DatabaseClassTest, RegistrationTwiceAndRemovalWithoutRegistrationAreKitErrors)
{
  EXPECT_EQ(CKrDatabaseImpl::desc()->name(), OdString(L"CKrDatabaseImpl"));
  EXPECT_TRUE(CKrDatabaseImpl::desc()->isDerivedFrom(CKrDatabase::desc()));
  // The fixture has registered the class already, so this is the second registration.
  EXPECT_EQ(errorOf(&CKrDatabaseImpl::rxInit), eExtendedError);
  CKrDatabaseImpl::rxUninit();
  EXPECT_EQ(CKrDatabaseImpl::desc(), nullptr);
  EXPECT_EQ(errorOf(&CKrDatabaseImpl::rxUninit), eNotInitializedYet);
}

TEST_F(DatabaseClassTest, TheClassMakesDatabasesThatAnswerForEachOfTheirClasses)
{
  CKrDatabaseImplPtr db = create();
  ASSERT_FALSE(db.isNull());
  EXPECT_EQ(db->isA(), CKrDatabaseImpl::desc());
  EXPECT_EQ(CKrDatabase::cast(db.get()).get(), db.get());
  EXPECT_EQ(OdDbDatabase::cast(db.get()).get(), db.get());
  // A class that is not among the database's own gets null, so the casts above do not succeed for
  // just anything.
  EXPECT_EQ(db->queryX(OdDbHostAppServices::desc()), nullptr);
}

TEST_F(DatabaseClassTest, ANewDatabaseHasItsOwnMembers)
{
  CKrDatabaseImplPtr db = create();
  ASSERT_NE(db->GetFileData(), nullptr);
  EXPECT_TRUE(db->GetFileData()->GetFileName().isEmpty());
  ASSERT_NE(db->GetDatabaseHistory(), nullptr);
  EXPECT_NE(db->GetDatabaseHistory()->Get(L"FINDFILEDATA"), nullptr);
  EXPECT_TRUE(db->GetBlockedPurge().empty());
  EXPECT_TRUE(db->getDWGTITLED());
  EXPECT_TRUE(db->GetLastUndoRecordName().isEmpty());
  EXPECT_FALSE(db->SaveFile(nullptr, false));
  EXPECT_EQ(db->GetGsView(OdDbObjectId()), nullptr);
  EXPECT_FALSE(db->getTDUSRTIMER().isZero()) << "the user timer starts with the database";
}

TEST_F(DatabaseClassTest, TheFileNameIsTheFileDatasOnceItHasOne)
{
  CKrDatabaseImplPtr db = create();
  // While the file data has no name, the answer is the kit's; the qualified call reads that one
  // past the override.
  EXPECT_EQ(db->getFilename(), db->OdDbDatabase::getFilename());
  db->GetFileData()->SetFileName(L"/drawings/plan.dxf");
  EXPECT_EQ(db->getFilename(), OdString(L"/drawings/plan.dxf"));
}

class KernelReactorTest : public DatabaseClassTest
{
protected:
  // The reactor class comes after the database classes and goes before them in the teardown. The
  // dynamic type of a reactor can only be told while its class is described.
  void SetUp() override
  {
    DatabaseClassTest::SetUp();
    CKrDatabaseReactor::rxInit();
  }
  void TearDown() override
  {
    CKrDatabaseReactor::rxUninit();
    DatabaseClassTest::TearDown();
  }
};

TEST_F(KernelReactorTest, OnlyKernelReactorsJoinTheListInTheOrderOfAdding)
{
  CKrDatabaseImplPtr db = create();
  OdStaticRxObject<CKrDatabaseReactor> first;
  OdStaticRxObject<CKrDatabaseReactor> second;
  OdStaticRxObject<OdDbDatabaseReactor> kitOnly;
  db->addReactor(&first);
  db->addReactor(&kitOnly);
  db->addReactor(&second);
  // The same reactor is added a second time and gets a second entry: the list does not remove
  // duplicates.
  db->addReactor(&first);
  const std::list<CKrDatabaseReactor*> added = {&first, &second, &first};
  EXPECT_EQ(db->GetKrReactors(), added);

  // One removal takes out both entries of first, so {first, second, first} becomes {second}.
  // Removing the kit's reactor, which never was in the list, changes nothing there.
  db->removeReactor(&first);
  db->removeReactor(&kitOnly);
  const std::list<CKrDatabaseReactor*> left = {&second};
  EXPECT_EQ(db->GetKrReactors(), left);
  db->removeReactor(&second);
  EXPECT_TRUE(db->GetKrReactors().empty());
}

TEST_F(DatabaseClassTest, BlockPurgeKeepsOneEntryPerIdAndAlwaysAnswersNormal)
{
  CKrDatabaseImplPtr db = create();
  // The true asks for an id even though no object has this handle, which gives two different ids
  // without making any objects.
  const OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(0x4711), true);
  const OdDbObjectId other = db->getOdDbObjectId(OdDbHandle(0x4712), true);
  struct Step
  {
    const char* name;
    OdDbObjectId id;
    bool block;
    size_t size;
  };
  // The steps run on one database, so each row starts from the list the row before left: the size
  // goes 1, 1, 1, 0, 0. Unblocking an id that is not there is no error.
  const Step steps[] = {
      {"block", id, true, 1},
      {"block again", id, true, 1},
      {"unblock an absent id", other, false, 1},
      {"unblock", id, false, 0},
      {"unblock again", id, false, 0},
  };
  for (const Step& step : steps)
  {
    EXPECT_EQ(db->BlockPurge(step.id, step.block), kKrResultNormal) << step.name;
    EXPECT_EQ(db->GetBlockedPurge().size(), step.size) << step.name;
  }
}

TEST_F(DatabaseClassTest, TheElapsedTimeStandsStillWhileTheUserTimerIsOff)
{
  CKrDatabaseImplPtr db = create();
  // With the timer running, the reads below could differ by the time that passes between them.
  db->setUSRTIMER(false);
  const OdTimeStamp first = db->getElapsedTime();
  EXPECT_EQ(db->getElapsedTime(), first);
  EXPECT_EQ(db->getElapsedTime(), first);
}

// A hub whose document manager has one active document.
class ActiveDocumentHub : public NullSystemServices
{
public:
  class Document : public NullDocument
  {
  public:
    // The inherited member is set directly, so the document has a database without being opened
    // through a document manager.
    void setDatabase(const OdSmartPtr<CKrDatabase>& pDb) { m_pKrDatabase = pDb; }
  };
  class Documents : public NullDocumentManager
  {
  public:
    CKrDocument* GetActiveDocument() override { return active; }
    CKrDocument* active = nullptr;
  };
  CKrDocumentManager* GetKrDocumentManager() override { return &documents; }

  Documents documents;
};

TEST_F(DatabaseClassTest, ResetTimeRestartsOnlyTheActiveDocumentsTimer)
{
  CKrDatabaseImplPtr active = create();
  CKrDatabaseImplPtr other = create();
  OdStaticRxObject<ActiveDocumentHub::Document> document;
  // The document now holds a reference of its own to the database, beside the one in the test's
  // pointer.
  document.setDatabase(CKrDatabasePtr(active.get()));
  ActiveDocumentHub hub;
  hub.documents.active = &document;
  // Declared after the hub, the scope ends before it.
  HubScope scope(&hub);

  // The restarted timer is expected to be later than this date, so it has to lie before the moment
  // the test runs.
  OdDbDate old;
  old.setJulianDate(2451545, 0);
  // The qualified call goes to the kit's setter, past any override in the program's class, so both
  // databases start from the same known moment.
  for (CKrDatabaseImpl* db : {active.get(), other.get()})
    db->OdDbDatabase::setTDUSRTIMER(old);
  // The other database goes first: it has the same class and the same hub, and differs only in not
  // being the active document's.
  other->ResetTime();
  EXPECT_EQ(other->getTDUSRTIMER(), old);
  active->ResetTime();
  EXPECT_GT(active->getTDUSRTIMER(), old);
  // The document gives its reference back here, while the classes are still registered.
  document.setDatabase(CKrDatabasePtr());
}

TEST_F(DatabaseClassTest, ResetTimeWithoutHubChangesNothing)
{
  CKrDatabaseImplPtr db = create();
  OdDbDate old;
  old.setJulianDate(2451545, 0);
  db->OdDbDatabase::setTDUSRTIMER(old);
  db->ResetTime();
  EXPECT_EQ(db->getTDUSRTIMER(), old);
}

TEST(ViewCommandNames, ZoomAndPanAreFoundInsideTheNameWithExactLetters)
{
  struct Case
  {
    const wchar_t* name;
    bool zoom;
    bool pan;
  };
  // PAN counts anywhere in the name, as in DYNPAN, but ZOOM alone is no zoom command.
  // INTELLI3DMOUSE is both, and lower case letters never match.
  const Case cases[] = {
      {L"INTELLIZOOM", true, false}, {L"INTELLI3DMOUSE", true, true}, {L"PAN", false, true},
      {L"DYNPAN", false, true},      {L"pan", false, false},          {L"ZOOM", false, false},
      {L"LINE", false, false},       {L"", false, false},
  };
  for (const Case& c : cases)
  {
    const CKrString name(c.name);
    EXPECT_EQ(IsZoomCommand(name), c.zoom) << name.toQString().toStdString();
    EXPECT_EQ(IsPanCommand(name), c.pan) << name.toQString().toStdString();
    EXPECT_EQ(IsViewCommand(name), c.zoom || c.pan) << name.toQString().toStdString();
  }
}

// Reads the undo labels back when a step is undone.
class LabelReadingDatabase : public CKrDatabaseImpl
{
public:
  // Label records are read here and kept from the base class; every other record goes to it
  // untouched.
  void applyPartialUndo(OdDbDwgFiler* filer, OdRxClass* pClass) override
  {
    // The place is noted before anything is read, because testing for a label already moves the
    // filer on.
    const OdUInt64 start = filer->tell();
    // The number is read only for records of OdDbDatabase; for other classes the left side of the
    // test is false and the filer stays where it is.
    if (pClass == OdDbDatabase::desc() && filer->rdInt16() == kUndoLabelRecord)
    {
      const OdString name = filer->rdString();
      // The flag after the name decides whether the label is kept. It has to be read in either
      // case, since it belongs to the record.
      if (filer->rdBool())
        labels.push_back(name);
      return;
    }
    // A database record that is no label has lost its leading number to the test above, so the
    // filer goes back before the base class reads the record from its start.
    filer->seek(OdInt64(start), OdDb::kSeekFromStart);
    CKrDatabaseImpl::applyPartialUndo(filer, pClass);
  }
  std::vector<OdString> labels;
};

// Undoes every step; one line per step, its labels in playback order.
std::vector<OdString> undoAll(LabelReadingDatabase& db)
{
  std::vector<OdString> steps;
  while (db.hasUndo())
  {
    // The labels are cleared before each undo, so what is there afterwards belongs to that step
    // alone.
    db.labels.clear();
    db.undo();
    OdString line;
    // Labels are joined with a single space. A step without any label adds an empty string and is
    // still counted, so the result shows the number of steps too.
    for (const OdString& label : db.labels)
      line += (line.isEmpty() ? OdString() : OdString(L" ")) + label;
    steps.push_back(line);
  }
  return steps;
}

TEST(StartUndoRecord, GroupedViewStepsShareOneStep)
{
  OdSmartPtr<LabelReadingDatabase> db(new LabelReadingDatabase, kOdRxObjAttach);
  // Bit 1 switches undo recording on, and the other flag groups the view commands. Without bit 1
  // there would be no steps to read back.
  ASSERT_TRUE(db->setUNDOCTL(CKrDatabaseImpl::kUndoCtlGroupViews | 1));
  EXPECT_EQ(db->getUNDOCTL() & (CKrDatabaseImpl::kUndoCtlGroupViews | 1), CKrDatabaseImpl::kUndoCtlGroupViews | 1);
  db->StartUndoRecord(L"INTELLIZOOM");
  db->StartUndoRecord(L"INTELLIZOOM");
  EXPECT_EQ(db->GetLastUndoRecordName(), CKrString(L"INTELLIZOOM"));
  db->StartUndoRecord(L"PAN");
  EXPECT_EQ(db->GetLastUndoRecordName(), CKrString(L"PAN"));
  db->StartUndoRecord(L"LINE");
  EXPECT_EQ(db->GetLastUndoRecordName(), CKrString(L"LINE"));
  db->StartUndoRecord(L"CIRCLE");

  // The two INTELLIZOOM calls and PAN fall into one step, which shows INTELLIZOOM only once.
  // Playback runs backwards, so PAN comes first in it. LINE is no view command and opens a step of
  // its own, and so does CIRCLE.
  const std::vector<OdString> expected = {L"CIRCLE", L"LINE", L"PAN INTELLIZOOM"};
  EXPECT_EQ(undoAll(*db), expected);
}

TEST(StartUndoRecord, WithoutGroupingEveryCommandHasItsStep)
{
  OdSmartPtr<LabelReadingDatabase> db(new LabelReadingDatabase, kOdRxObjAttach);
  ASSERT_TRUE(db->setUNDOCTL(1));
  for (const wchar_t* name : {L"INTELLIZOOM", L"INTELLIZOOM", L"PAN", L"LINE"})
    db->StartUndoRecord(name);
  db->StartUndoRecord(L"END");

  // Five calls give five steps, newest first; even the repeated INTELLIZOOM is not folded into the
  // one before it.
  const std::vector<OdString> expected = {L"END", L"LINE", L"PAN", L"INTELLIZOOM", L"INTELLIZOOM"};
  EXPECT_EQ(undoAll(*db), expected);
}

TEST(StartUndoRecord, NoLabelIsWrittenWhileUndoIsOff)
{
  OdSmartPtr<LabelReadingDatabase> db(new LabelReadingDatabase, kOdRxObjAttach);
  ASSERT_TRUE(db->setUNDOCTL(0));
  EXPECT_EQ(db->getUNDOCTL() & 1, 0);
  db->StartUndoRecord(L"LINE");
  db->StartUndoRecord(L"CIRCLE");
  // The name is remembered even though no record is written, so it does not tell whether there is
  // anything to undo.
  EXPECT_EQ(db->GetLastUndoRecordName(), CKrString(L"CIRCLE"));
  EXPECT_FALSE(db->hasUndo());
}

// The host services make their drawings of the registered class.
class HostDrawingsOfTheClassTest : public DatabaseClassTest
{
protected:
  void SetUp() override
  {
    DatabaseClassTest::SetUp();
    m_services = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
  }
  void TearDown() override
  {
    // The fixture's members outlive this method, so the services are released by hand before the
    // base teardown removes the class their drawings are made of.
    m_services.release();
    DatabaseClassTest::TearDown();
  }
  OdSmartPtr<CKrHostAppServicesImpl> m_services;
};

TEST_F(HostDrawingsOfTheClassTest, ReadAndNewDrawingsAreOfTheProgramsClass)
{
  const QString sample = QStringLiteral(OMBREL_SHARED_DIR "/dxf/examples/text.dxf");
  ASSERT_TRUE(QFile::exists(sample)) << sample.toStdString();
  OdDbDatabasePtr read = m_services->readFile(CKrString(sample).toOdString());
  CKrDatabaseImplPtr db = CKrDatabaseImpl::cast(read.get());
  ASSERT_FALSE(db.isNull());
  EXPECT_FALSE(db->getBlockTableId().isNull());
  EXPECT_EQ(db->getFilename(), CKrString(sample).toOdString());
  // Both pointers hold the same drawing, so both have to let go before it is deleted.
  db.release();
  read.release();

  EXPECT_FALSE(CKrDatabaseImpl::cast(m_services->createDatabase(true).get()).isNull());
}
} // namespace
