// The import of CUI files and CUIX archives: a CUI file's group and
// workspace, an archive built here with QuaZip over a restart, archive
// entries, workspace names and partial files that try to leave their
// folders, damaged archives, files that an import must leave alone, the
// group walk's rules, the icon mapping and the character-format helper.
#include "CustomizationFixture.h"

#include "../support/HubFixture.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIWorkspaceImpl.h"
#include "profiles/KrProfileManagerImpl.h"
#include "settings/KrSettingsImpl.h"

#include <kernel/KrUtils.h>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace
{
// One group with definitions, a main menu that references a sub-menu, a
// context menu, two toolbars (one opened by a flyout of the other by alias),
// a shortcut, and a workspace that shows the menu and the first toolbar.
const char* const kToolsCui = R"(<?xml version="1.0" encoding="utf-8"?>
<CustomizationFile xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <MenuGroup Name="Tools">
    <MacroGroup Name="Tools">
      <MenuMacro UID="MM_LINE">
        <Macro type="Any"><Name>Line</Name><Command>^C^C_line </Command><HelpString>Draws lines</HelpString></Macro>
        <SmallImage Name="RCDATA_16_LINE"/>
        <LargeImage Name="RCDATA_32_LINE"/>
      </MenuMacro>
      <MenuMacro UID="MM_MOVE"><Macro type="Any"><Name>Move</Name><Command>^C^C_move</Command></Macro></MenuMacro>
      <MenuMacro UID="MM_ERASE"><Macro type="Any"><Name>Erase</Name><Command>^C^C_erase</Command></Macro></MenuMacro>
    </MacroGroup>
    <MenuRoot>
      <PopMenuRoot>
        <PopMenu UID="PM_TOOLS">
          <Alias>POP1</Alias><Alias>TOOLSMENU</Alias>
          <Name>&amp;Tools</Name>
          <PopMenuItem UID="PI_LINE"><NameRef>Line</NameRef><MacroRef MenuMacroID="MM_LINE"/></PopMenuItem>
          <PopMenuItem UID="PI_SEP" IsSeparator="true"/>
          <PopMenuRef UID="PR_MORE" pUID="PM_MORE"/>
          <PopMenuItem UID="PI_LOST"><NameRef>Lost</NameRef><MacroRef MenuMacroID="MM_NONE"/></PopMenuItem>
        </PopMenu>
        <PopMenu UID="PM_MORE">
          <Name>More</Name>
          <PopMenuItem UID="PI_MOVE"><NameRef>Move</NameRef><MacroRef MenuMacroID="MM_MOVE"/></PopMenuItem>
        </PopMenu>
        <PopMenu UID="PM_EDIT">
          <Alias>POP500</Alias><Alias>GRIPS</Alias>
          <Name>Edit</Name>
          <PopMenuItem UID="PI_ERASE"><NameRef>Erase</NameRef><MacroRef MenuMacroID="MM_ERASE"/></PopMenuItem>
        </PopMenu>
      </PopMenuRoot>
      <ToolbarRoot>
        <Toolbar UID="TB_DRAW">
          <Alias>DRAWBAR</Alias><Name>Draw</Name>
          <ToolbarButton UID="TBB_LINE"><Name>Line</Name><MacroRef MenuMacroID="MM_LINE"/></ToolbarButton>
          <ToolbarFlyout UID="TBF_MODIFY" pTargetAlias="MODIFYBAR"><Name>Modify</Name></ToolbarFlyout>
        </Toolbar>
        <Toolbar UID="TB_MODIFY">
          <Alias>MODIFYBAR</Alias><Name>Modify</Name>
          <ToolbarButton UID="TBB_MOVE"><Name>Move</Name><MacroRef MenuMacroID="MM_MOVE"/></ToolbarButton>
        </Toolbar>
      </ToolbarRoot>
      <AcceleratorRoot>
        <MenuAccelerator UID="AC_LINE">
          <Accelerator><KeyCombo accKeys="Ctrl" AccelChar="L"/><MenuItem><MacroRef MenuMacroID="MM_LINE"/></MenuItem></Accelerator>
        </MenuAccelerator>
      </AcceleratorRoot>
    </MenuRoot>
  </MenuGroup>
  <Workspaces>
    <Workspace>
      <Name>Drafting</Name>
      <WSPopRoot><WSPop MenuGroup="Tools" pUID="PM_TOOLS"/></WSPopRoot>
      <WSToolbarRoot><WSToolbar MenuGroup="Tools" pUID="TB_DRAW"/></WSToolbarRoot>
    </Workspace>
  </Workspaces>
</CustomizationFile>
)";

// A group of its own name with one definition.
QByteArray groupCui(const QString& name, const QString& macro)
{
  // The two-argument arg fills both marks in one pass, so a percent mark inside the name is not
  // replaced again. The second value serves as UID, name and command at once: groupCui("First",
  // "MM_A") gives a group "First" whose one definition is found by the id MM_A. Neither value is
  // escaped, so callers pass text that is valid in XML as it stands.
  return QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<CustomizationFile>
  <MenuGroup Name="%1">
    <MacroGroup><MenuMacro UID="%2"><Macro><Name>%2</Name><Command>%2</Command></Macro></MenuMacro></MacroGroup>
  </MenuGroup>
</CustomizationFile>
)")
      .arg(name, macro)
      .toUtf8();
}

// Workspaces of the given names over the menu of the group "Tools", and partial files.
QByteArray workspacesCui(const QStringList& names, const QStringList& partials = QStringList())
{
  // The text has no MenuGroup, so such a file brings workspaces and partial files but no group.
  // The menu that each workspace refers to is there only if a group "Tools" was loaded from
  // another file.
  QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CustomizationFile>\n<CommonItems>");
  // Paths and names are escaped, so a character such as & in them would not break the XML and turn
  // a test of names into one of parse errors.
  for (const QString& partial : partials)
    text += QStringLiteral("<PartialMenuFile>%1</PartialMenuFile>").arg(partial.toHtmlEscaped());
  text += QStringLiteral("</CommonItems>\n<Workspaces>");
  for (const QString& name : names)
    text += QStringLiteral("<Workspace><Name>%1</Name><WSPopRoot><WSPop MenuGroup=\"Tools\" pUID=\"PM_TOOLS\"/>"
                           "</WSPopRoot></Workspace>")
                .arg(name.toHtmlEscaped());
  text += QStringLiteral("</Workspaces>\n</CustomizationFile>\n");
  return text.toUtf8();
}

// The CUI root file of an archive: the archive's group again, and its workspace.
QByteArray workspaceRootCui()
{
  // The cut starts at the first MacroGroup and ends just before the closing MenuGroup tag, so an
  // empty but well-formed MenuGroup "Tools" stays in front of the workspaces. The menu and toolbar
  // that the workspace names have to come from the archive's other CUI file.
  QByteArray text(kToolsCui);
  const int from = text.indexOf("<MacroGroup");
  const int to = text.indexOf("</MenuGroup>");
  return text.remove(from, to - from);
}

