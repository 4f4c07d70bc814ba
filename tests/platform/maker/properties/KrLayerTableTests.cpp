// The layer table operations that the layer command, its dialog and the
// layer control share: what they refuse and why, and what they change.
#include "PropertyDrawing.h"

#include <maker/KrLayerTable.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct RefusalCase
{
  const char* what;
  std::function<bool(CKrLayerTable&, QString&)> change;
  const char* reason;
};

class LayerTable : public ::testing::Test
{
protected:
  void SetUp() override
  {
    database = propertyDrawing();
    QString reason;
    CKrLayerTable table(database.get());
    ASSERT_TRUE(table.Create("DEFPOINTS", reason));
    ASSERT_TRUE(table.Create("EMPTY", reason));
    const OdDbObjectId line = addLine(database.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    OdDbEntity::cast(line.openObject(OdDb::kForWrite))->setLayer(OdString(L"WALLS"));
  }
  OdDbDatabasePtr database;
};

TEST_F(LayerTable, RefusalsTellTheReasonAndChangeNothing)
{
  const RefusalCase cases[] = {
      {"a forbidden character", [](CKrLayerTable& t, QString& r) { return t.Create("A<B", r); }, "must not contain"},
      {"a name over 255 characters", [](CKrLayerTable& t, QString& r) { return t.Create(QString(256, 'x'), r); },
       "longer than 255"},
      {"an empty name", [](CKrLayerTable& t, QString& r) { return t.Create("", r); }, "must not be empty"},
      {"a name in use, another case", [](CKrLayerTable& t, QString& r) { return t.Create("walls", r); },
       "already exists"},
      {"renaming onto another layer", [](CKrLayerTable& t, QString& r) { return t.Rename("EMPTY", "WALLS", r); },
       "already exists"},
      {"renaming layer 0", [](CKrLayerTable& t, QString& r) { return t.Rename("0", "ZERO", r); }, "cannot be renamed"},
      {"deleting layer 0", [](CKrLayerTable& t, QString& r) { return t.Delete("0", r); }, "cannot be deleted"},
      {"deleting DEFPOINTS", [](CKrLayerTable& t, QString& r) { return t.Delete("defpoints", r); },
       "cannot be deleted"},
      {"deleting a layer in use", [](CKrLayerTable& t, QString& r) { return t.Delete("WALLS", r); }, "holds objects"},
      {"deleting the current layer",
       [](CKrLayerTable& t, QString& r) { return t.SetCurrent("EMPTY", r) && t.Delete("EMPTY", r); },
       "is the current layer"},
      {"freezing the current layer",
       [](CKrLayerTable& t, QString& r) { return t.SetCurrent("0", r) && t.SetFrozen("0", true, r); },
       "It is the current layer"},
      {"a layer that does not exist", [](CKrLayerTable& t, QString& r) { return t.SetOn("ROOF", false, r); },
       "does not exist"},
      {"a line type not loaded", [](CKrLayerTable& t, QString& r) { return t.SetLinetype("WALLS", "DASHED", r); },
       "is not loaded"},
      {"ByLayer as a layer's colour",
       [](CKrLayerTable& t, QString& r) { return t.SetColor("WALLS", OdCmColor(OdCmEntityColor::kByLayer), r); },
       "index from 1 to 255"},
      {"a weight that is not standard", [](CKrLayerTable& t, QString& r) { return t.SetLineWeight("WALLS", 51, r); },
       "standard weights"}};
  for (const RefusalCase& c : cases)
  {
    SCOPED_TRACE(c.what);
    CKrLayerTable table(database.get());
    const size_t count = table.List().size();
    QString reason;
    EXPECT_FALSE(c.change(table, reason));
    EXPECT_TRUE(reason.contains(c.reason)) << reason.toStdString();
    EXPECT_EQ(table.List().size(), count);
  }
  CKrLayerState walls;
  ASSERT_TRUE(CKrLayerTable(database.get()).State("WALLS", walls));
  EXPECT_FALSE(walls.frozen);
  EXPECT_EQ(walls.lineWeight, -3);
}

TEST_F(LayerTable, MakeThawsAndSetsCurrentAndAFrozenLayerIsNeverCurrent)
{
  CKrLayerTable table(database.get());
  QString reason;
  ASSERT_TRUE(table.SetFrozen("WALLS", true, reason));
  EXPECT_FALSE(table.SetCurrent("WALLS", reason));
  EXPECT_TRUE(reason.contains("Cannot set frozen layer \"WALLS\" current")) << reason.toStdString();
  ASSERT_TRUE(table.Make("walls", reason)) << reason.toStdString();
  CKrLayerState walls;
  ASSERT_TRUE(table.State("WALLS", walls));
  EXPECT_TRUE(walls.current);
  EXPECT_FALSE(walls.frozen);
  ASSERT_TRUE(table.Make("ROOF", reason));
  ASSERT_TRUE(table.State("ROOF", walls));
  EXPECT_TRUE(walls.current);
}

TEST_F(LayerTable, RenameDeleteAndTheStatesTheListShows)
{
  CKrLayerTable table(database.get());
  QString reason;
  ASSERT_TRUE(table.Rename("EMPTY", "Spare", reason));
  ASSERT_TRUE(table.Rename("Spare", "SPARE", reason)) << "only the case changes";
  ASSERT_TRUE(table.SetOn("SPARE", false, reason));
  ASSERT_TRUE(table.SetLocked("SPARE", true, reason));
  ASSERT_TRUE(table.SetPlot("SPARE", false, reason));
  OdCmColor blue;
  blue.setColorIndex(5);
  ASSERT_TRUE(table.SetColor("SPARE", blue, reason));
  ASSERT_TRUE(table.SetLineWeight("SPARE", 35, reason));
  CKrLayerState spare;
  ASSERT_TRUE(table.State("spare", spare));
  EXPECT_EQ(spare.name.toStdString(), "SPARE");
  EXPECT_FALSE(spare.on);
  EXPECT_TRUE(spare.locked);
  EXPECT_FALSE(spare.plot);
  EXPECT_EQ(spare.color.colorIndex(), 5);
  EXPECT_EQ(spare.lineWeight, 35);
  EXPECT_EQ(CKrLayerTable::LineWeightText(35).toStdString(), "0.35 mm");
  ASSERT_TRUE(table.Delete("SPARE", reason)) << reason.toStdString();
  EXPECT_TRUE(table.Find("SPARE").isNull());
}
} // namespace
