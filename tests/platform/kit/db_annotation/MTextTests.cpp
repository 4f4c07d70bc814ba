// Multi-line texts: refusals, direction and rotation, long contents split
// into groups on writing and joined on reading, transform and extents.
#include "support/Filing.h"

#include <kit/DbMText.h>

#include <algorithm>
#include <functional>

namespace
{
// Runs OdDbMText through its setters, its DXF filing and its geometry, on texts created without a
// database. The filing tests write groups to a memory filer, rewind it and read them back, either
// group by group or through dxfRoundTrip. State is compared through the getters, or through
// filedBytes where nothing at all may change. Each test builds its own objects, so the tests do
// not depend on their order.
const double kPi = 3.14159265358979323846;

struct RefusalCase
{
  const char* name;
  std::function<void(OdDbMText*)> call;
};

TEST(DbMTextProperties, RefuseValuesOutsideTheirRange)
{
  // Numeric cases lie on or just past a limit, such as attachment 0 and 10. The direction (0, 0,
  // 2) is parallel to the normal of a new text, so no part of it is left in the text plane to give
  // an angle.
  const RefusalCase cases[] = {
    {"negative width", [](OdDbMText* m) { m->setWidth(-1.0); }},
    {"zero height", [](OdDbMText* m) { m->setTextHeight(0.0); }},
    {"attachment 0", [](OdDbMText* m) { m->setAttachment(OdDbMText::AttachmentPoint(0)); }},
    {"attachment 10", [](OdDbMText* m) { m->setAttachment(OdDbMText::AttachmentPoint(10)); }},
    {"flow direction 6", [](OdDbMText* m) { m->setFlowDirection(OdDbMText::FlowDirection(6)); }},
    {"spacing style 3", [](OdDbMText* m) { m->setLineSpacingStyle(OdDb::LineSpacingStyle(3)); }},
    {"spacing factor below 0.25", [](OdDbMText* m) { m->setLineSpacingFactor(0.2); }},
    {"spacing factor above 4", [](OdDbMText* m) { m->setLineSpacingFactor(4.5); }},
    {"direction along the normal", [](OdDbMText* m) { m->setDirection(OdGeVector3d(0, 0, 2)); }},
    {"zero normal", [](OdDbMText* m) { m->setNormal(OdGeVector3d()); }},
  };
  for (const RefusalCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDbMTextPtr m = OdDbMText::createObject();
    // Snapshot of the filed state. Comparing it after the call catches a setter that stores part
    // of a value before it throws.
    const std::string before = filedBytes(m);
    try
    {
      c.call(m);
      // Reached only when the setter returns normally. The failure is not fatal, so the byte
      // comparison and the remaining cases still run.
      ADD_FAILURE() << "accepted";
    }
    catch (const OdError& e)
    {
      EXPECT_EQ(e.code(), eInvalidInput);
    }
    EXPECT_EQ(filedBytes(m), before);
  }
}

TEST(DbMTextProperties, DirectionStaysInThePlaneOfTheNormal)
{
  OdDbMTextPtr m = OdDbMText::createObject();
  m->setDirection(OdGeVector3d(0, 3, 1)); // the part out of the plane is dropped
  // With the normal along Z, (0, 3, 1) loses its Z part and becomes (0, 3, 0), which is stored at
  // unit length as (0, 1, 0). Its angle from the X axis is a quarter turn.
  EXPECT_TRUE(vectorsNear(m->direction(), OdGeVector3d::kYAxis));
  EXPECT_NEAR(m->rotation(), kPi / 2, 1e-12);
  m->setNormal(OdGeVector3d::kYAxis); // the old direction lies along the new normal
  // Projecting the old direction onto the new plane would give a zero vector, so a new one has to
  // be chosen. Only a unit vector square to the normal is required here, not a particular one.
  EXPECT_NEAR(m->direction().dotProduct(m->normal()), 0.0, 1e-12);
  EXPECT_NEAR(m->direction().length(), 1.0, 1e-12);
  m->setRotation(0.0);
  m->setRotation(-kPi / 2);
  // Angles are reported from 0 up to a full turn: -pi/2 + 2 pi = 1.5 pi.
  EXPECT_NEAR(m->rotation(), 1.5 * kPi, 1e-12);
}

struct SplitCase
{
  int length;
  std::vector<int> codes; // the content groups in order
};

TEST(DbMTextFiling, LongContentsGoOutInGroupsOf250AndComeBackWhole)
{
  // Group 1 closes the contents and group 3 carries each full piece before it. 600 characters give
  // 250 + 250 + 100, so 3, 3, 1. Exactly 500 give 3, 1 with no empty group at the end, while empty
  // contents still write one group 1.
  const SplitCase cases[] = {
    {0, {1}}, {249, {1}}, {250, {1}}, {251, {3, 1}}, {500, {3, 1}}, {600, {3, 3, 1}},
  };
  for (const SplitCase& c : cases)
  {
    SCOPED_TRACE(c.length);
    std::wstring text;
    // The letters repeat every 26 characters, which does not divide 250, so the second piece
    // starts with 'q' and not 'a'. Pieces joined in the wrong order would therefore change the
    // text.
    for (int i = 0; i < c.length; ++i)
      text += wchar_t(L'a' + i % 26);
    OdDbMTextPtr m = OdDbMText::createObject();
    m->setContents(OdString(text.c_str()));
    OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
    m->dxfOutFields(f);
    f->rewind();
    std::vector<int> codes;
    std::vector<int> sizes;
    bool inMText = false;
    while (f->currentGroupCode() != -9999)
    {
      const int code = f->nextItem();
      // Each subclass marker sets the flag anew, so groups 1 and 3 written under another class are
      // not counted.
      if (code == 100)
        inMText = f->rdString() == OdString(L"AcDbMText");
      else if (inMText && (code == 1 || code == 3))
      {
        codes.push_back(code);
        sizes.push_back(f->rdString().getLength());
      }
    }
    EXPECT_EQ(codes, c.codes);
    // The last piece may be shorter and is left out. Writing i + 1 < size() instead of i < size()
    // - 1 avoids unsigned wraparound when no group was found.
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
      EXPECT_EQ(sizes[i], 250);
    OdDbMTextPtr q = OdDbMText::cast(dxfRoundTrip(m));
    EXPECT_EQ(q->contents(), m->contents());
  }
}

TEST(DbMTextFiling, ReadsTheRotationAngleWhenNoDirectionIsGiven)
{
  OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  f->wrSubclassMarker(L"AcDbEntity");
  f->wrSubclassMarker(L"AcDbMText");
  f->wrPoint3d(10, OdGePoint3d(1, 2, 0));
  f->wrDouble(40, 2.5);
  f->wrString(3, L"first part ");
  f->wrString(1, L"and the rest");
  // No group 11 is written, so the direction can only come from this angle: a quarter turn gives
  // the Y axis.
  f->wrAngle(50, kPi / 2);
  // A bad value in a file is passed over and the attachment stays at top left, whereas
  // setAttachment throws for such a value.
  f->wrInt16(71, 42); // not an attachment point
  f->rewind();
  OdDbMTextPtr m = OdDbMText::createObject();
  ASSERT_EQ(m->dxfInFields(f), eOk);
  EXPECT_EQ(m->contents(), OdString(L"first part and the rest"));
  EXPECT_TRUE(vectorsNear(m->direction(), OdGeVector3d::kYAxis));
  EXPECT_EQ(m->attachment(), OdDbMText::kTopLeft);
  EXPECT_EQ(m->textHeight(), 2.5);
}

TEST(DbMTextFiling, EmbeddedObjectDataDoesNotOverrideTheText)
{
  // After group 101 a file repeats groups 10, 11, 40 and 41 with other
  // meanings (a direction that is the location, a height that is the width).
  OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  f->wrSubclassMarker(L"AcDbEntity");
  f->wrSubclassMarker(L"AcDbMText");
  f->wrPoint3d(10, OdGePoint3d(9544, 7248, 0));
  f->wrDouble(40, 100.0);
  f->wrDouble(41, 920.0);
  f->wrInt16(71, 1);
  f->wrString(1, L"Block with Wipeout");
  // Every repeated group below differs from its first value, so reading on past this point would
  // show: the location would become (1, 0, 0), the height 920 and the width 0.
  f->wrString(101, L"Embedded Object");
  f->wrPoint3d(10, OdGePoint3d(1, 0, 0));
  f->wrPoint3d(11, OdGePoint3d(9544, 7248, 0));
  f->wrDouble(40, 920.0);
  f->wrDouble(41, 0.0);
  f->wrInt16(71, 2);
  f->rewind();
  OdDbMTextPtr m = OdDbMText::createObject();
  ASSERT_EQ(m->dxfInFields(f), eOk);
  EXPECT_TRUE(pointsNear(m->location(), OdGePoint3d(9544, 7248, 0)));
  EXPECT_TRUE(vectorsNear(m->direction(), OdGeVector3d::kXAxis));
  EXPECT_EQ(m->textHeight(), 100.0);
  EXPECT_EQ(m->width(), 920.0);
  EXPECT_EQ(m->attachment(), OdDbMText::kTopLeft);
  EXPECT_EQ(m->contents(), OdString(L"Block with Wipeout"));
}

TEST(DbMTextGeometry, TransformScalesHeightAndWidthAndTurnsTheDirection)
{
  OdDbMTextPtr m = OdDbMText::createObject();
  m->setLocation(OdGePoint3d(1, 0, 0));
  m->setWidth(10.0);
  m->setTextHeight(2.0);
  // The scaling is applied first: (1, 0, 0) goes to (2, 0, 0) and then to (0, 2, 0). Width and
  // height only take the factor 2.
  ASSERT_EQ(m->transformBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2.0)),
            eOk);
  EXPECT_TRUE(pointsNear(m->location(), OdGePoint3d(0, 2, 0)));
  EXPECT_TRUE(vectorsNear(m->direction(), OdGeVector3d::kYAxis));
  EXPECT_NEAR(m->width(), 20.0, 1e-12);
  EXPECT_NEAR(m->textHeight(), 4.0, 1e-12);
}

