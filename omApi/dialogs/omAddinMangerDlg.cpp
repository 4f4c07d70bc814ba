/*
 * Shows the add-in tree and applies the user's ticks when OK is pressed. The model works on
 * m_copy, so ticking a box leaves the real list alone until okPressed copies the settings over.
 * DataChanged and itemClicked work as a pair through m_selection: the first spreads a tick over
 * the selected rows and remembers them, the second selects them again after the click. With the
 * test log variable set, the dialog also appends the screen positions of its controls to a file.
 */
#include "omAddinMangerDlg.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QVBoxLayout>

#include "omAddinModel.h"
#include "omTreeView.h"

namespace
{
QString managerText(const char* text) { return QCoreApplication::translate("omAddinMangerDlg", text); }

const char* const kButtonStyle = "QDialogButtonBox { dialogbuttonbox-buttons-have-icons: 1;"
                                 " dialog-ok-icon: url(:/images/check.png);"
                                 " dialog-cancel-icon: url(:/images/cancel.png);"
                                 " dialog-help-icon: url(:/images/help.png); }";
} // namespace

void Ui_omAddinMangerDlgClass::setupUi(QDialog* dialog)
{
  dialog->resize(385, 515);
  dialog->setMinimumWidth(250);
  dialog->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
  // Created without a parent; the constructor hands it to the dialog with setLayout.
  verticalLayout = new QVBoxLayout();
  verticalLayout->setSpacing(6);
  verticalLayout->setContentsMargins(11, 11, 11, 11);
  treeView = new omTreeView(dialog);
  treeView->setObjectName(QStringLiteral("treeView"));
  treeView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  treeView->setRootIsDecorated(false);
  // A single click already toggles a group in itemClicked, so the view's own double-click handling
  // would get in its way.
  treeView->setExpandsOnDoubleClick(false);
  treeView->header()->setStretchLastSection(false);
  verticalLayout->addWidget(treeView);
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  buttonBox->setStyleSheet(QString::fromLatin1(kButtonStyle));
  verticalLayout->addWidget(buttonBox);
}

// The copy is declared before the model and so is built first, which the model needs because its
// constructor reads the copy's add-ins.
omAddinMangerDlg::omAddinMangerDlg(omAddinMgr* addins, QWidget* parent)
  : QDialog(parent), m_addins(addins), m_copy(*addins), m_model(new omAddinModel(&m_copy, this))
{
  m_ui.setupUi(this);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setLayout(m_ui.verticalLayout);
  omTreeView* view = m_ui.treeView;
  view->setModel(m_model);
  view->setAllColumnsShowFocus(true);
  setFocusPolicy(Qt::StrongFocus);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view->setIndentation(5);
  // Expands only rows that exist, so it has to follow setModel.
  view->expandAll();
  // Also needs the model: the header has no sections to size before it is set.
  setUpHeader();
  connect(view, &QAbstractItemView::clicked, this, &omAddinMangerDlg::itemClicked);
  connect(m_ui.buttonBox, &QDialogButtonBox::accepted, this, &omAddinMangerDlg::okPressed);
  connect(m_ui.buttonBox, &QDialogButtonBox::rejected, this, &omAddinMangerDlg::cancelPressed);
  connect(m_model, &QAbstractItemModel::dataChanged, this, &omAddinMangerDlg::DataChanged);
  setObjectName(QStringLiteral("omAddinMangerDlg"));
  setWindowTitle(managerText("Add-ins"));
  // Replaces the set chosen in setupUi, so no Help button remains.
  m_ui.buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // Closing this dialog as the last window does not end the application.
  setAttribute(Qt::WA_QuitOnClose, false);
}

// Covers a dialog destroyed without accept or reject; the body runs while m_copy still exists.
omAddinMangerDlg::~omAddinMangerDlg() { m_copy.resetIsLoaded(); }

void omAddinMangerDlg::setUpHeader()
{
  QHeaderView* header = m_ui.treeView->header();
  header->setSectionResizeMode(1, QHeaderView::Stretch);
  header->setSectionResizeMode(0, QHeaderView::Fixed);
  header->resizeSection(0, header->fontMetrics().horizontalAdvance(managerText("Active")) + 12);
  m_ui.treeView->resizeColumnToContents(1);
  m_ui.treeView->resizeColumnToContents(2);
  float columns = 0.0f;
  for (int c = 0; c < 3; ++c)
    columns += float(header->sectionSize(c));
  const int margin = m_ui.verticalLayout->contentsMargins().left();
  // The width is both margins plus 1.3 times the columns: margins of 11 and columns totalling 250
  // give 22 + 325 = 347. The stretching name column takes up the extra.
  resize(int(float(2 * margin) + 1.3f * columns), height());
}

