// Folders outside the configuration folder: the user's own folder for
// temporary files and the program-data folder shared by all users.
#pragma once

#include <kernel/KrString.h>

#include <QString>

// The folder below which temporary and autosave folders are made: the user's
// own cache folder, never a folder that other users can write to.
QString KrUserTempRoot();

// The folder shared by all users: the resources object's "SharedDataFolder"
// when it is set, else the first system data folder of the platform
// (XDG_DATA_DIRS, normally /usr/local/share). Without a resources object the
// system data folder.
QString KrSharedDataFolder();

// The shared program-data folder: the shared folder, the vendor folder and the
// product folder, in native separators. The path is given whether or not it
// exists (callers simply find no files there); it never falls back to the
// working folder.
CKrString KrGetProgramDataFolder(const CKrString& productName, const CKrString& vendorName);
