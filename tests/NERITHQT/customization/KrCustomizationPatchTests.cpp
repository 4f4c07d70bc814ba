// Patch files: the differences of a group or a workspace against its base,
// applied to a copy of the base, and the migration that carries a user's
// changes to the files of a new version through them.
#include "CustomizationFixture.h"

#include "customization/KrUIDifferences.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIWorkspaceImpl.h"
#include "migration/KrMigration.h"

#include <functional>

namespace
{
// A group with an entry of every kind that patches carry: two main menus
// (aliases, a separator, a sub-menu), two toolbars (a separator), a context
// menu, a double-click action, two shortcuts, mouse clicks plain and with
// Shift, a temporary override key, an image menu and a definition nothing uses.
const char kBaseGroup[] = R"(<ui>
    <partial_file_list/>
    <group name="TEST" id="{group-test}">
        <menus>
            <menu UID="{m-draw}" name="&amp;Draw" definition_ref="" type="1">
                <aliases>
                    <alias Alias="POP1"/>
                    <alias Alias="DRAW"/>
                </aliases>
                <menu UID="{m-line}" name="&amp;Line" definition_ref="ID_LINE"/>
                <menu UID="{m-arc}" name="Arc" definition_ref="ID_ARC"/>
                <menu name="" definition_ref=""/>
                <menu UID="{m-more}" name="More" definition_ref="">
                    <menu UID="{m-point}" name="Point" definition_ref="ID_POINT"/>
                </menu>
            </menu>
            <menu UID="{m-modify}" name="&amp;Modify" definition_ref="" type="1">
                <aliases>
                    <alias Alias="POP2"/>
                </aliases>
                <menu UID="{m-move}" name="Move" definition_ref="ID_MOVE"/>
            </menu>
        </menus>
        <toolbars>
            <toolbar UID="{t-draw}" name="Draw" definition_ref="" on_by_default="true" movable="true" orientation="4" def_x_location="10" def_y_location="20" rows="1" dock_row="0" dock_column="1">
                <toolbar UID="{t-line}" name="Line" definition_ref="ID_LINE"/>
                <toolbar UID="{t-arc}" name="Arc" definition_ref="ID_ARC"/>
                <toolbar name="" definition_ref=""/>
                <toolbar UID="{t-move}" name="Move" definition_ref="ID_MOVE"/>
            </toolbar>
            <toolbar UID="{t-modify}" name="Modify" definition_ref="" on_by_default="false" movable="false" orientation="16" def_x_location="300" def_y_location="40" rows="2" dock_row="1" dock_column="0">
                <toolbar UID="{t-move2}" name="Move" definition_ref="ID_MOVE"/>
            </toolbar>
        </toolbars>
        <context_menus>
            <menu UID="{c-default}" name="Default" definition_ref="" type="2">
                <menu UID="{c-line}" name="Line" definition_ref="ID_LINE"/>
            </menu>
        </context_menus>
        <double_click_actions>
            <action uid="{d-line}" name="Line" class="LINE" definition_ref="ID_LINE"/>
        </double_click_actions>
        <shortcut_keys>
            <shortcut uid="{s-line}" definition_ref="ID_LINE" name="Line" accelerator="Ctrl+L"/>
            <shortcut uid="{s-arc}" definition_ref="ID_ARC" name="Arc" accelerator="Ctrl+R"/>
        </shortcut_keys>
        <mouse_clicks>
            <click UID="{b-2}" name="Snap" definition_ref="ID_LINE" button_num="2"/>
        </mouse_clicks>
        <mouse_shift_clicks>
            <click UID="{b-s2}" name="Arc" definition_ref="ID_ARC" button_num="2"/>
        </mouse_shift_clicks>
        <mouse_ctrl_clicks/>
        <mouse_ctrl_shift_clicks/>
        <tablet_menus/>
        <tablet_clicks/>
        <tablet_shift_clicks/>
        <tablet_ctrl_clicks/>
        <tablet_ctrl_shift_clicks/>
        <temp_override_keys>
            <key uid="{k-ortho}" name="Ortho" description="Orthogonal mode" accelerator="F8" macrodown="^P'_.ORTHOMODE 1" macroup="^P'_.ORTHOMODE 0"/>
        </temp_override_keys>
        <imagemenus>
            <imagemenu UID="{i-shapes}" name="Shapes" definition_ref="" dialog_title_name="Shapes" columns="3" rows="2">
                <imagemenu UID="{i-line}" name="Line" definition_ref="ID_LINE" imagelib="shapes.lib" image="line"/>
                <imagemenu UID="{i-arc}" name="Arc" definition_ref="ID_ARC" imagelib="shapes.lib" image="arc"/>
            </imagemenu>
        </imagemenus>
        <middle_button_double_click_action id=""/>
        <definitions>
            <definition id="ID_ARC" name="Arc" command="^C^C_ARC" iconRecource="" iconName="" smallIconName="" description="Draws an arc"/>
            <definition id="ID_LINE" name="Line" command="^C^C_LINE" iconRecource="" iconName="" smallIconName="" description="Draws lines"/>
            <definition id="ID_MOVE" name="Move" command="^C^C_MOVE" iconRecource="" iconName="" smallIconName="" description="Moves objects"/>
            <definition id="ID_POINT" name="Point" command="^C^C_POINT" iconRecource="" iconName="" smallIconName="" description="Draws a point"/>
            <definition id="ID_UNUSED" name="Unused" command="^C^C_REDRAW" iconRecource="" iconName="" smallIconName="" description=""/>
        </definitions>
    </group>
</ui>
)";

// The base group has no element with this id, so appending it yields a new definition. The edits
// and tests that need one share this text, which lets a menu entry with definition_ref="ID_CIRCLE"
// find its definition.
const char kCircleDefinition[] =
    R"(<definition id="ID_CIRCLE" name="Circle" command="^C^C_CIRCLE" iconRecource="" iconName="" smallIconName="" description="Draws a circle"/>)";

// The sections a group patch must contain, in the order it must contain them, whether or not they
// hold records. Definitions stand ahead of the menus and toolbars that refer to them, although the
// group file puts them last. The group's shortcut_keys go by "accelerators" here, and the tablet
// sections are absent because patches do not carry them.
const char* const kSections[] = {"partial_file_list", "definitions", "menus", "toolbars", "accelerators",
                                 "double_click_actions", "context_menus", "mouse_clicks", "mouse_shift_clicks",
                                 "mouse_ctrl_clicks", "mouse_ctrl_shift_clicks", "temp_override_keys",
                                 "imagemenus"};

// Edits of the XML text of a group, by the key ("UID", "uid" or "id") of an element.
class XmlEdit
{
public:
  // The editor keeps a reference and works on the caller's document in place, so the document must
  // outlive it.
  explicit XmlEdit(QDomDocument& document) : m_document(document) {}

  // An unknown key is reported as a test failure and gives a null element. The edit then has no
  // effect, so a mistyped key shows up as a failure instead of a crash.
  QDomElement key(const QString& value) const
  {
    const QDomElement found = keyBelow(m_document.documentElement(), value);
    if (found.isNull())
      ADD_FAILURE() << "no element " << value.toStdString();
    return found;
  }
  // Takes the first element of that tag in document order, wherever it is nested, so it suits tags
  // that occur once, such as "menus" or "mouse_ctrl_clicks". A tag like "menu" would give the
  // first menu of the file.
  QDomElement section(const char* tag) const
  {
    return m_document.elementsByTagName(QString::fromLatin1(tag)).at(0).toElement();
  }
  // The fragment is parsed in a document of its own, so its root has to be imported before it can
  // be inserted here. The deep import brings the children along, which lets one string add a whole
  // menu with its entries.
  QDomElement parse(const QString& xml) const
  {
    QDomDocument fragment;
    EXPECT_TRUE(fragment.setContent(xml)) << xml.toStdString();
    return m_document.importNode(fragment.documentElement(), true).toElement();
  }
  // Adds the attribute when the element does not have it yet, and otherwise overwrites its value.
  void set(const QString& k, const char* attribute, const QString& value)
  {
    key(k).setAttribute(QString::fromLatin1(attribute), value);
  }
  void remove(QDomElement element) { element.parentNode().removeChild(element); }
  void remove(const QString& k) { remove(key(k)); }
  void before(QDomElement next, const QString& xml) { next.parentNode().insertBefore(parse(xml), next); }
  void append(QDomElement parent, const QString& xml) { parent.appendChild(parse(xml)); }
  // Both elements are looked up before anything is detached. The element is then taken from its
  // own parent and put into the parent of the target, so a move between two parents would work as
  // well.
  void moveBefore(const QString& k, const QString& next)
  {
    QDomElement element = key(k);
    QDomElement target = key(next);
    target.parentNode().insertBefore(element.parentNode().removeChild(element), target);
  }

private:
  // Depth-first search in document order that tests an element before its children. Menus,
  // toolbars and clicks are keyed by "UID", shortcuts and actions by "uid", definitions by "id",
  // so all three are tried. References in definition_ref are not looked at, which is why "ID_LINE"
  // leads to the definition and not to the first menu entry using it. An empty value would match
  // the first element lacking one of these attributes.
  static QDomElement keyBelow(const QDomElement& element, const QString& value)
  {
    for (const char* name : {"UID", "uid", "id"})
      if (element.attribute(QString::fromLatin1(name)) == value)
        return element;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
    {
      const QDomElement found = keyBelow(child, value);
      if (!found.isNull())
        return found;
    }
    return QDomElement();
  }

