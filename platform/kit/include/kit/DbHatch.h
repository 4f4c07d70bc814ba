// A hatch: an area bounded by loops in the plane of its normal at its
// elevation, filled with a pattern of lines, a solid colour or a gradient.
//
// Loops. A loop is either a polyline (vertices with bulges, in the hatch's
// plane coordinates) or a chain of edges: line segments, circular arcs,
// elliptical arcs and splines (OdGeLineSeg2d, OdGeCircArc2d, OdGeEllipArc2d,
// OdGeNurbCurve2d). The hatch keeps copies of the curves it is given; the
// curves that getLoopAt hands out belong to the hatch and stay valid until
// the hatch next changes. Each loop may name the objects it was made from
// (its source boundary objects).
//
// Pattern. The definition lines are kept as the hatch draws them: scaled by
// the pattern scale, turned by the pattern angle and based at the origin
// point, with each line's offset in the plane's axes. Changing the angle,
// scale, origin or (for user-defined patterns) spacing and double flag
// changes the lines to match. setPattern by name asks the kit's pattern
// manager (odDbHatchPatternManager) for the lines.
//
// Area. The loops' areas, with the islands the hatch style leaves empty
// taken away: normal (odd parity) alternates fill and hole by nesting
// depth, outer fills only the outermost loops less the loops directly
// inside them, ignore fills the outermost loops whole.
#pragma once

#include <kit/CmColor.h>
#include <kit/DbEntity.h>
#include <kit/GeCurve2d.h>
#include <kit/HatchPatternManager.h>

#include <memory>
#include <vector>

typedef OdArray<OdCmColor> OdCmColorArray;

class KIT_EXPORT OdDbHatch : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbHatch);

