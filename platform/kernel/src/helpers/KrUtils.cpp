/*
 * Shared helpers that read the environment and user account, keep three process-wide paths, check
 * names and font files, and turn result buffers into text. Font lookup asks the font database
 * first and then searches for files through the system services. Values are printed in drawing
 * units only through a formatter handed in by the caller; otherwise numbers take their shortest
 * exact form.
 */
#include <kernel/KrDatabase.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrLanguageManager.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrTTFDatabase.h>
#include <kernel/KrUnitsFormatter.h>
#include <kernel/KrUtils.h>

#include <kit/DbBaseHostAppServices.h>
#include <kit/DbSymbolTableRecord.h>
#include <kit/DxfCode.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
struct Folders
{
  CKrString applicationDir;
  CKrString applicationFile;
  CKrString workingDir;
};

Folders& folders()
{
  // Built on first use, so the setters work whenever they are called during start-up. Only they
  // fill the paths.
  static Folders f;
  return f;
}

// The shortest decimal that reads back as the same double; very large and
// very small magnitudes take the exponent form.
CKrString plainReal(double value)
{
  const double magnitude = std::fabs(value);
  // Zero is left out, as its magnitude would otherwise fall under the small limit. 0.1 stays
  // "0.1", while 1e20 takes an exponent.
  const bool exponent = std::isfinite(value) && value != 0.0 && (magnitude >= 1e15 || magnitude < 1e-5);
  QString text = QString::number(value == 0.0 ? 0.0 : value, exponent ? 'g' : 'f', QLocale::FloatingPointShortest);
  return CKrString(text);
}
}

// An unset variable and one set to nothing both return an empty string; only found tells them
// apart. A null or empty name counts as not found.
std::string CKrUtilsBase::getenvA(const char* name, bool* found)
{
  const char* value = name && *name ? std::getenv(name) : nullptr;
  if (found)
    *found = value != nullptr;
  return value ? std::string(value) : std::string();
}

CKrString CKrUtilsBase::getenvW(const wchar_t* name, bool* found)
{
  return getenv(CKrString(name), found);
}

CKrString CKrUtilsBase::getenv(const CKrString& name, bool* found)
{
  return CKrString(getenvA(name.ansi_str().c_str(), found));
}

CKrString CKrUtilsBase::getUserName()
{
  // The account of the effective user id comes first; the environment, which a caller can change,
  // is used only when that gives no name.
  if (const passwd* pw = ::getpwuid(::geteuid()))
    if (pw->pw_name && *pw->pw_name)
      return CKrString(pw->pw_name);
  for (const char* var : {"USER", "LOGNAME"})
  {
    std::string v = getenvA(var);
    if (!v.empty())
      return CKrString(v);
  }
  return CKrString();
}

bool CKrUtils::IsValidXRefName(const CKrString& name)
{
  const OdString text(name.c_str());
  // find gives a negative index when the character is absent. Names with "*", such as "*U1", are
  // refused before the general symbol name rules; IsValidBlockName also refuses "|".
  return text.find(L'*') < 0 && OdDbSymbolTableRecord::isValidName(text);
}

bool CKrUtils::IsValidBlockName(const CKrString& name)
{
  return OdString(name.c_str()).find(L'|') < 0 && IsValidXRefName(name);
}

CKrString CKrUtils::applicationDirPath() { return folders().applicationDir; }
CKrString CKrUtils::applicationFilePath() { return folders().applicationFile; }
CKrString CKrUtils::workingDirPath() { return folders().workingDir; }
void CKrUtils::SetApplicationDirPath(const CKrString& path) { folders().applicationDir = path; }
void CKrUtils::SetApplicationFilePath(const CKrString& path) { folders().applicationFile = path; }
void CKrUtils::SetWorkingDirPath(const CKrString& path) { folders().workingDir = path; }

CKrLanguageManager* CKrUtils::GetLanguageManager()
{
  // One manager for the whole process, built on the first call; callers must not delete it.
  static CKrLanguageManager manager;
  return &manager;
}

OdBinaryData CKrUtils::ConvertToBinaryData(const QByteArray& bytes)
{
  OdBinaryData data;
  data.vector().assign(reinterpret_cast<const OdUInt8*>(bytes.constData()),
                       reinterpret_cast<const OdUInt8*>(bytes.constData()) + bytes.size());
  return data;
}

QByteArray CKrUtils::ConvertToByteArray(const OdBinaryData& data)
{
  // The array gets its own copy of the bytes, so data may change or go away afterwards.
  return QByteArray(reinterpret_cast<const char*>(data.getPtr()), int(data.size()));
}

