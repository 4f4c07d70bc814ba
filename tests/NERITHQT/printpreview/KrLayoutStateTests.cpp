// Temporary plot settings: each layout carries the prepared settings while the
// state lives and its own again after it, also when the preview in between
// fails; the layout manager's reactors hear nothing meanwhile.
#include "PrintPreviewTestSupport.h"

#include "printpreview/KrLayoutState.h"

#include <kit/DbLayoutManager.h>

#include <stdexcept>

using namespace printpreview_test;

namespace
{
// Checks that CKrLayoutState applies plot settings in its constructor and undoes them in its
// destructor, using paper widths as the visible mark. The fixture loads a drawing, keeps its first
// three layouts and records their widths before anything changes; infoWith builds the validated
// information that a state needs. Each test opens a block for the state, compares widths inside
// it, and calls expectOwnSettings after the closing brace. RenameListener counts rename notices to
// show when reactors are muted, and the last test covers the validator on its own.
class RenameListener : public OdDbLayoutManagerReactor
{
public:
  void layoutRenamed(const OdString&, const OdString&, const OdDbObjectId&) override { ++heard; }
  int heard = 0;
};

double paperWidthOf(const OdDbObjectId& id)
{
  // The layout is opened anew on each call and released on return, so the width is always the
  // current one and no open reference gets in the way when a state changes or restores the layout.
  OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject());
  double width = 0.0, height = 0.0;
  layout->getPlotPaperSize(width, height);
  return width;
}

OdDbPlotSettingsPtr settingsOfWidth(double width)
{
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  settings->setPlotPaperSize(width, 100.0);
  // Rotation is fixed at zero, so the width given stays the width compared, and a distinct number
  // identifies the settings a layout received.
  settings->setPlotRotation(OdDbPlotSettings::k0degrees);
  return settings;
}

class LayoutState : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_db = load(samplePath(sheetSample()));
    m_layouts = layoutsOf(m_db.get());
    // Has to come before the resize: with fewer than three layouts, resize would grow the array
    // with null ids and the next loop would try to open them.
    ASSERT_GE(m_layouts.size(), 3u) << "the model and two sheets";
    m_layouts.resize(3);
    for (const OdDbObjectId& id : m_layouts)
      m_widths.push_back(paperWidthOf(id));
  }

  // A validated info over the layouts with the given overrides.
  CKrPlPlotInfo infoWith(const CKrPlotSettingsArray& overrides, const OdArray<OdDbObjectId>& layouts)
  {
    CKrPlPlotInfo info;
    info.setLayouts(layouts);
    info.setOverrideSettings(overrides);
    CKrPlPlotInfoValidator validator;
    validator.setMediaMatchingPolicy(2);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void, and this one returns the info.
    EXPECT_EQ(eOk, validator.validate(info));
    return info;
  }

  void expectOwnSettings()
  {
    for (unsigned i = 0; i < m_layouts.size(); ++i)
      EXPECT_DOUBLE_EQ(m_widths[i], paperWidthOf(m_layouts[i])) << "layout " << i;
  }

  OdDbDatabasePtr m_db;
  OdArray<OdDbObjectId> m_layouts;
  std::vector<double> m_widths;
};
} // namespace

TEST_F(LayoutState, EachLayoutCarriesItsOwnOverrideAndGetsItsSettingsBack)
{
  CKrPlotSettingsArray overrides;
  overrides.append(settingsOfWidth(111));
  overrides.append(settingsOfWidth(222));
  overrides.append(settingsOfWidth(333));
  const CKrPlPlotInfo info = infoWith(overrides, m_layouts);
  {
    // Three overrides meet three layouts, so they are paired by position: 111, 222 and 333.
    CKrLayoutState state(m_layouts, info);
    EXPECT_DOUBLE_EQ(111, paperWidthOf(m_layouts[0]));
    EXPECT_DOUBLE_EQ(222, paperWidthOf(m_layouts[1]));
    EXPECT_DOUBLE_EQ(333, paperWidthOf(m_layouts[2]));
  }
  expectOwnSettings();
  // The model stays the model and the sheets stay sheets.
  OdDbLayoutPtr model = OdDbLayout::cast(m_layouts[0].openObject());
  // The whole settings are copied in and out, so this makes sure that the model layout still
  // points at the model space block and was not turned into a sheet.
  EXPECT_EQ(m_db->getModelSpaceId(), model->getBlockTableRecordId());
}

TEST_F(LayoutState, OverridesThatDoNotMatchOneToOneGiveEveryLayoutTheValidatedSettings)
{
  OdArray<OdDbObjectId> two;
  two.append(m_layouts[1]);
  two.append(m_layouts[2]);
  CKrPlotSettingsArray overrides;
  // One override for two layouts cannot be paired, so both receive the validated settings, which
  // the validator took from the first override: 444 twice.
  overrides.append(settingsOfWidth(444));
  const CKrPlPlotInfo info = infoWith(overrides, two);
  {
    CKrLayoutState state(two, info);
    EXPECT_DOUBLE_EQ(444, paperWidthOf(two[0]));
    EXPECT_DOUBLE_EQ(444, paperWidthOf(two[1]));
  }
  expectOwnSettings();
}

