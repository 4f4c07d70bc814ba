// The hub's messages, command output, queued work, initial folders and the
// smaller services: exit, temporary-folder lock, default extension, previews.
#include "appinterface/KrApplicationHost.h"
#include "hub/KrSystemServicesImpl.h"
#include "hostservices/KrHostHubOperations.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrRasterImageImpl.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSystemFiles.h>

#include <maker/KrVectorizeDevice.h>

#include <kit/GiRasterImage.h>
#include <kit/RxModule.h>
#include <kit/RxRasterServices.h>

#include <QCoreApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace
{
CKrSystemFiles* currentSystemFiles(CKrSystemServicesImpl* hub)
{
  CKrProfileManager* profiles = hub->GetKrProfileManager();
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  return profile ? profile->GetSystemFiles() : nullptr;
}

CKrString firstOf(const std::vector<CKrString>& folders) { return folders.empty() ? CKrString() : folders.front(); }
}

// ---------------------------------------------------------------------------
// Message boxes

int CKrSystemServicesImpl::MessageBox(const CKrString& text, const CKrString& title, unsigned int flags)
{
  const QString caption =
      title.isEmpty() ? QCoreApplication::translate("CKrSystemServicesImpl", "Alert") : title.toQString();
  CKrMainFrame* frame = GetMainFrame();
  CKrMessageBox box(frame ? frame->GetQWidget() : nullptr);
  box.setText(text.toQString());
  box.setWindowTitle(caption);

  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  switch (flags & 0x0F)
  {
  case 0:
    defaultButton = QMessageBox::Ok;
    break;
  case 1:
    buttons = QMessageBox::Ok | QMessageBox::Cancel;
    defaultButton = QMessageBox::Ok;
    break;
  case 2:
    buttons = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    defaultButton = QMessageBox::Retry;
    break;
  case 3:
    buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    defaultButton = QMessageBox::Yes;
    break;
  case 4:
    buttons = QMessageBox::Yes | QMessageBox::No;
    defaultButton = QMessageBox::Yes;
    break;
  case 9:
    buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    defaultButton = QMessageBox::Save;
    break;
  default:
    break;
  }
  box.setStandardButtons(buttons);
  if (defaultButton != QMessageBox::NoButton)
    box.setDefaultButton(defaultButton);
  switch (flags & 0xF0)
  {
  case 16:
    box.setIcon(QMessageBox::Critical);
    break;
  case 32:
    box.setIcon(QMessageBox::Question);
    break;
  case 48:
    box.setIcon(QMessageBox::Warning);
    break;
  case 64:
    box.setIcon(QMessageBox::Information);
    break;
  default:
    box.setIcon(QMessageBox::NoIcon);
    break;
  }

  box.exec();
  switch (box.standardButton(box.clickedButton()))
  {
  case QMessageBox::Yes:
  case QMessageBox::Save:
    return kIdYes;
  case QMessageBox::No:
  case QMessageBox::Discard:
    return kIdNo;
  case QMessageBox::Retry:
    return kIdRetry;
  case QMessageBox::Cancel:
    return kIdCancel;
  default:
    return kIdOk;
  }
}

int CKrSystemServicesImpl::FileDialog(CKrUserIO::_FileNameRetVal*, CKrString* result, int, CKrUserIO::_FileNameType,
                                      const CKrString&, const CKrString&, const CKrString&, const CKrString&, int*,
                                      CKrString*, CKrUserIO::_FileNameFlags, OdCodePageId**)
{
  if (!result)
    return -5001;
  result->empty();
  // The file-dialog library is built with the main window; until then no dialog opens.
  return -5001;
}

int CKrSystemServicesImpl::FileDialog(CKrUserIO::_FileNameRetVal*, std::vector<CKrString>* results, int,
                                      CKrUserIO::_FileNameType, const CKrString&, const CKrString&,
                                      const CKrString&, const CKrString&, int*, CKrString*,
                                      CKrUserIO::_FileNameFlags, OdCodePageId**)
{
  if (!results)
    return -5001;
  return -5001;
}

// ---------------------------------------------------------------------------
// Command-line output and commands

CKrMainFrame* CKrSystemServicesImpl::GetMainFrame()
{
  CKrApplicationHost* app = m_pApplicationHost;
  return app ? app->GetMainFrame() : nullptr;
}

