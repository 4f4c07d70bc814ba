// The tracker of an add-in's drag: the scan function is called on every
// update with the cursor point and an identity matrix, its matrix moves the
// drawn objects, DRAGMODE below 2 draws nothing, and a hidden cursor is
// asked for on every update.
#include "ZPTFixtures.h"

#include "zptselection/KrZPTDragGenTracker.h"

#include <kernel/KrResultCodes.h>
#include <kernel/KrTracker.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLine.h>

#include <QImage>
#include <QPainter>

namespace
{
class FakeHit : public CKrHitTestInfo
{
public:
  CKrDocument* GetDocument() const override { return nullptr; }
  QEvent* GetEvent() const override { return nullptr; }
  QPointF GetDevicePosition() const override { return QPointF(); }
  OdGePoint3d GetCursorPoint() const override { return cursor; }
  void DisableCursor() override { ++hidden; }
  OdGePoint3d cursor;
  int hidden = 0;
};

// World units are pixels, y downwards does not matter here.
class ImageContext : public CKrTrackerContext
{
public:
  ImageContext() : image(100, 100, QImage::Format_RGB32), painter(&image) { image.fill(Qt::black); }
  ~ImageContext() override { painter.end(); }
  QPainter* Painter() override { return &painter; }
  QPointF ToDevice(const OdGePoint3d& p) const override { return QPointF(p.x, p.y); }
  CKrInputPointManager* GetInputPointManager() override { return nullptr; }
  bool lit(int x, int y) { return image.pixelColor(x, y) != QColor(Qt::black); }
  QImage image;
  QPainter painter;
};

int g_calls = 0;
double g_seen[3];

// Moves everything by the cursor's x along y; answers 5100.
int scan(double* point, double (*matrix)[4])
{
  ++g_calls;
  for (int k = 0; k < 3; ++k)
    g_seen[k] = point[k];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (matrix[r][c] != (r == c ? 1.0 : 0.0))
        return kKrResultError; // not handed the identity
  matrix[1][3] = point[0];
  point[0] = 999.0;
  return kKrResultNormal;
}

class DragGen : public ZPTDrawing
{
protected:
  void SetUp() override
  {
    ZPTDrawing::SetUp();
    g_calls = 0;
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(10, 10, 0));
    line->setEndPoint(OdGePoint3d(90, 10, 0));
    m_line = model->appendOdDbEntity(line);
  }
  OdDbObjectId m_line;
};

TEST_F(DragGen, TheScanFunctionsMatrixMovesTheDrawnObjects)
{
  CKrZPTDragGenTracker tracker({m_line, OdDbObjectId()}, scan, database());
  EXPECT_EQ(kKrResultNone, tracker.GetScanFunctionResult());
  FakeHit hit;
  hit.cursor = OdGePoint3d(40, 7, 1);
  ImageContext context;
  tracker.Update(&context, &hit);
  EXPECT_EQ(1, g_calls);
  EXPECT_EQ(40.0, g_seen[0]);
  EXPECT_EQ(1.0, g_seen[2]);
  EXPECT_EQ(kKrResultNormal, tracker.GetScanFunctionResult());
  EXPECT_EQ(0, hit.hidden);
  tracker.DrawDDTracker(&context, &hit);
  // The line, from y 10, drawn 40 lower; nothing where it lies.
  EXPECT_TRUE(context.lit(50, 50));
  EXPECT_FALSE(context.lit(50, 10));
  // A second update starts again from the identity.
  tracker.Update(&context, &hit);
  EXPECT_EQ(2, g_calls);
  EXPECT_EQ(kKrResultNormal, tracker.GetScanFunctionResult());
  EXPECT_EQ(40.0, tracker.GetMatrix()[1][3]);
}

TEST_F(DragGen, BelowAutomaticDragModeNothingIsDrawnButTheScanRuns)
{
  database()->appServices()->setDRAGMODE(1);
  CKrZPTDragGenTracker tracker({m_line}, scan, database());
  tracker.DisableCursor();
  FakeHit hit;
  ImageContext context;
  for (int k = 0; k < 3; ++k)
    tracker.Update(&context, &hit);
  tracker.DrawDDTracker(&context, &hit);
  EXPECT_EQ(3, g_calls);
  EXPECT_EQ(3, hit.hidden);
  for (int x = 0; x < 100; x += 5)
    EXPECT_FALSE(context.lit(x, 10)) << x;
  database()->appServices()->setDRAGMODE(2);
}

TEST_F(DragGen, AnEmptySetDrawsNothing)
{
  CKrZPTDragGenTracker tracker({}, scan, database());
  FakeHit hit;
  ImageContext context;
  tracker.Update(&context, &hit);
  tracker.DrawDDTracker(&context, &hit);
  tracker.DrawDDTracker(nullptr, &hit);
  EXPECT_EQ(1, g_calls);
  EXPECT_FALSE(context.lit(50, 10));
}
} // namespace
