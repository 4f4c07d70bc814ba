// Dimensions: the common part of every kind. A dimension is defined by its
// points (world coordinates) and drawn by an anonymous block ("*D<n>") that
// recomputeDimBlock builds from those points and the dimension variables.
//
// Dimension variables. Each one reads the entity's own override (the "ACAD"
// extended data list "DSTYLE", as files carry it), else the value of the
// dimension's style record, else the kit's default; a setter writes the
// override. getDimstyleData / setDimstyleData move all of them at once.
//
// The style (group 3) and the block (group 2) are records of the database; a
// dimension read from a file before they are resolved keeps the names and
// finds the records by name when asked.
#pragma once

#include <kit/DbDimStyleTable.h>
#include <kit/DbEntity.h>
#include <kit/DbMText.h>

class OdDbDimGraphics;

class KIT_EXPORT OdDbDimension : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbDimension);

public:
  // The kind in group 70 (low bits) and its flags.
  enum DimensionType
  {
    kRotated = 0, kAligned = 1, kAngular2Line = 2, kDiameter = 3, kRadius = 4, kAngular3Point = 5, kOrdinate = 6,
    kTypeMask = 7, kBlockReferenced = 32, kOrdinateX = 64, kUserTextPosition = 128
  };

  // Text.
  OdGePoint3d textPosition() const;
  // Places the text there (and uses that place from then on).
  void setTextPosition(const OdGePoint3d& position);
  bool isUsingDefaultTextPosition() const;
  void useDefaultTextPosition();
  void useSetTextPosition();
  double textRotation() const;
  void setTextRotation(double angle);
  double horizontalRotation() const;
  void setHorizontalRotation(double angle);
  // "" or "<>" shows the measurement; "<>" inside a text is replaced by it;
  // a single space shows no text.
  OdString dimensionText() const;
  void setDimensionText(const OdString& text);
  // The text the block shows for the current measurement.
  OdString formattedMeasurement() const;
  OdDbMText::AttachmentPoint textAttachment() const;
  void setTextAttachment(OdDbMText::AttachmentPoint attachment);
  OdDb::LineSpacingStyle textLineSpacingStyle() const;
  void setTextLineSpacingStyle(OdDb::LineSpacingStyle style);
  double textLineSpacingFactor() const;
  // Raises eInvalidInput outside 0.25 to 4.
  void setTextLineSpacingFactor(double factor);

  // What the dimension measures (drawing units, or radians for angles).
  double measurement() const;

  // Style: the record's id (found by the name read while no id is set).
  // Setting the record of the name read keeps the block the file gave.
  OdDbObjectId dimensionStyle() const;
  void setDimensionStyle(const OdDbObjectId& styleId);
  // By name through the database's table: eKeyNotFound, eNoDatabase.
  OdResult setDimensionStyle(const OdString& styleName);
  OdString dimensionStyleName() const;

  // The plane: a unit normal and the elevation along it, through the
  // definition point (group 10); the other points are drawn on it. Setting
  // the elevation moves that point and the text along the normal.
  OdGeVector3d normal() const;
  // A zero vector raises eInvalidInput.
  void setNormal(const OdGeVector3d& normal);
  double elevation() const;
  void setElevation(double elevation);

  bool flipArrow1() const;
  void setFlipArrow1(bool flip);
  bool flipArrow2() const;
  void setFlipArrow2(bool flip);

  // The block that draws the dimension, and the point it is inserted at (group 12).
  OdDbObjectId dimBlockId() const;
  OdString dimBlockName() const;
  // A null id lets the next recompute make a new block.
  void setDimBlockId(const OdDbObjectId& blockId, bool singleReferenced = false);
  OdGePoint3d dimBlockPosition() const;
  void setDimBlockPosition(const OdGePoint3d& position);
  // Rebuilds the block's entities (making the block when there is none). A
  // dimension in no database has no block; its graphics are made when it
  // is exploded.
  void recomputeDimBlock(bool forceUpdate = true);

  bool isConstraintObject() const;
  bool isConstraintObject(bool& hasExpression, bool& isReferenceConstraint) const;

  // Per-entity dimension variables (see above).
#define ODDB_DIMENSION_VAR_DECLARE(Suffix, getter, Type, code, dflt, name) \
  Type getter() const;                                                     \
  void set##Suffix(const Type& value);
  ODDB_DIMSTYLE_VARS(ODDB_DIMENSION_VAR_DECLARE)