  QDomDocument& m_document;
};

// One row of the table below: an edit of the base group and the records that its patch must show.
// The name also becomes part of the test's name, so it has to be unique and made of letters and
// digits.
struct GroupChange
{
  const char* name;
  // Runs on a fresh copy of the base group, so a row cannot depend on the edits of another row.
  std::function<void(XmlEdit&)> edit;
  // The records of the non-empty sections: "section:tag,tag ..." in file order.
  const char* records;
};

// Records stand for top-level entries: an edit inside {m-draw}, even in its sub-menu, gives one
// "menus:changed". Menus and toolbars also record their places. MenuRemoved takes the last of two
// and gives "removed" alone, while ToolbarRemoved takes the first, so {t-modify} goes from place 1
// to 0 and the result is "moved,removed". Shortcuts do not: removing the first of two gives just
// "removed".
const GroupChange kGroupChanges[] = {
    {"Unchanged", [](XmlEdit&) {}, ""},
    {"DefinitionAdded", [](XmlEdit& x) { x.append(x.section("definitions"), kCircleDefinition); },
     "definitions:added"},
    {"DefinitionRemoved", [](XmlEdit& x) { x.remove(QStringLiteral("ID_UNUSED")); }, "definitions:removed"},
    {"DefinitionChanged",
     [](XmlEdit& x) {
       // Two attributes of one definition change, and the patch still has a single record for it.
       x.set("ID_ARC", "command", "^C^C_ARC _C");
       x.set("ID_ARC", "smallIconName", "arc16.png");
     },
     "definitions:changed"},
    {"MenuEntryRenamed", [](XmlEdit& x) { x.set("{m-arc}", "name", "A&rc"); }, "menus:changed"},
    {"MenuEntriesSwapped", [](XmlEdit& x) { x.moveBefore("{m-arc}", "{m-line}"); }, "menus:changed"},
    {"MenuEntryAddedWithItsDefinition",
     [](XmlEdit& x) {
       // The definition and the entry that uses it land in two sections. The new entry stands in
       // the middle of {m-draw}, so the case also checks that its place among the siblings
       // survives.
       x.append(x.section("definitions"), kCircleDefinition);
       x.before(x.key("{m-more}"), R"(<menu UID="{m-circle}" name="Circle" definition_ref="ID_CIRCLE"/>)");
     },
     "definitions:added menus:changed"},
    {"MenuEntryRemovedWithItsDefinition",
     [](XmlEdit& x) {
       // {m-point} is the one user of ID_POINT in the base, so taking both away leaves no
       // reference to a definition that is gone.
       x.remove("{m-point}");
       x.remove("ID_POINT");
     },
     "definitions:removed menus:changed"},
    {"SubMenuEntryChanged", [](XmlEdit& x) { x.set("{m-point}", "name", "Point..."); }, "menus:changed"},
    {"MenuEntryBoundToAnotherCommand", [](XmlEdit& x) { x.set("{m-line}", "definition_ref", "ID_MOVE"); },
     "menus:changed"},
    {"MenuTypeChanged", [](XmlEdit& x) { x.set("{m-modify}", "type", "0"); }, "menus:changed"},
    {"SeparatorRemoved", [](XmlEdit& x) { x.remove(x.key("{m-arc}").nextSiblingElement()); }, "menus:changed"},
    {"SeparatorAdded", [](XmlEdit& x) { x.before(x.key("{m-line}"), R"(<menu name="" definition_ref=""/>)"); },
     "menus:changed"},
    {"AliasAdded",
     [](XmlEdit& x) { x.append(x.key("{m-draw}").firstChildElement("aliases"), R"(<alias Alias="D"/>)"); },
     "menus:changed"},
    {"EveryAliasRemoved", [](XmlEdit& x) { x.remove(x.key("{m-modify}").firstChildElement("aliases")); },
     "menus:changed"},
    {"EveryEntryOfAMenuRemoved", [](XmlEdit& x) { x.remove("{m-move}"); }, "menus:changed"},
    {"MenuAdded",
     [](XmlEdit& x) {
       // A new top-level menu is a single "added" record that carries its entries. The entry uses
       // ID_UNUSED, which the base already defines, so no definitions record is expected.
       x.append(x.section("menus"), R"(<menu UID="{m-view}" name="&amp;View" definition_ref="" type="1">
                   <menu UID="{m-redraw}" name="Redraw" definition_ref="ID_UNUSED"/></menu>)");
     },
     "menus:added"},
    {"MenuRemoved", [](XmlEdit& x) { x.remove("{m-modify}"); }, "menus:removed"},
    {"MenusSwapped", [](XmlEdit& x) { x.moveBefore("{m-modify}", "{m-draw}"); }, "menus:moved,moved"},
    {"ToolbarChanged",
     [](XmlEdit& x) {
       // Attributes of the toolbar itself, not of its buttons. The three changes together give one
       // "changed" record.
       x.set("{t-draw}", "movable", "false");
       x.set("{t-draw}", "orientation", "8");
       x.set("{t-draw}", "dock_row", "2");
     },
     "toolbars:changed"},
    {"ToolbarButtonsSwapped", [](XmlEdit& x) { x.moveBefore("{t-arc}", "{t-line}"); }, "toolbars:changed"},
    {"ToolbarButtonAdded",
     [](XmlEdit& x) {
       // The new button goes between two existing ones, so the patched toolbar matches only if the
       // button order is restored too. ID_POINT is already defined in the base.
       x.before(x.key("{t-arc}"), R"(<toolbar UID="{t-point}" name="Point" definition_ref="ID_POINT"/>)");
     },
     "toolbars:changed"},
    {"ToolbarButtonRemoved", [](XmlEdit& x) { x.remove("{t-line}"); }, "toolbars:changed"},
    {"ToolbarSeparatorRemoved", [](XmlEdit& x) { x.remove(x.key("{t-arc}").nextSiblingElement()); },
     "toolbars:changed"},
    {"EveryButtonOfAToolbarRemoved", [](XmlEdit& x) { x.remove("{t-move2}"); }, "toolbars:changed"},
    {"ToolbarAdded",
     [](XmlEdit& x) {
       // Appended after the existing toolbars, so these keep places 0 and 1 and no "moved" record
       // appears next to the "added" one.
       x.append(x.section("toolbars"),
                R"(<toolbar UID="{t-view}" name="View" definition_ref="" on_by_default="true" movable="true" orientation="2" def_x_location="0" def_y_location="0" rows="1" dock_row="0" dock_column="3">
                   <toolbar UID="{t-redraw}" name="Redraw" definition_ref="ID_UNUSED"/></toolbar>)");
     },
     "toolbars:added"},
    {"ToolbarRemoved", [](XmlEdit& x) { x.remove("{t-draw}"); }, "toolbars:moved,removed"},
    {"ShortcutKeyChanged", [](XmlEdit& x) { x.set("{s-arc}", "accelerator", "Ctrl+Shift+R"); },
     "accelerators:changed"},
    {"ShortcutRenamed", [](XmlEdit& x) { x.set("{s-line}", "name", "Lines"); }, "accelerators:changed"},
    {"ShortcutAdded",
     [](XmlEdit& x) {
       // What counts as the same shortcut shows in the rows around this one: a new key or name
       // gives "changed", but binding {s-arc} to ID_MOVE gives "added,removed" although its uid
       // stays the same.
       x.append(x.section("shortcut_keys"),
                R"(<shortcut uid="{s-move}" definition_ref="ID_MOVE" name="Move" accelerator="Ctrl+M"/>)");
     },
     "accelerators:added"},
    {"ShortcutRemoved", [](XmlEdit& x) { x.remove("{s-line}"); }, "accelerators:removed"},
    {"ShortcutBoundToAnotherCommand", [](XmlEdit& x) { x.set("{s-arc}", "definition_ref", "ID_MOVE"); },
     "accelerators:added,removed"},
    {"ContextMenuEntryAdded",
     [](XmlEdit& x) { x.append(x.key("{c-default}"), R"(<menu UID="{c-move}" name="Move" definition_ref="ID_MOVE"/>)"); },
     "context_menus:changed"},
    {"ContextMenuAdded",
     [](XmlEdit& x) {
       // The menu uses another type than {c-default} and brings one entry along, so both the
       // attributes and the children of an added context menu have to come through the patch.
       x.append(x.section("context_menus"), R"(<menu UID="{c-edit}" name="Edit" definition_ref="" type="3">
                   <menu UID="{c-edit-move}" name="Move" definition_ref="ID_MOVE"/></menu>)");
     },
     "context_menus:added"},
    {"DoubleClickActionChanged", [](XmlEdit& x) { x.set("{d-line}", "class", "POLYLINE"); },
     "double_click_actions:changed"},
    {"DoubleClickActionBoundToAnotherCommand", [](XmlEdit& x) { x.set("{d-line}", "definition_ref", "ID_ARC"); },
     "double_click_actions:added,removed"},
    {"DoubleClickActionAdded",
     [](XmlEdit& x) {
       // As with shortcuts, the command is part of what identifies an action: changing the class
       // of {d-line} is a "changed" record, binding it to ID_ARC is "added,removed".
       x.append(x.section("double_click_actions"),
                R"(<action uid="{d-arc}" name="Arc" class="ARC" definition_ref="ID_ARC"/>)");
     },
     "double_click_actions:added"},
    {"MouseClickRenamed", [](XmlEdit& x) { x.set("{b-2}", "name", "Line"); }, "mouse_clicks:changed"},
    {"MouseClickRenumbered", [](XmlEdit& x) { x.set("{b-2}", "button_num", "3"); }, "mouse_clicks:added,removed"},
    {"ShiftClickRemoved", [](XmlEdit& x) { x.remove("{b-s2}"); }, "mouse_shift_clicks:removed"},
    {"CtrlClickAdded",
     [](XmlEdit& x) {
       // Button 2 already has a plain click and a click with Shift. The expected record shows that
       // each modifier has a list of its own, so the same number in another list is no conflict.
       // Within a list the number identifies the click: renumbering 2 to 3 gives "added,removed".
       x.append(x.section("mouse_ctrl_clicks"), R"(<click UID="{b-c2}" name="Move" definition_ref="ID_MOVE" button_num="2"/>)");
     },
     "mouse_ctrl_clicks:added"},
    {"CtrlShiftClickAdded",
     [](XmlEdit& x) {
       x.append(x.section("mouse_ctrl_shift_clicks"),
                R"(<click UID="{b-cs3}" name="Point" definition_ref="ID_POINT" button_num="3"/>)");
     },
     "mouse_ctrl_shift_clicks:added"},
    {"TempOverrideKeyChanged", [](XmlEdit& x) { x.set("{k-ortho}", "macrodown", "^P'_.ORTHOMODE 1 "); },
     "temp_override_keys:changed"},
    {"TempOverrideKeyRemoved", [](XmlEdit& x) { x.remove("{k-ortho}"); }, "temp_override_keys:removed"},
    {"TempOverrideKeyAdded",
     [](XmlEdit& x) {
       // The description is empty on purpose of the comparison: the saved groups must still be
       // equal when an attribute without text passes through the patch.
       x.append(x.section("temp_override_keys"),
                R"(<key uid="{k-snap}" name="Snap" description="" accelerator="F3" macrodown="^P'_.OSMODE 0" macroup="^P'_.OSMODE 1"/>)");
     },
     "temp_override_keys:added"},
    {"ImageMenuEntryChanged", [](XmlEdit& x) { x.set("{i-arc}", "image", "arc3p"); }, "imagemenus:changed"},
    {"ImageMenuEntriesSwapped", [](XmlEdit& x) { x.moveBefore("{i-arc}", "{i-line}"); }, "imagemenus:changed"},
    {"ImageMenuAdded",
     [](XmlEdit& x) {
       // The image menu carries attributes of its own, such as the dialog title and the grid size,
       // and an entry with an image. All of them have to survive in the single "added" record.
       x.append(x.section("imagemenus"),
                R"(<imagemenu UID="{i-moves}" name="Moves" definition_ref="" dialog_title_name="Moves" columns="1" rows="1">
                   <imagemenu UID="{i-move}" name="Move" definition_ref="ID_MOVE" imagelib="moves.lib" image="move"/></imagemenu>)");
     },
     "imagemenus:added"},
    {"EverythingAtOnce",
     [](XmlEdit& x) {
       // Combines edits in six sections, to check that they do not disturb one another. The
       // definitions records come out grouped as added, changed, removed, whatever the order of
       // the edits here.
       x.append(x.section("definitions"), kCircleDefinition);
       x.set("ID_LINE", "description", "Draws straight lines");
       x.remove("ID_UNUSED");
       // The entry is bound to a definition that the same patch adds, so the definition has to be
       // in the target by the time the changed menu is applied. This edit and the next both fall
       // inside {m-draw} and share one record.
       x.set("{m-line}", "definition_ref", "ID_CIRCLE");
       x.moveBefore("{m-more}", "{m-arc}");
       x.remove("{t-arc}");
       // The other toolbar, {t-modify}, changes here, while the line above took a button from
       // {t-draw}. That is why two "changed" records are expected under toolbars.
       x.set("{t-modify}", "on_by_default", "true");
       x.set("{s-line}", "accelerator", "Ctrl+Alt+L");
       x.remove("{c-line}");
       x.remove("{i-line}");
     },
     "definitions:added,changed,removed menus:changed toolbars:changed,changed accelerators:changed "
     "context_menus:changed imagemenus:changed"},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in
// messages in place of the raw bytes of the struct.
void PrintTo(const GroupChange& change, std::ostream* os) { *os << change.name; }

// The group element that a group writes.
QDomElement savedGroup(CKrUIGroupImpl& group)
{
  // The group is written below a temporary root, and the element handed back shares ownership of
  // its data, so it stays usable after the local document is gone. Comparing two of these elements
  // compares all that the groups save.
  QDomDocument document;
  QDomElement root = document.createElement(QStringLiteral("ui"));
  document.appendChild(root);
  group.SaveXML(root);
  return root.firstChildElement(QStringLiteral("group"));
}

// The records of the non-empty sections in the form of GroupChange::records.
QString sectionRecords(const QDomElement& patch)
{
  // Serves group and workspace patches alike. Sections without records are left out, so a patch
  // without differences gives an empty string, while a menus section with two moves gives
  // "menus:moved,moved". Attributes of the root or of a record are not shown.
  QStringList sections;
  for (QDomElement section = patch.firstChildElement(); !section.isNull(); section = section.nextSiblingElement())
  {
    QStringList tags;
    for (QDomElement record = section.firstChildElement(); !record.isNull(); record = record.nextSiblingElement())
      tags << record.tagName();
    if (!tags.isEmpty())
      sections << section.tagName() + ":" + tags.join(',');
  }
  return sections.join(' ');
}

// Counts the definitions and menu items made and destroyed through the root.
class CountingReactor : public CKrUIReactor
{
public:
  // Creation counts up and destruction counts down, so a counter is the number of objects alive
  // and not the number ever made. The notifications about visibility, widgets and sub-menus have
  // empty bodies because they do not affect these numbers.
  void OnToolbarItemCreated(const CKrUIToolbarItem*) override { ++toolbarItems; }
  void OnItemDefinitionCreated(const CKrUIItemDefinition*) override { ++definitions; }
  void OnMenuItemCreated(const CKrUIMenuItem*) override { ++menuItems; }
  void OnToolbarItemAboutToDestroy(const CKrUIToolbarItem*) override { --toolbarItems; }
  void OnItemDefinitionAboutToDestroy(const CKrUIItemDefinition*) override { --definitions; }
  void OnMenuItemAboutToDestroy(const CKrUIMenuItem*) override { --menuItems; }
  void OnToolbarVisibilityChanged(const CKrUIToolbarItem*, bool) override {}
  void OnToolbarWidgetCreated(const CKrUIToolbarItem*, QToolBar*) override {}
  void OnSubMenuAboutToShow(CKrUIMenuItem*) override {}
  // Meaningful only when the reactor is attached before the first object is made: destroying an
  // object created earlier would push a counter below its true value.
  int definitions = 0;
  int menuItems = 0;
  int toolbarItems = 0;
};

// Adds to the common fixture a root with a counting reactor, a folder for patch files, and helpers
// that build groups from edited copies of the base text.
class CustomizationPatchTest : public CustomizationFixture
{
protected:
  void SetUp() override
  {
    // Has to come first, because the lines below use the root and the home folder of the base
    // fixture.
    CustomizationFixture::SetUp();
    root.reset(new CKrUIImpl);
    // Attached to the new root before a test loads a group, so that the counters start at 0 and
    // see each creation.
    root->AddUIReactor(&counts);
    folder = home() + "/patches";
    QDir().mkpath(folder);
  }
  void TearDown() override
  {
    // The counters belong to this class and are destroyed before the members of the base fixture,
    // the root among them. Detaching here keeps the root from calling a reactor that no longer
    // exists.
    if (root)
      root->RemoveUIReactor(&counts);
    CustomizationFixture::TearDown();
  }

  // Loads from the document's root element, <ui>, and not from the <group> below it. A failure to
  // parse or load is reported but does not end the test, since GoogleTest's fatal assertions need
  // a function that returns void.
  std::unique_ptr<CKrUIGroupImpl> group(const QString& text)
  {
    auto made = std::make_unique<CKrUIGroupImpl>();
    QDomDocument document;
    EXPECT_TRUE(document.setContent(text));
    EXPECT_TRUE(made->LoadXML(document.documentElement(), false));
    return made;
  }
  // Parses the base text anew for each call, so edits do not pile up between calls and the
  // constant itself stays untouched.
  static QString edited(const std::function<void(XmlEdit&)>& edit)
  {
    QDomDocument document;
    EXPECT_TRUE(document.setContent(QString::fromUtf8(kBaseGroup)));
    XmlEdit x(document);
    edit(x);
    return document.toString();
  }
  // An existing file of that name is overwritten. The file is flushed and closed when the function
  // returns, so a caller can read the path at once.
  QString write(const QString& name, const QString& text)
  {
    const QString path = folder + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    return path;
  }
  // Goes down exactly one level: first the top menu by its UID, then a direct child of it. Gives
  // null when either is missing. A deeper entry such as {m-point} needs another step through the
  // children of {m-more}.
  static CKrUIMenuItemImpl* child(CKrUIMenuItemCollectionImpl* menus, const char* top, const char* uid)
  {
    CKrUIMenuItemImpl* menu = menus->FindByUID(CKrString(QString::fromLatin1(top)));
    return menu ? menu->GetChildrenImpl()->FindByUID(CKrString(QString::fromLatin1(uid))) : nullptr;
  }

  CountingReactor counts;
  QString folder;
};

// The common fixture is not a parameterized one, so the parameter interface is mixed in beside it.
class GroupPatchTest : public CustomizationPatchTest, public ::testing::WithParamInterface<GroupChange>
{
};
} // namespace

