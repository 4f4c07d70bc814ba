// Drawings made, read and recovered through the host application services:
// the readers by extension, the messages and the recovery question, the
// audit file and the repairs.
#include "HostServicesTestSupport.h"
#include "TestKrDatabase.h"

#include <kernel/KrFileData.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrResources.h>

#include <kit/DbAttribute.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayout.h>
#include <kit/DbLine.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbTableStyle.h>
#include <kit/DbViewport.h>
#include <kit/DbText.h>
#include <kit/DbViewportTable.h>
#include <kit/OdError.h>
#include <maker/KrCommandsBase.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Both flag sets are compared whole, so a box with an additional icon or button would fail the
// tests.
const unsigned int kYesNoWarning = CKrSystemServices::kMbIconWarning | CKrSystemServices::kMbYesNo;
const unsigned int kCritical = CKrSystemServices::kMbIconCritical;

QString sample(const char* relative) { return QStringLiteral(OMBREL_SHARED_DIR "/dxf/") + QLatin1String(relative); }

// Opens an existing file for reading only. A failed opening is recorded with the path, but the
// stream is returned all the same, because the fatal assertions need a function that returns
// nothing.
OdStreamBufPtr openStream(const QString& path)
{
  OdSmartPtr<OdFileBuf> file = OdRxObjectImpl<OdFileBuf>::createObject();
  EXPECT_TRUE(file->open(CKrString(path).toOdString(), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting))
      << path.toStdString();
  // The returned pointer shares ownership, so the file stays open after the local pointer is gone
  // and until the reader lets go of it.
  return OdStreamBufPtr(file.get());
}

// Writes DXF whatever the extension of the path says. A "plan.dwg" made with it therefore holds
// DXF data, and the kit still reads it.
void writeDrawing(OdDbDatabase* pDb, const QString& path)
{
  OdSmartPtr<OdFileBuf> file = OdRxObjectImpl<OdFileBuf>::createObject();
  ASSERT_TRUE(file->open(CKrString(path).toOdString(), Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways));
  pDb->writeFile(file, OdDb::kDxf, OdDb::vAC24);
}

// Takes the expected wording from the kit itself, so the tests depend on the error code and not on
// the text of its description.
QString errorText(OdResult code) { return CKrString(OdError(code).description()).toQString(); }

// Reads the file of another type through the hub's reader.
class FakeIO : public CKrIO
{
public:
  OdDbDatabasePtr ReadFLXFile(const CKrString& fileName, int& version) override
  {
    // Notes the version as it came in, before it is overwritten on the next line. The tests can
    // then see what the services asked for.
    calls.push_back(QStringLiteral("flx %1 %2").arg(QFileInfo(fileName.toQString()).fileName()).arg(version));
    version = 15;
    return read();
  }
  bool WriteFLXFile(OdDbDatabase*, const CKrString&, int) override { return false; }
  OdDbDatabasePtr ReadDWFFile(const CKrString& fileName) override
  {
    calls.push_back("dwf " + QFileInfo(fileName.toQString()).fileName());
    return read();
  }
  bool WriteDWFFile(OdDbDatabase*, const CKrString&) override { return false; }
  OdDbDatabasePtr ReadSHPFile(const CKrString& fileName) override
  {
    calls.push_back("shp " + QFileInfo(fileName.toQString()).fileName());
    return read();
  }
  bool WriteSHPFile(OdDbDatabase*, const CKrString&) override { return false; }

  // Gives no drawing unless a test puts in something else: a function that makes one, or one that
  // throws. All three read methods go through it.
  std::function<OdDbDatabasePtr()> read = [] { return OdDbDatabasePtr(); };
  std::vector<QString> calls;
};

// A current profile whose open-and-save preferences say whether to recover.
class RecoveryPreference : public NullPreferencesOpenSave
{
public:
  // The services get here from the hub by way of the profile manager, its current profile, the
  // preferences and the open-and-save part. The small classes below supply one step of that way
  // each.
  bool GetTryRecovery() const override { return tryRecovery; }
  // On by default, so the recovery question is asked in every test that does not switch it off.
  bool tryRecovery = true;
};
class PreferencesWithOpenSave : public NullPreferences
{
public:
  CKrPreferencesOpenSave* OpenSave() override { return &openSave; }
  RecoveryPreference openSave;
};
class ProfileWithPreferences : public NullProfile
{
public:
  CKrPreferences* GetPreferences() override { return &preferences; }
  PreferencesWithOpenSave preferences;
};
class CurrentProfile : public NullProfileManager
{
public:
  CKrProfile* ProfileGetCurrent() override { return &profile; }
  ProfileWithPreferences profile;
};

