// An object of a class the kit does not model, as a file holds it: its
// owner, reactors and extension dictionary are its own, every other group
// is kept as it was read and written back unchanged, with the object's type
// name and handle.
#pragma once

#include <kit/DbObject.h>
#include <kit/DxfGroup.h>

#include <vector>

class KIT_EXPORT OdDbProxyObject : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbProxyObject);

public:
  OdString originalDxfName() const;
  OdString originalClassName() const;
  void setOriginalNames(const OdString& dxfName, const OdString& className);

  // The groups a file held for it under the subclass marker
  // ("AcDbSpatialFilter"), in file order; none when it came from no file or
  // has no such subclass.
  std::vector<OdDxfGroup> fileGroups(const OdString& marker) const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbProxyObject() = default;

private:
  OdString m_dxfName;
  OdString m_className;
};
typedef OdSmartPtr<OdDbProxyObject> OdDbProxyObjectPtr;

// Registers the proxy classes (the kit's start calls it).
KIT_EXPORT void odDbInitProxyClasses();
