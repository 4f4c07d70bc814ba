// The dimension wrappers, styles and option groups over real drawings: the
// groups' conversions in both forms, the style manager, the typed
// dimensions' points, leaders and their annotations, and the sketch
// manager's insertions by DIMASSOC.
#include "WrapperFixture.h"

#include <cmath>

#include "omApiUnbuilt.h"
#include "omEverySlot.h"

#include "sketch/omSketchManager_o.h"
#include "blocks/omBlockWrappers.h"
#include "curves/omCircle_o.h"
#include "dimensions/omDimensionStyleGroups.h"
#include "dimensions/omLeaderTolerance_o.h"
#include "values/omMathObjects.h"
#include "text/omNote_o.h"
#include "dimensions/omTypedDimensions.h"

#include <kit/DbArcDimension.h>
#include <kit/DbBlockTable.h>
#include <kit/DbRadialDimensionLarge.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbArc.h>
#include <kit/DbDictionary.h>
#include <kit/DbDimAssoc.h>
#include <kit/DbMText.h>
#include <kit/DbTextStyleTable.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace
{
// Exercises the dimension wrappers from the calls down to the kit data: a style's option groups
// write DIM variables into the style record, and the same groups reached through an entity's
// overrides object write to that entity alone. A test makes a style or inserts an entity through
// the sketch manager, calls the wrapper, then opens the record or entity to see what was stored.
// Raw values are often written first, so that a getter is tested apart from its setter. Kit
// pointers are usually released, by scope or by clearing, before a wrapper works on the same
// object again.
class DimensionWrapperTest : public WrapperFixture
{
protected:
  omDimensionStyleManager* manager()
  {
    omDimensionStyleManager* out = nullptr;
    document->GetDimensionStyleManager(&out);
    return out;
  }
  // A name that is already taken gives the existing style, so a test that needs a new record needs
  // a name of its own. The cast reaches GetDimStyleTableRecord on the concrete class, by which
  // tests look under the wrapper; the pointer is null if the style was not made.
  omDimensionStyle_o* style(const QString& name)
  {
    omDimensionStyle* made = nullptr;
    omCreateObjectResult_e result;
    manager()->CreateDimensionStyle(name, &made, &result);
    return dynamic_cast<omDimensionStyle_o*>(made);
  }
  // Opens the record for reading at each call, so the value seen is the one stored now. The
  // returned pointer lives only to the end of the expression that uses it, which leaves the record
  // closed for the next write; GetDimStyleTableRecord(true) is the form for changing it.
  OdDbDimStyleTableRecordPtr record(omDimensionStyle_o* s) { return s->GetDimStyleTableRecord(false); }
  QList<double> xyz(double x, double y, double z = 0) { return {x, y, z}; }
  omCircle* circle(const OdGePoint3d& c, double r)
  {
    return omDocument_o::getOmObject<omCircle_o>(addCircle(c, r), document.get());
  }
  // The lines of a dimension's block.
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> blockLines(const OdDbObjectId& dimension)
  {
    // Collects only the line entities of the block that draws the dimension; other entities in it
    // fail the cast and are skipped. The dimension must already have its block, since
    // safeOpenObject throws on an id that does not open.
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> lines;
    OdDbDimensionPtr d = dimension.safeOpenObject();
    OdDbBlockTableRecordPtr block = d->dimBlockId().safeOpenObject();
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
      if (OdDbLinePtr l = OdDbLine::cast(it->objectId().openObject()))
        lines.emplace_back(l->startPoint(), l->endPoint());
    return lines;
  }
};

// The zero suppression of the linear group writes DIMZIN only; the feet and
// inches code keeps the other member of the pair.
TEST_F(DimensionWrapperTest, LinearZeroSuppressionWritesDimzinOnlyByItsCodes)
{
  omDimensionStyle_o* s = style("Z");
  omDimensionStyleLinearDimensionOptions* linear = nullptr;
  ASSERT_EQ(s->GetDimensionStyleLinearDimensionOptions(&linear), 1);
  {
    // The record is changed in a scope of its own so that it is closed before the wrapper opens
    // it. From 8 the leading-zero bit adds 4 and gives 12; a setter that wrote a whole new code
    // would lose the 8.
    OdDbDimStyleTableRecordPtr r = s->GetDimStyleTableRecord(true);
    r->setDimzin(8), r->setDimtzin(0);
  }
  ASSERT_EQ(linear->put_HideLeadingZeroes(true), 1);
  EXPECT_EQ(record(s)->dimzin(), 12);
  EXPECT_EQ(record(s)->dimtzin(), 0) << "the tolerance suppression is its own";

  // The two low bits are a code for a pair, not two flags: 0 hides zero feet and zero inches, 1
  // hides neither, 2 hides the inches only and 3 the feet only. Hiding the feet from 1 therefore
  // gives 3, and hiding the inches from 3 gives 0. Higher bits are carried along: 9 is 8 + 1 and
  // becomes 8 + 3 = 11.
  const struct
  {
    int before;
    std::function<int()> change;
    int after;
  } kCases[] = {
      {1, [&] { return linear->put_HideZeroesIf0Feet(true); }, 3},
      {3, [&] { return linear->put_HideZeroesIf0Inches(true); }, 0},
      {0, [&] { return linear->put_HideZeroesIf0Feet(false); }, 2},
      {9, [&] { return linear->put_HideZeroesIf0Feet(true); }, 11},
      {0, [&] { return linear->put_HideZeroesIf0Inches(false); }, 3},
      {2, [&] { return linear->put_HideZeroesIf0Feet(false); }, 2},
  };
  for (const auto& k : kCases)
  {
    s->GetDimStyleTableRecord(true)->setDimzin(static_cast<OdInt16>(k.before));
    ASSERT_EQ(k.change(), 1) << k.before;
    EXPECT_EQ(record(s)->dimzin(), k.after) << k.before;
  }
}

// The fit options write their variables and read them back; a getter given
// a null out-parameter answers 1 and writes nothing; DIMSCALE 0 is the mode
// without a scale, which leaves the caller's number as it was.
TEST_F(DimensionWrapperTest, FitOptionsReadBackWhatTheyWriteAndAcceptANullOut)
{
  omDimensionStyle_o* s = style("F");
  omDimensionStyleFitOptions* fit = nullptr;
  ASSERT_EQ(s->GetDimensionStyleFitOptions(&fit), 1);
  ASSERT_NE(fit, nullptr);
  EXPECT_EQ(fit->put_HideArrows(true), 1);
  EXPECT_TRUE(record(s)->dimsoxd());
  EXPECT_EQ(fit->put_FitDimensionText(static_cast<omDimensionFitDimensionText_e>(2)), 1);
  EXPECT_EQ(record(s)->dimtmove(), 2);
  // Geometry codes are not DIMATFIT values. Code 5 is kept in DIMTIX, code 1 turns DIMTIX off and
  // stores DIMATFIT 3, and 6 lies beyond the list and is refused.
  EXPECT_EQ(fit->put_FitGeometry(static_cast<omDimensionFitGeometry_e>(5)), 1);
  EXPECT_TRUE(record(s)->dimtix());
  EXPECT_EQ(fit->put_FitGeometry(static_cast<omDimensionFitGeometry_e>(6)), 0);
  EXPECT_EQ(fit->put_FitGeometry(static_cast<omDimensionFitGeometry_e>(1)), 1);
  EXPECT_FALSE(record(s)->dimtix());
  EXPECT_EQ(record(s)->dimatfit(), 3);

  // The getter with two outputs is tried with each of them null in turn. The calls are wrapped in
  // lambdas with a name, so that a failure in the loop tells which getter it was.
  const struct
  {
    const char* name;
    std::function<int()> call;
  } nullOuts[] = {
      {"get_HideArrows", [&] { return fit->get_HideArrows(nullptr); }},
      {"get_FitGeometry", [&] { return fit->get_FitGeometry(nullptr); }},
      {"get_FitDimensionText", [&] { return fit->get_FitDimensionText(nullptr); }},
      {"GetDimensionScale mode", [&] { double f = 0; return fit->GetDimensionScale(nullptr, &f); }},
      {"GetDimensionScale factor", [&] { omDimensionScale_e m; return fit->GetDimensionScale(&m, nullptr); }},
      {"get_DimensionLinesBetweenExtensionLine", [&] { return fit->get_DimensionLinesBetweenExtensionLine(nullptr); }},
      {"get_SpecifyTextPlacement", [&] { return fit->get_SpecifyTextPlacement(nullptr); }},
  };
  for (const auto& c : nullOuts)
    EXPECT_EQ(c.call(), 1) << c.name;

  // Mode 2 is stored as DIMSCALE 0 and the factor 5.0 passed with it is dropped. Reading 0 gives
  // mode 2 again, and since there is no scale to report, the caller's 7.5 must survive.
  EXPECT_EQ(fit->SetDimensionScale(static_cast<omDimensionScale_e>(2), 5.0), 1);
  EXPECT_EQ(record(s)->dimscale(), 0.0);
  omDimensionScale_e mode = static_cast<omDimensionScale_e>(0);
  double factor = 7.5;
  ASSERT_EQ(fit->GetDimensionScale(&mode, &factor), 1);
  EXPECT_EQ(static_cast<int>(mode), 2);
  EXPECT_EQ(factor, 7.5);
  // A negative factor is refused even in the mode that would not store it. An unknown mode such as
  // 7 counts as an explicit scale: 2.5 is stored and reads back as mode 1.
  EXPECT_EQ(fit->SetDimensionScale(static_cast<omDimensionScale_e>(2), -1.0), 0);
  EXPECT_EQ(fit->SetDimensionScale(static_cast<omDimensionScale_e>(7), 2.5), 1);
  ASSERT_EQ(fit->GetDimensionScale(&mode, &factor), 1);
  EXPECT_EQ(static_cast<int>(mode), 1);
  EXPECT_EQ(factor, 2.5);
  ASSERT_EQ(fit->SetDimensionScale(static_cast<omDimensionScale_e>(1), 0.0), 1);
  ASSERT_EQ(fit->GetDimensionScale(&mode, &factor), 1);
  EXPECT_EQ(static_cast<int>(mode), 2) << "an explicit 0 is no explicit scale";

  // Geometry 5 is DIMTIX on with DIMATFIT kept, read as 5 whatever DIMATFIT holds.
  s->GetDimStyleTableRecord(true)->setDimatfit(2);
  ASSERT_EQ(fit->put_FitGeometry(static_cast<omDimensionFitGeometry_e>(5)), 1);
  EXPECT_EQ(record(s)->dimatfit(), 2);
  omDimensionFitGeometry_e geometry = static_cast<omDimensionFitGeometry_e>(0);
  ASSERT_EQ(fit->get_FitGeometry(&geometry), 1);
  EXPECT_EQ(static_cast<int>(geometry), 5);
  // Code 0 lies below the list. The refusal must come before any write, so DIMTIX is still on from
  // the accepted code 5.
  EXPECT_EQ(fit->put_FitGeometry(static_cast<omDimensionFitGeometry_e>(0)), 0);
  EXPECT_TRUE(record(s)->dimtix());
  // 65538 is 65536 + 2, and the variable holds 16 bits, so 2 is what remains and the call still
  // answers 1.
  ASSERT_EQ(fit->put_FitDimensionText(static_cast<omDimensionFitDimensionText_e>(65538)), 1);
  EXPECT_EQ(record(s)->dimtmove(), 2) << "the low 16 bits";
}

// DIMAPOST and DIMPOST without "<>" are suffixes, as the dimension text is composed.
TEST_F(DimensionWrapperTest, PostTextsSplitAtTheMarkerAndAPlainTextIsASuffix)
{
  omDimensionStyle_o* s = style("P");
  omDimensionStyleDualDimensionOptions* dual = nullptr;
  omDimensionStyleLinearDimensionOptions* linear = nullptr;
  s->GetDimensionStyleDualDimensionOptions(&dual);
  s->GetDimensionStyleLinearDimensionOptions(&linear);
  // A row gives the raw text, the prefix and suffix it splits into, and the whole text after "x"
  // is put as prefix or "y" as suffix. In "a<>b<>c" the suffix ends at the second marker, so a new
  // prefix gives "x<>b" and the "c" is gone. The plain "mm" is a suffix: a prefix gives "x<>mm", a
  // new suffix replaces it and gives "<>y".
  const struct
  {
    const char* post;
    const char* prefix;
    const char* suffix;
    const char* withPrefixX;
    const char* withSuffixY;
  } kCases[] = {
      {"", "", "", "x<>", "<>y"},
      {"mm", "", "mm", "x<>mm", "<>y"},
      {"a<>b<>c", "a", "b", "x<>b", "a<>y"},
      {"a<>", "a", "", "x<>", "a<>y"},
  };
  for (const auto& k : kCases)
  {
    for (bool alternate : {true, false})
    {
      SCOPED_TRACE(std::string(k.post) + (alternate ? " DIMAPOST" : " DIMPOST"));
      // The same splitting serves two variables: the dual group works on DIMAPOST, the linear
      // group on DIMPOST. These two helpers pick the variable by the flag, so every row runs
      // through both groups.
      auto setPost = [&](const char* text) {
        OdDbDimStyleTableRecordPtr r = s->GetDimStyleTableRecord(true);
        alternate ? r->setDimapost(OdString(text)) : r->setDimpost(OdString(text));
      };
      auto post = [&] { return QString::fromStdWString((alternate ? record(s)->dimapost() : record(s)->dimpost()).c_str()); };
      setPost(k.post);
      QString prefix, suffix;
      ASSERT_EQ(alternate ? dual->get_Prefix(&prefix) : linear->get_Prefix(&prefix), 1);
      ASSERT_EQ(alternate ? dual->get_Suffix(&suffix) : linear->get_Suffix(&suffix), 1);
      EXPECT_EQ(prefix, QString(k.prefix));
      EXPECT_EQ(suffix, QString(k.suffix));
      ASSERT_EQ(alternate ? dual->put_Prefix("x") : linear->put_Prefix("x"), 1);
      EXPECT_EQ(post(), QString(k.withPrefixX));
      // The prefix setter has already rewritten the text, so the raw one is stored again;
      // otherwise the suffix would be tried on "x<>" and what follows it.
      setPost(k.post);
      ASSERT_EQ(alternate ? dual->put_Suffix("y") : linear->put_Suffix("y"), 1);
      EXPECT_EQ(post(), QString(k.withSuffixY));
    }
  }
}

// Refused values change nothing: a text style the drawing lacks, a negative
// arrow size.
TEST_F(DimensionWrapperTest, RefusedValuesAnswerZeroAndChangeNothing)
{
  omDimensionStyle_o* s = style("R");
  omDimensionStyleTextOptions* text = nullptr;
  omDimensionStyleLinearDimensionOptions* linear = nullptr;
  omDimensionStyleArrowsOptions* arrows = nullptr;
  s->GetDimensionStyleTextOptions(&text);
  s->GetDimensionStyleLinearDimensionOptions(&linear);
  s->GetDimensionStyleArrowsOptions(&arrows);
  const OdDbObjectId before = record(s)->dimtxsty();
  EXPECT_EQ(text->put_Style("NoSuchStyle"), 0);
  EXPECT_EQ(record(s)->dimtxsty(), before);
  EXPECT_EQ(text->put_Style("Standard"), 1);
  QString name;
  EXPECT_EQ(text->get_Style(&name), 1);
  EXPECT_EQ(name, QStringLiteral("Standard"));

  // Codes without a character of their own are not refused but stored as a comma, so 7 gives ','.
  // Reading is as lenient: the raw ';' comes back as 0, the code of the comma, and the stored
  // character is not reported.
  ASSERT_EQ(linear->put_DecimalSeparator(static_cast<omLinearDimensionDecimalSeparator_e>(2)), 1);
  EXPECT_EQ(record(s)->dimdsep(), ' ');
  EXPECT_EQ(linear->put_DecimalSeparator(static_cast<omLinearDimensionDecimalSeparator_e>(7)), 1);
  EXPECT_EQ(record(s)->dimdsep(), ',') << "any other code is a comma";
  s->GetDimStyleTableRecord(true)->setDimdsep(';');
  omLinearDimensionDecimalSeparator_e separator = static_cast<omLinearDimensionDecimalSeparator_e>(5);
  ASSERT_EQ(linear->get_DecimalSeparator(&separator), 1);
  EXPECT_EQ(static_cast<int>(separator), 0) << "any other character reads as a comma";

  // The scale factor's sign is the sheets-only flag; a factor written turns it off.
  s->GetDimStyleTableRecord(true)->setDimlfac(2);
  // The flag is kept by negating the factor, so 2 turns into -2, and get_MeasurementScaleFactor
  // hands out the signed number. Writing 3 replaces the sign together with the size, after which
  // the flag reads false.
  ASSERT_EQ(linear->put_ZeroesDisplayFollowSheetDimensions(true), 1);
  double factor = 0;
  ASSERT_EQ(linear->get_MeasurementScaleFactor(&factor), 1);
  EXPECT_EQ(factor, -2.0);
  ASSERT_EQ(linear->put_MeasurementScaleFactor(3), 1);
  bool sheets = true;
  ASSERT_EQ(linear->get_ZeroesDisplayFollowSheetDimensions(&sheets), 1);
  EXPECT_FALSE(sheets);
  // The scale must not be as small as 0.00009, whereas a rounding of 0 is accepted and means no
  // rounding. Null outputs are not treated alike within this group: get_Format answers 1, while
  // get_Prefix and get_HideLeadingZeroes answer 0.
  EXPECT_EQ(linear->put_MeasurementScaleFactor(0.00009), 0);
  EXPECT_EQ(linear->put_RoundToTheNearest(-0.5), 0);
  EXPECT_EQ(linear->put_RoundToTheNearest(0), 1);
  EXPECT_EQ(linear->get_Format(nullptr), 1);
  EXPECT_EQ(linear->get_Prefix(nullptr), 0);
  EXPECT_EQ(linear->get_HideLeadingZeroes(nullptr), 0);

  EXPECT_EQ(arrows->put_Size(-0.5), 0);
  EXPECT_EQ(arrows->put_Size(0), 1);
  double size = -1;
  EXPECT_EQ(arrows->get_Size(nullptr), 1);
  EXPECT_EQ(arrows->get_Size(&size), 1);
  EXPECT_EQ(size, 0.0);
}

// The fill colour by DIMTFILL: none, the drawing's background (the
// foreground method) or DIMTFILLCLR; only a plain colour writes DIMTFILLCLR.
TEST_F(DimensionWrapperTest, TheTextFillColourIsNoneTheBackgroundOrItsOwnColour)
{
  omDimensionStyle_o* s = style("F");
  omDimensionStyleTextOptions* text = nullptr;
  s->GetDimensionStyleTextOptions(&text);
  // Copies the method and index out of the colour object and then frees it, as the getter makes
  // one for the caller. If no colour comes back the cast gives null and both outputs keep their
  // former values, so the answer has to be checked before they are read.
  auto fillOf = [&](OdCmEntityColor::ColorMethod* method, OdInt16* index) {
    omColor* c = nullptr;
    const int r = text->get_FillColor(&c);
    if (omColor_o* o = dynamic_cast<omColor_o*>(c))
      *method = o->GetOdColor().colorMethod(), *index = o->GetOdColor().colorIndex();
    delete c;
    return r;
  };
  OdCmEntityColor::ColorMethod method = OdCmEntityColor::kByLayer;
  OdInt16 index = -1;
  ASSERT_EQ(fillOf(&method, &index), 1); // a new style: none
  EXPECT_EQ(method, OdCmEntityColor::kNone);
  EXPECT_EQ(text->get_FillColor(nullptr), 1);

  omColor_o red(nullptr), none(nullptr), background(nullptr);
  red.SetColorByIndex(1);
  none.SetOdColor(OdCmColor(OdCmEntityColor::kNone));
  background.SetOdColor(OdCmColor(OdCmEntityColor::kForeground));
  // The rows run in this order on one style and depend on it. Red stores DIMTFILL 2 with
  // DIMTFILLCLR 1; the background and the empty colour then change DIMTFILL to 1 and 0 and must
  // leave that 1 in DIMTFILLCLR.
  const struct
  {
    const char* label;
    omColor_o* given;
    OdInt16 fill, fillColor;
    OdCmEntityColor::ColorMethod method;
  } cases[] = {
    {"red", &red, 2, 1, OdCmEntityColor::kByACI},
    {"the background keeps DIMTFILLCLR", &background, 1, 1, OdCmEntityColor::kForeground},
    {"none keeps DIMTFILLCLR", &none, 0, 1, OdCmEntityColor::kNone},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(text->put_FillColor(c.given), 1);
    EXPECT_EQ(record(s)->dimtfill(), c.fill);
    EXPECT_EQ(record(s)->dimtfillclr(), c.fillColor);
    ASSERT_EQ(fillOf(&method, &index), 1);
    EXPECT_EQ(method, c.method);
    // The index belongs to the colour only when the fill has a colour of its own; for the
    // background and for no fill the method alone is compared.
    if (c.fill == 2)
      EXPECT_EQ(index, c.fillColor);
  }
  EXPECT_EQ(text->put_FillColor(nullptr), 0);
  EXPECT_EQ(record(s)->dimtfill(), 0);
  // a DIMTFILL outside the list has no colour
  s->GetDimStyleTableRecord(true)->setDimtfill(3);
  omColor* kept = nullptr;
  EXPECT_EQ(text->get_FillColor(&kept), 0);
  EXPECT_EQ(kept, nullptr);
  // nor a fill colour that no index names (as a file may hold)
  s->GetDimStyleTableRecord(true)->setDimtfill(2);
  // Colour indexes end at 256, so 300 names no colour. DIMTFILL is 2 here because only then does
  // the getter look at DIMTFILLCLR.
  s->GetDimStyleTableRecord(true)->setDimtfillclr(300);
  EXPECT_EQ(text->get_FillColor(&kept), 0);
  EXPECT_EQ(kept, nullptr);

  // on a dimension the fill is its own override
  omAlignedDimension* aligned = nullptr;
  // The overrides are taken from the general view, since the overrides object of a typed wrapper
  // serves no group. The result is read from the dimension entity itself, which holds its own
  // DIMTFILL and DIMTFILLCLR.
  ASSERT_EQ(sketch()->InsertAlignedDimension(xyz(0, 0), xyz(10, 0), xyz(5, 5), QString(), &aligned), 1);
  omGeneralDimension* general = nullptr;
  ASSERT_EQ(aligned->GetGeneralDimension(&general), 1);
  omDimensionStyleUserData* data = nullptr;
  ASSERT_EQ(general->GetDimensionStyleUserData(&data), 1);
  omDimensionStyleTextOptions* own = nullptr;
  data->GetDimensionStyleTextOptions(&own);
  ASSERT_EQ(own->put_FillColor(&red), 1);
  OdDbDimensionPtr d = dynamic_cast<omAlignedDimension_o*>(aligned)->GetObjectId().safeOpenObject();
  EXPECT_EQ(d->dimtfill(), 2);
  EXPECT_EQ(d->dimtfillclr(), 1);
}

// The jog angle of radii on a style and on a dimension: 5 to 90 degrees.
TEST_F(DimensionWrapperTest, TheJogAngleTakesFiveToNinetyDegrees)
{
  omDimensionStyle_o* s = style("J");
  omDimensionStyleRadialDiameterDimensionOptions* radial = nullptr;
  s->GetDimensionStyleRadialDiameterDimensionOptions(&radial);
  double angle = 0;
  ASSERT_EQ(radial->get_RadiusDimensionJogAngle(&angle), 1);
  EXPECT_NEAR(angle, M_PI / 4, 1e-15);
  EXPECT_EQ(radial->get_RadiusDimensionJogAngle(nullptr), 1);
  // Both bounds belong to the range. 5 degrees is about 0.087266 and 90 degrees about 1.570796
  // radians, so 0.0872 falls just short and 1.5708 just beyond. A NaN is refused too; the last row
  // shows that the setter still accepts a good value after the refusals.
  const struct
  {
    double value;
    int result;
  } cases[] = {{5 * M_PI / 180, 1}, {M_PI / 2, 1}, {0.0872, 0}, {1.5708, 0}, {std::nan(""), 0}, {M_PI / 3, 1}};
  // Follows the last accepted angle. After a refusal both the record and the getter must still
  // give it, and exact comparison is right because the angle is stored without conversion.
  double held = record(s)->dimjogang();
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(radial->put_RadiusDimensionJogAngle(c.value), c.result);
    if (c.result == 1)
      held = c.value;
    EXPECT_EQ(record(s)->dimjogang(), held);
    ASSERT_EQ(radial->get_RadiusDimensionJogAngle(&angle), 1);
    EXPECT_EQ(angle, held);
  }

  omAlignedDimension* aligned = nullptr;
  ASSERT_EQ(sketch()->InsertAlignedDimension(xyz(0, 0), xyz(10, 0), xyz(5, 5), QString(), &aligned), 1);
  omGeneralDimension* general = nullptr;
  ASSERT_EQ(aligned->GetGeneralDimension(&general), 1);
  omDimensionStyleUserData* data = nullptr;
  ASSERT_EQ(general->GetDimensionStyleUserData(&data), 1);
  omDimensionStyleRadialDiameterDimensionOptions* own = nullptr;
  data->GetDimensionStyleRadialDiameterDimensionOptions(&own);
  // The bounds hold for an override as well: 0.05 radians is under 5 degrees, so the pi/6 written
  // before stays on the dimension.
  ASSERT_EQ(own->put_RadiusDimensionJogAngle(M_PI / 6), 1);
  EXPECT_EQ(own->put_RadiusDimensionJogAngle(0.05), 0);
  EXPECT_EQ(own->get_RadiusDimensionJogAngle(&angle), 1);
  EXPECT_EQ(angle, M_PI / 6);
  OdDbDimensionPtr d = dynamic_cast<omAlignedDimension_o*>(aligned)->GetObjectId().safeOpenObject();
  EXPECT_EQ(d->dimjogang(), M_PI / 6);
  OdDbDimStyleTableRecordPtr used = d->dimensionStyle().safeOpenObject();
  EXPECT_NEAR(used->dimjogang(), M_PI / 4, 1e-15); // the dimension's style is not touched
}