TEST(DbMTextGeometry, ExtentsFollowTheAttachmentPoint)
{
  OdDbMTextPtr m = OdDbMText::createObject();
  OdGeExtents3d ext;
  EXPECT_EQ(m->getGeomExtents(ext), eInvalidExtents);
  m->setContents(L"One line");
  m->setWidth(10.0);
  m->setTextHeight(2.0);
  m->setAttachment(OdDbMText::kTopLeft);
  ASSERT_EQ(m->getGeomExtents(ext), eOk);
  // The box is the set width of 10 by one line of height 2. Attached at its top left corner to the
  // origin, it extends right and down.
  EXPECT_TRUE(pointsNear(ext.minPoint(), OdGePoint3d(0, -2, 0)));
  EXPECT_TRUE(pointsNear(ext.maxPoint(), OdGePoint3d(10, 0, 0)));
  m->setAttachment(OdDbMText::kBottomRight);
  ASSERT_EQ(m->getGeomExtents(ext), eOk);
  // The same ext is passed again, so the call must replace the old box. Adding to it would leave
  // the minimum at (-10, -2).
  EXPECT_TRUE(pointsNear(ext.minPoint(), OdGePoint3d(-10, 0, 0)));
  EXPECT_TRUE(pointsNear(ext.maxPoint(), OdGePoint3d(0, 2, 0)));
}
}

