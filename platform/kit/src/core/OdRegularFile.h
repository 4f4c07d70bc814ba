// Kit-internal: the error of a failed write (and the public open of a
// regular file).
#pragma once

#include <kit/OdRegularFile.h>
#include <kit/OdString.h>

// Raises eFileWriteError with a text naming the file and the system's reason
// (errno at the call).
[[noreturn]] void odThrowFileWriteError(const OdString& name);
