// CPLOTSTYLE: the print style of new objects by name, over the header's
// CEPSNTYPE and CEPSNID.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/OdString.h>

class OdDbDatabase;

// Files the variable's record when it has none (a record someone else filled stays).
void odDbRegisterPlotStyleVars();
