// The service hub of the application: the one object through which the
// executable, the maker's libraries and the add-in module reach the
// application-wide managers and services.
#pragma once

#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>
#include <kernel/KrUserIO.h>

#include <cstdarg>
#include <vector>

class QMimeData;

class CKrActionMacroManager;
class CKrApplications;
class CKrApplicationsImpl;
class CKrBagFiler;
class CKrDocument;
class CKrDocumentManager;
class CKrExtendedApi;
class CKrFileData;
class CKrGeomUtils;
class CKrGeometryClipper;
class CKrHostAppServices;
class CKrIO;
class CKrInferencePointManager;
class CKrLISPModule;
class CKrMFCUIImpl;
class CKrMainFrame;
class CKrNetworkAccessManager;
class CKrObjectManager;
class CKrProfileManager;
class CKrUI;
class CKrVectorizeDevice;
class CKrViewDrawInfo;
class OdGiRasterImage;
struct zpt_resbufW;

class CKrSystemServices
{
public:
  // Folder kinds of the file dialogs.
  enum InitialDir
  {
    kInitialDirOpen = 0,
    kInitialDirAttach = 1,
    kInitialDirInsert = 2,
    kInitialDirShape = 3,
    kInitialDirScript = 4,
    kInitialDirLisp = 5,
    kInitialDirSave = 6
  };

  // Which fonts GetAvailableFonts lists.
  enum _FontType
  {
    kFontAll = 0,
    kFontShape = 1,
    kFontTrueType = 2
  };

  // Message-box flags: the low four bits choose the buttons, the next four the
  // icon; kMbDefaultSecond makes the second button the default (No of Yes/No).
  enum
  {
    kMbOk = 0,
    kMbOkCancel = 1,
    kMbAbortRetryIgnore = 2,
    kMbYesNoCancel = 3,
    kMbYesNo = 4,
    kMbSaveDiscardCancel = 9,
    kMbIconCritical = 16,
    kMbIconQuestion = 32,
    kMbIconWarning = 48,
    kMbIconInformation = 64,
    kMbDefaultSecond = 256
  };

  // Message-box answers.
  enum
  {
    kIdOk = 1,
    kIdCancel = 2,
    kIdRetry = 4,
    kIdYes = 6,
    kIdNo = 7
  };

  // Options that travel with a command sent to a document, one byte each;
  // all clear after construction.
  struct CKrExpressionParserData
  {
    bool m_bSuppressSystemOutput = false;
    bool m_bSuppressCommandOutput = false;
    bool m_bSuppressCommandNames = false;
    bool m_bIgnoreLISP = false;
    // Read by the hub only: whether macro symbols are ignored (plain parser).
    bool m_bPlainParser = false;
    bool m_bDisableHistory = false;
    bool m_bProhibitSelectionSetModifications = false;
    bool m_bIgnoreDoubleQuotes = false;
    bool m_bHiddenCommandAllowed = false;
    bool m_bUCS = false;
    bool m_bLispResultWanted = false;
    bool m_bIgnoreWhiteSpace = false;
    bool m_bContinuousCommand = false;
  };

  virtual ~CKrSystemServices() = default;

  // No password is known for an encrypted drawing unless this answers true.
  virtual bool GetPassword(const CKrString& drawingName, bool isXref, CKrString& password) = 0;
  virtual void AuditPrintReport(OdDbAuditInfo* auditInfo, const CKrString& text) = 0;

  // The absolute path of the file, or an empty text. hint is the kit's find-file hint.
  virtual CKrString FindFile(const CKrString& name, bool report, const OdRxObject* hintObject, int hint) = 0;
  virtual bool IsValidFileName(const CKrString& name) = 0;

  // Command-line output; with no document the hub chooses one.
  virtual void Write(const CKrString& text, CKrDocument* document = nullptr) = 0;
  virtual void WriteLine(const CKrString& text, CKrDocument* document = nullptr) = 0;

