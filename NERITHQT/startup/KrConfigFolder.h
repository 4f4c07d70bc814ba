// The configuration folder as the start-up sees it, the migration marker and
// the reset of the current version's profile folder.
#pragma once

#include <QString>

// The per-user configuration folder (no version sub-folder).
QString KrConfigurationFolder();
// Removes the sub-folder of the configuration folder named after the version of
// the default files' "version.xml", when that is a version of three numbers.
void KrResetProfileFolder(const QString& configFolder);
// Leaves the empty marker ".migration" in the configuration folder (made when
// missing); an existing marker stays as it is.
void KrCreateMigrationMarker(const QString& configFolder);