class HostDrawingsTest : public HostServicesTest
{
protected:
  void SetUp() override
  {
    HostServicesTest::SetUp();
    // The hub gets plain pointers to members of the fixture, so they hold for the whole test, and
    // a test can change the reader or the preference at any time.
    m_hub.io = &m_io;
    m_hub.profiles = &m_profiles;
  }
  // Only a stream is handed over. The services take the file name from it, and with that the
  // extension that decides on the reader.
  OdDbDatabasePtr read(const QString& file) { return m_services->readFile(openStream(file)); }
  // A drawing whose two layouts are both named "Model".
  QString duplicateLayouts(const QString& name)
  {
    OdDbDatabasePtr db = m_services->createDatabase(true);
    OdDbLayoutPtr layout = db->findLayoutNamed(L"Layout1").safeOpenObject(OdDb::kForWrite);
    // The kit accepts the second "Model" here without complaint, so the clash gets into the file
    // and is found only when the drawing is read.
    layout->setLayoutName(L"Model");
    // Closes the layout, which was open for writing, before the drawing is written out.
    layout.release();
    const QString file = path(name);
    writeDrawing(db, file);
    return file;
  }

  FakeIO m_io;
  CurrentProfile m_profiles;
};

// ---------------------------------------------------------------------------
// New drawings and the table style

TEST_F(HostDrawingsTest, ANewDrawingHasACurrentStandardTableStyle)
{
  OdDbDatabasePtr db = m_services->createDatabase(true, OdDb::kMetric);
  ASSERT_FALSE(db->tablestyle().isNull());
  // The style in use must be the very entry named "Standard" in the drawing's dictionary, not just
  // some style.
  OdDbDictionaryPtr styles = db->getTableStyleDictionaryId(false).safeOpenObject();
  EXPECT_EQ(styles->getAt(L"Standard"), db->tablestyle());
}

TEST_F(HostDrawingsTest, AdjustTableStyleMakesStandardCurrentAndKeepsACurrentStyle)
{
  // Made without default contents and then given only its symbol tables, so the drawing has no
  // current table style. The assertion below makes sure of that, as otherwise the call under test
  // would have nothing to do.
  OdDbDatabasePtr db = m_services->createDatabase(false);
  db->createDefaultSymbolTables();
  ASSERT_TRUE(db->tablestyle().isNull());
  m_services->AdjustTableStyle(db);
  ASSERT_FALSE(db->tablestyle().isNull());
  {
    OdDbDictionaryPtr styles = db->getTableStyleDictionaryId(false).safeOpenObject();
    EXPECT_EQ(styles->getAt(L"Standard"), db->tablestyle());
  }
  // Undo recording has to be on again after the call; otherwise later changes to the drawing could
  // not be undone.
  EXPECT_FALSE(db->isUndoRecordingDisabled());

  OdDbObjectId mine;
  {
    OdDbDictionaryPtr styles = db->getTableStyleDictionaryId(false).safeOpenObject(OdDb::kForWrite);
    OdDbTableStylePtr style = OdDbTableStyle::createObject();
    style->setDatabaseDefaults(db);
    mine = styles->setAt(L"Mine", style);
  }
  db->setTablestyle(mine);
  m_services->AdjustTableStyle(db);
  EXPECT_EQ(db->tablestyle(), mine) << "a current style stays";
}

// ---------------------------------------------------------------------------
// Reading

TEST_F(HostDrawingsTest, SampleDrawingsReadWithoutMessages)
{
  // Text and binary files of old and newer formats. Reading them must stay silent, and even the
  // R12 drawing, whose format knows no table styles, must have a current one afterwards.
  for (const char* name : {"examples/text.dxf", "examples/multi_insert_with_attribs.dxf", "samples/ASCII_R12.dxf",
                           "samples/bin_dxf_r2000.dxf"})
  {
    SCOPED_TRACE(name);
    OdDbDatabasePtr db = read(sample(name));
    ASSERT_FALSE(db.isNull());
    EXPECT_FALSE(db->tablestyle().isNull());
    EXPECT_TRUE(m_hub.boxes.empty());
    EXPECT_TRUE(m_hub.lines.empty());
  }
}

TEST_F(HostDrawingsTest, AnUnsupportedTypeShowsOneWarningAndReadsNothing)
{
  // The content plays no part: the extension alone has the file refused, before any reader is
  // called and without a line of text.
  const QString file = write(QStringLiteral("notes.txt"), "0\nEOF\n");
  EXPECT_TRUE(read(file).isNull());
  ASSERT_EQ(m_hub.boxes.size(), 1u);
  // The box names the full path, in quotes on a line of its own.
  EXPECT_EQ(m_hub.boxes[0].text, QStringLiteral("Cannot open selected file type:\n\"%1\"").arg(file));
  EXPECT_EQ(m_hub.boxes[0].title, QStringLiteral("Unsupported file type"));
  EXPECT_EQ(m_hub.boxes[0].flags, unsigned(CKrSystemServices::kMbIconWarning));
  EXPECT_TRUE(m_hub.lines.empty());
  EXPECT_TRUE(m_io.calls.empty());
}

TEST_F(HostDrawingsTest, WithoutAHubTheKernelsMessageBoxTellsTheUser)
{
  SetKrSystemServices(nullptr);
  // Boxes are recorded in this mode, and the list is read below. The mode is global, so it is
  // switched off again at the end.
  CKrMessageBox::setTestMode(true);
  const QString file = write(QStringLiteral("notes.txt"), "x");
  EXPECT_TRUE(read(file).isNull());
  ASSERT_EQ(CKrMessageBox::shownBoxes().size(), 1u);
  const CKrMessageBoxRecord& box = CKrMessageBox::shownBoxes()[0];
  EXPECT_EQ(box.icon, QMessageBox::Warning);
  EXPECT_EQ(box.title, QStringLiteral("Unsupported file type"));
  EXPECT_EQ(box.text, QStringLiteral("Cannot open selected file type:\n\"%1\"").arg(file));
  EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  CKrMessageBox::setTestMode(false);
}

