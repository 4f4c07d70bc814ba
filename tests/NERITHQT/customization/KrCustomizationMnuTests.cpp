// The imports of classic menu files: a menu source of each dialect as the
// profile's menu file, tables of small sources for the rules of each reader,
// image-menu files and palette files, and the XML file an import keeps.
#include "CustomizationFixture.h"

#include "customization/KrMNIFileParser.h"
#include "customization/KrMenuImpl.h"
#include "customization/KrUIGroupImpl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrToolBarsImpl.h"

#include <QAction>
#include <QCoreApplication>
#include <QStatusBar>
#include <QKeySequence>

#include <functional>

namespace
{
using Group = CKrUIGroupImpl;

// A tree of menu, toolbar or image items as text: names joined by ",",
// children in parentheses, "--" for a separator.
template <class Collection>
std::string tree(const Collection* items)
{
  // Recursion ends at items whose child collection is empty, so a sub-menu without entries prints
  // like a plain entry: "M(Sub)" rather than "M(Sub())".
  QStringList parts;
  // A null collection skips the loop and gives the empty text, so callers can pass the getter's
  // result unchecked.
  for (unsigned i = 0; items && i < items->GetCount(); ++i)
  {
    auto* item = items->GetItemImpl(i);
    // Names go in unescaped. A label with commas, such as "Start, center, end", reads like several
    // items in the expected texts, so take such strings with care.
    QString part = item->IsSeparator() ? QStringLiteral("--") : item->GetName().toQString();
    if (item->GetChildrenImpl()->GetCount())
      part += "(" + QString::fromStdString(tree(item->GetChildrenImpl())) + ")";
    parts << part;
  }
  return parts.join(",").toStdString();
}

// The buttons of a collection as "number:name=command", joined by ",".
std::string buttons(CKrUIButtonsCollection* collection)
{
  // A null collection gives the empty text, the same as a collection without buttons.
  QStringList parts;
  for (unsigned i = 0; collection && i < collection->GetCount(); ++i)
  {
    CKrUIButton* button = collection->GetItem(i);
    CKrUIItemDefinition* definition = button->GetDefinition();
    // The first arg() fills %1 with the number. The two-string arg() then fills %2 and %3 in one
    // pass, so a percent sign in a button's name is not taken for a place marker.
    parts << QString("%1:%2=%3")
                 .arg(button->GetButtonNumber())
                 .arg(button->GetName().toQString(), definition ? definition->GetCommand().toQString() : "?");
  }
  return parts.join(",").toStdString();
}

std::string str(const CKrString& text) { return text.toQString().toStdString(); }

// The command of the group's definition of the id; "?" without one.
std::string command(Group& group, const char* id)
{
  // "?" keeps a missing definition apart from one whose command is empty; the image-menu macro
  // case below relies on "" meaning that the definition exists.
  CKrUIItemDefinitionImpl* definition = group.GetUIItemDefinitionsImpl()->FindItemImpl(CKrString(id));
  return definition ? str(definition->GetCommand()) : "?";
}

// The key sequence of the group's shortcut for the definition; empty without one.
QKeySequence keysOf(Group& group, CKrUIItemDefinition* definition)
{
  CKrUIAcceleratorsCollectionImpl* shortcuts = group.GetAcceleratorsImpl();
  // Shortcuts are matched by the definition's address, so the definition must come from this same
  // group. The first match wins.
  for (unsigned i = 0; i < shortcuts->GetCount(); ++i)
    if (shortcuts->GetItemImpl(i)->GetDefinition() == definition)
      return shortcuts->GetItemImpl(i)->GetKeySequence();
  return QKeySequence();
}

CKrUIMenuItemImpl* at(CKrUIMenuItemCollectionImpl* items, unsigned index)
{
  // A null list gives null, which lets lookups be nested. The index is passed on unchecked to
  // GetItemImpl.
  return items ? items->GetItemImpl(index) : nullptr;
}

// Tests take one of two routes. useMainFile() and load() read a source as the profile's menu file;
// bareRoot() and import() read it straight into a group that is not added to the root. On the
// second route bareRoot() has to come first.
class MnuImportTest : public CustomizationFixture
{
protected:
  // A root without files: its factories make the imported items.
  void bareRoot() { root.reset(new CKrUIImpl); }

  // Writes the text as a new file of the name in a folder of its own.
  QString write(const QString& name, const QByteArray& text)
  {
    // The counter gives each written file a new folder. An import leaves an XML file of the base
    // name beside its source, and an existing one makes the import fail, so two sources named
    // snippet.mnu must not share a folder.
    const QString folder = QString("%1/snippets/%2").arg(userFolder).arg(++m_files);
    QDir().mkpath(folder);
    QFile file(folder + "/" + name);
    // This is EXPECT and not ASSERT because GoogleTest's fatal assertions return without a value
    // and so need a function returning void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return file.fileName();
  }

  // Imports the file into a new group by its suffix, as the group's loader does.
  std::unique_ptr<Group> import(const QString& path, bool* result = nullptr)
  {
    auto group = std::make_unique<Group>(CKrString(), CKrString(path));
    // The suffix of the path picks the reader: .mnu, .mns, .mni and .mnp sources all come through
    // this one call.
    const bool loaded = group->Load(CKrString(path));
    // The result is optional, and the group is returned after a failed load too, so tests can look
    // at what a refused import leaves behind.
    if (result)
      *result = loaded;
    return group;
  }

