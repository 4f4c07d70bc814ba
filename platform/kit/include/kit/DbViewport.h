// A viewport of a paper space layout: a window on the sheet (centre, width
// and height in paper units) that shows the model from a view (target,
// direction, twist, lens, clipping) at a scale, with its own frozen layers
// and coordinate system.
//
// The scale is the sheet's height over the view's height: a standard scale
// sets the view's height from the viewport's; a scale read from a file is
// taken as the first standard scale of that factor, else as custom.
//
// Release 12 files keep everything but the centre, size, status and number
// in the "ACAD" extended data ("MVIEW"); the R12 filing reads and writes it
// there (frozen layers by name) and keeps any other extended data as such.
#pragma once

#include <kit/AbstractViewPE.h>

#include <kit/DbEntity.h>
#include <kit/DbObjectIterator.h>
#include <kit/GePoint2d.h>
#include <kit/GeVector2d.h>

#include <vector>

class KIT_EXPORT OdDbViewport : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbViewport);

public:
  enum StandardScaleType
  {
    kScaleToFit = 0, kCustomScale = 1, k1_1 = 2, k1_2 = 3, k1_4 = 4, k1_5 = 5, k1_8 = 6, k1_10 = 7,
    k1_16 = 8, k1_20 = 9, k1_30 = 10, k1_40 = 11, k1_50 = 12, k1_100 = 13, k2_1 = 14, k4_1 = 15,
    k8_1 = 16, k10_1 = 17, k100_1 = 18, k1_128in_1ft = 19, k1_64in_1ft = 20, k1_32in_1ft = 21,
    k1_16in_1ft = 22, k3_32in_1ft = 23, k1_8in_1ft = 24, k3_16in_1ft = 25, k1_4in_1ft = 26,
    k3_8in_1ft = 27, k1_2in_1ft = 28, k3_4in_1ft = 29, k1in_1ft = 30, k1and1_2in_1ft = 31, k3in_1ft = 32,
    k6in_1ft = 33, k1ft_1ft = 34
  };
  enum ShadePlotType
  {
    kAsDisplayed = 0, kWireframe = 1, kHidden = 2, kRendered = 3, kVisualStyle = 4, kRenderPreset = 5
  };

  // The viewport on the sheet.
  OdGePoint3d centerPoint() const;
  void setCenterPoint(const OdGePoint3d& point);
  // Not positive (or not finite) raises eInvalidInput. A new height keeps
  // the scale (the view's height follows).
  double width() const;
  void setWidth(double width);
  double height() const;
  void setHeight(double height);
  // The viewport's number in its layout (1 is the sheet's own viewport).
  OdInt16 number() const;
  // The number a viewport made by the program is filed with.
  void setNumber(OdInt16 number);
  // On and off; an off viewport files status 0.
  bool isOn() const;
  void setOn();
  void setOff();
  // The viewport's place in the layout's order of activity (group 68, 1 the
  // active one); 0 when off.
  OdInt16 status() const;

  // The view.
  OdGePoint2d viewCenter() const;
  void setViewCenter(const OdGePoint2d& point);
  // The height of the model shown, in model units; not positive raises eInvalidInput.
  double viewHeight() const;
  void setViewHeight(double height);
  OdGePoint3d viewTarget() const;
  void setViewTarget(const OdGePoint3d& target);
  // From the target towards the camera (its length kept); a zero vector
  // raises eInvalidInput.
  OdGeVector3d viewDirection() const;
  void setViewDirection(const OdGeVector3d& direction);
  double twistAngle() const;
  void setTwistAngle(double angle);
  double lensLength() const;
  void setLensLength(double length);
  bool isPerspectiveOn() const;
  void setPerspectiveOn();
  void setPerspectiveOff();
  double frontClipDistance() const;
  void setFrontClipDistance(double distance);
  double backClipDistance() const;
  void setBackClipDistance(double distance);
  bool isFrontClipOn() const;
  void setFrontClipOn();
  void setFrontClipOff();
  bool isBackClipOn() const;
  void setBackClipOn();
  void setBackClipOff();
  bool isFrontClipAtEyeOn() const;
  void setFrontClipAtEyeOn();
  void setFrontClipAtEyeOff();

  // Display locking: the view does not change with zooms inside.
  bool isLocked() const;
  void setLocked();
  void setUnlocked();
  bool isHiddenLinesRemoved() const;
  void showHiddenLines();
  void removeHiddenLines();
  bool isUcsFollowModeOn() const;
  bool isUcsIconVisible() const;
  void setUcsIconVisible();
  void setUcsIconInvisible();
  bool isUcsIconAtOrigin() const;
  bool isFastZoomOn() const;
  bool isSnapOn() const;
  void setSnapOn();
  void setSnapOff();
  bool isGridOn() const;
  void setGridOn();
  void setGridOff();
  OdUInt16 circleSides() const;
  void setCircleSides(OdUInt16 sides);
  OdGePoint2d snapBasePoint() const;
  OdGeVector2d snapIncrement() const;
  double snapAngle() const;
  OdGeVector2d gridIncrement() const;
  // The status bits as filed (group 90).
  OdInt32 statusFlags() const;

  // Clipping by an entity (a closed curve or region on the sheet).
  OdDbObjectId nonRectClipEntityId() const;
  void setNonRectClipEntityId(const OdDbObjectId& entityId);
  bool isNonRectClipOn() const;
  void setNonRectClipOn();
  void setNonRectClipOff();

  // Layers frozen in this viewport only (soft references to layer records).
  void freezeLayersInViewport(const OdDbObjectIdArray& layerIds);
  void thawLayersInViewport(const OdDbObjectIdArray& layerIds);
  void thawAllLayersInViewport();
  bool isLayerFrozenInViewport(const OdDbObjectId& layerId) const;
  void getFrozenLayerList(OdDbObjectIdArray& layerIds) const;

  // The coordinate system of the viewport.
  bool isUcsSavedWithViewport() const;
  void setUcsPerViewport(bool saved);
  void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
  // Axes that are zero or parallel raise eInvalidInput.
  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  double elevation() const;
  void setElevation(double elevation);
  OdDbObjectId ucsName() const;
  void setUcsName(const OdDbObjectId& ucsId);

  // Scale.
  StandardScaleType standardScale() const;
  // kScaleToFit and kCustomScale only record the kind; another value outside
  // the enumeration raises eInvalidInput.
  void setStandardScale(StandardScaleType scale);
  double customScale() const;
  // Not positive (or not finite) raises eInvalidInput.
  void setCustomScale(double scale);
  // The factor of a standard scale (paper over model), 0 for the two kinds.
  static double standardScaleFactor(StandardScaleType scale);

  // Plotting and shading.
  ShadePlotType shadePlot() const;
  // A value outside the enumeration raises eInvalidInput.
  void setShadePlot(ShadePlotType type);
  OdDbObjectId shadePlotId() const;
  void setShadePlotId(const OdDbObjectId& id);
  OdString plotStyleSheet() const;
  void setPlotStyleSheet(const OdString& name);
  OdUInt8 renderMode() const;
  void setRenderMode(OdUInt8 mode);
  OdDbObjectId visualStyle() const;
  void setVisualStyle(const OdDbObjectId& visualStyleId);
  OdDbObjectId background() const;
  void setBackground(const OdDbObjectId& backgroundId);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dxfInFields_R12(OdDbDxfFiler* pFiler) override;
  void dxfOutFields_R12(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbViewport();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

private:
  void setFlag(OdInt32 bit, bool on);
  bool flag(OdInt32 bit) const { return (m_flags & bit) != 0; }
  void deriveStandardScale();
  void reset();
  void readMview(const OdResBuf* pRb);
  void resolveFrozenNames() const;

  OdGePoint3d m_center;
  double m_width = 1.0, m_height = 1.0;
  OdInt16 m_status = 1, m_number = 0;
  OdGePoint2d m_viewCenter, m_snapBase;
  OdGeVector2d m_snapIncrement = OdGeVector2d(0.5, 0.5), m_gridIncrement = OdGeVector2d(0.5, 0.5);
  OdGeVector3d m_direction = OdGeVector3d::kZAxis;
  OdGePoint3d m_target;
  double m_lens = 50.0, m_front = 0.0, m_back = 0.0, m_viewHeight = 1.0, m_snapAngle = 0.0, m_twist = 0.0;
  OdInt16 m_circleSides = 1000;
  mutable OdDbObjectIdArray m_frozen;
  mutable std::vector<OdString> m_frozenNames; // read from R12, until a layer table resolves them
  OdInt32 m_flags = 32768 | 32 | 64;
  OdDbObjectId m_clipId;
  OdString m_plotStyleSheet;
  OdUInt8 m_renderMode = 0;
  bool m_ucsPerViewport = true;
  OdInt16 m_ucsIcon = 0;
  OdGePoint3d m_ucsOrigin;
  OdGeVector3d m_ucsX = OdGeVector3d::kXAxis, m_ucsY = OdGeVector3d::kYAxis;
  OdDbObjectId m_ucsName, m_ucsBase;
  OdInt16 m_orthoType = 0;
  double m_elevation = 0.0;
  OdInt16 m_shadePlot = kAsDisplayed;
  OdInt16 m_majorGrid = 5;
  OdDbObjectId m_background, m_shadePlotId, m_visualStyle;
  OdUInt8 m_scaleType = kCustomScale;
};
typedef OdSmartPtr<OdDbViewport> OdDbViewportPtr;

