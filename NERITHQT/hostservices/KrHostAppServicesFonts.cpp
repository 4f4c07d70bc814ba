// Font lookup and substitution: the substitution map of the running
// program, the kit's mapping rules, the file finder and the alternate fonts;
// the user is asked at most once per missing font.
#include "KrHostAppServicesImpl.h"
#include "KrHostMessages.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDialog.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrTTFDatabase.h>
#include <kernel/KrUtils.h>

#include <maker/KrDlgFontStyle.h>

#include <QApplication>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

namespace
{
// Finds the file for a font name and a substitute when there is none. A preferred font comes from
// the map of earlier decisions, a file search or the kit's rules. A substitute comes from the same
// map and rules, then the alternate font variables, and last from the user. Decisions made at
// those last stages go into the map, even an empty one, and both lookups consult it first, so a
// settled name is not asked about again.
const char* const kContext = "CKrHostAppServices";

// The query is made on first use, so it can be set or read at any time in start-up. It belongs to
// the whole program, not to one services object, and an empty one counts as not hidden.
std::function<bool()>& hiddenQuery()
{
  static std::function<bool()> query;
  return query;
}

// False also when there is no application object, so nothing is shown before one exists.
bool onGuiThread()
{
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

CKrString upper(CKrString text) { return text.makeUpper(); }

// A font file searched without reporting a miss.
CKrString findFontFile(OdDbHostAppServices& services, const CKrString& name)
{
  // The hub's search is told not to report a miss, because a font not found here is an ordinary
  // step towards a substitute; the findFile override passes true instead.
  if (CKrSystemServices* hub = GetKrSystemServices())
    return hub->FindFile(name, false, nullptr, OdDbBaseHostAppServices::kFontFile);
  return CKrString(services.OdDbHostAppServices::findFile(name.toOdString(), nullptr,
                                                           OdDbBaseHostAppServices::kFontFile));
}

CKrString fileNameOf(const CKrString& path) { return CKrString(QFileInfo(path.toQString()).fileName()); }

bool batchPlotActive()
{
  // The cast guards programs that run with a core application only, which have no widgets to ask
  // about.
  const QWidget* modal = qobject_cast<QApplication*>(QCoreApplication::instance())
                             ? QApplication::activeModalWidget()
                             : nullptr;
  return modal && modal->objectName() == QLatin1String("CKrDlgBatchPlot");
}
} // namespace

void CKrHostAppServicesImpl::SetHiddenQuery(std::function<bool()> query) { hiddenQuery() = std::move(query); }

// Looks the name up without regard to case, as keys are stored in upper case. True with an empty
// fontFile is a valid answer: it was settled earlier that the font has no substitute. With askKit
// the kit's own mapping is tried for TrueType, SHX and big fonts in turn, and the first non-empty
// answer wins.
bool CKrHostAppServicesImpl::getMappedFont(const CKrString& fontName, CKrString& fontFile, bool askKit)
{
  if (fontName.isEmpty())
    return false;
  const auto it = m_fontMap.find(upper(fontName));
  if (it != m_fontMap.end())
  {
    fontFile = it->second;
    return true;
  }
  if (!askKit)
    return false;
  for (OdFontType type : {kFontTypeTrueType, kFontTypeShx, kFontTypeBig})
  {
    const OdString answer = OdDbHostAppServices::getPreferableFont(fontName.toOdString(), type);
    if (!answer.isEmpty())
    {
      fontFile = CKrString(answer);
      return true;
    }
  }
  return false;
}

// Returns a file name without its folder, or an empty string when nothing suits. For an SHX
// request, fonts/romans becomes romans, then romans.shx, is searched for, and the name of the
// found file is returned.
OdString CKrHostAppServicesImpl::getPreferableFont(const OdString& fontName, OdFontType fontType)
{
  if (fontName.isEmpty())
    return getSubstituteFont(fontName, fontType);
  CKrString mapped;
  // The kit is not asked here, because further down it is asked for the requested type alone.
  if (getMappedFont(CKrString(fontName), mapped, false))
    return mapped.toOdString();
  if (fontType == kFontTypeTrueType)
    return OdString();

  const QFileInfo info(CKrString(fontName).toQString());
  CKrString name(info.fileName());
  QString suffix = info.suffix();
  if (suffix.isEmpty() && (fontType == kFontTypeShx || fontType == kFontTypeShape || fontType == kFontTypeBig))
  {
    name += L".shx";
    suffix = QStringLiteral("shx");
  }
  CKrString answer = findFontFile(*this, name);
  if (!answer.isEmpty())
  {
    // An SHX request never resolves to a TrueType file.
    if (fontType == kFontTypeShx && (suffix.compare(QLatin1String("ttf"), Qt::CaseInsensitive) == 0 ||
                                     suffix.compare(QLatin1String("ttc"), Qt::CaseInsensitive) == 0))
      answer = CKrString();
  }
  else
  {
    // Reached only when the search found nothing. The base class is named so that the call does
    // not return to this method.
    answer = CKrString(OdDbHostAppServices::getPreferableFont(name.toOdString(), fontType));
    if (!answer.isEmpty() && (fontType == kFontTypeShx || fontType == kFontTypeBig))
    {
      const CKrString path = findFontFile(*this, answer);
      // The kit's answer is only a name, so for SHX and big fonts it must exist and prove to be of
      // the right type before it is used.
      if (path.isEmpty() || ValidateFontTypeCached(fontType, path) != CKrUtils::ErrorType::kNoError)
        answer = CKrString();
    }
  }
  return answer.isEmpty() ? OdString() : fileNameOf(answer).toOdString();
}

// Tries the map and the kit's rules, then the alternate font of the type, then the user. An empty
// result means that no substitute is offered.
OdString CKrHostAppServicesImpl::getSubstituteFont(const OdString& fontName, OdFontType fontType)
{
  const CKrString name(fontName);
  CKrString mapped;
  if (getMappedFont(name, mapped, true))
    return mapped.toOdString();
  // An installed TrueType family needs no substitute. Nothing is put in the map, so the check is
  // made again on the next request.
  if (CKrSystemServices* hub = GetKrSystemServices())
    for (const CKrString& family : hub->GetAvailableFonts(CKrSystemServices::kFontTrueType))
      if (family.equalNoCase(name))
        return OdString();
  if (fontType == kFontTypeShx && (name.equalNoCase(L"gdt") || name.equalNoCase(L"gdt.shx")))
    return OdString();

  CKrString alternate;
  switch (fontType)
  {
  case kFontTypeShx:
  case kFontTypeTrueType: alternate = CKrString(getFONTALT()); break;
  case kFontTypeBig: alternate = CKrString(getBIGFONTALT()); break;
  case kFontTypeShape: alternate = CKrString(getSHAPEALT()); break;
  default: break;
  }
  if (!alternate.isEmpty())
  {
    CKrString path = findFontFile(*this, alternate);
    // An alternate named as a TrueType family, or without its suffix.
    const CKrTTFStyle* style = nullptr;
    CKrString resolved;
    // A plain search failed, so the alternate may be a family name. If a style is found its full
    // path is used, otherwise the resolved name is searched for.
    if (path.isEmpty() && (fontType == kFontTypeShx || fontType == kFontTypeTrueType) &&
        CKrUtils::ResolveFontName(alternate, &style, &resolved))
    {
      alternate = resolved;
      path = style ? CKrString(style->m_fullPath) : findFontFile(*this, resolved);
    }
    // An alternate that is missing or of the wrong type is not recorded; the request goes on to
    // the user instead.
    if (!path.isEmpty() && ValidateFontTypeCached(fontType, path) == CKrUtils::ErrorType::kNoError)
      return mapFontFile(name, alternate).toOdString();
  }
  if (fontType == kFontTypeUnknown)
    return OdString();

  const bool hidden = hiddenQuery() && hiddenQuery()();
  CKrString chosen;
  // The tests run from left to right, so the dialog is reached only on the GUI thread, where Qt
  // allows widgets, and not during a batch plot or while the program is hidden.
  if (onGuiThread() && !batchPlotActive() && !hidden && ChooseFont(fontType, name, chosen) && !chosen.isEmpty())
    return mapFontFile(name, chosen).toOdString();
  // Recording the empty choice is what keeps the same font from being asked about again.
  return mapFontFile(name, CKrString()).toOdString();
}

bool CKrHostAppServicesImpl::ChooseFont(OdFontType fontType, const CKrString& fontName, CKrString& chosen)
{
  // Nobody to ask where no dialog can be seen.
  if (!CKrDialog::HasTestAnswerer() && CKrMessageBox::hasNoScreen())
    return false;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  CKrDlgFontStyle dialog(int(fontType), fontName, frame ? frame->GetQWidget() : nullptr);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  // Accepting the dialog without a font counts as no choice.
  chosen = dialog.GetFont();
  return !chosen.isEmpty();
}

// Every decision is recorded here under the upper-case name, replacing an earlier one. The message
// is written only for a real substitute, with the hub present and on the GUI thread.
CKrString CKrHostAppServicesImpl::mapFontFile(const CKrString& fontName, const CKrString& substitute)
{
  m_fontMap[upper(fontName)] = substitute;
  if (GetKrSystemServices() && onGuiThread() && !substitute.isEmpty())
    KrHostWriteLine(QCoreApplication::translate(kContext, "Substituting [%1] for [%2]")
                        .arg(substitute.toQString(), fontName.toQString()));
  return substitute;
}

// Checks a file once for each pair of type and path. The type is part of the key because one file
// may pass as one type and fail as another.
int CKrHostAppServicesImpl::ValidateFontTypeCached(OdFontType type, const CKrString& path)
{
  const auto key = std::make_pair(int(type), path);
  const auto it = m_fontTypeCache.find(key);
  if (it != m_fontTypeCache.end())
    return it->second;
  const int verdict = CKrUtils::ValidateFontType(int(type), path);
  m_fontTypeCache.emplace(key, verdict);
  return verdict;
}

OdString CKrHostAppServicesImpl::getFontMapFileName() const
{
  const OdString fontMap = getFONTMAP();
  if (fontMap.isEmpty())
    return OdString();
  // findFile is not const while this method is, hence the cast.
  return const_cast<CKrHostAppServicesImpl*>(this)->findFile(fontMap, nullptr, kFontMapFile);
}

OdString CKrHostAppServicesImpl::getAlternateFontName() const { return getFONTALT(); }

bool CKrHostAppServicesImpl::ttfFileNameByDescriptor(const OdTtfDescriptor& description, OdString& fileName)
{
  // The kernel's TrueType font database answers once it is loaded; before
  // that, the kit's lookup by the descriptor's file name.
  const CKrTTFDatabase* fonts = CKrTTFDatabase::instance();
  if (!fonts)
    return OdDbHostAppServices::ttfFileNameByDescriptor(description, fileName);
  // Once the database is loaded its answer is final: a miss returns false and leaves fileName as
  // it was, without asking the kit.
  const CKrTTFStyle* style = fonts->findByDescriptor(description, false);
  if (!style)
    return false;
  fileName = style->m_fullPath;
  return true;
}
