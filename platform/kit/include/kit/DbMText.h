// Multi-line text: contents with their inline format codes kept as text,
// placed at a location by an attachment point, wrapped at a width (0: no
// wrapping), along a direction in the plane of its normal.
//
// The extents are those of the lines drawn where a text measure is
// registered (kit/DbTextMeasure.h); else approximate: the width (or 0.7
// height per character of the longest line when it does not wrap) by the
// number of lines at the line spacing, placed by the attachment point;
// format codes count as characters.
#pragma once

#include <kit/CmColor.h>
#include <kit/DbEntity.h>
#include <kit/OdArray.h>

namespace OdDb
{
enum LineSpacingStyle { kAtLeast = 1, kExactly = 2 };
}

class KIT_EXPORT OdDbMText : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbMText);

public:
  enum AttachmentPoint
  {
    kTopLeft = 1, kTopCenter = 2, kTopRight = 3, kMiddleLeft = 4, kMiddleCenter = 5, kMiddleRight = 6,
    kBottomLeft = 7, kBottomCenter = 8, kBottomRight = 9
  };
  enum FlowDirection { kLtoR = 1, kRtoL = 2, kTtoB = 3, kBtoT = 4, kByStyle = 5 };
  enum ColumnType { kNoColumns = 0, kStaticColumns = 1, kDynamicColumns = 2 };

  OdGePoint3d location() const;
  void setLocation(const OdGePoint3d& location);
  OdGeVector3d normal() const;
  // A zero vector raises eInvalidInput; the direction is made perpendicular to it.
  void setNormal(const OdGeVector3d& normal);
  // The unit direction of the lines.
  OdGeVector3d direction() const;
  // Raises eInvalidInput for a vector along the normal.
  void setDirection(const OdGeVector3d& direction);
  // The direction's angle from the X axis of the normal's plane.
  double rotation() const;
  void setRotation(double angle);

  double width() const;
  // Raises eInvalidInput for a negative width.
  void setWidth(double width);
  double textHeight() const;
  // Raises eInvalidInput for a height that is not positive.
  void setTextHeight(double height);
  AttachmentPoint attachment() const;
  // Raises eInvalidInput for a value outside the enumeration.
  void setAttachment(AttachmentPoint attachment);
  FlowDirection flowDirection() const;
  void setFlowDirection(FlowDirection direction);
  OdDb::LineSpacingStyle lineSpacingStyle() const;
  void setLineSpacingStyle(OdDb::LineSpacingStyle style);
  double lineSpacingFactor() const;
  // Raises eInvalidInput outside 0.25 to 4.
  void setLineSpacingFactor(double factor);

  OdString contents() const;
  void setContents(const OdString& contents);
  // The code that breaks a paragraph in the contents.
  static OdString paragraphBreak();

  OdDbObjectId textStyle() const;
  void setTextStyle(const OdDbObjectId& styleId);
  OdString textStyleName() const;
  // By name: eKeyNotFound when the name is not a style, eNoDatabase without a database.
  OdResult setTextStyle(const OdString& styleName);

  // Columns: static ones of a given count, or dynamic ones that follow the
  // text, of automatic height or of a height given per column. The setters
  // raise eInvalidInput for a type outside the enumeration, a negative count
  // or size. Extended data of the earlier file form ("ACAD") is kept in step.
  ColumnType columnType() const;
  void setColumnType(ColumnType type);
  int columnCount() const;
  void setColumnCount(int count);
  double columnWidth() const;
  void setColumnWidth(double width);
  double columnGutterWidth() const;
  void setColumnGutterWidth(double width);
  bool columnAutoHeight() const;
  void setColumnAutoHeight(bool autoHeight);
  bool columnFlowReversed() const;
  void setColumnFlowReversed(bool reversed);
  // The height of a column of manual height (0 for one not given); an index
  // past the count raises eInvalidIndex.
  double columnHeight(int index) const;
  void setColumnHeight(int index, double height);
  // The height of the frame of the columns (0: none).
  double definedHeight() const;
  void setDefinedHeight(double height);

  // The background mask behind the text: a fill of its own colour or of
  // the drawing's background, over the box grown by a scale of the text
  // height (1 to 5; files give groups 90, 63/421, 45 and 441).
  bool backgroundFillOn() const;
  void setBackgroundFill(bool on);
  bool useBackgroundColorOn() const;
  void setUseBackgroundColor(bool on);
  OdCmColor getBackgroundFillColor() const;
  void setBackgroundFillColor(const OdCmColor& color);
  double getBackgroundScaleFactor() const;
  // Raises eInvalidInput outside 1 to 5.
  void setBackgroundScaleFactor(double scale);
  // The frame drawn round the text's box (group 90's flag 16).
  bool showBorders() const;
  void setShowBorders(bool on);
  OdUInt32 backgroundTransparency() const;
  void setBackgroundTransparency(OdUInt32 transparency);

  // The four corners of the text's box (top left, top right, bottom left,
  // bottom right), as the kit alone estimates the extents.
  void getBoundingPoints(OdGePoint3dArray& points) const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbMText();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  // One single-line text per line (paragraphs and line breaks; wrapping at
  // the width is not followed), the format codes left out, placed down the
  // lines at the line spacing and aligned as the attachment point says.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;

private:
  friend struct OdDbEntityFileNames;
  OdGePoint3d m_location;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;
  OdDbHardPointerId m_styleId;
  OdString m_styleName;
  OdString m_contents;
  double m_width = 0.0;
  double m_height = 1.0;
  double m_spacingFactor = 1.0;
  OdInt16 m_attachment = kTopLeft;
  OdInt16 m_flow = kLtoR;
  OdInt16 m_spacingStyle = OdDb::kAtLeast;
  struct Columns
  {
    OdInt16 type = kNoColumns;
    OdInt32 count = 0;
    double width = 0.0;
    double gutter = 0.0;
    bool autoHeight = false;
    bool flowReversed = false;
    OdGeDoubleArray heights;
    double definedHeight = 0.0;
    double extents[2] = {-1.0, -1.0}; // of the embedded form as read (negative: not read)
  };
  Columns m_columns;
  enum { kBackgroundFill = 1, kBackgroundWindowColor = 2, kTextFrame = 16 };
  OdInt32 m_backgroundFlags = 0;
  OdCmColor m_backgroundColor;
  OdInt16 m_backgroundIndex = 7; // group 63 beside a true colour
  double m_backgroundScale = 1.5;
  OdUInt32 m_backgroundTransparency = 0;
  struct DxfIn; // what reading the fields gathers before it is settled
  void resetDxfFields();
  void readDxfGroup(OdDbDxfFiler* pFiler, int code, DxfIn& in);
  void settleDxfFields(OdDbDxfFiler* pFiler, const DxfIn& in);
  void settleColumns();
  bool readColumnGroup(OdDbDxfFiler* pFiler, int code, bool embedded, bool& afterType);
  void readColumnXData(OdDbDxfFiler* pFiler);
  void writeEmbeddedColumns(OdDbDxfFiler* pFiler) const;
  const OdString& contentsToFile(OdDbDxfFiler* pFiler) const;
  void writeColumnXData(OdDbDxfFiler* pFiler) const;
  bool readBackgroundGroup(OdDbDxfFiler* pFiler, int code);
  void writeBackground(OdDbDxfFiler* pFiler) const;
  void syncColumnXData();
};
typedef OdSmartPtr<OdDbMText> OdDbMTextPtr;
