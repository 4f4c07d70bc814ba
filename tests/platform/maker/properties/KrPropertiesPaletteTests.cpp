// The properties palette offscreen: what it shows of one object and of a
// mixed selection, edits in place as one undo step, refusals, the recorder.
#include "KrInterfaceStubs.h"
#include "NullUserIO.h"
#include "PropertyDrawing.h"

#include <maker/KrPropertiesPalette.h>

#include <kernel/KrActionRecorder.h>
#include <kernel/KrResultCodes.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace
{
std::string str(const QString& text) { return text.toStdString(); }

class Recorder : public CKrActionRecorder
{
public:
  bool IsRecording() const override { return true; }
  bool IsPlaying() const override { return false; }
  void OnPropertyChanged(OdDbObject* object, const CKrPropertyDescription* description, const CKrVariant& value,
                         const CKrVariant&) override
  {
    changes.push_back({object ? object->objectId() : OdDbObjectId(), description->name().toQString(), value});
  }
  struct Change
  {
    OdDbObjectId id;
    QString property;
    CKrVariant value;
  };
  std::vector<Change> changes;
};

// Counts the key presses that reach the object it watches.
class KeySpy : public QObject
{
public:
  bool eventFilter(QObject*, QEvent* event) override
  {
    keys += event->type() == QEvent::KeyPress ? 1 : 0;
    return false;
  }
  int keys = 0;
};

class Palette : public ::testing::Test
{
protected:
  void SetUp() override
  {
    database = propertyDrawing();
    line = addLine(database.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
    circle = addCircle(database.get(), OdGePoint3d(10, 0, 0), 2.0);
    database->startUndoRecord();
  }
  void show(std::vector<OdDbObjectId> ids) { palette.ShowObjects(database.get(), ids, &recorder); }
  static void settle() { QCoreApplication::processEvents(); }

  OdDbDatabasePtr database;
  OdDbObjectId line, circle;
  Recorder recorder;
  CKrPropertiesPalette palette;
};

TEST_F(Palette, OneLineShowsItsClassCategoriesAndValues)
{
  show({line});
  EXPECT_EQ(str(palette.Title()), "Line");
  EXPECT_EQ(palette.Categories(), (QStringList{"General", "Geometry"}));
  EXPECT_TRUE(palette.IsCategoryExpanded("Geometry"));
  EXPECT_EQ(str(palette.ValueText("Layer")), "0");
  EXPECT_EQ(str(palette.ValueText("Color")), "ByLayer");
  EXPECT_EQ(str(palette.ValueText("Length")), "5.0000");
  EXPECT_EQ(str(palette.ValueText("End")), "3.0000,4.0000,0.0000");
  EXPECT_TRUE(palette.IsReadOnly("Delta"));
  EXPECT_FALSE(palette.HasProperty("Radius"));
}

TEST_F(Palette, ColourChosenInItsListChangesTheLineAndUndoBringsItBack)
{
  show({line});
  auto* list = qobject_cast<QComboBox*>(palette.OpenEditor("Color"));
  ASSERT_NE(list, nullptr);
  const int red = list->findText("Red");
  ASSERT_GE(red, 0);
  list->setCurrentIndex(red);
  emit list->textActivated(list->itemText(red));
  settle();
  EXPECT_EQ(OdDbEntity::cast(line.openObject())->colorIndex(), 1);
  EXPECT_EQ(str(palette.ValueText("Color")), "Red");
  ASSERT_EQ(recorder.changes.size(), 1u);
  EXPECT_EQ(recorder.changes[0].id, line);
  EXPECT_EQ(str(recorder.changes[0].property), "Color");

  database->undo();
  settle();
  EXPECT_TRUE(OdDbEntity::cast(line.openObject())->color().isByLayer());
  EXPECT_EQ(str(palette.ValueText("Color")), "ByLayer") << "the palette follows the undo";
}

TEST_F(Palette, TwoClassesShowAllWithTheCommonPropertiesAndVaries)
{
  CKrString reason;
  ASSERT_TRUE(CKrPropertyBase::SetValue({circle}, *CKrPropertyBase::CommonProperties().find(CKrString(L"Layer")),
                                        CKrVariant(L"WALLS"), reason));
  show({line, circle});
  EXPECT_EQ(str(palette.Title()), "All (2)");
  EXPECT_EQ(palette.GroupTitles(), (QStringList{"All (2)", "Line", "Circle"}));
  EXPECT_EQ(palette.Categories(), QStringList{"General"});
  EXPECT_EQ(str(palette.ValueText("Layer")), CKrPropertiesPalette::kVaries);
  EXPECT_EQ(str(palette.ValueText("Linetype scale")), "1");
  EXPECT_FALSE(palette.HasProperty("Radius"));

  ASSERT_TRUE(palette.EditValue("Layer", "0"));
  EXPECT_EQ(str(palette.ValueText("Layer")), "0");
  EXPECT_EQ(recorder.changes.size(), 2u) << "one record per object";
  database->undo();
  EXPECT_EQ(OdDbEntity::cast(circle.openObject())->layer(), OdString(L"WALLS"));

  palette.SelectGroup(2);
  EXPECT_EQ(str(palette.Title()), "Circle");
  EXPECT_EQ(str(palette.ValueText("Radius")), "2.0000");
}

struct RefusalCase
{
  const char* property;
  const char* typed;
  const char* reason;
};

TEST_F(Palette, RefusedValuesChangeNothingAndTellTheRange)
{
  show({line});
  const RefusalCase cases[] = {{"Linetype scale", "0", "greater than 0"},
                               {"Layer", "ROOF", "does not exist"},
                               {"Length", "abc", "is not a value of Length"},
                               {"Lineweight", "0.51 mm", "is not a value of Lineweight"},
                               {"Transparency", "95", "0 to 90"}};
  for (const RefusalCase& c : cases)
  {
    SCOPED_TRACE(c.property);
    const QString before = palette.ValueText(c.property);
    EXPECT_FALSE(palette.EditValue(c.property, c.typed));
    EXPECT_TRUE(palette.Message().contains(c.reason)) << str(palette.Message());
    EXPECT_EQ(palette.ValueText(c.property), before);
  }
  EXPECT_TRUE(recorder.changes.empty());
  EXPECT_EQ(OdDbLine::cast(line.openObject())->endPoint(), OdGePoint3d(3, 4, 0));
}

TEST_F(Palette, PointTypedInItsEditorMovesTheEndAndFoldedCategoriesStayFolded)
{
  show({line});
  palette.SetCategoryExpanded("General", false);
  QWidget* editor = palette.OpenEditor("End");
  ASSERT_NE(editor, nullptr);
  EXPECT_NE(editor->findChild<QWidget*>("PickButton"), nullptr);
  auto* typed = editor->findChild<QLineEdit*>("PropertyEdit");
  ASSERT_NE(typed, nullptr);
  typed->setText("6,8");
  // Return commits there and goes no further up (to the command line).
  KeySpy spy;
  palette.installEventFilter(&spy);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(typed, &enter);
  settle();
  EXPECT_EQ(spy.keys, 0);
  EXPECT_EQ(OdDbLine::cast(line.openObject())->endPoint(), OdGePoint3d(6, 8, 0));
  EXPECT_EQ(str(palette.ValueText("Length")), "10.0000");
  EXPECT_FALSE(palette.IsCategoryExpanded("General"));
  EXPECT_TRUE(palette.IsCategoryExpanded("Geometry"));
}

TEST_F(Palette, AForcedUpdateShowsAChangeWithoutWaitingForTheEventLoop)
{
  show({line});
  OdDbLine::cast(line.openObject(OdDb::kForWrite))->setEndPoint(OdGePoint3d(6, 8, 0));
  palette.ForcedUpdate();
  EXPECT_EQ(str(palette.ValueText("End")), "6.0000,8.0000,0.0000");
  EXPECT_EQ(str(palette.ValueText("Length")), "10.0000");
}

TEST_F(Palette, AnErasedObjectLeavesTheSelection)
{
  show({line, circle});
  OdDbEntity::cast(circle.openObject(OdDb::kForWrite))->erase();
  settle();
  EXPECT_EQ(str(palette.Title()), "Line");
}
// A polyline's vertices: a chooser of the vertex and its X and Y, each
// typed coordinate set through the property setter as one undo step.
TEST_F(Palette, PolylineVertexChosenAndItsCoordinatesTyped)
{
  const OdDbObjectId polyline = addPolyline(database.get(), 3); // (0,0) (10,10) (20,0)
  database->startUndoRecord();
  show({polyline});
  EXPECT_EQ(str(palette.ValueText("Vertex")), "1");
  EXPECT_EQ(str(palette.ValueText("Vertex X")), "0.0000");
  auto* chooser = qobject_cast<QComboBox*>(palette.OpenEditor("Vertex"));
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->count(), 3);
  emit chooser->textActivated("2");
  settle();
  EXPECT_EQ(str(palette.ValueText("Vertex")), "2");
  EXPECT_EQ(str(palette.ValueText("Vertex X")), "10.0000");
  EXPECT_EQ(str(palette.ValueText("Vertex Y")), "10.0000");

  ASSERT_TRUE(palette.EditValue("Vertex Y", "4"));
  ASSERT_TRUE(palette.EditValue("Vertex X", "12"));
  OdGePoint2d moved;
  OdDbPolyline::cast(polyline.openObject())->getPointAt(1, moved);
  EXPECT_EQ(moved, OdGePoint2d(12, 4));
  EXPECT_EQ(str(palette.ValueText("Vertex")), "2") << "the chosen vertex stays after a change";
  EXPECT_EQ(str(palette.Title()), "Polyline");
  ASSERT_EQ(recorder.changes.size(), 2u);
  EXPECT_EQ(str(recorder.changes[1].property), "Vertex");

  database->undo();
  settle();
  OdDbPolyline::cast(polyline.openObject())->getPointAt(1, moved);
  EXPECT_EQ(moved, OdGePoint2d(10, 4)) << "one step per typed coordinate";
  EXPECT_EQ(str(palette.ValueText("Vertex X")), "10.0000");

  EXPECT_FALSE(palette.EditValue("Vertex", "4"));
  EXPECT_TRUE(palette.Message().contains("between 1 and 3")) << str(palette.Message());
  EXPECT_FALSE(palette.EditValue("Vertex X", "left"));
  EXPECT_EQ(str(palette.ValueText("Vertex")), "2");
}

// Two polylines whose vertices differ show *VARIES* and no coordinates.
TEST_F(Palette, PolylinesOfDifferentVerticesShowNoCoordinates)
{
  show({addPolyline(database.get(), 3), addPolyline(database.get(), 4)});
  EXPECT_EQ(str(palette.ValueText("Vertex")), CKrPropertiesPalette::kVaries);
  EXPECT_FALSE(palette.HasProperty("Vertex X"));
  EXPECT_EQ(palette.OpenEditor("Vertex"), nullptr);
}

// The pick button of a point asks the active document for a point; the
// point picked becomes the value, and a cancelled pick changes nothing.
class PickingUser : public NullUserIO
{
public:
  int GetPoint(const CKrString& prompt, const OdGePoint3d*, const OdGePoint3d*, OdGePoint3d* result,
               CKrEdInputTracker*, const CKrString&, bool, std::vector<CKrTracker*>*, const OdGePlane*) override
  {
    prompts << prompt.toQString();
    if (answers.empty())
      return kKrResultCancel; // cancelled
    *result = answers.front();
    answers.erase(answers.begin());
    return kKrResultNormal;
  }
  QStringList prompts;
  std::vector<OdGePoint3d> answers;
};

class PickingDocument : public NullDocument
{
public:
  CKrUserIO* GetKrUserIO() override { return &user; }
  OdStaticRxObject<PickingUser> user;
};

class PickingManager : public NullDocumentManager
{
public:
  CKrDocument* GetActiveDocument() override { return document; }
  CKrDocument* document = nullptr;
};

class PickingHub : public NullSystemServices
{
public:
  CKrDocumentManager* GetKrDocumentManager() override { return &manager; }
  PickingManager manager;
};

TEST_F(Palette, PickButtonTakesThePickedPointAndACancelChangesNothing)
{
  OdStaticRxObject<PickingDocument> document;
  PickingHub hub;
  hub.manager.document = &document;
  HubScope scope(&hub);
  document.user.answers = {OdGePoint3d(12, 2, 0)};
  show({circle});
  for (int pick = 0; pick < 2; ++pick)
  {
    QWidget* editor = palette.OpenEditor("Center");
    ASSERT_NE(editor, nullptr);
    auto* button = editor->findChild<QToolButton*>("PickButton");
    ASSERT_NE(button, nullptr);
    button->click();
    settle();
    settle();
  }
  ASSERT_EQ(document.user.prompts.size(), 2);
  EXPECT_TRUE(document.user.prompts[0].contains("center")) << str(document.user.prompts[0]);
  EXPECT_EQ(OdDbCircle::cast(circle.openObject())->center(), OdGePoint3d(12, 2, 0));
  EXPECT_EQ(str(palette.ValueText("Center")), "12.0000,2.0000,0.0000");
  ASSERT_EQ(recorder.changes.size(), 1u) << "the cancelled pick sets nothing";
  database->undo();
  EXPECT_EQ(OdDbCircle::cast(circle.openObject())->center(), OdGePoint3d(10, 0, 0));
}
} // namespace
