// The service hub: the one object that implements the kernel's CKrSystemServices.
// It owns the application-wide managers, starts and stops the drawing kit and
// hands the services that every part of the system reaches through
// GetKrSystemServices() on to the service objects it owns.
#pragma once

#include "actionrecorder/KrActionMacroManagerImpl.h"
#include "apps/KrApplicationsImpl.h"
#include "apps/KrIOImpl.h"
#include "codepages/KrSystemCodepage.h"
#include "commandqueue/KrCommandQueue.h"
#include "dialogfolders/KrDialogFolders.h"
#include "documents/KrDocumentManagerImpl.h"
#include "documents/KrDocumentManagerReactorImpl.h"
#include "documents/KrInferencePointManagerImpl.h"
#include "filefind/KrFileFinder.h"
#include "fontlist/KrFontList.h"
#include "kithooks/KrXrefSymbolsReactor.h"
#include "network/KrNetworkAccessManagerImpl.h"
#include "output/KrOutputService.h"
#include "previews/KrPreviewFactory.h"
#include "printpreview/KrLayoutPaper.h"
#include "hub/KrPreviewDialogImp.h"
#include "profiles/KrProfileManagerImpl.h"
#include "reactors/KrEditorReactorImpl.h"
#include "reactors/KrGripUpdateReactorImpl.h"
#include "runtimemodules/KrRuntimeModules.h"
#include "tempfolder/KrTempFolderLock.h"
#include "uilock/KrInterfaceLock.h"
#include "userbreak/KrUserBreak.h"
#include "versions/KrProductVersion.h"
#include "services/ODASystemServices.h"
#include "omhelper/KrOMAPIHelperImpl.h"

#include <kernel/KrFileData.h>
#include <kernel/KrGeomUtils.h>
#include <kernel/KrObjectManager.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>

#include <maker/KrEditor.h>

#include <kit/OdCodePage.h>
#include <kit/RxObject.h>

#include <QString>

#include <map>
#include <functional>
#include <memory>


class CKrApplicationHost;
class CKrExtendedApiModule;
class CKrHostAppServicesImpl;
class OdEditorImpl;

// Hooks that a module linked against the executable may set; the hub calls
// each only when it is set.
extern "C" {
typedef void* (*KrGetIApplicationFn)();
typedef void (*KrRegisterCOMFn)();
extern KrGetIApplicationFn g_pGetIApplication;
extern KrRegisterCOMFn g_pRegisterCOM;
extern KrRegisterCOMFn g_pUnRegisterCOM;
}

class CKrSystemServicesImpl : public CKrSystemServices
{
public:
  CKrSystemServicesImpl();
  ~CKrSystemServicesImpl() override;
  CKrSystemServicesImpl(const CKrSystemServicesImpl&) = delete;
  CKrSystemServicesImpl& operator=(const CKrSystemServicesImpl&) = delete;

  bool GetPassword(const CKrString& drawingName, bool isXref, CKrString& password) override;
  void AuditPrintReport(OdDbAuditInfo* auditInfo, const CKrString& text) override;

  CKrString FindFile(const CKrString& name, bool report, const OdRxObject* hintObject, int hint) override;
  bool IsValidFileName(const CKrString& name) override;
  CKrString FindCodeFile(const CKrString& name, bool report) override;
  bool TrustsCodeAt(const CKrString& path) override;

  void Write(const CKrString& text, CKrDocument* document = nullptr) override;
  void WriteLine(const CKrString& text, CKrDocument* document = nullptr) override;
  // Command-line output exactly as given; dropped without a command window.
  void ExactWrite(const CKrString& text, CKrDocument* document);
  void ExactWriteLine(const CKrString& text, CKrDocument* document);

  CKrMainFrame* GetMainFrame() override;
  int MessageBox(const CKrString& text, const CKrString& title, unsigned int flags) override;

  CKrDocumentManager* GetKrDocumentManager() override;
  CKrHostAppServices* GetHostAppServices() override;
  OdRxSystemServices* GetSystemServices() override;

