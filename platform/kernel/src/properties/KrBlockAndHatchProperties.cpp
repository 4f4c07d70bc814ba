// Block references (name, position, scale, rotation) and hatches (pattern,
// scale, angle, area).
#include "KrPropertyTables.h"

#include <kit/DbBlockReference.h>
#include <kit/DbDatabase.h>
#include <kit/DbHatch.h>
#include <kit/HatchPatternManager.h>
#include <kit/OdError.h>

#include <cmath>

namespace
{
using D = CKrPropertyDescription;
QString tr(const char* text) { return QCoreApplication::translate("CKrPropertyDescription", text); }

std::shared_ptr<D> scale(const char* name, double OdGeScale3d::*axis)
{
  auto p = KrProperty<OdDbBlockReference>(
      KrCategoryText("Geometry"), KrPropertyText(name), D::kReal,
      [axis](const OdDbBlockReference* b) { return b->scaleFactors().*axis; },
      [axis](OdDbBlockReference* b, const CKrVariant& v) {
        OdGeScale3d s = b->scaleFactors();
        s.*axis = v.toDouble();
        b->setScaleFactors(s);
      });
  p->nonZero();
  return p;
}

CKrString checkBlockName(const OdDbObject* object, const CKrVariant& value)
{
  const OdDbDatabase* database = object ? object->database() : nullptr;
  const CKrString name = value.toString();
  if (!database || KrFindRecord(object, database->getBlockTableId(), name).isNull())
    return CKrString(tr("Block \"%1\" does not exist.").arg(name.toQString()));
  if (name.getLength() && name[0] == L'*')
    return CKrString(tr("Block \"%1\" is an anonymous block.").arg(name.toQString()));
  return CKrString();
}

KrPropertyList blockReferenceProperties()
{
  const CKrString geometry = KrCategoryText("Geometry");
  KrPropertyList list;
  list.push_back(KrProperty<OdDbBlockReference>(
      KrCategoryText("Misc"), KrPropertyText("Name"), D::kText,
      [](const OdDbBlockReference* b) { return CKrString(b->blockName()); },
      [](OdDbBlockReference* b, const CKrVariant& v) {
        b->setBlockTableRecord(KrFindRecord(b, b->database()->getBlockTableId(), v.toString()));
      }));
  list.back()->check(KrNeedsText(false)).check(checkBlockName);
  list.push_back(KrProperty<OdDbBlockReference>(
      geometry, KrPropertyText("Position"), D::kPoint, [](const OdDbBlockReference* b) { return b->position(); },
      [](OdDbBlockReference* b, const CKrVariant& v) { b->setPosition(v.toPoint()); }));
  list.push_back(scale("Scale X", &OdGeScale3d::sx));
  list.push_back(scale("Scale Y", &OdGeScale3d::sy));
  list.push_back(scale("Scale Z", &OdGeScale3d::sz));
  list.push_back(KrProperty<OdDbBlockReference>(
      KrCategoryText("Misc"), KrPropertyText("Rotation"), D::kAngle,
      [](const OdDbBlockReference* b) { return b->rotation(); },
      [](OdDbBlockReference* b, const CKrVariant& v) { b->setRotation(v.toDouble()); }));
  return list;
}

CKrString checkPattern(const OdDbObject* object, const CKrVariant& value)
{
  const CKrString name = value.toString();
  if (name.equalNoCase(L"SOLID"))
    return CKrString();
  const OdDbDatabase* database = object ? object->database() : nullptr;
  const OdDb::MeasurementValue measurement = OdDb::MeasurementValue(database ? int(database->getMEASUREMENT()) : 0);
  OdHatchPattern pattern;
  try
  {
    if (odDbHatchPatternManager()->retrievePattern(OdHatchPatternKind::kPreDefined, name.toOdString(), measurement,
                                                   pattern) == eOk)
      return CKrString();
  }
  catch (const OdError&)
  {
  }
  return CKrString(tr("Pattern \"%1\" is not known.").arg(name.toQString()));
}

double hatchArea(const OdDbHatch* hatch)
{
  double area = 0.0;
  return hatch->getArea(area) == eOk ? area : 0.0;
}

KrPropertyList hatchProperties()
{
  const CKrString pattern = KrCategoryText("Pattern");
  KrPropertyList list;
  list.push_back(KrProperty<OdDbHatch>(
      pattern, KrPropertyText("Pattern name"), D::kText, [](const OdDbHatch* h) { return CKrString(h->patternName()); },
      [](OdDbHatch* h, const CKrVariant& v) {
        const double angle = h->patternAngle(), scale = h->patternScale();
        h->setPattern(OdDbHatch::kPreDefined, v.toString().toOdString());
        h->setPatternAngle(angle);
        h->setPatternScale(scale);
      }));
  list.back()->check(KrNeedsText(false)).check(checkPattern);
  list.push_back(KrProperty<OdDbHatch>(
      pattern, KrPropertyText("Angle"), D::kAngle, [](const OdDbHatch* h) { return h->patternAngle(); },
      [](OdDbHatch* h, const CKrVariant& v) { h->setPatternAngle(v.toDouble()); }));
  list.push_back(KrProperty<OdDbHatch>(
      pattern, KrPropertyText("Scale"), D::kReal, [](const OdDbHatch* h) { return h->patternScale(); },
      [](OdDbHatch* h, const CKrVariant& v) { h->setPatternScale(v.toDouble()); }));
  list.back()->minimum(0.0, true);
  list.push_back(KrProperty<OdDbHatch>(
      KrCategoryText("Geometry"), KrPropertyText("Elevation"), D::kDistance,
      [](const OdDbHatch* h) { return h->elevation(); },
      [](OdDbHatch* h, const CKrVariant& v) { h->setElevation(v.toDouble()); }));
  list.push_back(KrReadOnly<OdDbHatch>(KrCategoryText("Geometry"), KrPropertyText("Area"), D::kReal, hatchArea));
  return list;
}
} // namespace

std::vector<KrPropertyRegistration> KrBlockAndHatchProperties()
{
  return {{OdDbBlockReference::desc(), blockReferenceProperties()}, {OdDbHatch::desc(), hatchProperties()}};
}