// The height's and scale's bounds; DIMGAP's sign is the frame and its size
// the offset, each kept when the other changes; the pair of DIMTIH and DIMTOH
// without a value reads 0; a position is cut to the variable's width.
TEST_F(DimensionWrapperTest, TextOptionsKeepTheirBoundsAndDimgapsTwoMeanings)
{
  omDimensionStyle_o* s = style("TX");
  omDimensionStyleTextOptions* text = nullptr;
  ASSERT_EQ(s->GetDimensionStyleTextOptions(&text), 1);
  // Each bound is followed up with a value just outside it. The refused heights come last, so the
  // record must still hold 16777200 after the loop.
  const struct { double height; int result; } heights[] = {{0.01, 1}, {16777200, 1}, {0.009, 0}, {16777200.5, 0}};
  for (const auto& c : heights)
    EXPECT_EQ(text->put_Height(c.height), c.result) << c.height;
  EXPECT_EQ(record(s)->dimtxt(), 16777200.0);
  EXPECT_EQ(text->put_FractionalScale(0), 1);
  EXPECT_EQ(text->put_FractionalScale(-0.1), 0);

  bool frame = false;
  double gap = 0;
  // Starting from a negative gap shows that the new offset takes over the sign: 0.2 is stored as
  // -0.2 and the frame stays on. A setter that stored the plain number would switch the frame off.
  s->GetDimStyleTableRecord(true)->setDimgap(-0.09);
  ASSERT_EQ(text->put_OffsetFromDimensionLines(0.2), 1);
  EXPECT_EQ(record(s)->dimgap(), -0.2);
  ASSERT_EQ(text->get_FrameDimensionText(&frame), 1);
  EXPECT_TRUE(frame);
  // The frame works the other way round: it turns the sign and keeps the size, so 0.09 goes to
  // -0.09 and back, and the offset getter gives the size.
  s->GetDimStyleTableRecord(true)->setDimgap(0.09);
  ASSERT_EQ(text->put_FrameDimensionText(true), 1);
  EXPECT_EQ(record(s)->dimgap(), -0.09);
  ASSERT_EQ(text->put_FrameDimensionText(false), 1);
  EXPECT_EQ(record(s)->dimgap(), 0.09);
  ASSERT_EQ(text->get_OffsetFromDimensionLines(&gap), 1);
  EXPECT_EQ(gap, 0.09);
  // The sign is the only place for the frame flag and 0 has none that a comparison can see. The
  // call answers 1 although the frame does not take, so a frame needs an offset above 0 first.
  s->GetDimStyleTableRecord(true)->setDimgap(0);
  ASSERT_EQ(text->put_FrameDimensionText(true), 1);
  ASSERT_EQ(text->get_FrameDimensionText(&frame), 1);
  EXPECT_FALSE(frame) << "a gap of 0 holds no frame";

  // DIMTIH on with DIMTOH off matches none of the alignment codes, so the getter answers 0 and
  // leaves the 7. Code 3 is refused before either variable is written, which is why DIMTIH is
  // still on; code 2 turns both off.
  s->GetDimStyleTableRecord(true)->setDimtih(true);
  s->GetDimStyleTableRecord(true)->setDimtoh(false);
  omDimensionTextAlignment_e alignment = static_cast<omDimensionTextAlignment_e>(7);
  EXPECT_EQ(text->get_Alignment(&alignment), 0);
  EXPECT_EQ(static_cast<int>(alignment), 7);
  EXPECT_EQ(text->put_Alignment(static_cast<omDimensionTextAlignment_e>(3)), 0);
  EXPECT_TRUE(record(s)->dimtih());
  ASSERT_EQ(text->put_Alignment(static_cast<omDimensionTextAlignment_e>(2)), 1);
  EXPECT_FALSE(record(s)->dimtih());
  EXPECT_FALSE(record(s)->dimtoh());

  EXPECT_EQ(text->get_Height(nullptr), 1);
  EXPECT_EQ(text->get_Alignment(nullptr), 1);
  // 65537 is 65536 + 1, so 1 is left in the 16 bits of the variable.
  ASSERT_EQ(text->put_HorizontalPosition(static_cast<omDimensionTextHorizontalPosition_e>(65537)), 1);
  EXPECT_EQ(record(s)->dimjust(), 1) << "the low 16 bits";
}

