// The storing undo controller: records without limit, stored to and loaded
// from a folder of numbered ".und" files, the old folder safe until the new
// one is complete.
#include "UndoTestSupport.h"

#include <undo/XeUndoControllerImpl.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <vector>

namespace
{
// Checks a controller that holds its records in memory and, on request, writes them to a folder
// with one numbered file per record or reads such a folder back. StoreData must replace the target
// as a whole or leave everything as it was. LoadData puts records on top of those already held and
// stops at the first number that yields none. Snapshots of a folder and listings of its parent,
// compared around the calls, show both the result and any leftovers.
typedef UndoFixture StoringControllerTest;

CXeUndoControllerImplPtr newController() { return OdRxObjectImpl<CXeUndoControllerImpl>::createObject(); }

// A stored file is the option word, lowest byte first, and then the bare data; no length is
// written, since the file's size gives it. 0x11223344 puts 44 33 22 11 at the start.
QByteArray storedBytes(OdUInt32 options, const std::string& data)
{
  QByteArray bytes;
  for (int i = 0; i < 4; ++i)
    bytes.append(char((options >> (8 * i)) & 0xFF));
  bytes.append(data.data(), int(data.size()));
  return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

QByteArray contents(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything below the folder: names and bytes of its files.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
  QMap<QString, QByteArray> files;
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
    files[name] = contents(folder + QLatin1Char('/') + name);
  return files;
}

// Four different bytes in the first word expose a wrong byte order. The empty record must still
// get a file, of 4 zero bytes, and load back as a record instead of ending the run.
const std::vector<std::pair<OdUInt32, std::string>> kRecords = {
    {0x11223344u, recordData(30, 'a')}, {0u, std::string()}, {7u, recordData(500, 'c')}};

void pushAll(CXeUndoControllerImpl& controller)
{
  for (const auto& record : kRecords)
    pushRecord(controller, record.second, record.first);
}

TEST_F(StoringControllerTest, StoredRecordsLoadBackInOrderWithTheirOptionWords)
{
  CXeUndoControllerImplPtr storing = newController();
  pushAll(*storing);
  // Neither deep nor er exists yet, so StoreData has to make the parents too.
  const QString folder = tempFolder() + QStringLiteral("/deep/er/records");
  ASSERT_TRUE(storing->StoreData(CKrString(folder), nullptr));
  EXPECT_EQ(storing->recordCount(), 3u) << "the records stay in the controller";
  const QMap<QString, QByteArray> files = snapshot(folder);
  EXPECT_EQ(files.keys(), (QStringList{QStringLiteral("1.und"), QStringLiteral("2.und"), QStringLiteral("3.und")}));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(files.value(QString::number(i + 1) + QStringLiteral(".und")),
              storedBytes(kRecords[i].first, kRecords[i].second))
        << i;
  EXPECT_EQ(QDir(tempFolder() + QStringLiteral("/deep/er")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("records")})
      << "nothing is left beside the folder";

  CXeUndoControllerImplPtr loading = newController();
  ASSERT_TRUE(loading->LoadData(CKrString(folder), nullptr));
  for (auto it = kRecords.rbegin(); it != kRecords.rend(); ++it)
  {
    OdUInt32 options = 0;
    EXPECT_EQ(popRecord(*loading, &options), it->second);
    EXPECT_EQ(options, it->first);
  }
  EXPECT_FALSE(loading->hasData());
  EXPECT_EQ(snapshot(folder), files) << "loading leaves the folder as it is";
}

TEST_F(StoringControllerTest, StoringReplacesTheOldFolderWhole)
{
  struct Case
  {
    const char* name;
    bool withRecords;
    QStringList expected;
  };
  for (const Case& c : {Case{"three records", true, {"1.und", "2.und", "3.und"}},
                        Case{"an empty controller leaves an empty folder", false, {}}})
  {
    SCOPED_TRACE(c.name);
    const QString folder = tempFolder() + QStringLiteral("/records");
    QDir().mkpath(folder + QStringLiteral("/sub"));
    // 9.und lies past the three new files and sub is no record at all, so both would survive a
    // store that only overwrites by name. 1.und is the reverse: an old file whose name is used
    // again.
    writeFile(folder + QStringLiteral("/9.und"), "old");
    writeFile(folder + QStringLiteral("/1.und"), "old");
    writeFile(folder + QStringLiteral("/sub/notes.txt"), "old");
    CXeUndoControllerImplPtr controller = newController();
    if (c.withRecords)
      pushAll(*controller);
    ASSERT_TRUE(controller->StoreData(CKrString(folder), nullptr));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), c.expected);
    EXPECT_EQ(QDir(tempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("records")});
    QDir(folder).removeRecursively();
  }
}

