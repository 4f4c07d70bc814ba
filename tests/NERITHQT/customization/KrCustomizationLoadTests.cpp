// The customisation through the program's start-up loading: the main file
// with its partial file, two workspaces, the menus built from the file, the
// commands that a menu entry and a shortcut send, the workspace kept over a
// restart, the main file written back, and the first start from the
// shipped defaults.
#include "CustomizationFixture.h"

#include "customization/KrMenuImpl.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIMenuItemImpl.h"
#include "customization/KrUIWorkspaceImpl.h"
#include "preferences/KrOptionsCommands.h"

#include <kit/EdCommandStack.h>
#include <kit/RxModule.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMenuBar>
#include <QSet>

#include <memory>
#include <QShortcut>

namespace
{
// Nothing is loaded by SetUp() itself: each test first arranges its files, profile, window or
// drawing and then calls load(), so whatever must influence loading has to stand before that call.
class CustomizationLoadTest : public CustomizationFixture
{
protected:
  void SetUp() override
  {
    CustomizationFixture::SetUp();
    mainFile = installMainFiles();
    // The workspace is chosen by name before any workspace exists; load() later finds the one with
    // this name and makes it current.
    profile->SetCurrentWorkspace(L"Two");
  }

  // The menu is looked up through the root on every call and not stored, so the helper follows a
  // reload. It gives null while no base group is loaded, which is why a test that depends on the
  // menu can assert on it first.
  CKrUIMenuItemImpl* drawMenu()
  {
    CKrUIGroupImpl* base = root->GetBaseGroupImpl();
    return base ? base->GetMenusImpl()->GetItemImpl(0) : nullptr;
  }

  // Path of the installed copy of the main file, the one that saving writes to; the write-back
  // test compares it with the untouched fixture file.
  QString mainFile;
};

} // namespace

TEST_F(CustomizationLoadTest, StartUpLoadsTheMainFileItsPartialFileAndBothWorkspaces)
{
  load();
  // ASSERT and not EXPECT, because the following lines dereference the pointer; a failed load then
  // ends the test instead of crashing it.
  ASSERT_NE(root->GetBaseGroupImpl(), nullptr);
  EXPECT_EQ(root->GetBaseGroupImpl()->GetName(), CKrString(L"TEST"));
  ASSERT_NE(root->GetGroupImpl(L"EXTRA"), nullptr);
  EXPECT_EQ(root->GetBaseGroupImpl()->GetPartialFiles().size(), 1u);
  ASSERT_NE(root->GetWorkspaceImpl(L"One"), nullptr);
  ASSERT_NE(root->GetWorkspaceImpl(L"Two"), nullptr);
  EXPECT_EQ(root->GetCurrentWorkspace(), root->GetWorkspaceImpl(L"Two"));

  CKrUIWorkspaceImpl* one = root->GetWorkspaceImpl(L"One");
  // The reference to a group that is not loaded gives no menu.
  EXPECT_EQ(one->GetMenus()->GetCount(), 2u);
  EXPECT_EQ(one->GetToolbars()->GetCount(), 1u);
  EXPECT_TRUE(one->GetStatusBarVisible());
  CKrUIWorkspaceImpl* two = root->GetWorkspaceImpl(L"Two");
  EXPECT_FALSE(two->GetStatusBarVisible());
  EXPECT_EQ(two->GetToolbars()->GetCount(), 2u);

  CKrUIToolbarItemImpl* draw = root->GetBaseGroupImpl()->GetToolbarsImpl()->GetItemImpl(0);
  ASSERT_EQ(draw->GetChildren()->GetCount(), 3u);
  // A separator counts as a child of the toolbar, so the three children include it and the flyout
  // stands at index 2.
  EXPECT_TRUE(draw->GetChildrenImpl()->GetItemImpl(1)->IsSeparator());
  CKrUIToolbarItemImpl* flyout = draw->GetChildrenImpl()->GetItemImpl(2);
  EXPECT_EQ(flyout->GetType(), CKrUI::kToolbarFlyout);
  EXPECT_EQ(flyout->GetFlyoutID(), CKrString(L"{11111111-0000-4000-8000-000000000020}"));
  // The object name is two braced ids joined by an underscore, the second being the toolbar's own
  // part.
  EXPECT_EQ(draw->GetObjectName(), CKrString(L"{11111111-0000-4000-8000-000000000000}_{11111111-0000-4000-8000-000000000010}"));
  const ToolBarData data = draw->GetData();
  EXPECT_FALSE(data.m_bFloating);
  EXPECT_EQ(data.m_area, 4);
  EXPECT_EQ(data.m_column, 1);
  EXPECT_TRUE(root->GetBaseGroupImpl()->GetToolbarsImpl()->GetItemImpl(1)->GetData().m_bFloating);
  // Pointers are compared here: the alias has to lead to the very object in the menu collection,
  // not to an equal copy.
  EXPECT_EQ(root->GetBaseGroupImpl()->ResolveAlias(L"TEST.POP1"), drawMenu());
}

