/*
 * Serves one set of operations over a planar polyline that the drawing may hold as a light-weight
 * or as a 2-D polyline. An operation opens the curve anew, sorts it into a Kinds pair and runs the
 * branch for the kind it finds, so it still works after the kind has changed under the same id.
 * readEither and changeEither serve values of the whole polyline, readAtVertex and changeAtVertex
 * those of one vertex. Changes check their arguments first, open through openWritable and then run
 * inside omPolyGuarded, which turns a kit error into 0. A result of 1 means done and 0 means
 * refused.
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
  // At most one of the two is set. Declared before heavy because members are initialized in this
  // order and heavy's initializer tests light.
  OdDbPolylinePtr light;
  OdDb2dPolylinePtr heavy;
  // A null curve, as from a refused open, leaves both pointers null, and the helpers then answer
  // 0.
  explicit Kinds(const OdDbCurvePtr& curve)
    : light(OdDbPolyline::cast(curve.get())), heavy(light.isNull() ? OdDb2dPolyline::cast(curve.get()) : nullptr)
  {
  }
  bool any() const { return !light.isNull() || !heavy.isNull(); }
};

// Reads a value of either kind; 0 for no polyline.
template <class T, class OnLight, class OnHeavy>
int readEither(const Kinds& k, T* out, OnLight onLight, OnHeavy onHeavy)
{
  // Nothing is written to out on failure, so a caller who needs a defined value must set it
  // beforehand.
  if (out == nullptr || !k.any())
    return 0;
  *out = !k.light.isNull() ? onLight(k.light.get()) : onHeavy(k.heavy.get());
  return 1;
}

// Changes either kind; 0 for no polyline.
template <class OnLight, class OnHeavy>
int changeEither(const Kinds& k, OnLight onLight, OnHeavy onHeavy)
{
  // The lambda's early return 0 and a caught kit error look the same to the caller.
  return omPolyGuarded([&] {
    if (!k.light.isNull())
      onLight(k.light.get());
    else if (k.heavy.isNull())
      return 0;
    else
      onHeavy(k.heavy.get());
    return 1;
  });
}

// Reads a value at an own vertex: of the light-weight polyline by its
// index, or of the 2-D one's own vertex. found is set when there is one.
template <class T, class OnLight, class OnVertex>
int readAtVertex(const Kinds& k, long index, T* value, bool* found, OnLight onLight, OnVertex onVertex)
{
  // found is cleared before the remaining checks, so it is false after a failure whenever the
  // pointer itself is given.
  if (found == nullptr)
    return 0;
  *found = false;
  if (value == nullptr || index < 0)
    return 0;
  if (!k.light.isNull())
  {
    if (static_cast<unsigned long>(index) >= k.light->numVerts())
      return 0;
    *value = onLight(k.light.get(), static_cast<unsigned int>(index));
  }
  else
  {
    // With neither kind present heavy is null, the walk is empty and no vertex comes back, so this
    // branch needs no check of its own.
    OdDb2dVertexPtr v = omDefiningVertex(k.heavy.get(), index, OdDb::kForRead);
    if (v.isNull())
      return 0;
    *value = onVertex(v.get());
  }
  *found = true;
  return 1;
}

// Changes the polyline at an own vertex (the index checked by the caller):
// the light-weight one by its index, or the 2-D one's own vertex opened
// for write (onVertex may let it go). done is set on success.
template <class OnLight, class OnVertex>
int changeAtVertex(const Kinds& k, long index, bool* done, OnLight onLight, OnVertex onVertex)
{
  // done must not be null here, as it is written after the guard without a test. A kit error
  // inside gives 0 and so sets done to false.
  const int result = omPolyGuarded([&] {
    if (!k.light.isNull())
    {
      if (static_cast<unsigned long>(index) >= k.light->numVerts())
        return 0;
      onLight(k.light.get(), static_cast<unsigned int>(index));
      return 1;
    }
    OdDb2dVertexPtr v = omDefiningVertex(k.heavy.get(), index, OdDb::kForWrite);
    if (v.isNull())
      return 0;
    // The smart pointer goes by reference, so that onVertex can release the vertex before it does
    // further work on the polyline.
    onVertex(v);
    return 1;
  });
  *done = result == 1;
  return result;
}

} // namespace

omPolyLine_o::omPolyLine_o(omObject* parent, const OdDbObjectId& id) : omCurveImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(27));
}

// The cast lets a light-weight polyline through; for another kind of curve the base receives a
// null object.
omPolyLine_o::omPolyLine_o(omObject* parent, const OdSmartPtr<OdDbCurve>& polyline)
  : omCurveImpl(parent, OdDbObjectPtr(OdDbPolyline::cast(polyline.get()).get()))
{
  setOmType(static_cast<omObjectType_e>(27));
}

OdDbCurvePtr omPolyLine_o::openCurveFor(bool forWrite)
{
  return forWrite ? openWritable() : OdDbCurve::cast(GetEntityPtr(false).get());
}

// A non-null entity is not enough: the write flag is tested too, and a curve that is not writable
// comes back as null, which the change operations answer with 0.
OdDbCurvePtr omPolyLine_o::openWritable()
{
  OdDbEntityPtr entity = GetEntityPtr(true);
  if (entity.isNull() || !entity->isWriteEnabled())
    return OdDbCurvePtr();
  return OdDbCurve::cast(entity.get());
}

// The light-weight polyline gives its constant width. The 2-D one has no such call here, so the
// start width of its first vertex stands for the whole, whatever widths the later vertices have.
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
    // The list is empty for a light-weight polyline, already done above. For a 2-D one the walk
    // takes in the fit vertices too, since the drawn segments of a fitted curve take their widths
    // from them.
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
  return changeEither(
      Kinds(openWritable()), [&](OdDbPolyline* light) { light->setClosed(closed); },
      [&](OdDb2dPolyline* heavy) { closed ? heavy->makeClosed() : heavy->makeOpen(); });
}

int omPolyLine_o::get_LineStyleGeneration(bool* out)
{
  return readEither(
      Kinds(openCurveFor(false)), out, [](OdDbPolyline* light) { return light->hasPlinegen(); },
      [](OdDb2dPolyline* heavy) { return heavy->isLinetypeGenerationOn(); });
}

int omPolyLine_o::put_LineStyleGeneration(bool on)
{
  return changeEither(
      Kinds(openWritable()), [&](OdDbPolyline* light) { light->setPlinegen(on); },
      [&](OdDb2dPolyline* heavy) { on ? heavy->setLinetypeGenerationOn() : heavy->setLinetypeGenerationOff(); });
}

int omPolyLine_o::get_Elevation(double* out)
{
  return readEither(
      Kinds(openCurveFor(false)), out, [](OdDbPolyline* light) { return light->elevation(); },
      [](OdDb2dPolyline* heavy) { return heavy->elevation(); });
}

int omPolyLine_o::put_Elevation(double elevation)
{
  if (!std::isfinite(elevation))
    return 0;
  return changeEither(
      Kinds(openWritable()), [&](OdDbPolyline* light) { light->setElevation(elevation); },
      [&](OdDb2dPolyline* heavy) { heavy->setElevation(elevation); });
}

int omPolyLine_o::get_Thickness(double* out)
{
  return readEither(
      Kinds(openCurveFor(false)), out, [](OdDbPolyline* light) { return light->thickness(); },
      [](OdDb2dPolyline* heavy) { return heavy->thickness(); });
}

int omPolyLine_o::put_Thickness(double thickness)
{
  if (!std::isfinite(thickness))
    return 0;
  return changeEither(
      Kinds(openWritable()), [&](OdDbPolyline* light) { light->setThickness(thickness); },
      [&](OdDb2dPolyline* heavy) { heavy->setThickness(thickness); });
}

// Gives 1 for a light-weight polyline, 3 for a 2-D one with a spline fit and 2 for the other 2-D
// ones, the curve-fitted included.
int omPolyLine_o::get_Type(omPolyLine2DType_e* out)
{
  if (out == nullptr)
    return 0;
  Kinds k(openCurveFor(false));
  if (!k.any())
    return 0;
  // Relies on the order of the kit's enum, where the simple and curve-fit types come before the
  // quadratic and cubic splines.
  const bool spline = !k.heavy.isNull() && k.heavy->polyType() >= OdDb::k2dQuadSplinePoly;
  *out = static_cast<omPolyLine2DType_e>(!k.light.isNull() ? 1 : spline ? 3 : 2);
  return 1;
}

int omPolyLine_o::GetNormal(omMathVector** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  return readEither(
      Kinds(openCurveFor(false)), out, [](OdDbPolyline* light) { return omNewMathVector(light->normal()); },
      [](OdDb2dPolyline* heavy) { return omNewMathVector(heavy->normal()); });
}

int omPolyLine_o::SetNormal(omMathVector* value)
{
  const OdGeVector3d* normal = omMathVector_o::valueOf(value);
  // A vector shorter than the kit's tolerance has no usable direction and is refused before the
  // polyline is opened.
  if (normal == nullptr || !finite({normal->x, normal->y, normal->z}) || normal->isZeroLength(OdGeContext::gTol))
    return 0;
  const OdGeVector3d vector = *normal;
  return changeEither(
      Kinds(openWritable()), [&](OdDbPolyline* light) { light->setNormal(vector); },
      [&](OdDb2dPolyline* heavy) { heavy->setNormal(vector); });
}

// Fit vertices of a 2-D polyline are left out, which matches the indices of the vertex getters and
// setters. AddVertexAfter and RemoveVertex index the full walk instead, so on a fitted polyline
// their range can be longer than this count.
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
  OdGePoint2d point;
  // A null x or y is passed on as a null value pointer, so that readAtVertex still clears found
  // before it refuses. The local point keeps x and y untouched on failure.
  const int result = readAtVertex(
      Kinds(openCurveFor(false)), index, x != nullptr && y != nullptr ? &point : nullptr, found,
      [](OdDbPolyline* light, unsigned int i) {
        OdGePoint2d p;
        light->getPointAt(i, p);
        return p;
      },
      // in the polyline's plane, as a light-weight one's
      [](OdDb2dVertex* v) { return OdGePoint2d(v->position().x, v->position().y); });
  if (result == 1)
    *x = point.x, *y = point.y;
  return result;
}

int omPolyLine_o::SetVertexCoordinate(long index, double x, double y, bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  if (index < 0 || !finite({x, y}))
    return 0;
  Kinds k(openWritable());
  // k is a named variable because the vertex lambda also needs the 2-D polyline, for its elevation
  // and for the refit.
  return changeAtVertex(
      k, index, done, [&](OdDbPolyline* light, unsigned int i) { light->setPointAt(i, OdGePoint2d(x, y)); },
      [&](OdDb2dVertexPtr& v) {
        v->setPosition(OdGePoint3d(x, y, k.heavy->elevation()));  // stays in the polyline's plane
        // Releases the vertex, so that it is no longer held open for write when the refit works
        // through the polyline's vertices.
        v = nullptr;
        omRefit(k.heavy.get());
      });
}

int omPolyLine_o::getWidth(long index, double* width, bool* found, bool start)
{
  return readAtVertex(
      Kinds(openCurveFor(false)), index, width, found,
      [&](OdDbPolyline* light, unsigned int i) {
        double s = 0.0, e = 0.0;
        light->getWidthsAt(i, s, e);
        return start ? s : e;
      },
      [&](OdDb2dVertex* v) { return start ? v->startWidth() : v->endWidth(); });
}

// A start width set on a polyline of a constant width first gives every
// segment that width as its own.
int omPolyLine_o::setWidth(long index, double width, bool* done, bool start)
{
  if (done == nullptr)
    return 0;
  *done = false;
  if (index < 0 || !std::isfinite(width))
    return 0;
  return changeAtVertex(
      Kinds(openWritable()), index, done,
      [&](OdDbPolyline* light, unsigned int at) {
        // For example, with a constant width of 2 and a start width of 5 set at index 1, each
        // segment first gets 2 and 2, then segment 1 becomes 5 and 2. Without this step the other
        // segments would lose their width when the constant one is set to 0.
        const double constant = light->getConstantWidth();
        if (start && constant != 0.0)  // a NaN counts as not 0
        {
          light->setConstantWidth(0.0);
          for (unsigned int i = 0; i < light->numVerts(); ++i)
            light->setWidthsAt(i, constant, constant);
        }
        double s = 0.0, e = 0.0;
        // Both widths are set by one kit call, so the one that is not changing is read first and
        // written back.
        light->getWidthsAt(at, s, e);
        light->setWidthsAt(at, start ? width : s, start ? e : width);
      },
      [&](OdDb2dVertexPtr& v) { start ? v->setStartWidth(width) : v->setEndWidth(width); });
}

int omPolyLine_o::GetSegmentAngle(long index, double* angle, bool* found)
{
  // The angle reads 0 when the vertex is missing. With a null found or a negative index it is left
  // as it was.
  if (found != nullptr && angle != nullptr && index >= 0)
    *angle = 0.0;
  double bulge = 0.0;
  const int result = readAtVertex(
      Kinds(openCurveFor(false)), index, angle != nullptr ? &bulge : nullptr, found,
      [](OdDbPolyline* light, unsigned int i) { return light->getBulgeAt(i); },
      [](OdDb2dVertex* v) { return v->bulge(); });
  // The bulge is the tangent of a quarter of the arc's angle: a bulge of 1 gives 4 * atan(1), a
  // half turn, and 0 gives a straight segment.
  if (result == 1)
    *angle = 4.0 * std::atan(bulge);
  return result;
}

// An angle of a whole turn or more has no bulge (tan of a quarter turn).
int omPolyLine_o::SetSegmentAngle(long index, double angle, bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  if (!std::isfinite(angle) || std::fabs(angle) >= omWholeTurn || index < 0)
    return 0;
  // The inverse of GetSegmentAngle: a half turn gives tan of an eighth of a turn, a bulge of 1.
  // The sign is kept, so a negative angle bends the segment the other way.
  const double bulge = std::tan(angle / 4.0);
  return changeAtVertex(
      Kinds(openWritable()), index, done, [&](OdDbPolyline* light, unsigned int i) { light->setBulgeAt(i, bulge); },
      [&](OdDb2dVertexPtr& v) { v->setBulge(bulge); });
}

// The type is preset to 4, which the caller also finds after a refusal, unless type itself is
// null.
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
  if (kind < 0 || kind > 4)
    return 0;
  *type = static_cast<omPolyLineSegmentType_e>(kind);
  return 1;
}

// The index must name an existing vertex, so this can neither put a vertex before the first one
// nor start an empty polyline.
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
      // The new vertex takes the place after the index, so index 2 gives a new vertex 3 and the
      // later ones move up by one. Its bulge of 0 makes the segment that leaves it straight.
      k.light->addVertexAt(static_cast<unsigned int>(index) + 1, OdGePoint2d(x, y), 0.0, -1.0, -1.0, 0);
      return 1;
    }
    if (k.heavy.isNull())
      return 0;
    // The full walk is used, so on a fitted polyline the index counts fit vertices as well.
    const std::vector<OdDbObjectId> ids = omVertexIds(k.heavy.get(), false);
    if (static_cast<unsigned long>(index) >= ids.size())
      return 0;
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    if (OdDbDatabase* db = GetKrDatabase())
      vertex->setDatabaseDefaults(db, false);
    vertex->setPosition(OdGePoint3d(x, y, k.heavy->elevation()));
    k.heavy->insertVertexAt(ids[static_cast<size_t>(index)], vertex.get());
    // Fits the curve again so that it takes in the new vertex; a simple polyline is left alone.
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
    // Index 4 needs a walk of at least 5 vertices and erases the range 4 to 5, its end excluded.
    return omEraseWalkVertices(k.heavy.get(), GetomDoc(), static_cast<unsigned long>(index) + 1, index, index + 1);
  });
}

// Removes the vertices between the two given ones, which stay, so that one segment joins them. The
// order of the two does not matter, and neighbours are refused because nothing lies between them.
int omPolyLine_o::Straighten(long first, long second)
{
  long lo = 0, hi = 0;
  if (!omInnerVertices(first, second, &lo, &hi))
    return 0;
  Kinds k(openWritable());
  return omPolyGuarded([&] {
    if (!k.light.isNull())
    {
      // The highest index removed is hi - 1, so hi vertices are enough for the loop.
      if (static_cast<unsigned long>(hi) > k.light->numVerts())
        return 0;
      // A removal moves the later vertices down, so the same index is removed again: for 2 and 5,
      // index 3 goes twice, which takes the old vertices 3 and 4.
      for (long i = lo + 1; i < hi; ++i)
        k.light->removeVertexAt(static_cast<unsigned int>(lo + 1));
      return 1;
    }
    if (k.heavy.isNull())
      return 0;
    // Here the ids are collected before the first erase, so the positions lo + 1 to hi - 1 stay
    // valid throughout.
    return omEraseWalkVertices(k.heavy.get(), GetomDoc(), static_cast<unsigned long>(hi), lo + 1, hi);
  });
}
