// Implementations of profile and preference interfaces that answer nothing; tests
// override what they need.
#pragma once

#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>


#include <type_traits>

// Base for a fake manager: a test derives from it and overrides just the calls its subject makes.
// An empty pair of braces returns a value-initialised result, which is null for the pointers and 0
// for the numbers.
class NullProfileManager : public CKrProfileManager
{
public:
  OdResult ProfileRegistryKey(CKrString& key, const CKrString& name) override { return {}; }
  // Reports 0 names and leaves the array as it was, so entries the caller already had stay in it.
  int ProfileListNames(OdArray<CKrString>& names) override { return {}; }
  OdResult ProfileExport(const CKrString& name, const CKrString& destination) override { return {}; }
  OdResult ProfileImport(const CKrString& name, const CKrString& source, const CKrString& description, bool keepFileLocations) override { return {}; }
  OdResult ProfileDelete(const CKrString& name) override { return {}; }
  OdResult ProfileReset(const CKrString& name) override { return {}; }
  OdResult ProfileSetCurrent(const CKrString& name) override { return {}; }
  // Null until overridden. Code under test that walks from the current profile to its preferences
  // needs an override at each step, as the save test does with its chain of small classes.
  CKrProfile* ProfileGetCurrent() override { return {}; }
  CKrProfile* ProfileGetFixed() override { return {}; }
  CKrProfile* ProfileGet(const CKrString& name) override { return {}; }
  OdResult ProfileCopy(const CKrString& target, const CKrString& source, const CKrString& description) override { return {}; }
  OdResult ProfileRename(const CKrString& newName, const CKrString& oldName, const CKrString& description) override { return {}; }
  OdResult ProfileSave(const CKrString& name) override { return {}; }
  // The reactor is not remembered, so it gets no calls and this class holds no pointer to it that
  // could outlive it.
  void addReactor(CKrProfileManagerReactor* reactor) override {}
  void removeReactor(CKrProfileManagerReactor* reactor) override {}
};

// A profile without settings, storage or files. Its pointer getters give null, so a test has to
// supply the part its subject follows.
class NullProfile : public CKrProfile
{
public:
  CKrString GetName() const override { return {}; }
  CKrString GetDescription() const override { return {}; }
  CKrSettings* GetSettings() override { return {}; }
  // The create flag is ignored: even when asked to make the storage, this returns null.
  CKrProfileStorage* GetStorage(bool create) override { return {}; }
  CKrSystemFiles* GetSystemFiles() override { return {}; }
  CKrRecentFiles* GetRecentFiles() override { return {}; }
  CKrString ResolveAlias(const CKrString& name) const override { return {}; }
  void LoadAliases() override {}
  CKrPreferences* GetPreferences() override { return {}; }
  void Flush() override {}
};

// Each group of preferences is absent here. A derived class returns the address of its own member
// for the group it needs, and keeps ownership of it.
class NullPreferences : public CKrPreferences
{
public:
  CKrPreferencesDisplay* Display() override { return {}; }
  CKrPreferencesDrafting* Drafting() override { return {}; }
  CKrPreferencesDimensionPalette* DimensionPalette() override { return {}; }
  CKrPreferencesHeadsUpDisplay* HeadsUpDisplay() override { return {}; }
  CKrPreferencesOpenSave* OpenSave() override { return {}; }
  CKrPreferencesOutput* Output() override { return {}; }
  CKrPreferencesPlotSettings* PlotSettings() override { return {}; }
  CKrPreferencesSelection* Selection() override { return {}; }
  CKrPreferencesSystem* System() override { return {}; }
  CKrPreferencesUser* User() override { return {}; }
  CKrPreferencesEnterpoint* Enterpoint() override { return {}; }
  CKrPreferencesMatrixToolbar* MatrixToolbar() override { return {}; }
  CKrPreferencesHatch* Hatch() override { return {}; }
  CKrPreferencesPackAndGo* PackAndGo() override { return {}; }
  CKrPreferencesDwgStandards* StandardCompliantDwg() override { return {}; }
  CKrPreferencesDesignResources* DesignResources() override { return {}; }
  CKrPreferencesTablet* Tablet() override { return {}; }
  CKrPreferencesDiscardDuplicatesSettings* DiscardDuplicatesSettings() override { return {}; }
  CKrPreferencesLayerStateManager* LayerStateSettings() override { return {}; }
  CKrPreferencesDynamicInputs* DynamicInputs() override { return {}; }
};

// Setters drop their value and getters answer with fixed ones: after SetAutoAudit(true),
// GetAutoAudit() is still false. A test that needs a value to be kept has to override both halves
// of the pair.
class NullPreferencesOpenSave : public CKrPreferencesOpenSave
{
public:
  bool GetFullCRCValidation() const override { return false; }
  void SetFullCRCValidation(const bool& value) override {}
  // Overridden where a test must tell a temporary save from a real one.
  CKrString GetTempFileExtension() const override { return {}; }
  void SetTempFileExtension(const CKrString& value) override {}
  // The numeric getters answer 0, whatever that number means to the caller; a test that depends on
  // the meaning should override them.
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