// A vector rather than a map, since the order of the entries in the archive matters to some tests.
typedef std::vector<std::pair<QString, QByteArray>> Entries;

// The ASSERT macros need a function that returns void, and they leave only this function: after a
// failure here the calling test goes on with the failure recorded.
void writeZip(const QString& path, const Entries& entries)
{
  QuaZip zip(path);
  ASSERT_TRUE(zip.open(QuaZip::mdCreate)) << path.toStdString();
  for (const auto& entry : entries)
  {
    // The entry name goes into the archive as given, with no cleaning, which lets a test store
    // names with ".." or absolute paths. One entry must be closed before the next is opened on the
    // same QuaZip.
    QuaZipFile file(&zip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first)));
    file.write(entry.second);
    file.close();
    // Closing finishes the entry, so its error code is complete only afterwards. The same holds
    // for the archive below, whose central directory is written by its close.
    ASSERT_EQ(UNZ_OK, file.getZipError());
  }
  zip.close();
  ASSERT_EQ(UNZ_OK, zip.getZipError());
}

// Creates missing parent folders and replaces an existing file. The file is flushed and closed
// when the local QFile goes out of scope, so callers can read it right after the call.
void writeFile(const QString& path, const QByteArray& data)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(data);
}

QByteArray readFile(const QString& path)
{
  // The marker text keeps a file that cannot be opened apart from an empty one when contents are
  // compared.
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file below the folder, with its content.
std::map<QString, QByteArray> snapshot(const QString& folder)
{
  // The map is sorted by path, so two snapshots compare equal whatever order the iterator
  // delivers. A difference shows a file that was added, removed or changed; an empty folder that
  // was added goes unnoticed, since only files are listed.
  std::map<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
  {
    const QString path = it.next();
    files[path] = readFile(path);
  }
  return files;
}

QStringList names(CKrUIMenuItemCollectionImpl* menus)
{
  // Names come in the order of the collection, so comparing with a list checks count and order
  // together. An empty collection gives an empty list.
  QStringList list;
  for (unsigned i = 0; i < menus->GetCount(); ++i)
    list << menus->GetItemImpl(i)->GetName().toQString();
  return list;
}

// Sets up a user folder with a minimal main file, a folder outside it with a sentinel file, and a
// main window. SetUp does not call load(): each test does so itself, which leaves it time to
// replace the main file, put an archive in place or take the main window away first.
class CustomizationCuiTest : public CustomizationFixture
{
protected:
  void SetUp() override
  {
    // The base class goes first, because the lines below already use the user folder and the home
    // folder.
    CustomizationFixture::SetUp();
    mainFile = userFolder + "/main.xml";
    writeFile(mainFile, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui><group name=\"BASE\" "
                        "id=\"{22222222-0000-4000-8000-000000000000}\"/></ui>\n");
    useMainFile(mainFile);
    outside = home() + "/outside";
    sentinel = outside + "/sentinel.xml";
    writeFile(sentinel, "sentinel");
    makeMainWindow();
  }

  // What the hub does at exit and at the next start.
  void restart()
  {
    // Saving must come before clearing, since load() can bring back only what is in the files. If
    // the save fails, the ASSERT returns and the interface stays as it was.
    ASSERT_TRUE(root->SaveXMLFile());
    root->ClearInterface();
    load();
  }

  // Three entries: the CUI file with the group, a text file that the import has to pass over, and
  // the root file with the workspace. Only the first has the definitions and menus, so the group's
  // content must come from there.
  QString toolsArchive(const QString& name = QStringLiteral("tools.cuix"))
  {
    const QString path = userFolder + "/" + name;
    writeZip(path, {{"tools.cui", kToolsCui}, {"readme.txt", "not read"}, {"WorkspaceRoot.cui", workspaceRootCui()}});
    return path;
  }

  // Tests call this both right after an import and after restart(), so each check has to hold for
  // the group as imported and as read back from its XML file.
  void expectToolsGroup()
  {
    CKrUIGroupImpl* group = root->GetGroupImpl(L"Tools");
    ASSERT_NE(nullptr, group);
    CKrUIItemDefinitionImpl* line = group->GetUIItemDefinitionsImpl()->FindItemImpl(L"MM_LINE");
    ASSERT_NE(nullptr, line);
    // The import keeps the command as it stands; the group file reads it trimmed.
    EXPECT_EQ(QString("^C^C_line"), line->GetCommand().toQString().trimmed());
    EXPECT_EQ(QString("Draws lines"), line->GetDescription().toQString());
    // MM_LINE, MM_MOVE and MM_ERASE; a definition taken in twice or lost at the restart would
    // change the count.
    EXPECT_EQ(3u, group->GetUIItemDefinitionsImpl()->GetCount());

    // The main menu with its entries; the referenced sub-menu is filled in; an
    // entry without a definition is dropped.
    ASSERT_EQ(1u, group->GetMenusImpl()->GetCount());
    // Of the three pop-up menus in the text one is left here: PM_MORE became a sub-menu of
    // PM_TOOLS, and PM_EDIT went to the context menus. PM_TOOLS has four entries, and without
    // PI_LOST, whose macro id MM_NONE has no definition, three remain.
    CKrUIMenuItemImpl* tools = group->GetMenusImpl()->GetItemImpl(0);
    EXPECT_EQ(QString("&Tools"), tools->GetName().toQString());
    ASSERT_EQ(3u, tools->GetChildrenImpl()->GetCount());
    // The pointers are compared, not the texts: the menu entry has to refer to the very definition
    // object of the group's collection.
    EXPECT_EQ(line, tools->GetChildrenImpl()->GetItemImpl(0)->GetDefinitionImpl());
    EXPECT_TRUE(tools->GetChildrenImpl()->GetItemImpl(1)->IsSeparator());
    CKrUIMenuItemImpl* more = tools->GetChildrenImpl()->GetItemImpl(2);
    EXPECT_EQ(QString("More"), more->GetName().toQString());
    ASSERT_EQ(1u, more->GetChildrenImpl()->GetCount());
    EXPECT_EQ(QString("Move"), more->GetChildrenImpl()->GetItemImpl(0)->GetName().toQString());
    // The menu has two aliases. This looks up the second one, so keeping only POP1 would not be
    // enough.
    EXPECT_EQ(tools, group->ResolveAlias(L"TOOLSMENU"));

    // The alias POP500 lies just above the range of main menus, which ends at POP499, and GRIPS is
    // no main menu alias at all, so the menu counts as a context menu.
    EXPECT_EQ(QStringList{"Edit"}, names(group->GetContextMenusImpl()));

    ASSERT_EQ(2u, group->GetToolbarsImpl()->GetCount());
    CKrUIToolbarItemImpl* draw = group->GetToolbarsImpl()->GetItemImpl(0);
    CKrUIToolbarItemImpl* modify = group->GetToolbarsImpl()->GetItemImpl(1);
    EXPECT_EQ(QString("Draw"), draw->GetName().toQString());
    ASSERT_EQ(2u, draw->GetChildrenImpl()->GetCount());
    CKrUIToolbarItemImpl* flyout = draw->GetChildrenImpl()->GetItemImpl(1);
    EXPECT_EQ(CKrUI::kToolbarFlyout, flyout->GetType());
    // The flyout names its target as MODIFYBAR, and that toolbar stands after it in the text, so
    // the alias points forward. After the import the flyout holds the toolbar's UID in place of
    // the alias.
    EXPECT_EQ(modify->GetUID(), flyout->GetFlyoutID());

    ASSERT_EQ(1u, group->GetAcceleratorsImpl()->GetCount());
  }

  // The workspace names its parts by group and UID, so this passes only if the group "Tools" is
  // loaded too. Only the first toolbar is expected: Modify belongs to the group but is not listed
  // in the workspace.
  void expectDraftingWorkspace()
  {
    CKrUIWorkspaceImpl* workspace = root->GetWorkspaceImpl(L"Drafting");
    ASSERT_NE(nullptr, workspace);
    // The stored file name has native separators, so the expected path is converted before
    // comparing.
    EXPECT_EQ(QDir::toNativeSeparators(workspaceFolder + "/Drafting.xml"), workspace->GetFileName().toQString());
    EXPECT_EQ(QStringList{"&Tools"}, names(workspace->GetMenusImpl()));
    ASSERT_EQ(1u, workspace->GetToolbarsImpl()->GetCount());
    EXPECT_EQ(QString("Draw"), workspace->GetToolbarsImpl()->GetItemImpl(0)->GetName().toQString());
  }

  // The main file of the interface, written in SetUp before any load and holding just the group
  // BASE. A test that needs another content overwrites it before load().
  QString mainFile;
  // A folder under the home folder but not under the user folder. Imports must leave its content
  // as it is, which tests check by comparing snapshots.
  QString outside;
  // Full path of a file in that folder whose content is the word "sentinel"; any other content
  // means that an import wrote through to it.
  QString sentinel;
};

TEST_F(CustomizationCuiTest, CuiFileImportsItsGroupAndWorkspaceAndBothSurviveARestart)
{
  load();
  const QString cui = userFolder + "/tools.cui";
  writeFile(cui, kToolsCui);
  // The second argument marks the imported groups as base groups; with false the group must answer
  // no to IsBaseGroup().
  ASSERT_TRUE(root->LoadCUIFile(CKrString(cui), false));
  expectToolsGroup();
  expectDraftingWorkspace();
  EXPECT_FALSE(root->GetGroupImpl(L"Tools")->IsBaseGroup());
  // Here the trailing blank of the command is still expected. This check must stand before the
  // restart, as the shared check reads the command trimmed.
  EXPECT_EQ(QString("^C^C_line "),
            root->GetGroupImpl(L"Tools")->GetUIItemDefinitionsImpl()->FindItemImpl(L"MM_LINE")->GetCommand().toQString());

  restart();
  expectToolsGroup();
  expectDraftingWorkspace();
  EXPECT_TRUE(QFile::exists(userFolder + "/tools.xml"));
}

TEST_F(CustomizationCuiTest, BaseGroupFlagMarksTheImportedGroups)
{
  load();
  const QString cui = userFolder + "/tools.cui";
  writeFile(cui, kToolsCui);
  ASSERT_TRUE(root->LoadCUIFile(CKrString(cui), true));
  ASSERT_NE(nullptr, root->GetGroupImpl(L"Tools"));
  EXPECT_TRUE(root->GetGroupImpl(L"Tools")->IsBaseGroup());
}

TEST_F(CustomizationCuiTest, ArchiveNamedAsPartialFileGivesItsGroupAndWorkspaceOverARestart)
{
  // The archive has to be in the user folder before load(), because load() reads the list of
  // partial files and imports the archive on the way.
  const QString archive = toolsArchive();
  // Replaces the main file from SetUp. The archive is named without a folder, so it has to be
  // found beside the main file.
  writeFile(mainFile, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui><partial_file_list>"
                                     "<partial_file file_name=\"tools.cuix\"/></partial_file_list><group "
                                     "name=\"BASE\" id=\"{22222222-0000-4000-8000-000000000000}\"/></ui>\n")
                          .toUtf8());
  load();
  expectToolsGroup();
  expectDraftingWorkspace();
  // Kept as the XML file of the archive's base name; nothing else is left beside it.
  EXPECT_TRUE(QFile::exists(userFolder + "/tools.xml"));
  EXPECT_FALSE(QFile::exists(userFolder + "/tools.cui"));
  EXPECT_FALSE(QFile::exists(userFolder + "/readme.txt"));
  EXPECT_FALSE(QFile::exists(userFolder + "/WorkspaceRoot.cui"));

  // Now the group can come from the saved tools.xml. The archive itself stays on disk, as the last
  // check shows.
  restart();
  expectToolsGroup();
  expectDraftingWorkspace();
  EXPECT_TRUE(QFile::exists(archive));
}

