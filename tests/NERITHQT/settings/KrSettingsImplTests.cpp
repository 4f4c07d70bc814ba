// The settings store over files in a temporary folder.
#include "KrInterfaceStubs.h"
#include "NullProfiles.h"

#include <settings/KrSettingsImpl.h>

#include <kernel/KrAccessors.h>

#include <kit/ResBuf.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include <functional>
#include <limits>
#include <memory>

namespace
{
typedef QMap<QString, QVariant> Map;

// The group name has a capital letter that the store would write in lower case, so comparing the
// bytes with this text shows whether a file was rewritten.
const char* const kVersionFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<settings>\n"
    "    <group name=\"Product\">\n"
    "        <setting name=\"version\" type=\"QString\" value=\"16.2.0\"/>\n"
    "    </group>\n"
    "</settings>\n";

// A file that can't be opened gives the same empty result as an empty file, so tests that care
// about the difference also check that the file exists.
QByteArray contentOf(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes missing folders first and replaces an existing file. It returns nothing because a fatal
// assertion needs a void function; a caller goes on after such a failure.
void writeFile(const QString& path, const QByteArray& content)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

// The keys and values of a file as the format reads them.
Map readFile(const QString& path)
{
  QFile file(path);
  Map map;
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  // Reads with the format's own function and not through a store, so the result shows what is on
  // disk. Groups and key are joined with slashes, as in "files/menu_file".
  EXPECT_TRUE(CKrSettingsImpl::ReadXmlFile(file, map));
  return map;
}

std::vector<CKrString> names(std::initializer_list<const char*> list)
{
  std::vector<CKrString> result;
  for (const char* name : list)
    result.emplace_back(name);
  return result;
}

class KrSettingsImplTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_dir.isValid());
    // Registers the XML format, which must happen before the first store is opened. It runs again
    // for each test; a repeated registration has to keep the first format.
    CKrSettingsImpl::OnCreate();
  }
  // The rule is held outside the stores and would otherwise carry over to the next test. One test
  // installs a lambda that refers to its own locals, which are gone once its body ends.
  void TearDown() override { CKrSettingsImpl::SetFileNameRule(nullptr); }

  QString path(const QString& name) const { return m_dir.filePath(name); }

  // Takes a full path, which is used as it stands without asking the file name rule. The last
  // argument asks for no backup copy.
  std::unique_ptr<CKrSettingsImpl> open(const QString& file, QSettings::Scope scope = QSettings::UserScope)
  {
    return std::make_unique<CKrSettingsImpl>(scope, CKrString(file), false);
  }

  // A store on a copy of the file, so that the values come from the disk and
  // not from what the platform still holds of the file.
  std::unique_ptr<CKrSettingsImpl> openFromDisk(const QString& file)
  {
    // QFile::copy refuses to overwrite, so the counter gives each copy a name of its own. A new
    // name also means that Qt holds nothing for it yet.
    const QString copy = path(QStringLiteral("copy%1.xml").arg(++m_copies));
    EXPECT_TRUE(QFile::copy(file, copy));
    return open(copy);
  }

  QTemporaryDir m_dir;
  int m_copies = 0;
};

// ---------------------------------------------------------------------------
// Typed values

TEST_F(KrSettingsImplTest, TypedValuesRoundTripThroughTheFile)
{
  // Each row writes one key, reads it back through a typed read and names the kind that GetType
  // must report. The two can differ: a short, a bool and an unsigned number read back correctly
  // although their kind is kValueNone.
  struct Case
  {
    const char* key;
    std::function<void(CKrSettingsImpl&)> write;
    std::function<void(CKrSettingsImpl&)> check;
    CKrSettings::ValueType type;
  };
  // The values sit at the edges of the format: characters that XML must escape, bytes of value
  // zero, the smallest int, and 4000000000, which exceeds the largest int of 2147483647 and is
  // therefore read as a long long. Enumerations and a signed char come back as plain ints, so
  // kLnWt050 reads as 50. A list has no text form and reads as an empty string.
  const Case cases[] = {
    {"text", [](CKrSettingsImpl& s) { s.Write<QString>("g", "text", QString("Zeichen \xC3\xA4 & <x>")); },
     [](CKrSettingsImpl& s) { EXPECT_EQ(s.Read<QString>("g", "text"), QString("Zeichen \xC3\xA4 & <x>")); },
     CKrSettings::kValueString},
    {"kittext", [](CKrSettingsImpl& s) { s.Write<OdString>("g", "kittext", OdString(L"path;other")); },
     [](CKrSettingsImpl& s) { EXPECT_EQ(s.Read<OdString>("g", "kittext"), OdString(L"path;other")); },
     CKrSettings::kValueString},
    {"short", [](CKrSettingsImpl& s) { s.Write<short>("g", "short", short(-32768)); },
     [](CKrSettingsImpl& s) { EXPECT_EQ(s.Read<short>("g", "short"), short(-32768)); }, CKrSettings::kValueNone},
    {"bool", [](CKrSettingsImpl& s) { s.Write<bool>("g", "bool", true); },
     [](CKrSettingsImpl& s) { EXPECT_TRUE(s.Read<bool>("g", "bool")); }, CKrSettings::kValueNone},
    {"int", [](CKrSettingsImpl& s) { s.Write<int>("g", "int", std::numeric_limits<int>::min()); },
     [](CKrSettingsImpl& s) { EXPECT_EQ(s.Read<int>("g", "int"), std::numeric_limits<int>::min()); },
     CKrSettings::kValueInt32},
    {"double", [](CKrSettingsImpl& s) { s.Write<double>("g", "double", 0.1); },
     [](CKrSettingsImpl& s) { EXPECT_EQ(s.Read<double>("g", "double"), 0.1); }, CKrSettings::kValueDouble},
    {"uint", [](CKrSettingsImpl& s) { s.Write<unsigned int>("g", "uint", 4000000000u); },
     [](CKrSettingsImpl& s) { EXPECT_EQ(s.Read<long long>("g", "uint"), 4000000000LL); }, CKrSettings::kValueNone},
    {"ulong", [](CKrSettingsImpl& s) { s.Write<unsigned long>("g", "ulong", 123456789UL); },
     [](CKrSettingsImpl& s) { EXPECT_EQ(s.Read<long long>("g", "ulong"), 123456789LL); }, CKrSettings::kValueNone},
    {"bytes", [](CKrSettingsImpl& s) { s.Write<QByteArray>("g", "bytes", QByteArray("\0\xFF\0", 3)); },
     [](CKrSettingsImpl& s) { EXPECT_EQ(s.Read<QByteArray>("g", "bytes"), QByteArray("\0\xFF\0", 3)); },
     CKrSettings::kValueBinary},
    {"int64", [](CKrSettingsImpl& s) { s.Write("g", "int64", QVariant(-(qlonglong(1) << 40))); },
     [](CKrSettingsImpl& s) { EXPECT_EQ(s.Read<long long>("g", "int64"), -(1LL << 40)); }, CKrSettings::kValueInt64},
    {"lweight", [](CKrSettingsImpl& s) { s.Write<OdDb::LineWeight>("g", "lweight", OdDb::kLnWt050); },
     [](CKrSettingsImpl& s) { EXPECT_EQ(s.Read<int>("g", "lweight"), 50); }, CKrSettings::kValueInt32},
    {"proxy", [](CKrSettingsImpl& s) { s.Write<OdDb::ProxyImage>("g", "proxy", OdDb::kProxyBoundingBox); },
     [](CKrSettingsImpl& s) { EXPECT_EQ(s.Read<int>("g", "proxy"), 2); }, CKrSettings::kValueInt32},
    {"schar", [](CKrSettingsImpl& s) { s.Write<signed char>("g", "schar", static_cast<signed char>(-5)); },
     [](CKrSettingsImpl& s) { EXPECT_EQ(s.Read<int>("g", "schar"), -5); }, CKrSettings::kValueInt32},
    {"list", [](CKrSettingsImpl& s) { s.Write("g", "list", QVariant(QVariantList{1, QString("a")})); },
     [](CKrSettingsImpl& s) { EXPECT_EQ(s.Read<QString>("g", "list"), QString()); }, CKrSettings::kValueNone},
  };

  // The writing store lives in an inner block, so its changes are on disk before the copy for the
  // second store is made.
  const QString file = path("typed.xml");
  {
    auto store = open(file);
    for (const Case& c : cases)
      c.write(*store);
  }
  auto store = openFromDisk(file);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.key);
    c.check(*store);
    EXPECT_EQ(store->GetType("g", c.key), c.type);
  }
}

