/*
 * Gives the tests drawings as strings of bytes, and brings what the kit and an outside checker say
 * of a drawing into one comparable form. Drawings are read from and written to named memory
 * streams, and such bytes are compared group by group through the kit's group reader. One Summary
 * is built by walking the open database, another by running the checker and parsing its JSON
 * report, with layer names upper-cased and sorted in both. Programs run through the shell, their
 * output collected in files under one temporary folder a process. The environment's SetUp has to
 * start the kit before drawings are touched.
 */
#include "DxfFileTestSupport.h"

#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/DbProxyEntity.h>
#include <kit/OdCharMapper.h>
#include <kit/RxSystemServices.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace dxffile
{
void KitEnvironment::SetUp()
{
  odInitialize(nullptr);
  const std::string path = std::string(OMBREL_STAGE_DIR) + "/bin/KrCharMap.tx";
  // GoogleTest runs no tests after a fatal failure in an environment's SetUp, so missing tables
  // show as this one message instead of many text differences.
  ASSERT_EQ(OdCharMapper::initialize(OdString::fromUtf8(path)), eOk) << "no code-page tables in " << path;
}

namespace
{
// Adds a name to the memory stream, so that errors about bytes in memory can name a file just as
// errors about a real one do.
class NamedMemoryStream : public OdMemoryStream
{
public:
  OdString fileName() override { return m_name; }
  OdString m_name;
};

std::string upper(std::string s)
{
  // The cast matters for bytes above 127, such as those of UTF-8 letters: where char is signed
  // they are negative, and toupper is undefined for such values.
  for (char& c : s)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The codes that say the content is damaged, for which a second, repairing read is worth trying.
// Others, such as eNotImplementedYet for a DWG file, are passed on to the caller.
bool recoverable(OdResult code)
{
  return code == eDwgNeedsRecovery || code == eEndOfFile || code == eBadDxfFile || code == eInvalidGroupCode ||
         code == eBadDxfSequence || code == eInvalidDxfSectionName;
}

// --- a small JSON reader for the checker's report ---
struct Json
{
  enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
  // Also holds a boolean, as 1 or 0.
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::vector<std::pair<std::string, Json>> members;
  // A key given twice yields its first value. The pointer leads into members, so it holds only
  // while this value exists and is not changed.
  const Json* get(const std::string& key) const
  {
    for (const auto& m : members)
      if (m.first == key)
        return &m.second;
    return nullptr;
  }
};

// One index moves forward through the text, and each method leaves it behind what it has read. The
// text is held by reference and must outlive the parser.
struct JsonParser
{
  const std::string& s;
  size_t i = 0;
  void blanks()
  {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
      ++i;
  }
  std::string str()
  {
    std::string out;
    ++i; // "
    while (i < s.size() && s[i] != '"')
    {
      if (s[i] == '\\' && i + 1 < s.size())
      {
        // A quote, a backslash or a slash after the backslash stands for itself and is added as it
        // is.
        const char e = s[++i];
        if (e == 'u' && i + 4 < s.size())
        {
          // The index stands on the u here. Adding 4 puts it on the last hex digit, and the
          // increment shared by the escapes then steps past that.
          unsigned cp = unsigned(std::stoul(s.substr(i + 1, 4), nullptr, 16));
          i += 4;
          // Characters above U+FFFF come as two escapes. For D83D DE00 the sum is 0x10000 + 0xF400
          // + 0x200 = 0x1F600; the 6 skips the second escape.
          if (cp >= 0xD800 && cp <= 0xDBFF && i + 6 < s.size() && s[i + 1] == '\\' && s[i + 2] == 'u')
          {
            const unsigned lo = unsigned(std::stoul(s.substr(i + 3, 4), nullptr, 16));
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
            i += 6;
          }
          // Written as UTF-8 of one to four bytes. U+00E9 takes the second branch: 0xC0 | 3 = C3,
          // then 0x80 | 0x29 = A9.
          if (cp < 0x80)
            out += char(cp);
          else if (cp < 0x800)
            out += char(0xC0 | (cp >> 6)), out += char(0x80 | (cp & 0x3F));
          else if (cp < 0x10000)
            out += char(0xE0 | (cp >> 12)), out += char(0x80 | ((cp >> 6) & 0x3F)), out += char(0x80 | (cp & 0x3F));
          else
            out += char(0xF0 | (cp >> 18)), out += char(0x80 | ((cp >> 12) & 0x3F)),
                out += char(0x80 | ((cp >> 6) & 0x3F)), out += char(0x80 | (cp & 0x3F));
        }
        else
          out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        ++i;
        continue;
      }
      out += s[i++];
    }
    ++i;
    return out;
  }
  Json value()
  {
    blanks();
    Json v;
    // Text that ends here gives a null value, so a checker that printed nothing leads to an empty
    // list of summaries and not to an error.
    if (i >= s.size())
      return v;
    const char c = s[i];
    if (c == '{')
    {
      v.kind = Json::kObject;
      ++i;
      for (blanks(); i < s.size() && s[i] != '}'; blanks())
      {
        if (s[i] == ',')
        {
          ++i;
          continue;
        }
        std::string key = str();
        blanks();
        ++i; // :
        v.members.emplace_back(key, value());
      }
      ++i;
    }
    else if (c == '[')
    {
      v.kind = Json::kArray;
      ++i;
      for (blanks(); i < s.size() && s[i] != ']'; blanks())
      {
        if (s[i] == ',')
        {
          ++i;
          continue;
        }
        v.items.push_back(value());
      }
      ++i;
    }
    else if (c == '"')
    {
      v.kind = Json::kString;
      v.text = str();
    }
    else if (s.compare(i, 4, "true") == 0 || s.compare(i, 5, "false") == 0)
    {
      v.kind = Json::kBool;
      v.number = s[i] == 't';
      i += s[i] == 't' ? 4 : 5;
    }
    else if (s.compare(i, 4, "null") == 0)
      i += 4;
    else
    {
      v.kind = Json::kNumber;
      size_t used = 0;
      // Only 32 characters are copied for the conversion, not the whole rest of the report. used
      // tells how many of them belonged to the number.
      v.number = std::stod(s.substr(i, 32), &used);
      i += used;
    }
    return v;
  }
};

std::map<std::string, std::map<std::string, int>> countsOf(const Json* j)
{
  std::map<std::string, std::map<std::string, int>> out;
  if (!j)
    return out;
  for (const auto& m : j->members)
  {
    // The entry is made even when the block has no counts, because the summary taken from the
    // database lists empty blocks too and the maps must match.
    auto& counts = out[m.first];
    for (const auto& c : m.second.members)
      counts[c.first] = int(c.second.number);
  }
  return out;
}

Summary summaryFromJson(const Json& j)
{
  Summary s;
  if (const Json* e = j.get("error"))
  {
    // With an error the other fields stay empty, so look at error before comparing them.
    s.error = e->text;
    return s;
  }
  s.layouts = countsOf(j.get("layouts"));
  s.blocks = countsOf(j.get("blocks"));
  if (const Json* layers = j.get("layers"))
    for (const Json& l : layers->items)
      s.layers.push_back(upper(l.text));
  std::sort(s.layers.begin(), s.layers.end());
  if (const Json* a = j.get("audit_errors"))
    s.auditErrors = int(a->number);
  return s;
}

std::string typeOf(const OdDbEntity* p)
{
  // A proxy is asked first for the name it had in the file; its own class would give the proxy's
  // name and hide the real type.
  if (const OdDbProxyEntity* proxy = OdDbProxyEntity::cast(p).get())
    return proxy->originalDxfName().toUtf8();
  return p->isA()->dxfName().toUtf8();
}

std::map<std::string, int> countsOf(const OdDbObjectId& blockId)
{
  std::map<std::string, int> counts;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForRead));
  if (block.isNull())
    return counts;
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr e = it->entity();
    if (!e.isNull())
      ++counts[typeOf(e)];
  }
  return counts;
}
}

