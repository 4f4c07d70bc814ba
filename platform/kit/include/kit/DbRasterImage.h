// A raster image: a picture (through its definition) placed in the drawing
// by the corner at its origin and two vectors, u along the bottom edge and v
// up the left edge; their lengths are the picture's width and height.
//
// The clip boundary is in pixel coordinates of the picture: the corners of
// the whole picture are (-0.5, -0.5) at the top left and (width - 0.5,
// height - 0.5) at the bottom right, y growing downwards. A rectangular
// boundary keeps two opposite corners, a polygonal one its closed vertex
// list (the first vertex repeated at the end).
#pragma once

#include <kit/DbEntity.h>
#include <kit/GePoint2d.h>
#include <kit/GeVector2d.h>

class KIT_EXPORT OdDbRasterImage : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbRasterImage);

public:
  enum ClipBoundaryType { kInvalid = 0, kRect = 1, kPoly = 2 };
  enum ImageDisplayOpt { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };

  // The definition shown; attaching one takes its size in pixels. An image
  // that had a size keeps its width and height in the drawing; one that had
  // none (so that its vectors were those of one pixel) keeps the size of a
  // pixel and grows to the picture's size.
  OdDbObjectId imageDefId() const;
  void setImageDefId(const OdDbObjectId& imageDefId);
  // The definition reactor the image owns (IMAGEDEF_REACTOR).
  OdDbObjectId reactorId() const;
  void setReactorId(const OdDbObjectId& reactorId);

  // Zero or parallel vectors give false and change nothing.
  bool setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v);
  void getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const;

  // The size in pixels: the definition's unless the cached value is asked
  // for or the definition cannot be opened.
  OdGeVector2d imageSize(bool getCachedValue = false) const;
  // A new size in pixels; the width and height in the drawing stay.
  void setImageSize(const OdGeVector2d& size);

  // eInvalidInput for fewer than two points (rectangles), three (polygons)
  // or another type.
  OdResult setClipBoundary(ClipBoundaryType type, const OdGePoint2dArray& points);
  // The rectangle of the whole picture.
  void resetClipBoundary();
  const OdGePoint2dArray& clipBoundary() const;
  ClipBoundaryType clipBoundaryType() const;
  // Whether the clip boundary applies (group 280).
  bool isClipped() const;
  void setClipped(bool clipped);
  // Keep what lies outside the boundary instead (group 290).
  bool isClipInverted() const;
  void setClipInverted(bool inverted);

  bool isSetDisplayOpt(ImageDisplayOpt option) const;
  void setDisplayOpt(ImageDisplayOpt option, bool value);

  // Picture adjustments, 0 to 100 (eInvalidInput otherwise).
  OdInt8 brightness() const;
  OdResult setBrightness(OdInt8 value);
  OdInt8 contrast() const;
  OdResult setContrast(OdInt8 value);
  OdInt8 fade() const;
  OdResult setFade(OdInt8 value);

  // The world points of the clip boundary (closed), or of the picture's
  // frame when it is not clipped.
  void getVertices(OdGePoint3dArray& vertices) const;
  // A point of the picture in pixel coordinates, in the world.
  OdGePoint3d pixelToWorld(const OdGePoint2d& pixel) const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbRasterImage();
  // The marker the class's fields are filed under.
  virtual const OdChar* fieldsMarker() const;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  // The boundary's edges as lines.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;

private:
  double widthPixels() const;
  double heightPixels() const;

  OdInt32 m_version = 0;
  OdGePoint3d m_origin;
  OdGeVector3d m_uPixel = OdGeVector3d::kXAxis; // one pixel along the bottom
  OdGeVector3d m_vPixel = OdGeVector3d::kYAxis; // one pixel up the side
  OdGeVector2d m_size;                          // pixels; zero until known
  OdDbHardPointerId m_defId;
  OdDbHardOwnershipId m_reactorId;
  OdInt16 m_display = kShow | kShowUnAligned;
  bool m_clipped = false;
  OdInt8 m_brightness = 50;
  OdInt8 m_contrast = 50;
  OdInt8 m_fade = 0;
  bool m_hasClipMode = false;
  bool m_clipInverted = false;
  bool m_clipModeLast = false;  // filed after the boundary
  OdInt16 m_clipType = kRect;
  OdGePoint2dArray m_clip;
};
typedef OdSmartPtr<OdDbRasterImage> OdDbRasterImagePtr;

// An area that hides what lies behind it: a raster image without a picture
// whose clip boundary is the area, in a frame of one pixel.
class KIT_EXPORT OdDbWipeout : public OdDbRasterImage
{
  ODDB_DECLARE_MEMBERS(OdDbWipeout);

protected:
  OdDbWipeout();
  const OdChar* fieldsMarker() const override;
};
typedef OdSmartPtr<OdDbWipeout> OdDbWipeoutPtr;