TEST_F(StoringControllerTest, AFailedStoreLeavesTheOldFolderAsItWas)
{
  struct Case
  {
    const char* name;
    std::function<QString(const QString& temp)> target;
    rlim_t fileSizeLimit; // 0: none
  };
  const Case cases[] = {
      {"a record cannot be written", [](const QString& temp) { return temp + QStringLiteral("/records"); }, 100},
      {"the folder's parent cannot be made",
       [](const QString& temp) {
         writeFile(temp + QStringLiteral("/plain"), "a file");
         return temp + QStringLiteral("/plain/records");
       },
       0},
      {"a file stands where the folder should go",
       [](const QString& temp) {
         writeFile(temp + QStringLiteral("/records.txt"), "keep me");
         return temp + QStringLiteral("/records.txt");
       },
       0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    QTemporaryDir temp(tempFolder() + QStringLiteral("/caseXXXXXX"));
    const QString old = temp.path() + QStringLiteral("/records");
    QDir().mkpath(old);
    writeFile(old + QStringLiteral("/1.und"), storedBytes(5, "earlier"));
    // The target is made first because that may add a file to the folder. The listing taken
    // afterwards includes it, so the later comparison sees only what StoreData did.
    const QString target = c.target(temp.path());
    const QMap<QString, QByteArray> before = snapshot(old);
    const QStringList siblings = QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // This matters where a plain file is the target and its text must survive. A folder cannot be
    // opened as a file and gives an empty array both times.
    const QByteArray targetBytes = contents(target);

    CXeUndoControllerImplPtr controller = newController();
    pushAll(*controller);
    bool stored = true;
    if (c.fileSizeLimit)
    {
      // The record files need 34, 4 and 504 bytes, so under a limit of 100 the first two fit and
      // the third cannot be written. The guard lives for this one call, which keeps the test's own
      // files free of the limit.
      FileSizeLimit full(c.fileSizeLimit);
      stored = controller->StoreData(CKrString(target), nullptr);
    }
    else
      stored = controller->StoreData(CKrString(target), nullptr);
    EXPECT_FALSE(stored);
    EXPECT_EQ(snapshot(old), before);
    EXPECT_EQ(contents(target), targetBytes);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), siblings)
        << "no half-written folder is left";
    EXPECT_EQ(controller->recordCount(), 3u);
  }
}

TEST_F(StoringControllerTest, StoringOverALinkReplacesTheLinkNotWhatItPointsTo)
{
  const QString elsewhere = tempFolder() + QStringLiteral("/elsewhere");
  QDir().mkpath(elsewhere);
  // StoreData writes a file of this very name, so storing through the link would overwrite these
  // bytes.
  writeFile(elsewhere + QStringLiteral("/1.und"), "not ours");
  const QString link = tempFolder() + QStringLiteral("/records");
  ASSERT_TRUE(QFile::link(elsewhere, link));
  CXeUndoControllerImplPtr controller = newController();
  pushAll(*controller);
  ASSERT_TRUE(controller->StoreData(CKrString(link), nullptr));
  EXPECT_FALSE(QFileInfo(link).isSymLink());
  EXPECT_EQ(snapshot(link).size(), 3);
  EXPECT_EQ(contents(elsewhere + QStringLiteral("/1.und")), QByteArray("not ours"));
}

