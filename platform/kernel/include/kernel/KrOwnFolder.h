// Folders that only their user can change: where the program keeps files of
// its own (automatic saves, say), so that no other user of the machine can
// plant a link or a file in them.
#pragma once

#include <QString>

// The user's own cache folder ($XDG_CACHE_HOME, else ~/.cache).
QString KrUserCacheFolder();
// Whether the path names a folder of the user's own that others cannot write
// to, and is not a link; else false with the reason, when asked for.
bool KrIsOwnFolder(const QString& path, QString* why = nullptr);
// Makes the folder (and those above it that are missing), the last one with
// mode 700; true when it then is a folder of the user's own.
bool KrMakeOwnFolder(const QString& path, QString* why = nullptr);
