// Kit start and stop: the hub registers itself, brings the kit up with its
// system services, installs the host's editor, hooks and overrule, and loads
// the runtime modules in their fixed order; kit stop undoes it in reverse.
#include "zptentities/ZPTBagFiler.h"
#include "appinterface/KrApplicationHost.h"
#include "documents/KrDatabaseImpl.h"
#include "documents/KrPDFKey.h"
#include "documents/KrVertex.h"
#include "documents/KrDocumentImpl.h"
#include "hub/KrSystemServicesImpl.h"
#include "files/KrSystemFilesImpl.h"
#include "hostservices/KrHostAppServicesImpl.h"
#include "kithooks/KrDDExtensionImpl.h"
#include "kithooks/KrRasterImageExplodeOverrule.h"
#include "undo/KrUndoControllerImpl.h"
#include "undo/XeUndoControllerImpl.h"
#include "variables/KrVariableImpl.h"
#include "zptcore/ZPTHooks.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrAssert.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFile.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrModuleEvents.h>
#include <kernel/KrReactors.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrRasterImageImpl.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrResources.h>
#include <kernel/KrApplications.h>

#include <maker/KrDriverBlacklist.h>
#include <maker/KrObjectAnnotationContext.h>
#include <maker/KrScaleList.h>
#include <maker/KrBitmapDevice.h>
#include <maker/KrEditor.h>
#include <maker/KrGeometryClipperImpl.h>
#include <maker/KrViewProtocols.h>

#include <kit/DbLayout.h>
#include <kit/DbLayoutPaperPE.h>
#include <kit/DbRasterImage.h>
#include <kit/DbViewTable.h>
#include <kit/DbViewportTable.h>
#include <kit/DgnUnderlayModule.h>
#include <kit/RxThreadPoolService.h>
#include <kit/EdCommandStack.h>
#include <kit/OdError.h>
#include <kit/RxModule.h>
#include <kit/RxOverrule.h>
#include <kit/RxSystemServices.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QFile>

#include <cstdlib>
#include <functional>

