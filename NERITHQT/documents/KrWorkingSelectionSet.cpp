#include "documents/KrWorkingSelectionSet.h"

#include "documents/KrDocumentImpl.h"

CKrWorkingSelectionSet::CKrWorkingSelectionSet(CKrDocumentImpl* document)
  : CKrSelectionSetImplPrivate(document, false, true), m_pDocument(document)
{
}

bool CKrWorkingSelectionSet::Append(const OdDbObjectId& id, bool)
{
  const bool opens = IsEmpty();
  if (opens)
    OnSelectionStarted(false, 0, OdArray<OdGePoint3d>(), nullptr);
  CKrSelectionSetImplPrivate single(m_pDocument, false, true, GetKrDatabase());
  single.Append(id, false);
  MergeImpl(single);
  if (opens)
    OnSelectionEnded(false);
  return true;
}