OdStreamBufPtr memoryStream(const std::string& bytes, const OdString& name)
{
  // The smart pointer takes over the new object's first reference, so nothing has to be deleted by
  // hand.
  OdSmartPtr<NamedMemoryStream> s(new OdRxObjectImpl<NamedMemoryStream>(), kOdRxObjAttach);
  s->setData(bytes);
  s->m_name = name;
  return OdStreamBufPtr(s.get());
}

// A file that is missing or cannot be opened gives an empty string and no error; callers that
// depend on the file check for that.
std::string readBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// An existing file is emptied first and keeps its mode, and a link is followed. The stream closes
// on return, so the bytes are then there for another program to read.
void writeBytes(const std::string& path, const std::string& bytes)
{
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

OdDbDatabasePtr readDrawing(const std::string& bytes, OdDbAuditInfo* pAudit, const OdString& name)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->readFile(memoryStream(bytes, name), false, pAudit);
  return db;
}

OdDbDatabasePtr readFileRecovering(const std::string& path, int* pRepairs)
{
  const std::string bytes = readBytes(path);
  // Set before the first attempt, so that a file read without recovery reports 0 repairs.
  if (pRepairs)
    *pRepairs = 0;
  try
  {
    return readDrawing(bytes, nullptr, OdString::fromUtf8(path));
  }
  catch (const OdError& e)
  {
    if (!recoverable(e.code()))
      throw;
  }
  OdDbAuditInfo audit;
  audit.setFixErrors(true);
  // The repairing read starts again from the same bytes with a new database; nothing of the failed
  // attempt is carried over.
  OdDbDatabasePtr db = readDrawing(bytes, &audit, OdString::fromUtf8(path));
  if (pRepairs)
    *pRepairs = audit.numFixes();
  return db;
}

