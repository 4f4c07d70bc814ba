// Databases made, read and recovered through the host services: their
// content, their undo controller, the progress meter and the errors; and the
// warnings and the other defaults of the services.
#include "HostTestSupport.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/DbLine.h>
#include <kit/OdCharMapper.h>
#include <kit/DbText.h>
#include <kit/RxSystemServices.h>

#include <functional>

namespace
{
// One row of the measurement test: `measurement` is the value handed to createDatabase, and the
// numeric fields below it are what the header of the new drawing must then report.
struct MeasurementCase
{
  // Goes into SCOPED_TRACE, so a failed expectation inside the loop says which row it belongs to.
  const char* what;
  OdDb::MeasurementValue measurement;
  int measurementVar;
  double limmaxX;
  double textSize;
};

// The metric row, for example, asks for createDatabase(true, kMetric) and expects MEASUREMENT 1,
// an upper drawing limit of 420 in x and a text size of 2.5.
const MeasurementCase kMeasurements[] = {
  {"imperial", OdDb::kEnglish, 0, 12.0, 0.2},
  {"metric", OdDb::kMetric, 1, 420.0, 2.5},
};

TEST(HostDatabases, ANewDrawingHasTheHeaderOfItsMeasurementAndTheStandardContent)
{
  for (const MeasurementCase& c : kMeasurements)
  {
    SCOPED_TRACE(c.what);
    OdSmartPtr<RecordingServices> services = newRecordingServices();
    OdDbDatabasePtr db = services->createDatabase(true, c.measurement);
    // The database hands back the very object that made it, so raw pointers are compared.
    EXPECT_EQ(db->appServices(), services.get());
    EXPECT_EQ(db->getMEASUREMENT(), c.measurementVar);
    EXPECT_DOUBLE_EQ(db->getLIMMAX().x, c.limmaxX);
    EXPECT_DOUBLE_EQ(db->getTEXTSIZE(), c.textSize);

    // Tables with their standard records, which the header's ids name.
    EXPECT_FALSE(db->getLayerZeroId().isNull());
    EXPECT_FALSE(db->getLinetypeContinuousId().isNull());
    EXPECT_FALSE(db->getTextStyleStandardId().isNull());
    EXPECT_FALSE(db->getRegAppAcadId().isNull());
    // The header's current records must be the standard ones themselves, not merely records of the
    // same name, hence the comparison by id.
    EXPECT_EQ(db->getCLAYER(), db->getLayerZeroId());
    EXPECT_EQ(db->getTEXTSTYLE(), db->getTextStyleStandardId());
    EXPECT_EQ(db->getDIMSTYLE(), db->getDimStyleStandardId());

    // The standard dictionaries and styles, and the two layouts tied to their blocks.
    for (const OdChar* name : {L"ACAD_GROUP", L"ACAD_LAYOUT", L"ACAD_MLINESTYLE", L"ACAD_PLOTSETTINGS",
                               L"ACAD_TABLESTYLE", L"AcDbVariableDictionary"})
    {
      OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject();
      EXPECT_TRUE(nod->has(name)) << narrow(name);
    }
    EXPECT_FALSE(db->tablestyle().isNull()) << "the Standard table style is current";
    // Pairs each layout name with the block it must own: Model with model space, Layout1 with
    // paper space.
    const struct { const OdChar* layout; OdDbObjectId block; } layouts[] = {
      {L"Model", db->getModelSpaceId()}, {L"Layout1", db->getPaperSpaceId()}};
    for (const auto& l : layouts)
    {
      const OdDbObjectId layoutId = db->findLayoutNamed(l.layout);
      // A fatal check, because the id is opened on the next line.
      ASSERT_FALSE(layoutId.isNull()) << narrow(l.layout);
      OdDbLayoutPtr layout = layoutId.safeOpenObject();
      EXPECT_EQ(layout->getBlockTableRecordId(), l.block);
      OdDbBlockTableRecordPtr block = l.block.safeOpenObject();
      // The link is checked from both ends: the layout names its block, and the block names the
      // same layout.
      EXPECT_EQ(block->getLayoutId(), layoutId);
    }
  }
}

TEST(HostDatabases, WithoutTheDefaultDrawingOnlyTheHeaderIsMade)
{
  OdSmartPtr<RecordingServices> services = newRecordingServices();
  OdDbDatabasePtr db = services->createDatabase(false, OdDb::kMetric);
  // With `false` the tables are not made, so their ids in the header stay null, while header
  // values such as MEASUREMENT are still set from the argument.
  EXPECT_TRUE(db->getLayerTableId().isNull());
  EXPECT_TRUE(db->getBlockTableId().isNull());
  EXPECT_EQ(db->getMEASUREMENT(), 1);
  EXPECT_EQ(db->appServices(), services.get());
}

TEST(HostDatabases, ACreatedDatabaseRecordsItsUndoInTheControllerOfTheServices)
{
  OdSmartPtr<RecordingServices> services = newRecordingServices();
  OdDbDatabasePtr first = services->createDatabase();
  OdDbDatabasePtr second = services->createDatabase();
  // RecordingServices appends a controller whenever newUndoController is called, so the index
  // follows the order of creation: 0 belongs to `first`, 1 to `second`. The check is fatal because
  // both are indexed below.
  ASSERT_EQ(services->controllers.size(), 2u) << "one controller per database";
  EXPECT_EQ(first->undoController().get(), services->controllers[0].get());
  EXPECT_EQ(second->undoController().get(), services->controllers[1].get());

  // Opens the step that undo() rolls back; the append below falls inside it.
  first->startUndoRecord();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 2, 0));
  OdDbBlockTableRecordPtr model = first->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId lineId = model->appendOdDbEntity(line);
  // Both objects are let go before undo. The block in particular was opened for write, and
  // releasing its pointer closes it and completes the change that undo has to reverse.
  line.release();
  model.release();
  first->undo();
  // Only a lower bound, since how many records one append produces is not part of what is tested.
  // The zero for the other controller shows that neither this edit nor the filling of a new
  // database is recorded there.
  EXPECT_GE(services->controllers[0]->pushes, 1) << "the step went to the host's controller";
  EXPECT_EQ(services->controllers[1]->pushes, 0);
  // An undone append may leave an id marked erased or one that opens to nothing; either counts as
  // gone.
  EXPECT_TRUE(lineId.isErased() || lineId.openObject().isNull()) << "and undo played it back";
}

