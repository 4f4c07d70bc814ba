// The hatch pattern manager: pattern files parsed on demand and kept by
// type, units and name.
#include <kit/HatchPatternManager.h>
#include <kit/OdError.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>

ODRX_KIT_CONS_DEFINE_MEMBERS(OdHatchPatternManager, OdRxObject, OdRxObjectImpl<OdHatchPatternManager>, L"", L"")

namespace
{
const double kPi = 3.14159265358979323846;

OdString upper(const OdString& s)
{
  OdString u(s);
  u.makeUpper();
  return u;
}

std::string trim(const std::string& s)
{
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos)
    return std::string();
  const size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Throws always, so callers need no return after it.
[[noreturn]] void malformed(const OdString& path, int line, const char* what)
{
  OdString msg;
  msg.format(L"hatch pattern file \"%ls\", line %d: %ls", path.c_str(), line, OdString(what).c_str());
  throw OdError(msg, eInvalidInput);
}

// One number of a pattern line; empty fields and trailing text are malformed.
bool parseNumber(const std::string& field, double& value)
{
  const std::string t = trim(field);
  if (t.empty())
    return false;
  char* end = nullptr;
  // strtod sets errno on overflow but never clears it, so an old error would make a good number
  // fail.
  errno = 0;
  value = std::strtod(t.c_str(), &end);
  // The whole field must be used up: 1.5x stops at the x, 1e999 sets errno, and nan or inf is not
  // finite; all three are refused.
  return end && *end == 0 && errno == 0 && std::isfinite(value);
}

struct PatternSet
{
  // Used by the predefined sets only; custom sets grow file by file as patterns are asked for.
  bool loaded = false;
  OdStringArray names; // upper case, file order
  std::map<OdString, OdHatchPattern> patterns;

  void add(const OdStringArray& n, const OdArray<OdHatchPattern>& p)
  {
    for (unsigned int i = 0; i < n.size(); ++i)
    {
      // A repeated name keeps its first place in the list while the later definition replaces the
      // earlier one.
      if (patterns.find(n[i]) == patterns.end())
        names.push_back(n[i]);
      patterns[n[i]] = p[i];
    }
  }
};
}

struct OdHatchPatternManager::Data
{
  // Without a finder the bare file name is opened as a path. It is called while the mutex is held,
  // so it must not call back into the manager.
  FileFinder finder;
  // [type][measurement]
  PatternSet sets[3][2];
  // Taken by the public methods that use the sets; the functions of this struct expect it held and
  // must not lock it again.
  std::mutex mutex;

  // The text of a pattern file, false when it cannot be found or read.
  bool readFile(const OdString& fileName, OdDb::MeasurementValue m, std::string& text, OdString& path) const
  {
    path = finder ? finder(fileName, m) : fileName;
    if (path.isEmpty())
      return false;
    // Binary mode leaves carriage returns in the text, and the parser's trim takes them off.
    std::ifstream in(path.toUtf8(), std::ios::binary);
    if (!in)
      return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
  }

  OdResult loadFile(PatternSet& set, const OdString& fileName, OdDb::MeasurementValue m)
  {
    std::string text;
    OdString path;
    if (!readFile(fileName, m, text, path))
      return eFileNotFound;
    OdStringArray names;
    OdArray<OdHatchPattern> patterns;
    // Throws on a malformed file before anything is added, so no part of such a file gets into the
    // set.
    parsePatternFile(text, path, names, patterns);
    set.add(names, patterns);
    return eOk;
  }

  PatternSet& predefined(OdDb::MeasurementValue m, OdResult* pFileResult)
  {
    PatternSet& set = sets[OdHatchPatternKind::kPreDefined][m == OdDb::kMetric ? 1 : 0];
    OdResult res = eOk;
    if (!set.loaded)
    {
      // Added before the file is read, so SOLID, a pattern without lines, is there even when the
      // file is missing.
      OdStringArray solid;
      solid.push_back(L"SOLID");
      OdArray<OdHatchPattern> none;
      none.push_back(OdHatchPattern());
      set.add(solid, none);
      res = loadFile(set, m == OdDb::kMetric ? L"acadiso.pat" : L"acad.pat", m);
      // Stays false after a failure, so the next call looks for the file again; adding SOLID once
      // more does not repeat its name.
      set.loaded = res == eOk;
    }
    if (pFileResult)
      *pFileResult = res;
    return set;
  }
};

OdHatchPatternManager::OdHatchPatternManager() : m_pData(new Data) {}

OdHatchPatternManager::~OdHatchPatternManager() { delete m_pData; }

OdSmartPtr<OdHatchPatternManager> OdHatchPatternManager::createObject()
{
  return OdRxObjectImpl<OdHatchPatternManager>::createObject();
}

void OdHatchPatternManager::setFileFinder(const FileFinder& finder)
{
  std::lock_guard<std::mutex> lock(m_pData->mutex);
  m_pData->finder = finder;
  // What was loaded came through the former finder, so everything is dropped and read again on
  // demand.
  for (auto& byType : m_pData->sets)
    for (PatternSet& set : byType)
      set = PatternSet();
}

void OdHatchPatternManager::clear()
{
  std::lock_guard<std::mutex> lock(m_pData->mutex);
  for (auto& byType : m_pData->sets)
    for (PatternSet& set : byType)
      set = PatternSet();
}

