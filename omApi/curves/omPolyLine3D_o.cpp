// The 3-D polyline's own operations: its vertices by position number (own
// vertices only) or by their place in the walk (fit vertices counted), the
// split, and the spline fit and its removal.
#include "omPolyLine_o.h"

#include "omPolyLineVertices.h"

#include "object/omWrapperLookup.h"

#include <kit/DbBlockTableRecord.h>

omPolyLine3D_o::omPolyLine3D_o(omObject* parent, const OdDbObjectId& id) : omCurveImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(65));
}

omPolyLine3D_o::omPolyLine3D_o(omObject* parent, const OdSmartPtr<OdDb3dPolyline>& polyline)
  : omCurveImpl(parent, OdDbObjectPtr(polyline.get()))
{
  setOmType(static_cast<omObjectType_e>(65));
}

// For write: null unless really writable (a locked layer's entity is not).
OdDb3dPolylinePtr omPolyLine3D_o::open(bool forWrite)
{
  OdDbEntityPtr entity = GetEntityPtr(forWrite);
  // The null test comes first because the write test uses the entity; for a read, write access is
  // not asked about.
  if (entity.isNull() || (forWrite && !entity->isWriteEnabled()))
    return OdDb3dPolylinePtr();
  return OdDb3dPolyline::cast(entity.get());
}

int omPolyLine3D_o::put_Closed(bool closed)
{
  OdDb3dPolylinePtr polyline = open(true);
  if (polyline.isNull())
    return 0;
  return omPolyGuarded([&] {
    if (closed)
      polyline->makeClosed();
    else
      polyline->makeOpen();
    return 1;
  });
}

int omPolyLine3D_o::get_FitSmooth(omPolyLine3DFitSmooth_e* out)
{
  if (out == nullptr)
    return 0;
  OdDb3dPolylinePtr polyline = open(false);
  if (polyline.isNull())
    return 0;
  const int type = static_cast<int>(polyline->polyType());
  // Only the types 0 to 2 are handed out; for others the caller's value stays as it was.
  if (type < 0 || type > 2)
    return 0;
  *out = static_cast<omPolyLine3DFitSmooth_e>(type);
  return 1;
}

// A polyline in no drawing is fitted with the kit's own default of 8 segments.
int omPolyLine3D_o::put_FitSmooth(omPolyLine3DFitSmooth_e fit)
{
  // As unsigned, a negative value becomes very large (-1 turns into 4294967295), so the one test
  // against 2 refuses both sides of the range.
  const unsigned int value = static_cast<unsigned int>(fit);
  if (value > 2)
    return 0;
  OdDb3dPolylinePtr polyline = open(true);
  if (polyline.isNull())
    return 0;
  return omPolyGuarded([&] {
    // Zero stands for no fit, so it removes the fit; 1 and 2 are passed on as the kit's spline
    // types.
    if (value == 0)
      return polyline->straighten() == eOk ? 1 : 0;
    return polyline->splineFit(static_cast<OdDb::Poly3dType>(value), omSplineSegments(polyline.get())) == eOk ? 1 : 0;
  });
}

// Counts the same list that AddVertexAfter indexes, so the count less one is the last index
// accepted there.
int omPolyLine3D_o::GetVerticesCount(long* count)
{
  if (count == nullptr)
    return 0;
  OdDb3dPolylinePtr polyline = open(false);
  if (polyline.isNull())
    return 0;
  *count = static_cast<long>(omVertexIds(polyline.get(), true).size());
  return 1;
}

// The found flag is cleared before the polyline is opened, so every later failure reports false
// and leaves the coordinates alone.
int omPolyLine3D_o::GetVertexCoordinate(long index, double* x, double* y, double* z, bool* found)
{
  if (anyNull({x, y, z, found}))
    return 0;
  *found = false;
  OdDb3dPolylinePtr polyline = open(false);
  if (polyline.isNull() || index < 0)
    return 0;
  OdDb3dPolylineVertexPtr vertex = omDefiningVertex(polyline.get(), index, OdDb::kForRead);
  if (vertex.isNull())
    return 0;
  const OdGePoint3d p = vertex->position();
  *x = p.x, *y = p.y, *z = p.z;
  *found = true;
  return 1;
}

// The polyline is opened for write, so a locked layer refuses the move.
int omPolyLine3D_o::SetVertexCoordinate(long index, double x, double y, double z, bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  if (index < 0 || !finite({x, y, z}))
    return 0;
  OdDb3dPolylinePtr polyline = open(true);
  if (polyline.isNull())
    return 0;
  const int result = omPolyGuarded([&] {
    OdDb3dPolylineVertexPtr vertex = omDefiningVertex(polyline.get(), index, OdDb::kForWrite);
    if (vertex.isNull())
      return 0;
    vertex->setPosition(OdGePoint3d(x, y, z));
    // The vertex is let go before the refit, so it is no longer held open for write while the
    // polyline is worked on as a whole.
    vertex = nullptr;
    omRefit(polyline.get());
    return 1;
  });
  *done = result == 1;
  return result;
}

// An index below zero counts as 0, so nothing can be put before the first vertex. With four
// vertices, -5 and 0 both insert after the first, 3 adds at the end, and 4 is refused.
int omPolyLine3D_o::AddVertexAfter(long index, double x, double y, double z, bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  if (!finite({x, y, z}))
    return 0;
  OdDb3dPolylinePtr polyline = open(true);
  if (polyline.isNull())
    return 0;
  const int result = omPolyGuarded([&] {
    const std::vector<OdDbObjectId> ids = omVertexIds(polyline.get(), true);
    const size_t target = index <= 0 ? 0 : static_cast<size_t>(index);
    if (ids.empty() || target >= ids.size())
      return 0;
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
    // A polyline in no drawing has no defaults to take, so the vertex goes in without them.
    if (OdDbDatabase* db = GetKrDatabase())
      vertex->setDatabaseDefaults(db, false);
    vertex->setPosition(OdGePoint3d(x, y, z));
    polyline->insertVertexAt(ids[target], vertex.get());
    omRefit(polyline.get());
    return 1;
  });
  *done = result == 1;
  return result;
}

