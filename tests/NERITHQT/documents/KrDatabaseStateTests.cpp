// The current layer, the tile mode and the timers of the program's drawing
// database.
#include "DocumentsTestSupport.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/DbSymbolTable.h>

namespace
{
const OdInt64 kHour = 3600 * 1000;

class StateTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    m_db = CKrDatabaseImplPtr(CKrDatabaseImpl::desc()->create());
    m_db->createDefaultSymbolTables();
    m_document.setDatabase(m_db);
  }
  void TearDown() override
  {
    m_hub.documents.active = nullptr;
    m_document.setDatabase(nullptr);
    m_db.release();
    DrawingTest::TearDown();
  }
  void activate() { m_hub.documents.active = &m_document; }

  static OdDbObjectId addLayer(OdDbDatabase* db, const OdString& name, bool frozen)
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    layer->setIsFrozen(frozen);
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite));
    return table->add(layer);
  }
  static bool frozen(const OdDbObjectId& id)
  {
    return OdDbLayerTableRecord::cast(id.openObject())->isFrozen();
  }
  static OdInt64 now() { return OdTimeStamp(OdTimeStamp::kInitUniversalTime).packedValue(); }
  static OdDbDate hoursAgo(double hours)
  {
    OdDbDate date;
    date.setPackedValue(now() - OdInt64(hours * kHour));
    return date;
  }
  static OdDbDate duration(double hours)
  {
    OdDbDate date;
    date.setPackedValue(OdInt64(hours * kHour));
    return date;
  }

  CKrDatabaseImplPtr m_db;
  OdStaticRxObject<ActiveDocument> m_document;
};

// Within a minute of the value expected (the test's own run time).
::testing::AssertionResult about(OdInt64 actual, OdInt64 expected)
{
  if (actual >= expected && actual < expected + 60 * 1000)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " ms is not just after " << expected << " ms";
}
} // namespace

