// Multilines, shapes and embedded-object frames: their geometry, filing and
// refusals.
#include "SampleGroups.h"

#include "../values/ErrorCode.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbLine.h>
#include <kit/DbMline.h>
#include <kit/DbMlineStyle.h>
#include <kit/DbOle2Frame.h>
#include <kit/DbShape.h>
#include <kit/DbTextStyleTable.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
const double kPi = 3.14159265358979323846;

OdDbMlinePtr mline(std::initializer_list<OdGePoint3d> points, Mline::MlineJustification j = Mline::kZero,
                   double scale = 1.0)
{
  OdDbMlinePtr m = OdDbMline::createObject();
  m->setJustification(j);
  m->setScale(scale);
  for (const OdGePoint3d& p : points)
    m->appendSeg(p);
  return m;
}

TEST(Mline, LaysItsLinesOutAlongTheChain)
{
  // the standard lines at +-0.5; top justification puts the upper one on the chain
  OdDbMlinePtr top = mline({{0, 0, 0}, {10, 0, 0}}, Mline::kTop);
  EXPECT_EQ(top->numElements(), 2);
  EXPECT_TRUE(pointsNear(top->elementPointAt(0, 0), OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(pointsNear(top->elementPointAt(1, 1), OdGePoint3d(10, -1, 0)));
  OdDbMlinePtr bottom = mline({{0, 0, 0}, {10, 0, 0}}, Mline::kBottom);
  EXPECT_TRUE(pointsNear(bottom->elementPointAt(0, 0), OdGePoint3d(0, 1, 0)));

  // at a corner the lines meet on the miter, keeping their distance
  OdDbMlinePtr m = mline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, Mline::kZero, 2.0);
  EXPECT_TRUE(pointsNear(m->elementPointAt(1, 0), OdGePoint3d(9, 1, 0)));
  EXPECT_TRUE(pointsNear(m->elementPointAt(1, 1), OdGePoint3d(11, -1, 0)));
  EXPECT_TRUE(pointsNear(m->elementPointAt(2, 0), OdGePoint3d(9, 10, 0)));
  EXPECT_TRUE(pointsNear(OdGePoint3d() + m->axisAt(1), OdGePoint3d(0, 1, 0)));

  // moving a vertex lays them out again
  m->moveVertexAt(2, OdGePoint3d(20, 0, 0));
  EXPECT_TRUE(pointsNear(m->elementPointAt(1, 0), OdGePoint3d(10, 1, 0)));
  OdGePoint3d last;
  m->removeLastSeg(last);
  EXPECT_EQ(last, OdGePoint3d(20, 0, 0));
  EXPECT_EQ(m->numVertices(), 2);
  EXPECT_EQ(errorCode([&] { m->vertexAt(2); }), eInvalidIndex);
  EXPECT_EQ(errorCode([&] { m->moveVertexAt(-1, OdGePoint3d()); }), eInvalidIndex);
  EXPECT_EQ(errorCode([&] { m->setJustification(Mline::MlineJustification(3)); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { m->setNormal(OdGeVector3d()); }), eInvalidInput);
  OdDbMlinePtr empty = OdDbMline::createObject();
  EXPECT_EQ(errorCode([&] { empty->removeLastSeg(last); }), eInvalidIndex);
  OdGeExtents3d box;
  EXPECT_EQ(empty->getGeomExtents(box), eInvalidExtents);
}

TEST(Mline, TakesItsLinesFromItsStyle)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
  style->setName(L"THREE");
  OdCmColor c;
  for (double offset : {1.0, 0.0, -2.0})
    style->addElement(offset, c, L"BYLAYER");
  const OdDbObjectId styleId = db->addOdDbObject(style);
  style.release();
  OdDbMlinePtr m = mline({{0, 0, 0}, {5, 0, 0}}, Mline::kTop);
  m->setStyle(styleId);
  EXPECT_EQ(m->numElements(), 3);
  EXPECT_TRUE(pointsNear(m->elementPointAt(0, 2), OdGePoint3d(0, -3, 0)));
  // files carry the style's name
  OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  m->dxfOutFields(f);
  const Groups g = written(f);
  EXPECT_NE(std::find_if(g.begin(), g.end(), [](const Group& x) { return x.code == 2 && x.value == "THREE"; }),
            g.end());
}

TEST(Mline, FilesItsVerticesAndTransformsAsAWhole)
{
  OdDbMlinePtr m = mline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  m->setClosedMline(true);
  for (OdDb::FilerType type : {OdDb::kFileFiler, OdDb::kCopyFiler, OdDb::kUndoFiler})
  {
    SCOPED_TRACE(int(type));
    OdDbMlinePtr q = OdDbMline::cast(dxfRoundTrip(m, type));
    ASSERT_EQ(q->numVertices(), 3);
    EXPECT_TRUE(q->closedMline());
    for (int i = 0; i < 3; ++i)
      for (int e = 0; e < 2; ++e)
        EXPECT_TRUE(pointsNear(q->elementPointAt(i, e), m->elementPointAt(i, e), 1e-12));
    EXPECT_EQ(filedBytes(q, type), filedBytes(m, type));
  }
  OdRxObjectPtrArray parts;
  ASSERT_EQ(m->explode(parts), eOk);
  EXPECT_EQ(parts.size(), 6u); // two lines along each of three sides
  const OdGePoint3d before = m->elementPointAt(1, 0);
  ASSERT_EQ(m->transformBy(OdGeMatrix3d::scaling(3.0)), eOk);
  EXPECT_TRUE(pointsNear(m->elementPointAt(1, 0), OdGePoint3d(before.x * 3, before.y * 3, 0)));
  EXPECT_EQ(m->scale(), 3.0);
  OdGeMatrix3d stretch;
  stretch.setToScaling(OdGeScale3d(1, 2, 1));
  EXPECT_EQ(m->transformBy(stretch), eNotApplicable);
  OdGeExtents3d box;
  ASSERT_EQ(m->getGeomExtents(box), eOk);
  EXPECT_TRUE(box.contains(OdGePoint3d(30, 30, 0)));
}

TEST(Mline, UndoPutsAMovedVertexBack)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  db->startUndoRecord();
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  const OdDbObjectId id = ms->appendOdDbEntity(mline({{0, 0, 0}, {10, 0, 0}}));
  ms.release();
  db->startUndoRecord();
  OdDbMline::cast(id.safeOpenObject(OdDb::kForWrite))->moveVertexAt(1, OdGePoint3d(5, 5, 0));
  db->startUndoRecord();
  db->undo();
  OdDbMlinePtr m = OdDbMline::cast(id.safeOpenObject());
  EXPECT_EQ(m->vertexAt(1), OdGePoint3d(10, 0, 0));
  EXPECT_TRUE(pointsNear(m->elementPointAt(1, 0), OdGePoint3d(10, 0.5, 0)));
}