TEST(HostDatabases, AWblockIsMadeByTheServicesOfItsSource)
{
  OdSmartPtr<RecordingServices> services = newRecordingServices();
  OdDbDatabasePtr source = services->createDatabase(true, OdDb::kMetric);
  // wblock gets no services as an argument, so the copy can only take them from `source`. Its
  // controller is therefore the second one in the list, after that of the source.
  OdDbDatabasePtr copy = source->wblock();
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(copy->appServices(), services.get());
  ASSERT_EQ(services->controllers.size(), 2u) << "the copy has the host's undo controller too";
  EXPECT_EQ(copy->undoController().get(), services->controllers[1].get());
  EXPECT_EQ(copy->getMEASUREMENT(), 1) << "and the source's measurement";
}

TEST(HostDatabases, ServicesThatGoFirstLeaveTheirDatabasesWithoutServices)
{
  OdSmartPtr<RecordingServices> services = newRecordingServices();
  OdDbDatabasePtr kept = services->createDatabase();
  OdDbDatabasePtr dropped = services->createDatabase();
  dropped.release(); // the services must not reach it later
  // Drops the last reference to the services. `kept` outlives them and must then answer null
  // instead of holding a stale pointer.
  services.release();
  EXPECT_EQ(kept->appServices(), nullptr);
  // Looking up a system variable by name needs the services, so it ends in an error, whereas the
  // direct header accessors below go on working.
  EXPECT_EQ(errorCode([&] { kept->getSysVar(L"PICKBOX"); }), eNotApplicable);
  // The controller survives the services because the database holds its own reference to it.
  // LTSCALE goes from its default 1.0 to 2.0, and undo brings back 1.0.
  kept->startUndoRecord();
  kept->setLTSCALE(2.0);
  kept->undo();
  EXPECT_DOUBLE_EQ(kept->getLTSCALE(), 1.0) << "the database works on with the controller it was given";
}

