// The wrapper of a reference image (type code 13): a raster image entity
// that shows an image file through its image definition. Geometry is the
// image's orientation: the origin, the width vector u and the height vector v.
#pragma once

#include "object/omFillEntity.h"
#include "omReferenceImage_f.h"
#include "omReferenceImage_u.h"

#include <kit/DbRasterImage.h>
#include <kit/DbRasterImageDef.h>

class omReferenceImage_o : public omReferenceImage_f<omFillEntity<omReferenceImage_u, OdDbRasterImage>>
{
public:
  omReferenceImage_o(omObject* parent, const OdDbObjectId& id);
  omReferenceImage_o(omObject* parent, const OdSmartPtr<OdDbRasterImage>& image);

  using omFillEntity::get_Transparency;
  using omFillEntity::put_Transparency;

  // Brightness, contrast and fade from 0 to 100.
  int put_Brightness(long value) override;
  int put_Contrast(long value) override;
  int put_Fade(long value) override;
  // Height and width keep the aspect ratio; either must be above 0.
  int get_Height(double* out) override;
  int put_Height(double height) override;
  int get_Width(double* out) override;
  int put_Width(double width) override;
  // The width over the picture's natural width in the drawing's insertion units.
  int get_ScaleImage(double* out) override;
  int put_ScaleImage(double scale) override;
  // Radians counter-clockwise from the X axis, in [0, 2 pi); setting is absolute.
  int get_Rotation(double* out) override;
  int put_Rotation(double angle) override;
  int get_ShowClipped(bool* out) override { return getDisplay(OdDbRasterImage::kClip, out); }
  int put_ShowClipped(bool on) override { return setDisplay(OdDbRasterImage::kClip, on); }
  int get_ShowImage(bool* out) override { return getDisplay(OdDbRasterImage::kShow, out); }
  int put_ShowImage(bool on) override { return setDisplay(OdDbRasterImage::kShow, on); }
  // The transparent-background flag.
  int get_Transparency(bool* out) override { return getDisplay(OdDbRasterImage::kTransparent, out); }
  int put_Transparency(bool on) override { return setDisplay(OdDbRasterImage::kTransparent, on); }
  int GetPosition(double* x, double* y, double* z) override;
  int SetPosition(double x, double y, double z) override;
  int GetPath(QString* out) override;
  int SetPath(const QString& path) override;
  int Reload() override;
  int Unload() override;
  // Fractions of the width and height from the lower-left corner in (0 to 1
  // span the picture), the kit's pixel points out (the picture from (-0.5,
  // -0.5) at its upper-left corner, y downwards).
  int SetClipBoundary(const QList<double>& values) override;
  int GetClipBoundary(QList<double>* values) override;
  int RemoveClipBoundary() override;

private:
  int getDisplay(OdDbRasterImage::ImageDisplayOpt option, bool* out);
  int setDisplay(OdDbRasterImage::ImageDisplayOpt option, bool on);
  int putAdjustment(long value, OdResult (OdDbRasterImage::*setter)(OdInt8));
  template <class Change>
  int changeOrientation(Change apply);
  // The image's natural width and height in drawing units (false without a definition).
  bool naturalSize(OdDbRasterImage* image, double* width, double* height);
  // The definition of the image opened in mode, or null.
  OdDbRasterImageDefPtr definition(OdDbRasterImage* image, OdDb::OpenMode mode);
};