TEST_F(CustomizationLoadTest, MenuHoldsItsEntriesWithTheirStatesAndShortcutTexts)
{
  // The base group's definitions, such as ID_LINE, need a drawing, so one is open before the menu
  // is filled.
  openDrawing();
  load();
  ASSERT_NE(drawMenu(), nullptr);
  CKrMenuImpl menu(drawMenu());
  menu.Fill();
  QAction* line = MenuEntry(menu, "Line");
  ASSERT_NE(line, nullptr);
  // The shortcut follows the label after a tab, which Qt menus show as a separate column. The
  // expected half goes through QKeySequence as well, since the native spelling of Ctrl+L differs
  // between platforms.
  EXPECT_EQ(line->text(), QString("Line\t") + QKeySequence("Ctrl+L").toString(QKeySequence::NativeText));
  EXPECT_TRUE(line->isEnabled());
  QAction* arc = MenuEntry(menu, "Arc");
  ASSERT_NE(arc, nullptr);
  EXPECT_FALSE(arc->isEnabled());
  QAction* circle = MenuEntry(menu, "Circle");
  ASSERT_NE(circle, nullptr);
  EXPECT_TRUE(circle->isChecked());
  EXPECT_TRUE(circle->text().endsWith(QKeySequence("Ctrl+K").toString(QKeySequence::NativeText)));
  int separators = 0;
  QMenu* more = nullptr;
  // Plain entries and separators have no submenu and return null from menu(), so this one pass
  // counts the separators and picks out the submenu.
  for (QAction* action : menu.actions())
  {
    separators += action->isSeparator() ? 1 : 0;
    if (action->menu())
      more = action->menu();
  }
  EXPECT_EQ(separators, 1);
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->title(), QString("More"));
  // Refilling does not pile up entries, shown or left behind.
  const int count = menu.actions().size();
  menu.Fill();
  // Objects given to deleteLater() stay children of the menu until their deferred delete event is
  // handled, and no event loop runs here. Sending these events by hand, with null meaning every
  // receiver, keeps objects already due for deletion out of the count below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The reference count is taken after a refill, not after the first fill, so both numbers
  // describe the same state: refilled and cleared of deferred deletions.
  const int children = menu.findChildren<QObject*>().size();
  menu.Fill();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(menu.actions().size(), count);
  EXPECT_EQ(menu.findChildren<QObject*>().size(), children);
}

TEST_F(CustomizationLoadTest, LabelMarkersAreSplitOnce)
{
  struct Row
  {
    // Each row gives a raw label and the text and flags expected from it. Only one marker is taken
    // from the front: "~!.Both" becomes disabled with the text "!.Both" and is not checked. A lone
    // "!" is no marker and stays as text, while "!." is one and leaves an empty text.
    const wchar_t* label;
    const wchar_t* text;
    bool disabled;
    bool checked;
  } rows[] = {{L"~Arc", L"Arc", true, false},   {L"!.Circle", L"Circle", false, true}, {L"!.", L"", false, true},
              {L"~", L"", true, false},         {L"~!.Both", L"!.Both", true, false},  {L"!", L"!", false, false},
              {L"Plain", L"Plain", false, false}, {L"", L"", false, false}};
  for (const Row& row : rows)
  {
    CKrString text;
    // Both flags start as true, so a row that expects false, such as "Plain", passes only if the
    // function writes the flag itself.
    bool disabled = true, checked = true;
    CKrUIMenuItemImpl::SplitMenuModifiers(row.label, text, disabled, checked);
    // The label is added to the message because all rows share these lines; without it a failure
    // would not tell which row it came from.
    EXPECT_EQ(text, CKrString(row.text)) << QString::fromWCharArray(row.label).toStdString();
    EXPECT_EQ(disabled, row.disabled) << QString::fromWCharArray(row.label).toStdString();
    EXPECT_EQ(checked, row.checked) << QString::fromWCharArray(row.label).toStdString();
  }
}

