// One open drawing: the document the manager numbers, activates and closes.
// It owns its window and follows the changes of its attached drawing.
#pragma once

#include <kernel/KrActionRecorder.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrInputContextReactor.h>
#include <kernel/KrLISPKernel.h>
#include <kernel/KrReactors.h>
#include <kernel/KrUserIO.h>

#include "documents/KrCommandContextImpl.h"
#include "documents/KrMainSelectionSet.h"
#include "documents/KrOutputContent.h"
#include "documents/KrWorkingSelectionSet.h"
#include <kernel/KrCommandsHistory.h>
#include <kernel/KrScriptEngine.h>

#include <kit/RxObject.h>

#include <QTextDocument>

#include <memory>

class CKrDocumentImpl;

// The document's reactor of its drawing: keeps DBMOD in step with changes
// and tells the add-in interface object of its entities' events.
class CKrDocumentDatabaseReactor : public CKrDatabaseReactor
{
public:
  explicit CKrDocumentDatabaseReactor(CKrDocumentImpl* document) : m_pDocument(document) {}

  void objectAppended(const OdDbDatabase* pDb, const OdDbObject* pObject) override;
  void objectModified(const OdDbDatabase* pDb, const OdDbObject* pObject) override;
  void objectErased(const OdDbDatabase* pDb, const OdDbObject* pObject, bool erased) override;
  void headerSysVarChanged(const OdDbDatabase* pDb, const OdString& name) override;
  void addRef() override {}
  void release() override {}

private:
  CKrDocumentImpl* m_pDocument;
};

// The document's reactor of the layouts: the display device follows a
// switch of its drawing's layout.
class CKrDocumentLayoutReactor : public CKrLayoutManagerReactor
{
public:
  explicit CKrDocumentLayoutReactor(CKrDocumentImpl* document) : m_pDocument(document) {}

  void layoutToBeDeactivated(const OdString& layoutName, const OdDbObjectId& layoutId) override;
  void layoutSwitched(const OdString& layoutName, const OdDbObjectId& layoutId) override;
  // A renamed sheet keeps its plot settings (when they follow renames).
  void layoutRenamed(const OdString& oldName, const OdString& newName, const OdDbObjectId& layoutId) override;
  void addRef() override {}
  void release() override {}

private:
  // Whether the layout belongs to the document's drawing.
  bool isOwn(const OdDbObjectId& layoutId) const;

  CKrDocumentImpl* m_pDocument;
};

// The document's part that hears it become quiescent (no command, no
// prompt): its window then shows the drawing's tabs again.
class CKrDocumentQuiescentReactor : public CKrInputContextReactor
{
public:
  explicit CKrDocumentQuiescentReactor(CKrDocumentImpl* document) : m_pDocument(document) {}
  void BeginQuiescentState(CKrUserIO* userIO) override;

private:
  CKrDocumentImpl* m_pDocument;
};

// The run-time class of documents: answers the kit's class queries but makes
// no documents (they come from the document manager only).
class CKrDocumentImplClass : public OdRxClass
{
public:
  OdString name() const override { return L"CKrDocumentImpl"; }
  OdString dxfName() const override { return L"CKrDocumentImpl"; }
  OdString appName() const override { return L"KRARX"; }
  OdRxClass* myParent() const override { return OdRxObject::desc(); }
  OdRxObjectPtr create() const override { return OdRxObjectPtr(); }
  OdUInt32 proxyFlags() const override { return 0; }
  OdUInt32 customFlags() const override { return 0; }
  int getClassVersion(int*) const override { return 31; }
  OdRxModule* module() const override { return nullptr; }
  void setConstructor(OdPseudoConstructorType) override {}
  void addRef() override {}
  void release() override {}
};

// The document hears its display device (updates only; it does nothing on them).
class CKrDocumentImpl : public CKrDocument, public CKrDeviceReactor
{
public:
  // The class object, entered in the kit's class dictionary while the kit runs.
  static OdRxClass* desc();
  OdRxClass* isA() const override;
  OdRxObject* queryX(const OdRxClass* pClass) const override;
  static void rxInit();
  static void rxUninit();