TEST_F(CustomizationCuiTest, ArchiveWithTwoCuiFilesFillsOneGroupInArchiveOrder)
{
  load();
  const QString archive = userFolder + "/pair.cuix";
  // The upper-case extension .CUI counts as a CUI file, while third.xml does not. The import reads
  // the two into the same group one after the other: the first gives MM_A and the name First, the
  // second adds MM_B and replaces the name with Second, which also proves the order.
  writeZip(archive, {{"first.cui", groupCui("First", "MM_A")}, {"second.CUI", groupCui("Second", "MM_B")},
                     {"third.xml", groupCui("Third", "MM_C")}});
  CKrUIGroup* out = nullptr;
  ASSERT_TRUE(root->LoadResourceFile(CKrString(archive), &out));
  CKrUIGroupImpl* group = KrGroupImpl(out);
  ASSERT_NE(nullptr, group);
  // The later file names the group.
  EXPECT_EQ(QString("Second"), group->GetName().toQString());
  CKrUIItemDefinitionCollectionImpl* definitions = group->GetUIItemDefinitionsImpl();
  EXPECT_NE(nullptr, definitions->FindItemImpl(L"MM_A"));
  EXPECT_NE(nullptr, definitions->FindItemImpl(L"MM_B"));
  EXPECT_EQ(nullptr, definitions->FindItemImpl(L"MM_C"));
}