TEST_F(KrSettingsImplTest, TypedReadsOfAbsentOrUnconvertibleValuesGiveZeroValues)
{
  auto store = open(path("zero.xml"));
  // A word that is no number, to tell a failed conversion from a missing key; both must give zero.
  store->Write<QString>("g", "word", QString("abc"));
  EXPECT_EQ(store->Read<int>("g", "missing"), 0);
  EXPECT_FALSE(store->Read<bool>("g", "missing"));
  EXPECT_EQ(store->Read<QString>("g", "missing"), QString());
  EXPECT_TRUE(store->Read<QByteArray>("g", "missing").isEmpty());
  EXPECT_EQ(store->Read<OdString>("nogroup", "missing"), OdString());
  EXPECT_EQ(store->Read<double>("g", "word"), 0.0);
  EXPECT_EQ(store->Read<int>("g", "word"), 0);
  EXPECT_EQ(store->Read<long long>("g", "word"), 0);
}

// A 2-D point is read from its text as point input: x and y of "x,y" or
// "x,y,z", the origin for text that is no point or no value at all.
TEST_F(KrSettingsImplTest, TwoDimensionalPointsAreReadFromTheirText)
{
  auto store = open(path("points.xml"));
  // "10<90" is polar input, distance 10 at 90 degrees: x = 10 * cos 90 = 0 and y = 10 * sin 90 =
  // 10. The cosine leaves a tiny remainder in floating point, so the comparison allows 1e-9. A
  // third coordinate, such as the 9 in the second row, is ignored.
  const std::pair<const char*, OdGePoint2d> cases[] = {{"3,4", OdGePoint2d(3, 4)},
                                                       {"-1.5,2.25,9", OdGePoint2d(-1.5, 2.25)},
                                                       {"10<90", OdGePoint2d(0, 10)},
                                                       {"abc", OdGePoint2d(0, 0)},
                                                       {"", OdGePoint2d(0, 0)}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.first);
    // The same key is overwritten in each round, so a row that gives the origin also shows that
    // nothing of the previous point remains.
    store->Write<QString>("g", "corner", QString(c.first));
    const OdGePoint2d read = store->Read<OdGePoint2d>("g", "corner");
    EXPECT_NEAR(read.x, c.second.x, 1e-9);
    EXPECT_NEAR(read.y, c.second.y, 1e-9);
  }
  const OdGePoint2d missing = store->Read<OdGePoint2d>("nogroup", "missing");
  EXPECT_EQ(missing.x, 0.0);
  EXPECT_EQ(missing.y, 0.0);
}

// ---------------------------------------------------------------------------
// Result buffers

OdResBufPtr buffer(int type, std::function<void(OdResBuf&)> set)
{
  OdResBufPtr rb = OdResBuf::newRb(type);
  set(*rb);
  return rb;
}

