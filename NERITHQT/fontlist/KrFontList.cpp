#include "fontlist/KrFontList.h"

#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>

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
  // TrueType families come from the kernel's font database once it exists.
  return fonts;
}