std::string writeDrawing(OdDbDatabase* pDb, OdDb::DwgVersion version, bool binary)
{
  OdSmartPtr<NamedMemoryStream> s(new OdRxObjectImpl<NamedMemoryStream>(), kOdRxObjAttach);
  // kDxb is how binary DXF is asked for here.
  pDb->writeFile(s, binary ? OdDb::kDxb : OdDb::kDxf, version);
  return s->data();
}

std::string odDxfVersionOf(OdDbDatabase* pDb)
{
  switch (pDb->originalFileVersion())
  {
  case OdDb::vAC09: return "AC1009";
  case OdDb::vAC15: return "AC1015";
  case OdDb::vAC18: return "AC1018";
  case OdDb::vAC21: return "AC1021";
  case OdDb::vAC24: return "AC1024";
  case OdDb::vAC27: return "AC1027";
  case OdDb::vAC32: return "AC1032";
  default: return "other";
  }
}

std::vector<OdDxfGroup> groupsOf(const std::string& bytes)
{
  std::vector<OdDxfGroup> out;
  OdDxfGroupReader reader(bytes);
  OdDxfGroup g;
  while (reader.next(g))
    out.push_back(g);
  return out;
}

::testing::AssertionResult sameGroups(const std::string& a, const std::string& b)
{
  const std::vector<OdDxfGroup> ga = groupsOf(a), gb = groupsOf(b);
  // Comparing up to the shorter length first means the report names the first group that differs,
  // which tells more than two unequal totals.
  for (size_t i = 0; i < ga.size() && i < gb.size(); ++i)
  {
    if (ga[i] == gb[i])
      continue;
    if (ga[i].code() == gb[i].code() && ga[i].storage() == OdDxfGroup::kReal && gb[i].storage() == OdDxfGroup::kReal)
    {
      const double x = ga[i].getDouble(), y = gb[i].getDouble();
      // The tolerance grows with the value but not below 1e-9: for 2000 it is 2e-6, for 0.001
      // still 1e-9.
      if (std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x)))
        continue;
    }
    return ::testing::AssertionFailure() << "group " << i << ": " << ga[i].toString().toUtf8() << " vs "
                                         << gb[i].toString().toUtf8();
  }
  if (ga.size() != gb.size())
    return ::testing::AssertionFailure() << ga.size() << " groups vs " << gb.size();
  return ::testing::AssertionSuccess();
}

