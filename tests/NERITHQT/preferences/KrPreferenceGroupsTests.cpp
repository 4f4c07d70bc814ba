// Loading and saving the preference groups through a settings file: the
// defaults, one lookup per key, the stored types and the conversions.
#include <preferences/KrPreferencesImpl.h>
#include <settings/KrSettingsImpl.h>

#include <QDomDocument>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// "group/key" in lower case to the type name and value text of the file.
typedef QMap<QString, QPair<QString, QString>> FileSettings;

// Walks the tree depth first and joins the name attributes with "/", so a "setting" named
// HistoryLines inside a group named preferences_display is filed under
// "preferences_display/historylines". The root element's own name is not part of the path. Keys
// are put in lower case, so two settings that differ only in case share one entry and the later
// one wins.
void collect(const QDomElement& element, const QString& path, FileSettings& out)
{
  for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
  {
    const QString name = path.isEmpty() ? child.attribute("name") : path + "/" + child.attribute("name");
    if (child.tagName() == "setting")
      out.insert(name.toLower(), qMakePair(child.attribute("type"), child.attribute("value")));
    collect(child, name, out);
  }
}

class PreferenceFiles : public ::testing::Test
{
protected:
  QString path(const QString& name) const { return m_dir.filePath(name); }
  // Opening a name a second time, after the first store was closed, reads back what that store
  // left on disk; the round-trip tests depend on this.
  std::unique_ptr<CKrSettingsImpl> open(const QString& name)
  {
    return std::make_unique<CKrSettingsImpl>(QSettings::UserScope, CKrString(path(name)), false);
  }
  // What the file holds once the store is closed.
  FileSettings written(std::unique_ptr<CKrSettingsImpl>& store)
  {
    // The path is taken first because reset() destroys the store. The pointer comes in by
    // reference, so the caller's store is null afterwards and must be opened anew before further
    // use.
    const QString file = store->GetFilePath();
    store.reset();
    QFile f(file);
    QDomDocument document;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. A file that fails to open or parse therefore gives an empty map next to the
    // reported failure.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly) && document.setContent(&f)) << file.toStdString();
    FileSettings out;
    collect(document.documentElement(), QString(), out);
    return out;
  }
  // A container loaded from a store that holds the given values.
  void loadWith(CKrPreferencesImpl& preferences, const std::function<void(CKrSettingsImpl&)>& fill)
  {
    // The store is local and closes on return, so the checks in the tests see what Load took over
    // and not a later read of the store.
    std::unique_ptr<CKrSettingsImpl> store = open("given.xml");
    fill(*store);
    preferences.Load(store.get());
  }

  // A new fixture, and with it a new directory, is made for each test, so tests may reuse file
  // names without seeing each other's files.
  QTemporaryDir m_dir;
};

// One row of the defaults table. QVariant lets numbers, flags and texts share the one list, and
// the name labels a failed row.
struct DefaultCase
{
  const char* name;
  std::function<QVariant(CKrPreferencesImpl&)> actual;
  QVariant expected;
};

// The literals join into one text, so every piece but the last has to end with its own ";". The
// defaults test checks the length and the number of parts.
const QString kDrawingProperties = QStringLiteral(
    "Description;PartNo;Number;Revision;Material;Weight;Finish;StockSize;UnitOfMeasure;Cost;MakeOrBuy;LeadTime;"
    "CheckedBy;CheckedDate;DrawnBy;DrawnDate;EngineeringApproval;EngAppDate;ManufacturingApproval;MfgAppDate;"
    "QAApproval;QAAppDate;Vendor;VendorNo;Client;Project;Status;DateCompleted;CompanyName;Department;Division;"
    "Group;Author;Owner;Source");

QString q(const CKrString& s) { return s.toQString(); }
}

