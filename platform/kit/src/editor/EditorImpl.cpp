/*
 * Passes editor and database events on to registered reactors. Events that belong to
 * OdRxEventReactor go straight to each entry of the reactor list; events of a narrower interface
 * go through fireTo, which asks a reactor for that interface once and keeps the answer until the
 * list changes. The public broadcastTo overloads and OdEditorImpl::broadcastAs end in the same
 * fireTo. The kept answers have no lock of their own: they are touched only inside a broadcast,
 * while the list's recursive lock is held. A notice may therefore start another broadcast on the
 * same thread, while other threads wait.
 */
#include "ReactorList.h"

#include <kit/EditorImpl.h>

#include <memory>
#include <type_traits>
#include <vector>

ODRX_KIT_CONS_DEFINE_MEMBERS(OdRxEventImpl, OdEditor, OdRxObjectImpl<OdRxEventImpl>, L"", L"")
ODRX_KIT_CONS_DEFINE_MEMBERS(OdEditorImpl, OdRxEventImpl, OdRxObjectImpl<OdEditorImpl>, L"", L"")

// What each reactor answers when asked for an interface, by its place in
// the list; asked once while the list stays the same.
struct OdRxEventFaces
{
  enum Answer : signed char
  {
    // State after a reset; the next notice asks the reactor.
    kUnknown,
    kHeld, // a part of the reactor itself, which the list holds
    // Skipped without asking again until the list changes.
    kNone,
    kOther // an object of its own: asked at every notice
  };
  // One reactor's kept answer for one interface.
  struct Face
  {
    Answer answer = kUnknown;
    // Set only with kHeld. It owns no reference; the list's own reference to the reactor keeps it
    // alive.
    OdRxObject* face = nullptr;
  };
  const OdRxClass* of = nullptr;
  // The list counts from 0, so this start value matches no early generation and the first notice
  // sizes places.
  unsigned long long generation = ~0ull;
  // Indexed by position in the list, positions emptied during a broadcast included.
  std::vector<Face> places;
};

// State behind OdRxEventImpl: the reactors, and one table of answers for each interface class
// broadcast so far.
struct OdRxEventImpl::Impl
{
  OdReactorList<OdRxEventReactor> reactors;
  // Kept apart: a notice may start another for a new interface.
  std::vector<std::unique_ptr<OdRxEventFaces>> facesByClass;

  // Finds the table of a class, or adds an empty one. The tables sit on the heap, so a reference
  // returned here stays valid when a nested notice adds a class and the vector grows.
  OdRxEventFaces& facesOf(const OdRxClass* of)
  {
    for (const auto& f : facesByClass)
      if (f->of == of)
        return *f;
    facesByClass.push_back(std::make_unique<OdRxEventFaces>());
    facesByClass.back()->of = of;
    return *facesByClass.back();
  }

  // Say A answers with itself and B with null. The first broadcast asks both and keeps kHeld and
  // kNone; the second calls A directly and passes over B. Adding C changes the generation, so the
  // next broadcast asks all three again.
  template <class F>
  void fireTo(const OdRxClass* of, F&& notice)
  {
    OdRxEventFaces* faces = nullptr; // found under the list's lock
    reactors.fireAt([&](size_t place, OdRxEventReactor* pReactor) {
      // Looked up at the first reactor visited, then reused for the rest of this broadcast.
      OdRxEventFaces& f = faces ? *faces : *(faces = &facesOf(of));
      // Checked at each reactor, not once for each broadcast, because the previous notice may have
      // added or removed a reactor.
      if (f.generation != reactors.generationInBroadcast())
      {
        f.generation = reactors.generationInBroadcast();
        // Sized by the current entries, which may be more than this broadcast visits when a notice
        // has added a reactor.
        f.places.assign(reactors.placesInBroadcast(), OdRxEventFaces::Face());
      }
      // A copy, because the notice may start a nested broadcast that reassigns places and would
      // leave a reference dangling.
      const OdRxEventFaces::Face face = f.places[place];
      if (face.answer == OdRxEventFaces::kHeld)
        notice(face.face);
      else if (face.answer != OdRxEventFaces::kNone)
        ask(f, place, pReactor, notice);
    });
  }

