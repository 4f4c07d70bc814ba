// Range tests of system variables that the master table names as "fn:NAME".
#include "KrVariableChecks.h"

// The generated declarations: a definition below that does not match one fails to compile.
#include "variables/KrSysVars.h"

#include <QDir>
#include <QString>

bool KrVariableChecks::isExistingFolder(const OdString& value)
{
  // QDir of an empty text is the working folder; a plain file is no folder.
  return QDir(QString::fromStdWString(value.str())).exists();
}
