/*
 * Runs command lines through CKrStartupSwitches and compares the fields that result. Arguments
 * builds a vector like that of main(), the constructor parses it, and dump() turns the fields into
 * a map that is compared with kDefaults plus the expected changes. Script and drawing names are
 * looked up later, when their getters are called and system services are registered; TestHub
 * stands in for those services and counts the searches and message boxes. Services, resources, the
 * add-in manager and the working folder are global, so the fixture resets them after each test.
 */
#include "startup/KrEnvironmentArgs.h"
#include "appinterface/KrStartupSwitches.h"

#include "KrInterfaceStubs.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrResources.h>
#include <kernel/KrUtils.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <string>
#include <vector>

namespace
{
using Dump = std::map<std::string, std::string>;

// Every field the switches hold, as text; flags are "0" or "1".
Dump dump(CKrStartupSwitches& s)
{
  // Reading is not passive: GetScript() and GetDrawingFile() search through the registered system
  // services and may empty the name. The tests that call dump() register none, so both names come
  // back as they were given.
  auto text = [](const CKrString& t) { return t.ansi_str(); };
  auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
  std::string folders;
  for (const CKrString& f : s.GetSupportFolders())
    folders += (folders.empty() ? "" : "|") + f.ansi_str();
  return {
      {"script", text(s.GetScript())},
      {"template", text(s.GetTemplate())},
      {"hardware", text(s.GetHardwareConfiguration())},
      {"view", text(s.GetView())},
      {"support", folders},
      {"profile", text(s.GetProfile())},
      {"sheetset", text(s.GetSheetSet())},
      {"workspace", text(s.GetWorkspace())},
      {"drawing", text(s.GetDrawingFile())},
      {"plot", text(s.GetPlotFile())},
      {"pointing", flag(s.IsDefaultPointingDevice())},
      {"nologo", flag(s.IsNoLogo())},
      {"minimized", flag(s.IsMinimized())},
      {"hidden", flag(s.IsHidden())},
      {"nossm", flag(s.IsNoSSM())},
      {"ignoreasserts", flag(s.IsIgnoreAllAsserts())},
      {"automation", flag(s.IsAutomation())},
      {"perfmon", flag(s.IsPerformanceMonitor())},
      {"version", flag(s.ShowVersionInformation())},
      {"skipdriver", flag(s.IsIgnoreBlacklist())},
      {"migration", flag(s.IsMigration())},
      {"resetprofile", flag(s.IsResetProfile())},
  };
}

// Ignoring asserts is the one flag that starts as "1". That is why "-ia" alone changes nothing in
// the table below, while "-sa" turns the field to "0".
const Dump kDefaults = {
    {"script", ""},     {"template", ""},   {"hardware", ""},    {"view", ""},         {"support", ""},
    {"profile", ""},    {"sheetset", ""},   {"workspace", ""},   {"drawing", ""},      {"plot", ""},
    {"pointing", "0"},  {"nologo", "0"},    {"minimized", "0"},  {"hidden", "0"},      {"nossm", "0"},
    {"ignoreasserts", "1"}, {"automation", "0"}, {"perfmon", "0"}, {"version", "0"}, {"skipdriver", "0"},
    {"migration", "0"}, {"resetprofile", "0"},
};

// A process-style vector: the program path, then the arguments.
struct Arguments
{
  explicit Arguments(std::vector<std::string> args) : texts(std::move(args))
  {
    texts.insert(texts.begin(), "/opt/ombrel/bin/ombrel");
    // The pointers are taken only after the program path has been inserted, because the insertion
    // moves the strings. They point into texts, so texts must not change afterwards, and a copied
    // Arguments would still point into the strings of its source.
    for (std::string& t : texts)
      pointers.push_back(&t[0]);
    // The closing null pointer is left out of count, which is taken from texts: no arguments give
    // a count of 1 and two pointers.
    pointers.push_back(nullptr);
    count = int(texts.size());
  }
  std::vector<std::string> texts;
  std::vector<char*> pointers;
  int count = 0;
};

class TestHub : public NullSystemServices
{
public:
  // Notes how it was called and answers from the map; an unknown name gives an empty string, which
  // the switches take as not found.
  CKrString FindFile(const CKrString& name, bool report, const OdRxObject* hintObject, int hint) override
  {
    ++searches;
    lastReport = report;
    lastHint = hint;
    auto it = files.find(name.ansi_str());
    return it == files.end() ? CKrString() : CKrString(it->second);
  }
  // Stores the box instead of showing it, so that a test can count the reports and compare their
  // wording.
  int MessageBox(const CKrString& text, const CKrString& title, unsigned int flags) override
  {
    boxes.push_back({text.ansi_str(), title.ansi_str(), flags});
    return 1;
  }