// Entries whose names climb out of the folder, or are absolute, are never
// written anywhere nor read; the plain entry beside them still imports.
TEST_F(CustomizationCuiTest, ArchiveEntriesThatLeaveTheFolderLeaveTheSentinelUntouched)
{
  load();
  const QString archive = userFolder + "/hostile.cuix";
  // Three entries climb out with "..", one of them only after entering a folder, so looking at the
  // start of the name would not tell. Two more are absolute paths. Two of the five are CUI files,
  // which would show up as the group name Evil or the definition MM_EVIL if they were read.
  writeZip(archive, {{"../../outside/sentinel.xml", "overwritten"},
                     {sentinel, "overwritten"},
                     {"../evil.cui", groupCui("Evil", "MM_EVIL")},
                     {outside + "/evil.cui", groupCui("Evil", "MM_EVIL")},
                     {"sub/../../outside/sentinel.xml", "overwritten"},
                     {"good.cui", groupCui("Good", "MM_GOOD")}});
  // Taken after the archive is written and before the import, so that any difference later comes
  // from the import or the save.
  const auto before = snapshot(outside);
  const QString temp = profile->GetSystemFilesImpl()->GetTempPath().toQString();
  // The temp folder is compared too: whatever the import may put there while it unpacks has to be
  // gone at the end.
  const auto tempBefore = snapshot(temp);

  CKrUIGroup* out = nullptr;
  ASSERT_TRUE(root->LoadResourceFile(CKrString(archive), &out));
  CKrUIGroupImpl* group = KrGroupImpl(out);
  ASSERT_NE(nullptr, group);
  EXPECT_EQ(QString("Good"), group->GetName().toQString());
  EXPECT_EQ(nullptr, group->GetUIItemDefinitionsImpl()->FindItemImpl(L"MM_EVIL"));
  // Saving comes before the comparisons, so files written at that stage are covered as well.
  ASSERT_TRUE(root->SaveXMLFile());

  EXPECT_EQ(before, snapshot(outside));
  EXPECT_EQ(QByteArray("sentinel"), readFile(sentinel));
  EXPECT_EQ(tempBefore, snapshot(temp));
  // The snapshot covers only the outside folder, so a file placed directly in the home folder has
  // to be looked for by name.
  EXPECT_FALSE(QFile::exists(home() + "/evil.cui"));
}

