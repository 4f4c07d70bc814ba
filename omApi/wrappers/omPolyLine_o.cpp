/*
 * Reads and edits a planar polyline in either of its two stored forms: OdDbPolyline, which
 * addresses vertices by index, and OdDb2dPolyline, whose vertices are objects with ids of their
 * own. An operation opens the curve, sorts it into Kinds and takes the matching branch. Getters
 * open for read, while setters go through openWritable and make their edit inside omPolyGuarded.
 * Vertex indexes start at 0. Where a method has a found or done flag, it clears the flag right
 * after the null test, so true is seen only after success.
 */
#include "omPolyLine_o.h"

#include "omPolyLineVertices.h"

#include <kit/GeTol.h>

#include <cmath>

namespace
{
// A polyline's kind, for the operations that answer by kind.
struct Kinds
{
  // At most one of the two pointers is set. light must stay declared before heavy, because members
  // are initialized in declaration order and heavy's initializer reads light. The pointers also
  // hold the curve open for as long as the Kinds object lives.
  OdDbPolylinePtr light;
  OdDb2dPolylinePtr heavy;
  explicit Kinds(const OdDbCurvePtr& curve)
    : light(OdDbPolyline::cast(curve.get())), heavy(light.isNull() ? OdDb2dPolyline::cast(curve.get()) : nullptr)
  {
  }
  bool any() const { return !light.isNull() || !heavy.isNull(); }
};

} // namespace

omPolyLine_o::omPolyLine_o(omObject* parent, const OdDbObjectId& id) : omCurveImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(27));
}

// Only a light-weight polyline passes this cast; for another curve the base receives a null
// object.
omPolyLine_o::omPolyLine_o(omObject* parent, const OdSmartPtr<OdDbCurve>& polyline)
  : omCurveImpl(parent, OdDbObjectPtr(OdDbPolyline::cast(polyline.get()).get()))
{
  setOmType(static_cast<omObjectType_e>(27));
}

// Both modes answer with an empty pointer on failure, which Kinds turns into neither kind.
OdDbCurvePtr omPolyLine_o::openCurveFor(bool forWrite)
{
  return forWrite ? openWritable() : OdDbCurve::cast(GetEntityPtr(false).get());
}

OdDbCurvePtr omPolyLine_o::openWritable()
{
  OdDbEntityPtr entity = GetEntityPtr(true);
  // An entity can be handed back without write access, so this is tested as well; a setter then
  // finds neither kind instead of editing an object opened for read.
  if (entity.isNull() || !entity->isWriteEnabled())
    return OdDbCurvePtr();
  return OdDbCurve::cast(entity.get());
}

int omPolyLine_o::get_GlobalWidth(double* out)
{
  if (out == nullptr)
    return 0;
  Kinds k(openCurveFor(false));
  if (!k.light.isNull())
  {
    *out = k.light->getConstantWidth();
    return 1;
  }
  if (k.heavy.isNull())
    return 0;
  // A 2-D polyline is asked for its first vertex's start width, which stands for the whole curve:
  // start widths of 2, 3 and 5 give 2.
  OdDbObjectIteratorPtr it = k.heavy->vertexIterator();
  if (it->done())
    return 0;  // no vertex, no width
  *out = OdDb2dVertex::cast(it->entity()).get()->startWidth();
  return 1;
}

int omPolyLine_o::put_GlobalWidth(double width)
{
  if (!std::isfinite(width))
    return 0;
  Kinds k(openWritable());
  return omPolyGuarded([&] {
    if (!k.light.isNull())
      k.light->setConstantWidth(width);
    else if (k.heavy.isNull())
      return 0;
    // For a light-weight polyline the list is empty and the loop does nothing, as its one constant
    // width is already set. A 2-D polyline gets the width at both ends of each listed vertex.
    for (const OdDbObjectId& id : k.heavy.isNull() ? std::vector<OdDbObjectId>() : omVertexIds(k.heavy.get(), false))
    {
      OdDb2dVertexPtr v = OdDb2dVertex::cast(id.openObject(OdDb::kForWrite));
      if (!v.isNull())
        v->setStartWidth(width), v->setEndWidth(width);
    }
    return 1;
  });
}