// The extension is compared without regard to case, as "b.SHP" shows. Both "flx" and "qcd" go to
// the same reader, which is asked with version 14.
TEST_F(HostDrawingsTest, OtherTypesGoToTheHubsReaders)
{
  CKrResourcesImpl resources{CKrString()};
  SetKrResources(&resources);
  // The drawing comes from the services themselves, so what the hub's reader returns is a complete
  // drawing that passes the checks made after reading.
  m_io.read = [this] { return m_services->createDatabase(true); };
  for (const char* name : {"a.dwf", "b.SHP", "c.flx", "d.qcd"})
    EXPECT_FALSE(read(write(QString::fromLatin1(name), "x")).isNull()) << name;
  EXPECT_EQ(m_io.calls, (std::vector<QString>{"dwf a.dwf", "shp b.SHP", "flx c.flx 14", "flx d.qcd 14"}));

  // The switch is looked at on each reading, so the same resources object can be changed in the
  // middle of the test.
  resources.SetOwnFormatEnabled(false);
  m_io.calls.clear();
  EXPECT_TRUE(read(write(QStringLiteral("e.flx"), "x")).isNull());
  EXPECT_TRUE(m_io.calls.empty()) << "the own format switched off is an unsupported type";
  SetKrResources(nullptr);
}

// One way for the reader to fail, with the lines and the boxes that must follow, in the order they
// are shown.
struct ReaderErrorCase
{
  const char* name;
  std::function<OdDbDatabasePtr()> reader;
  std::vector<QString> lines;
  std::vector<QString> boxTexts;
};

TEST_F(HostDrawingsTest, ReaderErrorsAreToldAndOnlyOrdinaryOnesOfferRecovery)
{
  CKrResourcesImpl resources{CKrString()};
  resources.SetProductName(L"Ombrel CAD");
  SetKrResources(&resources);
  // Makes a reader that throws the given code. The code is captured by value, since the reader
  // runs long after this call has returned.
  const auto raise = [](int code) { return [code]() -> OdDbDatabasePtr { throw OdError(OdResult(code)); }; };
  const ReaderErrorCase cases[] = {
    {"unsupported version", raise(42), {}, {"This version of drawing file is not supported.", "Unable to open file"}},
    {"encrypted", raise(306), {}, {"Drawing file is password protected.", "Unable to open file"}},
    {"cannot decrypt", raise(308), {}, {"Drawing file is password protected.", "Unable to open file"}},
    {"not recoverable", raise(77), {"Drawing file is not valid. " + errorText(OdResult(77))}, {"Unable to open file"}},
    {"other error, recovery declined",
     raise(eInvalidInput),
     {"Unable to open file. Error " + errorText(eInvalidInput)},
     {"Drawing file requires recovery.\nDo you want to proceed?", "Unable to open file"}},
    {"no drawing and no error", [] { return OdDbDatabasePtr(); }, {}, {"Unable to open file"}},
  };
  for (const ReaderErrorCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_hub.lines.clear();
    m_hub.boxes.clear();
    // Set anew for every case, though only the one with the recovery question uses it. An answer
    // already taken would be missing in the next round.
    m_hub.answers = {CKrSystemServices::kIdNo};
    m_io.read = c.reader;
    // An ".shp" file goes straight to the hub's reader, so any error can be raised there without a
    // damaged drawing.
    EXPECT_TRUE(read(write(QStringLiteral("x.shp"), "x")).isNull());
    EXPECT_EQ(m_hub.lines, c.lines);
    std::vector<QString> texts;
    for (const ShownBox& box : m_hub.boxes)
      texts.push_back(box.text);
    EXPECT_EQ(texts, c.boxTexts);
    // The last box is used next, so the list must not be empty.
    ASSERT_FALSE(m_hub.boxes.empty());
    EXPECT_EQ(m_hub.boxes.back().title, QStringLiteral("Open Drawing"));
    EXPECT_EQ(m_hub.boxes.back().flags, kCritical);
    // Two boxes and no line stand for the version and password cases: the reason comes first under
    // the product's name, then the failure.
    if (c.boxTexts.size() == 2 && c.lines.empty())
    {
      EXPECT_EQ(m_hub.boxes[0].title, QStringLiteral("Ombrel CAD"));
    }
    // Two boxes together with a line stand for the recovery case, where the first box is the
    // question. The case that cannot be recovered has a line but only one box, so neither
    // condition applies to it.
    if (c.boxTexts.size() == 2 && !c.lines.empty())
    {
      EXPECT_EQ(m_hub.boxes[0].flags, kYesNoWarning);
    }
  }
  SetKrResources(nullptr);
}