// The display method by DIMTOL, DIMLIM, DIMGAP's sign and the two values;
// symmetrical values follow each other; the zero bits of each unit kind.
TEST_F(DimensionWrapperTest, ToleranceMethodsReadAndWriteByTheirFlagsGapAndValues)
{
  omDimensionStyle_o* s = style("TOL");
  omDimensionStyleToleranceOptions* tolerance = nullptr;
  ASSERT_EQ(s->GetDimensionStyleToleranceOptions(&tolerance), 1);
  // Stores all five variables from which the method is derived, so a case does not inherit
  // anything from the one before. The record closes when the lambda returns, ahead of the
  // wrapper's own access.
  auto set = [&](bool tol, bool lim, double gap, double tp, double tm) {
    OdDbDimStyleTableRecordPtr r = s->GetDimStyleTableRecord(true);
    r->setDimtol(tol), r->setDimlim(lim), r->setDimgap(gap), r->setDimtp(tp), r->setDimtm(tm);
  };
  auto method = [&] {
    omToleranceCalculation_e out = static_cast<omToleranceCalculation_e>(0);
    tolerance->get_Calculation(&out);
    return static_cast<int>(out);
  };
  // How the method follows from the variables: both flags on gives 4; both off gives 1 for a
  // negative gap and 4 for a positive one. DIMTOL alone gives 5 when the two values are equal (0.5
  // and 0.5) and 2 when they differ (0.5 and 0.2). DIMLIM alone gives 3, even with a negative gap.
  const struct { bool tol, lim; double gap, tp, tm; int read; } reads[] = {
      {true, true, 0.1, 0.5, 0.5, 4}, {false, false, -0.1, 0, 0, 1}, {false, false, 0.1, 0, 0, 4},
      {true, false, 0.1, 0.5, 0.5, 5}, {true, false, 0.1, 0.5, 0.2, 2}, {false, true, -0.1, 0, 0, 3}};
  for (const auto& c : reads)
  {
    set(c.tol, c.lim, c.gap, c.tp, c.tm);
    EXPECT_EQ(method(), c.read) << c.tol << c.lim << c.gap;
  }

  set(false, false, 0.0, 0, 0);
  // Method 1 is written by making the gap negative, and from 0.0 that yields -0.0. signbit sees
  // the sign, but -0.0 < 0 is false, so the method reads back as 4.
  ASSERT_EQ(tolerance->put_Calculation(static_cast<omToleranceCalculation_e>(1)), 1);
  EXPECT_TRUE(std::signbit(record(s)->dimgap()));
  EXPECT_EQ(method(), 4) << "negative zero is not below 0";
  set(false, false, 0.1, 0.5, 0.5);
  // Methods 5 and 2 share the DIMTOL flag and differ only in whether the values are equal. Writing
  // 2 over 0.5 and 0.5 therefore moves DIMTM by 1e-8, without which it would read back as 5.
  // Values that already differ, as in the next step, are left alone.
  ASSERT_EQ(tolerance->put_Calculation(static_cast<omToleranceCalculation_e>(2)), 1);
  EXPECT_EQ(record(s)->dimtm(), 0.5 + 1e-8);
  EXPECT_EQ(method(), 2);
  set(false, false, 0.1, 0.5, 0.2);
  ASSERT_EQ(tolerance->put_Calculation(static_cast<omToleranceCalculation_e>(2)), 1);
  EXPECT_EQ(record(s)->dimtm(), 0.2);
  // Going to method 5 copies the upper value 0.5 into DIMTM. From then on setting one value sets
  // the other: a minimum of 0.3 also moves DIMTP, or the pair would differ and read as method 2.
  ASSERT_EQ(tolerance->put_Calculation(static_cast<omToleranceCalculation_e>(5)), 1);
  EXPECT_EQ(record(s)->dimtm(), 0.5);
  ASSERT_EQ(tolerance->put_MinimumValue(0.3), 1);
  EXPECT_EQ(record(s)->dimtp(), 0.3) << "symmetrical values follow each other";
  set(false, false, -0.1, 0, 0);
  // Method 3 sets the gap positive, so a frame that was on before is lost, while the size 0.1 is
  // kept.
  ASSERT_EQ(tolerance->put_Calculation(static_cast<omToleranceCalculation_e>(3)), 1);
  EXPECT_EQ(record(s)->dimgap(), 0.1);
  EXPECT_EQ(method(), 3);
  // Codes outside 1 to 5 are accepted, yet all they do here is make the gap positive. DIMTOL stays
  // on, so the caller cannot tell from the answer 1 that a new method was set.
  for (int other : {0, 6})
  {
    set(true, false, -0.2, 0.5, 0.2);
    ASSERT_EQ(tolerance->put_Calculation(static_cast<omToleranceCalculation_e>(other)), 1) << other;
    EXPECT_EQ(record(s)->dimgap(), 0.2);
    EXPECT_TRUE(record(s)->dimtol()) << "the flags stay";
  }
  EXPECT_EQ(tolerance->put_MaximumValue(-0.1), 0);
  EXPECT_EQ(tolerance->put_MaximumValue(0), 1);
  EXPECT_EQ(tolerance->put_Scale(0.0001), 1);
  EXPECT_EQ(tolerance->put_ScaleTolerance(0.00009), 0);

  // 15 has all four bits set; taking the trailing-zero bit 8 away leaves 7 and with it the feet
  // and inches code and the leading-zero bit.
  s->GetDimStyleTableRecord(true)->setDimtzin(15);
  ASSERT_EQ(tolerance->put_HideTrailingZeroes(false), 1);
  EXPECT_EQ(record(s)->dimtzin(), 7);
  // Feet and inches are read from the two low bits only, so 4 reads like 0 and 5 like 1. The
  // outputs start as the opposite of the expected values, which makes a getter that writes nothing
  // fail.
  const struct { int zin; bool feet, inches; } zins[] = {{0, true, true}, {1, false, false}, {2, false, true},
                                                        {3, true, false}, {4, true, true}, {5, false, false}};
  for (const auto& c : zins)
  {
    s->GetDimStyleTableRecord(true)->setDimtzin(c.zin);
    bool feet = !c.feet, inches = !c.inches;
    ASSERT_EQ(tolerance->get_HideZeroesIf0Feet(&feet), 1);
    ASSERT_EQ(tolerance->get_HideZeroesIf0Inches(&inches), 1);
    EXPECT_EQ(feet, c.feet) << c.zin;
    EXPECT_EQ(inches, c.inches) << c.zin;
  }
  // DIMTZIN still holds 5 from the last row of the loop, and the check below counts on it: the
  // dual precision and the dual zero bits go to variables of their own and must not reach DIMTDEC
  // or DIMTZIN.
  s->GetDimStyleTableRecord(true)->setDimtdec(2);
  ASSERT_EQ(tolerance->put_DualDimensionPrecision(static_cast<omUnitPrecision_e>(5)), 1);
  ASSERT_EQ(tolerance->put_DualDimensionHideLeadingZeroes(true), 1);
  EXPECT_EQ(record(s)->dimalttd(), 5);
  EXPECT_EQ(record(s)->dimtdec(), 2) << "the primary precision stays";
  EXPECT_EQ(record(s)->dimtzin(), 5) << "the primary bits stay";

  omToleranceCalculation_e kept = static_cast<omToleranceCalculation_e>(0);
  EXPECT_EQ(tolerance->get_Calculation(nullptr), 0);
  omAlignedDimension* aligned = nullptr;
  ASSERT_EQ(sketch()->InsertAlignedDimension(xyz(0, 0), xyz(10, 0), xyz(5, 5), QString(), &aligned), 1);
  omDimensionStyleUserData* typed = nullptr;
  // These overrides come from the typed wrapper, which serves no group, so the getter has to fail.
  // The output still changes from 0 to 4, a real method code; only the answer 0 tells the caller
  // that it means nothing.
  ASSERT_EQ(dynamic_cast<omAlignedDimension_o*>(aligned)->GetDimensionStyleUserData(&typed), 1);
  omDimensionStyleToleranceOptions* typedTolerance = nullptr;
  ASSERT_EQ(typed->GetDimensionStyleToleranceOptions(&typedTolerance), 1);
  EXPECT_EQ(typedTolerance->get_Calculation(&kept), 0);
  EXPECT_EQ(static_cast<int>(kept), 4) << "4 is written before the entity is looked at";
}

// The placement marker "\X" of DIMPOST alone is the insertion; the alternate
// zero bits leave DIMALTTZ; the bounds and null outputs of the group.
TEST_F(DimensionWrapperTest, DualOptionsPlaceTheAlternateByTheMarkerAlone)
{
  omDimensionStyle_o* s = style("DU");
  omDimensionStyleDualDimensionOptions* dual = nullptr;
  ASSERT_EQ(s->GetDimensionStyleDualDimensionOptions(&dual), 1);
  // Placement 2 first takes out an existing "\X" and then adds one at the end, so "a\Xb<>" becomes
  // "ab<>\X"; placements 1 and 3 only take it out. The marker is matched by case: "\x" stays as
  // text and a marker is added after it. DIMAPOST holds "kept" to show that it is not touched.
  const struct { const char* post; int placement; const char* written; } rows[] = {
      {"mm", 2, "mm\\X"}, {"mm\\X", 1, "mm"}, {"a\\Xb<>", 2, "ab<>\\X"}, {"a\\Xb<>", 3, "ab<>"},
      {"a\\xb", 2, "a\\xb\\X"}};
  for (const auto& c : rows)
  {
    SCOPED_TRACE(c.post);
    s->GetDimStyleTableRecord(true)->setDimpost(OdString(c.post));
    s->GetDimStyleTableRecord(true)->setDimapost(OdString(L"kept"));
    ASSERT_EQ(dual->put_Insertion(static_cast<omDualDimensionInsertPlacement_e>(c.placement)), 1);
    EXPECT_EQ(QString::fromWCharArray(record(s)->dimpost().c_str()), QString::fromLatin1(c.written));
    EXPECT_EQ(QString::fromWCharArray(record(s)->dimapost().c_str()), QStringLiteral("kept"));
  }
  s->GetDimStyleTableRecord(true)->setDimpost(OdString(L"a\\xb"));
  omDualDimensionInsertPlacement_e placement = static_cast<omDualDimensionInsertPlacement_e>(0);
  ASSERT_EQ(dual->get_Insertion(&placement), 1);
  EXPECT_EQ(static_cast<int>(placement), 1) << "the lower-case code is no marker";

  // Both setters have the same signature and the same lower bound, so they are run through member
  // pointers. Zero is written before the negative value, and DIMALTF must still be 0 afterwards.
  for (auto put : {&omDimensionStyleDualDimensionOptions::put_MultiplierForConvertingUnits,
                   &omDimensionStyleDualDimensionOptions::put_RoundToTheNearest})
  {
    EXPECT_EQ((dual->*put)(0.0), 1);
    EXPECT_EQ((dual->*put)(-1.0), 0);
  }
  EXPECT_EQ(record(s)->dimaltf(), 0.0);
  {
    // DIMALTZ uses the same pair code as DIMZIN. From 1, which hides neither, hiding the feet
    // gives 3, hiding the inches as well gives 0, and showing the feet again gives 2. DIMALTTZ
    // starts at 6, so any spill into it would show.
    OdDbDimStyleTableRecordPtr r = s->GetDimStyleTableRecord(true);
    r->setDimaltz(1), r->setDimalttz(6);
  }
  ASSERT_EQ(dual->put_HideZeroesIf0Feet(true), 1);
  EXPECT_EQ(record(s)->dimaltz(), 3);
  ASSERT_EQ(dual->put_HideZeroesIf0Inches(true), 1);
  EXPECT_EQ(record(s)->dimaltz(), 0);
  ASSERT_EQ(dual->put_HideZeroesIf0Feet(false), 1);
  EXPECT_EQ(record(s)->dimaltz(), 2);
  EXPECT_EQ(record(s)->dimalttz(), 6) << "the alternate tolerance bits stay";
  EXPECT_EQ(dual->get_Show(nullptr), 1);
  EXPECT_EQ(dual->get_Format(nullptr), 0);
  EXPECT_EQ(dual->get_Insertion(nullptr), 0);
}

// The centre mark is DIMCEN's sign and size: a mark, lines, or nothing for any
// other display or a size of 0; a negative size changes nothing.
TEST_F(DimensionWrapperTest, TheCentreMarkIsTheSignAndSizeOfDimcen)
{
  omDimensionStyle_o* s = style("CM");
  omDimensionStyleRadialDiameterDimensionOptions* radial = nullptr;
  ASSERT_EQ(s->GetDimensionStyleRadialDiameterDimensionOptions(&radial), 1);
  // Columns: display and size given, DIMCEN stored, display and size read. Display 2 stores the
  // size as it is, 3 stores it negated, and 1 or the unknown 4 store 0. A mark of size 0 is also
  // stored as 0, so it comes back as display 1.
  const struct { int display; double size, stored; int readDisplay; double readSize; } cases[] = {
      {2, 0.09, 0.09, 2, 0.09}, {3, 0.09, -0.09, 3, 0.09}, {1, 0.09, 0.0, 1, 0.0},
      {2, 0.0, 0.0, 1, 0.0}, {4, 0.09, 0.0, 1, 0.0}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.display);
    ASSERT_EQ(radial->SetCenterMarkDisplay(static_cast<omDimensionCenterMarkDisplay_e>(c.display), c.size), 1);
    EXPECT_EQ(record(s)->dimcen(), c.stored);
    omDimensionCenterMarkDisplay_e display = static_cast<omDimensionCenterMarkDisplay_e>(0);
    double size = -1;
    ASSERT_EQ(radial->GetCenterMarkDisplay(&display, &size), 1);
    EXPECT_EQ(static_cast<int>(display), c.readDisplay);
    EXPECT_EQ(size, c.readSize);
  }
  // Puts a known size in place so that the refused negative one has something to leave unchanged.
  // With a null display the getter below still answers 1 but writes no size either.
  ASSERT_EQ(radial->SetCenterMarkDisplay(static_cast<omDimensionCenterMarkDisplay_e>(2), 0.5), 1);
  EXPECT_EQ(radial->SetCenterMarkDisplay(static_cast<omDimensionCenterMarkDisplay_e>(3), -0.01), 0);
  EXPECT_EQ(record(s)->dimcen(), 0.5);
  double size = 7;
  EXPECT_EQ(radial->GetCenterMarkDisplay(nullptr, &size), 1) << "a null output is no failure";
  EXPECT_EQ(size, 7.0);
  EXPECT_EQ(radial->IsSame(radial), 1);
}