TEST(HostDatabases, DefaultUndoControllerAndStreamKeepDataInMemory)
{
  OdSmartPtr<RecordingServices> services = newRecordingServices();
  // The qualified name bypasses the override in RecordingServices, which would return a counting
  // controller, and runs the kit's own implementation. newUndoStream is not overridden there, so a
  // plain call reaches the default.
  OdDbUndoControllerPtr controller = services->OdDbHostAppServices::newUndoController();
  ASSERT_FALSE(controller.isNull());
  EXPECT_TRUE(controller->isKindOf(OdDbMemoryUndoController::desc()));
  OdStreamBufPtr stream = services->newUndoStream();
  ASSERT_FALSE(stream.isNull());
  stream->putBytes("abc", 3);
  // Writing leaves the position behind the third byte; without the rewind, getByte would have
  // nothing to read.
  stream->rewind();
  EXPECT_EQ(stream->getByte(), OdUInt8('a'));
  EXPECT_EQ(stream->length(), 3u);
}

// Adds recording services to the temporary folder. GoogleTest builds a new fixture object for each
// test, so the meter counts and the controller list start out empty.
class HostReadTest : public TempFolderTest
{
protected:
  OdSmartPtr<RecordingServices> services = newRecordingServices();
};

TEST_F(HostReadTest, AFileThatIsMissingOrNoFileRaisesAnErrorNamingIt)
{
  // The parent folder does not exist either; the error is still the one for a missing file.
  const OdString missing = text(root / "nowhere" / "plan.dxf");
  try
  {
    services->readFile(missing);
    // Reached only if no error was raised. FAIL records the failure and returns, so the handler
    // below does not swallow it.
    FAIL() << "a missing file read";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eFileNotFound);
    EXPECT_NE(narrow(e.description()).find(narrow(missing)), std::string::npos) << narrow(e.description());
  }
  // A folder with a drawing's extension does exist, so the error is about opening it and not about
  // finding it.
  std::filesystem::create_directories(root / "folder.dxf");
  try
  {
    services->readFile(text(root / "folder.dxf"));
    FAIL() << "a folder read";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eCantOpenFile);
    EXPECT_NE(narrow(e.description()).find("folder.dxf"), std::string::npos) << narrow(e.description());
  }
  EXPECT_EQ(errorCode([&] { services->readFile(OdString()); }), eNoFileName);
  // The cast selects the overload that takes a stream rather than the one that takes a path.
  EXPECT_EQ(errorCode([&] { services->readFile(static_cast<OdStreamBuf*>(nullptr)); }), eNullObjectPointer);
  EXPECT_EQ(errorCode([&] { services->recoverFile(nullptr); }), eNullObjectPointer);
  // All five failing calls above must give up before the meter is started.
  EXPECT_EQ(services->meter.starts, 0) << "nothing was read";
}

TEST_F(HostReadTest, ReadingHandsTheStreamToTheDatabaseUnderAProgressMeter)
{
  // Not a drawing: whatever the reader makes of it, it is an error, and the
  // meter is stopped and given back.
  makeFile("junk.dxf", "this is not a drawing\n");
  const OdResult code = errorCode([&] { services->readFile(text(root / "junk.dxf")); });
  EXPECT_NE(code, eOk);
  // The file is there, so this error would mean that the read never got as far as its content.
  EXPECT_NE(code, eFileNotFound);
  // The services hand out the same meter each time, so its counts add up over the reads of this
  // test: 1 after this failed read, 2 after the sample below.
  EXPECT_EQ(services->meter.starts, 1);
  EXPECT_EQ(services->meter.stops, 1);
  EXPECT_EQ(services->meterReleases, 1);
  EXPECT_NE(narrow(services->meter.text).find("junk.dxf"), std::string::npos) << "the meter shows the file";
  // A controller is made along with a database, so one entry shows that the read had created its
  // database before it failed.
  EXPECT_EQ(services->controllers.size(), 1u) << "the database was made by the services";

  // A real drawing: read through the services when the reader is built in.
  const std::filesystem::path sample = std::filesystem::path(OMBREL_DXF_SAMPLES) / "examples" / "Minimal_DXF_AC1009.dxf";
  if (!std::filesystem::exists(sample))
    GTEST_SKIP() << "no sample drawing";
  OdDbDatabasePtr db;
  // `db` is assigned inside the call, so it stays null when the read raises an error.
  const OdResult readCode = errorCode([&] { db = services->readFile(text(sample)); });
  if (readCode == eNotImplementedYet)
    GTEST_SKIP() << "no drawing reader in this build";
  ASSERT_EQ(readCode, eOk);
  EXPECT_EQ(db->appServices(), services.get());
  // Controller 0 belongs to the database of the junk file; the last one is that of this drawing.
  EXPECT_EQ(db->undoController().get(), services->controllers.back().get());
  EXPECT_EQ(services->meter.stops, 2);
}