TEST_F(HostDrawingsTest, AnErrorThatIsNotTheKitsIsToldAndPassedOn)
{
  m_io.read = []() -> OdDbDatabasePtr { throw std::runtime_error("reader broke"); };
  // The exception is passed on after the line has been written. A caller has to be ready for it,
  // since for errors that are not the kit's there is no box and no empty drawing as an answer.
  EXPECT_THROW(read(write(QStringLiteral("x.shp"), "x")), std::runtime_error);
  EXPECT_EQ(m_hub.lines, (std::vector<QString>{"Unable to open file. Please attempt File -> Recover..."}));
  EXPECT_TRUE(m_hub.boxes.empty());
}

// ---------------------------------------------------------------------------
// The file record of a drawing read

OdRxObjectPtr makeTestDatabase() { return OdRxObjectPtr(new TestKrDatabase, kOdRxObjAttach); }

// The system's database class registered, and kit system services that
// refuse writing to the files named.
class HostFileDataTest : public HostDrawingsTest
{
protected:
  // Makes a file read-only for the kit alone. The permissions on the disk stay as they are, so the
  // tests do not depend on the rights of the account that runs them.
  class WriteRefusingServices : public OdRxSystemServices
  {
  public:
    bool accessFile(const OdString& fileName, int accessMode) override
    {
      // The mode is a set of bits, so a request to read and write is refused as well. Reading a
      // listed file is still allowed, and without that it could not be opened at all.
      if ((accessMode & Oda::kFileWrite) && readOnly.count(fileName))
        return false;
      return OdRxSystemServices::accessFile(fileName, accessMode);
    }
    std::set<OdString> readOnly;
  };

  void SetUp() override
  {
    HostDrawingsTest::SetUp();
    // The base class must be registered first, because its descriptor is the parent of the class
    // made on the next line.
    CKrDatabase::rxInit();
    TestKrDatabase::s_class = newOdRxClass(L"CKrDatabaseImpl", CKrDatabase::desc(), &makeTestDatabase);
    // The kit starts itself on its first read; start it again with these services.
    while (odIsInitialized())
      odUninitialize();
    // From here on the kit asks `m_system` about file access, so its questions reach the list of
    // read-only files.
    odInitialize(&m_system);
  }
  void TearDown() override
  {
    // Ends the kit's use of `m_system` before the fixture, which owns it, is destroyed.
    odUninitialize();
    HostDrawingsTest::TearDown();
    // Undone in the reverse order of the set-up: the derived class goes before the base class it
    // was registered under.
    deleteOdRxClass(TestKrDatabase::s_class);
    TestKrDatabase::s_class = nullptr;
    CKrDatabase::rxUninit();
  }
  static CKrFileData* fileData(OdDbDatabase* pDb)
  {
    // Null for a drawing that is not of the system's class, so a test can tell a missing record
    // from a wrong one.
    CKrDatabase* db = dynamic_cast<CKrDatabase*>(pDb);
    return db ? db->GetFileData() : nullptr;
  }

  // A member whose life is that of the fixture: the references the kit takes and drops do not
  // delete it.
  OdStaticRxObject<WriteRefusingServices> m_system;
};

TEST_F(HostFileDataTest, TheDrawingsRecordTakesTypeVersionAndALockOnAWritableFile)
{
  QFile original(sample("examples/text.dxf"));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  // The same DXF bytes are written under all four names. The reading therefore succeeds each time,
  // and the type in the record can only come from the extension: "c.DWT" counts as a DWG, and only
  // "d.dws" has a type of its own.
  const QByteArray bytes = original.readAll();
  struct Case
  {
    const char* name;
    CKrFileData::FileType type;
  };
  for (const Case& c : {Case{"a.dxf", CKrFileData::kDXF}, Case{"b.dwg", CKrFileData::kDWG},
                        Case{"c.DWT", CKrFileData::kDWG}, Case{"d.dws", CKrFileData::kDWS}})
  {
    SCOPED_TRACE(c.name);
    const QString file = write(QString::fromLatin1(c.name), bytes);
    OdDbDatabasePtr db = read(file);
    ASSERT_FALSE(db.isNull());
    CKrFileData* data = fileData(db);
    ASSERT_NE(data, nullptr) << "the drawing is of the system's class";
    EXPECT_EQ(data->GetFileName(), CKrString(file));
    EXPECT_EQ(data->GetFileType(), c.type);
    // The version is the one the file was saved in, not the one the open drawing would be written
    // in.
    EXPECT_EQ(data->GetDwgVersion(), int(db->originalFileVersion()));
    EXPECT_FALSE(data->IsReadOnly());
    EXPECT_TRUE(data->IsLocked());
  }
}

TEST_F(HostFileDataTest, AReadOnlyFileIsMarkedAndTakesNoLock)
{
  const QString file = path(QStringLiteral("locked.dxf"));
  ASSERT_TRUE(QFile::copy(sample("examples/text.dxf"), file));
  // Has to be entered before the reading, because the record and the lock are decided then, and in
  // the same spelling in which the kit asks for the file.
  m_system.readOnly.insert(CKrString(file).toOdString());
  OdDbDatabasePtr db = read(file);
  ASSERT_NE(fileData(db), nullptr);
  EXPECT_TRUE(fileData(db)->IsReadOnly());
  EXPECT_FALSE(fileData(db)->IsLocked());
}

