// The add-in manager dialog over a list read from description files: its
// rows, the working copy that only OK takes over, a check box change carried
// to the whole selection, and the properties dialog of a new library.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include "dialogs/omAddinMangerDlg.h"
#include "dialogs/omAddinModel.h"
#include "manager/omAddinPropertiesDlg.h"
#include "dialogs/omTreeView.h"
#include "manager/omAddin.h"
#include "manager/omAddinMgr.h"

namespace
{
// Drives the dialogs without showing them, over four records that SetUp() writes to one file and
// reads into the list. application() comes first, because Qt allows no widget without a
// QApplication. cell() and check() work on the dialog's model, so a test ticks a box with the same
// setData() call on Qt::CheckStateRole that an item view's delegate makes. The results are then
// read from three places: the model, the shared list, and the file through a second manager.
QApplication& application()
{
  // QApplication keeps a reference to argc and uses argv for as long as it lives, so both must be
  // static.
  static int argc = 1;
  static char name[] = "omaddin_dialog_tests";
  static char* argv[] = {name, nullptr};
  // Set up once, on the first call. An application that is already there is reused because Qt
  // allows one per process, and the pointer is not deleted, so it serves all the tests.
  static QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance())
                                 ? qobject_cast<QApplication*>(QCoreApplication::instance())
                                 : new QApplication(argc, argv);
  return *app;
}

// The name is used twice, as the name and in the path: "One" gets /lib/One.so. Different names
// therefore give different libraries, and no record is dropped as a duplicate.
QString record(const QString& name, const QString& startup, const QString& hidden = QStringLiteral("0"))
{
  return QStringLiteral("<addin name=\"%1\" startup=\"%2\" hidden=\"%3\"><cpp pathname=\"/lib/%1.so\" uuid=\"\"/></addin>")
      .arg(name, startup, hidden);
}

