// The wrapper of the model (type code 3): the model space block, opened as
// any object, its sketch manager, whether it is the current layout, and its
// print style table.
#pragma once

#include "omModel_u.h"
#include "object/omDbObjectImpl.h"


class omModel_o : public omDbObjectImpl<omModel_u, OdDbObject>
{
public:
  omModel_o(omObject* parent, const OdDbObjectId& id);

  int IsSame(omModel* other) override;
  int GetSketchManager(omSketchManager** out) override;
  int IsActive(bool* active) override;
  int Activate() override;
  int get_PrintStyleTable(QString* name) override;
  int put_PrintStyleTable(const QString& name) override;
  int get_PrintStyle(QString* name) override;
  int put_PrintStyle(const QString& name) override;
  int InsertViewTiles(omViewTilesMode_e mode, omViewTilesApplyTo_e applyTo, QList<omViewTile*>* tiles) override;
  int GetActiveViewTile(omViewTile** out) override;
  int GetViewTiles(QList<omViewTile*>* tiles) override;

private:
  // The model layout open for read or write while the model is the current layout; else null.
  OdDbObjectPtr openCurrentLayout(bool forWrite);

  omSketchManager* m_sketchManager = nullptr;
};
