// The view protocol of viewports and view records: the camera and field a
// view shows, the eye coordinates it looks in, setting a view, fitting it to
// a box or to what its space holds, and the coordinate system kept with it.
// The kit attaches its own to OdDbViewport, OdDbViewportTableRecord and
// OdDbViewTableRecord when it starts; a host may replace it. The base
// answers for the kit's classes and raises eNotApplicable (through OdError)
// for other objects.
//
// Eye coordinates: the origin at the target, z from the target towards the
// camera, x and y the plane of view's axes (the plane's arbitrary axes for
// that normal, so world x and y in plan) turned by the twist about z, as a
// sheet's viewport draws them; y is up on the screen.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/GeBoundBlock3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>
#include <kit/RxObject.h>

class KIT_EXPORT OdAbstractViewPE : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdAbstractViewPE);

public:
  // The camera: the target, the direction from it towards the camera, the
  // twist, the lens and whether the view is in perspective.
  virtual OdGePoint3d target(const OdRxObject* pView) const;
  virtual OdGeVector3d direction(const OdRxObject* pView) const;
  virtual double viewTwist(const OdRxObject* pView) const;
  virtual double lensLength(const OdRxObject* pView) const;
  virtual bool isPerspective(const OdRxObject* pView) const;
  // The field: its size and its centre (x, y of eye coordinates). A
  // viewport's width follows from its height and the viewport's shape.
  virtual double fieldWidth(const OdRxObject* pView) const;
  virtual double fieldHeight(const OdRxObject* pView) const;
  virtual OdGePoint2d viewCenter(const OdRxObject* pView) const;

  // Up on the screen (eye y) in world coordinates, the twist applied.
  OdGeVector3d upVector(const OdRxObject* pView) const;
  OdGeMatrix3d worldToEye(const OdRxObject* pView) const;
  OdGeMatrix3d eyeToWorld(const OdRxObject* pView) const;

  // Sets the camera and the field. A viewport keeps its shape on the sheet
  // and shows at least the field; a record takes the field as it is. A zero
  // direction or a field not positive raises eInvalidInput.
  virtual void setView(OdRxObject* pView, const OdGePoint3d& target, const OdGeVector3d& direction, double twist,
                       double fieldWidth, double fieldHeight,
                       const OdGePoint2d& center = OdGePoint2d::kOrigin) const;
  // pView takes pSource's view: camera, field, lens, perspective and clip distances.
  void setView(OdRxObject* pView, const OdRxObject* pSource) const;

  // The box, in the view's eye coordinates, of the entities of the space the
  // view looks at (model space; a sheet's view its sheet); false when that
  // space shows nothing.
  bool viewExtents(const OdRxObject* pView, OdGeBoundBlock3d& extents) const;
  // Centres the field on the box (eye coordinates; the view's extents when
  // none is given), its size the box's times the coefficient. A view record
  // takes the box's width and height; a viewport and a tile keep their shape
  // and show all of it. A box flat on one axis takes the other's size; false,
  // with nothing changed, for no box to fit or a point.
  bool zoomExtents(OdRxObject* pView, const OdGeBoundBlock3d* pBox = nullptr, double coefficient = 1.02) const;

  // The coordinate system kept with the view and the record it was named
  // by (null for an unnamed one).
  virtual void getUcs(const OdRxObject* pView, OdGePoint3d& origin, OdGeVector3d& xAxis,
                      OdGeVector3d& yAxis) const;
  virtual OdDbObjectId ucsName(const OdRxObject* pView) const;
  // An unnamed system; the view's name of a system is cleared.
  virtual void setUcs(OdRxObject* pView, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                      const OdGeVector3d& yAxis) const;
  // The named system of a coordinate-system record; an id that opens to no
  // such record raises eInvalidInput.
  virtual void setUcs(OdRxObject* pView, const OdDbObjectId& ucsId) const;
};
typedef OdSmartPtr<OdAbstractViewPE> OdAbstractViewPEPtr;