  struct Box
  {
    std::string text;
    std::string title;
    unsigned int flags;
  };
  std::map<std::string, std::string> files;
  std::vector<Box> boxes;
  int searches = 0;
  // This and the hint start at values the tests do not expect, so a search that never took place
  // cannot pass for one with the right arguments.
  bool lastReport = true;
  int lastHint = -1;
};

// Counts the calls that the ActiveX switch makes; the other overrides return fixed answers and
// keep no state.
class CountingOmApiManager : public CKrOMAPIManager
{
public:
  bool InitOmApi() override { return true; }
  bool UninitOmApi() override { return true; }
  bool IsOmApiEnabled() override { return true; }
  bool fCKrEditorReactorImpl_commandWillStart_SkipUndoRecording(OdEdCommand*, CKrDocument*) override
  {
    return false;
  }
  bool fCKrStartupSwitches_GetValue_SetActivexMode() override
  {
    ++activexCalls;
    return true;
  }
  bool fCKrCommandOpenOm_processDllFile(const CKrString&) override { return false; }
  int activexCalls = 0;
};

class KrStartupSwitchesTest : public ::testing::Test
{
protected:
  // The registered objects are locals of the test bodies and are gone by now, so the global
  // pointers must be cleared before the next test reads them. The working folder is reset because
  // parsing a command line changes it.
  void TearDown() override
  {
    SetKrSystemServices(nullptr);
    SetKrResources(nullptr);
    SetKrOMAPIManager(nullptr);
    CKrUtils::SetWorkingDirPath(CKrString());
  }
};
}