  OdResBufPtr SendStringToExecute(const CKrString& text, const CKrExpressionParserData* options = nullptr) override;
  OdResBufPtr SendStringToExecute(const CKrExpressionParserData* options, int firstType, ...) override;
  OdResBufPtr SendStringToExecute(const CKrExpressionParserData* options, int firstType, va_list args) override;
  OdResBufPtr SendStringToExecute(const CKrExpressionParserData* options, OdResBuf* chain) override;
  OdResBufPtr SendStringToExecute(CKrDocument* document, const CKrExpressionParserData* options,
                                  OdResBuf* chain) override;
  void QueueExpr(OdResBuf* chain) override;
  void QueueExpr(int firstType, ...) override;

  OdSmartPtr<CKrVectorizeDevice> GetKrGDIDevice() override;
  OdSmartPtr<OdGiRasterImage> CreateRasterImage() override;

  std::vector<CKrString> GetAvailableFonts(_FontType type) override;

  CKrProfileManager* GetKrProfileManager() override;
  CKrIO* GetKrIO() override;
  CKrApplications* GetKrApplications() override;

  void ActivateRibbon(bool activate) override;
  void* GetIApplication() override;

  int FileDialog(CKrUserIO::_FileNameRetVal* retVal, CKrString* result, int parentWindow,
                 CKrUserIO::_FileNameType type, const CKrString& caption, const CKrString& defaultExtension,
                 const CKrString& filter, const CKrString& initialFolder, int* filterIndex, CKrString* extra,
                 CKrUserIO::_FileNameFlags flags, OdCodePageId** codePage) override;
  int FileDialog(CKrUserIO::_FileNameRetVal* retVal, std::vector<CKrString>* results, int parentWindow,
                 CKrUserIO::_FileNameType type, const CKrString& caption, const CKrString& defaultExtension,
                 const CKrString& filter, const CKrString& initialFolder, int* filterIndex, CKrString* extra,
                 CKrUserIO::_FileNameFlags flags, OdCodePageId** codePage) override;

  CKrUI* GetKrUI() override;

  void Help(const CKrString& topic) override;
  void ExitApplication(int exitCode) override;
  bool IsApplicationExiting() override;

  CKrNetworkAccessManager* GetKrNetworkAccessManager() override;
  OdSmartPtr<CKrGeometryClipper> CreateGeometryClipper() override;

  void GetInitialDirPath(InitialDir kind, CKrString& folder, const CKrFileData* fileData) const override;
  void SetInitialDirPath(InitialDir kind, const CKrString& path) override;

  CKrObjectManager* GetObjectManager() override;
  OdSmartPtr<CKrBagFiler> CreateBagFiler(OdDbDatabase* database, int dwgVersion, zpt_resbufW* list,
                                         bool includeDefaultValues) override;

  bool userBreak() override;
  void SetUserBreak(bool userBreak) override;

  CKrInferencePointManager* GetInferencePointManager() override;

  OdCodePageId GetSystemCodepage() override;
  void SetSystemCodepage(OdCodePageId codePage) override;

  bool DoVerb(const OdDbObjectId& objectId) override;
  bool AddOleDataToClipboard(QMimeData* mimeData, OdDbDatabase* database, int a, int b) override;
  CKrGeomUtils* GetGeomUtils() override;
  int GetModelerManufacture() override;

  bool GetVersion(int* major, int* minor, int* revision, int* build) override;
  CKrString GetVersion() override;
  void SetOEMVersion(const CKrString& version) override;
  CKrString GetOEMVersion() override;
  CKrString GetAppDataVersion() override;

  CKrString GetOpenDefaultExtension() override;
  void DisableUI(bool disable, bool includeCommandWindowAndMenus, bool reserved) override;
  // Requests to switch the interface off not yet matched by one to switch it on.
  static int DisableUICount() { return CKrInterfaceLock::DisableUICount(); }

