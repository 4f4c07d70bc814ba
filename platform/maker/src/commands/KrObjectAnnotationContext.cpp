#include <maker/KrObjectAnnotationContext.h>

#include <kit/DbObject.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>

const wchar_t* const CKrObjectAnnotationContext::kAnnotativeApp = L"OMBREL_ANNOTATIVE";

bool CKrObjectAnnotationContext::IsAnnotative(const OdDbObjectId& id, bool* marked)
{
  if (marked)
    *marked = false;
  if (id.isNull())
    return false;
  OdDbObjectPtr object;
  if (id.openObject(object, OdDb::kForRead) != eOk || object.isNull())
    return false;
  OdResBufPtr data = object->xData(OdString(kAnnotativeApp));
  // The chain starts with the application's name; its first integer decides.
  for (OdResBufPtr item = data.isNull() ? OdResBufPtr() : data->next(); !item.isNull(); item = item->next())
  {
    if (item->restype() != 1070)
      continue;
    if (marked)
      *marked = true;
    return item->getInt16() == 1;
  }
  return false;
}