// Different arrowheads at the two ends switch DIMSAH on; the same again switch it off.
TEST_F(DimensionWrapperTest, EndArrowheadsShareDimblkUntilTheyDiffer)
{
  omDimensionStyle_o* s = style("A");
  omDimensionStyleArrowsOptions* arrows = nullptr;
  s->GetDimensionStyleArrowsOptions(&arrows);
  omDimensionArrowType_e type = static_cast<omDimensionArrowType_e>(0);
  QString name = "unchanged";
  // A new style has arrowhead 6. For a built-in arrowhead only the type is written and the name
  // argument is left alone, so callers must not read the name unless the type is 21.
  ASSERT_EQ(arrows->GetStartArrow(&type, &name), 1);
  EXPECT_EQ(static_cast<int>(type), 6);
  EXPECT_EQ(name, QStringLiteral("unchanged"));
  // The end has to keep its 6 when the start gets 9, although both came from the shared setting
  // until now. Putting 6 back makes the two equal, and DIMSAH goes off again.
  ASSERT_EQ(arrows->SetStartArrow(static_cast<omDimensionArrowType_e>(9), QString()), 1);
  EXPECT_TRUE(record(s)->dimsah());
  ASSERT_EQ(arrows->GetStartArrow(&type, &name), 1);
  EXPECT_EQ(static_cast<int>(type), 9);
  ASSERT_EQ(arrows->GetEndArrow(&type, &name), 1);
  EXPECT_EQ(static_cast<int>(type), 6);
  ASSERT_EQ(arrows->SetStartArrow(static_cast<omDimensionArrowType_e>(6), QString()), 1);
  EXPECT_FALSE(record(s)->dimsah());
  // Type 21 needs the name of a block that the drawing has. 22 and 0 lie outside the list of types
  // and are refused whatever the name is.
  EXPECT_EQ(arrows->SetStartArrow(static_cast<omDimensionArrowType_e>(21), "NoBlock"), 0);
  EXPECT_EQ(arrows->SetLeaderArrow(static_cast<omDimensionArrowType_e>(22), QString()), 0);
  EXPECT_EQ(arrows->SetStartArrow(static_cast<omDimensionArrowType_e>(0), QString()), 0);

  // A user block: type 21 with its name; the leader arrowhead leaves the ends.
  {
    // The block has to be in the table before SetEndArrow looks it up by name. An empty block is
    // enough, as only its name and id are used here.
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr tick = OdDbBlockTableRecord::createObject();
    tick->setName(L"Tick");
    blocks->add(tick);
  }
  ASSERT_EQ(arrows->SetEndArrow(static_cast<omDimensionArrowType_e>(21), "Tick"), 1);
  ASSERT_EQ(arrows->GetEndArrow(&type, &name), 1);
  EXPECT_EQ(static_cast<int>(type), 21);
  EXPECT_EQ(name.compare(QStringLiteral("Tick"), Qt::CaseInsensitive), 0) << name.toStdString();
  // Keeps the four variables that describe the two ends as they are after the user block was set,
  // so the leader arrowhead can be shown to change none of them.
  const bool separate = record(s)->dimsah();
  const OdDbObjectId one = record(s)->dimblk1(), two = record(s)->dimblk2(), both = record(s)->dimblk();
  ASSERT_EQ(arrows->SetLeaderArrow(static_cast<omDimensionArrowType_e>(9), QString()), 1);
  EXPECT_EQ(record(s)->dimsah(), separate);
  EXPECT_EQ(record(s)->dimblk1(), one);
  EXPECT_EQ(record(s)->dimblk2(), two);
  EXPECT_EQ(record(s)->dimblk(), both);
  ASSERT_EQ(arrows->GetLeaderArrow(&type, &name), 1);
  EXPECT_EQ(static_cast<int>(type), 9);

  // Through a dimension's overrides the leader arrowhead is the dimension's DIMLDRBLK.
  omAlignedDimension* aligned = nullptr;
  ASSERT_EQ(sketch()->InsertAlignedDimension(xyz(0, 0), xyz(10, 0), xyz(5, 5), QString(), &aligned), 1);
  omGeneralDimension* general = nullptr;
  ASSERT_EQ(aligned->GetGeneralDimension(&general), 1);
  omDimensionStyleUserData* data = nullptr;
  ASSERT_EQ(general->GetDimensionStyleUserData(&data), 1);
  omDimensionStyleArrowsOptions* own = nullptr;
  ASSERT_EQ(data->GetDimensionStyleArrowsOptions(&own), 1);
  ASSERT_EQ(own->SetLeaderArrow(static_cast<omDimensionArrowType_e>(21), "Tick"), 1);
  // DIMLDRBLK is looked at on the entity, where the override must have landed. The pointer is
  // cleared before the wrapper reads the arrowhead back.
  OdDbDimensionPtr kit = dynamic_cast<omDbObject*>(aligned)->GetObjectId().safeOpenObject();
  EXPECT_FALSE(kit->dimldrblk().isNull());
  kit = nullptr;
  ASSERT_EQ(own->GetLeaderArrow(&type, &name), 1);
  EXPECT_EQ(static_cast<int>(type), 21);
}

// Surveyor's units have no format; formats 1 to 4 are DIMAUNIT 0 to 3; the
// zero bits change DIMAZIN alone; DIMADEC -1 reads as it is.
TEST_F(DimensionWrapperTest, AngularOptionsMapTheFormatAndKeepTheOtherZeroBits)
{
  omDimensionStyle_o* s = style("ANG");
  omDimensionStyleAngularDimensionOptions* angular = nullptr;
  ASSERT_EQ(s->GetDimensionStyleAngularDimensionOptions(&angular), 1);
  s->GetDimStyleTableRecord(true)->setDimaunit(4);
  omDimensionStyleAngleFormat_e format = static_cast<omDimensionStyleAngleFormat_e>(9);
  EXPECT_EQ(angular->get_Format(&format), 0);
  EXPECT_EQ(static_cast<int>(format), 9);
  for (int refused : {0, 5})
    EXPECT_EQ(angular->put_Format(static_cast<omDimensionStyleAngleFormat_e>(refused)), 0) << refused;
  EXPECT_EQ(record(s)->dimaunit(), 4);
  ASSERT_EQ(angular->put_Format(static_cast<omDimensionStyleAngleFormat_e>(4)), 1);
  EXPECT_EQ(record(s)->dimaunit(), 3);
  // DIMAZIN is made of two plain flags, 1 for leading and 2 for trailing zeroes, without a pair
  // code: 2 becomes 3 when the leading zeroes are hidden and 1 when the trailing ones are shown
  // again.
  s->GetDimStyleTableRecord(true)->setDimazin(2);
  ASSERT_EQ(angular->put_HideLeadingZeroes(true), 1);
  EXPECT_EQ(record(s)->dimazin(), 3);
  ASSERT_EQ(angular->put_HideTrailingZeroes(false), 1);
  EXPECT_EQ(record(s)->dimazin(), 1);
  // The getter passes the raw -1 on, so a caller that uses the precision as a count of digits has
  // to expect a negative number.
  s->GetDimStyleTableRecord(true)->setDimadec(-1);
  omUnitPrecision_e precision = static_cast<omUnitPrecision_e>(5);
  ASSERT_EQ(angular->get_Precision(&precision), 1);
  EXPECT_EQ(static_cast<int>(precision), -1);
  ASSERT_EQ(angular->put_ArcLengthSymbols(static_cast<omArcLengthSymbols_e>(1)), 1);
  EXPECT_EQ(record(s)->dimarcsym(), 1);
}

// Distances take 0 and refuse less; the fixed length is refused whole for a
// negative length; no line type reads "ByBlock"; a null output is no failure;
// colours and line weights pass as they are.
TEST_F(DimensionWrapperTest, LineOptionsTakeTheirDistancesLineTypesAndColours)
{
  omDimensionStyle_o* s = style("LN");
  omDimensionStyleLineOptions* lines = nullptr;
  ASSERT_EQ(s->GetDimensionStyleLineOptions(&lines), 1);
  using Put = int (omDimensionStyleLineOptions::*)(double);
  for (Put put : {&omDimensionStyleLineOptions::put_DimensionLineOffset,
                  &omDimensionStyleLineOptions::put_DimensionLineDistancePastStartArrow,
                  &omDimensionStyleLineOptions::put_ExtensionLineDistancePastDimensionLines,
                  &omDimensionStyleLineOptions::put_ExtensionLineOffset})
  {
    EXPECT_EQ((lines->*put)(0.0), 1);
    EXPECT_EQ((lines->*put)(-0.01), 0);
  }
  EXPECT_EQ(record(s)->dimexo(), 0.0);
  s->GetDimStyleTableRecord(true)->setDimfxl(1.0);
  // The flag and the length are stored together or not at all. The flag true would be fine alone,
  // but the length -1 refuses the call, so the flag must still be off and the length 1.0.
  EXPECT_EQ(lines->SetExtensionLineFixedLength(true, -1), 0);
  EXPECT_FALSE(record(s)->dimfxlon());
  EXPECT_EQ(record(s)->dimfxl(), 1.0);
  // The length is stored even though the flag is off, so it is there when the fixed length is
  // switched on later.
  ASSERT_EQ(lines->SetExtensionLineFixedLength(false, 2.5), 1);
  bool on = true;
  double length = 0;
  ASSERT_EQ(lines->GetExtensionLineFixedLength(&on, &length), 1);
  EXPECT_FALSE(on);
  EXPECT_EQ(length, 2.5);
  EXPECT_EQ(lines->GetExtensionLineFixedLength(nullptr, &length), 1);
  EXPECT_EQ(lines->get_ExtensionLineOffset(nullptr), 1);

  // A null id is how the record holds no line type. An unknown name must leave it null; a known
  // one is found without regard to case, so "continuous" is accepted.
  s->GetDimStyleTableRecord(true)->setDimltype(OdDbObjectId());
  QString name;
  ASSERT_EQ(lines->get_DimensionLineStyle(&name), 1);
  EXPECT_EQ(name, QStringLiteral("ByBlock"));
  EXPECT_EQ(lines->put_DimensionLineStyle("NoSuchLine"), 0);
  EXPECT_TRUE(record(s)->dimltype().isNull());
  ASSERT_EQ(lines->put_DimensionLineStyle("continuous"), 1);
  ASSERT_EQ(lines->get_DimensionLineStyle(&name), 1);
  EXPECT_EQ(name, QStringLiteral("Continuous")) << "as the table spells it";

  ASSERT_EQ(lines->put_ExtensionLineLineWeight(static_cast<omLineWeight_e>(-1)), 1);
  omLineWeight_e weight = static_cast<omLineWeight_e>(0);
  ASSERT_EQ(lines->get_ExtensionLineLineWeight(&weight), 1);
  EXPECT_EQ(static_cast<int>(weight), -1) << "the by-layer code unchanged";
  omColor_o byBlock(omWrapperLinks::application());
  byBlock.SetNamedColor(static_cast<omNamedColor_e>(1));
  ASSERT_EQ(lines->put_ExtensionLineColor(&byBlock), 1);
  omColor *first = nullptr, *second = nullptr;
  // The sum of 2 shows in one line that both calls answered 1. The getter makes a new colour
  // object each time, so the two pointers differ while the colour is the same.
  ASSERT_EQ(lines->get_ExtensionLineColor(&first) + lines->get_ExtensionLineColor(&second), 2);
  EXPECT_NE(first, second);
  long index = -1;
  first->GetColorIndex(&index);
  EXPECT_EQ(index, 0) << "by block";
  EXPECT_EQ(lines->put_ExtensionLineColor(nullptr), 0);
  EXPECT_EQ(lines->IsSame(lines), 1);
}

TEST_F(DimensionWrapperTest, TheManagerMakesFindsRenamesAndRemovesStyles)
{
  omDimensionStyle* made = nullptr;
  omCreateObjectResult_e result;
  // Result 1 means the style was made, 2 that the name was there already. Creating a style twice
  // still answers 1 and hands out the same wrapper, whereas renaming to a taken name answers 0
  // along with result 2.
  ASSERT_EQ(manager()->CreateDimensionStyle("S1", &made, &result), 1);
  EXPECT_EQ(static_cast<int>(result), 1);
  omDimensionStyle* again = nullptr;
  ASSERT_EQ(manager()->CreateDimensionStyle("S1", &again, &result), 1);
  EXPECT_EQ(static_cast<int>(result), 2);
  EXPECT_EQ(again, made);
  EXPECT_EQ(made->Rename("Standard", &result), 0);
  EXPECT_EQ(static_cast<int>(result), 2);
  // A null result pointer is refused before the name is changed. The next call could not take "S2"
  // with success if this one had renamed the style.
  EXPECT_EQ(made->Rename("S2", nullptr), 0);
  ASSERT_EQ(made->Rename("S2", &result), 1);
  omDimensionStyle* found = nullptr;
  EXPECT_EQ(manager()->GetDimensionStyle("S2", &found), 1);
  EXPECT_EQ(found, made);
  ASSERT_EQ(made->Activate(), 1);
  omDimensionStyle* active = nullptr;
  EXPECT_EQ(manager()->GetActiveDimensionStyle(&active), 1);
  EXPECT_EQ(active, made);
  // The list starts with a null entry, which the getter has to clear: the count must be 2, for
  // "Standard" and "S2", not 3.
  QList<omDimensionStyle*> list = {nullptr};
  EXPECT_EQ(manager()->GetDimensionStyles(&list), 1);
  EXPECT_EQ(list.size(), 2);
  bool removed = true;
  EXPECT_EQ(manager()->RemoveDimensionStyle("S2", &removed), 0) << "the current style is in use";
  EXPECT_FALSE(removed);
  // A current style cannot be removed, so another one is made current first. Only then does the
  // same call that failed above succeed, and the name is no longer found.
  omDimensionStyle* standard = nullptr;
  manager()->GetDimensionStyle("Standard", &standard);
  standard->Activate();
  EXPECT_EQ(manager()->RemoveDimensionStyle("S2", &removed), 1);
  EXPECT_TRUE(removed);
  EXPECT_EQ(manager()->GetDimensionStyle("S2", &found), 0);

  // A style of an external reference stays; renaming to its own name is a
  // taken name; a new style starts with the current style's settings.
  omDimensionStyle_o* xref = style("XR");
  // The kit marks records that come from an external reference as dependent. Setting the mark by
  // hand gives the manager such a record without attaching a drawing.
  xref->GetDimStyleTableRecord(true)->setIsDependent(true);
  EXPECT_EQ(manager()->RemoveDimensionStyle("XR", &removed), 0);
  EXPECT_FALSE(removed);
  EXPECT_EQ(xref->Rename("XR", &result), 0);
  EXPECT_EQ(static_cast<int>(result), 2);
  // "Standard" is the current style at this point, so a size written into it must turn up in the
  // next style made. The pointer is cleared in between so that the change is closed before the
  // record is copied.
  OdDbDimStyleTableRecordPtr current = standard != nullptr
      ? dynamic_cast<omDimensionStyle_o*>(standard)->GetDimStyleTableRecord(true) : OdDbDimStyleTableRecordPtr();
  ASSERT_FALSE(current.isNull());
  current->setDimasz(4.25);
  current = nullptr;
  EXPECT_EQ(record(style("Copied"))->dimasz(), 4.25);
  // The same group twice is one object; the groups carry their type codes.
  omDimensionStyleArrowsOptions *arrows = nullptr, *arrowsAgain = nullptr;
  ASSERT_EQ(xref->GetDimensionStyleArrowsOptions(&arrows) + xref->GetDimensionStyleArrowsOptions(&arrowsAgain), 2);
  EXPECT_EQ(arrows, arrowsAgain);
  EXPECT_EQ(static_cast<int>(arrows->getOmType()), 44);
  omDimensionStyleToleranceOptions* tolerance = nullptr;
  ASSERT_EQ(xref->GetDimensionStyleToleranceOptions(&tolerance), 1);
  EXPECT_EQ(static_cast<int>(tolerance->getOmType()), 51);
}

