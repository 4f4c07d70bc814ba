/*
 * Reads and changes a raster image through two kit objects: the image entity, which holds place,
 * size, clip and display, and its definition, which holds the file. Position, width, height, scale
 * and rotation are all views of one triple, an origin and the edge vectors u and v. Their setters
 * go through changeOrientation, which reads the triple, edits local copies and writes the whole
 * back. The path, reload and unload calls go to the definition instead. naturalSize draws on both
 * objects and gives the size that counts as scale 1.
 */
#include "omReferenceImage_o.h"

#include <kernel/KrString.h>

#include <kit/DbDatabase.h>
#include <kit/GeMatrix3d.h>

namespace
{
const double kTwoPi = 6.283185307179586;

// Millimetres per drawing unit of an insertion-units code that the picture's
// natural size understands (inches, feet, miles, millimetres, centimetres,
// metres, kilometres, yards); 0 for any other code.
double millimetresPerUnit(int units)
{
  switch (units)
  {
  case 1: return 25.4;
  case 2: return 304.8;
  case 3: return 1609344.0;
  case 4: return 1.0;
  case 5: return 10.0;
  case 6: return 1000.0;
  case 7: return 1000000.0;
  case 10: return 914.4;
  // naturalSize takes 0 as "no usable unit" and falls back to a width of 1.
  default: return 0.0;
  }
}
} // namespace

omReferenceImage_o::omReferenceImage_o(omObject* parent, const OdDbObjectId& id) : omReferenceImage_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(13));
}

omReferenceImage_o::omReferenceImage_o(omObject* parent, const OdSmartPtr<OdDbRasterImage>& image)
  : omReferenceImage_f(parent, OdDbObjectPtr(image.get()))
{
  setOmType(static_cast<omObjectType_e>(13));
}

int omReferenceImage_o::putAdjustment(long value, OdResult (OdDbRasterImage::*setter)(OdInt8))
{
  // The range is tested before the cast because OdInt8 cannot hold every long: 300 would arrive as
  // 44.
  if (value < 0 || value > 100)
    return 0;
  return changeResult([&](OdDbRasterImage* image) { return (image->*setter)(static_cast<OdInt8>(value)); });
}

int omReferenceImage_o::put_Brightness(long value) { return putAdjustment(value, &OdDbRasterImage::setBrightness); }
int omReferenceImage_o::put_Contrast(long value) { return putAdjustment(value, &OdDbRasterImage::setContrast); }
int omReferenceImage_o::put_Fade(long value) { return putAdjustment(value, &OdDbRasterImage::setFade); }

int omReferenceImage_o::getDisplay(OdDbRasterImage::ImageDisplayOpt option, bool* out)
{
  return read(out, [&](OdDbRasterImage* image) { return image->isSetDisplayOpt(option); });
}

int omReferenceImage_o::setDisplay(OdDbRasterImage::ImageDisplayOpt option, bool on)
{
  return change([&](OdDbRasterImage* image) { image->setDisplayOpt(option, on); });
}

// Reads the orientation, lets apply change it (false: refused) and writes it back.
template <class Change>
int omReferenceImage_o::changeOrientation(Change apply)
{
  return changeResult([&](OdDbRasterImage* image) {
    OdGePoint3d origin;
    OdGeVector3d u, v;
    image->getOrientation(origin, u, v);
    // apply works on local copies, so a refusal leaves the image as it was even if apply has
    // already altered u or v.
    if (!apply(image, origin, u, v))
      return eInvalidInput;
    return image->setOrientation(origin, u, v) ? eOk : eInvalidInput;
  });
}

int omReferenceImage_o::get_Height(double* out)
{
  return read(out, [](OdDbRasterImage* image) {
    OdGePoint3d origin;
    OdGeVector3d u, v;
    image->getOrientation(origin, u, v);
    // v runs along the full height of the picture and u along its full width, so their lengths are
    // the sizes in drawing units.
    return v.length();
  });
}

