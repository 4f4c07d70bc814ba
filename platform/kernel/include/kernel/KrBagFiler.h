// The bag filer: a drawing-data filer of the kit whose items are the
// elements of a ZPT list, so that an object writes itself into a list and
// reads itself back from one. The hub makes one (CreateBagFiler) through the
// registered class "CKrBagFilerImpl".
#pragma once

#include <kernel/KrAPI.h>

#include <kit/DbFiler.h>

class CKrBagFiler : public OdDbDxfFiler
{
  ODRX_DECLARE_MEMBERS(CKrBagFiler);

public:
  // Works on the list in place from its first element (written elements
  // are appended behind the current one); the list stays the caller's.
  virtual void init(OdDbDatabase* database, int dwgVersion, zpt_resbufW* list) = 0;
  virtual void setIncludesDefaultValues(bool include) = 0;
  // Only elements of these group codes are written from then on; all of
  // them again when the list is empty.
  virtual void setWrittenCodes(const short* codes, int count) = 0;
  // The first element of the list read or written.
  virtual zpt_resbufW* getResBuf() = 0;
};
typedef OdSmartPtr<CKrBagFiler> CKrBagFilerPtr;