TEST_F(LayoutState, TheSettingsComeBackWhenThePreviewFails)
{
  CKrPlotSettingsArray overrides;
  overrides.append(settingsOfWidth(555));
  const CKrPlPlotInfo info = infoWith(overrides, m_layouts);
  try
  {
    CKrLayoutState state(m_layouts, info);
    EXPECT_DOUBLE_EQ(555, paperWidthOf(m_layouts[1]));
    // Unwinding destroys the state before the handler runs, so the restore happens through the
    // destructor alone, with no call in the catch block.
    throw OdError(eInvalidInput); // the preview fails while the settings are applied
  }
  catch (const OdError&)
  {
  }
  expectOwnSettings();

  // Information that did not validate changes nothing, and leaves nothing to restore.
  CKrPlPlotInfo unvalidated;
  // Only the layouts are set and validate is not called, so the state has no settings to apply and
  // the widths must be unchanged inside the block too.
  unvalidated.setLayouts(m_layouts);
  {
    CKrLayoutState state(m_layouts, unvalidated);
    expectOwnSettings();
  }
  expectOwnSettings();
}

TEST_F(LayoutState, LayoutsThatDoNotOpenAreLeftAloneAndReactorsAreMutedMeanwhile)
{
  OdDbLayoutManager* manager = odDbLayoutManager();
  OdStaticRxObject<RenameListener> listener;
  manager->addReactor(&listener);
  OdArray<OdDbObjectId> withMissing;
  // The null id takes the first position and 666 with it. The real layout must get 777, which
  // shows that skipping a layout does not shift the pairing.
  withMissing.append(OdDbObjectId());
  withMissing.append(m_layouts[1]);
  CKrPlotSettingsArray overrides;
  overrides.append(settingsOfWidth(666));
  overrides.append(settingsOfWidth(777));
  const CKrPlPlotInfo info = infoWith(overrides, withMissing);
  {
    CKrLayoutState state(withMissing, info);
    EXPECT_DOUBLE_EQ(777, paperWidthOf(m_layouts[1]));
    // The notice is fired by hand, so the count tests the muting itself and not whether applying
    // settings happens to rename anything.
    manager->fireLayoutRenamed(L"a", L"b", m_layouts[1]);
    EXPECT_EQ(0, listener.heard);
  }
  expectOwnSettings();
  manager->fireLayoutRenamed(L"a", L"b", m_layouts[1]);
  EXPECT_EQ(1, listener.heard);

  // An empty list still mutes and restarts them.
  {
    const CKrPlPlotInfo empty;
    CKrLayoutState state(OdArray<OdDbObjectId>(), empty);
    manager->fireLayoutRenamed(L"a", L"b", m_layouts[1]);
    EXPECT_EQ(1, listener.heard);
  }
  manager->fireLayoutRenamed(L"a", L"b", m_layouts[1]);
  EXPECT_EQ(2, listener.heard);
  // The listener lives on the stack, so it has to be removed before the test returns; otherwise
  // the manager would keep a pointer to a dead object.
  manager->removeReactor(&listener);
}

TEST_F(LayoutState, TheValidatorTakesTheFirstOverrideElseTheLayoutAndSizesAPaperWithout)
{
  struct Case
  {
    const char* name;
    double overrideWidth; // 0: no override; -1: an override without paper size
    // Policy 2 lets a missing paper size be filled in, while 0 makes the same input fail.
    int policy;
    OdResult result;
    // A value of -1 stands for the width recorded from the layout, which is known only at run
    // time.
    double width;
  };
  const Case cases[] = {
      {"first override", 123, 2, eOk, 123},
      {"the layout's own", 0, 2, eOk, -1},
      {"no size becomes A4", -1, 2, eOk, 210},
      {"no size is refused without matching", -1, 0, eInvalidInput, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CKrPlPlotInfo info;
    OdArray<OdDbObjectId> sheet;
    sheet.append(m_layouts[1]);
    info.setLayouts(sheet);
    CKrPlotSettingsArray overrides;
    if (c.overrideWidth > 0)
      overrides.append(settingsOfWidth(c.overrideWidth));
    else if (c.overrideWidth < 0)
    {
      OdDbPlotSettingsPtr empty = OdDbPlotSettings::createObject();
      // An override without a size still takes precedence over the layout: the expected width is
      // 210 from A4, not the layout's own.
      empty->setPlotPaperSize(0, 0);
      overrides.append(empty);
    }
    info.setOverrideSettings(overrides);
    CKrPlPlotInfoValidator validator;
    validator.setMediaMatchingPolicy(c.policy);
    EXPECT_EQ(c.result, validator.validate(info));
    EXPECT_EQ(c.result == eOk, info.isValidated());
    // A refused info has no validated settings to read, so the loop moves on before the width
    // check.
    if (c.result != eOk)
      continue;
    double width = 0, height = 0;
    info.validatedSettings()->getPlotPaperSize(width, height);
    EXPECT_DOUBLE_EQ(c.width < 0 ? m_widths[1] : c.width, width);
  }
  CKrPlPlotInfo nothing;
  // Neither layouts nor overrides are set here, so there is no source for the settings and
  // validation must refuse.
  EXPECT_EQ(eInvalidInput, CKrPlPlotInfoValidator().validate(nothing));
}
