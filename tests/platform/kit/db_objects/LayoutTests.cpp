// Plot settings, layouts, multiline styles and dictionary variables: fields and filing.
#include "ObjectsTestSupport.h"

#include <kit/DbDictionaryVar.h>
#include <kit/DbLayout.h>
#include <kit/DbMlineStyle.h>
#include <kit/DbPlotSettingsValidator.h>

#include <cmath>
#include <functional>

namespace
{
// The groups of a layout as drawings file it (handle D3, owned by 1A, block
// D2), with a group the class does not model at the end of each subclass.
void writeSampleLayout(OdDbDxfFiler* f, OdDbDatabase* pDb)
{
  // The order of the groups matters: the test compares the written data with this sequence group
  // by group.
  f->wrHandle(5, OdDbHandle(0xD3));
  f->wrString(102, L"{ACAD_REACTORS");
  // The true asks for an id to be made for a handle the database does not know yet, so the owner,
  // block and viewport need not exist as objects.
  f->wrObjectId(330, pDb->getOdDbObjectId(OdDbHandle(0x1A), true));
  f->wrString(102, L"}");
  f->wrObjectId(330, pDb->getOdDbObjectId(OdDbHandle(0x1A), true));
  f->wrSubclassMarker(L"AcDbPlotSettings");
  f->wrString(1, L"");
  f->wrString(2, L"Printer.pc3");
  f->wrString(4, L"A4");
  f->wrString(6, L"");
  // Written as codes 40 to 49. The first four are the margins left, bottom, right and top, the
  // next two the paper width and height; 48 and 49 are the lower left corner of the plot window,
  // whose upper right corner follows as 140 and 141.
  const double values[] = {1.5, 2.5, 3.5, 4.5, 210.0, 297.0, 0.25, 0.75, 1.0, 2.0};
  for (int i = 0; i < 10; ++i)
    f->wrDouble(40 + i, values[i]);
  f->wrDouble(140, 11.0);
  f->wrDouble(141, 12.0);
  // Numerator and denominator of the custom scale, here 1:50.
  f->wrDouble(142, 1.0);
  f->wrDouble(143, 50.0);
  // 688 is 512 + 128 + 32 + 16: viewports first, lineweights, plot styles and standard scale, the
  // four flags the test reads back as true.
  f->wrInt16(70, 688);
  f->wrInt16(72, 1);
  f->wrInt16(73, 1);
  f->wrInt16(74, 5);
  f->wrString(7, L"monochrome.ctb");
  f->wrInt16(75, 16);
  f->wrDouble(147, 1.0);
  f->wrInt16(76, 0);
  f->wrInt16(77, 2);
  f->wrInt16(78, 300);
  f->wrDouble(148, 0.0);
  f->wrDouble(149, 0.0);
  f->wrInt32(90, 4242); // not modelled
  // From here codes 1, 70, 76 and 330 occur again with other meanings, so a reader must go by the
  // subclass marker. 70 held the plot flags above and now belongs to the layout; 71 is the tab
  // order.
  f->wrSubclassMarker(L"AcDbLayout");
  f->wrString(1, L"Layout1");
  f->wrInt16(70, 1);
  f->wrInt16(71, 1);
  f->wrPoint2d(10, OdGePoint2d(0.0, 0.0));
  f->wrPoint2d(11, OdGePoint2d(420.0, 297.0));
  f->wrPoint3d(12, OdGePoint3d(0.0, 0.0, 0.0));
  // The codes are not in rising order: 13 comes after 146. The sequence is kept as the layout
  // writes it.
  f->wrPoint3d(14, OdGePoint3d(1.0, 2.0, 3.0));
  f->wrPoint3d(15, OdGePoint3d(4.0, 5.0, 6.0));
  f->wrDouble(146, 0.5);
  f->wrPoint3d(13, OdGePoint3d(0.0, 0.0, 0.0));
  f->wrVector3d(16, OdGeVector3d(1.0, 0.0, 0.0));
  f->wrVector3d(17, OdGeVector3d(0.0, 1.0, 0.0));
  f->wrInt16(76, 0);
  f->wrObjectId(330, pDb->getOdDbObjectId(OdDbHandle(0xD2), true));
  f->wrObjectId(331, pDb->getOdDbObjectId(OdDbHandle(0xD5), true));
  f->wrInt16(173, 3); // not modelled
}

TEST(DbLayoutFiling, ALayoutReadFromAFileIsWrittenBackUnchanged)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbDxfMemoryFilerPtr sample = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  writeSampleLayout(sample, db);
  // Writing leaves the filer at its end; reading has to begin at the first group.
  sample->rewind();

