// A shape: one symbol of a shape file, placed at a point with a size, a
// rotation, a width factor and an obliquing angle in the plane of its normal.
//
// Files carry the shape by name (group 2); the number and the text style
// that names the shape file travel in memory filers (copies, undo). The
// extents are those of the shape's em box (size high, size times width factor
// wide). Exploded, a shape gives the strokes of its symbol as lines, read from
// its style's shape file (found through the host's findFile; by name among
// the drawing's shape files when it has no style): eFileNotFound when no
// shape file has it.
#pragma once

#include <kit/DbEntity.h>

class KIT_EXPORT OdDbShape : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbShape);

public:
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  double size() const;
  void setSize(double size);
  OdString name() const;
  void setName(const OdString& name);
  OdUInt16 shapeNumber() const;
  void setShapeNumber(OdUInt16 number);
  OdDbObjectId styleId() const;
  void setStyleId(const OdDbObjectId& styleId);
  // Radians.
  double rotation() const;
  void setRotation(double angle);
  double widthFactor() const;
  void setWidthFactor(double factor);
  // Radians, within +-85 degrees (eInvalidInput beyond).
  double oblique() const;
  void setOblique(double angle);
  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  // A zero vector raises eInvalidInput; the normal is kept unit.
  void setNormal(const OdGeVector3d& normal);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dxfInFields_R12(OdDbDxfFiler* pFiler) override;
  void dxfOutFields_R12(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbShape();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;

private:
  void resetFields(OdDbDxfFiler* pFiler);
  bool readField(OdDbDxfFiler* pFiler, int code);
  void writeFields(OdDbDxfFiler* pFiler) const;

  OdGePoint3d m_position;
  double m_size = 1.0;
  OdString m_name;
  OdUInt16 m_number = 0;
  OdDbHardPointerId m_styleId;
  double m_rotation = 0.0, m_widthFactor = 1.0, m_oblique = 0.0, m_thickness = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
typedef OdSmartPtr<OdDbShape> OdDbShapePtr;
