// Xrecords: an object that holds a chain of arbitrary groups, filed as they
// stand so that nothing of them is lost.
#pragma once

#include <kit/DbObject.h>

class KIT_EXPORT OdDbXrecord : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbXrecord);

public:
  ~OdDbXrecord() override;

  // A copy of the data: the head of a chain of result buffers, or null when empty.
  OdResBufPtr rbChain(OdDbDatabase* pDb = nullptr, OdResult* pStatus = nullptr) const;
  // Replaces the data with a copy of the chain (null empties it). Codes that
  // a file could not carry inside the object (codes below 1 or above 1071,
  // 5, 105, 1001, codes of no DXF value kind) give eInvalidResBuf and change nothing.
  OdResult setFromRbChain(const OdResBuf* pRb, OdDbDatabase* pDb = nullptr);
  // How cloning treats an xrecord whose name is taken (group 280).
  OdDb::DuplicateRecordCloning mergeStyle() const;
  void setMergeStyle(OdDb::DuplicateRecordCloning style);
  // The number of groups of the data.
  OdUInt32 numItems() const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbXrecord();

private:
  struct Impl;
  Impl* m_pImpl;
};
typedef OdSmartPtr<OdDbXrecord> OdDbXrecordPtr;