int omPolyLine_o::put_Closed(bool closed)
{
  // A 2-D polyline has separate calls for closing and opening, where the light-weight one takes a
  // flag.
  Kinds k(openWritable());
  return omPolyGuarded([&] {
    if (!k.light.isNull())
      k.light->setClosed(closed);
    else if (k.heavy.isNull())
      return 0;
    else if (closed)
      k.heavy->makeClosed();
    else
      k.heavy->makeOpen();
    return 1;
  });
}

int omPolyLine_o::get_LineStyleGeneration(bool* out)
{
  if (out == nullptr)
    return 0;
  Kinds k(openCurveFor(false));
  if (!k.any())
    return 0;
  *out = !k.light.isNull() ? k.light->hasPlinegen() : k.heavy->isLinetypeGenerationOn();
  return 1;
}

int omPolyLine_o::put_LineStyleGeneration(bool on)
{
  Kinds k(openWritable());
  return omPolyGuarded([&] {
    if (!k.light.isNull())
      k.light->setPlinegen(on);
    else if (k.heavy.isNull())
      return 0;
    else if (on)
      k.heavy->setLinetypeGenerationOn();
    else
      k.heavy->setLinetypeGenerationOff();
    return 1;
  });
}

int omPolyLine_o::get_Elevation(double* out)
{
  if (out == nullptr)
    return 0;
  Kinds k(openCurveFor(false));
  if (!k.any())
    return 0;
  *out = !k.light.isNull() ? k.light->elevation() : k.heavy->elevation();
  return 1;
}

int omPolyLine_o::put_Elevation(double elevation)
{
  if (!std::isfinite(elevation))
    return 0;
  Kinds k(openWritable());
  return omPolyGuarded([&] {
    if (!k.light.isNull())
      k.light->setElevation(elevation);
    else if (k.heavy.isNull())
      return 0;
    else
      k.heavy->setElevation(elevation);
    return 1;
  });
}

int omPolyLine_o::get_Thickness(double* out)
{
  if (out == nullptr)
    return 0;
  Kinds k(openCurveFor(false));
  if (!k.any())
    return 0;
  *out = !k.light.isNull() ? k.light->thickness() : k.heavy->thickness();
  return 1;
}

int omPolyLine_o::put_Thickness(double thickness)
{
  if (!std::isfinite(thickness))
    return 0;
  Kinds k(openWritable());
  return omPolyGuarded([&] {
    if (!k.light.isNull())
      k.light->setThickness(thickness);
    else if (k.heavy.isNull())
      return 0;
    else
      k.heavy->setThickness(thickness);
    return 1;
  });
}

int omPolyLine_o::get_Type(omPolyLine2DType_e* out)
{
  if (out == nullptr)
    return 0;
  Kinds k(openCurveFor(false));
  if (!k.any())
    return 0;
  // Quadratic and cubic spline polylines are at or above this enum value and answer 3. Simple and
  // curve-fitted ones lie below it and answer 2, and a light-weight polyline answers 1.
  const bool spline = !k.heavy.isNull() && k.heavy->polyType() >= OdDb::k2dQuadSplinePoly;
  *out = static_cast<omPolyLine2DType_e>(!k.light.isNull() ? 1 : spline ? 3 : 2);
  return 1;
}

int omPolyLine_o::GetNormal(omMathVector** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  Kinds k(openCurveFor(false));
  if (!k.any())
    return 0;
  *out = omNewMathVector(!k.light.isNull() ? k.light->normal() : k.heavy->normal());
  return 1;
}

int omPolyLine_o::SetNormal(omMathVector* value)
{
  const OdGeVector3d* normal = omMathVector_o::valueOf(value);
  // A vector of zero length has no direction and cannot define the polyline's plane, so (0, 0, 0)
  // is refused, as is a vector within the kit's global tolerance of it.
  if (normal == nullptr || !finite({normal->x, normal->y, normal->z}) || normal->isZeroLength(OdGeContext::gTol))
    return 0;
  // Copied before the polyline is opened, so the edit no longer depends on the object that the
  // caller passed.
  const OdGeVector3d vector = *normal;
  Kinds k(openWritable());
  return omPolyGuarded([&] {
    if (!k.light.isNull())
      k.light->setNormal(vector);
    else if (k.heavy.isNull())
      return 0;
    else
      k.heavy->setNormal(vector);
    return 1;
  });
}