TEST_F(HostReadTest, RecoveringRepairsIntoTheAuditInformation)
{
  const std::filesystem::path damaged = std::filesystem::path(OMBREL_DXF_SAMPLES) / "samples" / "recover01.dxf";
  if (!std::filesystem::exists(damaged))
    GTEST_SKIP() << "no damaged sample drawing";
  OdStreamBufPtr stream = odSystemServices()->createFile(text(damaged));
  OdDbAuditInfo info;
  // Confirms that repairing is off beforehand, so that finding it on later can only be the work of
  // recoverFile.
  EXPECT_FALSE(info.fixErrors());
  OdDbDatabasePtr db;
  const OdResult code = errorCode([&] { db = services->recoverFile(stream, &info); });
  EXPECT_TRUE(info.fixErrors()) << "a recovery repairs";
  // Start and stop must balance whether the recovery succeeds or ends in an error, so they are
  // checked before the two outcomes part.
  EXPECT_EQ(services->meter.starts, 1);
  EXPECT_EQ(services->meter.stops, 1);
  if (code != eOk)
  {
    // Here only when this build has no reader: the database went with the error.
    EXPECT_EQ(code, eNotImplementedYet);
    EXPECT_EQ(info.database(), nullptr) << "no pointer to a database that is gone";
    return;
  }
  ASSERT_FALSE(db.isNull());
  EXPECT_EQ(db->appServices(), services.get());
  EXPECT_EQ(info.database(), db.get());
}

// A code page the host sets for reading replaces the one the file names, for
// its texts and as the drawing's own, whether the file is read or recovered;
// without one, the file's own holds.
TEST_F(HostReadTest, TheHostsReadCodePageReplacesTheFilesOwn)
{
  // The tables translate the bytes of a code page into Unicode; without them the Cyrillic texts
  // expected below could not be produced.
  if (OdCharMapper::initialize(OdString::fromUtf8(OMBREL_STAGE_DIR "/bin/KrCharMap.tx")) != eOk)
    GTEST_SKIP() << "no code page tables";
  // A header naming ANSI_1251 and a single TEXT whose value is the bytes CF F0 E8. Code page 1251
  // reads them as U+041F U+0440 U+0438, code page 1252 as U+00CF U+00F0 U+00E8, so the text alone
  // tells which page was used.
  makeFile("cyrillic.dxf", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$DWGCODEPAGE\n3\nANSI_1251\n0\nENDSEC\n"
                           "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n\xCF\xF0\xE8\n0\nENDSEC\n0\nEOF\n");
  const OdString path = text(root / "cyrillic.dxf");
  const auto read = [&] { return services->readFile(path); };
  const auto recovered = [&] {
    OdDbAuditInfo info;
    return services->recoverFile(odSystemServices()->createFile(path), &info);
  };
  const struct
  {
    const char* how;
    std::function<OdDbDatabasePtr()> open;
    // The page the host sets before opening; CP_UNDEFINED stands for none, which leaves the file's
    // own in force.
    OdCodePageId forced;
    OdCodePageId codePage;
    const wchar_t* text;
  } cases[] = {
      {"read in its own", read, CP_UNDEFINED, CP_ANSI_1251, L"\u041F\u0440\u0438"},
      {"read in another", read, CP_ANSI_1252, CP_ANSI_1252, L"\u00CF\u00F0\u00E8"},
      {"recovered in its own", recovered, CP_UNDEFINED, CP_ANSI_1251, L"\u041F\u0440\u0438"},
      {"recovered in another", recovered, CP_ANSI_1252, CP_ANSI_1252, L"\u00CF\u00F0\u00E8"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.how);
    services->setReadCodePage(c.forced);
    OdDbDatabasePtr db;
    const OdResult code = errorCode([&] { db = c.open(); });
    // Reset straight after opening and ahead of the checks that can leave the test, so what is
    // read below was settled while loading and does not depend on the setting.
    services->setReadCodePage(CP_UNDEFINED);
    if (code == eNotImplementedYet)
      GTEST_SKIP() << "no drawing reader in this build";
    ASSERT_EQ(code, eOk);
    EXPECT_EQ(db->getDWGCODEPAGE(), c.codePage);
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
    OdDbBlockTableRecordIteratorPtr it = model->newIterator();
    ASSERT_FALSE(it->done());
    // The cast yields null for an entity of another class, which the next check catches before the
    // text is read.
    OdDbTextPtr note = OdDbText::cast(it->entity().get());
    ASSERT_FALSE(note.isNull());
    EXPECT_EQ(narrow(note->textString()), narrow(OdString(c.text)));
  }
}