TEST_F(StoringControllerTest, LoadingAppendsTheNumberedRunAsTheNewestRecords)
{
  struct Case
  {
    const char* name;
    std::function<void(const QString& folder)> make;
    std::vector<OdUInt32> loaded; // option words, oldest first
    bool complete;
  };
  // The length and tag follow from the number, so file 2 holds 6 data bytes with tag 'c'; the
  // option word is chosen freely.
  auto record = [](const QString& folder, int number, OdUInt32 options) {
    writeFile(folder + QLatin1Char('/') + QString::number(number) + QStringLiteral(".und"),
              storedBytes(options, recordData(size_t(number) * 3, char('a' + number))));
  };
  // A number with nothing under it ends the run normally and the load counts as complete, which is
  // why 4 is not loaded when 3 is absent. An entry that is no readable record also ends the run,
  // but the result is false; the records loaded before it stay. A missing folder is a failure, an
  // empty one is not.
  const Case cases[] = {
      {"1, 2 and 4: the gap hides 4",
       [&](const QString& f) {
         record(f, 1, 10);
         record(f, 2, 20);
         record(f, 4, 40);
       },
       {10, 20},
       true},
      {"an empty folder", [](const QString&) {}, {}, true},
      {"a missing folder", [](const QString& f) { QDir(f).removeRecursively(); }, {}, false},
      {"a file too short for an option word",
       [&](const QString& f) {
         record(f, 1, 10);
         writeFile(f + QStringLiteral("/2.und"), "abc");
         record(f, 3, 30);
       },
       {10},
       false},
      {"a folder in the run",
       [&](const QString& f) {
         record(f, 1, 10);
         QDir().mkdir(f + QStringLiteral("/2.und"));
       },
       {10},
       false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder(tempFolder() + QStringLiteral("/caseXXXXXX"));
    c.make(folder.path());
    CXeUndoControllerImplPtr controller = newController();
    // Shows that loading neither clears the controller nor slips records beneath those it holds:
    // in the first case the pops give 20, 10 and then this one.
    pushRecord(*controller, "held before", 1);
    EXPECT_EQ(controller->LoadData(CKrString(folder.path()), nullptr), c.complete);
    ASSERT_EQ(controller->recordCount(), 1 + c.loaded.size());
    for (auto it = c.loaded.rbegin(); it != c.loaded.rend(); ++it)
    {
      OdUInt32 options = 0;
      popRecord(*controller, &options);
      EXPECT_EQ(options, *it);
    }
    OdUInt32 options = 0;
    EXPECT_EQ(popRecord(*controller, &options), "held before");
    EXPECT_EQ(options, 1u);
  }
}

TEST_F(StoringControllerTest, RecordsAreKeptWithoutLimitAndWithoutIterator)
{
  CXeUndoControllerImplPtr controller = newController();
  EXPECT_FALSE(controller->hasData());
  EXPECT_EQ(errorOf([&] { popRecord(*controller); }), eEndOfFile);
  // The result is a null pointer, not an iterator that is already done, so a caller has to test it
  // before use.
  EXPECT_TRUE(controller->newRecordStackIterator().isNull());
  const std::string big = recordData(1 << 20, 'x');
  // A hundred records of 1 MiB make 100 MiB in memory. The option word numbers them, so 99 on the
  // first pop identifies the newest.
  for (OdUInt32 i = 0; i < 100; ++i)
    pushRecord(*controller, big, i);
  EXPECT_EQ(controller->recordCount(), 100u);
  EXPECT_TRUE(m_hub.lines.isEmpty()) << "nothing is ever truncated";
  OdUInt32 options = 0;
  EXPECT_EQ(popRecord(*controller, &options), big);
  EXPECT_EQ(options, 99u);
  controller->clearData();
  EXPECT_FALSE(controller->hasData());
}
}
