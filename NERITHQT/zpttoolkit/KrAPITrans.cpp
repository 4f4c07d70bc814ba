// Points and displacements between the coordinate systems of the C-level
// interface: world (0), the current user system (1), the display of the
// active view (2), the sheet's display (3), and entity systems given by an
// entity name or a direction.
#include "zptcore/KrAPIImpl.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrUnitsFormatter.h>
#include <kernel/KrUserIO.h>
#include <kernel/KrView.h>

#include <kit/Db2dPolyline.h>
#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDimension.h>
#include <kit/DbEllipse.h>
#include <kit/DbHatch.h>
#include <kit/DbLayout.h>
#include <kit/DbPolyline.h>
#include <kit/DbText.h>
#include <kit/DbViewport.h>
#include <kit/DbViewportTable.h>
#include <kit/GePlane.h>

namespace
{
const short kCodeType = 5003;
const short kNameType = 5006;
const short kDirectionType = 5009;
const double kDirectionTol = 1e-10;

// A point, or a displacement, which matrices turn but do not move.
void apply(const OdGeMatrix3d& matrix, bool displacement, OdGePoint3d& point)
{
  if (displacement)
  {
    const OdGeVector3d moved = matrix * point.asVector();
    point = OdGePoint3d(moved.x, moved.y, moved.z);
  }
  else
    point = matrix * point;
}

// The direction of a view: from the target towards the eye.
bool viewDirection(CKrView* view, OdGeVector3d& direction)
{
  if (!view)
    return false;
  direction = view->position() - view->target();
  return !direction.isZeroLength();
}

// Plain viewport records of the model: "*Active", else the view from above.
OdGeVector3d modelDirection(OdDbDatabase* database)
{
  OdDbViewportTablePtr table = OdDbViewportTable::cast(database->getViewportTableId().openObject());
  OdDbViewportTableRecordPtr active =
      table.isNull() ? OdDbViewportTableRecordPtr()
                     : OdDbViewportTableRecord::cast(table->getAt(L"*Active", OdDb::kForRead));
  if (!active.isNull() && !active->viewDirection().isZeroLength())
    return active->viewDirection();
  return OdGeVector3d::kZAxis;
}

// A model point as a viewport shows it on the sheet: the view's eye system
// (down the view direction at the target, turned by the twist) scaled and
// placed so that the view centre lies on the viewport's centre.
OdGeMatrix3d viewportModelToPaper(const OdDbViewport* viewport)
{
  const double scale = viewport->height() / viewport->viewHeight();
  const OdGeMatrix3d eye = OdGeMatrix3d::rotation(-viewport->twistAngle(), OdGeVector3d::kZAxis) *
                           OdGeMatrix3d::worldToPlane(viewport->viewDirection()) *
                           OdGeMatrix3d::translation(OdGePoint3d::kOrigin - viewport->viewTarget());
  const OdGePoint2d centre = viewport->viewCenter();
  const OdGePoint3d paper = viewport->centerPoint();
  OdGeMatrix3d place;
  place[0][0] = place[1][1] = place[2][2] = scale;
  place[0][3] = paper.x - centre.x * scale;
  place[1][3] = paper.y - centre.y * scale;
  place[2][3] = paper.z;
  return place * eye;
}

bool showsModel(const OdDbViewport* viewport)
{
  return viewport && viewport->isOn() && viewport->height() > 0.0 && viewport->viewHeight() > 0.0 &&
         !viewport->viewDirection().isZeroLength();
}

// The viewport of the sheet through which model points reach the sheet: the
// layout's active one, else the first in activity order; the sheet's own
// viewport (the first in that order, or number 1) never. Null when the sheet has none that shows the model.
OdDbViewportPtr sheetViewport(CKrDatabase* database)
{
  OdDbLayoutPtr layout = OdDbLayout::cast(database->currentLayoutId().openObject());
  const OdDbObjectId active = layout.isNull() ? OdDbObjectId() : layout->activeViewportId();
  OdDbObjectIteratorPtr it = oddbNewViewportsActivityIterator(database->getActiveLayoutBTRId());
  OdDbViewportPtr first;
  bool own = true;
  for (; !it.isNull() && !it->done(); it->step())
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(it->entity());
    // The first in activity order is the sheet's own.
    const bool skip = own || viewport.isNull() || viewport->number() == 1 || !showsModel(viewport.get());
    own = false;
    if (skip)
      continue;
    if (viewport->objectId() == active || viewport->number() == database->getCVPORT())
      return viewport;
    if (first.isNull())
      first = viewport;
  }
  return first;
}
} // namespace

// --- Matrices ------------------------------------------------------------------

