// A document's main selection set: what is selected at the command prompt,
// highlighted; the end of each selection tells the document's trackers.
#pragma once

#include <maker/KrSelectionSetImpl.h>

class CKrMainSelectionSet : public CKrSelectionSetImplPrivate
{
public:
  explicit CKrMainSelectionSet(CKrDocument* document);

protected:
  void OnSelectionEnded(bool changed) override;

private:
  CKrDocument* m_pDocument;
};