  CKrActionMacroManager* GetKrActionMacroManager() override;
  const CKrActionMacroManager* GetKrActionMacroManager() const override;

  OdSmartPtr<OdGiRasterImage> CreateDrawablePreview(unsigned int width, unsigned int height, OdDbDatabase* database,
                                                    const OdArray<OdGiDrawable*>& drawables,
                                                    CKrViewDrawInfo* drawInfo) override;
  void ShowPropertiesWindow(bool show) override;

  CKrExtendedApi* GetKrExtendedApi() override;
  CKrMFCUIImpl* GetKrMFCUIImpl() override;
  CKrLISPModule* GetKrLISPModule() override;
  CKrApplicationsImpl* GetKrApplicationsImpl() override;
  void* GetVSTA() override;

  void OnIdle() override;

  void OnDWGDirectInitialized() override;
  void OnDWGDirectUninitialized() override;
  void OnMainFrameCreated() override;
  void OnMainFrameAboutToDestroy() override;
  void OnArxDllInitialized() override;
  void OnArxDllUninitialized() override;

  // Kit start and stop; counted, only the first start and the last stop act.
  void InitializeDWGDirect(CKrExtendedApiModule* extendedApi, CKrMFCUIImpl* uiModule, CKrLISPModule* lispModule);
  void UninitializeDWGDirect();
  int KitStartCount() const { return m_kitStartCount; }
  // The code handed to the last ExitApplication.
  int ExitCode() const { return m_exitCode; }

  // The application that owns the hub, handed on to the managers that need
  // its window or switches; null while there is none.
  void SetApplicationHost(CKrApplicationHost* host);
  // The customisation root, made by the application: the hub owns it, has it
  // build the window's menus and toolbars when the main window comes
  // (frameCreated) and save its files before the window goes (frameAboutToDestroy).
  // frameAboutToDestroy runs once the documents are closed; documentsClosing
  // before they close, to take the root's document reactor off.
  void SetKrUI(std::unique_ptr<CKrUI> ui, std::function<void()> frameCreated, std::function<void()> frameAboutToDestroy,
               std::function<void()> documentsClosing = {});
  CKrApplicationHost* GetApplicationHost() const { return m_pApplicationHost; }

  // Removes the downloaded copies and the temporary-folder lock.
  void RemoveTemporaryFiles();
  // The emergency save of every open drawing, offered by the crash report.
  void SaveEmergency();
  CKrEditorReactorImpl* GetEditorReactor() { return &m_editorReactor; }
  CKrProfileManagerImpl* GetKrProfileManagerImpl() { return &m_profileManager; }
  CKrDocumentManagerImpl* GetKrDocumentManagerImpl() { return &m_documentManager; }
  OdSmartPtr<CKrEditor> GetEditor();

  // The file name of the cleaned path, upper case: the key of the per-drawing find cache.
  static CKrString GetCleanFileName(const CKrString& path);
  void SetFileNameCacheEnabled(bool enabled) { m_fileFinder.SetFileNameCacheEnabled(enabled); }
  bool IsFileNameCacheEnabled() const { return m_fileFinder.IsFileNameCacheEnabled(); }
  CKrFileFinder& GetFileFinder() { return m_fileFinder; }
  // Holds an open temporary file in the folder until the next call or shutdown.
  void LockTempFolder(const CKrString& folder) override;
  QString TempFolderLockPath() const;
  bool DotNetInstalled();

  // The code page for a language of the framework's enumeration.
  static OdCodePageId CodepageForLanguage(int qtLanguage) { return CKrSystemCodepage::CodepageForLanguage(qtLanguage); }