OdGeMatrix3d CKrAPIImpl::displayMatrix()
{
  CKrDatabase* database = GetKrDatabase();
  // In a sheet whose viewport is worked in, the display is that viewport's;
  // else the active view's, else the model's current viewport record's.
  OdDbViewportPtr viewport = database && !database->IsModelLayoutActive() && database->getCVPORT() > 1
                                 ? sheetViewport(database)
                                 : OdDbViewportPtr();
  OdGeVector3d direction = OdGeVector3d::kZAxis;
  if (!viewport.isNull())
    direction = viewport->viewDirection();
  else if (!viewDirection(GetActiveKrView(), direction) && database && database->IsModelLayoutActive())
    direction = modelDirection(database);
  return OdGeMatrix3d::worldToPlane(direction);
}

bool CKrAPIImpl::GetConversionMatrixModelToPaper(OdGeMatrix3d& matrix)
{
  CKrDatabase* database = GetKrDatabase();
  if (!database || database->IsModelLayoutActive())
    return false;
  OdDbViewportPtr viewport = sheetViewport(database);
  if (viewport.isNull())
    return false;
  matrix = viewportModelToPaper(viewport.get());
  return true;
}

// --- Steps between world and the coded systems ----------------------------------

int CKrAPIImpl::codeToWorld(int code, bool displacement, OdGePoint3d& point)
{
  CKrUserIO* io = GetUserIO();
  const CKrUnitsFormatter* units = io && io->GetUnitsFormatter() ? io->GetUnitsFormatter()
                                                                 : GetKrDatabase()->GetUnitsFormatter();
  OdGeMatrix3d matrix;
  switch (code)
  {
  case 1:
    if (!units || !units->UserToWorldMatrix(matrix))
      return kKrResultError;
    break;
  case 2: matrix = displayMatrix().inverse(); break;
  case 3:
    if (!GetConversionMatrixModelToPaper(matrix) || !matrix.inverse(matrix, 1e-12))
      return kKrResultError;
    break;
  default: return kKrResultNormal;
  }
  apply(matrix, displacement, point);
  return kKrResultNormal;
}

int CKrAPIImpl::worldToCode(int code, bool displacement, OdGePoint3d& point)
{
  CKrUserIO* io = GetUserIO();
  const CKrUnitsFormatter* units = io && io->GetUnitsFormatter() ? io->GetUnitsFormatter()
                                                                 : GetKrDatabase()->GetUnitsFormatter();
  OdGeMatrix3d matrix;
  switch (code)
  {
  case 1:
    if (!units || !units->UserToWorldMatrix(matrix))
      return kKrResultError;
    matrix = matrix.inverse();
    break;
  case 2: matrix = displayMatrix(); break;
  case 3:
    if (!GetConversionMatrixModelToPaper(matrix))
      return kKrResultError;
    break;
  default: return kKrResultNormal;
  }
  apply(matrix, displacement, point);
  return kKrResultNormal;
}

// --- Transform -----------------------------------------------------------------

int CKrAPIImpl::Transform(int from, int to, bool displacement, OdGePoint3d& point)
{
  if (!GetKrDatabase() || from < 0 || to < 0 || from > 3 || to > 3)
    return kKrResultError;
  if (from == to)
    return kKrResultNormal;
  OdGePoint3d moved = point;
  int result = codeToWorld(from, displacement, moved);
  if (result == kKrResultNormal)
    result = worldToCode(to, displacement, moved);
  if (result == kKrResultNormal)
    point = moved;
  return result;
}

int CKrAPIImpl::Transform(int from, const zpt_resbufW* to, bool displacement, OdGePoint3d& point)
{
  if (!GetKrDatabase() || from < 0 || from > 3)
    return kKrResultError;
  OdGeVector3d direction;
  OdGePoint3d moved = point;
  int result = codeToWorld(from, displacement, moved);
  if (result == kKrResultNormal)
    result = entityDirection(to, direction);
  if (result != kKrResultNormal)
    return result;
  point = OdGeMatrix3d::worldToPlane(direction) * moved;
  return kKrResultNormal;
}

int CKrAPIImpl::Transform(const zpt_resbufW* from, int to, bool displacement, OdGePoint3d& point)
{
  if (!GetKrDatabase() || to < 0 || to > 3)
    return kKrResultError;
  OdGeVector3d direction;
  int result = entityDirection(from, direction);
  if (result != kKrResultNormal)
    return result;
  OdGePoint3d moved = OdGeMatrix3d::planeToWorld(direction) * point;
  result = worldToCode(to, displacement, moved);
  if (result == kKrResultNormal)
    point = moved;
  return result;
}

int CKrAPIImpl::Transform(const zpt_resbufW* from, const zpt_resbufW* to, OdGePoint3d& point)
{
  if (!GetKrDatabase())
    return kKrResultError;
  OdGeVector3d fromDirection, toDirection;
  int result = entityDirection(from, fromDirection);
  if (result == kKrResultNormal)
    result = entityDirection(to, toDirection);
  if (result != kKrResultNormal)
    return result;
  point = OdGeMatrix3d::worldToPlane(toDirection) * (OdGeMatrix3d::planeToWorld(fromDirection) * point);
  return kKrResultNormal;
}

