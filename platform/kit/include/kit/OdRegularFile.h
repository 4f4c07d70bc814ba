// Opening a file by name only when it is a regular one, without waiting on a
// FIFO's other end: the one road for every reader and writer that takes a
// name from outside (drawings, scripts, macro and customisation files, units
// files).
#pragma once

// Opens path with the open(2) flags when it names a regular file (or the
// flags create one), or, with writtenDevices and flags that write, a
// character device (a null or full device); the descriptor, close-on-exec and
// blocking again, or -1 with errno (EINVAL for a FIFO, a socket or another
// device, EISDIR for a folder). What the name is gets checked before the open
// and again by the descriptor, so that neither a device is opened nor a
// file changed into one in between is taken.
int odOpenRegularFile(const char* path, int flags, bool writtenDevices = true);

// Whether errno after a failed odOpenRegularFile tells a name that is no
// regular file (rather than a failed open).
bool odIsNotRegularFileError(int error);