TEST_F(PreferenceFiles, AnEmptyStoreGivesEveryDefault)
{
  // Each row pairs a getter with the value expected when its key is missing. The three crosshair
  // defaults are 0xFF, 0xFF00 and 0xFF0000, one byte for each axis, so swapped axes would show up.
  const DefaultCase cases[] = {
      {"crosshair x", [](CKrPreferencesImpl& p) { return QVariant(p.Display()->GetCrosshairXAxisColor()); }, 255u},
      {"crosshair y", [](CKrPreferencesImpl& p) { return QVariant(p.Display()->GetCrosshairYAxisColor()); }, 65280u},
      {"crosshair z", [](CKrPreferencesImpl& p) { return QVariant(p.Display()->GetCrosshairZAxisColor()); },
       16711680u},
      {"history lines", [](CKrPreferencesImpl& p) { return QVariant(p.Display()->GetHistoryLines()); }, 400},
      {"layout tabs", [](CKrPreferencesImpl& p) { return QVariant(p.Display()->GetDisplayLayoutTabs()); }, true},
      {"refedit colour", [](CKrPreferencesImpl& p) { return QVariant(p.Display()->GetRefeditBackgrndColor()); },
       5987163u},
      {"text font", [](CKrPreferencesImpl& p) { return QVariant(q(p.Display()->GetTextFont())); }, "Courier"},
      {"temp extension", [](CKrPreferencesImpl& p) { return QVariant(q(p.OpenSave()->GetTempFileExtension())); },
       "om$"},
      {"save as type", [](CKrPreferencesImpl& p) { return QVariant(p.OpenSave()->GetSaveAsType()); }, 36},
      {"try recovery", [](CKrPreferencesImpl& p) { return QVariant(p.OpenSave()->GetTryRecovery()); }, true},
      {"model annoautoscale", [](CKrPreferencesImpl& p) { return QVariant(p.Drafting()->GetModelAnnoautoscaleValue()); },
       -4},
      {"sheet annoautoscale", [](CKrPreferencesImpl& p) { return QVariant(p.Drafting()->GetSheetAnnoautoscaleValue()); },
       -4},
      {"snap marker colour", [](CKrPreferencesImpl& p) { return QVariant(p.Drafting()->GetDynaSnapMarkerColor()); },
       65535},
      {"gradient colour", [](CKrPreferencesImpl& p) { return QVariant(int(p.Hatch()->GetDefaultGradientColor())); },
       1},
      {"pixel font size", [](CKrPreferencesImpl& p) { return QVariant(p.Output()->GetPlotStampPixelFontSize()); },
       10.0},
      {"font size", [](CKrPreferencesImpl& p) { return QVariant(p.Output()->GetPlotStampFontSize()); }, 5.08},
      {"log file", [](CKrPreferencesImpl& p) { return QVariant(q(p.Output()->GetPlotStampLogFilePath())); },
       "plot.log"},
      {"stamp font", [](CKrPreferencesImpl& p) { return QVariant(q(p.Output()->GetPlotStampFontName())); }, "Tahoma"},
      {"model numerator",
       [](CKrPreferencesImpl& p) { return QVariant(p.ModelSpacePlotSettings().GetCustomPrintScaleNumerator()); }, 1.0},
      {"paper denominator",
       [](CKrPreferencesImpl& p) { return QVariant(p.PaperSpacePlotSettings().GetCustomPrintScaleDenominator()); },
       1.0},
      {"paper window",
       [](CKrPreferencesImpl& p) {
         // One sum stands for the six window bounds, which are all zero by default.
         CKrPreferencesPlotSettings& s = p.PaperSpacePlotSettings();
         return QVariant(s.GetPlotWindowAreaXMin() + s.GetPlotWindowAreaXMax() + s.GetPlotWindowAreaYMin() +
                         s.GetPlotWindowAreaYMax() + s.GetPlotWindowAreaZMin() + s.GetPlotWindowAreaZMax());
       },
       0.0},
      {"scm time", [](CKrPreferencesImpl& p) { return QVariant(p.User()->GetSCMTimeValue()); }, 250},
      {"keep paper units", [](CKrPreferencesImpl& p) { return QVariant(p.User()->GetKeepPaperUnits()); }, -1},
      {"toggle languages", [](CKrPreferencesImpl& p) { return QVariant(q(p.User()->GetToggleLanguages())); },
       "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"},
      {"drawing properties", [](CKrPreferencesImpl& p) { return QVariant(q(p.User()->GetDrawingProperties())); },
       kDrawingProperties},
      {"output lines", [](CKrPreferencesImpl& p) { return QVariant(p.System()->GetOutputMaxLineCount()); }, 100},
      {"max array", [](CKrPreferencesImpl& p) { return QVariant(p.System()->GetMaxArray()); }, 100000},
      {"ole scale", [](CKrPreferencesImpl& p) { return QVariant(p.System()->GetDisplayOLEScale()); }, true},
      {"print configs", [](CKrPreferencesImpl& p) { return QVariant(p.PackAndGo()->GetIncludePrintConfigs()); }, true},
      {"other packaging flags",
       [](CKrPreferencesImpl& p) {
         // Joined with "or", so false means that all four flags are off by default.
         CKrPreferencesPackAndGo& g = *p.PackAndGo();
         return QVariant(g.GetBindXRef() || g.GetPurgeDatabase() || g.GetIncludeFont() ||
                         g.GetIncludeUnloadedReferences());
       },
       false},
      {"ignored issues", [](CKrPreferencesImpl& p) { return QVariant(p.StandardCompliantDwg()->GetIsShowIgnoredIssuesOn()); },
       true},
      {"tree visible", [](CKrPreferencesImpl& p) { return QVariant(p.DesignResources()->GetTreeVisibilty()); }, true},
      {"tolerance", [](CKrPreferencesImpl& p) { return QVariant(p.DiscardDuplicatesSettings()->GetTolerance()); },
       0.000001},
      {"duplicate flags set",
       [](CKrPreferencesImpl& p) {
         // A true flag counts as 1, so 4 says that four of these six flags are on by default. One
         // flag flipping its default moves the sum to 3 or 5.
         CKrPreferencesDiscardDuplicatesSettings& g = *p.DiscardDuplicatesSettings();
         return QVariant(int(g.GetOptimizePolyline()) + g.GetIgnorePolylineWidth() + g.GetDonotBreakPolyline() +
                         g.GetCombinePartialOverlap() + g.GetCombineEndtoEndAligned() + g.GetMaintainAssociativity());
       },
       4},
      {"extended view", [](CKrPreferencesImpl& p) { return QVariant(p.MatrixToolbar()->GetExtendedView()); }, true},
      {"column count", [](CKrPreferencesImpl& p) { return QVariant(p.MatrixToolbar()->GetPreferredColumnCount()); },
       1u},
      {"hide unused layers", [](CKrPreferencesImpl& p) { return QVariant(p.LayerStateSettings()->GetHideUnusedLayers()); },
       true},
      {"palette enabled",
       [](CKrPreferencesImpl& p) { return QVariant(p.DimensionPalette()->GetDimensionPaletteEnabled()); }, true},
      {"heads-up", [](CKrPreferencesImpl& p) { return QVariant(p.HeadsUpDisplay()->GetHeadsUpDisplayEnabled()); },
       false},
      {"tablet", [](CKrPreferencesImpl& p) { return QVariant(q(p.Tablet()->GetSectEighthRight())); }, "0,0"},
  };
  // The file does not exist yet, so no key is found and every value comes from the fallback in
  // Load. Load cannot be left out: after construction alone some of these texts are still empty.
  std::unique_ptr<CKrSettingsImpl> store = open("empty.xml");
  CKrPreferencesImpl preferences;
  preferences.Load(store.get());
  for (const DefaultCase& c : cases)
    EXPECT_EQ(c.actual(preferences), c.expected) << c.name;
  // Checks the expected text itself, so that a name lost or mistyped in the constant above does
  // not go unnoticed: 35 names and 34 separators make 340 characters.
  EXPECT_EQ(kDrawingProperties.size(), 340);
  EXPECT_EQ(kDrawingProperties.split(';').size(), 35);
}

