// Implementations of the hub, the document manager and the document that
// answer nothing; tests override what they need.
#pragma once

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrSystemServices.h>

#include <kit/GiRasterImage.h>

// The hub hands these out by smart pointer; their owners are other libraries.
// Empty stand-ins complete the types for the stubs below.
class CKrVectorizeDevice : public OdRxObject {};
class CKrGeometryClipper : public OdRxObject {};
class CKrBagFiler : public OdRxObject {};

class NullSystemServices : public CKrSystemServices
{
public:
  bool GetPassword(const CKrString& drawingName, bool isXref, CKrString& password) override { return false; }
  void AuditPrintReport(OdDbAuditInfo* auditInfo, const CKrString& text) override {}
  CKrString FindFile(const CKrString& name, bool report, const OdRxObject* hintObject, int hint) override { return {}; }
  bool IsValidFileName(const CKrString& name) override { return false; }
  void Write(const CKrString& text, CKrDocument* document) override {}
  void WriteLine(const CKrString& text, CKrDocument* document) override {}
  CKrMainFrame* GetMainFrame() override { return nullptr; }
  int MessageBox(const CKrString& text, const CKrString& title, unsigned int flags) override { return 0; }
  CKrDocumentManager* GetKrDocumentManager() override { return nullptr; }
  CKrHostAppServices* GetHostAppServices() override { return nullptr; }
  OdRxSystemServices* GetSystemServices() override { return nullptr; }
  OdResBufPtr SendStringToExecute(const CKrString& text, const CKrExpressionParserData* options) override { return {}; }
  OdResBufPtr SendStringToExecute(const CKrExpressionParserData* options, int firstType, ...) override { return {}; }
  OdResBufPtr SendStringToExecute(const CKrExpressionParserData* options, int firstType, va_list args) override { return {}; }
  OdResBufPtr SendStringToExecute(const CKrExpressionParserData* options, OdResBuf* chain) override { return {}; }
  OdResBufPtr SendStringToExecute(CKrDocument* document, const CKrExpressionParserData* options, OdResBuf* chain) override { return {}; }
  void QueueExpr(OdResBuf* chain) override {}
  void QueueExpr(int firstType, ...) override {}
  OdSmartPtr<CKrVectorizeDevice> GetKrGDIDevice() override { return {}; }
  OdSmartPtr<OdGiRasterImage> CreateRasterImage() override { return {}; }
  std::vector<CKrString> GetAvailableFonts(_FontType type) override { return {}; }
  CKrProfileManager* GetKrProfileManager() override { return nullptr; }
  CKrIO* GetKrIO() override { return nullptr; }
  CKrApplications* GetKrApplications() override { return nullptr; }
  void ActivateRibbon(bool activate) override {}
  void* GetIApplication() override { return nullptr; }
  int FileDialog(CKrUserIO::_FileNameRetVal* retVal, CKrString* result, int parentWindow, CKrUserIO::_FileNameType type, const CKrString& caption, const CKrString& defaultExtension, const CKrString& filter, const CKrString& initialFolder, int* filterIndex, CKrString* extra, CKrUserIO::_FileNameFlags flags, OdCodePageId** codePage) override { return 0; }
  int FileDialog(CKrUserIO::_FileNameRetVal* retVal, std::vector<CKrString>* results, int parentWindow, CKrUserIO::_FileNameType type, const CKrString& caption, const CKrString& defaultExtension, const CKrString& filter, const CKrString& initialFolder, int* filterIndex, CKrString* extra, CKrUserIO::_FileNameFlags flags, OdCodePageId** codePage) override { return 0; }
  CKrUI* GetKrUI() override { return nullptr; }
  void Help(const CKrString& topic) override {}
  void ExitApplication(int exitCode) override {}
  bool IsApplicationExiting() override { return false; }
  CKrNetworkAccessManager* GetKrNetworkAccessManager() override { return nullptr; }
  OdSmartPtr<CKrGeometryClipper> CreateGeometryClipper() override { return {}; }
  void GetInitialDirPath(InitialDir kind, CKrString& folder, const CKrFileData* fileData) const override {}
  void SetInitialDirPath(InitialDir kind, const CKrString& path) override {}
  CKrObjectManager* GetObjectManager() override { return nullptr; }
  OdSmartPtr<CKrBagFiler> CreateBagFiler(OdDbDatabase* database, int dwgVersion, zpt_resbufW* list, bool includeDefaultValues) override { return {}; }
  bool userBreak() override { return false; }
  void SetUserBreak(bool userBreak) override {}
  CKrInferencePointManager* GetInferencePointManager() override { return nullptr; }
  OdCodePageId GetSystemCodepage() override { return CP_UNDEFINED; }
  void SetSystemCodepage(OdCodePageId codePage) override {}
  bool DoVerb(const OdDbObjectId& objectId) override { return false; }
  bool AddOleDataToClipboard(QMimeData* mimeData, OdDbDatabase* database, int a, int b) override { return false; }
  CKrGeomUtils* GetGeomUtils() override { return nullptr; }
  int GetModelerManufacture() override { return 0; }
  bool GetVersion(int* major, int* minor, int* revision, int* build) override { return false; }
  CKrString GetVersion() override { return {}; }
  void SetOEMVersion(const CKrString& version) override {}
  CKrString GetOEMVersion() override { return {}; }
  CKrString GetAppDataVersion() override { return {}; }
  CKrString GetOpenDefaultExtension() override { return {}; }
  void DisableUI(bool disable, bool includeCommandWindowAndMenus, bool reserved) override {}
  CKrActionMacroManager* GetKrActionMacroManager() override { return nullptr; }
  const CKrActionMacroManager* GetKrActionMacroManager() const override { return nullptr; }
  OdSmartPtr<OdGiRasterImage> CreateDrawablePreview(unsigned int width, unsigned int height, OdDbDatabase* database, const OdArray<OdGiDrawable*>& drawables, CKrViewDrawInfo* drawInfo) override { return {}; }
  void ShowPropertiesWindow(bool show) override {}
  void LockTempFolder(const CKrString& folder) override {}
  CKrExtendedApi* GetKrExtendedApi() override { return nullptr; }
  CKrMFCUIImpl* GetKrMFCUIImpl() override { return nullptr; }
  CKrLISPModule* GetKrLISPModule() override { return nullptr; }
  CKrApplicationsImpl* GetKrApplicationsImpl() override { return nullptr; }
  void* GetVSTA() override { return nullptr; }
  void OnIdle() override {}
  void OnDWGDirectInitialized() override {}
  void OnDWGDirectUninitialized() override {}
  void OnMainFrameCreated() override {}
  void OnMainFrameAboutToDestroy() override {}
  void OnArxDllInitialized() override {}
  void OnArxDllUninitialized() override {}
};

