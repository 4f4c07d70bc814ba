// Range tests of system variables that the master table names as "fn:NAME".
#include "KrVariableChecks.h"

// The generated declarations: a definition below that does not match one fails to compile.
#include "variables/KrSysVars.h"

#include "variables/KrVariableImpl.h"

bool KrVariableChecks::isExistingFolder(const OdString& value) { return CKrVariableImpl::IsDirExists(CKrString(value)); }