// The background mask goes out and comes back with the text, in files and
// in memory; a text without a mask writes none of its groups.
TEST(DbMTextFiling, TheBackgroundMaskIsKept)
{
  OdDbMTextPtr plain = OdDbMText::createObject();
  const std::vector<int> codes = filedCodes(plain);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 90), 0);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 45), 0);
  for (OdDb::FilerType type : {OdDb::kFileFiler, OdDb::kCopyFiler})
  {
    SCOPED_TRACE(int(type));
    OdDbMTextPtr m = OdDbMText::createObject();
    m->setContents(L"masked");
    m->setBackgroundFill(true);
    OdCmColor color;
    color.setRGB(10, 20, 30);
    m->setBackgroundFillColor(color);
    m->setBackgroundScaleFactor(2.5);
    OdDbMTextPtr q = OdDbMText::cast(dxfRoundTrip(m, type));
    EXPECT_TRUE(q->backgroundFillOn());
    // Setting an explicit colour leaves the use of the drawing background colour off.
    EXPECT_FALSE(q->useBackgroundColorOn());
    EXPECT_EQ(q->getBackgroundScaleFactor(), 2.5);
    EXPECT_EQ(q->getBackgroundFillColor().red(), 10);
    EXPECT_EQ(q->getBackgroundFillColor().blue(), 30);
    // Turned on after the colour was set, so the flag has to survive filing even when a colour was
    // given before.
    m->setUseBackgroundColor(true);
    EXPECT_TRUE(OdDbMText::cast(dxfRoundTrip(m, type))->useBackgroundColorOn());
  }
  EXPECT_THROW(plain->setBackgroundScaleFactor(0.99), OdError);
  EXPECT_THROW(plain->setBackgroundScaleFactor(5.01), OdError);
}