// A damaged archive is a failure of the import: no group, no XML file, no
// workspace, nothing written in any folder.
TEST_F(CustomizationCuiTest, DamagedArchiveReportsFailureAndWritesNothing)
{
  load();
  const QString good = toolsArchive("good.cuix");
  // The bytes are kept in memory and the intact archive is removed, so the cases below work from
  // copies and no good archive stays behind to be imported.
  const QByteArray valid = readFile(good);
  QFile::remove(good);
  // A byte of the first entry's compressed data, behind its local header.
  QByteArray badChecksum = valid;
  // Reads a 16-bit little-endian number. The cast to uchar is needed because char may be signed: a
  // byte 0xFF would otherwise become -1 and set all the higher bits.
  const auto word = [&](int at) { return int(uchar(valid[at])) | int(uchar(valid[at + 1])) << 8; };
  // A ZIP local header has 30 fixed bytes, with the name length at offset 26 and the length of the
  // extra field at 28; name and extra field follow, then the data. For "tools.cui" with no extra
  // field the data starts at 30 + 9 + 0 = 39, and the byte at 43 is changed.
  const int data = 30 + word(26) + word(28);
  // XOR with a value other than zero changes the byte whatever it was before.
  badChecksum[data + 4] = char(badChecksum[data + 4] ^ 0x5a);
  // The cases fail at different stages. The first three have no usable central directory, which a
  // ZIP file keeps at its end, so they cannot be opened as archives. The last one opens and lists
  // its entries, and the damage shows only when the entry is read.
  const struct
  {
    const char* name;
    QByteArray data;
  } cases[] = {
      {"not a zip at all", QByteArray("this is no archive\n").repeated(20)},
      {"cut in half", valid.left(valid.size() / 2)},
      {"empty file", QByteArray()},
      {"damaged entry data", badChecksum},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const QString archive = userFolder + "/broken.cuix";
    writeFile(archive, c.data);
    // Taken after the broken archive is written, so the archive is part of both snapshots. It
    // covers the whole home folder, with the user folder and the outside folder in it.
    const auto before = snapshot(home());
    const unsigned groups = root->GetGroupsCount();

    CKrUIGroup* out = nullptr;
    // The three ways into an archive are tried on the same file: the root's import, the root's
    // workspace import and the group's own load. Each has to report the failure itself, and the
    // out pointer must stay null.
    EXPECT_FALSE(root->LoadResourceFile(CKrString(archive), &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_FALSE(root->GetGroupImpl(L"Tools"));
    EXPECT_EQ(groups, root->GetGroupsCount());
    EXPECT_FALSE(root->GetWorkspaceImpl(L"Drafting"));
    EXPECT_FALSE(root->GetWorkspaceFromCUIXFile(CKrString(archive)));
    // This group is not registered with the root, so its load is tested without the root's checks
    // in front of it.
    auto group = std::make_unique<CKrUIGroupImpl>(CKrString(), CKrString(archive));
    EXPECT_FALSE(group->LoadCUIX(CKrString(archive)));
    EXPECT_EQ(before, snapshot(home()));
    EXPECT_FALSE(QFile::exists(userFolder + "/broken.xml"));
  }
}

TEST_F(CustomizationCuiTest, ArchiveWithoutCuiFilesIsNoImport)
{
  load();
  const QString archive = userFolder + "/plain.cuix";
  // One entry has the wrong extension, the other has the right one but no bytes. Neither gives a
  // group, so the import fails and derives no XML file.
  writeZip(archive, {{"notes.txt", "text"}, {"empty.cui", QByteArray()}});
  EXPECT_FALSE(root->LoadResourceFile(CKrString(archive)));
  EXPECT_FALSE(QFile::exists(userFolder + "/plain.xml"));
}

// Only a top-level entry of exactly that name is the archive's root file.
TEST_F(CustomizationCuiTest, RootFileOfTheArchiveIsMatchedExactly)
{
  load();
  const struct
  {
    const char* entry;
    bool imported;
  } cases[] = {
      {"WorkspaceRoot.cui", true},
      {"workspaceroot.cui", false},
      {"sub/WorkspaceRoot.cui", false},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.entry);
    const QString archive = userFolder + "/roots.cuix";
    writeZip(archive, {{c.entry, workspacesCui({"Roots"})}});
    // The call succeeds in all three cases: an archive without a root file is no error. Whether
    // the entry was read shows only in the workspace.
    ASSERT_TRUE(root->GetWorkspaceFromCUIXFile(CKrString(archive)));
    CKrUIWorkspace* workspace = root->GetWorkspace(L"Roots");
    EXPECT_EQ(c.imported, workspace != nullptr);
    // Once removed, the workspace belongs to the test, which deletes it; deleting null does
    // nothing. Without the removal the next round would still find "Roots" from this one.
    if (workspace)
      root->RemoveWorkspace(workspace);
    delete workspace;
  }
}

// An existing XML file of the derived name is never replaced by an import.
TEST_F(CustomizationCuiTest, ExistingXmlFileOfTheDerivedNameIsLeftAlone)
{
  load();
  const QByteArray kept = "<?xml version=\"1.0\"?>\n<ui><group name=\"KEPT\"/></ui>\n";
  // The kind decides how the file is made and whether the root's CUI import is tried as well.
  enum Kind
  {
    kCui,
    kArchive,
    kOther
  };
  // Every file name here leads to x.xml. For x.y.cui too, the derived name takes the part before
  // the first dot, so the result is x.xml and not x.y.xml.
  const struct
  {
    const char* name;
    Kind kind;
    QByteArray text;
  } cases[] = {
      {"x.cui", kCui, kToolsCui},
      {"x.cuix", kArchive, QByteArray()},
      {"x.mnu", kOther, "***MENUGROUP=Tools\n***POP1\n[&Tools]\n[Line]^C^C_line\n"},
      {"x.MNS", kOther, "***MENUGROUP=Tools\n***POP1\n**TOOLS\n[&Tools]\n[Line]^C^C_line\n"},
      {"x.mni", kOther, "ICONMENU\nBEGIN\nMENUNAME \"Tools\"\nEND\n"},
      {"x.y.cui", kCui, kToolsCui},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const QString path = userFolder + "/" + c.name;
    if (c.kind == kArchive)
      writeZip(path, {{"tools.cui", kToolsCui}, {"WorkspaceRoot.cui", workspaceRootCui()}});
    else
      writeFile(path, c.text);
    // Written anew in each round, so a change made in one round cannot hide behind the next.
    writeFile(userFolder + "/x.xml", kept);

    EXPECT_FALSE(root->LoadResourceFile(CKrString(path)));
    // The root's import of the file leaves the group out and takes only the workspace.
    if (c.kind == kCui)
    {
      // True although the group was left out, because the workspace in the file was imported. A
      // file with nothing but a refused group gives false.
      EXPECT_TRUE(root->LoadCUIFile(CKrString(path), false));
    }
    // The group must be missing both under the name that the file gives and under the base name of
    // the file.
    EXPECT_EQ(nullptr, root->GetGroupImpl(L"Tools"));
    EXPECT_EQ(nullptr, root->GetGroupImpl(L"x"));
    // The existing file could also be overwritten at the save rather than at the import, so its
    // bytes are compared after saving.
    ASSERT_TRUE(root->SaveXMLFile());
    EXPECT_EQ(kept, readFile(userFolder + "/x.xml"));
    // The workspace is taken out again because its name would be in use in a later round: for
    // x.y.cui the import of a second "Drafting" would fail, and with it the check that LoadCUIFile
    // returns true.
    if (CKrUIWorkspace* workspace = root->GetWorkspace(L"Drafting"))
    {
      root->RemoveWorkspace(workspace);
      delete workspace;
    }
  }
}

// A group whose name is taken is neither filled nor a success; the group of
// that name stays as it was.
TEST_F(CustomizationCuiTest, GroupRefusedForItsNameIsNotFilled)
{
  load();
  const QString first = userFolder + "/tools.cui";
  writeFile(first, kToolsCui);
  ASSERT_TRUE(root->LoadCUIFile(CKrString(first), false));
  const QString again = userFolder + "/again.cui";
  // The file has only the group and no workspace, so once the group is refused nothing is imported
  // and the result is false.
  writeFile(again, groupCui("Tools", "MM_NEW"));

  EXPECT_FALSE(root->LoadCUIFile(CKrString(again), false));
  CKrUIGroupImpl* tools = root->GetGroupImpl(L"Tools");
  ASSERT_NE(nullptr, tools);
  EXPECT_EQ(nullptr, tools->GetUIItemDefinitionsImpl()->FindItemImpl(L"MM_NEW"));
  EXPECT_EQ(3u, tools->GetUIItemDefinitionsImpl()->GetCount());
  // The refused group must not leave an XML file either, which would only show after a save.
  ASSERT_TRUE(root->SaveXMLFile());
  EXPECT_FALSE(QFile::exists(userFolder + "/again.xml"));
}

// Workspace names and partial-file paths become file names only inside
// their folders; another workspace's file is never taken over.
TEST_F(CustomizationCuiTest, WorkspaceNamesAndPartialFilesThatLeaveTheFoldersLeaveTheSentinelUntouched)
{
  load();
  const QString tools = userFolder + "/tools.cui";
  writeFile(tools, kToolsCui);
  ASSERT_TRUE(root->LoadCUIFile(CKrString(tools), false));
  ASSERT_TRUE(root->SaveXMLFile());
  // The bytes of the saved workspace file are kept for comparison at the end of the test, after
  // several workspaces with similar names have been saved beside it.
  const QByteArray drafting = readFile(workspaceFolder + "/Drafting.xml");
  ASSERT_TRUE(drafting.contains("Drafting"));
  // The file outside really exists, so if the group Evil is missing later it was left out for its
  // path and not for want of a file.
  writeFile(outside + "/evil.cui", groupCui("Evil", "MM_EVIL"));
  writeFile(userFolder + "/sub/inner.cui", groupCui("Inner", "MM_INNER"));
  const auto before = snapshot(outside);

  // A workspace file gets the extension .xml, so the second name is the sentinel's full path
  // without its last four characters: with the extension added it would hit the sentinel exactly.
  // The last two names come close to "Drafting" and could end up at Drafting.xml.
  const QStringList hostile = {"../../outside/sentinel", sentinel.chopped(4), "a/../../../outside/sentinel",
                               "..", "Drafting.", "Drafting/"};
  const QString cui = userFolder + "/hostile.cui";
  // Three of the paths lead to the outside folder. The fourth stays inside and is written with a
  // backslash, which has to be understood as a folder separator.
  writeFile(cui, workspacesCui(hostile, {"../outside/evil.cui", outside + "/evil.cui", "sub/../../outside/evil.cui",
                                         "sub\\inner.cui"}));
  ASSERT_TRUE(root->LoadCUIFile(CKrString(cui), false));
  ASSERT_TRUE(root->SaveXMLFile());
  // The files are compared after saving and clearing but before the next load, so what these two
  // steps write is included.
  root->ClearInterface();

  EXPECT_EQ(before, snapshot(outside));
  EXPECT_EQ(QByteArray("sentinel"), readFile(sentinel));
  // The partial file inside the folder loads; those outside do not.
  load();
  EXPECT_EQ(nullptr, root->GetGroupImpl(L"Evil"));
  EXPECT_NE(nullptr, root->GetGroupImpl(L"Inner"));
  // Every workspace is kept, each in a file of its own in the workspace folder.
  for (const QString& name : hostile)
  {
    SCOPED_TRACE(name.toStdString());
    // The workspace is looked up by its raw name: the name itself is kept as the file gave it, and
    // only the file name is made to fit.
    CKrUIWorkspaceImpl* workspace = root->GetWorkspaceImpl(CKrString(name));
    ASSERT_NE(nullptr, workspace);
    const QFileInfo file(workspace->GetFileName().toQString());
    // Canonical paths resolve ".." and links, so a file that only looks as if it were in the
    // workspace folder would be told apart, and so would one in a sub-folder of it.
    EXPECT_EQ(QDir(workspaceFolder).canonicalPath(), file.dir().canonicalPath());
    EXPECT_EQ(QStringList{"&Tools"}, names(workspace->GetMenusImpl()));
  }
  ASSERT_NE(nullptr, root->GetWorkspaceImpl(L"Drafting"));
  EXPECT_EQ(QDir::toNativeSeparators(workspaceFolder + "/Drafting.xml"),
            root->GetWorkspaceImpl(L"Drafting")->GetFileName().toQString());
  // Neither "Drafting." nor "Drafting/" may have written to the file of the workspace that was
  // there first.
  EXPECT_EQ(drafting, readFile(workspaceFolder + "/Drafting.xml"));
}

// A workspace whose name is already loaded is not registered, nor filled.
TEST_F(CustomizationCuiTest, WorkspaceOfATakenNameIsNotImported)
{
  load();
  const QString tools = userFolder + "/tools.cui";
  writeFile(tools, kToolsCui);
  ASSERT_TRUE(root->LoadCUIFile(CKrString(tools), false));
  const QString cui = userFolder + "/same.cui";
  writeFile(cui, workspacesCui({"Drafting"}));
  // The file has no group and only this one workspace, so refusing it leaves nothing imported and
  // the call returns false.
  EXPECT_FALSE(root->LoadCUIFile(CKrString(cui), false));
  expectDraftingWorkspace();
  // Refusing the workspace is not the same as storing it under a numbered file name, so no second
  // file may appear.
  EXPECT_FALSE(QFile::exists(workspaceFolder + "/Drafting (2).xml"));
}

TEST_F(CustomizationCuiTest, UnparsableCuiFileShowsTheXmlErrorAndImportsNothing)
{
  load();
  const QString cui = userFolder + "/broken.cui";
  // The MenuGroup element is not closed, so the text is not well-formed XML and no part of it may
  // be imported, not even the group name that was already read.
  writeFile(cui, "<CustomizationFile><MenuGroup Name=\"Broken\">\n</CustomizationFile>\n");
  EXPECT_FALSE(root->LoadCUIFile(CKrString(cui), false));
  EXPECT_EQ(nullptr, root->GetGroupImpl(L"Broken"));
  // An ASSERT, because back() on an empty list is undefined. The lines below check only the start
  // of the message and the path at its end, not the parser's own words between them.
  ASSERT_FALSE(CKrMessageBox::shownBoxes().empty());
  EXPECT_TRUE(CKrMessageBox::shownBoxes().back().text.startsWith("Xml error: "));
  EXPECT_TRUE(CKrMessageBox::shownBoxes().back().text.endsWith(cui));
  // Through the group's own load no message is shown.
  CKrMessageBox::clearTestState();
  CKrUIGroupImpl group;
  EXPECT_FALSE(group.LoadCUI(CKrString(cui)));
  EXPECT_TRUE(CKrMessageBox::shownBoxes().empty());
}

TEST_F(CustomizationCuiTest, CuiImportNeedsAMainWindow)
{
  // SetUp has made a main window, so it is taken away here, before load() and before the import.
  uiHub.frame = nullptr;
  load();
  const QString cui = userFolder + "/tools.cui";
  writeFile(cui, kToolsCui);
  EXPECT_FALSE(root->LoadCUIFile(CKrString(cui), false));
  EXPECT_EQ(nullptr, root->GetGroupImpl(L"Tools"));
}

// The group's walk: the name, the menu roots, and the sorting of pop-up menus.
TEST_F(CustomizationCuiTest, GroupNameComesFromTheMenuGroupThatHasOne)
{
  load();
  const struct
  {
    const char* name;
    const char* xml;
    const char* expected;
  } cases[] = {
      {"root element with a name wins", R"(<MenuGroup Name="Outer"><MenuGroup Name="Inner"/></MenuGroup>)", "Outer"},
      {"root without a name takes the first nested one", R"(<MenuGroup><MenuGroup Name="Inner"/></MenuGroup>)",
       "Inner"},
      {"nested one without a name leaves it",
       R"(<File><MenuGroup/><MenuGroup Name="Second"/></File>)", "Before"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QByteArray(c.xml), true));
    // The group stands alone, without the root, so only its own walk through the element is
    // tested.
    CKrUIGroupImpl group(L"Before", CKrString());
    EXPECT_TRUE(group.LoadCUI(document.documentElement()));
    EXPECT_EQ(QString(c.expected), group.GetName().toQString());
  }
}