  // Null while there is no main window.
  virtual CKrMainFrame* GetMainFrame() = 0;

  virtual int MessageBox(const CKrString& text, const CKrString& title, unsigned int flags) = 0;

  virtual CKrDocumentManager* GetKrDocumentManager() = 0;
  // Null before the kit is started and after it is stopped; no reference is added.
  virtual CKrHostAppServices* GetHostAppServices() = 0;
  virtual OdRxSystemServices* GetSystemServices() = 0;

  // Each sends to a document through the command entry and returns the result
  // chain. Without options a default record is used.
  virtual OdResBufPtr SendStringToExecute(const CKrString& text, const CKrExpressionParserData* options = nullptr) = 0;
  virtual OdResBufPtr SendStringToExecute(const CKrExpressionParserData* options, int firstType, ...) = 0;
  virtual OdResBufPtr SendStringToExecute(const CKrExpressionParserData* options, int firstType, va_list args) = 0;
  virtual OdResBufPtr SendStringToExecute(const CKrExpressionParserData* options, OdResBuf* chain) = 0;
  virtual OdResBufPtr SendStringToExecute(CKrDocument* document, const CKrExpressionParserData* options,
                                          OdResBuf* chain) = 0;
  // Queues an expression for the active document; it runs when command
  // processing is quiescent.
  virtual void QueueExpr(OdResBuf* chain) = 0;
  virtual void QueueExpr(int firstType, ...) = 0;

  virtual OdSmartPtr<CKrVectorizeDevice> GetKrGDIDevice() = 0;
  virtual OdSmartPtr<OdGiRasterImage> CreateRasterImage() = 0;

  virtual std::vector<CKrString> GetAvailableFonts(_FontType type) = 0;

  virtual CKrProfileManager* GetKrProfileManager() = 0;
  virtual CKrIO* GetKrIO() = 0;
  virtual CKrApplications* GetKrApplications() = 0;

  virtual void ActivateRibbon(bool activate) = 0;
  virtual void* GetIApplication() = 0;

  // Both return the dialog's result code, or -5001 without an out argument.
  virtual int FileDialog(CKrUserIO::_FileNameRetVal* retVal, CKrString* result, int parentWindow,
                         CKrUserIO::_FileNameType type, const CKrString& caption, const CKrString& defaultExtension,
                         const CKrString& filter, const CKrString& initialFolder, int* filterIndex, CKrString* extra,
                         CKrUserIO::_FileNameFlags flags, OdCodePageId** codePage) = 0;
  virtual int FileDialog(CKrUserIO::_FileNameRetVal* retVal, std::vector<CKrString>* results, int parentWindow,
                         CKrUserIO::_FileNameType type, const CKrString& caption, const CKrString& defaultExtension,
                         const CKrString& filter, const CKrString& initialFolder, int* filterIndex, CKrString* extra,
                         CKrUserIO::_FileNameFlags flags, OdCodePageId** codePage) = 0;

  virtual CKrUI* GetKrUI() = 0;

  virtual void Help(const CKrString& topic) = 0;
  virtual void ExitApplication(int exitCode) = 0;
  virtual bool IsApplicationExiting() = 0;

  // Null outside the running kit.
  virtual CKrNetworkAccessManager* GetKrNetworkAccessManager() = 0;
  virtual OdSmartPtr<CKrGeometryClipper> CreateGeometryClipper() = 0;

  // fileData is used for the save kind only and may be null.
  virtual void GetInitialDirPath(InitialDir kind, CKrString& folder, const CKrFileData* fileData) const = 0;
  // path is the file chosen, empty when the dialog ended without a choice.
  virtual void SetInitialDirPath(InitialDir kind, const CKrString& path) = 0;