int omPolyLine_o::GetVerticesCount(long* count)
{
  if (count == nullptr)
    return 0;
  *count = 0;
  Kinds k(openCurveFor(false));
  if (!k.any())
    return 0;
  *count = !k.light.isNull() ? static_cast<long>(k.light->numVerts())
                             : static_cast<long>(omVertexIds(k.heavy.get(), true).size());
  return 1;
}

int omPolyLine_o::GetVertexCoordinate(long index, double* x, double* y, bool* found)
{
  if (found == nullptr)
    return 0;
  *found = false;
  if (x == nullptr || y == nullptr || index < 0)
    return 0;
  Kinds k(openCurveFor(false));
  OdGePoint2d point;
  if (!k.light.isNull())
  {
    // Negative indexes have already been refused, so the cast keeps the value. With 3 vertices, 0
    // to 2 pass and 3 answers 0.
    if (static_cast<unsigned long>(index) >= k.light->numVerts())
      return 0;
    k.light->getPointAt(static_cast<unsigned int>(index), point);
  }
  else
  {
    OdDb2dVertexPtr v = omDefiningVertex(k.heavy.get(), index, OdDb::kForRead);
    if (v.isNull())
      return 0;
    point.set(v->position().x, v->position().y);  // in the polyline's plane, as a light-weight one's
  }
  *x = point.x, *y = point.y;
  *found = true;
  return 1;
}

int omPolyLine_o::SetVertexCoordinate(long index, double x, double y, bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  if (index < 0 || !finite({x, y}))
    return 0;
  Kinds k(openWritable());
  const int result = omPolyGuarded([&] {
    if (!k.light.isNull())
    {
      if (static_cast<unsigned long>(index) >= k.light->numVerts())
        return 0;
      k.light->setPointAt(static_cast<unsigned int>(index), OdGePoint2d(x, y));
      return 1;
    }
    OdDb2dVertexPtr v = omDefiningVertex(k.heavy.get(), index, OdDb::kForWrite);
    if (v.isNull())
      return 0;
    // A 2-D vertex stores three coordinates, so the polyline's elevation is supplied as z.
    v->setPosition(OdGePoint3d(x, y, k.heavy->elevation()));  // stays in the polyline's plane
    // Dropping the pointer ends this method's hold on the vertex, so omRefit does not run while it
    // is still open for write here.
    v = nullptr;
    omRefit(k.heavy.get());
    return 1;
  });
  *done = result == 1;
  return result;
}

// Both widths are read and start picks the one to return, so one routine serves the start and end
// width getters.
int omPolyLine_o::getWidth(long index, double* width, bool* found, bool start)
{
  if (found == nullptr)
    return 0;
  *found = false;
  if (index < 0 || width == nullptr)
    return 0;
  Kinds k(openCurveFor(false));
  double s = 0.0, e = 0.0;
  if (!k.light.isNull())
  {
    if (static_cast<unsigned long>(index) >= k.light->numVerts())
      return 0;
    k.light->getWidthsAt(static_cast<unsigned int>(index), s, e);
  }
  else
  {
    OdDb2dVertexPtr v = omDefiningVertex(k.heavy.get(), index, OdDb::kForRead);
    if (v.isNull())
      return 0;
    s = v->startWidth(), e = v->endWidth();
  }
  *width = start ? s : e;
  *found = true;
  return 1;
}