// --- Entity systems --------------------------------------------------------------

int CKrAPIImpl::entityDirection(const zpt_resbufW* item, OdGeVector3d& direction)
{
  direction = OdGeVector3d::kZAxis;
  if (item->type == kDirectionType)
    return GetExtrusion(item->value.rvPoint[0], item->value.rvPoint[1], item->value.rvPoint[2], direction);
  return GetExtrusion(item->value.rvName, direction);
}

int CKrAPIImpl::GetExtrusion(double x, double y, double z, OdGeVector3d& direction)
{
  OdGeVector3d vector(x, y, z);
  if (vector.length() <= kDirectionTol)
    return kKrResultError;
  direction = vector / vector.length();
  return kKrResultNormal;
}

int CKrAPIImpl::GetExtrusion(const zpt_name entity, OdGeVector3d& direction)
{
  if (!GetKrDatabase())
    return kKrResultError;
  OdDbObjectId id;
  const int found = ObjectIdOfName(entity, id);
  if (found != kKrResultNormal)
    return found;
  OdDbObjectPtr object = id.openObject();
  // A vertex stands for its polyline.
  if (!object.isNull() && object->isKindOf(OdDbVertex::desc()))
    object = object->ownerId().openObject();
  if (object.isNull() || (!object->isKindOf(OdDbEntity::desc()) && !object->isKindOf(OdDbBlockTableRecord::desc())))
  {
    setERRNO(2);
    return kKrResultError;
  }
  static OdRxClass* const planar[] = {OdDbPolyline::desc(), OdDb2dPolyline::desc(),   OdDbCircle::desc(),
                                      OdDbEllipse::desc(),  OdDbArc::desc(),          OdDbDimension::desc(),
                                      OdDbText::desc(),     OdDbHatch::desc(),        OdDbBlockReference::desc()};
  for (OdRxClass* kind : planar)
  {
    if (!object->isKindOf(kind))
      continue;
    OdGePlane plane;
    OdDb::Planarity planarity;
    if (OdDbEntity::cast(object)->getPlane(plane, planarity) == eOk && !plane.normal().isZeroLength())
      direction = plane.normal();
    break;
  }
  return kKrResultNormal;
}

// --- The interface ---------------------------------------------------------------

int CKrAPIImpl::zpt_transA(const zpt_point point, const zpt_resbufA* from, const zpt_resbufA* to, int displacement,
                           zpt_point result)
{
  if (!from || !to)
    return zpt_transW(point, nullptr, nullptr, displacement, result);
  // One wide element each, given back after the call: the copy of an
  // element of text holds memory also when the call refuses its type.
  zpt_resbufA oneFrom = *from, oneTo = *to;
  oneFrom.next = oneTo.next = nullptr;
  zpt_resbufW *wideFrom = nullptr, *wideTo = nullptr;
  int code = ConvertToW(&oneFrom, &wideFrom);
  if (code == kKrResultNormal)
    code = ConvertToW(&oneTo, &wideTo);
  if (code == kKrResultNormal)
    code = zpt_transW(point, wideFrom, wideTo, displacement, result);
  zpt_relrbW(wideFrom);
  zpt_relrbW(wideTo);
  return code;
}

int CKrAPIImpl::zpt_transW(const zpt_point point, const zpt_resbufW* from, const zpt_resbufW* to, int displacement,
                           zpt_point result)
{
  ResetZPCERRNO();
  if (!point || !result)
    return kKrResultError;
  OdGePoint3d moved(point[0], point[1], point[2]);
  result[0] = result[1] = result[2] = 0.0;
  const auto valid = [](const zpt_resbufW* item) {
    return item && (item->type == kCodeType || item->type == kNameType || item->type == kDirectionType);
  };
  if (!valid(from) || !valid(to))
    return kKrResultError;
  const bool disp = displacement != 0;
  const bool fromCode = from->type == kCodeType, toCode = to->type == kCodeType;
  int code = kKrResultError;
  if (fromCode && toCode)
    code = Transform(from->value.rvShort, to->value.rvShort, disp, moved);
  else if (fromCode)
    code = Transform(from->value.rvShort, to, disp, moved);
  else if (toCode)
    code = Transform(from, to->value.rvShort, disp, moved);
  else
    code = Transform(from, to, moved);
  // A conversion that cannot be made leaves the result zero.
  if (code != kKrResultNormal)
    return code;
  result[0] = moved.x;
  result[1] = moved.y;
  result[2] = moved.z;
  return kKrResultNormal;
}