// Runs for each changed item, including those it changes itself. A tick on a row outside the
// selection stays with that row.
void omAddinMangerDlg::DataChanged(const QModelIndex& topLeft, const QModelIndex&)
{
  if (topLeft.column() != 0 && topLeft.column() != 2)
    return;
  // A test driving the dialog sees the ticks change.
  if (!qEnvironmentVariableIsEmpty("OMBREL_TEST_LOG"))
    QTimer::singleShot(0, this, [this] { logPlaces(); });
  QItemSelectionModel* selection = m_ui.treeView->selectionModel();
  // Remembered now because the click that caused the change may still reduce the selection to one
  // row.
  if (selection->selection() != m_selection)
    m_selection = selection->selection();
  const QModelIndexList selected = selection->selectedIndexes();
  if (!selected.contains(topLeft))
    return;
  const QVariant value = topLeft.data(Qt::CheckStateRole);
  // Each setData comes back into this method. With rows A, B and C selected and A ticked, setting
  // B leads to a nested call that sets C; the comparison with the value then finds nothing left to
  // do, which ends the recursion.
  for (const QModelIndex& index : selected)
    if (index.column() == topLeft.column() && index.data(Qt::CheckStateRole) != value)
      m_model->setData(index, value, Qt::CheckStateRole);
}

void omAddinMangerDlg::itemClicked(const QModelIndex& index)
{
  // An index without a parent is a group title, and a click anywhere on it folds or unfolds the
  // group.
  if (!index.parent().isValid())
  {
    if (m_ui.treeView->isExpanded(index))
      m_ui.treeView->collapse(index);
    else
      m_ui.treeView->expand(index);
  }
  // Restores the rows only after a click on a check box column, then forgets them so that a later
  // click does not bring back an old selection.
  if (m_selection.contains(index) && (index.column() == 0 || index.column() == 2))
  {
    m_ui.treeView->selectionModel()->select(m_selection, QItemSelectionModel::Select);
    m_selection = QItemSelection();
  }
}

// The order matters: accept clears the copy's loaded flags, and copySettings run after that would
// unload every loaded add-in it matches.
void omAddinMangerDlg::okPressed()
{
  m_addins->copySettings(m_copy);
  m_addins->storeAddinList();
  m_model->UpdateLispAddinsSettings();
  accept();
}

void omAddinMangerDlg::cancelPressed() { reject(); }

void omAddinMangerDlg::accept()
{
  m_copy.resetIsLoaded();
  QDialog::accept();
}

// Escape and the window's close button end here too, so the flags are cleared on those routes as
// well.
void omAddinMangerDlg::reject()
{
  m_copy.resetIsLoaded();
  QDialog::reject();
}

void omAddinMangerDlg::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  if (!qEnvironmentVariableIsEmpty("OMBREL_TEST_LOG"))
    QTimer::singleShot(300, this, [this] { logPlaces(); });
}

namespace
{
QString centreText(const QWidget* widget, const QRect& rect)
{
  const QPoint centre = widget->mapToGlobal(rect.center());
  return QStringLiteral("%1 %2").arg(centre.x()).arg(centre.y());
}

// Asks the style for the tick's place inside the cell. The result is in viewport coordinates,
// which is why callers map it through the viewport.
QRect checkBox(const QTreeView* view, const QModelIndex& index)
{
  QStyleOptionViewItem option;
  option.initFrom(view);
  option.rect = view->visualRect(index);
  option.features |= QStyleOptionViewItem::HasCheckIndicator;
  return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
}
} // namespace

// Writes one tab-separated line per add-in: name, centre of the Active box, centre of the Start Up
// box and 1 or 0 for start-up, such as "addins-row", "Tools", "120 240", "410 240", "1". Lines are
// appended, so successive calls add up in the file.
void omAddinMangerDlg::logPlaces() const
{
  QFile file(QString::fromLocal8Bit(qgetenv("OMBREL_TEST_LOG")));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
    return;
  QString lines;
  const QWidget* viewport = m_ui.treeView->viewport();
  for (int group = 0; group < m_model->rowCount(); ++group)
  {
    const QModelIndex parent = m_model->index(group, 0);
    for (int row = 0; row < m_model->rowCount(parent); ++row)
    {
      const QModelIndex name = m_model->index(row, 1, parent);
      const QModelIndex startUp = m_model->index(row, 2, parent);
      const bool ticked = startUp.data(Qt::CheckStateRole).toInt() == Qt::Checked;
      // All four texts go into one arg call, so a "%2" inside an add-in's name is not taken for a
      // placeholder.
      lines += QStringLiteral("addins-row\t%1\t%2\t%3\t%4\n")
                   .arg(name.data().toString(), centreText(viewport, checkBox(m_ui.treeView, m_model->index(row, 0, parent))),
                        centreText(viewport, checkBox(m_ui.treeView, startUp)), ticked ? QStringLiteral("1") : QStringLiteral("0"));
    }
  }
  if (const QPushButton* ok = m_ui.buttonBox->button(QDialogButtonBox::Ok))
    lines += QStringLiteral("addins-ok\t%1\n").arg(centreText(ok, ok->rect()));
  file.write(lines.toUtf8());
}