int omReferenceImage_o::get_Width(double* out)
{
  return read(out, [](OdDbRasterImage* image) {
    OdGePoint3d origin;
    OdGeVector3d u, v;
    image->getOrientation(origin, u, v);
    return u.length();
  });
}

int omReferenceImage_o::put_Height(double height)
{
  // Written as !(height > 0) so that NaN is refused along with zero and negative values.
  if (!(height > 0) || !std::isfinite(height))
    return 0;
  return changeOrientation([&](OdDbRasterImage*, OdGePoint3d&, OdGeVector3d& u, OdGeVector3d& v) {
    // Each call makes the vector a unit vector and gives its former length, so the directions
    // survive and the lengths are set anew below.
    const double width = u.normalizeGetLength(), oldHeight = v.normalizeGetLength();
    if (width <= 0 || oldHeight <= 0)
      return false;
    // The width follows in proportion. A picture 4 wide and 2 high that is given height 6 gets u =
    // 6 * 4 / 2 = 12 and v = 6.
    u *= height * width / oldHeight;
    v *= height;
    return true;
  });
}

int omReferenceImage_o::put_Width(double width)
{
  if (!(width > 0) || !std::isfinite(width))
    return 0;
  return changeOrientation([&](OdDbRasterImage*, OdGePoint3d&, OdGeVector3d& u, OdGeVector3d& v) {
    const double oldWidth = u.normalizeGetLength(), height = v.normalizeGetLength();
    if (oldWidth <= 0 || height <= 0)
      return false;
    u *= width;
    // The mirror case of put_Height: width 10 on a picture of 4 by 2 gives a height of 10 * 2 / 4
    // = 5.
    v *= width * height / oldWidth;
    return true;
  });
}

OdDbRasterImageDefPtr omReferenceImage_o::definition(OdDbRasterImage* image, OdDb::OpenMode mode)
{
  const OdDbObjectId id = image->imageDefId();
  if (id.isNull())
    return OdDbRasterImageDefPtr();
  // A definition that cannot be opened in this mode ends as a null pointer, the same answer as for
  // an image without one, so callers test one thing.
  try
  {
    return OdDbRasterImageDef::cast(id.openObject(mode).get());
  }
  catch (const OdError&)
  {
    return OdDbRasterImageDefPtr();
  }
}

// The insertion units are those of the image's own drawing.
bool omReferenceImage_o::naturalSize(OdDbRasterImage* image, double* width, double* height)
{
  OdDbRasterImageDefPtr def = definition(image, OdDb::kForRead);
  if (def.isNull())
    return false;
  // An image that is not yet in a drawing has no database; the units then come from GetKrDatabase.
  OdDbDatabase* database = image->database() != nullptr ? image->database() : GetKrDatabase();
  double perUnit = database != nullptr ? millimetresPerUnit(database->getINSUNITS()) : 0.0;
  // A definition without a resolution unit gives no real size in millimetres, so the drawing's
  // units are not used either.
  if (def->resolutionUnits() == 0)
    perUnit = 0.0;
  const OdGeVector2d pixels = def->size(), resolution = def->resolutionMMPerPixel();
  // For 300 by 150 pixels at 0.254 mm each, this is 76.2 by 38.1 mm. In a drawing in inches the
  // size is 3 by 1.5; without a unit it is 1 by 0.5, which keeps just the proportions.
  const double widthMM = pixels.x * resolution.x, heightMM = pixels.y * resolution.y;
  if (perUnit > 0)
    *width = widthMM / perUnit, *height = heightMM / perUnit;
  else
    *width = 1.0, *height = widthMM > 0 ? heightMM / widthMM : 0.0;
  // On true both sizes are finite and above zero, which lets get_ScaleImage divide by the width.
  // On false the outputs may already have been written.
  return *width > 0 && *height > 0 && std::isfinite(*width) && std::isfinite(*height);
}

