// The property controls of the properties toolbar: the current value with
// nothing selected, the selected objects' property otherwise, each change
// one undo step reported as its modeless operation.
#include "PropertyDrawing.h"

#include <maker/KrLayerTable.h>
#include <maker/KrPropertyControls.h>

#include <kernel/KrActionRecorder.h>

#include <kit/DbDimStyleTable.h>
#include <kit/Editor.h>
#include <kit/EditorImpl.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace
{
class Operations : public OdEditorReactor
{
public:
  void modelessOperationWillStart(const OdString& name) override { log.push_back("start " + QString::fromStdWString(name.c_str())); }
  void modelessOperationEnded(const OdString& name) override { log.push_back("end " + QString::fromStdWString(name.c_str())); }
  void addRef() override {}
  void release() override {}
  QStringList log;
};

class Control : public ::testing::Test
{
protected:
  void SetUp() override
  {
    database = propertyDrawing();
    circle = addCircle(database.get(), OdGePoint3d(0, 0, 0), 1.0);
    database->startUndoRecord();
    if (OdEditorPtr editor = odedEditor())
      editor->addReactor(&operations);
  }
  void TearDown() override
  {
    if (OdEditorPtr editor = odedEditor())
      editor->removeReactor(&operations);
    database.release();
  }
  QString clayer() const { return QString::fromStdWString(OdDbSymbolTableRecord::cast(database->getCLAYER().openObject())->getName().c_str()); }

  OdDbDatabasePtr database;
  OdDbObjectId circle;
  std::vector<OdDbObjectId> selected;
  Operations operations;
};

TEST_F(Control, LayerWithNothingSelectedSetsClayerAndWithACircleMovesIt)
{
  CKrPropertyControl layers(CKrPropertyControl::kLayer, nullptr);
  layers.SetTarget(database.get(), [this] { return selected; });
  EXPECT_EQ(layers.currentText().toStdString(), "0");
  ASSERT_GE(layers.findText("WALLS"), 0);
  EXPECT_FALSE(layers.itemIcon(layers.findText("WALLS")).isNull()) << "the layer's marks";

  ASSERT_TRUE(layers.Choose("WALLS"));
  EXPECT_EQ(clayer().toStdString(), "WALLS");
  EXPECT_EQ(layers.currentText().toStdString(), "WALLS");
  EXPECT_EQ(operations.log, (QStringList{"start LAYER_VALUE", "end LAYER_VALUE"}));
  database->undo();
  EXPECT_EQ(clayer().toStdString(), "0");

  selected = {circle};
  ASSERT_TRUE(layers.Choose("WALLS"));
  EXPECT_EQ(OdDbEntity::cast(circle.openObject())->layer(), OdString(L"WALLS"));
  EXPECT_EQ(clayer().toStdString(), "0") << "the current layer stays";
  database->undo();
  EXPECT_EQ(OdDbEntity::cast(circle.openObject())->layer(), OdString(L"0"));
}

TEST_F(Control, AFrozenLayerIsNotMadeCurrent)
{
  QString reason;
  ASSERT_TRUE(CKrLayerTable(database.get()).SetFrozen("WALLS", true, reason));
  CKrPropertyControl layers(CKrPropertyControl::kLayer, nullptr);
  layers.SetTarget(database.get(), [this] { return selected; });
  EXPECT_FALSE(layers.Choose("WALLS"));
  EXPECT_TRUE(layers.Message().contains("frozen")) << layers.Message().toStdString();
  EXPECT_EQ(clayer().toStdString(), "0");
}

struct CurrentCase
{
  CKrPropertyControl::Kind kind;
  const char* choice;
  const char* operation;
  std::function<bool(OdDbDatabase*)> took;
  std::function<bool(const OdDbEntity*)> newEntityHasIt;
};

TEST_F(Control, ColourLineTypeAndWeightSetTheCurrentValuesThatNewObjectsTake)
{
  const CurrentCase cases[] = {
      {CKrPropertyControl::kColor, "Red", "COLOR_VALUE", [](OdDbDatabase* db) { return db->getCECOLOR() == 1; },
       [](const OdDbEntity* e) { return e->colorIndex() == 1; }},
      {CKrPropertyControl::kLinetype, "Continuous", "LINETYPE_VALUE",
       [](OdDbDatabase* db) { return db->getCELTYPE() == db->getLinetypeContinuousId(); },
       [](const OdDbEntity* e) { return e->linetype() == OdString(L"Continuous"); }},
      {CKrPropertyControl::kLineweight, "0.50 mm", "LINEWEIGHT_VALUE",
       [](OdDbDatabase* db) { return db->getCELWEIGHT() == 50; },
       [](const OdDbEntity* e) { return e->lineWeight() == OdDb::kLnWt050; }}};
  for (const CurrentCase& c : cases)
  {
    SCOPED_TRACE(c.operation);
    operations.log.clear();
    CKrPropertyControl control(c.kind, nullptr);
    control.SetTarget(database.get(), [this] { return selected; });
    ASSERT_GE(control.findText(c.choice), 0);
    ASSERT_TRUE(control.Choose(c.choice)) << control.Message().toStdString();
    EXPECT_TRUE(c.took(database.get()));
    EXPECT_EQ(control.currentText().toStdString(), c.choice);
    EXPECT_EQ(operations.log, (QStringList{QStringLiteral("start ") + c.operation, QStringLiteral("end ") + c.operation}));
    OdDbLinePtr fresh = OdDbLine::createObject();
    fresh->setDatabaseDefaults(database.get());
    EXPECT_TRUE(c.newEntityHasIt(fresh.get()));
    database->undo();
    EXPECT_FALSE(c.took(database.get())) << "undone";
  }
}

TEST_F(Control, ObjectsWhoseValuesDifferShowNoValue)
{
  const OdDbObjectId other = addCircle(database.get(), OdGePoint3d(5, 5, 0), 1.0);
  OdDbEntity::cast(other.openObject(OdDb::kForWrite))->setLayer(OdString(L"WALLS"));
  selected = {circle, other};
  CKrPropertyControl layers(CKrPropertyControl::kLayer, nullptr);
  layers.SetTarget(database.get(), [this] { return selected; });
  EXPECT_EQ(layers.currentIndex(), -1);
  EXPECT_EQ(KrCreatePropertyControl(CKrString(L"ID_NOT_A_CONTROL"), nullptr), nullptr);
  std::unique_ptr<QWidget> made(KrCreatePropertyControl(CKrString(L"ID_LINEWEIGHT_CONTROL"), nullptr));
  ASSERT_NE(dynamic_cast<CKrPropertyControl*>(made.get()), nullptr);
  EXPECT_EQ(dynamic_cast<CKrPropertyControl*>(made.get())->ControlName().toStdString(), "LINEWEIGHT");
}

// Told of the layer control as the layer command would record it.
class LayerControlRecorder : public CKrActionRecorder
{
public:
  bool IsRecording() const override { return true; }
  bool IsPlaying() const override { return false; }
  void OnLayerControlWillStart(const CKrString& value, const CKrString& keyword) override
  {
    log << QStringLiteral("start %1 %2").arg(keyword.toQString(), value.toQString());
  }
  void OnLayerControlEnded(const CKrString& value, const CKrString& keyword) override
  {
    log << QStringLiteral("end %1 %2").arg(keyword.toQString(), value.toQString());
  }
  QStringList log;
};

// Each mark switches its state as one undo step and is recorded as the layer
// command's keyword and layer; refusals are the layer command's and record nothing.
TEST_F(Control, LayerMarksSwitchStatesOneUndoStepEach)
{
  struct Case
  {
    CKrPropertyControl::LayerMark mark;
    const char* keyword;
    bool (*holds)(const CKrLayerState&);
  };
  const Case cases[] = {
      {CKrPropertyControl::kOnMark, "_OFF", [](const CKrLayerState& s) { return !s.on; }},
      {CKrPropertyControl::kFrozenMark, "_FREEZE", [](const CKrLayerState& s) { return s.frozen; }},
      {CKrPropertyControl::kLockedMark, "_LOCK", [](const CKrLayerState& s) { return s.locked; }}};
  LayerControlRecorder recorder;
  CKrPropertyControl layers(CKrPropertyControl::kLayer, nullptr);
  layers.SetTarget(database.get(), [this] { return selected; });
  layers.SetRecorder(&recorder);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.keyword);
    recorder.log.clear();
    CKrLayerState state;
    ASSERT_TRUE(layers.ToggleLayer(QStringLiteral("walls"), c.mark)) << layers.Message().toStdString();
    ASSERT_TRUE(CKrLayerTable(database.get()).State(QStringLiteral("WALLS"), state));
    EXPECT_TRUE(c.holds(state));
    EXPECT_EQ(recorder.log, (QStringList{QStringLiteral("start %1 WALLS").arg(QLatin1String(c.keyword)),
                                         QStringLiteral("end %1 WALLS").arg(QLatin1String(c.keyword))}));
    database->undo();
    ASSERT_TRUE(CKrLayerTable(database.get()).State(QStringLiteral("WALLS"), state));
    EXPECT_FALSE(c.holds(state)) << "undone in one step";
  }
  recorder.log.clear();
  EXPECT_FALSE(layers.ToggleLayer(QStringLiteral("0"), CKrPropertyControl::kFrozenMark));
  EXPECT_TRUE(layers.Message().contains(QStringLiteral("current layer"))) << layers.Message().toStdString();
  EXPECT_FALSE(layers.ToggleLayer(QStringLiteral("NOSUCH"), CKrPropertyControl::kOnMark));
  EXPECT_TRUE(layers.Message().contains(QStringLiteral("does not exist"))) << layers.Message().toStdString();
  EXPECT_TRUE(recorder.log.isEmpty());
}

