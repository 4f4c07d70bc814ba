/*
 * Wraps a sheet's viewport entity and translates between the API's values and the kit's. Getters
 * read the entity through get, and setters check their input first and then write through set or
 * change, so a value refused by a check never reaches the drawing. The active flag is the
 * exception, being held in the wrapper alone. Standard scales need a mapping, done by apiScale and
 * kitScale, while shade styles use the same numbers on both sides.
 */
#include "omViewport_o.h"

#include "base/omWrapperHome.h"

#include <kit/OdError.h>

omViewport_o::omViewport_o(omObject* parent, const OdDbObjectId& id) : omViewport_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(93));
}

// The API numbering has no gaps, but the kit values 5 and 31 have no API counterpart, so later
// values move down by one and then by two: 6 becomes 5, 30 becomes 29 and 32 becomes 30. The two
// skipped values, and those outside 0 to 34, give -1.
int omViewport_o::apiScale(int kitScale)
{
  if (kitScale >= 0 && kitScale <= 4)
    return kitScale;
  if (kitScale >= 6 && kitScale <= 30)
    return kitScale - 1;
  if (kitScale >= 32 && kitScale <= 34)
    return kitScale - 2;
  return -1;
}

// The inverse of apiScale over 0 to 32: 5 goes back to 6 and 30 back to 32. The ranges in both
// functions have to change together, or a scale that is read and written back would come out
// different.
int omViewport_o::kitScale(int apiScale)
{
  if (apiScale >= 0 && apiScale <= 4)
    return apiScale;
  if (apiScale >= 5 && apiScale <= 29)
    return apiScale + 1;
  if (apiScale >= 30 && apiScale <= 32)
    return apiScale + 2;
  return -1;
}

// A viewport clipped by an entity keeps the size of its outline.
int omViewport_o::put_Height(double height)
{
  if (!std::isfinite(height))
    return 0;
  return set([&](OdDbEntity* e) {
    // The test runs inside set because it needs the opened entity; width follows the same rule.
    if (!kit(e)->nonRectClipEntityId().isNull())
      return eNotApplicable;
    kit(e)->setHeight(height);
    return eOk;
  });
}

int omViewport_o::put_Width(double width)
{
  if (!std::isfinite(width))
    return 0;
  return set([&](OdDbEntity* e) {
    if (!kit(e)->nonRectClipEntityId().isNull())
      return eNotApplicable;
    kit(e)->setWidth(width);
    return eOk;
  });
}

int omViewport_o::get_StandardScale(omViewportStandardScale_e* out)
{
  if (out == nullptr)
    return 0;
  *out = static_cast<omViewportStandardScale_e>(1);
  int scale = -1;
  // Two failures meet here: the entity could not be read, or its scale has no API number. Either
  // way out keeps the value 1 assigned above.
  if (get(&scale, [](OdDbEntity* e) { return apiScale(static_cast<int>(kit(e)->standardScale())); }) == 0 ||
      scale < 0)
    return 0;
  *out = static_cast<omViewportStandardScale_e>(scale);
  return 1;
}

// The custom scale keeps the factor the viewport shows.
int omViewport_o::put_StandardScale(omViewportStandardScale_e value)
{
  const int scale = kitScale(static_cast<int>(value));
  if (scale < 0)
    return 0;
  return change([&](OdDbViewport* v) {
    // Writing the present factor back as a custom scale changes the kind of scale but not its
    // size.
    if (scale == OdDbViewport::kCustomScale)
      v->setCustomScale(v->customScale());
    else
      v->setStandardScale(static_cast<OdDbViewport::StandardScaleType>(scale));
  });
}

int omViewport_o::put_CustomScale(double scale)
{
  // Written as a negated comparison so that NaN, which fails every comparison, is refused together
  // with negative values; isfinite then stops infinity.
  if (!(scale >= 0.0) || !std::isfinite(scale))
    return 0;
  return change([&](OdDbViewport* v) { v->setCustomScale(scale); });
}

int omViewport_o::put_DisplayLocked(bool locked)
{
  return change([&](OdDbViewport* v) { locked ? v->setLocked() : v->setUnlocked(); });
}

int omViewport_o::put_IsOn(bool on)
{
  return change([&](OdDbViewport* v) { on ? v->setOn() : v->setOff(); });
}

int omViewport_o::get_Active(bool* out)
{
  if (out == nullptr)
    return 0;
  *out = m_active;
  return 1;
}

int omViewport_o::put_Active(bool active)
{
  // Only the wrapper's own flag changes; the entity and the drawing's current viewport are not
  // touched.
  m_active = active;
  return 1;
}

int omViewport_o::get_ShadePrintStyle(omViewportShadePrintStyle_e* out)
{
  if (out == nullptr)
    return 0;
  *out = static_cast<omViewportShadePrintStyle_e>(0);
  int shade = -1;
  // Only kit values 0 to 3 are passed on; for another value, or a failed read, out stays 0.
  if (get(&shade, [](OdDbEntity* e) { return static_cast<int>(kit(e)->shadePlot()); }) == 0 || shade < 0 ||
      shade > 3)
    return 0;
  *out = static_cast<omViewportShadePrintStyle_e>(shade);
  return 1;
}

int omViewport_o::put_ShadePrintStyle(omViewportShadePrintStyle_e value)
{
  const int shade = static_cast<int>(value);
  if (shade < 0 || shade > 3)
    return 0;
  return change([&](OdDbViewport* v) { v->setShadePlot(static_cast<OdDbViewport::ShadePlotType>(shade)); });
}

int omViewport_o::GetCenter(double* x, double* y, double* z)
{
  if (x == nullptr || y == nullptr || z == nullptr)
    return 0;
  OdGePoint3d centre;
  // The centre is read into a local first, so after a failure x, y and z still hold the caller's
  // values.
  if (get(&centre, [](OdDbEntity* e) { return kit(e)->centerPoint(); }) == 0)
    return 0;
  *x = centre.x, *y = centre.y, *z = centre.z;
  return 1;
}

int omViewport_o::SetCenter(double x, double y, double z)
{
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  return change([&](OdDbViewport* v) { v->setCenterPoint(OdGePoint3d(x, y, z)); });
}

int omViewport_o::GetClippedObject(omObjectType_e* type, omObject** object)
{
  if (type == nullptr || object == nullptr)
    return 0;
  *type = static_cast<omObjectType_e>(0);
  *object = nullptr;
  OdDbObjectId clip;
  // A null clip id means that no entity clips the viewport; this gives 0, with type 0 and a null
  // object.
  if (get(&clip, [](OdDbEntity* e) { return kit(e)->nonRectClipEntityId(); }) == 0 || clip.isNull())
    return 0;
  omWrapperHome* document = GetomDoc();
  try
  {
    omObjectType_e found = static_cast<omObjectType_e>(0);
    // Type and object are set together, and only when a wrapper is found. Without one the result
    // is still 1, so a caller has to test the object too.
    if (omObject* wrapper = document != nullptr ? document->WrapperOf(clip, &found) : nullptr)
      *type = found, *object = wrapper;
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}