TEST_F(CustomizationLoadTest, MenuEntryAndShortcutSendTheMacroThroughTheCommandEntry)
{
  // The shortcuts are looked up below as children of the main window's widget, so the window is
  // made before loading.
  makeMainWindow();
  openDrawing();
  load();
  CKrMenuImpl menu(drawMenu());
  menu.Fill();
  QAction* line = MenuEntry(menu, "Line");
  ASSERT_NE(line, nullptr);
  line->trigger();
  // The size is asserted first because the next lines index into the list.
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_FALSE(sent()[0].plainParser);
  EXPECT_EQ(sent()[0].document, &drawing);
  // The macro arrives whole, with its leading ^C^C; nothing is cut off before the command entry.
  EXPECT_EQ(sent()[0].text, QString("^C^C_LINE"));

  // The shortcut's object name is its key text, which makes it findable without knowing which
  // definition it belongs to.
  QShortcut* shortcut = frame.widget->findChild<QShortcut*>("Ctrl+K");
  ASSERT_NE(shortcut, nullptr);
  EXPECT_TRUE(shortcut->isEnabled());
  // Emitting the signal directly takes the place of a key press, which would need a shown window
  // with the focus.
  emit shortcut->activated();
  ASSERT_EQ(sent().size(), 2u);
  EXPECT_EQ(sent()[1].text, QString("^C^C_CIRCLE"));

  // Without a drawing a definition that needs one sends nothing.
  uiHub.documents.active = nullptr;
  // The menu is not refilled after the drawing is gone, so its entry still dates from when one was
  // open. The need for a drawing therefore has to be checked at the moment of sending. Neither the
  // shortcut nor the entry may add to the two commands already recorded.
  emit shortcut->activated();
  line->trigger();
  EXPECT_EQ(sent().size(), 2u);
}

TEST_F(CustomizationLoadTest, SwitchedWorkspaceIsKeptOverARestart)
{
  load();
  // The profile was set to "Two" in SetUp() and is not set again, so finding "One" after the
  // second load proves that this switch was kept.
  root->SetCurrentWorkspace(root->GetWorkspaceImpl(L"One"));
  EXPECT_TRUE(root->SaveXMLFile());
  // Clearing and loading again stands in for a restart. Pointers to groups and workspaces taken
  // before this call must not be used after it, so the test looks them up again by name.
  root->ClearInterface();
  EXPECT_EQ(root->GetCurrentWorkspace(), nullptr);
  EXPECT_EQ(root->GetBaseGroup(), nullptr);
  load();
  ASSERT_NE(root->GetCurrentWorkspace(), nullptr);
  EXPECT_EQ(root->GetCurrentWorkspace()->GetName(), CKrString(L"One"));
  // "Two" still has the hidden status bar and two toolbars it was first loaded with, so saving
  // while "One" was current did not write the state of one workspace into the other.
  EXPECT_FALSE(root->GetWorkspaceImpl(L"Two")->GetStatusBarVisible());
  EXPECT_EQ(root->GetWorkspaceImpl(L"Two")->GetToolbars()->GetCount(), 2u);
}

