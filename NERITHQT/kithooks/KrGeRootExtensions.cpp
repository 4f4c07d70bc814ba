// The geometry, database-root and root hooks.
#include "KrDDExtensionImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCurvesHelper.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrReactors.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrTTFDatabase.h>

#include <kit/DbBaseHostAppServices.h>
#include <kit/GeEllipArc2d.h>
#include <kit/GeEllipArc3d.h>
#include <kit/OdError.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <boost/math/constants/constants.hpp>
#include <boost/math/policies/error_handling.hpp>
#include <boost/math/special_functions/ellint_2.hpp>

#include <cfloat>
#include <cmath>

// --- Geometry hook ---

namespace
{
// E(phi, k) in extended precision, as a double.
double ellint2(long double k, long double phi)
{
  // Boost takes the modulus k first and the angle second, the reverse of the written form E(phi,
  // k).
  const long double value = boost::math::ellint_2(k, phi);
  // The comparison is made in long double, before narrowing, because a value beyond DBL_MAX cannot
  // be converted to double meaningfully. Boost's default policy reports the overflow by throwing.
  if (std::fabs(value) > DBL_MAX)
    return boost::math::policies::raise_overflow_error<double>("boost::math::ellint_2<%1%>(%1%,%1%)", nullptr,
                                                               boost::math::policies::policy<>());
  return double(value);
}
}

// Arc length between the start and end angles, which are parameters of the ellipse. It is the
// larger radius times a difference of two elliptic integrals of the second kind; taking the larger
// one keeps k between 0 and 1.
double CKrGeExtensionImpl::ellipsePerimeter(const OdGeEllipArc3d& arc)
{
  double a = std::fabs(arc.majorRadius());
  double b = std::fabs(arc.minorRadius());
  const double s = arc.startAng();
  const double e = arc.endAng();
  // Two zero radii would lead to 0/0 below. A single zero radius gives k = 1: a = 3, b = 0 from 0
  // to pi yields 6, the length of the flat segment.
  if (a == 0.0 && b == 0.0)
    return 0.0;
  const double halfPi = boost::math::constants::half_pi<double>();
  if (b > a)
  {
    // The speed is b sqrt(1 - k^2 sin^2 t) with k^2 = 1 - a^2/b^2.
    const long double k = std::sqrt(1.0L - (long double)a * a / ((long double)b * b));
    return b * std::fabs(ellint2(k, e) - ellint2(k, s));
  }
  // Here the speed is a sqrt(1 - k^2 cos^2 t). Replacing t by pi/2 - t turns the cosine into the
  // sine that E expects, hence the shifted angles. For a circle of radius 2, k is 0 and E(phi) =
  // phi, so 0 to pi gives 2 * |-pi/2 - pi/2| = 2 pi.
  const long double k = std::sqrt(1.0L - (long double)b * b / ((long double)a * a));
  return a * std::fabs(ellint2(k, halfPi - e) - ellint2(k, halfPi - s));
}

bool CKrGeExtensionImpl::getClosestPointTo(const OdGeEllipArc3d& arc, const OdGePoint3d& point, OdGePoint3d& closest,
                                           const OdGeTol& tol)
{
  return KrCurvesHelper::GetClosestPointTo(arc, KrIntersect::ExtendPoint, point, closest, tol, nullptr);
}

bool CKrGeExtensionImpl::getClosestPointTo(const OdGeEllipArc2d& arc, const OdGePoint2d& point, OdGePoint2d& closest,
                                           const OdGeTol& tol)
{
  return KrCurvesHelper::GetClosestPointTo(arc, KrIntersect::ExtendPoint, point, closest, tol, nullptr);
}

// --- Database root hook ---

namespace
{
// The suffix must be exactly four characters long, dot included, because four characters are cut
// from the text. A shorter text is compared as empty and does not match.
bool endsWithNoCase(const OdString& text, const wchar_t* suffix)
{
  const OdString tail = text.getLength() >= 4 ? text.right(4) : OdString();
  return tail.iCompare(suffix) == 0;
}
}

