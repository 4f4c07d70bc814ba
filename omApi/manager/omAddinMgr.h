// The add-in list: reads the descriptions of the two "addinConfigs" folders,
// loads, connects, disconnects and unloads the add-ins, and reports on the
// command line.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class omAddin;

// Help of one add-in, filled from its description.
struct omAddinProperties
{
  QMap<QString, unsigned int> commandHelpIds;
  QString help = QStringLiteral("");
};

class omAddinMgr
{
public:
  omAddinMgr();
  ~omAddinMgr();
  // A working copy for the add-in manager dialog: a new copy of every record
  // (library handles and loaded marks shared), the same folders
  // (omApi/dialogs/omAddinMgrCopy.cpp).
  omAddinMgr(const omAddinMgr& other);
  omAddinMgr& operator=(const omAddinMgr&) = delete;
  // Takes the start-up flags of a working copy and loads, or disconnects and
  // unloads, each add-in whose loaded mark differs there.
  void copySettings(const omAddinMgr& copy);
  // Marks every record not loaded, so that dropping a working copy unloads nothing.
  void resetIsLoaded();

  // Reads the user folder, then the program's folder.
  void generateAddinList();
  // Reads those files of folder (ending in a separator), in sorted order,
  // each only when it and the folder are the user's or root's and nobody
  // else may write them; a refused file is reported.
  void generateAddinList(const QString& folder, QStringList files);
  QString getPluginsXmlFolder() const;
  QString getPluginsXmlFolderFromAppPath() const;
  // For tests: other folders than the user's and the program's.
  void setFolders(const QString& userFolder, const QString& programFolder);
  // For tests: the folders that "${SYSTEM}" and "${LANGUAGE}" of a help text
  // stand for, instead of the current profile's help folder and the
  // interface language's folder.
  void setHelpFolders(const QString& systemFolder, const QString& languageFolder);

  omAddin* findAddInByFileName(const QString& path) const;
  omAddin* findAddInByCLSID(const QString& id) const;
  // A record for a library file, owned by the caller; its description file
  // name is free in the user folder and in the list.
  omAddin* makeAddin(const QString& path) const;
  void storeAddinList();
  void clear();

  // 0 connected, 3 not (also for null).
  int loadAddin(omAddin* addin);
  // The start-up pass: each failed load leaves one line in the output.
  void loadAddins();
  void unloadAddins();
  // Loads the add-in of a library the user chose; true when it is loaded, or
  // when the user declined the new library (nothing is loaded or written).
  bool openDllFile(const QString& path);
  // Disconnects and unloads one add-in after what it made is removed.
  bool unloadAddin(omAddin* addin);

  // Around a reset of the current profile: remembers and unloads every loaded
  // add-in, then loads the remembered ones again, whatever their start-up flags.
  void SaveLoadedAddins();
  void RestoreLoadedAddins();

  static omAddin* getActiveAddin();
  void setCurrentAddinUuid(const QString& id);

  // Prints on the command line, or keeps the text while collecting; false when neither.
  bool printMessage(const QString& text);
  void showMessage(const QString& text);
  void setCollectMessages(bool collect) { m_collect = collect; }
  QStringList takePendingMessages();

  // Whether a new library may be loaded with its defaults without asking
  // (a script runs, or FILEDIA is 0); tests replace the question.
  std::function<bool(const omAddin&)> confirmNewAddin;

  const QList<omAddin*>& addins() const { return m_addins; }
  static QMap<QString, omAddinProperties>& properties();

private:
  static void setActiveAddinForLoad(omAddin* addin);
  void readDescription(const QString& folder, const QString& file, int& counter);
  bool accept(omAddin* record);

  QString helpText(const QString& help) const;

  QList<omAddin*> m_addins;
  QList<omAddin*> m_saved;  // records of m_addins unloaded for a profile reset
  bool m_helpFoldersSet = false;
  QString m_helpSystem;
  QString m_helpLanguage;
  QString m_userFolder;
  QString m_programFolder;
  bool m_collect = false;
  QStringList m_pending;
};
