// A block reference repeated on a grid of columns and rows (in the rotated
// plane of the reference).
#pragma once

#include <kit/DbBlockReference.h>

class KIT_EXPORT OdDbMInsertBlock : public OdDbBlockReference
{
  ODDB_DECLARE_MEMBERS(OdDbMInsertBlock);

public:
  OdUInt16 columns() const;
  // Raises eInvalidInput for 0.
  void setColumns(OdUInt16 columns);
  OdUInt16 rows() const;
  void setRows(OdUInt16 rows);
  double columnSpacing() const;
  void setColumnSpacing(double spacing);
  double rowSpacing() const;
  void setRowSpacing(double spacing);
  // The displacement (in world coordinates) of the copy at the column and
  // row from the first copy, the reference itself.
  OdGeVector3d gridOffset(OdUInt16 column, OdUInt16 row) const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbMInsertBlock();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // The box of every copy of the grid.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

private:
  double m_columnSpacing = 0.0;
  double m_rowSpacing = 0.0;
  OdUInt16 m_columns = 1;
  OdUInt16 m_rows = 1;
};
typedef OdSmartPtr<OdDbMInsertBlock> OdDbMInsertBlockPtr;
