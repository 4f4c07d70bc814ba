#include "preferences/KrPreferencesImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>

#include <kit/DbLayout.h>

template <class Action>
void CKrPreferencesImpl::forEachGroup(Action action)
{
  CKrPreferenceGroup* const groups[] = {
      &m_display,       &m_drafting,         &m_openSave,     &m_output,          &m_modelPlotSettings,
      &m_paperPlotSettings, &m_selection,    &m_system,       &m_user,            &m_enterpoint,
      &m_matrixToolbar, &m_hatch,            &m_packAndGo,    &m_tablet,          &m_dimensionPalette,
      &m_dwgStandards,  &m_designResources,  &m_discardDuplicates, &m_dynamicInputs, &m_headsUpDisplay,
      &m_layerState};
  static_assert(sizeof(groups) / sizeof(groups[0]) == 21, "every group once");
  for (CKrPreferenceGroup* group : groups)
    action(*group);
}

void CKrPreferencesImpl::Load(CKrSettingsImpl* settings)
{
  forEachGroup([settings](CKrPreferenceGroup& group) { group.Load(settings); });
}

void CKrPreferencesImpl::Save(CKrSettingsImpl* settings)
{
  forEachGroup([settings](CKrPreferenceGroup& group) { group.Save(settings); });
}

void CKrPreferencesImpl::Apply() { m_display.Apply(); }

CKrPreferencesPlotSettings* CKrPreferencesImpl::PlotSettings()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  OdSmartPtr<CKrDatabase> database = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
  if (database.isNull())
    return &m_modelPlotSettings;
  OdDbLayoutPtr layout = OdDbLayout::cast(database->currentLayoutId().openObject(OdDb::kForRead));
  if (layout.isNull() || layout->modelType())
    return &m_modelPlotSettings;
  return &m_paperPlotSettings;
}