  static QByteArray contents(const QString& path)
  {
    QFile file(path);
    // The marker text keeps a file that cannot be opened apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

private:
  int m_files = 0;
};

} // namespace

// --- Menu sources as the menu file ----------------------------------------------

TEST_F(MnuImportTest, SectionedMenuSourceGivesTheMainGroupWithAllItsSections)
{
  const QString path = install("mnu/legacy.mnu", "legacy.mnu");
  useMainFile(path);
  openDrawing();
  load();
  Group* group = root->GetBaseGroupImpl();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(str(group->GetName()), "LEGACY");

  // Pull-down menus: mnemonics, shortcut texts, a continued line, sub-menus closed two at once.
  EXPECT_EQ(tree(group->GetMenusImpl()), "&File(&New,&Open...,--,Export to a sheet file,&Exit),"
                                         "&Draw(&Line,&Arc(3 points,More(Start, center, end,Start, end, angle)),"
                                         "&Circle,Shapes...)");
  CKrUIMenuItemImpl* file = at(group->GetMenusImpl(), 0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(str(file->GetUID()), "ID_FileMenu");
  // The section's own name comes first and the name of the alias line second. Both lookups below
  // depend on this list: one alias is found with the group's name in front, the other bare.
  EXPECT_EQ(file->GetAliases(), (std::vector<CKrString>{L"POP1", L"FILE"}));
  EXPECT_EQ(group->ResolveAlias(L"LEGACY.FILE"), file);
  EXPECT_EQ(group->ResolveAlias(L"POP2"), at(group->GetMenusImpl(), 1));
  CKrUIMenuItemImpl* open = at(file->GetChildrenImpl(), 1);
  ASSERT_NE(open, nullptr);
  ASSERT_NE(open->GetDefinitionImpl(), nullptr);
  EXPECT_EQ(str(open->GetDefinitionImpl()->GetId()), "ID_Open");
  EXPECT_EQ(str(open->GetDefinitionImpl()->GetCommand()), "^C^C_open");
  EXPECT_EQ(keysOf(*group, open->GetDefinition()), QKeySequence("Ctrl+Shift+O"));
  // The doubled backslash is C++ escaping; the command holds a single one, as in ^C^C_arc;\_e.
  EXPECT_EQ(command(*group, "ID_ArcSea"), "^C^C_arc;\\_e");
  // The command names the image menu in capitals, while the image menu itself keeps the spelling
  // image_shapes, as the check of the image items below shows.
  EXPECT_EQ(command(*group, "ID_Shapes"), "^C^C_IMAGEMENU;LEGACY;IMAGE_SHAPES;");

  // The menu as it shows: the mnemonic and the shortcut's text.
  CKrMenuImpl shown(file);
  // The entries are made by Fill(), so it has to run before MenuEntry() can look for one.
  shown.Fill();
  QAction* created = MenuEntry(shown, "&New");
  ASSERT_NE(created, nullptr);
  // The shortcut is compared in its native text because Qt writes key names differently from
  // platform to platform; a fixed "Ctrl+N" would fail on macOS.
  EXPECT_EQ(created->text(), "&New\t" + QKeySequence("Ctrl+N").toString(QKeySequence::NativeText));
  CKrMenuImpl draw(at(group->GetMenusImpl(), 1));
  draw.Fill();
  QAction* arc = MenuEntry(draw, "&Arc");
  ASSERT_NE(arc, nullptr);
  // An action that carries a menu shows that the entry was built as a sub-menu and not as a plain
  // command.
  EXPECT_NE(arc->menu(), nullptr);

  // The context menu of section POP0.
  EXPECT_EQ(tree(group->GetContextMenusImpl()), "Snap(Endpoint,Midpoint)");
  CKrUIMenuItemImpl* snap = at(group->GetContextMenusImpl(), 0);
  ASSERT_NE(snap, nullptr);
  EXPECT_EQ(snap->GetAliases(), (std::vector<CKrString>{L"POP0", L"SNAP"}));

  // The toolbar: its button shares the menu entry's definition and fills its icons.
  EXPECT_EQ(tree(group->GetToolbarsImpl()), "Draw(Line,--,Rectangle)");
  CKrUIToolbarItemImpl* toolbar = group->GetToolbarsImpl()->GetItemImpl(0);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(str(toolbar->GetUID()), "ID_TbDraw");
  // The object name is the group's id, an underscore and the toolbar's UID, which ties a toolbar
  // to its group.
  EXPECT_EQ(str(toolbar->GetObjectName()), str(group->GetId()) + "_ID_TbDraw");
  CKrUIItemDefinitionImpl* line = group->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_Line");
  ASSERT_NE(line, nullptr);
  // These two checks compare addresses, so an equal copy of the definition would fail. Sharing one
  // object is how the button's icon names reach the definition that the menu entry uses too.
  EXPECT_EQ(toolbar->GetChildrenImpl()->GetItemImpl(0)->GetDefinitionImpl(), line);
  EXPECT_EQ(at(at(group->GetMenusImpl(), 1)->GetChildrenImpl(), 0)->GetDefinitionImpl(), line);
  EXPECT_EQ(str(line->GetSmallIconInfo()), "line_16");
  EXPECT_EQ(str(line->GetLargeIconInfo()), "line_32");
  // The large icon carries the name rect_16. This agrees with the rule in the table below, where a
  // button with a single icon name uses it for both sizes.
  EXPECT_EQ(str(group->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_TbRect")->GetLargeIconInfo()), "rect_16");

  // The image menu the menu entry opens.
  EXPECT_EQ(tree(group->GetImageItemsImpl()), "image_shapes(Box 3D,Wedge)");
  CKrUIImageItemImpl* shapes = group->GetImageItemsImpl()->GetItemImpl(0);
  ASSERT_NE(shapes, nullptr);
  EXPECT_EQ(str(shapes->GetUITitleName()), "Shapes");
  CKrUIImageItemImpl* box = shapes->GetChildrenImpl()->GetItemImpl(0);
  EXPECT_EQ(str(box->GetImageLibFile()), "shapes.slb");
  EXPECT_EQ(str(box->GetImageName()), "Box3d");
  ASSERT_NE(box->GetDefinition(), nullptr);
  // The id is ID_IMI_, the label in capitals with its blank as an underscore, another underscore,
  // and the command word: "Box 3D" with _box gives BOX_3D, then _, then _BOX.
  EXPECT_EQ(str(box->GetDefinition()->GetId()), "ID_IMI_BOX_3D__BOX");

  // Mouse and tablet buttons, numbered per section and named across the file.
  EXPECT_EQ(buttons(group->GetTabletClicks()), "1:Button Macro 1=;,2:Button Macro 2=^C^C");
  // The button number restarts in each collection while the macro name counts on. The tablet
  // section used up macros 1 and 2, so the first mouse button is number 1 with the name Button
  // Macro 3.
  EXPECT_EQ(buttons(group->GetMouseClicks()), "1:Button Macro 3=;,2:Button Macro 4=$p0=*");
  EXPECT_EQ(buttons(group->GetMouseShiftClicks()), "1:Button Macro 5=$p0=SNAP $p0=*");

  // The import is kept as the XML file of the base name, and reads back the same.
  const QString kept = userFolder + "/legacy.xml";
  // Fatal, because the rereading below has nothing to work on without the file.
  ASSERT_TRUE(QFile::exists(kept));
  // This group starts without a name or a path, so the name LEGACY checked below can come from
  // nowhere but the XML file.
  Group reread;
  ASSERT_TRUE(reread.LoadXML(CKrString(kept), false));
  EXPECT_EQ(str(reread.GetName()), "LEGACY");
  EXPECT_EQ(tree(reread.GetMenusImpl()), tree(group->GetMenusImpl()));
  EXPECT_EQ(tree(reread.GetImageItemsImpl()), tree(group->GetImageItemsImpl()));
}

// Items of this dialect give no definition ids of their own, so the test follows how ids are
// formed and when two items end up with one definition.
TEST_F(MnuImportTest, ResourceScriptMenuSourceGivesTheMainGroup)
{
  const QString path = install("mnu/legacy.mns", "legacy.mns");
  useMainFile(path);
  openDrawing();
  load();
  Group* group = root->GetBaseGroupImpl();
  ASSERT_NE(group, nullptr);

  // The item's flags come out as a DIESEL expression in front of the label. It yields "~" when
  // TILEMODE is 1 and nothing otherwise; the label follows directly after the closing parenthesis.
  const std::string paper = "$(if, $(eq,$(getvar,TILEMODE),1),~,)&Paper arc";
  // The same form with an inequality: the prefix is "!." whenever ORTHOMODE is not 0.
  const std::string ortho = "$(if, $(!=,$(getvar,ORTHOMODE),0),!.,)&Ortho";
  EXPECT_EQ(tree(group->GetMenusImpl()), "&File(&New,&Open...,--,E&xit),&Draw(&Line,&Arc(&3 points," + paper + ")," +
                                             ortho + ",L&ine again),&Help(&About)");
  CKrUIMenuItemCollectionImpl* fileItems = at(group->GetMenusImpl(), 0)->GetChildrenImpl();
  CKrUIItemDefinitionImpl* opening = at(fileItems, 1)->GetDefinitionImpl();
  ASSERT_NE(opening, nullptr);
  // The id is built from ID_MNU_, the file's base name, the pop-up's name without its "&", and the
  // command word: legacy, File and _open give ID_MNU_legacy_File__open.
  EXPECT_EQ(str(opening->GetId()), "ID_MNU_legacy_File__open");
  EXPECT_EQ(str(opening->GetName()), "&Open...");
  EXPECT_EQ(str(opening->GetDescription()), "Opens a drawing");
  EXPECT_EQ(keysOf(*group, opening), QKeySequence("Ctrl+Shift+O"));

  // Items below a nested pop-up carry the top-level pop-up's name; one macro, one definition.
  CKrUIMenuItemCollectionImpl* drawItems = at(group->GetMenusImpl(), 1)->GetChildrenImpl();
  CKrUIMenuItemCollectionImpl* arcItems = at(drawItems, 1)->GetChildrenImpl();
  CKrUIItemDefinitionImpl* arc = at(arcItems, 0)->GetDefinitionImpl();
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(str(arc->GetId()), "ID_MNU_legacy_Draw__arc");
  EXPECT_EQ(str(arc->GetCommand()), "^C^C_arc");
  // The labels differ, one even has a DIESEL prefix, but the macro under the same top pop-up is
  // the same, so both entries point at one definition object.
  EXPECT_EQ(at(arcItems, 1)->GetDefinitionImpl(), arc);
  EXPECT_EQ(at(drawItems, 3)->GetDefinitionImpl(), at(drawItems, 0)->GetDefinitionImpl());
  // The definition keeps the first entry's name although "L&ine again" shares it. An entry with a
  // shortcut mark behaves differently; see ResourceTabMarkNamesTheSharedDefinition below.
  EXPECT_EQ(str(at(drawItems, 0)->GetDefinitionImpl()->GetName()), "&Line");

  CKrMenuImpl shown(at(group->GetMenusImpl(), 0));
  shown.Fill();
  QAction* created = MenuEntry(shown, "&New");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->text(), "&New\t" + QKeySequence("Ctrl+N").toString(QKeySequence::NativeText));
  EXPECT_TRUE(QFile::exists(userFolder + "/legacy.xml"));
}

// The first load() imports the .mnu file and points the profile at the new XML file, so the second
// load() takes the XML route without a further call of useMainFile().
TEST_F(MnuImportTest, AnImportedMenuFileIsReadBackFromItsXMLFileAtTheNextStart)
{
  const QString path = install("mnu/legacy.mnu", "legacy.mnu");
  useMainFile(path);
  load();
  ASSERT_NE(root->GetBaseGroupImpl(), nullptr);
  // The menus are kept as text because the second load() replaces the group they were read from.
  const std::string menus = tree(root->GetBaseGroupImpl()->GetMenusImpl());
  // Without this check two empty menu trees would compare equal further down and the test would
  // prove nothing.
  ASSERT_FALSE(menus.empty());
  EXPECT_EQ(QFileInfo(profile->GetSystemFilesImpl()->GetMenuFile().toQString()).fileName(), "legacy.xml");
  EXPECT_TRUE(root->SaveXMLFile());

  load();
  Group* group = root->GetBaseGroupImpl();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(str(group->GetName()), "LEGACY");
  EXPECT_EQ(tree(group->GetMenusImpl()), menus);
  // Reading back the XML file leaves saving open, unlike a refused import, whose group is blocked
  // from saving.
  EXPECT_FALSE(group->IsSaveBlocked());
}

TEST_F(MnuImportTest, ExistingFileOfTheDerivedNameIsLeftAlone)
{
  const QByteArray sentinel = "<ui><group name=\"KEPT\"/></ui>\n";
  // One source for each of the four suffixes, since the rule has to hold in every reader.
  for (const char* name : {"mnu/legacy.mnu", "mnu/legacy.mns", "mnu/shapes.mni", "mnu/palettes.mnp"})
  {
    SCOPED_TRACE(name);
    const QString source = fixture(name);
    const QString path = write(QFileInfo(source).fileName(), contents(source));
    // baseName() cuts at the first dot, the same cut the import makes for its XML name. The
    // sentinel has to sit at exactly this path for the import to run into it.
    const QString derived = QFileInfo(path).absolutePath() + "/" + QFileInfo(path).baseName() + ".xml";
    {
      // The inner block closes the file before the import starts, so the sentinel is fully on disk
      // by then.
      QFile file(derived);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(sentinel);
    }
    bareRoot();
    // The flag starts as the opposite of the expected result, so a result that is not written
    // cannot pass.
    bool loaded = true;
    std::unique_ptr<Group> group = import(path, &loaded);
    EXPECT_FALSE(loaded);
    // Blocking the save is what protects the existing file later on: the group must not write
    // itself over content it did not read.
    EXPECT_TRUE(group->IsSaveBlocked());
    EXPECT_EQ(contents(derived), sentinel);
  }

  // As the menu file: nothing is written at the end either.
  const QString path = install("mnu/legacy.mnu", "legacy.mnu");
  // The source is installed in the user folder itself, so the XML name it leads to lies there and
  // not in a snippets folder.
  const QString derived = userFolder + "/legacy.xml";
  {
    QFile file(derived);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sentinel);
  }
  useMainFile(path);
  load();
  // Saving reports success although the main group is blocked. The check that nothing was written
  // is the comparison of the file's bytes at the end.
  EXPECT_TRUE(root->SaveXMLFile());
  // The root goes before the comparison so that anything written during its destruction would show
  // up as well.
  root.reset();
  EXPECT_EQ(contents(derived), sentinel);
}

TEST_F(MnuImportTest, FileOfAGroupNameAlreadyLoadedIsRefused)
{
  bareRoot();
  auto* first = new Group(L"NAME", CKrString());
  ASSERT_TRUE(root->AddGroup(first));
  // A source without a MENUGROUP line takes its base name as the group name, so this group
  // collides with snippet.mnu and snippet.mni below.
  auto* snippet = new Group(L"snippet", CKrString());
  ASSERT_TRUE(root->AddGroup(snippet));

  bool loaded = true;
  const QString other = write("other.mnu", "***MENUGROUP=NAME\n***POP1\n[M]\n");
  std::unique_ptr<Group> group = import(other, &loaded);
  EXPECT_FALSE(loaded);
  // The name is taken before the refusal.
  EXPECT_EQ(str(group->GetName()), "NAME");
  // The source does hold a POP1 menu; that none arrives shows the refusal comes before the
  // sections are read.
  EXPECT_EQ(group->GetMenusImpl()->GetCount(), 0u);
  import(write("snippet.mnu", "***POP1\n[M]\n"), &loaded);
  EXPECT_FALSE(loaded);
  group = import(write("snippet.mni", "ICONMENU\nMENUNAME \"m\"\n"), &loaded);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(group->GetImageItemsImpl()->GetCount(), 0u);
  // Nothing is kept of a refused import.
  EXPECT_FALSE(QFile::exists(QFileInfo(other).absolutePath() + "/other.xml"));
  // The group here is the one of the last import, snippet.mni; the earlier ones were replaced or
  // dropped on the way.
  EXPECT_TRUE(group->IsSaveBlocked());
}

// --- The rules of the menu-source readers -----------------------------------------

namespace
{
// One row is one test. The row's check runs whether or not the import succeeds, so it can also
// state what a failed import leaves in the group.
struct SourceCase
{
  // This becomes the last part of the GoogleTest test name, so it must be unique within its table
  // and made of letters and digits.
  const char* name;
  // The suffix picks the reader, and the base name shows up in results: as the group's name, and
  // inside generated ids such as ID_MNU_snippet_Draw__arc.
  const char* file;
  const char* text;
  // The expected result of Load(). False does not imply an empty group:
  // ImageLineBeforeAnyImageMenuFailsButReadingGoesOn fails and still delivers its menu.
  bool imported;
  std::function<void(Group&)> check;
};

// GoogleTest finds this function through the type's namespace and uses it to print a parameter.
// Without it a row would be printed as raw bytes.
void PrintTo(const SourceCase& row, std::ostream* out) { *out << row.name; }

std::string caseName(const ::testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); }

// A table of sources: each row's text, written as its file, is imported into a bare root.
class RuleTest : public MnuImportTest, public ::testing::WithParamInterface<SourceCase>
{
protected:
  // Both rule suites run this one body and differ just in their tables, so a change here affects
  // the menu-source and the image-menu rows alike.
  void importFollowsTheRule()
  {
    const SourceCase& row = GetParam();
    bareRoot();
    // Starting from the opposite of the row's expectation means that the import has to set the
    // result for the row to pass.
    bool loaded = !row.imported;
    std::unique_ptr<Group> group = import(write(row.file, row.text), &loaded);
    // Not fatal, so the row's check still runs and reports on the group when the result is wrong.
    EXPECT_EQ(loaded, row.imported);
    row.check(*group);
  }
};

// Sources are C++ literals: "\n" ends a line of the file, while "\\t" puts a backslash and a "t"
// into it, which is the mark for a shortcut and not a tab character.
const SourceCase kSourceCases[] = {
    {"ContinuedLinesJoin", "snippet.mnu", "***POP1\n[M]\nID_A [Long +\nlabel]_a\n", true,
     [](Group& g) { EXPECT_EQ(tree(g.GetMenusImpl()), "M(Long label)"); }},
    {"CommentAndEmptyLinesArePassedOver", "snippet.mnu", "// note\n***POP1\n[M]\n\n// [X]_x\nID_A [A]_a\n", true,
     [](Group& g) { EXPECT_EQ(tree(g.GetMenusImpl()), "M(A)"); }},
    {"HeaderOnTheLastLineStillNamesTheDialect", "snippet.mnu", "// nothing else\n***POP1", true,
     [](Group& g) {
       // The header without a line end is enough to accept the file. No title line follows it, and
       // without a title there is no menu, hence the count of 0.
       EXPECT_EQ(str(g.GetName()), "snippet");
       EXPECT_EQ(g.GetMenusImpl()->GetCount(), 0u);
     }},
    {"FileOfNeitherDialectIsRefused", "snippet.mnu", "some text\nMENUS\n menu\n", false,
     [](Group& g) { EXPECT_EQ(str(g.GetName()), ""); }},
    {"MenuGroupLineNamesTheGroup", "snippet.mnu", "***MENUGROUP=NAME\n***POP1\n[M]\n", true,
     [](Group& g) { EXPECT_EQ(str(g.GetName()), "NAME"); }},
    {"WithoutMenuGroupTheBaseNameNamesTheGroup", "snippet.x.mnu", "***POP1\n[M]\n", true,
     [](Group& g) {
       // The name is cut at the first dot, so snippet.x.mnu gives "snippet" and not "snippet.x".
       EXPECT_EQ(str(g.GetName()), "snippet");
       EXPECT_EQ(tree(g.GetMenusImpl()), "M");
     }},
    {"PopSectionsSortIntoMenusAndContextMenus", "snippet.mnu",
     "***POP0\n[C0]\n***POP3\n[P3]\n***POP499\n[P499]\n***POP500\n[C500]\n", true,
     [](Group& g) {
       // The rows probe the borders: 3 and 499 become pull-down menus, while 0 and 500 become
       // context menus.
       EXPECT_EQ(tree(g.GetMenusImpl()), "P3,P499");
       EXPECT_EQ(tree(g.GetContextMenusImpl()), "C0,C500");
       // The alias keeps the section's number from the source. This menu is the first in the list
       // and is still POP3.
       EXPECT_EQ(g.GetMenusImpl()->GetItemImpl(0)->GetAliases(), std::vector<CKrString>{L"POP3"});
     }},
    {"TitleLineTakesItsIdAndTheLastAliasLine", "snippet.mnu", "***POP1\n**FIRST\n**SECOND\nID_M [M]tail\n[N]\n", true,
     [](Group& g) {
       CKrUIMenuItemImpl* menu = at(g.GetMenusImpl(), 0);
       ASSERT_NE(menu, nullptr);
       EXPECT_EQ(str(menu->GetUID()), "ID_M");
       // Of the two "**" lines just the last survives, after the section's own alias. The text
       // "tail" behind the title's bracket leaves no trace.
       EXPECT_EQ(menu->GetAliases(), (std::vector<CKrString>{L"POP1", L"SECOND"}));
       // The group is called snippet here, yet the alias is found with "G." in front, so the
       // lookup does not insist on the group's own name before the dot.
       EXPECT_EQ(g.ResolveAlias(L"G.SECOND"), menu);
       EXPECT_EQ(g.ResolveAlias(L"FIRST"), nullptr);
       // The line after the title is an entry of the menu.
       EXPECT_EQ(tree(g.GetMenusImpl()), "M(N)");
     }},
    {"TitleWithoutIdGetsAUniqueOne", "snippet.mnu", "***POP1\n[M]\n", true,
     [](Group& g) { EXPECT_TRUE(at(g.GetMenusImpl(), 0)->GetUID().toQString().startsWith("{")); }},
    {"ButtonSectionsFillTheirCollections", "snippet.mnu",
     "***AUX2\n_a\n_b\n***BUTTONS4\n_c\n***AUX5\n_d\n***BUTTONS0\n_e\n", true,
     [](Group& g) {
       // The section's number picks the collection: AUX2 fills the shift clicks, and BUTTONS4
       // fills the tablet's control-shift clicks below.
       EXPECT_EQ(buttons(g.GetMouseShiftClicks()), "1:Button Macro 1=_a,2:Button Macro 2=_b");
       // The macro name goes on from the AUX2 section, so the first button here is Button Macro 3.
       EXPECT_EQ(buttons(g.GetTabletCtrlShiftClicks()), "1:Button Macro 3=_c");
       EXPECT_EQ(buttons(g.GetMouseClicks()), "");
       // The definitions belong to _a, _b and _c. The lines of AUX5 and BUTTONS0 have no
       // collection and leave no definition either.
       EXPECT_EQ(g.GetUIItemDefinitionsImpl()->GetCount(), 3u);
     }},
    {"EmptyLineEndsAButtonSectionALineOfBlanksIsAButton", "snippet.mnu", "***AUX1\n_a\n   \n_b\n\n_c\n", true,
     [](Group& g) {
       // The line of three blanks becomes button 2 with an empty command, so _b keeps its place as
       // number 3. The truly empty line ends the section, and _c is dropped.
       EXPECT_EQ(buttons(g.GetMouseClicks()), "1:Button Macro 1=_a,2:Button Macro 2=,3:Button Macro 3=_b");
     }},
    {"SeparatorLabels", "snippet.mnu", "***POP1\n[M]\n[--]\nID_X [~--]_x\n[- -]\n", true,
     [](Group& g) {
       // Both "--" and "~--" make separators. "- -" has a blank in it and stays an ordinary entry
       // with that name.
       EXPECT_EQ(tree(g.GetMenusImpl()), "M(--,--,- -)");
       EXPECT_EQ(g.GetUIItemDefinitionsImpl()->FindItem(L"ID_X"), nullptr);
     }},
    {"EntryOfAnExistingDefinitionKeepsItsCommand", "snippet.mnu", "***POP1\n[M]\nID_A [A]_first\nID_A [Again]_second\n",
     true,
     [](Group& g) {
       // The second line names the same id with another macro; the first macro stands and the
       // second is discarded.
       EXPECT_EQ(command(g, "ID_A"), "_first");
       CKrUIMenuItemCollectionImpl* items = at(g.GetMenusImpl(), 0)->GetChildrenImpl();
       EXPECT_EQ(at(items, 1)->GetDefinitionImpl(), at(items, 0)->GetDefinitionImpl());
       // The label belongs to the menu item and not to the shared definition, so it can differ
       // from one use to the next.
       EXPECT_EQ(str(at(items, 1)->GetName()), "Again");
     }},
    {"EntryWithoutIdGetsAUniqueDefinition", "snippet.mnu", "***POP1\n[M]\n[A]_a\n", true,
     [](Group& g) {
       CKrUIItemDefinitionImpl* definition = at(at(g.GetMenusImpl(), 0)->GetChildrenImpl(), 0)->GetDefinitionImpl();
       ASSERT_NE(definition, nullptr);
       // The generated id is checked by its opening brace alone because its remainder is not
       // predictable.
       EXPECT_TRUE(definition->GetId().toQString().startsWith("{"));
       EXPECT_EQ(str(definition->GetName()), "A");
       EXPECT_EQ(str(definition->GetDescription()), "A");
     }},
    {"SubMenusCloseOneLevelPerMark", "snippet.mnu",
     "***POP1\n[M]\n[->Outer]\n[->Draw]\nID_1 [One]_1\nID_2 [Two]_2\nID_L [<-<-Last]_l\nID_A [After]_a\n", true,
     [](Group& g) { EXPECT_EQ(tree(g.GetMenusImpl()), "M(Outer(Draw(One,Two,Last)),After)"); }},
    {"SurplusCloseMarkDoesNotEndThePopList", "snippet.mnu", "***POP1\n[M]\n[->Sub]\nID_1 [<-<-One]_1\nID_2 [Two]_2\n",
     true, [](Group& g) { EXPECT_EQ(tree(g.GetMenusImpl()), "M(Sub(One),Two)"); }},
    {"CloseMarkInThePopListEndsIt", "snippet.mnu", "***POP1\n[M]\nID_1 [<-One]_1\nID_2 [Two]_2\n***POP2\n[N]\n", true,
     [](Group& g) { EXPECT_EQ(tree(g.GetMenusImpl()), "M(One),N"); }},
    {"SubMenuNameTriplesItsQuotes", "snippet.mnu", "***POP1\n[M]\n[->Say \"hi\"]\nID_1 [<-One]_1\n", true,
     [](Group& g) { EXPECT_EQ(tree(g.GetMenusImpl()), "M(Say \"\"\"hi\"\"\"(One))"); }},
    {"TabMarkGivesTheShortcut", "snippet.mnu", "***POP1\n[M]\nID_O [Open...\\tCtrl+O]_open\n", true,
     [](Group& g) {
       CKrUIMenuItemImpl* item = at(at(g.GetMenusImpl(), 0)->GetChildrenImpl(), 0);
       EXPECT_EQ(str(item->GetName()), "Open...");
       // The definition's name is also free of the shortcut part: the label is cut at the mark
       // before either name is set.
       EXPECT_EQ(str(item->GetDefinitionImpl()->GetName()), "Open...");
       EXPECT_EQ(keysOf(g, item->GetDefinition()), QKeySequence("Ctrl+O"));
       ASSERT_EQ(g.GetAcceleratorsImpl()->GetCount(), 1u);
       EXPECT_EQ(str(g.GetAcceleratorsImpl()->GetItemImpl(0)->GetName()), "Open...");
     }},
    {"SlashMarksTheMnemonicAndQuotesAreTripled", "snippet.mnu", "***POP1\n[M]\nID_O [/OOpen \"it\"]_open\n", true,
     [](Group& g) { EXPECT_EQ(tree(g.GetMenusImpl()), "M(&Open \"\"\"it\"\"\")"); }},
    {"ImageMenuMacrosBecomeImageMenuCommands", "snippet.mnu",
     "***POP1\n[M]\nID_A [A]^C^C$I=MYMENU.image_3dobjects $I=*\nID_B [B]$I=image_poly\nID_C [C]$i=image_poly $i=*\n",
     true,
     [](Group& g) {
       // The leading ^C^C of the source stays and the new command brings its own, which makes four
       // in a row. The dot between group and menu becomes a semicolon, and the menu's name goes to
       // capitals.
       EXPECT_EQ(command(g, "ID_A"), "^C^C^C^C_IMAGEMENU;MYMENU;IMAGE_3DOBJECTS;");
       // Without the closing "$I=*" that opens the menu, nothing is left of the macro. The result
       // is "" and not "?", so the definition was still made.
       EXPECT_EQ(command(g, "ID_B"), "");
       // A name without a group part takes this file's own group, in capitals. The lower-case "$i"
       // is accepted too.
       EXPECT_EQ(command(g, "ID_C"), "^C^C_IMAGEMENU;SNIPPET;IMAGE_POLY;");
     }},
    {"ToolbarLineAfterButtonsFirstAddsTheEarlierToolbar", "snippet.mnu",
     "***TOOLBARS\n**T1\nID_T1 [_Toolbar(\"One\", _Top, _Show, 0, 0, 1)]\n"
     "ID_B1 [_Button(\"B1\", \"b1_16\", \"b1_32\")]_b1\n[--]\n"
     "ID_T2 [_Toolbar(\"Two\", _Top, _Show, 0, 0, 1)]\nID_B2 [_Button(\"B2\", b2_16)]_b2\n"
     "ID_F [_Flyout(\"F\", ID_T1)]\n**T3\n[--]\n",
     true,
     [](Group& g) {
       // T1 is added when the second toolbar line arrives. The flyout adds no item to Two, and the
       // separator under T3 goes nowhere because T3 has no toolbar line.
       EXPECT_EQ(tree(g.GetToolbarsImpl()), "One(B1,--),Two(B2)");
       CKrUIItemDefinitionImpl* b2 = g.GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_B2");
       ASSERT_NE(b2, nullptr);
       // A single icon name, here without quotes, fills both the small and the large icon.
       EXPECT_EQ(str(b2->GetSmallIconInfo()), "b2_16");
       EXPECT_EQ(str(b2->GetLargeIconInfo()), "b2_16");
       EXPECT_EQ(str(b2->GetCommand()), "_b2");
       EXPECT_EQ(str(b2->GetName()), "B2");
       EXPECT_EQ(g.GetUIItemDefinitionsImpl()->FindItem(L"ID_F"), nullptr);
     }},
    {"ButtonBeforeAnyToolbarLeavesOnlyItsDefinition", "snippet.mnu",
     "***TOOLBARS\nID_B [_Button(\"B\", \"b_16\")]_b\nID_T [_Toolbar(\"T\", _Top, _Show, 0, 0, 1)]\n", true,
     [](Group& g) {
       // The button comes before there is a toolbar to hold it, so T stays empty, yet the
       // definition checked next is made and usable.
       EXPECT_EQ(tree(g.GetToolbarsImpl()), "T");
       EXPECT_EQ(command(g, "ID_B"), "_b");
     }},
    {"ImageSectionTitlesEntriesAndSeparators", "snippet.mnu",
     "***IMAGE\n**image_solids\n[Solids]\n[Other title]   \n[shapes(Box3d,Box 3D)]^C^C_box\n   \n[blank]\n"
     "[lib.SLB(Cone)]^^_cone\n[Plain]_plain\n[ text]_t\n[img,Label]_l\n[lib(noLabel,)]_n\n**image_two\n[--]\n",
     true,
     [](Group& g) {
       // The line of blanks and "[blank]" give the two separators. "[lib(noLabel,)]" has an empty
       // label and adds no item, so eight source lines after the titles make seven items.
       EXPECT_EQ(tree(g.GetImageItemsImpl()), "image_solids(Box 3D,--,--,Cone,Plain,text,Label),image_two(--)");
       CKrUIImageItemImpl* solids = g.GetImageItemsImpl()->GetItemImpl(0);
       // Of two title lines before the entries the later one wins, and the blanks behind its
       // bracket do no harm.
       EXPECT_EQ(str(solids->GetUITitleName()), "Other title");
       CKrUIImageItemCollectionImpl* entries = solids->GetChildrenImpl();
       CKrUIImageItemImpl* box = entries->GetItemImpl(0);
       // The source says just "shapes", and ".slb" is added to it. A suffix already there is kept
       // as written, as lib.SLB shows further down.
       EXPECT_EQ(str(box->GetImageLibFile()), "shapes.slb");
       EXPECT_EQ(str(box->GetImageName()), "Box3d");
       ASSERT_NE(box->GetDefinition(), nullptr);
       EXPECT_EQ(str(box->GetDefinition()->GetId()), "ID_IMI_BOX_3D__BOX");
       EXPECT_EQ(command(g, "ID_IMI_BOX_3D__BOX"), "^C^C_box");
       EXPECT_EQ(str(entries->GetItemImpl(3)->GetImageLibFile()), "lib.SLB");
       // "^^" in the source is short for "^C^C", so ^^_cone is stored as ^C^C_cone.
       EXPECT_EQ(str(entries->GetItemImpl(3)->GetDefinition()->GetCommand()), "^C^C_cone");
       // A plain label serves as the image name as well. A leading blank, as in "[ text]", turns
       // this off and leaves the image name empty.
       EXPECT_EQ(str(entries->GetItemImpl(4)->GetImageName()), "Plain");
       EXPECT_EQ(str(entries->GetItemImpl(5)->GetImageName()), "");
       // A pair without parentheses is image and label, so the library stays empty.
       EXPECT_EQ(str(entries->GetItemImpl(6)->GetImageName()), "img");
       EXPECT_EQ(str(entries->GetItemImpl(6)->GetImageLibFile()), "");
     }},
    {"SkippedSectionsLeaveNothing", "snippet.mnu",
     "***TABLET1\n[A]_a\n***HELPSTRINGS\nID_A Help\n***SCREEN\n[B]_b\n***POP1\n[M]\n", true,
     [](Group& g) {
       EXPECT_EQ(tree(g.GetMenusImpl()), "M");
       EXPECT_EQ(buttons(g.GetTabletClicks()), "");
       // The ID_A line under HELPSTRINGS counts as well: a help text does not bring a definition
       // into being.
       EXPECT_EQ(g.GetUIItemDefinitionsImpl()->GetCount(), 0u);
     }},
    {"IconSectionIsAnImageSection", "snippet.mnu", "***ICON\n**m\n[x]_x\n", true,
     [](Group& g) {
       EXPECT_EQ(tree(g.GetImageItemsImpl()), "m(x)");
       EXPECT_EQ(command(g, "ID_IMI_X__X"), "_x");
     }},
    {"DoubleStarLineClosesTheToolbar", "snippet.mnu",
     "***TOOLBARS\n[--]\nID_E [_Toolbar()]\nID_T [_Toolbar(\"T\", _Top)]\n**NEXT\nID_B [_Button(\"B\", b)]_b\n[--]\n", true,
     [](Group& g) {
       // Three things add nothing here: the separator before any toolbar, the toolbar line without
       // arguments, and the button and separator after "**NEXT", which has closed T.
       EXPECT_EQ(tree(g.GetToolbarsImpl()), "T");
       EXPECT_EQ(command(g, "ID_B"), "_b");
     }},
    {"TextOfTheFilesEncodingIsRead", "snippet.mnu", "***POP1\n[Gr\xC3\xB6\xC3\x9F" "e]\nID_A [\xC3\x84nderung]_a\n", true,
     [](Group& g) {
       // The literal is split before the "e" because C++ would otherwise read it as a further
       // digit of the hexadecimal escape.
       EXPECT_EQ(at(g.GetMenusImpl(), 0)->GetName().toQString(), QString::fromUtf8("Gr\xC3\xB6\xC3\x9F" "e"));
       EXPECT_EQ(tree(g.GetMenusImpl()), "Gr\xC3\xB6\xC3\x9F" "e(\xC3\x84nderung)");
     }},
    {"ImageLineBeforeAnyImageMenuFailsButReadingGoesOn", "snippet.mnu", "***IMAGE\n[Title]\n***POP1\n[M]\n", false,
     [](Group& g) { EXPECT_EQ(tree(g.GetMenusImpl()), "M"); }},

    // The resource-script dialect.
    {"ResourceSeparatorKeepsNoName", "snippet.mns",
     "MENU\nBEGIN\nPOPUP = \"&File\"\nBEGIN\nMENUITEM = (S) \"Gone\" {x} [ID]_gone\nEND\nEND\n", true,
     [](Group& g) {
       // The type (S) alone makes the separator. Its label, help text and macro are all dropped,
       // so no definition appears in the next check.
       EXPECT_EQ(tree(g.GetMenusImpl()), "&File(--)");
       EXPECT_EQ(g.GetUIItemDefinitionsImpl()->GetCount(), 0u);
     }},
    {"ResourceNestedItemIdsCarryTheTopPopupName", "snippet.mns",
     "MENU\nPOPUP = \"&Draw\"\nBEGIN\nPOPUP = \"&Arc\"\nBEGIN\nMENUITEM = (F) \"&3p\" {Three|x} [X]^P^C^C_arc\nEND\n"
     "MENUITEM = (F) \"&Line\" {} [Y]^^_line\nEND\n",
     true,
     [](Group& g) {
       // The item below &Arc gets an id with Draw, the name of the top pop-up. Returning from the
       // nested block, &Line belongs to &Draw again.
       EXPECT_EQ(tree(g.GetMenusImpl()), "&Draw(&Arc(&3p),&Line)");
       CKrUIItemDefinitionImpl* arc = g.GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_MNU_snippet_Draw__arc");
       ASSERT_NE(arc, nullptr);
       // The help text in braces is cut at the bar: "Three|x" gives "Three".
       EXPECT_EQ(str(arc->GetDescription()), "Three");
       // The command keeps its ^P^C^C in full, while the id skips these marks and uses just _arc.
       EXPECT_EQ(str(arc->GetCommand()), "^P^C^C_arc");
       EXPECT_EQ(command(g, "ID_MNU_snippet_Draw__line"), "^C^C_line");
     }},
    {"ResourceItemWithoutMacroHasNoDefinition", "snippet.mns",
     "MENU\nPOPUP = \"&Edit\"\nBEGIN\nMENUITEM = (T) \"Plain\" {Nothing}\nEND\n", true,
     [](Group& g) {
       EXPECT_EQ(tree(g.GetMenusImpl()), "&Edit(Plain)");
       // The item has a name but no macro and therefore no definition. The name is what keeps it
       // from counting as a separator.
       EXPECT_EQ(at(at(g.GetMenusImpl(), 0)->GetChildrenImpl(), 0)->GetDefinitionImpl(), nullptr);
     }},
    {"ResourceTabMarkNamesTheSharedDefinition", "snippet.mns",
     "MENU\nPOPUP = \"&F\"\nBEGIN\nMENUITEM = (F) \"First\" {} []_x\nMENUITEM = (F) \"Second\\tCtrl+2\" {} []_x\nEND\n",
     true,
     [](Group& g) {
       CKrUIMenuItemCollectionImpl* items = at(g.GetMenusImpl(), 0)->GetChildrenImpl();
       EXPECT_EQ(tree(g.GetMenusImpl()), "&F(First,Second)");
       CKrUIItemDefinitionImpl* definition = at(items, 0)->GetDefinitionImpl();
       ASSERT_NE(definition, nullptr);
       EXPECT_EQ(at(items, 1)->GetDefinitionImpl(), definition);
       // The second item's shortcut mark renames the shared definition, while the first item still
       // shows "First". The new name is cut before the mark.
       EXPECT_EQ(str(definition->GetName()), "Second");
       EXPECT_EQ(keysOf(g, definition), QKeySequence("Ctrl+2"));
     }},
};

// GoogleTest ties a table to a suite by the class name. Each table has its own class, so its rows
// do not run with the other table's.
class SourceRuleTest : public RuleTest
{
};
} // namespace

TEST_P(SourceRuleTest, ImportFollowsTheRule) { importFollowsTheRule(); }

// The rows' names complete the test names, as in
// Rules/SourceRuleTest.ImportFollowsTheRule/ContinuedLinesJoin, which can be used as a filter.
INSTANTIATE_TEST_SUITE_P(Rules, SourceRuleTest, ::testing::ValuesIn(kSourceCases), caseName);

TEST(MnuFlagConversion, FlagsBecomeADIESELNamePrefix)
{
  const struct
  {
    // The form is mark, variable and condition, split by bars. "#" turns into "~" and "?" into
    // "!.", judged by the first character, as "?x" shows; other marks pass through.
    const char* flags;
    // The operator may stand before or after the number: "!0" and "1>" both work. "=" or no
    // operator becomes eq and "!" becomes "!=". With two or four parts, as in "A|B", the condition
    // is dropped and the mark alone remains.
    const char* prefix;
  } rows[] = {
      {"#|TILEMODE|=1", "$(if, $(eq,$(getvar,TILEMODE),1),~,)"},
      {"?|ORTHOMODE|!0", "$(if, $(!=,$(getvar,ORTHOMODE),0),!.,)"},
      {"G|SNAPMODE|1>", "$(if, $(>,$(getvar,SNAPMODE),1),G,)"},
      {"#|GRIDMODE|<=2", "$(if, $(<=,$(getvar,GRIDMODE),2),~,)"},
      {"#|GRIDMODE|2", "$(if, $(eq,$(getvar,GRIDMODE),2),~,)"},
      {"#", "~"},
      {"?x", "!."},
      {"A|B", "A"},
      {"A|B|C|D", "A"},
  };
  for (const auto& row : rows)
  {
    CKrString prefix;
    CKrMNUFileParser::ConvertToDIESEL(CKrString(row.flags), prefix);
    // The flags are added to the message because a failure inside the loop would not tell which
    // row it came from.
    EXPECT_EQ(str(prefix), row.prefix) << row.flags;
  }
}

TEST(MnuImageMenuIds, LabelAndMacroGiveTheDefinitionId)
{
  const struct
  {
    // The label goes to capitals with blanks as underscores, and "&" and dots are removed:
    // "&St.ar" becomes STAR.
    const char* label;
    // The macro adds its first command word without the control marks and without what follows the
    // semicolon: "^P^C^C_cone;c;1" gives _CONE.
    const char* macro;
    const char* id;
  } rows[] = {
      {"Box 3D", "^C^C_box", "ID_IMI_BOX_3D__BOX"},
      {"Cone", "^P^C^C_cone;c;1", "ID_IMI_CONE__CONE"},
      {"&St.ar", "_st.ar", "ID_IMI_STAR__STAR"},
      {"More", "ICONMENU;GRP;TOOLS", "ID_IMI_MORE_ICONMENU"},
  };
  for (const auto& row : rows)
  {
    CKrString id;
    CKrMNUFileParser::CreateImageMenuItemId(CKrString(row.label), CKrString(row.macro), id);
    EXPECT_EQ(str(id), row.id) << row.label;
  }
}

// --- Image-menu files ---------------------------------------------------------------

TEST_F(MnuImportTest, ImageMenuFileKeepsItsLastEntry)
{
  bareRoot();
  bool loaded = false;
  std::unique_ptr<Group> group = import(install("mnu/shapes.mni", "shapes.mni"), &loaded);
  ASSERT_TRUE(loaded);
  // The group takes the file's base name as it is spelled, in small letters.
  EXPECT_EQ(str(group->GetName()), "shapes");
  // The file ends with the tools menu's only entry.
  EXPECT_EQ(tree(group->GetImageItemsImpl()), "solids(Box 3D,Wedge,More),tools(Cone)");
  CKrUIImageItemImpl* solids = group->GetImageItemsImpl()->GetItemImpl(0);
  EXPECT_EQ(str(solids->GetUITitleName()), "Solid shapes");
  EXPECT_EQ(solids->GetColumns(), 3);
  EXPECT_EQ(solids->GetRows(), 2);
  CKrUIImageItemCollectionImpl* entries = solids->GetChildrenImpl();
  // A library's own suffix, .ilb here and .slb for the next entry, is kept.
  EXPECT_EQ(str(entries->GetItemImpl(0)->GetImageLibFile()), "shapes.ilb");
  EXPECT_EQ(str(entries->GetItemImpl(0)->GetImageName()), "Box3d");
  EXPECT_EQ(command(*group, "ID_IMI_BOX_3D__BOX"), "^C^C_box");
  EXPECT_EQ(str(entries->GetItemImpl(1)->GetImageLibFile()), "shapes.slb");
  EXPECT_EQ(command(*group, "ID_IMI_WEDGE__WEDGE"), "^C^C_wedge");
  EXPECT_EQ(str(entries->GetItemImpl(2)->GetImageLibFile()), "");
  EXPECT_EQ(str(entries->GetItemImpl(2)->GetImageName()), "tools");
  // The stored command says IMAGEMENU while its id still ends in ICONMENU: the id is formed from
  // the macro before the keyword is replaced.
  EXPECT_EQ(command(*group, "ID_IMI_MORE_ICONMENU"), "^C^CIMAGEMENU;LEGACY;TOOLS;");
  CKrUIImageItemImpl* cone = group->GetImageItemsImpl()->GetItemImpl(1)->GetChildrenImpl()->GetItemImpl(0);
  ASSERT_NE(cone, nullptr);
  EXPECT_EQ(str(cone->GetImageName()), "cone");
  EXPECT_EQ(command(*group, "ID_IMI_CONE__CONE"), "^C^C_cone");
  EXPECT_TRUE(QFile::exists(userFolder + "/shapes.xml"));
}

namespace
{
// These rows run with the .mni reader. Its keywords are accepted in small letters too, as
// "iconmenu" and "begin" show.
const SourceCase kImageMenuCases[] = {
    {"MarkerOnTheLastLineIsFound", "snippet.mni", "// only\nICONMENU", true,
     [](Group& g) { EXPECT_EQ(str(g.GetName()), "snippet"); }},
    {"FileWithoutMarkerIsRefused", "snippet.mni", "// none\nMENUNAME \"m\"\nBEGIN\n", false,
     [](Group& g) {
       // A file without the marker is turned away before the group is named, unlike one whose name
       // is already taken.
       EXPECT_EQ(str(g.GetName()), "");
       EXPECT_EQ(g.GetImageItemsImpl()->GetCount(), 0u);
     }},
    {"EntriesOutsideABlockAreIgnored", "snippet.mni",
     "iconmenu\nMENUNAME \"m\"\nMENUITEM \"A\", a, _a\nbegin\nmenuitem \"B\", b, _b\nEND\nMENUITEM \"C\", c, _c\n", true,
     [](Group& g) { EXPECT_EQ(tree(g.GetImageItemsImpl()), "m(B)"); }},
    {"NestedEndEndsTheBlock", "snippet.mni",
     "ICONMENU\nMENUNAME \"m\"\nBEGIN\nMENUITEM \"A\", a, _a\nBEGIN\nEND\nMENUITEM \"B\", b, _b\nEND\n", true,
     [](Group& g) { EXPECT_EQ(tree(g.GetImageItemsImpl()), "m(A)"); }},
    {"CountsNeedAMenuAndANumber", "snippet.mni",
     "ICONMENU\nCOLUMNS 7\nCAPTION \"lost\"\nMENUNAME \"m\"\nCOLUMNS x\nLINES 5\n", true,
     [](Group& g) {
       CKrUIImageItemImpl* menu = g.GetImageItemsImpl()->GetItemImpl(0);
       ASSERT_NE(menu, nullptr);
       EXPECT_EQ(menu->GetColumns(), 4);
       EXPECT_EQ(menu->GetRows(), 5);
       EXPECT_EQ(str(menu->GetUITitleName()), "");
     }},
    {"EntriesBeforeAnyMenuGoToTheTopLevel", "snippet.mni",
     "ICONMENU\nBEGIN\nMENUITEM \"A\", a, _a\nEND\nMENUNAME \"m\"\n", true,
     [](Group& g) { EXPECT_EQ(tree(g.GetImageItemsImpl()), "A,m"); }},
    {"MenusStayAtTheTopLevel", "snippet.mni",
     "ICONMENU\nMENUNAME \"one\"\nBEGIN\nMENUITEM \"A\", a, _a\nMENUNAME \"two\"\nMENUITEM \"B\", b, _b\nEND\n", true,
     [](Group& g) { EXPECT_EQ(tree(g.GetImageItemsImpl()), "one(A),two(B)"); }},
    {"NameWithACommaMovesTheFields", "snippet.mni",
     "ICONMENU\nMENUNAME \"m\"\nBEGIN\nMENUITEM \"A, b\", lib(img), _cmd\nEND\n", true,
     [](Group& g) {
       CKrUIImageItemImpl* item = g.GetImageItemsImpl()->GetItemImpl(0)->GetChildrenImpl()->GetItemImpl(0);
       ASSERT_NE(item, nullptr);
       EXPECT_EQ(str(item->GetName()), "A, b");
       // The name is read between the quotes, but the fields are counted by commas. The comma in
       // "A, b" therefore makes b" the second field and leaves the remaining text, from lib(img)
       // on, as the command.
       EXPECT_EQ(str(item->GetImageName()), "b\"");
       ASSERT_NE(item->GetDefinition(), nullptr);
       EXPECT_EQ(str(item->GetDefinition()->GetCommand()), "lib(img), _cmd");
     }},
    {"CommandMarksAreRewritten", "snippet.mni",
     "ICONMENU\nMENUNAME \"m\"\nBEGIN\nMENUITEM \"A\", x.ILB (a), [FCMD]^^_a\nMENUITEM \"B\", (b), ICONMENU;G\n"
     "MENUITEM \"C\", c, ^C^Ciconmenu;G;T2 \nEND\n",
     true,
     [](Group& g) {
       CKrUIImageItemCollectionImpl* entries = g.GetImageItemsImpl()->GetItemImpl(0)->GetChildrenImpl();
       // The blank between the library and the parenthesis is trimmed away.
       EXPECT_EQ(str(entries->GetItemImpl(0)->GetImageLibFile()), "x.ILB");
       EXPECT_EQ(str(entries->GetItemImpl(0)->GetImageName()), "a");
       // The [FCMD] part is removed and "^^" is written out as "^C^C".
       EXPECT_EQ(command(g, "ID_IMI_A__A"), "^C^C_a");
       EXPECT_EQ(str(entries->GetItemImpl(1)->GetImageLibFile()), "");
       // With a group but no menu name after it, ICONMENU;G is left as it is.
       EXPECT_EQ(command(g, "ID_IMI_B_ICONMENU"), "ICONMENU;G");
       // With group and menu present the keyword is replaced, the trailing blank goes and a
       // closing semicolon is added: iconmenu;G;T2 becomes IMAGEMENU;G;T2;.
       EXPECT_EQ(command(g, "ID_IMI_C_ICONMENU"), "^C^CIMAGEMENU;G;T2;");
     }},
    {"ContinuedEntryLineJoins", "snippet.mni", "ICONMENU\nMENUNAME \"m\"\nBEGIN\nMENUITEM \"A\", a, +\n_a\nEND", true,
     [](Group& g) { EXPECT_EQ(command(g, "ID_IMI_A__A"), "_a"); }},
};

class ImageMenuRuleTest : public RuleTest
{
};
} // namespace

TEST_P(ImageMenuRuleTest, ImportFollowsTheRule) { importFollowsTheRule(); }

INSTANTIATE_TEST_SUITE_P(Rules, ImageMenuRuleTest, ::testing::ValuesIn(kImageMenuCases), caseName);

// --- Palette files --------------------------------------------------------------

TEST_F(MnuImportTest, PaletteFileGivesToolbarsOfTextAndBitmapButtons)
{
  bareRoot();
  bool loaded = false;
  std::unique_ptr<Group> group = import(install("mnu/palettes.mnp", "palettes.mnp"), &loaded);
  ASSERT_TRUE(loaded);
  // A palette without a caption stays without a name; a button line without "=" is an empty
  // button. Items without name and definition count as separators.
  EXPECT_EQ(tree(group->GetToolbarsImpl()), "Drawing(Line,Draws circles,Line again,--),--");
  // The text alone cannot tell an unnamed palette from a separator, so the count confirms that a
  // second toolbar is there.
  EXPECT_EQ(group->GetToolbarsImpl()->GetCount(), 2u);
  CKrUIToolbarItemImpl* drawing = group->GetToolbarsImpl()->GetItemImpl(0);
  EXPECT_EQ(str(drawing->GetObjectName()), str(group->GetId()) + "_" + str(drawing->GetUID()));
  // Without a caption the toolbar gets no object name. The live test below shows the consequence:
  // such a toolbar is not shown on the window.
  EXPECT_EQ(str(group->GetToolbarsImpl()->GetItemImpl(1)->GetObjectName()), "");

  CKrUIToolbarItemCollectionImpl* buttons = drawing->GetChildrenImpl();
  CKrUIItemDefinitionImpl* line = buttons->GetItemImpl(0)->GetDefinitionImpl();
  ASSERT_NE(line, nullptr);
  // The id is ID_MNP_, the palette's caption, an underscore and the command word: Drawing and
  // _line give ID_MNP_Drawing__line.
  EXPECT_EQ(str(line->GetId()), "ID_MNP_Drawing__line");
  EXPECT_EQ(str(line->GetCommand()), "^C^C_line");
  EXPECT_EQ(str(line->GetName()), "Line");
  EXPECT_EQ(str(line->GetDescription()), "Draws lines");
  // One macro, one definition: the second button does not rename it.
  EXPECT_EQ(buttons->GetItemImpl(2)->GetDefinitionImpl(), line);
  CKrUIItemDefinitionImpl* circle = buttons->GetItemImpl(1)->GetDefinitionImpl();
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(str(circle->GetId()), "ID_MNP_Drawing__circle");
  EXPECT_EQ(str(circle->GetName()), "Draws circles");
  EXPECT_EQ(str(circle->GetLargeIconInfo()), "circle_32");
  // The bitmap button fills just the large icon; the name is not copied to the small one.
  EXPECT_EQ(str(circle->GetSmallIconInfo()), "");
  EXPECT_EQ(buttons->GetItemImpl(3)->GetDefinitionImpl(), nullptr);
  EXPECT_TRUE(QFile::exists(userFolder + "/palettes.xml"));
}

TEST_F(MnuImportTest, PaletteButtonsBeforeAnyPaletteAreIgnored)
{
  bareRoot();
  bool loaded = false;
  std::unique_ptr<Group> group =
      import(write("p.mnp", "BUTTONS\nBEGIN\nTEXTBUTTON = \"Lost\", {x}, [ID]_lost\nEND\nSETTINGS\nBEGIN\n"
                            "CAPTION \"P\"\nEND\nBUTTONS\nBEGIN\nTEXTBUTTON = \"Kept\", {y}, [ID]_kept"),
             &loaded);
  // The source stops in the middle of a block, without END or a final line end, and still counts
  // as loaded.
  EXPECT_TRUE(loaded);
  // The last line, a button, counts.
  EXPECT_EQ(tree(group->GetToolbarsImpl()), "P(Kept)");
  // The button before the first palette is dropped altogether. In the menu sources above, a button
  // without a toolbar still leaves its definition.
  EXPECT_EQ(command(*group, "ID_MNP_P__lost"), "?");
  EXPECT_EQ(command(*group, "ID_MNP_P__kept"), "_kept");
  import(userFolder + "/none.mnp", &loaded);
  // The flag was true from the import before, so false here really comes from the attempt to load
  // a missing file.
  EXPECT_FALSE(loaded);
}

namespace
{
// The program's main window with the root on it, the menu source as the menu file.
class MnpLiveTest : public MnuImportTest
{
protected:
  // The hub of the plain fixture is extended so that code asking the system services for the user
  // interface gets the root under test.
  class LiveHub : public Hub
  {
  public:
    CKrUI* GetKrUI() override { return ui; }
    // Starts as null, so GetKrUI() gives null until a root is set here. The pointer does not own
    // the root.
    CKrUI* ui = nullptr;
  };

