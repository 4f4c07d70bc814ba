// Profile patch files and override files. A patch records what a profile file
// holds against its backup copy, under the first groups "added", "changed" and
// "removed", and is applied to another profile file; an override file sets
// keys of a profile's live store.
#pragma once

#include <kernel/KrString.h>

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class CKrMigrationSettings;
class CKrSettingsImpl;

// The patch operations of one profile, over its main store; the store's name
// or path is taken as the profile's own file. A null store does nothing.
class CKrProfilePatch
{
public:
  explicit CKrProfilePatch(CKrSettingsImpl* settings) : m_settings(settings) {}

  // Writes the keys of the profile's file, filtered by the migration choices
  // (null: no choices), measured against the backup-copy file.
  void CreatePatch(const CKrString& backupCopyFile, const CKrString& patchFile,
                   const CKrMigrationSettings* choices);
  // Applies a patch file to the profile's file and rewrites it.
  void ApplyPatch(const CKrString& patchFile);
  // Writes the keys of an override file into the main store; path lists keep
  // the profile's own entries after the override's. Files in a location that
  // others than the user and the administrator can change are refused.
  void Apply3PPatch(const CKrString& overrideFile);

  // Membership of a key in a key set; keys of matrix toolbars are matched by
  // their toolbar's group.
  bool FindKey(const CKrString& key, const QSet<QString>& set) const;

  // Whether a file may be read as an override: a regular file, and it and
  // every folder above it (links resolved) owned by the user or the
  // administrator and writable by no one else; a folder that others may write
  // counts only with the sticky bit, which keeps them from replacing entries
  // they do not own. reason receives why not.
  static bool IsTrustedOverrideFile(const QString& path, QString* reason = nullptr);

  // The second key parts whose text values are ";"-separated folder lists.
  static const QStringList& PathListKeys();

private:
  typedef QMap<QString, QVariant> Map;

  // The file the main store has open, after its pending changes; empty when none.
  QString ownFile();
  bool matrixToolbarsTopLevel() const;
  QSet<QString> hiddenMatrixToolbars() const;

  CKrSettingsImpl* m_settings;
};