int omPolyLine_o::setWidth(long index, double width, bool* done, bool start)
{
  if (done == nullptr)
    return 0;
  *done = false;
  if (index < 0 || !std::isfinite(width))
    return 0;
  Kinds k(openWritable());
  const int result = omPolyGuarded([&] {
    if (!k.light.isNull())
    {
      const unsigned int n = k.light->numVerts();
      if (static_cast<unsigned long>(index) >= n)
        return 0;
      const double constant = k.light->getConstantWidth();
      // A nonzero constant width applies to the whole polyline, so before a start width can differ
      // it is cleared and copied to each vertex, which keeps the other segments as they were. With
      // a constant of 2 and 3 vertices, setting vertex 1 to 5 leaves (2, 2), (5, 2) and (2, 2).
      // The constant must be read before it is cleared.
      if (start && constant != 0.0)  // a NaN counts as not 0
      {
        k.light->setConstantWidth(0.0);
        for (unsigned int i = 0; i < n; ++i)
          k.light->setWidthsAt(i, constant, constant);
      }
      // setWidthsAt writes both widths together, so the current pair is read first and the one not
      // being changed is written back.
      double s = 0.0, e = 0.0;
      k.light->getWidthsAt(static_cast<unsigned int>(index), s, e);
      k.light->setWidthsAt(static_cast<unsigned int>(index), start ? width : s, start ? e : width);
      return 1;
    }
    OdDb2dVertexPtr v = omDefiningVertex(k.heavy.get(), index, OdDb::kForWrite);
    if (v.isNull())
      return 0;
    if (start)
      v->setStartWidth(width);
    else
      v->setEndWidth(width);
    return 1;
  });
  *done = result == 1;
  return result;
}

// The bulge is the tangent of a quarter of the segment's included angle, so the angle is four
// times its arctangent. Bulge 0 gives 0, a straight segment; bulge 1 gives pi, a half circle; a
// negative bulge gives a negative angle. The index names the vertex where the segment starts.
int omPolyLine_o::GetSegmentAngle(long index, double* angle, bool* found)
{
  if (found == nullptr)
    return 0;
  *found = false;
  if (index < 0 || angle == nullptr)
    return 0;
  *angle = 0.0;
  Kinds k(openCurveFor(false));
  double bulge = 0.0;
  if (!k.light.isNull())
  {
    if (static_cast<unsigned long>(index) >= k.light->numVerts())
      return 0;
    bulge = k.light->getBulgeAt(static_cast<unsigned int>(index));
  }
  else
  {
    OdDb2dVertexPtr v = omDefiningVertex(k.heavy.get(), index, OdDb::kForRead);
    if (v.isNull())
      return 0;
    bulge = v->bulge();
  }
  *angle = 4.0 * std::atan(bulge);
  *found = true;
  return 1;
}

// An angle of a whole turn or more has no bulge (tan of a quarter turn).
int omPolyLine_o::SetSegmentAngle(long index, double angle, bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  if (!std::isfinite(angle) || std::fabs(angle) >= omWholeTurn || index < 0)
    return 0;
  // The inverse of GetSegmentAngle: an angle of pi gives tan(pi / 4) = 1, and -pi gives -1, the
  // same half circle curving to the other side.
  const double bulge = std::tan(angle / 4.0);
  Kinds k(openWritable());
  const int result = omPolyGuarded([&] {
    if (!k.light.isNull())
    {
      if (static_cast<unsigned long>(index) >= k.light->numVerts())
        return 0;
      k.light->setBulgeAt(static_cast<unsigned int>(index), bulge);
      return 1;
    }
    OdDb2dVertexPtr v = omDefiningVertex(k.heavy.get(), index, OdDb::kForWrite);
    if (v.isNull())
      return 0;
    v->setBulge(bulge);
    return 1;
  });
  *done = result == 1;
  return result;
}

int omPolyLine_o::GetSegmentType(long index, omPolyLineSegmentType_e* type)
{
  if (type == nullptr)
    return 0;
  *type = static_cast<omPolyLineSegmentType_e>(4);
  if (index < 0)
    return 0;
  Kinds k(openCurveFor(false));
  // A 2-D polyline has no segment kinds; an index past the last vertex has none either.
  if (k.light.isNull() || static_cast<unsigned long>(index) >= k.light->numVerts())
    return 0;
  const int kind = static_cast<int>(k.light->segType(static_cast<unsigned int>(index)));
  // Only 0 to 4 are passed on as the caller's enum. For another value the type keeps the 4 it was
  // given at the start and the answer is 0.
  if (kind < 0 || kind > 4)
    return 0;
  *type = static_cast<omPolyLineSegmentType_e>(kind);
  return 1;
}

