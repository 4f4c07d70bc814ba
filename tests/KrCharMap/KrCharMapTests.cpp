// The character-map module: its entry points, its start, and the code-page
// table resource it carries.
#include <kernel/KrString.h>
#include <kernel/KrUtils.h>
#include <kit/OdCharMapper.h>
#include <kit/RxModule.h>

#include <QByteArray>
#include <QFile>
#include <QResource>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
const std::string kBinDir = std::string(OMBREL_STAGE_DIR) + "/bin";
const std::string kModuleFile = kBinDir + "/KrCharMap.tx";
const char kResourcePath[] = ":/charmap/charmap.bin";
const QByteArray kMarker("CHARMAP_BEGIN");
constexpr int kTables = 38;
constexpr int kHeaderBytes = 13 + 4 * kTables;

// Code counts of the tables: "published" is the published mapping of each code
// page, "built" what the build host's iconv converters give (user-defined
// areas left out). They differ where the converters know more codes (noted on
// the row); the test checks the built counts, so a host whose converters give
// other counts fails here.
struct TableCount
{
  int table;
  const char* codePage;
  int published;
  int built;
} const kCounts[kTables] = {
    {0, "ISO 8859-1", 128, 128},
    {1, "ISO 8859-1", 128, 128},
    {2, "ISO 8859-1", 128, 128},
    {3, "ISO 8859-2", 128, 128},
    {4, "ISO 8859-3", 121, 121},
    {5, "ISO 8859-4", 128, 128},
    {6, "ISO 8859-5", 128, 128},
    {7, "ISO 8859-6", 83, 83},
    {8, "ISO 8859-7", 125, 125},
    {9, "ISO 8859-8", 93, 93},
    {10, "ISO 8859-9", 130, 130},
    {11, "CP437", 128, 128},
    {12, "CP850", 128, 128},
    {13, "CP852", 128, 128},
    {14, "CP855", 129, 129},
    {15, "CP857", 126, 126},
    {16, "CP860", 129, 129},
    {17, "CP861", 129, 129},
    {18, "CP863", 129, 129},
    {19, "CP864", 122, 122},
    {20, "CP865", 129, 129},
    {21, "CP869", 120, 120},
    {22, "Central European", 129, 129},
    // +3: the euro sign, the registered sign and the postal mark (0xD9E6-0xD9E8)
    // that later editions of the Korean standard added.
    {23, "Johab", 17046, 17049},
    {24, "CP866", 129, 129},
    {25, "CP1250", 123, 123},
    {26, "CP1251", 127, 127},
    {27, "CP1252", 123, 123},
    {28, "CP1253", 111, 111},
    {29, "CP1254", 121, 121},
    {30, "CP1255", 105, 105},
    {31, "CP1256", 128, 128},
    {32, "CP1257", 116, 116},
    {33, "CP874", 97, 97},
    {34, "CP932", 7787, 7787},
    {35, "CP936", 21792, 21792},
    {36, "CP949", 17048, 17048},
    {37, "CP950", 13503, 13503},
};

size_t resourceSize(int TableCount::*count)
{
  size_t size = kHeaderBytes;
  for (const TableCount& t : kCounts)
    size += 2 * (129 + 2 * size_t(t.*count));
  return size;
}

unsigned u16(const QByteArray& data, int at) { return uint8_t(data[at]) | unsigned(uint8_t(data[at + 1])) << 8; }

unsigned u32(const QByteArray& data, int at) { return u16(data, at) | u16(data, at + 2) << 16; }

QByteArray readResource()
{
  QFile file(kResourcePath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Table
{
  std::vector<unsigned> low, codes, points;
};

Table tableAt(const QByteArray& data, int index)
{
  Table t;
  const int at = 13 + int(u32(data, 13 + 4 * index));
  for (int i = 0; i < 128; ++i)
    t.low.push_back(u16(data, at + 2 * i));
  const int n = int(u16(data, at + 256));
  for (int i = 0; i < n; ++i)
  {
    t.codes.push_back(u16(data, at + 258 + 2 * i));
    t.points.push_back(u16(data, at + 258 + 2 * (n + i)));
  }
  return t;
}

// Every test sets the program folder, loads nothing it leaves loaded, and
// starts and ends with a mapper without tables.
class KrCharMapTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_savedAppDir = CKrUtils::applicationDirPath();
    OdCharMapper::uninitialize();
    odrxAddModuleFolder(OdString::fromUtf8(kBinDir));
  }
  void TearDown() override
  {
    odrxDynamicLinker()->unloadModule(OdString(L"KrCharMap"));
    odrxRemoveModuleFolder(OdString::fromUtf8(kBinDir));
    CKrUtils::SetApplicationDirPath(m_savedAppDir);
    OdCharMapper::uninitialize();
  }

  OdRxModulePtr load(const std::string& appDir)
  {
    CKrUtils::SetApplicationDirPath(CKrString(appDir));
    return odrxDynamicLinker()->loadModule(OdString(L"KrCharMap"));
  }

  CKrString m_savedAppDir;
};

