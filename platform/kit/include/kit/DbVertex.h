// The vertices that polylines own, and the entity that ends a polyline's
// list of vertices.
#pragma once

#include <kit/DbEntity.h>

class KIT_EXPORT OdDbVertex : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbVertex);

public:
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbVertex();
};
typedef OdSmartPtr<OdDbVertex> OdDbVertexPtr;

class KIT_EXPORT OdDbSequenceEnd : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbSequenceEnd);

protected:
  OdDbSequenceEnd();
};
typedef OdSmartPtr<OdDbSequenceEnd> OdDbSequenceEndPtr;

// The vertices a polyline owns: database ids once the polyline is in a
// database; before that the vertex objects wait and join the database with
// the polyline (when it is first closed there, or asked for its vertices).
struct OdDbPolylineVertexList
{
  OdDbObjectIdArray ids;
  OdArray<OdDbObjectPtr> pending;
  OdDbHardOwnershipId sequenceEnd;
};