TEST_F(KrSettingsImplTest, ResultBuffersAreStoredByTheirCodeAndReadBackByTheStoredType)
{
  OdBinaryData bytes;
  // Contains zeros in the middle and at the front, so a value cut at the first zero byte would
  // show.
  bytes.vector() = {0, 1, 0, 255};
  struct Case
  {
    const char* key;
    OdResBufPtr value;
    int expectedType;
    std::function<void(const OdResBuf&)> check;
    CKrSettings::ValueType valueType;
  };
  // The file keeps the kind of a value, not the code it came with. Codes 290, 280 and 16-bit
  // integers come back as kRtInt32, an angle of 1.25 as kRtDouble, and an empty chunk of code 1004
  // as code 310.
  const Case cases[] = {
    {"text", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"abc")), OdResBuf::kRtString,
     [](const OdResBuf& rb) { EXPECT_EQ(rb.getString(), OdString(L"abc")); }, CKrSettings::kValueString},
    {"bool", buffer(290, [](OdResBuf& rb) { rb.setBool(true); }), OdResBuf::kRtInt32,
     [](const OdResBuf& rb) { EXPECT_EQ(rb.getInt32(), 1); }, CKrSettings::kValueInt32},
    {"int8", buffer(280, [](OdResBuf& rb) { rb.setInt8(-3); }), OdResBuf::kRtInt32,
     [](const OdResBuf& rb) { EXPECT_EQ(rb.getInt32(), -3); }, CKrSettings::kValueInt32},
    {"int16", buffer(OdResBuf::kRtInt16, [](OdResBuf& rb) { rb.setInt16(-300); }), OdResBuf::kRtInt32,
     [](const OdResBuf& rb) { EXPECT_EQ(rb.getInt32(), -300); }, CKrSettings::kValueInt32},
    {"int32", OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(-70000)), OdResBuf::kRtInt32,
     [](const OdResBuf& rb) { EXPECT_EQ(rb.getInt32(), -70000); }, CKrSettings::kValueInt32},
    {"int64", buffer(160, [](OdResBuf& rb) { rb.setInt64(OdInt64(1) << 50); }), 160,
     [](const OdResBuf& rb) { EXPECT_EQ(rb.getInt64(), OdInt64(1) << 50); }, CKrSettings::kValueInt64},
    {"real", OdResBuf::newRb(OdResBuf::kRtDouble, 2.5), OdResBuf::kRtDouble,
     [](const OdResBuf& rb) { EXPECT_EQ(rb.getDouble(), 2.5); }, CKrSettings::kValueDouble},
    {"angle", OdResBuf::newRb(OdResBuf::kRtAngle, 1.25), OdResBuf::kRtDouble,
     [](const OdResBuf& rb) { EXPECT_EQ(rb.getDouble(), 1.25); }, CKrSettings::kValueDouble},
    {"binary", buffer(310, [&](OdResBuf& rb) { rb.setBinaryChunk(bytes); }), 310,
     [&](const OdResBuf& rb) { EXPECT_EQ(rb.getBinaryChunk(), bytes); }, CKrSettings::kValueBinary},
    {"empty binary", OdResBuf::newRb(1004), 310, [](const OdResBuf& rb) { EXPECT_TRUE(rb.getBinaryChunk().empty()); },
     CKrSettings::kValueBinary},
  };

  const QString file = path("buffers.xml");
  {
    auto store = open(file);
    for (const Case& c : cases)
      store->Write("buffers", c.key, c.value);
  }
  auto store = openFromDisk(file);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->GetType("buffers", c.key), c.valueType);
    // No kind is requested, so the code of the result comes from the stored value alone.
    OdResBufPtr rb = store->Read("buffers", c.key, CKrSettings::kValueNone);
    ASSERT_FALSE(rb.isNull());
    EXPECT_EQ(rb->restype(), c.expectedType);
    c.check(*rb);
    // The result is a single buffer, not the start of a chain.
    EXPECT_TRUE(rb->next().isNull());
  }
}

TEST_F(KrSettingsImplTest, BuffersWithoutAStoredKindSetNothingAndLeaveNoGroupOpen)
{
  auto store = open(path("none.xml"));
  store->Write("g", "null", OdResBufPtr());
  // The value is valid but the store has no kind for a point, so nothing is written. The same
  // holds for codes 2 and 5, although both are given a text.
  store->Write("g", "point", OdResBuf::newRb(OdResBuf::kRtPoint3d, OdGePoint3d(1, 2, 3)));
  store->Write("g", "name", OdResBuf::newRb(2, OdString(L"LAYER")));
  store->Write("g", "handle", OdResBuf::newRb(5, OdString(L"1F")));
  store->Write("g", "none", OdResBuf::newRb(OdResBuf::kRtNone));
  EXPECT_TRUE(store->IsEmpty());
  // A skipped write that left its group open would put this key at "g/top". It must appear at the
  // top level, with no group beside it.
  store->Write<int>("", "top", 1);
  EXPECT_EQ(store->GetKeys(""), names({"top"}));
  EXPECT_TRUE(store->GetGroups("").empty());
}

TEST_F(KrSettingsImplTest, ValuesOfOtherTypesReadAsTheRequestedEmptyBuffer)
{
  auto store = open(path("requested.xml"));
  // A bool and an unsigned number are held, yet their kind is kValueNone, so a buffer read treats
  // them like the absent key.
  store->Write<bool>("g", "flag", true);
  store->Write<unsigned int>("g", "count", 7u);
  struct Case
  {
    const char* name;
    int requested;
    int expectedType;
  };
  // The requested kind decides the code of the empty buffer: int64 gives 160, binary 310. A number
  // outside the enumeration, here 9, is treated like no request and gives kRtNone.
  const Case cases[] = {
    {"none", CKrSettings::kValueNone, OdResBuf::kRtNone},  {"int32", CKrSettings::kValueInt32, OdResBuf::kRtInt32},
    {"int64", CKrSettings::kValueInt64, 160},               {"double", CKrSettings::kValueDouble, OdResBuf::kRtDouble},
    {"string", CKrSettings::kValueString, OdResBuf::kRtString}, {"binary", CKrSettings::kValueBinary, 310},
    {"out of range", 9, OdResBuf::kRtNone},
  };
  for (const char* key : {"flag", "count", "absent"})
    for (const Case& c : cases)
    {
      SCOPED_TRACE(std::string(key) + " as " + c.name);
      OdResBufPtr rb = store->Read("g", key, CKrSettings::ValueType(c.requested));
      ASSERT_FALSE(rb.isNull());
      EXPECT_EQ(rb->restype(), c.expectedType);
      if (c.expectedType == OdResBuf::kRtInt32 || c.expectedType == 160)
      {
        EXPECT_EQ(rb->getInt64(), 0);
      }
      else if (c.expectedType == OdResBuf::kRtDouble)
      {
        EXPECT_EQ(rb->getDouble(), 0.0);
      }
      else if (c.expectedType == OdResBuf::kRtString)
      {
        EXPECT_TRUE(rb->getString().isEmpty());
      }
      else if (c.expectedType == 310)
      {
        EXPECT_TRUE(rb->getBinaryChunk().empty());
      }
    }
  // The values are still there for typed reads; the buffer reads neither converted nor removed
  // them.
  EXPECT_TRUE(store->Read<bool>("g", "flag"));
  EXPECT_EQ(store->Read<int>("g", "count"), 7);
}