class AddinDialog : public ::testing::Test
{
protected:
  void SetUp() override
  {
    application();
    QDir(root.path()).mkpath(QStringLiteral("user"));
    QDir(root.path()).mkpath(QStringLiteral("program"));
    file = root.path() + QStringLiteral("/user/three.xml");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The order here fixes the rows the tests use: One 0, Two 1, Three 2. Ghost is hidden and
    // comes last, so list and dialog rows agree for the first three.
    out.write(QStringLiteral("<addinmanager><ombrel version=\"\">%1%2%3%4</ombrel></addinmanager>")
                  .arg(record(QStringLiteral("One"), QStringLiteral("1")), record(QStringLiteral("Two"), QStringLiteral("1")),
                       record(QStringLiteral("Three"), QStringLiteral("0")),
                       record(QStringLiteral("Ghost"), QStringLiteral("1"), QStringLiteral("1")))
                  .toUtf8());
    out.close();
    // Set outright so that the umask cannot leave the file writable by others, which would have it
    // refused when read.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    list.setFolders(root.path() + QStringLiteral("/user/"), root.path() + QStringLiteral("/program/"));
    list.setCollectMessages(true);
    list.generateAddinList();
  }
  QString written()
  {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
  }
  // The add-ins are children of the top-level group at (0, 0), so the row counts within that
  // group. Column 0 is Active, 1 the name, 2 Start Up.
  QModelIndex cell(omAddinMangerDlg& dialog, int row, int column)
  {
    return dialog.model()->index(row, column, dialog.model()->index(0, 0));
  }
  void check(omAddinMangerDlg& dialog, int row, int column, bool on)
  {
    dialog.model()->setData(cell(dialog, row, column), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
  }

  // Comes before the list so that the folder is removed after the manager is destroyed.
  QTemporaryDir root;
  QString file;
  omAddinMgr list;
};

TEST_F(AddinDialog, ShowsTheVisibleAddinsInOneGroupWithTheirStartUpBoxes)
{
  // The list holds Ghost too; the dialog's three rows below are these four less the hidden one.
  ASSERT_EQ(list.addins().size(), 4);
  omAddinMangerDlg dialog(&list, nullptr);
  omAddinModel* model = dialog.model();
  ASSERT_EQ(model->rowCount(), 1) << "no LISP group without LISP applications";
  const QModelIndex group = model->index(0, 0);
  ASSERT_EQ(model->rowCount(group), 3) << "the hidden add-in is left out";
  EXPECT_EQ(model->columnCount(), 3);
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Active"));
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Start Up"));
  EXPECT_FALSE(model->headerData(0, Qt::Vertical).isValid());
  // The start-up flags of the file in row order: 1, 1, 0.
  const int states[] = {Qt::Checked, Qt::Checked, Qt::Unchecked};
  for (int row = 0; row < 3; ++row)
  {
    EXPECT_EQ(cell(dialog, row, 2).data(Qt::CheckStateRole).toInt(), states[row]) << row;
    EXPECT_EQ(cell(dialog, row, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked)) << "nothing is loaded";
  }
  EXPECT_EQ(cell(dialog, 1, 1).data().toString(), QStringLiteral("Two"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add-ins"));
  EXPECT_EQ(dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->standardButtons(),
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

// Unticking Start Up of one of two add-ins of one file changes that record
// only, and only on OK; Cancel changes nothing.
TEST_F(AddinDialog, OnlyOkTakesTheWorkingCopysChoices)
{
  const QString before = written();
  {
    omAddinMangerDlg dialog(&list, nullptr);
    // Row 1, column 2 is the Start Up box of Two.
    check(dialog, 1, 2, false);
    EXPECT_TRUE(list.addins().at(1)->startup) << "the list is untouched while the dialog runs";
    dialog.reject();
  }
  // Compares the whole text, so even a rewrite with the same flags but another layout would be
  // noticed.
  EXPECT_EQ(written(), before);
  EXPECT_TRUE(list.addins().at(1)->startup);

  omAddinMangerDlg dialog(&list, nullptr);
  check(dialog, 1, 2, false);
  // Called directly in place of a click on OK; it both takes over the choices and closes the
  // dialog as accepted.
  dialog.okPressed();
  EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
  EXPECT_TRUE(list.addins().at(0)->startup);
  EXPECT_FALSE(list.addins().at(1)->startup);
  omAddinMgr again;
  again.setFolders(root.path() + QStringLiteral("/user/"), root.path() + QStringLiteral("/program/"));
  again.generateAddinList();
  ASSERT_EQ(again.addins().size(), 4);
  // Two is now off and Three was off from the start. Ghost must still be on: a record the dialog
  // does not show has to survive OK unchanged.
  const bool starts[] = {true, false, false, true};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(again.addins().at(i)->startup, starts[i]) << again.addins().at(i)->name.toStdString();
}

TEST_F(AddinDialog, ACheckBoxChangeGoesToEveryRowOfTheSelection)
{
  omAddinMangerDlg dialog(&list, nullptr);
  QItemSelectionModel* selection = dialog.treeView()->selectionModel();
  // Select without Clear adds to what is selected, so after the next call rows 0 and 2 are
  // selected together and row 1 is left out.
  selection->select(cell(dialog, 0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  selection->select(cell(dialog, 2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  // One is already ticked and Three is not. Setting Three leaves both ticked, so the change sets
  // the new value and does not toggle each row.
  check(dialog, 2, 2, true);
  EXPECT_EQ(cell(dialog, 0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
  EXPECT_EQ(cell(dialog, 2, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
  // Now from the other selected row, and downwards: unticking One takes Three with it.
  check(dialog, 0, 2, false);
  EXPECT_EQ(cell(dialog, 0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
  EXPECT_EQ(cell(dialog, 2, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
  EXPECT_EQ(cell(dialog, 1, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked)) << "an unselected row keeps its box";
  check(dialog, 1, 0, true);  // outside the selection: that row only
  EXPECT_EQ(cell(dialog, 0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
  dialog.reject();
  // Ticking Active in the dialog does not load at once; the list's own record stays unloaded.
  EXPECT_FALSE(list.addins().at(1)->loaded) << "Cancel loads nothing";
}

TEST_F(AddinDialog, ThePropertiesDialogStoresItsFieldsOnOkOnly)
{
  // Stands outside any list, so the properties dialog needs no manager.
  omAddin addin;
  addin.libraryPath = QStringLiteral("/lib/new.so");
  addin.name = QStringLiteral("new");
  {
    omAddinPropertiesDlg dialog(&addin, nullptr);
    EXPECT_EQ(dialog.form()->edt_DllPath->text(), QStringLiteral("/lib/new.so"));
    EXPECT_TRUE(dialog.form()->edt_DllPath->isReadOnly());
    dialog.form()->edt_Name->setText(QStringLiteral("Renamed"));
    dialog.reject();
  }
  EXPECT_EQ(addin.name, QStringLiteral("new"));
  omAddinPropertiesDlg dialog(&addin, nullptr);
  dialog.form()->edt_Name->setText(QStringLiteral("Renamed"));
  dialog.form()->edt_HelpString->setText(QStringLiteral("Draws things"));
  // Emits the button box's signal directly, which runs the dialog's OK handling without a click.
  dialog.form()->buttonBox->accepted();
  EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
  EXPECT_EQ(addin.name, QStringLiteral("Renamed"));
  EXPECT_EQ(addin.help, QStringLiteral("Draws things"));
  // With no record the form still opens, with empty fields.
  omAddinPropertiesDlg empty(nullptr, nullptr);
  EXPECT_TRUE(empty.form()->edt_Name->text().isEmpty());
}
} // namespace