// RecordingServices overrides just the form taking a group and a message. The other forms are the
// kit's, and each must arrive there exactly once, so the entries stand in the order of the calls.
TEST(HostServices, EveryWarningEndsInTheHostsMessage)
{
  OdSmartPtr<RecordingServices> services = newRecordingServices();
  OdDbDatabasePtr db = services->createDatabase();
  const OdDbObjectId layer = db->getLayerZeroId();
  services->warning(OdString(L"plain"));
  services->warning("group", OdString(L"grouped"));
  services->warning(eFileNotFound);
  services->warning(eFileNotFound, layer);
  // A null id has no handle to show, so the message is the bare description, unlike the call
  // before it.
  services->warning(eFileNotFound, OdDbObjectId());
  // An error with a text of its own shows that text, not the description of its code.
  services->warning(OdError(OdString(L"own text"), eInvalidInput));
  services->warning("group", OdError(eKeyNotFound));
  ASSERT_EQ(services->warnings.size(), 7u);
  const std::string notFound = narrow(services->getErrorDescription(eFileNotFound));
  // Guards the comparisons below, which would also hold if the descriptions were empty.
  EXPECT_FALSE(notFound.empty());
  EXPECT_EQ(services->warnings[0], "plain");
  EXPECT_EQ(services->warnings[1], "grouped");
  EXPECT_EQ(services->warnings[2], notFound);
  EXPECT_EQ(services->warnings[3], notFound + " (handle " + narrow(layer.getHandle().ascii()) + ")");
  EXPECT_EQ(services->warnings[4], notFound);
  EXPECT_EQ(services->warnings[5], "own text");
  EXPECT_EQ(services->warnings[6], narrow(OdError(eKeyNotFound).description()));

  // The kit's own warning shows nothing and takes every form.
  OdSmartPtr<OdDbHostAppServices> plain = OdRxObjectImpl<OdDbHostAppServices>::createObject();
  // Nothing to compare here: the calls pass by returning without an error.
  plain->warning(OdString(L"nothing happens"));
  plain->warning(OdError(eInvalidInput));
}

