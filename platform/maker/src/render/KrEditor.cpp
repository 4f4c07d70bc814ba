// The application's editor of the rendering library.
#include <maker/KrEditor.h>

ODRX_CONS_DEFINE_MEMBERS(CKrEditor, OdEditorImpl, CKrEditor)

void CKrEditor::CopyFrom(OdEditorImpl* other)
{
  if (!other || other == this)
    return;
  // Adds to the reactors already here and removes none, so a caller that wants this list to match
  // the other's calls Clear first.
  for (const auto& reactor : other->reactors())
    addReactor(reactor.get());
}

void CKrEditor::CopyTo(OdEditorImpl* other) const
{
  if (!other || other == this)
    return;
  for (const auto& reactor : reactors())
    other->addReactor(reactor.get());
}

void CKrEditor::Clear() { removeAllReactors(); }

void InitializeKrRenderBase() {}

void UninitializeKrRenderBase() {}
