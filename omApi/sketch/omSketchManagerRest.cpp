// The sketch manager's remaining operations: linear dimensions, hatches by
// boundary, entities and internal points, attribute definitions, tables,
// regions, hyperlink areas, shapes and traces, the listing and extents of
// its space, and the detaching of external references and pictures.
#include "omSketchManager_o.h"

#include "omSketchEditSupport.h"

#include "document/omDocument_o.h"
#include "document/omSelectionFilter_o.h"
#include "document/omWrapperDispatch.h"
#include "object/omWrapperLookup.h"
#include "blocks/omBlockWrappers.h"
#include "object/omDbObject.h"
#include "areas/omHatch_o.h"
#include "areas/omPlanar_o.h"
#include "curves/omPolyLine_o.h"
#include "areas/omRegion_o.h"
#include "areas/omShape_o.h"
#include "text/omTable_o.h"
#include "text/omTextWrappers.h"
#include "dimensions/omTypedDimensions.h"
#include "values/omValueObjects.h"

#include <om/omPolyLine.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrOMAPI.h>

#include <kit/Db3dPolyline.h>
#include <kit/DbArc.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockTable.h>
#include <kit/DbCircle.h>
#include <kit/DbDictionary.h>
#include <kit/DbEllipse.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbRasterImage.h>
#include <kit/DbRasterImageDef.h>
#include <kit/DbRegion.h>
#include <kit/DbShape.h>
#include <kit/DbSpline.h>
#include <kit/DbTable.h>
#include <kit/DbTableStyle.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbTrace.h>
#include <kit/DbXrefGraph.h>
#include <kit/GeExtents3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePlane.h>
#include <kit/SysVarInfo.h>

#include <cmath>

using omSketchEdit::entityOf;
using omSketchEdit::inTemporaryEntityMode;

namespace
{
// NaN and infinities both fail. The callers test this before building geometry, because a NaN
// slips through ordinary range checks unnoticed.
bool restFinite(std::initializer_list<double> values)
{
  for (double v : values)
    if (!std::isfinite(v))
      return false;
  return true;
}

// The wrapper of a new entity: appended to the target block in an undo
// record of the operation's name, or held outside the drawing in the
// temporary-entity mode.
template <class T>
T* wrapRest(omSketchManager_o* sketch, const OdDbEntityPtr& entity, const wchar_t* name)
{
  // A temporary entity has no owning document, hence the null second argument; neither the undo
  // record nor the target block is touched in this mode.
  if (inTemporaryEntityMode())
    return omDocument_o::getOmObject<T>(entity, nullptr);
  // The undo record is started before the block is fetched and changed, so the append falls inside
  // it.
  sketch->StartUndoRecord(CKrString(name));
  OdDbBlockTableRecordPtr block = sketch->GetBlockTableRecord();
  if (block.isNull())
    return nullptr;
  const OdDbObjectId id = block->appendOdDbEntity(entity.get());
  // The block is let go before the wrapper is looked up by id, so this function no longer holds
  // the record while the document works with the new entity.
  block = nullptr;
  return omDocument_o::getOmObject<T>(id, sketch->GetomDoc());
}

// Erases the entities (boundaries of a call that failed after making them).
void eraseRest(const OdDbObjectIdArray& ids)
{
  // An id that cannot be opened is passed over, so one missing boundary does not keep the others
  // from being erased.
  for (const OdDbObjectId& id : ids)
  {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    if (!object.isNull())
      object->erase(true);
  }
}
} // namespace

// A linear dimension is a rotated one at angle 0; the checks, the undo record and the status all
// come from that method.
int omSketchManager_o::InsertLinearDimension(const QList<double>& first, const QList<double>& second,
                                             const QList<double>& line, const QString& text,
                                             omRotatedDimension** out)
{
  return InsertRotatedDimension(first, second, line, text, 0.0, out);
}

// ---------------------------------------------------------------- hatches

// The host's hatch wrapped: the document's wrapper of an appended hatch, or
// an owner-less one of a temporary hatch.
int omSketchManager_o::wrapHatch(const OdSmartPtr<OdDbHatch>& hatch, bool ok, bool dropAssociativity,
                                 omHatch** out)
{
  // The host reports failure in two ways, by a null hatch or by the flag, and either one ends
  // here. The out pointer is not written in that case, so callers must set it to null beforehand.
  if (hatch.isNull() || !ok)
    return 0;
  if (inTemporaryEntityMode())
  {
    // Associativity is dropped only for temporary hatches, and only where the caller asks for it:
    // the entity and internal point variants do, the boundary variant does not.
    if (dropAssociativity)
      hatch->setAssociative(false);
    *out = omDocument_o::getOmObject<omHatch_o>(OdDbObjectPtr(hatch.get()), nullptr);
  }
  else
    *out = omDocument_o::getOmObject<omHatch_o>(hatch->objectId(), GetomDoc());
  return *out != nullptr ? 1 : 0;
}

