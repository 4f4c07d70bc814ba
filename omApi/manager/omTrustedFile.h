// Whether a file of the add-in list may be trusted: it and its folder are the
// user's or root's, and nobody else may write them.
#pragma once

#include <QString>

// Empty when the entry is the user's or root's and nobody else may write it,
// else the reason.
QString omUntrusted(const QString& path);
// Empty when the add-in library may be opened, else the reason: a regular
// file, it and the folder of its real path trusted, and the folder it was
// named in too when that differs (a link). opened: the real path to open.
QString omLibraryRefusal(const QString& path, QString& opened);