  // The runtime modules of the kit start in load order, and whether each is required.
  using RuntimeModule = CKrRuntimeModules::Module;
  static const std::vector<RuntimeModule>& RuntimeModules() { return CKrRuntimeModules::Table(); }
  // The names of the required modules that failed to load at the last start.
  const std::vector<CKrString>& FailedModules() const { return m_runtimeModules.Failed(); }

private:
  void ReportFailedModules();
  void ReportStartError(const CKrString& description);
  // Steps of the kit start and stop that reach the managers of the hub.
  CKrHostAppServices* CreateHostAppServices();
  void ReleaseHostAppServices();
  void HandHostServicesToUnderlay(OdRxModule* module);
  void OnProfilesStart();
  void OnProfilesStop();
  void CreateDefaultScaleList();
  void OnReactorsStart();
  void OnReactorsStop();
  bool MtModeThreadPool();
  void StartThreadPool(OdRxModule* module);

  // Members in construction order. The finder holds the download and file-name caches.
  CKrFileFinder m_fileFinder{this};
  unsigned short m_kitStartCount = 0;
  OdRxObjectImpl<CODASystemServices> m_systemServices;
  OdRxObjectImpl<CKrEditorReactorImpl> m_editorReactor;
  OdRxObjectImpl<CKrXrefSymbolsReactor> m_xrefSymbolsReactor;
  OdRxObjectImpl<CKrGripUpdateReactorImpl> m_gripUpdateReactor;
  // The services the hub's operations forward to: made before the managers and
  // so gone after them, which may still reach them while they close. They only
  // bind the profile manager here; they use it later.
  CKrOutputService m_output;
  CKrCommandQueue m_commandQueue;
  CKrTempFolderLock m_tempFolderLock;
  CKrPreviewFactory m_previews;
  // The layout paper extension and the preview dialog, attached while the kit runs.
  CKrLayoutPaper m_layoutPaper;
  CKrPreviewDialogImp m_previewDialog;
  CKrProductVersion m_versions;
  CKrSystemCodepage m_systemCodepage;
  CKrDialogFolders m_dialogFolders;
  CKrFontList m_fontList;
  CKrInterfaceLock m_interfaceLock;
  // The add-in object model's helper, registered while the kit runs.
  CKrOMAPIHelperImpl m_omapiHelper;
  // The action macros, loaded once the kit runs and written back before it stops.
  CKrActionMacroManagerImpl m_actionMacroManager;
  // The documents go before the profiles, the services and the reactors they use.
  CKrDocumentManagerImpl m_documentManager;
  OdRxObjectImpl<CKrDocumentManagerReactorImpl> m_documentManagerReactor;
  CKrProfileManagerImpl m_profileManager;
  // Kept for the hub's life; the accessor hands it to nobody, so no
  // drawing is registered with it.
  CKrInferencePointManagerImpl m_inferencePointManager;
  CKrIOImpl m_io;
  CKrHostAppServices* m_pHostAppServices = nullptr;
  OdSmartPtr<CKrEditor> m_pEditor;
  OdSmartPtr<OdEditorImpl> m_pKitEditor;
  CKrApplicationsImpl m_applications;
  CKrExtendedApiModule* m_pExtendedApiModule = nullptr;
  CKrMFCUIImpl* m_pUIModule = nullptr;
  CKrLISPModule* m_pLISPModule = nullptr;
  bool m_bExiting = false;
  int m_exitCode = 0;
  std::unique_ptr<CKrNetworkAccessManagerImpl> m_pNetworkAccessManager;
  CKrUserBreak m_userBreak;
  std::unique_ptr<CKrObjectManager> m_pObjectManager;
  std::unique_ptr<CKrGeomUtilsImpl> m_pGeomUtils;
  // The view protocol objects of the display views, viewports, viewport
  // records and view records, attached while the kit runs.
  OdRxObjectPtr m_viewProtocols[4];
  int m_dotNetAnswer = 0;

  CKrApplicationHost* m_pApplicationHost = nullptr;
  std::unique_ptr<CKrUI> m_pUI;
  std::function<void()> m_uiFrameCreated;
  std::function<void()> m_uiFrameAboutToDestroy;
  std::function<void()> m_uiDocumentsClosing;
  CKrRuntimeModules m_runtimeModules{[this] { return IsApplicationExiting(); }};
};
