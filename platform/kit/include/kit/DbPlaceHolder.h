// A place holder: an object without data of its own that a dictionary entry
// points to, such as the print style names of "ACAD_PLOTSTYLENAME".
#pragma once

#include <kit/DbObject.h>

class KIT_EXPORT OdDbPlaceHolder : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbPlaceHolder);

protected:
  OdDbPlaceHolder() = default;
};
typedef OdSmartPtr<OdDbPlaceHolder> OdDbPlaceHolderPtr;