OdDbShapePtr makeShape()
{
  OdDbShapePtr s = OdDbShape::createObject();
  s->setPosition(OdGePoint3d(1, 2, 0));
  s->setSize(2.0);
  s->setName(L"BOX");
  s->setShapeNumber(200);
  s->setWidthFactor(1.5);
  s->setRotation(0.25);
  s->setOblique(-0.2);
  s->setThickness(0.5);
  return s;
}

void expectSameShape(const OdDbShape* a, const OdDbShape* b)
{
  EXPECT_EQ(a->position(), b->position());
  EXPECT_EQ(a->size(), b->size());
  EXPECT_EQ(a->name(), b->name());
  EXPECT_EQ(a->widthFactor(), b->widthFactor());
  EXPECT_NEAR(a->rotation(), b->rotation(), 1e-12);
  EXPECT_NEAR(a->oblique(), b->oblique(), 1e-12);
  EXPECT_EQ(a->thickness(), b->thickness());
  EXPECT_EQ(a->normal(), b->normal());
}

TEST(Shape, RoundTripsInBothFormsAndKeepsItsNumberInMemory)
{
  OdDbShapePtr s = makeShape();
  for (OdDb::FilerType type : {OdDb::kFileFiler, OdDb::kCopyFiler, OdDb::kUndoFiler})
  {
    SCOPED_TRACE(int(type));
    OdDbShapePtr q = OdDbShape::cast(dxfRoundTrip(s, type));
    expectSameShape(s, q);
    EXPECT_EQ(q->shapeNumber(), type == OdDb::kFileFiler ? 0 : 200);
  }
  OdDbShapePtr r = OdDbShape::cast(dxfRoundTripR12(s));
  expectSameShape(s, r);
  EXPECT_EQ(errorCode([&] { s->setOblique(86.0 * kPi / 180.0); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { s->setOblique(-86.0 * kPi / 180.0); }), eInvalidInput);
  s->setOblique(2 * kPi - 0.5); // the same as -0.5
  EXPECT_NEAR(s->oblique(), -0.5, 1e-12);
}

TEST(Shape, TurnsAndScalesWithItsPlacement)
{
  OdDbShapePtr s = OdDbShape::createObject();
  s->setPosition(OdGePoint3d(1, 2, 0));
  s->setSize(2.0);
  s->setWidthFactor(1.5);
  OdGeExtents3d box;
  ASSERT_EQ(s->getGeomExtents(box), eOk);
  EXPECT_TRUE(pointsNear(box.minPoint(), OdGePoint3d(1, 2, 0)));
  EXPECT_TRUE(pointsNear(box.maxPoint(), OdGePoint3d(4, 4, 0)));
  ASSERT_EQ(s->transformBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis)), eOk);
  EXPECT_TRUE(pointsNear(s->position(), OdGePoint3d(-2, 1, 0)));
  EXPECT_NEAR(s->rotation(), kPi / 2, 1e-12);
  ASSERT_EQ(s->transformBy(OdGeMatrix3d::scaling(3.0)), eOk);
  EXPECT_NEAR(s->size(), 6.0, 1e-12);
  EXPECT_NEAR(s->widthFactor(), 1.5, 1e-12);
}

