// Line types: the table "LTYPE" and its records. A pattern is a list of
// dashes (positive), gaps (negative) and dots (zero); a dash may carry a
// shape of a shape file or a text in a text style.
#pragma once

#include <kit/DbSymbolTable.h>
#include <kit/GeVector2d.h>

class KIT_EXPORT OdDbLinetypeTableRecord : public OdDbSymbolTableRecord
{
  ODDB_DECLARE_MEMBERS(OdDbLinetypeTableRecord);

public:
  OdString comments() const;
  void setComments(const OdString& comments);
  // The description's old name.
  OdString asciiDescription() const { return comments(); }
  void setAsciiDescription(const OdString& d) { setComments(d); }
  double patternLength() const;
  void setPatternLength(double length);
  // Scaled to fit (alignment 'A').
  bool isScaledToFit() const;
  void setIsScaledToFit(bool scaledToFit);

  int numDashes() const;
  // Sets the number of dashes: new ones are empty, extra ones are dropped.
  void setNumDashes(int count);
  // Dash accessors raise eInvalidIndex for an index out of range.
  double dashLengthAt(int index) const;
  void setDashLengthAt(int index, double length);
  OdDbObjectId shapeStyleAt(int index) const;
  void setShapeStyleAt(int index, const OdDbObjectId& styleId);
  OdUInt16 shapeNumberAt(int index) const;
  void setShapeNumberAt(int index, OdUInt16 shapeNumber);
  OdGeVector2d shapeOffsetAt(int index) const;
  void setShapeOffsetAt(int index, const OdGeVector2d& offset);
  double shapeScaleAt(int index) const;
  void setShapeScaleAt(int index, double scale);
  double shapeRotationAt(int index) const;
  void setShapeRotationAt(int index, double rotation);
  // Upright: the rotation is absolute rather than along the line.
  bool shapeIsUcsOrientedAt(int index) const;
  void setShapeIsUcsOrientedAt(int index, bool ucsOriented);
  // Upright: a relative rotation, the element turned half round where it
  // would read right to left.
  bool shapeIsUprightAt(int index) const;
  void setShapeIsUprightAt(int index, bool upright);
  OdString textAt(int index) const;
  void setTextAt(int index, const OdString& text);

  OdResult subErase(bool erasing) override;
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbLinetypeTableRecord() = default;

private:
  struct Dash
  {
    double length = 0.0;
    OdDbObjectId styleId;
    OdUInt16 shapeNumber = 0;
    OdGeVector2d offset;
    double scale = 1.0;
    double rotation = 0.0;
    bool ucsOriented = false;
    bool upright = false;
    OdString text;
  };
  const Dash& dash(int index) const;
  Dash& dashForWrite(int index);
  OdString m_comments;
  double m_patternLength = 0.0;
  bool m_scaledToFit = false;
  OdArray<Dash> m_dashes;
};
typedef OdSmartPtr<OdDbLinetypeTableRecord> OdDbLinetypeTableRecordPtr;

ODDB_DECLARE_SYMBOL_TABLE(OdDbLinetypeTable, OdDbLinetypeTableRecord);
