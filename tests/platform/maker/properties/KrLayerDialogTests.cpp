// The layer dialog offscreen, as a person uses it: new, rename by editing
// the name, delete unused, set current, on/freeze/lock and colour in the
// table; each change one undo step, each refusal told and changing nothing.
#include "KrLayerDialog.h"
#include "PropertyDrawing.h"

#include <maker/KrLayerTable.h>

#include <QApplication>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>

namespace
{
std::string str(const QString& text) { return text.toStdString(); }

class LayerDialog : public ::testing::Test
{
public:
  void SetUp() override
  {
    database = propertyDrawing(); // layers 0 and WALLS
    const OdDbObjectId line = addLine(database.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    OdDbEntity::cast(line.openObject(OdDb::kForWrite))->setLayer(OdString(L"WALLS"));
    database->startUndoRecord();
    dialog = std::make_unique<CKrLayerDialog>(nullptr, database.get());
  }
  static void settle() { QCoreApplication::processEvents(); }

  CKrLayerState state(const QString& name) const
  {
    for (const CKrLayerState& s : CKrLayerTable(database.get()).List())
      if (s.name == name)
        return s;
    return CKrLayerState();
  }
  QTableWidgetItem* cell(const QString& layer, int column) const
  {
    const int row = dialog->RowOf(layer);
    return row < 0 ? nullptr : dialog->Table()->item(row, column);
  }
  void select(const QString& layer) { dialog->Table()->setCurrentCell(dialog->RowOf(layer), 0); }
  void check(const QString& layer, int column, bool on)
  {
    cell(layer, column)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    settle();
  }
  void type(const QString& layer, int column, const QString& text)
  {
    cell(layer, column)->setText(text);
    settle();
  }
  void undo()
  {
    database->undo();
    dialog->Refresh();
  }

  OdDbDatabasePtr database;
  std::unique_ptr<CKrLayerDialog> dialog;
};

TEST_F(LayerDialog, NewRenameSetCurrentAndDeleteEachOneStep)
{
  EXPECT_GE(dialog->RowOf("WALLS"), 0);
  dialog->NewLayer();
  settle();
  ASSERT_GE(dialog->RowOf("Layer1"), 0);
  type("Layer1", CKrLayerDialog::kName, "ROOF");
  EXPECT_EQ(dialog->RowOf("Layer1"), -1);
  ASSERT_GE(dialog->RowOf("ROOF"), 0);
  EXPECT_TRUE(dialog->Message().isEmpty()) << str(dialog->Message());

  select("ROOF");
  dialog->SetCurrent();
  settle();
  EXPECT_TRUE(state("ROOF").current);
  EXPECT_TRUE(cell("ROOF", CKrLayerDialog::kName)->font().bold()) << "the current layer is shown in bold";

  undo(); // the current layer
  EXPECT_TRUE(state("0").current);
  undo(); // the rename
  EXPECT_GE(dialog->RowOf("Layer1"), 0);
  EXPECT_EQ(dialog->RowOf("ROOF"), -1);

  select("Layer1");
  dialog->DeleteLayer();
  settle();
  EXPECT_EQ(dialog->RowOf("Layer1"), -1);
  undo();
  EXPECT_GE(dialog->RowOf("Layer1"), 0);
}

struct DialogRefusal
{
  const char* what;
  std::function<void(LayerDialog&)> act;
  const char* reason;
};

// What the table refuses: the reason is shown and the layers stay as they were.
TEST_F(LayerDialog, RefusalsAreToldAndChangeNothing)
{
  dialog->NewLayer();
  settle();
  const std::vector<DialogRefusal> cases = {
      {"a forbidden character", [](LayerDialog& t) { t.type("Layer1", CKrLayerDialog::kName, "A<B"); },
       "must not contain"},
      {"a name in use", [](LayerDialog& t) { t.type("Layer1", CKrLayerDialog::kName, "walls"); }, "already exists"},
      {"deleting layer 0", [](LayerDialog& t) { t.select("0"); t.dialog->DeleteLayer(); }, "cannot be deleted"},
      {"deleting a layer in use", [](LayerDialog& t) { t.select("WALLS"); t.dialog->DeleteLayer(); },
       "holds objects"},
      {"deleting the current layer",
       [](LayerDialog& t) {
         t.select("Layer1");
         t.dialog->SetCurrent();
         settle();
         t.select("Layer1");
         t.dialog->DeleteLayer();
       },
       "is the current layer"},
      {"freezing the current layer", [](LayerDialog& t) { t.check("Layer1", CKrLayerDialog::kFreeze, true); },
       "current layer"},
      {"a colour that is none", [](LayerDialog& t) { t.type("WALLS", CKrLayerDialog::kColor, "purpleish"); },
       "Invalid color"},
      {"nothing selected", [](LayerDialog& t) { t.dialog->Table()->setCurrentCell(-1, -1); t.dialog->DeleteLayer(); },
       "Select a layer first"},
  };
  for (const DialogRefusal& c : cases)
  {
    SCOPED_TRACE(c.what);
    const std::vector<CKrLayerState> before = CKrLayerTable(database.get()).List();
    c.act(*this);
    settle();
    EXPECT_TRUE(dialog->Message().contains(c.reason)) << str(dialog->Message());
    const std::vector<CKrLayerState> after = CKrLayerTable(database.get()).List();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
    {
      EXPECT_EQ(str(after[i].name), str(before[i].name));
      EXPECT_EQ(after[i].frozen, before[i].frozen);
      EXPECT_EQ(after[i].color.colorIndex(), before[i].color.colorIndex());
    }
    EXPECT_GE(dialog->RowOf("Layer1"), 0) << "the table shows the layers as they are";
  }
}

// On, freeze, lock and colour in the table change the layer, each undone on its own.
TEST_F(LayerDialog, StatesAndColourChangeTheLayerAndUndoOneByOne)
{
  check("WALLS", CKrLayerDialog::kOn, false);
  check("WALLS", CKrLayerDialog::kFreeze, true);
  check("WALLS", CKrLayerDialog::kLock, true);
  type("WALLS", CKrLayerDialog::kColor, "red");
  CKrLayerState walls = state("WALLS");
  EXPECT_FALSE(walls.on);
  EXPECT_TRUE(walls.frozen);
  EXPECT_TRUE(walls.locked);
  EXPECT_EQ(walls.color.colorIndex(), 1);
  EXPECT_EQ(cell("WALLS", CKrLayerDialog::kFreeze)->checkState(), Qt::Checked);

  type("WALLS", CKrLayerDialog::kColor, "10,20,30");
  EXPECT_TRUE(state("WALLS").color.isByColor());
  EXPECT_EQ(state("WALLS").color.red(), 10);

  undo();
  EXPECT_EQ(state("WALLS").color.colorIndex(), 1);
  undo();
  undo();
  walls = state("WALLS");
  EXPECT_FALSE(walls.locked);
  EXPECT_TRUE(walls.frozen);
  EXPECT_EQ(cell("WALLS", CKrLayerDialog::kLock)->checkState(), Qt::Unchecked) << "the table follows the undo";
}
} // namespace