// Loads the defaults, saves them and examines the file from three sides: the number of rows in
// each group, the type and text of sample rows, and keys that must be absent. A preference added
// to Save or removed from it needs its group's count changed here.
TEST_F(PreferenceFiles, ASaveWritesEveryStoredPreferenceWithItsType)
{
  std::unique_ptr<CKrSettingsImpl> store = open("saved.xml");
  CKrPreferencesImpl preferences;
  preferences.Load(store.get());
  preferences.Save(store.get());
  const FileSettings file = written(store);

  // Rows of each group that Save writes.
  const QPair<const char*, int> groups[] = {
      {"preferences_display", 46},         {"preferences_drafting", 5},
      {"preferences_opensave", 12},        {"preferences_output", 36},
      {"preferences_plotsettings_model", 27}, {"preferences_plotsettings_paper", 27},
      {"preferences_selection", 1},        {"preferences_system", 20},
      {"preferences_user", 10},            {"preferences_enterpoint", 3},
      {"preferences_matrixtoolbar", 2},    {"preferences_hatch", 1},
      {"preferences_packandgo", 14},       {"preferences_tablet", 18},
      {"preferences_dimensionpalette", 2}, {"preferences_dwgstandards", 3},
      {"preferences_designresources", 9},  {"preferences_discardduplicates_settings", 8},
      {"preferences_dynamic_inputs", 2},   {"preferences_headsupdisplay", 1},
      {"preferences_layerstate", 3}};
  int total = 0;
  for (const auto& group : groups)
  {
    // The slash closes the group name, so a group whose name only begins the same way is not
    // counted.
    const QString prefix = QString(group.first) + "/";
    int count = 0;
    for (auto it = file.constBegin(); it != file.constEnd(); ++it)
      count += it.key().startsWith(prefix) ? 1 : 0;
    EXPECT_EQ(count, group.second) << group.first;
    total += group.second;
  }
  // The counts above add up to 250. With each group already matched, an equal total proves that
  // the file has no row outside the listed groups.
  EXPECT_EQ(file.size(), total);

  // The stored type belongs to the single preference and not to its C++ type: one flag is an int
  // "1", another a bool "true", and the unsigned column count is written as an int.
  const struct
  {
    const char* key;
    const char* type;
    const char* value;
  } rows[] = {
      {"preferences_display/historylines", "int", "400"},
      {"preferences_display/textfont", "QString", "Courier"},
      {"preferences_packandgo/includeprintconfigs", "int", "1"},
      {"preferences_dwgstandards/isshowignoredissueson", "bool", "true"},
      {"preferences_plotsettings_model/plotviewhandle", "ulong", "0"},
      {"preferences_output/plotstampfontsize", "double", "5.08"},
      {"preferences_tablet/windowleft", "QString", "0,0"},
      {"preferences_tablet/secteighthright", "QString", "0,0"},
      {"preferences_matrixtoolbar/preferredcolumncount", "int", "1"},
  };
  for (const auto& row : rows)
  {
    // Stops at a missing key, where the two lookups below would only compare against empty
    // strings.
    ASSERT_TRUE(file.contains(row.key)) << row.key;
    EXPECT_EQ(file[row.key].first, row.type) << row.key;
    EXPECT_EQ(file[row.key].second, row.value) << row.key;
  }
  // Save leaves these keys out. The first two are only ever loaded, the top-level mode is kept in
  // the fixed profile, and a changed shade plot does not survive a save and reload.
  for (const char* unsaved : {"preferences_system/useperformancemonitor",
                              "preferences_system/usedefaultfilelocationsetting", "preferences_system/3dmouseplugged",
                              "preferences_system/toplevelmode", "preferences_plotsettings_model/shadeplot"})
    EXPECT_FALSE(file.contains(unsaved)) << unsaved;
}

