// Every shared drawing: read (recovered when it needs it), compared with
// what the independent checker reports, written back and checked again,
// and read once more to the same file.
#include "DxfFileTestSupport.h"
#include "support/SampleDrawings.h"

#include <kit/DbAlignedDimension.h>
#include <kit/Db2LineAngularDimension.h>
#include <kit/Db3PointAngularDimension.h>
#include <kit/DbDiametricDimension.h>
#include <kit/DbOrdinateDimension.h>
#include <kit/DbProxyEntity.h>
#include <kit/DbRadialDimension.h>
#include <kit/DbRadialDimensionLarge.h>
#include <kit/DbRotatedDimension.h>
#include <kit/RxDictionary.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

using namespace dxffile;

namespace
{
const auto* g_env = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

// Files where the kit knowingly reports other than the checker, and why.
struct Deviation
{
  const char* file;
  bool counts;  // entity counts differ
  bool layers;  // layer names differ
  const char* why;
};
const Deviation kDeviations[] = {
  {"duplicate_handles.dxf", true, false, "the kit keeps the entities with repeated handles that the checker drops"},
  {"dxf_unicode.dxf", false, true, "a literal \"\\U+00FC\" in a layer name is read as its character"},
  // the checker folds the column texts (and frames) of a multi-column text,
  // linked by its extended data, into the first; the kit keeps the entities
  {"columns_R2007.dxf", true, false, "column texts folded by the checker"},
  {"mtext_columns_R2000.dxf", true, false, "column texts folded by the checker"},
  {"mtext_columns_R2007.dxf", true, false, "column texts folded by the checker"},
  {"mtext_framed_columns.dxf", true, false, "column texts folded by the checker"},
  {"mtext_text_frame.dxf", true, false, "text frame folded by the checker"},
};

const Deviation* deviationOf(const std::string& name)
{
  for (const Deviation& d : kDeviations)
    if (name == d.file)
      return &d;
  return nullptr;
}

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string printCounts(const std::map<std::string, std::map<std::string, int>>& m)
{
  std::string s;
  for (const auto& e : m)
  {
    s += e.first + ":{";
    for (const auto& c : e.second)
      s += c.first + "=" + std::to_string(c.second) + " ";
    s += "} ";
  }
  return s;
}

std::map<std::string, std::map<std::string, int>> totalOf(const std::map<std::string, std::map<std::string, int>>& m)
{
  std::map<std::string, std::map<std::string, int>> total;
  auto& all = total["all"];
  for (const auto& layout : m)
    for (const auto& c : layout.second)
      all[c.first] += c.second;
  return total;
}

// What the checker adds to a drawing it loads: the layer "DEFPOINTS", and
// the arrow blocks ("_OPEN30" ...) of release 13 and 14 drawings.
void dropCheckerMade(Summary& checked, const Summary& ours, OdDb::DwgVersion version)
{
  auto& layers = checked.layers;
  if (std::find(ours.layers.begin(), ours.layers.end(), "DEFPOINTS") == ours.layers.end())
    layers.erase(std::remove(layers.begin(), layers.end(), "DEFPOINTS"), layers.end());
  if (version >= OdDb::vAC15 || version <= OdDb::vAC12)
    return;
  for (auto it = checked.blocks.begin(); it != checked.blocks.end();)
    it = (!it->first.empty() && it->first[0] == '_' && !ours.blocks.count(it->first)) ? checked.blocks.erase(it)
                                                                                      : std::next(it);
}

class SampleRoundTrip : public ::testing::TestWithParam<std::string>
{
};

TEST_P(SampleRoundTrip, ReadsLikeTheCheckerAndWritesBackTheSame)
{
  const std::string path = GetParam();
  const std::string name = baseName(path);
  OdDbDatabasePtr db;
  ASSERT_NO_THROW(db = readFileRecovering(path)) << name;
  const Summary ours = summaryOf(db);

  // written back in the version read, then read again to the same text
  const std::string written = writeDrawing(db, db->originalFileVersion());
  OdDbDatabasePtr again;
  ASSERT_NO_THROW(again = readDrawing(written, nullptr, OdString(L"written.dxf"))) << name;
  EXPECT_TRUE(sameGroups(written, writeDrawing(again, again->originalFileVersion()))) << name;
  const Summary reread = summaryOf(again);
  // R12 files keep no layouts of their own: the entities stay, in the standard ones
  if (db->originalFileVersion() > OdDb::vAC12)
    EXPECT_EQ(printCounts(reread.layouts), printCounts(ours.layouts)) << name;
  else
    EXPECT_EQ(printCounts(totalOf(reread.layouts)), printCounts(totalOf(ours.layouts))) << name;
  EXPECT_EQ(printCounts(reread.blocks), printCounts(ours.blocks)) << name;
  EXPECT_EQ(reread.layers, ours.layers) << name;

  if (!haveChecker())
    GTEST_SKIP() << "dxf-check or python3-ezdxf is missing";
  const std::string out = tempDir() + "/" + name;
  writeBytes(out, written);
  int status = -1;
  const std::vector<Summary> checked = runChecker({path, out}, status);
  ASSERT_EQ(checked.size(), 2u) << name;
  const Summary& original = checked[0];
  const Summary& mine = checked[1];
  ASSERT_TRUE(mine.error.empty()) << name << ": " << mine.error;
  EXPECT_EQ(mine.auditErrors, 0) << name;
  if (!original.error.empty())
    return; // the checker cannot read the damaged original: nothing to compare with
  Summary expected = original;
  dropCheckerMade(expected, ours, db->originalFileVersion());
  const Deviation* deviation = deviationOf(name);
  if (!deviation)
  {
    EXPECT_EQ(status, 0) << name << ": the checker finds the drawings different";
  }
  if (!deviation || !deviation->counts)
  {
    EXPECT_EQ(printCounts(ours.layouts), printCounts(expected.layouts)) << name;
    EXPECT_EQ(printCounts(ours.blocks), printCounts(expected.blocks)) << name;
  }
  if (!deviation || !deviation->layers)
  {
    EXPECT_EQ(ours.layers, expected.layers) << name;
  }
}

// The DXF names of the entity classes the kit models.
std::set<std::wstring> modelledEntityNames()
{
  std::set<std::wstring> names;
  for (OdRxDictionaryIteratorPtr it = odrxClassDictionary()->newIterator(); !it->done(); it->next())
  {
    OdRxClass* cls = static_cast<OdRxClass*>(OdRxClass::cast(it->object()).get());
    if (cls && cls->isDerivedFrom(OdDbEntity::desc()) && !cls->dxfName().isEmpty() &&
        cls != OdDbProxyEntity::desc())
      names.insert(cls->dxfName().c_str());
  }
  return names;
}

// The class a DIMENSION of the type in its group 70 is read as.
OdRxClass* dimensionClassOf(int type)
{
  switch (type & 0x0F)
  {
  case 0: return OdDbRotatedDimension::desc();
  case 1: return OdDbAlignedDimension::desc();
  case 2: return OdDb2LineAngularDimension::desc();
  case 3: return OdDbDiametricDimension::desc();
  case 4: return OdDbRadialDimension::desc();
  case 5: return OdDb3PointAngularDimension::desc();
  case 6: return OdDbOrdinateDimension::desc();
  default: return nullptr;
  }
}

TEST_P(SampleRoundTrip, EveryEntityOfAModelledKindIsReadAsItsClass)
{
  const std::string path = GetParam();
  // Damaged files (read through recovery) may give objects new handles and
  // keep what their class refuses as proxies: the round trip covers them.
  const std::string bytes = readBytes(path);
  OdDbDatabasePtr db;
  try
  {
    db = readDrawing(bytes, nullptr, OdString::fromUtf8(path));
  }
  catch (const OdError&)
  {
    GTEST_SKIP() << baseName(path) << " needs recovery";
  }
  const std::set<std::wstring> modelled = modelledEntityNames();
  const OdUInt64 seed = std::min<OdUInt64>(db->getHANDSEED().value(), 4000000);
  for (OdUInt64 h = 1; h < seed; ++h)
  {
    OdDbObjectPtr p = db->getOdDbObjectId(OdDbHandle(h)).openObject();
    if (const OdDbProxyEntity* proxy = OdDbProxyEntity::cast(p).get())
    {
      EXPECT_EQ(modelled.count(proxy->originalDxfName().c_str()), 0u)
          << baseName(path) << ": " << proxy->originalDxfName().toUtf8() << " " << OdDbHandle(h).ascii().toUtf8()
          << " was kept as a proxy";
    }
  }
  // Dimensions: the class follows the type the file gives.
  const std::vector<OdDxfGroup> groups = groupsOf(bytes);
  for (size_t i = 0; i < groups.size(); ++i)
  {
    if (groups[i].code() != 0 || groups[i].getString() != L"DIMENSION")
      continue;
    OdUInt64 handle = 0;
    int type = -1;
    for (size_t k = i + 1; k < groups.size() && groups[k].code() != 0; ++k)
    {
      if (groups[k].code() == 5)
        handle = OdDbHandle(groups[k].getString()).value();
      else if (groups[k].code() == 70 && type < 0)
        type = int(groups[k].getInt64());
    }
    OdDbObjectPtr p = db->getOdDbObjectId(OdDbHandle(handle)).openObject();
    OdRxClass* expected = dimensionClassOf(type);
    if (p.isNull() || !expected)
      continue;
    EXPECT_EQ(p->isA(), expected) << baseName(path) << ": dimension " << OdDbHandle(handle).ascii().toUtf8()
                                  << " of type " << type << " read as " << p->isA()->name().toUtf8();
  }
}

std::string testName(const ::testing::TestParamInfo<std::string>& info)
{
  std::string n = baseName(info.param);
  n = (info.param.find("/examples/") != std::string::npos ? "examples_" : "samples_") + n;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c)))
      c = '_';
  return n;
}