  // DBMOD bits that a document sets.
  enum { kModObject = 1, kModHeader = 4, kModViewport = 8 };

  // A new document with one reference held by the caller.
  static OdSmartPtr<CKrDocumentImpl> createObject();

  CKrDocumentImpl();
  ~CKrDocumentImpl() override;
  CKrDocumentImpl(const CKrDocumentImpl&) = delete;
  CKrDocumentImpl& operator=(const CKrDocumentImpl&) = delete;

  CKrAPI* GetKrAPI() override { return m_pAPI.get(); }
  CKrUserIO* GetKrUserIO() override { return m_pUserIO.get(); }
  CKrView* GetActiveKrView() override;
  const CKrView* GetActiveKrView() const override;
  // Null while no drawing is attached.
  CKrSelectionSet* GetKrMainSelectionSet() override { return m_pMainSelectionSet.get(); }
  // Null while no drawing is attached.
  CKrSelectionSet* GetKrWorkingSelectionSet() override { return m_pWorkingSelectionSet.get(); }
  CKrSelectionSet* CreateSelectionSet(bool, bool nestedEntSelect) override;
  CKrInputPointManager* GetKrInputPointManager() override { return m_pInputPoints; }
  CKrCommandsHistory* GetHistory() const override { return m_pHistory.get(); }
  CKrString GetCommandWindowHistory() const override;
  void AttachDatabase(OdSmartPtr<CKrDatabase> database) override;
  QWidget* GetOverallWindow() override;
  const QWidget* GetOverallWindow() const override;
  WId GetOverallWindowHandle() const override;
  QWidget* GetDocumentWindow() override;
  const QWidget* GetDocumentWindow() const override;
  WId GetDocumentWindowHandle() const override;
  CKrDocumentWindow* GetKrDocumentWindow() override { return m_pWindow; }
  CKrScriptEngine* GetKrScriptEngine() override { return m_pScriptEngine.get(); }
  CKrCommandContext* GetKrCommandContext() const override { return const_cast<CKrCommandContextImpl*>(&m_commandContext); }
  // The user input's answers (false without one).
  bool IsInsideSelect() const override { return m_pUserIO && m_pUserIO->IsInsideSelect(); }
  bool IsInsideEntsel() const override { return m_pUserIO && m_pUserIO->IsInsideEntsel(); }
  bool IsInsideDragSequence() const override { return m_pUserIO && m_pUserIO->IsInsideDragSequence(); }
  bool IsValid() const override { return !m_destroyed; }
  void Redraw() override;
  void ShrinkMemory() override;
  CKrActionRecorder* GetActionRecorder() override { return m_pRecorder.get(); }
  bool IsRefeditActive() const override;
  CKrDocument* GetKrDocument() override { return this; }
  const CKrDocument* GetKrDocument() const override { return this; }
  CKrLISP* GetKrLISP() override { return m_pLISPHost ? m_pLISPHost->GetKrLisp() : nullptr; }
  CKrLISPKernel* GetLISPProcessor() override { return m_pLISPHost.get(); }
  bool IsInsideCommand() const override { return m_commandContext.IsCommandActive(); }
  bool IsInsideModelessOperation() const override { return m_insideModeless; }
  void SetInsideModelessOperation(bool inside) override { m_insideModeless = inside; }
  bool IsScriptActive() const override { return m_pScriptEngine && m_pScriptEngine->IsActive(); }
  void OnDestroy() override;
  void OnCreate() override;
  void DetachDatabase() override;
  void OnIdle() override {}
  QTextDocument* GetOutputContent() override
  {
    m_outputContent.Flush();
    return &m_outputContent;
  }
  // Stores a thumbnail of the display's current view (at most 256 by 256
  // pixels, as PNG) as the preview of a layout of the attached drawing, when
  // UPDATETHUMBNAIL has the layout's bit (1 the model, 4 a sheet). DBMOD
  // stays as it was: a thumbnail is no change of the drawing.
  void UpdateThumbNail(const OdDbObjectId& layoutId) override;

  void UpdateStarted() override {}
  void UpdateFinished() override {}

