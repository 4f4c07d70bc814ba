// The scale list dialog, driven through its widgets offscreen: edits go into
// its list, a name in use is refused, and Add, Delete and Reset.
#include <maker/KrScaleListDialog.h>

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace
{
CKrScaleList twoScales()
{
  CKrScaleList list;
  list.Add({QStringLiteral("1:1"), 1, 1});
  list.Add({QStringLiteral("1:50"), 1, 50});
  return list;
}

TEST(ScaleListDialog, TypedFieldsChangeTheChosenScale)
{
  CKrScaleListDialog dialog(twoScales());
  dialog.scales()->setCurrentRow(1);
  dialog.nameEdit()->selectAll();
  QTest::keyClicks(dialog.nameEdit(), QStringLiteral("Detail"));
  dialog.drawingEdit()->setValue(25);
  const CKrScaleList::Scale& scale = dialog.list().Scales()[1];
  EXPECT_EQ(scale.name, QStringLiteral("Detail"));
  EXPECT_EQ(scale.drawingUnits, 25.0);
  EXPECT_TRUE(dialog.scales()->item(1)->text().startsWith(QStringLiteral("Detail")));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ScaleListDialog, ANameInUseIsShownAndKeepsTheDialogOpen)
{
  CKrScaleListDialog dialog(twoScales());
  dialog.scales()->setCurrentRow(1);
  dialog.nameEdit()->selectAll();
  QTest::keyClicks(dialog.nameEdit(), QStringLiteral("1:1"));
  EXPECT_FALSE(dialog.problem()->text().isEmpty());
  // the list never holds the name twice
  EXPECT_NE(dialog.list().Scales()[1].name, QStringLiteral("1:1"));
  dialog.setResult(QDialog::Rejected);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(ScaleListDialog, AddDeleteAndReset)
{
  CKrScaleListDialog dialog(twoScales());
  dialog.scales()->setCurrentRow(0);
  dialog.addScale();
  dialog.addScale();
  ASSERT_EQ(dialog.list().Scales().size(), 4u);
  // each new scale goes after the chosen one, under a name not in use
  EXPECT_EQ(dialog.list().Scales()[1].name, QStringLiteral("New scale"));
  EXPECT_EQ(dialog.list().Scales()[2].name, QStringLiteral("New scale 2"));
  EXPECT_EQ(dialog.scales()->currentRow(), 2);
  dialog.deleteScale();
  EXPECT_EQ(dialog.list().IndexOf(QStringLiteral("New scale 2")), -1);
  EXPECT_EQ(dialog.list().Scales().size(), 3u);
  dialog.resetScales();
  EXPECT_TRUE(dialog.list() == CKrScaleList::CreateDefault());
}
} // namespace
