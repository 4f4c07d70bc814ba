// What solids and traces share: a filled outline of their four corners.
#pragma once

#include "../KrDisplayMaking.h"

#include <QPainter>
#include <QPolygonF>

namespace KrKinds
{
// Quad must offer getPointAt by index. The casts to it are unchecked, so a kind may only be
// registered for entities that really are a Quad.
template <class Quad>
class QuadKind : public KrEntityKind
{
public:
  void item(KrDisplay::ItemMaking& making) const override
  {
    KrDisplay::makeQuad(making.item, static_cast<const Quad*>(making.entity));
    making.made(false);
  }

  void parts(KrDisplay::Builder&, KrDisplay::Made& made) const override
  {
    KrDisplay::Item& item = made.part(KrDisplay::Kind::kPolygon);
    KrDisplay::makeQuad(item, static_cast<const Quad*>(made.entity));
    // makeQuad fills the item from the entity alone, so the transform has to come after it.
    KrDisplay::transformPoints(item, made.xform);
  }

  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int) const override
  {
    const Quad* quad = static_cast<const Quad*>(entity);
    // The corners run 0, 1, 3, 2 around the outline.
    QPolygonF polygon;
    // With corners 0 to 3 at (0,0), (1,0), (0,1) and (1,1), plain counting order would cross
    // itself like a bow tie; this order walks round the square.
    for (OdUInt16 index : {0, 1, 3, 2})
    {
      OdGePoint3d point;
      quad->getPointAt(index, point);
      polygon << KrPaint::toDevice(xform, point);
    }
    KrPaint::usePenAndBrush(quad, state, state.fill);
    state.painter.drawPolygon(polygon);
  }
};
} // namespace KrKinds
