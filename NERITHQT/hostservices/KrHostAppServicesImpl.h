// The host application services: how the kit makes, reads and recovers
// drawings for this program, finds its files and fonts, and where the
// application-level system variables are kept.
#pragma once

#include "KrProgressor.h"
#include "variables/KrSysVarAliases.h"
#include "variables/KrVariableImpl.h"

#include <kernel/KrHostAppServices.h>

#include <kit/GePoint2d.h>
#include <kit/HatchPatternManager.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class CKrFileData;
class CKrIO;
class CKrProfileManager;
class CKrSettings;
class CKrSettingsImpl;

class CKrHostAppServicesImpl : public CKrHostAppServices
{
public:
  // Every variable at its default, the progress meter and the hatch pattern
  // manager. Made as OdRxObjectImpl<CKrHostAppServicesImpl>: the object lives
  // until its last reference goes.
  CKrHostAppServicesImpl();
  CKrHostAppServicesImpl(const CKrHostAppServicesImpl&) = delete;
  CKrHostAppServicesImpl& operator=(const CKrHostAppServicesImpl&) = delete;

  // Through the hub's FindFile (reporting a missing file) while a hub is
  // registered; the kit's own search otherwise.
  OdString findFile(const OdString& fileName, const OdRxObject* pHintObject = nullptr,
                    FindFileHint hint = kDefault) override;
  // The kit's warnings about a drawing (a reference refused, what a file's
  // version cannot hold) go where the system's go: the command line.
  using CKrHostAppServices::warning;
  void warning(const char* warnVisGroup, const OdString& message) override;
  // The one meter of the host; releasing it only stops it.
  OdDbHostAppProgressMeter* newProgressMeter() override;
  void releaseProgressMeter(OdDbHostAppProgressMeter* pMeter) override;
  // The names of the kernel's resources; the kit's without resources.
  const OdString program() override;
  const OdString product() override;
  const OdString companyName() override;
  // The system's controller (DEBUGMODE bit 0x80000: the one that keeps undo
  // data in a file); the kit's memory controller while neither is registered.
  OdDbUndoControllerPtr newUndoController() override;

  // Fonts.
  bool ttfFileNameByDescriptor(const OdTtfDescriptor& description, OdString& fileName) override;
  OdString getAlternateFontName() const override;
  OdString getFontMapFileName() const override;
  OdString getPreferableFont(const OdString& fontName, OdFontType fontType) override;
  OdString getSubstituteFont(const OdString& fontName, OdFontType fontType) override;

  // Drawings.
  // The system's database class once it is registered, the kit's before.
  OdRxClass* databaseClass() const override;
  OdDbDatabasePtr createDatabase(bool createDefaultDrawing = true,
                                 OdDb::MeasurementValue measurement = OdDb::kEnglish) override;
  // Reads DWG, DWT, DWS and DXF through the kit, DWF, SHP and the product's
  // own format through the hub's readers; tells the user what went wrong,
  // offers recovery and writes the audit file when AUDITCTL asks for it.
  // Only an error that is not the kit's passes to the caller.
  using OdDbHostAppServices::readFile;
  OdDbDatabasePtr readFile(OdStreamBuf* pStream, bool allowCPConversion = false, bool partialLoad = false,
                           const OdString& password = OdString()) override;
  // Recovery without messages: null when the file cannot be recovered.
  OdDbDatabasePtr recoverFile(OdStreamBuf* pStream, OdDbAuditInfo* pAuditInfo = nullptr,
                              const OdString& password = OdString()) override;
  bool doFullCRCCheck() override;

  OdHatchPatternManager* patternManager() override;
  // No password is supplied: an encrypted drawing cannot be opened.
  bool getPassword(const OdString& dwgName, bool isXref, OdString& password) override;
  bool getMappedFont(const CKrString& fontName, CKrString& fontFile, bool askKit) override;

  // The variables: one binding member each, m_var_NAME. A getter returns the
  // held value (or the registry's special getter's); a setter tests the value,
  // hands it to CKrVariableImpl::set_impl (or the special setter) and raises
  // OdError_InvalidSysvarValue with the name when that refuses it. The kit's
  // registry variables keep the kit's own copy equal.
#define KR_HOST_VARIABLE_ACCESSORS(NAME, TYPE, ID, RO) \
  TYPE get##NAME() const override;                     \
  void set##NAME(TYPE value) override;
  KR_SYSVARS_KIT(KR_HOST_VARIABLE_ACCESSORS)
  KR_SYSVARS_APP(KR_HOST_VARIABLE_ACCESSORS)
#undef KR_HOST_VARIABLE_ACCESSORS

  // An extension's error as a warning: the earlier-objects notice of the
  // AEC extension for its status 1 (nothing for another status), else the
  // error's description with no group.
  void warning(const OdError& error) override;
  using OdDbHostAppServices::warning;
  bool isSysVarAllowed(const CKrString& name, InputMode mode) override;
  CKrString getRawName(const CKrString& name) override;
  CKrString getOmName(const CKrString& name) override;
  CKrString translateAlias(const CKrString& name) override;
  // Other names of variables: the signed alias dictionary of the application
  // folder (true when it was read whole) and aliases added one at a time.
  // Nothing looks names up in them yet.
  bool loadSysVarAliases();
  void addSysVarAlias(const CKrString& alias, const CKrString& name);
  CKrSysVarAliases& sysVarAliases() { return m_sysVarAliases; }
  const CKrSysVarAliases& sysVarAliases() const { return m_sysVarAliases; }
  using CKrHostAppServices::auditPrintReport;
  // One command-line line through the hub.
  void auditPrintReport(OdDbAuditInfo* auditInfo, const OdString& text, int destination) const override;