// ---------------------------------------------------------------------------
// Names, groups and order

TEST_F(KrSettingsImplTest, NamesMatchWithoutRegardToCaseAndAreWrittenInLowerCase)
{
  const QString file = path("case.xml");
  {
    auto store = open(file);
    store->Write<QString>("Files", "Menu_File", QString("main.cfg"));
    // The slash in the group makes two levels, so the count ends up under "toolbars" inside
    // "preferences_matrixtoolbar".
    store->Write<int>("Preferences_MatrixToolbar/Toolbars", "Count", 3);
    EXPECT_TRUE(store->HasGroup("FILES"));
    EXPECT_TRUE(store->HasKey("fIlEs", "MENU_FILE"));
    EXPECT_EQ(store->Read<QString>("files", "menu_file"), QString("main.cfg"));
    EXPECT_TRUE(store->HasGroup("preferences_matrixtoolbar/TOOLBARS"));
    // Group and subgroup given apart mean the same as the path joined with a slash.
    EXPECT_TRUE(store->HasGroup("Preferences_MatrixToolbar", "toolbars"));
  }
  // Read after the store was closed, so these are the names as written: all in lower case.
  EXPECT_EQ(readFile(file), (Map{{"files/menu_file", QString("main.cfg")},
                                 {"preferences_matrixtoolbar/toolbars/count", 3}}));

  // Names of a file that another program wrote, in any case.
  writeFile(path("mixed.xml"), "<settings><group name='CIP'><setting name='CipGuid' type='QString' value='x'/>"
                               "</group></settings>");
  auto store = open(path("mixed.xml"));
  EXPECT_TRUE(store->HasGroup("cip"));
  EXPECT_TRUE(store->HasKey("Cip", "cipguid"));
  EXPECT_EQ(store->Read<QString>("CIP", "CIPGUID"), QString("x"));
  // Listed names come in lower case too, although the file spells the key "CipGuid".
  EXPECT_EQ(store->GetKeys("cip"), names({"cipguid"}));
}

TEST_F(KrSettingsImplTest, GroupPathsAndMissingGroups)
{
  auto store = open(path("groups.xml"));
  // One key is enough to create all three levels; a group exists as long as something lies below
  // it.
  store->Write<int>("a/b/c", "k", 1);
  EXPECT_TRUE(store->HasGroup("a"));
  EXPECT_TRUE(store->HasGroup("A/B"));
  EXPECT_TRUE(store->HasGroup("a/b/C"));
  // A path is matched from the top, so an inner name alone is not found. A key is no group, and a
  // trailing slash matches nothing.
  EXPECT_FALSE(store->HasGroup("b"));
  EXPECT_FALSE(store->HasGroup("a/c"));
  EXPECT_FALSE(store->HasGroup("a/b/c/k"));
  EXPECT_FALSE(store->HasGroup("a/"));
  // Here "c" is a group and not a key, but a key may itself carry a path, as the next line shows.
  EXPECT_FALSE(store->HasKey("a/b", "c"));
  EXPECT_TRUE(store->HasKey("a/b", "c/k"));
  EXPECT_TRUE(store->GetKeys("nowhere").empty());
  // Closes the store; from then on even groups that were written answer false, without a failure.
  store->End();
  EXPECT_FALSE(store->HasGroup("a"));
  EXPECT_FALSE(store->HasGroup("a", "b"));
}

TEST_F(KrSettingsImplTest, AKeyUnderAGroupIsAnsweredAsTheGroupAndTheKeyAskedApart)
{
  auto store = open(path("groupkeys.xml"));
  store->Write<int>("a/b/c", "k", 1);
  store->Write<int>("Top", "Key", 2);
  store->Write<int>("", "rootkey", 3);
  // Spellings with doubled, leading and trailing slashes are included because a combined lookup
  // could join or split them differently from the two separate ones.
  const char* const groups[] = {"a", "A/B", "a/b/c", "a/b/c/", "a//b/c", "/a/b/c", "a/b/c/k", "top", "top/", "", "/",
                                "nowhere"};
  const char* const keys[] = {"k", "K", "c/k", "b/c/k", "key", "rootkey", "", "missing"};
  // Tries all 96 pairs. The combined question must agree with the two single ones, including the
  // rule that a key counts only if its group exists.
  for (const char* group : groups)
    for (const char* key : keys)
      EXPECT_EQ(store->HasGroup(group) && store->HasKey(group, key), store->HasGroupAndKey(group, key))
          << "group \"" << group << "\" key \"" << key << "\"";
  EXPECT_TRUE(store->HasGroupAndKey("A/b/C", "K"));
  // The key exists at the top level, but the empty name doesn't count as a group, so the combined
  // answer is false.
  EXPECT_FALSE(store->HasGroupAndKey("", "rootkey"));
  store->End();
  EXPECT_FALSE(store->HasGroupAndKey("top", "key"));
}

