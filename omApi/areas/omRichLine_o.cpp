#include "omRichLine_o.h"

#include <kernel/KrString.h>

#include <kit/DbMlineStyle.h>

#include <vector>

omRichLine_o::omRichLine_o(omObject* parent, const OdDbObjectId& id) : omRichLine_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(39));
}

omRichLine_o::omRichLine_o(omObject* parent, const OdSmartPtr<OdDbMline>& line)
  : omRichLine_f(parent, OdDbObjectPtr(line.get()))
{
  setOmType(static_cast<omObjectType_e>(39));
}

int omRichLine_o::get_Justification(omRichLineJustification_e* out)
{
  int kitValue = -1;
  if (out == nullptr || read(&kitValue, [](OdDbMline* line) { return static_cast<int>(line->justification()); }) == 0)
    return 0;
  if (kitValue < 0 || kitValue > 2)
    return 0;
  *out = static_cast<omRichLineJustification_e>(kitValue + 1);
  return 1;
}

int omRichLine_o::put_Justification(omRichLineJustification_e justification)
{
  const int value = static_cast<int>(justification);
  if (value < 1 || value > 3)
    return 0;
  return change([&](OdDbMline* line) { line->setJustification(static_cast<Mline::MlineJustification>(value - 1)); });
}

int omRichLine_o::get_RichLineStyle(QString* out)
{
  if (out == nullptr)
    return 0;
  OdDbObjectId styleId;
  if (read(&styleId, [](OdDbMline* line) { return line->style(); }) == 0 || styleId.isNull())
    return 0;
  try
  {
    OdDbMlineStylePtr style = OdDbMlineStyle::cast(styleId.openObject(OdDb::kForRead).get());
    if (style.isNull())
      return 0;
    *out = CKrString(style->name()).toQString();
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omRichLine_o::GetVertexCoordinate(long index, double* x, double* y, double* z, bool* found)
{
  if (x == nullptr || y == nullptr || z == nullptr || found == nullptr)
    return 0;
  *found = false;
  OdDbMlinePtr line = OdDbMline::cast(GetEntityPtr(false).get());
  if (index < 0 || line.isNull() || index >= line->numVertices())
    return 0;
  const OdGePoint3d point = line->vertexAt(static_cast<int>(index));
  *x = point.x, *y = point.y, *z = point.z;
  *found = true;
  return 1;
}

int omRichLine_o::SetVertexCoordinate(long index, double x, double y, double z, bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  OdDbMlinePtr line = OdDbMline::cast(GetEntityPtr(true).get());
  if (index < 0 || line.isNull() || index >= line->numVertices())
    return 0;
  try
  {
    line->moveVertexAt(static_cast<int>(index), OdGePoint3d(x, y, z));
    *done = true;
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omRichLine_o::AddVertexAfter(long index, double x, double y, double z, bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  OdDbMlinePtr line = OdDbMline::cast(GetEntityPtr(true).get());
  if (index < 0 || line.isNull() || index >= line->numVertices())
    return 0;
  try
  {
    const int count = line->numVertices();
    OdGePoint3d carried(x, y, z);
    for (int i = static_cast<int>(index) + 1; i < count; ++i)
    {
      const OdGePoint3d held = line->vertexAt(i);
      line->moveVertexAt(i, carried);
      carried = held;
    }
    line->appendSeg(carried);
    line->moveVertexAt(static_cast<int>(index) + 1, OdGePoint3d(x, y, z));
    *done = true;
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omRichLine_o::DeleteVertex(long index)
{
  OdDbMlinePtr line = OdDbMline::cast(GetEntityPtr(true).get());
  if (index < 0 || line.isNull() || index >= line->numVertices())
    return 0;
  try
  {
    const int count = line->numVertices();
    for (int i = static_cast<int>(index); i < count - 1; ++i)
      line->moveVertexAt(i, line->vertexAt(i + 1));
    OdGePoint3d last;
    line->removeLastSeg(last);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}