TEST_F(CustomizationCuiTest, EveryMenuRootIsImportedAndWithoutOneTheWholeElementIs)
{
  load();
  // The chained arg calls work in steps: arg("A") replaces both places of %1, the lowest mark, and
  // arg(1) then fills %2. The menu becomes A with the alias POP1. The aliases POP1 to POP3 make
  // the menus main menus; without them they would land among the context menus.
  const char* const pop = R"(<PopMenuRoot><PopMenu UID="%1"><Alias>POP%2</Alias><Name>%1</Name></PopMenu></PopMenuRoot>)";
  const QString two = QStringLiteral("<File><MenuRoot>%1</MenuRoot><MenuRoot>%2</MenuRoot></File>")
                          .arg(QString::fromLatin1(pop).arg("A").arg(1), QString::fromLatin1(pop).arg("B").arg(2));
  const QString none = QStringLiteral("<File><Deep><Deeper>%1</Deeper></Deep></File>")
                           .arg(QString::fromLatin1(pop).arg("C").arg(3));
  const struct
  {
    const char* name;
    QString xml;
    QStringList menus;
  } cases[] = {{"two menu roots in order", two, {"A", "B"}}, {"no menu root", none, {"C"}}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(c.xml, true));
    // A new group for each case, since loading twice into one group would add the menus up.
    CKrUIGroupImpl group(L"G", CKrString());
    group.LoadCUI(document.documentElement());
    EXPECT_EQ(c.menus, names(group.GetMenusImpl()));
  }
}

