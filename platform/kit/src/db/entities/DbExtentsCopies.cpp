/*
 * Packs the fields that decide the extents of lines, circles, arcs and polylines without widths
 * into one flat array of doubles, then computes extents from those numbers without going back to
 * the entities. add() appends an entry's values, kind and starting offset; extents() reads them by
 * the same layout, so the two must change together. A refused entity leaves no entry, so an index
 * counts accepted entities only.
 */
#include "DbExtentsOf.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbExtentsCopies.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>

namespace
{
void put(std::vector<double>& values, const OdGePoint3d& p)
{
  values.insert(values.end(), {p.x, p.y, p.z});
}
void put(std::vector<double>& values, const OdGeVector3d& v)
{
  values.insert(values.end(), {v.x, v.y, v.z});
}
OdGePoint3d pointAt(const double* v) { return OdGePoint3d(v[0], v[1], v[2]); }
OdGeVector3d vectorAt(const double* v) { return OdGeVector3d(v[0], v[1], v[2]); }
} // namespace

// A polyline with widths is left to its own extents (the copy keeps no widths).
bool OdDbExtentsCopies::hasWidths(const OdDbPolyline* polyline)
{
  polyline->assertReadEnabled();
  for (const auto& vertex : polyline->m_vertices)
    if (vertex.startWidth != 0.0 || vertex.endWidth != 0.0)
      return true;
  return false;
}

void OdDbExtentsCopies::reserve(size_t count)
{
  m_kinds.reserve(count);
  m_at.reserve(count);
  // Six values is what a line takes. A circle takes 7, an arc 9 and a polyline 6 plus 3 a vertex,
  // so this is an estimate and the array may still grow.
  m_values.reserve(count * 6);
}

bool OdDbExtentsCopies::add(const OdDbEntity* entity)
{
  if (!entity)
    return false;
  // Only these classes themselves: a class derived from one may have extents of its own.
  const OdRxClass* type = entity->isA();
  // Kept as an offset, not a pointer, because the array can move as it grows.
  const size_t at = m_values.size();
  if (type == OdDbLine::desc())
  {
    const OdDbLine* line = static_cast<const OdDbLine*>(entity);
    line->assertReadEnabled();
    put(m_values, line->m_start);
    put(m_values, line->m_end);
    m_kinds.push_back(kLine);
  }
  else if (type == OdDbCircle::desc())
  {
    const OdDbCircle* circle = static_cast<const OdDbCircle*>(entity);
    circle->assertReadEnabled();
    put(m_values, circle->m_center);
    put(m_values, circle->m_extrusion.normal());
    m_values.push_back(circle->m_radius);
    m_kinds.push_back(kCircle);
  }
  else if (type == OdDbArc::desc())
  {
    const OdDbArc* arc = static_cast<const OdDbArc*>(entity);
    arc->assertReadEnabled();
    put(m_values, arc->m_center);
    put(m_values, arc->m_extrusion.normal());
    m_values.insert(m_values.end(), {arc->m_radius, arc->m_startAngle, arc->m_endAngle});
    m_kinds.push_back(kArc);
  }
  else if (type == OdDbPolyline::desc() && !hasWidths(static_cast<const OdDbPolyline*>(entity)))
  {
    // hasWidths() has already made the read check for this polyline.
    const OdDbPolyline* polyline = static_cast<const OdDbPolyline*>(entity);
    // Layout: normal at 0 to 2, elevation at 3, closed flag at 4, vertex count at 5, then x, y and
    // bulge for each vertex. Vertex 2 starts at 6 + 3 * 2 = 12.
    put(m_values, polyline->m_extrusion.normal());
    m_values.insert(m_values.end(), {polyline->m_elevation, polyline->m_closed ? 1.0 : 0.0,
                                     double(polyline->m_vertices.size())});
    for (unsigned i = 0; i < polyline->m_vertices.size(); ++i)
    {
      const auto& vertex = polyline->m_vertices[i];
      m_values.insert(m_values.end(), {vertex.point.x, vertex.point.y, vertex.bulge});
    }
    m_kinds.push_back(kPolyline);
  }
  else
    return false;
  // Reached only for an accepted entity, which keeps m_at and m_kinds the same length.
  m_at.push_back(at);
  return true;
}

// The index must be that of an accepted entity; it is used without a range check.
OdResult OdDbExtentsCopies::extents(size_t index, OdGeExtents3d& extents) const
{
  const double* v = m_values.data() + m_at[index];
  switch (m_kinds[index])
  {
  case kLine:
    return OdDbExtentsOf::line(pointAt(v), pointAt(v + 3), extents);
  case kCircle:
    return OdDbExtentsOf::circle(pointAt(v), vectorAt(v + 3), v[6], extents);
  case kArc:
    return OdDbExtentsOf::arc(pointAt(v), vectorAt(v + 3), v[6], v[7], v[8], extents);
  case kPolyline:
  {
    // The vertices follow the six leading values. Widths are given as zero because add() refuses a
    // polyline that has one.
    const double* vertices = v + 6;
    return OdDbExtentsOf::polyline(
        unsigned(v[5]), v[4] != 0.0, v[3], vectorAt(v),
        [vertices](unsigned i) { return OdGePoint2d(vertices[3 * i], vertices[3 * i + 1]); },
        [vertices](unsigned i) { return vertices[3 * i + 2]; },
        [](unsigned) { return std::make_pair(0.0, 0.0); }, extents);
  }
  }
  return eInvalidExtents;
}