void CKrSystemServicesImpl::ExactWrite(const CKrString&, CKrDocument*)
{
  // The command window belongs to the main window; without one the text is dropped.
}

void CKrSystemServicesImpl::ExactWriteLine(const CKrString& text, CKrDocument* document)
{
  ExactWrite(CKrString(L"\n") + text, document);
}

void CKrSystemServicesImpl::Write(const CKrString& text, CKrDocument* document)
{
  if (!document)
    document = ACTIVE_DOCUMENT();
  ExactWrite(text, document);
}

void CKrSystemServicesImpl::WriteLine(const CKrString& text, CKrDocument* document)
{
  if (!document)
    document = ACTIVE_DOCUMENT();
  ExactWriteLine(text, document);
}

OdResBufPtr CKrSystemServicesImpl::SendStringToExecute(const CKrString&, const CKrExpressionParserData*)
{
  // Command processing sends to the active document; with no document nothing runs.
  return OdResBufPtr();
}

OdResBufPtr CKrSystemServicesImpl::SendStringToExecute(const CKrExpressionParserData* options, int firstType, ...)
{
  va_list args;
  va_start(args, firstType);
  OdResBufPtr result = SendStringToExecute(options, firstType, args);
  va_end(args);
  return result;
}

OdResBufPtr CKrSystemServicesImpl::SendStringToExecute(const CKrExpressionParserData*, int, va_list)
{
  return OdResBufPtr();
}

OdResBufPtr CKrSystemServicesImpl::SendStringToExecute(const CKrExpressionParserData* options, OdResBuf* chain)
{
  return SendStringToExecute(ACTIVE_DOCUMENT(), options, chain);
}

OdResBufPtr CKrSystemServicesImpl::SendStringToExecute(CKrDocument*, const CKrExpressionParserData*, OdResBuf*)
{
  return OdResBufPtr();
}

void CKrSystemServicesImpl::QueueExpr(OdResBuf* chain)
{
  CKrApplicationHost* app = m_pApplicationHost;
  if (!app || !chain)
    return;
  const bool wasEmpty = app->PostedExpressionCount() == 0;
  app->PostExpression(OdResBufPtr(chain));
  if (wasEmpty)
  {
    CKrMainFrame* frame = GetMainFrame();
    if (QWidget* widget = frame ? frame->GetQWidget() : nullptr)
      QCoreApplication::postEvent(widget, new QEvent(static_cast<QEvent::Type>(1267)));
  }
}

void CKrSystemServicesImpl::QueueExpr(int, ...)
{
  // Chains built from type codes need the command parser, which comes with command processing.
}

// ---------------------------------------------------------------------------
// Initial folders of the file dialogs

void CKrSystemServicesImpl::GetInitialDirPath(InitialDir kind, CKrString& folder, const CKrFileData* fileData) const
{
  auto* self = const_cast<CKrSystemServicesImpl*>(this);
  CKrHostAppServices* host = self->m_pHostAppServices;
  CKrSystemFiles* files = currentSystemFiles(self);
  const bool workingFolder = !m_initialFolderSet && host && host->getREMEMBERFOLDERS() == 1;

  if (kind >= kInitialDirOpen && kind <= kInitialDirLisp)
  {
    CKrString candidate;
    if (workingFolder)
      candidate = QDir::currentPath();
    else if (host)
    {
      switch (kind)
      {
      case kInitialDirOpen:
        candidate = host->getLASTOPENFOLDER();
        break;
      case kInitialDirAttach:
        candidate = host->getLASTATTACHFOLDER();
        break;
      case kInitialDirInsert:
        candidate = host->getLASTINSERTFOLDER();
        break;
      case kInitialDirShape:
        candidate = host->getLASTSHAPEFOLDER();
        break;
      case kInitialDirScript:
        candidate = host->getLASTSCRIPTFOLDER();
        break;
      default:
        candidate = host->getLASTLISPFOLDER();
        break;
      }
    }
    if (!candidate.isEmpty())
    {
      folder = candidate;
      return;
    }
    folder.empty();
    if (!files)
      return;
    switch (kind)
    {
    case kInitialDirOpen:
    case kInitialDirInsert:
      folder = firstOf(files->GetDrawingsPath());
      break;
    case kInitialDirAttach:
      folder = files->GetXRefPath();
      break;
    default:
      folder = firstOf(files->GetSupportPath());
      break;
    }
    return;
  }

  if (kind == kInitialDirSave)
  {
    if (!fileData)
      return;
    if (!fileData->IsNewDrawing())
    {
      const QFileInfo info(fileData->GetFileName().toQString());
      QDir().mkpath(info.absolutePath());
      folder = info.absolutePath();
      return;
    }
    CKrProfileManager* profiles = self->GetKrProfileManager();
    CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
    CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
    const bool useDefault =
        !preferences || !preferences->System() || preferences->System()->GetUseDefaultFileLocationSetting() != 0;
    if (!useDefault && !m_initialFolder.isEmpty())
      folder = m_initialFolder;
    else
      folder = files ? firstOf(files->GetDrawingsPath()) : CKrString();
  }
}