// A patch of the changed group against the base, applied to a copy of the
// base, gives the changed group, with the records that the change calls for.
TEST_P(GroupPatchTest, ApplyingToTheBaseGivesTheChangedGroup)
{
  const GroupChange& change = GetParam();
  const QString patch = folder + "/TEST.patch";
  {
    // The inner scope destroys the three groups before the counters are checked at the end; with
    // the groups still alive the counts could not be 0.
    auto base = group(QString::fromUtf8(kBaseGroup));
    auto changed = group(edited(change.edit));
    // The changed group writes the patch and the base is the argument. Swapped, "added" and
    // "removed" would trade places.
    changed->CreatePatchFile(base.get(), CKrString(patch));

    const QDomElement written = ReadXmlRoot(patch);
    // The root tag is spelled this way in the patch format, and the hand-written patches below use
    // the same spelling. A different root makes the remaining checks pointless, hence the fatal
    // assertion.
    ASSERT_EQ("ovverides", written.tagName());
    QStringList order;
    for (QDomElement section = written.firstChildElement(); !section.isNull(); section = section.nextSiblingElement())
      order << section.tagName();
    QStringList expectedOrder;
    for (const char* section : kSections)
      expectedOrder << section;
    // Compares the complete list of section tags, so empty sections must be written as well, and a
    // new section has to be added to kSections at its place.
    EXPECT_EQ(expectedOrder, order);
    EXPECT_EQ(QString::fromLatin1(change.records), sectionRecords(written));

    // A third group, loaded anew from the base text, receives the patch. It shares no object with
    // the two that produced the patch, so whatever it gains must come from the file.
    auto target = group(QString::fromUtf8(kBaseGroup));
    target->ApplyPatchFile(CKrString(patch));
    QString where;
    // Both sides are written by the same save code, so formatting cannot make a difference, only
    // content and order. On failure the text in "where" is printed with the message.
    EXPECT_TRUE(SameXml(savedGroup(*target), savedGroup(*changed), &where)) << where.toStdString();
  }
  // Neither writing nor applying a patch may tell the user anything when all goes well.
  EXPECT_TRUE(CKrMessageBox::shownBoxes().empty());
  // Every definition and item that the patch made or took away is gone with the groups.
  EXPECT_EQ(0, counts.definitions);
  EXPECT_EQ(0, counts.menuItems);
  EXPECT_EQ(0, counts.toolbarItems);
}

