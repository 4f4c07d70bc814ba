// The sketch manager (type code 12) of a model: makes entities in the
// model's drawing on an add-in's behalf, each in an undo record of its own.
#pragma once

#include "omSketchManager_u.h"

#include <kernel/KrString.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbEntity.h>

class omDocument_o;

class omSketchManager_o : public omSketchManager_u
{
public:
  explicit omSketchManager_o(omObject* parent);

  omDocument_o* GetomDoc();
  OdDbDatabase* GetDatabase();
  OdDbBlockTableRecordPtr GetBlockTableRecord();
  void StartUndoRecord(const CKrString& name);
  // Appends the entity to the target block and gives its wrapper; null when
  // the block does not open.
  template <class T>
  T* createOmObject(const OdDbEntityPtr& entity, const CKrString& name);

  int IsSame(omSketchManager* other) override;
  int InsertLine(double x1, double y1, double z1, double x2, double y2, double z2, omLine** out) override;
};
