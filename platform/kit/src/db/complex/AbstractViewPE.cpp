// The kit's view protocol of viewports, tiles and named views.
#include <kit/AbstractViewPE.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbLayout.h>
#include <kit/DbUCSTable.h>
#include <kit/DbViewTable.h>
#include <kit/DbViewport.h>
#include <kit/DbViewportTable.h>
#include <kit/GeExtents3d.h>
#include <kit/GsModel.h>

#include <algorithm>
#include <cmath>

ODRX_KIT_CONS_DEFINE_MEMBERS(OdAbstractViewPE, OdRxObject, OdRxObjectImpl<OdAbstractViewPE>, L"", L"")
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdGsView, OdRxObject)

namespace
{
// These helpers return null for an object of another class, and they drop const. The result holds
// no reference of its own, so it may be used only while the caller keeps the object alive.
OdDbViewport* asViewport(const OdRxObject* p) { return OdDbViewport::cast(p).get(); }
OdDbAbstractViewTableRecord* asRecord(const OdRxObject* p) { return OdDbAbstractViewTableRecord::cast(p).get(); }
OdDbViewportTableRecord* asTile(const OdRxObject* p) { return OdDbViewportTableRecord::cast(p).get(); }
OdDbViewTableRecord* asNamedView(const OdRxObject* p) { return OdDbViewTableRecord::cast(p).get(); }

// Being noreturn, it can close the getters below without a return value after it.
[[noreturn]] void notApplicable() { throw OdError(eNotApplicable); }

// The viewport's shape on the sheet (width over height), 1 for a flat one.
double aspectOf(const OdDbViewport* viewport)
{
  // The result is above zero even for a viewport without size, so callers can divide by it. A
  // viewport 200 wide and 100 high gives 2.
  return viewport->height() > 0.0 && viewport->width() > 0.0 ? viewport->width() / viewport->height() : 1.0;
}

// The block of entities the view looks at.
OdDbObjectId spaceOf(const OdRxObject* pView)
{
  // An object outside a database gives a null id. Only a named view marked as a paper space view
  // leads to a layout's block; viewports and tiles look at model space.
  const OdDbObject* object = OdDbObject::cast(pView).get();
  OdDbDatabase* database = object != nullptr ? object->database() : nullptr;
  if (database == nullptr)
    return OdDbObjectId();
  const OdDbViewTableRecord* view = asNamedView(pView);
  if (view == nullptr || !view->isPaperspaceView())
    return database->getModelSpaceId();
  OdDbLayoutPtr layout = OdDbLayout::cast(view->getLayout().openObject());
  // When the view's layout cannot be opened, the database's paper space stands in for it.
  return layout.isNull() ? database->getPaperSpaceId() : layout->getBlockTableRecordId();
}

// Transforms all eight corners, because after a rotation the two extreme points alone would no
// longer bound the box. The bits of the corner number choose the maximum of x, y and z: corner 5
// is (b.x, a.y, b.z).
void addBox(OdGeExtents3d& into, const OdGeExtents3d& box, const OdGeMatrix3d& toEye)
{
  const OdGePoint3d& a = box.minPoint();
  const OdGePoint3d& b = box.maxPoint();
  for (int corner = 0; corner < 8; ++corner)
  {
    OdGePoint3d p((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y, (corner & 4) ? b.z : a.z);
    into.addPoint(p.transformBy(toEye));
  }
}
} // namespace

// This getter and those that follow share one pattern: try a viewport, then the common base of
// view records, and throw eNotApplicable for anything else.
OdGePoint3d OdAbstractViewPE::target(const OdRxObject* p) const
{
  if (OdDbViewport* vp = asViewport(p))
    return vp->viewTarget();
  if (OdDbAbstractViewTableRecord* rec = asRecord(p))
    return rec->target();
  notApplicable();
}

OdGeVector3d OdAbstractViewPE::direction(const OdRxObject* p) const
{
  if (OdDbViewport* vp = asViewport(p))
    return vp->viewDirection();
  if (OdDbAbstractViewTableRecord* rec = asRecord(p))
    return rec->viewDirection();
  notApplicable();
}

double OdAbstractViewPE::viewTwist(const OdRxObject* p) const
{
  if (OdDbViewport* vp = asViewport(p))
    return vp->twistAngle();
  if (OdDbAbstractViewTableRecord* rec = asRecord(p))
    return rec->viewTwist();
  notApplicable();
}

double OdAbstractViewPE::lensLength(const OdRxObject* p) const
{
  if (OdDbViewport* vp = asViewport(p))
    return vp->lensLength();
  if (OdDbAbstractViewTableRecord* rec = asRecord(p))
    return rec->lensLength();
  notApplicable();
}

bool OdAbstractViewPE::isPerspective(const OdRxObject* p) const
{
  if (OdDbViewport* vp = asViewport(p))
    return vp->isPerspectiveOn();
  if (OdDbAbstractViewTableRecord* rec = asRecord(p))
    return rec->perspectiveEnabled();
  notApplicable();
}

double OdAbstractViewPE::fieldWidth(const OdRxObject* p) const
{
  // A viewport stores only the height of its field; the width follows from its shape on the sheet.
  // A height of 10 in a viewport of 200 by 100 gives 20.
  if (OdDbViewport* vp = asViewport(p))
    return vp->viewHeight() * aspectOf(vp);
  if (OdDbAbstractViewTableRecord* rec = asRecord(p))
    return rec->width();
  notApplicable();
}

double OdAbstractViewPE::fieldHeight(const OdRxObject* p) const
{
  if (OdDbViewport* vp = asViewport(p))
    return vp->viewHeight();
  if (OdDbAbstractViewTableRecord* rec = asRecord(p))
    return rec->height();
  notApplicable();
}

OdGePoint2d OdAbstractViewPE::viewCenter(const OdRxObject* p) const
{
  if (OdDbViewport* vp = asViewport(p))
    return vp->viewCenter();
  if (OdDbAbstractViewTableRecord* rec = asRecord(p))
    return rec->centerPoint();
  notApplicable();
}

// Read the product from right to left: the target moves to the origin, the view direction becomes
// the z axis, and the twist is then turned back around it. Changing the order would twist the view
// about the wrong axis.
OdGeMatrix3d OdAbstractViewPE::worldToEye(const OdRxObject* p) const
{
  OdGeVector3d toCamera = direction(p);
  // A zero direction defines no plane, so such a view is taken as seen from above.
  if (toCamera.isZeroLength())
    toCamera = OdGeVector3d::kZAxis;
  return OdGeMatrix3d::rotation(-viewTwist(p), OdGeVector3d::kZAxis) * OdGeMatrix3d::worldToPlane(toCamera) *
         OdGeMatrix3d::translation(OdGePoint3d::kOrigin - target(p));
}

OdGeMatrix3d OdAbstractViewPE::eyeToWorld(const OdRxObject* p) const { return worldToEye(p).inverse(); }

OdGeVector3d OdAbstractViewPE::upVector(const OdRxObject* p) const
{
  // The y axis of eye space points up on the screen; taken back to world space it is the up
  // vector, with the twist included.
  OdGeVector3d up = OdGeVector3d::kYAxis;
  return up.transformBy(eyeToWorld(p)).normal();
}

void OdAbstractViewPE::setView(OdRxObject* p, const OdGePoint3d& target, const OdGeVector3d& direction, double twist,
                               double fieldWidth, double fieldHeight, const OdGePoint2d& center) const
{
  // Writing the tests as !(x > 0.0) refuses NaN along with zero and negative sizes. They come
  // before the first setter, so a refused call leaves the view as it was.
  if (direction.isZeroLength() || !(fieldWidth > 0.0) || !(fieldHeight > 0.0) || !std::isfinite(fieldWidth) ||
      !std::isfinite(fieldHeight))
    throw OdError(eInvalidInput);
  if (OdDbViewport* vp = asViewport(p))
  {
    vp->setViewTarget(target);
    vp->setViewDirection(direction);
    vp->setTwistAngle(twist);
    vp->setViewCenter(center);
    // The viewport's shape is fixed by the sheet, so the height grows until the asked field fits
    // both ways. A field of 30 by 10 at an aspect of 2 needs max(10, 15) = 15, which shows 30 by
    // 15.
    vp->setViewHeight(std::max(fieldHeight, fieldWidth / aspectOf(vp)));
    return;
  }
  OdDbAbstractViewTableRecord* rec = asRecord(p);
  if (rec == nullptr)
    notApplicable();
  // A record keeps width and height separately, so both are stored as given, with no fitting to a
  // shape.
  rec->setTarget(target);
  rec->setViewDirection(direction);
  rec->setViewTwist(twist);
  rec->setCenterPoint(center);
  rec->setWidth(fieldWidth);
  rec->setHeight(fieldHeight);
}

void OdAbstractViewPE::setView(OdRxObject* p, const OdRxObject* pSource) const
{
  // The source is read through its own protocol extension, so it may be of another kind than p,
  // provided its class has one.
  OdAbstractViewPEPtr source = OdAbstractViewPE::cast(pSource);
  if (source.isNull())
    notApplicable();
  setView(p, source->target(pSource), source->direction(pSource), source->viewTwist(pSource),
          source->fieldWidth(pSource), source->fieldHeight(pSource), source->viewCenter(pSource));
  const double lens = source->lensLength(pSource);
  const bool perspective = source->isPerspective(pSource);
  // Clip distances are read straight from viewports and records; for a source of another kind they
  // stay 0 and are written to the target as such.
  double front = 0.0, back = 0.0;
  if (const OdDbViewport* from = asViewport(pSource))
    front = from->frontClipDistance(), back = from->backClipDistance();
  else if (const OdDbAbstractViewTableRecord* from = asRecord(pSource))
    front = from->frontClipDistance(), back = from->backClipDistance();
  if (OdDbViewport* vp = asViewport(p))
  {
    vp->setLensLength(lens);
    perspective ? vp->setPerspectiveOn() : vp->setPerspectiveOff();
    vp->setFrontClipDistance(front);
    vp->setBackClipDistance(back);
    return;
  }
  // A view that is neither (a display view) has no lens or clipping of its own here.
  OdDbAbstractViewTableRecord* rec = asRecord(p);
  if (rec == nullptr)
    return;
  rec->setLensLength(lens);
  // Bit 1 of the view mode carries perspective; the other bits are kept as they are.
  rec->setViewMode(OdInt16(perspective ? (rec->viewMode() | 1) : (rec->viewMode() & ~1)));
  rec->setFrontClipDistance(front);
  rec->setBackClipDistance(back);
}

// Collects the entities' boxes in eye coordinates, so that x and y of the result measure the field
// of view directly. The result is false, with the argument untouched, when the space cannot be
// opened or no entity in it has valid extents.
bool OdAbstractViewPE::viewExtents(const OdRxObject* p, OdGeBoundBlock3d& extents) const
{
  const OdGeMatrix3d toEye = worldToEye(p);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceOf(p).openObject());
  if (space.isNull())
    return false;
  // Starts out invalid and becomes valid with the first point added, which is how an empty space
  // is told apart further down.
  OdGeExtents3d eye;
  for (OdDbBlockTableRecordIteratorPtr it = space->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject());
    OdGeExtents3d box;
    // Entities that cannot be opened or cannot give extents are skipped, so one of them does not
    // spoil the whole result.
    if (!entity.isNull() && entity->getGeomExtents(box) == eOk && box.isValidExtents())
      addBox(eye, box, toEye);
  }
  if (!eye.isValidExtents())
    return false;
  extents.set(eye.minPoint(), eye.maxPoint());
  return true;
}

