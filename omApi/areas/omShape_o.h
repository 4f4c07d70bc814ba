// The wrapper of a shape (type code 100): one symbol of a shape file that a
// text style of the drawing names, by its number.
#pragma once

#include "object/omFillEntity.h"
#include "omShape_f.h"
#include "omShape_u.h"

#include <kit/DbShape.h>

class omShape_o : public omShape_f<omNormalOf<omFillEntity<omShape_u, OdDbShape>, OdDbShape>>
{
public:
  omShape_o(omObject* parent, const OdDbObjectId& id);
  omShape_o(omObject* parent, const OdSmartPtr<OdDbShape>& shape);

  int GetPosition(double* x, double* y, double* z) override;
  int SetPosition(double x, double y, double z) override;
  int get_Name(QString* out) override;
  int get_TextStyle(QString* out) override;
  // Only a shape-file style of that exact name (letter case included).
  int put_TextStyle(const QString& name) override;
};
