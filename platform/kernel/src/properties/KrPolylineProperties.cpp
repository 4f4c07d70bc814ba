// Light-weight polylines: vertices, widths, closure, elevation and measures.
#include "KrPropertyTables.h"

#include <kit/DbPolyline.h>

#include <cmath>

namespace
{
using D = CKrPropertyDescription;
QString tr(const char* text) { return QCoreApplication::translate("CKrPropertyDescription", text); }

// The vertices in the polyline's plane, each tagged with its index (counted
// from 0) as the setter takes them; a viewer shows the first.
CKrVariant vertexPoints(const OdDbPolyline* polyline)
{
  CKrVariantCollection points;
  for (unsigned i = 0; i < polyline->numVerts(); ++i)
  {
    OdGePoint2d p;
    polyline->getPointAt(i, p);
    points.append(CKrVariant(OdGePoint3d(p.x, p.y, 0.0)), CKrVariant(int(i)));
  }
  points.setIndex(polyline->numVerts() ? 0 : -1);
  return CKrVariant(points);
}

// A collection of points tagged with their vertex index (counted from 0).
CKrString checkVertices(const OdDbObject* object, const CKrVariant& value)
{
  OdDbPolylinePtr polyline = OdDbPolyline::cast(object);
  if (value.type() != CKrVariant::kCollection || polyline.isNull())
    return CKrString(tr("A list of vertices is required."));
  const CKrVariantCollection& vertices = value.toCollection();
  for (int i = 0; i < vertices.count(); ++i)
  {
    const CKrVariantCollectionElement& e = vertices.item(i);
    const int index = e.tag().toInt();
    if (e.value().type() != CKrVariant::kPoint || e.tag().type() != CKrVariant::kInt)
      return CKrString(tr("Each vertex needs a point and its number."));
    if (index < 0 || index >= int(polyline->numVerts()))
      return CKrString(tr("Vertex must be between 1 and %1.").arg(polyline->numVerts()));
  }
  return CKrString();
}

void setVertices(OdDbPolyline* polyline, const CKrVariant& value)
{
  const CKrVariantCollection& vertices = value.toCollection();
  for (int i = 0; i < vertices.count(); ++i)
  {
    const OdGePoint3d p = vertices.item(i).value().toPoint();
    polyline->setPointAt(unsigned(vertices.item(i).tag().toInt()), OdGePoint2d(p.x, p.y));
  }
}

double lengthOf(const OdDbPolyline* polyline)
{
  double end = 0.0, length = 0.0;
  if (polyline->getEndParam(end) == eOk && polyline->getDistAtParam(end, length) == eOk)
    return length;
  return 0.0;
}

double areaOf(const OdDbPolyline* polyline)
{
  double area = 0.0;
  return polyline->getArea(area) == eOk ? std::fabs(area) : 0.0;
}

KrPropertyList polylineProperties()
{
  const CKrString geometry = KrCategoryText("Geometry");
  const CKrString misc = KrCategoryText("Misc");
  KrPropertyList list;
  list.push_back(KrProperty<OdDbPolyline>(
      KrCategoryText("General"), KrPropertyText("Thickness"), D::kDistance,
      [](const OdDbPolyline* p) { return p->thickness(); },
      [](OdDbPolyline* p, const CKrVariant& v) { p->setThickness(v.toDouble()); }));
  list.push_back(KrProperty<OdDbPolyline>(geometry, KrPropertyText("Vertex"), D::kCollection, vertexPoints,
                                          setVertices));
  list.back()->check(checkVertices);
  list.push_back(KrProperty<OdDbPolyline>(
      geometry, KrPropertyText("Global width"), D::kDistance,
      [](const OdDbPolyline* p) { return p->getConstantWidth(); },
      [](OdDbPolyline* p, const CKrVariant& v) { p->setConstantWidth(v.toDouble()); }));
  list.back()->minimum(0.0);
  list.push_back(KrProperty<OdDbPolyline>(
      geometry, KrPropertyText("Elevation"), D::kDistance, [](const OdDbPolyline* p) { return p->elevation(); },
      [](OdDbPolyline* p, const CKrVariant& v) { p->setElevation(v.toDouble()); }));
  list.push_back(KrReadOnly<OdDbPolyline>(geometry, KrPropertyText("Length"), D::kDistance, lengthOf));
  list.push_back(KrReadOnly<OdDbPolyline>(geometry, KrPropertyText("Area"), D::kReal, areaOf));
  list.push_back(KrProperty<OdDbPolyline>(
      misc, KrPropertyText("Closed"), D::kBool, [](const OdDbPolyline* p) { return p->isClosed(); },
      [](OdDbPolyline* p, const CKrVariant& v) { p->setClosed(v.toBool()); }));
  list.back()->range(0, 1);
  list.push_back(KrProperty<OdDbPolyline>(
      misc, KrPropertyText("Linetype generation"), D::kBool, [](const OdDbPolyline* p) { return p->hasPlinegen(); },
      [](OdDbPolyline* p, const CKrVariant& v) { p->setPlinegen(v.toBool()); }));
  list.back()->range(0, 1);
  return list;
}
} // namespace

std::vector<KrPropertyRegistration> KrPolylineProperties() { return {{OdDbPolyline::desc(), polylineProperties()}}; }