// Changes a text, a double, a handle and a flag, then goes through two files. The copy must report
// the same values, and saving the copy must give the same keys, types and texts as the first file.
TEST_F(PreferenceFiles, ASavedFileLoadsBackToTheSameValues)
{
  std::unique_ptr<CKrSettingsImpl> first = open("first.xml");
  CKrPreferencesImpl original;
  original.Load(first.get());
  original.Display()->SetTextFont(CKrString("Mono"));
  original.Output()->SetPlotStampOffsetX(1.25);
  // Needs more than 32 bits: cut to 32 it would come back as 0x3456789A.
  original.PaperSpacePlotSettings().SetPlotViewHandle(0x123456789AULL);
  original.User()->SetCmdLinePrompt(CKrString("Befehl: "));
  original.DesignResources()->SetPortDesignLibraryFolders(true);
  original.Save(first.get());
  const FileSettings firstFile = written(first);

  std::unique_ptr<CKrSettingsImpl> reread = open("first.xml");
  CKrPreferencesImpl copy;
  copy.Load(reread.get());
  EXPECT_EQ(q(copy.Display()->GetTextFont()), "Mono");
  EXPECT_EQ(copy.Output()->GetPlotStampOffsetX(), 1.25);
  EXPECT_EQ(copy.PaperSpacePlotSettings().GetPlotViewHandle(), 0x123456789AUL);
  // The handle was set for paper space only, so model space must still have its default.
  EXPECT_EQ(copy.ModelSpacePlotSettings().GetPlotViewHandle(), 0UL);
  EXPECT_EQ(q(copy.User()->GetCmdLinePrompt()), "Befehl: ");
  EXPECT_TRUE(copy.DesignResources()->GetPortDesignLibraryFolders());

  std::unique_ptr<CKrSettingsImpl> second = open("second.xml");
  copy.Save(second.get());
  // Compares whole maps, so a preference that no line above names is covered too, as long as it is
  // saved.
  EXPECT_EQ(written(second), firstFile);
}

