// The recent-file list's own entries: the action that clears it and the
// context menu of one entry (open, remove, remove all), with the relay that
// opens a file after the menu closed. The list is the fixed profile's.
#pragma once

#include <kernel/KrString.h>

#include <QAction>
#include <QMenu>

class CKrRecentFiles;

// The fixed profile's recent-file list; null without one.
CKrRecentFiles* KrFixedRecentFiles();

class CKrRecentFilesClearAction : public QAction
{
  Q_OBJECT
public:
  explicit CKrRecentFilesClearAction(QObject* parent = nullptr);

private slots:
  void OnTriggered(bool);
};

// One relay per process: a file picked in a context menu opens once control
// is back in the event loop, by its path, so a list changed meanwhile cannot
// open another entry.
class CKrRecentFileContextMenuDummy : public QObject
{
  Q_OBJECT
public:
  CKrRecentFileContextMenuDummy();

signals:
  void g_OpenRecentFileSignal(QString path);
  void g_RemoveRecentFileSignal(QString path);
  void g_RemoveAllRecentSignal();

public slots:
  void g_OpenRecentFile(QString path);
  void g_RemoveRecentFile(QString path);
  void g_RemoveAllRecent();
};

class CKrRecentFileContextMenu : public QMenu
{
  Q_OBJECT
public:
  CKrRecentFileContextMenu(QWidget* parent, int index, const CKrString& path);
  // Opens the list's entry at the index as it is now; nothing past the end.
  static void s_OpenRecent(int index);
  static void s_OpenRecent(const CKrString& path);
  static CKrRecentFileContextMenuDummy* Relay() { return s_menuDummy; }

signals:
  void OpenRecentFileClicked(bool);
  void RemoveRecentFileClicked(bool);
  void RemoveAllRecentClicked(bool);

public slots:
  void OpenRecentFile(bool);
  void RemoveRecentFile(bool);
  void RemoveAllRecent(bool);

private:
  CKrString m_path;
  int m_index;
  static CKrRecentFileContextMenuDummy* s_menuDummy;
};

// A right click on a recent-file entry of the menu opens the entry's context
// menu; an entry removed there, or all of them, leave the open menu at once.
void KrAttachRecentFileContextMenus(QMenu* menu);
