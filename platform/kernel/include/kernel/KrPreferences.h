// The preferences of a profile: one container with its preference groups.
#pragma once

class CKrPreferencesDesignResources;
class CKrPreferencesDimensionPalette;
class CKrPreferencesDiscardDuplicatesSettings;
class CKrPreferencesDisplay;
class CKrPreferencesDrafting;
class CKrPreferencesDwgStandards;
class CKrPreferencesDynamicInputs;
class CKrPreferencesEnterpoint;
class CKrPreferencesHatch;
class CKrPreferencesHeadsUpDisplay;
class CKrPreferencesLayerStateManager;
class CKrPreferencesMatrixToolbar;
class CKrPreferencesOpenSave;
class CKrPreferencesOutput;
class CKrPreferencesPackAndGo;
class CKrPreferencesPlotSettings;
class CKrPreferencesSelection;
class CKrPreferencesSystem;
class CKrPreferencesTablet;
class CKrPreferencesUser;

// Each accessor returns a group owned by the container, valid as long as the profile lives.
class CKrPreferences
{
public:
  virtual ~CKrPreferences() = default;

  virtual CKrPreferencesDisplay* Display() = 0;
  virtual CKrPreferencesDrafting* Drafting() = 0;
  virtual CKrPreferencesDimensionPalette* DimensionPalette() = 0;
  virtual CKrPreferencesHeadsUpDisplay* HeadsUpDisplay() = 0;
  virtual CKrPreferencesOpenSave* OpenSave() = 0;
  virtual CKrPreferencesOutput* Output() = 0;
  // The group of the active drawing's current layout (model or sheet).
  virtual CKrPreferencesPlotSettings* PlotSettings() = 0;
  virtual CKrPreferencesSelection* Selection() = 0;
  virtual CKrPreferencesSystem* System() = 0;
  virtual CKrPreferencesUser* User() = 0;
  virtual CKrPreferencesEnterpoint* Enterpoint() = 0;
  virtual CKrPreferencesMatrixToolbar* MatrixToolbar() = 0;
  virtual CKrPreferencesHatch* Hatch() = 0;
  virtual CKrPreferencesPackAndGo* PackAndGo() = 0;
  virtual CKrPreferencesDwgStandards* StandardCompliantDwg() = 0;
  virtual CKrPreferencesDesignResources* DesignResources() = 0;
  virtual CKrPreferencesTablet* Tablet() = 0;
  virtual CKrPreferencesDiscardDuplicatesSettings* DiscardDuplicatesSettings() = 0;
  virtual CKrPreferencesLayerStateManager* LayerStateSettings() = 0;
  virtual CKrPreferencesDynamicInputs* DynamicInputs() = 0;
};
