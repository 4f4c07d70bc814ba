// The start-up check that the configuration folder and everything in it
// down to ten levels can be written.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <functional>

// Answers whether an entry can be written; the default asks the file system.
using KrWritableCheck = std::function<bool(const QFileInfo&)>;

// The exit code of a start stopped by the configuration-folder check.
constexpr int kKrExitConfigPathError = 1;

// The full path of the first entry below folder (the entries "." and ".."
// included, hidden ones not) that cannot be written, searching sub-folders
// until depth reaches ten; empty when there is none.
QString WriteProtected(const QDir& folder, int depth, const KrWritableCheck& writable = KrWritableCheck());

// True when the configuration folder, its parent and what lies below it can
// be written; otherwise false, with the path in the way in blocker.
bool checkConfigPathIsAccessable(const QString& configFolder, QString& blocker,
                                 const KrWritableCheck& writable = KrWritableCheck());

// The start-up step: 0 when the folder passes the check; otherwise shows the
// critical "Configuration path error" box naming the path in the way and
// answers kKrExitConfigPathError, with which the start ends.
int KrCheckConfigurationFolder(const QString& configFolder, const KrWritableCheck& writable = KrWritableCheck());