  // Asks the reactor at place; its first answer is kept for the next notices.
  template <class F>
  void ask(OdRxEventFaces& f, size_t place, OdRxEventReactor* pReactor, F& notice)
  {
    // Noted before queryX, which runs the reactor's code and may come back here through a nested
    // broadcast.
    const unsigned long long generation = f.generation;
    // Attaching takes over the reference that queryX returns instead of adding a second one.
    OdRxObjectPtr answer(pReactor->queryX(f.of), kOdRxObjAttach);
    // Fetched only after queryX, since a nested broadcast may have replaced the elements. The
    // index is still in range, because the list does not shrink while a broadcast runs.
    OdRxEventFaces::Face& face = f.places[place];
    // The answer is dropped if a nested broadcast has already filled this place or reset the table
    // for a changed list.
    if (face.answer == OdRxEventFaces::kUnknown && f.generation == generation)
    {
      // A part of the reactor lives as long as the list holds the reactor.
      const bool part =
          !answer.isNull() && dynamic_cast<const void*>(answer.get()) == dynamic_cast<const void*>(pReactor);
      // The casts to void above compare whole objects, so an interface that is a base at another
      // address in the same reactor still counts as a part of it.
      face.answer = answer.isNull() ? OdRxEventFaces::kNone : part ? OdRxEventFaces::kHeld : OdRxEventFaces::kOther;
      face.face = part ? answer.get() : nullptr;
    }
    // The notice is sent even when the answer was not kept; the smart pointer holds a separate
    // object until the call returns.
    if (!answer.isNull())
      notice(answer.get());
  }
};

namespace
{
// Wraps notice(I*) for a broadcast to the reactors that answer I.
template <class I, class F>
auto as(F& notice)
{
  // Holds a reference to notice, so the caller must keep notice as a named local until the
  // broadcast ends. The cast relies on the face having been obtained for I's own class.
  return [&notice](OdRxObject* face) { notice(static_cast<I*>(face)); };
}
}

// Sends a typed notice through the function-pointer form of broadcastTo, with the callable's
// address as context. That address stays good because the broadcast finishes before this returns.
template <class I, class F>
void OdEditorImpl::broadcastAs(F&& notice)
{
  using Notice = std::remove_reference_t<F>;
  broadcastTo(
      I::desc(), [](void* context, OdRxObject* face) { (*static_cast<Notice*>(context))(static_cast<I*>(face)); },
      &notice);
}

OdRxEventImpl::OdRxEventImpl() : m_pImpl(new Impl) {}
// Deleting the Impl also drops the references the list holds on its reactors.
OdRxEventImpl::~OdRxEventImpl() { delete m_pImpl; }

// A null or already registered reactor is ignored; the list's false result is not passed on.
void OdRxEventImpl::addReactor(OdRxEventReactor* pReactor) { m_pImpl->reactors.add(pReactor); }
void OdRxEventImpl::removeReactor(OdRxEventReactor* pReactor) { m_pImpl->reactors.remove(pReactor); }
// A copy with its own references, so the caller can walk it while the list changes.
OdRxEventReactorArray OdRxEventImpl::reactors() const { return m_pImpl->reactors.snapshot(); }
bool OdRxEventImpl::hasReactor(OdRxEventReactor* pReactor) const { return m_pImpl->reactors.contains(pReactor); }
// During a broadcast this only empties the entries, and reactors not yet reached are not called.
void OdRxEventImpl::removeAllReactors() { m_pImpl->reactors.clear(); }

void OdRxEventImpl::broadcast(const std::function<void(OdRxEventReactor*)>& notice)
{
  // Calling an empty std::function would throw, so an empty notice reaches nobody.
  if (notice)
    m_pImpl->reactors.fire(notice);
}

void OdRxEventImpl::broadcastTo(const OdRxClass* of, const std::function<void(OdRxObject*)>& notice)
{
  if (notice && of)
    m_pImpl->fireTo(of, notice);
}

// The context goes to each call untouched and is not kept after the return.
void OdRxEventImpl::broadcastTo(const OdRxClass* of, Notice notice, void* context)
{
  if (notice && of)
    m_pImpl->fireTo(of, [notice, context](OdRxObject* face) { notice(context, face); });
}

// Calls one OdRxEventReactor method on each reactor, with no interface query. The arguments are
// captured by reference, so each reactor receives the same objects.
#define KIT_FIRE(CALL) m_pImpl->reactors.fire([&](OdRxEventReactor* r) { r->CALL; })

