/*
 * Shows a window with a searchable command list above a description of the current row. The help
 * call reaches open(), which reuses or creates the window, refills it through SetCommands and
 * brings it to the front; typing runs SetFilter, and a change of current row runs showChosen. Each
 * row carries the index of its entry in m_commands, so the rows and that vector have to be
 * replaced together.
 */
#include "help/KrHelpWindow.h"

#include "icons/KrIcons.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDialog.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemServices.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
// The values follow the order of the header labels and of the texts given to each row. The entry
// index is kept as user data in kGlobal.
enum Column
{
  kGlobal,
  kLocal,
  kAliases,
  kGroup
};

// The window deletes itself on close, and QPointer then turns null, so the next opening builds a
// new window instead of using a dangling pointer.
QPointer<CKrHelpWindow>& current()
{
  static QPointer<CKrHelpWindow> window;
  return window;
}

CKrHelpWindow::Observer& observer()
{
  static CKrHelpWindow::Observer value;
  return value;
}

// Null when the services or the frame do not exist yet; the help window then opens without a
// parent.
QWidget* mainWindow()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

void open(const QString&, int, QWidget* parent)
{
  // Held by reference, so the assignment below also changes what Current() returns.
  QPointer<CKrHelpWindow>& window = current();
  // The parent matters only on creation; a window that is already open keeps the one it had.
  if (!window)
    window = new CKrHelpWindow(parent ? parent->window() : mainWindow());
  window->SetCommands(CKrCommandCatalog::GatherCurrent());
  window->show();
  window->raise();
  window->activateWindow();
  window->SearchLine()->setFocus();
  if (observer())
    observer()(*window);
}
} // namespace

CKrHelpWindow::CKrHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
  setObjectName(QStringLiteral("ckrhelpwindow"));
  setWindowTitle(tr("Command Help"));
  setWindowIcon(KrIconFromFile(QStringLiteral(":/images/icons/command/help.svg")));
  setAttribute(Qt::WA_DeleteOnClose);
  m_search = new QLineEdit(this);
  m_search->setPlaceholderText(tr("Search commands and aliases"));
  m_search->setClearButtonEnabled(true);
  m_list = new QTreeWidget(this);
  m_list->setHeaderLabels({tr("Command"), tr("Local name"), tr("Aliases"), tr("Group")});
  m_list->setRootIsDecorated(false);
  m_list->setUniformRowHeights(true);
  m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_text = new QTextBrowser(this);
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(m_list);
  splitter->addWidget(m_text);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_search);
  layout->addWidget(splitter);
  connect(m_search, &QLineEdit::textChanged, this, &CKrHelpWindow::SetFilter);
  connect(m_list, &QTreeWidget::currentItemChanged, this, &CKrHelpWindow::showChosen);
  resize(560, 480);
}

void CKrHelpWindow::SetCommands(std::vector<CKrCommandEntry> commands)
{
  m_commands = std::move(commands);
  m_list->clear();
  for (std::size_t i = 0; i < m_commands.size(); ++i)
  {
    const CKrCommandEntry& entry = m_commands[i];
    auto* item = new QTreeWidgetItem(m_list, {entry.globalName, entry.localName,
                                              entry.aliases.join(QStringLiteral(", ")), entry.groupName});
    item->setData(kGlobal, Qt::UserRole, int(i));
  }
  // Applies the text still in the search line to the new rows, so refilling an open window keeps
  // its filter, and also chooses a current row.
  SetFilter(m_search->text());
}

void CKrHelpWindow::SetFilter(const QString& text)
{
  QTreeWidgetItem* first = nullptr;
  for (int row = 0; row < m_list->topLevelItemCount(); ++row)
  {
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    const bool shown = m_commands[item->data(kGlobal, Qt::UserRole).toInt()].Matches(text);
    item->setHidden(!shown);
    if (shown && !first)
      first = item;
  }
  // The choice stays while its row still matches. Otherwise the first shown row is taken, or no
  // row when first is null.
  if (!m_list->currentItem() || m_list->currentItem()->isHidden())
    m_list->setCurrentItem(first);
  // The signal runs showChosen only when the current row changes. With an empty list, typing
  // changes no row, yet the text has to switch to the no-match message.
  showChosen();
}

// Compares whole names, so "LINE" does not choose "MLINE". Rows hidden by the filter are passed
// over, and when nothing is found the present choice stays.
bool CKrHelpWindow::Choose(const QString& name)
{
  for (int row = 0; row < m_list->topLevelItemCount(); ++row)
  {
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    const CKrCommandEntry& entry = m_commands[item->data(kGlobal, Qt::UserRole).toInt()];
    if (!item->isHidden() && (entry.globalName.compare(name, Qt::CaseInsensitive) == 0 ||
                              entry.localName.compare(name, Qt::CaseInsensitive) == 0))
    {
      m_list->setCurrentItem(item);
      return true;
    }
  }
  return false;
}

QStringList CKrHelpWindow::ShownNames() const
{
  QStringList names;
  for (int row = 0; row < m_list->topLevelItemCount(); ++row)
    if (!m_list->topLevelItem(row)->isHidden())
      names << m_list->topLevelItem(row)->text(kGlobal);
  return names;
}

QString CKrHelpWindow::ChosenText() const { return m_text->toPlainText(); }

void CKrHelpWindow::showChosen()
{
  QTreeWidgetItem* item = m_list->currentItem();
  if (!item || item->isHidden())
  {
    // The message appears only when there is a search text; an empty list without one leaves the
    // pane blank.
    m_text->setPlainText(m_search->text().trimmed().isEmpty() ? QString() : tr("No command matches."));
    return;
  }
  const CKrCommandEntry& entry = m_commands[item->data(kGlobal, Qt::UserRole).toInt()];
  // Names and lines are escaped because setHtml would read a "<" or "&" in them as markup.
  QString html = QStringLiteral("<h3>%1</h3><ul>").arg(entry.globalName.toHtmlEscaped());
  for (const QString& line : CKrCommandCatalog::DescribeOptions(entry))
    html += QStringLiteral("<li>%1</li>").arg(line.toHtmlEscaped());
  m_text->setHtml(html + QStringLiteral("</ul>"));
}

void CKrHelpWindow::keyPressEvent(QKeyEvent* event)
{
  // Closing also destroys the window, because of WA_DeleteOnClose.
  if (event->key() == Qt::Key_Escape)
    close();
  else
    QWidget::keyPressEvent(event);
}

void CKrHelpWindow::InstallAsViewer() { CKrHelp::SetViewer(&open); }

void CKrHelpWindow::SetObserver(Observer value) { observer() = std::move(value); }

CKrHelpWindow* CKrHelpWindow::Current() { return current().data(); }
