// An insert of a block: the block table record placed at a position with
// scale factors and a rotation in the plane of its normal. It owns its
// attributes, which join the database with it and end in a sequence end.
//
// The block is the id of a block table record; a reference read from a file
// before the table resolves it keeps the block name it read (group 2).
#pragma once

#include <kit/DbAttribute.h>
#include <kit/DbObjectIterator.h>
#include <kit/DbVertex.h>
#include <kit/GeScale3d.h>

class KIT_EXPORT OdDbBlockReference : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbBlockReference);

public:
  ~OdDbBlockReference() override;

  OdDbObjectId blockTableRecord() const;
  void setBlockTableRecord(const OdDbObjectId& blockId);
  // The record's name (or the name read and not yet resolved).
  OdString blockName() const;

  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  OdGeScale3d scaleFactors() const;
  // Raises eInvalidInput for a zero (or not finite) factor.
  void setScaleFactors(const OdGeScale3d& scale);
  double rotation() const;
  void setRotation(double angle);
  OdGeVector3d normal() const;
  // A zero vector raises eInvalidInput; the normal is kept unit.
  void setNormal(const OdGeVector3d& normal);

  // From block coordinates (relative to the block's origin) to the world.
  OdGeMatrix3d blockTransform() const;

  // The reference owns the attribute from then on: in the database at once
  // when the reference is there (its id returned), else when the reference
  // joins it (a null id returned). Raises eInvalidInput for a null pointer
  // and eAlreadyInDb for an attribute that is already in a database.
  OdDbObjectId appendAttribute(OdDbAttribute* pAttribute);
  // The attributes' ids, in order (erased ones included; the iterator's
  // user checks).
  OdDbObjectIteratorPtr attributeIterator() const;
  OdDbSequenceEndPtr openSequenceEnd(OdDb::OpenMode openMode = OdDb::kForRead) const;
  // The attributes that are not erased (including those waiting to join the database).
  unsigned int numAttributes() const;

  OdRxObjectPtr clone() const override;
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  void audit(OdDbAuditInfo* pAuditInfo) override;

protected:
  OdDbBlockReference();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // The box of the block's entities placed by blockTransform, and of the
  // attributes (placedExtents). A subclass measures itself: this gives it
  // eInvalidExtents.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  // The box of one placed copy of the block with the attributes.
  OdResult placedExtents(OdGeExtents3d& extents) const;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  // The block's entities (its attribute definitions among them) placed by
  // blockTransform, with their own properties; the reference's attributes
  // are left out. A block that is not explodable, an external reference and
  // a multiple insert give eNotApplicable; an entity that cannot take the
  // transform (a circle scaled unevenly) gives its error and no parts.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  void subClose() override;
  void subPropagateToSubents() override;

  // The reference's own fields under the marker of its class; the multiple
  // insert adds its grid to them.
  void referenceFieldsOut(OdDbDxfFiler* pFiler) const;
  bool referenceFieldIn(OdDbDxfFiler* pFiler, int code, OdGePoint3d& position);
  void resetReferenceFields(OdDbDxfFiler* pFiler);
  void finishReferenceFieldsIn(OdDbDxfFiler* pFiler, const OdGePoint3d& position);
  // For classes that make their block while they close (not open for write
  // then): the block without the write check.
  void setBlockTableRecordOnClose(const OdDbObjectId& blockId);

private:
  friend struct OdDbAttributeListAccess;
  OdDbPolylineVertexList m_attributes;
  OdDbHardPointerId m_blockId;
  OdString m_blockName;
  OdGePoint3d m_position;
  OdGeScale3d m_scale;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_rotation = 0.0;
};
typedef OdSmartPtr<OdDbBlockReference> OdDbBlockReferencePtr;