TEST_F(KrStartupSwitchesTest, EverySwitchSetsItsField)
{
  struct Case
  {
    std::vector<std::string> args;
    Dump changed;  // the fields that differ from the defaults
  };
  // Beyond one row for each switch, the table fixes some general rules. Case does not matter, a
  // later drawing or assert switch wins over an earlier one, and trailing blanks and tabs of a
  // drawing name are cut. In "-t -p -w base.dwt" both "-p" and "-w" are refused as the value of
  // "-t", so base.dwt becomes the template while profile and workspace stay empty.
  const Case cases[] = {
      {{}, {}},
      {{"-b", "run.scr"}, {{"script", "run.scr"}}},
      {{"-m", "run.scr"}, {{"script", "run.scr"}}},
      {{"-t", "base.dwt"}, {{"template", "base.dwt"}}},
      {{"-T", "base.dwt"}, {{"template", "base.dwt"}}},
      {{"-c", "hw.cfg"}, {{"hardware", "hw.cfg"}}},
      {{"-v", "Top"}, {{"view", "Top"}}},
      {{"-s", "a;b;c"}, {{"support", "a|b|c"}}},
      {{"-r"}, {{"pointing", "1"}}},
      {{"-nologo"}, {{"nologo", "1"}}},
      {{"-NoLogo"}, {{"nologo", "1"}}},
      {{"-p", "Main"}, {{"profile", "Main"}}},
      {{"-nossm"}, {{"nossm", "1"}}},
      {{"-set", "sheets.dst"}, {{"sheetset", "sheets.dst"}}},
      {{"-w", "Drafting"}, {{"workspace", "Drafting"}}},
      {{"-pl", "batch.dsd"}, {{"plot", "batch.dsd"}}},
      {{"-ia"}, {}},
      {{"-sa"}, {{"ignoreasserts", "0"}}},
      {{"-ia", "-sa"}, {{"ignoreasserts", "0"}}},
      {{"-sa", "-ia"}, {}},
      {{"-d", "plan.dwg"}, {{"drawing", "plan.dwg"}}},
      {{"-d", "plan.dwg  \t"}, {{"drawing", "plan.dwg"}}},
      {{"plan.dwg"}, {{"drawing", "plan.dwg"}}},
      {{"first.dwg", "second.dwg"}, {{"drawing", "second.dwg"}}},
      {{"-i"}, {{"minimized", "1"}}},
      {{"-embedding"}, {{"automation", "1"}}},
      {{"-perfmon"}, {{"perfmon", "1"}}},
      {{"--version"}, {{"version", "1"}}},
      {{"--version", "plan.dwg"}, {{"version", "1"}, {"drawing", "plan.dwg"}}},
      {{"-h"}, {{"hidden", "1"}}},
      {{"-migration"}, {{"migration", "1"}}},
      {{"-resetprofile"}, {{"resetprofile", "1"}}},
      {{"-skipdriverwarnings"}, {{"skipdriver", "1"}}},
      // Without product support the ActiveX switch is a bare argument.
      {{"-activex"}, {{"drawing", "-activex"}}},
      // An unknown switch is a bare argument too.
      {{"-x"}, {{"drawing", "-x"}}},
      // A switch offered as a value is refused and lost; the next argument is the value.
      {{"-p", "-nologo", "Main"}, {{"profile", "Main"}}},
      {{"-t", "-p", "-w", "base.dwt"}, {{"template", "base.dwt"}}},
      {{"--version", "-h", "plan.dwg"}, {{"version", "1"}, {"drawing", "plan.dwg"}}},
      // A value switch at the end has no effect.
      {{"-nologo", "-p"}, {{"nologo", "1"}}},
      // An empty value is a value.
      {{"-p", "", "plan.dwg"}, {{"drawing", "plan.dwg"}}},
      {{"-s", "only"}, {{"support", "only"}}},
      {{"-set", "x.dst", "-s", "a;b"}, {{"sheetset", "x.dst"}, {"support", "a|b"}}},
      {{"-h", "-i", "-nologo", "-p", "Main", "-w", "Work", "a.dwg"},
       {{"hidden", "1"}, {"minimized", "1"}, {"nologo", "1"}, {"profile", "Main"}, {"workspace", "Work"},
        {"drawing", "a.dwg"}}},
  };
  for (const Case& c : cases)
  {
    Arguments a(c.args);
    CKrStartupSwitches switches(a.count, a.pointers.data());
    // Starting from the defaults means that a switch which also touches some other field fails its
    // row.
    Dump want = kDefaults;
    for (const auto& field : c.changed)
      want[field.first] = field.second;
    std::string label;
    // The brackets make an empty argument visible in the failure text, as "[]".
    for (const std::string& arg : c.args)
      label += "[" + arg + "]";
    EXPECT_EQ(dump(switches), want) << label;
  }
}

