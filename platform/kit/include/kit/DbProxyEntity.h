// An entity of a class the kit does not model, as a file holds it: the
// common entity properties are its own, every other group is kept as it
// was read and written back unchanged, with the entity's type name and
// handle. Entities it owns in the file (the vertices and sequence end of a
// polyline of a kind the kit does not model) stay owned by it.
#pragma once

#include <kit/DbEntity.h>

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
