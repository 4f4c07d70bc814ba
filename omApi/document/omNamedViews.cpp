/*
 * Reads and edits the view table records behind the named view wrappers: name, category, window,
 * coordinate system and background. Methods that need the record open it afresh through openView,
 * for reading or writing, and answer 0 when it is null; those that write also turn a kit error
 * into 0. The model and sheet wrappers lead through GetNamedView to a common face on the same
 * record id, so a change made through one is seen through the other. Camera and field go through
 * the kit's view protocol, which the two free functions at the top wrap.
 */
#include "omNamedViews.h"

#include "omDocument_o.h"
#include "omCoordinateSystems.h"
#include "object/omWrapperLookup.h"
#include "values/omMathObjects.h"
#include "blocks/omSheet_o.h"
#include "values/omValueObjects.h"
#include "base/omWrapperLinks.h"

#include <kernel/KrString.h>

#include <kit/AbstractViewPE.h>
#include <kit/DbLayout.h>
#include <kit/DbViewport.h>
#include <kit/DbViewportTable.h>
#include <kit/GeExtents3d.h>
#include <kit/OdError.h>

#include <algorithm>

bool omCopyView(OdDbObject* to, const OdDbObject* from)
{
  // The protocol object is found by the class of its argument and is not the view itself, which is
  // why both objects are passed to setView again.
  OdAbstractViewPEPtr view = OdAbstractViewPE::cast(to);
  if (view.isNull() || OdAbstractViewPE::cast(from).isNull())
    return false;
  view->setView(to, from);
  return true;
}

bool omFitViewToWindow(OdDbObject* record, const OdDbObject* active, const OdGePoint3d& first,
                       const OdGePoint3d& second)
{
  // The corners may come in any order: (5, 1) and (2, 7) give low (2, 1) and high (5, 7).
  const OdGePoint3d low(std::min(first.x, second.x), std::min(first.y, second.y), std::min(first.z, second.z));
  const OdGePoint3d high(std::max(first.x, second.x), std::max(first.y, second.y), std::max(first.z, second.z));
  OdAbstractViewPEPtr view = OdAbstractViewPE::cast(record);
  OdAbstractViewPEPtr activeView = OdAbstractViewPE::cast(active);
  // The negated comparisons also refuse a coordinate that is not a number. Equal z values are
  // accepted, since a flat rectangle is the usual case. All tests come before the first write to
  // the record.
  if (!(high.x > low.x) || !(high.y > low.y) || view.isNull() || activeView.isNull())
    return false;
  const OdGeMatrix3d toEye = activeView->worldToEye(active);
  OdGeExtents3d eye;
  // The bits of corner choose high or low for x, y and z: 5 is high x, low y, high z. Two opposite
  // corners would not do: in a plan view turned by 45 degrees, (0, 0) and (10, 10) fall on one eye
  // axis and span no width, while the other two corners give about 14.1.
  for (int corner = 0; corner < 8; ++corner)
  {
    OdGePoint3d p(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z);
    eye.addPoint(p.transformBy(toEye));
  }
  // The copy must come before the zoom: the box is in the active view's eye coordinates and fits
  // the record only once it looks the same way.
  view->setView(record, active);
  const OdGeBoundBlock3d box(eye.minPoint(), eye.maxPoint());
  return view->zoomExtents(record, &box, 1.0);
}

namespace
{
// Null when the parent is no document; callers test for it before using the result.
omDocument_o* viewDocument(omObject* wrapper) { return dynamic_cast<omDocument_o*>(wrapper->getOmParent()); }

OdDbViewTableRecordPtr openView(omDbObject* wrapper, bool forWrite)
{
  // The cast gives null for an object of another class, so callers have only the returned record
  // to test.
  return OdDbViewTableRecord::cast(wrapper->GetObjectPtr(forWrite, false).get());
}
} // namespace

int omNamedViewFace_o::GetName(QString* out)
{
  OdDbViewTableRecordPtr record = openView(this, false);
  if (out == nullptr || record.isNull())
    return 0;
  *out = CKrString(record->getName()).toQString();
  return 1;
}