  // Makes the user-input object of each new document; the object is also
  // its input-point manager. Set once at start-up; null makes none.
  typedef CKrUserIO* (*UserIOFactory)(CKrDocument* owner);
  static void SetUserIOFactory(UserIOFactory factory);

  // Makes the add-in interface object of each new document and binds it to
  // the document while a drawing is attached (a null document unbinds it).
  // Set once at start-up by the add-in layer; without it there is none.
  struct APIFactory
  {
    CKrAPI* (*create)(CKrDocumentImpl* owner) = nullptr;
    void (*bind)(CKrAPI* api, CKrDocumentImpl* document) = nullptr;
    // An event of one of the drawing's entities: 1 modified, 2 erased, 4 appended.
    void (*entityEvent)(CKrAPI* api, int mode, const OdDbObjectId& id) = nullptr;
  };
  // Hands an entity's event to the interface object (nothing without one).
  void ReportEntityEvent(int mode, const OdDbObjectId& id);
  static void SetAPIFactory(const APIFactory& factory);

  // Makes the action recorder of each new document; set once at start-up.
  typedef CKrActionRecorder* (*ActionRecorderFactory)(CKrDocumentImpl* owner);
  static void SetActionRecorderFactory(ActionRecorderFactory factory);

  void SetKrNumber(short number) { m_krNumber = static_cast<OdUInt16>(number); }
  CKrDocumentImpl* GetKrDocumentImpl() { return this; }
  // The command-line text that collects until it is sent.
  CKrString& GetExecutionString() { return m_executionString; }
  CKrCommandContextImpl* GetKrCommandContextImpl() { return &m_commandContext; }
  // Drops the drawing without any of the steps of DetachDatabase.
  void DoDetach();

  // Adds DBMOD bits to the attached drawing (each set starts from its current value).
  void AddDBMOD(short bits);
  // A drawing variable changed: the display device follows the ones it shows.
  void OnDisplayVariableChanged(const OdString& name);
  // The document's part that hears the layouts.
  CKrLayoutManagerReactor* GetLayoutReactor() { return &m_layoutReactor; }
  // After every command: the window's title and Model and Sheet tabs follow the drawing.
  void BeginQuiescentState();

private:
  void makeDisplayDevice();
  void sizeDisplayDevice();
  void destroyDisplayDevice();
  void unregisterLayoutReactor();
  void preloadTextStyles();

  CKrDocumentWindow* m_pWindow = nullptr;
  bool m_destroyed = false;
  bool m_insideModeless = false;
  CKrOutputContent m_outputContent;
  CKrCommandContextImpl m_commandContext{this};
  CKrString m_executionString;
  std::unique_ptr<CKrCommandsHistory> m_pHistory;
  std::unique_ptr<CKrScriptEngine> m_pScriptEngine;
  std::unique_ptr<CKrUserIO> m_pUserIO;
  // The add-in interface object; it outlives the LISP host that holds it.
  std::unique_ptr<CKrAPI> m_pAPI;
  // The action recorder; it goes before the user-input object it listens to.
  std::unique_ptr<CKrActionRecorder> m_pRecorder;
  // The document's LISP host, from command processing (null without it).
  std::unique_ptr<CKrLISPKernel> m_pLISPHost;
  CKrInputPointManager* m_pInputPoints = nullptr;
  std::unique_ptr<CKrMainSelectionSet> m_pMainSelectionSet;
  std::unique_ptr<CKrWorkingSelectionSet> m_pWorkingSelectionSet;
  CKrDocumentDatabaseReactor m_databaseReactor{this};
  CKrDocumentLayoutReactor m_layoutReactor{this};
  CKrDocumentQuiescentReactor m_quiescentReactor{this};
  // The layout manager the layout reactor is registered with, from OnCreate.
  OdDbLayoutManager* m_pLayoutManager = nullptr;
};
typedef OdSmartPtr<CKrDocumentImpl> CKrDocumentImplPtr;

// The active document as the implementation class, or null.
CKrDocumentImpl* ACTIVE_DOCUMENTIMPL();

// Whether the drawing's EXTMIN is nowhere greater than its EXTMAX (x, y and z).
bool IsExtentsValid(CKrDatabase* database);