TEST_F(KrStartupSwitchesTest, ModesOfArguments)
{
  // A count of 1 covers the program path alone, so there is no argument to read and the vector may
  // be null.
  int count = 1;
  CKrStartupSwitches s(count, nullptr);
  EXPECT_EQ(s.GetMode(L"-SkipDriverWarnings"), CKrStartupSwitches::kSkipDriverWarnings);
  EXPECT_EQ(s.GetMode(L"--version"), CKrStartupSwitches::kVersion);
  // A switch is matched as a whole word: "-pl" is not taken for "-p" followed by text, nor "-set"
  // for "-s". The dash is part of the word as well, so "-version" with a single dash is no switch.
  EXPECT_EQ(s.GetMode(L"-pl"), CKrStartupSwitches::kPlotFile);
  EXPECT_EQ(s.GetMode(L"-set"), CKrStartupSwitches::kSheetSet);
  EXPECT_EQ(s.GetMode(L"-version"), CKrStartupSwitches::kNoSwitch);
  EXPECT_EQ(s.GetMode(L"nologo"), CKrStartupSwitches::kNoSwitch);
  EXPECT_EQ(s.GetMode(L"-"), CKrStartupSwitches::kNoSwitch);
  EXPECT_EQ(s.GetMode(L""), CKrStartupSwitches::kNoSwitch);
  // The second parameter is the switch name without its dash.
  EXPECT_TRUE(CKrStartupSwitches::CheckParameterByMode(L"-NOSSM", L"nossm"));
  EXPECT_FALSE(CKrStartupSwitches::CheckParameterByMode(L"-nossmx", L"nossm"));
}

TEST_F(KrStartupSwitchesTest, ArgumentsFromNerithArgs)
{
  int count = 0;
  char** arguments = nullptr;
  // Passes the splitter's result straight to the parser. The text gives a count of 5: the program
  // path, "-p", "My Profile", "-nologo" and "My Plan.dwg"; the double blank adds no empty
  // argument.
  KrEnvironmentArgs::getArgumentsByEnv("-p \"My Profile\"  -nologo My\\ Plan.dwg", "/opt/ombrel/bin/ombrel", count,
                                       arguments);
  CKrStartupSwitches switches(count, arguments);
  Dump want = kDefaults;
  want["profile"] = "My Profile";
  want["nologo"] = "1";
  want["drawing"] = "My Plan.dwg";
  EXPECT_EQ(dump(switches), want);
}

TEST_F(KrStartupSwitchesTest, HandedOverListIsParsedFromItsSecondElement)
{
  // The first element sits where the program path would be, so "-nologo" is skipped and the flag
  // stays off. The list is already split, so the quotes inside the last name are kept as part of
  // it.
  const QStringList list = {"-nologo", "-p", "Main", QString::fromUtf8("Pl\xc3\xa4ne \"1\".dwg")};
  int count = list.size();
  CKrStartupSwitches switches(count, nullptr, list);
  EXPECT_FALSE(switches.IsNoLogo());
  EXPECT_EQ(switches.GetProfile(), CKrString(L"Main"));
  EXPECT_EQ(switches.GetDrawingFile().toQString(), QString::fromUtf8("Pl\xc3\xa4ne \"1\".dwg"));
}

TEST_F(KrStartupSwitchesTest, ActiveXSwitchWhereTheProductSupportsIt)
{
  QTemporaryDir folder;
  CKrResourcesImpl resources(folder.path());
  resources.SetActiveXSupported(true);
  SetKrResources(&resources);

  // Without a registered add-in manager the switch does nothing.
  Arguments plain({"-ActiveX"});
  // With ActiveX supported the word is recognised as a switch, so it does not become the drawing
  // name even though no manager can act on it.
  CKrStartupSwitches unmanaged(plain.count, plain.pointers.data());
  EXPECT_EQ(dump(unmanaged), kDefaults);

  CountingOmApiManager manager;
  SetKrOMAPIManager(&manager);
  // The second "-activex" stands where "-p" awaits its value, so it is refused and lost, and
  // "Main" becomes the profile. Hence the manager is called once, not twice.
  Arguments a({"-activex", "-p", "-activex", "Main"});
  CKrStartupSwitches switches(a.count, a.pointers.data());
  EXPECT_EQ(manager.activexCalls, 1);
  EXPECT_EQ(switches.GetProfile(), CKrString(L"Main"));
  EXPECT_TRUE(switches.GetDrawingFile().isEmpty());
}

