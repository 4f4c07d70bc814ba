// An entity of a class the kit does not model, as a file holds it: the
// common entity properties are its own, every other group is kept as it
// was read and written back unchanged, with the entity's type name and
// handle. Entities it owns in the file (the vertices and sequence end of a
// polyline of a kind the kit does not model) stay owned by it.
#pragma once

#include <kit/DbEntity.h>
#include <kit/DxfGroup.h>

#include <vector>

class KIT_EXPORT OdDbProxyEntity : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbProxyEntity);

public:
  // The DXF type name ("HATCH") and the class name of the file's classes
  // section ("AcDbHatch"; empty when the file names none).
  OdString originalDxfName() const;
  OdString originalClassName() const;
  void setOriginalNames(const OdString& dxfName, const OdString& className);

  // The entities it owns, in file order.
  OdDbObjectIdArray subEntityIds() const;
  void appendSubEntityId(const OdDbObjectId& id);

  // The groups a file held for it under the subclass marker ("AcDbMLeader"),
  // in file order; none when it came from no file or has no such subclass.
  std::vector<OdDxfGroup> fileGroups(const OdString& marker) const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbProxyEntity() = default;

private:
  OdString m_dxfName;
  OdString m_className;
  OdDbObjectIdArray m_subEntities;
};
typedef OdSmartPtr<OdDbProxyEntity> OdDbProxyEntityPtr;
