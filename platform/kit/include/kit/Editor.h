// The kit's editor: the event object of editing sessions, and its reactors.
#pragma once

#include <kit/RxEvent.h>

// Editor-level notices, on top of the database events. Every notice does
// nothing unless overridden. A reactor registered with the editor that also
// answers OdEdCommandStackReactor or OdEdLispEngineReactor (through queryX)
// hears the command and LISP notices too.
class KIT_EXPORT OdEditorReactor : public OdRxEventReactor
{
  ODRX_DECLARE_MEMBERS(OdEditorReactor);

public:
  // pDb is null for variables that belong to the application.
  virtual void sysVarWillChange(OdDbDatabase* pDb, const OdString& name);
  virtual void sysVarChanged(OdDbDatabase* pDb, const OdString& name);
  virtual void beginClose(OdDbDatabase* pDb);
  virtual void modelessOperationWillStart(const OdString& operation);
  virtual void modelessOperationEnded(const OdString& operation);
};
typedef OdSmartPtr<OdEditorReactor> OdEditorReactorPtr;

// The editor ("OdEditor" in the system registry). The kit's own editor is an
// OdEditorImpl (<kit/EditorImpl.h>), which fires the notices.
class KIT_EXPORT OdEditor : public OdRxEvent
{
  ODRX_DECLARE_MEMBERS(OdEditor);
};
typedef OdSmartPtr<OdEditor> OdEditorPtr;

// The "OdEditor" entry of the system registry. When the registry has none,
// the kit makes its own editor and enters it under "OdEditor" (and under
// "OdRxEvent" when that is empty too). A host replaces the entries with an
// editor of its own (a subclass of OdEditorImpl) and puts the kit's back at
// its end. Null when the entry is not an editor.
KIT_EXPORT OdEditorPtr odedEditor();
