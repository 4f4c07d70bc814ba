// The hub's messages, command output, queued work, initial folders and the
// smaller services, each forwarded to the service object that keeps it.
#include <kernel/KrBagFiler.h>
#include "appinterface/KrApplicationHost.h"
#include "hub/KrSystemServicesImpl.h"

#include <kernel/KrGeometryClipper.h>
#include <kernel/KrMainFrame.h>

#include <maker/KrVectorizeDevice.h>

#include <kit/GiRasterImage.h>

#include <QCoreApplication>

// ---------------------------------------------------------------------------
// Message boxes

int CKrSystemServicesImpl::MessageBox(const CKrString& text, const CKrString& title, unsigned int flags)
{
  return m_output.MessageBox(text, title, flags);
}

int CKrSystemServicesImpl::FileDialog(CKrUserIO::_FileNameRetVal* retVal, CKrString* result, int parentWindow,
                                      CKrUserIO::_FileNameType type, const CKrString& caption,
                                      const CKrString& defaultExtension, const CKrString& filter,
                                      const CKrString& initialFolder, int* filterIndex, CKrString* extra,
                                      CKrUserIO::_FileNameFlags flags, OdCodePageId** codePage)
{
  return m_output.FileDialog(retVal, result, parentWindow, type, caption, defaultExtension, filter, initialFolder,
                             filterIndex, extra, flags, codePage);
}

int CKrSystemServicesImpl::FileDialog(CKrUserIO::_FileNameRetVal* retVal, std::vector<CKrString>* results,
                                      int parentWindow, CKrUserIO::_FileNameType type, const CKrString& caption,
                                      const CKrString& defaultExtension, const CKrString& filter,
                                      const CKrString& initialFolder, int* filterIndex, CKrString* extra,
                                      CKrUserIO::_FileNameFlags flags, OdCodePageId** codePage)
{
  return m_output.FileDialog(retVal, results, parentWindow, type, caption, defaultExtension, filter, initialFolder,
                             filterIndex, extra, flags, codePage);
}

// ---------------------------------------------------------------------------
// Command-line output and commands

CKrMainFrame* CKrSystemServicesImpl::GetMainFrame()
{
  return m_pApplicationHost ? m_pApplicationHost->GetMainFrame() : nullptr;
}

void CKrSystemServicesImpl::ExactWrite(const CKrString& text, CKrDocument* document)
{
  m_output.ExactWrite(text, document);
}

void CKrSystemServicesImpl::ExactWriteLine(const CKrString& text, CKrDocument* document)
{
  m_output.ExactWriteLine(text, document);
}

void CKrSystemServicesImpl::Write(const CKrString& text, CKrDocument* document) { m_output.Write(text, document); }

void CKrSystemServicesImpl::WriteLine(const CKrString& text, CKrDocument* document)
{
  m_output.WriteLine(text, document);
}

OdResBufPtr CKrSystemServicesImpl::SendStringToExecute(const CKrString& text, const CKrExpressionParserData* options)
{
  return m_commandQueue.SendStringToExecute(text, options);
}

OdResBufPtr CKrSystemServicesImpl::SendStringToExecute(const CKrExpressionParserData* options, int firstType, ...)
{
  va_list args;
  va_start(args, firstType);
  OdResBufPtr result = SendStringToExecute(options, firstType, args);
  va_end(args);
  return result;
}

OdResBufPtr CKrSystemServicesImpl::SendStringToExecute(const CKrExpressionParserData* options, int firstType,
                                                       va_list args)
{
  return m_commandQueue.SendStringToExecute(options, firstType, args);
}

OdResBufPtr CKrSystemServicesImpl::SendStringToExecute(const CKrExpressionParserData* options, OdResBuf* chain)
{
  return m_commandQueue.SendStringToExecute(options, chain);
}

OdResBufPtr CKrSystemServicesImpl::SendStringToExecute(CKrDocument* document, const CKrExpressionParserData* options,
                                                       OdResBuf* chain)
{
  return m_commandQueue.SendStringToExecute(document, options, chain);
}

void CKrSystemServicesImpl::QueueExpr(OdResBuf* chain) { m_commandQueue.QueueExpr(chain); }

void CKrSystemServicesImpl::QueueExpr(int firstType, ...)
{
  va_list args;
  va_start(args, firstType);
  m_commandQueue.QueueExpr(firstType, args);
  va_end(args);
}

// ---------------------------------------------------------------------------
// Initial folders of the file dialogs and the default extension

void CKrSystemServicesImpl::GetInitialDirPath(InitialDir kind, CKrString& folder, const CKrFileData* fileData) const
{
  m_dialogFolders.GetInitialDirPath(kind, folder, fileData);
}