  virtual CKrObjectManager* GetObjectManager() = 0;
  // dwgVersion is the kit's drawing-version value.
  virtual OdSmartPtr<CKrBagFiler> CreateBagFiler(OdDbDatabase* database, int dwgVersion, zpt_resbufW* list,
                                                 bool includeDefaultValues) = 0;

  // Consumes a pending user-break request.
  virtual bool userBreak() = 0;
  virtual void SetUserBreak(bool userBreak) = 0;

  virtual CKrInferencePointManager* GetInferencePointManager() = 0;

  virtual OdCodePageId GetSystemCodepage() = 0;
  virtual void SetSystemCodepage(OdCodePageId codePage) = 0;

  virtual bool DoVerb(const OdDbObjectId& objectId) = 0;
  virtual bool AddOleDataToClipboard(QMimeData* mimeData, OdDbDatabase* database, int a, int b) = 0;
  virtual CKrGeomUtils* GetGeomUtils() = 0;
  // 0 without a solid modeller, else a code of the modeller in use.
  virtual int GetModelerManufacture() = 0;

  // Any of the pointers may be null; always true.
  virtual bool GetVersion(int* major, int* minor, int* revision, int* build) = 0;
  virtual CKrString GetVersion() = 0;
  virtual void SetOEMVersion(const CKrString& version) = 0;
  virtual CKrString GetOEMVersion() = 0;
  virtual CKrString GetAppDataVersion() = 0;

  // With its dot, for example ".dwg".
  virtual CKrString GetOpenDefaultExtension() = 0;
  // Requests to switch the interface off are counted; each is matched by one to switch it on.
  virtual void DisableUI(bool disable, bool includeCommandWindowAndMenus, bool reserved) = 0;

  virtual CKrActionMacroManager* GetKrActionMacroManager() = 0;
  virtual const CKrActionMacroManager* GetKrActionMacroManager() const = 0;

  virtual OdSmartPtr<OdGiRasterImage> CreateDrawablePreview(unsigned int width, unsigned int height,
                                                            OdDbDatabase* database,
                                                            const OdArray<OdGiDrawable*>& drawables,
                                                            CKrViewDrawInfo* drawInfo) = 0;
  virtual void ShowPropertiesWindow(bool show) = 0;
  // Holds a lock file in the temporary folder, replacing an earlier one.
  virtual void LockTempFolder(const CKrString& folder) = 0;

  virtual CKrExtendedApi* GetKrExtendedApi() = 0;
  virtual CKrMFCUIImpl* GetKrMFCUIImpl() = 0;
  virtual CKrLISPModule* GetKrLISPModule() = 0;
  virtual CKrApplicationsImpl* GetKrApplicationsImpl() = 0;
  virtual void* GetVSTA() = 0;

  // Idle work, from the hub down to each document.
  virtual void OnIdle() = 0;

  virtual void OnDWGDirectInitialized() = 0;
  virtual void OnDWGDirectUninitialized() = 0;
  virtual void OnMainFrameCreated() = 0;
  virtual void OnMainFrameAboutToDestroy() = 0;
  virtual void OnArxDllInitialized() = 0;
  virtual void OnArxDllUninitialized() = 0;

  // A file of code to run found by name ("startup.rx", the kit modules it
  // names, LISP files to load, scripts): an absolute name as it stands, a
  // relative one on the support path and in the application's folder, and in
  // the active drawing's folder or the working folder only when the user
  // trusts that folder. The absolute path, or an empty text.
  virtual CKrString FindCodeFile(const CKrString& name, bool report) { return FindFile(name, report, nullptr, 0); }
  // Whether code at that path, which someone else chose (a drawing names it),
  // may run: its folder is a support folder or the application's, or one the
  // user trusts (asked as for FindCodeFile).
  virtual bool TrustsCodeAt(const CKrString& path) { return !path.isEmpty(); }
};

typedef CKrSystemServices::CKrExpressionParserData CKrExpressionParserData;
static_assert(sizeof(CKrExpressionParserData) == 13, "thirteen one-byte flags");
