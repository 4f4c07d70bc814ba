// Dimension associativity: the object ("DIMASSOC", kept in a dimension's
// extension dictionary under "ACAD_DIMASSOC") that ties the dimension's
// definition points to the geometry they were taken from, one object snap
// point reference per point.
#pragma once

#include <kit/DbEntity.h>
#include <kit/DbObject.h>
#include <kit/DbSubentId.h>
#include <kit/GePoint3d.h>

namespace OdDb
{
// The object snap a point reference was taken with.
enum OsnapMode
{
  kOsModeEnd = 1,
  kOsModeMid = 2,
  kOsModeCen = 3,
  kOsModeNode = 4,
  kOsModeQuad = 5,
  kOsModeIntersec = 6,
  kOsModeIns = 7,
  kOsModePerp = 8,
  kOsModeTan = 9,
  kOsModeNear = 10,
  kOsModeApint = 11,
  kOsModePar = 12,
  kOsModeStart = 13
};
}

// A point taken from an entity by an object snap: the entity by its path
// (the main one, and a second one for intersections), the snap, and where
// along the entity it lies.
class KIT_EXPORT OdDbOsnapPointRef : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbOsnapPointRef);

public:
  static OdSmartPtr<OdDbOsnapPointRef> createObject();

  OdDb::OsnapMode osnapType() const { return m_mode; }
  void setOsnapType(OdDb::OsnapMode mode) { m_mode = mode; }
  OdGePoint3d point() const { return m_point; }
  void setPoint(const OdGePoint3d& point) { m_point = point; }
  // The parameter (or angle) on the entity near which the point lies.
  double nearPointParam() const { return m_nearParam; }
  void setNearPointParam(double param) { m_nearParam = param; }
  OdDbFullSubentPath& mainEntity() { return m_main; }
  const OdDbFullSubentPath& mainEntity() const { return m_main; }
  OdDbFullSubentPath& intersectEntity() { return m_intersect; }
  const OdDbFullSubentPath& intersectEntity() const { return m_intersect; }

  void copyFrom(const OdRxObject* pSource) override;

protected:
  OdDbOsnapPointRef() = default;

private:
  OdDb::OsnapMode m_mode = OdDb::kOsModeEnd;
  OdGePoint3d m_point;
  double m_nearParam = 0.0;
  OdDbFullSubentPath m_main;
  OdDbFullSubentPath m_intersect;
};
typedef OdSmartPtr<OdDbOsnapPointRef> OdDbOsnapPointRefPtr;

class KIT_EXPORT OdDbDimAssoc : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbDimAssoc);

public:
  // The points a reference can stand for (which are used depends on the kind
  // of dimension: the extension line points, the centre or chord point...).
  enum { kMaxPointRefs = 4 };

  OdDbObjectId dimObjId() const;
  void setDimObjId(const OdDbObjectId& dimId);

  // The reference at the index (0 to 3), or null. Raises eInvalidIndex for
  // another index.
  const OdDbOsnapPointRef* pointRef(int index) const;
  // The association keeps a copy of the reference; null clears the index.
  void setPointRef(int index, const OdDbOsnapPointRef* pRef);

  // The bits of the indexes that hold a reference (group 90).
  OdInt32 assocFlag() const;
  bool isTransSpatial() const;
  void setTransSpatial(bool value);
  // The kind of a rotated dimension the association made (group 71).
  OdInt16 rotatedDimType() const;
  void setRotatedDimType(OdInt16 type);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

  // As a persistent reactor of the referenced geometry: a change of it moves
  // the dimension's points onto the references' new snap points (in the
  // change's own undo step); an erased object loses its references, and the
  // association goes when none is left.
  void modified(const OdDbObject* pObject) override;
  void erased(const OdDbObject* pObject, bool erasing = true) override;

  // Ties the dimension to its geometry: the association in the dimension's
  // extension dictionary ("ACAD_DIMASSOC", made or reused with all its
  // references cleared and their entities' reactors removed), a persistent
  // reactor of the dimension and of each referenced entity. A radial,
  // diametric or jogged dimension refers to the centre of the first entity (a
  // circle or an arc); a two-line angular one to both ends of both lines
  // (first and second, references 0 to 3); a three-point angular or arc length
  // one to the start, end and centre of the first entity, an arc (an arc
  // length's start and end are its extension line points); another entity kind
  // gives no reference. An aligned or rotated one refers each extension line
  // point to the end of a curve (or a light-weight polyline's vertex, or a
  // block reference's end snap) it lies on: the first entity's for the first
  // point, the second's (the first's when null) for the second. Without the
  // entities a kind needs (a two-line angle without a second entity, a radial
  // kind of neither circle nor arc, a first entity that does not open) the
  // association is left empty and the dimension is not told. The
  // association's id; null when the first id is null or the dimension does
  // not open.
  static OdDbObjectId associate(const OdDbObjectId& dimensionId, const OdDbObjectId& first,
                                const OdDbObjectId& second = OdDbObjectId());

  // The first curve of the block (not erased) that starts or ends at the
  // point, or a light-weight polyline with a vertex there: what an extension
  // line point was taken from; null when none. A polyline's vertex is tied as
  // the end of one of its segments, which follows the polyline's changes.
  static OdDbObjectId curveEndingAt(const OdDbObjectId& blockId, const OdGePoint3d& point);

  // The snap point of a reference on its entity, as the entity now stands;
  // false when the entity does not give one.
  static bool snapPoint(const OdDbEntity* pEntity, const OdDbOsnapPointRef& ref, OdGePoint3d& point);

protected:
  OdDbDimAssoc() = default;

private:
  OdDbSoftPointerId m_dimId;
  OdDbOsnapPointRefPtr m_refs[kMaxPointRefs];
  bool m_transSpatial = false;
  OdInt16 m_rotatedType = 0;
};
typedef OdSmartPtr<OdDbDimAssoc> OdDbDimAssocPtr;