TEST_F(KrStartupSwitchesTest, ExistingDrawingSetsTheWorkingFolder)
{
  QTemporaryDir folder;
  const QString file = folder.filePath("plan.dwg");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();

  // The old value is there to show that a drawing which does not exist clears the working folder
  // rather than leaving it alone.
  CKrUtils::SetWorkingDirPath(L"/stale");
  Arguments missing({"-d", folder.filePath("none.dwg").toStdString()});
  CKrStartupSwitches none(missing.count, missing.pointers.data());
  EXPECT_TRUE(CKrUtils::workingDirPath().isEmpty());

  Arguments found({file.toStdString()});
  CKrStartupSwitches switches(found.count, found.pointers.data());
  // The constructor sets the folder by itself; no getter has been called and no system services
  // are registered.
  EXPECT_EQ(CKrUtils::workingDirPath().toQString(), QDir(folder.path()).absolutePath());

  // A folder is not a drawing file.
  Arguments dir({folder.path().toStdString()});
  CKrStartupSwitches notFile(dir.count, dir.pointers.data());
  // The previous command line had set the working folder, so an empty path here means that it was
  // cleared again.
  EXPECT_TRUE(CKrUtils::workingDirPath().isEmpty());
}

TEST_F(KrStartupSwitchesTest, DrawingAndScriptAreSearchedOnceThroughTheHub)
{
  // The hub is created here but registered further down, so that the getter can be observed both
  // without and with it.
  TestHub hub;
  hub.files["plan.dwg"] = "/data/plan.dwg";
  Arguments a({"-b", "missing.scr", "plan.dwg"});
  CKrStartupSwitches switches(a.count, a.pointers.data());

  // Before the hub is registered the drawing is taken as typed, and not marked.
  EXPECT_EQ(switches.GetDrawingFile(), CKrString(L"plan.dwg"));
  EXPECT_FALSE(switches.HasValid(CKrStartupSwitches::kFieldDrawing));

  SetKrSystemServices(&hub);
  EXPECT_EQ(switches.GetDrawingFile(), CKrString(L"/data/plan.dwg"));
  // The second read returns the stored result. The path found has replaced the typed name, and the
  // search count below stays at 1.
  EXPECT_EQ(switches.GetDrawingFile(), CKrString(L"/data/plan.dwg"));
  EXPECT_EQ(hub.searches, 1);
  // The search is asked not to report a failure itself; the message for a missing file comes from
  // the switches, as the script below shows.
  EXPECT_FALSE(hub.lastReport);
  EXPECT_EQ(hub.lastHint, 0);
  EXPECT_TRUE(hub.boxes.empty());

  EXPECT_TRUE(switches.GetScript().isEmpty());
  EXPECT_TRUE(switches.GetScript().isEmpty());
  // Two searches in all: one for the drawing and one for the script. A failed search is remembered
  // as well, so the second GetScript() neither searches nor shows another box.
  EXPECT_EQ(hub.searches, 2);
  ASSERT_EQ(hub.boxes.size(), 1u);
  EXPECT_EQ(hub.boxes[0].text, "Cannot find script missing.scr");
  EXPECT_EQ(hub.boxes[0].title, "Error");
  EXPECT_EQ(hub.boxes[0].flags, 0u);
}

TEST_F(KrStartupSwitchesTest, MissingDrawingIsReportedOnceAndEmptied)
{
  TestHub hub;
  SetKrSystemServices(&hub);
  Arguments a({"-d", "gone.dwg"});
  CKrStartupSwitches switches(a.count, a.pointers.data());
  EXPECT_TRUE(switches.GetDrawingFile().isEmpty());
  // The failed name has been emptied and its search is done, so this read adds no second box.
  EXPECT_TRUE(switches.GetDrawingFile().isEmpty());
  ASSERT_EQ(hub.boxes.size(), 1u);
  EXPECT_EQ(hub.boxes[0].text, "Cannot find drawing gone.dwg.");
  EXPECT_EQ(hub.boxes[0].title, "Error");

  // No name, no search.
  Arguments empty({});
  CKrStartupSwitches none(empty.count, empty.pointers.data());
  EXPECT_TRUE(none.GetDrawingFile().isEmpty());
  EXPECT_TRUE(none.GetScript().isEmpty());
  // The one search is that for gone.dwg; the two empty names added none.
  EXPECT_EQ(hub.searches, 1);
}