// Each positive loop size takes the next pairs as a closed polyline, and
// together they take them all; the polylines made stay as boundaries, unless
// the host makes no hatch.
int omSketchManager_o::InsertHatchByBoundary(const QList<long>& sizes, const QList<double>& coordinates,
                                             const QString& pattern, double scale, double angle, omHatch** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  // Written as a negated comparison so that a NaN scale fails too. Six coordinates are three
  // points, the fewest that can enclose an area.
  if (!(scale > 0) || !restFinite({scale, angle}) || sizes.isEmpty() || coordinates.size() < 6 ||
      coordinates.size() % 2 != 0)
    return 0;
  // The loop sizes account for every point: a list that is longer or
  // shorter than they say is no boundary.
  long long pairs = 0;
  // Sizes of zero or less are ignored here and again when the loops are cut. Testing the running
  // sum at each step stops it before it can grow far past the list. With sizes 4, 0, 3 and 14
  // coordinates the sum goes 4, then 7, which equals the 7 points, and the call goes on.
  for (long size : sizes)
    if (size > 0 && (pairs += size) > coordinates.size() / 2)
      return 0;
  if (pairs != coordinates.size() / 2)
    return 0;
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  CKrDocument* host = GetKrDocument();
  if (helper == nullptr || host == nullptr || GetDatabase() == nullptr || GetBlockTableRecord().isNull())
    return 0;
  StartUndoRecord(CKrString(L"InsertHatchByBoundary"));
  OdDbObjectIdArray boundaries;
  // Counts points already used, not coordinates, hence the doubling wherever it indexes the list.
  int next = 0;
  for (long size : sizes)
  {
    if (size <= 0)
      continue;
    // With sizes 4 and 3 the first loop takes 8 values from index 0 and the second takes 6 values
    // from index 8.
    const QList<double> loop = coordinates.mid(2 * next, static_cast<int>(2 * size));
    // Moved on before the polyline is tried, so a loop that yields no polyline does not shift the
    // points of the loops after it.
    next += static_cast<int>(size);
    omPolyLine* polyline = nullptr;
    if (InsertPolyline2D(loop, true, &polyline) != 1 || polyline == nullptr)
      continue;
    // The public polyline interface does not give the object id here, so the cast goes across to
    // the wrapper base. The hatch helper takes its boundaries by id, and a polyline without one
    // cannot be used.
    omDbObject* wrapper = dynamic_cast<omDbObject*>(polyline);
    if (inTemporaryEntityMode())
      AddTemporaryEntity(polyline);
    if (wrapper != nullptr && !wrapper->GetObjectId().isNull())
      boundaries.push_back(wrapper->GetObjectId());
  }
  if (boundaries.isEmpty())
    return 0;
  // A thrown error and a refused hatch both fall through to the one cleanup below the handler,
  // which erases the polylines drawn for this call. Returning early from the handler would leave
  // them in the drawing.
  try
  {
    bool ok = false;
    const OdSmartPtr<OdDbHatch> hatch = helper->CreateHatchByBoundary(
        host, GetBlockTableRecord(), boundaries, inTemporaryEntityMode(), pattern, angle, scale, &ok);
    if (wrapHatch(hatch, ok, false, out) == 1)
      return 1;
  }
  catch (const OdError&)
  {
  }
  *out = nullptr;
  eraseRest(boundaries);
  return 0;
}

// Entities of the space; those on locked layers are left out; attribute
// definitions and dimensions only together with other kinds.
int omSketchManager_o::InsertHatchByEntities(const QList<omObject*>& entities, const QString& pattern, double scale,
                                             double angle, omHatch** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbBlockTableRecordPtr block = GetBlockTableRecord();
  if (!(scale > 0) || !restFinite({scale, angle}) || entities.isEmpty() || block.isNull())
    return 0;
  // Only the id is needed for the ownership test below, so the block itself is released before the
  // entities are opened.
  const OdDbObjectId blockId = block->objectId();
  block = nullptr;
  bool otherKind = false;
  // A first pass that opens nothing: a null element fails the call, and at least one element must
  // have a type other than 8 or 52 to 60. Types 8 and 55 alone are refused; add an element of type
  // 20 and all three are accepted.
  for (omObject* element : entities)
  {
    if (element == nullptr)
      return 0;
    const int type = static_cast<int>(element->getOmType());
    otherKind = otherKind || !(type == 8 || (type >= 52 && type <= 60));
  }
  omDocument_o* document = GetomDoc();
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  CKrDocument* host = GetKrDocument();
  if (!otherKind || document == nullptr || helper == nullptr || host == nullptr || GetDatabase() == nullptr)
    return 0;
  try
  {
    OdDbObjectIdArray ids;
    for (omObject* element : entities)
    {
      omEntity* entity = entityOf(element);
      OdDbEntityPtr kit = entity != nullptr ? entity->GetEntityPtr(false) : OdDbEntityPtr();
      // An entity that cannot be reached or belongs to another block fails the whole call, whereas
      // one on a locked layer is merely left out and a repeated one is taken once.
      if (kit.isNull() || kit->ownerId() != blockId)
        return 0;
      if (!document->IsLayerLocked(kit->layer()) && !ids.contains(kit->objectId()))
        ids.push_back(kit->objectId());
    }
    // Reached when every entity lies on a locked layer; returning before the undo record starts
    // leaves no empty record behind.
    if (ids.isEmpty())
      return 0;
    StartUndoRecord(CKrString(L"InsertHatchByEntities"));
    bool ok = false;
    const OdSmartPtr<OdDbHatch> hatch = helper->CreateHatchByEntities(
        host, GetBlockTableRecord(), ids, inTemporaryEntityMode(), pattern, angle, scale, &ok);
    return wrapHatch(hatch, ok, true, out);
  }
  catch (const OdError&)
  {
    *out = nullptr;
    return 0;
  }
}