// A flyout names its toolbar by alias, also one that an earlier file of the
// same group brought; an alias that no toolbar has stays as it is.
TEST_F(CustomizationCuiTest, FlyoutAliasesResolveOverEveryToolbarOfTheGroup)
{
  load();
  // This file brings the toolbar that the flyout of the second file names, so resolving the alias
  // must look at the whole group and not just at the toolbars of the file being read.
  const char* const first = R"(<File><MacroGroup><MenuMacro UID="M1"><Macro><Name>M1</Name></Macro></MenuMacro>
      </MacroGroup><ToolbarRoot><Toolbar UID="TB_OLD"><Alias>OLDBAR</Alias><Name>Old</Name>
      <ToolbarButton UID="B1"><Name>M1</Name><MacroRef MenuMacroID="M1"/></ToolbarButton></Toolbar></ToolbarRoot></File>)";
  const char* const second = R"(<File><ToolbarRoot><Toolbar UID="TB_NEW"><Alias>NEWBAR</Alias><Name>New</Name>
      <ToolbarFlyout UID="F1" pTargetAlias="OLDBAR"><Name>To old</Name></ToolbarFlyout>
      <ToolbarFlyout UID="F2" pTargetAlias="NOBAR"><Name>To none</Name></ToolbarFlyout>
      <ToolbarButton UID="B2"><Name>Lost</Name><MacroRef MenuMacroID="M_NONE"/></ToolbarButton>
      </Toolbar></ToolbarRoot></File>)";
  CKrUIGroupImpl group(L"G", CKrString());
  // Both texts go into the same group, and the second load adds to what the first one left there.
  // The order matters: Old is toolbar 0 and New is toolbar 1.
  for (const char* text : {first, second})
  {
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QByteArray(text), true));
    group.LoadCUI(document.documentElement());
  }
  ASSERT_EQ(2u, group.GetToolbarsImpl()->GetCount());
  CKrUIToolbarItemImpl* old = group.GetToolbarsImpl()->GetItemImpl(0);
  CKrUIToolbarItemCollectionImpl* children = group.GetToolbarsImpl()->GetItemImpl(1)->GetChildrenImpl();
  // A button without its definition is dropped; flyouts are kept either way.
  ASSERT_EQ(2u, children->GetCount());
  // The alias OLDBAR was replaced by the UID of the toolbar. It is compared with the UID that the
  // group holds, not with a fixed text.
  EXPECT_EQ(old->GetUID(), children->GetItemImpl(0)->GetFlyoutID());
  EXPECT_EQ(QString("NOBAR"), children->GetItemImpl(1)->GetFlyoutID().toQString());
}

// The button groups feed the plain, Shift, Ctrl and Ctrl+Shift clicks in
// order, for the mouse and the tablet alike; a fifth is ignored.
TEST_F(CustomizationCuiTest, ButtonGroupsFeedTheFourClickCollectionsInOrder)
{
  load();
  // The text has the five definitions M1 to M5 in every case, and button group i refers to Mi. The
  // definition found in a click collection therefore tells which button group fed it.
  const auto cui = [](const char* rootName, int groups) {
    QString text = QStringLiteral("<File><MacroGroup>");
    for (int i = 1; i <= 5; ++i)
      text += QStringLiteral("<MenuMacro UID=\"M%1\"><Macro><Name>M%1</Name><Command>M%1</Command></Macro></MenuMacro>")
                  .arg(i);
    text += QStringLiteral("</MacroGroup><%1>").arg(rootName);
    for (int i = 1; i <= groups; ++i)
      text += QStringLiteral("<ButtonGroup><ButtonItem><MenuItem><MacroRef MenuMacroID=\"M%1\"/></MenuItem>"
                             "</ButtonItem></ButtonGroup>")
                  .arg(i);
    return text + QStringLiteral("</%1></File>").arg(rootName);
  };
  // Five groups are one more than there are collections, so M5 must turn up nowhere. Two groups
  // leave the collections for Ctrl and Ctrl+Shift empty.
  const struct
  {
    const char* root;
    int groups;
    bool tablet;
  } cases[] = {{"MouseButtonRoot", 5, false}, {"MouseButtonRoot", 2, false}, {"DigitizerButtonRoot", 5, true}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(std::string(c.root) + " " + std::to_string(c.groups));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(cui(c.root, c.groups), true));
    CKrUIGroupImpl group(L"G", CKrString());
    group.LoadCUI(document.documentElement());
    // Both arrays list the collections in the order in which the button groups feed them: plain,
    // Shift, Ctrl, Ctrl+Shift. Index i thus stands for the same click in both.
    CKrUIButtonsCollectionImpl* const mouse[] = {group.GetMouseClicksImpl(), group.GetMouseShiftClicksImpl(),
                                                 group.GetMouseCtrlClicksImpl(), group.GetMouseCtrlShiftClicksImpl()};
    CKrUIButtonsCollectionImpl* const tablet[] = {group.GetTabletClicksImpl(), group.GetTabletShiftClicksImpl(),
                                                  group.GetTabletCtrlClicksImpl(),
                                                  group.GetTabletCtrlShiftClicksImpl()};
    for (int i = 0; i < 4; ++i)
    {
      CKrUIButtonsCollectionImpl* fed = c.tablet ? tablet[i] : mouse[i];
      // The collections of the other device must stay empty, so a mouse root does not feed the
      // tablet nor the other way round.
      EXPECT_EQ(0u, (c.tablet ? mouse[i] : tablet[i])->GetCount());
      if (i >= c.groups)
      {
        EXPECT_EQ(0u, fed->GetCount()) << i;
        continue;
      }
      ASSERT_EQ(1u, fed->GetCount()) << i;
      // The first button item of a group is found under button number 2. At i = 2, the Ctrl
      // clicks, its definition is M3.
      ASSERT_NE(nullptr, fed->GetButton(2)) << i;
      EXPECT_EQ(QString("M%1").arg(i + 1), fed->GetButton(2)->GetDefinition()->GetId().toQString());
    }
  }
}

TEST(CustomizationCuiRules, PopUpMenuIsAContextMenuUnlessAnAliasIsAMainMenuAlias)
{
  // A main menu alias is POP with a number from 1 to 499, in upper case. One such alias is enough,
  // wherever it stands: POP0 with POP3 gives a main menu, POP0 alone a context menu. A menu
  // without any alias is a context menu.
  const struct
  {
    std::vector<CKrString> aliases;
    bool context;
  } cases[] = {
      {{L"POP1"}, false},  {{L"POP499"}, false}, {{L"POP500"}, true},        {{L"POP0"}, true},
      {{L"POP0", L"POP3"}, false}, {{L"POP3", L"GRIPS"}, false}, {{L"pop3"}, true}, {{L"POPX"}, true},
      {{L"GRIPS"}, true},  {{}, true},
  };
  for (const auto& c : cases)
  {
    QStringList text;
    for (const CKrString& alias : c.aliases)
      text << alias.toQString();
    EXPECT_EQ(c.context, CKrUIGroupImpl::IsContextMenu(c.aliases)) << text.join(",").toStdString();
  }
}