// A shape file of our own: ARROW (number 5) goes 4 east, then 2 north with
// the pen up; the font stands 4 above its base.
std::string arrowFile()
{
  const std::string path = testing::TempDir() + "kit_shape_arrow.shx";
  std::string bytes = "own shapes 1.0\r\n\x1a";
  auto word = [&](int value) { bytes += char(value & 0xFF), bytes += char(value >> 8); };
  const std::vector<std::pair<int, std::string>> shapes = {{0, std::string("ours\0\x04\x01\x00\x00", 8)},
                                                            {5, std::string("ARROW\0\x40\x02\x24\0", 10)}};
  word(5), word(5), word(2);
  for (const auto& shape : shapes)
    word(shape.first), word(int(shape.second.size()));
  for (const auto& shape : shapes)
    bytes += shape.second;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

OdDbObjectId addShapeStyle(OdDbDatabase* db, const std::string& file)
{
  OdDbTextStyleTablePtr table = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(OdString::fromUtf8(file.substr(file.find_last_of('/') + 1)));
  style->setFileName(OdString::fromUtf8(file));
  style->setIsShapeFile(true);
  return table->add(style);
}

// Exploded, a shape gives the strokes of its symbol as lines, scaled by its
// size over the font's height and turned with it; by number in its style's
// file, by name without a style; nothing without its shape file.
TEST(Shape, ExplodesIntoTheStrokesOfItsSymbol)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  const std::string path = arrowFile();
  const OdDbObjectId style = addShapeStyle(db, path);
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  struct Case
  {
    const char* name;
    OdDbObjectId style;
    OdUInt16 number;
    const wchar_t* shapeName;
  } cases[] = {{"by number", style, 5, L""}, {"by name", OdDbObjectId(), 0, L"arrow"}};
  for (const Case& c : cases)
  {
    OdDbShapePtr s = OdDbShape::createObject();
    s->setPosition(OdGePoint3d(1, 1, 0));
    s->setSize(2.0);
    s->setRotation(kPi / 2);
    s->setStyleId(c.style);
    s->setShapeNumber(c.number);
    s->setName(c.shapeName);
    model->appendOdDbEntity(s);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(s->explode(pieces), eOk) << c.name;
    ASSERT_EQ(pieces.size(), 1u) << c.name;  // the pen-up move draws nothing
    OdDbLinePtr line = OdDbLine::cast(pieces[0].get());
    ASSERT_FALSE(line.isNull()) << c.name;
    EXPECT_TRUE(pointsNear(line->startPoint(), OdGePoint3d(1, 1, 0))) << c.name;
    EXPECT_TRUE(pointsNear(line->endPoint(), OdGePoint3d(1, 3, 0))) << c.name;  // 4 east at 2/4, turned north
  }
  OdDbShapePtr lost = OdDbShape::createObject();
  lost->setName(L"NOSUCHSHAPE");
  model->appendOdDbEntity(lost);
  OdRxObjectPtrArray none;
  EXPECT_EQ(lost->explode(none), eFileNotFound);
  EXPECT_TRUE(none.empty());
  std::remove(path.c_str());
}

OdBinaryData bytes(unsigned int n)
{
  OdBinaryData data;
  for (unsigned int i = 0; i < n; ++i)
    data.push_back(OdUInt8(i * 7 + 3));
  return data;
}

