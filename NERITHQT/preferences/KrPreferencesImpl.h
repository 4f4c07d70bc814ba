// The preferences container of a profile: its 21 preference groups, loaded
// from and saved into the profile's settings store.
#pragma once

#include "preferences/KrPreferencesDisplayImpl.h"
#include "preferences/KrPreferencesDraftingImpl.h"
#include "preferences/KrPreferencesOutputImpl.h"
#include "preferences/KrPreferencesSystemImpl.h"
#include "preferences/KrPreferencesToolsImpl.h"

#include <kernel/KrPreferences.h>

class CKrSettingsImpl;

class CKrPreferencesImpl : public CKrPreferences
{
public:
  CKrPreferencesImpl() = default;
  ~CKrPreferencesImpl() override = default;
  CKrPreferencesImpl(const CKrPreferencesImpl&) = delete;
  CKrPreferencesImpl& operator=(const CKrPreferencesImpl&) = delete;

  // Every group in the order of the members below; a null store gives every default.
  void Load(CKrSettingsImpl* settings);
  void Save(CKrSettingsImpl* settings);
  // Applies the display group to the running windows.
  void Apply();

  CKrPreferencesDisplay* Display() override { return &m_display; }
  CKrPreferencesDrafting* Drafting() override { return &m_drafting; }
  CKrPreferencesDimensionPalette* DimensionPalette() override { return &m_dimensionPalette; }
  CKrPreferencesHeadsUpDisplay* HeadsUpDisplay() override { return &m_headsUpDisplay; }
  CKrPreferencesOpenSave* OpenSave() override { return &m_openSave; }
  CKrPreferencesOutput* Output() override { return &m_output; }
  // The model-space group while the active drawing's current layout is the
  // model (also with no drawing open), else the paper-space group.
  CKrPreferencesPlotSettings* PlotSettings() override;
  CKrPreferencesSelection* Selection() override { return &m_selection; }
  CKrPreferencesSystem* System() override { return &m_system; }
  CKrPreferencesUser* User() override { return &m_user; }
  CKrPreferencesEnterpoint* Enterpoint() override { return &m_enterpoint; }
  CKrPreferencesMatrixToolbar* MatrixToolbar() override { return &m_matrixToolbar; }
  CKrPreferencesHatch* Hatch() override { return &m_hatch; }
  CKrPreferencesPackAndGo* PackAndGo() override { return &m_packAndGo; }
  CKrPreferencesDwgStandards* StandardCompliantDwg() override { return &m_dwgStandards; }
  CKrPreferencesDesignResources* DesignResources() override { return &m_designResources; }
  CKrPreferencesTablet* Tablet() override { return &m_tablet; }
  CKrPreferencesDiscardDuplicatesSettings* DiscardDuplicatesSettings() override { return &m_discardDuplicates; }
  CKrPreferencesLayerStateManager* LayerStateSettings() override { return &m_layerState; }
  CKrPreferencesDynamicInputs* DynamicInputs() override { return &m_dynamicInputs; }

  // The groups as their classes.
  CKrPreferencesDisplayImpl& DisplayImpl() { return m_display; }
  CKrModelSpacePreferencesPlotSettingsImpl& ModelSpacePlotSettings() { return m_modelPlotSettings; }
  CKrPaperSpacePreferencesPlotSettingsImpl& PaperSpacePlotSettings() { return m_paperPlotSettings; }

private:
  template <class Action>
  void forEachGroup(Action action);

  // The order of construction, loading and saving.
  CKrPreferencesDisplayImpl m_display;
  CKrPreferencesDraftingImpl m_drafting;
  CKrPreferencesOpenSaveImpl m_openSave;
  CKrPreferencesOutputImpl m_output;
  CKrModelSpacePreferencesPlotSettingsImpl m_modelPlotSettings;
  CKrPaperSpacePreferencesPlotSettingsImpl m_paperPlotSettings;
  CKrPreferencesSelectionImpl m_selection;
  CKrPreferencesSystemImpl m_system;
  CKrPreferencesUserImpl m_user;
  CKrPreferencesEnterpointImpl m_enterpoint;
  CKrPreferencesMatrixToolbarImpl m_matrixToolbar;
  CKrPreferencesHatchImpl m_hatch;
  CKrPreferencesPackAndGoImpl m_packAndGo;
  CKrPreferencesTabletImpl m_tablet;
  CKrPreferencesDimensionPaletteImpl m_dimensionPalette;
  CKrPreferencesDwgStandardsImpl m_dwgStandards;
  CKrPreferencesDesignResourcesImpl m_designResources;
  CKrPreferencesDiscardDuplicatesSettingsImpl m_discardDuplicates;
  CKrPreferencesDynamicInputsImpl m_dynamicInputs;
  CKrPreferencesHeadsUpDisplayImpl m_headsUpDisplay;
  CKrPreferencesLayerStateImpl m_layerState;
};
