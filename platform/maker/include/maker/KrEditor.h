// The application's editor, which replaces the kit's own while the kit runs:
// every kit event and every request for the kit's editor reaches it.
#pragma once

#include <kit/EditorImpl.h>

class CKrEditor : public OdEditorImpl
{
  ODRX_DECLARE_MEMBERS(CKrEditor);

public:
  // Takes over the reactors of the other editor, in their order.
  void CopyFrom(OdEditorImpl* other);
  // Hands this editor's reactors to the other editor, in their order.
  void CopyTo(OdEditorImpl* other) const;
  // Drops every reactor.
  void Clear();
};
typedef OdSmartPtr<CKrEditor> CKrEditorPtr;

// Rendering-library start and stop around the kit's start and stop.
void InitializeKrRenderBase();
void UninitializeKrRenderBase();
