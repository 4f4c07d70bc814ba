/*
 * Works out the language and profile folders used to locate help, and puts such folders into texts
 * with placeholders. The folders are read from the host's services at each call and nothing is
 * cached, so a change of language or profile shows at the next call. The null checks run along the
 * whole chain of services, so a missing link gives a fallback instead of a crash.
 */
#include "omHelpFolders.h"

#include <QDir>
#include <QFileInfo>

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrLanguageManager.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>

QString omLanguageFolder()
{
  CKrLanguageManager languages;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* services = hub != nullptr ? hub->GetHostAppServices() : nullptr;
  int id = services != nullptr ? services->getLANGUAGE() : 0;
  // The system id only means "follow the system", so it is exchanged for a real language id before
  // the folder is looked up.
  if (id == CKrLanguageManager::kSystemLangId)
    id = languages.GetSystemLangId();
  QString folder = QDir::fromNativeSeparators(languages.GetInfoByLangId(id).folder.toQString());
  // Callers join this folder to others without adding slashes. "german" becomes "/german/", and an
  // empty folder becomes a single "/", since the slash put in front also satisfies the check for
  // the end.
  if (!folder.startsWith(QLatin1Char('/')))
    folder.prepend(QLatin1Char('/'));
  if (!folder.endsWith(QLatin1Char('/')))
    folder.append(QLatin1Char('/'));
  return folder;
}

QString omProfileHelpFolder()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* manager = hub != nullptr ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = manager != nullptr ? manager->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile != nullptr ? profile->GetSystemFiles() : nullptr;
  const QString helpFile = files != nullptr ? files->GetHelpFile().toQString() : QString();
  if (helpFile.isEmpty())
    return QString();
  return QDir::toNativeSeparators(QFileInfo(helpFile).absolutePath() + QLatin1Char('/'));
}

QString omResolveHelpPlaceholders(QString help, const QString& systemFolder, const QString& languageFolder)
{
  // The second pass runs over the result of the first, so a "${LANGUAGE}" inside systemFolder is
  // replaced too, while a "${SYSTEM}" inside languageFolder stays.
  help.replace(QStringLiteral("${SYSTEM}"), systemFolder, Qt::CaseSensitive);
  help.replace(QStringLiteral("${LANGUAGE}"), languageFolder, Qt::CaseSensitive);
  return help;
}