Summary summaryOf(OdDbDatabase* pDb)
{
  Summary s;
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(pDb->getLayoutDictionaryId(false).openObject(OdDb::kForRead));
  if (!layouts.isNull())
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
    {
      OdDbLayoutPtr layout = OdDbLayout::cast(it->getObject());
      if (!layout.isNull())
        s.layouts[layout->getLayoutName().toUtf8()] = countsOf(layout->getBlockTableRecordId());
    }
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(pDb->getBlockTableId().openObject(OdDb::kForRead));
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
  {
    const std::string name = it->getRecord()->getName().toUtf8();
    // The upper-case form serves the comparison only; the key keeps its spelling. Searching at
    // position 0 tests the beginning, so *Paper_Space0 is passed over like *Paper_Space. Blocks of
    // layouts are counted under layouts instead.
    const std::string u = upper(name);
    // layout blocks (with their release 12 names)
    if (u.rfind("*MODEL_SPACE", 0) == 0 || u.rfind("*PAPER_SPACE", 0) == 0 || u == "$MODEL_SPACE" ||
        u == "$PAPER_SPACE")
      continue;
    s.blocks[name] = countsOf(it->getRecordId());
  }
  OdDbSymbolTablePtr layers = OdDbSymbolTable::cast(pDb->getLayerTableId().openObject(OdDb::kForRead));
  for (OdDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step())
    s.layers.push_back(upper(it->getRecord()->getName().toUtf8()));
  std::sort(s.layers.begin(), s.layers.end());
  return s;
}

std::string checkerPath() { return std::string(OMBREL_SHARED_DIR) + "/tools/dxf-check"; }

#if defined(__SANITIZE_ADDRESS__)
// GCC defines a macro of its own, Clang answers through __has_feature. The test for the latter is
// nested because a compiler without it could not parse the expression.
#define DXF_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DXF_TEST_UNDER_ASAN 1
#endif
#endif

bool haveChecker()
{
#ifdef DXF_TEST_UNDER_ASAN
  // The checker is a Python program reading what the kit wrote: under the
  // sanitizers it only adds time; the release tests run it.
  return false;
#endif
  // The lambda runs on the first call only, so Python is started at most once a process for this
  // question. The script being there is not enough: the module ezdxf must load too.
  static const int found = [] {
    if (::access(checkerPath().c_str(), X_OK) != 0)
      return 0;
    std::string out, err;
    return run("/usr/bin/python3 -c 'import ezdxf'", out, err) == 0 ? 1 : 0;
  }();
  return found != 0;
}

std::vector<Summary> runChecker(const std::vector<std::string>& files, int& status)
{
  std::string command = "'" + checkerPath() + "'";
  // Paths go into single quotes, so none of them may contain one.
  for (const std::string& f : files)
    command += " '" + f + "'";
  std::string out, err;
  status = run(command, out, err);
  JsonParser parser{out};
  const Json j = parser.value();
  std::vector<Summary> result;
  // A report may be a list of summaries or a single object; other output leaves the result empty,
  // and status then tells more.
  if (j.kind == Json::kArray)
    for (const Json& item : j.items)
      result.push_back(summaryFromJson(item));
  else if (j.kind == Json::kObject)
    result.push_back(summaryFromJson(j));
  return result;
}

int run(const std::string& command, std::string& out, std::string& err)
{
  static int counter = 0;
  // The process id and the counter keep the names of two runs apart, also between test programs
  // that fall back to the same folder.
  const std::string base = tempDir() + "/run" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
  // The redirection stands behind the whole text, so in a command of several parts joined by
  // semicolons it holds for the last part.
  const std::string full = command + " >'" + base + ".out' 2>'" + base + ".err'";
  const int status = std::system(full.c_str());
  out = readBytes(base + ".out");
  err = readBytes(base + ".err");
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string tempDir()
{
  // Made on the first call and the same from then on, so the tests of one process share it and
  // need file names that do not collide. mkdtemp replaces the six X; if it fails, /tmp itself is
  // used.
  static const std::string dir = [] {
    char tmpl[] = "/tmp/kit_dxf_file_XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    return std::string(made ? made : "/tmp");
  }();
  return dir;
}
}