OdResult OdHatchPatternManager::retrievePattern(OdHatchPatternKind::Type type, const OdString& name,
                                                OdDb::MeasurementValue measurement, OdHatchPattern& pattern)
{
  std::lock_guard<std::mutex> lock(m_pData->mutex);
  // Keys are upper case in the sets too, so names match without regard to case.
  const OdString key = upper(name);
  if (key.isEmpty())
    return eKeyNotFound;
  const int mi = measurement == OdDb::kMetric ? 1 : 0;
  if (type == OdHatchPatternKind::kPreDefined)
  {
    OdResult fileRes = eOk;
    PatternSet& set = m_pData->predefined(measurement, &fileRes);
    auto it = set.patterns.find(key);
    // The file's error is told only when the name is not there, so SOLID succeeds without a file
    // while another name gets eFileNotFound.
    if (it == set.patterns.end())
      return fileRes == eOk ? eKeyNotFound : fileRes;
    pattern = it->second;
    return eOk;
  }
  if (type != OdHatchPatternKind::kCustomDefined)
    return eInvalidInput;
  PatternSet& set = m_pData->sets[OdHatchPatternKind::kCustomDefined][mi];
  auto it = set.patterns.find(key);
  if (it == set.patterns.end())
  {
    // The file is named after the pattern in the caller's spelling, while the lookup uses the
    // upper case key. Other patterns in the file are kept as well and need no file of their own
    // later.
    const OdResult res = m_pData->loadFile(set, name + L".pat", measurement);
    if (res != eOk)
      return res;
    it = set.patterns.find(key);
    if (it == set.patterns.end())
      return eKeyNotFound;
  }
  pattern = it->second;
  return eOk;
}

OdUInt32 OdHatchPatternManager::getPatternNames(OdHatchPatternKind::Type type, OdDb::MeasurementValue measurement,
                                                OdStringArray& names)
{
  std::lock_guard<std::mutex> lock(m_pData->mutex);
  names.clear();
  if (type == OdHatchPatternKind::kPreDefined)
    names = m_pData->predefined(measurement, nullptr).names;
  else if (type == OdHatchPatternKind::kCustomDefined)
    names = m_pData->sets[type][measurement == OdDb::kMetric ? 1 : 0].names;
  return names.size();
}

void OdHatchPatternManager::parsePatternFile(const std::string& text, const OdString& path, OdStringArray& names,
                                             OdArray<OdHatchPattern>& patterns)
{
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  int headerLine = 0;
  // Run at each new header and at the end of the text, because only then is it known that no more
  // lines follow. SOLID alone may be empty, and the error names the header's line.
  auto finishPattern = [&]() {
    if (!names.isEmpty() && patterns.last().isEmpty() && names.last() != L"SOLID")
      malformed(path, headerLine, "pattern without lines");
  };
  while (std::getline(in, line))
  {
    ++lineNo;
    // A UTF-8 byte order mark would hide the asterisk of a header on the first line.
    if (lineNo == 1 && line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
      line.erase(0, 3);
    const size_t semi = line.find(';');
    if (semi != std::string::npos)
      line.erase(semi);
    line = trim(line);
    if (line.empty())
      continue;
    if (line[0] == '*')
    {
      finishPattern();
      // The name starts at index 1, so the comma's index less one is its length: in *ANSI31,text
      // the comma is at 7 and six characters are taken.
      const std::string name = trim(line.substr(1, line.find(',') == std::string::npos ? std::string::npos
                                                                                       : line.find(',') - 1));
      if (name.empty())
        malformed(path, lineNo, "pattern header without a name");
      names.push_back(upper(OdString::fromUtf8(name)));
      patterns.push_back(OdHatchPattern());
      headerLine = lineNo;
      continue;
    }
    if (names.isEmpty())
      malformed(path, lineNo, "pattern line before the first pattern header");
    std::vector<double> values;
    std::string::size_type start = 0;
    // Every field between commas must be a number, so a trailing comma leaves an empty field and
    // is malformed.
    while (true)
    {
      const std::string::size_type comma = line.find(',', start);
      double v = 0.0;
      if (!parseNumber(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start), v))
        malformed(path, lineNo, "a value that is not a number");
      values.push_back(v);
      if (comma == std::string::npos)
        break;
      start = comma + 1;
    }
    if (values.size() < 5)
      malformed(path, lineNo, "fewer than five values (angle, x-origin, y-origin, delta-x, delta-y)");
    OdHatchPatternLine l;
    // Degrees become radians, 45 giving 0.7854; the offset is stored as filed and not turned by
    // the angle.
    l.m_dLineAngle = values[0] * kPi / 180.0;
    l.m_basePoint = OdGePoint2d(values[1], values[2]);
    l.m_patternOffset = OdGeVector2d(values[3], values[4]);
    // Values after the fifth are dashes: 0,0,0,0,1,2,-1 gives 2 and -1, and a line of just five
    // values has none.
    for (size_t i = 5; i < values.size(); ++i)
      l.m_dashes.push_back(values[i]);
    patterns.last().push_back(l);
  }
  finishPattern();
}

namespace
{
OdHatchPatternManagerPtr& currentManager()
{
  static OdHatchPatternManagerPtr s_manager;
  return s_manager;
}
}

OdHatchPatternManager* odDbHatchPatternManager()
{
  OdHatchPatternManagerPtr& m = currentManager();
  // Made on the first request, and again after a null manager was set.
  if (m.isNull())
    m = OdHatchPatternManager::createObject();
  // The holder keeps the reference; a caller that needs the manager after another one is set must
  // hold its own.
  return m.get();
}

void odDbSetHatchPatternManager(OdHatchPatternManager* pManager) { currentManager() = pManager; }