  OdDbLayoutPtr layout = OdDbLayout::createObject();
  // The layout gets the same handle as in the sample, or group 5 would differ on the way out. No
  // owner is given here; the 330 group of the sample supplies it.
  db->addOdDbObject(layout, OdDbObjectId(), OdDbHandle(0xD3));
  // Stops here on a failed read, as all the checks below depend on it.
  ASSERT_EQ(eOk, layout->dxfIn(sample));

  EXPECT_EQ(OdString(L"Layout1"), layout->getLayoutName());
  EXPECT_EQ(1, layout->getTabOrder());
  // Compared by handle, since no block or viewport object stands behind these ids.
  EXPECT_EQ(OdDbHandle(0xD2), layout->getBlockTableRecordId().getHandle());
  EXPECT_EQ(OdDbHandle(0xD5), layout->activeViewportId().getHandle());
  EXPECT_EQ(OdString(L"Printer.pc3"), layout->getPlotCfgName());
  EXPECT_EQ(OdString(L"A4"), layout->getCanonicalMediaName());
  EXPECT_EQ(OdString(L"monochrome.ctb"), layout->getCurrentStyleSheet());
  double l, b, r, t;
  layout->getPlotPaperMargins(l, b, r, t);
  EXPECT_EQ(1.5, l);
  EXPECT_EQ(4.5, t);
  double w, h;
  layout->getPlotPaperSize(w, h);
  EXPECT_EQ(210.0, w);
  EXPECT_EQ(297.0, h);
  double x0, y0, x1, y1;
  layout->getPlotWindowArea(x0, y0, x1, y1);
  EXPECT_EQ(1.0, x0);
  EXPECT_EQ(12.0, y1);
  double num, den;
  layout->getCustomPrintScale(num, den);
  EXPECT_EQ(50.0, den);
  EXPECT_EQ(OdDbPlotSettings::kMillimeters, layout->plotPaperUnits());
  EXPECT_EQ(OdDbPlotSettings::k90degrees, layout->plotRotation());
  EXPECT_EQ(OdDbPlotSettings::kLayout, layout->plotType());
  EXPECT_EQ(OdDbPlotSettings::k1_1, layout->stdScaleType());
  EXPECT_TRUE(layout->useStandardScale());
  EXPECT_TRUE(layout->plotPlotStyles());
  EXPECT_TRUE(layout->printLineweights());
  EXPECT_TRUE(layout->drawViewportsFirst());
  // These two flags are not among the bits of 688.
  EXPECT_FALSE(layout->modelType());
  EXPECT_FALSE(layout->plotCentered());
  OdGePoint2d lo, hi;
  layout->getLimits(lo, hi);
  EXPECT_EQ(OdGePoint2d(420.0, 297.0), hi);
  OdGePoint3d emin, emax;
  layout->getExtents(emin, emax);
  EXPECT_EQ(OdGePoint3d(4.0, 5.0, 6.0), emax);
  EXPECT_EQ(0.5, layout->getElevation());

  OdDbDxfMemoryFilerPtr out = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  layout->dxfOut(out);
  // Covers everything not checked one by one, including the two groups the class does not model,
  // each of which must come back at the end of its own subclass.
  EXPECT_EQ(sample->data(), out->data());
}