TEST_F(KrSettingsImplTest, GroupsAndKeysComeInAscendingOrderInTheStoreAndTheFile)
{
  const QString file = path("order.xml");
  {
    auto store = open(file);
    for (const char* key : {"zeta", "Alpha", "mid", "beta"})
      store->Write<int>("", key, 1);
    // Capitals come before small letters in byte order, which would give Mgroup, Zgroup, agroup.
    // The expected order follows the lower-case names.
    for (const char* group : {"Zgroup", "agroup", "Mgroup"})
      store->Write<int>(group, "k", 1);
    store->Write<int>("agroup", "b", 2);
    store->Write<int>("agroup", "a", 3);
    EXPECT_EQ(store->GetKeys(""), names({"alpha", "beta", "mid", "zeta"}));
    EXPECT_EQ(store->GetGroups(""), names({"agroup", "mgroup", "zgroup"}));
    EXPECT_EQ(store->GetKeys("AGROUP"), names({"a", "b", "k"}));
  }
  const QByteArray text = contentOf(file);
  // Groups and top-level keys form one sequence in the file: "alpha" and "beta" stand between the
  // groups "agroup" and "mgroup". The quotes keep "a" from matching inside "alpha".
  const char* const inOrder[] = {"\"agroup\"", "\"a\"", "\"b\"", "\"k\"", "\"alpha\"", "\"beta\"",
                                 "\"mgroup\"", "\"mid\"", "\"zeta\"", "\"zgroup\""};
  int last = -1;
  for (const char* name : inOrder)
  {
    SCOPED_TRACE(name);
    // Each search begins after the last hit. A missing name gives -1, which is not greater than
    // last, so it fails just like one that comes too early.
    const int at = text.indexOf(name, last + 1);
    EXPECT_GT(at, last);
    last = at;
  }
  auto store = openFromDisk(file);
  EXPECT_EQ(store->GetKeys(""), names({"alpha", "beta", "mid", "zeta"}));
  EXPECT_EQ(store->GetGroups(""), names({"agroup", "mgroup", "zgroup"}));
}

