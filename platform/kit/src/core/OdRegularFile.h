// Kit-internal: opening a file by name only when it is a regular one, and
// the error of a failed write.
#pragma once

#include <kit/OdString.h>

// Opens path with the open(2) flags when it names a regular file (or the
// flags create one), or a character device to be written, without waiting
// on a FIFO's other end; the descriptor, close-on-exec, or -1 with errno
// (EINVAL for a FIFO, a socket or a device to be read, EISDIR for a folder).
int odOpenRegularFile(const char* path, int flags);

// Raises eFileWriteError with a text naming the file and the system's reason
// (errno at the call).
[[noreturn]] void odThrowFileWriteError(const OdString& name);
