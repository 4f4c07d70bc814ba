// What the curve kinds share: an item of their vertices or of points along
// them, a part of the same in the blocks they are in, and the painter's
// curve; circles and arcs in the plan are arc items.
#pragma once

#include "../KrDisplayMaking.h"

#include <kit/DbCurve.h>

namespace KrKinds
{
class CurveKind : public KrEntityKind
{
public:
  explicit CurveKind(Parameter parameter = Parameter::kOther) : m_parameter(parameter) {}

  void item(KrDisplay::ItemMaking& making) const override { making.linesOrCurve(true); }

  void parts(KrDisplay::Builder& builder, KrDisplay::Made& made) const override { builder.curve(made, *this); }

  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int) const override
  {
    KrPaint::paintCurve(static_cast<const OdDbCurve*>(entity), xform, state);
  }

  Parameter parameter() const override { return m_parameter; }

private:
  Parameter m_parameter;
};

// Circles and arcs: an arc item in the plan, else points along them.
class CircularKind : public CurveKind
{
public:
  CircularKind() : CurveKind(Parameter::kAngle) {}

  void item(KrDisplay::ItemMaking& making) const override
  {
    KrDisplay::Circular arc;
    if (!(planArc(making.entity, arc) && KrDisplay::makeArc(making.item, arc)) &&
        !KrDisplay::makeCurve(making.item, making.entity, this, making.pixelSize))
      return;
    making.made(true);
  }
};
} // namespace KrKinds