void CKrSystemServicesImpl::SetInitialDirPath(InitialDir kind, const CKrString& path)
{
  if (kind >= kInitialDirOpen && kind <= kInitialDirSave)
  {
    QString folder;
    if (!path.isEmpty())
    {
      folder = QFileInfo(path.toQString()).absolutePath();
      if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    }
    if (kind == kInitialDirOpen || kind == kInitialDirSave)
    {
      if (m_initialFolder.isEmpty() || QDir(m_initialFolder.toQString()).absolutePath() != folder)
        m_initialFolder = folder;
    }
    const CKrString native = QDir::toNativeSeparators(folder);
    if (CKrHostAppServices* host = m_pHostAppServices)
    {
      switch (kind)
      {
      case kInitialDirOpen:
      case kInitialDirSave:
        host->setLASTOPENFOLDER(native);
        break;
      case kInitialDirAttach:
        host->setLASTATTACHFOLDER(native);
        break;
      case kInitialDirInsert:
        host->setLASTINSERTFOLDER(native);
        break;
      case kInitialDirShape:
        host->setLASTSHAPEFOLDER(native);
        break;
      case kInitialDirScript:
        host->setLASTSCRIPTFOLDER(native);
        break;
      case kInitialDirLisp:
        host->setLASTLISPFOLDER(native);
        break;
      }
      if (kind == kInitialDirSave)
        host->setSAVENAME(path);
    }
  }
  m_initialFolderSet = true;
}

// ---------------------------------------------------------------------------
// Smaller services

void CKrSystemServicesImpl::ExitApplication(int exitCode)
{
  QCoreApplication::exit(exitCode);
  m_exitCode = exitCode;
  m_bExiting = true;
}

void CKrSystemServicesImpl::Help(const CKrString&) {}

void CKrSystemServicesImpl::ShowPropertiesWindow(bool show)
{
  if (CKrMainFrame* frame = GetMainFrame())
    frame->ShowPropertiesWindow(show);
}

CKrString CKrSystemServicesImpl::GetCleanFileName(const CKrString& path) { return CKrFileFinder::GetCleanFileName(path); }

void CKrSystemServicesImpl::LockTempFolder(const CKrString& folder)
{
  const QString pattern = QDir::cleanPath(QDir::toNativeSeparators(folder.toQString()) + QDir::separator() +
                                          QStringLiteral("XXXXXX.tmp"));
  m_pTempFolderLock.reset();
  auto lock = std::make_unique<QTemporaryFile>(pattern);
  lock->setAutoRemove(true);
  if (lock->open())
    m_pTempFolderLock = std::move(lock);
}

QString CKrSystemServicesImpl::TempFolderLockPath() const
{
  return m_pTempFolderLock ? m_pTempFolderLock->fileName() : QString();
}

bool CKrSystemServicesImpl::DotNetInstalled()
{
  if (m_dotNetAnswer == 0)
    m_dotNetAnswer = -1;
  return false;
}

CKrString CKrSystemServicesImpl::GetOpenDefaultExtension()
{
  const int index = m_pHostAppServices ? m_pHostAppServices->getOPENFILTERINDEX() : 0;
  switch (index)
  {
  case 1:
    return L".dxf";
  case 2:
    return L".dwf";
  case 3:
    return L".dws";
  case 4:
    return L".dwt";
  case 5:
    if (CKrResources* resources = GetKrResources())
      if (resources->IsOwnFormatEnabled() && !resources->GetOwnFormatExtension().isEmpty())
        return resources->GetOwnFormatExtension();
    return L".dwg";
  default:
    return L".dwg";
  }
}

namespace
{
int s_disableUICount = 0;
}

