// A single line of text: its string, style, height and width factor, placed
// at a position (left of the base line) or, for other alignments, at the
// alignment point, in the plane of its normal.
//
// Points are world points. The text style is the id of a record of the text
// style table; a text read from a file before the table resolves it keeps the
// style name it read (group 7) and gives it until setTextStyle resolves it.
//
// The extents are those of the glyphs drawn where a text measure is
// registered (kit/DbTextMeasure.h), else approximate: a box of the height and
// of 0.7 height times the width factor per character, from the position
// along the rotation.
#pragma once

#include <kit/DbEntity.h>

#include <memory>

namespace OdDb
{
// A fixed underlying type: a value out of range is refused by the setters,
// not undefined.
enum TextHorzMode : int { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode : int { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
}

// Makes the text, attribute, multi-line text and block reference classes
// known to the class dictionary, so that files can make them by name.
KIT_EXPORT void odDbInitAnnotationClasses();

class KIT_EXPORT OdDbText : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbText);

public:
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  OdGePoint3d alignmentPoint() const;
  void setAlignmentPoint(const OdGePoint3d& alignment);
  // Left and base aligned texts have no alignment point of their own.
  bool isDefaultAlignment() const;
  // Moves the position to where the alignment point puts the text's
  // extents. Left and base aligned texts, and texts aligned or fitted
  // between the two points, stay as they are.
  void adjustAlignment(const OdDbDatabase* pDb = nullptr);

  OdGeVector3d normal() const;
  // A zero vector raises eInvalidInput; the normal is kept unit.
  void setNormal(const OdGeVector3d& normal);
  double thickness() const;
  void setThickness(double thickness);
  double oblique() const;
  // Raises eInvalidInput beyond +-85 degrees.
  void setOblique(double angle);
  double rotation() const;
  void setRotation(double angle);
  double height() const;
  // Raises eInvalidInput for a height that is not positive.
  void setHeight(double height);
  double widthFactor() const;
  // Raises eInvalidInput for a factor that is not positive.
  void setWidthFactor(double factor);

  OdString textString() const;
  void setTextString(const OdString& text);

  OdDbObjectId textStyle() const;
  void setTextStyle(const OdDbObjectId& styleId);
  // The style's name (or the name read and not yet resolved).
  OdString textStyleName() const;
  // By name through the database's text style table: eKeyNotFound when the
  // name is not a style (nothing changes), eNoDatabase without a database.
  OdResult setTextStyle(const OdString& styleName);

  OdDb::TextHorzMode horizontalMode() const;
  // Raises eInvalidInput for a value outside the enumeration.
  void setHorizontalMode(OdDb::TextHorzMode mode);
  OdDb::TextVertMode verticalMode() const;
  void setVerticalMode(OdDb::TextVertMode mode);

  bool isMirroredInX() const;
  void mirrorInX(bool mirror);
  bool isMirroredInY() const;
  void mirrorInY(bool mirror);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  ~OdDbText() override;

protected:
  OdDbText();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

  // The fields under the first "AcDbText" marker, shared with the attribute
  // classes; reading starts after the marker and stops at the next one.
  void textFieldsOut(OdDbDxfFiler* pFiler) const;
  void textFieldsIn(OdDbDxfFiler* pFiler);
  void resetTextFields();

private:
  friend struct OdDbEntityFileNames;
  struct Rare;
  const Rare& rare() const;
  void keepRare(const Rare& values);
  void movePosition(const OdGePoint3d& position);
  void keepStyleName(const OdString& name);

  // The modes first: they fit in the entity's last padding bytes.
  OdUInt8 m_horzMode = OdDb::kTextLeft;
  OdUInt8 m_vertMode = OdDb::kTextBase;
  OdGePoint3d m_position;
  OdDbHardPointerId m_styleId;
  OdString m_text;
  // What nearly every text has at its default (an alignment point at the
  // position, the normal, thickness, oblique, width factor, mirroring and
  // the style name "Standard"), made when one is not.
  std::unique_ptr<Rare> m_pRare;
  double m_rotation = 0.0;
  double m_height = 1.0;
};
typedef OdSmartPtr<OdDbText> OdDbTextPtr;
