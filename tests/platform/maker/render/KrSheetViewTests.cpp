// The drawing view of a sheet and the grid: a current sheet shows its paper
// on the desk with the paper's shadow, the sheet's own entities and the
// model through its viewports, each layout keeping its own view; the grid
// of the active viewport shows within the limits and not when too dense.
#include <maker/KrDrawingView.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayout.h>
#include <kit/DbLine.h>
#include <kit/DbViewportTable.h>
#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <functional>

namespace
{
const QRgb kDesk = qRgb(128, 128, 128);
const QRgb kShadow = qRgb(40, 40, 40);

OdDbDatabasePtr load(const std::string& path)
{
  OdStreamBufPtr in =
      odSystemServices()->createFile(OdString(path.c_str()), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting);
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->readFile(in.get());
  return db;
}

// The name of the first sheet (a layout that is not the model).
OdString firstSheetName(OdDbDatabase* db)
{
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId().openObject());
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->objectId().openObject());
    if (!layout.isNull() && layout->getBlockTableRecordId() != db->getModelSpaceId())
      return layout->getLayoutName();
  }
  return OdString();
}

int count(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& is)
{
  int n = 0;
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      n += is(image.pixel(x, y)) ? 1 : 0;
  return n;
}

QRect deviceBox(const CKrDrawingView& view, const OdGeExtents3d& box)
{
  return QRectF(view.WorldToDevice(box.minPoint()), view.WorldToDevice(box.maxPoint())).normalized().toRect();
}
} // namespace

TEST(SheetView, ACurrentSheetShowsItsPaperShadowAndTheModelThroughItsViewports)
{
  OdDbDatabasePtr db = load(OMBREL_DXF_SAMPLES "/examples/VP4.dxf");
  const OdString sheet = firstSheetName(db.get());
  ASSERT_FALSE(sheet.isEmpty());
  CKrDrawingView view;
  view.SetDatabase(db.get());
  view.Resize(400, 300);
  const QImage model = view.Frame().copy();
  const OdGePoint3d modelTarget = view.View().target();
  const double modelHeight = view.View().fieldHeight();

  db->setCurrentLayout(sheet);
  const QImage& frame = view.Frame();
  const OdGeExtents3d paperBox = view.Extents();
  ASSERT_TRUE(paperBox.isValidExtents());
  const QRect paper = deviceBox(view, paperBox);
  // The whole paper is in sight, on the desk.
  EXPECT_TRUE(frame.rect().contains(paper)) << paper.x() << "," << paper.y() << " " << paper.width() << "x" << paper.height();
  EXPECT_EQ(kDesk, frame.pixel(1, 1));
  EXPECT_EQ(kShadow, frame.pixel(paper.right() + 3, paper.center().y()));
  EXPECT_EQ(kShadow, frame.pixel(paper.center().x(), paper.bottom() + 3));
  const int white = count(frame, paper, [](QRgb p) { return p == qRgb(255, 255, 255); });
  const int ink = count(frame, paper.adjusted(2, 2, -2, -2), [](QRgb p) { return qGray(p) < 160; });
  EXPECT_GT(white, paper.width() * paper.height() / 2);
  EXPECT_GT(ink, 50) << "the model shows through the viewports";
  EXPECT_NE(model, frame);

  // The model gets its own view back; the sheet keeps the one it was left with.
  const OdGePoint3d sheetTarget = view.View().target();
  db->setCurrentLayout(L"Model");
  view.Frame();
  EXPECT_EQ(modelTarget, view.View().target());
  EXPECT_DOUBLE_EQ(modelHeight, view.View().fieldHeight());
  db->setCurrentLayout(sheet);
  view.Frame();
  EXPECT_EQ(sheetTarget, view.View().target());
}

