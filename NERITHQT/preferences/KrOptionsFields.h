// The fields of the OPTIONS dialog's pages, bound to the preference groups,
// the file locations and the variables they show.
#pragma once

#include "preferences/KrSettingsPage.h"

#include <vector>

class CKrPreferences;
class CKrSystemFiles;

namespace KrOptionsFields
{
std::vector<CKrSettingField> Display(CKrPreferences* preferences);
std::vector<CKrSettingField> CommandWindow(CKrPreferences* preferences);
std::vector<CKrSettingField> Files(CKrSystemFiles* files);
std::vector<CKrSettingField> OpenAndSave(CKrPreferences* preferences);
std::vector<CKrSettingField> Selection(CKrPreferences* preferences);
std::vector<CKrSettingField> Drafting(CKrPreferences* preferences);
} // namespace KrOptionsFields
