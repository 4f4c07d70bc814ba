// The folders that add-in help texts name: the current profile's help folder
// and the interface language's folder.
#pragma once

#include <QString>

// The folder of the current language below the resources, "/english/" style.
QString omLanguageFolder();
// The absolute folder of the current profile's help file with a separator
// after it; empty when there is no profile or no help file.
QString omProfileHelpFolder();
// Every "${SYSTEM}" (exact case) replaced by systemFolder, then every
// "${LANGUAGE}" by languageFolder.
QString omResolveHelpPlaceholders(QString help, const QString& systemFolder, const QString& languageFolder);