// A dimension's overrides go through its general view only; a leader's through its style data.
TEST_F(DimensionWrapperTest, OverridesChangeTheEntityAloneThroughTheGeneralView)
{
  omAlignedDimension* aligned = nullptr;
  ASSERT_EQ(sketch()->InsertAlignedDimension(xyz(0, 0), xyz(10, 0), xyz(5, 5), QString(), &aligned), 1);
  omGeneralDimension* general = nullptr;
  ASSERT_EQ(aligned->GetGeneralDimension(&general), 1);
  // Two overrides objects over one dimension, one from the typed wrapper and one from the general
  // view. Only the second writes to the entity, and the two arrow groups do not count as the same.
  omDimensionStyleUserData *typed = nullptr, *viewed = nullptr;
  ASSERT_EQ(dynamic_cast<omAlignedDimension_o*>(aligned)->GetDimensionStyleUserData(&typed), 1);
  ASSERT_EQ(general->GetDimensionStyleUserData(&viewed), 1);
  omDimensionStyleArrowsOptions *typedArrows = nullptr, *arrows = nullptr;
  typed->GetDimensionStyleArrowsOptions(&typedArrows);
  viewed->GetDimensionStyleArrowsOptions(&arrows);
  EXPECT_EQ(typedArrows->put_Size(2), 0) << "a typed wrapper's overrides serve no group";
  ASSERT_EQ(arrows->put_Size(2), 1);
  double size = 0;
  EXPECT_EQ(arrows->get_Size(&size), 1);
  EXPECT_EQ(size, 2.0);
  EXPECT_EQ(arrows->IsSame(typedArrows), 0);
  omDimensionStyle* used = nullptr;
  // The style record is read to show that the size 2.0 stayed on the dimension; a write into the
  // style would change every dimension that uses it.
  general->GetDimensionStyleData(&used);
  EXPECT_NE(dynamic_cast<omDimensionStyle_o*>(used)->GetDimStyleTableRecord(false)->dimasz(), 2.0);

  omLeader* leader = nullptr;
  // A leader has no general view in between: the overrides object it hands out serves the text
  // group directly, for writing and for reading back.
  ASSERT_EQ(sketch()->InsertLeader({0, 0, 0, 5, 5, 0}, 0, QString(), &leader), 1);
  omDimensionStyleUserData* leaderData = nullptr;
  leader->GetDimensionStyleUserData(&leaderData);
  omDimensionStyleTextOptions* text = nullptr;
  leaderData->GetDimensionStyleTextOptions(&text);
  ASSERT_EQ(text->put_Height(3.5), 1);
  double height = 0;
  EXPECT_EQ(text->get_Height(&height), 1);
  EXPECT_EQ(height, 3.5);
}

// One override object per wrapper and one group of each kind; a tolerance's
// overrides read back what they wrote; a locked layer refuses the write; a
// dimension outside the drawing has no override object.
TEST_F(DimensionWrapperTest, OverridesAreMadeOnceAndFollowTheLock)
{
  omTolerance* frame = nullptr;
  ASSERT_EQ(sketch()->InsertTolerance(xyz(0, 0), "{\\Fgdt;j}%%v0.1", &frame), 1);
  omDimensionStyleUserData *data = nullptr, *again = nullptr;
  // Both calls must answer 1 and give one object. Its groups are kept in the same way, so pointers
  // to them can be compared.
  ASSERT_EQ(frame->GetDimensionStyleUserData(&data) + frame->GetDimensionStyleUserData(&again), 2);
  EXPECT_EQ(data, again);
  EXPECT_EQ(static_cast<int>(data->getOmType()), 106);
  omDimensionStyleTextOptions *text = nullptr, *textAgain = nullptr;
  ASSERT_EQ(data->GetDimensionStyleTextOptions(&text) + data->GetDimensionStyleTextOptions(&textAgain), 2);
  EXPECT_EQ(text, textAgain);
  ASSERT_EQ(text->put_Height(2.25), 1);
  double height = 0;
  ASSERT_EQ(text->get_Height(&height), 1);
  EXPECT_EQ(height, 2.25);

  omAlignedDimension* aligned = nullptr;
  ASSERT_EQ(sketch()->InsertAlignedDimension(xyz(0, 0), xyz(10, 0), xyz(5, 5), QString(), &aligned), 1);
  omGeneralDimension* general = nullptr;
  ASSERT_EQ(aligned->GetGeneralDimension(&general), 1);
  omDimensionStyleUserData* viewed = nullptr;
  ASSERT_EQ(general->GetDimensionStyleUserData(&viewed), 1);
  omDimensionStyleArrowsOptions* arrows = nullptr;
  ASSERT_EQ(viewed->GetDimensionStyleArrowsOptions(&arrows), 1);
  addLayer(L"Locked", true);
  {
    // The arrow group was fetched before the dimension moved to the locked layer, so the refusal
    // shows that the lock is looked at on each write and not when the group is made. The kit
    // pointer ends with the scope, ahead of the wrapper's write.
    OdDbEntityPtr entity = dynamic_cast<omDbObject*>(aligned)->GetObjectId().safeOpenObject(OdDb::kForWrite);
    entity->setLayer(L"Locked");
  }
  EXPECT_EQ(arrows->put_Size(3), 0) << "the dimension's layer is locked";

  OdDbAlignedDimensionPtr loose = OdDbAlignedDimension::createObject();
  omGeneralDimensionView_o held(nullptr, OdDbObjectPtr(loose.get()));
  // An invalid start value, used only for comparison: the getter has to replace it with null.
  // Having no overrides object is no failure here, so the answer is 1 and a caller must test the
  // pointer as well.
  omDimensionStyleUserData* none = reinterpret_cast<omDimensionStyleUserData*>(1);
  EXPECT_EQ(held.GetDimensionStyleUserData(&none), 1);
  EXPECT_EQ(none, nullptr);
}

TEST_F(DimensionWrapperTest, TheGeneralViewsLineScaleIsTheEntitys)
{
  omAlignedDimension* aligned = nullptr;
  sketch()->InsertAlignedDimension(xyz(0, 0), xyz(10, 0), xyz(5, 5), QString(), &aligned);
  omGeneralDimension* general = nullptr;
  aligned->GetGeneralDimension(&general);
  ASSERT_EQ(general->put_LineScale(3), 1);
  double scale = 0;
  ASSERT_EQ(general->get_LineScale(&scale), 1);
  EXPECT_EQ(scale, 3.0);
}