// The name function takes the row's name in place of an index, so a failing case can be read and
// selected by name.
INSTANTIATE_TEST_SUITE_P(Changes, GroupPatchTest, ::testing::ValuesIn(kGroupChanges),
                         [](const ::testing::TestParamInfo<GroupChange>& info) { return info.param.name; });

// A definition that the patch adds while the target already holds one of that
// id replaces the held one's content in place: whatever uses it follows, and
// the definition read from the patch is released.
TEST_F(CustomizationPatchTest, AnAddedDefinitionThatTheTargetHoldsReplacesItsContent)
{
  const QString patch = folder + "/TEST.patch";
  {
    // The block ends the life of both groups before the target is made, so the count taken later
    // covers the target's definitions alone.
    auto base = group(QString::fromUtf8(kBaseGroup));
    auto changed = group(edited([](XmlEdit& x) {
      x.append(x.section("definitions"), kCircleDefinition);
      // The key is found because the line before has just appended the definition. The changed
      // command tells the patch's version from the one the target holds.
      x.set("ID_CIRCLE", "command", "^C^C_CIRCLE _2P");
    }));
    changed->CreatePatchFile(base.get(), CKrString(patch));
  }
  // This target has gained ID_CIRCLE on its own, with the plain command, and a menu entry that
  // uses it. The patch was made against a base without the definition, so it says "added" all the
  // same.
  auto target = group(edited([](XmlEdit& x) {
    x.append(x.section("definitions"), kCircleDefinition);
    x.append(x.key("{m-more}"), R"(<menu UID="{m-circle}" name="Circle" definition_ref="ID_CIRCLE"/>)");
  }));
  CKrUIItemDefinitionImpl* held = target->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_CIRCLE");
  ASSERT_TRUE(held);
  // Taken right before the patch is applied. It covers the five definitions of the base and
  // ID_CIRCLE.
  const int made = counts.definitions;

  target->ApplyPatchFile(CKrString(patch));

  // The same pointer as before, so the object was kept and only its content replaced. Replacing
  // the object would leave the menu entry pointing at a definition the group no longer holds.
  EXPECT_EQ(held, target->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_CIRCLE"));
  EXPECT_EQ(L"^C^C_CIRCLE _2P", held->GetCommand().str());
  CKrUIMenuItemImpl* circle =
      child(target->GetMenusImpl(), "{m-draw}", "{m-more}")->GetChildrenImpl()->FindByUID(L"{m-circle}");
  ASSERT_TRUE(circle);
  EXPECT_EQ(held, circle->GetDefinitionImpl());
  // The menu entry is the one user. A higher number would mean that applying the patch left a
  // reference behind.
  EXPECT_EQ(1u, held->NumRefs());
  // The copy read from the patch has been counted up and down again, so the total stays where it
  // was.
  EXPECT_EQ(made, counts.definitions);
}

// A definition that the patch removes leaves the target when nothing of the
// target uses it any more, and stays, with its command, while something does.
TEST_F(CustomizationPatchTest, ARemovedDefinitionLeavesOnlyWhenNothingUsesIt)
{
  const QString patch = folder + "/TEST.patch";
  {
    auto base = group(QString::fromUtf8(kBaseGroup));
    // Two definitions go: ID_POINT together with its only menu entry, and ID_UNUSED, which had no
    // user at all. They become the two sides of the check below.
    auto changed = group(edited([](XmlEdit& x) {
      x.remove("{m-point}");
      x.remove("ID_POINT");
      x.remove("ID_UNUSED");
    }));
    changed->CreatePatchFile(base.get(), CKrString(patch));
  }
  // The new version has a button of its own that runs the point command.
  auto target = group(edited([](XmlEdit& x) {
    // The patch has no toolbar records, so this button survives the patch and keeps a use of
    // ID_POINT that the base did not have.
    x.append(x.key("{t-modify}"), R"(<toolbar UID="{t-point}" name="Point" definition_ref="ID_POINT"/>)");
  }));
  const int made = counts.definitions;

  target->ApplyPatchFile(CKrString(patch));

  // The menu entry is removed as the patch asks, even though its definition has to stay for the
  // button.
  EXPECT_FALSE(child(target->GetMenusImpl(), "{m-draw}", "{m-more}")->GetChildrenImpl()->FindByUID(L"{m-point}"));
  EXPECT_FALSE(target->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_UNUSED"));
  CKrUIItemDefinitionImpl* point = target->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_POINT");
  ASSERT_TRUE(point);
  CKrUIToolbarItemImpl* button =
      target->GetToolbarsImpl()->FindByUID(L"{t-modify}")->GetChildrenImpl()->FindByUID(L"{t-point}");
  ASSERT_TRUE(button);
  // The button must still point to the very definition that the group lists, not to a separate
  // copy.
  EXPECT_EQ(point, button->GetDefinitionImpl());
  EXPECT_EQ(L"^C^C_POINT", point->GetCommand().str());
  // Of the five definitions only ID_UNUSED has gone, leaving four. Had ID_POINT gone too, the
  // count would be lower by two.
  EXPECT_EQ(made - 1, counts.definitions);
}

// The group's aliases follow the patch: a removed menu's alias names nothing,
// an added alias names its menu.
TEST_F(CustomizationPatchTest, AliasesFollowThePatch)
{
  const QString patch = folder + "/TEST.patch";
  {
    auto base = group(QString::fromUtf8(kBaseGroup));
    auto changed = group(edited([](XmlEdit& x) {
      // Three ways for aliases to change: with a removed menu goes POP2, a kept menu gains D, and
      // a new context menu brings EDIT.
      x.remove("{m-modify}");
      x.append(x.key("{m-draw}").firstChildElement("aliases"), R"(<alias Alias="D"/>)");
      x.append(x.section("context_menus"), R"(<menu UID="{c-edit}" name="Edit" definition_ref="" type="3">
                  <aliases><alias Alias="EDIT"/></aliases></menu>)");
    }));
    changed->CreatePatchFile(base.get(), CKrString(patch));
  }
  auto target = group(QString::fromUtf8(kBaseGroup));
  // Makes sure that the alias names something before the patch, so its absence afterwards is the
  // effect of the patch.
  ASSERT_TRUE(target->ResolveAlias(L"POP2"));
  target->ApplyPatchFile(CKrString(patch));
  EXPECT_FALSE(target->ResolveAlias(L"POP2"));
  CKrUIMenuItemImpl* draw = target->GetMenusImpl()->FindByUID(L"{m-draw}");
  // The new alias and the old one both lead to the same menu object, the old one also when it is
  // qualified with the group's name and a dot.
  EXPECT_EQ(draw, target->ResolveAlias(L"D"));
  EXPECT_EQ(draw, target->ResolveAlias(L"TEST.POP1"));
  EXPECT_EQ(target->GetContextMenusImpl()->FindByUID(L"{c-edit}"), target->ResolveAlias(L"EDIT"));
}

// The patch carries nothing of the tablet menus, the tablet buttons, the
// middle-button action, or the group's name and id.
TEST_F(CustomizationPatchTest, TheTargetKeepsWhatPatchesDoNotCarry)
{
  const QString patch = folder + "/TEST.patch";
  {
    auto base = group(QString::fromUtf8(kBaseGroup));
    auto changed = group(edited([](XmlEdit& x) {
      // The user's group differs from the base in just those parts that a patch leaves out: the
      // name, the middle-button action and a tablet menu.
      x.section("group").setAttribute("name", "USER");
      x.section("middle_button_double_click_action").setAttribute("id", "ID_LINE");
      x.append(x.section("tablet_menus"),
                R"(<menu rows_num="1" columns_num="1"><row><item definition_ref="ID_LINE"/></row></menu>)");
    }));
    changed->CreatePatchFile(base.get(), CKrString(patch));
    // All of these differences together must leave no record in the patch.
    EXPECT_EQ(QString(), sectionRecords(ReadXmlRoot(patch)));
  }
  // The target has a middle-button action of its own, ID_ARC, unlike both the base, which has
  // none, and the changed group, which has ID_LINE. Finding ID_ARC afterwards shows that neither
  // of them got through.
  auto target = group(edited([](XmlEdit& x) { x.section("middle_button_double_click_action").setAttribute("id", "ID_ARC"); }));
  target->ApplyPatchFile(CKrString(patch));
  EXPECT_EQ(L"TEST", target->GetName().str());
  EXPECT_EQ(L"{group-test}", target->GetId().str());
  ASSERT_TRUE(target->GetMiddleButtonDefinition());
  EXPECT_EQ(L"ID_ARC", target->GetMiddleButtonDefinition()->GetId().str());
  EXPECT_EQ(0u, target->GetTabletMenusImpl()->GetCount());
}

namespace
{
// A case has two halves: base and changed give the records, then the records applied to target
// give applied. The target may differ from the base, as it does when a patch meets a newer
// version.
struct StringListCase
{
  const char* name;
  std::vector<const char*> base;
  std::vector<const char*> changed;
  const char* records; // "added:C removed:B" in file order
  std::vector<const char*> target;
  std::vector<const char*> applied;
};

// Order is not recorded: {"A", "B"} against {"B", "A"} writes nothing, and an added string goes to
// the end. Occurrences count on the base's side: from A, B, A to a single A, one A is recorded as
// removed, whereas a second A in the changed list alone adds nothing. Applying does not look for
// duplicates, so adding B to a target with B gives B, B.
const StringListCase kStringListCases[] = {
    {"NewStringAdded", {"A", "B"}, {"B", "C", "A"}, "added:C", {"A", "B"}, {"A", "B", "C"}},
    {"OneOccurrenceLeftOfTwo", {"A", "B", "A"}, {"A"}, "removed:B removed:A", {"A", "B", "A"}, {"A"}},
    {"OrderAloneWritesNothing", {"A", "B"}, {"B", "A"}, "", {"A", "B"}, {"A", "B"}},
    {"ExtraOccurrenceWritesNothing", {"A"}, {"A", "A"}, "", {"A"}, {"A"}},
    {"RemovedStringTheTargetLacks", {"A", "X"}, {"A"}, "removed:X", {"A", "B"}, {"A", "B"}},
    {"AddedStringTheTargetHolds", {"A"}, {"A", "B"}, "added:B", {"B"}, {"B", "B"}},
};

void PrintTo(const StringListCase& c, std::ostream* os) { *os << c.name; }

class StringListDiffTest : public ::testing::TestWithParam<StringListCase>
{
};

std::vector<CKrString> strings(const std::vector<const char*>& texts)
{
  std::vector<CKrString> list;
  for (const char* text : texts)
    list.emplace_back(QString::fromLatin1(text));
  return list;
}
} // namespace

TEST_P(StringListDiffTest, RecordsAndTheirApplication)
{
  // Works on an element in memory, without a patch file, so it checks the two list functions by
  // themselves.
  const StringListCase& c = GetParam();
  QDomDocument document;
  QDomElement element = document.createElement(QStringLiteral("aliases"));
  document.appendChild(element);
  // The changed list comes before the base. The return value says whether a record was written, so
  // it must be false exactly when the expected records are empty.
  EXPECT_EQ(*c.records != 0, CreateArrayDiff(element, strings(c.changed), strings(c.base)));
  QStringList records;
  for (QDomElement record = element.firstChildElement(); !record.isNull(); record = record.nextSiblingElement())
    records << record.tagName() + ":" + StringController(record).Read().toQString();
  EXPECT_EQ(QString::fromLatin1(c.records), records.join(' '));

  std::vector<CKrString> target = strings(c.target);
  // Changes the list in place. Order and duplicates both count in the comparison that follows.
  ApplyCollectionDiff(element, target);
  EXPECT_EQ(strings(c.applied), target);
}

INSTANTIATE_TEST_SUITE_P(Lists, StringListDiffTest, ::testing::ValuesIn(kStringListCases),
                         [](const ::testing::TestParamInfo<StringListCase>& info) { return info.param.name; });

// An added partial file given by a bare name that is not there is the file of
// that name beside the patch; an existing file and a path keep their value.
TEST_F(CustomizationPatchTest, AddedPartialFilesResolveBesideThePatch)
{
  // The one file of this test that exists on disk. Its absolute path replaces %1 in the patch, and
  // it must come out as that path.
  const QString existing = write("existing.xml", "<ui/>");
  const QString patch = write("TEST.patch", QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ovverides>
    <partial_file_list>
        <removed value="old.xml"/>
        <added value="bare.xml"/>
        <added value="%1"/>
        <added value="elsewhere/sub.xml"/>
    </partial_file_list>
</ovverides>
)").arg(existing));
  // One file that the patch removes and one that it does not mention. The latter has to keep its
  // place ahead of the added files.
  auto target = group(edited([](XmlEdit& x) {
    x.append(x.section("partial_file_list"), R"(<partial_file file_name="old.xml"/>)");
    x.append(x.section("partial_file_list"), R"(<partial_file file_name="kept.xml"/>)");
  }));
  target->ApplyPatchFile(CKrString(patch));
  std::vector<QString> files;
  for (const CKrString& file : target->GetPartialFiles())
    files.push_back(file.toQString());
  // "bare.xml" has no folder part and does not exist, so it becomes a path beside the patch.
  // "elsewhere/sub.xml" does not exist either but has a folder part, so it stays relative. The
  // added files follow in the order of the patch, with the separators of the platform.
  const std::vector<QString> expected = {"kept.xml", QDir::toNativeSeparators(folder + "/bare.xml"),
                                         QDir::toNativeSeparators(existing), QDir::toNativeSeparators("elsewhere/sub.xml")};
  EXPECT_EQ(expected, files);
}

// A patch file that is not there changes nothing and tells nothing; one that
// does not parse is told in a warning and changes nothing.
TEST_F(CustomizationPatchTest, MissingAndBrokenPatchFilesLeaveTheGroupAsItWas)
{
  auto target = group(QString::fromUtf8(kBaseGroup));
  // Saved before any patch is tried, as the state to which the group is compared at the end.
  const QDomElement before = savedGroup(*target);
  target->ApplyPatchFile(CKrString(folder + "/missing.patch"));
  EXPECT_TRUE(CKrMessageBox::shownBoxes().empty());

  // The <removed> element is never closed, so the text is not well-formed XML. It names a
  // definition that the group has, so a partly applied patch would have something to act on.
  const QString broken = write("broken.patch", "<ovverides><definitions><removed id=\"ID_ARC\"></definitions>");
  target->ApplyPatchFile(CKrString(broken));
  // Fatal, because the next line reads the first box. The number also shows that the missing file
  // before added none.
  ASSERT_EQ(1u, CKrMessageBox::shownBoxes().size());
  const CKrMessageBoxRecord& box = CKrMessageBox::shownBoxes()[0];
  EXPECT_EQ(QMessageBox::Warning, box.icon);
  EXPECT_TRUE(box.text.startsWith("Xml error: ")) << box.text.toStdString();
  // The message has to end with the path, so that the user can tell which file is broken.
  EXPECT_TRUE(box.text.endsWith(" \nwhile loading " + broken)) << box.text.toStdString();
  QString where;
  EXPECT_TRUE(SameXml(before, savedGroup(*target), &where)) << where.toStdString();
}

// Workspaces.

namespace
{
typedef CKrUIWorkspaceImpl::Reference Reference;

// "A" is the pair ("G", "A"); "H:A" the pair ("H", "A").
std::vector<Reference> refs(const std::vector<const char*>& names)
{
  // Keeps the tables short: group "G" is assumed unless a name has a colon.
  std::vector<Reference> list;
  for (const char* name : names)
  {
    const QString text = QString::fromLatin1(name);
    const int colon = text.indexOf(':');
    // Without a colon the index is -1, so mid(0) takes the whole text. For "H:A" the index is 1:
    // left(1) gives "H" and mid(2) gives "A".
    list.emplace_back(CKrString(colon < 0 ? QStringLiteral("G") : text.left(colon)), CKrString(text.mid(colon + 1)));
  }
  return list;
}

QString refRecords(const QDomElement& element)
{
  QStringList records;
  for (QDomElement record = element.firstChildElement(); !record.isNull(); record = record.nextSiblingElement())
  {
    // Writes a record as tag:group:item and adds "@" with the position, for example "moved:G:C@1".
    QString text = record.tagName() + ":" + record.attribute("group_id") + ":" + record.attribute("item_id");
    // A position may be stored under either attribute name and looks the same in the text. Removed
    // records are expected to have none.
    for (const char* position : {"index", "new_index"})
      if (record.hasAttribute(position))
        text += "@" + record.attribute(position);
    records << text;
  }
  return records.join(' ');
}

// Built like StringListCase, but for ordered lists of references, where the position matters.
struct ReferenceCase
{
  const char* name;
  std::vector<const char*> base;
  std::vector<const char*> changed;
  const char* records;
  std::vector<const char*> target;
  std::vector<const char*> applied;
};

// Added and moved records follow the order of the changed list and give places in it; removed ones
// come last. In Reordered, A keeps place 0 and is not mentioned, C goes from 2 to 1 and B from 1
// to 2. References that the patch does not name stay in the target behind the placed ones: X@0 and
// A@1 applied to A, N give X, A, N. A moved reference that the target lacks is not created.
const ReferenceCase kReferenceCases[] = {
    {"Equal", {"A", "B"}, {"A", "B"}, "", {"A", "B"}, {"A", "B"}},
    {"Reordered", {"A", "B", "C"}, {"A", "C", "B"}, "moved:G:C@1 moved:G:B@2", {"A", "B", "C"}, {"A", "C", "B"}},
    {"AddedAndRemoved", {"A", "B"}, {"A", "D"}, "added:G:D@1 removed:G:B", {"A", "B"}, {"A", "D"}},
    {"AnotherGroupIsAnotherReference", {"G:A"}, {"H:A"}, "added:H:A@0 removed:G:A", {"G:A"}, {"H:A"}},
    {"AddedToATargetThatHasMore", {"A"}, {"X", "A"}, "added:G:X@0 moved:G:A@1", {"A", "N"}, {"X", "A", "N"}},
    {"RemovedOneTheTargetLacks", {"A", "B"}, {"A"}, "removed:G:B", {"A", "C"}, {"A", "C"}},
    // A moved reference is never lost, also when its place lies beyond the target's end.
    {"MovedOneTheTargetLacks", {"A", "B"}, {"B", "A"}, "moved:G:B@0 moved:G:A@1", {"A"}, {"A"}},
    {"AddedBeyondTheTargetsEnd", {"A", "B", "C"}, {"A", "B", "C", "D"}, "added:G:D@3", {"A"}, {"A", "D"}},
};

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

class ReferenceDiffTest : public ::testing::TestWithParam<ReferenceCase>
{
};
} // namespace

TEST_P(ReferenceDiffTest, RecordsAndTheirApplication)
{
  const ReferenceCase& c = GetParam();
  QDomDocument document;
  QDomElement element = document.createElement(QStringLiteral("menus"));
  document.appendChild(element);
  // Returns whether a record was written, like the string version, and again takes the changed
  // list first.
  EXPECT_EQ(*c.records != 0, CKrUIWorkspaceImpl::CreateCollectionDiff(element, refs(c.changed), refs(c.base)));
  EXPECT_EQ(QString::fromLatin1(c.records), refRecords(element));
  std::vector<Reference> target = refs(c.target);
  // Rearranges the target in place from the records alone. The base list plays no part in applying
  // them.
  CKrUIWorkspaceImpl::ApplyCollectionDiff(element, target);
  EXPECT_EQ(refs(c.applied), target);
}

INSTANTIATE_TEST_SUITE_P(Lists, ReferenceDiffTest, ::testing::ValuesIn(kReferenceCases),
                         [](const ::testing::TestParamInfo<ReferenceCase>& info) { return info.param.name; });

// Hand-written records: a position beyond the end appends, a later record at
// one position replaces an earlier one, a missing position reads 0, a
// negative one is dropped, and pairs compare exactly.
TEST(WorkspaceReferenceRecords, PositionsOutsideTheListAndRepeatedPositions)
{
  QDomDocument document;
  ASSERT_TRUE(document.setContent(QStringLiteral(R"(<menus>
      <added group_id="G" item_id="FAR" index="5"/>
      <added group_id="G" item_id="FIRST" index="1"/>
      <added group_id="G" item_id="SECOND" index="1"/>
      <added group_id="G" item_id="NONE"/>
      <added group_id="G" item_id="NEGATIVE" index="-1"/>
      <removed group_id="G" item_id="X"/>
      <removed group_id="g" item_id="a"/>
  </menus>)")));
  // Neither removal finds a match: X is not in the list, and ("g", "a") differs from ("G", "A") in
  // case.
  std::vector<Reference> target = refs({"A", "B"});
  CKrUIWorkspaceImpl::ApplyCollectionDiff(document.documentElement(), target);
  // NONE takes place 0 and SECOND takes place 1, where it has displaced FIRST. A and B fill the
  // places after them, and FAR, meant for place 5 of a shorter list, ends up last.
  EXPECT_EQ(refs({"NONE", "SECOND", "A", "B", "FAR"}), target);
}

namespace
{
// Menus and toolbars are mere references by group and item id. The workspace tests load no groups,
// so the ids, {group-other} included, need not lead to anything.
const char kBaseWorkspace[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<workspace>
    <workspace>
        <name workspace_name="Drafting"/>
        <description description="Menus and toolbars for drafting"/>
        <status_bar_visible status_bar_visible="1"/>
        <groups/>
        <root_menu_items>
            <menu group_id="{group-test}" uid="{m-draw}"/>
            <menu group_id="{group-test}" uid="{m-modify}"/>
            <menu group_id="{group-other}" uid="{m-help}"/>
        </root_menu_items>
        <root_toolbar_items>
            <toolbar group_id="{group-test}" uid="{t-draw}"/>
        </root_toolbar_items>
        <dockable_windows>
            <window object_name="CommandWindow" name="Command Line" orientation="8" dockable="1" visible="1"/>
            <window object_name="Properties" name="Properties" orientation="1" dockable="1" visible="0"/>
        </dockable_windows>
    </workspace>
</workspace>
)";

// The counterpart of GroupChange for workspaces. The expected text also covers the attributes on
// the patch's root, where the name, description and status bar are recorded.
struct WorkspaceChange
{
  const char* name;
  std::function<void(XmlEdit&)> edit;
  // The root's attributes and the sections, "name=x status_bar=0 menus:moved ...".
  const char* records;
};

// Finds a direct child of a section by any attribute. Dockable windows need it because
// XmlEdit::key() does not look at object_name. An unknown value is reported and gives a null
// element.
QDomElement keyed(XmlEdit& x, const char* section, const char* attribute, const char* value)
{
  for (QDomElement element = x.section(section).firstChildElement(); !element.isNull();
       element = element.nextSiblingElement())
    if (element.attribute(attribute) == value)
      return element;
  ADD_FAILURE() << value;
  return QDomElement();
}

// An attribute is written for a changed value only. Emptying the description gives "description="
// with nothing after it, which differs from the attribute being absent: the first clears the text,
// the second leaves it alone.
const WorkspaceChange kWorkspaceChanges[] = {
    {"Unchanged", [](XmlEdit&) {}, ""},
    {"Renamed", [](XmlEdit& x) { x.section("name").setAttribute("workspace_name", "My drafting"); },
     "name=My drafting"},
    {"DescriptionChanged", [](XmlEdit& x) { x.section("description").setAttribute("description", ""); },
     "description="},
    {"StatusBarHidden", [](XmlEdit& x) { x.section("status_bar_visible").setAttribute("status_bar_visible", "0"); },
     "status_bar=0"},
    {"MenusReordered",
     [](XmlEdit& x) {
       QDomElement help = keyed(x, "root_menu_items", "uid", "{m-help}");
       // Given a null reference node, Qt's insertBefore puts the node in front of the first child
       // and takes it from its old place. The help menu goes from 2 to 0 and pushes the other two
       // down by one, which makes three moves.
       x.section("root_menu_items").insertBefore(help, QDomNode());
     },
     "menus:moved,moved,moved"},
    {"MenuRemovedAndToolbarAdded",
     [](XmlEdit& x) {
       // The middle one of three menus goes, so the help menu moves from 2 to 1 and a "moved"
       // record joins the "removed" one. The new toolbar is appended, so {t-draw} does not move.
       x.remove(keyed(x, "root_menu_items", "uid", "{m-modify}"));
       x.append(x.section("root_toolbar_items"), R"(<toolbar group_id="{group-test}" uid="{t-modify}"/>)");
     },
     "menus:moved,removed toolbars:added"},
    {"WindowShown", [](XmlEdit& x) { keyed(x, "dockable_windows", "object_name", "Properties").setAttribute("visible", "1"); },
     "windows:changed"},
    {"WindowMovedAndRenamed",
     [](XmlEdit& x) {
       // object_name stays as it is, and the new name and orientation together count as one change
       // of the same window.
       QDomElement window = keyed(x, "dockable_windows", "object_name", "CommandWindow");
       window.setAttribute("orientation", "4");
       window.setAttribute("name", "Commands");
     },
     "windows:changed"},
    {"WindowAddedAndRemoved",
     [](XmlEdit& x) {
       // The added window has another object_name, so the patch shows an addition and a removal,
       // not a change.
       x.remove(keyed(x, "dockable_windows", "object_name", "Properties"));
       x.append(x.section("dockable_windows"),
                R"(<window object_name="Layers" name="Layers" orientation="2" dockable="0" visible="1"/>)");
     },
     "windows:added,removed"},
};

// Tests whether an attribute is present, not whether it has text, so that an emptied description
// still shows. The attributes appear in this fixed order, whatever their order in the file.
QString workspaceRecords(const QDomElement& patch)
{
  QStringList parts;
  for (const char* attribute : {"name", "description", "status_bar"})
    if (patch.hasAttribute(attribute))
      parts << QString::fromLatin1(attribute) + "=" + patch.attribute(attribute);
  const QString sections = sectionRecords(patch);
  if (!sections.isEmpty())
    parts << sections;
  return parts.join(' ');
}

void PrintTo(const WorkspaceChange& change, std::ostream* os) { *os << change.name; }

class WorkspacePatchTest : public CustomizationPatchTest, public ::testing::WithParamInterface<WorkspaceChange>
{
};
} // namespace

TEST_P(WorkspacePatchTest, ApplyingToTheBaseGivesTheChangedWorkspace)
{
  const WorkspaceChange& change = GetParam();
  QDomDocument document;
  ASSERT_TRUE(document.setContent(QString::fromUtf8(kBaseWorkspace)));
  // The editor knows nothing of groups in particular, so it serves the workspace text as well.
  XmlEdit x(document);
  change.edit(x);
  const QString basePath = write("base.xml", QString::fromUtf8(kBaseWorkspace));
  const QString changedPath = write("changed.xml", document.toString());
  // Target and base have the same content but separate files, because the target's file is written
  // again below.
  const QString targetPath = write("target.xml", QString::fromUtf8(kBaseWorkspace));
  const QString patch = folder + "/Drafting.patch";

  CKrUIWorkspaceImpl base;
  CKrUIWorkspaceImpl changed;
  CKrUIWorkspaceImpl target;
  ASSERT_TRUE(base.LoadXML(CKrString(basePath), false));
  ASSERT_TRUE(changed.LoadXML(CKrString(changedPath), false));
  ASSERT_TRUE(target.LoadXML(CKrString(targetPath), false));
  changed.CreatePatchFile(&base, CKrString(patch));
  const QDomElement written = ReadXmlRoot(patch);
  ASSERT_EQ("ovverides", written.tagName());
  EXPECT_EQ(QString::fromLatin1(change.records), workspaceRecords(written));

  // Both workspaces are then saved by the same code and compared as files, so the hand-edited XML
  // is not itself part of the comparison.
  target.ApplyPatchFile(CKrString(patch));
  target.SaveXML(CKrString(targetPath));
  changed.SaveXML(CKrString(changedPath));
  QString where;
  EXPECT_TRUE(SameXml(ReadXmlRoot(targetPath), ReadXmlRoot(changedPath), &where)) << where.toStdString();
  EXPECT_TRUE(CKrMessageBox::shownBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, WorkspacePatchTest, ::testing::ValuesIn(kWorkspaceChanges),
                         [](const ::testing::TestParamInfo<WorkspaceChange>& info) { return info.param.name; });

// A patch of the status bar alone hides it and leaves the rest, the name
// included; a missing patch changes nothing; a broken one is told and changes nothing.
TEST_F(CustomizationPatchTest, HandWrittenWorkspacePatches)
{
  const QString path = write("target.xml", QString::fromUtf8(kBaseWorkspace));
  CKrUIWorkspaceImpl target;
  ASSERT_TRUE(target.LoadXML(CKrString(path), false));
  // Kept to show that neither the status bar patches nor the broken patch touch the menus.
  const std::vector<Reference> menus = target.MenuReferences();

  // The root has one attribute and no sections. A section that is absent must mean "no change",
  // not "empty the list".
  target.ApplyPatchFile(CKrString(write("status.patch", R"(<ovverides status_bar="0"/>)")));
  EXPECT_FALSE(target.GetStatusBarVisible());
  EXPECT_EQ(L"Drafting", target.GetName().str());
  EXPECT_EQ(L"Menus and toolbars for drafting", target.GetDescription().str());
  EXPECT_EQ(menus, target.MenuReferences());
  EXPECT_EQ(2u, target.GetDockableWindowsImpl()->GetCount());

  // A number other than 0 shows the bar. The bar was hidden by the patch before, so this also
  // checks the way back.
  target.ApplyPatchFile(CKrString(write("shown.patch", R"(<ovverides status_bar="7"/>)")));
  EXPECT_TRUE(target.GetStatusBarVisible());

  target.ApplyPatchFile(CKrString(folder + "/missing.patch"));
  EXPECT_TRUE(CKrMessageBox::shownBoxes().empty());

  // <menus> is never closed, so the parser fails at the end tag of the root. The name and the
  // complete removal record stand before that point, and neither may have an effect.
  const QString broken = write("broken.patch", R"(<ovverides name="Broken"><menus><removed group_id="{group-test}" item_id="{m-draw}"/></ovverides>)");
  target.ApplyPatchFile(CKrString(broken));
  ASSERT_EQ(1u, CKrMessageBox::shownBoxes().size());
  EXPECT_TRUE(CKrMessageBox::shownBoxes()[0].text.endsWith(" \nwhile loading " + broken));
  EXPECT_EQ(L"Drafting", target.GetName().str());
  EXPECT_EQ(menus, target.MenuReferences());
}

// The migration: a user's change to a file of the earlier version reaches
// the new version's file of the same name, and the patch file goes.
TEST_F(CustomizationPatchTest, MigrationCarriesTheUsersChangesToTheNewVersion)
{
  // The file as the earlier version shipped it. Comparing it with the user's file is what
  // separates the user's changes from the defaults.
  const QString oldBase = write("old.original.xml", QString::fromUtf8(kBaseGroup));
  // One change of a value and one removal, both of things that the new version still has in their
  // default form.
  const QString oldUser = write("old.xml", edited([](XmlEdit& x) {
    x.set("{s-arc}", "accelerator", "Ctrl+Shift+A");
    x.remove("{m-modify}");
  }));
  // The new version ships one more definition and menu entry.
  const QString target = write("new.xml", edited([](XmlEdit& x) {
    x.append(x.section("definitions"), kCircleDefinition);
    x.append(x.key("{m-draw}"), R"(<menu UID="{m-circle}" name="Circle" definition_ref="ID_CIRCLE"/>)");
  }));
  const QString patch = folder + "/old.patch";
  CKrMigration migration(manager.get(), nullptr);
  // Compares the first two files, stores the difference under the fourth path and applies it to
  // the third, which is rewritten. The patch is only an intermediate, so it must be gone
  // afterwards.
  ASSERT_TRUE(migration.PortUIGroup(oldBase, oldUser, target, patch));
  EXPECT_FALSE(QFile::exists(patch));

  // Loads the target from disk again, since the result of the migration is the file.
  auto ported = std::make_unique<CKrUIGroupImpl>();
  ASSERT_TRUE(ported->LoadXML(CKrString(target), false));
  EXPECT_FALSE(ported->GetMenusImpl()->FindByUID(L"{m-modify}"));
  // The new version's entry sits in a menu that the user did not change, so it has to survive next
  // to the user's own changes.
  EXPECT_TRUE(child(ported->GetMenusImpl(), "{m-draw}", "{m-circle}"));
  // Without this flag the loop would pass silently if the shortcut were missing from the ported
  // group.
  bool found = false;
  for (unsigned i = 0; i < ported->GetAcceleratorsImpl()->GetCount(); ++i)
    if (ported->GetAcceleratorsImpl()->GetItemImpl(i)->GetUID() == L"{s-arc}")
    {
      found = true;
      EXPECT_EQ(QKeySequence("Ctrl+Shift+A"), ported->GetAcceleratorsImpl()->GetItemImpl(i)->GetKeySequence());
    }
  EXPECT_TRUE(found);

  // Workspaces the same way.
  QDomDocument document;
  ASSERT_TRUE(document.setContent(QString::fromUtf8(kBaseWorkspace)));
  XmlEdit x(document);
  // The user's only change is the hidden status bar, so the patch has nothing to say about the
  // name.
  x.section("status_bar_visible").setAttribute("status_bar_visible", "0");
  const QString wsBase = write("ws.original.xml", QString::fromUtf8(kBaseWorkspace));
  const QString wsUser = write("ws.xml", document.toString());
  // The replacement is case-sensitive, so it renames the workspace and leaves "for drafting" in
  // the description alone.
  const QString wsTarget = write("wsnew.xml", QString(kBaseWorkspace).replace("Drafting", "Drafting 2"));
  ASSERT_TRUE(migration.PortUIWorkspace(wsBase, wsUser, wsTarget, folder + "/ws.patch"));
  EXPECT_FALSE(QFile::exists(folder + "/ws.patch"));
  CKrUIWorkspaceImpl portedWorkspace;
  ASSERT_TRUE(portedWorkspace.LoadXML(CKrString(wsTarget), false));
  // The user's setting arrives, and the new version's name remains because the user had not
  // changed the old one.
  EXPECT_FALSE(portedWorkspace.GetStatusBarVisible());
  EXPECT_EQ(L"Drafting 2", portedWorkspace.GetName().str());
}