  // Records the substitute of a font name (empty: none, do not ask again) and
  // announces it once on the command line.
  CKrString mapFontFile(const CKrString& fontName, const CKrString& substitute);
  // The kernel's verdict on the font file, asked once per type and path.
  int ValidateFontTypeCached(OdFontType type, const CKrString& path);

  // Repairs of a drawing made or read.
  // A drawing without a current table style gets "Standard".
  void AdjustTableStyle(OdDbDatabase* pDb);
  // False when two layouts share a name.
  bool CheckLayoutNames(OdDbDatabase* pDb);
  // The single model view fills the window.
  void CheckViewports(OdDbDatabase* pDb);
  // Texts of named blocks get their alignment recomputed.
  void AdjustTexts(OdDbDatabase* pDb);

  // The built-in defaults of the program's own variables, stored straight
  // into their bindings.
  void SetVariablesDefault();
  // The variables in the section "variables" of a profile's store, keyed by
  // name. An absent key gives the default; a reset variable always takes its
  // default. An entry of any type the format has is read when its value
  // fits the variable (a whole number never loses bits); the kit's variables
  // read the entry's text through the converters of their types. A value
  // that does not read as the variable's type, or that its test refuses, is
  // reported once on the command line and the default is taken; the other
  // variables load all the same. Then, on the profile's first run, the
  // drawing template follows the locale.
  void LoadVariables(CKrSettingsImpl* settings);
  // A first start's MEASUREINIT (the profile's, else the locale's) and its template.
  void chooseStartUnits(CKrSettings* settings);
  // Each saved variable is written with the type of its value.
  void SaveVariables(CKrSettingsImpl* settings);
  // The names whose profile values the last load refused.
  const std::vector<CKrString>& RefusedProfileValues() const { return m_refusedProfileValues; }
  // Whether the store marks the profile's first run; the marker is removed.
  static bool firstRun(CKrSettings* settings);
  // ZPCTEMPLATE becomes the imperial template for a US locale, else the metric one.
  static void ChooseZPCTEMPLATE(CKrSettings* settings);
  // ZPCTEMPLATE becomes the profile's template of those units (the shipped one without).
  static void ChooseZPCTEMPLATE(CKrSettings* settings, bool metricUnits);
  // Runs the system's command that resets its thumbnail cache, where there is one.
  static void resetThumbnailDiskCache();

  // Tells whether the program runs hidden (no font question is asked then);
  // set once by the application object.
  static void SetHiddenQuery(std::function<bool()> query);

  // The profiles (recovery preference) and the readers of the other formats,
  // handed once by the owner; services made without an owner use the
  // registered hub's.
  void SetManagers(CKrProfileManager* profiles, CKrIO* io)
  {
    m_pProfiles = profiles;
    m_pIO = io;
  }

protected:
  ~CKrHostAppServicesImpl() override;

  // Asks the user for a font that replaces the missing one; true with chosen
  // set when the user picked one. Runs on the GUI thread only.
  virtual bool ChooseFont(OdFontType type, const CKrString& fontName, CKrString& chosen);

private:
  // The reader of the file's extension; supported is false for an extension without one.
  OdDbDatabasePtr readByExtension(OdStreamBuf* pStream, bool allowCPConversion, bool partial, CKrFileData* fileData,
                                  bool& supported);
  OdDbDatabasePtr recoverInRead(OdStreamBuf* pStream, const CKrString& fileName, CKrFileData* fileData);
  void finishRead(OdDbDatabase* pDb, CKrFileData* fileData, const CKrString& fileName, bool closeInput);
  CKrProfileManager* profileManager() const;
  CKrIO* readers() const;

  CKrProfileManager* m_pProfiles = nullptr;
  CKrIO* m_pIO = nullptr;

  CKrProgressor m_progressor;
  CKrSysVarAliases m_sysVarAliases;
  OdHatchPatternManagerPtr m_patternManager;
  // Upper-cased requested name -> chosen file (empty: no substitute).
  std::map<CKrString, CKrString> m_fontMap;
  std::map<std::pair<int, CKrString>, int> m_fontTypeCache;

  // Reads one profile value of the variable's type; false when the entry holds no such value.
  template <class T>
  bool readProfileValue(CKrSettingsImpl* settings, const CKrString& key, T& value);
  template <class T>
  void writeProfileValue(CKrSettingsImpl* settings, const CKrString& key, const T& value);
  template <int Id, class T>
  void loadProgramVariable(CKrSettingsImpl* settings, CKrSysVariable<Id, T>& binding);
  template <int Id, class T>
  void loadKitVariable(CKrSettingsImpl* settings, void (CKrHostAppServices::*setter)(T));
  void reportRefused(const CKrString& name);

  std::vector<CKrString> m_refusedProfileValues;

public:
  // The bindings, the kit's registry variables first.
#define KR_HOST_VARIABLE_BINDING(NAME, TYPE, ID, RO) OdStaticRxObject<CKrSysVariable<ID, TYPE>> m_var_##NAME;
  KR_SYSVARS_KIT(KR_HOST_VARIABLE_BINDING)
  KR_SYSVARS_APP(KR_HOST_VARIABLE_BINDING)
#undef KR_HOST_VARIABLE_BINDING
};
