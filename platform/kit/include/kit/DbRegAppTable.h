// Registered applications: the table "APPID"; extended data names its
// application by one of these records.
#pragma once

#include <kit/DbSymbolTable.h>

class KIT_EXPORT OdDbRegAppTableRecord : public OdDbSymbolTableRecord
{
  ODDB_DECLARE_MEMBERS(OdDbRegAppTableRecord);

public:
  OdResult subErase(bool erasing) override;
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbRegAppTableRecord() = default;

private:
  OdInt16 m_ownFlags = 0;
};
typedef OdSmartPtr<OdDbRegAppTableRecord> OdDbRegAppTableRecordPtr;

ODDB_DECLARE_SYMBOL_TABLE(OdDbRegAppTable, OdDbRegAppTableRecord);
