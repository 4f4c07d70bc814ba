// Helpers of the DXF group stream tests: reading and writing whole group
// lists, memory streams, the error a call raises, the code-page tables.
#pragma once

#include <kit/DxfGroupReader.h>
#include <kit/DxfGroupWriter.h>
#include <kit/OdCharMapper.h>
#include <kit/OdError.h>
#include <kit/OdStreamBuf.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace dxftest
{
typedef std::vector<OdDxfGroup> Groups;

inline OdSmartPtr<OdMemoryStream> memoryStream(const std::string& bytes = std::string())
{
  OdSmartPtr<OdMemoryStream> stream(new OdRxObjectImpl<OdMemoryStream>(), kOdRxObjAttach);
  stream->setData(bytes);
  return stream;
}

// Every group up to 0 EOF.
inline Groups readAll(OdDxfGroupReader& reader)
{
  Groups groups;
  OdDxfGroup g;
  while (reader.next(g))
    groups.push_back(g);
  return groups;
}

inline Groups readAll(const std::string& bytes)
{
  OdDxfGroupReader reader(bytes);
  return readAll(reader);
}

inline std::string writeAll(const Groups& groups, OdDxf::StreamFormat format, const OdString& version = OdString(),
                            OdDxf::LineEnd lineEnd = OdDxf::kLf)
{
  OdSmartPtr<OdMemoryStream> out = memoryStream();
  OdDxfGroupWriter writer(out, format, version);
  writer.setLineEnd(lineEnd);
  for (const OdDxfGroup& g : groups)
    writer.write(g);
  return out->data();
}

inline std::string readFile(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The error that a call raises; code eOk when it raises none.
struct Raised
{
  OdResult code = eOk;
  std::string message;
};

template <class F>
Raised raised(F&& f)
{
  Raised r;
  try
  {
    f();
  }
  catch (const OdError& e)
  {
    r.code = e.code();
    r.message = e.description().toUtf8();
  }
  return r;
}

// Bytes from a list of small integers and texts, for binary inputs.
inline std::string bytes(std::initializer_list<int> values)
{
  std::string s;
  for (int v : values)
    s += char(v);
  return s;
}

inline std::string le16(int v) { return bytes({v & 0xFF, (v >> 8) & 0xFF}); }

inline std::string leDouble(double d)
{
  std::string s(8, '\0');
  unsigned char raw[8];
  std::memcpy(raw, &d, 8);
  for (int i = 0; i < 8; ++i)
    s[size_t(i)] = char(raw[i]);
  return s;
}

inline std::string cstr(const std::string& s) { return s + std::string(1, '\0'); }

// binary DXF sentinel
inline std::string sentinel()
{
  return std::string("\x41\x75\x74\x6F\x43\x41\x44\x20\x42\x69\x6E\x61\x72\x79\x20\x44\x58\x46\r\n\x1A", 21) +
         std::string(1, '\0');
}

// Tests of this fixture convert through the code-page tables of the
// character-map module; the tables are dropped again afterwards.
class WithCodePageTables : public ::testing::Test
{
protected:
  void SetUp() override
  {
    const std::string path = std::string(OMBREL_STAGE_DIR) + "/bin/KrCharMap.tx";
    ASSERT_EQ(OdCharMapper::initialize(OdString::fromUtf8(path)), eOk) << "no code-page tables in " << path;
  }
  void TearDown() override { OdCharMapper::uninitialize(); }
};
} // namespace dxftest

inline std::ostream& operator<<(std::ostream& os, const OdDxfGroup& g) { return os << g.toString(); }