TEST_F(CustomizationLoadTest, MainFileWrittenBackEqualsWhatWasRead)
{
  load();
  EXPECT_TRUE(root->SaveXMLFile());
  QString where;
  // The parsed elements are compared, so differences in layout alone are not the subject here; the
  // position of a mismatch is put into the message.
  EXPECT_TRUE(SameXml(ReadXmlRoot(fixture("main.xml")), ReadXmlRoot(mainFile), &where)) << where.toStdString();
  // The saved file begins with the declaration and the warning, and the
  // definitions come last in the group.
  QFile file(mainFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // The declaration and the comment stand before the root element, where the comparison from the
  // root cannot see them, so the raw text is checked.
  EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Warning! -->"));
  EXPECT_EQ(ReadXmlRoot(mainFile).firstChildElement("group").lastChildElement().tagName(), QString("definitions"));
  // The workspace keeps its reference to the group that is not loaded.
  const QDomElement one = ReadXmlRoot(workspaceFolder + "/one.xml");
  // Only two of these three references give a menu when "One" is loaded. The unresolved one keeps
  // its place in the middle, at index 1, so saving neither drops nor moves it.
  EXPECT_EQ(one.elementsByTagName("menu").count(), 3);
  EXPECT_EQ(one.elementsByTagName("menu").at(1).toElement().attribute("group_id"),
            QString("{33333333-0000-4000-8000-000000000000}"));
}

TEST_F(CustomizationLoadTest, WithoutWorkspaceFilesOneClassicDefaultWorkspaceStands)
{
  QFile::remove(workspaceFolder + "/one.xml");
  QFile::remove(workspaceFolder + "/two.xml");
  load();
  ASSERT_EQ(root->Workspaces().size(), 1u);
  // The profile still asks for "Two", which no longer exists; the built-in workspace becomes
  // current instead of leaving none.
  EXPECT_EQ(root->GetCurrentWorkspace()->GetName(), CKrString(L"Classic Default"));
  EXPECT_TRUE(root->GetCurrentWorkspace()->GetFileName().isEmpty());
  EXPECT_TRUE(root->SaveXMLFile());
  EXPECT_TRUE(QDir(workspaceFolder).entryList({"*.xml"}).isEmpty());
}

TEST_F(CustomizationLoadTest, StartUpMenuLoadsAsTheStartUpWorkspace)
{
  const QString folder = home() + "/app/Default Files/StartupMenu/en";
  QDir().mkpath(folder);
  // The start-up menu has to be in the application's folder before load() runs, since that is when
  // it is read.
  QFile::copy(fixture("startup.xml"), folder + "/menu.xml");
  load();
  ASSERT_NE(root->GetStartUpWorkspace(), nullptr);
  EXPECT_EQ(root->GetStartUpWorkspace()->GetName(), CKrString(L"StartUP"));
  EXPECT_EQ(root->GetStartUpWorkspace()->GetMenus()->GetCount(), 1u);
  // Before a layout is chosen the visible menus are the start-up ones.
  EXPECT_EQ(root->GetVisibleMenuCollection(), root->GetStartUpWorkspace()->GetMenus());
  // GetLayoutState() returns a reference, so this assignment changes the root's own state, and the
  // visible menus switch from the start-up workspace to the current one.
  root->GetLayoutState() = 1;
  EXPECT_EQ(root->GetVisibleMenuCollection(), root->GetCurrentWorkspace()->GetMenus());
  // A definition of the start-up group needs no drawing.
  auto* startup = root->GetStartUpGroupImpl();
  EXPECT_FALSE(startup->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_NEW")->IsDocumentRequired());
  EXPECT_TRUE(root->GetBaseGroupImpl()->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_LINE")->IsDocumentRequired());
}

namespace
{
// Copies a folder with all its subfolders. The target folder is made first because QFile::copy()
// creates no folders; it also does not overwrite, so a file already at the target stays as it is.
void copyTree(const QString& from, const QString& to)
{
  QDir().mkpath(to);
  // Leaving out "." and ".." is essential: with "." in the list the function would call itself on
  // the same folder without end.
  for (const QFileInfo& info : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
  {
    if (info.isDir())
      copyTree(info.filePath(), to + "/" + info.fileName());
    else
      QFile::copy(info.filePath(), to + "/" + info.fileName());
  }
}
} // namespace

TEST_F(CustomizationLoadTest, FirstStartGivesTheUserTheShippedDefaults)
{
  copyTree(QStringLiteral(OMBREL_SOURCE_DIR "/NERITHQT/defaultfiles/Default Files"), home() + "/app/Default Files");
  setProgramVersion("1.0.0");
  // A new profile with the default file locations: the shipped UI and
  // workspace folders are copied into the user's configuration folder.
  CKrProfileImpl* fresh = addProfile(L"Fresh");
  manager->ProfileSetCurrent(fresh);
  // The new profile must be current and its paths built before loading. The path of the menu file
  // is therefore known here, while the file itself is only required to exist after load().
  fresh->GetSystemFilesImpl()->BuildPaths();
  const QString menuFile = fresh->GetSystemFilesImpl()->GetMenuFile().toQString();
  ASSERT_FALSE(menuFile.isEmpty());
  load();
  EXPECT_TRUE(QFile::exists(menuFile));
  // completeBaseName() drops just the last suffix, so "a.b.xml" gives "a.b", and the two backups
  // are expected beside the file under that stem.
  const QString stem = QFileInfo(menuFile).absolutePath() + "/" + QFileInfo(menuFile).completeBaseName();
  EXPECT_TRUE(QFile::exists(stem + ".bak"));
  EXPECT_TRUE(QFile::exists(stem + ".original"));
  ASSERT_NE(root->GetBaseGroupImpl(), nullptr);
  EXPECT_EQ(root->GetBaseGroupImpl()->GetMenusImpl()->GetCount(), 11u);
  EXPECT_EQ(root->GetBaseGroupImpl()->GetToolbarsImpl()->GetCount(), 7u);
  EXPECT_EQ(root->Workspaces().size(), 2u);
  // The workspaces are the user's copies of the shipped ones, with their backups.
  const QString userWorkspaces = configFolder() + "/" + manager->GetUserVersion().toQString() + "/Workspace";
  for (const char* name : {"Drafting", "Minimal"})
  {
    CKrUIWorkspaceImpl* workspace = root->GetWorkspaceImpl(CKrString(name));
    ASSERT_NE(workspace, nullptr) << name;
    EXPECT_EQ(workspace->GetMenus()->GetCount(), 11u) << name;
    const QFileInfo file(workspace->GetFileName().toQString());
    EXPECT_EQ(file.absolutePath(), userWorkspaces) << name;
    EXPECT_TRUE(QFile::exists(file.absolutePath() + "/" + file.completeBaseName() + ".bak")) << name;
    EXPECT_TRUE(QFile::exists(file.absolutePath() + "/" + file.completeBaseName() + ".original")) << name;
  }
  EXPECT_TRUE(menuFile.startsWith(configFolder())) << menuFile.toStdString();
  ASSERT_NE(root->GetStartUpGroup(), nullptr);

  // A right click's menus: with nothing selected, with a selection, inside a command.
  const struct
  {
    CKrUI::_MenuType type;
    const wchar_t* command;
    // The expected names in order, so a missing, additional or swapped entry fails the comparison.
    QStringList entries;
  } rightClicks[] = {
      {CKrUI::kMenuDefault, L"", {"Repeat", "", "Undo", "Redo", "", "Pan", "Zoom Window", "Zoom Extents", "",
                                  "Drafting Settings...", "Options..."}},
      {CKrUI::kMenuEditDefault, L"", {"Repeat", "", "Erase", "Move", "Copy", "Rotate", "Scale", "Mirror", "",
                                      "Undo", "Pan", "Zoom Extents"}},
      {CKrUI::kMenuCommandDefault, L"LINE", {"Enter", "Cancel", "", "Pan", "Zoom Window", "Zoom Extents"}},
  };
  for (const auto& click : rightClicks)
  {
    // The caller owns the menu it gets, and the unique_ptr deletes it at the end of each pass. The
    // object list is empty in all three cases, so the selection case is told apart by the menu
    // type alone.
    std::unique_ptr<CKrUIMenuItemImpl> menu(
        root->CreateContextMenu(click.type, CKrString(), CKrString(click.command), OdArray<OdDbObjectId>()));
    ASSERT_NE(menu, nullptr) << int(click.type);
    QStringList names;
    CKrUIMenuItemCollectionImpl* children = menu->GetChildrenImpl();
    for (unsigned i = 0; i < children->GetCount(); ++i)
      names << children->GetItemImpl(i)->GetName().toQString();
    EXPECT_EQ(names, click.entries) << int(click.type);
  }
}

TEST_F(CustomizationLoadTest, MenuBarHoldsTheWorkspaceMenusOnceEachEvenWhenNamesRepeat)
{
  // "One" is used because it shows two menus, one of them from the partial file, which the
  // repeated name needs.
  profile->SetCurrentWorkspace(L"One");
  load();
  root->GetLayoutState() = 1;
  // The partial file's menu takes the name of the main file's menu.
  root->GetGroupImpl(L"EXTRA")->GetMenusImpl()->GetItemImpl(0)->SetName(L"~&Draw");
  QMenuBar bar;
  // Building twice into the same bar has to replace the first result: two titles are expected
  // below, not four.
  EXPECT_TRUE(root->CreateMenu(&bar));
  EXPECT_TRUE(root->CreateMenu(&bar));
  QStringList titles;
  for (QAction* action : bar.actions())
    titles << action->text();
  // Equal titles must not be merged, since they belong to different menus; the "~" is cut from the
  // second title and only its effect remains.
  EXPECT_EQ(titles, QStringList({"&Draw", "&Draw"}));
  // The disabled marker disables the whole menu; a menu fills itself when it opens.
  ASSERT_EQ(bar.actions().size(), 2);
  EXPECT_TRUE(bar.actions()[0]->menu()->isEnabled());
  EXPECT_FALSE(bar.actions()[1]->menu()->isEnabled());
  QMenu* draw = bar.actions()[0]->menu();
  // Until it is opened, a menu holds a single placeholder entry.
  ASSERT_EQ(draw->actions().size(), 1);
  EXPECT_EQ(draw->actions()[0]->text(), QString("DummyEntry"));
  // Emitting the signal triggers the filling without showing the menu on a screen; the real
  // entries then take the placeholder's place.
  emit draw->aboutToShow();
  EXPECT_NE(MenuEntry(*draw, "Line"), nullptr);
  EXPECT_EQ(MenuEntry(*draw, "DummyEntry"), nullptr);
  QMenuBar none;
  // With no current workspace there are no menus to take, and CreateMenu() reports this by
  // returning false.
  root->SetCurrentWorkspace(nullptr);
  EXPECT_FALSE(root->CreateMenu(&none));
}

namespace
{
// Counts finished reloads and ignores every other notification.
class ReloadReactor : public CKrUIReactor
{
public:
  void OnToolbarItemCreated(const CKrUIToolbarItem*) override {}
  void OnItemDefinitionCreated(const CKrUIItemDefinition*) override {}
  void OnMenuItemCreated(const CKrUIMenuItem*) override {}
  void OnToolbarItemAboutToDestroy(const CKrUIToolbarItem*) override {}
  void OnItemDefinitionAboutToDestroy(const CKrUIItemDefinition*) override {}
  void OnMenuItemAboutToDestroy(const CKrUIMenuItem*) override {}
  void OnToolbarVisibilityChanged(const CKrUIToolbarItem*, bool) override {}
  void OnToolbarWidgetCreated(const CKrUIToolbarItem*, QToolBar*) override {}
  void OnSubMenuAboutToShow(CKrUIMenuItem*) override {}
  void OnInterfaceReloaded() override { ++reloads; }
  int reloads = 0;
};
} // namespace

TEST_F(CustomizationLoadTest, SeveralUpdateRequestsGiveOneReload)
{
  makeMainWindow();
  load();
  ReloadReactor reactor;
  root->AddUIReactor(&reactor);
  // Update() only marks a reload as pending, and a second request, even with the other argument,
  // joins the first. The work is done in DoUpdate(), and a further DoUpdate() with nothing pending
  // does not notify again.
  root->Update(true);
  root->Update(false);
  EXPECT_TRUE(root->IsReloadPending());
  root->DoUpdate();
  root->DoUpdate();
  EXPECT_EQ(reactor.reloads, 1);
  EXPECT_FALSE(root->IsReloadPending());
  EXPECT_TRUE(root->IsUpdateDone());
  ASSERT_NE(root->GetBaseGroupImpl(), nullptr);
  EXPECT_EQ(root->GetCurrentWorkspace()->GetName(), CKrString(L"Two"));
  // The reactor lives on the stack, so it is taken off the root before it goes out of scope.
  root->RemoveUIReactor(&reactor);
}

// Every command string of the shipped defaults names a command the program
// registers, and every entry of their menus, context menus and toolbars has
// a definition.
TEST(ShippedCustomization, EveryDefinitionSendsARegisteredCommand)
{
  const OdString bin = OdString::fromUtf8(std::string(OMBREL_STAGE_DIR) + "/bin");
  // The loader needs the folder in its search list before it can find the module by its bare name.
  odrxAddModuleFolder(bin);
  OdRxModulePtr commands = odrxDynamicLinker()->loadApp(OdString(L"KRCommands"), true);
  ASSERT_FALSE(commands.isNull());
  // The options commands are registered by this call and not by the module, so both are needed
  // before names are looked up.
  KrInstallOptionsCommands();
  const QString defaults = QStringLiteral(OMBREL_SOURCE_DIR "/NERITHQT/defaultfiles/Default Files/");
  int checked = 0;
  for (const char* file : {"UI/en/application.xml", "StartupMenu/en/menu.xml"})
  {
    const QDomElement root = ReadXmlRoot(defaults + file);
    const QDomNodeList definitions = root.elementsByTagName("definition");
    EXPECT_GT(definitions.count(), 0) << file;
    // The set is made anew for each file, so a menu or toolbar entry has to find its definition in
    // its own file.
    QSet<QString> ids;
    for (int i = 0; i < definitions.count(); ++i)
    {
      const QDomElement definition = definitions.at(i).toElement();
      // The id is recorded before any of the skips below, because an entry may refer to a
      // definition that sends no command.
      ids.insert(definition.attribute("id"));
      QString macro = definition.attribute("command");
      if (macro.isEmpty())
      {
        // Only the expanding lists, the repeat entry and the toolbar's controls carry no command.
        EXPECT_TRUE(definition.attribute("id").startsWith("menu_") || definition.attribute("id") == "ID_REPEAT" ||
                    definition.attribute("id").endsWith("_CONTROL") || definition.attribute("id").startsWith("control_"))
            << definition.attribute("id").toStdString();
        continue;
      }
      // Each pass removes one two-character "^C". "^C^C_LINE" becomes "_LINE" here, and the next
      // loop takes off the underscore, leaving "LINE" for the lookup.
      while (macro.startsWith("^C"))
        macro.remove(0, 2);
      // Enter and Cancel are control tokens alone.
      if (macro.isEmpty() || macro == ";")
        continue;
      while (!macro.isEmpty() && QString("'_.").contains(macro[0]))
        macro.remove(0, 1);
      // Only the part before the first space is the command name; what follows is input for the
      // command. A macro without a space is taken whole.
      const QString name = macro.section(' ', 0, 0);
      // The programming interface's module, which needs the whole program,
      // registers these; the menus test under X finds them registered.
      if (QStringList{"ADDINS", "APIHELP", "INSPECTOR", "PREMIUMHELP"}.contains(name))
        continue;
      EXPECT_FALSE(odedRegCmds()->lookupCmd(OdString(name.toStdWString().c_str()), OdEdCommandStack::kGlobalNames).isNull())
          << file << ": " << definition.attribute("id").toStdString() << " sends " << name.toStdString();
      ++checked;
    }
    for (const char* tag : {"menu", "toolbar"})
    {
      const QDomNodeList entries = root.elementsByTagName(tag);
      for (int i = 0; i < entries.count(); ++i)
      {
        const QString ref = entries.at(i).toElement().attribute("definition_ref");
        // An entry without the attribute gives an empty string and is accepted; only a reference
        // that is present must match. This runs after all definitions are read, so their order in
        // the file does not matter.
        EXPECT_TRUE(ref.isEmpty() || ids.contains(ref)) << file << ": " << tag << " entry " << ref.toStdString();
      }
    }
  }
  // Guards against an empty pass: if the skips above swallowed nearly everything, the lookups
  // would prove nothing. Only names that were really looked up are counted, over both files
  // together.
  EXPECT_GT(checked, 30);
  KrUninstallOptionsCommands();
  // Cleaning up runs against the order of setting up. The smart pointer must give up its reference
  // before the module is unloaded, or it would still point into the module afterwards.
  commands.release();
  odrxDynamicLinker()->unloadModule(OdString(L"KRCommands"));
  odrxRemoveModuleFolder(bin);
}
