// Lines, circles and arcs: their geometry and their thickness.
#include "KrPropertyTables.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbLine.h>

#include <cmath>

namespace
{
using D = CKrPropertyDescription;
const double kPi = 3.14159265358979323846;

template <class T>
std::shared_ptr<D> thickness()
{
  return KrProperty<T>(KrCategoryText("General"), KrPropertyText("Thickness"), D::kDistance,
                       [](const T* e) { return e->thickness(); },
                       [](T* e, const CKrVariant& v) { e->setThickness(v.toDouble()); });
}

template <class T>
std::shared_ptr<D> center()
{
  return KrProperty<T>(KrCategoryText("Geometry"), KrPropertyText("Center"), D::kPoint,
                       [](const T* e) { return e->center(); },
                       [](T* e, const CKrVariant& v) { e->setCenter(v.toPoint()); });
}

template <class T>
std::shared_ptr<D> radius()
{
  auto p = KrProperty<T>(KrCategoryText("Geometry"), KrPropertyText("Radius"), D::kDistance,
                         [](const T* e) { return e->radius(); },
                         [](T* e, const CKrVariant& v) { e->setRadius(v.toDouble()); });
  p->minimum(0.0, true);
  return p;
}

// Length and angle keep the start point and move the end point.
void setLineLength(OdDbLine* line, const CKrVariant& value)
{
  OdGeVector3d direction = line->endPoint() - line->startPoint();
  if (direction.length() == 0.0)
    direction = OdGeVector3d::kXAxis;
  line->setEndPoint(line->startPoint() + direction.normal() * value.toDouble());
}

void setLineAngle(OdDbLine* line, const CKrVariant& value)
{
  const double length = line->startPoint().distanceTo(line->endPoint());
  const double a = value.toDouble();
  line->setEndPoint(line->startPoint() + OdGeVector3d(std::cos(a), std::sin(a), 0.0) * length);
}

double lineAngle(const OdDbLine* line)
{
  const OdGeVector3d d = line->endPoint() - line->startPoint();
  double a = std::atan2(d.y, d.x);
  return a < 0.0 ? a + 2.0 * kPi : a;
}

KrPropertyList lineProperties()
{
  const CKrString geometry = KrCategoryText("Geometry");
  KrPropertyList list{thickness<OdDbLine>()};
  list.push_back(KrProperty<OdDbLine>(
      geometry, KrPropertyText("Start"), D::kPoint, [](const OdDbLine* l) { return l->startPoint(); },
      [](OdDbLine* l, const CKrVariant& v) { l->setStartPoint(v.toPoint()); }));
  list.push_back(KrProperty<OdDbLine>(
      geometry, KrPropertyText("End"), D::kPoint, [](const OdDbLine* l) { return l->endPoint(); },
      [](OdDbLine* l, const CKrVariant& v) { l->setEndPoint(v.toPoint()); }));
  list.push_back(KrReadOnly<OdDbLine>(geometry, KrPropertyText("Delta"), D::kPoint, [](const OdDbLine* l) {
    return OdGePoint3d::kOrigin + (l->endPoint() - l->startPoint());
  }));
  list.push_back(KrProperty<OdDbLine>(
      geometry, KrPropertyText("Length"), D::kDistance,
      [](const OdDbLine* l) { return l->startPoint().distanceTo(l->endPoint()); }, setLineLength));
  list.back()->minimum(0.0, true);
  list.push_back(KrProperty<OdDbLine>(geometry, KrPropertyText("Angle"), D::kAngle, lineAngle, setLineAngle));
  return list;
}

// Diameter, circumference and area all set the radius.
KrPropertyList circleProperties()
{
  const CKrString geometry = KrCategoryText("Geometry");
  KrPropertyList list{thickness<OdDbCircle>(), center<OdDbCircle>(), radius<OdDbCircle>()};
  list.push_back(KrProperty<OdDbCircle>(
      geometry, KrPropertyText("Diameter"), D::kDistance, [](const OdDbCircle* c) { return 2.0 * c->radius(); },
      [](OdDbCircle* c, const CKrVariant& v) { c->setRadius(v.toDouble() / 2.0); }));
  list.back()->minimum(0.0, true);
  list.push_back(KrProperty<OdDbCircle>(
      geometry, KrPropertyText("Circumference"), D::kDistance,
      [](const OdDbCircle* c) { return 2.0 * kPi * c->radius(); },
      [](OdDbCircle* c, const CKrVariant& v) { c->setRadius(v.toDouble() / (2.0 * kPi)); }));
  list.back()->minimum(0.0, true);
  list.push_back(KrProperty<OdDbCircle>(
      geometry, KrPropertyText("Area"), D::kReal, [](const OdDbCircle* c) { return kPi * c->radius() * c->radius(); },
      [](OdDbCircle* c, const CKrVariant& v) { c->setRadius(std::sqrt(v.toDouble() / kPi)); }));
  list.back()->minimum(0.0, true);
  return list;
}

KrPropertyList arcProperties()
{
  const CKrString geometry = KrCategoryText("Geometry");
  KrPropertyList list{thickness<OdDbArc>(), center<OdDbArc>(), radius<OdDbArc>()};
  list.push_back(KrProperty<OdDbArc>(
      geometry, KrPropertyText("Start angle"), D::kAngle, [](const OdDbArc* a) { return a->startAngle(); },
      [](OdDbArc* a, const CKrVariant& v) { a->setStartAngle(v.toDouble()); }));
  list.push_back(KrProperty<OdDbArc>(
      geometry, KrPropertyText("End angle"), D::kAngle, [](const OdDbArc* a) { return a->endAngle(); },
      [](OdDbArc* a, const CKrVariant& v) { a->setEndAngle(v.toDouble()); }));
  list.push_back(KrReadOnly<OdDbArc>(geometry, KrPropertyText("Total angle"), D::kAngle,
                                     [](const OdDbArc* a) { return a->totalAngle(); }));
  list.push_back(KrReadOnly<OdDbArc>(geometry, KrPropertyText("Arc length"), D::kDistance,
                                     [](const OdDbArc* a) { return a->length(); }));
  return list;
}
} // namespace

std::vector<KrPropertyRegistration> KrCurveProperties()
{
  return {{OdDbLine::desc(), lineProperties()},
          {OdDbCircle::desc(), circleProperties()},
          {OdDbArc::desc(), arcProperties()}};
}