CKrUtils::ErrorType::Type CKrUtils::ValidateFontType(int fontType, const CKrString& path)
{
  QFile file(path.toQString());
  if (path.isEmpty() || !QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
    return ErrorType::kFileNotReadable;
  // A compiled shape file names its kind in its first line; a TrueType or
  // OpenType file starts with its version tag.
  const QByteArray head = file.read(32);
  // The text up to the first carriage return is searched, or all the bytes read if there is none.
  // The blanks around each keyword below belong to the match.
  const QByteArray line = head.left(head.indexOf('\r') < 0 ? head.size() : head.indexOf('\r')).toLower();
  const bool shapes = line.contains(" shapes ");
  const bool unifont = line.contains(" unifont ");
  const bool bigfont = line.contains(" bigfont ");
  const QByteArray tag = head.left(4);
  // The length is given because the tag contains zero bytes: as a plain C string it would end at
  // the first one.
  const bool trueType = tag == QByteArray("\0\1\0\0", 4) || tag == "true" || tag == "ttcf" || tag == "OTTO";
  bool matches = true;
  // Type 1 takes either shape kind and type 3 only "shapes". A type outside 1 to 4 asks no more
  // than that the file can be read.
  switch (fontType)
  {
  case 1: matches = shapes || unifont; break;
  case 2: matches = trueType; break;
  case 3: matches = shapes; break;
  case 4: matches = bigfont; break;
  default: break;
  }
  return matches ? ErrorType::kNoError : ErrorType::kWrongFontType;
}

namespace
{
// The regular face of a family, else its first.
const CKrTTFStyle* regularFace(const std::vector<const CKrTTFStyle*>& faces)
{
  // Null entries are skipped here, but the fallback may still return one; ResolveFontName then
  // goes on as if no face was found.
  for (const CKrTTFStyle* face : faces)
    if (face && !face->m_bold && !face->m_italic)
      return face;
  return faces.empty() ? nullptr : faces.front();
}
} // namespace

bool CKrUtils::ResolveFontName(const CKrString& name, const CKrTTFStyle** style, CKrString* resolved)
{
  if (name.isEmpty())
    return false;
  if (const CKrTTFDatabase* fonts = CKrTTFDatabase::instance())
    if (const CKrTTFStyle* face = regularFace(fonts->getFamily(name)))
    {
      if (style)
        *style = face;
      if (resolved)
        *resolved = CKrString(face->m_fileName);
      return true;
    }
  CKrSystemServices* hub = GetKrSystemServices();
  // A name that has a suffix is never searched as a file, so it resolves only if the font database
  // knows it as a family.
  if (!hub || !QFileInfo(name.toQString()).suffix().isEmpty())
    return false;
  // ".shx" wins when both files exist. A null style together with a true result tells the caller
  // that a file matched and not a face; resolved is then the name with its suffix, not the path
  // found.
  for (const wchar_t* suffix : {L".shx", L".ttf"})
  {
    CKrString file = name;
    file += suffix;
    if (hub->FindFile(file, false, nullptr, OdDbBaseHostAppServices::kFontFile).isEmpty())
      continue;
    if (style)
      *style = nullptr;
    if (resolved)
      *resolved = file;
    return true;
  }
  return false;
}

bool CKrUtils::IsModelModeActive(const OdDbDatabase* database)
{
  if (!database || database->getTILEMODE())
    return true;
  const CKrDatabase* drawing = dynamic_cast<const CKrDatabase*>(database);
  // In a layout, viewport 1 is the paper itself, so only a higher number means that work goes on
  // in model space through a viewport.
  return drawing && drawing->getCVPORT() > 1;
}

CKrString CKrUtils::ConvertToString(const OdResBufPtr& value, CKrUnitsFormatter* formatter, int format)
{
  if (value.isNull())
    return CKrString();
  const int type = value->restype();
  // Any format other than 0 ignores the formatter and gives plain numbers, angles in raw radians
  // included.
  CKrUnitsFormatter* units = format == 0 ? formatter : nullptr;
  const auto real = [units](double v) { return units ? units->FormatLinear(v) : plainReal(v); };
  // Angles and 2D points are picked out by their own codes before the general type lookup; an
  // angle must not reach the branch for reals, which would format it as a length.
  if (type == OdResBuf::kRtAngle)
    return units ? units->FormatAngle(value->getDouble()) : plainReal(value->getDouble());
  if (type == OdResBuf::kRtPoint2d)
  {
    const OdGePoint2d p = value->getPoint2d();
    return real(p.x) + L"," + real(p.y);
  }
  const OdDxfCode::Type kind = OdDxfCode::_getType(type);
  if (kind == OdDxfCode::Point)
  {
    const OdGePoint3d& p = value->getPoint3d();
    return real(p.x) + L"," + real(p.y) + L"," + real(p.z);
  }
  if (OdDxfCode::isRealType(kind))
    return real(value->getDouble());
  if (OdDxfCode::isIntegerType(kind))
    return CKrString(std::to_wstring(value->getInt64()));
  if (OdDxfCode::isTextType(kind))
    return CKrString(value->getString());
  return CKrString();
}

CKrString CKrUtils::quoteString(const CKrString& text, bool html)
{
  CKrString inner(text);
  // Encoding works on a copy and before the asterisks are added, so text stays as it was and the
  // marks are not encoded: "ab" becomes "*ab*".
  if (html)
    inner.EncodeHTML();
  return L"*" + inner + L"*";
}
