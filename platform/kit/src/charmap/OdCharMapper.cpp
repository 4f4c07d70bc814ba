// The character mapper: loading the tables and converting through them.
#include <kit/OdCharMapper.h>

#include "charmap/CharMapTables.h"

#include <filesystem>
#include <fstream>
#include <mutex>

namespace
{
constexpr OdChar kReplacementChar = 0xFFFD;

std::mutex g_mutex;
std::shared_ptr<const charmap::TableSet> g_tables;

std::shared_ptr<const charmap::TableSet> currentTables()
{
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_tables;
}

// The table of the code page, or null (no tables loaded, or none serves it).
const charmap::CodeTable* tableFor(const charmap::TableSet* set, OdCodePageId codePage)
{
  const int index = OdCharMapper::tableIndex(codePage);
  if (!set || index < 0 || size_t(index) >= set->tables.size())
    return nullptr;
  return &set->tables[size_t(index)];
}

// Without a table only ASCII is known.
bool codeToPoint(const charmap::CodeTable* table, OdUInt16 code, OdUInt16& point)
{
  if (table)
    return table->toPoint(code, point);
  point = code;
  return code < 0x80;
}

bool pointToCode(const charmap::CodeTable* table, OdChar ch, OdUInt16& code)
{
  if (ch < 0 || ch > 0xFFFF)
    return false;
  if (table)
    return table->toCode(OdUInt16(ch), code);
  code = OdUInt16(ch);
  return ch < 0x80;
}

bool readFile(const OdString& path, std::string& data)
{
  std::error_code error;
  const std::string nativePath = path.toUtf8();
  if (!std::filesystem::is_regular_file(nativePath, error))
    return false;
  std::ifstream file(nativePath, std::ios::binary);
  if (!file)
    return false;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 0)
    return false;
  file.seekg(0, std::ios::beg);
  data.resize(size_t(size));
  return size == 0 || bool(file.read(&data[0], size));
}
} // namespace

OdResult OdCharMapper::initialize(const OdString& path)
{
  std::string data;
  if (path.isEmpty() || !readFile(path, data))
    return eCantOpenFile;
  std::unique_ptr<charmap::TableSet> set = charmap::parseTables(data, kTableCount);
  if (!set)
    return eCodepageNotFound;
  set->path = path.str();
  std::shared_ptr<const charmap::TableSet> loaded(std::move(set));
  std::lock_guard<std::mutex> lock(g_mutex);
  g_tables = std::move(loaded);
  return eOk;
}

void OdCharMapper::uninitialize()
{
  std::lock_guard<std::mutex> lock(g_mutex);
  g_tables.reset();
}

bool OdCharMapper::isInitialized() { return currentTables() != nullptr; }

OdString OdCharMapper::mapFile()
{
  const auto set = currentTables();
  return set ? OdString(set->path) : OdString();
}

int OdCharMapper::tableIndex(OdCodePageId codePage)
{
  if (codePage >= CP_UNDEFINED && codePage <= CP_DOS869)
    return int(codePage);
  switch (codePage)
  {
  case CP_MACINTOSH: return 22;
  case CP_JOHAB:
  case CP_ANSI_1361: return 23;
  case CP_DOS866: return 24;
  case CP_ANSI_1250: return 25;
  case CP_ANSI_1251: return 26;
  case CP_ANSI_1252: return 27;
  case CP_ANSI_1253: return 28;
  case CP_ANSI_1254: return 29;
  case CP_ANSI_1255: return 30;
  case CP_ANSI_1256: return 31;
  case CP_ANSI_1257: return 32;
  case CP_ANSI_874: return 33;
  case CP_ANSI_932:
  case CP_DOS932: return 34;
  case CP_ANSI_936:
  case CP_GB2312: return 35;
  case CP_ANSI_949:
  case CP_KSC5601: return 36;
  case CP_ANSI_950:
  case CP_BIG5: return 37;
  default: return -1;
  }
}

bool OdCharMapper::isLeadByte(OdUInt8 byte, OdCodePageId codePage)
{
  const auto set = currentTables();
  const charmap::CodeTable* table = tableFor(set.get(), codePage);
  return table && table->leadBytes.test(byte);
}

OdResult OdCharMapper::codepageToUnicode(OdUInt16 code, OdCodePageId codePage, OdChar& ch)
{
  const auto set = currentTables();
  const charmap::CodeTable* table = tableFor(set.get(), codePage);
  OdUInt16 point = 0;
  if (!codeToPoint(table, code, point))
    return eCharacterNotFound;
  ch = OdChar(point);
  return eOk;
}

OdResult OdCharMapper::unicodeToCodepage(OdChar ch, OdCodePageId codePage, OdUInt16& code)
{
  const auto set = currentTables();
  OdUInt16 found = 0;
  if (!pointToCode(tableFor(set.get(), codePage), ch, found))
    return eCharacterNotFound;
  code = found;
  return eOk;
}

OdString OdCharMapper::toUnicode(OdCodePageId codePage, const char* bytes, int length)
{
  std::wstring out;
  if (!bytes || length <= 0)
    return OdString(out);
  const auto set = currentTables();
  const charmap::CodeTable* table = tableFor(set.get(), codePage);
  out.reserve(size_t(length));
  for (int i = 0; i < length; ++i)
  {
    const OdUInt8 byte = OdUInt8(bytes[i]);
    OdUInt16 point = 0;
    if (table && table->leadBytes.test(byte) && i + 1 < length &&
        table->toPoint(OdUInt16(byte << 8 | OdUInt8(bytes[i + 1])), point))
    {
      out += OdChar(point);
      ++i;
    }
    else if (codeToPoint(table, byte, point))
      out += OdChar(point);
    else
      out += kReplacementChar;
  }
  return OdString(std::move(out));
}

std::string OdCharMapper::fromUnicode(OdCodePageId codePage, const OdString& text, char replacement,
                                      bool* allMapped)
{
  std::string out;
  out.reserve(size_t(text.getLength()));
  const auto set = currentTables();
  const charmap::CodeTable* table = tableFor(set.get(), codePage);
  bool all = true;
  for (const OdChar ch : text.str())
  {
    OdUInt16 code = 0;
    if (!pointToCode(table, ch, code))
    {
      all = false;
      out += replacement;
    }
    else
    {
      if (code > 0xFF)
        out += char(code >> 8);
      out += char(code & 0xFF);
    }
  }
  if (allMapped)
    *allMapped = all;
  return out;
}

std::string odrxConvertFromUnicode(OdCodePageId codePage, const std::wstring& text)
{
  return OdCharMapper::fromUnicode(codePage, OdString(text));
}

std::wstring odrxConvertToUnicode(OdCodePageId codePage, const std::string& bytes)
{
  return OdCharMapper::toUnicode(codePage, bytes.data(), int(bytes.size())).str();
}