TEST_F(HostFileDataTest, ARecoveredDrawingGetsItsRecordAndALockWhenWritable)
{
  const QString file = duplicateLayouts(QStringLiteral("plan.dxf"));
  m_hub.answers = {CKrSystemServices::kIdYes};
  OdDbDatabasePtr db = read(file);
  ASSERT_NE(fileData(db), nullptr);
  EXPECT_EQ(fileData(db)->GetFileType(), CKrFileData::kDXF);
  EXPECT_TRUE(fileData(db)->IsLocked());

  // The same file is recovered again, this time at the caller's wish and without a question. The
  // record is filled in just as before, but no lock is taken.
  OdDbDatabasePtr explicitRecovery = m_services->recoverFile(openStream(file));
  ASSERT_NE(fileData(explicitRecovery), nullptr);
  EXPECT_EQ(fileData(explicitRecovery)->GetFileName(), CKrString(file));
  EXPECT_FALSE(fileData(explicitRecovery)->IsLocked()) << "the caller of an explicit recovery locks";
}

// ---------------------------------------------------------------------------
// Recovery inside reading

TEST_F(HostDrawingsTest, DuplicateLayoutNamesAskForRecoveryAndDecliningOpensNothing)
{
  const QString file = duplicateLayouts(QStringLiteral("twins.dxf"));
  m_hub.answers = {CKrSystemServices::kIdNo};
  EXPECT_TRUE(read(file).isNull());
  // The file itself can be read; the clash of names is turned into the error for an invalid
  // drawing and then takes the same way as any reading error, that is, a line first and the
  // question after it.
  EXPECT_EQ(m_hub.lines, (std::vector<QString>{"Unable to open file. Error " + errorText(eInvalidDrawing)}));
  // The question and, after the no, the message that the file could not be opened.
  ASSERT_EQ(m_hub.boxes.size(), 2u);
  EXPECT_EQ(m_hub.boxes[0].title, QStringLiteral("Open Drawing"));
  EXPECT_EQ(m_hub.boxes[0].flags, kYesNoWarning);
  EXPECT_EQ(m_hub.boxes[1].text, QStringLiteral("Unable to open file"));
}

TEST_F(HostDrawingsTest, RecoveryWritesTheAuditFileBesideTheDrawingWhenAuditctlIsSet)
{
  for (short auditctl : {short(0), short(1)})
  {
    SCOPED_TRACE(auditctl);
    m_services->setAUDITCTL(auditctl);
    m_hub.lines.clear();
    m_hub.boxes.clear();
    const QString file = duplicateLayouts(QStringLiteral("plan.dwg"));
    // Clears away what an earlier round may have left, so that the file found below was written in
    // this round.
    QFile::remove(path(QStringLiteral("plan.adt")));
    m_hub.answers = {CKrSystemServices::kIdYes};
    OdDbDatabasePtr db = read(file);
    EXPECT_FALSE(db.isNull());
    EXPECT_EQ(m_hub.boxes.size(), 1u) << "only the question";
    // The reading error is told before the question is asked, so it stays in the lines even when
    // the recovery succeeds. An empty line follows it.
    EXPECT_EQ(m_hub.lines, (std::vector<QString>{"Unable to open file. Error " + errorText(eInvalidDrawing), ""}));
    // The audit file has the drawing's name with another extension: "plan.dwg" gives "plan.adt" in
    // the same folder. With AUDITCTL at 0 it is not written.
    EXPECT_EQ(QFileInfo::exists(path(QStringLiteral("plan.adt"))), auditctl != 0);
  }
}

TEST_F(HostDrawingsTest, BrokenSamplesAreRecoveredAndTheirRepairsGoToTheAuditFile)
{
  QFile original(sample("examples/text.dxf"));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray bytes = original.readAll();
  // Two thirds of the file, for example 2000 of 3000 bytes. The end of the drawing is missing, so
  // the normal reading fails while there is still enough to recover.
  write(QStringLiteral("cut.dxf"), bytes.left(bytes.size() * 2 / 3));
  // Copies, so that the audit files are written beside them in the temporary folder.
  for (const char* name : {"recover01", "recover02"})
    ASSERT_TRUE(QFile::copy(sample("samples/") + QLatin1String(name) + QStringLiteral(".dxf"),
                            path(QLatin1String(name) + QStringLiteral(".dxf"))));
  // Set once for all three files, as the audit file is written only when this variable is not 0.
  m_services->setAUDITCTL(1);
  for (const char* name : {"cut", "recover01", "recover02"})
  {
    SCOPED_TRACE(name);
    m_hub.lines.clear();
    m_hub.boxes.clear();
    m_hub.answers = {CKrSystemServices::kIdYes};
    OdDbDatabasePtr db = read(path(QLatin1String(name) + QStringLiteral(".dxf")));
    ASSERT_FALSE(db.isNull());
    ASSERT_EQ(m_hub.boxes.size(), 1u) << "the question only";
    EXPECT_EQ(m_hub.boxes[0].text, QStringLiteral("Drawing file requires recovery.\nDo you want to proceed?"));
    ASSERT_EQ(m_hub.lines.size(), 2u);
    // Only the beginning is compared, because each file fails with an error of its own.
    EXPECT_TRUE(m_hub.lines[0].startsWith(QStringLiteral("Unable to open file. Error "))) << m_hub.lines[0].toStdString();
    EXPECT_TRUE(m_hub.lines[1].isEmpty());
    QFile audit(path(QLatin1String(name) + QStringLiteral(".adt")));
    ASSERT_TRUE(audit.open(QIODevice::ReadOnly));
    // Blank space does not count, so an audit file that was created but never filled would fail.
    EXPECT_FALSE(audit.readAll().trimmed().isEmpty()) << "the repairs are listed";
  }
}

