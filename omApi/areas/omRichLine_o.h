// The wrapper of a rich line (a multiline, type code 39): bands of parallel
// lines along a chain of vertices, drawn by a multiline style.
#pragma once

#include "object/omFillEntity.h"
#include "omRichLine_f.h"
#include "omRichLine_u.h"

#include <kit/DbMline.h>

class omRichLine_o : public omRichLine_f<omNormalOf<omFillEntity<omRichLine_u, OdDbMline>, OdDbMline>>
{
public:
  omRichLine_o(omObject* parent, const OdDbObjectId& id);
  omRichLine_o(omObject* parent, const OdSmartPtr<OdDbMline>& line);

  int get_Justification(omRichLineJustification_e* out) override;
  // A value other than 1 to 3 is refused.
  int put_Justification(omRichLineJustification_e justification) override;
  int get_RichLineStyle(QString* out) override;
  int GetVertexCoordinate(long index, double* x, double* y, double* z, bool* found) override;
  int SetVertexCoordinate(long index, double x, double y, double z, bool* done) override;
  // Inserts the point as vertex index + 1.
  int AddVertexAfter(long index, double x, double y, double z, bool* done) override;
  int DeleteVertex(long index) override;
  int get_ScaleRichLine(double* out) override { return get_Scale(out); }
  int put_ScaleRichLine(double scale) override { return put_Scale(scale); }
};
