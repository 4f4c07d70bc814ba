// Every entry of the menus the program builds itself (the command window's
// menu, the dock and toolbar menu of the main window, the status bar's
// right-click menus) sends a command that the program registers: each entry
// is picked, the chains it sends are caught before they run, and the command
// each names is looked up in the kit's command stack.
#include "StatusBarFixture.h"

#include "preferences/KrOptionsCommands.h"

#include <kit/EdCommandStack.h>

#include <QLabel>
#include <QMenu>

#include <set>

namespace
{
// The chains' first texts, caught instead of run.
std::vector<QString> s_caught;

OdResBufPtr catchingEntry(bool, CKrDocument*, const CKrSystemServices::CKrExpressionParserData*,
                          const OdResBufPtr& chain)
{
  for (OdResBufPtr value = chain; !value.isNull() && value->restype() != OdResBuf::kRtNone; value = value->next())
    if (value->restype() == OdResBuf::kRtString || value->restype() == OdResBuf::kRtRawText)
    {
      s_caught.push_back(QString::fromStdWString(value->getString().c_str()));
      break;
    }
  return OdResBuf::newRb(OdResBuf::kRtNorm);
}

// The command a macro runs: control tokens, the transparent mark and the
// marks of global and built-in names go; empty for a macro of control tokens only.
QString commandOfMacro(QString macro)
{
  for (bool stripped = true; stripped;)
  {
    stripped = false;
    for (const char* token : {"^C", "^P", "'", "_", ".", ";"})
      if (macro.startsWith(QLatin1String(token)))
      {
        macro.remove(0, int(qstrlen(token)));
        stripped = true;
      }
  }
  return macro.section(QLatin1Char(' '), 0, 0).trimmed();
}

// Picks every enabled entry of the menu and of its sub-menus.
void pickAll(QMenu* menu, std::set<QString>& picked)
{
  for (QAction* action : menu->actions())
  {
    if (action->isSeparator() || !action->isEnabled())
      continue;
    if (QMenu* sub = action->menu())
    {
      pickAll(sub, picked);
      continue;
    }
    picked.insert(action->text());
    action->trigger();
  }
}

QMenu* openContextMenu(QWidget* widget)
{
  emit widget->customContextMenuRequested(QPoint());
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* menu = qobject_cast<QMenu*>(top))
      if (menu->isVisible())
        return menu;
  return nullptr;
}
} // namespace

class ProgramsOwnMenus : public StatusBarWithHub
{
protected:
  void SetUp() override
  {
    StatusBarWithHub::SetUp();
    KrInstallOptionsCommands();
    s_caught.clear();
    SetKrCommandEntry(&catchingEntry);
  }
  void TearDown() override
  {
    SetKrCommandEntry(s_forward);
    KrUninstallOptionsCommands();
    StatusBarWithHub::TearDown();
  }
  // Picks the entries of the menu that a right click on the widget opens.
  void pickContextMenu(QWidget* widget, std::set<QString>& picked)
  {
    ASSERT_NE(nullptr, widget);
    QMenu* menu = openContextMenu(widget);
    if (!menu)
      return;
    pickAll(menu, picked);
    menu->close();
    settle();
  }
};

TEST_F(ProgramsOwnMenus, EveryEntrySendsACommandTheProgramRegisters)
{
  // Still a drawing while the chains are caught: a new one is made first.
  SetKrCommandEntry(s_forward);
  newDrawing();
  SetKrCommandEntry(&catchingEntry);
  std::set<QString> picked;
  pickContextMenu(m_window->GetCommandLine(), picked);
  std::unique_ptr<QMenu> popup(m_window->createPopupMenu());
  ASSERT_NE(nullptr, popup);
  pickAll(popup.get(), picked);
  for (QToolButton* toggle : bar()->findChildren<QToolButton*>())
    if (toggle->contextMenuPolicy() == Qt::CustomContextMenu)
      pickContextMenu(toggle, picked);
  for (const char* entry : {"Options...", "Drafting Options...", "Toolbars...", "Customize Interface...",
                            "Floating Toolbars", "Settings..."})
    EXPECT_EQ(1u, picked.count(QString::fromLatin1(entry))) << entry << " was not offered";

  ASSERT_FALSE(s_caught.empty());
  OdEdCommandStackPtr commands = odedRegCmds();
  for (const QString& macro : s_caught)
  {
    const QString name = commandOfMacro(macro);
    if (name.isEmpty())
      continue;
    EXPECT_FALSE(commands->lookupCmd(CKrString(name).toOdString(), OdEdCommandStack::kGlobalNames).isNull())
        << macro.toStdString() << " names no command";
  }
}