// The view data of a viewport entity or a view table record, as a protocol
// extension of their classes: the view protocol (whose camera it shares)
// with the twist by its own name and a setView of the camera alone. The kit
// attaches its own to OdDbViewport, OdDbViewportTableRecord and
// OdDbViewTableRecord when it starts; a host may replace it, and one object
// may serve as both protocols. The base answers for the kit's classes and
// eNotApplicable (through OdError) for other objects.
class KIT_EXPORT OdDbAbstractViewportData : public OdAbstractViewPE
{
  ODRX_DECLARE_MEMBERS(OdDbAbstractViewportData);

public:
  virtual double twist(const OdRxObject* pViewport) const;
  using OdAbstractViewPE::setView;
  virtual void setView(OdRxObject* pViewport, const OdGePoint3d& target, const OdGeVector3d& direction,
                       double twist) const;
};
typedef OdSmartPtr<OdDbAbstractViewportData> OdDbAbstractViewportDataPtr;

// The viewports of a layout's block (a block table record id, or the
// layout's own id) in their order of activity: those that are on by their
// status (1 first), then the others in the block's order. eInvalidInput
// when the id opens as neither.
KIT_EXPORT OdDbObjectIteratorPtr oddbNewViewportsActivityIterator(const OdDbObjectId& layoutOrBlockId);

// Registers the classes of this layer (tables, viewports, multilines,
// shapes, embedded-object frames, meshes) and attaches the kit's viewport
// data extension.
KIT_EXPORT void odDbInitComplexEntityClasses();
