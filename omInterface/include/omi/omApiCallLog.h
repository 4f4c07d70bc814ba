// The list of the last 99 calls that crossed into the interface layer.
#pragma once

#include <QStringList>

#include <om/omExport.h>

// Appends the label (Latin-1; null records an empty label) and drops the
// oldest label beyond 99. Safe from any thread.
OM_INTERFACE_API void auRecordAPICall(const char* label);
// A copy of the list, oldest label first; for tests and diagnostics.
OM_INTERFACE_API QStringList auRecordedAPICalls();
// Empties the list; for tests.
OM_INTERFACE_API void auClearRecordedAPICalls();
