// Reactor bases of the application: editor events, document-manager events
// and profile-manager events. Every event does nothing unless overridden.
#pragma once

#include <kernel/KrDatabaseVariables.h>
#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>

#include <kit/DbDatabaseReactor.h>
#include <kit/DbLayoutManager.h>
#include <kit/EdCommandStack.h>
#include <kit/EdLispEngineReactor.h>
#include <kit/Editor.h>

class CKrDocument;
class QMainWindow;
class CKrSettings;

// Editor, database, command-stack and LISP events of the drawing kit, joined
// in one application-wide listener. Registered with the kit's editor, it
// answers each of the three kit reactor classes through queryX.
class CKrEditorReactor : public OdEditorReactor, public OdEdCommandStackReactor, public OdEdLispEngineReactor
{
public:
  // Run-time class; three kit bases, so the members are declared here.
  static OdRxClass* g_pDesc;
  static OdRxClass* desc();
  OdRxClass* isA() const override;
  static void rxInit();
  static void rxUninit();
  static OdRxObjectPtr pseudoConstructor();
  static OdSmartPtr<CKrEditorReactor> cast(const OdRxObject* pObj);

  // The object itself for its own class and each kit reactor class, with a
  // reference added; otherwise a protocol extension, or null.
  OdRxObject* queryX(const OdRxClass* pClass) const override;
  void addRef() override = 0;
  void release() override = 0;

  // The main window of the application was created or is about to go.
  virtual void mainFrameCreated(QMainWindow* window) {}
  virtual void mainFrameDestroyed(QMainWindow* window) {}
  // A save of the drawing begins (after the kit's beginSave): the file type
  // (CKrFileData::FileType) and the version that will be written. A
  // reactor may veto the save here.
  virtual void beginSaveEx(OdDbDatabase* pDb, const OdString& intendedName, int fileType, int version) {}

  // The object as one kit object, for smart pointers of the base class.
  OdRxObject* rxObject() { return static_cast<OdEditorReactor*>(this); }
  const OdRxObject* rxObject() const { return static_cast<const OdEditorReactor*>(this); }

  // Veto state: bit 0 the reactor has vetoed the command, bit 1 a veto is
  // allowed. A reactor calls veto from its command events.
  enum { kVetoed = 1, kVetoAllowed = 2 };
  void veto() { m_vetoState |= kVetoed; }
  OdUInt8 vetoState() const { return m_vetoState; }
  void setVetoState(OdUInt8 state) { m_vetoState = state; }

  // Over a list of command-stack reactors (smart pointers), skipping null
  // ones and those that are no editor reactor. IsVeto answers whether any
  // had vetoed and clears the state of every one; AllowVeto lets each veto.
  template <class TArray>
  static bool IsVeto(const TArray& reactors)
  {
    bool vetoed = false;
    for (unsigned int i = 0; i < reactors.size(); ++i)
      if (CKrEditorReactor* pReactor = editorReactor(reactors[i].get()))
      {
        if (!vetoed)
          vetoed = (pReactor->m_vetoState & kVetoed) != 0;
        pReactor->m_vetoState = 0;
      }
    return vetoed;
  }
  template <class TArray>
  static bool AllowVeto(const TArray& reactors)
  {
    for (unsigned int i = 0; i < reactors.size(); ++i)
      if (CKrEditorReactor* pReactor = editorReactor(reactors[i].get()))
        pReactor->m_vetoState |= kVetoAllowed;
    return true;
  }

private:
  template <class T>
  static CKrEditorReactor* editorReactor(T* pReactor)
  {
    return pReactor ? dynamic_cast<CKrEditorReactor*>(pReactor) : nullptr;
  }

  OdUInt8 m_vetoState = 0;
};
typedef OdSmartPtr<CKrEditorReactor> CKrEditorReactorPtr;