int omReferenceImage_o::get_ScaleImage(double* out)
{
  if (out == nullptr)
    return 0;
  OdDbRasterImagePtr image = OdDbRasterImage::cast(GetEntityPtr(false).get());
  double width = 0, height = 0;
  if (image.isNull() || !naturalSize(image.get(), &width, &height))
    return 0;
  OdGePoint3d origin;
  OdGeVector3d u, v;
  image->getOrientation(origin, u, v);
  *out = u.length() / width;
  return 1;
}

int omReferenceImage_o::put_ScaleImage(double scale)
{
  if (!(scale > 0) || !std::isfinite(scale))
    return 0;
  return changeOrientation([&](OdDbRasterImage* image, OdGePoint3d&, OdGeVector3d& u, OdGeVector3d& v) {
    double width = 0, height = 0;
    if (!naturalSize(image, &width, &height) || u.isZeroLength() || v.isZeroLength())
      return false;
    // Both sides are set from the natural size, so an earlier uneven stretch is lost. Scale 2 on a
    // natural 3 by 1.5 gives 6 by 3.
    u = u.normal() * (width * scale);
    v = v.normal() * (height * scale);
    return true;
  });
}

int omReferenceImage_o::get_Rotation(double* out)
{
  return read(out, [](OdDbRasterImage* image) {
    OdGePoint3d origin;
    OdGeVector3d u, v;
    image->getOrientation(origin, u, v);
    // A u that points straight up or down has no direction in the XY plane, so the angle is given
    // as 0.
    if (std::hypot(u.x, u.y) <= 1e-10)
      return 0.0;
    const double angle = std::atan2(u.y, u.x);
    // atan2 answers from -pi to pi; negative angles move up a full turn, so u = (0, -1) gives
    // about 4.712 and not -1.571.
    return angle < 0 ? angle + kTwoPi : angle;
  });
}

int omReferenceImage_o::put_Rotation(double angle)
{
  if (!std::isfinite(angle))
    return 0;
  return changeOrientation([&](OdDbRasterImage*, OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) {
    // The turn is made in the picture's own plane, around its normal. If u and v are parallel or
    // one has no length, there is no normal and the change is refused.
    const OdGeVector3d axis = u.crossProduct(v);
    if (axis.isZeroLength())
      return false;
    const double current = std::atan2(u.y, u.x);
    // Only the difference to the present angle is applied: from pi/2 to pi is a quarter turn. The
    // origin is the pivot and stays where it is.
    const OdGeMatrix3d turn = OdGeMatrix3d::rotation(angle - current, axis, origin);
    u.transformBy(turn);
    v.transformBy(turn);
    return true;
  });
}

int omReferenceImage_o::GetPosition(double* x, double* y, double* z)
{
  if (x == nullptr || y == nullptr || z == nullptr)
    return 0;
  OdGePoint3d origin;
  // Read into a local first, so x, y and z are untouched on failure.
  if (read(&origin, [](OdDbRasterImage* image) {
        OdGePoint3d o;
        OdGeVector3d u, v;
        image->getOrientation(o, u, v);
        return o;
      }) == 0)
    return 0;
  *x = origin.x, *y = origin.y, *z = origin.z;
  return 1;
}

int omReferenceImage_o::SetPosition(double x, double y, double z)
{
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  return changeOrientation([&](OdDbRasterImage*, OdGePoint3d& origin, OdGeVector3d&, OdGeVector3d&) {
    origin.set(x, y, z);
    return true;
  });
}

int omReferenceImage_o::GetPath(QString* out)
{
  if (out == nullptr)
    return 0;
  OdDbRasterImagePtr image = OdDbRasterImage::cast(GetEntityPtr(true).get());
  OdDbRasterImageDefPtr def = image.isNull() ? OdDbRasterImageDefPtr() : definition(image.get(), OdDb::kForRead);
  if (def.isNull())
    return 0;
  *out = CKrString(def->sourceFileName()).toQString();
  return 1;
}