// A point setter rebuilds the block: its lines run along the new chord.
TEST_F(DimensionWrapperTest, TypedPointsReadBackAndTheBlockFollowsAtOnce)
{
  omDiameterDimension* diameter = nullptr;
  ASSERT_EQ(sketch()->InsertDiameterDimensionCircle(circle(OdGePoint3d(0, -20, 0), 3), xyz(5, -20), QString(), &diameter),
            1);
  // The circle has its centre at (0, -20) and radius 3, so the new points are its top and bottom.
  // The chord then stands upright on x = 0 with a length of 6, unlike the one the insertion made
  // towards the text at (5, -20).
  ASSERT_EQ(diameter->SetDefiningPoint(0, -17, 0), 1);
  ASSERT_EQ(diameter->SetFarDefiningPoint(0, -23, 0), 1);
  double x = 1, y = 1, z = 1;
  ASSERT_EQ(diameter->GetDefiningPoint(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(0, -17, 0));
  // Looks for a line with both ends on x = 0 within 1e-9 and more than 1 apart in y. The block is
  // read straight after the setters with no redraw in between, so a setter that left the old block
  // would fail here.
  bool alongChord = false;
  for (const auto& line : blockLines(dynamic_cast<omDiameterDimension_o*>(diameter)->GetObjectId()))
    alongChord = alongChord || (std::fabs(line.first.x) < 1e-9 && std::fabs(line.second.x) < 1e-9 &&
                                std::fabs(line.first.y - line.second.y) > 1);
  EXPECT_TRUE(alongChord);
  EXPECT_EQ(diameter->SetDefiningPoint(NAN, 0, 0), 0);

  // A wrapper of another kind opens nothing.
  std::unique_ptr<omRadialDimension_o> radial(
      new omRadialDimension_o(document.get(), dynamic_cast<omDiameterDimension_o*>(diameter)->GetObjectId()));
  EXPECT_EQ(radial->GetCenterPoint(&x, &y, &z), 0);
}

// A specific wrapper reports its own type code; a null output of a point
// writes nothing; angles reach the kit as they are; an erased dimension is read
// but not written; a locked layer refuses a write; a dimension outside the
// drawing gives a new generic wrapper without a parent.
TEST_F(DimensionWrapperTest, LinearWrappersReadAndWriteByTheCommonSteps)
{
  omAlignedDimension* aligned = nullptr;
  ASSERT_EQ(sketch()->InsertAlignedDimension(xyz(0, 0), xyz(10, 0), xyz(5, 5), QString(), &aligned), 1);
  EXPECT_EQ(static_cast<int>(aligned->getOmType()), 54);
  omGeneralDimension* general = nullptr;
  ASSERT_EQ(aligned->GetGeneralDimension(&general), 1);
  EXPECT_EQ(static_cast<int>(general->getOmType()), 53);
  double x = 7, y = 8;
  // One null output fails the whole call, and the other two outputs keep their 7 and 8; a caller
  // cannot ask for x and y alone.
  EXPECT_EQ(aligned->GetDimensionLinePoint(&x, &y, nullptr), 0);
  EXPECT_TRUE(x == 7 && y == 8);
  // Neither angle lies between 0 and 2 pi, yet both come back exactly as given. This setter does
  // not bring an angle into a full turn.
  for (double angle : {-0.5, 7.0})
  {
    ASSERT_EQ(aligned->put_ObliquingAngle(angle), 1) << angle;
    double read = 0;
    ASSERT_EQ(aligned->get_ObliquingAngle(&read), 1);
    EXPECT_EQ(read, angle) << "unchanged, no degrees";
  }
  const OdDbObjectId id = dynamic_cast<omDbObject*>(aligned)->GetObjectId();
  // The last angle of the loop, 7.0, is still readable after the erasure, while a write to the
  // erased dimension answers 0.
  id.safeOpenObject(OdDb::kForWrite)->erase(true);
  double kept = 0;
  EXPECT_EQ(aligned->get_ObliquingAngle(&kept), 1);
  EXPECT_EQ(kept, 7.0);
  EXPECT_EQ(aligned->put_ObliquingAngle(1.0), 0);

  omRotatedDimension* rotated = nullptr;
  ASSERT_EQ(sketch()->InsertRotatedDimension(xyz(0, 0), xyz(10, 0), xyz(5, 5), QString(), 0.0, &rotated), 1);
  EXPECT_EQ(static_cast<int>(rotated->getOmType()), 55);
  addLayer(L"Locked", true);
  {
    OdDbEntityPtr entity = dynamic_cast<omDbObject*>(rotated)->GetObjectId().safeOpenObject(OdDb::kForWrite);
    entity->setLayer(L"Locked");
  }
  EXPECT_EQ(rotated->put_Rotation(0.75), 0);
  double rotation = 1;
  ASSERT_EQ(rotated->get_Rotation(&rotation), 1);
  EXPECT_EQ(rotation, 0.0) << "the locked dimension keeps its rotation";

  OdDbAlignedDimensionPtr loose = OdDbAlignedDimension::createObject();
  // This wrapper holds the kit object itself, since there is no id to open it by. A setter
  // therefore changes the object at once, which shows through the test's own pointer.
  omAlignedDimension_o held(nullptr, OdDbDimensionPtr(loose.get()));
  ASSERT_EQ(held.SetExtensionLine1Point(1, 2, 3), 1);
  EXPECT_EQ(loose->xLine1Point(), OdGePoint3d(1, 2, 3));
  omGeneralDimension* view = nullptr;
  ASSERT_EQ(held.GetGeneralDimension(&view), 1);
  // The view has no parent to own it, so the test takes it over and frees it.
  std::unique_ptr<omGeneralDimension> ownedView(view);
  EXPECT_EQ(view->getOmParent(), nullptr);
}

// A large radial dimension gets the jogged wrapper; its jog angle passes as
// it is; a null output writes nothing; a locked diameter keeps its length.
TEST_F(DimensionWrapperTest, JoggedAndDiameterWrappersKeepTheirOwnValues)
{
  OdDbRadialDimensionLargePtr large = OdDbRadialDimensionLarge::createObject();
  large->setDatabaseDefaults(db.get());
  large->setCenter(OdGePoint3d(0, 0, 0));
  large->setChordPoint(OdGePoint3d(10, 0, 0));
  large->setOverrideCenter(OdGePoint3d(5, -5, 0));
  large->setJogPoint(OdGePoint3d(7, -2, 0));
  const OdDbObjectId id = addEntity(large.get());
  // The entity is released before the document opens it by id to choose the wrapper that fits its
  // class.
  large = nullptr;
  omObjectType_e type = omObjectType_e(0);
  omJoggedDimension* jogged = dynamic_cast<omJoggedDimension*>(document->WrapperOf(id, &type));
  ASSERT_NE(jogged, nullptr);
  EXPECT_EQ(static_cast<int>(type), 59);
  ASSERT_EQ(jogged->put_JogAngle(-0.3), 1);
  double angle = 0;
  ASSERT_EQ(jogged->get_JogAngle(&angle), 1);
  EXPECT_EQ(angle, -0.3);
  double x = 4, y = 4, z = 4;
  // Only the middle output is null, and still neither x nor z is written.
  EXPECT_EQ(jogged->GetJogPoint(&x, nullptr, &z), 0);
  EXPECT_TRUE(x == 4 && z == 4);
  ASSERT_EQ(jogged->GetOverrideCenterPoint(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(5, -5, 0));

  omDiameterDimension* diameter = nullptr;
  ASSERT_EQ(sketch()->InsertDiameterDimensionCircle(circle(OdGePoint3d(0, 0, 0), 3), xyz(3, 0), QString(), &diameter), 1);
  ASSERT_EQ(diameter->put_LeaderLength(2), 1);
  // The length 2 is stored while the layer is open for changes; the later 5 meets the lock, so
  // reading 2 again shows that the refusal came before the write.
  addLayer(L"Locked", true);
  {
    OdDbEntityPtr entity = dynamic_cast<omDbObject*>(diameter)->GetObjectId().safeOpenObject(OdDb::kForWrite);
    entity->setLayer(L"Locked");
  }
  EXPECT_EQ(diameter->put_LeaderLength(5), 0);
  double length = 0;
  ASSERT_EQ(diameter->get_LeaderLength(&length), 1);
  EXPECT_EQ(length, 2.0);
}

// The measure direction is 1 for X and 2 for Y, any other value Y; a locked
// layer keeps it; an erased ordinate dimension still reads its origin.
TEST_F(DimensionWrapperTest, AnOrdinateMeasuresAlongXOnlyForOne)
{
  omOrdinateDimension* ordinate = nullptr;
  ASSERT_EQ(sketch()->InsertOrdinateDimension(xyz(5, 5), xyz(5, 15), QString(),
                                              static_cast<omOrdinateDimensionMeasure_e>(1), &ordinate), 1);
  EXPECT_EQ(static_cast<int>(ordinate->getOmType()), 60);
  omOrdinateDimensionMeasure_e measure = static_cast<omOrdinateDimensionMeasure_e>(0);
  ASSERT_EQ(ordinate->get_Measure(&measure), 1);
  EXPECT_EQ(static_cast<int>(measure), 1);
  // Rows with 1 between the other values put X back, so a 2 read after 3 or -1 is a real change
  // and not a leftover. The last row leaves the direction at Y, which the check under the lock
  // relies on.
  const struct { int put, read; } rows[] = {{0, 2}, {1, 1}, {3, 2}, {1, 1}, {-1, 2}, {2, 2}};
  for (const auto& c : rows)
  {
    ASSERT_EQ(ordinate->put_Measure(static_cast<omOrdinateDimensionMeasure_e>(c.put)), 1) << c.put;
    ASSERT_EQ(ordinate->get_Measure(&measure), 1);
    EXPECT_EQ(static_cast<int>(measure), c.read) << c.put;
  }
  EXPECT_EQ(ordinate->get_Measure(nullptr), 0);
  const OdDbObjectId id = dynamic_cast<omDbObject*>(ordinate)->GetObjectId();
  addLayer(L"Locked", true);
  OdDbEntity::cast(id.safeOpenObject(OdDb::kForWrite))->setLayer(L"Locked");
  EXPECT_EQ(ordinate->put_Measure(static_cast<omOrdinateDimensionMeasure_e>(1)), 0);
  ASSERT_EQ(ordinate->get_Measure(&measure), 1);
  EXPECT_EQ(static_cast<int>(measure), 2) << "the locked dimension keeps Y";
  ASSERT_EQ(ordinate->SetOriginPoint(1, 1, 0), 0) << "locked";
  // Off the locked layer the same setter works again, which shows that the 0 above came from the
  // lock. The origin (1, 2, 0) is then read from the erased entity.
  OdDbEntity::cast(id.safeOpenObject(OdDb::kForWrite))->setLayer(L"0");
  ASSERT_EQ(ordinate->SetOriginPoint(1, 2, 0), 1);
  id.safeOpenObject(OdDb::kForWrite)->erase(true);
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(ordinate->GetOriginPoint(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(1, 2, 0));
}

// An arc length wrapper that fails leaves its defaults: zeros, false and 2;
// the partial flag is left as it was; the symbol reaches the kit as given.
TEST_F(DimensionWrapperTest, ArcLengthGettersLeaveTheirDefaultsWhenTheyFail)
{
  omAlignedDimension* aligned = nullptr;
  ASSERT_EQ(sketch()->InsertAlignedDimension(xyz(0, 0), xyz(10, 0), xyz(5, 5), QString(), &aligned), 1);
  // An arc length wrapper over an aligned dimension cannot open its entity. The outputs start away
  // from the defaults, so a default that was written can be told from a value left alone: 7 turns
  // to 0, symbol 0 to 2 and true to false, but the partial flag stays true.
  std::unique_ptr<omArcLengthDimension_o> stranger(
      new omArcLengthDimension_o(document.get(), dynamic_cast<omDbObject*>(aligned)->GetObjectId()));
  double x = 7, y = 7, z = 7;
  EXPECT_EQ(stranger->GetCenterPoint(&x, &y, &z), 0);
  EXPECT_TRUE(x == 0 && y == 0 && z == 0);
  omArcSymbolType_e symbol = static_cast<omArcSymbolType_e>(0);
  EXPECT_EQ(stranger->get_ArcSymbolType(&symbol), 0);
  EXPECT_EQ(static_cast<int>(symbol), 2);
  bool leader = true, partial = true;
  EXPECT_EQ(stranger->get_HasLeader(&leader), 0);
  EXPECT_FALSE(leader);
  EXPECT_EQ(stranger->get_IsPartial(&partial), 0);
  EXPECT_TRUE(partial) << "left as it was";
  stranger.reset();

  // Describes a quarter of a circle of radius 5 round the origin, with the arc point about on its
  // middle. The document chooses the wrapper from the kit class once the entity is in the drawing.
  OdDbArcDimensionPtr arc = OdDbArcDimension::createObject();
  arc->setDatabaseDefaults(db.get());
  arc->setCenterPoint(OdGePoint3d(0, 0, 0));
  arc->setXLine1Point(OdGePoint3d(5, 0, 0));
  arc->setXLine2Point(OdGePoint3d(0, 5, 0));
  arc->setArcPoint(OdGePoint3d(3.5, 3.5, 0));
  const OdDbObjectId id = addEntity(arc.get());
  arc = nullptr;
  omObjectType_e type = omObjectType_e(0);
  omArcLengthDimension* length = dynamic_cast<omArcLengthDimension*>(document->WrapperOf(id, &type));
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(static_cast<int>(type), 56);
  ASSERT_EQ(length->put_ArcSymbolType(static_cast<omArcSymbolType_e>(5)), 1);
  EXPECT_EQ(OdDbArcDimensionPtr(id.safeOpenObject())->arcSymbolType(), 5) << "as given";
  ASSERT_EQ(length->put_HasLeader(true), 1);
  ASSERT_EQ(length->get_HasLeader(&leader), 1);
  EXPECT_TRUE(leader);
  id.safeOpenObject(OdDb::kForWrite)->erase(true);
  EXPECT_EQ(length->put_IsPartial(true), 0);
}

TEST_F(DimensionWrapperTest, AngularWrappersServeBothKindsByTheirOwnPoints)
{
  omAngularDimension* angular = nullptr;
  ASSERT_EQ(sketch()->InsertAngularDimension3Point(xyz(0, 0), xyz(10, 0), xyz(0, 10), xyz(5, 5), QString(), &angular), 1);
  omAngularDimensionType_e type = static_cast<omAngularDimensionType_e>(0);
  ASSERT_EQ(angular->get_Type(&type), 1);
  EXPECT_EQ(static_cast<int>(type), 1);
  ASSERT_EQ(angular->SetCenterPoint(1, 1, 0), 1);
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(angular->GetCenterPoint(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(1, 1, 0));
  omLine* first = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
  omLine* second = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 10, 0)));
  omLine* parallel = line(addLine(OdGePoint3d(0, 5, 0), OdGePoint3d(10, 5, 0)));
  omAngularDimension* lines = nullptr;
  // Parallel lines have no crossing point to serve as the vertex of an angle, so the insertion is
  // refused. The pair that follows meets at the origin.
  EXPECT_EQ(sketch()->InsertAngularDimension2Line(first, parallel, xyz(5, 5), QString(), &lines), 0);
  ASSERT_EQ(sketch()->InsertAngularDimension2Line(first, second, xyz(5, 5), QString(), &lines), 1);
  ASSERT_EQ(lines->get_Type(&type), 1);
  EXPECT_EQ(static_cast<int>(type), 2);
  EXPECT_EQ(lines->GetCenterPoint(&x, &y, &z), 0) << "two lines have no centre point of their own";
  ASSERT_EQ(lines->GetLine2EndPoint(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(0, 10, 0));

  // Two lines: the start and the end of line 1 each by its own operation; a
  // centre read leaves zeros.
  ASSERT_EQ(lines->SetLine1Point(1, 0, 0), 1);
  ASSERT_EQ(lines->SetLine1EndPoint(9, 0, 0), 1);
  ASSERT_EQ(lines->GetLine1Point(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(1, 0, 0));
  ASSERT_EQ(lines->GetLine1EndPoint(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(9, 0, 0));
  x = y = z = 5;
  EXPECT_EQ(lines->GetCenterPoint(&x, &y, &z), 0);
  EXPECT_TRUE(x == 0 && y == 0 && z == 0);
  // Three points: a line's end is its one extension point; a locked centre stays.
  double ex = 0, ey = 0, ez = 0;
  // With three points a side is given by a single point besides the centre, so asking for its
  // start or its end gives the same coordinates. Code that draws a side of this kind has to start
  // from the centre.
  ASSERT_EQ(angular->GetLine1Point(&x, &y, &z), 1);
  ASSERT_EQ(angular->GetLine1EndPoint(&ex, &ey, &ez), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(ex, ey, ez));
  addLayer(L"Locked", true);
  OdDbEntity::cast(dynamic_cast<omDbObject*>(angular)->GetObjectId().safeOpenObject(OdDb::kForWrite))->setLayer(L"Locked");
  EXPECT_EQ(angular->SetCenterPoint(2, 2, 0), 0);
  ASSERT_EQ(angular->GetCenterPoint(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(1, 1, 0));
  // A wrapper over a dimension of neither kind: the type 2 and zeros stay.
  omAlignedDimension* aligned = nullptr;
  ASSERT_EQ(sketch()->InsertAlignedDimension(xyz(0, 0), xyz(10, 0), xyz(5, 5), QString(), &aligned), 1);
  std::unique_ptr<omAngularDimension_o> stranger(
      new omAngularDimension_o(document.get(), dynamic_cast<omDbObject*>(aligned)->GetObjectId()));
  type = static_cast<omAngularDimensionType_e>(0);
  // The default 2 is also the code of a dimension between two lines, so after a failure the type
  // looks valid; the answer 0 is what tells them apart.
  EXPECT_EQ(stranger->get_Type(&type), 0);
  EXPECT_EQ(static_cast<int>(type), 2);
  x = y = z = 5;
  EXPECT_EQ(stranger->GetArcPoint(&x, &y, &z), 0);
  EXPECT_TRUE(x == 0 && y == 0 && z == 0);
  EXPECT_EQ(stranger->SetArcPoint(1, 1, 1), 0);
}

// Under DIMASSOC 2 the angles and arc lengths refer to their lines or arc
// (a partial length to its own points); a line argument that holds a circle
// answers 0 before anything is added.
TEST_F(DimensionWrapperTest, AnglesAndArcLengthsAreLinkedToWhatTheyMeasure)
{
  // The mode is read when a dimension is inserted, so it is set before the first insertion. The
  // arc runs from 0 to 2 radians with radius 5.
  db->setDIMASSOC(2);
  OdDbArcPtr made = OdDbArc::createObject();
  made->setCenter(OdGePoint3d(0, 0, 0)), made->setRadius(5), made->setStartAngle(0), made->setEndAngle(2);
  const OdDbObjectId arcId = addEntity(made.get());
  made = nullptr;
  omCircleArc* arc = omDocument_o::getOmObject<omCircleArc_o>(arcId, document.get());
  const OdDbObjectId l1 = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId l2 = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0));
  auto idOf = [](omObject* wrapper) { return dynamic_cast<omDbObject*>(wrapper)->GetObjectPtr(false, true)->objectId(); };
  // Opens the association of a dimension from its extension dictionary. If a dimension was not
  // linked, safeOpenObject throws on the null id, so a missing link fails the test instead of
  // giving null.
  auto refs = [](const OdDbObjectId& dimension) {
    OdDbDictionaryPtr dictionary = dimension.safeOpenObject()->extensionDictionary().safeOpenObject();
    return OdDbDimAssocPtr(dictionary->getAt(L"ACAD_DIMASSOC").safeOpenObject());
  };
  omArcLengthDimension *whole = nullptr, *partial = nullptr;
  omAngularDimension *angle = nullptr, *lines = nullptr;
  ASSERT_EQ(sketch()->InsertArcLengthDimension(arc, xyz(7, 7), QString(), &whole), 1);
  ASSERT_EQ(sketch()->InsertArcLengthDimensionPartial(arc, xyz(4, 3), xyz(3, 4), xyz(7, 7), QString(), &partial), 1);
  ASSERT_EQ(sketch()->InsertAngularDimensionArc(arc, xyz(7, 7), QString(), &angle), 1);
  ASSERT_EQ(sketch()->InsertAngularDimension2Line(line(l1), line(l2), xyz(8, 3), QString(), &lines), 1);
  // The flag has one bit for each point reference: 7 is 1 + 2 + 4, three references, and 15 is
  // four. The last column is the entity that reference 0 must lead to, the final id in its path.
  const struct
  {
    const char* what;
    OdDbObjectId dimension;
    int flags;
    OdDbObjectId first;
  } kCases[] = {{"whole", idOf(whole), 7, arcId}, {"partial", idOf(partial), 7, arcId},
                {"angle", idOf(angle), 7, arcId}, {"lines", idOf(lines), 15, l1}};
  for (const auto& k : kCases)
  {
    OdDbDimAssocPtr assoc = refs(k.dimension);
    EXPECT_EQ(assoc->assocFlag(), k.flags) << k.what;
    EXPECT_EQ(assoc->pointRef(0)->mainEntity().objectIds().last(), k.first) << k.what;
  }
  EXPECT_EQ(refs(idOf(lines))->pointRef(3)->mainEntity().objectIds().last(), l2);
  EXPECT_TRUE(refs(idOf(partial))->pointRef(1)->point().isEqualTo(OdGePoint3d(3, 4, 0)));

  // The count is taken before the circle is added, so one more entity is expected afterwards. A
  // refusal that came only after the dimension was appended would give two.
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
  int entities = 0;
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
    ++entities;
  // Asks for a line wrapper over a circle's id. The pointer is not null, so a null check alone
  // would let it through; the insertion has to find out that no line opens.
  omLine* notALine = line(addCircle(OdGePoint3d(20, 0, 0), 3));
  omAngularDimension* refused = nullptr;
  EXPECT_EQ(sketch()->InsertAngularDimension2Line(line(l1), notALine, xyz(8, 3), QString(), &refused), 0);
  EXPECT_EQ(refused, nullptr);
  int after = 0;
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
    ++after;
  EXPECT_EQ(after, entities + 1) << "only the circle was added";
}

// DIMASSOC 0 adds the exploded parts, 1 a plain dimension, 2 a linked one.
TEST_F(DimensionWrapperTest, InsertionsFollowDimassoc)
{
  omCircle* round = circle(OdGePoint3d(30, 0, 0), 4);
  const struct
  {
    OdInt16 assoc;
    bool wrapper, linked;
  } kCases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
  for (const auto& k : kCases)
  {
    db->setDIMASSOC(k.assoc);
    // The invalid start value shows that the output is written in each mode. With DIMASSOC 0 the
    // insertion answers 1 and gives null, because loose parts have no single dimension to wrap; a
    // caller must test the pointer, not only the answer.
    omRadialDimension* radial = reinterpret_cast<omRadialDimension*>(1);
    ASSERT_EQ(sketch()->InsertRadialDimensionCircle(round, xyz(36, 2), QString(), &radial), 1) << k.assoc;
    EXPECT_EQ(radial != nullptr, k.wrapper) << k.assoc;
    if (radial == nullptr)
      continue;
    omGeneralDimension* general = nullptr;
    radial->GetGeneralDimension(&general);
    // Starts as the opposite of what is expected, so a getter that left it alone would fail the
    // comparison.
    bool related = !k.linked;
    ASSERT_EQ(general->get_Related(&related), 1);
    EXPECT_EQ(related, k.linked) << k.assoc;
  }
  omRadialDimension* untouched = nullptr;
  // A point needs three numbers, so the list of two is refused, and so is a missing circle.
  EXPECT_EQ(sketch()->InsertRadialDimensionCircle(round, {1, 2}, QString(), &untouched), 0);
  EXPECT_EQ(sketch()->InsertRadialDimensionCircle(nullptr, xyz(1, 2), QString(), &untouched), 0);
}

TEST_F(DimensionWrapperTest, LeadersKeepDistinctNeighboursAndTolerancesNeedAText)
{
  // Coordinates come in threes, so lists of 7 and 5 numbers are refused. Equal neighbours collapse
  // into one: two equal points leave a single vertex, too few for a leader, and (0,0), (0,0),
  // (5,5) leaves 2. Points that are equal but apart stay, so (0,0), (5,5), (0,0) keeps 3.
  const struct
  {
    QList<double> values;
    int result;
    long vertices;
  } kCases[] = {
      {{0, 0, 0, 1, 1, 0, 2}, 0, 0},
      {{0, 0, 0, 1, 1}, 0, 0},
      {{1, 1, 0, 1, 1, 0}, 0, 0},
      {{0, 0, 0, 0, 0, 0, 5, 5, 0}, 1, 2},
      {{0, 0, 0, 5, 5, 0, 0, 0, 0}, 1, 3},
  };
  for (const auto& k : kCases)
  {
    omLeader* leader = nullptr;
    EXPECT_EQ(sketch()->InsertLeader(k.values, 0, QString(), &leader), k.result) << k.values.size();
    long count = 0;
    if (leader != nullptr)
      leader->GetVerticesCount(&count);
    EXPECT_EQ(count, k.vertices);
  }
  omTolerance* frame = reinterpret_cast<omTolerance*>(1);
  // An empty text is refused before the output is touched, so the start value survives; this
  // differs from insertions that answer 1 with null.
  EXPECT_EQ(sketch()->InsertTolerance(xyz(0, 0), QString(), &frame), 0);
  EXPECT_EQ(frame, reinterpret_cast<omTolerance*>(1));
  ASSERT_EQ(sketch()->InsertTolerance(xyz(0, 0), "{\\Fgdt;j}%%v0.1", &frame), 1);
  // The bounds differ: a text height of 0 is refused, while a scale factor of 0 is accepted and
  // only negative ones are not.
  EXPECT_EQ(frame->put_TextHeight(0), 0);
  EXPECT_EQ(frame->put_TextHeight(0.18), 1);
  EXPECT_EQ(frame->put_DimensionScaleFactor(-0.5), 0);
  EXPECT_EQ(frame->put_DimensionScaleFactor(0), 1);
  // In the temporary-entity mode the frame and the leader stay out of the drawing.
  const auto inModel = [&] {
    int n = 0;
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
    for (auto it = model->newIterator(); !it->done(); it->step())
      ++n;
    return n;
  };
  const int before = inModel();
  setTemporaryEntityMode(true);
  omTolerance* temporary = nullptr;
  omLeader* loose = nullptr;
  const int made = sketch()->InsertTolerance(xyz(3, 3), "{\\Fgdt;j}%%v0.1", &temporary);
  const int drawn = sketch()->InsertLeader({0, 0, 0, 5, 5, 0}, 0, QStringLiteral("A"), &loose);
  // The mode is switched off before anything is checked, because a failing ASSERT leaves the test
  // at once and would leave the mode on.
  setTemporaryEntityMode(false);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(drawn, 1);
  ASSERT_NE(temporary, nullptr);
  // A null id together with the unchanged count shows that the frame did not enter the drawing.
  // The leader carries a note, which must not be appended either. Nothing in the drawing stands
  // for these wrappers, so the test deletes them.
  EXPECT_TRUE(dynamic_cast<omTolerance_o*>(temporary)->GetObjectId().isNull());
  EXPECT_EQ(inModel(), before) << "nothing appended";
  delete temporary;
  delete loose;
}

// A frame's values: heights above 0, scales from 0, colours only from a
// colour object, styles only by a known name; its text of two lines whole;
// a frame that does not open, or is in no drawing, hands out nothing.
TEST_F(DimensionWrapperTest, AToleranceTakesOnlyWhatItsFrameCanHold)
{
  omTolerance* made = nullptr;
  ASSERT_EQ(sketch()->InsertTolerance(xyz(0, 0), "{\\Fgdt;j}%%v0.1^J{\\Fgdt;r}%%v0.2", &made), 1);
  omTolerance_o* frame = dynamic_cast<omTolerance_o*>(made);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->put_TextHeight(-1), 0);
  EXPECT_EQ(frame->put_TextColor(nullptr), 0);
  EXPECT_EQ(frame->put_DimensionLineColor(nullptr), 0);
  QString style, text;
  ASSERT_EQ(frame->get_DimensionStyle(&style), 1);
  EXPECT_EQ(frame->put_DimensionStyle(QStringLiteral("NoSuchStyle")), 0);
  QString kept;
  ASSERT_EQ(frame->get_DimensionStyle(&kept), 1);
  EXPECT_EQ(kept, style);
  ASSERT_EQ(frame->get_Text(&text), 1);
  EXPECT_EQ(text, QStringLiteral("{\\Fgdt;j}%%v0.1^J{\\Fgdt;r}%%v0.2"));

  // A tolerance wrapper over a line, which does not open as a frame. The pointers below start with
  // some address other than null, so finding null proves that the getters clear the output before
  // they fail.
  omTolerance_o ofALine(document.get(), addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  omColor* color = reinterpret_cast<omColor*>(frame);
  EXPECT_EQ(ofALine.get_TextColor(&color), 0);
  EXPECT_EQ(color, nullptr);
  omDimensionStyle* record = reinterpret_cast<omDimensionStyle*>(frame);
  EXPECT_EQ(ofALine.GetDimensionStyleData(&record), 0);
  EXPECT_EQ(record, nullptr);
  // A frame outside the drawing is a different case from one that does not open: the answer is 1,
  // with null for the overrides object.
  std::unique_ptr<omTolerance_o> loose(new omTolerance_o(nullptr, OdDbFcfPtr(OdDbFcf::createObject())));
  omDimensionStyleUserData* data = reinterpret_cast<omDimensionStyleUserData*>(frame);
  ASSERT_EQ(loose->GetDimensionStyleUserData(&data), 1);
  EXPECT_EQ(data, nullptr);
}

// A leader on a sheet gets its annotations in the sheet's block.
TEST_F(DimensionWrapperTest, AnnotationsGoToTheLeadersOwnBlock)
{
  const OdDbObjectId sheetBlock = db->getPaperSpaceId();
  OdDbLeaderPtr made = OdDbLeader::createObject();
  made->setDatabaseDefaults(db.get());
  made->appendVertex(OdGePoint3d(0, 0, 0)), made->appendVertex(OdGePoint3d(10, 10, 0));
  OdDbBlockTableRecordPtr block = sheetBlock.safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = block->appendOdDbEntity(made.get());
  // Both pointers are released so that the sheet's block and the leader are closed before the
  // wrapper opens them to add annotations.
  block = nullptr, made = nullptr;
  omLeader_o* leader = omDocument_o::getOmObject<omLeader_o>(id, document.get());
  omMathPoint_o point(nullptr, OdGePoint3d(12, 10, 0));
  // An empty note is refused and leaves the leader without an annotation. The kind below starts at
  // 3 so that the 0 read for a note must have been written.
  EXPECT_EQ(leader->SetNoteAnnotation(QString(), &point), 0);
  ASSERT_EQ(leader->SetNoteAnnotation("NOTE", &point), 1);
  omLeaderAnnotationType_e kind = static_cast<omLeaderAnnotationType_e>(3);
  ASSERT_EQ(leader->GetAnnotationType(&kind), 1);
  EXPECT_EQ(static_cast<int>(kind), 0);
  OdDbLeaderPtr kit = id.safeOpenObject();
  OdDbEntityPtr note = kit->annotationObjId().safeOpenObject();
  EXPECT_EQ(note->ownerId(), sheetBlock);
  omNote* text = nullptr;
  ASSERT_EQ(leader->GetNoteAnnotation(&text), 1);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(dynamic_cast<omNote_o*>(text)->GetObjectId(), kit->annotationObjId());
  omBlockInstance* instance = reinterpret_cast<omBlockInstance*>(1);
  EXPECT_EQ(leader->GetBlockAnnotation(&instance), 1) << "a note is no block: 1 with null";
  EXPECT_EQ(instance, nullptr);
  kit = nullptr, note = nullptr;
  // The new annotation takes the place of the note: the frame can be fetched and the note getter
  // no longer finds one.
  ASSERT_EQ(leader->SetToleranceAnnotation("{\\Fgdt;j}", &point), 1);
  omTolerance* frame = nullptr;
  ASSERT_EQ(leader->GetToleranceAnnotation(&frame), 1);
  ASSERT_NE(frame, nullptr);
  text = reinterpret_cast<omNote*>(1);
  EXPECT_EQ(leader->GetNoteAnnotation(&text), 0) << "a tolerance is no note: 0 with null";
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(leader->GetNoteAnnotation(nullptr), 0);
  {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(L"MARK");
    table->add(record);
  }
  ASSERT_EQ(leader->SetBlockAnnotation("MARK", &point), 1);
  ASSERT_EQ(leader->GetBlockAnnotation(&instance), 1);
  ASSERT_NE(instance, nullptr);
  // The leader is opened anew because the earlier pointer was cleared; it now refers to the block
  // instance, whose id must match the wrapper's.
  kit = id.safeOpenObject();
  EXPECT_EQ(dynamic_cast<omBlockInstance_o*>(instance)->GetObjectId(), kit->annotationObjId());
  kit = nullptr;
  EXPECT_EQ(leader->GetNoteAnnotation(&text), 0);
  // After the removal the tolerance getter answers 1 with null, so having no annotation is not
  // reported as a failure there.
  ASSERT_EQ(leader->RemoveAnnotation(), 1);
  ASSERT_EQ(leader->GetToleranceAnnotation(&frame), 1);
  EXPECT_EQ(frame, nullptr);
}

// Annotations of a block and of a tolerance lie in the current coordinate
// system: the block's instance at the given world point turned with its X
// axis, the frame in its plane along its X axis.
TEST_F(DimensionWrapperTest, BlockAndToleranceAnnotationsLieInTheCurrentCoordinateSystem)
{
  {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(L"MARK");
    table->add(record);
  }
  // The current system has its X axis along world Y and its Y axis along world Z. Its normal is
  // their cross product, (0,1,0) x (0,0,1) = (1,0,0), which is the normal expected of both
  // annotations.
  db->setUCSORG(OdGePoint3d(5, 5, 0));
  db->setUCSXDIR(OdGeVector3d(0, 1, 0));
  db->setUCSYDIR(OdGeVector3d(0, 0, 1));
  omLeader* made = nullptr;
  ASSERT_EQ(sketch()->InsertLeader({0, 0, 0, 5, 5, 0}, 0, "NOTE", &made), 1);
  omLeader_o* leader = dynamic_cast<omLeader_o*>(made);
  ASSERT_NE(leader, nullptr);
  omMathPoint_o point(nullptr, OdGePoint3d(10, 0, 0));
  ASSERT_EQ(leader->SetBlockAnnotation("MARK", &point), 1);
  {
    OdDbLeaderPtr kit = leader->GetObjectId().safeOpenObject();
    OdDbBlockReferencePtr instance = kit->annotationObjId().safeOpenObject();
    // The point was given in world coordinates: it must stay (10, 0, 0) and not be shifted by the
    // origin (5, 5, 0) of the current system.
    EXPECT_TRUE(instance->position().isEqualTo(OdGePoint3d(10, 0, 0)));
    EXPECT_TRUE(instance->normal().isEqualTo(OdGeVector3d(1, 0, 0)));
    // The direction is taken from the whole block transform, since the rotation angle of an
    // instance has meaning only together with its normal.
    const OdGeMatrix3d placed = instance->blockTransform();
    EXPECT_TRUE(placed.getCsXAxis().isEqualTo(OdGeVector3d(0, 1, 0))) << placed.getCsXAxis().x << placed.getCsXAxis().y;
  }
  ASSERT_EQ(leader->SetToleranceAnnotation("{\\Fgdt;j}", &point), 1);
  OdDbLeaderPtr kit = leader->GetObjectId().safeOpenObject();
  OdDbFcfPtr frame = kit->annotationObjId().safeOpenObject();
  EXPECT_TRUE(frame->normal().isEqualTo(OdGeVector3d(1, 0, 0)));
  EXPECT_TRUE(frame->direction().isEqualTo(OdGeVector3d(0, 1, 0)));
}

// A note annotation takes the current text style, the standard one made
// current when the current one does not open, and the style's fixed height
// or, for a style without one, the drawing's text height.
// The leader's note goes to the side its last segment runs to, seen in the
// note's own plane: in plan by world x, in a plane standing on the X axis by
// that plane's own x (world y), whatever world x does.
TEST_F(DimensionWrapperTest, ALeadersNoteSitsOnTheSideItsLastSegmentRunsTo)
{
  // In the first two rows X is world X: a leader running to larger x takes a left attachment, one
  // running from 5 to 0 a right one. In the others the plane's x is world y. The vertices of the
  // third row are those of the second, but y rises from 0 to 5, so the side changes; in the fourth
  // y falls and the side is right.
  const struct
  {
    OdGePoint3d xDir, yDir;
    QList<double> vertices;
    bool right;
  } kCases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 0, 5, 5, 0}, false},
      {{1, 0, 0}, {0, 1, 0}, {5, 0, 0, 0, 5, 0}, true},
      {{0, 1, 0}, {0, 0, 1}, {5, 0, 0, 0, 5, 0}, false},
      {{0, 1, 0}, {0, 0, 1}, {0, 5, 0, 0, 0, 0}, true},
  };
  for (const auto& c : kCases)
  {
    db->setSysVar(L"UCSXDIR", OdResBuf::newRb(OdResBuf::kRtPoint3d, c.xDir).get());
    db->setSysVar(L"UCSYDIR", OdResBuf::newRb(OdResBuf::kRtPoint3d, c.yDir).get());
    omLeader* made = nullptr;
    ASSERT_EQ(sketch()->InsertLeader(c.vertices, 0, "NOTE", &made), 1);
    OdDbLeaderPtr kit = dynamic_cast<omLeader_o*>(made)->GetObjectId().safeOpenObject();
    OdDbMTextPtr note = kit->annotationObjId().safeOpenObject();
    const OdDbMText::AttachmentPoint side = note->attachment();
    // Either right-hand attachment counts, since only the side matters here and not the height at
    // which the leader meets the text.
    EXPECT_EQ(side == OdDbMText::kMiddleRight || side == OdDbMText::kBottomRight, c.right)
        << c.vertices.at(0) << "," << c.vertices.at(1) << " to " << c.vertices.at(3) << "," << c.vertices.at(4);
  }
  db->setSysVar(L"UCSXDIR", OdResBuf::newRb(OdResBuf::kRtPoint3d, OdGePoint3d(1, 0, 0)).get());
  db->setSysVar(L"UCSYDIR", OdResBuf::newRb(OdResBuf::kRtPoint3d, OdGePoint3d(0, 1, 0)).get());
}