TEST_F(HostDrawingsTest, AFailedRecoveryIsToldTwice)
{
  const QString file = write(QStringLiteral("junk.dxf"), "this is no drawing at all\n");
  m_hub.answers = {CKrSystemServices::kIdYes};
  EXPECT_TRUE(read(file).isNull());
  // The question comes first, then the message of the recovery with no icon, then the critical one
  // of the opening. The order matters, as the checks go by index.
  ASSERT_EQ(m_hub.boxes.size(), 3u);
  EXPECT_EQ(m_hub.boxes[1].text, QStringLiteral("Unable to recover drawing file"));
  EXPECT_EQ(m_hub.boxes[1].title, QStringLiteral("Recover Drawing"));
  EXPECT_EQ(m_hub.boxes[1].flags, 0u);
  EXPECT_EQ(m_hub.boxes[2].text, QStringLiteral("Drawing file is not valid"));
  EXPECT_EQ(m_hub.boxes[2].flags, kCritical);
}

TEST_F(HostDrawingsTest, WithTryRecoveryOffNoQuestionIsAsked)
{
  // The preference is read when the drawing fails, so changing it here, after the set-up, is
  // enough.
  m_profiles.profile.preferences.openSave.tryRecovery = false;
  const QString file = write(QStringLiteral("junk.dxf"), "this is no drawing at all\n");
  EXPECT_TRUE(read(file).isNull());
  // The error line is written even when no recovery is offered; only the question and its answer
  // drop out.
  ASSERT_EQ(m_hub.lines.size(), 1u);
  EXPECT_TRUE(m_hub.lines[0].startsWith(QStringLiteral("Unable to open file. Error ")));
  ASSERT_EQ(m_hub.boxes.size(), 1u);
  EXPECT_EQ(m_hub.boxes[0].text, QStringLiteral("Unable to open file"));
}

// ---------------------------------------------------------------------------
// Recovery asked for by the kit

TEST_F(HostDrawingsTest, RecoverFileTellsNothingAndGivesOldDrawingsThePlotStylePolicy)
{
  // An unsupported type and an unreadable file both give an empty pointer. The checks at the end
  // of the test cover these two calls as well, so neither may show a box or a line.
  EXPECT_TRUE(m_services->recoverFile(openStream(write(QStringLiteral("a.txt"), "x"))).isNull());
  EXPECT_TRUE(m_services->recoverFile(openStream(write(QStringLiteral("junk.dxf"), "no drawing\n"))).isNull());
  for (int policy : {0, 1})
  {
    SCOPED_TRACE(policy);
    m_services->setPSTYLEPOLICY(policy);
    OdDbAuditInfo audit;
    OdDbDatabasePtr db = m_services->recoverFile(openStream(sample("samples/ASCII_R12.dxf")), &audit);
    ASSERT_FALSE(db.isNull());
    // An R12 drawing brings no plot style mode with it, so the variable decides: policy 0 gives
    // false and policy 1 gives true.
    EXPECT_EQ(db->getPSTYLEMODE(), policy != 0);
  }
  EXPECT_TRUE(m_hub.boxes.empty());
  EXPECT_TRUE(m_hub.lines.empty());
}

// ---------------------------------------------------------------------------
// Repairs

TEST_F(HostDrawingsTest, LayoutNamesMustDifferExactly)
{
  OdDbDatabasePtr db = m_services->createDatabase(true);
  // A new drawing has "Model" and "Layout1", which differ, so the check starts from a good state.
  EXPECT_TRUE(m_services->CheckLayoutNames(db));
  const OdDbObjectId second = db->findLayoutNamed(L"Layout1");
  {
    OdDbLayoutPtr layout = second.safeOpenObject(OdDb::kForWrite);
    layout->setLayoutName(L"MODEL");
  }
  EXPECT_TRUE(m_services->CheckLayoutNames(db)) << "case matters";
  {
    OdDbLayoutPtr layout = second.safeOpenObject(OdDb::kForWrite);
    layout->setLayoutName(L"Model");
  }
  EXPECT_FALSE(m_services->CheckLayoutNames(db));
}

// Adds one more record under the name "*Active". The viewport table may hold several of that name,
// and together they are the tiles of a split model view.
OdDbObjectId addActiveView(OdDbDatabase* pDb, const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight)
{
  OdDbSymbolTablePtr table = pDb->getViewportTableId().safeOpenObject(OdDb::kForWrite);
  OdDbViewportTableRecordPtr view = OdDbViewportTableRecord::createObject();
  view->setName(L"*Active");
  view->setLowerLeftCorner(lowerLeft);
  view->setUpperRightCorner(upperRight);
  // Not 0, so that a test can see whether the check has put the render mode back.
  view->setRenderMode(3);
  return table->add(view);
}