// The lines of a text file without the values of the header variables that
// every save writes anew.
std::string withoutSaveTimes(const std::string& text)
{
  static const std::set<std::string> kSaveTimes = {"$TDUPDATE", "$TDUUPDATE", "$TDINDWG", "$TDUSRTIMER",
                                                    "$VERSIONGUID"};
  std::istringstream in(text);
  std::string code, value, out;
  bool skipping = false;
  while (std::getline(in, code) && std::getline(in, value))
  {
    const std::string number = code.substr(std::min(code.size(), code.find_first_not_of(' ')));
    if (number == "9" || number == "0")
      skipping = number == "9" && kSaveTimes.count(value.substr(0, value.find_last_not_of('\r') + 1)) != 0;
    else if (skipping)
      continue;
    out += code + "\n" + value + "\n";
  }
  return out;
}

// The converter's error text without its notices (the depth of nested
// references is told for every reading of such a drawing; it is no repair).
std::string withoutNotices(const std::string& text)
{
  std::string kept, line;
  std::istringstream lines(text);
  while (std::getline(lines, line))
    if (line.find("Block references are nested") == std::string::npos)
      kept += line + "\n";
  return kept;
}

// Each shared drawing converted, and its converted copy converted again, in
// its own version and in others: the second copy is the first, byte for
// byte but for the save times.
TEST(SharedDrawingsConverted, ASecondConversionEqualsTheFirst)
{
  std::vector<std::string> drawings = sampleFiles();
  const std::string cases = std::string(OMBREL_SHARED_DIR) + "/cases";
  for (const auto& entry : std::filesystem::directory_iterator(cases))
    if (entry.path().extension() == ".dxf")
      drawings.push_back(entry.path().string());
  if (drawings.empty())
    GTEST_SKIP() << "no shared drawings";
  const std::string converter = std::string(OMBREL_STAGE_DIR) + "/bin/dxfconvert";
  const std::string first = tempDir() + "/first.dxf", second = tempDir() + "/second.dxf";
  for (const std::string& path : drawings)
    for (const char* option : {"", "--version 2018", "--version 2000", "--version R12"})
    {
      SCOPED_TRACE(baseName(path) + " " + option);
      std::string out, err;
      if (run("'" + converter + "' '" + path + "' '" + first + "' " + option, out, err) != 0)
      {
        // (only a version that cannot hold what the drawing holds refuses it)
        EXPECT_EQ(std::string(option), "--version R12") << err;
        continue;
      }
      ASSERT_EQ(run("'" + converter + "' '" + first + "' '" + second + "' " + option, out, err), 0) << err;
      EXPECT_TRUE(withoutNotices(err).empty()) << "the converted copy needed repairs: " << err;
      const std::string a = withoutSaveTimes(readBytes(first)), b = withoutSaveTimes(readBytes(second));
      EXPECT_TRUE(a == b) << "the second conversion differs";
    }
}

INSTANTIATE_TEST_SUITE_P(SharedDrawings, SampleRoundTrip, ::testing::ValuesIn(sampleFiles()), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SampleRoundTrip);
}