// A box passed in must be in eye coordinates too, since its middle is used as the view centre as
// it stands. Without one, the box comes from viewExtents.
bool OdAbstractViewPE::zoomExtents(OdRxObject* p, const OdGeBoundBlock3d* pBox, double coefficient) const
{
  OdGeBoundBlock3d box;
  if (pBox != nullptr)
    box = *pBox;
  else if (!viewExtents(p, box))
    return false;
  OdGePoint3d low, high;
  box.getMinMaxPoints(low, high);
  // The coefficient scales the field about its centre: a box of 10 by 4 with 1.1 gives 11 by 4.4.
  double width = (high.x - low.x) * coefficient, height = (high.y - low.y) * coefficient;
  if (!(width > 0.0) && !(height > 0.0))
    return false;
  width = width > 0.0 ? width : height;
  height = height > 0.0 ? height : width;
  // A tile keeps the shape the display gave it.
  if (const OdDbViewportTableRecord* tile = asTile(p))
  {
    // The field only grows to reach the tile's shape: 10 by 10 in a tile of aspect 2 keeps the
    // height max(10, 5) = 10 and widens to 20. Viewports need no such step here, as setView fits
    // their height itself.
    const double aspect = tile->height() > 0.0 ? tile->width() / tile->height() : 1.0;
    height = std::max(height, width / aspect);
    width = height * aspect;
  }
  const OdGePoint2d centre((low.x + high.x) / 2.0, (low.y + high.y) / 2.0);
  // Target, direction and twist are written back as read; only the field and its centre change.
  setView(p, target(p), direction(p), viewTwist(p), width, height, centre);
  return true;
}