// Position of the font inside a TrueType collection. 0 is also the answer for other files, a
// missing font database and a font that is not found, so it does not prove a match.
int CKrDbRootExtensionImpl::getTTCFontIndex(const OdString& fontFile, const OdTtfDescriptor& descriptor)
{
  if (!endsWithNoCase(fontFile, L".TTC"))
    return 0;
  const CKrTTFDatabase* pFonts = CKrTTFDatabase::instance();
  if (!pFonts)
    return 0;
  // The descriptor alone may lead to a style from another file, whose index would mean nothing in
  // this one. Hence the isFromFile() test, and a second search with the file name filled in.
  const CKrTTFStyle* pStyle = pFonts->findByDescriptor(descriptor, true);
  if (pStyle && pStyle->isFromFile(fontFile))
    return pStyle->m_collectionIndex;
  OdTtfDescriptor inFile(descriptor);
  inFile.setFileName(fontFile);
  pStyle = pFonts->findByDescriptor(inFile, true);
  return pStyle && pStyle->isFromFile(fontFile) ? pStyle->m_collectionIndex : 0;
}

// found and fontPath are written only on success; on false both keep their old values.
bool CKrDbRootExtensionImpl::findTrueTypeFont(const OdTtfDescriptor& asked, OdTtfDescriptor& found, OdString& fontPath)
{
  const CKrTTFDatabase* pFonts = CKrTTFDatabase::instance();
  if (!pFonts)
    return false;
  const CKrTTFStyle* pStyle = pFonts->findByDescriptor(asked, false);
  if (!pStyle)
  {
    // Without a typeface, the file name names the family.
    const OdString& file = asked.fileName();
    // The fallback is for requests by file name alone. A typeface that was asked for and not found
    // is a failure, not a reason to guess from the file.
    if (!asked.typeface().isEmpty() || file.isEmpty())
      return false;
    OdString typeface;
    // "arial" is used as it stands, "arial.ttf" becomes "arial", and a name with a dot but another
    // ending, such as "arial.shx", is refused.
    if (file.find(L'.') < 0)
      typeface = file;
    else if (endsWithNoCase(file, L".TTF") || endsWithNoCase(file, L".TTC"))
      typeface = file.left(file.getLength() - 4);
    else
      return false;
    OdTtfDescriptor byFile;
    byFile.setFlags(asked.flags());
    byFile.setFileName(file);
    byFile.setTypeface(typeface);
    pStyle = pFonts->findByDescriptor(byFile, false);
    if (!pStyle)
      return false;
  }
  // Must be read before found is written: both parameters may be the same object, and
  // setTypeface() would then make the answer always true.
  const bool hadTypeface = !asked.typeface().isEmpty();
  if (&found != &asked)
    found = asked;
  found.setTypeface(pStyle->m_typeface);
  found.setFileName(pStyle->m_fileName);
  if (!hadTypeface)
  {
    // Without a typeface in the request, the style found decides bold, italic and the low byte of
    // the flags. With one, the caller's flags are kept as asked.
    OdUInt32 flags = found.flags();
    flags = pStyle->m_bold ? (flags | OdTtfDescriptor::kBold) : (flags & ~OdUInt32(OdTtfDescriptor::kBold));
    flags = pStyle->m_italic ? (flags | OdTtfDescriptor::kItalic) : (flags & ~OdUInt32(OdTtfDescriptor::kItalic));
    flags = (flags & ~OdUInt32(0xFF)) | pStyle->m_pitchAndFamily;
    found.setFlags(flags);
  }
  fontPath = pStyle->m_fullPath;
  return true;
}

bool CKrDbRootExtensionImpl::drawText(OdGiCommonDraw*, const OdGePoint3d&, const OdChar*, OdInt32,
                                      const OdGiTextStyle*, OdUInt32)
{
  return false;
}

bool CKrDbRootExtensionImpl::drawText(OdGiConveyorGeometry*, const OdGePoint3d&, const OdGeVector3d&,
                                      const OdGeVector3d&, const OdChar*, OdInt32, bool, const OdGiTextStyle*,
                                      const OdGeVector3d*)
{
  return false;
}

