// Range tests of system variables that the master table names as "fn:NAME".
#include "KrVariableChecks.h"

// The generated declarations: a definition below that does not match one fails to compile.
#include "variables/KrSysVars.h"

#include "variables/KrVariableImpl.h"

#include <kit/DbObject.h>

bool KrVariableChecks::isExistingFolder(const OdString& value) { return CKrVariableImpl::IsDirExists(CKrString(value)); }

bool KrVariableChecks::opensForRead(const OdDbObjectId& value)
{
  if (value.isNull())
    return false;
  OdDbObjectPtr object;
  return value.openObject(object, OdDb::kForRead, true) == eOk && !object.isNull();
}