namespace
{
void AssertFunc(const char* expression, const char* file, int line)
{
  NerithAssertFuncA(file, line, expression, nullptr, nullptr);
}

CKrRasterImageExplodeOverrule& rasterImageExplodeOverrule()
{
  static OdStaticRxObject<CKrRasterImageExplodeOverrule> overrule;
  return overrule;
}

// The kernel's and the rendering library's classes that the kit must know while it runs.
void registerHostClasses()
{
  CKrModule::rxInit();
  CKrVectorizeDevice::rxInit();
  CKrBitmapDevice::rxInit();
  CKrBitmapDeviceImpl::rxInit();
  CKrDatabase::rxInit();
  CKrDatabaseImpl::rxInit();
  CKrDatabaseReactor::rxInit();
  CKrDocument::rxInit();
  CKrDocumentImpl::rxInit();
  CKrDocumentIterator::rxInit();
  CKrDocumentManagerReactor::rxInit();
  CKrEditorReactor::rxInit();
  CKrEditor::rxInit();
  CKrFileBuf::rxInit();
  CKrAppInfo::rxInit();
  CKrLayoutManagerReactor::rxInit();
  CKrGeometryClipper::rxInit();
  CKrGeometryClipperImpl::rxInit();
  // The kernel's controller class before the two that the host services choose from.
  CKrUndoController::rxInit();
  CKrUndoControllerImpl::rxInit();
  CXeUndoControllerImpl::rxInit();
  CKrRasterImageImpl::rxInit();
  CKrBagFiler::rxInit();
  CKrBagFilerImpl::rxInit();
  // From here on the kit makes every polyline and mesh vertex of the program's classes.
  CKr3dPolylineVertex::rxInit();
  CKr2dPolylineVertex::rxInit();
  CKrPolyFaceMeshVertex::rxInit();
  CKrPolygonMeshVertex::rxInit();
}

// A start that failed part of the way leaves later classes unregistered; they are passed over.
template <class T>
void unregisterIfRegistered()
{
  if (T::desc())
    T::rxUninit();
}

void unregisterHostClasses()
{
  unregisterIfRegistered<CKrPolygonMeshVertex>();
  unregisterIfRegistered<CKrPolyFaceMeshVertex>();
  unregisterIfRegistered<CKr2dPolylineVertex>();
  unregisterIfRegistered<CKr3dPolylineVertex>();
  unregisterIfRegistered<CKrBagFilerImpl>();
  unregisterIfRegistered<CKrBagFiler>();
  unregisterIfRegistered<CKrRasterImageImpl>();
  unregisterIfRegistered<CXeUndoControllerImpl>();
  unregisterIfRegistered<CKrUndoControllerImpl>();
  unregisterIfRegistered<CKrUndoController>();
  unregisterIfRegistered<CKrGeometryClipperImpl>();
  unregisterIfRegistered<CKrGeometryClipper>();
  unregisterIfRegistered<CKrLayoutManagerReactor>();
  unregisterIfRegistered<CKrAppInfo>();
  unregisterIfRegistered<CKrFileBuf>();
  unregisterIfRegistered<CKrEditor>();
  unregisterIfRegistered<CKrEditorReactor>();
  unregisterIfRegistered<CKrDocumentManagerReactor>();
  unregisterIfRegistered<CKrDocumentIterator>();
  unregisterIfRegistered<CKrDocumentImpl>();
  unregisterIfRegistered<CKrDocument>();
  unregisterIfRegistered<CKrDatabaseReactor>();
  unregisterIfRegistered<CKrDatabaseImpl>();
  unregisterIfRegistered<CKrDatabase>();
  unregisterIfRegistered<CKrBitmapDeviceImpl>();
  unregisterIfRegistered<CKrBitmapDevice>();
  unregisterIfRegistered<CKrVectorizeDevice>();
  unregisterIfRegistered<CKrModule>();
}

// The classes that the two view protocols are attached to, in the order of
// the hub's protocol objects: display views, viewports, viewport records,
// view records. Display views take the view protocol only.
OdRxClass* viewClass(int i)
{
  switch (i)
  {
  case 0:
    return OdGsView::desc();
  case 1:
    return OdDbViewport::desc();
  case 2:
    return OdDbViewportTableRecord::desc();
  default:
    return OdDbViewTableRecord::desc();
  }
}

void detachViewProtocols()
{
  for (int i = 0; i < 4; ++i)
    viewClass(i)->delX(OdAbstractViewPE::desc());
  for (int i = 1; i < 4; ++i)
    viewClass(i)->delX(OdDbAbstractViewportData::desc());
}

// The rendering library's view protocol takes the place of the kit's own.
void attachViewProtocols(OdRxObjectPtr (&protocols)[4])
{
  CKrGsViewGate::rxInit();
  CKrAbstractViewPE::rxInit();
  CKrAbstractViewportPE::rxInit();
  CKrAbstractViewportTableRecordPE::rxInit();
  CKrAbstractViewTableRecordPE::rxInit();
  detachViewProtocols();
  protocols[0] = CKrAbstractViewPE::desc()->create();
  protocols[1] = CKrAbstractViewportPE::desc()->create();
  protocols[2] = CKrAbstractViewportTableRecordPE::desc()->create();
  protocols[3] = CKrAbstractViewTableRecordPE::desc()->create();
  for (int i = 0; i < 4; ++i)
    viewClass(i)->addX(OdAbstractViewPE::desc(), protocols[i].get());
  for (int i = 1; i < 4; ++i)
    viewClass(i)->addX(OdDbAbstractViewportData::desc(), protocols[i].get());
}

void releaseViewProtocols(OdRxObjectPtr (&protocols)[4])
{
  // A start that failed before the protocols were attached has none to take off.
  if (CKrAbstractViewPE::desc())
    detachViewProtocols();
  for (OdRxObjectPtr& protocol : protocols)
    protocol.release();
  unregisterIfRegistered<CKrAbstractViewTableRecordPE>();
  unregisterIfRegistered<CKrAbstractViewportTableRecordPE>();
  unregisterIfRegistered<CKrAbstractViewportPE>();
  unregisterIfRegistered<CKrAbstractViewPE>();
  unregisterIfRegistered<CKrGsViewGate>();
}

template <class T>
OdSmartPtr<T> createThroughClass()
{
  OdRxClass* cls = T::desc();
  if (!cls)
    throw OdError(eNotInitializedYet);
  return OdSmartPtr<T>(cls->create());
}

void registerHostClassesAndOverrule()
{
  registerHostClasses();
  OdRxOverrule::setIsOverruling(true);
  OdRxOverrule::addOverrule(OdDbRasterImage::desc(), &rasterImageExplodeOverrule(), false);
}

// The application's editor takes over the kit's, with the reactors it had.
void takeOverKitEditor(OdSmartPtr<CKrEditor>& editor, OdSmartPtr<OdEditorImpl>& kitEditor)
{
  editor = createThroughClass<CKrEditor>();
  kitEditor = OdEditorImpl::cast(odedEditor().get());
  editor->CopyFrom(kitEditor.get());
  odrxSysRegistry()->putAt(L"OdEditor", editor.get());
  odrxSysRegistry()->putAt(L"OdRxEvent", editor.get());
}

CKrResources* startResources()
{
  CKrResources* resources = GetKrResources();
  if (resources)
  {
    resources->SetActiveXMode(false);
    resources->Start();
  }
  return resources;
}

// The render engine: no blacklist on this platform.
void chooseRenderEngine(CKrHostAppServices* host)
{
  if (!host)
    return;
  const bool blackListed = CKrDriverBlacklist::IsDriverBlackListed();
  host->setRENDERENGINE(!blackListed || CKrDriverBlacklist::DriverFlags() != 0 ? 2 : 1);
}
}