void* CKrDbRootExtensionImpl::GetKrTextEngine() { return nullptr; }

OdFont* CKrDbRootExtensionImpl::GetFallbackFont(OdTtfFontsCache*, const OdChar*, OdInt32) { return nullptr; }

const OdTtfDescriptor& CKrDbRootExtensionImpl::GetFallbackFont(OdFont*, OdFont*, const OdChar*, OdInt32, bool)
{
  // Static because a reference is returned, which must stay valid after the call.
  static const OdTtfDescriptor defaultOdTtfDescriptor;
  return defaultOdTtfDescriptor;
}

// --- Root hook ---

bool CKrRootExtensionImpl::IsVeto(const OdEdCommandStackReactorArray& reactors)
{
  return CKrEditorReactor::IsVeto(reactors);
}

bool CKrRootExtensionImpl::AllowVeto(const OdEdCommandStackReactorArray& reactors)
{
  return CKrEditorReactor::AllowVeto(reactors);
}

void CKrRootExtensionImpl::ExceptionCallback(const OdError* pError, const char* file, const char* line)
{
  // An error object that carries eOk is not worth a record.
  if (!pError || pError->code() == eOk)
    return;
  const OdString description = pError->description();
  // The byte array is a named local so that constData() stays valid throughout the call below.
  const QByteArray text =
    QString::fromWCharArray(description.c_str(), description.getLength()).toLocal8Bit();
  ExceptionCallback(text.constData(), file, line);
}

QString CKrRootExtensionImpl::ExceptionLogPath()
{
  QString folder;
  // Each step of the chain may be null, and the folder then stays empty. An empty folder, for this
  // or another reason, leads to the user's local application data.
  if (CKrSystemServices* pHub = GetKrSystemServices())
    if (CKrProfileManager* pProfiles = pHub->GetKrProfileManager())
      if (CKrProfile* pProfile = pProfiles->ProfileGetCurrent())
        if (CKrSystemFiles* pFiles = pProfile->GetSystemFiles())
          folder = pFiles->GetLogFilePath().toQString();
  if (folder.isEmpty())
    folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  return QDir(folder).filePath(QStringLiteral("vire_exceptions.log"));
}

namespace
{
// One record stays one line.
QString field(const char* text)
{
  // Each break character becomes one space, so "a\r\nb" turns into "a", two spaces and "b".
  QString value = QString::fromLocal8Bit(text);
  value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return value;
}
}

void CKrRootExtensionImpl::ExceptionCallback(const char* description, const char* file, const char* line)
{
  if (!description)
    return;
  // The kit is already handling an exception: nothing may escape from here.
  try
  {
    // A failure to write the record is swallowed by the catch below, so a lost record leaves no
    // trace.
    appendRecord(description, file, line);
  }
  catch (...)
  {
  }
}

void CKrRootExtensionImpl::appendRecord(const char* description, const char* file, const char* line)
{
  CKrSystemServices* pHub = GetKrSystemServices();
  CKrHostAppServices* pServices = pHub ? pHub->GetHostAppServices() : nullptr;
  // Logging is on only while bit 64 of DEBUGMODE is set: 64 and 65 write a record, 63 does not.
  // Without the host services nothing is written either.
  if (!pServices || !(pServices->getDEBUGMODE() & 64))
    return;
  // Fields are separated by tabs, in the order time, file, line, description. File and line are
  // left out when null, so the number of fields varies.
  QString record = QDateTime::currentDateTime().toString(Qt::TextDate);
  if (file)
    record += QLatin1Char('\t') + QStringLiteral("File %1").arg(field(file));
  if (line)
    record += QLatin1Char('\t') + QStringLiteral("Line %1").arg(field(line));
  record += QLatin1Char('\t') + field(description) + QLatin1Char('\n');

  const QString path = ExceptionLogPath();
  // Opening the file does not create missing folders, so the path is made first.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile log(path);
  // Append keeps the earlier records, and a file that cannot be opened drops this one silently.
  if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
    return;
  log.write(record.toLocal8Bit());
}