#undef ODDB_DIMENSION_VAR_DECLARE
  // The values in effect copied into a record (of no database, say).
  void getDimstyleData(OdDbDimStyleTableRecord* pRecord) const;
  // Overrides for the values of the record that differ from the style's;
  // the others lose their overrides.
  void setDimstyleData(const OdDbDimStyleTableRecord* pRecord);
  void setDimstyleData(const OdDbObjectId& recordId);
  // Drops every override.
  void removeDimstyleOverrides();

  // The class of a DIMENSION of a file: by the subclass marker that follows
  // AcDbDimension (AcDbAlignedDimension is also the rotated one's, told by
  // the type), else by the type of group 70 (release 12). Null when neither names one.
  static OdRxClass* classForDxf(const OdString& subclassMarker, OdInt16 dimTypeFlags);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dxfInFields_R12(OdDbDxfFiler* pFiler) override;
  void dxfOutFields_R12(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbDimension();
  // The kind's code of group 70.
  virtual OdInt16 dimensionType() const = 0;
  virtual double subMeasurement() const = 0;
  // The measured value as text (before the dimension's own text and DIMPOST).
  virtual OdString subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const;
  // The lines, arrows and text of the kind, in world coordinates.
  virtual void subBuildGraphics(OdDbDimGraphics& g) const = 0;
  // The points of the kind, moved.
  virtual void subTransformPoints(const OdGeMatrix3d& xform) = 0;
  // The kind's own groups: file and memory forms after their marker, and the
  // release 12 forms (no markers, read one group at a time).
  virtual OdResult kindFieldsIn(OdDbDxfFiler* pFiler) = 0;
  virtual void kindFieldsOut(OdDbDxfFiler* pFiler) const = 0;
  virtual bool kindGroupInR12(OdDbDxfFiler* pFiler, int code) = 0;
  virtual void kindFieldsOutR12(OdDbDxfFiler* pFiler) const = 0;

  // The definition point of group 10 (each kind gives it its meaning).
  OdGePoint3d defPoint() const;
  void setDefPoint(const OdGePoint3d& point);
  // The flags of group 70 (without the kind).
  OdInt16 dimensionFlags() const;
  void setDimensionFlag(OdInt16 flag, bool on);
  // A setter of the kind's points calls it: the cached measurement follows
  // and the block is rebuilt when the dimension closes.
  void pointsChanged();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  // The database's current dimension style (DIMSTYLE).
  void subSetDatabaseDefaults(OdDbDatabase* pDb) override;
  void subClose() override;

private:
  friend class OdDbDimGraphics;
  void rebuildBlock();
  bool commonGroupIn(OdDbDxfFiler* pFiler, int code, OdGePoint3d& textPos, OdGePoint3d& insPos, bool& hasMeasurement);
  void finishFieldsIn(OdDbDxfFiler* pFiler, const OdGePoint3d& textPos, const OdGePoint3d& insPos, bool hasMeasurement);

  OdGePoint3d m_defPoint;
  OdGePoint3d m_textPosition;
  OdGePoint3d m_insertionPoint;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdDbHardPointerId m_blockId;
  OdString m_blockName;
  OdDbHardPointerId m_styleId;
  OdString m_styleName;
  OdString m_text;
  double m_textRotation = 0.0;
  double m_horizontalRotation = 0.0;
  double m_measurement = 0.0;
  double m_lineSpacingFactor = 1.0;
  OdInt16 m_flags = kBlockReferenced;
  OdInt16 m_attachment = OdDbMText::kMiddleCenter;
  OdInt16 m_lineSpacingStyle = OdDb::kAtLeast;
  OdInt16 m_flags73 = 0; // group 73, kept as read
  bool m_flipArrow1 = false;
  bool m_flipArrow2 = false;
  OdInt8 m_version = 0;   // group 280
  bool m_blockStale = false;   // points changed since the block was built (not filed)
  bool m_blockPending = false; // recomputed while in no database (not filed)
};
typedef OdSmartPtr<OdDbDimension> OdDbDimensionPtr;

// The members every kind of dimension overrides.
#define ODDB_DIMENSION_KIND_MEMBERS(ClassName)                                   \
protected:                                                                       \
  ClassName();                                                                   \
  OdInt16 dimensionType() const override;                                        \
  double subMeasurement() const override;                                        \
  void subBuildGraphics(OdDbDimGraphics& g) const override;                      \
  void subTransformPoints(const OdGeMatrix3d& xform) override;                   \
  OdResult kindFieldsIn(OdDbDxfFiler* pFiler) override;                          \
  void kindFieldsOut(OdDbDxfFiler* pFiler) const override;                       \
  bool kindGroupInR12(OdDbDxfFiler* pFiler, int code) override;                  \
  void kindFieldsOutR12(OdDbDxfFiler* pFiler) const override

// The extension arc of radial and diametric dimensions (filed in the
// extended data "ACAD_DSTYLE_DIMRADIAL_EXTENSION"): angles in the plane.
#define ODDB_DIMENSION_EXT_ARC_MEMBERS    \
public:                                   \
  double extArcStartAngle() const;        \
  void setExtArcStartAngle(double angle); \
  double extArcEndAngle() const;          \
  void setExtArcEndAngle(double angle)

// Makes the dimension, leader, tolerance and dimension association classes
// known by their file class names.
KIT_EXPORT void odDbInitDimensionClasses();