public:
  enum HatchLoopType
  {
    kDefault = 0,
    kExternal = 1,
    kPolyline = 2,
    kDerived = 4,
    kTextbox = 8,
    kOutermost = 0x10,
    kNotClosed = 0x20,
    kSelfIntersecting = 0x40,
    kTextIsland = 0x80,
    kDuplicate = 0x100
  };
  enum HatchEdgeType { kLine = 1, kCirArc = 2, kEllArc = 3, kSpline = 4 };
  enum HatchPatternType
  {
    kUserDefined = OdHatchPatternKind::kUserDefined,
    kPreDefined = OdHatchPatternKind::kPreDefined,
    kCustomDefined = OdHatchPatternKind::kCustomDefined
  };
  enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
  enum HatchObjectType { kHatchObject = 0, kGradientObject = 1 };
  enum GradientPatternType { kPreDefinedGradient = 0, kUserDefinedGradient = 1 };
  typedef OdArray<OdGeCurve2d*> EdgeArray;

  ~OdDbHatch() override;

  // Plane.
  double elevation() const;
  void setElevation(double elevation);
  OdGeVector3d normal() const;
  // A zero vector raises eInvalidInput.
  void setNormal(const OdGeVector3d& normal);

  // Loops. Indices outside the loops raise eInvalidIndex.
  int numLoops() const;
  // The loop's type bits; a polyline loop that is not closed has kNotClosed.
  OdInt32 loopTypeAt(int loopIndex) const;
  // An edge loop's curves (eNotApplicable for a polyline loop).
  void getLoopAt(int loopIndex, EdgeArray& edges) const;
  void getLoopAt(int loopIndex, OdInt32& loopType, EdgeArray& edges) const;
  // A polyline loop's vertices and bulges (eNotApplicable for an edge loop).
  void getLoopAt(int loopIndex, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const;
  void getLoopAt(int loopIndex, OdInt32& loopType, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const;
  // An edge loop from copies of the curves: line segments, circular and
  // elliptical arcs and NURBS curves; no curves or other curves (unbounded
  // lines, rays) raise eInvalidInput and add nothing.
  void appendLoop(OdInt32 loopType, const EdgeArray& edges);
  // A polyline loop of two vertices or more; the bulges may be empty (all
  // straight), else one per vertex (eInvalidInput otherwise). kPolyline is
  // added; kNotClosed makes it an open polyline.
  void appendLoop(OdInt32 loopType, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges);
  // A loop from the boundary entities (lines, arcs, circles, ellipses,
  // splines, light-weight polylines; other entities give the rectangle of
  // their extents, as for text boxes), projected into the hatch's plane. A
  // single closed polyline or circle gives a closed loop of its own. The ids
  // become the loop's source objects. Objects that cannot be opened or give
  // no geometry raise eInvalidInput and add nothing.
  void appendLoop(OdInt32 loopType, const OdDbObjectIdArray& dbObjIds);
  void insertLoopAt(int loopIndex, OdInt32 loopType, const EdgeArray& edges);
  void insertLoopAt(int loopIndex, OdInt32 loopType, const OdGePoint2dArray& vertices,
                    const OdGeDoubleArray& bulges);
  void removeLoopAt(int loopIndex);

  // Associativity and source boundary objects.
  bool associative() const;
  void setAssociative(bool associative);
  void getAssocObjIdsAt(int loopIndex, OdDbObjectIdArray& ids) const;
  void setAssocObjIdsAt(int loopIndex, const OdDbObjectIdArray& ids);
  void getAssocObjIds(OdDbObjectIdArray& ids) const;
  void removeAssocObjIds();

  HatchStyle hatchStyle() const;
  // Values outside the style raise eInvalidInput.
  void setHatchStyle(HatchStyle style);

  // Pattern.
  HatchPatternType patternType() const;
  OdString patternName() const;
  double patternAngle() const;
  double patternScale() const;
  double patternSpace() const;
  bool patternDouble() const;
  // User-defined: parallel lines at the pattern space (crossed when double)
  // and the name as given. Predefined and custom: the definition from the
  // kit's pattern manager (its error code raised when it has none); the
  // predefined "SOLID" makes a solid fill.
  void setPattern(HatchPatternType patType, const OdString& patName);
  // The given definition, scaled, turned and based at basePoint.
  void setPattern(HatchPatternType patType, const OdString& patName, double angle, double scale,
                  const OdHatchPattern& pattern, const OdGePoint2d& basePoint = OdGePoint2d::kOrigin);
  void setPatternAngle(double angle);
  // Scale and space must be positive (eInvalidInput otherwise).
  void setPatternScale(double scale);
  void setPatternSpace(double space);
  void setPatternDouble(bool isDouble);
  int numPatternDefinitions() const;
  void getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                              double& offsetY, OdGeDoubleArray& dashes) const;
  // The pattern as the hatch draws it.
  OdHatchPattern getPattern() const;
  // Where the pattern is based; moving it moves every line.
  OdGePoint2d originPoint() const;
  void setOriginPoint(const OdGePoint2d& origin);
  bool isSolidFill() const;
  // The size of a display pixel that the fill was computed for (group 47).
  double pixelSize() const;
  void setPixelSize(double size);

  // Seed points (in plane coordinates).
  int numSeedPoints() const;
  OdGePoint2d getSeedPointAt(int index) const;
  void setSeedPointAt(int index, const OdGePoint2d& point);
  void appendSeedPoint(const OdGePoint2d& point);
  void removeSeedPointAt(int index);

  // Gradient.
  HatchObjectType hatchObjectType() const;
  void setHatchObjectType(HatchObjectType type);
  bool isGradient() const;
  GradientPatternType gradientType() const;
  OdString gradientName() const;
  void setGradient(GradientPatternType gradType, const OdString& gradName);
  double gradientAngle() const;
  void setGradientAngle(double angle);
  double gradientShift() const;
  void setGradientShift(double shift);
  // One colour (tinted) or two.
  bool getGradientOneColorMode() const;
  void setGradientOneColorMode(bool oneColorMode);
  double getShadeTintValue() const;
  void setShadeTintValue(double value);
  // The colours and the positions (0 to 1) they stand at.
  void getGradientColors(OdCmColorArray& colors, OdGeDoubleArray& values) const;
  // count colours from the arrays (values may be null: evenly spread).
  void setGradientColors(unsigned int count, const OdCmColor* colors, const double* values);

  // Pattern evaluation: the dash segments of the pattern's lines inside the
  // filled area (the loops, islands left empty by the hatch style), in plane
  // coordinates; dots are segments of no length. A solid fill has none.
  // Counting stops after kMaxHatchLines segments (numHatchLines then gives
  // kMaxHatchLines + 1), so that a pattern too dense for its area is told
  // quickly; getHatchLinesData raises eInvalidInput for such a pattern.
  enum { kMaxHatchLines = 10000000 };
  int numHatchLines() const;
  void getHatchLineDataAt(int index, OdGePoint2d& startPt, OdGePoint2d& endPt) const;
  void getHatchLinesData(OdGePoint2dArray& startPts, OdGePoint2dArray& endPts) const;

  // The filled area; eDegenerateGeometry when a loop has no usable geometry.
  OdResult getArea(double& area) const;
  // The area of one loop, without regard to islands.
  OdResult getLoopArea(int loopIndex, double& area) const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

  // Notices from the source objects of an associative hatch (the hatch is
  // their persistent reactor). A modified source goes to the hatch watcher
  // registered with the class (nothing happens without one); an erased
  // source ends the associativity. Undo and redo bring the hatch back with
  // its sources, so their notices are not followed then.
  void modified(const OdDbObject* pObject) override;
  void erased(const OdDbObject* pObject, bool erasing = true) override;

protected:
  OdDbHatch();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  // The boundary: the lines and arcs of the polyline loops and of the line
  // and circular-arc edges of the edge loops, in the hatch's plane with its
  // properties (other edges are left out). eNotApplicable without any.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;

public:
  struct Impl;

private:
  std::unique_ptr<Impl> m_pImpl;
};
typedef OdSmartPtr<OdDbHatch> OdDbHatchPtr;

// Makes the hatch, region, raster image and wipeout classes (and the hatch
// pattern manager's) known to the class dictionary.
KIT_EXPORT void odDbInitHatchClasses();