class NullDocumentManager : public CKrDocumentManager
{
public:
  CKrDocument* NewDocument(const CKrString& templateName, OdUInt64 request, const OdString& startupText, const CKrString& drawingName) override { return nullptr; }
  CKrDocument* OpenDocument(const CKrString& fileName, OdCodePageId* codePage, OdUInt64 request, const OdString& password) override { return nullptr; }
  void CloseDocument(CKrDocument* document) override {}
  CKrDocument* GetActiveDocument() override { return nullptr; }
  CKrDocument* SetActiveDocument(CKrDocument* document) override { return nullptr; }
  CKrDocument* SetActiveDocument(QWidget* documentWindow) override { return nullptr; }
  OdUInt16 GetDocumentCount() override { return 0; }
  CKrDocument* GetDocumentByIndex(OdUInt16 index) override { return nullptr; }
  CKrDocument* GetDocumentByKrNumber(OdUInt16 number) override { return nullptr; }
  CKrDocument* GetDocumentByFileName(const CKrString& fileName) override { return nullptr; }
  CKrDocument* GetKrDocument(const OdDbDatabase* database) override { return nullptr; }
  void AddReactor(CKrDocumentManagerReactor* reactor) override {}
  void RemoveReactor(CKrDocumentManagerReactor* reactor) override {}
  CKrDocumentIteratorPtr CreateDocumentIterator() override { return {}; }
  CKrDocument* SetActiveDocumentImpl(CKrDocument* document) override { return nullptr; }
  CKrDocument* SetActiveDocumentImpl(QWidget* documentWindow) override { return nullptr; }
  void OnIdle() override {}
};

class NullDocument : public CKrDocument
{
public:
  CKrAPI* GetKrAPI() override { return nullptr; }
  CKrUserIO* GetKrUserIO() override { return nullptr; }
  CKrView* GetActiveKrView() override { return nullptr; }
  CKrSelectionSet* GetKrMainSelectionSet() override { return nullptr; }
  CKrSelectionSet* GetKrWorkingSelectionSet() override { return nullptr; }
  CKrSelectionSet* CreateSelectionSet(bool a, bool nestedEntSelect) override { return nullptr; }
  CKrInputPointManager* GetKrInputPointManager() override { return nullptr; }
  CKrCommandsHistory* GetHistory() const override { return nullptr; }
  CKrString GetCommandWindowHistory() const override { return {}; }
  void AttachDatabase(OdSmartPtr<CKrDatabase> database) override {}
  QWidget* GetOverallWindow() override { return nullptr; }
  const QWidget* GetOverallWindow() const override { return nullptr; }
  WId GetOverallWindowHandle() const override { return 0; }
  QWidget* GetDocumentWindow() override { return nullptr; }
  const QWidget* GetDocumentWindow() const override { return nullptr; }
  WId GetDocumentWindowHandle() const override { return 0; }
  CKrDocumentWindow* GetKrDocumentWindow() override { return nullptr; }
  CKrScriptEngine* GetKrScriptEngine() override { return nullptr; }
  CKrCommandContext* GetKrCommandContext() const override { return nullptr; }
  bool IsInsideSelect() const override { return false; }
  bool IsInsideEntsel() const override { return false; }
  bool IsInsideDragSequence() const override { return false; }
  bool IsValid() const override { return false; }
  void Redraw() override {}
  void ShrinkMemory() override {}
  CKrActionRecorder* GetActionRecorder() override { return nullptr; }
  bool IsRefeditActive() const override { return false; }
  CKrDocument* GetKrDocument() override { return nullptr; }
  const CKrDocument* GetKrDocument() const override { return nullptr; }
  const CKrView* GetActiveKrView() const override { return nullptr; }
  CKrLISP* GetKrLISP() override { return nullptr; }
  CKrLISPKernel* GetLISPProcessor() override { return nullptr; }
  bool IsInsideCommand() const override { return false; }
  bool IsInsideModelessOperation() const override { return false; }
  void SetInsideModelessOperation(bool inside) override {}
  bool IsScriptActive() const override { return false; }
  void OnDestroy() override {}
  void OnCreate() override {}
  void DetachDatabase() override {}
  void OnIdle() override {}
};

// Registers a hub with the kernel for the life of the object.
class HubScope
{
public:
  explicit HubScope(CKrSystemServices* hub) { SetKrSystemServices(hub); }
  ~HubScope() { SetKrSystemServices(nullptr); }
  HubScope(const HubScope&) = delete;
  HubScope& operator=(const HubScope&) = delete;
};
