// A set of one document's entities that an add-in highlights and
// un-highlights as a whole: a host selection set of their ids.
#pragma once

#include "omHighlightSet_u.h"

#include <QList>

class CKrSelectionSet;
class CKrSelectionSetImpl;

class omHighlightSet_o : public omHighlightSet_u
{
public:
  // Only the entities of the list become members; a parent that is no
  // document gives a set without a host set.
  omHighlightSet_o(omObject* parent, const QList<omObject*>& objects);
  ~omHighlightSet_o() override;

  int IsSame(omHighlightSet* other) override;
  int get_Highlight(bool* highlight) override;
  int put_Highlight(bool highlight) override;
  int AddEntities(QList<omObject*> objects) override;
  int RemoveEntities(QList<omObject*> objects) override;
  int HasEntity(omObject* object, bool* has) override;
  int GetEntities(QList<long>* types, QList<omObject*>* objects) override;

private:
  CKrSelectionSetImpl* set() const;

  CKrSelectionSet* m_set = nullptr;
};
