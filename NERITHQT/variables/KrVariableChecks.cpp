// Range tests of system variables that the master table names as "fn:NAME".
#include "KrVariableChecks.h"

#include <QDir>
#include <QString>

namespace KrVariableChecks
{
bool isExistingFolder(const OdString& value)
{
  // QDir of an empty text is the working folder; a plain file is no folder.
  return QDir(QString::fromStdWString(value.str())).exists();
}
}