TEST(DbLayoutFiling, FieldsSurviveCopiesAndUndoBitForBit)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  const OdDbObjectId id = db->addOdDbObject(layout);
  // Lets go of the new object, so that it can be opened again through its id.
  layout.release();
  db->startUndoRecord();
  // Snapshot of the default state through the undo filer, taken after the undo mark and before the
  // edits.
  OdDbDxfMemoryFilerPtr snap = OdDbDxfMemoryFiler::createObject(db, OdDb::kUndoFiler);
  id.safeOpenObject()->dxfOut(snap);
  {
    OdDbLayoutPtr l = id.safeOpenObject(OdDb::kForWrite);
    l->setLayoutName(L"Sheet");
    l->setTabOrder(4);
    l->setTabSelected(true);
    // One third has no finite decimal or binary form, so rounding on the way through a copy would
    // show in the exact comparison.
    l->setPlotPaperMargins(0.1, 0.2, 0.3, 1.0 / 3);
    l->setStdScaleType(OdDbPlotSettings::k1_50);
    l->setPlotCentered(true);
    l->setModelType(true);
    // The axes are of unit length and perpendicular, turned by 90 degrees from the defaults a
    // fresh UCS would have.
    l->setUcs(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
    OdBinaryData png;
    png.append(0x89);
    png.append(0x50);
    l->setPreviewImage(png);
  }
  OdDbLayoutPtr copy = OdDbLayout::cast(id.safeOpenObject()->clone());
  EXPECT_EQ(OdString(L"Sheet"), copy->getLayoutName());
  EXPECT_EQ(4, copy->getTabOrder());
  EXPECT_TRUE(copy->getTabSelected());
  double l, b, r, t;
  copy->getPlotPaperMargins(l, b, r, t);
  EXPECT_EQ(1.0 / 3, t);
  double scale = 0;
  copy->getStdScale(scale);
  // The scale follows from the type k1_50: 1 / 50 = 0.02.
  EXPECT_EQ(0.02, scale);
  EXPECT_TRUE(copy->plotCentered());
  EXPECT_TRUE(copy->modelType());
  OdBinaryData png;
  copy->getPreviewImage(png);
  EXPECT_EQ(2u, png.size());

  db->undo();
  OdDbDxfMemoryFilerPtr after = OdDbDxfMemoryFiler::createObject(db, OdDb::kUndoFiler);
  id.safeOpenObject()->dxfOut(after);
  // Comparing the whole data also catches a field that was edited above but is not checked by
  // name.
  EXPECT_EQ(snap->data(), after->data());
}