void CKrSystemServicesImpl::InitializeDWGDirect(CKrExtendedApiModule* extendedApi, CKrMFCUIImpl* uiModule,
                                                CKrLISPModule* lispModule)
{
  m_pExtendedApiModule = extendedApi;
  m_pUIModule = uiModule;
  m_pLISPModule = lispModule;
  if (m_kitStartCount != 0)
  {
    ++m_kitStartCount;
    return;
  }
  m_runtimeModules.ClearFailures();
  try
  {
    SetKrSystemServices(this);
    odInitialize(&m_systemServices);
    OdDbLayout::desc()->addX(OdDbLayoutPaperPE::desc(), &m_layoutPaper);
    KrSetPreviewDialog(&m_previewDialog);
    InitializeKrRenderBase();
    OnDWGDirectInitialized();
    qputenv("TEMP", CKrString(QDir::tempPath()).ansi_str().c_str());

    // The module finds the program's key extension when it loads.
    initPdfSupport();
    CKrPDFKey::Create();
    OdRxModulePtr pdf = m_runtimeModules.Load(L"PdfModuleVI", false);
    if (OdEdCommandStackPtr commands = odedRegCmds())
      commands->removeGroup(L"PdfUnderlay");
    if (CKrResources* resources = GetKrResources())
      resources->PostPDFInitialize();
    if (OdRxModulePtr dgn = m_runtimeModules.Load(L"TD_DgnUnderlay", false))
      HandHostServicesToUnderlay(dgn);
    m_runtimeModules.ReleaseLast();
  }
  catch (const OdError& error)
  {
    // The program never runs half-started: the error is shown and the start ends.
    m_runtimeModules.ReleaseLast();
    ReportStartError(CKrString(error.description()));
  }
  ++m_kitStartCount;
}

