// The service objects over a started hub with one drawing and the real
// profile of a private HOME: file locations that follow the current
// profile, the application options by variable name (also with no drawing
// open), the interface colours, the colour picker, the macro settings and
// the help commands.
#include "commandline/KrStartedHub.h"

#include "services/omApplicationOptions_o.h"
#include "services/omColorPicker_o.h"
#include "services/omFileLocations.h"
#include "services/omFileLocations_o.h"
#include "services/omHelpAssistant.h"
#include "services/omLanguageCode.h"
#include "services/omMacroManager_o.h"
#include "services/omOptionEvents.h"
#include "app/omServiceCommands.h"
#include "values/omValueObjects.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDialog.h>
#include <kernel/KrSystemFiles.h>
#include <kit/EdCommandStack.h>
#include <kit/SysVarInfo.h>

#include <om/omEvents.h>

#include <QFile>
#include <QWidget>

#include <memory>

namespace
{
// Exercises the service objects against a running hub, mostly by changing a setting through one
// side and reading it through the other. The fixture starts the hub, opens a drawing and offers
// helpers for folders, files and string lists below the private home. Much of what the tests
// change is global, such as the viewer, the dialog answerer, a variable's getter and the command
// stack, so each such change is undone before its test ends. Tests of plain look-ups and of
// objects without a host do without the fixture.
class ServiceHub : public KrStartedHub
{
protected:
  void SetUp() override
  {
    KrStartedHub::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be asked
    // for here before the hub is used.
    if (HasFatalFailure())
      return;
    ASSERT_NE(nullptr, newDrawing());
  }
  // Forgets the pointer along with the document; database() dereferences it and must not be called
  // afterwards.
  void closeDrawing()
  {
    m_hub->GetKrDocumentManagerImpl()->CloseDocument(m_document);
    m_document = nullptr;
  }
  CKrProfileManager* profiles() { return m_hub->GetKrProfileManager(); }
  CKrDatabase* database() { return m_document->GetKrDatabase().get(); }
  // Gives the same path for the same name and accepts a folder that exists, so tests call it again
  // to build the expected text.
  QString folder(const QString& name)
  {
    const QString path = m_home.path() + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
  }
  // Creates the parent folders first, as QFile does not, then leaves an empty file; an existing
  // one would be emptied.
  static void touch(const QString& path)
  {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Copies the texts, then deletes the strings and empties the list, so the entries must come from
  // new and may not be used afterwards.
  static QStringList take(QList<QString*>& list)
  {
    QStringList texts;
    for (QString* text : list)
      texts << *text;
    qDeleteAll(list);
    list.clear();
    return texts;
  }
};

TEST_F(ServiceHub, FileLocationsFollowTheProfileCurrentAtEachCall)
{
  // One object serves the whole test: it must look up the current profile at each call and not
  // hold the one it first met.
  omSystemFiles_o files(nullptr);
  const CKrString first = profiles()->ProfileGetCurrent()->GetName();
  // Copied before the temp path is set, so "first-temp" goes into the first profile alone.
  ASSERT_EQ(eOk, profiles()->ProfileCopy(CKrString(L"Second"), first, CKrString(L"for the test")));
  ASSERT_EQ(1, files.put_TempPath(folder("first-temp")));
  QString temp;
  ASSERT_EQ(1, files.get_TempPath(&temp));
  // The path is given without a final slash and comes back with one, in native separators.
  EXPECT_EQ(QDir::toNativeSeparators(folder("first-temp") + "/"), temp);
  ASSERT_EQ(eOk, profiles()->ProfileSetCurrent(CKrString(L"Second")));
  CKrSystemFiles* second = profiles()->ProfileGetCurrent()->GetSystemFiles();
  second->SetTempPath(CKrString(folder("second-temp")));
  ASSERT_EQ(1, files.get_TempPath(&temp));
  EXPECT_EQ(QDir::toNativeSeparators(folder("second-temp") + "/"), temp);
  // Both sides must hand out the very same object, which is why the help file set through the
  // service shows up in second.
  EXPECT_EQ(second, files.GetSystemFiles());
  ASSERT_EQ(1, files.put_HelpFile("/help/second.qhc"));
  EXPECT_EQ(QStringLiteral("/help/second.qhc"), second->GetHelpFile().toQString());
}

TEST_F(ServiceHub, FolderListsAppendAndSkipNullEntries)
{
  omSystemFiles_o files(nullptr);
  QString a = folder("fonts-a"), b = folder("fonts-b");
  // These point to local strings, so this list must never be passed to take(), which deletes its
  // entries.
  QList<QString*> given = {&a, nullptr, &b};
  ASSERT_EQ(1, files.put_FontsPaths(given));
  // Filled beforehand to show that the getter adds behind what is there: two kept texts and two
  // folders make four entries, the null one being skipped.
  QList<QString*> read = {new QString("kept 1"), new QString("kept 2")};
  ASSERT_EQ(1, files.get_FontsPaths(&read));
  EXPECT_EQ(QStringList({"kept 1", "kept 2", QDir::toNativeSeparators(a + "/"), QDir::toNativeSeparators(b + "/")}),
            take(read));
  EXPECT_EQ(0, files.get_SupportPaths(nullptr));
}

TEST_F(ServiceHub, DefaultDrawingFolderOfAnEmptyListIsRefused)
{
  omDrawingSupportFiles_o files(nullptr);
  QString path = QStringLiteral("unchanged");
  // Storing an empty list succeeds; asking for the default folder is what fails, and it leaves the
  // caller's text alone. With two folders stored, the first is the default.
  ASSERT_EQ(1, files.put_DrawingFilesPath({}));
  EXPECT_EQ(0, omFileLocations::defaultDrawingFolder(&path));
  EXPECT_EQ(QStringLiteral("unchanged"), path);
  QString a = folder("drawings-a"), b = folder("drawings-b");
  ASSERT_EQ(1, files.put_DrawingFilesPath({&a, &b}));
  ASSERT_EQ(1, omFileLocations::defaultDrawingFolder(&path));
  EXPECT_EQ(QDir::toNativeSeparators(a + "/"), path);
}

TEST_F(ServiceHub, AlternateFontFilesAreApplicationVariables)
{
  omDrawingSupportFiles_o files(nullptr);
  ASSERT_EQ(1, files.put_AlternateShapeFile("other.shx"));
  QString read;
  ASSERT_EQ(1, files.get_AlternateShapeFile(&read));
  EXPECT_EQ(QStringLiteral("other.shx"), read);
  // Read from the host as well, to prove that the value reached SHAPEALT itself and not just a
  // copy in the service.
  EXPECT_EQ(QStringLiteral("other.shx"), QString::fromStdWString(host()->getSHAPEALT().c_str()));
}

// A variable's option family and number, by its name in any case, the same
// through the text and the kit-name look-ups (asked twice: the second answer
// is the one kept, and more names than are kept pass by); names behind no
// option have none.
TEST(ApplicationOptionNames, VariablesFindTheirFamilyAndNumber)
{
  using Options = omApplicationOptions_o;
  const struct
  {
    const wchar_t* name;
    bool found;
    Options::Family family;
    int option;
  } cases[] = {
      {L"ATTDIA", true, Options::kBool, 1},         {L"textfill", true, Options::kBool, 11},
      {L"PickBox", true, Options::kInt16, 46},      {L"SAVETIME", true, Options::kInt32, 6},
      {L"POLARDIST", true, Options::kDouble, 4},    {L"WSCURRENT", true, Options::kString, 27},
      {L"LASTPROMPT", false, Options::kBool, 0},    {L"", false, Options::kBool, 0},
      {L"ATTDIAX", false, Options::kBool, 0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(QString::fromWCharArray(c.name).toStdString());
    // Pass 0 asks by QString, passes 1 and 2 by wide string, so the last repeats a question
    // already answered.
    for (int lookUp = 0; lookUp < 3; ++lookUp)
    {
      // Reset in each pass, so a repeated answer must fill them in again: SAVETIME has to turn
      // kBool and 0 into kInt32 and 6 three times.
      Options::Family family = Options::kBool;
      int option = 0;
      const bool found = lookUp == 0 ? Options::optionOf(QString::fromWCharArray(c.name), &family, &option)
                                     : Options::optionOf(c.name, &family, &option);
      EXPECT_EQ(found, c.found) << lookUp;
      if (!c.found)
        continue;
      EXPECT_EQ(family, c.family) << lookUp;
      EXPECT_EQ(option, c.option) << lookUp;
    }
  }
}

TEST(ServiceObjectsWithoutHost, FileLocationsAnswerZero)
{
  // No fixture starts a hub for this test. A failing getter still clears its text, so a caller
  // does not go on with an old path.
  omSystemFiles_o files(nullptr);
  QString path = QStringLiteral("something");
  EXPECT_EQ(0, files.GetUserDataPath(&path));
  EXPECT_TRUE(path.isNull());
  EXPECT_EQ(0, files.put_TempPath("/tmp"));
  omInterfaceFiles_o interfaceFiles(nullptr);
  QList<QString*> menus;
  EXPECT_EQ(0, interfaceFiles.get_MenuFilesPath(&menus));
  EXPECT_TRUE(menus.isEmpty());
}

// A getter that counts its calls before it hands on to the variable's own.
OdSysVarGetFn g_realGetter = nullptr;
int g_getterCalls = 0;
// The variable holds a plain function pointer, which cannot carry state, hence the globals.
// g_realGetter must be set before this is installed, or the call goes through null.
OdResBufPtr countingGetter(const OdDbDatabase* database)
{
  ++g_getterCalls;
  return g_realGetter(database);
}

// The first option of the Int16 family whose variable lives in a drawing.
QString drawingLevelOption(int* option)
{
  // The caller's variable is the loop counter, so on a hit it already holds the option's number.
  // If none fits it is left at 48 and the name is empty.
  for (*option = 1; *option <= 47; ++*option) {
    const QString name = omApplicationOptions_o::variableName(omApplicationOptions_o::kInt16, *option);
    // Both tests are needed: the first drops variables that work without a drawing, the second
    // drops names the kit does not know.
    if (!omApplicationOptions_o::isApplicationLevel(name) && !odSysVarLookup(OdString(name.toStdWString().c_str())).isNull())
      return name;
  }
  return QString();
}

TEST_F(ServiceHub, OptionsReadAndWriteTheirVariables)
{
  omApplicationOptions_o options;
  // Starting both codes at 0, which is no expected answer, proves that the calls wrote them.
  omGetApplicationOptionResult_e got = static_cast<omGetApplicationOptionResult_e>(0);
  omSetApplicationOptionResult_e set = static_cast<omSetApplicationOptionResult_e>(0);
  bool flag = true;
  // The return value says that the call was carried out, the last argument how it ended. A refused
  // value therefore still returns 1, with 4 in set, while a null result pointer returns 0.
  ASSERT_EQ(1, options.SetApplicationOptionBool(static_cast<omApplicationOptionBool_e>(4), false, &set));
  EXPECT_EQ(1, set);
  ASSERT_EQ(1, options.GetApplicationOptionBool(static_cast<omApplicationOptionBool_e>(4), &flag, &got));
  EXPECT_EQ(1, got);
  EXPECT_FALSE(flag);
  EXPECT_FALSE(host()->getPICKFIRST());
  // PICKBOX (46) takes 0 to 50: a refused value reports 4 and changes nothing.
  long box = 0;
  ASSERT_EQ(1, options.SetApplicationOptionInt16(static_cast<omApplicationOptionInt16_e>(46), 7, &set));
  EXPECT_EQ(1, set);
  ASSERT_EQ(1, options.SetApplicationOptionInt16(static_cast<omApplicationOptionInt16_e>(46), 500, &set));
  EXPECT_EQ(4, set);
  ASSERT_EQ(1, options.GetApplicationOptionInt16(static_cast<omApplicationOptionInt16_e>(46), &box, &got));
  // Still the 7 stored before 500 was refused.
  EXPECT_EQ(7, box);
  EXPECT_EQ(0, options.GetApplicationOptionInt16(static_cast<omApplicationOptionInt16_e>(46), &box, nullptr));
  EXPECT_EQ(0, options.SetApplicationOptionInt16(static_cast<omApplicationOptionInt16_e>(46), 7, nullptr));
}

TEST_F(ServiceHub, OptionNumbersOutsideTheTablesAreUnknown)
{
  omApplicationOptions_o options;
  // The last number of each family, in the order of the switch. Numbers start at 1, so 0 and last
  // + 1 are the nearest ones outside: 0 and 12 for the first family, 0 and 48 for the second.
  const int lasts[] = {11, 47, 6, 4, 27};
  for (int family = 0; family < 5; ++family) {
    for (int option : {0, lasts[family] + 1}) {
      omGetApplicationOptionResult_e got = static_cast<omGetApplicationOptionResult_e>(0);
      omSetApplicationOptionResult_e set = static_cast<omSetApplicationOptionResult_e>(0);
      // The values start non-zero so that clearing them shows.
      double number = 1;
      long integer = 1;
      bool flag = true;
      QString text;
      switch (family) {
      case 0:
        options.GetApplicationOptionBool(static_cast<omApplicationOptionBool_e>(option), &flag, &got);
        options.SetApplicationOptionBool(static_cast<omApplicationOptionBool_e>(option), true, &set);
        break;
      case 1:
        options.GetApplicationOptionInt16(static_cast<omApplicationOptionInt16_e>(option), &integer, &got);
        options.SetApplicationOptionInt16(static_cast<omApplicationOptionInt16_e>(option), 1, &set);
        break;
      case 2:
        options.GetApplicationOptionInt32(static_cast<omApplicationOptionInt32_e>(option), &integer, &got);
        options.SetApplicationOptionInt32(static_cast<omApplicationOptionInt32_e>(option), 1, &set);
        break;
      case 3:
        options.GetApplicationOptionDouble(static_cast<omApplicationOptionDouble_e>(option), &number, &got);
        options.SetApplicationOptionDouble(static_cast<omApplicationOptionDouble_e>(option), 1, &set);
        break;
      default:
        options.GetApplicationOptionString(static_cast<omApplicationOptionString_e>(option), &text, &got);
        options.SetApplicationOptionString(static_cast<omApplicationOptionString_e>(option), "x", &set);
      }
      EXPECT_EQ(2, got) << family << " " << option;
      EXPECT_EQ(2, set) << family << " " << option;
      // The value is cleared whatever comes of the read.
      EXPECT_EQ(family == 0 ? false : true, flag);
      // Just the variable handed to the getter changes. In family 2 with option 7, integer becomes
      // 0 while flag stays true and number stays 1.
      EXPECT_EQ(family == 1 || family == 2 ? 0 : 1, integer);
      EXPECT_EQ(family == 3 ? 0.0 : 1.0, number);
    }
  }
}

TEST_F(ServiceHub, WithNoDrawingOpenOnlyApplicationVariablesAreReached)
{
  int option = 0;
  // Picks a variable that belongs to a drawing, before the drawing is closed.
  const QString name = drawingLevelOption(&option);
  ASSERT_FALSE(name.isEmpty());
  closeDrawing();
  ASSERT_EQ(nullptr, ACTIVE_DOCUMENT());
  OdSysVarInfoPtr info = odSysVarLookup(OdString(name.toStdWString().c_str()));
  // The getter is swapped in the kit's own record of the variable, so any read would be counted,
  // whichever way it came.
  g_realGetter = info->m_pGetFn;
  g_getterCalls = 0;
  info->m_pGetFn = &countingGetter;
  omApplicationOptions_o options;
  omGetApplicationOptionResult_e got = static_cast<omGetApplicationOptionResult_e>(0);
  omSetApplicationOptionResult_e set = static_cast<omSetApplicationOptionResult_e>(0);
  long value = 5;
  options.GetApplicationOptionInt16(static_cast<omApplicationOptionInt16_e>(option), &value, &got);
  options.SetApplicationOptionInt16(static_cast<omApplicationOptionInt16_e>(option), 1, &set);
  // Put back before the first check, so no failing check can leave the counting getter installed
  // for later tests.
  info->m_pGetFn = g_realGetter;
  EXPECT_EQ(0, g_getterCalls) << name.toStdString();
  // The option is known but out of reach: the read reports 2 and clears the 5 to 0, and the write
  // reports 3 for a read-only variable and 4 otherwise.
  EXPECT_EQ(2, got);
  EXPECT_EQ(0, value);
  EXPECT_EQ(info->isReadOnly() ? 3 : 4, set);
  // PICKFIRST is the application's: it is read without a drawing.
  bool flag = false;
  ASSERT_EQ(1, options.GetApplicationOptionBool(static_cast<omApplicationOptionBool_e>(4), &flag, &got));
  EXPECT_EQ(1, got);
  EXPECT_EQ(host()->getPICKFIRST(), flag);
}

// Records the option change notices, as "family:option".
class OptionSink : public omApplicationEvents
{
public:
  // Notices that are no option changes are answered with true and leave nothing in the list.
  bool FileNewNotify(omDocument*) override { return true; }
  bool FileOpenPreNotify(const QString&, omDocumentOpenOption_e) override { return true; }
  bool FileOpenPostNotify(omDocument*) override { return true; }
  bool DestroyNotify() override { return true; }
  bool ActiveDocumentChangedNotify() override { return true; }
  bool CommandPreNotify(const QString&, omDocument*) override { return true; }
  bool CommandPostNotify(const QString&, omDocument*) override { return true; }
  bool CommandCancelNotify(const QString&, omDocument*) override { return true; }
  bool ApplicationOptionBoolChangeNotify(omApplicationOptionBool_e o) override { return note("bool", o); }
  bool ApplicationOptionInt16ChangeNotify(omApplicationOptionInt16_e o) override { return note("int16", o); }
  bool ApplicationOptionInt32ChangeNotify(omApplicationOptionInt32_e o) override { return note("int32", o); }
  bool ApplicationOptionDoubleChangeNotify(omApplicationOptionDouble_e o) override { return note("double", o); }
  bool ApplicationOptionStringChangeNotify(omApplicationOptionString_e o) override { return note("string", o); }
  bool OnIdleNotify() override { return true; }

  // Kept in order of arrival, so the tests check the sequence as well as the content.
  QStringList notices;

private:
  // The unscoped enums convert to int, so one helper serves all five families; a PICKBOX change
  // becomes "int16:46".
  bool note(const char* family, int option)
  {
    notices << QStringLiteral("%1:%2").arg(QLatin1String(family)).arg(option);
    return true;
  }
};

TEST_F(ServiceHub, ChangedApplicationVariablesReachTheSinkAsOptionNotices)
{
  OptionSink sink;
  // The events object asks the callback for its sink. The sink is declared first and so is
  // destroyed last, which keeps the captured reference valid.
  omOptionEvents events([&sink] { return &sink; });
  // Flipped instead of set to a fixed value, so that it is a change whatever the profile held.
  host()->setPICKFIRST(!host()->getPICKFIRST());
  host()->setPICKBOX(9);
  host()->setSHAPEALT(OdString(L"notice.shx"));
  EXPECT_EQ(QStringList({"bool:4", "int16:46", "string:25"}), sink.notices);
  sink.notices.clear();
  // A drawing's own variable is no application option.
  int option = 0;
  const QString name = drawingLevelOption(&option);
  // Calls the handler directly, with a drawing's variable and then with an unknown name and no
  // database; neither may produce a notice.
  events.sysVarChanged(database(), OdString(name.toStdWString().c_str()));
  events.sysVarChanged(nullptr, OdString(L"NOSUCHVARIABLE"));
  EXPECT_TRUE(sink.notices.isEmpty()) << sink.notices.join(",").toStdString();
}

TEST_F(ServiceHub, ElementColoursAreIndexColoursOnlyWhenExact)
{
  omApplicationOptions_o options;
  const struct
  {
    long red, green, blue;
    bool byIndex;
    // Pure red has an exact index, 1. A red of 254 is one step off and must stay an RGB colour,
    // not be moved to the nearest index; black is not given an index either.
    long index;
  } cases[] = {{255, 0, 0, true, 1}, {254, 0, 0, false, 0}, {0, 0, 0, false, 0}};
  for (const auto& c : cases) {
    omColor_o given(nullptr);
    ASSERT_EQ(1, given.SetRGBColor(c.red, c.green, c.blue));
    ASSERT_EQ(1, options.SetElementColor(static_cast<omElementColor_e>(7), &given));
    omColor* read = nullptr;
    ASSERT_EQ(1, options.GetElementColor(static_cast<omElementColor_e>(7), &read));
    ASSERT_NE(nullptr, read);
    // The getter hands over a new object that the caller must delete.
    std::unique_ptr<omColor> owned(read);
    // Starts as the opposite of the expected answer, so a call that wrote nothing would fail.
    bool byIndex = !c.byIndex;
    long index = -1, red = -1, green = -1, blue = -1;
    ASSERT_EQ(1, read->IsColorByIndex(&byIndex));
    EXPECT_EQ(c.byIndex, byIndex) << c.red;
    if (c.byIndex) {
      read->GetColorIndex(&index);
      EXPECT_EQ(c.index, index);
    }
    read->GetRGB(&red, &green, &blue);
    EXPECT_EQ(QList<long>({c.red, c.green, c.blue}), QList<long>({red, green, blue}));
  }
  // A non-null value that is never dereferenced; it shows that the getter itself writes null for
  // an unknown element. Reading such an element still returns 1, writing it returns 0.
  omColor* none = reinterpret_cast<omColor*>(1);
  EXPECT_EQ(1, options.GetElementColor(static_cast<omElementColor_e>(12), &none));
  EXPECT_EQ(nullptr, none);
  omColor_o given(nullptr);
  EXPECT_EQ(0, options.SetElementColor(static_cast<omElementColor_e>(12), &given));
}

TEST_F(ServiceHub, ColourPickerTakesOnlyLiveWindowsAsParent)
{
  omColorPicker_o picker(nullptr, true, false);
  ASSERT_NE(nullptr, picker.dialog());
  QWidget parent;
  long window = -1;
  EXPECT_EQ(1, picker.GetParent(&window));
  EXPECT_EQ(0, window);
  // Windows travel as addresses in a long. Refused are none at all, an address that belongs to no
  // widget, and the dialog itself, which cannot be its own parent.
  for (long refused : {0L, 0x12345L, static_cast<long>(reinterpret_cast<quintptr>(picker.dialog()))})
    EXPECT_EQ(0, picker.SetParent(refused)) << refused;
  const long address = static_cast<long>(reinterpret_cast<quintptr>(&parent));
  ASSERT_EQ(1, picker.SetParent(address));
  EXPECT_EQ(&parent, picker.dialog()->parentWidget());
  ASSERT_EQ(1, picker.GetParent(&window));
  EXPECT_EQ(address, window);
  EXPECT_EQ(0, picker.GetParent(nullptr));
  // The parent is declared after the picker and is destroyed first. Qt deletes a widget's children
  // with it, so without this the dialog would be gone while the picker still refers to it.
  picker.dialog()->setParent(nullptr);
}

TEST_F(ServiceHub, ColourPickerHandsBackItsColourInNewObjects)
{
  omColorPicker_o picker(nullptr, true, false);
  omColor_o red(nullptr);
  red.SetRGBColor(200, 10, 20);
  ASSERT_EQ(1, picker.SetColor(&red));
  EXPECT_EQ(0, picker.SetColor(nullptr));
  EXPECT_EQ(0, picker.GetColor(nullptr));
  omColor* first = nullptr;
  omColor* second = nullptr;
  ASSERT_EQ(1, picker.GetColor(&first));
  ASSERT_EQ(1, picker.GetColor(&second));
  // Each GetColor call makes an object of its own, and both belong to the caller.
  std::unique_ptr<omColor> a(first), b(second);
  EXPECT_NE(first, second);
  // IsSame compares objects and not colours, so an equal copy answers 0.
  EXPECT_EQ(0, red.IsSame(first)) << "another object of the same colour";
  long red0 = -1, green0 = -1, blue0 = -1;
  ASSERT_EQ(1, first->GetRGB(&red0, &green0, &blue0));
  EXPECT_EQ(QList<long>({200, 10, 20}), QList<long>({red0, green0, blue0}));
  for (int answer : {1, 0}) {
    // Stands in for the user and ends the dialog with the given answer. Execute returns 1 for both
    // answers; accepted or cancelled is told by result alone.
    CKrDialog::SetTestAnswerer([answer](CKrDialog&) { return answer; });
    omExecuteDlgResult_e result = static_cast<omExecuteDlgResult_e>(-1);
    EXPECT_EQ(1, picker.Execute(&result));
    EXPECT_EQ(answer, result);
  }
  // The answerer is static and would otherwise go on answering dialogs in later tests.
  CKrDialog::SetTestAnswerer({});
}

TEST_F(ServiceHub, MacroSettingsAndTheDialogSwitch)
{
  omMacroManager_o macros(nullptr);
  QString path;
  // With the variable empty, reading the save path must produce a default and also store it, so
  // that the service and APIPATH agree afterwards.
  host()->setAPIPATH(OdString());
  ASSERT_EQ(1, macros.get_SavePath(&path));
  EXPECT_TRUE(path.endsWith(QDir::toNativeSeparators("/OMAPI Macro Projects/"))) << path.toStdString();
  EXPECT_EQ(path, QString::fromStdWString(host()->getAPIPATH().c_str()));
  ASSERT_EQ(1, macros.put_LevelOfDetail(static_cast<omMacroLevelOfDetail_e>(3)));
  EXPECT_EQ(0, macros.put_LevelOfDetail(static_cast<omMacroLevelOfDetail_e>(-1)));
  omMacroLevelOfDetail_e level = static_cast<omMacroLevelOfDetail_e>(0);
  ASSERT_EQ(1, macros.get_LevelOfDetail(&level));
  // The refused -1 has left the 3 in place.
  EXPECT_EQ(3, level);
  // Run with both settings, since a switch that was merely forced on or off at the end would pass
  // with one of them.
  for (bool dialogs : {true, false}) {
    host()->setFILEDIA(dialogs);
    macros.StopMacroRecording(QStringLiteral("nothing_recorded"));
    EXPECT_EQ(dialogs, host()->getFILEDIA());
  }
  // A name that would reach the recorder as several inputs is refused.
  EXPECT_EQ(0, macros.StopMacroRecording(QStringLiteral("two words")));
  EXPECT_EQ(0, macros.StopMacroRecording(QStringLiteral("line\nLINE")));
}

TEST_F(ServiceHub, HelpCommandsOpenAFoundCollectionAndFailWithoutOne)
{
  omSystemFiles_o files(nullptr);
  ASSERT_EQ(1, files.put_HelpFile(folder("help") + "/ombrel.qhc"));
  // The collection is looked for in the folder of the current help file, which need not exist
  // itself. Until the file is there the path is empty and the command gives -5001.
  EXPECT_TRUE(omHelpAssistant::getHelpFilePath("ombrelapi.qch").isEmpty());
  EXPECT_EQ(-5001, omHelpAssistant::runHelpCommand("ombrelapi.qch"));
  touch(folder("help") + "/ombrelapi.qch");
  EXPECT_EQ(folder("help") + "/ombrelapi.qch", omHelpAssistant::getHelpFilePath("ombrelapi.qch"));
  QStringList shown;
  // Captures a local list by reference, so the viewer must be removed before the test returns.
  CKrHelp::SetViewer([&shown](const QString& collection, int, QWidget*) { shown << collection; });
  EXPECT_EQ(5100, omHelpAssistant::runHelpCommand("ombrelapi.qch"));
  CKrHelp::SetViewer({});
  EXPECT_EQ(QStringList({folder("help") + "/ombrelapi.qch"}), shown);
  // Found, but nothing can show it: not reported as done.
  EXPECT_EQ(-5001, omHelpAssistant::runHelpCommand("ombrelapi.qch"));
}

// A command of the module in the kit's command stack for the length of a test.
class CommandScope
{
public:
  // kOdRxObjAttach takes over the reference that new created without adding another, so the object
  // is freed once the last holder lets go.
  explicit CommandScope(CKrCommand* command) : m_command(command, kOdRxObjAttach) { odedRegCmds()->addCommand(m_command.get()); }
  // The names are read from the command itself; m_command is released after this body and so is
  // still valid here.
  ~CommandScope() { odedRegCmds()->removeCmd(m_command->groupName(), m_command->globalName()); }

private:
  OdSmartPtr<CKrCommand> m_command;
};

TEST_F(ServiceHub, DisableUICommandNestsItsDisabling)
{
  CommandScope command(new OdRxObjectImpl<omCommandDisableUI>());
  // The count is shared by the process, so the test compares with its starting value instead of
  // with 0.
  const int before = CKrSystemServicesImpl::DisableUICount();
  macro(L"_DISABLEUI 1 ");
  EXPECT_EQ(before + 1, CKrSystemServicesImpl::DisableUICount());
  // Any of these inputs but 0 is taken as disabling: "1" and "yes" add up to two, and it takes two
  // "0" to return to the start. The space after each input ends it as Enter would.
  macro(L"_DISABLEUI yes ");
  EXPECT_EQ(before + 2, CKrSystemServicesImpl::DisableUICount());
  macro(L"_DISABLEUI 0 ");
  macro(L"_DISABLEUI 0 ");
  EXPECT_EQ(before, CKrSystemServicesImpl::DisableUICount());
}

TEST_F(ServiceHub, HelpCommandWithoutACollectionFails)
{
  CommandScope command(new OdRxObjectImpl<omCommandAPIHelp>());
  OdResBufPtr result = macro(L"_APIHELP ");
  ASSERT_FALSE(result.isNull());
  // Both codes of a normal ending are excluded, so the failure must be visible to whoever ran the
  // command.
  EXPECT_NE(OdResBuf::kRtNorm, result->restype());
  EXPECT_NE(OdResBuf::kRtNone, result->restype());
}

TEST(LanguageCode, LocalesMapToTheInterfaceCodes)
{
  const struct
  {
    QLocale locale;
    // Chinese is told apart by territory, 9 for China and 8 for Taiwan, while Austrian German maps
    // to 1. Swedish gets 2, the same code as English.
    int code;
  } cases[] = {{QLocale(QLocale::German, QLocale::Austria), 1},
               {QLocale(QLocale::Chinese, QLocale::China), 9},
               {QLocale(QLocale::Chinese, QLocale::Taiwan), 8},
               {QLocale(QLocale::Czech, QLocale::CzechRepublic), 20},
               {QLocale(QLocale::Swedish, QLocale::Sweden), 2},
               {QLocale(QLocale::English, QLocale::UnitedStates), 2}};
  for (const auto& c : cases)
    EXPECT_EQ(c.code, omLanguageCode::ofLocale(c.locale)) << c.locale.name().toStdString();
}
}