// The application's reactor of a drawing database: the kit's events and
// those of the program's own per-drawing variables.
// A change of one of them is told twice to each reactor: the kit's generic
// notice with the name, then the variable's own notice.
class CKrDatabaseReactor : public OdDbDatabaseReactor
{
  ODRX_DECLARE_MEMBERS(CKrDatabaseReactor);

public:
  // The notice of one variable, for the callers that pass it on.
  typedef void (CKrDatabaseReactor::*VariableNotice)(const OdDbDatabase* pDb);

#define KR_DATABASE_REACTOR_NOTICES(NAME, TYPE, ID, READONLY)        \
  virtual void headerSysVar_##NAME##_WillChange(const OdDbDatabase*) {} \
  virtual void headerSysVar_##NAME##_Changed(const OdDbDatabase*) {}
  KR_DRAWING_OWN_VARIABLES(KR_DATABASE_REACTOR_NOTICES)
  KR_DRAWING_COMPUTED_VARIABLES(KR_DATABASE_REACTOR_NOTICES)
#undef KR_DATABASE_REACTOR_NOTICES
};
typedef OdSmartPtr<CKrDatabaseReactor> CKrDatabaseReactorPtr;

// Events of the document manager; documents are passed as their kernel interface.
class CKrDocumentManagerReactor : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(CKrDocumentManagerReactor);

public:
  virtual void DocumentCreateStarted(CKrDocument* document) {}
  virtual void DocumentCreated(CKrDocument* document) {}
  virtual void DocumentToBeDestroyed(CKrDocument* document) {}
  virtual void DocumentDestroyed(CKrDocument* document, const CKrString& fileName) {}
  virtual void DatabaseAttached(CKrDocument* document) {}
  virtual void DatabaseDetached(CKrDocument* document) {}
  virtual void DocumentToBeActivated(CKrDocument* document) {}
  virtual void DocumentToBeDeactivated(CKrDocument* document) {}
  virtual void DocumentActivated(CKrDocument* document) {}
  virtual void DocumentCreateCanceled(CKrDocument* document) {}
  virtual void DocumentBecameCurrent(CKrDocument* document) {}
  virtual void DocumentActivationModified(bool activation) {}
  virtual void DocumentPreOpen(CKrDocument* document, const CKrString& fileName, int codePage, int flags) {}
};
typedef OdSmartPtr<CKrDocumentManagerReactor> CKrDocumentManagerReactorPtr;

// The application's reactor of the kit's layout events; the database hook
// passes the activation events to it, the kit gives the others.
class CKrLayoutManagerReactor : public OdDbLayoutManagerReactor
{
  ODRX_DECLARE_MEMBERS(CKrLayoutManagerReactor);

public:
  virtual void layoutToBeActivated(const OdString& layoutName, const OdDbObjectId& layoutId) {}
  virtual void layoutToBeDeactivated(const OdString& layoutName, const OdDbObjectId& layoutId) {}
};
typedef OdSmartPtr<CKrLayoutManagerReactor> CKrLayoutManagerReactorPtr;

// Events of the profile manager; settings is the profile's settings store.
class CKrProfileManagerReactor
{
public:
  virtual ~CKrProfileManagerReactor() = default;

  virtual void currentProfileWillChange(const CKrString& name) {}
  virtual void currentProfileChanged(const CKrString& name) {}
  virtual void currentProfileWillBeReset(const CKrString& name) {}
  virtual void currentProfileReset(const CKrString& name) {}
  virtual void currentProfileWillBeSaved(const CKrString& name, CKrSettings* settings) {}
  virtual void currentProfileWillBeLoaded(const CKrString& name, CKrSettings* settings) {}
  virtual void currentProfileSaved(const CKrString& name) {}
  virtual void currentProfileLoaded(const CKrString& name) {}
  virtual void profileWillReset(const CKrString& name) {}
  virtual void profileReset(const CKrString& name) {}
  virtual void profileWillBeSaved(const CKrString& name, CKrSettings* settings) {}
  virtual void profileWillBeLoaded(const CKrString& name, CKrSettings* settings) {}
  virtual void profileSaved(const CKrString& name) {}
  virtual void profileLoaded(const CKrString& name) {}
};