void CKrSystemServicesImpl::OnDWGDirectInitialized()
{
  CKrDDExtensionImpl::OnDWGDirectInitialized();
  odSetAssertFunc(AssertFunc);

  m_pHostAppServices = CreateHostAppServices();
  // Every variable by name, once the services that hold the application's exist.
  CKrVariableImpl::Initialize();
  registerHostClassesAndOverrule();
  takeOverKitEditor(m_pEditor, m_pKitEditor);
  attachViewProtocols(m_viewProtocols);
  CKrResources* resources = startResources();
  m_pNetworkAccessManager = std::make_unique<CKrNetworkAccessManagerImpl>();
  m_pNetworkAccessManager->loadSettings();

  m_runtimeModules.Load(L"KrAuxCommands", false);
  m_runtimeModules.LoadExtra(resources);
  m_runtimeModules.LoadGroups(CKrRuntimeModules::CoreGroups(), resources);
  OnProfilesStart();
  m_runtimeModules.Load(L"KrCIP", false);
  if (!IsApplicationExiting())
    CreateDefaultScaleList();
  // The editor reactor and the document reactors follow the kit's editor and documents.
  OnReactorsStart();
  m_runtimeModules.LoadGroups(CKrRuntimeModules::CommandGroups(), resources);
  KrSetActionMacroManager(&m_actionMacroManager);
  m_actionMacroManager.Initialize();
  SetOMAPIHelper(&m_omapiHelper);
  CKrSystemFilesImpl::OnDWGDirectInitialized();

  chooseRenderEngine(m_pHostAppServices);
  if (g_pRegisterCOM)
    g_pRegisterCOM();
  m_pObjectManager = std::make_unique<CKrObjectManager>();
  CKrGiXForm::rxInit();
  m_pGeomUtils = std::make_unique<CKrGeomUtilsImpl>();
  ReportFailedModules();
  if (OdEditorPtr editor = odedEditor())
    editor->addReactor(&m_gripUpdateReactor);
  CKrMouseHookCommand::Create();

  if (MtModeThreadPool())
  {
    m_runtimeModules.Load(L"ThreadPool", false, false);
    StartThreadPool(m_runtimeModules.Last());
  }
  m_runtimeModules.Load(L"RxRasterServices", false);
  m_runtimeModules.ReleaseLast();
}

void CKrSystemServicesImpl::ReportFailedModules()
{
  if (m_runtimeModules.Failed().empty())
    return;
  const QString text = QCoreApplication::translate("CKrSystemServicesImpl",
                                                   "Failed to load modules. The application will close.") +
                       QLatin1Char('\n') +
                       QCoreApplication::translate("CKrSystemServicesImpl", "Please reinstall the application.");
  CKrMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(), text,
                          QMessageBox::Ok, QMessageBox::NoButton);
  ExitApplication(1);
}

void CKrSystemServicesImpl::ReportStartError(const CKrString& description)
{
  const QString text =
      QCoreApplication::translate("CKrSystemServicesImpl", "The drawing kit could not be started.") +
      QLatin1Char('\n') + description.toQString();
  CKrMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(), text,
                          QMessageBox::Ok, QMessageBox::NoButton);
  ExitApplication(1);
}

void CKrSystemServicesImpl::UninitializeDWGDirect()
{
  if (m_kitStartCount == 0)
    return;
  if (--m_kitStartCount != 0)
    return;
  try
  {
    OdRxDynamicLinker* linker = odrxDynamicLinker();
    linker->unloadModule(L"TD_DgnUnderlay");
    linker->unloadModule(L"PdfModuleVI");
    // A start that failed before the extension was attached has none to take off.
    if (CKrPDFKey::desc())
      CKrPDFKey::Destroy();
    if (OdVI_PdfKeyPEImpl::desc())
      uninitPdfSupport();
    OnDWGDirectUninitialized();
    UninitializeKrRenderBase();
    KrSetPreviewDialog(nullptr);
    OdDbLayout::desc()->delX(OdDbLayoutPaperPE::desc());
    odUninitialize();
    m_pEditor.release();
    if (CKrApplicationHost* app = m_pApplicationHost)
      app->SetTranslators(OdArray<QTranslator*>());
  }
  catch (const OdError&)
  {
    // A kit error ends the stop at the failing step.
  }
}

