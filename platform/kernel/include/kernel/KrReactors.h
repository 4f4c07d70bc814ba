// Reactor bases of the application: editor events, document-manager events
// and profile-manager events. Every event does nothing unless overridden.
#pragma once

#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>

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

  // The object as one kit object, for smart pointers of the base class.
  OdRxObject* rxObject() { return static_cast<OdEditorReactor*>(this); }
  const OdRxObject* rxObject() const { return static_cast<const OdEditorReactor*>(this); }
};
typedef OdSmartPtr<CKrEditorReactor> CKrEditorReactorPtr;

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
