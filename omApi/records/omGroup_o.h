// The wrapper of a group (type code 95): an ordered list of member entities
// in the drawing's group dictionary. A position outside the members, or an
// entity that is not a member where one is needed, answers 0.
#pragma once

#include "omGroup_f.h"
#include "omGroup_u.h"
#include "object/omRecordImpl.h"

#include <kit/DbGroup.h>

class omGroup_o : public omGroup_f<omRecordImpl<omGroup_u, OdDbGroup>>
{
public:
  omGroup_o(omObject* parent, const OdDbObjectId& id);

  int AddEntities(const QList<omObject*>& entities) override;
  int InsertEntitiesAt(long position, const QList<omObject*>& entities) override;
  int RemoveEntities(const QList<omObject*>& entities) override;
  int RemoveEntityAt(long position) override;
  int GetEntities(QList<long>* types, QList<omObject*>* entities) override;
  int HasEntity(omObject* entity, bool* has) override;
  int GetIndex(omObject* entity, long* position) override;
  int Explode() override;
  int Reorder(long from, long to, long count) override;
  int ReverseOrder() override;
  int Rename(const QString& name) override;

  // The object ids of the entity wrappers of a list, in list order; others are skipped.
  static OdDbObjectIdArray memberIds(const QList<omObject*>& entities);
};