// A key that is missing must fall back to its own default without affecting its neighbours. Four
// keys of the group are given and three that are not given are checked, so neither a partly filled
// group nor a gap in it may end the loading early.
TEST_F(PreferenceFiles, EachKeyIsLookedUpOnItsOwn)
{
  CKrPreferencesImpl preferences;
  loadWith(preferences, [](CKrSettingsImpl& s) {
    // The user group without "SCMTimeValue".
    s.Write<int>("preferences_user", "KeyboardAccelerator", 3);
    s.Write<int>("preferences_user", "HyperlinkDisplayCursor", 0);
    s.Write<int>("preferences_user", "KeepPaperUnits", 7);
    s.Write<QString>("preferences_user", "ToggleLanguages", "1,2");
  });
  EXPECT_EQ(preferences.User()->GetKeyboardAccelerator(), 3);
  // The stored int 0 turns into false, and the key beside it that was not stored still defaults to
  // true.
  EXPECT_FALSE(preferences.User()->GetHyperlinkDisplayCursor());
  // Kept as the number 7 and not reduced to a flag; its default is -1.
  EXPECT_EQ(preferences.User()->GetKeepPaperUnits(), 7);
  EXPECT_EQ(q(preferences.User()->GetToggleLanguages()), "1,2");
  EXPECT_EQ(preferences.User()->GetSCMTimeValue(), 250);
  EXPECT_TRUE(preferences.User()->GetHyperlinkDisplayTooltip());
  EXPECT_EQ(q(preferences.User()->GetDrawingProperties()), kDrawingProperties);
}