TEST_F(KrCharMapTest, LoadingHandsTheModuleFileToTheMapper)
{
  OdRxModulePtr module = load(kBinDir);
  ASSERT_FALSE(module.isNull());
  EXPECT_EQ(module->moduleName(), OdString(L"KrCharMap"));
  EXPECT_TRUE(OdCharMapper::isInitialized());
  EXPECT_EQ(OdCharMapper::mapFile(), OdString::fromUtf8(kModuleFile));
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, "\x80", 1), OdString(L"\u20AC"));
}

// The path is made anew on every start; a folder without the file leaves the
// mapper as it was and reports nothing.
TEST_F(KrCharMapTest, StartInAFolderWithoutTheFile)
{
  char pattern[] = "/tmp/krcharmap-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  OdRxModulePtr module = load(pattern);
  rmdir(pattern);
  ASSERT_FALSE(module.isNull());
  EXPECT_FALSE(OdCharMapper::isInitialized());

  CKrUtils::SetApplicationDirPath(CKrString(kBinDir));
  module->initApp();
  EXPECT_EQ(OdCharMapper::mapFile(), OdString::fromUtf8(kModuleFile));
  module->uninitApp();
  EXPECT_TRUE(OdCharMapper::isInitialized());
}

TEST_F(KrCharMapTest, ResourceIsRegisteredWhileTheModuleIsLoaded)
{
  EXPECT_FALSE(QFile::exists(kResourcePath));
  ASSERT_FALSE(load(kBinDir).isNull());
  QResource resource(kResourcePath);
  ASSERT_TRUE(resource.isValid());
  EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
  EXPECT_EQ(size_t(resource.size()), resourceSize(&TableCount::built));
  odrxDynamicLinker()->unloadModule(OdString(L"KrCharMap"));
  EXPECT_FALSE(QFile::exists(kResourcePath));
}

// The published counts give the documented size of the resource.
TEST(KrCharMapCounts, PublishedCountsGiveTheDocumentedSize)
{
  EXPECT_EQ(resourceSize(&TableCount::published), 334777u);
}

TEST_F(KrCharMapTest, DirectoryAndTableCounts)
{
  ASSERT_FALSE(load(kBinDir).isNull());
  const QByteArray data = readResource();
  ASSERT_EQ(size_t(data.size()), resourceSize(&TableCount::built));
  EXPECT_EQ(data.left(13), kMarker);
  EXPECT_EQ(u32(data, 13), 152u);
  for (const TableCount& t : kCounts)
  {
    SCOPED_TRACE(testing::Message() << "table " << t.table << " (" << t.codePage << ")");
    const unsigned offset = u32(data, 13 + 4 * t.table);
    const unsigned end = t.table + 1 < kTables ? u32(data, 13 + 4 * (t.table + 1)) : unsigned(data.size() - 13);
    ASSERT_LT(offset, end);
    EXPECT_EQ(int(u16(data, 13 + int(offset) + 256)), t.built);
    EXPECT_EQ(end - offset, 2 * (129 + 2 * unsigned(t.built)));
  }
}

TEST_F(KrCharMapTest, TablesHoldAscendingCodesFromTheUpperHalf)
{
  ASSERT_FALSE(load(kBinDir).isNull());
  const QByteArray data = readResource();
  ASSERT_FALSE(data.isEmpty());
  // Repeated last pairs: table, times, code.
  struct Repeat
  {
    int table, times;
    unsigned code;
  } const repeats[] = {{9, 1, 0xFE},  {10, 2, 0xFF}, {14, 1, 0xFF}, {15, 1, 0xFF}, {16, 1, 0xFF}, {17, 1, 0xFF},
                       {18, 1, 0xFF}, {20, 1, 0xFF}, {21, 1, 0xFF}, {22, 1, 0xFF}, {24, 1, 0xFF}};
  for (int i = 0; i < kTables; ++i)
  {
    SCOPED_TRACE(testing::Message() << "table " << i);
    const Table t = tableAt(data, i);
    ASSERT_FALSE(t.codes.empty());
    EXPECT_GE(t.codes.front(), 0x80u);
    size_t repeated = 0;
    for (size_t k = 1; k < t.codes.size(); ++k)
    {
      ASSERT_LE(t.codes[k - 1], t.codes[k]);
      if (t.codes[k - 1] == t.codes[k])
      {
        ++repeated;
        EXPECT_EQ(t.points[k - 1], t.points[k]);
      }
    }
    size_t expectedRepeats = 0;
    for (const Repeat& r : repeats)
      if (r.table == i)
      {
        expectedRepeats = size_t(r.times);
        EXPECT_EQ(t.codes.back(), r.code);
      }
    EXPECT_EQ(repeated, expectedRepeats);
    // Every repeat is one of the last pair.
    ASSERT_GT(t.codes.size(), expectedRepeats);
    EXPECT_EQ(t.codes[t.codes.size() - 1 - expectedRepeats], t.codes.back());
  }
}

