/*
 * Switches highlighting on for the document's selection set and, when a selection ends, lets the
 * base class finish, then updates the input point manager in any case and the property controls
 * only after a change.
 */
#include "documents/KrMainSelectionSet.h"

#include <kernel/KrDocument.h>

#include <maker/KrInputPointManagerImpl.h>
#include <maker/KrPropertyControls.h>

CKrMainSelectionSet::CKrMainSelectionSet(CKrDocument* document)
  : CKrSelectionSetImplPrivate(document, false, true), m_pDocument(document)
{
  SetHighlightEnabled(true);
}

void CKrMainSelectionSet::OnSelectionEnded(bool changed)
{
  CKrSelectionSetImplPrivate::OnSelectionEnded(changed);
  if (auto* manager = dynamic_cast<CKrInputPointManagerImpl*>(m_pDocument->GetKrInputPointManager()))
    manager->UpdateOnMainSelectionChanged();
  if (changed)
    KrPropertySelectionChanged();
}