// A click on the lock mark of an entry in the open list locks that layer;
// the list stays open and the current layer stays.
TEST_F(Control, AClickOnAMarkInTheListSwitchesIt)
{
  CKrPropertyControl layers(CKrPropertyControl::kLayer, nullptr);
  layers.SetTarget(database.get(), [this] { return selected; });
  QComboBox& box = layers;
  box.show();
  box.showPopup();
  QAbstractItemView* list = layers.view();
  const QModelIndex walls = list->model()->index(layers.findText(QStringLiteral("WALLS")), 0);
  const QRect entry = list->visualRect(walls);
  const QPoint lockMark(entry.left() + 4 + layers.iconSize().width() * 5 / 6, entry.center().y());
  QMouseEvent release(QEvent::MouseButtonRelease, lockMark, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &release);
  CKrLayerState state;
  ASSERT_TRUE(CKrLayerTable(database.get()).State(QStringLiteral("WALLS"), state));
  EXPECT_TRUE(state.locked);
  EXPECT_TRUE(state.on);
  EXPECT_EQ(clayer().toStdString(), "0");
  box.hidePopup();
}
// Both spellings of a control's id, in any letter case, make the same control.
TEST(ControlIds, TheShippedAndTheControlSpellingsMakeTheSameControl)
{
  const std::pair<const wchar_t*, const char*> cases[] = {
      {L"ID_LAYER_CONTROL", "LAYER"},          {L"CONTROL_LAYER", "LAYER"},
      {L"control_OPTColor", "COLOR"},          {L"control_Linetype", "LINETYPE"},
      {L"control_LineWeight", "LINEWEIGHT"},   {L"control_Plotstyle", "PLOTSTYLE"},
      {L"ID_PLOTSTYLE_CONTROL", "PLOTSTYLE"},  {L"control_TextStyle", "TEXTSTYLE"},
      {L"id_textstyle_control", "TEXTSTYLE"},  {L"control_DimStyle", "DIMSTYLE"},
      {L"ID_DIMSTYLE_CONTROL", "DIMSTYLE"},    {L"control_RlStyle", "RLSTYLE"},
      {L"ID_RLSTYLE_CONTROL", "RLSTYLE"},      {L"control_TableStyle", "TABLESTYLE"},
      {L"ID_TABLESTYLE_CONTROL", "TABLESTYLE"}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.second);
    std::unique_ptr<QWidget> made(KrCreatePropertyControl(CKrString(c.first), nullptr));
    auto* control = dynamic_cast<CKrPropertyControl*>(made.get());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->ControlName().toStdString(), c.second);
    EXPECT_EQ(control->focusPolicy(), Qt::NoFocus) << "typing goes on to the command line";
  }
  EXPECT_EQ(KrCreatePropertyControl(CKrString(L"control_Nothing"), nullptr), nullptr);
}