void OdRxEventImpl::fire_dwgFileOpened(OdDbDatabase* pDb, const OdString& fileName)
{
  KIT_FIRE(dwgFileOpened(pDb, fileName));
}
void OdRxEventImpl::fire_initialDwgFileOpenComplete(OdDbDatabase* pDb) { KIT_FIRE(initialDwgFileOpenComplete(pDb)); }
void OdRxEventImpl::fire_databaseConstructed(OdDbDatabase* pDb) { KIT_FIRE(databaseConstructed(pDb)); }
void OdRxEventImpl::fire_databaseToBeDestroyed(OdDbDatabase* pDb) { KIT_FIRE(databaseToBeDestroyed(pDb)); }
void OdRxEventImpl::fire_beginSave(OdDbDatabase* pDb, const OdString& intendedName)
{
  KIT_FIRE(beginSave(pDb, intendedName));
}
void OdRxEventImpl::fire_saveComplete(OdDbDatabase* pDb, const OdString& actualName)
{
  KIT_FIRE(saveComplete(pDb, actualName));
}
void OdRxEventImpl::fire_abortSave(OdDbDatabase* pDb) { KIT_FIRE(abortSave(pDb)); }
void OdRxEventImpl::fire_beginDxfIn(OdDbDatabase* pDb) { KIT_FIRE(beginDxfIn(pDb)); }
void OdRxEventImpl::fire_abortDxfIn(OdDbDatabase* pDb) { KIT_FIRE(abortDxfIn(pDb)); }
void OdRxEventImpl::fire_dxfInComplete(OdDbDatabase* pDb) { KIT_FIRE(dxfInComplete(pDb)); }
void OdRxEventImpl::fire_beginDxfOut(OdDbDatabase* pDb) { KIT_FIRE(beginDxfOut(pDb)); }
void OdRxEventImpl::fire_abortDxfOut(OdDbDatabase* pDb) { KIT_FIRE(abortDxfOut(pDb)); }
void OdRxEventImpl::fire_dxfOutComplete(OdDbDatabase* pDb) { KIT_FIRE(dxfOutComplete(pDb)); }
void OdRxEventImpl::fire_beginInsert(OdDbDatabase* pTo, const OdString& blockName, OdDbDatabase* pFrom)
{
  KIT_FIRE(beginInsert(pTo, blockName, pFrom));
}
// All reactors get the same mapping by reference, so a change made by one is seen by those after
// it.
void OdRxEventImpl::fire_otherInsert(OdDbDatabase* pTo, OdDbIdMapping& idMap, OdDbDatabase* pFrom)
{
  KIT_FIRE(otherInsert(pTo, idMap, pFrom));
}
void OdRxEventImpl::fire_abortInsert(OdDbDatabase* pTo) { KIT_FIRE(abortInsert(pTo)); }
void OdRxEventImpl::fire_endInsert(OdDbDatabase* pTo) { KIT_FIRE(endInsert(pTo)); }
void OdRxEventImpl::fire_wblockNotice(OdDbDatabase* pDb) { KIT_FIRE(wblockNotice(pDb)); }
void OdRxEventImpl::fire_beginWblock(OdDbDatabase* pTo, OdDbDatabase* pFrom) { KIT_FIRE(beginWblock(pTo, pFrom)); }
void OdRxEventImpl::fire_otherWblock(OdDbDatabase* pTo, OdDbIdMapping& idMap, OdDbDatabase* pFrom)
{
  KIT_FIRE(otherWblock(pTo, idMap, pFrom));
}
void OdRxEventImpl::fire_abortWblock(OdDbDatabase* pTo) { KIT_FIRE(abortWblock(pTo)); }
void OdRxEventImpl::fire_endWblock(OdDbDatabase* pTo) { KIT_FIRE(endWblock(pTo)); }
void OdRxEventImpl::fire_beginDeepClone(OdDbDatabase* pTo, OdDbIdMapping& idMap)
{
  KIT_FIRE(beginDeepClone(pTo, idMap));
}
void OdRxEventImpl::fire_beginDeepCloneXlation(OdDbIdMapping& idMap) { KIT_FIRE(beginDeepCloneXlation(idMap)); }
void OdRxEventImpl::fire_abortDeepClone(OdDbIdMapping& idMap) { KIT_FIRE(abortDeepClone(idMap)); }
void OdRxEventImpl::fire_endDeepClone(OdDbIdMapping& idMap) { KIT_FIRE(endDeepClone(idMap)); }
void OdRxEventImpl::fire_beginAttach(OdDbDatabase* pTo, const OdString& path, OdDbDatabase* pFrom)
{
  KIT_FIRE(beginAttach(pTo, path, pFrom));
}
void OdRxEventImpl::fire_otherAttach(OdDbDatabase* pTo, OdDbDatabase* pFrom) { KIT_FIRE(otherAttach(pTo, pFrom)); }
void OdRxEventImpl::fire_abortAttach(OdDbDatabase* pFrom) { KIT_FIRE(abortAttach(pFrom)); }
void OdRxEventImpl::fire_endAttach(OdDbDatabase* pTo) { KIT_FIRE(endAttach(pTo)); }
void OdRxEventImpl::fire_redirected(const OdDbObjectId& newId, const OdDbObjectId& oldId)
{
  KIT_FIRE(redirected(newId, oldId));
}

