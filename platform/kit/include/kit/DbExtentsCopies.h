// The geometry that the extents of lines, circles, arcs and light-weight
// polylines come from, copied while each entity is open, so that their
// extents can be worked out afterwards on any thread with the entities
// neither opened nor read again (an open changes the object and the
// database). The extents are those getGeomExtents gave when copied.
#pragma once

#include <kit/OdPlatform.h>
#include <kit/OdResult.h>

#include <cstdint>
#include <vector>

class OdDbEntity;
class OdDbPolyline;
class OdGeExtents3d;

class KIT_EXPORT OdDbExtentsCopies
{
public:
  // Copies what the entity's extents come from, numbered in turn; false
  // (nothing copied) for an entity of another class.
  bool add(const OdDbEntity* entity);
  size_t size() const { return m_kinds.size(); }
  // Room for so many copies, most of them of lines.
  void reserve(size_t count);
  // The extents of the copy numbered index; safe on several threads at once
  // while nothing is added.
  OdResult extents(size_t index, OdGeExtents3d& extents) const;

private:
  static bool hasWidths(const OdDbPolyline* polyline);
  enum Kind : std::uint8_t
  {
    kLine,
    kCircle,
    kArc,
    kPolyline
  };
  std::vector<Kind> m_kinds;
  std::vector<size_t> m_at; // each copy's first value
  std::vector<double> m_values;
};
