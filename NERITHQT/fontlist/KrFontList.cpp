/*
 * Collects font names in two passes, shape files from the current profile's folders first and
 * TrueType families after them, each pass run only when the requested type includes it. A missing
 * profile or font database leaves its part out without an error.
 */
#include "fontlist/KrFontList.h"

#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrTTFDatabase.h>

#include <QDir>
#include <QStringList>

#include <algorithm>

std::vector<CKrString> CKrFontList::GetAvailableFonts(CKrSystemServices::_FontType type) const
{
  std::vector<CKrString> fonts;
  if (type == CKrSystemServices::kFontAll || type == CKrSystemServices::kFontShape)
  {
    CKrProfile* profile = m_profiles.ProfileGetCurrent();
    CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
    if (files)
    {
      // Sorting is done within one folder, so the order of the folders comes before the names, and
      // a file present in two folders is listed twice.
      for (const CKrString& folder : files->GetFontsPath())
      {
        // Name filters match without regard to case; the order is by name, case-sensitive.
        QStringList names = QDir(folder.toQString()).entryList(QStringList() << QStringLiteral("*.shx"), QDir::Files,
                                                   QDir::NoSort);
        std::sort(names.begin(), names.end());
        for (const QString& name : names)
          fonts.push_back(name);
      }
    }
  }
  // The TrueType families, in the font database's order.
  const CKrTTFDatabase* database = CKrTTFDatabase::instance();
  if (database && (type == CKrSystemServices::kFontAll || type == CKrSystemServices::kFontTrueType))
  {
    for (const CKrString& family : database->getFamilyNames())
      fonts.push_back(family);
  }
  return fonts;
}
