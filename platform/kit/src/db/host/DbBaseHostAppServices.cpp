// The kit's defaults of the host services: file finding, fonts, progress,
// undo storage, product texts and warnings.
#include <kit/DbBaseHostAppServices.h>
#include <kit/DbDatabase.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <cwctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbBaseHostAppServices, OdRxObject)

namespace
{
typedef OdDbBaseHostAppServices::FindFileHint Hint;

// Names pass through UTF-8 in both directions, so letters outside the platform's narrow code page
// survive the way to a path and back.
fs::path toPath(const OdString& text) { return fs::u8path(text.toUtf8()); }

OdString fromPath(const fs::path& path) { return OdString::fromUtf8(path.u8string()); }

// Works one wchar_t at a time under the current C locale, so the length stays the same; a letter
// whose capital would need two characters is not expanded.
std::wstring upper(std::wstring text)
{
  for (wchar_t& c : text)
    c = wchar_t(std::towupper(c));
  return text;
}

// The suffix a name without one gets for the hint, or null.
const char* hintSuffix(Hint hint)
{
  // A hint without a case of its own, kDefault among them, gives null, and findFile then leaves
  // the name as it was given.
  switch (hint)
  {
  case OdDbBaseHostAppServices::kFontFile:
  case OdDbBaseHostAppServices::kCompiledShapeFile: return ".shx";
  case OdDbBaseHostAppServices::kTrueTypeFontFile: return ".ttf";
  case OdDbBaseHostAppServices::kPatternFile: return ".pat";
  case OdDbBaseHostAppServices::kFontMapFile: return ".fmp";
  default: return nullptr;
  }
}

bool acceptable(const fs::path& path, bool filesOnly)
{
  // The error_code form keeps an unreadable path from throwing: such a candidate counts as absent
  // and the search goes on to the next one. Links are followed, so a link to a regular file passes
  // as a regular file.
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status))
    return false;
  return !filesOnly || fs::is_regular_file(status);
}

// Replaces the candidate by the entry of its folder whose name equals the
// candidate's in any letter case; false when there is none.
bool matchNoCase(fs::path& candidate, bool filesOnly)
{
  // A bare name has an empty parent path, which cannot be listed as a folder; "." stands for the
  // current one.
  fs::path folder = candidate.parent_path();
  if (folder.empty())
    folder = ".";
  // Only the last part of the path is compared without regard to case. The folders before it must
  // be spelled as the file system has them.
  const std::wstring wanted = upper(candidate.filename().wstring());
  std::error_code ec;
  // A folder that cannot be opened, or fails midway, ends the loop through ec and the answer is
  // false. Where several entries differ only in case, the first one listed wins, and the listing
  // order is not specified.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
  {
    if (upper(it->path().filename().wstring()) == wanted && acceptable(it->path(), filesOnly))
    {
      candidate = it->path();
      return true;
    }
  }
  return false;
}

OdString absoluteText(const fs::path& path)
{
  // If the absolute path cannot be formed, the path is used as given. The clean-up works on the
  // text alone: "/a/b/../c.shx" becomes "/a/c.shx" without looking at links on disk.
  std::error_code ec;
  fs::path full = fs::absolute(path, ec);
  return fromPath((ec ? path : full).lexically_normal());
}

// The folders a relative name is looked for in: the drawing's, then the current one.
std::vector<fs::path> searchFolders(const OdRxObject* pHintObject)
{
  std::vector<fs::path> folders;
  // A hint object that is not a database, or a database without a file name, adds no folder, which
  // leaves just the current one.
  OdDbDatabasePtr db = OdDbDatabase::cast(pHintObject);
  if (!db.isNull())
  {
    const OdString drawing = db->getFilename();
    if (!drawing.isEmpty())
    {
      // A drawing name without a folder part is taken to lie in the current folder. That folder
      // then stands in the list twice, which costs a repeated test but changes no result.
      fs::path folder = toPath(drawing).parent_path();
      std::error_code ec;
      if (folder.empty())
        folder = fs::current_path(ec);
      if (!folder.empty())
        folders.push_back(folder);
    }
  }
  std::error_code ec;
  fs::path current = fs::current_path(ec);
  if (!ec)
    folders.push_back(current);
  return folders;
}
} // namespace