TEST_F(KrStartupSwitchesTest, SettersAssignWithoutValidating)
{
  int count = 1;
  CKrStartupSwitches s(count, nullptr);
  // The setters treat their text as the parser does: the folder list is split at semicolons, and
  // trailing white space, here a blank and a line feed, is cut from the drawing name.
  s.SetSupportFolders(L"x;y");
  s.SetDrawingFile(L"a.dwg \n");
  s.SetIsIgnoreAllAsserts(false);
  s.SetIsIgnoreBlacklist(true);
  Dump want = kDefaults;
  want["support"] = "x|y";
  want["drawing"] = "a.dwg";
  want["ignoreasserts"] = "0";
  want["skipdriver"] = "1";
  EXPECT_EQ(dump(s), want);
  // Setting the drawing does not mark it as valid, and neither did the read in dump(), since no
  // services are registered. The profile needs no search and counts as valid from the start.
  EXPECT_FALSE(s.HasValid(CKrStartupSwitches::kFieldDrawing));
  EXPECT_TRUE(s.HasValid(CKrStartupSwitches::kFieldProfile));
}

TEST_F(KrStartupSwitchesTest, AHandOverNamesItsFilesAbsolutelyAgainstTheSendersFolder)
{
  // The test does not create this folder, so the expected paths follow from the text alone;
  // "sub/../a" becomes "a" without "sub" having to exist.
  const QDir base(QStringLiteral("/home/u/work"));
  struct Case
  {
    const char* name;
    QStringList arguments;
    QStringList expected;
  };
  // Whether a value is made absolute depends on the switch before it. The values of -b, -t, -pl,
  // -set, -c and -s are files or folders and are converted, while those of -p, -w and -v are names
  // and must arrive unchanged. In the support list each item is converted on its own, paths that
  // are already absolute stay, and the closing semicolon is kept.
  const Case cases[] = {
      {"a bare drawing", {"ombrel", "plan.dxf"}, {"ombrel", "/home/u/work/plan.dxf"}},
      {"a drawing below and above", {"ombrel", "-d", "sub/../a/plan.dxf"}, {"ombrel", "-d", "/home/u/work/a/plan.dxf"}},
      {"an absolute drawing", {"ombrel", "/srv/plan.dxf"}, {"ombrel", "/srv/plan.dxf"}},
      {"names and flags stay",
       {"ombrel", "-nologo", "-p", "Second", "-w", "Drafting", "-v", "Top", "x.dxf"},
       {"ombrel", "-nologo", "-p", "Second", "-w", "Drafting", "-v", "Top", "/home/u/work/x.dxf"}},
      {"files of switches",
       {"ombrel", "-b", "run.scr", "-t", "my.dwt", "-pl", "out.plt", "-set", "s.dst", "-c", "hw.cfg"},
       {"ombrel", "-b", "/home/u/work/run.scr", "-t", "/home/u/work/my.dwt", "-pl", "/home/u/work/out.plt", "-set",
        "/home/u/work/s.dst", "-c", "/home/u/work/hw.cfg"}},
      {"support folders one by one", {"ombrel", "-s", "lib;/opt/lib;"}, {"ombrel", "-s", "/home/u/work/lib;/opt/lib;"}},
      {"a switch where a value was awaited",
       {"ombrel", "-b", "-nologo", "run.scr"},
       {"ombrel", "-b", "-nologo", "/home/u/work/run.scr"}},
      {"the program path stays", {"bin/ombrel"}, {"bin/ombrel"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The whole list is compared, so its length, its order and the switches themselves have to
    // survive the conversion.
    EXPECT_EQ(c.expected, CKrStartupSwitches::WithAbsolutePaths(c.arguments, base));
  }
}
