// The editor's reactor defaults and the registry entries of the editor.
#include <kit/EditorImpl.h>

#include "core/RxDictionaryInternal.h"

#include <mutex>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdEditorReactor, OdRxEventReactor)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdEditor, OdRxEvent)

void OdEditorReactor::sysVarWillChange(OdDbDatabase*, const OdString&) {}
void OdEditorReactor::sysVarChanged(OdDbDatabase*, const OdString&) {}
void OdEditorReactor::beginClose(OdDbDatabase*) {}
void OdEditorReactor::modelessOperationWillStart(const OdString&) {}
void OdEditorReactor::modelessOperationEnded(const OdString&) {}

namespace
{
std::recursive_mutex& defaultsLock()
{
  static std::recursive_mutex* m = new std::recursive_mutex;
  return *m;
}

// The "OdEditor" entry, with the kit's own editor made on first use.
OdRxObjectPtr findEditorEntry()
{
  OdRxDictionaryPtr registry = odrxSysRegistry();
  OdRxObjectPtr entry = registry->getAt(ODED_EDITOR_OBJ);
  if (!entry.isNull())
    return entry;
  std::lock_guard<std::recursive_mutex> g(defaultsLock());
  entry = registry->getAt(ODED_EDITOR_OBJ);
  if (entry.isNull())
  {
    entry = OdEditorImpl::pseudoConstructor();
    registry->putAt(ODED_EDITOR_OBJ, entry.get());
    if (registry->getAt(ODRX_EVENT_OBJ).isNull())
      registry->putAt(ODRX_EVENT_OBJ, entry.get());
  }
  return entry;
}

// The entry as last found, found again whenever the registry has changed
// since (every sysvar change asks for the editor). Per thread.
OdRxObjectPtr editorEntry()
{
  thread_local OdRxRegistryCache cache;
  return OdRxObjectPtr(cache.entry(findEditorEntry));
}
}

OdEditorPtr odedEditor()
{
  // The entry's answer is kept while the registry stays the same, when it
  // is the entry itself, which the registry holds.
  thread_local OdUInt64 keptGeneration = ~OdUInt64(0);
  thread_local OdEditor* kept = nullptr;
  const OdUInt64 generation = odrxSysRegistryGeneration();
  if (kept && generation == keptGeneration)
    return OdEditorPtr(kept);
  OdRxObjectPtr entry = editorEntry();
  OdEditorPtr editor = OdEditor::cast(entry.get());
  const bool itself =
      !editor.isNull() && dynamic_cast<const void*>(editor.get()) == dynamic_cast<const void*>(entry.get());
  kept = itself ? editor.get() : nullptr;
  keptGeneration = generation;
  return editor;
}

OdRxEventPtr odrxEvent()
{
  OdRxDictionaryPtr registry = odrxSysRegistry();
  OdRxObjectPtr entry = registry->getAt(ODRX_EVENT_OBJ);
  if (entry.isNull())
  {
    std::lock_guard<std::recursive_mutex> g(defaultsLock());
    OdRxObjectPtr editor = editorEntry();
    entry = registry->getAt(ODRX_EVENT_OBJ);
    if (entry.isNull())
    {
      entry = editor;
      registry->putAt(ODRX_EVENT_OBJ, entry.get());
    }
  }
  return OdRxEvent::cast(entry.get());
}
