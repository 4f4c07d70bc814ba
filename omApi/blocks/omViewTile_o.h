// The wrapper of a tile of the model's display (type code 121): a record of
// the viewport table, which tile is current, its coordinate-system flags,
// and joining two tiles that share an edge.
#pragma once

#include "omViewTile_u.h"
#include "object/omDbObjectImpl.h"

#include <kit/DbViewportTable.h>

class omViewTile_o : public omDbObjectImpl<omViewTile_u, OdDbViewportTableRecord>
{
public:
  omViewTile_o(omObject* parent, const OdDbObjectId& id);

  int IsSame(omViewTile* other) override;
  int get_Active(bool* active) override;
  int put_Active(bool active) override;
  int get_CCSPerViewTile(bool* out) override;
  int put_CCSPerViewTile(bool value) override;
  int get_CSIconAtOrigin(bool* out) override;
  int put_CSIconAtOrigin(bool value) override;
  int get_CSIconIsOn(bool* out) override;
  int put_CSIconIsOn(bool value) override;
  int ActivateView(const QString& name) override;
  int Join(omViewTile* other) override;

private:
  template <class Read>
  int getFlag(bool* out, Read read);
  template <class Write>
  int setFlag(Write write);
};
