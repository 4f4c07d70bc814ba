// Profile and preference stand-ins that answer nothing; tests override what
// they need.
#pragma once

#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>

class NullProfileManager : public CKrProfileManager
{
public:
  OdResult ProfileRegistryKey(CKrString& key, const CKrString& name) override { return {}; }
  int ProfileListNames(OdArray<CKrString>& names) override { return {}; }
  OdResult ProfileExport(const CKrString& name, const CKrString& destination) override { return {}; }
  OdResult ProfileImport(const CKrString& name, const CKrString& source, const CKrString& description, bool keepFileLocations) override { return {}; }
  OdResult ProfileDelete(const CKrString& name) override { return {}; }
  OdResult ProfileReset(const CKrString& name) override { return {}; }
  OdResult ProfileSetCurrent(const CKrString& name) override { return {}; }
  CKrProfile* ProfileGetCurrent() override { return nullptr; }
  CKrProfile* ProfileGetFixed() override { return nullptr; }
  CKrProfile* ProfileGet(const CKrString& name) override { return nullptr; }
  OdResult ProfileCopy(const CKrString& target, const CKrString& source, const CKrString& description) override { return {}; }
  OdResult ProfileRename(const CKrString& newName, const CKrString& oldName, const CKrString& description) override { return {}; }
  OdResult ProfileSave(const CKrString& name) override { return {}; }
  void addReactor(CKrProfileManagerReactor* reactor) override {}
  void removeReactor(CKrProfileManagerReactor* reactor) override {}
};

class NullProfile : public CKrProfile
{
public:
  CKrString GetName() const override { return {}; }
  CKrString GetDescription() const override { return {}; }
  CKrSettings* GetSettings() override { return nullptr; }
  CKrProfileStorage* GetStorage(bool create) override { return nullptr; }
  CKrSystemFiles* GetSystemFiles() override { return nullptr; }
  CKrRecentFiles* GetRecentFiles() override { return nullptr; }
  CKrString ResolveAlias(const CKrString& name) const override { return {}; }
  void LoadAliases() override {}
  CKrPreferences* GetPreferences() override { return nullptr; }
  void Flush() override {}
};

class NullPreferences : public CKrPreferences
{
public:
  CKrPreferencesDisplay* Display() override { return nullptr; }
  CKrPreferencesDrafting* Drafting() override { return nullptr; }
  CKrPreferencesDimensionPalette* DimensionPalette() override { return nullptr; }
  CKrPreferencesHeadsUpDisplay* HeadsUpDisplay() override { return nullptr; }
  CKrPreferencesOpenSave* OpenSave() override { return nullptr; }
  CKrPreferencesOutput* Output() override { return nullptr; }
  CKrPreferencesPlotSettings* PlotSettings() override { return nullptr; }
  CKrPreferencesSelection* Selection() override { return nullptr; }
  CKrPreferencesSystem* System() override { return nullptr; }
  CKrPreferencesUser* User() override { return nullptr; }
  CKrPreferencesEnterpoint* Enterpoint() override { return nullptr; }
  CKrPreferencesMatrixToolbar* MatrixToolbar() override { return nullptr; }
  CKrPreferencesHatch* Hatch() override { return nullptr; }
  CKrPreferencesPackAndGo* PackAndGo() override { return nullptr; }
  CKrPreferencesDwgStandards* StandardCompliantDwg() override { return nullptr; }
  CKrPreferencesDesignResources* DesignResources() override { return nullptr; }
  CKrPreferencesTablet* Tablet() override { return nullptr; }
  CKrPreferencesDiscardDuplicatesSettings* DiscardDuplicatesSettings() override { return nullptr; }
  CKrPreferencesLayerStateManager* LayerStateSettings() override { return nullptr; }
  CKrPreferencesDynamicInputs* DynamicInputs() override { return nullptr; }
};

class NullOpenSavePreferences : public CKrPreferencesOpenSave
{
public:
  bool GetFullCRCValidation() const override { return false; }
  void SetFullCRCValidation(const bool& value) override {}
  CKrString GetTempFileExtension() const override { return {}; }
  void SetTempFileExtension(const CKrString& value) override {}
  int GetProxyImage() const override { return {}; }
  void SetProxyImage(const int& value) override {}
  bool GetAutoAudit() const override { return false; }
  void SetAutoAudit(const bool& value) override {}
  int GetSaveAsType() const override { return {}; }
  void SetSaveAsType(const int& value) override {}
  bool GetTryRecovery() const override { return false; }
  void SetTryRecovery(const bool& value) override {}
  bool GetUseOriginalFormat() const override { return false; }
  void SetUseOriginalFormat(const bool& value) override {}
  bool GetPreserveOriginalFormat() const override { return false; }
  void SetPreserveOriginalFormat(const bool& value) override {}
  int GetForceOpenWithCodepage() const override { return {}; }
  void SetForceOpenWithCodepage(const int& value) override {}
  bool GetForceOpenWithCtbPrintMode() const override { return false; }
  void SetForceOpenWithCtbPrintMode(const bool& value) override {}
  CKrString GetMetricTemplate() const override { return {}; }
  void SetMetricTemplate(const CKrString& value) override {}
  CKrString GetImperialTemplate() const override { return {}; }
  void SetImperialTemplate(const CKrString& value) override {}
};