TEST_F(KrCharMapTest, LowerHalfMapsToItselfButTwoCodes)
{
  ASSERT_FALSE(load(kBinDir).isNull());
  const QByteArray data = readResource();
  ASSERT_FALSE(data.isEmpty());
  for (int i = 0; i < kTables; ++i)
  {
    const Table t = tableAt(data, i);
    for (unsigned c = 0; c < 128; ++c)
    {
      unsigned expected = c;
      if (i == 19 && c == 0x25)
        expected = 0x066A;
      if (i == 23 && c == 0x5C)
        expected = 0x20A9;
      EXPECT_EQ(t.low[c], expected) << "table " << i << " code " << c;
    }
  }
  // The three ISO 8859-1 tables map every upper code to itself.
  for (int i = 0; i < 3; ++i)
  {
    const Table t = tableAt(data, i);
    for (size_t k = 0; k < t.codes.size(); ++k)
      EXPECT_EQ(t.codes[k], t.points[k]) << "table " << i;
  }
}

// The module's own file carries the resource byte for byte (uncompressed),
// which is what the mapper reads.
TEST_F(KrCharMapTest, ModuleFileCarriesTheResource)
{
  ASSERT_FALSE(load(kBinDir).isNull());
  const QByteArray resource = readResource();
  ASSERT_FALSE(resource.isEmpty());
  QFile file(QString::fromStdString(kModuleFile));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const int at = bytes.indexOf(kMarker);
  ASSERT_GE(at, 0);
  EXPECT_EQ(bytes.indexOf(kMarker, at + 1), -1) << "a second marker in the module file";
  EXPECT_EQ(bytes.mid(at, resource.size()), resource);
}

// --- entry points, on a private copy of the module --------------------------

class KrCharMapEntryPoints : public ::testing::Test
{
protected:
  typedef OdRxModule* (*CreateFn)(void*, const OdString&);
  typedef void (*VersionFn)(int*, int*, int*, int*);
  typedef void (*DeleteFn)();

  void SetUp() override
  {
    char pattern[] = "/tmp/krcharmap-entry-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    m_copy = m_dir + "/KrCharMap.tx";
    {
      std::ifstream in(kModuleFile, std::ios::binary);
      std::ofstream out(m_copy, std::ios::binary);
      out << in.rdbuf();
    }
    m_handle = dlopen(m_copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_handle, nullptr) << dlerror();
    create = reinterpret_cast<CreateFn>(dlsym(m_handle, "odrxCreateModuleObject"));
    version = reinterpret_cast<VersionFn>(dlsym(m_handle, "odrxGetAPIVersion"));
    deleteObject = reinterpret_cast<DeleteFn>(dlsym(m_handle, "deleteModuleObject"));
    ASSERT_TRUE(create && version && deleteObject);
  }
  void TearDown() override
  {
    if (m_handle)
      dlclose(m_handle);
    std::remove(m_copy.c_str());
    rmdir(m_dir.c_str());
  }

  CreateFn create = nullptr;
  VersionFn version = nullptr;
  DeleteFn deleteObject = nullptr;
  std::string m_dir, m_copy;
  void* m_handle = nullptr;
};

TEST_F(KrCharMapEntryPoints, ReportsTheKitVersion)
{
  int v[4] = {-1, -1, -1, -1};
  version(&v[0], &v[1], &v[2], &v[3]);
  EXPECT_EQ(v[0], 3);
  EXPECT_EQ(v[1], 9);
  EXPECT_EQ(v[2], 1);
  EXPECT_EQ(v[3], 0);
}

TEST_F(KrCharMapEntryPoints, OneModuleObjectUntilItIsDeleted)
{
  int a = 0, b = 0, c = 0;
  OdRxModule* first = create(&a, OdString(L"KrCharMap"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(create(&b, OdString(L"Other")), first);
  EXPECT_EQ(first->sysData(), &a);
  EXPECT_EQ(first->moduleName(), OdString(L"KrCharMap"));

  first->addRef();
  first->addRef();
  first->release();
  EXPECT_EQ(first->numRefs(), 1);

  deleteObject();
  OdRxModule* second = create(&b, OdString(L"Second"));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->sysData(), &b);
  EXPECT_EQ(second->moduleName(), OdString(L"Second"));
  EXPECT_EQ(create(&c, OdString(L"Third")), second);

  // Deleting an object that is no longer the module's leaves the current one.
  first->deleteModule();
  EXPECT_EQ(create(&c, OdString(L"Third")), second);
  // Deleting the current one clears the module's pointer.
  second->deleteModule();
  OdRxModule* third = create(&c, OdString(L"Third"));
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->sysData(), &c);
  third->deleteModule();
}
} // namespace
