// What the view does with one kind of entity: its item and parts in the
// display list and its paint. Each kind's facet lives in a file of its own
// under kinds/ and attaches itself to the kind's class (kit/DbEntityKind.h);
// an entity of a class without one (nor a base class with one) shows
// nothing but its box, for the extents.
#pragma once

#include "KrPaintState.h"

#include <kit/DbEntityKind.h>
#include <kit/DbEntity.h>
#include <kit/GePoint3d.h>

#include <vector>

namespace KrDisplay
{
class Builder;
struct Circular;
struct ItemMaking;
struct Made;
} // namespace KrDisplay

class KrEntityKind : public OdRxObject
{
public:
  ODRX_DECLARE_MEMBERS(KrEntityKind);

  // The facet of the entity's kind; null for a kind the view does not draw.
  static const KrEntityKind* of(const OdDbEntity* entity);

  // The display list's item of a shown entity of the model space; a group
  // of its parts unless the kind makes one of its own.
  virtual void item(KrDisplay::ItemMaking& making) const;
  // The parts it shows under a transform, as the painter paints it (none).
  virtual void parts(KrDisplay::Builder& builder, KrDisplay::Made& made) const;
  // Paints it (nothing).
  virtual void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int depth) const;

  // Its vertices when it is straight segments only (a line, a polyline
  // without bulges, a point); false else. A display item takes so many at least.
  virtual bool vertices(const OdDbEntity* entity, std::vector<OdGePoint3d>& points) const;
  virtual size_t fewestVertices() const { return 2; }
  // Its circle or arc when it lies in the plan; false else.
  virtual bool planArc(const OdDbEntity* entity, KrDisplay::Circular& arc) const;
  // Its points by the chord tolerance when it has bulges in the plan; false
  // when it is sampled along its parameter instead.
  virtual bool bulgedPoints(const OdDbEntity* entity, double tolerance, std::vector<OdGePoint3d>& out) const;
  // How a curve's parameter runs: a radian a unit (circles, arcs,
  // ellipses), a unit a segment (polylines) or otherwise; curves are
  // sampled along it.
  enum class Parameter
  {
    kAngle,
    kVertex,
    kOther
  };
  virtual Parameter parameter() const { return Parameter::kOther; }
  // The run of a text kind; false for others.
  virtual bool textRun(const OdDbEntity* entity, KrPaint::TextRun& run, KrPaint::FamilyCache* families) const;
  // Whether the display item of the entity of exactly this kind lies within
  // the entity's extents (it is drawn from points on its geometry).
  virtual bool withinExtents(const OdDbEntity* entity) const { return false; }
};

typedef OdDbKindFacets<KrEntityKind> KrEntityKinds;
