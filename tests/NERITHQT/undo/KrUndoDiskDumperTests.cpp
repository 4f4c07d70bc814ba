// The spill file of the undo controller: passes, budgets, the file's place,
// and what the controller does when the file cannot be written or read.
#include "UndoTestSupport.h"

#include <undo/KrUndoControllerImpl.h>
#include <undo/KrUndoDiskDumper.h>

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace
{
// Checks the spill file on two levels: the dumper by itself, where dump passes append records and
// load passes take the newest back, and a whole controller whose small memory limit forces records
// out to the file. Helpers run complete passes and compute the exact bytes expected on disk. In
// the controller tests one character per record sets both its data and its option word, so a
// string such as "dcb" says which records came back and in what order. The hub's lines show what
// was reported.
typedef UndoFixture SpillFileTest;
typedef CKrUndoDiskDumper::Record Record;

Record makeRecord(size_t length, char tag)
{
  const std::string data = recordData(length, tag);
  Record record;
  for (char c : data)
    record.push_back(static_cast<unsigned char>(c));
  return record;
}

std::string text(const Record& record) { return std::string(record.asArrayPtr(), record.asArrayPtr() + record.size()); }

// The file's bytes for records in the order given: data, then 4 bytes of length.
QByteArray fileBytes(const std::vector<Record>& records)
{
  // The length goes out lowest byte first, so a 300-byte record ends in 2C 01 00 00. Standing
  // after the data, it lets a reader start at the end of the file and step back from the newest
  // record.
  QByteArray bytes;
  for (const Record& record : records)
  {
    bytes.append(reinterpret_cast<const char*>(record.asArrayPtr()), int(record.size()));
    for (int i = 0; i < 4; ++i)
      bytes.append(char((record.size() >> (8 * i)) & 0xFF));
  }
  return bytes;
}

QByteArray contents(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes the records by value, so the caller's own stay whole for comparing, whatever PushRecord
// does to these. A failed ASSERT leaves only this helper; the calling test goes on.
void dumpPass(CKrUndoDiskDumper& dumper, std::vector<Record> records)
{
  ASSERT_TRUE(dumper.Begin(CKrUndoDiskDumper::kDump)) << dumper.ErrorString().toStdString();
  for (Record& record : records)
    dumper.PushRecord(record);
  ASSERT_TRUE(dumper.End()) << dumper.ErrorString().toStdString();
}

// The checks are EXPECT because ASSERT returns without a value and does not compile in a function
// that returns one. The records come out oldest first.
std::vector<Record> loadPass(CKrUndoDiskDumper& dumper, unsigned budget)
{
  std::vector<Record> loaded;
  dumper.SetLoadingLimit(budget);
  EXPECT_TRUE(dumper.Begin(CKrUndoDiskDumper::kLoad)) << dumper.ErrorString().toStdString();
  while (dumper.HasLoadedRecords())
    loaded.push_back(dumper.PopRecord());
  EXPECT_TRUE(dumper.End());
  return loaded;
}

TEST_F(SpillFileTest, ThreeDumpPassesComeBackInOneLoadPassOldestFirst)
{
  CKrUndoDiskDumper dumper;
  std::vector<Record> all;
  for (char tag : std::string("abcdef"))
    all.push_back(makeRecord(size_t(10 + (tag - 'a') * 3), tag));
  dumpPass(dumper, {all[0], all[1]});
  dumpPass(dumper, {all[2], all[3]});
  dumpPass(dumper, {all[4], all[5]});
  const QString file = dumper.FileName();
  EXPECT_EQ(contents(file), fileBytes(all));
  EXPECT_EQ(dumper.RecordCount(), 6);

  const std::vector<Record> loaded = loadPass(dumper, 0xFFFFFFFFu);
  ASSERT_EQ(loaded.size(), all.size());
  for (size_t i = 0; i < all.size(); ++i)
    EXPECT_EQ(text(loaded[i]), text(all[i])) << i;
  EXPECT_EQ(QFileInfo(file).size(), 0);
  EXPECT_TRUE(dumper.IsEmpty());
}

TEST_F(SpillFileTest, ALoadPassTakesTheNewestRecordsItsBudgetAdmits)
{
  struct Case
  {
    const char* name;
    std::vector<size_t> lengths; // oldest first
    unsigned budget;
    size_t loaded; // newest ones
  };
  // Each record is charged its length plus 40, newest first, until one does not fit. For lengths
  // 5, 9, 20, 7 and a budget of 107, the 7 leaves 60, which the 20 uses up exactly, and the 9
  // stops the pass. The budgets with 29 and 39 are one short of what the next record needs.
  const Case cases[] = {
      {"the budget admits the newest only, to the byte", {5, 9, 20, 7}, 7 + 40, 1},
      {"the record that stops the pass is the file's first", {30, 8}, 8 + 40 + 29 + 40, 1},
      {"the budget admits two", {5, 9, 20, 7}, 7 + 40 + 20 + 40, 2},
      {"the newest alone is past the budget", {5, 9, 20, 60}, 60 + 39, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CKrUndoDiskDumper dumper;
    std::vector<Record> records;
    for (size_t i = 0; i < c.lengths.size(); ++i)
      records.push_back(makeRecord(c.lengths[i], char('a' + i)));
    dumpPass(dumper, records);
    const std::vector<Record> loaded = loadPass(dumper, c.budget);
    ASSERT_EQ(loaded.size(), c.loaded);
    // The loaded records are the tail of the list: with two of four loaded, kept is 2, loaded[0]
    // matches records[2], and the file shrinks to 5 + 4 + 9 + 4 = 22 bytes.
    const size_t kept = records.size() - c.loaded;
    for (size_t i = 0; i < loaded.size(); ++i)
      EXPECT_EQ(text(loaded[i]), text(records[kept + i])) << i;
    // The older records stay byte for byte, and nothing follows them.
    EXPECT_EQ(contents(dumper.FileName()), fileBytes(std::vector<Record>(records.begin(), records.begin() + kept)));
    EXPECT_FALSE(dumper.IsEmpty());
    EXPECT_EQ(dumper.RecordCount(), int(kept)) << "records count until they are taken";
  }
}

TEST_F(SpillFileTest, TheFileIsPrivateToTheUserAndGoesWithClear)
{
  CKrUndoDiskDumper dumper;
  dumpPass(dumper, {makeRecord(12, 'a')});
  const QFileInfo file(dumper.FileName());
  EXPECT_EQ(file.absolutePath(), QFileInfo(tempFolder()).absoluteFilePath());
  EXPECT_TRUE(QRegExp(QStringLiteral("[^/]{6}\\.und")).exactMatch(file.fileName())) << file.fileName().toStdString();
  EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                  QFileDevice::WriteOther),
            0);

  dumper.Clear();
  EXPECT_TRUE(dumper.IsEmpty());
  // Asks the disk afresh by path, because a QFileInfo may go on answering from what it cached
  // before Clear.
  EXPECT_FALSE(QFile::exists(file.absoluteFilePath()));
  EXPECT_TRUE(filesIn(tempFolder()).isEmpty());
  dumpPass(dumper, {makeRecord(3, 'b')});
  EXPECT_NE(dumper.FileName(), file.absoluteFilePath()) << "a new file under a new name";
}

TEST_F(SpillFileTest, ADumpPassThatCannotBeWrittenLeavesTheFileAsItWasAndHandsTheRecordsBack)
{
  CKrUndoDiskDumper dumper;
  const std::vector<Record> first = {makeRecord(40, 'a'), makeRecord(41, 'b')};
  dumpPass(dumper, first);
  const QByteArray before = contents(dumper.FileName());
  std::vector<Record> second = {makeRecord(200, 'c'), makeRecord(10, 'd')};
  {
    // The limit counts the whole file, not just the new bytes, so it starts from the present size:
    // 40 + 4 + 41 + 4 = 89, plus 100 gives 189, too little for the 200-byte record. End belongs
    // inside the block, as it reports the failure; the load pass belongs outside.
    FileSizeLimit full(before.size() + 100);
    ASSERT_TRUE(dumper.Begin(CKrUndoDiskDumper::kDump));
    for (Record& record : std::vector<Record>(second))
      dumper.PushRecord(record);
    EXPECT_FALSE(dumper.End());
  }
  EXPECT_TRUE(dumper.ErrorString().contains(QDir::toNativeSeparators(dumper.FileName())));
  // Both records come back in the order pushed, even the 10-byte one that would have fitted by
  // itself: a pass is written whole or not at all.
  const std::list<Record> back = dumper.TakeUnwritten();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(text(back.front()), text(second[0]));
  EXPECT_EQ(text(back.back()), text(second[1]));
  EXPECT_EQ(dumper.RecordCount(), 2);
  EXPECT_EQ(contents(dumper.FileName()), before);
  // The file goes on working.
  const std::vector<Record> loaded = loadPass(dumper, 0xFFFFFFFFu);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(text(loaded[1]), text(first[1]));
}

// --- The controller with its spill file ---

CKrUndoControllerImplPtr spillingController(OdUInt32 memoryLimit)
{
  CKrUndoControllerImplPtr controller = OdRxObjectImpl<CKrUndoControllerImpl>::createObject();
  controller->setLimits(CKrUndoControllerImpl::kDefaultCountLimit, memoryLimit);
  controller->SetSpillToFile(true);
  return controller;
}

// Records of 100 data bytes under a limit of 600: three fit in memory; the
// fourth moves them to the file.
const OdUInt32 kLimit = 600;
const size_t kLength = 100;

void pushTags(CKrUndoControllerImpl& controller, const std::string& tags)
{
  for (char tag : tags)
    pushRecord(controller, recordData(kLength, tag), OdUInt32(tag));
}

// Pops while records come; the tags of what came, newest first.
std::string popTags(CKrUndoControllerImpl& controller)
{
  // An error ends the loop with "!" added, so "hg!" means that h and g came and the next pop
  // raised. Without the mark, hasData turned false by itself, even if records were lost.
  std::string tags;
  while (controller.hasData())
  {
    OdUInt32 options = 0;
    std::string data;
    if (errorOf([&] { data = popRecord(controller, &options); }) != eOk)
      return tags + "!";
    tags += char(options);
    EXPECT_EQ(data, recordData(kLength, char(options)));
  }
  return tags;
}

TEST_F(SpillFileTest, UndoAndRedoRoundTripsThroughTheFile)
{
  CKrUndoControllerImplPtr controller = spillingController(kLimit);
  const std::string tags = "abcdefghijklmnopqrst";
  pushTags(*controller, tags);
  const QString file = controller->spillFile().FileName();
  EXPECT_TRUE(QFileInfo(file).size() > 0);
  EXPECT_LE(controller->memoryInUse(), kLimit);
  // The iterator gives all twenty option words, newest first, although the memory limit has no
  // room for twenty such records, so it has to cover those in the file too.
  std::string words;
  for (OdRxIteratorPtr it = controller->newRecordStackIterator(); !it->done(); it->next())
    words += char(OdDbUndoControllerRecordPtr(it->object())->options());
  EXPECT_EQ(words, std::string(tags.rbegin(), tags.rend()));

  EXPECT_EQ(popTags(*controller), std::string(tags.rbegin(), tags.rend()));

  // Undo half, push the redo records, undo everything.
  pushTags(*controller, tags);
  std::string undone;
  for (int i = 0; i < 10; ++i)
  {
    OdUInt32 options = 0;
    const std::string data = popRecord(*controller, &options);
    EXPECT_EQ(data, recordData(kLength, char(options)));
    undone += char(options);
  }
  EXPECT_EQ(undone, "tsrqponmlk");
  // The ten pops took t to k and left a to j. Capitals mark the new records, so an undone k that
  // came back would show as a small letter.
  pushTags(*controller, "KLMN");
  EXPECT_EQ(popTags(*controller), "NMLKjihgfedcba");
  EXPECT_TRUE(m_hub.lines.isEmpty()) << m_hub.lines.join(QLatin1Char('|')).toStdString();

  controller.release();
  EXPECT_TRUE(filesIn(tempFolder()).isEmpty()) << "the file goes with its controller";
}

TEST_F(SpillFileTest, AFolderTheFileCannotSafelyGoToIsReportedAndTheRecordsStayInMemory)
{
  struct Case
  {
    const char* name;
    std::function<QString(const QString& own)> folder; // from a fresh folder of the user's own
    bool asRootToo;
  };
  const Case cases[] = {
      {"no temporary folder", [](const QString&) { return QString(); }, true},
      {"a folder others may write to",
       [](const QString& own) {
         QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::WriteOther | QFileDevice::ExeOther | QFileDevice::ReadOther);
         return own;
       },
       true},
      {"a missing folder", [](const QString& own) { return own + QStringLiteral("/missing/"); }, true},
      {"a file in place of the folder",
       [](const QString& own) {
         QFile file(own + QStringLiteral("/plain"));
         file.open(QIODevice::WriteOnly);
         return file.fileName();
       },
       true},
      {"a folder the user cannot write to",
       [](const QString& own) {
         QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         return own;
       },
       false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    if (!c.asRootToo && ::geteuid() == 0)
      continue; // permissions do not stop the superuser
    QTemporaryDir own(tempFolder() + QStringLiteral("/caseXXXXXX"));
    setTempPath(c.folder(own.path()));
    m_hub.lines.clear();
    CKrUndoControllerImplPtr controller = spillingController(kLimit);
    pushTags(*controller, "abcd");
    // The fourth push starts the first spill. When that fails, the controller falls back to
    // truncating: a is dropped and d, c and b remain. otherLines leaves out the truncation
    // message, so only the report about the file is counted.
    ASSERT_EQ(otherLines().size(), 1);
    EXPECT_TRUE(otherLines().front().startsWith(QStringLiteral("The undo file"))) << otherLines().front().toStdString();
    EXPECT_FALSE(controller->IsSpillToFile()) << "spilling stops after a failure";
    EXPECT_TRUE(controller->spillFile().FileName().isEmpty());
    EXPECT_EQ(popTags(*controller), "dcb");
    // Gives the owner full rights again, so that QTemporaryDir can remove the folder with what a
    // case put in it.
    QFile::setPermissions(own.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
}

TEST_F(SpillFileTest, RecordsThatCannotBeWrittenStayInMemoryAndTheFileAsItWas)
{
  CKrUndoControllerImplPtr controller = spillingController(kLimit);
  pushTags(*controller, "abcd"); // a, b and c in the file
  const QString file = controller->spillFile().FileName();
  const QByteArray before = contents(file);
  // d is still in memory from the spill it set off, so e and f fill the three places and g starts
  // the next pass, with d, e and f to write.
  pushTags(*controller, "ef");
  {
    FileSizeLimit full(before.size() + 2 * (kLength + 8)); // room for two of the three records
    pushTags(*controller, "g");
  }
  ASSERT_EQ(otherLines().size(), 1);
  EXPECT_TRUE(otherLines().front().contains(QStringLiteral("cannot be written"))) << otherLines().front().toStdString();
  EXPECT_TRUE(otherLines().front().contains(QDir::toNativeSeparators(file)));
  EXPECT_FALSE(controller->IsSpillToFile());
  // d, e and f stayed in memory; g could only be kept by giving up the
  // records in the file, which are older.
  EXPECT_EQ(truncatedLines(), 1);
  // Memory holds three records, so keeping g costs d as well, the oldest one there. The single
  // truncation message covers the loss of a to d.
  EXPECT_EQ(popTags(*controller), "gfe");
}

TEST_F(SpillFileTest, AFileChangedBehindTheControllersBackIsReportedNotPlayedBack)
{
  // a to f go to the file, g and h stay in memory. The controller keeps its
  // file open: a file removed or put aside under its name does not disturb it.
  struct Case
  {
    const char* name;
    std::function<void(const QString& file)> change;
    const char* popped; // newest first; "!" where popData raised
    bool reported;
  };
  const Case cases[] = {
      {"the same number of other bytes",
       [](const QString& file) {
         // The size is read before opening, because Truncate empties the file at once. Foreign
         // bytes of the same length show that the controller does not go by size alone.
         const qint64 size = QFileInfo(file).size();
         QFile f(file);
         f.open(QIODevice::WriteOnly | QIODevice::Truncate);
         f.write(QByteArray(int(size), 'x'));
       },
       "hg!", true},
      {"the oldest record's bytes changed",
       [](const QString& file) {
         // ReadWrite without Truncate keeps the rest, so only bytes 3 and 4 of the file change,
         // inside record a. Records b to f still play back, and hasData is false after b: the loss
         // of a is reported without popData raising.
         QFile f(file);
         f.open(QIODevice::ReadWrite);
         f.seek(3);
         f.write("zz");
       },
       "hgfedcb", true},
      {"cut short",
       [](const QString& file) {
         QFile f(file);
         f.open(QIODevice::ReadWrite);
         f.resize(f.size() / 2);
       },
       "hg!", true},
      {"removed", [](const QString& file) { QFile::remove(file); }, "hgfedcba", false},
      {"a folder in its place",
       [](const QString& file) {
         // On POSIX systems an open file outlives its name, so a folder can take that name while
         // the controller goes on reading its own file.
         QFile::remove(file);
         QDir().mkdir(file);
       },
       "hgfedcba", false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_hub.lines.clear();
    CKrUndoControllerImplPtr controller = spillingController(kLimit);
    pushTags(*controller, "abcdefgh");
    const QString file = controller->spillFile().FileName();
    c.change(file);
    EXPECT_EQ(popTags(*controller), c.popped);
    EXPECT_FALSE(controller->hasData());
    EXPECT_TRUE(controller->newRecordStackIterator()->done()) << "no option word of a lost record is left";
    ASSERT_EQ(otherLines().size(), c.reported ? 1 : 0);
    if (c.reported)
    {
      EXPECT_TRUE(otherLines().front().contains(QDir::toNativeSeparators(file))) << otherLines().front().toStdString();
    }
    EXPECT_EQ(controller->memoryInUse(), CKrUndoControllerImpl::kControllerMemory);
    QDir().rmdir(file);
  }
}
}