#undef KIT_FIRE

// Not a KIT_FIRE event, because the method belongs to OdEditorReactor: reactors that do not answer
// that class are skipped.
void OdRxEventImpl::fire_sysVarWillChange(OdDbDatabase* pDb, const OdString& name)
{
  auto notice = [&](OdEditorReactor* r) { r->sysVarWillChange(pDb, name); };
  m_pImpl->fireTo(OdEditorReactor::desc(), as<OdEditorReactor>(notice));
}
void OdRxEventImpl::fire_sysVarChanged(OdDbDatabase* pDb, const OdString& name)
{
  auto notice = [&](OdEditorReactor* r) { r->sysVarChanged(pDb, name); };
  m_pImpl->fireTo(OdEditorReactor::desc(), as<OdEditorReactor>(notice));
}
void OdRxEventImpl::fire_beginClose(OdDbDatabase* pDb)
{
  auto notice = [&](OdEditorReactor* r) { r->beginClose(pDb); };
  m_pImpl->fireTo(OdEditorReactor::desc(), as<OdEditorReactor>(notice));
}

// ----------------------------------------------------------------------------

void OdEditorImpl::fire_modelessOperationWillStart(const OdString& operation)
{
  broadcastAs<OdEditorReactor>([&](OdEditorReactor* r) { r->modelessOperationWillStart(operation); });
}
void OdEditorImpl::fire_modelessOperationEnded(const OdString& operation)
{
  broadcastAs<OdEditorReactor>([&](OdEditorReactor* r) { r->modelessOperationEnded(operation); });
}

// Command events reach only the reactors that answer OdEdCommandStackReactor.
void OdEditorImpl::fire_commandAdded(OdEdCommand* pCommand)
{
  broadcastAs<OdEdCommandStackReactor>([&](OdEdCommandStackReactor* r) { r->commandAdded(pCommand); });
}
void OdEditorImpl::fire_commandWillBeRemoved(OdEdCommand* pCommand)
{
  broadcastAs<OdEdCommandStackReactor>([&](OdEdCommandStackReactor* r) { r->commandWillBeRemoved(pCommand); });
}
void OdEditorImpl::fire_commandWillStart(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx)
{
  broadcastAs<OdEdCommandStackReactor>([&](OdEdCommandStackReactor* r) { r->commandWillStart(pCommand, pCmdCtx); });
}
void OdEditorImpl::fire_commandEnded(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx)
{
  broadcastAs<OdEdCommandStackReactor>([&](OdEdCommandStackReactor* r) { r->commandEnded(pCommand, pCmdCtx); });
}
void OdEditorImpl::fire_commandCancelled(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx)
{
  broadcastAs<OdEdCommandStackReactor>([&](OdEdCommandStackReactor* r) { r->commandCancelled(pCommand, pCmdCtx); });
}
void OdEditorImpl::fire_commandFailed(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx)
{
  broadcastAs<OdEdCommandStackReactor>([&](OdEdCommandStackReactor* r) { r->commandFailed(pCommand, pCmdCtx); });
}
// The first command offered wins. If three reactors would answer null, A and B, the second one's A
// is returned and the third is not asked. With no offer the result is null.
OdEdCommandPtr OdEditorImpl::fire_unknownCommand(const OdString& commandName, OdEdCommandContext* pCmdCtx)
{
  OdEdCommandPtr offered;
  broadcastAs<OdEdCommandStackReactor>([&](OdEdCommandStackReactor* r) {
    // The broadcast cannot be stopped early, so the remaining calls simply do nothing.
    if (offered.isNull())
      offered = r->unknownCommand(commandName, pCmdCtx);
  });
  return offered;
}

// Lisp events have an interface of their own, with a table of answers apart from that of the
// command reactors.
void OdEditorImpl::fire_lispWillStart(OdEdCommandContext* pCmdCtx, const OdString& expression)
{
  broadcastAs<OdEdLispEngineReactor>([&](OdEdLispEngineReactor* r) { r->lispWillStart(pCmdCtx, expression); });
}
void OdEditorImpl::fire_lispEnded(OdEdCommandContext* pCmdCtx)
{
  broadcastAs<OdEdLispEngineReactor>([&](OdEdLispEngineReactor* r) { r->lispEnded(pCmdCtx); });
}
void OdEditorImpl::fire_lispCancelled(OdEdCommandContext* pCmdCtx)
{
  broadcastAs<OdEdLispEngineReactor>([&](OdEdLispEngineReactor* r) { r->lispCancelled(pCmdCtx); });
}
