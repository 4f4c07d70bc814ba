// Range tests of system variables that the master table names as "fn:NAME".
#include "KrVariableChecks.h"

// The generated declarations: a definition below that does not match one fails to compile.
#include "variables/KrSysVars.h"

#include "variables/KrVariableImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrOwnFolder.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbObject.h>

#include <QCoreApplication>

bool KrVariableChecks::isExistingFolder(const OdString& value) { return CKrVariableImpl::IsDirExists(CKrString(value)); }

bool KrVariableChecks::isAutosaveFolder(const OdString& value)
{
  const QString folder = CKrString(value).toQString();
  QString why;
  if (folder.isEmpty() || KrIsOwnFolder(folder, &why))
    return true;
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->WriteLine(CKrString(QCoreApplication::translate("KrVariableChecks", "SAVEFILEPATH refused: %1; automatic "
                                                                             "saves go only to a folder of your own "
                                                                             "that others cannot write to.")
                                 .arg(why)));
  return false;
}

bool KrVariableChecks::opensForRead(const OdDbObjectId& value)
{
  if (value.isNull())
    return false;
  OdDbObjectPtr object;
  return value.openObject(object, OdDb::kForRead, true) == eOk && !object.isNull();
}
