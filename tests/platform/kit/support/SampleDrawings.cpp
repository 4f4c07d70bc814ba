/*
 * Turns sample DXF files into lists of code and value pairs, and compares them with what the kit's
 * classes write. A file goes through readGroups and itemsOf, then feed writes one item's groups
 * into a filer for an object to read. What the object files out comes back through drain, while
 * normal puts the file's own groups into the same text form, and firstDifference compares the two.
 * Both sides must be given the same Digits, or equal reals may print differently.
 */
#include "support/SampleDrawings.h"

#include <kit/DxfCode.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>

namespace
{
// Kept apart from isIdCode because feed writes these values as plain handles, while id codes are
// looked up in the database.
bool isHandleCode(int code) { return code == 5 || code == 105 || code == 1005; }

// The first of the groups of a point the file writes as one number a group.
bool isPointCode(int code)
{
  // The y and z groups add 10 and 20 to the first code, so a point at 11 goes on with 21 and 31.
  return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || (code >= 1010 && code <= 1013);
}

// Parsing and printing again gives file handles the spelling drain produces, since both end in
// ascii().
std::string handleText(const std::string& value) { return std::string(OdDbHandle(value.c_str()).ascii().toUtf8()); }
}

bool isIdCode(int code)
{
  return (code >= 320 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481;
}

std::string numberText(double d, Digits digits)
{
  char buf[40];
  // Negative zero equals 0.0 and is replaced by it, so "-0" never appears here. The other branch
  // uses 17 significant digits, enough to tell any two different doubles apart: 0.1 prints as
  // 0.10000000000000001.
  if (digits == Digits::kPrinted)
    std::snprintf(buf, sizeof buf, "%.12g", d == 0.0 ? 0.0 : d);
  else
    std::snprintf(buf, sizeof buf, "%.17g", d);
  return buf;
}

std::string hexOf(const OdBinaryData& bytes)
{
  std::string hex;
  char buf[3];
  for (OdUInt8 b : bytes)
  {
    std::snprintf(buf, sizeof buf, "%02X", b);
    hex += buf;
  }
  return hex;
}

std::string trim(const std::string& s)
{
  // A string of blanks alone has no first character to keep and gives an empty result before the
  // length is worked out.
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos)
    return std::string();
  const size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

Groups readGroups(const std::string& path)
{
  Groups groups;
  std::ifstream in(path, std::ios::binary);
  std::string code, value;
  // Groups are pairs of lines, so a code on the last line without a value line is dropped.
  while (std::getline(in, code) && std::getline(in, value))
  {
    // Just the carriage return goes; leading and trailing blanks stay because they may belong to a
    // text value.
    if (!value.empty() && value.back() == '\r')
      value.pop_back();
    char* end = nullptr;
    const std::string c = trim(code);
    const long n = std::strtol(c.c_str(), &end, 10);
    // One bad code line discards the whole list, not only the rest. The empty test is needed
    // because strtol leaves end at the terminator for an empty string, which would otherwise pass
    // as code 0.
    if (c.empty() || *end != 0)
      return Groups();
    groups.push_back(Group{int(n), value});
  }
  return groups;
}

std::string versionNameOf(const Groups& groups)
{
  // Stopping one short keeps a variable name in the last group from reading a value past the end.
  for (size_t i = 0; i + 1 < groups.size(); ++i)
    if (groups[i].code == 9 && groups[i].value == "$ACADVER")
      return trim(groups[i + 1].value);
  return std::string();
}

OdDb::DwgVersion versionOf(const Groups& groups)
{
  static const std::map<std::string, OdDb::DwgVersion> versions = {
    {"AC1015", OdDb::vAC15}, {"AC1018", OdDb::vAC18}, {"AC1021", OdDb::vAC21},
    {"AC1024", OdDb::vAC24}, {"AC1027", OdDb::vAC27}, {"AC1032", OdDb::vAC32}};
  auto it = versions.find(versionNameOf(groups));
  return it == versions.end() ? OdDb::kDHL_Unknown : it->second;
}

std::vector<std::string> sampleFilesIn(const std::vector<std::string>& folders)
{
  std::vector<std::string> files;
  for (const std::string& sub : folders)
  {
    const std::string dir = std::string(OMBREL_DXF_SAMPLES) + "/" + sub;
    // A folder that cannot be opened adds no files and raises no error, so a caller that needs
    // samples must check for an empty list.
    if (DIR* d = opendir(dir.c_str()))
    {
      while (dirent* e = readdir(d))
      {
        const std::string name = e->d_name;
        std::string lower = name;
        // The lower-case copy serves the extension test alone, so "A.DXF" is found and listed
        // under its real name.
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        if (lower.size() > 4 && lower.substr(lower.size() - 4) == ".dxf")
          files.push_back(sub + "/" + name);
      }
      closedir(d);
    }
  }
  // readdir gives no fixed order; sorting keeps the list the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> sampleFiles()
{
  std::vector<std::string> files = sampleFilesIn({"examples", "samples"});
  for (std::string& f : files)
    f = std::string(OMBREL_DXF_SAMPLES) + "/" + f;
  return files;
}

std::vector<EntityGroups> itemsOf(const Groups& all, const std::vector<std::string>& sections,
                                  const std::vector<std::string>& types)
{
  std::vector<EntityGroups> out;
  bool inSection = false;
  for (size_t i = 0; i < all.size(); ++i)
  {
    // A section's name is the code 2 group right after "0 SECTION"; a code 2 elsewhere, such as a
    // block name, must not change the flag. The flag then holds until the next section name.
    if (all[i].code == 2 && i > 0 && all[i - 1].code == 0 && trim(all[i - 1].value) == "SECTION")
      inSection = std::find(sections.begin(), sections.end(), trim(all[i].value)) != sections.end();
    if (!inSection || all[i].code != 0)
      continue;
    const std::string type = trim(all[i].value);
    if (!types.empty() && std::find(types.begin(), types.end(), type) == types.end())
      continue;
    size_t end = i + 1;
    while (end < all.size() && all[end].code != 0)
      ++end;
    // With the 0 group at index 10 and the next one at 14, the item gets groups 11 to 13, and "at"
    // stays 10.
    out.push_back(EntityGroups{type, i, Groups(all.begin() + long(i) + 1, all.begin() + long(end))});
  }
  return out;
}

std::string valueOf(const Groups& groups, int code)
{
  for (const Group& g : groups)
    if (g.code == code)
      return trim(g.value);
  return std::string();
}

// Points, handles and ids are handled before the switch on the code's type, because that type
// alone does not say that groups belong together or that a text is a handle. The database is used
// for id codes only, so it may be null when the groups hold none.
void feed(const Groups& g, OdDbDxfFiler* f, OdDbDatabase* db)
{
  for (size_t i = 0; i < g.size(); ++i)
  {
    const int code = g[i].code;
    const std::string v = trim(g[i].value);
    // The following code decides: 10, 20, 30 becomes one 3-D point, 10, 20 a 2-D point, and a lone
    // 10 falls through to the single-value cases.
    if (isPointCode(code) && i + 1 < g.size() && g[i + 1].code == code + 10)
    {
      const double x = std::strtod(v.c_str(), nullptr), y = std::strtod(g[i + 1].value.c_str(), nullptr);
      if (i + 2 < g.size() && g[i + 2].code == code + 20)
      {
        f->wrPoint3d(code, OdGePoint3d(x, y, std::strtod(g[i + 2].value.c_str(), nullptr)));
        // The loop adds one more, which moves past all three groups.
        i += 2;
      }
      else
      {
        f->wrPoint2d(code, OdGePoint2d(x, y));
        i += 1;
      }
      continue;
    }
    if (isHandleCode(code))
    {
      f->wrHandle(code, OdDbHandle(v.c_str()));
      continue;
    }
    if (isIdCode(code))
    {
      f->wrObjectId(code, db->getOdDbObjectId(OdDbHandle(v.c_str()), true));
      continue;
    }
    switch (OdDxfCode::_getType(code))
    {
    case OdDxfCode::Bool: f->wrBool(code, std::atoi(v.c_str()) != 0); break;
    case OdDxfCode::Integer8: f->wrInt8(code, OdInt8(std::atoi(v.c_str()))); break;
    case OdDxfCode::Integer16: f->wrInt16(code, OdInt16(std::atoi(v.c_str()))); break;
    case OdDxfCode::Integer32: f->wrInt32(code, OdInt32(std::atol(v.c_str()))); break;
    case OdDxfCode::Integer64: f->wrInt64(code, OdInt64(std::atoll(v.c_str()))); break;
    case OdDxfCode::Double:
    case OdDxfCode::Angle: f->wrDouble(code, std::strtod(v.c_str(), nullptr)); break;
    case OdDxfCode::BinaryChunk:
    {
      OdBinaryData bytes;
      // Reads two hex digits a byte, so "0AFF" gives 0x0A and 0xFF; an odd last digit is left out.
      for (size_t k = 0; k + 1 < v.size(); k += 2)
        bytes.append(OdUInt8(std::strtol(v.substr(k, 2).c_str(), nullptr, 16)));
      f->wrBinaryChunk(code, bytes);
      break;
    }
    // Takes the untrimmed value, since blanks at the ends of a text are part of it.
    default: f->wrString(code, OdString::fromUtf8(g[i].value)); break;
    }
  }
}

Groups drain(OdDbDxfMemoryFiler* f, Digits digits)
{
  Groups out;
  f->rewind();
  while (f->currentGroupCode() != -9999)
  {
    const int code = f->nextItem();
    // The kind the filer stored selects the read call, where normal has just the code's type to go
    // by.
    switch (f->currentKind())
    {
    case OdDbDxfMemoryFiler::kText: out.push_back({code, f->rdString().toUtf8()}); break;
    case OdDbDxfMemoryFiler::kReal: out.push_back({code, numberText(f->rdDouble(), digits)}); break;
    case OdDbDxfMemoryFiler::kPoint2d:
    {
      OdGePoint2d p;
      f->rdPoint2d(p);
      out.push_back({code, numberText(p.x, digits)});
      out.push_back({code + 10, numberText(p.y, digits)});
      break;
    }
    case OdDbDxfMemoryFiler::kPoint3d:
    {
      // One stored point becomes three groups as in a file: (1, 2, 3) at code 10 gives 10, 20 and
      // 30.
      OdGePoint3d p;
      f->rdPoint3d(p);
      out.push_back({code, numberText(p.x, digits)});
      out.push_back({code + 10, numberText(p.y, digits)});
      out.push_back({code + 20, numberText(p.z, digits)});
      break;
    }
    case OdDbDxfMemoryFiler::kHandle: out.push_back({code, std::string(f->rdHandle().ascii().toUtf8())}); break;
    case OdDbDxfMemoryFiler::kId:
      out.push_back({code, std::string(f->rdObjectId().getHandle().ascii().toUtf8())});
      break;
    case OdDbDxfMemoryFiler::kBinary:
    {
      OdBinaryData bytes;
      f->rdBinaryChunk(bytes);
      out.push_back({code, hexOf(bytes)});
      break;
    }
    default: out.push_back({code, std::to_string(f->rdInt64())}); break;
    }
  }
  return out;
}

Groups normal(const Groups& in, Digits digits)
{
  Groups out;
  for (const Group& g : in)
  {
    const std::string v = trim(g.value);
    if (isHandleCode(g.code) || isIdCode(g.code))
      out.push_back({g.code, handleText(v)});
    else
      switch (OdDxfCode::_getType(g.code))
      {
      case OdDxfCode::Bool: out.push_back({g.code, std::to_string(std::atoi(v.c_str()) != 0 ? 1 : 0)}); break;
      case OdDxfCode::Integer8:
      case OdDxfCode::Integer16:
      case OdDxfCode::Integer32:
      // Numbers are parsed and printed again, so the padded "     7" of a file equals the "7" that
      // drain writes.
      case OdDxfCode::Integer64: out.push_back({g.code, std::to_string(std::atoll(v.c_str()))}); break;
      case OdDxfCode::Double:
      case OdDxfCode::Angle:
      case OdDxfCode::Point: out.push_back({g.code, numberText(std::strtod(v.c_str(), nullptr), digits)}); break;
      // Passed on as written, so it matches the output of hexOf when the file uses capital digits.
      case OdDxfCode::BinaryChunk: out.push_back({g.code, v}); break;
      default: out.push_back({g.code, std::string(OdString::fromUtf8(g.value).toUtf8())}); break;
      }
  }
  return out;
}

Groups fromSubclass(const Groups& g, const std::set<int>& drop)
{
  // Groups before the first 100 are left out, and a list without a marker gives an empty result.
  // The drop set applies to the marker's own code too.
  auto it = std::find_if(g.begin(), g.end(), [](const Group& x) { return x.code == 100; });
  Groups out;
  for (; it != g.end(); ++it)
    if (!drop.count(it->code))
      out.push_back(*it);
  return out;
}

std::string firstDifference(const Groups& e, const Groups& a)
{
  size_t k = 0;
  // If one list is the start of the other, k stops at the shorter length and the message shows
  // "(end)" for that side: three expected groups against two equal ones differ at group 2.
  while (k < e.size() && k < a.size() && e[k].code == a[k].code && e[k].value == a[k].value)
    ++k;
  if (k == e.size() && k == a.size())
    return std::string();
  std::ostringstream os;
  os << "first difference at group " << k << ": file "
     << (k < e.size() ? std::to_string(e[k].code) + " " + e[k].value : "(end)") << ", written "
     << (k < a.size() ? std::to_string(a[k].code) + " " + a[k].value : "(end)");
  return os.str();
}
