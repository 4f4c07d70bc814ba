// The user data of the program's versions: the folder of a version's user
// data, the file-safe form of a profile name and the version of the running
// program. Shared by the profiles and the migration of an earlier version.
#pragma once

#include <kernel/KrString.h>

#include <QString>

namespace KrUserData
{
// The configuration folder of the program, above the versions' folders;
// empty when there is none.
QString ConfigurationFolder();
// The program's default files beside its application folder.
QString DefaultFilesFolder();
// The folder sub below the version's folder of the configuration folder;
// empty when there is no configuration folder.
QString UserDataPath(const CKrString& version, const CKrString& sub);
// The name with every character that a file name cannot hold made "_".
CKrString FileSafeName(const CKrString& name);
// The running program's version from the default files; empty when unreadable.
CKrString ProgramVersion();
} // namespace KrUserData
