/*
 * Lets the kit's view protocols read and set a CKrView through a gate object that stands for it.
 * Create() makes the gate, and the methods of CKrAbstractViewPE reach the view through viewOf(),
 * which throws for any other object. The kit describes a view by direction, twist and centre, the
 * view by position, target and up vector; viewTwist() and setView() convert between them over the
 * same untwisted axes, so the two must change together.
 */
#include <maker/KrViewProtocols.h>

#include <kernel/KrView.h>

#include <kit/OdError.h>

#include <cmath>

ODRX_NO_CONS_DEFINE_MEMBERS(CKrGsViewGate, OdGsView)
ODRX_CONS_DEFINE_MEMBERS(CKrAbstractViewPE, OdAbstractViewPE, CKrAbstractViewPE)
ODRX_CONS_DEFINE_MEMBERS(CKrAbstractViewportPE, OdDbAbstractViewportData, CKrAbstractViewportPE)
ODRX_CONS_DEFINE_MEMBERS(CKrAbstractViewportTableRecordPE, OdDbAbstractViewportData, CKrAbstractViewportTableRecordPE)
ODRX_CONS_DEFINE_MEMBERS(CKrAbstractViewTableRecordPE, OdDbAbstractViewportData, CKrAbstractViewTableRecordPE)

OdSmartPtr<CKrGsViewGate> CKrGsViewGate::Create(CKrView* view)
{
  // The class descriptor is null until the class is registered with the runtime.
  if (!desc())
    throw OdError(eNotInitializedYet);
  OdSmartPtr<CKrGsViewGate> gate = OdRxObjectImpl<CKrGsViewGate>::createObject();
  gate->m_pView = view;
  return gate;
}

namespace
{
CKrView& viewOf(const OdRxObject* p)
{
  OdSmartPtr<CKrGsViewGate> gate = CKrGsViewGate::cast(p);
  // A gate holding no view is refused like an object of another class.
  if (gate.isNull() || !gate->View())
    throw OdError(eNotApplicable);
  return *gate->View();
}

// The eye axes of a direction before any twist, as the kit's view protocol has them.
void plainAxes(const OdGeVector3d& direction, OdGeVector3d& xAxis, OdGeVector3d& yAxis)
{
  const OdGeMatrix3d toWorld = OdGeMatrix3d::worldToPlane(direction).inverse();
  xAxis = OdGeVector3d::kXAxis;
  yAxis = OdGeVector3d::kYAxis;
  xAxis.transformBy(toWorld);
  yAxis.transformBy(toWorld);
}
} // namespace

OdGePoint3d CKrAbstractViewPE::target(const OdRxObject* p) const { return viewOf(p).target(); }

OdGeVector3d CKrAbstractViewPE::direction(const OdRxObject* p) const
{
  const CKrView& view = viewOf(p);
  // Points from the target to the eye and is not normalized: its length is the eye distance.
  return view.position() - view.target();
}

double CKrAbstractViewPE::viewTwist(const OdRxObject* p) const
{
  const CKrView& view = viewOf(p);
  OdGeVector3d xAxis, yAxis;
  plainAxes(view.position() - view.target(), xAxis, yAxis);
  const OdGeVector3d up = view.upVector();
  // Undoes the up vector of setView(), whose part along yAxis is cos(twist) and along xAxis
  // -sin(twist). Looking down z with up at -x gives atan2(1, 0), a quarter turn. Negative angles
  // are moved up by a full turn.
  const double twist = std::atan2(-up.dotProduct(xAxis), up.dotProduct(yAxis));
  return twist < 0.0 ? twist + 2.0 * M_PI : twist;
}

double CKrAbstractViewPE::lensLength(const OdRxObject* p) const
{
  // Called for its check alone, so that a wrong object throws here too.
  viewOf(p);
  return 50.0;
}

bool CKrAbstractViewPE::isPerspective(const OdRxObject* p) const { return viewOf(p).isPerspective(); }

double CKrAbstractViewPE::fieldWidth(const OdRxObject* p) const { return viewOf(p).fieldWidth(); }

double CKrAbstractViewPE::fieldHeight(const OdRxObject* p) const { return viewOf(p).fieldHeight(); }

OdGePoint2d CKrAbstractViewPE::viewCenter(const OdRxObject* p) const
{
  viewOf(p);
  // The centre reads as zero because setView() has moved it into the target: target (0, 0) with
  // centre (10, 5), untwisted in plan, reads back as target (10, 5).
  return OdGePoint2d::kOrigin;
}

void CKrAbstractViewPE::setView(OdRxObject* p, const OdGePoint3d& target, const OdGeVector3d& direction, double twist,
                                double fieldWidth, double fieldHeight, const OdGePoint2d& center) const
{
  CKrView& view = viewOf(p);
  // The negated comparisons also catch NaN. Throwing here leaves the view as it was.
  if (direction.isZeroLength() || !(fieldWidth > 0.0) || !(fieldHeight > 0.0) || !std::isfinite(fieldWidth) ||
      !std::isfinite(fieldHeight))
    throw OdError(eInvalidInput);
  OdGeVector3d xAxis, yAxis;
  plainAxes(direction, xAxis, yAxis);
  const OdGeVector3d up = yAxis * std::cos(twist) - xAxis * std::sin(twist);
  const OdGeVector3d right = xAxis * std::cos(twist) + yAxis * std::sin(twist);
  // The display's field is centred on its target: the centre moves the target.
  const OdGePoint3d middle = target + right * center.x + up * center.y;
  // The direction's length is ignored: the eye keeps its present distance from the target, but at
  // least 1.
  const double distance = std::max((view.position() - view.target()).length(), 1.0);
  view.setView(middle + direction.normal() * distance, middle, up, fieldWidth, fieldHeight,
               view.isPerspective() ? CKrView::kPerspective : CKrView::kParallel);
}