// Writes values of a type or size that does not fit the member and checks what Load makes of them.
// None of these cases falls back to the default, since that happens only when the key is missing.
TEST_F(PreferenceFiles, StoredValuesConvertToTheMembersType)
{
  CKrPreferencesImpl preferences;
  loadWith(preferences, [](CKrSettingsImpl& s) {
    s.Write<QString>("preferences_display", "HistoryLines", "abc");
    s.Write<int>("preferences_hatch", "DefaultGradientColor", 70000);
    s.Write<int>("preferences_DiscardDuplicates_settings", "IgnoreObjectProperties", -1);
    s.Write<int>("preferences_display", "ModelCrosshairColor", -1);
    s.Write<QString>("preferences_display", "TextFont", "");
  });
  // A present key is always taken: text that is no number gives 0, an empty text stays empty.
  EXPECT_EQ(preferences.Display()->GetHistoryLines(), 0);
  // An empty QString compares equal to a null one, so this checks for no text at all; the default
  // would have been "Courier".
  EXPECT_EQ(preferences.Display()->GetTextFont().toQString(), QString());
  // Only the low 16 bits are kept: 70000 - 65536 = 4464.
  EXPECT_EQ(preferences.Hatch()->GetDefaultGradientColor(), 4464);
  // The signed -1 is widened to unsigned long, which sets all the bits.
  EXPECT_EQ(preferences.DiscardDuplicatesSettings()->GetIgnoreObjectProperties(), ~0UL);
  // The same 32 bits read as unsigned: -1 becomes 4294967295.
  EXPECT_EQ(preferences.Display()->GetModelCrosshairColor(), 0xFFFFFFFFu);
}

TEST_F(PreferenceFiles, SettersKeepTheWidthOfTheirMember)
{
  std::unique_ptr<CKrSettingsImpl> store = open("widths.xml");
  CKrPreferencesImpl preferences;
  preferences.Load(store.get());
  CKrPreferencesDiscardDuplicatesSettings& duplicates = *preferences.DiscardDuplicatesSettings();
  duplicates.SetIgnoreObjectProperties(5);
  EXPECT_EQ(duplicates.GetIgnoreObjectProperties(), 5UL);
  // Only the low 32 bits are kept: 4294967296 + 5 comes back as 5, just as the plain 5 did above.
  duplicates.SetIgnoreObjectProperties((1UL << 32) + 5);
  EXPECT_EQ(duplicates.GetIgnoreObjectProperties(), 5UL);

  // The largest value of 16 bits. It must be written as 65535 and not as -1, which a signed 16-bit
  // step on the way would produce.
  preferences.Hatch()->SetDefaultGradientColor(65535);
  preferences.Display()->SetQuickInputBkgColor(0xFFEEDDCCu);
  preferences.ModelSpacePlotSettings().SetPlotViewHandle(~0UL);
  preferences.Save(store.get());
  const FileSettings file = written(store);
  EXPECT_EQ(file["preferences_hatch/defaultgradientcolor"], qMakePair(QString("int"), QString("65535")));
  // The colour lies above the largest int, so the file holds the negative number with the same
  // bits, here -1122868.
  EXPECT_EQ(file["preferences_display/quickinputbkgcolor"].second, QString::number(int(0xFFEEDDCCu)));
  // All 64 bits are set, so the text is right only if the handle is written as unsigned; as signed
  // it would be "-1".
  EXPECT_EQ(file["preferences_plotsettings_model/plotviewhandle"],
            qMakePair(QString("ulong"), QString("18446744073709551615")));

  // Reading back has to undo each conversion: the negative text becomes the unsigned colour again
  // and the handle keeps its full width.
  std::unique_ptr<CKrSettingsImpl> reread = open("widths.xml");
  CKrPreferencesImpl copy;
  copy.Load(reread.get());
  EXPECT_EQ(copy.Hatch()->GetDefaultGradientColor(), 65535);
  EXPECT_EQ(copy.Display()->GetQuickInputBkgColor(), 0xFFEEDDCCu);
  EXPECT_EQ(copy.ModelSpacePlotSettings().GetPlotViewHandle(), ~0UL);
}

