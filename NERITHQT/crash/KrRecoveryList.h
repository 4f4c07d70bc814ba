// The copies of drawings that the next start offers to open: recovery
// copies written when the program ended without the user saving, and
// automatic saves. One line per copy in a small file of the user's data
// folder, so that it outlives the process that wrote it.
#pragma once

#include <QString>
#include <QVector>

class CKrRecoveryList
{
public:
  enum Kind
  {
    kRecovery, // written when the program crashed or was told to end
    kAutosave  // written every SAVETIME minutes
  };
  struct Entry
  {
    Kind kind = kRecovery;
    QString copy;    // the copy's full path
    QString drawing; // the drawing's own file name (relative for one never saved)
  };

  // "recovery.lst" in the user's data folder of the program.
  static QString DefaultFile();

  explicit CKrRecoveryList(const QString& file = DefaultFile());

  const QString& File() const { return m_file; }
  // The entries in the order they were added; lines that cannot be read are left out.
  QVector<Entry> Entries() const;
  // Adds an entry, replacing one of the same copy. False when the list could not be written.
  bool Add(const Entry& entry) const;
  // Drops the entry of that copy (the copy itself stays on the disc).
  bool Remove(const QString& copy) const;

private:
  bool Store(const QVector<Entry>& entries) const;

  QString m_file;
};