OdDbOle2FramePtr makeFrame()
{
  OdDbOle2FramePtr f = OdDbOle2Frame::createObject();
  OdRectangle3d r;
  r.upLeft = OdGePoint3d(0, 3, 5);
  r.upRight = OdGePoint3d(4, 3, 5);
  r.lowLeft = OdGePoint3d(0, 0, 5);
  r.lowRight = OdGePoint3d(4, 0, 5);
  f->setPosition(r);
  f->setUserType(L"Paintbrush Picture");
  f->setData(bytes(300));
  return f;
}

TEST(Ole2Frame, KeepsItsDataExactlyInTheChunksItWasGiven)
{
  OdDbOle2FramePtr f = makeFrame();
  OdDbDxfMemoryFilerPtr out = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  f->dxfOutFields(out);
  std::vector<size_t> chunks;
  for (const Group& g : written(out))
  {
    if (g.code == 310)
      chunks.push_back(g.value.size() / 2);
    if (g.code == 90)
    {
      EXPECT_EQ(g.value, "300");
    }
  }
  EXPECT_EQ(chunks, (std::vector<size_t>{127, 127, 46}));
  for (OdDb::FilerType type : {OdDb::kFileFiler, OdDb::kCopyFiler, OdDb::kUndoFiler})
  {
    SCOPED_TRACE(int(type));
    OdDbOle2FramePtr q = OdDbOle2Frame::cast(dxfRoundTrip(f, type));
    EXPECT_TRUE(q->data() == f->data());
    EXPECT_EQ(q->getUserType(), OdString(L"Paintbrush Picture"));
    EXPECT_EQ(q->getType(), OdDbOle2Frame::kEmbedded);
    OdRectangle3d r;
    q->position(r);
    EXPECT_EQ(r.upRight, OdGePoint3d(4, 3, 5));
    EXPECT_EQ(r.lowLeft, OdGePoint3d(0, 0, 5));
    EXPECT_EQ(filedBytes(q, type), filedBytes(f, type));
  }
  // chunks of another writer stay as they were
  const Groups file = {{100, "AcDbEntity"}, {8, "0"},          {100, "AcDbOle2Frame"}, {70, "2"},
                       {3, "Sheet"},        {10, "0"},         {20, "3"},              {30, "0"},
                       {11, "4"},           {21, "0"},         {31, "0"},              {71, "2"},
                       {72, "0"},           {90, "5"},         {310, "0102"},          {310, "030405"},
                       {1, "OLE"}};
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbDxfMemoryFilerPtr in = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  feed(file, in, db);
  in->rewind();
  OdDbOle2FramePtr q = OdDbOle2Frame::createObject();
  ASSERT_EQ(q->dxfInFields(in), eOk);
  OdDbDxfMemoryFilerPtr back = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  q->dxfOutFields(back);
  EXPECT_EQ(firstDifference(expected(file), written(back)), "");
}

TEST(Ole2Frame, SizesKeepTheUpperLeftCornerAndMayKeepTheAspect)
{
  OdDbOle2FramePtr f = makeFrame();
  EXPECT_EQ(f->wcsWidth(), 4.0);
  EXPECT_EQ(f->wcsHeight(), 3.0);
  EXPECT_EQ(f->getLocation(), OdGePoint3d(0, 0, 5));
  f->setWcsWidth(8.0); // the aspect is locked
  EXPECT_DOUBLE_EQ(f->wcsHeight(), 6.0);
  EXPECT_DOUBLE_EQ(f->scaleWidth(), 2.0);
  OdRectangle3d r;
  f->position(r);
  EXPECT_EQ(r.upLeft, OdGePoint3d(0, 3, 5));
  EXPECT_TRUE(pointsNear(r.lowRight, OdGePoint3d(8, -3, 5)));
  f->setLockAspect(false);
  f->setScaleHeight(1.0);
  EXPECT_DOUBLE_EQ(f->wcsHeight(), 3.0);
  EXPECT_DOUBLE_EQ(f->wcsWidth(), 8.0);
  EXPECT_EQ(errorCode([&] { f->setWcsWidth(0.0); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { f->setWcsHeight(-1.0); }), eInvalidInput);
  ASSERT_EQ(f->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, -5))), eOk);
  OdGeExtents3d box;
  ASSERT_EQ(f->getGeomExtents(box), eOk);
  EXPECT_TRUE(pointsNear(box.minPoint(), OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(pointsNear(box.maxPoint(), OdGePoint3d(18, 3, 0)));
}
}