void CKrSystemServicesImpl::OnDWGDirectUninitialized()
{
  // Drawings still open when the kit stops (no main window closed them) go
  // while the kit, the profiles and the reactors are still there.
  m_documentManager.Destroy();
  // Every macro is written back while the profile and its folders are there.
  m_actionMacroManager.Uninitialize();
  CKrMouseHookCommand::Destroy();
  m_pGeomUtils.reset();
  unregisterIfRegistered<CKrGiXForm>();
  OnProfilesStop();
  OnReactorsStop();

  if (g_pUnRegisterCOM)
    g_pUnRegisterCOM();

  // The kit's own editor comes back with the reactors the application's editor had.
  if (m_pEditor)
  {
    m_pEditor->CopyTo(m_pKitEditor.get());
    m_pEditor->Clear();
  }
  if (m_pKitEditor)
  {
    odrxSysRegistry()->putAt(L"OdEditor", m_pKitEditor.get());
    odrxSysRegistry()->putAt(L"OdRxEvent", m_pKitEditor.get());
  }
  m_pKitEditor.release();
  if (OdEditorPtr editor = odedEditor())
    editor->removeReactor(&m_gripUpdateReactor);
  if (m_pNetworkAccessManager)
  {
    m_pNetworkAccessManager->saveSettings();
    m_pNetworkAccessManager.reset();
  }
  m_io.Unload();
  m_pObjectManager.reset();

  OdRxDynamicLinker* linker = odrxDynamicLinker();
  CKrResources* resources = GetKrResources();
  for (const wchar_t* name : {L"KrDgnIn", L"KrBonusTools", L"KrLispFuncs", L"KrBentText", L"KrStandards",
                              L"KrDesignResources", L"KrConstraints", L"KRGripPoints", L"KRProperties", L"KRCurves",
                              L"TD_DynBlocks", L"KRCIP", L"KrEvalWatcher"})
    linker->unloadModule(name);
  if (resources && resources->IsOMAPIEnabled())
    linker->unloadModule(L"omApi");
  for (const wchar_t* name : {L"KRCommands", L"KRDimCommands", L"KRCommandsPro", L"KrAuxCommands", L"KrCharMap"})
    linker->unloadModule(name);
  if (GetOMAPIHelper() == &m_omapiHelper)
    SetOMAPIHelper(nullptr);
  if (resources)
    resources->Stop();

  releaseViewProtocols(m_viewProtocols);
  unregisterHostClasses();
  OdRxOverrule::removeOverrule(OdDbRasterImage::desc(), &rasterImageExplodeOverrule());

  CKrSystemFilesImpl::OnDWGDirectUninitialized();
  ReleaseHostAppServices();
  SetKrSystemServices(nullptr);
  CKrDDExtensionImpl::OnDWGDirectUninitialized();
}

CKrHostAppServices* CKrSystemServicesImpl::CreateHostAppServices()
{
  // Held with one reference, released through its count at kit stop.
  OdSmartPtr<CKrHostAppServicesImpl> services = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
  services->SetManagers(&m_profileManager, &m_io);
  return services.detach();
}

void CKrSystemServicesImpl::ReleaseHostAppServices()
{
  if (m_pHostAppServices)
    m_pHostAppServices->release();
  m_pHostAppServices = nullptr;
}

void CKrSystemServicesImpl::HandHostServicesToUnderlay(OdRxModule* module)
{
  if (OdSmartPtr<OdDgnUnderlayModule> underlay = OdDgnUnderlayModule::cast(module))
    underlay->setBaseHostAppServices(m_pHostAppServices);
}

void CKrSystemServicesImpl::OnProfilesStart()
{
  m_profileManager.addReactor(&m_applications);
  if (!IsApplicationExiting())
    m_profileManager.OnDWGDirectInitialized();
  // The proxy file lives in the user version's folder, known from here on.
  if (m_pNetworkAccessManager)
    m_pNetworkAccessManager->loadSettings();

  // A language other than the one the profile saved drops its menu and help files.
  CKrProfile* current = m_profileManager.ProfileGetCurrent();
  CKrPreferences* preferences = current ? current->GetPreferences() : nullptr;
  if (preferences && preferences->System() &&
      int(QLocale::system().language()) != preferences->System()->GetSavedSystemLanguage())
  {
    if (CKrSystemFiles* files = current->GetSystemFiles())
    {
      files->SetMenuFile(CKrString());
      files->SetHelpFile(CKrString());
    }
    if (m_pHostAppServices)
    {
      try
      {
        m_pHostAppServices->setLANGUAGE(m_pHostAppServices->getLANGUAGE());
      }
      catch (const OdError&)
      {
      }
    }
  }
  // The kit's editor tells the reactors that the user's language is known.
  if (m_pEditor)
  {
    m_pEditor->fire_sysVarWillChange(nullptr, L"LANGUAGE");
    m_pEditor->fire_sysVarChanged(nullptr, L"LANGUAGE");
  }
}

