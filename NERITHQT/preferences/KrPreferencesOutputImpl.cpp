#include "preferences/KrPreferencesOutputImpl.h"

KR_PREFERENCE_GROUP_DEFINE(CKrPreferencesOutputImpl, KR_PREFERENCES_OUTPUT, "preferences_output")

namespace
{
const KrPreferenceField kPlotSettingsFields[] = {KR_PREFERENCES_PLOTSETTINGS(KR_PREFERENCE_FIELD)};
}

const CKrString CKrModelSpacePreferencesPlotSettingsImpl::s_GroupName("preferences_plotsettings_model");
const CKrString CKrPaperSpacePreferencesPlotSettingsImpl::s_GroupName("preferences_plotsettings_paper");

CKrPreferencesPlotSettingsImpl::CKrPreferencesPlotSettingsImpl(const CKrString& groupName)
    : CKrPreferenceGroup(groupName, kPlotSettingsFields, kCount)
{
  static_assert(sizeof(kPlotSettingsFields) / sizeof(KrPreferenceField) == kCount, "one field per row");
}