TEST(DbPlotSettings, StandardScalesAndChecks)
{
  // Scales in inches to a foot are divided by 12: 1/4 inch to 1 foot is 0.25 / 12 = 1/48, 1/128
  // inch gives 1/1536 and 3 inches give 0.25.
  struct Case
  {
    OdDbPlotSettings::StdScaleType type;
    double scale;
  } cases[] = {
    {OdDbPlotSettings::k1_1, 1.0},           {OdDbPlotSettings::k1_100, 0.01},
    {OdDbPlotSettings::k1000_1, 1000.0},     {OdDbPlotSettings::k1_4in_1ft, 1.0 / 48},
    {OdDbPlotSettings::k1ft_1ft, 1.0},       {OdDbPlotSettings::k1_128in_1ft, 1.0 / 1536},
    {OdDbPlotSettings::k3in_1ft, 0.25},      {OdDbPlotSettings::k2_1, 2.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(c.scale, OdDbPlotSettings::stdScaleOf(c.type)) << c.type;

  OdDbPlotSettingsPtr ps = OdDbPlotSettings::createObject();
  EXPECT_EQ(eInvalidInput, errorCode([&] { ps->setCustomPrintScale(1.0, 0.0); }));
  // The cast forces in a value that the setter does not accept as a scale type.
  EXPECT_EQ(eInvalidInput, errorCode([&] { ps->setStdScaleType(OdDbPlotSettings::StdScaleType(33)); }));
  EXPECT_EQ(eInvalidInput, errorCode([&] { ps->setShadePlotResLevel(6); }));
  ps->setPlotLayoutFlags(OdDbPlotSettings::kModelType | OdDbPlotSettings::kScaleLineweights);
  EXPECT_TRUE(ps->modelType());
  EXPECT_TRUE(ps->scaleLineweights());
  ps->setScaleLineweights(false);
  // The setter clears its own bit and leaves the rest, and setPlotLayoutFlags() had replaced the
  // whole set, so exactly one flag remains.
  EXPECT_EQ(OdInt16(OdDbPlotSettings::kModelType), ps->plotLayoutFlags());

  // Files before 2004 carry no shade-plot groups; in memory they are always kept.
  OdDbDxfMemoryFilerPtr old = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  old->setDwgVersion(OdDb::vAC15);
  ps->dxfOut(old);
  old->rewind();
  std::vector<int> codes;
  // -9999 is the code the filer shows once nothing is left. nextItem() moves on even though no
  // value is read, so this collects the codes alone.
  while (old->currentGroupCode() != -9999)
    codes.push_back(old->nextItem());
  for (int code : {147, 76, 77, 78, 148, 149})
    EXPECT_EQ(codes.end(), std::find(codes.begin(), codes.end(), code)) << code;
  const std::vector<int> memory = codesOf(ps, OdDb::kCopyFiler);
  EXPECT_NE(memory.end(), std::find(memory.begin(), memory.end(), 147));
}

TEST(DbDictionaryVar, ValuesConvert)
{
  // The two flags say whether the text converts to a double and to an int; the numbers count only
  // where the flag is true. Spaces around a number are accepted, other trailing text is not, and
  // 99999999999 is a good double but beyond 2147483647, the largest 32-bit int.
  struct Case
  {
    const OdChar* text;
    bool isDouble;
    double d;
    bool isInt;
    int i;
  } cases[] = {
    {L"3.5", true, 3.5, false, 0},   {L"42", true, 42.0, true, 42},    {L"-7", true, -7.0, true, -7},
    {L"1:1", false, 0, false, 0},    {L"", false, 0, false, 0},        {L"12abc", false, 0, false, 0},
    {L" 8 ", true, 8.0, true, 8},    {L"99999999999", true, 99999999999.0, false, 0},
  };
  for (const Case& c : cases)
  {
    OdDbDictionaryVarPtr v = OdDbDictionaryVar::createObject();
    v->setValue(OdString(c.text));
    // No case has the value -1, so finding it afterwards proves that a failed conversion left the
    // output untouched.
    double d = -1;
    int i = -1;
    EXPECT_EQ(c.isDouble, v->valueAs(d)) << c.text;
    EXPECT_EQ(c.isDouble ? c.d : -1.0, d) << c.text;
    EXPECT_EQ(c.isInt, v->valueAs(i)) << c.text;
    EXPECT_EQ(c.isInt ? c.i : -1, i) << c.text;
  }
  OdDbDictionaryVarPtr v = OdDbDictionaryVar::createObject();
  // Values without a short decimal form and with extreme exponents, where a fixed number of digits
  // would lose some of the value.
  for (double x : {0.1, 1.0 / 3, -2.5e-300, 6.02e23})
  {
    v->setValue(x);
    double back = 0;
    ASSERT_TRUE(v->valueAs(back));
    EXPECT_EQ(x, back); // the shortest text that reads back exactly
  }
  v->setValue(1.5);
  EXPECT_EQ(OdString(L"1.5"), v->value());
  v->setValue(-12);
  EXPECT_EQ(OdString(L"-12"), v->value());
  v->setSchema(3);
  OdDbDictionaryVarPtr back = roundTrip<OdDbDictionaryVar>(v);
  EXPECT_EQ(OdString(L"-12"), back->value());
  EXPECT_EQ(3, back->getSchema());
  // The schema (280) is filed before the value (1).
  EXPECT_EQ((std::vector<int>{330, 100, 280, 1}), codesOf(v));
}

TEST(DbMlineStyle, DefaultsElementsAndFiling)
{
  OdDbMlineStylePtr s = OdDbMlineStyle::createObject();
  s->setName(L"Standard");
  // Called after setName() and must not reset the name; it brings the two default elements.
  s->setDatabaseDefaults();
  EXPECT_EQ(OdString(L"Standard"), s->name());
  ASSERT_EQ(2, s->numElements());
  double offset;
  OdCmColor color;
  OdString lt;
  s->getElementAt(1, offset, color, lt);
  EXPECT_EQ(-0.5, offset);
  EXPECT_TRUE(color.isByLayer());
  EXPECT_EQ(OdString(L"BYLAYER"), lt);
  OdCmColor red;
  red.setColorIndex(1);
  // 0.0 is greater than -0.5, so the new element takes index 1 and pushes that one to 2.
  EXPECT_EQ(1, s->addElement(0.0, red, L"DASHED")); // kept by decreasing offset
  // There are three elements now, so 2 is the last valid index.
  EXPECT_EQ(eInvalidIndex, errorCode([&] { s->removeElementAt(3); }));
  s->setFilled(true);
  // Only the start angle is changed; the end angle keeps its default of 90 degrees, which the loop
  // below checks as M_PI / 2.
  s->setStartAngle(M_PI / 4);

  // A file gives angles in degrees.
  OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  s->dxfOut(f);
  f->rewind();
  double fileAngle = 0;
  // Reads the value only at code 51, the start angle, and steps over the rest.
  while (f->currentGroupCode() != -9999)
    if (f->nextItem() == 51)
      fileAngle = f->rdDouble();
  EXPECT_DOUBLE_EQ(45.0, fileAngle);

  // Both filers must bring back the same style. The angles are compared with a tolerance, because
  // a file takes them through degrees and back.
  for (OdDb::FilerType type : {OdDb::kFileFiler, OdDb::kUndoFiler})
  {
    OdDbMlineStylePtr back = roundTrip<OdDbMlineStyle>(s, type);
    ASSERT_EQ(3, back->numElements()) << type;
    back->getElementAt(1, offset, color, lt);
    EXPECT_EQ(0.0, offset);
    EXPECT_EQ(1, color.colorIndex());
    EXPECT_EQ(OdString(L"DASHED"), lt);
    EXPECT_TRUE(back->filled());
    EXPECT_DOUBLE_EQ(M_PI / 4, back->startAngle());
    EXPECT_DOUBLE_EQ(M_PI / 2, back->endAngle());
  }
  // The undo filer makes no such conversion, so here the angle has to be equal to the last bit.
  EXPECT_EQ(M_PI / 4, roundTrip<OdDbMlineStyle>(s, OdDb::kUndoFiler)->startAngle()); // exactly
}
}

namespace
{
TEST(DbPlotSettingsValidator, TheKitsValidatorSetsWhatItIsGivenAndReportsErrors)
{
  OdDbPlotSettingsValidatorPtr v = OdDbPlotSettingsValidator::createObject();
  OdDbPlotSettingsPtr ps = OdDbPlotSettings::createObject();
  EXPECT_EQ(eOk, v->setPlotCfgName(ps, L"plotter.pc3", L"A3"));
  EXPECT_EQ(OdString(L"plotter.pc3"), ps->getPlotCfgName());
  EXPECT_EQ(OdString(L"A3"), ps->getCanonicalMediaName());
  // The media argument is left out this time.
  EXPECT_EQ(eOk, v->setPlotCfgName(ps, L"other.pc3")); // no media given: the media stays
  EXPECT_EQ(OdString(L"A3"), ps->getCanonicalMediaName());
  EXPECT_EQ(eOk, v->setPlotCentered(ps, true));
  EXPECT_TRUE(ps->plotCentered());
  EXPECT_EQ(eOk, v->setZoomToPaperOnUpdate(ps, true));
  EXPECT_NE(0, ps->plotLayoutFlags() & OdDbPlotSettings::kZoomToPaperOnUpdate);
  // The validator reports a bad argument as its return value, unlike the direct setters, which
  // throw. The casts give values the settings do not accept.
  struct Case
  {
    const char* what;
    std::function<OdResult()> call;
    OdResult expected;
  } errors[] = {
    {"no settings", [&] { return v->setPlotOrigin(nullptr, 1, 2); }, eNullObjectPointer},
    {"zero denominator", [&] { return v->setCustomPrintScale(ps, 1, 0); }, eInvalidInput},
    {"plot type", [&] { return v->setPlotType(ps, OdDbPlotSettings::PlotType(6)); }, eInvalidInput},
    {"rotation", [&] { return v->setPlotRotation(ps, OdDbPlotSettings::PlotRotation(4)); }, eInvalidInput},
    {"units", [&] { return v->setPlotPaperUnits(ps, OdDbPlotSettings::PlotPaperUnits(3)); }, eInvalidInput},
  };
  for (const Case& c : errors)
    EXPECT_EQ(c.expected, c.call()) << c.what;
  double num = 0, den = 0;
  // The refused 1:0 scale must not have been stored, so the denominator is still the 1.0 it
  // started with.
  ps->getCustomPrintScale(num, den);
  EXPECT_EQ(1.0, den);
}
}