TEST_F(DimensionWrapperTest, ANoteAnnotationTakesTheCurrentStyleAndItsHeight)
{
  OdDbObjectId tall;
  {
    // A style with a size of 7.0 has a fixed height, which must win over the drawing's text height
    // of 3.5 set below.
    OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(L"Tall");
    style->setTextSize(7.0);
    tall = styles->add(style);
  }
  db->setTEXTSIZE(3.5);
  omLeader* made = nullptr;
  ASSERT_EQ(sketch()->InsertLeader({0, 0, 0, 5, 5, 0}, 0, "NOTE", &made), 1);
  omLeader_o* leader = dynamic_cast<omLeader_o*>(made);
  omMathPoint_o point(nullptr, OdGePoint3d(6, 6, 0));
  // Follows the leader to its annotation at every call, so it sees the note that the latest
  // SetNoteAnnotation put there and not an earlier one.
  const auto note = [&] {
    OdDbLeaderPtr kit = leader->GetObjectId().safeOpenObject();
    return OdDbMTextPtr(OdDbMText::cast(kit->annotationObjId().safeOpenObject()));
  };
  db->setTEXTSTYLE(tall);
  ASSERT_EQ(leader->SetNoteAnnotation("fixed", &point), 1);
  EXPECT_EQ(note()->textStyle(), tall);
  EXPECT_EQ(note()->textHeight(), 7.0);
  EXPECT_EQ(note()->attachment(), OdDbMText::kTopLeft);
  {
    // Erasing the record leaves TEXTSTYLE pointing to something that does not open. The next
    // annotation has to fall back to the standard style and also make it current; that style has
    // no fixed height here, so the text takes 3.5.
    OdDbTextStyleTableRecordPtr gone = tall.safeOpenObject(OdDb::kForWrite);
    gone->erase(true);  // the current style no longer opens
  }
  ASSERT_EQ(leader->SetNoteAnnotation("standard", &point), 1);
  EXPECT_EQ(db->getTEXTSTYLE(), db->getTextStyleStandardId());
  EXPECT_EQ(note()->textStyle(), db->getTextStyleStandardId());
  EXPECT_EQ(note()->textHeight(), 3.5);
}