TEST(SheetView, WhatIsDrawnOnTheSheetShowsAtOnce)
{
  OdDbDatabasePtr db = load(OMBREL_DXF_SAMPLES "/examples/VP4.dxf");
  const OdString sheet = firstSheetName(db.get());
  db->setCurrentLayout(sheet);
  CKrDrawingView view;
  view.SetDatabase(db.get());
  view.Resize(400, 300);
  const OdGeExtents3d paperBox = view.Extents();
  const QImage before = view.Frame().copy();
  // A line along the desk below the paper, in paper space.
  const double y = paperBox.minPoint().y - (paperBox.maxPoint().y - paperBox.minPoint().y) * 0.03;
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(paperBox.minPoint().x, y, 0));
  line->setEndPoint(OdGePoint3d(paperBox.maxPoint().x, y, 0));
  line->setColorIndex(1);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getActiveLayoutBTRId().openObject(OdDb::kForWrite));
  space->appendOdDbEntity(line.get());
  const QImage& after = view.Frame();
  const QPointF at = view.WorldToDevice(OdGePoint3d((paperBox.minPoint().x + paperBox.maxPoint().x) / 2, y, 0));
  const QRect near(int(at.x()) - 2, int(at.y()) - 2, 5, 5);
  EXPECT_EQ(0, count(before, near, [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80; }));
  EXPECT_GT(count(after, near, [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80; }), 0);
}

TEST(GridView, TheGridShowsWithinTheLimitsUnlessTooDense)
{
  struct Case
  {
    const char* name;
    bool on;
    double spacing;
    double limitX;
    bool atTen, atSeventy;
  } cases[] = {
      {"off", false, 10.0, 100.0, false, false},
      {"on", true, 10.0, 100.0, true, true},
      {"within the limits", true, 10.0, 50.0, true, false},
      {"two pixels apart", true, 1.0, 100.0, false, false},
  };
  for (const Case& c : cases)
  {
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    db->createDefaultSymbolTables();
    db->setLIMMIN(OdGePoint2d(0, 0));
    db->setLIMMAX(OdGePoint2d(c.limitX, 50));
    OdDbViewportTableRecordPtr active = OdDbViewportTableRecord::cast(db->getActiveViewportId().openObject(OdDb::kForWrite));
    active->setGridEnabled(c.on);
    active->setGridIncrements(OdGeVector2d(c.spacing, c.spacing));
    active.release();
    // 200 by 100 pixels over (0, 0) to (100, 50): two pixels a unit.
    CKrDrawingView view;
    view.SetDatabase(db.get());
    view.Resize(200, 100);
    view.View().setView(OdGePoint3d(50, 25, 1), OdGePoint3d(50, 25, 0), OdGeVector3d::kYAxis, 100.0, 50.0);
    const QImage& frame = view.Frame();
    auto lineAt = [&](double x) {
      const int column = int(std::lround(view.WorldToDevice(OdGePoint3d(x, 0, 0)).x()));
      return count(frame, QRect(column - 1, 10, 3, 80), [](QRgb p) { return p != qRgb(0, 0, 0); }) > 40;
    };
    EXPECT_EQ(c.atTen, lineAt(10.0)) << c.name;
    EXPECT_EQ(c.atSeventy, lineAt(70.0)) << c.name;
    // Between the lines the background stays.
    EXPECT_EQ(0, count(frame, QRect(28, 42, 4, 4), [](QRgb p) { return p != qRgb(0, 0, 0); })) << c.name;
  }
}

// The layout shown is asked for again after every switch of the current
// layout, also a switch that undo takes back or redo makes again.
TEST(SheetView, TheViewFollowsEverySwitchOfTheLayoutAlsoByUndo)
{
  OdDbDatabasePtr db = load(OMBREL_DXF_SAMPLES "/examples/VP4.dxf");
  const OdString sheet = firstSheetName(db.get());
  ASSERT_FALSE(sheet.isEmpty());
  CKrDrawingView view;
  view.SetDatabase(db.get());
  view.Resize(400, 300);
  const OdGeExtents3d model = view.Extents();
  db->startUndoRecord();
  db->setCurrentLayout(sheet);
  const OdGeExtents3d paper = view.Extents();
  ASSERT_TRUE(paper.isValidExtents());
  ASSERT_NE(paper.maxPoint(), model.maxPoint());
  db->startUndoRecord();

  const struct
  {
    const char* name;
    std::function<void()> step;
    bool sheetShown;
  } steps[] = {{"undo", [&] { db->undo(); }, false},
               {"redo", [&] { db->redo(); }, true},
               {"the model set again", [&] { db->setCurrentLayout(L"Model"); }, false}};
  for (const auto& s : steps)
  {
    SCOPED_TRACE(s.name);
    s.step();
    EXPECT_EQ(view.Extents().maxPoint(), (s.sheetShown ? paper : model).maxPoint());
  }
}
