// The user's own support folder ("Support" below the version folder of the
// user's configuration folder), where start files and LISP files of the
// user's are looked for.
#pragma once

#include "ProgramUser.h"

namespace
{
QString findUserSupportFolder(const ProgramUser& user)
{
  const QDir config(user.path(QStringLiteral("config")));
  for (const QString& product : config.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
  {
    const QDir folder(config.filePath(product));
    for (const QString& version : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      if (QFileInfo(folder.filePath(version + QStringLiteral("/Support"))).isDir())
        return folder.filePath(version + QStringLiteral("/Support"));
  }
  return QString();
}

// Made by a first start (to the idle loop and out) when it is not there yet;
// empty when that start did not make it.
QString userSupportFolder(const ProgramUser& user)
{
  const QString found = findUserSupportFolder(user);
  if (!found.isEmpty())
    return found;
  QProcess process;
  process.setProcessEnvironment(user.environment(QStringLiteral("firststart"), true));
  runToEnd(process, kStage + QStringLiteral("/bin/ombrel"), QStringList() << QStringLiteral("-nologo"));
  return findUserSupportFolder(user);
}
} // namespace