// A style control lists the drawing's styles and makes the chosen one current
// as one undo step, whatever is selected; a style the drawing lacks is refused.
TEST_F(Control, StyleControlsSetTheCurrentStyle)
{
  OdDbDimStyleTablePtr dims = OdDbDimStyleTable::cast(database->getDimStyleTableId().openObject(OdDb::kForWrite));
  OdDbDimStyleTableRecordPtr ds1 = OdDbDimStyleTableRecord::createObject();
  ds1->setName(L"DS1");
  dims->add(ds1);
  database->startUndoRecord();
  struct Case
  {
    CKrPropertyControl::Kind kind;
    const wchar_t* variable;
    const char* choice;
  };
  const Case cases[] = {{CKrPropertyControl::kTextStyle, L"TEXTSTYLE", "NOTES"},
                        {CKrPropertyControl::kDimStyle, L"DIMSTYLE", "DS1"}};
  auto current = [this](const wchar_t* variable) {
    return QString::fromStdWString(database->getSysVar(variable)->getString().c_str()).toStdString();
  };
  selected = {circle};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.choice);
    CKrPropertyControl control(c.kind, nullptr);
    control.SetTarget(database.get(), [this] { return selected; });
    EXPECT_TRUE(control.isEnabled());
    ASSERT_GE(control.findText(QStringLiteral("Standard")), 0);
    ASSERT_GE(control.findText(c.choice), 0);
    EXPECT_EQ(control.currentText().toStdString(), "Standard");
    ASSERT_TRUE(control.Choose(c.choice)) << control.Message().toStdString();
    EXPECT_EQ(current(c.variable), c.choice);
    EXPECT_EQ(control.currentText().toStdString(), c.choice);
    EXPECT_FALSE(control.Choose(QStringLiteral("NOSUCH")));
    EXPECT_FALSE(control.Message().isEmpty());
    EXPECT_EQ(current(c.variable), c.choice) << "a refused style changes nothing";
    database->undo();
    EXPECT_EQ(current(c.variable), "Standard") << "undone in one step";
  }
}

// In a drawing of colour-dependent print styles the print style control
// offers ByColor only and takes nothing.
TEST_F(Control, ThePrintStyleControlIsOffInAColourDependentDrawing)
{
  database->setPSTYLEMODE(true);
  CKrPropertyControl control(CKrPropertyControl::kPlotStyle, nullptr);
  control.SetTarget(database.get(), [this] { return selected; });
  EXPECT_FALSE(control.isEnabled());
  EXPECT_EQ(control.currentText().toStdString(), "ByColor");
  EXPECT_FALSE(control.Choose(QStringLiteral("ByLayer")));
}
} // namespace