int omSketchManager_o::InsertHatchByInternalPoints(const QList<double>& coordinates, const QString& pattern,
                                                   double scale, double angle, omHatch** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  if (!(scale > 0) || !restFinite({scale, angle}) || coordinates.size() % 2 != 0)
    return 0;
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  CKrDocument* host = GetKrDocument();
  if (helper == nullptr || host == nullptr || GetDatabase() == nullptr || GetBlockTableRecord().isNull())
    return 0;
  // Each pair becomes a point at z 0, and a single value that is not finite refuses the whole list
  // before the undo record starts.
  QList<OdGePoint3d> points;
  for (int k = 0; k + 1 < coordinates.size(); k += 2)
  {
    if (!restFinite({coordinates.at(k), coordinates.at(k + 1)}))
      return 0;
    points.append(OdGePoint3d(coordinates.at(k), coordinates.at(k + 1), 0.0));
  }
  try
  {
    StartUndoRecord(CKrString(L"InsertHatchByInternalPoints"));
    bool ok = false;
    const OdSmartPtr<OdDbHatch> hatch = helper->CreateHatchByInternalPoints(
        host, GetBlockTableRecord(), points, inTemporaryEntityMode(), pattern, angle, scale, &ok);
    return wrapHatch(hatch, ok, true, out);
  }
  catch (const OdError&)
  {
    *out = nullptr;
    return 0;
  }
}

// ----------------------------------------------------- shapes and traces

int omSketchManager_o::InsertShape(const QString& name, double x, double y, double z, double size, double rotation,
                                   omShape** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetDatabase();
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  if (name.isEmpty() || !restFinite({x, y, z, size, rotation}) || database == nullptr || helper == nullptr ||
      GetBlockTableRecord().isNull())
    return 0;
  try
  {
    OdDbObjectId style;
    OdInt16 number = 0;
    // Turns the shape's name into the text style that holds it and its number there; an unknown
    // name ends the call before anything is created.
    if (!helper->GetShapeDefinition(CKrString(name), OdSmartPtr<CKrDatabase>(CKrDatabase::cast(database)), style,
                                    number))
      return 0;
    OdDbShapePtr shape = OdDbShape::createObject();
    // Defaults come first because the setters after them must have the last word.
    shape->setDatabaseDefaults(database, true);
    shape->setThickness(database->getTHICKNESS());
    shape->setStyleId(style);
    shape->setShapeNumber(static_cast<OdUInt16>(number));
    shape->setName(CKrString(name).toOdString());
    shape->setPosition(OdGePoint3d(x, y, z));
    shape->setSize(size);
    shape->setRotation(rotation);
    *out = wrapRest<omShape_o>(this, OdDbEntityPtr(shape.get()), L"InsertShape");
  }
  catch (const OdError&)
  {
    *out = nullptr;
  }
  return *out != nullptr ? 1 : 0;
}

int omSketchManager_o::InsertTrace(const QList<double>& points, omTrace** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetDatabase();
  // Twelve values are four points of x, y and z, laid out one after another.
  if (points.size() != 12 || database == nullptr || GetBlockTableRecord().isNull())
    return 0;
  for (double v : points)
    if (!std::isfinite(v))
      return 0;
  try
  {
    OdDbTracePtr trace = OdDbTrace::createObject();
    trace->setDatabaseDefaults(database, true);
    // Point k starts at index 3k, so point 2 reads values 6, 7 and 8. A refused point abandons the
    // trace while it is still outside the drawing, so nothing has to be erased.
    for (OdUInt16 k = 0; k < 4; ++k)
      if (trace->setPointAt(k, OdGePoint3d(points.at(3 * k), points.at(3 * k + 1), points.at(3 * k + 2))) != eOk)
        return 0;
    *out = wrapRest<omTrace_o>(this, OdDbEntityPtr(trace.get()), L"InsertTrace");
  }
  catch (const OdError&)
  {
    *out = nullptr;
  }
  return *out != nullptr ? 1 : 0;
}
