// The kit's event object and editor, which keep the reactor list and fire
// every notice.
#pragma once

#include <kit/EdCommandStack.h>
#include <kit/EdLispEngineReactor.h>
#include <kit/Editor.h>

#include <functional>

// Reactors hear each notice in registration order. A notice goes to the
// reactors registered when it began: one removed meanwhile is passed over,
// one added meanwhile hears the next notice. A reactor may remove itself, or
// fire notices of its own, while it is being called. An exception of a
// reactor ends the notice and passes on to the caller.
class KIT_EXPORT OdRxEventImpl : public OdEditor
{
  ODRX_DECLARE_MEMBERS(OdRxEventImpl);

public:
  OdRxEventImpl();
  ~OdRxEventImpl() override;
  OdRxEventImpl(const OdRxEventImpl&) = delete;
  OdRxEventImpl& operator=(const OdRxEventImpl&) = delete;

  void addReactor(OdRxEventReactor* pReactor) override;
  void removeReactor(OdRxEventReactor* pReactor) override;
  // The registered reactors, in registration order.
  OdRxEventReactorArray reactors() const;
  bool hasReactor(OdRxEventReactor* pReactor) const;
  void removeAllReactors();
  // Calls notice for every reactor with the guarantees told above; for
  // notices that a derived editor adds.
  void broadcast(const std::function<void(OdRxEventReactor*)>& notice);
  // Calls notice, with the same guarantees, for every reactor that answers
  // the class of, with the object it answers (each reactor is asked once
  // while the reactors stay the same, unless it answers with another object).
  void broadcastTo(const OdRxClass* of, const std::function<void(OdRxObject*)>& notice);

  virtual void fire_dwgFileOpened(OdDbDatabase* pDb, const OdString& fileName);
  virtual void fire_initialDwgFileOpenComplete(OdDbDatabase* pDb);
  virtual void fire_databaseConstructed(OdDbDatabase* pDb);
  virtual void fire_databaseToBeDestroyed(OdDbDatabase* pDb);
  virtual void fire_beginSave(OdDbDatabase* pDb, const OdString& intendedName);
  virtual void fire_saveComplete(OdDbDatabase* pDb, const OdString& actualName);
  virtual void fire_abortSave(OdDbDatabase* pDb);
  virtual void fire_beginDxfIn(OdDbDatabase* pDb);
  virtual void fire_abortDxfIn(OdDbDatabase* pDb);
  virtual void fire_dxfInComplete(OdDbDatabase* pDb);
  virtual void fire_beginDxfOut(OdDbDatabase* pDb);
  virtual void fire_abortDxfOut(OdDbDatabase* pDb);
  virtual void fire_dxfOutComplete(OdDbDatabase* pDb);
  virtual void fire_beginInsert(OdDbDatabase* pTo, const OdString& blockName, OdDbDatabase* pFrom);
  virtual void fire_otherInsert(OdDbDatabase* pTo, OdDbIdMapping& idMap, OdDbDatabase* pFrom);
  virtual void fire_abortInsert(OdDbDatabase* pTo);
  virtual void fire_endInsert(OdDbDatabase* pTo);
  virtual void fire_wblockNotice(OdDbDatabase* pDb);
  virtual void fire_beginWblock(OdDbDatabase* pTo, OdDbDatabase* pFrom);
  virtual void fire_otherWblock(OdDbDatabase* pTo, OdDbIdMapping& idMap, OdDbDatabase* pFrom);
  virtual void fire_abortWblock(OdDbDatabase* pTo);
  virtual void fire_endWblock(OdDbDatabase* pTo);
  virtual void fire_beginDeepClone(OdDbDatabase* pTo, OdDbIdMapping& idMap);
  virtual void fire_beginDeepCloneXlation(OdDbIdMapping& idMap);
  virtual void fire_abortDeepClone(OdDbIdMapping& idMap);
  virtual void fire_endDeepClone(OdDbIdMapping& idMap);
  virtual void fire_beginAttach(OdDbDatabase* pTo, const OdString& path, OdDbDatabase* pFrom);
  virtual void fire_otherAttach(OdDbDatabase* pTo, OdDbDatabase* pFrom);
  virtual void fire_abortAttach(OdDbDatabase* pFrom);
  virtual void fire_endAttach(OdDbDatabase* pTo);
  virtual void fire_redirected(const OdDbObjectId& newId, const OdDbObjectId& oldId);

  // These go to the reactors that answer OdEditorReactor.
  virtual void fire_sysVarWillChange(OdDbDatabase* pDb, const OdString& name);
  virtual void fire_sysVarChanged(OdDbDatabase* pDb, const OdString& name);
  virtual void fire_beginClose(OdDbDatabase* pDb);

protected:
  // As broadcastTo, with notice(context, object) for each reactor.
  typedef void (*Notice)(void* context, OdRxObject* face);
  void broadcastTo(const OdRxClass* of, Notice notice, void* context);

private:
  struct Impl;
  Impl* m_pImpl;
};
typedef OdSmartPtr<OdRxEventImpl> OdRxEventImplPtr;

class KIT_EXPORT OdEditorImpl : public OdRxEventImpl
{
  ODRX_DECLARE_MEMBERS(OdEditorImpl);

public:
  // To the reactors that answer OdEditorReactor.
  virtual void fire_modelessOperationWillStart(const OdString& operation);
  virtual void fire_modelessOperationEnded(const OdString& operation);

  // To the reactors that answer OdEdCommandStackReactor; the kit's command
  // stack fires these after its own reactors.
  virtual void fire_commandAdded(OdEdCommand* pCommand);
  virtual void fire_commandWillBeRemoved(OdEdCommand* pCommand);
  virtual void fire_commandWillStart(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
  virtual void fire_commandEnded(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
  virtual void fire_commandCancelled(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
  virtual void fire_commandFailed(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
  // The first command that a reactor offers; the reactors after it are not asked.
  virtual OdEdCommandPtr fire_unknownCommand(const OdString& commandName, OdEdCommandContext* pCmdCtx);

  // To the reactors that answer OdEdLispEngineReactor.
  virtual void fire_lispWillStart(OdEdCommandContext* pCmdCtx, const OdString& expression);
  virtual void fire_lispEnded(OdEdCommandContext* pCmdCtx);
  virtual void fire_lispCancelled(OdEdCommandContext* pCmdCtx);

private:
  // notice(I*) for each reactor that answers I.
  template <class I, class F>
  void broadcastAs(F&& notice);
};
typedef OdSmartPtr<OdEditorImpl> OdEditorImplPtr;