void CKrSystemServicesImpl::SetInitialDirPath(InitialDir kind, const CKrString& path)
{
  m_dialogFolders.SetInitialDirPath(kind, path);
}

// ---------------------------------------------------------------------------
// Smaller services

void CKrSystemServicesImpl::ExitApplication(int exitCode)
{
  QCoreApplication::exit(exitCode);
  m_exitCode = exitCode;
  m_bExiting = true;
}

void CKrSystemServicesImpl::Help(const CKrString& topic) { m_output.Help(topic); }

void CKrSystemServicesImpl::ShowPropertiesWindow(bool show)
{
  if (CKrMainFrame* frame = GetMainFrame())
    frame->ShowPropertiesWindow(show);
}

CKrString CKrSystemServicesImpl::GetCleanFileName(const CKrString& path) { return CKrFileFinder::GetCleanFileName(path); }

void CKrSystemServicesImpl::LockTempFolder(const CKrString& folder) { m_tempFolderLock.Lock(folder); }

QString CKrSystemServicesImpl::TempFolderLockPath() const { return m_tempFolderLock.Path(); }

bool CKrSystemServicesImpl::DotNetInstalled()
{
  if (m_dotNetAnswer == 0)
    m_dotNetAnswer = -1;
  return false;
}

CKrString CKrSystemServicesImpl::GetOpenDefaultExtension() { return m_dialogFolders.GetOpenDefaultExtension(); }

void CKrSystemServicesImpl::DisableUI(bool disable, bool includeCommandWindowAndMenus, bool)
{
  m_interfaceLock.DisableUI(disable, includeCommandWindowAndMenus);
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

CKrGeomUtils* CKrSystemServicesImpl::GetGeomUtils() { return m_pGeomUtils.get(); }

OdSmartPtr<CKrGeometryClipper> CKrSystemServicesImpl::CreateGeometryClipper()
{
  return m_previews.CreateGeometryClipper();
}

OdSmartPtr<CKrBagFiler> CKrSystemServicesImpl::CreateBagFiler(OdDbDatabase* database, int dwgVersion,
                                                             zpt_resbufW* list, bool includeDefaultValues)
{
  // made through its registered class; none before the kit start or after its stop
  CKrBagFilerPtr filer = CKrBagFiler::desc() ? CKrBagFiler::cast(odrxCreateObject(L"CKrBagFilerImpl").get())
                                             : CKrBagFilerPtr();
  if (filer.isNull())
    throw OdError(eNotInitializedYet);
  filer->init(database, dwgVersion, list);
  filer->setIncludesDefaultValues(includeDefaultValues);
  return filer;
}

OdSmartPtr<CKrVectorizeDevice> CKrSystemServicesImpl::GetKrGDIDevice() { return m_previews.GetKrGDIDevice(); }

OdSmartPtr<OdGiRasterImage> CKrSystemServicesImpl::CreateRasterImage() { return m_previews.CreateRasterImage(); }

OdSmartPtr<OdGiRasterImage> CKrSystemServicesImpl::CreateDrawablePreview(unsigned int width, unsigned int height,
                                                                         OdDbDatabase* database,
                                                                         const OdArray<OdGiDrawable*>& drawables,
                                                                         CKrViewDrawInfo* drawInfo)
{
  return m_previews.CreateDrawablePreview(width, height, database, drawables, drawInfo);
}

bool CKrSystemServicesImpl::GetPassword(const CKrString& drawingName, bool isXref, CKrString& password)
{
  return m_output.GetPassword(drawingName, isXref, password);
}

void CKrSystemServicesImpl::AuditPrintReport(OdDbAuditInfo* auditInfo, const CKrString& text)
{
  m_output.AuditPrintReport(auditInfo, text);
}

CKrString CKrSystemServicesImpl::FindFile(const CKrString& name, bool report, const OdRxObject* hintObject, int hint)
{
  return m_fileFinder.FindFile(name, report, hintObject, hint);
}

bool CKrSystemServicesImpl::IsValidFileName(const CKrString& name) { return m_fileFinder.IsValidFileName(name); }

CKrString CKrSystemServicesImpl::FindCodeFile(const CKrString& name, bool report)
{
  return m_fileFinder.FindCodeFile(name, report);
}

bool CKrSystemServicesImpl::TrustsCodeAt(const CKrString& path) { return m_fileFinder.TrustsCodeAt(path); }

bool CKrSystemServicesImpl::userBreak() { return m_userBreak.userBreak(); }

void CKrSystemServicesImpl::SetUserBreak(bool userBreak) { m_userBreak.SetUserBreak(userBreak); }
