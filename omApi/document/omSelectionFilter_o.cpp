// Entity-type filters of the selection managers.
#include "omSelectionFilter_o.h"

#include <kit/Db2LineAngularDimension.h>
#include <kit/Db2dPolyline.h>
#include <kit/Db3PointAngularDimension.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbArc.h>
#include <kit/DbArcDimension.h>
#include <kit/DbAttribute.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockReference.h>
#include <kit/DbCircle.h>
#include <kit/DbDiametricDimension.h>
#include <kit/DbEllipse.h>
#include <kit/DbFace.h>
#include <kit/DbFcf.h>
#include <kit/DbHatch.h>
#include <kit/DbLeader.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbMline.h>
#include <kit/DbOle2Frame.h>
#include <kit/DbOrdinateDimension.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbPolygonMesh.h>
#include <kit/DbPolyline.h>
#include <kit/DbRadialDimension.h>
#include <kit/DbRadialDimensionLarge.h>
#include <kit/DbRasterImage.h>
#include <kit/DbRay.h>
#include <kit/DbRegion.h>
#include <kit/DbRotatedDimension.h>
#include <kit/DbShape.h>
#include <kit/DbSolid.h>
#include <kit/DbSpline.h>
#include <kit/DbTable.h>
#include <kit/DbText.h>
#include <kit/DbTrace.h>
#include <kit/DbViewport.h>
#include <kit/DbXline.h>

// Maps a numeric type code to the exact kit classes it stands for. Codes 27 and 52 give two
// classes, while 7 and 9 share one. AddEntityType takes the empty list as its sign to refuse a
// code, so a new code has to be entered here before an add-in can list it.
QList<OdRxClass*> omSelectionFilter_o::classesOf(omObjectType_e type)
{
  switch (static_cast<int>(type)) {
  case 7: case 9: return {OdDbBlockReference::desc()};
  case 8: return {OdDbAttributeDefinition::desc()};
  case 10: return {OdDbAttribute::desc()};
  case 13: return {OdDbRasterImage::desc()};
  case 21: return {OdDbLine::desc()};
  case 22: return {OdDbCircle::desc()};
  case 23: return {OdDbArc::desc()};
  case 24: return {OdDbText::desc()};
  case 25: return {OdDbPoint::desc()};
  case 26: return {OdDbEllipse::desc()};
  case 27: return {OdDbPolyline::desc(), OdDb2dPolyline::desc()};
  case 28: return {OdDbRay::desc()};
  case 29: return {OdDbXline::desc()};
  case 30: return {OdDbMText::desc()};
  case 39: return {OdDbMline::desc()};
  case 52: return {OdDb3PointAngularDimension::desc(), OdDb2LineAngularDimension::desc()};
  case 54: return {OdDbAlignedDimension::desc()};
  case 55: return {OdDbRotatedDimension::desc()};
  case 56: return {OdDbArcDimension::desc()};
  case 57: return {OdDbDiametricDimension::desc()};
  case 58: return {OdDbRadialDimension::desc()};
  case 59: return {OdDbRadialDimensionLarge::desc()};
  case 60: return {OdDbOrdinateDimension::desc()};
  case 61: return {OdDbLeader::desc()};
  case 62: return {OdDbFcf::desc()};
  case 65: return {OdDb3dPolyline::desc()};
  case 66: return {OdDbSpline::desc()};
  case 67: return {OdDbFace::desc()};
  case 68: return {OdDbSolid::desc()};
  case 69: return {OdDbPolygonMesh::desc()};
  case 70: return {OdDbPolyFaceMesh::desc()};
  case 71: return {OdDbHatch::desc()};
  case 86: return {OdDbOle2Frame::desc()};
  case 88: return {OdDbRegion::desc()};
  case 89: return {OdDbTable::desc()};
  case 93: return {OdDbViewport::desc()};
  case 100: return {OdDbShape::desc()};
  case 111: return {OdDbTrace::desc()};
  default: return {};
  }
}

int omSelectionFilter_o::IsSame(omSelectionFilter* other) { return other == this ? 1 : 0; }

int omSelectionFilter_o::get_Active(bool* active)
{
  if (active == nullptr)
    return 0;
  *active = m_active;
  return 1;
}

int omSelectionFilter_o::put_Active(bool active)
{
  m_active = active;
  return 1;
}

int omSelectionFilter_o::AddEntityType(omObjectType_e type)
{
  if (classesOf(type).isEmpty())
    return 0;
  // A type that is already listed is not added again, and the call still succeeds.
  if (!m_types.contains(type)) {
    m_types.append(type);
    // Emptying the class list marks it as stale: getObjectFilter rebuilds it from m_types the next
    // time it is asked.
    m_classes.clear();
  }
  return 1;
}

int omSelectionFilter_o::Clear()
{
  m_types.clear();
  m_classes.clear();
  // Clearing also switches the filter off, so types added afterwards do not reach GetResbuf's
  // chain until put_Active(true).
  m_active = false;
  return 1;
}

// Builds the class list on demand, in the order the types were listed: types 21 and 27 give the
// line class and then the two polyline classes. The reference is to the member itself, so what it
// shows changes with a later AddEntityType or Clear.
const QList<OdRxClass*>& omSelectionFilter_o::getObjectFilter()
{
  if (m_classes.isEmpty())
    for (omObjectType_e type : m_types)
      m_classes.append(classesOf(type));
  return m_classes;
}

OdResBufPtr omSelectionFilter_o::GetResbuf()
{
  // The getObjectFilter call does more than test for emptiness: it fills m_classes, which the loop
  // below reads directly.
  if (!m_active || getObjectFilter().isEmpty())
    return OdResBufPtr();
  // For types 21 and 27 the chain has five nodes: the opening operator, three class names and the
  // closing operator. The operators make the names alternatives; without them an entity would have
  // to match all three at once.
  OdResBufPtr chain = OdResBuf::newRb(-4, OdString(L"<OR"));
  OdResBufPtr last = chain;
  for (OdRxClass* kind : m_classes) {
    OdResBufPtr entry = OdResBuf::newRb(0, kind->dxfName());
    last->setNext(entry.get());
    last = entry;
  }
  last->setNext(OdResBuf::newRb(-4, OdString(L"OR>")).get());
  return chain;
}

// Compares class pointers, so a class derived from a listed one does not match. The active flag
// plays no part here.
bool omSelectionFilter_o::ContainsObjType(OdRxClass* kind) { return getObjectFilter().contains(kind); }

bool omSelectionFilter_o::IsContains(OdRxClass* kind, const QList<OdRxClass*>& classes, omObjectType_e* type)
{
  if (!classes.contains(kind))
    return false;
  // The class may belong to several listed types, and the one listed first is reported: with 9
  // listed before 7, a block reference gives 9. If no listed type has the class, the caller's
  // value stays as it was.
  if (type != nullptr)
    for (omObjectType_e listed : m_types)
      if (classesOf(listed).contains(kind)) {
        *type = listed;
        break;
      }
  return true;
}