// Unlike ucsName and the setters below, this needs only the common base class of the records.
void OdAbstractViewPE::getUcs(const OdRxObject* p, OdGePoint3d& origin, OdGeVector3d& xAxis,
                              OdGeVector3d& yAxis) const
{
  if (OdDbViewport* vp = asViewport(p))
    return vp->getUcs(origin, xAxis, yAxis);
  if (OdDbAbstractViewTableRecord* rec = asRecord(p))
    return rec->getUcs(origin, xAxis, yAxis);
  notApplicable();
}

OdDbObjectId OdAbstractViewPE::ucsName(const OdRxObject* p) const
{
  // The name is asked of tiles and named views one by one, so a record of another class throws
  // here although getUcs would accept it.
  if (OdDbViewport* vp = asViewport(p))
    return vp->ucsName();
  if (OdDbViewportTableRecord* tile = asTile(p))
    return tile->ucsName();
  if (OdDbViewTableRecord* view = asNamedView(p))
    return view->ucsName();
  notApplicable();
}

void OdAbstractViewPE::setUcs(OdRxObject* p, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                              const OdGeVector3d& yAxis) const
{
  if (OdDbViewport* vp = asViewport(p))
  {
    vp->setUcs(origin, xAxis, yAxis);
    // Axes given by value belong to no named UCS, so the id of an earlier one must not remain
    // beside them.
    vp->setUcsName(OdDbObjectId());
    return;
  }
  if (OdDbViewportTableRecord* tile = asTile(p))
    return tile->setUcs(origin, xAxis, yAxis);
  if (OdDbViewTableRecord* view = asNamedView(p))
    return view->setUcs(origin, xAxis, yAxis);
  notApplicable();
}

void OdAbstractViewPE::setUcs(OdRxObject* p, const OdDbObjectId& ucsId) const
{
  if (OdDbViewport* vp = asViewport(p))
  {
    // A viewport receives both the values of the UCS record and its id. An id that opens no UCS
    // record throws before the viewport is changed; tiles and named views take the id and deal
    // with it themselves.
    OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::cast(ucsId.openObject());
    if (record.isNull())
      throw OdError(eInvalidInput);
    vp->setUcs(record->origin(), record->xAxis(), record->yAxis());
    vp->setUcsName(ucsId);
    return;
  }
  if (OdDbViewportTableRecord* tile = asTile(p))
    return tile->setUcs(ucsId);
  if (OdDbViewTableRecord* view = asNamedView(p))
    return view->setUcs(ucsId);
  notApplicable();
}