TEST(HostServices, TheKitsDefaultsArePlain)
{
  // The kit's class itself, not RecordingServices, so the answers below are the defaults a host
  // gets when it overrides nothing.
  OdSmartPtr<OdDbHostAppServices> services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
  EXPECT_FALSE(services->program().isEmpty());
  EXPECT_FALSE(services->product().isEmpty());
  EXPECT_EQ(services->releaseMajorVersion(), 1);
  EXPECT_EQ(services->releaseMinorVersion(), 0);
  EXPECT_EQ(services->releaseMajorMinorString(), OdString(L"1.0"));
  EXPECT_FALSE(services->versionString().isEmpty());
  EXPECT_FALSE(services->doFullCRCCheck());
  EXPECT_EQ(services->gsBitmapDevice(), nullptr);
  ASSERT_NE(services->patternManager(), nullptr);
  // Asked twice to show that the same object comes back and not a new one per call.
  EXPECT_EQ(services->patternManager(), services->patternManager()) << "one pattern manager";
  // Filled beforehand to show that a refusal leaves the caller's string untouched.
  OdString password = L"kept";
  EXPECT_FALSE(services->getPassword(L"plan.dwg", false, password));
  EXPECT_EQ(password, OdString(L"kept"));
  EXPECT_EQ(services->databaseClass(), OdDbDatabase::desc());
  ASSERT_NE(services->plotSettingsValidator(), nullptr);
  EXPECT_EQ(services->plotSettingsValidator(), services->plotSettingsValidator()) << "one validator";
  OdDbAuditInfo info;
  services->auditPrintReport(&info, L"a line", OdAuditInfo::kCmdLine);

  // The kit's meter takes every call and is given back.
  OdDbHostAppProgressMeter* meter = services->newProgressMeter();
  ASSERT_NE(meter, nullptr);
  meter->start(L"work");
  meter->setLimit(3);
  meter->meterProgress();
  meter->stop();
  // The meter goes back through the services that lent it; the caller does not delete it.
  services->releaseProgressMeter(meter);
}

} // namespace

// Classes with run-time descriptions of their own (outside the unnamed
// namespace, whose members the descriptions would leave unused).
namespace host_test
{
// Services whose databases are of a class of their own.
class SpecialDatabase : public OdDbDatabase
{
  ODRX_DECLARE_MEMBERS(SpecialDatabase);
};
// Constructor function for the class description. A new object already counts one reference, and
// kOdRxObjAttach takes that one over; adding another would keep the database from ever being
// freed.
OdRxObjectPtr makeSpecialDatabase()
{
  return OdRxObjectPtr(static_cast<OdRxObject*>(new SpecialDatabase), kOdRxObjAttach);
}
ODRX_DEFINE_MEMBERS2(SpecialDatabase, OdDbDatabase, makeSpecialDatabase, L"", L"")

class SpecialServices : public RecordingServices
{
public:
  // The single difference from RecordingServices: createDatabase takes the class to build from
  // here.
  OdRxClass* databaseClass() const override { return SpecialDatabase::desc(); }
};

// A properly described class that can be created but does not derive from OdDbDatabase, so it is
// the kind of class that createDatabase has to turn down.
class NotADatabase : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(NotADatabase);
};
ODRX_CONS_DEFINE_MEMBERS(NotADatabase, OdRxObject, NotADatabase)

class WrongServices : public RecordingServices
{
public:
  OdRxClass* databaseClass() const override { return NotADatabase::desc(); }
};

} // namespace host_test

namespace
{
using namespace host_test;

TEST(HostServices, DatabasesAreOfTheClassTheServicesName)
{
  // The descriptions must be registered before desc() is used by the services below.
  SpecialDatabase::rxInit();
  NotADatabase::rxInit();
  {
    // The inner block destroys the services and the databases before the descriptions of their
    // classes are withdrawn.
    OdSmartPtr<SpecialServices> services = OdRxObjectImpl<SpecialServices>::createObject();
    OdDbDatabasePtr db = services->createDatabase();
    EXPECT_TRUE(db->isKindOf(SpecialDatabase::desc()));
    // The derived database is also filled with the standard content, not just constructed.
    EXPECT_FALSE(db->getLayerZeroId().isNull());

    OdSmartPtr<WrongServices> wrong = OdRxObjectImpl<WrongServices>::createObject();
    EXPECT_EQ(errorCode([&] { wrong->createDatabase(); }), eNotThatKindOfClass);
  }
  // Withdrawn in the reverse order of registration, once no object of these classes is left.
  NotADatabase::rxUninit();
  SpecialDatabase::rxUninit();
}
} // namespace
