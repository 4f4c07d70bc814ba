// A document's working selection set, kept next to its main selection set
// while a drawing is attached. Unlike the main set it keeps erased objects.
#pragma once

#include <maker/KrSelectionSetImpl.h>

class CKrDocumentImpl;

class CKrWorkingSelectionSet : public CKrSelectionSetImplPrivate
{
public:
  explicit CKrWorkingSelectionSet(CKrDocumentImpl* document);

  // Merges the object in; a set that was empty opens a selection for it and
  // closes it again. flag is not read. True.
  bool Append(const OdDbObjectId& id, bool flag) override;

  CKrDocumentImpl* GetDocument() const { return m_pDocument; }

private:
  CKrDocumentImpl* m_pDocument;
};