TEST_F(StateTest, AFrozenLayerBecomesCurrentOnlyDuringUnisolateLayer)
{
  struct Case
  {
    const char* name;
    bool active;
    const wchar_t* command;
    bool taken;
    bool message;
  };
  const Case cases[] = {
    {"unisolating", true, L"_UNISOLATELAYER", true, false},
    {"another command", true, L"_LINE", false, true},
    {"no command", true, L"", false, true},
    {"no active document", false, L"", true, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_hub.lines.clear();
    m_hub.documents.active = c.active ? &m_document : nullptr;
    m_document.context.name = c.command;
    const OdDbObjectId before = m_db->getCLAYER();
    const OdDbObjectId layer = addLayer(m_db, OdString(CKrString(QString::fromLatin1(c.name))), true);
    m_db->setCLAYER(OdDbHardPointerId(layer));
    EXPECT_EQ(m_db->getCLAYER(), c.taken ? layer : before);
    EXPECT_EQ(frozen(layer), !c.taken || !c.active) << "only the unisolating thaws";
    EXPECT_EQ(m_hub.lines, c.message ? std::vector<QString>{QStringLiteral("Cannot set CLAYER to that value.")}
                                     : std::vector<QString>{});
    m_db->OdDbDatabase::setCLAYER(before);
  }
}

TEST_F(StateTest, AThawedLayerIsMadeCurrentAsItIs)
{
  activate();
  const OdDbObjectId layer = addLayer(m_db, L"Walls", false);
  m_db->setCLAYER(OdDbHardPointerId(layer));
  EXPECT_EQ(m_db->getCLAYER(), layer);
  EXPECT_TRUE(m_hub.lines.empty());
}

TEST_F(StateTest, SwitchingTheTileModeActivatesTheLayoutOfTheSpace)
{
  m_db = readDrawing(copyShared("examples/text.dxf", QStringLiteral("plan.dxf")));
  ASSERT_TRUE(m_db->getTILEMODE());
  m_db->SwitchTileMode(true);
  EXPECT_TRUE(m_db->getTILEMODE()) << "the mode it has already: nothing happens";

  m_db->SwitchTileMode(false);
  EXPECT_FALSE(m_db->getTILEMODE());
  OdDbLayoutPtr sheet = OdDbLayout::cast(m_db->currentLayoutId().openObject());
  ASSERT_FALSE(sheet.isNull());
  EXPECT_EQ(sheet->getBlockTableRecordId(), m_db->getPaperSpaceId());

  m_db->SwitchTileMode(true);
  EXPECT_TRUE(m_db->getTILEMODE());
  OdDbLayoutPtr model = OdDbLayout::cast(m_db->currentLayoutId().openObject());
  EXPECT_EQ(model->getBlockTableRecordId(), m_db->getModelSpaceId());
}

TEST_F(StateTest, TheTimesOfADrawingThatIsNotActiveAreZero)
{
  m_db->OdDbDatabase::setTDINDWG(duration(2));
  EXPECT_TRUE(m_db->EditingTime().isZero());
  EXPECT_TRUE(m_db->UserTimerDate().isZero());
  activate();
  EXPECT_FALSE(m_db->EditingTime().isZero());
  EXPECT_EQ(m_db->UserTimerDate(), m_db->OdDbDatabase::getTDUSRTIMER());
}

TEST_F(StateTest, TheEditingTimeCountsFromTheLaterOfTheLastUpdateAndTheTimerStart)
{
  activate();
  m_db->OdDbDatabase::setTDINDWG(duration(2));
  m_db->UserTimerDateSet(hoursAgo(1));
  EXPECT_TRUE(about(m_db->EditingTime().packedValue(), 3 * kHour));

  m_db->OdDbDatabase::setTDUUPDATE(hoursAgo(0.5));
  EXPECT_TRUE(about(m_db->EditingTime().packedValue(), OdInt64(2.5 * kHour)));
}

TEST_F(StateTest, TheUserTimerResumesFromTheTimeCountedBeforeItStopped)
{
  m_db->OdDbDatabase::setUSRTIMER(true);
  m_db->UserTimerDateSet(hoursAgo(1));
  EXPECT_TRUE(about(m_db->getElapsedTime().packedValue(), kHour));

  m_db->SwitchUserTimer(false);
  EXPECT_FALSE(m_db->getUSRTIMER());
  const OdInt64 stopped = m_db->getElapsedTime().packedValue();
  EXPECT_TRUE(about(stopped, kHour));

  m_db->SwitchUserTimer(true);
  EXPECT_TRUE(m_db->getUSRTIMER());
  EXPECT_TRUE(about(m_db->getElapsedTime().packedValue(), stopped)) << "not from zero";
  EXPECT_TRUE(about(m_db->OdDbDatabase::getTDUSRTIMER().packedValue(), now() - 1000))
      << "the timer date is the moment it was switched on";
}

TEST_F(StateTest, ThePaperLimitsAreTheCornersOfTheCurrentSheetsPaper)
{
  m_db = readDrawing(copyShared("examples/text.dxf", QStringLiteral("plan.dxf")));
  OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(m_db->getPaperSpaceId().openObject());
  ASSERT_FALSE(sheet.isNull());
  const OdDbObjectId layoutId = sheet->getLayoutId();
  sheet.release();
  struct Case
  {
    const char* name;
    double width, height;
    OdDbPlotSettings::PlotPaperUnits units;
    OdDbPlotSettings::PlotRotation rotation;
    OdGePoint2d minimum, maximum;
  };
  const OdGePoint2d stored(-3.0, -4.0), storedMax(30.0, 40.0);
  const Case cases[] = {
    {"A4 across", 297.0, 210.0, OdDbPlotSettings::kMillimeters, OdDbPlotSettings::k0degrees, {-5.0, -10.0},
     {292.0, 200.0}},
    {"A4 turned", 297.0, 210.0, OdDbPlotSettings::kMillimeters, OdDbPlotSettings::k90degrees, {-10.0, -5.0},
     {200.0, 292.0}},
    {"in inches", 254.0, 127.0, OdDbPlotSettings::kInches, OdDbPlotSettings::k0degrees, {-5.0 / 25.4, -10.0 / 25.4},
     {249.0 / 25.4, 117.0 / 25.4}},
    // Without a paper the drawing keeps the limits it has.
    {"no paper", 0.0, 0.0, OdDbPlotSettings::kMillimeters, OdDbPlotSettings::k0degrees, stored, storedMax},
  };
  m_db->OdDbDatabase::setPLIMMIN(stored);
  m_db->OdDbDatabase::setPLIMMAX(storedMax);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    {
      OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite));
      ASSERT_FALSE(layout.isNull());
      layout->setPlotPaperSize(c.width, c.height);
      layout->setPlotPaperMargins(5.0, 10.0, 7.0, 12.0);
      layout->setPlotPaperUnits(c.units);
      layout->setPlotRotation(c.rotation);
    }
    EXPECT_TRUE(m_db->PaperLimit(false).isEqualTo(c.minimum)) << m_db->PaperLimit(false).x << ", " << m_db->PaperLimit(false).y;
    EXPECT_TRUE(m_db->PaperLimit(true).isEqualTo(c.maximum)) << m_db->PaperLimit(true).x << ", " << m_db->PaperLimit(true).y;
  }
}