// Both flags are stored as 5, which reads as true. The one nobody sets is saved as the 5 it was,
// while calling the setter turns the other into a plain 1 even though it already read as true.
TEST_F(PreferenceFiles, AFirstFormFlagIsRewrittenOnlyAfterItsSetter)
{
  std::unique_ptr<CKrSettingsImpl> store = open("flag.xml");
  store->Write<int>("preferences_display", "LayoutDisplayPaper", 5);
  store->Write<int>("preferences_display", "TrueColorImages", 5);
  CKrPreferencesImpl preferences;
  preferences.Load(store.get());
  EXPECT_TRUE(preferences.Display()->GetLayoutDisplayPaper());
  preferences.Display()->SetTrueColorImages(true);
  preferences.Save(store.get());
  const FileSettings file = written(store);
  EXPECT_EQ(file["preferences_display/layoutdisplaypaper"].second, "5");
  EXPECT_EQ(file["preferences_display/truecolorimages"].second, "1");
}

// Load takes these two keys from the file and the setters change the object, but Save does not
// write them. The file therefore keeps 1 and 3, which also shows that Save leaves keys it does not
// write in place.
TEST_F(PreferenceFiles, LoadedOnlyPreferencesKeepTheStoredValue)
{
  std::unique_ptr<CKrSettingsImpl> store = open("loaded.xml");
  store->Write<int>("preferences_system", "UsePerformanceMonitor", 1);
  store->Write<int>("preferences_system", "UseDefaultFileLocationSetting", 3);
  CKrPreferencesImpl preferences;
  preferences.Load(store.get());
  EXPECT_TRUE(preferences.System()->GetUsePerformanceMonitor());
  EXPECT_EQ(preferences.System()->GetUseDefaultFileLocationSetting(), 3);
  preferences.System()->SetUsePerformanceMonitor(false);
  preferences.System()->SetUseDefaultFileLocationSetting(0);
  preferences.Save(store.get());
  const FileSettings file = written(store);
  EXPECT_EQ(file["preferences_system/useperformancemonitor"].second, "1");
  EXPECT_EQ(file["preferences_system/usedefaultfilelocationsetting"].second, "3");
}

TEST_F(PreferenceFiles, TheToolMatrixContentIsLeftToItsOwner)
{
  std::unique_ptr<CKrSettingsImpl> store = open("matrix.xml");
  // The slashes name nested groups below the one the preferences save into. Save must write its
  // own keys there one by one; clearing the group first would lose the toolbars.
  store->Write<QString>("preferences_matrixtoolbar/toolbars", "layout", "draw;modify");
  store->Write<int>("preferences_matrixtoolbar/toolbars/draw", "visible", 1);
  CKrPreferencesImpl preferences;
  preferences.Load(store.get());
  // The group exists in the file but holds neither of the container's own keys, so both still take
  // their defaults.
  EXPECT_TRUE(preferences.MatrixToolbar()->GetExtendedView());
  EXPECT_EQ(preferences.MatrixToolbar()->GetPreferredColumnCount(), 1u);
  preferences.MatrixToolbar()->SetPreferredColumnCount(4);
  preferences.Save(store.get());
  const FileSettings file = written(store);
  EXPECT_EQ(file["preferences_matrixtoolbar/toolbars/layout"], qMakePair(QString("QString"), QString("draw;modify")));
  EXPECT_EQ(file["preferences_matrixtoolbar/toolbars/draw/visible"].second, "1");
  EXPECT_EQ(file["preferences_matrixtoolbar/preferredcolumncount"].second, "4");
}

