// The help window: the list of the program's commands (global and local
// names, aliases, group), a search line that narrows it, and for the chosen
// command what is known of its options. HELP and F1 open it through the
// kernel's help call.
#pragma once

#include "help/KrCommandCatalog.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QLineEdit;
class QTextBrowser;
class QTreeWidget;

class CKrHelpWindow : public QWidget
{
public:
  explicit CKrHelpWindow(QWidget* parent = nullptr);

  void SetCommands(std::vector<CKrCommandEntry> commands);
  // Shows only the commands that match the text (all for an empty text).
  void SetFilter(const QString& text);
  // Chooses the first shown command with that global or local name.
  bool Choose(const QString& name);
  // The global names of the commands shown, in order.
  QStringList ShownNames() const;
  // The text about the chosen command.
  QString ChosenText() const;

  QLineEdit* SearchLine() const { return m_search; }

  // Makes the kernel's help call open the window (gathering the commands
  // anew each time); the observer, when set, hears of every opening.
  static void InstallAsViewer();
  using Observer = std::function<void(CKrHelpWindow&)>;
  static void SetObserver(Observer observer);
  // The window opened last, or null.
  static CKrHelpWindow* Current();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void showChosen();

  std::vector<CKrCommandEntry> m_commands;
  QLineEdit* m_search = nullptr;
  QTreeWidget* m_list = nullptr;
  QTextBrowser* m_text = nullptr;
};