TEST_F(HostDrawingsTest, TheSingleModelViewIsMadeToFillTheWindow)
{
  OdDbDatabasePtr db = m_services->createDatabase(true);
  const OdDbObjectId active = db->getActiveViewportId();
  {
    OdDbViewportTableRecordPtr view = active.safeOpenObject(OdDb::kForWrite);
    // Leaves the only view with the left half of the window, from (0,0) to (0.5,1). The check has
    // to widen it to the full square and set the render mode to 0.
    view->setUpperRightCorner(OdGePoint2d(0.5, 1.0));
    view->setRenderMode(3);
  }
  m_services->CheckViewports(db);
  OdDbViewportTableRecordPtr view = active.safeOpenObject();
  EXPECT_EQ(view->lowerLeftCorner(), OdGePoint2d(0.0, 0.0));
  EXPECT_EQ(view->upperRightCorner(), OdGePoint2d(1.0, 1.0));
  EXPECT_EQ(view->renderMode(), 0);
}

TEST_F(HostDrawingsTest, ASplitModelViewIsLeftAsItIs)
{
  OdDbDatabasePtr db = m_services->createDatabase(true);
  {
    OdDbViewportTableRecordPtr view = db->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
    view->setUpperRightCorner(OdGePoint2d(0.5, 1.0));
  }
  // Now there are two tiles, the left half and this one from (0.5,0) to (1,1). Filling the window
  // with either of them would cover the other.
  const OdDbObjectId second = addActiveView(db, OdGePoint2d(0.5, 0.0), OdGePoint2d(1.0, 1.0));
  m_services->CheckViewports(db);
  OdDbViewportTableRecordPtr first = db->getActiveViewportId().safeOpenObject();
  EXPECT_EQ(first->upperRightCorner(), OdGePoint2d(0.5, 1.0));
  // The mode 3 given by `addActiveView` is still there. With a single view it would have become 0.
  EXPECT_EQ(OdDbViewportTableRecordPtr(second.safeOpenObject())->renderMode(), 3);
}

// A sheet read without any viewport gets one that shows the whole model.
TEST_F(HostDrawingsTest, AnEmptySheetGetsAViewportFittedToTheModel)
{
  OdDbDatabasePtr db = m_services->createDatabase(true);
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(100, 100, 0));
    line->setEndPoint(OdGePoint3d(200, 150, 0));
    model->appendOdDbEntity(line);
  }
  // The sheet has to be the current space before the check, and the next assertion makes sure that
  // the drawing has left the model tab.
  ASSERT_TRUE(CKrLayoutControl::DoActivate(nullptr, db, L"Layout1", false));
  ASSERT_FALSE(db->getTILEMODE());
  // Goes through the sheet afresh on each call and keeps ids rather than open objects, so nothing
  // stays open while the drawing is changed.
  const auto viewports = [&]() {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr sheet = db->getPaperSpaceId().safeOpenObject();
    for (OdDbBlockTableRecordIteratorPtr it = sheet->newIterator(); !it->done(); it->step())
      if (!OdDbViewport::cast(it->objectId().openObject().get()).isNull())
        ids.push_back(it->objectId());
    return ids;
  };
  const size_t before = viewports().size();
  m_services->CheckViewports(db);
  const std::vector<OdDbObjectId> after = viewports();
  // Asks only for more viewports than before, not for an exact number. The one onto the model is
  // the last in the block, which is why `back()` is used.
  ASSERT_GT(after.size(), before);
  OdDbViewportPtr viewport = after.back().safeOpenObject();
  // The line runs from (100,100) to (200,150), so its middle is (150,125).
  EXPECT_NEAR(viewport->viewCenter().x, 150.0, 1e-6);
  EXPECT_NEAR(viewport->viewCenter().y, 125.0, 1e-6);
  // The line is 50 high, so with 2 % added the view needs at least 51. It may be taller: in a
  // viewport 1.5 times as wide as high, the width of 100 would need a height of about 67 before
  // the margin.
  EXPECT_GE(viewport->viewHeight(), 50.0 * 1.02 - 1e-6) << "the model fits with a margin";

  // a sheet that already has its viewports is left as it is
  m_services->CheckViewports(db);
  EXPECT_EQ(viewports().size(), after.size());
}

// Read back from a file, the sheet shown is the one of the paper-space block.
TEST_F(HostDrawingsTest, ADrawingReadWithAnEmptySheetShownGetsItsViewport)
{
  const QString file = path(QStringLiteral("sheet.dxf"));
  {
    OdDbDatabasePtr db = m_services->createDatabase(true);
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(100, 100, 0));
    line->setEndPoint(OdGePoint3d(200, 150, 0));
    model->appendOdDbEntity(line);
    // Closes the model space, which was open for writing, before the layout is changed and the
    // drawing is written.
    model.release();
    ASSERT_TRUE(CKrLayoutControl::DoActivate(nullptr, db, L"Layout1", false));
    writeDrawing(db, file);
  }
  // The check is not called here; the reading has to add the viewport by itself.
  OdDbDatabasePtr db = read(file);
  ASSERT_FALSE(db.isNull());
  ASSERT_FALSE(db->getTILEMODE());
  OdDbBlockTableRecordPtr sheet = db->getPaperSpaceId().safeOpenObject();
  // One fitting viewport is enough, since the sheet may hold others that look elsewhere.
  bool fitted = false;
  for (OdDbBlockTableRecordIteratorPtr it = sheet->newIterator(); !it->done(); it->step())
  {
    // The cast gives a null pointer for anything that is not a viewport, so the null test has to
    // stand before the centre is read.
    OdDbViewportPtr viewport = OdDbViewport::cast(it->objectId().openObject().get());
    fitted = fitted || (!viewport.isNull() && std::fabs(viewport->viewCenter().x - 150.0) < 1e-6 &&
                        std::fabs(viewport->viewCenter().y - 125.0) < 1e-6);
  }
  EXPECT_TRUE(fitted) << "a viewport onto the model, fitted to the line";
}