// The names are written in lower case here, while other tests write the same group and others with
// capitals. Each value differs from its default, so a lookup that missed because of the case would
// be seen.
TEST_F(PreferenceFiles, GroupNamesMatchWithoutRegardToCase)
{
  CKrPreferencesImpl preferences;
  loadWith(preferences, [](CKrSettingsImpl& s) {
    s.Write<double>("preferences_discardduplicates_settings", "tolerance", 0.5);
    s.Write<bool>("preferences_discardduplicates_settings", "optimizepolyline", false);
    s.Write<int>("preferences_dynamic_inputs", "tooltipssize", 3);
  });
  EXPECT_EQ(preferences.DiscardDuplicatesSettings()->GetTolerance(), 0.5);
  EXPECT_FALSE(preferences.DiscardDuplicatesSettings()->GetOptimizePolyline());
  EXPECT_EQ(preferences.DynamicInputs()->GetTooltipsSize(), 3);
}

// Changes paper space only and checks that model space keeps its defaults, both in memory and
// after a reload.
TEST_F(PreferenceFiles, TheTwoPageSetupsAreKeptApart)
{
  std::unique_ptr<CKrSettingsImpl> store = open("plot.xml");
  CKrPreferencesImpl preferences;
  preferences.Load(store.get());
  preferences.PaperSpacePlotSettings().SetPlotCentered(false);
  preferences.PaperSpacePlotSettings().SetShadePlot(3);
  EXPECT_TRUE(preferences.ModelSpacePlotSettings().GetPlotCentered());
  EXPECT_EQ(preferences.ModelSpacePlotSettings().GetShadePlot(), 0);
  preferences.Save(store.get());
  // Closed before the file is opened again, so that the second store reads the finished file.
  store.reset();

  std::unique_ptr<CKrSettingsImpl> reread = open("plot.xml");
  CKrPreferencesImpl copy;
  copy.Load(reread.get());
  EXPECT_FALSE(copy.PaperSpacePlotSettings().GetPlotCentered());
  EXPECT_TRUE(copy.ModelSpacePlotSettings().GetPlotCentered());
  // The 3 set above was never written, so the reloaded copy is back at the default; the centring
  // flag did make the trip.
  EXPECT_EQ(copy.PaperSpacePlotSettings().GetShadePlot(), 0);
}

// A few members have their real value from the constructor on, while the rest get theirs only in
// Load. Code that runs before the first Load therefore sees an empty text where the loaded default
// would be, for example, "om$".
TEST(PreferenceConstruction, ConstructorValuesBeforeTheFirstLoad)
{
  CKrPreferencesImpl preferences;
  EXPECT_EQ(q(preferences.Display()->GetTextFont()), "Courier");
  EXPECT_EQ(preferences.Display()->GetTextFontSize(), 10);
  EXPECT_EQ(q(preferences.Tablet()->GetWindowLeft()), "0,0");
  EXPECT_EQ(preferences.MatrixToolbar()->GetPreferredColumnCount(), 1u);
  EXPECT_TRUE(preferences.DimensionPalette()->GetDimensionPaletteEnabled());
  // Every other text starts empty.
  EXPECT_TRUE(preferences.User()->GetToggleLanguages().isEmpty());
  EXPECT_TRUE(preferences.OpenSave()->GetTempFileExtension().isEmpty());
}

TEST(PreferenceConstruction, WithoutAStoreLoadGivesDefaultsAndSaveWritesNothing)
{
  CKrPreferencesImpl preferences;
  // A null store counts as one without keys: the extension, empty after construction, becomes
  // "om$".
  preferences.Load(nullptr);
  EXPECT_EQ(q(preferences.OpenSave()->GetTempFileExtension()), "om$");
  EXPECT_EQ(preferences.Display()->GetHistoryLines(), 400);
  // Has nothing to compare; it passes if the call returns without touching the null store.
  preferences.Save(nullptr);
}
