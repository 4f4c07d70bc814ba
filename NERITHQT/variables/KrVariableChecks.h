// Range tests of system variables that cannot be written as values, spans or
// bit masks in the master table; the table names them as "fn:NAME".
#pragma once

#include <kit/DbObjectId.h>
#include <kit/OdString.h>

namespace KrVariableChecks
{
// True when a folder exists at the path; a relative path is taken from the
// working folder and the empty path stands for that folder itself.
bool isExistingFolder(const OdString& value);
// True for the empty text (the user's own cache folder) and for a folder of
// the user's own that others cannot write to and that is not a link; a
// refusal is told at the command line with its reason.
bool isAutosaveFolder(const OdString& value);
// True when the id opens for read, erased objects included.
bool opensForRead(const OdDbObjectId& value);
}