TEST(CustomizationCuiRules, IconNamesOfCuiFilesMapToTheProgramsIcons)
{
  // The prefix may be in either case, but the rest must match exactly: rcdata_16_ARC is mapped and
  // RCDATA_16_circle is not. A name that is not known comes back unchanged. The small circle ends
  // in circle_16.svg and the small arc in arc.svg, so the path cannot be built from the name by
  // one rule.
  const struct
  {
    const wchar_t* name;
    const char* mapped;
  } cases[] = {
      {L"RCDATA_16_CIRCLE", ":/images/small_icons/draw/circle_16.svg"},
      {L"RCDATA_32_CIRCLE", ":/images/icons/draw/circle.svg"},
      {L"rcdata_16_ARC", ":/images/small_icons/draw/arc.svg"},
      {L"RCDATA_16_UNKNOWN", "RCDATA_16_UNKNOWN"},
      {L"RCDATA_16_", "RCDATA_16_"},
      {L"RCDATA_16", "RCDATA_16"},
      {L"RCDATA_16_circle", "RCDATA_16_circle"},
      {L"CIRCLE", "CIRCLE"},
      {L"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QString(c.mapped), CKrUIItemDefinitionImpl::MapIconName(CKrString(c.name)).toQString())
        << QString::fromWCharArray(c.name).toStdString();
}

TEST_F(CustomizationCuiTest, CuiImageNamesOfADefinitionAreMapped)
{
  load();
  QDomDocument document;
  ASSERT_TRUE(document.setContent(QByteArray(R"(<MenuMacro UID="MM_C"><Macro><Name>Circle</Name></Macro>
      <SmallImage Name="RCDATA_16_CIRCLE"/><LargeImage Name="RCDATA_32_CIRCLE"/></MenuMacro>)"),
                                  true));
  // A definition without a group is enough here, as the image names are mapped while the element
  // is read.
  CKrUIItemDefinitionImpl definition(CKrString(), nullptr);
  EXPECT_TRUE(definition.LoadCUI(document.documentElement()));
  EXPECT_EQ(QString(":/images/small_icons/draw/circle_16.svg"), definition.GetSmallIconInfo().toQString());
  EXPECT_EQ(QString(":/images/icons/draw/circle.svg"), definition.GetLargeIconInfo().toQString());
}

TEST(CustomizationCuiRules, CharacterFormatIsToldByTheFilesOwnBytes)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Texts with zero bytes are given with their length, since they would otherwise end at the first
  // zero. The split before "e]" is needed because e is a hex digit and would be taken into the
  // escape. The UTF-32LE mark begins with the two bytes of the UTF-16LE mark, so the longer one
  // has to be tried first.
  const struct
  {
    const char* name;
    QByteArray bytes;
    const char* format;
  } cases[] = {
      {"utf-8 mark", QByteArray("\xEF\xBB\xBF***MENUGROUP=A\n"), "UTF-8"},
      {"utf-16le mark", QByteArray("\xFF\xFE*\0*\0", 6), "UTF-16LE"},
      {"utf-16be mark", QByteArray("\xFE\xFF\0*\0*", 6), "UTF-16BE"},
      {"utf-32le mark", QByteArray("\xFF\xFE\0\0*\0\0\0", 8), "UTF-32LE"},
      {"utf-32be mark", QByteArray("\0\0\xFE\xFF\0\0\0*", 8), "UTF-32BE"},
      {"utf-8 without a mark", QByteArray("[Gr\xC3\xB6\xC3\x9F" "e]\n"), "UTF-8"},
      {"plain ascii", QByteArray("***MENUGROUP=A\n"), ""},
      {"an 8-bit text", QByteArray("[Gr\xF6\xDF" "e]\n"), ""},
      {"cut multi-byte sequence", QByteArray("[\xC3"), ""},
      {"empty", QByteArray(), ""},
  };
  for (const auto& c : cases)
  {
    const QString path = folder.filePath(QString::fromLatin1(c.name));
    writeFile(path, c.bytes);
    // An empty result means that the bytes tell no format. That covers plain ASCII, bytes that are
    // no valid UTF-8 such as F6 DF, and a C3 at the end whose second byte is missing.
    EXPECT_EQ(QByteArray(c.format), CKrUtils::DetermineCharFormat(CKrString(path))) << c.name;
  }
  // A file that cannot be read gives the same empty result as one without a recognisable format.
  EXPECT_EQ(QByteArray(), CKrUtils::DetermineCharFormat(CKrString(folder.filePath("missing"))));
}

// The same archive through the real hub: imported while the program runs,
// its group and workspace are saved when the main window goes and are there
// again at the next start in the same home.
class CuiOverTheHubTest : public hub_test::ProgramOnHub
{
protected:
  // Runs once, before the first test of this suite and before the program is set up for it.
  static void SetUpTestSuite() { CKrSettingsImpl::OnCreate(); }

  // Asks the current profile for its menu file at each call and takes that file's folder, so the
  // path fits the profile that the running program uses.
  QString userFolder() const
  {
    CKrProfileImpl* profile = GetKrProfileManagerImpl()->GetCurrentProfile();
    return QFileInfo(profile->GetSystemFilesImpl()->GetMenuFile().toQString()).absolutePath();
  }
  // A shorter check than the one of the fixture above, used after the import and after each
  // restart. The workspace has another name here, which the test puts into the archive's root
  // file.
  void expectImported()
  {
    CKrUIGroupImpl* group = m_root->GetGroupImpl(L"Tools");
    ASSERT_NE(nullptr, group);
    EXPECT_NE(nullptr, group->GetUIItemDefinitionsImpl()->FindItemImpl(L"MM_LINE"));
    EXPECT_EQ(QStringList{"&Tools"}, names(group->GetMenusImpl()));
    EXPECT_EQ(2u, group->GetToolbarsImpl()->GetCount());
    CKrUIWorkspaceImpl* workspace = m_root->GetWorkspaceImpl(L"Sketching");
    ASSERT_NE(nullptr, workspace);
    EXPECT_EQ(QStringList{"&Tools"}, names(workspace->GetMenusImpl()));
    EXPECT_EQ(1u, workspace->GetToolbarsImpl()->GetCount());
  }
};

TEST_F(CuiOverTheHubTest, ArchiveGroupAndWorkspaceSurviveTheSaveAtExitAndTheLoadAtStart)
{
  ASSERT_NE(nullptr, m_root->GetBaseGroupImpl());
  const QString archive = userFolder() + "/tools.cuix";
  // The entry tools.cui still carries the workspace "Drafting", so finding "Sketching" shows that
  // the root file of the archive was read.
  const QByteArray root = workspaceRootCui().replace("<Name>Drafting</Name>", "<Name>Sketching</Name>");
  writeZip(archive, {{"tools.cui", kToolsCui}, {"WorkspaceRoot.cui", root}});
  ASSERT_TRUE(m_root->LoadResourceFile(CKrString(archive)));
  expectImported();

  // This time the program's own shutdown saves and its start loads; the test calls neither
  // directly.
  restart();
  expectImported();
  EXPECT_TRUE(QFile::exists(userFolder() + "/tools.xml"));
  // And at the start after.
  restart();
  // The second round reads files saved by a program that had itself loaded the group and the
  // workspace from XML, so anything lost in loading and saving again would show here.
  expectImported();
}
} // namespace
