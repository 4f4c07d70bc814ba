// The rendering library's view protocol, attached at kit start in place of
// the kit's own: the display views, the viewports, the viewport records
// (tiles) and the view records (named views) are read and set through these
// classes. A display view reaches the kit as a CKrGsViewGate, the kit's
// display view that stands for a view of the display (CKrView).
#pragma once

#include <kit/AbstractViewPE.h>
#include <kit/DbViewport.h>
#include <kit/GsModel.h>

class CKrView;

class CKrGsViewGate : public OdGsView
{
  ODRX_DECLARE_MEMBERS(CKrGsViewGate);

public:
  // A gate for the view, which must outlive it; the class must be registered.
  static OdSmartPtr<CKrGsViewGate> Create(CKrView* view);
  CKrView* View() const { return m_pView; }

private:
  CKrView* m_pView = nullptr;
};
typedef OdSmartPtr<CKrGsViewGate> CKrGsViewGatePtr;

// The protocol of display views: the camera of the gate's view. The field
// is centred on the target, so a centre set moves the target; the twist is
// the turn of the view's up direction from the plain one of its direction.
// Other objects raise eNotApplicable.
class CKrAbstractViewPE : public OdAbstractViewPE
{
  ODRX_DECLARE_MEMBERS(CKrAbstractViewPE);

public:
  OdGePoint3d target(const OdRxObject* pView) const override;
  OdGeVector3d direction(const OdRxObject* pView) const override;
  double viewTwist(const OdRxObject* pView) const override;
  double lensLength(const OdRxObject* pView) const override;
  bool isPerspective(const OdRxObject* pView) const override;
  double fieldWidth(const OdRxObject* pView) const override;
  double fieldHeight(const OdRxObject* pView) const override;
  OdGePoint2d viewCenter(const OdRxObject* pView) const override;
  using OdAbstractViewPE::setView;
  void setView(OdRxObject* pView, const OdGePoint3d& target, const OdGeVector3d& direction, double twist,
               double fieldWidth, double fieldHeight, const OdGePoint2d& center = OdGePoint2d::kOrigin) const override;
};

// The view protocol and view data of viewports, of viewport records and of
// view records: the kit's reading and setting of their cameras and fields,
// one object for each class, attached for both protocols.
class CKrAbstractViewportPE : public OdDbAbstractViewportData
{
  ODRX_DECLARE_MEMBERS(CKrAbstractViewportPE);
};
class CKrAbstractViewportTableRecordPE : public OdDbAbstractViewportData
{
  ODRX_DECLARE_MEMBERS(CKrAbstractViewportTableRecordPE);
};
class CKrAbstractViewTableRecordPE : public OdDbAbstractViewportData
{
  ODRX_DECLARE_MEMBERS(CKrAbstractViewTableRecordPE);
};