// Centred on (10, 20) with a stale position at the origin.
void centre(OdDbText* pText)
{
  pText->setTextString(L"ABCD");
  pText->setHeight(2.0);
  pText->setHorizontalMode(OdDb::kTextCenter);
  pText->setPosition(OdGePoint3d(0, 0, 0));
  pText->setAlignmentPoint(OdGePoint3d(10, 20, 0));
}

OdDbObjectId addCenteredText(OdDbBlockTableRecord* pBlock)
{
  OdDbTextPtr text = OdDbText::createObject();
  centre(text);
  return pBlock->appendOdDbEntity(text);
}

// Texts, attribute definitions and the attributes of block references are
// realigned; the texts of anonymous blocks keep their position.
TEST_F(HostDrawingsTest, TextsReadFromDxfAreRealignedExceptInAnonymousBlocks)
{
  // The drawing gets one text for each path the realignment has to take: in an anonymous block, as
  // an attribute definition in a named block, directly in the model, and as an attribute that
  // hangs on a block reference.
  OdDbDatabasePtr db = m_services->createDatabase(true);
  {
    OdDbSymbolTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr anonymous = OdDbBlockTableRecord::createObject();
    // The leading star marks the block as anonymous, and this is what exempts its text.
    anonymous->setName(L"*U1");
    blocks->add(anonymous);
    addCenteredText(anonymous);
    OdDbBlockTableRecordPtr door = OdDbBlockTableRecord::createObject();
    door->setName(L"DOOR");
    const OdDbObjectId doorId = blocks->add(door);
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    centre(definition);
    definition->setTag(L"NO");
    door->appendOdDbEntity(definition);

    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    // Not a text, so the realignment has to step over it. It must not appear in the list of
    // positions either.
    OdDbLinePtr line = OdDbLine::createObject();
    model->appendOdDbEntity(line);
    addCenteredText(model);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(doorId);
    model->appendOdDbEntity(reference);
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    centre(attribute);
    attribute->setTag(L"NO");
    reference->appendAttribute(attribute);
  }
  const QString file = path(QStringLiteral("texts.dxf"));
  // The block above has closed every object by now, so the file gets all of them with the stale
  // positions.
  writeDrawing(db, file);
  db.release();

  // The local variable has the same name as the fixture's method and hides it already in its own
  // initializer, hence the `this->`.
  OdDbDatabasePtr read = this->read(file);
  ASSERT_FALSE(read.isNull());
  // "ABCD" at height 2 is 5.6 wide, so a text centred on x = 10 starts half of that, 2.8, to its
  // left, at 7.2. A text that was not realigned would still be at 0.
  const double realigned = 10.0 - 2.8;
  OdDbSymbolTablePtr blocks = read->getBlockTableId().safeOpenObject();
  std::vector<std::pair<std::string, double>> positions;
  // The blocks are visited in this fixed order, not in that of the table, so the list can be
  // compared entry by entry.
  for (const wchar_t* name : {L"*Model_Space", L"DOOR", L"*U1"})
  {
    OdDbBlockTableRecordPtr block = blocks->getAt(name).safeOpenObject();
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
      OdDbEntityPtr entity = it->entity();
      // An attribute definition is a kind of text and passes this cast as well; the class name put
      // into the label tells the two apart. Attributes are not entities of the block, so they have
      // to be fetched through their reference.
      if (OdDbTextPtr text = OdDbText::cast(entity.get()))
        positions.emplace_back(QString::fromWCharArray(name).toStdString() + " " +
                                   QString::fromWCharArray(text->isA()->name().c_str()).toStdString(),
                               text->position().x);
      else if (OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity.get()))
        for (OdDbObjectIteratorPtr attributes = reference->attributeIterator(); !attributes->done(); attributes->step())
          positions.emplace_back("reference attribute",
                                 OdDbTextPtr(attributes->objectId().safeOpenObject())->position().x);
    }
  }
  const std::vector<std::pair<std::string, double>> expected = {
    {"*Model_Space AcDbText", realigned},
    {"reference attribute", realigned},
    {"DOOR AcDbAttributeDefinition", realigned},
    {"*U1 AcDbText", 0.0},
  };
  // Checked before the loop, which uses one index for both lists. A text that was lost or counted
  // twice stops the test here.
  ASSERT_EQ(positions.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
  {
    EXPECT_EQ(positions[i].first, expected[i].first);
    EXPECT_NEAR(positions[i].second, expected[i].second, 1e-9) << expected[i].first;
  }
}
} // namespace