OdDbHostAppProgressMeter::~OdDbHostAppProgressMeter() = default;
void OdDbHostAppProgressMeter::start(const OdString&) {}
void OdDbHostAppProgressMeter::stop() {}
void OdDbHostAppProgressMeter::meterProgress() {}
void OdDbHostAppProgressMeter::setLimit(int) {}

OdDbBaseHostAppServices::OdDbBaseHostAppServices() = default;
OdDbBaseHostAppServices::~OdDbBaseHostAppServices() = default;

// Builds the candidates in order of preference and goes through them twice, first with the exact
// names, then ignoring case. An exact match in the last folder therefore beats a match by case in
// the first. The result is an absolute path, or an empty string when nothing fits.
OdString OdDbBaseHostAppServices::findFile(const OdString& fileName, const OdRxObject* pHintObject, FindFileHint hint)
{
  if (fileName.isEmpty())
    return OdString();
  fs::path name = toPath(fileName);
  if (name.filename().empty())
    return OdString(); // a folder path names no file
  // With kFontFile "simplex" becomes "simplex.shx", while "simplex.v2" already counts as having an
  // extension and is looked for unchanged.
  if (const char* suffix = hintSuffix(hint))
    if (!name.has_extension())
      name += suffix;
  // Under kDefault a folder is an acceptable find too; any other hint takes regular files only.
  const bool filesOnly = hint != kDefault;

  // For the image "img/p.png" of the drawing "/work/a.dwg", with "/home" as current folder, the
  // order is "/work/img/p.png", "/home/img/p.png", "/work/p.png", "/home/p.png".
  std::vector<fs::path> candidates;
  const std::vector<fs::path> folders = searchFolders(pHintObject);
  if (name.is_absolute())
    candidates.push_back(name);
  else
    for (const fs::path& folder : folders)
      candidates.push_back(folder / name);
  // Images and references keep the path they were attached with; a drawing
  // moved with them finds them beside it.
  if ((hint == kEmbeddedImageFile || hint == kXRefDrawing) && name.has_parent_path())
    for (const fs::path& folder : folders)
      candidates.push_back(folder / name.filename());

  for (const fs::path& candidate : candidates)
    if (acceptable(candidate, filesOnly))
      return absoluteText(candidate);
  // The loop takes a copy because matchNoCase rewrites its argument to the spelling found on disk.
  for (fs::path candidate : candidates)
    if (matchNoCase(candidate, filesOnly))
      return absoluteText(candidate);
  return OdString();
}

OdDbHostAppProgressMeter* OdDbBaseHostAppServices::newProgressMeter() { return new OdDbHostAppProgressMeter; }

// Pairs with newProgressMeter, which allocates with new; a meter obtained in another way must not
// be released here.
void OdDbBaseHostAppServices::releaseProgressMeter(OdDbHostAppProgressMeter* pMeter) { delete pMeter; }

const OdString OdDbBaseHostAppServices::program() { return OdString(L"Drawing Kit"); }
const OdString OdDbBaseHostAppServices::product() { return OdString(L"Drawing Kit"); }
const OdString OdDbBaseHostAppServices::companyName() { return OdString(); }
const OdString OdDbBaseHostAppServices::releaseMajorMinorString() { return OdString(L"1.0"); }
int OdDbBaseHostAppServices::releaseMajorVersion() { return 1; }
int OdDbBaseHostAppServices::releaseMinorVersion() { return 0; }
const OdString OdDbBaseHostAppServices::versionString() { return OdString(L"1.0.0"); }