TEST_F(KrSettingsImplTest, RemovingKeysAndGroups)
{
  struct Case
  {
    const char* name;
    std::function<void(CKrSettingsImpl&)> remove;
    std::vector<CKrString> topKeys;
    std::vector<CKrString> groups;
    std::vector<CKrString> filesKeys;
  };
  // Removing the group "files" also takes the top-level key of that name, so only "top" remains.
  // Two empty names passed to RemoveKey remove nothing, while RemoveGroup with an empty name
  // clears the whole store.
  const Case cases[] = {
    {"group with an empty key removes the group", [](CKrSettingsImpl& s) { s.RemoveKey("files", ""); },
     names({"top"}), names({"other"}), {}},
    {"empty group removes a top-level key", [](CKrSettingsImpl& s) { s.RemoveKey("", "top"); }, names({"files"}),
     names({"files", "other"}), names({"a", "b"})},
    {"one key of a group", [](CKrSettingsImpl& s) { s.RemoveKey("FILES", "A"); }, names({"files", "top"}),
     names({"files", "other"}), names({"b"})},
    {"an absent key", [](CKrSettingsImpl& s) { s.RemoveKey("files", "zz"); }, names({"files", "top"}),
     names({"files", "other"}), names({"a", "b"})},
    {"both empty remove nothing", [](CKrSettingsImpl& s) { s.RemoveKey("", ""); }, names({"files", "top"}),
     names({"files", "other"}), names({"a", "b"})},
    {"a group", [](CKrSettingsImpl& s) { s.RemoveGroup("Files"); }, names({"top"}), names({"other"}), {}},
    {"the top level", [](CKrSettingsImpl& s) { s.RemoveGroup(""); }, {}, {}, {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The difference of the addresses is the row's index, since c refers into the array. Each row
    // gets its own file and so starts without the keys of the row before.
    auto store = open(path(QString("remove-%1.xml").arg(&c - cases)));
    // "files" is both a top-level key and a group.
    store->Write<int>("", "top", 1);
    store->Write<int>("", "files", 1);
    store->Write<int>("files", "a", 1);
    store->Write<int>("files", "b", 1);
    store->Write<int>("other", "c", 1);
    c.remove(*store);
    EXPECT_EQ(store->GetKeys(""), c.topKeys);
    EXPECT_EQ(store->GetGroups(""), c.groups);
    EXPECT_EQ(store->GetKeys("files"), c.filesKeys);
  }
}

// ---------------------------------------------------------------------------
// Files

TEST_F(KrSettingsImplTest, AMissingFileIsAnEmptyStoreAndIsMadeAtTheFirstWrite)
{
  // The folder "sub" doesn't exist either, so the first write has to make both.
  const QString file = path("sub/missing.xml");
  auto store = open(file);
  EXPECT_EQ(store->GetFilePath(), file);
  EXPECT_TRUE(store->IsEmpty());
  store->End();
  EXPECT_TRUE(store->IsEmpty());
  // Opening again and flushing with nothing to write must not create the file.
  store->Begin();
  store->Flush();
  EXPECT_FALSE(QFileInfo::exists(file));

  store->Write<int>("g", "k", 4);
  store->Flush();
  EXPECT_EQ(readFile(file), (Map{{"g/k", 4}}));
  EXPECT_TRUE(store->GetError().isEmpty());
  // The settings file is alone in its folder: no temporary or lock file stays behind after
  // writing.
  EXPECT_EQ(QDir(path("sub")).entryList(QDir::Files), QStringList{"missing.xml"});
}

TEST_F(KrSettingsImplTest, AnEmptyFileIsAnEmptyStore)
{
  writeFile(path("empty.xml"), "");
  auto store = open(path("empty.xml"));
  EXPECT_TRUE(store->IsEmpty());
  EXPECT_TRUE(store->GetError().isEmpty());
  // A file of zero bytes is not treated as damaged, so no copy is kept and no error is reported.
  EXPECT_FALSE(QFileInfo::exists(path("empty.xml.bad")));
}

TEST_F(KrSettingsImplTest, AFileThatIsNotReadableSettingsXmlIsKeptBeforeItIsReplaced)
{
  // The second text is cut off after a complete setting. The store must still be empty, so values
  // read before the break are not taken over.
  const QByteArray cases[] = {
    "this is no XML",
    "<settings><group name='files'><setting name='a' type='int' value='1'/>",
  };
  for (const QByteArray& broken : cases)
  {
    SCOPED_TRACE(broken.constData());
    QTemporaryDir dir;
    const QString file = dir.filePath("profile.xml");
    writeFile(file, broken);
    {
      auto store = open(file);
      EXPECT_TRUE(store->IsEmpty());
      EXPECT_TRUE(store->GetError().contains(file));
      EXPECT_EQ(contentOf(file + ".bad"), broken);
      // Opening sets the copy aside but leaves the original alone; it is replaced at the first
      // write.
      EXPECT_EQ(contentOf(file), broken);

      // Opening the unchanged file again keeps no second copy.
      store->Flush();
      // The content equals the copy already kept, so no ".bad.1" appears.
      auto second = open(file);
      EXPECT_FALSE(QFileInfo::exists(file + ".bad.1"));

      store->Write<int>("g", "new", 2);
    }
    // The block above has closed both stores, so the new value is on disk and the file is valid
    // again, with the broken text still in the copy.
    EXPECT_EQ(readFile(file), (Map{{"g/new", 2}}));
    EXPECT_EQ(contentOf(file + ".bad"), broken);
  }
}

TEST_F(KrSettingsImplTest, ADifferentUnreadableFileIsKeptUnderTheNextFreeName)
{
  const QString file = path("profile.xml");
  // The first name is taken by other content, which must not be overwritten, so the newer text
  // goes to ".bad.1" and the error names that file.
  writeFile(file + ".bad", "older");
  writeFile(file, "newer");
  auto store = open(file);
  EXPECT_EQ(contentOf(file + ".bad"), "older");
  EXPECT_EQ(contentOf(file + ".bad.1"), "newer");
  EXPECT_TRUE(store->GetError().contains(file + ".bad.1"));
}

TEST_F(KrSettingsImplTest, AFileBehindALinkIsWrittenThroughOnlyWhenItIsASettingsFile)
{
  struct Case
  {
    const char* name;
    const char* target;  // made in the folder "elsewhere" (a folder when it ends in "/"); empty: nothing
    QByteArray content;
    bool writtenThrough;
    bool damaged;
  };
  // Writing through the link needs a target that already reads as settings. The other rows get a
  // file of the store's own in place of the link, and only the one with foreign text counts as
  // damaged.
  const Case cases[] = {
    {"a settings file", "linked.xml", kVersionFile, true, false},
    {"a file of another kind", "decoy.txt", "root:x:0:0:root:/root:/bin/sh\n", false, true},
    {"an empty file", "empty.txt", "", false, false},
    {"nothing", "", "", false, false},
    {"a folder", "folder/", "", false, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString file = dir.filePath("Profiles/profile.xml");
    QDir().mkpath(QFileInfo(file).absolutePath());
    QString target = QString::fromLatin1(c.target);
    // The link points to a file that is never made, so it dangles.
    if (target.isEmpty())
      target = dir.filePath("elsewhere/missing.xml");
    else if (target.endsWith(QLatin1Char('/')))
    {
      // Not a file at all; a device would do as well, but a test run as root
      // must never risk one of the system's.
      target = dir.filePath(QStringLiteral("elsewhere/") + target.chopped(1));
      QDir().mkpath(target);
    }
    else
    {
      target = dir.filePath(QStringLiteral("elsewhere/") + target);
      writeFile(target, c.content);
    }
    ASSERT_TRUE(QFile::link(target, file));
    // Taken before the store opens, to show later that the target was left alone. For a folder or
    // a missing target it is empty.
    const QByteArray before = contentOf(target);
    {
      auto store = open(file);
      EXPECT_EQ(c.damaged, store->IsDamaged());
      // The version can be read just in the first row, the one case where the store takes its
      // content from the target.
      EXPECT_EQ(c.writtenThrough, store->Read<QString>("product", "version") == QString("16.2.0"));
      store->Write<int>("g", "k", 3);
    }
    // Holds for each row: read by its own path, the profile has the new value, whether through the
    // link or from the file that replaced it.
    EXPECT_EQ(readFile(file).value("g/k"), QVariant(3));
    if (c.writtenThrough)
    {
      EXPECT_TRUE(QFileInfo(file).isSymLink()) << "the link stays";
      EXPECT_EQ(readFile(target).value("g/k"), QVariant(3));
    }
    else
    {
      EXPECT_FALSE(QFileInfo(file).isSymLink()) << "a file of the store's own replaces the link";
      EXPECT_EQ(before, contentOf(target)) << "what the link pointed to is left alone";
      EXPECT_EQ(QFileInfo(target).isDir(), QByteArray(c.target).endsWith('/'));
      EXPECT_EQ(QFileInfo::exists(target), c.target[0] != '\0');
    }
    EXPECT_EQ(c.damaged, QFileInfo::exists(file + ".bad"));
    if (c.damaged)
    {
      EXPECT_EQ(c.content, contentOf(file + ".bad"));
    }
  }
}

bool runsWithoutPermissionChecks()
{
  // The superuser passes all permission checks, so read-only files and folders would not stop the
  // writes that the next tests expect to fail.
  return ::geteuid() == 0;
}

TEST_F(KrSettingsImplTest, AFileThatCannotBeWrittenStaysAsItWasAndTheFailureIsReported)
{
  if (runsWithoutPermissionChecks())
    GTEST_SKIP() << "file permissions do not bind this user";
  struct Case
  {
    const char* name;
    bool folderReadOnly;
    bool fileReadOnly;
  };
  const Case cases[] = {{"read-only folder", true, false}, {"read-only file", false, true}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.xml");
    writeFile(file, kVersionFile);
    // Permissions are taken away after the file was written. Each row blocks one thing: the
    // folder, where no new file can be made, or the file itself.
    if (c.fileReadOnly)
      QFile::setPermissions(file, QFile::ReadOwner);
    if (c.folderReadOnly)
      QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);

    auto store = open(file);
    EXPECT_EQ(store->Read<QString>("product", "version"), QString("16.2.0"));
    store->Write<int>("g", "k", 1);
    // Closing attempts the write. The error can still be read from the closed store, and it names
    // the file.
    store->End();
    EXPECT_TRUE(store->GetError().contains(file));
    EXPECT_EQ(contentOf(file), QByteArray(kVersionFile));
    // Hidden files are listed as well, so a temporary file left by the failed write would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.xml"});

    // Given back so that the temporary folder can be removed at the end of the round.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

TEST_F(KrSettingsImplTest, AnUnreadableFileThatCannotBeKeptIsNeitherReadNorReplaced)
{
  if (runsWithoutPermissionChecks())
    GTEST_SKIP() << "file permissions do not bind this user";
  QTemporaryDir dir;
  const QString file = dir.filePath("settings.xml");
  writeFile(file, "broken");
  // With a read-only folder the ".bad" copy can't be made, and without that copy the broken file
  // must not be replaced.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
  {
    auto store = open(file);
    // The store stays closed: it has no path, reports an error and drops the write that follows.
    EXPECT_TRUE(store->GetFilePath().isEmpty());
    EXPECT_FALSE(store->GetError().isEmpty());
    store->Write<int>("g", "k", 1);
    EXPECT_FALSE(store->HasKey("g", "k"));
  }
  EXPECT_EQ(contentOf(file), "broken");
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(KrSettingsImplTest, TheVersionFileIsReadThroughAStoreOnItsFullPath)
{
  const QString file = path("Default Files/version.xml");
  writeFile(file, kVersionFile);
  {
    // The scope is kept and reported, but the full path decides which file is opened.
    auto store = open(file, QSettings::SystemScope);
    EXPECT_EQ(store->GetScope(), QSettings::SystemScope);
    EXPECT_FALSE(store->IsBackupCopy());
    EXPECT_EQ(store->GetProfileFileName(), CKrString(file));
    EXPECT_EQ(store->GetFilePath(), file);
    EXPECT_EQ(store->Read<QString>("Product", "version"), QString("16.2.0"));
    EXPECT_EQ(store->Read<QString>("product", "VERSION"), QString("16.2.0"));
    // The buffer read finds the same value and takes its code from the "QString" type in the file.
    OdResBufPtr rb = store->Read("Product", "version", CKrSettings::kValueNone);
    EXPECT_EQ(rb->restype(), OdResBuf::kRtString);
    EXPECT_EQ(rb->getString(), OdString(L"16.2.0"));
  }
  // Reading leaves the file and its folder as they were.
  EXPECT_EQ(contentOf(file), QByteArray(kVersionFile));
  EXPECT_EQ(QDir(path("Default Files")).entryList(QDir::Files | QDir::Hidden), QStringList{"version.xml"});
}

TEST_F(KrSettingsImplTest, FlushPutsPendingChangesInTheFile)
{
  const QString file = path("flush.xml");
  auto store = open(file);
  store->Write<QString>("files", "support_paths", QString("a;b"));
  store->Flush();
  EXPECT_EQ(readFile(file), (Map{{"files/support_paths", QString("a;b")}}));
  // The store is still open after the flush and goes on answering; End, further down, writes the
  // second value and closes it.
  EXPECT_EQ(store->Read<QString>("files", "support_paths"), QString("a;b"));
  store->Write<QString>("files", "support_paths", QString("c"));
  store->End();
  EXPECT_EQ(readFile(file), (Map{{"files/support_paths", QString("c")}}));
}

// A value the store already holds leaves the file as it was (its names in the
// case it was written in); a new value or the same value of another type is written.
TEST_F(KrSettingsImplTest, WritingAHeldValueAgainLeavesTheFileAsItIs)
{
  const QString file = path("held.xml");
  writeFile(file, kVersionFile);
  // The store is a temporary that is destroyed at the end of the statement, which is when a change
  // would be written. The key differs in case alone and the value is equal, so the bytes stay the
  // same.
  open(file)->Write<QString>("product", "VERSION", QString("16.2.0"));
  EXPECT_EQ(contentOf(file), QByteArray(kVersionFile));

  open(file)->Write<int>("product", "version", 16);
  EXPECT_EQ(readFile(file), (Map{{"product/version", 16}}));
  // The number 16 and the text "16" convert into each other, so comparing the values without their
  // types would skip this write.
  open(file)->Write<QString>("product", "version", QString("16"));
  EXPECT_EQ(readFile(file), (Map{{"product/version", QString("16")}}));
}

// The file read at the opening is taken once; what the disk holds later is read again.
TEST_F(KrSettingsImplTest, AFileChangedOnDiskIsReadAgainByTheNextOpening)
{
  const QString file = path("changed.xml");
  writeFile(file, kVersionFile);
  auto first = open(file);
  EXPECT_EQ(first->Read<QString>("product", "version"), QString("16.2.0"));
  QByteArray changed(kVersionFile);
  // The three versions have 6, 7 and 4 characters, so the size of the file changes with each one,
  // even if two writes carry the same time stamp.
  changed.replace("16.2.0", "17.10.4");
  writeFile(file, changed);
  EXPECT_EQ(open(file)->Read<QString>("product", "version"), QString("17.10.4"));
  changed.replace("17.10.4", "18.0");
  writeFile(file, changed);
  // The first store has been open since before both changes; with nothing of its own to write, its
  // flush takes in what the disk now holds.
  first->Flush();
  EXPECT_EQ(first->Read<QString>("product", "version"), QString("18.0"));
}

TEST_F(KrSettingsImplTest, RegisteringTheFormatAgainKeepsStoresWorking)
{
  const QSettings::Format format = CKrSettingsImpl::s_XmlFormat;
  // More registrations than the platform takes custom formats.
  for (int i = 0; i < 20; ++i)
    CKrSettingsImpl::OnCreate();
  // Qt has sixteen custom formats, so twenty fresh registrations would use them up. The format
  // obtained first has to stay in place.
  EXPECT_EQ(CKrSettingsImpl::s_XmlFormat, format);
  const QString file = path("again.xml");
  open(file)->Write<int>("g", "k", 1);
  EXPECT_EQ(readFile(file), (Map{{"g/k", 1}}));
}

TEST_F(KrSettingsImplTest, TwoStoresOnOneFileShareItsContents)
{
  const QString file = path("shared.xml");
  auto first = open(file);
  auto second = open(file);
  first->Write<int>("g", "k", 8);
  // Nothing was flushed in between: both stores work on the same data in memory, so the second
  // sees the value at once.
  EXPECT_EQ(second->Read<int>("G", "K"), 8);
}

TEST_F(KrSettingsImplTest, ControlCharactersInValuesDoNotSpoilTheFile)
{
  const QString file = path("control.xml");
  {
    auto store = open(file);
    // The literal is split because "\x01b" would be read as one longer escape. XML 1.0 doesn't
    // allow this character, so it is left out and "ab" comes back.
    store->Write<QString>("g", "text", QString("a\x01" "b"));
    store->Write<int>("g", "other", 5);
  }
  auto store = openFromDisk(file);
  EXPECT_TRUE(store->GetError().isEmpty());
  EXPECT_EQ(store->Read<QString>("g", "text"), QString("ab"));
  // The value beside it must survive; a file spoilt by one character would be lost as a whole.
  EXPECT_EQ(store->Read<int>("g", "other"), 5);
}

// ---------------------------------------------------------------------------
// Profile names

TEST_F(KrSettingsImplTest, AProfileNameIsResolvedByTheFileNameRule)
{
  struct Call
  {
    QSettings::Scope scope;
    CKrString name;
    bool copy;
  };
  std::vector<Call> calls;
  const QString profiles = path("Profiles");
  // Refers to the locals of this test, so it must not be called after the body ends; TearDown
  // removes it. It records its arguments and builds the path: "Work" with a copy gives
  // "Work/profile_copy.xml" under the profiles folder, an empty name "profile_fixed.xml".
  CKrSettingsImpl::SetFileNameRule([&](QSettings::Scope scope, const CKrString& name, bool copy) {
    calls.push_back({scope, name, copy});
    const QString base = name.isEmpty() ? profiles + "/profile_fixed" : profiles + "/" + name.toQString() + "/profile";
    return CKrString(base + (copy ? "_copy" : "") + ".xml");
  });

  struct Case
  {
    const char* name;
    bool copy;
    QString expected;
  };
  const Case cases[] = {
    {"", false, profiles + "/profile_fixed.xml"},
    {"", true, profiles + "/profile_fixed_copy.xml"},
    {"Work", false, profiles + "/Work/profile.xml"},
    {"Work", true, profiles + "/Work/profile_copy.xml"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.name) + (c.copy ? " copy" : ""));
    calls.clear();
    CKrSettingsImpl store(QSettings::UserScope, CKrString(c.name), c.copy);
    EXPECT_EQ(store.GetFilePath(), c.expected);
    // The name is kept as given, apart from the path that the rule made of it.
    EXPECT_EQ(store.GetProfileFileName(), CKrString(c.name));
    // One opening asks the rule exactly once, with scope, name and copy flag unchanged.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].scope, QSettings::UserScope);
    EXPECT_EQ(calls[0].name, CKrString(c.name));
    EXPECT_EQ(calls[0].copy, c.copy);
  }

  // A path, existing or not, is used as it stands.
  calls.clear();
  writeFile(path("explicit.xml"), kVersionFile);
  EXPECT_EQ(open(path("explicit.xml"))->GetFilePath(), path("explicit.xml"));
  // Neither this file nor its folder exists, yet the name counts as a path and the rule is not
  // asked.
  EXPECT_EQ(open(path("new/file.xml"))->GetFilePath(), path("new/file.xml"));
  EXPECT_TRUE(calls.empty());
}

TEST_F(KrSettingsImplTest, AProfileNameWithoutAFileLeavesTheStoreClosed)
{
  const QString previous = QDir::currentPath();
  // A store that took "Work" for a relative file name would create it in the current folder, so
  // that is moved to the empty temporary one, where it would show.
  ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
  // Two ways to end up without a file: no rule at all, and a rule that returns an empty name. The
  // first round relies on no rule being set yet.
  for (bool withRule : {false, true})
  {
    SCOPED_TRACE(withRule ? "rule without a file" : "no rule");
    if (withRule)
      CKrSettingsImpl::SetFileNameRule([](QSettings::Scope, const CKrString&, bool) { return CKrString(); });
    {
      CKrSettingsImpl store(QSettings::UserScope, CKrString("Work"), false);
      EXPECT_TRUE(store.GetFilePath().isEmpty());
      EXPECT_FALSE(store.GetError().isEmpty());
      EXPECT_TRUE(store.IsEmpty());
      // Writing to a closed store is allowed and has no effect, in memory or on disk.
      store.Write<int>("g", "k", 1);
      EXPECT_FALSE(store.HasKey("g", "k"));
      EXPECT_FALSE(store.HasGroup("g"));
    }
    // Folders and hidden entries count too, so the folder must be completely empty after the store
    // is gone.
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
  }
  // Put back before the temporary folder is removed, so the process isn't left in a folder that no
  // longer exists.
  QDir::setCurrent(previous);
}

// ---------------------------------------------------------------------------
// The current profile's store

class FakeProfile : public NullProfile
{
public:
  // The settings are borrowed and may be null, which stands for a profile without a store.
  explicit FakeProfile(CKrSettings* settings) : m_settings(settings) {}
  CKrSettings* GetSettings() override { return m_settings; }
  CKrString ResolveAlias(const CKrString& name) const override { return name; }

private:
  CKrSettings* m_settings;
};

class FakeProfileManager : public NullProfileManager
{
public:
  CKrProfile* ProfileGetCurrent() override { return current; }

  // Null until a test sets it, which stands for having no current profile.
  CKrProfile* current = nullptr;
};

class HubWithProfiles : public NullSystemServices
{
public:
  CKrProfileManager* GetKrProfileManager() override { return &manager; }
  FakeProfileManager manager;
};

TEST_F(KrSettingsImplTest, TheCurrentProfilesStoreComesThroughTheHub)
{
  // GetSettingsImpl goes from the hub to the profile manager, the current profile and its
  // settings. The test breaks this chain at the hub, at the profile and at the settings; each time
  // the answer is null.
  EXPECT_EQ(GetSettingsImpl(), nullptr);

  HubWithProfiles hub;
  SetKrSystemServices(&hub);
  EXPECT_EQ(GetSettingsImpl(), nullptr);

  auto store = open(path("current.xml"));
  FakeProfile profile(store.get());
  hub.manager.current = &profile;
  EXPECT_EQ(GetSettingsImpl(), store.get());

  FakeProfile without(nullptr);
  hub.manager.current = &without;
  EXPECT_EQ(GetSettingsImpl(), nullptr);
  // The hub is a local object, so the global pointer must be cleared before it goes out of scope.
  SetKrSystemServices(nullptr);
}
}
