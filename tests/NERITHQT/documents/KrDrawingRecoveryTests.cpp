// What a file holds, told by its first bytes, and the recovery of a drawing
// file by its extension or, under another name, by its content.
#include "DocumentsTestSupport.h"

#include <files/KrDrawingFormat.h>
#include <documents/KrDrawingRecovery.h>

#include <QDirIterator>

#include <sys/stat.h>

namespace
{
// Searches all subfolders and takes the extension in either case. QDirIterator promises no order,
// so the list is sorted to keep runs and their traces alike.
std::vector<QString> sharedDrawings()
{
  std::vector<QString> files;
  QDirIterator it(QStringLiteral(OMBREL_SHARED_DIR "/dxf"), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
  {
    const QString file = it.next();
    if (file.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive))
      files.push_back(file);
  }
  std::sort(files.begin(), files.end());
  return files;
}
} // namespace

TEST(DrawingFormat, EveryDrawingOfTheSharedFilesIsToldAsDxfByItsContent)
{
  const std::vector<QString> files = sharedDrawings();
  // Without a lower limit, a missing or empty folder would let the loop below pass without testing
  // anything.
  ASSERT_GT(files.size(), 40u);
  int binary = 0;
  for (const QString& file : files)
  {
    SCOPED_TRACE(file.toStdString());
    // The old value shows that the function really writes the suffix and does not merely leave it
    // alone.
    QString suffix = QStringLiteral("stale");
    EXPECT_TRUE(KrGuessDrawingFormat(file, suffix));
    EXPECT_EQ(suffix, QStringLiteral("dxf"));
    // Binary drawings are counted from the raw bytes, independently of the function under test.
    // The exact count below has to be changed when a binary sample is added or removed.
    if (fileBytes(file).startsWith("AutoCAD Binary DXF"))
      ++binary;
  }
  EXPECT_EQ(binary, 4) << "the binary drawings are among them";
}

// Feeds heads of files straight to KrDrawingFormatOf, with no file involved. The pairs lie close
// together on purpose: AC1032 is a DWG mark but AC10AB is not, because digits must follow, and the
// binary sentinel with its last letter cut off no longer counts.
TEST(DrawingFormat, SignaturesDecideNotLettersSomewhereInTheStart)
{
  const QByteArray text = fileBytes(sharedFile("examples/text.dxf"));
  struct Case
  {
    const char* name;
    QByteArray head;
    const char* format;
  };
  // Heads with zero bytes inside need an explicit length, because QByteArray built from a plain
  // literal stops at the first zero. For AC1032 that is 6 letters, 4 zeros and 2 more bytes, so
  // 12. An empty format means that none is recognized.
  const Case cases[] = {
    {"a DWG version mark", QByteArray("AC1032\0\0\0\0\x01\x02", 12), "dwg"},
    {"an old DWG version mark", QByteArray("AC1009\x00\x00", 8), "dwg"},
    {"letters after AC10", QByteArray("AC10AB\x00\x00", 8), ""},
    {"AC in a text", QByteArray("BACK AC notes about the SECTION of a HEADER"), ""},
    {"AC inside a word at the start", QByteArray("ACME drawings\n"), ""},
    {"ASCII DXF", text.left(100), "dxf"},
    {"blanks before the first group", QByteArray("\r\n   \t  0\r\nSECTION\r\n  2\r\nHEADER\r\n"), "dxf"},
    {"comment groups first", QByteArray("999\nwritten by a plotter\n999\nsecond line\n  0\nSECTION\n"), "dxf"},
    {"a byte order mark", QByteArray("\xEF\xBB\xBF  0\nSECTION\n  2\nENTITIES\n"), "dxf"},
    {"group 0 of another kind", QByteArray("  0\nENTITIES\n"), ""},
    {"a section without group 0", QByteArray("  2\nSECTION\n"), ""},
    {"the binary sentinel", QByteArray("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION", 29), "dxf"},
    {"a cut binary sentinel", QByteArray("AutoCAD Binary DX"), ""},
    {"a DWF file", QByteArray("(DWF V06.00)PK\x03\x04"), "dwf"},
    {"the own format", QByteArray("\x01\x02PCAD-FLX 14\x00"), "flx"},
    {"three letters", QByteArray("abc"), ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KrDrawingFormatOf(c.head), QLatin1String(c.format));
  }
}