  void SetUp() override
  {
    // The base comes first because the manager and the folders used below belong to it.
    MnuImportTest::SetUp();
    useMainFile(install("mnu/legacy.mnu", "legacy.mnu"));
    liveHub.manager = manager.get();
    // From here on the program's services are this test's hub. This has to happen before the
    // window is started, as the window's code may ask for them.
    SetKrSystemServices(&liveHub);
    KrSetStatusBarFactory([](CKrMainWindowImpl*) { return new QStatusBar; });
    KrInstallMainWindow(CKrMainWindowConnections());
    startOnWindow(window, liveHub);
  }

  void TearDown() override
  {
    // The window is taken down first, while its hub is still the installed one.
    stopOnWindow(window, liveHub);
    KrSetStatusBarFactory(nullptr);
    KrInstallMainWindow(CKrMainWindowConnections());
    // liveHub is a member and dies with the test, so the global pointer must go back to the
    // fixture's hub before the base cleans up.
    SetKrSystemServices(&uiHub);
    MnuImportTest::TearDown();
  }

  // Declared before the window, so it is destroyed after it; members go in reverse order.
  LiveHub liveHub;
  std::unique_ptr<CKrMainWindowImpl> window;
};
} // namespace

TEST_F(MnpLiveTest, PaletteWithACaptionShowsOnTheMainWindow)
{
  // There is no load() in this test: SetUp() has already started the root with legacy.mnu as the
  // main menu file.
  ASSERT_NE(root->GetBaseGroupImpl(), nullptr);
  EXPECT_EQ(str(root->GetBaseGroupImpl()->GetName()), "LEGACY");
  CKrUIGroup* added = nullptr;
  ASSERT_TRUE(root->LoadResourceFile(CKrString(install("mnu/palettes.mnp", "palettes.mnp")), &added));
  Group* palettes = KrGroupImpl(added);
  ASSERT_NE(palettes, nullptr);
  CKrToolBarsImpl* set = window->GetToolBarsImpl();
  ASSERT_NE(set, nullptr);
  CKrUIToolbarItemImpl* drawing = palettes->GetToolbarsImpl()->GetItemImpl(0);
  CKrUIToolbarItemImpl* unnamed = palettes->GetToolbarsImpl()->GetItemImpl(1);
  ASSERT_NE(unnamed, nullptr);
  // The toolbar appears without a further call, so loading the file is enough to update a running
  // window.
  EXPECT_TRUE(set->IsVisible(drawing));
  EXPECT_FALSE(set->IsVisible(unnamed));
  // Live toolbars are looked up by object name, which is why the one without a caption cannot be
  // found this way.
  CKrToolBarImpl* live = set->Find(drawing->GetObjectName());
  ASSERT_NE(live, nullptr);
  ASSERT_NE(live->GetWidget(), nullptr);
  // isVisibleTo() asks whether the toolbar would show if the window did, so the check does not
  // need the window on the screen.
  EXPECT_TRUE(live->GetWidget()->isVisibleTo(window.get()));
  // The imported group joins the main file's partial files as its XML file.
  EXPECT_EQ(str(palettes->GetFileName()), str(CKrString(QDir::toNativeSeparators(userFolder + "/palettes.xml"))));
  EXPECT_EQ(root->GetBaseGroupImpl()->GetPartialFiles().size(), 1u);
}
