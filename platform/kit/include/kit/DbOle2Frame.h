// A frame holding an object of another application, embedded in the drawing
// or linked to a file. The object's data is kept exactly as read (the
// chunks of groups 310), never interpreted.
//
// The frame is a rectangle of four world corners; files carry the
// upper-left and lower-right ones, so a frame read from a file is upright
// in its plane (the other two corners are made from those).
#pragma once

#include <kit/DbEntity.h>

#include <vector>

// Four corners of a rectangle.
struct OdRectangle3d
{
  OdGePoint3d upLeft, upRight, lowLeft, lowRight;
};

class KIT_EXPORT OdDbOle2Frame : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbOle2Frame);

public:
  enum Type { kUnknown = 0, kLink = 1, kEmbedded = 2, kStatic = 3 };
  // A whole number: a file may hold a quality outside the three names, which is kept.
  enum PlotQuality : int { kMonochrome = 0, kLowGraphics = 1, kHighGraphics = 2 };

  void position(OdRectangle3d& rect) const;
  void setPosition(const OdRectangle3d& rect);
  // The lower-left corner.
  OdGePoint3d getLocation() const;

  // The lengths of the top and left edges. The setters keep the upper-left
  // corner; a size that is not positive raises eInvalidInput. With the
  // aspect locked, the other size follows.
  double wcsWidth() const;
  void setWcsWidth(double width);
  double wcsHeight() const;
  void setWcsHeight(double height);
  // The sizes against those the frame had when its data was set or read.
  double scaleWidth() const;
  void setScaleWidth(double scale);
  double scaleHeight() const;
  void setScaleHeight(double scale);
  bool lockAspect() const;
  void setLockAspect(bool lock);

  Type getType() const;
  void setType(Type type);
  // The name of the object's application type ("Paintbrush Picture").
  OdString getUserType() const;
  void setUserType(const OdString& userType);
  // The file of a linked object.
  OdString getLinkPath() const;
  void setLinkPath(const OdString& path);
  PlotQuality outputQuality() const;
  void setOutputQuality(PlotQuality quality);
  // The frame lies in paper space (group 72).
  bool isPaperSpaceFrame() const;

  // The object's data, all chunks joined; setting it splits it into chunks
  // and takes the current sizes as the unscaled ones.
  OdBinaryData data() const;
  void setData(const OdBinaryData& data);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbOle2Frame();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

private:
  OdRectangle3d m_rect;
  double m_baseWidth = 0.0, m_baseHeight = 0.0;
  OdInt16 m_version = 2;
  OdInt16 m_type = kEmbedded;
  OdInt16 m_quality = kLowGraphics;
  bool m_paperSpace = false;
  bool m_lockAspect = true;
  OdString m_userType, m_linkPath;
  std::vector<OdBinaryData> m_chunks;
};
typedef OdSmartPtr<OdDbOle2Frame> OdDbOle2FramePtr;