int omPolyLine_o::AddVertexAfter(long index, double x, double y, bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  if (index < 0 || !finite({x, y}))
    return 0;
  Kinds k(openWritable());
  const int result = omPolyGuarded([&] {
    if (!k.light.isNull())
    {
      if (static_cast<unsigned long>(index) >= k.light->numVerts())
        return 0;
      // The new vertex takes position index + 1 and later ones move up: after index 1 of 4
      // vertices it becomes number 2, and the old 2 and 3 become 3 and 4. The last index appends.
      // A bulge of 0 makes the segment that leaves the new vertex straight.
      k.light->addVertexAt(static_cast<unsigned int>(index) + 1, OdGePoint2d(x, y), 0.0, -1.0, -1.0, 0);
      return 1;
    }
    if (k.heavy.isNull())
      return 0;
    const std::vector<OdDbObjectId> ids = omVertexIds(k.heavy.get(), false);
    if (static_cast<unsigned long>(index) >= ids.size())
      return 0;
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    if (OdDbDatabase* db = GetKrDatabase())
      vertex->setDatabaseDefaults(db, false);
    vertex->setPosition(OdGePoint3d(x, y, k.heavy->elevation()));
    // The kit inserts behind the vertex whose id is given, which matches the light-weight branch.
    // The vertex has its defaults and position before it joins the polyline, and the refit comes
    // last so that it sees the new vertex.
    k.heavy->insertVertexAt(ids[static_cast<size_t>(index)], vertex.get());
    omRefit(k.heavy.get());
    return 1;
  });
  *done = result == 1;
  return result;
}

int omPolyLine_o::RemoveVertex(long index)
{
  if (index < 0)
    return 0;
  Kinds k(openWritable());
  return omPolyGuarded([&] {
    if (!k.light.isNull())
    {
      if (static_cast<unsigned long>(index) >= k.light->numVerts())
        return 0;
      k.light->removeVertexAt(static_cast<unsigned int>(index));
      return 1;
    }
    if (k.heavy.isNull())
      return 0;
    const std::vector<OdDbObjectId> ids = omVertexIds(k.heavy.get(), false);
    if (static_cast<unsigned long>(index) >= ids.size())
      return 0;
    // Comes after the range check, so an index that is out of range starts no undo record.
    if (omDocument_o* document = GetomDoc())
      document->StartUndoRecord(CKrString());
    OdDbObjectPtr vertex = ids[static_cast<size_t>(index)].openObject(OdDb::kForWrite);
    if (vertex.isNull())
      return 0;
    vertex->erase(true);
    return 1;
  });
}

int omPolyLine_o::Straighten(long first, long second)
{
  if (first == second || first < 0 || second < 0)
    return 0;
  // The two ends may come in either order. Only vertices strictly between them are removed, so
  // neighbours such as 2 and 3 leave nothing to do and answer 0.
  const long lo = std::min(first, second), hi = std::max(first, second);
  if (hi - lo < 2)
    return 0;
  Kinds k(openWritable());
  return omPolyGuarded([&] {
    if (!k.light.isNull())
    {
      if (static_cast<unsigned long>(hi) > k.light->numVerts())
        return 0;
      // Each removal moves the later vertices down by one, so the same position is removed every
      // time. For 1 and 4 the loop runs twice at position 2, taking out the old vertices 2 and 3.
      for (long i = lo + 1; i < hi; ++i)
        k.light->removeVertexAt(static_cast<unsigned int>(lo + 1));
      return 1;
    }
    if (k.heavy.isNull())
      return 0;
    const std::vector<OdDbObjectId> ids = omVertexIds(k.heavy.get(), false);
    if (static_cast<unsigned long>(hi) > ids.size())
      return 0;
    // The ids were collected beforehand and the list does not shrink as vertices are erased, so
    // here the position has to advance. Each erased vertex is preceded by its own StartUndoRecord
    // call.
    for (long p = lo + 1; p < hi; ++p)
    {
      if (omDocument_o* document = GetomDoc())
        document->StartUndoRecord(CKrString());
      OdDbObjectPtr vertex = ids[static_cast<size_t>(p)].openObject(OdDb::kForWrite);
      if (vertex.isNull())
        return 0;
      vertex->erase(true);
    }
    return 1;
  });
}
