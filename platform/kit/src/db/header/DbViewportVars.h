// The variables of the active viewport's drawing aids, filed with the
// header's variables.
#pragma once

// Files the records of those that have none (a record someone else filled stays).
void odDbRegisterViewportVars();