// The definition is changed directly (the image's own layer lock does not
// stop it); the new file's loading does not decide the result.
int omReferenceImage_o::SetPath(const QString& path)
{
  if (path.isEmpty())
    return 0;
  OdDbRasterImagePtr image = OdDbRasterImage::cast(GetEntityPtr(true).get());
  OdDbRasterImageDefPtr def = image.isNull() ? OdDbRasterImageDefPtr() : definition(image.get(), OdDb::kForWrite);
  if (def.isNull())
    return 0;
  try
  {
    // The old picture is dropped before the name changes, so that load reads the new file. The
    // definition may be shared, and other images that use it then show the new file too.
    if (def->isLoaded())
      def->unload(true);
    def->setSourceFileName(CKrString(path).toOdString());
    def->load(true);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omReferenceImage_o::Reload()
{
  OdDbRasterImagePtr image = OdDbRasterImage::cast(GetEntityPtr(true).get());
  OdDbRasterImageDefPtr def = image.isNull() ? OdDbRasterImageDefPtr() : definition(image.get(), OdDb::kForWrite);
  if (def.isNull())
    return 0;
  try
  {
    if (def->isLoaded())
      def->unload(true);
    // Here the load decides the result, unlike in SetPath.
    return def->load(true) == eOk ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omReferenceImage_o::Unload()
{
  OdDbRasterImagePtr image = OdDbRasterImage::cast(GetEntityPtr(true).get());
  OdDbRasterImageDefPtr def = image.isNull() ? OdDbRasterImageDefPtr() : definition(image.get(), OdDb::kForWrite);
  if (def.isNull())
    return 0;
  try
  {
    // A definition that is not loaded is already in the wanted state and counts as success.
    if (def->isLoaded())
      def->unload(true);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omReferenceImage_o::SetClipBoundary(const QList<double>& values)
{
  // The values are x, y pairs, so an odd count cannot be split into points.
  if (values.isEmpty() || values.size() % 2 != 0)
    return 0;
  for (double value : values)
    if (!std::isfinite(value))
      return 0;
  return changeResult([&](OdDbRasterImage* image) {
    const OdGeVector2d pixels = image->imageSize(false);
    OdGePoint2dArray points;
    // Fractions of the picture, with y counted from the bottom, become pixels with y counted from
    // the top, shifted by half a pixel. In a picture of 200 by 100 pixels, (0.25, 0.25) becomes
    // (49.5, 74.5), and the corner (0, 0) becomes (-0.5, 99.5).
    for (int i = 0; i < values.size(); i += 2)
      points.push_back(OdGePoint2d(values.at(i) * pixels.x - 0.5, (1.0 - values.at(i + 1)) * pixels.y - 0.5));
    // Two points are opposite corners of a rectangle; any other number goes to the kit as a
    // polygon.
    const OdDbRasterImage::ClipBoundaryType type =
        points.size() == 2 ? OdDbRasterImage::kRect : OdDbRasterImage::kPoly;
    const OdResult result = image->setClipBoundary(type, points);
    // Clipping is switched on only once the kit has taken the boundary, so a refused one leaves
    // the display settings alone.
    if (result == eOk)
    {
      image->setDisplayOpt(OdDbRasterImage::kClip, true);
      image->setClipped(true);
    }
    return result;
  });
}

int omReferenceImage_o::GetClipBoundary(QList<double>* values)
{
  // Filled before the caller's list is touched, so a failed read adds nothing to it.
  OdGePoint2dArray points;
  if (values == nullptr || read(&points, [](OdDbRasterImage* image) { return image->clipBoundary(); }) == 0)
    return 0;
  for (const OdGePoint2d& point : points)
    values->append(point.x), values->append(point.y);
  return 1;
}

int omReferenceImage_o::RemoveClipBoundary()
{
  return change([](OdDbRasterImage* image) { image->resetClipBoundary(); });
}