// The short forms pass a null group and the error code forms turn the code into text first, so
// each of these calls ends in the overload that takes a group and a text, which drops the message
// here.
void OdDbBaseHostAppServices::warning(const OdString& message) { warning(nullptr, message); }
void OdDbBaseHostAppServices::warning(const char*, const OdString&) {}
void OdDbBaseHostAppServices::warning(OdResult warningOb) { warning(nullptr, warningOb); }
void OdDbBaseHostAppServices::warning(const char* warnVisGroup, OdResult warningOb)
{
  warning(warnVisGroup, getErrorDescription(unsigned(warningOb)));
}

OdString OdDbBaseHostAppServices::getErrorDescription(unsigned int errorCode)
{
  // The OdError is built only to look up its description; it is not thrown.
  return OdError(OdResult(errorCode)).description();
}

OdString OdDbBaseHostAppServices::formatMessage(unsigned int formatId, va_list* argList)
{
  return odSystemServices()->formatMessage(formatId, argList);
}

OdDbUndoControllerPtr OdDbBaseHostAppServices::newUndoController() { return OdDbMemoryUndoController::createObject(); }

OdStreamBufPtr OdDbBaseHostAppServices::newUndoStream()
{
  return OdStreamBufPtr(OdRxObjectImpl<OdMemoryStream>::createObject());
}

void OdDbBaseHostAppServices::auditPrintReport(OdAuditInfo*, const OdString&, int) const {}

// On false the caller's fileName is left untouched. No drawing is passed to findFile, so a
// relative name is not looked for beside a drawing.
bool OdDbBaseHostAppServices::ttfFileNameByDescriptor(const OdTtfDescriptor& description, OdString& fileName)
{
  if (description.fileName().isEmpty())
    return false;
  const OdString found = findFile(description.fileName(), nullptr, kTrueTypeFontFile);
  if (found.isEmpty())
    return false;
  fileName = found;
  return true;
}

// An empty name means there is no alternate font, and getSubstituteFont then offers nothing.
// OdDbHostAppServices answers with FONTALT instead.
OdString OdDbBaseHostAppServices::getAlternateFontName() const { return OdString(); }

OdString OdDbBaseHostAppServices::getFontMapFileName() const { return OdString(); }

OdString OdDbBaseHostAppServices::getPreferableFont(const OdString& fontName, OdFontType fontType)
{
  if (fontName.isEmpty())
    return OdString();
  // The folder of the request is dropped, so "fonts/romans.shx" is looked for as "romans.shx". The
  // answer is a bare name as well, in the spelling of the file found: "ROMANS" can come back as
  // "romans.shx".
  const fs::path bare = toPath(fontName).filename();
  const bool trueType = fontType == kFontTypeTrueType;
  const OdString found = findFile(fromPath(bare), nullptr, trueType ? kTrueTypeFontFile : kFontFile);
  if (found.isEmpty())
    return OdString();
  const fs::path file = toPath(found).filename();
  // The suffix is tested on the file found, because findFile keeps an extension the request
  // already had: "arial.ttf" asked for as an SHX font would otherwise be returned.
  const std::wstring suffix = upper(file.extension().wstring());
  if (!trueType && (suffix == L".TTF" || suffix == L".TTC"))
    return OdString(); // an SHX request never resolves to a TrueType file
  return fromPath(file);
}

OdString OdDbBaseHostAppServices::getSubstituteFont(const OdString&, OdFontType fontType)
{
  if (fontType != kFontTypeShx && fontType != kFontTypeTrueType)
    return OdString();
  // The alternate counts only if its file can be found, and it is looked for as an SHX font even
  // when a TrueType font was asked for. What is returned is the name as set, not the path found.
  const OdString alternate = getAlternateFontName();
  if (alternate.isEmpty() || findFile(alternate, nullptr, kFontFile).isEmpty())
    return OdString();
  return alternate;
}

OdGsDevice* OdDbBaseHostAppServices::gsBitmapDevice(OdRxObject*, OdRxObject*, OdUInt32) { return nullptr; }

OdInt16 OdDbBaseHostAppServices::getMtMode() const { return 0; }