// Any name of the view table is refused, the view's own among them.
int omNamedViewFace_o::Rename(const QString& name, omCreateObjectResult_e* result)
{
  // The codes are 1 for renamed, 2 for a taken name and 3 for other failures. 3 is stored before
  // anything is tried, so the early returns below need not set it.
  if (result == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(3);
  omDocument_o* document = viewDocument(this);
  omViewManager* manager = nullptr;
  if (document == nullptr || document->GetViewManager(&manager) != 1)
    return 0;
  omModelNamedView* model = nullptr;
  omSheetNamedView* sheet = nullptr;
  // Model and sheet views share one view table, so a name has to be free among both kinds.
  if (manager->GetModelNamedView(name, &model) == 1 || manager->GetSheetNamedView(name, &sheet) == 1)
  {
    *result = static_cast<omCreateObjectResult_e>(2);
    return 0;
  }
  try
  {
    OdDbViewTableRecordPtr record = openView(this, true);
    if (record.isNull())
      return 0;
    record->setName(CKrString(name).toOdString());
  }
  catch (const OdError&)
  {
    return 0;
  }
  *result = static_cast<omCreateObjectResult_e>(1);
  return 1;
}

// The field's rectangle around its centre, carried to the world (in plan
// the target moved by the view's centre).
int omNamedViewFace_o::GetWindow(omMathPoint** lower, omMathPoint** upper)
{
  if (lower == nullptr || upper == nullptr)
    return 0;
  *lower = *upper = nullptr;
  OdDbViewTableRecordPtr record = openView(this, false);
  OdAbstractViewPEPtr view = OdAbstractViewPE::cast(record.get());
  if (viewDocument(this) == nullptr || GetKrDatabase() == nullptr || view.isNull())
    return 0;
  const OdGePoint2d centre = view->viewCenter(record);
  // The view's centre is a point in eye coordinates; it gets z 0 there and is then carried to the
  // world.
  OdGePoint3d t(centre.x, centre.y, 0.0);
  t.transformBy(view->eyeToWorld(record));
  // Half the field goes to each side. In a plan view, a field of 20 by 10 around the world point
  // (100, 50) gives (90, 45) and (110, 55); z is reported as 0.
  const double w = view->fieldWidth(record) * 0.5, h = view->fieldHeight(record) * 0.5;
  *lower = new omMathPoint_o(omWrapperLinks::application(), t.x - w, t.y - h, 0.0);
  *upper = new omMathPoint_o(omWrapperLinks::application(), t.x + w, t.y + h, 0.0);
  return 1;
}

// A rectangle without width or height is refused.
int omNamedViewFace_o::SetWindow(omMathPoint* first, omMathPoint* second)
{
  const OdGePoint3d* a = omMathPoint_o::valueOf(first);
  const OdGePoint3d* b = omMathPoint_o::valueOf(second);
  OdDbDatabase* database = GetKrDatabase();
  if (a == nullptr || b == nullptr || viewDocument(this) == nullptr || database == nullptr)
    return 0;
  try
  {
    OdDbViewTableRecordPtr record = openView(this, true);
    // The record takes over the whole view of the active viewport, its direction included, before
    // the rectangle is fitted. The direction it had before is lost.
    OdDbObjectPtr active = database->getActiveViewportId().openObject();
    return !record.isNull() && omFitViewToWindow(record, active, *a, *b) ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omNamedViewFace_o::get_Class(QString* out)
{
  // What the interface calls the class is the category name of the record.
  OdDbViewTableRecordPtr record = openView(this, false);
  if (out == nullptr || record.isNull())
    return 0;
  *out = CKrString(record->getCategoryName()).toQString();
  return 1;
}

int omNamedViewFace_o::put_Class(const QString& text)
{
  try
  {
    OdDbViewTableRecordPtr record = openView(this, true);
    if (record.isNull())
      return 0;
    record->setCategoryName(CKrString(text).toOdString());
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omNamedViewFace_o::RemoveCustomCoordinateSystem()
{
  try
  {
    OdDbViewTableRecordPtr record = openView(this, true);
    if (record.isNull())
      return 0;
    // After this GetCustomCoordinateSystem answers 1 with a null system.
    record->disassociateUcsFromView();
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omNamedViewFace_o::GetCustomCoordinateSystem(omCustomCoordinateSystem** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbViewTableRecordPtr record = openView(this, false);
  if (record.isNull())
    return 0;
  // Having no coordinate system is a valid answer: 1 with *out null, unlike the failures, which
  // answer 0.
  if (!record->isUcsAssociatedToView())
    return 1;
  omDocument_o* document = viewDocument(this);
  if (document == nullptr)
    return 0;
  OdInt16 ortho = 0;
  // Despite its name, ucsName gives an object id. A system saved in the drawing is looked up
  // first, then a predefined one by its number, and what remains is known only by its origin and
  // axes.
  if (!record->ucsName().isNull())
  {
    *out = omDocument_o::getOmObject<omCustomCoordinateSystem_o>(record->ucsName(), document);
    return *out != nullptr ? 1 : 0;
  }
  if (record->isUcsOrthographic(&ortho))
  {
    omCustomCoordinateSystemManager* manager = nullptr;
    return document->GetCustomCoordinateSystemManager(&manager) == 1 &&
                   manager->GetDefaultCustomCoordinateSystem(static_cast<omDefaultCustomCoordinateSystem_e>(ortho),
                                                             out) == 1
               ? 1
               : 0;
  }
  OdGePoint3d origin;
  OdGeVector3d x, y;
  record->getUcs(origin, x, y);
  // This record is never entered in the drawing; it only carries the values to the wrapper.
  // Changing it leaves the view as it is until the system is passed to SetCustomCoordinateSystem.
  OdDbUCSTableRecordPtr unsaved = OdDbUCSTableRecord::createObject();
  unsaved->setOrigin(origin), unsaved->setXAxis(x), unsaved->setYAxis(y);
  *out = new omCustomCoordinateSystem_o(document, unsaved, omCustomCoordinateSystem_o::kRecord);
  return 1;
}

int omNamedViewFace_o::SetCustomCoordinateSystem(omCustomCoordinateSystem* system)
{
  omCustomCoordinateSystem_o* wrapper = dynamic_cast<omCustomCoordinateSystem_o*>(system);
  if (wrapper == nullptr)
    return 0;
  try
  {
    OdDbViewTableRecordPtr record = openView(this, true);
    if (record.isNull())
      return 0;
    // The cases mirror the getter. A system with an id is set by that id, which keeps the view
    // linked to the saved record; a predefined one is set by its number, where 0 counts as none;
    // any other is copied as plain values.
    bool ortho = false;
    omDefaultCustomCoordinateSystem_e kind = static_cast<omDefaultCustomCoordinateSystem_e>(0);
    // Origin in 0 to 2, X axis in 3 to 5, Y axis in 6 to 8.
    double v[9];
    if (!wrapper->GetObjectId().isNull())
      record->setUcs(wrapper->GetObjectId());
    else if (wrapper->GetDefaultCustomCoordinateSystemFlag(&ortho, &kind) == 1 && ortho && kind != 0)
      record->setUcs(OdInt16(kind));
    else if (wrapper->GetOrigin(v, v + 1, v + 2) == 1 && wrapper->GetXAxisDirection(v + 3, v + 4, v + 5) == 1 &&
             wrapper->GetYAxisDirection(v + 6, v + 7, v + 8) == 1)
      record->setUcs(OdGePoint3d(v[0], v[1], v[2]), OdGeVector3d(v[3], v[4], v[5]), OdGeVector3d(v[6], v[7], v[8]));
    else
      return 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

omModelNamedView_o::omModelNamedView_o(omObject* parent, const OdDbObjectId& id) : omNamedView_o(parent, id)
{
  // The base constructor has already stored 83, so the own code has to be set after it.
  setOmType(static_cast<omObjectType_e>(84));
}

int omModelNamedView_o::IsSame(omModelNamedView* other)
{
  // Null or a foreign implementation answers 0 before the common comparison is reached.
  return dynamic_cast<omModelNamedView_o*>(other) != nullptr ? omDbObjectImpl::IsSame(other) : 0;
}

int omModelNamedView_o::GetNamedView(omNamedView** out)
{
  if (out == nullptr)
    return 0;
  *out = omWrapperLookup::getOmObject<omNamedViewFace_o>(GetObjectId(), GetomDoc());
  return 1;
}

int omModelNamedView_o::GetBackgroundType(omViewBackgroundType_e* out)
{
  OdDbViewTableRecordPtr record = openView(this, false);
  if (out == nullptr || record.isNull())
    return 0;
  *out = static_cast<omViewBackgroundType_e>(0);
  if (record->background().isNull())
    return 1;
  OdDbObjectPtr background = record->background().openObject();
  if (background.isNull())
    return 0;
  // A background of none of these kinds leaves type 0, the same answer as for a view without a
  // background.
  if (background->isKindOf(OdDbSolidBackground::desc()))
    *out = static_cast<omViewBackgroundType_e>(1);
  else if (background->isKindOf(OdDbGradientBackground::desc()))
    *out = static_cast<omViewBackgroundType_e>(2);
  else if (background->isKindOf(OdDbImageBackground::desc()))
    *out = static_cast<omViewBackgroundType_e>(3);
  return 1;
}

// W is the wrapper made, Kit the class the background must have. A view without a background
// answers 0, but one with another kind answers 1 with *out null: asking a gradient view for its
// solid background does so.
template <class W, class Kit, class Out>
int omModelNamedView_o::getBackground(Out** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbViewTableRecordPtr record = openView(this, false);
  omDocument_o* document = viewDocument(this);
  if (record.isNull() || document == nullptr || record->background().isNull())
    return 0;
  OdDbObjectPtr background = record->background().openObject();
  if (background.isNull())
    return 0;
  if (background->isKindOf(Kit::desc()))
    *out = omDocument_o::getOmObject<W>(background->objectId(), document);
  return 1;
}

// A background not in the drawing yet is entered in its background
// dictionary, which owns it.
int omModelNamedView_o::setBackground(omObject* background)
{
  omDbObject* wrapper = dynamic_cast<omDbObject*>(background);
  OdDbDatabase* database = GetKrDatabase();
  if (wrapper == nullptr || database == nullptr)
    return 0;
  try
  {
    OdDbViewTableRecordPtr record = openView(this, true);
    // All three setters end here. The object only has to be some kit background; which of the
    // kinds it is makes no difference.
    OdDbBackgroundPtr object = OdDbBackground::cast(wrapper->GetObjectPtr(true, false).get());
    if (record.isNull() || viewDocument(this) == nullptr || object.isNull())
      return 0;
    OdDbObjectId id = object->objectId();
    // A null id marks an object that so far lives only in its wrapper.
    if (id.isNull())
    {
      id = oddbAddBackground(database, object.get());
      object.release();
      if (id.isNull())
        return 0;
      // From here on the wrapper reaches the drawing's object by id, so giving it to a second view
      // does not enter it again.
      wrapper->SetObjectId(id);
    }
    // Paper space views take no background; RemoveBackground refuses them as well.
    if (record->isPaperspaceView())
      return 0;
    record->setBackground(id);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omModelNamedView_o::GetSolidBackground(omSolidBackground** out)
{
  // The two template arguments must be a matching pair, as the wrapper is made for whatever object
  // passes the test on the kit class.
  return getBackground<omSolidBackground_o, OdDbSolidBackground>(out);
}
int omModelNamedView_o::SetSolidBackground(omSolidBackground* background) { return setBackground(background); }
int omModelNamedView_o::GetGradientBackground(omGradientBackground** out)
{
  return getBackground<omGradientBackground_o, OdDbGradientBackground>(out);
}
int omModelNamedView_o::SetGradientBackground(omGradientBackground* background) { return setBackground(background); }
int omModelNamedView_o::GetImageBackground(omImageBackground** out)
{
  return getBackground<omImageBackground_o, OdDbImageBackground>(out);
}
int omModelNamedView_o::SetImageBackground(omImageBackground* background) { return setBackground(background); }

int omModelNamedView_o::RemoveBackground()
{
  try
  {
    OdDbViewTableRecordPtr record = openView(this, true);
    if (record.isNull() || record->isPaperspaceView())
      return 0;
    // A null id only clears the view's reference; the background object is not erased here.
    record->setBackground(OdDbObjectId());
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

omSheetNamedView_o::omSheetNamedView_o(omObject* parent, const OdDbObjectId& id) : omNamedView_o(parent, id)
{
  setOmType(static_cast<omObjectType_e>(85));
}

int omSheetNamedView_o::GetNamedView(omNamedView** out)
{
  if (out == nullptr)
    return 0;
  *out = omWrapperLookup::getOmObject<omNamedViewFace_o>(GetObjectId(), GetomDoc());
  return 1;
}

int omSheetNamedView_o::GetSheet(omSheet** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbViewTableRecordPtr record = openView(this, false);
  // A view without a record or a layout ends as a null layout and answers 0. The sheet's wrapper
  // is looked up by the layout's block table record, not by the id of the layout itself.
  OdDbLayoutPtr layout =
      record.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(record->getLayout().openObject().get());
  if (layout.isNull())
    return 0;
  *out = omWrapperLookup::getOmObject<omSheet_o>(layout->getBlockTableRecordId(), GetomDoc());
  return *out != nullptr ? 1 : 0;
}