// A block annotation from a drawing file: the block takes the file's name
// without its last suffix; a block of that name is taken as it is, the file
// not read again; a name that is no block and no drawing file is refused.
TEST_F(DimensionWrapperTest, ABlockAnnotationComesFromADrawingFileNamedByItsBase)
{
  QTemporaryDir folder;
  // Writes a small DXF file with nothing but an ENTITIES section holding the given number of
  // circles of radius 1 at the origin. The number differs from file to file, so counting the
  // entities of a block tells which file it came from. The file is closed when the function
  // returns.
  const auto write = [&](const QString& name, int circles) {
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    QByteArray text = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < circles; ++i)
      text += "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n";
    file.write(text + "0\nENDSEC\n0\nEOF\n");
    return file.fileName();
  };
  omLeader* made = nullptr;
  ASSERT_EQ(sketch()->InsertLeader({0, 0, 0, 5, 5, 0}, 0, "NOTE", &made), 1);
  omLeader_o* leader = dynamic_cast<omLeader_o*>(made);
  omMathPoint_o point(nullptr, OdGePoint3d(5, 5, 0));
  const QString door = write("door.dxf", 1), second = write("door.v2.dxf", 2);
  QDir().mkpath(folder.filePath("other"));
  const QString another = write("other/door.dxf", 3);
  // The order of the rows matters. The first defines the block "door" with 1 circle; the second
  // loses only its last suffix and becomes "door.v2" with 2. The third file has 3 circles, but
  // "door" exists by then, so 1 is expected. The last three are a wrong suffix, a name that is no
  // block, and a file that is not there.
  const struct
  {
    QString name;
    int result;
    const wchar_t* block;
    int entities;
  } cases[] = {{door, 1, L"door", 1},
               {second, 1, L"door.v2", 2},
               {another, 1, L"door", 1},
               {folder.filePath("notes.txt"), 0, nullptr, 0},
               {"nodot", 0, nullptr, 0},
               {folder.filePath("missing.dxf"), 0, nullptr, 0}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name.toStdString());
    ASSERT_EQ(leader->SetBlockAnnotation(c.name, &point), c.result);
    if (c.block == nullptr)
      continue;
    OdDbLeaderPtr kit = leader->GetObjectId().safeOpenObject();
    ASSERT_EQ(kit->annoType(), OdDbLeader::kBlockRef);
    OdDbBlockReferencePtr instance = kit->annotationObjId().safeOpenObject();
    EXPECT_TRUE(instance->position().isEqualTo(OdGePoint3d(5, 5, 0)));
    OdDbBlockTableRecordPtr block = instance->blockTableRecord().safeOpenObject();
    EXPECT_EQ(block->getName(), OdString(c.block));
    int count = 0;
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
      ++count;
    EXPECT_EQ(count, c.entities);
  }
  // A refused name must leave no trace: a block record made before the file was found unreadable
  // would show up here.
  OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject();
  EXPECT_FALSE(table->has(L"missing"));
  EXPECT_FALSE(table->has(L"notes"));
}
} // namespace

namespace
{
// The recorder is a plain function pointer and cannot carry a test's own list, so the labels go to
// this one. It lives as long as the program and has to be cleared before each use.
QStringList& unbuiltDimensionCalls()
{
  static QStringList calls;
  return calls;
}

void recordUnbuiltDimensionCall(const char* label)
{
  unbuiltDimensionCalls().append(QString::fromLatin1(label));
}

// Every operation of the dimension classes called with null pointers and
// empty values over real objects: none crashes, none reaches a default base
// but the waiting leader annotations.
TEST_F(DimensionWrapperTest, EveryOperationTakesNullPointersAndEmptyValues)
{
  omCircle* round = circle(OdGePoint3d(30, 0, 0), 4);
  omRadialDimension* radial = nullptr;
  sketch()->InsertRadialDimensionCircle(round, xyz(36, 2), QString(), &radial);
  omAlignedDimension* aligned = nullptr;
  sketch()->InsertAlignedDimension(xyz(0, 0), xyz(10, 0), xyz(5, 5), QString(), &aligned);
  omGeneralDimension* general = nullptr;
  aligned->GetGeneralDimension(&general);
  omLeader* leader = nullptr;
  sketch()->InsertLeader({0, 0, 0, 5, 5, 0}, 0, "NOTE", &leader);
  omTolerance* frame = nullptr;
  sketch()->InsertTolerance(xyz(0, 0), "{\\Fgdt;j}", &frame);
  std::vector<omObject*> objects = {radial, aligned, general, leader, frame, style("E"), manager()};
  // Goes round twice to collect nine groups each time: first those of a style, then, for the null
  // entry, those of the general view's overrides object. Both forms of each group are thus called.
  for (omObject* owner : {static_cast<omObject*>(style("F")), static_cast<omObject*>(nullptr)})
  {
    omDimensionStyleUserData* data = nullptr;
    if (owner == nullptr)
      general->GetDimensionStyleUserData(&data);
    omDimensionStyle* s = dynamic_cast<omDimensionStyle*>(owner);
    omDimensionStyleAngularDimensionOptions* a = nullptr;
    omDimensionStyleArrowsOptions* b = nullptr;
    omDimensionStyleDualDimensionOptions* c = nullptr;
    omDimensionStyleLinearDimensionOptions* d = nullptr;
    omDimensionStyleRadialDiameterDimensionOptions* e = nullptr;
    omDimensionStyleFitOptions* f = nullptr;
    omDimensionStyleLineOptions* g = nullptr;
    omDimensionStyleTextOptions* h = nullptr;
    omDimensionStyleToleranceOptions* i = nullptr;
// The calls are joined by commas into one expression, so the macro can stand as the single
// statement of an if or else branch without braces.
#define OM_GROUPS(O) \
  O->GetDimensionStyleAngularDimensionOptions(&a), O->GetDimensionStyleArrowsOptions(&b), \
      O->GetDimensionStyleDualDimensionOptions(&c), O->GetDimensionStyleLinearDimensionOptions(&d), \
      O->GetDimensionStyleRadialDiameterDimensionOptions(&e), O->GetDimensionStyleFitOptions(&f), \
      O->GetDimensionStyleLineOptions(&g), O->GetDimensionStyleTextOptions(&h), O->GetDimensionStyleToleranceOptions(&i)
    if (s != nullptr)
      OM_GROUPS(s);
    else
      OM_GROUPS(data), objects.push_back(data);
#undef OM_GROUPS
    for (omObject* group : std::initializer_list<omObject*>{a, b, c, d, e, f, g, h, i})
      objects.push_back(group);
  }
  // The recorder is set only after all objects are made, so calls during the preparation are not
  // counted, and it is taken off again before the result is judged.
  omApiSetUnbuiltRecorder(&recordUnbuiltDimensionCall);
  unbuiltDimensionCalls().clear();
  for (omObject* object : objects)
  {
    ASSERT_NE(object, nullptr);
    // The filter accepts every slot, so no operation is left out; the type code in the message
    // tells which class failed.
    ASSERT_TRUE(omCallEverySlot(object, [](const char*) { return true; })) << static_cast<int>(object->getOmType());
  }
  omApiSetUnbuiltRecorder(nullptr);
  EXPECT_TRUE(unbuiltDimensionCalls().isEmpty()) << unbuiltDimensionCalls().join(QLatin1Char(' ')).toStdString();
}
} // namespace

namespace
{
// An arc's diameter text is brought onto the working plane; under DIMTMOVE
// 0 the diameter runs through it, and a text at the centre lays it along X
// with the text half a radius out; otherwise it runs through the start point.
TEST_F(DimensionWrapperTest, AnArcsDiameterRunsThroughItsText)
{
  OdDbArcPtr made = OdDbArc::createObject();
  made->setCenter(OdGePoint3d(0, 0, 0)), made->setRadius(5), made->setStartAngle(0), made->setEndAngle(3);
  omCircleArc* arc = omDocument_o::getOmObject<omCircleArc_o>(addEntity(made.get()), document.get());
  made = nullptr;
  // A text at (0, 10) gives the chord from (0, 5) to (0, -5) on the radius of 5. A text at the
  // centre has no direction, so the chord lies along X and the text moves to 2.5. A height of 4
  // above the plane changes nothing, as it is dropped first. Under DIMTMOVE 1 the chord starts at
  // the arc's start point (5, 0), whatever the text.
  const struct
  {
    OdInt16 dimtmove;
    QList<double> text;
    OdGePoint3d chord, far, at;
  } kCases[] = {
      {0, {0, 10, 0}, OdGePoint3d(0, 5, 0), OdGePoint3d(0, -5, 0), OdGePoint3d(0, 10, 0)},
      {0, {0, 0, 0}, OdGePoint3d(5, 0, 0), OdGePoint3d(-5, 0, 0), OdGePoint3d(2.5, 0, 0)},
      {0, {0, 10, 4}, OdGePoint3d(0, 5, 0), OdGePoint3d(0, -5, 0), OdGePoint3d(0, 10, 0)},
      {0, {0, 0, 4}, OdGePoint3d(5, 0, 0), OdGePoint3d(-5, 0, 0), OdGePoint3d(2.5, 0, 0)},
      {1, {0, 10, 4}, OdGePoint3d(5, 0, 0), OdGePoint3d(-5, 0, 0), OdGePoint3d(0, 10, 0)},
  };
  for (const auto& k : kCases)
  {
    {
      // The variable is written into the current style, which the new dimension will use. The
      // record closes with this scope, before the insertion reads it.
      OdDbDimStyleTableRecordPtr style = db->getDIMSTYLE().safeOpenObject(OdDb::kForWrite);
      style->setDimtmove(k.dimtmove);
    }
    omDiameterDimension* diameter = nullptr;
    ASSERT_EQ(sketch()->InsertDiameterDimensionArc(arc, k.text, QString(), &diameter), 1);
    OdDbDiametricDimensionPtr kit = dynamic_cast<omDiameterDimension_o*>(diameter)->GetObjectId().safeOpenObject();
    const std::string what = std::to_string(k.dimtmove) + " " + std::to_string(k.text.at(1)) + " " + std::to_string(k.text.at(2));
    EXPECT_TRUE(kit->chordPoint().isEqualTo(k.chord)) << what;
    EXPECT_TRUE(kit->farChordPoint().isEqualTo(k.far)) << what;
    EXPECT_TRUE(kit->textPosition().isEqualTo(k.at)) << what;
  }
}
} // namespace

namespace
{
TEST_F(DimensionWrapperTest, LeaderVerticesAndKindsByIndexAndValue)
{
  omLeader* leader = nullptr;
  ASSERT_EQ(sketch()->InsertLeader({0, 0, 0, 5, 5, 0, 10, 5, 0}, 0, QString(), &leader), 1);
  bool done = true;
  // Three vertices have the indexes 0 to 2, so 3 is just past the end and -1 just before the
  // start. The flag is written on failure too: it goes from true to false.
  EXPECT_EQ(leader->SetVertexCoordinate(3, 1, 1, 0, &done), 0);
  EXPECT_FALSE(done);
  EXPECT_EQ(leader->SetVertexCoordinate(1, 4, 6, 0, &done), 1);
  EXPECT_TRUE(done);
  double x = 0, y = 0, z = 0;
  EXPECT_EQ(leader->GetVertexCoordinate(-1, &x, &y, &z), 0);
  ASSERT_EQ(leader->GetVertexCoordinate(1, &x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(4, 6, 0));
  EXPECT_EQ(leader->RemoveLastVertex(), 1);
  EXPECT_EQ(leader->RemoveLastVertex(), 0) << "two vertices stay";
  omLeaderType_e kind = static_cast<omLeaderType_e>(0);
  ASSERT_EQ(leader->put_Type(static_cast<omLeaderType_e>(2)), 1);
  ASSERT_EQ(leader->get_Type(&kind), 1);
  EXPECT_EQ(static_cast<int>(kind), 2);
  // An unknown type is answered with 1 although nothing changes, so a caller who needs to know has
  // to read the type back.
  EXPECT_EQ(leader->put_Type(static_cast<omLeaderType_e>(5)), 1);
  ASSERT_EQ(leader->get_Type(&kind), 1);
  EXPECT_EQ(static_cast<int>(kind), 2) << "another value changes nothing";
  EXPECT_EQ(leader->RemoveAnnotation(), 0) << "no annotation to erase";
}
} // namespace