int CKrSystemServicesImpl::DisableUICount() { return s_disableUICount; }

void CKrSystemServicesImpl::DisableUI(bool disable, bool includeCommandWindowAndMenus, bool)
{
  // Only the first of nested requests and the last matching one change anything.
  if (!disable)
    --s_disableUICount;
  if (s_disableUICount == 0)
  {
    CKrApplicationHost* app = m_pApplicationHost;
    if (QMainWindow* window = app ? app->GetMainFrameImpl() : nullptr)
    {
      for (QDockWidget* dock : window->findChildren<QDockWidget*>())
      {
        if (!includeCommandWindowAndMenus && dock->objectName() == QLatin1String("CommandWindow"))
          continue;
        if (dock->widget())
          dock->widget()->setDisabled(disable);
      }
      if (QMenuBar* menus = window->menuBar())
        menus->setDisabled(disable && includeCommandWindowAndMenus);
    }
  }
  if (disable)
    ++s_disableUICount;
}

int CKrSystemServicesImpl::GetModelerManufacture()
{
  // The kit here has no solid modeller.
  return 0;
}

bool CKrSystemServicesImpl::DoVerb(const OdDbObjectId&) { return false; }

bool CKrSystemServicesImpl::AddOleDataToClipboard(QMimeData*, OdDbDatabase*, int, int) { return false; }

CKrNetworkAccessManager* CKrSystemServicesImpl::GetKrNetworkAccessManager() { return m_pNetworkAccessManager.get(); }

CKrObjectManager* CKrSystemServicesImpl::GetObjectManager() { return m_pObjectManager.get(); }

CKrGeomUtils* CKrSystemServicesImpl::GetGeomUtils() { return nullptr; }

OdSmartPtr<CKrGeometryClipper> CKrSystemServicesImpl::CreateGeometryClipper()
{
  throw OdError(eNotInitializedYet);
}

OdSmartPtr<CKrBagFiler> CKrSystemServicesImpl::CreateBagFiler(OdDbDatabase*, int, zpt_resbufW*, bool)
{
  throw OdError(eNotInitializedYet);
}

OdSmartPtr<CKrVectorizeDevice> CKrSystemServicesImpl::GetKrGDIDevice() { return OdSmartPtr<CKrVectorizeDevice>(); }

OdSmartPtr<OdGiRasterImage> CKrSystemServicesImpl::CreateRasterImage()
{
  try
  {
    OdRxRasterServicesPtr services = OdRxRasterServices::cast(odrxDynamicLinker()->loadModule(L"RxRasterServices", false).get());
    if (!services)
      return OdSmartPtr<OdGiRasterImage>();
    // The kernel's image while its class is registered, else the kit's own.
    OdSmartPtr<OdGiRasterImage> image;
    if (OdRxClass* kernelImage = CKrRasterImageImpl::desc())
      image = services->createRasterImage(kernelImage->name());
    return image.isNull() ? services->createRasterImage() : image;
  }
  catch (const OdError&)
  {
    return OdSmartPtr<OdGiRasterImage>();
  }
}

OdSmartPtr<OdGiRasterImage> CKrSystemServicesImpl::CreateDrawablePreview(unsigned int, unsigned int, OdDbDatabase*,
                                                                         const OdArray<OdGiDrawable*>&,
                                                                         CKrViewDrawInfo*)
{
  return OdSmartPtr<OdGiRasterImage>();
}

bool CKrSystemServicesImpl::GetPassword(const CKrString& drawingName, bool isXref, CKrString& password)
{
  return CKrHostHubOperations::GetPassword(drawingName, isXref, password);
}

void CKrSystemServicesImpl::AuditPrintReport(OdDbAuditInfo* auditInfo, const CKrString& text)
{
  CKrHostHubOperations::AuditPrintReport(*this, auditInfo, text);
}

CKrString CKrSystemServicesImpl::FindFile(const CKrString& name, bool report, const OdRxObject* hintObject, int hint)
{
  return m_fileFinder.FindFile(name, report, hintObject, hint);
}

bool CKrSystemServicesImpl::IsValidFileName(const CKrString& name) { return m_fileFinder.IsValidFileName(name); }

bool CKrSystemServicesImpl::userBreak() { return m_userBreak.userBreak(); }

void CKrSystemServicesImpl::SetUserBreak(bool userBreak) { m_userBreak.SetUserBreak(userBreak); }
