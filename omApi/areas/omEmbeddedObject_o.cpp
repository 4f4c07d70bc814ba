/*
 * Reads and changes an OLE frame through two inherited helpers: read, which fetches one value, and
 * change, which applies a setter. Each method passes a lambda that works on the opened frame, so
 * no frame pointer is kept between calls. Where a method checks its input or a first read, it
 * returns 0 before going further.
 */
#include "omEmbeddedObject_o.h"

#include <kernel/KrString.h>

omEmbeddedObject_o::omEmbeddedObject_o(omObject* parent, const OdDbObjectId& id) : omEmbeddedObject_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(86));
}

omEmbeddedObject_o::omEmbeddedObject_o(omObject* parent, const OdSmartPtr<OdDbOle2Frame>& frame)
  : omEmbeddedObject_f(parent, OdDbObjectPtr(frame.get()))
{
  setOmType(static_cast<omObjectType_e>(86));
}

int omEmbeddedObject_o::put_PrintQuality(omEmbeddedObjectPrintQuality_e quality)
{
  return change([&](OdDbOle2Frame* frame) {
    frame->setOutputQuality(static_cast<OdDbOle2Frame::PlotQuality>(static_cast<int>(quality)));
  });
}

int omEmbeddedObject_o::GetPosition(double* x, double* y, double* z)
{
  if (x == nullptr || y == nullptr || z == nullptr)
    return 0;
  OdGePoint3d location;
  if (read(&location, [](OdDbOle2Frame* frame) { return frame->getLocation(); }) == 0)
    return 0;
  *x = location.x, *y = location.y, *z = location.z;
  return 1;
}

int omEmbeddedObject_o::SetPosition(double x, double y, double z)
{
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  return change([&](OdDbOle2Frame* frame) {
    OdRectangle3d corners;
    // The present corners give the extent to keep. With the upper left at (2, 7) and the lower
    // right at (6, 4), width is 4 and height 3; SetPosition(10, 20, 0) then puts the upper left at
    // (10, 23) and the lower right at (14, 20). All four corners get the same z.
    frame->position(corners);
    const double width = corners.lowRight.x - corners.upLeft.x;
    const double height = corners.upLeft.y - corners.lowRight.y;
    corners.upLeft.set(x, y + height, z);
    corners.upRight.set(x + width, y + height, z);
    corners.lowLeft.set(x, y, z);
    corners.lowRight.set(x + width, y, z);
    frame->setPosition(corners);
  });
}

int omEmbeddedObject_o::GetLinkPath(QString* out)
{
  OdDbOle2Frame::Type type = OdDbOle2Frame::kUnknown;
  // The null test comes first, so the frame is not opened for nothing. An embedded frame has no
  // link and gives 0, with the caller's string untouched.
  if (out == nullptr || read(&type, [](OdDbOle2Frame* frame) { return frame->getType(); }) == 0 ||
      type != OdDbOle2Frame::kLink)
    return 0;
  return read(out, [](OdDbOle2Frame* frame) { return CKrString(frame->getLinkPath()).toQString(); });
}

int omEmbeddedObject_o::GetSourceApplication(QString* out)
{
  return read(out, [](OdDbOle2Frame* frame) { return CKrString(frame->getUserType()).toQString(); });
}

int omEmbeddedObject_o::get_HeightScale(double* out)
{
  return read(out, [](OdDbOle2Frame* frame) { return frame->scaleHeight(); });
}

int omEmbeddedObject_o::put_HeightScale(double scale)
{
  return change([&](OdDbOle2Frame* frame) { frame->setScaleHeight(scale); });
}

int omEmbeddedObject_o::get_WidthScale(double* out)
{
  return read(out, [](OdDbOle2Frame* frame) { return frame->scaleWidth(); });
}

int omEmbeddedObject_o::put_WidthScale(double scale)
{
  return change([&](OdDbOle2Frame* frame) { frame->setScaleWidth(scale); });
}

int omEmbeddedObject_o::get_LockAspectRatio(bool* out)
{
  return read(out, [](OdDbOle2Frame* frame) { return frame->lockAspect(); });
}

int omEmbeddedObject_o::put_LockAspectRatio(bool lock)
{
  return change([&](OdDbOle2Frame* frame) { frame->setLockAspect(lock); });
}