void CKrSystemServicesImpl::OnProfilesStop()
{
  // The next start compares the language against this one.
  CKrProfile* current = m_profileManager.ProfileGetCurrent();
  CKrPreferences* preferences = current ? current->GetPreferences() : nullptr;
  if (preferences && preferences->System())
    preferences->System()->SetSavedSystemLanguage(int(QLocale::system().language()));
  m_profileManager.OnDWGDirectUninitialized();
  m_profileManager.removeReactor(&m_applications);
}

void CKrSystemServicesImpl::CreateDefaultScaleList()
{
  // The scale list lives in the user version's folder, which the profile manager names.
  CKrProfileManager* profiles = GetKrProfileManager();
  const CKrString version = profiles ? profiles->GetUserVersion() : CKrString();
  if (version.isEmpty())
    return;
  const QString path = QDir::cleanPath(QDir::toNativeSeparators(
      CKrSystemFilesImpl::GetPath(CKrSystemFilesImpl::kConfigurationPath, false, false, false).toQString() +
      QLatin1Char('/') + version.toQString() + QStringLiteral("/Support/scalelist.xml")));
  if (!QFile::exists(path))
    CKrScaleList::CreateDefault().SaveScaleList(path);
  // The user's list is the one offered; an unreadable file leaves the defaults.
  CKrScaleList list;
  if (list.LoadScaleList(path))
    CKrObjectAnnotationContext::SetScaleList(list);
  CKrObjectAnnotationContext::SetScaleListFile(path);
}

void CKrSystemServicesImpl::OnReactorsStart()
{
  if (OdEditorPtr editor = odedEditor())
    editor->addReactor(&m_editorReactor);
  if (CKrDocumentManager* documents = GetKrDocumentManager())
  {
    documents->AddReactor(&m_documentManagerReactor);
    documents->AddReactor(&m_xrefSymbolsReactor);
    documents->AddReactor(&m_applications);
  }
}

void CKrSystemServicesImpl::OnReactorsStop()
{
  if (CKrDocumentManager* documents = GetKrDocumentManager())
  {
    documents->RemoveReactor(&m_applications);
    documents->RemoveReactor(&m_xrefSymbolsReactor);
    documents->RemoveReactor(&m_documentManagerReactor);
  }
  if (OdEditorPtr editor = odedEditor())
    editor->removeReactor(&m_editorReactor);
}

bool CKrSystemServicesImpl::MtModeThreadPool() { return m_pHostAppServices && (m_pHostAppServices->getMtMode() & 1); }

void CKrSystemServicesImpl::StartThreadPool(OdRxModule* module)
{
  if (OdSmartPtr<OdRxThreadPoolService> pool = OdRxThreadPoolService::cast(module))
    pool->start();
}

void CKrSystemServicesImpl::OnMainFrameCreated()
{
  m_profileManager.OnMainFrameCreated();
  if (m_pUI && m_uiFrameCreated)
    m_uiFrameCreated();
  // The window's variables are announced so that the editor reactor brings the window in line.
  if (OdEditorImplPtr editor = OdEditorImpl::cast(odedEditor().get()))
  {
    for (const wchar_t* name : {L"DYNASNAP", L"OSMODE", L"DYNMODE"})
    {
      editor->fire_sysVarWillChange(nullptr, name);
      editor->fire_sysVarChanged(nullptr, name);
    }
    editor->fire_sysVarChanged(nullptr, L"LOCKUI");
  }
}

void CKrSystemServicesImpl::OnMainFrameAboutToDestroy()
{
  // The window is hidden by now: the drawings closing here must not switch the
  // UI root to its no-document layout, which would take the document layout
  // from the hidden window.
  if (m_pUI && m_uiDocumentsClosing)
    m_uiDocumentsClosing();
  m_documentManager.Destroy();
  m_profileManager.OnMainFrameAboutToDestroy();
  if (m_pUI && m_uiFrameAboutToDestroy)
    m_uiFrameAboutToDestroy();
}

void CKrSystemServicesImpl::OnArxDllInitialized() { m_applications.Initialize(); }

void CKrSystemServicesImpl::OnArxDllUninitialized() { m_applications.Uninitialize(); }