TEST(DrawingFormat, AFileThatCannotBeReadNamesNoFormat)
{
  QTemporaryDir dir;
  QFile empty(dir.filePath(QStringLiteral("empty.bak")));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  // A FIFO nobody writes: reading it would wait for ever.
  const QString fifo = dir.filePath(QStringLiteral("pipe.bak"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // Four ways to have nothing to read: no such file, a file of length zero, a directory and a
  // pipe. Each must fail and also empty the suffix, so that a caller cannot go on with the old
  // one.
  for (const QString& file : {dir.filePath(QStringLiteral("missing.bak")), empty.fileName(), dir.path(), fifo})
  {
    SCOPED_TRACE(file.toStdString());
    QString suffix = QStringLiteral("stale");
    EXPECT_FALSE(KrGuessDrawingFormat(file, suffix));
    EXPECT_TRUE(suffix.isEmpty());
  }
}

namespace
{
class RecoveryTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    m_hub.documents.active = &m_document;
  }
  // A member object wrapped for use through smart pointers: its lifetime is the fixture's, and
  // dropping the last reference does not delete it.
  OdStaticRxObject<ActiveDocument> m_document;
};
} // namespace

TEST_F(RecoveryTest, EachFileGoesToTheReaderItsExtensionOrItsContentNames)
{
  const QByteArray damaged = fileBytes(sharedFile("samples/recover01.dxf"));
  // recovered also says whether the document gets the database attached. unrecoverableMessage is
  // set where a drawing reader was chosen and failed, and ioCall is the one call expected at the
  // hub's file service, or null for none.
  struct Case
  {
    const char* name;
    QByteArray content;
    bool recovered;
    CKrFileData::FileType type;
    bool unrecoverableMessage;
    const char* ioCall;
  };
  // The failures differ in what the user sees. broken.dxf has a drawing extension, so its failed
  // recovery is reported in a box. notes.abc and view.bin lead to no drawing reader and end
  // silently, and shapes.shp is handed to the file service instead.
  const Case cases[] = {
    {"plan.dxf", damaged, true, CKrFileData::kDXF, false, nullptr},
    {"PLAN2.DXF", damaged, true, CKrFileData::kDXF, false, nullptr},
    {"plan.dws", damaged, true, CKrFileData::kDWS, false, nullptr},
    {"template.dwt", damaged, true, CKrFileData::kDWG, false, nullptr},
    {"copy.bak", damaged, true, CKrFileData::kDXF, false, nullptr},
    // A DWG mark sends the file to the kit, which has no DWG reader.
    {"old.bak", QByteArray("AC1032\0\0\0\0\x01", 11), false, CKrFileData::kNone, true, nullptr},
    {"broken.dxf", QByteArray("this is no drawing at all\n"), false, CKrFileData::kNone, true, nullptr},
    {"notes.abc", QByteArray("abc"), false, CKrFileData::kNone, false, nullptr},
    {"view.bin", QByteArray("(DWF V06.00)"), false, CKrFileData::kNone, false, nullptr},
    {"shapes.shp", QByteArray("shapes"), false, CKrFileData::kNone, false, "read shp shapes.shp"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The hub and the document are shared by all cases, so their records are emptied before each
    // one; otherwise boxes, calls and attachments would add up.
    m_hub.boxes.clear();
    m_hub.files.calls.clear();
    m_document.attached = 0;
    const QString file = write(QLatin1String(c.name), c.content);
    CKrDatabasePtr db = KrRecoverDrawing(CKrString(file), 0, CKrString(), &m_document);
    EXPECT_EQ(!db.isNull(), c.recovered);
    EXPECT_EQ(m_document.attached, c.recovered ? 1 : 0);
    if (c.unrecoverableMessage)
    {
      // This has to be an ASSERT: with no box recorded, the lines after it would index an empty
      // list.
      ASSERT_EQ(m_hub.boxes.size(), 1u);
      EXPECT_EQ(m_hub.boxes[0].text, QStringLiteral("Unable to recover drawing file"));
      EXPECT_EQ(m_hub.boxes[0].title, QStringLiteral("Recover Drawing"));
      EXPECT_EQ(m_hub.boxes[0].flags, 0u);
    }
    else
      EXPECT_TRUE(m_hub.boxes.empty());
    EXPECT_EQ(m_hub.files.calls, c.ioCall ? std::vector<std::string>{c.ioCall} : std::vector<std::string>{});
    // The remaining checks need a database, so cases that were not recovered end here.
    if (db.isNull())
      continue;
    CKrFileData* data = db->GetFileData();
    EXPECT_EQ(data->GetFileName(), CKrString(file));
    EXPECT_EQ(data->GetFileType(), c.type);
    EXPECT_EQ(data->GetDwgVersion(), int(db->originalFileVersion()));
    EXPECT_FALSE(data->IsReadOnly());
    EXPECT_TRUE(data->IsLocked());
    // A recovery for writing leaves the drawing locked. The test gives the lock back itself before
    // the next case starts.
    data->Lock(false);
  }
}

TEST_F(RecoveryTest, TheAuditLogLiesBesideTheDrawingWhenAuditctlAsksForIt)
{
  for (short auditctl : {short(0), short(1)})
  {
    SCOPED_TRACE(auditctl);
    m_services->setAUDITCTL(auditctl);
    m_hub.lines.clear();
    const QString file = copyShared("samples/recover02.dxf", QStringLiteral("plan.dxf"));
    // Both rounds use the same file name, so a log left from an earlier round would be mistaken
    // for one written by this recovery.
    QFile::remove(path(QStringLiteral("plan.adt")));
    CKrDatabasePtr db = KrRecoverDrawing(CKrString(file), 0, CKrString(), &m_document);
    ASSERT_FALSE(db.isNull());
    EXPECT_EQ(QFileInfo::exists(path(QStringLiteral("plan.adt"))), auditctl != 0);
    if (auditctl)
    {
      // That the log exists is not enough: blank content is trimmed away first, so a file of empty
      // lines would fail too.
      EXPECT_FALSE(fileBytes(path(QStringLiteral("plan.adt"))).trimmed().isEmpty()) << "the repairs are listed";
    }
    // back() on an empty list is undefined, so the test stops here if nothing was printed.
    ASSERT_FALSE(m_hub.lines.empty());
    EXPECT_TRUE(m_hub.lines.back().isEmpty()) << "the report ends with an empty line";
    db->GetFileData()->Lock(false);
  }
}

TEST_F(RecoveryTest, AReadOnlyRecoveryTakesNoLock)
{
  const QString file = copyShared("samples/recover01.dxf", QStringLiteral("plan.dxf"));
  // With the read-only flag the database comes back marked read-only and without a lock, so there
  // is nothing to release at the end. Passing no document shows that recovery works without one,
  // and the fixture's active document is not attached in its place.
  CKrDatabasePtr db = KrRecoverDrawing(CKrString(file), kKrRecoverReadOnly, CKrString(), nullptr);
  ASSERT_FALSE(db.isNull());
  EXPECT_TRUE(db->GetFileData()->IsReadOnly());
  EXPECT_FALSE(db->GetFileData()->IsLocked());
  EXPECT_EQ(m_document.attached, 0) << "no document, nothing attached";
}

TEST_F(RecoveryTest, ADamagedSampleOpenedNormallyAsksForRecoveryAndOpensWithItsLog)
{
  const QString file = copyShared("samples/recover01.dxf", QStringLiteral("damaged.dxf"));
  m_services->setAUDITCTL(1);
  // The answer is queued before the read because the question is asked during it. Yes lets
  // recovery go on; the emptied queue checked below proves that the question was really put.
  m_hub.answers = {CKrSystemServices::kIdYes};
  OdDbDatabasePtr db = m_services->readFile(CKrString(file).toOdString());
  ASSERT_FALSE(db.isNull());
  // The host's readFile returns the kit's base type, so the cast checks that the recovered object
  // is of the derived class.
  EXPECT_NE(dynamic_cast<CKrDatabaseImpl*>(db.get()), nullptr) << "a drawing of the program's class";
  ASSERT_EQ(m_hub.boxes.size(), 1u);
  EXPECT_EQ(m_hub.boxes[0].text, QStringLiteral("Drawing file requires recovery.\nDo you want to proceed?"));
  EXPECT_TRUE(m_hub.answers.empty()) << "the question took the queued answer";
  EXPECT_FALSE(fileBytes(path(QStringLiteral("damaged.adt"))).trimmed().isEmpty());
}

// Here recovery starts from an open stream rather than through KrRecoverDrawing. The sv$ ending
// names no drawing type, so the kDXF result has to come from the bytes.
TEST_F(RecoveryTest, TheHostsRecoveryTellsADrawingUnderAnotherNameByItsContent)
{
  const QString file = copyShared("samples/recover01.dxf", QStringLiteral("plan.sv$"));
  OdSmartPtr<OdFileBuf> stream = OdRxObjectImpl<OdFileBuf>::createObject();
  ASSERT_TRUE(stream->open(CKrString(file).toOdString(), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting));
  OdDbDatabasePtr db = m_services->recoverFile(stream);
  ASSERT_FALSE(db.isNull());
  EXPECT_EQ(dynamic_cast<CKrDatabase*>(db.get())->GetFileData()->GetFileType(), CKrFileData::kDXF);
}
