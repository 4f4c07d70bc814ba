// The host application services: how the kit makes, reads and recovers
// drawings for this program, finds its files and fonts, and where the
// application-level system variables are kept.
#pragma once

#include "KrProgressor.h"
#include "variables/KrSysVarAliases.h"

#include <kernel/KrHostAppServices.h>

#include <kit/GePoint2d.h>
#include <kit/HatchPatternManager.h>

#include <functional>
#include <map>
#include <utility>

class CKrFileData;
class CKrSettings;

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

#define KR_HOST_APP_VARIABLE_ACCESSORS(NAME, TYPE, ID)          \
  TYPE get##NAME() const override { return m_##NAME; }           \
  void set##NAME(TYPE value) override { m_##NAME = value; }
  KR_HOST_APP_VARIABLES(KR_HOST_APP_VARIABLE_ACCESSORS)
#undef KR_HOST_APP_VARIABLE_ACCESSORS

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

  void SetVariablesDefault();
  // The variables in the group "variables" of a profile's store (key: the variable's name);
  // an absent or unreadable key gives the built-in default.
  void LoadVariables(CKrSettings* settings);
  void SaveVariables(CKrSettings* settings);

  // Tells whether the program runs hidden (no font question is asked then);
  // set once by the application object.
  static void SetHiddenQuery(std::function<bool()> query);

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

  CKrProgressor m_progressor;
  CKrSysVarAliases m_sysVarAliases;
  OdHatchPatternManagerPtr m_patternManager;
  // Upper-cased requested name -> chosen file (empty: no substitute).
  std::map<CKrString, CKrString> m_fontMap;
  std::map<std::pair<int, CKrString>, int> m_fontTypeCache;

#define KR_HOST_APP_VARIABLE_MEMBER(NAME, TYPE, ID) TYPE m_##NAME{};
  KR_HOST_APP_VARIABLES(KR_HOST_APP_VARIABLE_MEMBER)
#undef KR_HOST_APP_VARIABLE_MEMBER
};