// The index is a place in the walk, so on a fitted polyline it can name another vertex than the
// same number does in GetVertexCoordinate. The range passed on is half-open: index 2 gives 2 to 3,
// one vertex.
int omPolyLine3D_o::RemoveVertex(long index)
{
  if (index < 0)
    return 0;
  OdDb3dPolylinePtr polyline = open(true);
  if (polyline.isNull())
    return 0;
  return omPolyGuarded([&] {
    return omEraseWalkVertices(polyline.get(), GetomDoc(), static_cast<unsigned long>(index) + 1, index, index + 1);
  });
}

int omPolyLine3D_o::Straighten(long first, long second)
{
  long lo = 0, hi = 0;
  if (!omInnerVertices(first, second, &lo, &hi))
    return 0;
  OdDb3dPolylinePtr polyline = open(true);
  if (polyline.isNull())
    return 0;
  // The two ends stay and only what lies between them goes: lo 1 and hi 4 give the range from 2 up
  // to but not including 4, so 2 and 3.
  return omPolyGuarded(
      [&] { return omEraseWalkVertices(polyline.get(), GetomDoc(), static_cast<unsigned long>(hi), lo + 1, hi); });
}

// The source keeps own vertices 0 to k and is left open; the new piece,
// in the block that holds the source, starts at vertex k (and ends with the
// first vertex of a closed source). A fitted source is split at its frame
// and both pieces are fitted again alike. The last vertex is no place to cut.
int omPolyLine3D_o::Split(long index, omPolyLine3D** piece, bool* done)
{
  if (piece == nullptr || done == nullptr)
    return 0;
  *piece = nullptr;
  *done = false;
  if (index < 1)
    return 0;
  OdDb3dPolylinePtr polyline = open(true);
  omWrapperHome* document = GetomDoc();
  OdDbDatabase* db = GetKrDatabase();
  if (polyline.isNull() || document == nullptr || db == nullptr)
    return 0;
  const int result = omPolyGuarded([&] {
    // Together with the lower limit of 1 this leaves both pieces at least two vertices: of five,
    // the cut may be at 1, 2 or 3.
    if (static_cast<unsigned long>(index) + 1 >= omVertexIds(polyline.get(), true).size())
      return 0;
    // The block is opened before the first change, so a failure here leaves the source as it was.
    OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(polyline->ownerId().openObject(OdDb::kForWrite));
    if (owner.isNull())
      return 0;
    // The type is noted before straightening, which loses it, and the ids are listed only
    // afterwards, so that the index counts frame vertices.
    const OdDb::Poly3dType type = polyline->polyType();
    if (type != OdDb::k3dSimplePoly)
      polyline->straighten();
    const std::vector<OdDbObjectId> ids = omVertexIds(polyline.get(), false);
    OdDb3dPolylinePtr made = OdDb3dPolyline::createObject();
    made->setDatabaseDefaults(db, true);
    // Comes after the defaults so that the source's properties replace them.
    made->setPropertiesFrom(polyline.get(), true);
    // Vertex k is copied, not moved, because both pieces need it. With five vertices and k = 2,
    // the piece gets copies of 2, 3 and 4, and the source keeps 0, 1 and 2.
    for (size_t j = static_cast<size_t>(index); j < ids.size(); ++j)
      made->appendVertex(OdDb3dPolylineVertex::cast(ids[j].openObject()->clone()).get());
    // The copy of the first vertex stands in for the closing segment. This must be asked before
    // makeOpen below, which clears the closed state.
    if (polyline->isClosed())
      made->appendVertex(OdDb3dPolylineVertex::cast(ids.front().openObject()->clone()).get());
    // Erasing starts one past the cut and only after all the copies are made.
    for (size_t j = static_cast<size_t>(index) + 1; j < ids.size(); ++j)
    {
      omPolyUndo(document, L"");
      ids[j].openObject(OdDb::kForWrite)->erase(true);
    }
    polyline->makeOpen();
    // The piece gets its id by joining the block, and the wrapper is looked up by that id.
    const OdDbObjectId id = owner->appendOdDbEntity(made.get());
    if (type != OdDb::k3dSimplePoly)
    {
      // The setting may be negative or zero: -8 gives 8 segments and 0 gives 1.
      const OdInt16 segments = static_cast<OdInt16>(std::max(1, std::abs(static_cast<int>(db->getSPLINESEGS()))));
      polyline->splineFit(type, segments);
      made->splineFit(type, segments);
    }
    *piece = omWrapperLookup::getOmObject<omPolyLine3D_o>(id, document);
    return *piece != nullptr ? 1 : 0;
  });
  *done = result == 1;
  return result;
}

// Both record one undo step named "Spline".
int omPolyLine3D_o::curve(bool* done, bool spline)
{
  if (done == nullptr)
    return 0;
  *done = false;
  OdDb3dPolylinePtr polyline = open(true);
  if (polyline.isNull())
    return 0;
  // The step is recorded only after the polyline has opened for write, so a refused call records
  // none.
  omPolyUndo(GetomDoc(), L"Spline");
  const int result = omPolyGuarded([&] { return (spline ? polyline->splineFit() : polyline->straighten()) == eOk ? 1 : 0; });
  *done = result == 1;
  return result;
}
