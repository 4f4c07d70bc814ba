// Every shared sample drawing, ASCII and binary, read to its end and written
// back: binary and ASCII round trips give the same groups, ASCII output is
// stable and matches the original line by line once numbers are normalised,
// and binary originals are written back byte for byte.
#include "DxfTestSupport.h"

#include <kit/RxSystemServices.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

using namespace dxftest;

namespace
{
const std::string kSamples = std::string(OMBREL_SHARED_DIR) + "/dxf";

std::vector<std::string> sampleFiles()
{
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kSamples, error))
  {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    if (entry.is_regular_file() && ext == ".dxf")
      files.push_back(entry.path().lexically_relative(kSamples).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Files that do not end as they should.
struct Expected
{
  OdResult result = eOk;
  bool trailingData = false;
};
const std::map<std::string, Expected> kExceptions = {
  {"samples/recover01.dxf", {eEndOfFile, false}},             // no 0 EOF
  {"samples/R12_with_trash_beyond_EOF.dxf", {eOk, true}},
};

// The groups up to 0 EOF or up to an error, and that error.
struct Reading
{
  Groups groups;
  Raised error;
  OdDxf::StreamFormat format = OdDxf::kAscii;
  bool trailingData = false;
};

Reading readUntilError(OdDxfGroupReader& reader)
{
  Reading r;
  r.format = reader.format();
  r.error = raised([&] {
    OdDxfGroup g;
    while (reader.next(g))
      r.groups.push_back(g);
  });
  r.trailingData = reader.hasTrailingData();
  return r;
}

Reading readBytes(const std::string& bytes)
{
  OdDxfGroupReader reader(bytes);
  return readUntilError(reader);
}

OdString headerValue(const Groups& groups, const wchar_t* variable)
{
  for (size_t i = 0; i + 1 < groups.size(); ++i)
    if (groups[i].code() == 9 && groups[i].getString() == variable)
      return groups[i + 1].storage() == OdDxfGroup::kText ? groups[i + 1].getString() : OdString();
  return OdString();
}

// "\U+XXXX" escapes as UTF-8, for the texts of UTF-8 files that a writer
// escaped although it did not need to.
std::string unescapeToUtf8(const std::string& s)
{
  std::string out;
  for (size_t i = 0; i < s.size(); ++i)
  {
    if (s.compare(i, 3, "\\U+") == 0 && i + 7 <= s.size() &&
        s.find_first_not_of("0123456789ABCDEFabcdef", i + 3) >= i + 7)
    {
      out += OdString(std::wstring(1, wchar_t(std::strtoul(s.substr(i + 3, 4).c_str(), nullptr, 16)))).toUtf8();
      i += 6;
    }
    else
      out += s[i];
  }
  return out;
}

// The lines of an ASCII file up to 0 EOF, normalised: group codes without
// blanks, reals as "%.17g", integers without blanks, hex in upper case.
std::vector<std::string> normalisedLines(const std::string& file, bool utf8)
{
  std::vector<std::string> lines;
  size_t at = file.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (at < file.size())
  {
    size_t end = file.find('\n', at);
    if (end == std::string::npos)
      end = file.size();
    std::string line = file.substr(at, end - at);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  std::vector<std::string> out;
  for (size_t i = 0; i + 1 < lines.size(); i += 2)
  {
    const int code = std::atoi(lines[i].c_str());
    std::string value = lines[i + 1];
    const auto trim = [](std::string s) {
      s.erase(0, s.find_first_not_of(" \t"));
      s.erase(s.find_last_not_of(" \t") + 1);
      return s;
    };
    switch (OdDxfGroup::storageOf(code))
    {
    case OdDxfGroup::kReal:
    {
      char buffer[40];
      std::snprintf(buffer, sizeof(buffer), "%.17g", std::strtod(value.c_str(), nullptr));
      value = buffer;
      break;
    }
    case OdDxfGroup::kInteger: value = trim(value); break;
    case OdDxfGroup::kBinary: std::transform(value.begin(), value.end(), value.begin(), ::toupper); break;
    default:
      if (utf8)
        value = unescapeToUtf8(value);
      break;
    }
    out.push_back(std::to_string(code));
    out.push_back(value);
    if (code == 0 && trim(value) == "EOF")
      break;
  }
  return out;
}

class DxfSampleFile : public WithCodePageTables, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(DxfSampleFile, ReadsToTheEndAndRoundTrips)
{
  const std::string name = GetParam();
  const std::string path = kSamples + "/" + name;
  const std::string original = readFile(path);
  ASSERT_FALSE(original.empty());
  const auto exception = kExceptions.find(name);
  const Expected expected = exception == kExceptions.end() ? Expected() : exception->second;

  // From the file as a stream, and from its bytes.
  OdStreamBufPtr stream = odSystemServices()->createFile(OdString::fromUtf8(path));
  ASSERT_FALSE(stream.isNull());
  OdDxfGroupReader fileReader(stream.get());
  const Reading read = readUntilError(fileReader);
  EXPECT_EQ(read.error.code, expected.result) << read.error.message;
  if (expected.result == eEndOfFile)
  {
    EXPECT_NE(read.error.message.find(path + ": line "), std::string::npos) << read.error.message;
  }
  EXPECT_EQ(read.trailingData, expected.trailingData);
  ASSERT_GT(read.groups.size(), 1u);
  const Reading fromBytes = readBytes(original);
  EXPECT_EQ(fromBytes.groups, read.groups);

  const OdString version = headerValue(read.groups, L"$ACADVER");
  const bool utf8 = OdDxfTextCodec::versionNumber(version) >= 1021;

  // Binary, written and read back.
  const OdDxf::StreamFormat binaryFormat = read.format == OdDxf::kAscii ? OdDxf::kBinary : read.format;
  const std::string binary = writeAll(read.groups, binaryFormat, version);
  const Reading binaryBack = readBytes(binary);
  EXPECT_EQ(binaryBack.error.code, expected.result) << binaryBack.error.message;
  EXPECT_EQ(binaryBack.groups.size(), read.groups.size());
  EXPECT_EQ(binaryBack.groups, read.groups);
  if (read.format != OdDxf::kAscii)
  {
    EXPECT_TRUE(binary == original) << "binary rewrite differs from the original";
  }

  // ASCII, written and read back; a second pass changes no byte.
  const OdDxf::LineEnd lineEnd = original.find("\r\n") != std::string::npos ? OdDxf::kCrLf : OdDxf::kLf;
  const std::string ascii = writeAll(read.groups, OdDxf::kAscii, version, lineEnd);
  const Reading asciiBack = readBytes(ascii);
  EXPECT_EQ(asciiBack.error.code, expected.result) << asciiBack.error.message;
  EXPECT_EQ(asciiBack.groups, read.groups);
  EXPECT_TRUE(writeAll(asciiBack.groups, OdDxf::kAscii, version, lineEnd) == ascii) << "ASCII output is not stable";
  if (read.format == OdDxf::kAscii)
  {
    const std::vector<std::string> before = normalisedLines(original, utf8), after = normalisedLines(ascii, utf8);
    EXPECT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
      if (before[i] != after[i])
      {
        ADD_FAILURE() << "line " << i + 1 << ": \"" << before[i] << "\" written as \"" << after[i] << "\"";
        break;
      }
  }
}

std::string testName(const ::testing::TestParamInfo<std::string>& info)
{
  std::string n = info.param;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c)))
      c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Shared, DxfSampleFile, ::testing::ValuesIn(sampleFiles()), testName);

TEST(DxfSampleFiles, AreThere)
{
  EXPECT_GE(sampleFiles().size(), 80u) << "no shared samples in " << kSamples;
}
} // namespace
