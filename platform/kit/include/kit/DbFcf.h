// A geometric tolerance (feature control frame): its text, with "%%v"
// between the boxes of a frame and "^J" between frames, at a location in
// the plane of its normal along a direction. Its dimension variables work
// as those of dimensions (see DbDimension.h).
#pragma once

#include <kit/DbDimStyleTable.h>
#include <kit/DbEntity.h>

class KIT_EXPORT OdDbFcf : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbFcf);

public:
  // All lines for -1, else the line of that number ("" past the last).
  OdString text(int lineNo = -1) const;
  void setText(const OdString& text);

  OdGePoint3d location() const;
  void setLocation(const OdGePoint3d& location);
  OdGeVector3d normal() const;
  OdGeVector3d direction() const;
  // A zero vector, or a direction along the normal, raises eInvalidInput;
  // the direction is put in the plane and made unit.
  void setOrientation(const OdGeVector3d& normal, const OdGeVector3d& direction);

  OdDbObjectId dimensionStyle() const;
  void setDimensionStyle(const OdDbObjectId& styleId);
  OdString dimensionStyleName() const;
#define ODDB_FCF_VAR_DECLARE(Suffix, getter, Type, code, dflt, name) \
  Type getter() const;                                               \
  void set##Suffix(const Type& value);
  ODDB_DIMSTYLE_VARS(ODDB_FCF_VAR_DECLARE)
#undef ODDB_FCF_VAR_DECLARE
  void getDimstyleData(OdDbDimStyleTableRecord* pRecord) const;
  void setDimstyleData(const OdDbDimStyleTableRecord* pRecord);
  void setDimstyleData(const OdDbObjectId& recordId);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbFcf();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  // The database's current dimension style (DIMSTYLE).
  void subSetDatabaseDefaults(OdDbDatabase* pDb) override;

private:
  OdString m_text;
  OdGePoint3d m_location;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;
  OdDbHardPointerId m_styleId;
  OdString m_styleName;
};
typedef OdSmartPtr<OdDbFcf> OdDbFcfPtr;
