// Mouse-button bindings, double-click actions and temporary override keys:
// their sections of the group file, their CUI import and difference records,
// and the clicks and double clicks that run them, through the root and
// through the real hub's main tracker (offscreen).
#include "CustomizationFixture.h"
#include "NullHostAppServices.h"

#include "../support/HubFixture.h"

#include "customization/KrUIButtonImpl.h"
#include "customization/KrUIDoubleClickActionImpl.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUITempOverrideKeyImpl.h"
#include "files/KrSystemFilesImpl.h"
#include "profiles/KrProfileManagerImpl.h"
#include "userinput/KrUserIOImpl.h"

#include <maker/KrDrawingCanvas.h>
#include <maker/KrGripOverlay.h>
#include <maker/KrMainTracker.h>
#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrCommandContext.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrInputContextReactor.h>

#include <kit/DbAttribute.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbHatch.h>
#include <kit/DbLine.h>
#include <kit/SysVarInfo.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <functional>

namespace
{
const QString kMouseGroup = "{44444444-0000-4000-8000-000000000000}";

// The definitions of the small groups the tables build.
const char* const kDefinitions = R"(
  <definitions>
    <definition id="ID_ERASE" name="Erase" command="^C^C_ERASE"/>
    <definition id="ID_PAN" name="Pan" command="'_PAN"/>
    <definition id="ID_ZOOM" name="Zoom" command="'_ZOOM"/>
    <definition id="ID_CUI_DOWN" name="Ortho on" command="^P'_ORTHOMODE 1"/>
    <definition id="ID_CUI_UP" name="Ortho off" command="^P'_ORTHOMODE 0"/>
  </definitions>)";

// The caller owns the document and keeps it alive while it uses the returned element, which is a
// handle into that document's tree. Malformed text is reported as a non-fatal failure, so the test
// goes on with a null element and the checks that follow fail as well.
QDomElement parse(const QString& text, QDomDocument& document)
{
  EXPECT_TRUE(document.setContent(text)) << text.toStdString();
  return document.documentElement();
}

// A group of the root (not registered) read from its sections and the definitions above.
CKrUIGroupImpl* makeGroup(CKrUIImpl& root, const QString& sections)
{
  // The group is created through the root but never added to it, so the root does not delete it:
  // each test that calls this deletes the group itself. The definitions come after the sections in
  // the text, so every reference in a section precedes the definition it names.
  auto* group = KrGroupImpl(root.CreateGroup(L"P", CKrString()));
  QDomDocument document;
  const QString text = QString("<ui><group name=\"P\" id=\"{66666666-0000-4000-8000-000000000000}\">%1%2</group></ui>")
                           .arg(sections, QString::fromLatin1(kDefinitions));
  EXPECT_TRUE(group->LoadXML(parse(text, document), false));
  return group;
}

// Saved XML serves as the comparable form of a group: two groups count as equal when their trees
// match. Pass an empty document each time, because the "ui" element is appended as the document's
// root element.
QDomElement groupXml(CKrUIGroupImpl* group, QDomDocument& document)
{
  QDomElement root = document.createElement("ui");
  document.appendChild(root);
  group->SaveXML(root);
  return root;
}

// "tag(a=1,b=2)" per record, attributes in name order; a record that holds an element names it.
QString summary(const QDomElement& diff)
{
  // The attributes of a DOM node come in no dependable order, so they are sorted before they are
  // joined. The name of the first child element is added after the sort and therefore stands last.
  // A changed record with name="Pan about" and button_number="3" gives
  // "changed(button_number=3,name=Pan about)", an added record that holds a click gives
  // "added(<click>)", and a section without records gives an empty string.
  QStringList records;
  for (QDomElement record = diff.firstChildElement(); !record.isNull(); record = record.nextSiblingElement())
  {
    QStringList attributes;
    const QDomNamedNodeMap map = record.attributes();
    for (int i = 0; i < map.count(); ++i)
      attributes << map.item(i).toAttr().name() + "=" + map.item(i).toAttr().value();
    attributes.sort();
    if (!record.firstChildElement().isNull())
      attributes << "<" + record.firstChildElement().tagName() + ">";
    records << record.tagName() + "(" + attributes.join(",") + ")";
  }
  return records.join(" ");
}

// A null definition gives an empty string, so a table can expect L"" for a reference that was not
// resolved, and a failed lookup shows as a mismatch instead of a null dereference.
CKrString id(const CKrUIItemDefinition* definition) { return definition ? definition->GetId() : CKrString(); }

// The main file and its partial file with every kind of this test, loaded as the profile's menu file.
class MouseFileTest : public CustomizationFixture
{
protected:
  // Only the files are put in place here. Each test calls load() itself, since some must set up
  // other services first. The tests write to mainFile, which is an installed copy; the fixture it
  // came from stays unchanged and serves as the reference for comparison.
  void SetUp() override
  {
    CustomizationFixture::SetUp();
    mainFile = install("mouse/clicks.xml", "clicks.xml");
    install("mouse/clicks_partial.xml", "clicks_partial.xml");
    useMainFile(mainFile);
  }

  // The groups are looked up on each call and not kept in members, because several tests clear or
  // reset the root and load again. A group pointer taken before that would dangle.
  CKrUIGroupImpl* mouse() { return root->GetGroupImpl(L"MOUSE"); }
  CKrUIGroupImpl* addon() { return root->GetGroupImpl(L"ADDON"); }

  QString mainFile;
};
} // namespace

TEST_F(MouseFileTest, BindingsActionsAndKeysLoadFromTheGroupFile)
{
  load();
  ASSERT_NE(mouse(), nullptr);
  ASSERT_NE(addon(), nullptr);

  // GetItem is overloaded: an unsigned value is an index in file order, a string is a class name.
  // The last check goes through the class name ATTBLOCKREF.
  CKrUIDoubleClickActionsCollectionImpl* actions = mouse()->GetDoubleClickActionsImpl();
  ASSERT_EQ(actions->GetCount(), 3u);
  EXPECT_EQ(mouse()->GetDoubleClickActions(), actions);
  EXPECT_EQ(actions->GetItemImpl(0u)->GetName(), CKrString(L"Line properties"));
  EXPECT_EQ(actions->GetItemImpl(0u)->GetUID(), CKrString(L"{44444444-0000-4000-8000-000000000001}"));
  EXPECT_EQ(id(actions->GetItem(CKrString(L"ATTBLOCKREF"))->GetDefinition()), CKrString(L"ID_ATTEDIT"));

  struct Binding
  {
    CKrUIButtonsCollectionImpl* buttons;
    int number;
    const wchar_t* definition;
  };
  // Every collection listed here holds exactly one button, found by its number and not by its
  // index. ADDON stands last with its own Ctrl binding of button 2, which the click tests later
  // rely on.
  const Binding bindings[] = {
      {mouse()->GetMouseClicksImpl(), 3, L"ID_OSNAP"},         {mouse()->GetMouseShiftClicksImpl(), 2, L"ID_ERASE"},
      {mouse()->GetMouseCtrlClicksImpl(), 3, L"ID_PAN"},       {mouse()->GetMouseCtrlShiftClicksImpl(), 2, L"ID_ZOOM"},
      {mouse()->GetTabletClicksImpl(), 4, L"ID_ERASE"},        {mouse()->GetTabletCtrlShiftClicksImpl(), 5, L"ID_ZOOM"},
      {addon()->GetMouseCtrlClicksImpl(), 2, L"ID_ERASE"},
  };
  for (const Binding& binding : bindings)
  {
    ASSERT_EQ(binding.buttons->GetCount(), 1u) << binding.number;
    CKrUIButtonImpl* button = binding.buttons->GetButton(binding.number);
    ASSERT_NE(button, nullptr) << binding.number;
    EXPECT_EQ(id(button->GetDefinition()), CKrString(binding.definition));
    // A button runs a definition of its own group.
    EXPECT_EQ(button->GetDefinitionImpl()->GetOwnerGroup(), binding.buttons->GetOwnerGroup());
  }
  EXPECT_EQ(mouse()->GetMouseButtons(), mouse()->GetMouseClicks());
  // Button 3 is bound in the plain and the Ctrl collection but not in the Shift one. Each modifier
  // set is searched by itself, without falling back to the plain clicks.
  EXPECT_EQ(mouse()->GetMouseShiftClicksImpl()->GetButton(3), nullptr);
  // The partial file's button named a definition of the main file: its group got a copy.
  EXPECT_NE(addon()->GetUIItemDefinitionsImpl()->FindItem(L"ID_ERASE"), nullptr);
  // Its action for hatches keeps the main file's definition.
  EXPECT_EQ(KrDefinitionImpl(addon()->GetDoubleClickActionsImpl()->GetItem(CKrString(L"HATCH"))->GetDefinition())
                ->GetOwnerGroup(),
            mouse());

  CKrUITempOverrideKeysCollectionImpl* keys = mouse()->GetTempOverrideKeysImpl();
  ASSERT_EQ(keys->GetCount(), 2u);
  // The lookup compares whole key sequences. Here it goes from the sequence to the key and then
  // checks each field; the check of the second key goes the other way and compares the result with
  // the item at index 1.
  CKrUITempOverrideKey* ortho = keys->GetItem(QKeySequence(Qt::SHIFT + Qt::Key_F8));
  ASSERT_NE(ortho, nullptr);
  EXPECT_EQ(ortho->GetName(), CKrString(L"Ortho"));
  EXPECT_EQ(ortho->GetDescription(), CKrString(L"Orthogonal while held"));
  EXPECT_EQ(ortho->GetKeyDownMacro(), CKrString(L"^P'_ORTHOMODE 1"));
  EXPECT_EQ(ortho->GetKeyUpMacro(), CKrString(L"^P'_ORTHOMODE 0"));
  EXPECT_EQ(keys->GetItem(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_S)), keys->GetItem(1u));

  EXPECT_EQ(id(mouse()->GetMiddleButtonDefinition()), CKrString(L"ID_ZOOM"));
}

TEST_F(MouseFileTest, MainFileWrittenBackEqualsWhatWasReadAndLoadsAgain)
{
  // Nothing is changed between loading and saving, so each difference from the fixture would come
  // from reading or writing. SameXml reports the place of a difference through "where". The second
  // load goes into the same root after ClearInterface and shows that the written file can also be
  // read back, with the same counts.
  load();
  ASSERT_TRUE(root->SaveXMLFile());
  QString where;
  EXPECT_TRUE(SameXml(ReadXmlRoot(fixture("mouse/clicks.xml")), ReadXmlRoot(mainFile), &where)) << where.toStdString();
  root->ClearInterface();
  load();
  ASSERT_NE(mouse(), nullptr);
  EXPECT_EQ(mouse()->GetDoubleClickActionsImpl()->GetCount(), 3u);
  EXPECT_EQ(mouse()->GetTempOverrideKeysImpl()->GetCount(), 2u);
  EXPECT_NE(mouse()->GetMouseShiftClicksImpl()->GetButton(2), nullptr);
}

TEST_F(MouseFileTest, ChangedBindingsActionsAndKeysAreKeptOverARestart)
{
  // One item of each kind is created, given its fields and added to its collection. All three go
  // through the root's Create functions, and the collections take them over on Add.
  load();
  CKrUIItemDefinition* zoom = mouse()->GetUIItemDefinitionsImpl()->FindItem(L"ID_ZOOM");
  CKrUIButton* button = root->CreateMouseButton(zoom, 3, CKrString());
  button->SetName(L"Zoom");
  ASSERT_TRUE(mouse()->GetMouseShiftClicks()->Add(button));
  CKrUIDoubleClickAction* action = root->CreateDoubleClickAction(L"CIRCLE", L"Circle zoom");
  action->SetDefinition(zoom);
  ASSERT_TRUE(mouse()->GetDoubleClickActions()->Add(action));
  CKrUITempOverrideKey* key = root->CreateTempOverrideKey(CKrString());
  key->SetName(L"Polar");
  key->SetKeySequence(QKeySequence(Qt::ALT + Qt::Key_F10));
  key->SetKeyDownMacro(L"^P'_AUTOSNAP 8");
  ASSERT_TRUE(mouse()->GetTempOverrideKeys()->Add(key));
  // This edits a key that came from the file, so the test also covers a change to a loaded item
  // and not just additions.
  mouse()->GetTempOverrideKeysImpl()->GetItemImpl(0)->SetDescription(L"Held for right angles");
  // The ids are copied into strings now because root.reset() destroys the button and the key. They
  // are read after Add, when an item without an id has received one. Its 38 characters are the 36
  // of a UUID plus the two braces.
  const CKrString buttonUid = button->GetUID();
  const CKrString keyUid = key->GetUID();
  EXPECT_EQ(buttonUid.toQString().size(), 38);
  EXPECT_NE(buttonUid, keyUid);

  ASSERT_TRUE(root->SaveXMLFile());
  // Destroying the root drops every object in memory, so what the second half finds can only have
  // come from the saved file. All pointers taken above are invalid from here on.
  root.reset();
  load();

  CKrUIButtonImpl* kept = mouse()->GetMouseShiftClicksImpl()->GetButton(3);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetUID(), buttonUid);
  EXPECT_EQ(kept->GetName(), CKrString(L"Zoom"));
  EXPECT_EQ(id(kept->GetDefinition()), CKrString(L"ID_ZOOM"));
  CKrUIDoubleClickAction* circle = mouse()->GetDoubleClickActionsImpl()->GetItem(CKrString(L"CIRCLE"));
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->GetName(), CKrString(L"Circle zoom"));
  EXPECT_EQ(id(circle->GetDefinition()), CKrString(L"ID_ZOOM"));
  CKrUITempOverrideKey* polar = mouse()->GetTempOverrideKeysImpl()->GetItem(QKeySequence(Qt::ALT + Qt::Key_F10));
  ASSERT_NE(polar, nullptr);
  EXPECT_EQ(polar->GetUID(), keyUid);
  EXPECT_EQ(polar->GetKeyDownMacro(), CKrString(L"^P'_AUTOSNAP 8"));
  EXPECT_EQ(mouse()->GetTempOverrideKeysImpl()->GetItem(0u)->GetDescription(), CKrString(L"Held for right angles"));
}

TEST_F(MouseFileTest, ActionsOfALaterGroupOnBaseDefinitionsGoBeforeTheBaseGroup)
{
  // The last statement is the real check. The action of ZZZ points to a definition that MOUSE
  // owns, so if MOUSE were destroyed first, the action would let go of freed memory when its turn
  // came. Nothing is asserted after the reset; a wrong order would show as a crash or a memory
  // error.
  load();
  // A group that sorts after the base group and whose action runs a definition of the base group.
  auto* later = KrGroupImpl(root->CreateGroup(L"ZZZ", CKrString()));
  QDomDocument document;
  ASSERT_TRUE(later->LoadXML(parse(R"(<ui><group name="ZZZ" id="{77777777-0000-4000-8000-000000000000}">
      <double_click_actions><action uid="{z1}" name="Pan" class="ARC" definition_ref="ID_PAN"/></double_click_actions>
    </group></ui>)",
                                   document),
                             false));
  ASSERT_TRUE(root->AddGroup(later));
  CKrUIItemDefinitionImpl* pan = mouse()->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_PAN");
  ASSERT_EQ(later->GetDoubleClickActionsImpl()->GetItemImpl(0)->GetDefinitionImpl(), pan);
  // The reference from the other group is counted on the definition itself, which stays owned by
  // the base group.
  EXPECT_EQ(pan->NumRefs(), 2u);
  // The base group's definitions go after every group that may point to them.
  root.reset();
}

// ---------------------------------------------------------------------------
// Reading the sections

TEST_F(MouseFileTest, ClickElementsReadTheirNumberDefinitionAndObsoleteFlag)
{
  load();
  struct Case
  {
    const char* name;
    const char* element;
    bool kept;
    int number;
    const wchar_t* definition;
  };
  // A button survives bad data: an absent or non-numeric number becomes 0, and an unknown
  // definition leaves the button with none. Only the obsolete flag drops the element. Its value is
  // compared without regard to case, so "TRUE" drops it, while "no" keeps it.
  const Case cases[] = {
      {"complete", R"(<click UID="{1}" name="a" definition_ref="ID_ERASE" button_num="7"/>)", true, 7, L"ID_ERASE"},
      {"no number", R"(<click UID="{1}" definition_ref="ID_ERASE"/>)", true, 0, L"ID_ERASE"},
      {"number not a number", R"(<click definition_ref="ID_ERASE" button_num="two"/>)", true, 0, L"ID_ERASE"},
      {"unknown definition", R"(<click definition_ref="ID_NONE" button_num="2"/>)", true, 2, L""},
      {"obsolete in capitals", R"(<click definition_ref="ID_ERASE" button_num="2" obsolete="TRUE"/>)", false, 0, L""},
      {"obsolete false", R"(<click definition_ref="ID_ERASE" button_num="2" obsolete="no"/>)", true, 2, L"ID_ERASE"},
  };
  for (const Case& c : cases)
  {
    // Each case reads into a collection of its own, so the loaded group's sections stay as they
    // are and the counts start from zero. LoadXML answers true even when its one element was
    // dropped as obsolete.
    CKrUIButtonsCollectionImpl buttons;
    buttons.SetOwnerGroup(mouse());
    QDomDocument document;
    EXPECT_TRUE(buttons.LoadXML(parse(QString("<s>%1</s>").arg(c.element), document), mouse(), false)) << c.name;
    ASSERT_EQ(buttons.GetCount(), c.kept ? 1u : 0u) << c.name;
    if (!c.kept)
      continue;
    EXPECT_EQ(buttons.GetItemImpl(0)->GetButtonNumber(), c.number) << c.name;
    EXPECT_EQ(id(buttons.GetItemImpl(0)->GetDefinition()), CKrString(c.definition)) << c.name;
  }
}

TEST_F(MouseFileTest, ButtonsOfOneNumberAndGroupLessReads)
{
  // Two buttons with the same number are both kept, and GetButton returns the first in file order.
  // Neither element has an id, so each gets its own. The two lookups fail differently: an unknown
  // number gives null, while an index past the end throws.
  load();
  CKrUIButtonsCollectionImpl buttons;
  QDomDocument document;
  const QDomElement section = parse(R"(<s><click name="first" button_num="2"/><click name="second" button_num="2"/></s>)",
                                    document);
  EXPECT_TRUE(buttons.LoadXML(section, mouse(), false));
  ASSERT_EQ(buttons.GetCount(), 2u);
  EXPECT_EQ(buttons.GetButton(2)->GetName(), CKrString(L"first"));
  EXPECT_NE(buttons.GetItemImpl(0)->GetUID(), buttons.GetItemImpl(1)->GetUID());
  EXPECT_EQ(buttons.GetButton(4), nullptr);
  EXPECT_THROW(buttons.GetItem(2), OdError);

  // Without a group the read answers false and the collection stays empty, although the section
  // itself is well formed.
  CKrUIButtonsCollectionImpl none;
  EXPECT_FALSE(none.LoadXML(section, nullptr, false));
  EXPECT_EQ(none.GetCount(), 0u);
}

TEST_F(MouseFileTest, ACopiedCollectionHasNewItemsAndRunTimeItemsOutliveTheirCollection)
{
  load();
  CKrUIButtonsCollectionImpl* source = mouse()->GetMouseShiftClicksImpl();
  CKrUIButtonImpl* erase = source->GetButton(2);
  {
    // Copying a collection makes new items. The twin shares the definition and keeps the owner
    // group, the name and the number, but its id is empty, so two items never carry the same one.
    CKrUIButtonsCollectionImpl copy(*source);
    ASSERT_EQ(copy.GetCount(), 1u);
    CKrUIButtonImpl* twin = copy.GetItemImpl(0);
    EXPECT_NE(twin, erase);
    EXPECT_TRUE(twin->GetUID().isEmpty());
    EXPECT_EQ(twin->GetName(), erase->GetName());
    EXPECT_EQ(twin->GetButtonNumber(), 2);
    EXPECT_EQ(twin->GetDefinition(), erase->GetDefinition());
    EXPECT_EQ(twin->GetOwnerGroup(), mouse());
  }
  // A collection deletes the items it holds when it goes, except those marked as run-time. This
  // button is still read after its holder is gone and must then be destroyed explicitly, since
  // nobody else owns it. Without SetRuntime(true) that read would touch freed memory.
  auto* runtime = static_cast<CKrUIButtonImpl*>(root->CreateMouseButton(nullptr, 5, CKrString()));
  runtime->SetRuntime(true);
  {
    CKrUIButtonsCollectionImpl holder;
    ASSERT_TRUE(holder.Add(runtime));
    EXPECT_FALSE(holder.Add(nullptr));
  }
  EXPECT_EQ(runtime->GetButtonNumber(), 5);
  root->DestroyMouseButton(runtime);
}

TEST_F(MouseFileTest, ActionSectionsReadEveryElementAndKeepWhatRead)
{
  load();
  QDomDocument document;
  const QDomElement section = parse(R"(<s>
      <action uid="{a1}" name="one" class="HATCH" definition_ref="ID_ERASE"/>
      <action uid="{a2}" name="two" class="HATCH" definition_ref="ID_NONE"/>
      <action name="three" class="LINE" definition_ref="ID_PAN"/>
      <action uid="{a4}" name="gone" class="ARC" definition_ref="ID_PAN" obsolete="TRUE"/>
    </s>)",
                                    document);
  // Of the four elements three are kept. "two" names an unknown definition and stays with a null
  // one, and "gone" is obsolete and is skipped, so "three" has index 2.
  CKrUIDoubleClickActionsCollectionImpl actions;
  actions.SetOwnerGroup(mouse());
  EXPECT_TRUE(actions.LoadXML(section, mouse(), false));
  ASSERT_EQ(actions.GetCount(), 3u);
  EXPECT_EQ(actions.GetItemImpl(1)->GetDefinition(), nullptr);
  // No "uid": a braced UUID on adding, written back under "uid".
  const CKrString uid = actions.GetItemImpl(2)->GetUID();
  EXPECT_EQ(uid.toQString().size(), 38);
  EXPECT_TRUE(uid.toQString().startsWith('{'));
  // The element is only created by this document and not attached to it, which is enough for
  // writing and reading it back. Items are written in collection order, so the third saved action
  // is the one whose id was generated.
  QDomDocument out;
  QDomElement saved = out.createElement("s");
  actions.SaveXML(saved);
  EXPECT_EQ(saved.elementsByTagName("action").at(2).toElement().attribute("uid"), uid.toQString());
  // The first of a class, exact and case-sensitive.
  EXPECT_EQ(actions.GetItem(CKrString(L"HATCH")), actions.GetItem(0u));
  EXPECT_EQ(actions.GetItem(CKrString(L"hatch")), nullptr);
  EXPECT_EQ(actions.GetItem(CKrString()), nullptr);

  // Without a group every read fails and nothing is kept.
  CKrUIDoubleClickActionsCollectionImpl none;
  EXPECT_FALSE(none.LoadXML(section, nullptr, false));
  EXPECT_EQ(none.GetCount(), 0u);

  // A merge reads a held action again; made obsolete, it goes.
  QDomDocument merged;
  // With the last argument true the read merges by id: {a1} is updated in place, {a2} is removed,
  // and "three", which the merge does not mention, stays. Three actions therefore become two, and
  // {a1} still has index 0.
  EXPECT_TRUE(actions.LoadXML(parse(R"(<s><action uid="{a1}" name="renamed" class="HATCH" definition_ref="ID_PAN"/>
                                          <action uid="{a2}" obsolete="true"/></s>)",
                                    merged),
                              mouse(), true));
  ASSERT_EQ(actions.GetCount(), 2u);
  EXPECT_EQ(actions.GetItemImpl(0)->GetName(), CKrString(L"renamed"));
  EXPECT_EQ(id(actions.GetItemImpl(0)->GetDefinition()), CKrString(L"ID_PAN"));
}

TEST_F(MouseFileTest, KeysKeepTheirSequenceThroughTheFileAndShareOne)
{
  load();
  QDomDocument document;
  const QDomElement section = parse(R"(<s>
      <key name="a" accelerator="Ctrl+Shift+F11" macrodown="down" macroup="up"/>
      <key uid="{k2}" name="b" accelerator="Ctrl+Shift+F11"/>
    </s>)",
                                    document);
  // Two keys may share one sequence; the lookup then returns the first. The first key has no id in
  // the text and gets a generated one, while the second keeps {k2}.
  CKrUITempOverrideKeysCollectionImpl keys;
  EXPECT_TRUE(keys.LoadXML(section, mouse(), false));
  ASSERT_EQ(keys.GetCount(), 2u);
  const QKeySequence sequence(Qt::CTRL + Qt::SHIFT + Qt::Key_F11);
  EXPECT_EQ(keys.GetItem(sequence), keys.GetItem(0u));
  EXPECT_EQ(keys.GetItemImpl(0)->GetUID().toQString().size(), 38);
  EXPECT_EQ(keys.GetItemImpl(1)->GetUID(), CKrString(L"{k2}"));

  QDomDocument out;
  QDomElement saved = out.createElement("s");
  keys.SaveXML(saved);
  // Reading the saved section into a second collection checks the whole trip. The generated id
  // must come back unchanged, which shows that it was written and was not generated anew on
  // reading.
  CKrUITempOverrideKeysCollectionImpl again;
  EXPECT_TRUE(again.LoadXML(saved, mouse(), false));
  ASSERT_EQ(again.GetCount(), 2u);
  EXPECT_EQ(again.GetItem(0u)->GetKeySequence(), sequence);
  EXPECT_EQ(again.GetItem(0u)->GetKeyDownMacro(), CKrString(L"down"));
  EXPECT_EQ(again.GetItem(0u)->GetKeyUpMacro(), CKrString(L"up"));
  EXPECT_EQ(again.GetItem(0u)->GetUID(), keys.GetItem(0u)->GetUID());

  // Taking out a key that is not held still answers true.
  CKrUITempOverrideKeyImpl stranger{CKrString()};
  EXPECT_TRUE(keys.Remove(&stranger));
  EXPECT_EQ(keys.GetCount(), 2u);
}

// ---------------------------------------------------------------------------
// CUI import

TEST_F(MouseFileTest, CuiButtonGroupsNumberTheirItemsFromTwo)
{
  load();
  auto item = [](const char* macro) {
    return QString("<ButtonItem><MenuItem><MacroRef MenuMacroID=\"%1\"/></MenuItem></ButtonItem>").arg(macro);
  };
  struct Case
  {
    const char* name;
    QString items;
    std::vector<int> numbers;
    std::vector<const wchar_t*> names;
  };
  // Numbers are given to the items whose definition is found, not to their places in the file. In
  // "second unknown" ID_ERASE gets 2, ID_NONE is skipped without using up a number, and ID_ZOOM
  // gets 3. The items carry no name of their own, so a button takes that of its definition.
  const Case cases[] = {
      {"all found", item("ID_ERASE") + item("ID_PAN") + item("ID_ZOOM"), {2, 3, 4}, {L"Erase", L"Pan", L"Zoom"}},
      {"second unknown", item("ID_ERASE") + item("ID_NONE") + item("ID_ZOOM"), {2, 3}, {L"Erase", L"Zoom"}},
      {"none", QString(), {}, {}},
  };
  for (const Case& c : cases)
  {
    // A new group for each case keeps earlier buttons out of the count. It is not registered with
    // the root, hence the delete at the end of the loop.
    CKrUIGroupImpl* group = makeGroup(*root, QString());
    QDomDocument document;
    const QDomElement element = parse("<ButtonGroup>" + c.items + "</ButtonGroup>", document);
    group->GetMouseShiftClicksImpl()->LoadCUI(element, group);
    // Collecting everything first compares length, order and values at once, so an extra or absent
    // button also fails. The expected names are turned into CKrString because comparing wide
    // literals would compare their addresses.
    std::vector<int> numbers;
    std::vector<CKrString> names;
    for (CKrUIButtonImpl* button : group->GetMouseShiftClicksImpl()->Items())
    {
      numbers.push_back(button->GetButtonNumber());
      names.push_back(button->GetName());
    }
    EXPECT_EQ(numbers, c.numbers) << c.name;
    EXPECT_EQ(names, std::vector<CKrString>(c.names.begin(), c.names.end())) << c.name;
    delete group;
  }
}

TEST_F(MouseFileTest, CuiActionsAndOverridesTakeTheirDefinitionsFromTheGroup)
{
  load();
  CKrUIGroupImpl* group = makeGroup(*root, QString());
  QDomDocument document;
  // The macro reference is resolved among the group's own definitions, but the action keeps the
  // text of its Name element and not the definition's name "Pan". The element gives no class, so
  // the class name stays empty.
  const QDomElement actions = parse(R"(<DoubleClickRoot>
      <DoubleClickAction><Name>Edit it</Name><MenuItem><MacroRef MenuMacroID="ID_PAN"/></MenuItem></DoubleClickAction>
    </DoubleClickRoot>)",
                                    document);
  EXPECT_TRUE(group->GetDoubleClickActionsImpl()->LoadCUI(actions, group));
  ASSERT_EQ(group->GetDoubleClickActionsImpl()->GetCount(), 1u);
  CKrUIDoubleClickActionImpl* action = group->GetDoubleClickActionsImpl()->GetItemImpl(0);
  EXPECT_EQ(action->GetName(), CKrString(L"Edit it"));
  EXPECT_EQ(id(action->GetDefinition()), CKrString(L"ID_PAN"));
  EXPECT_TRUE(action->GetDxfClassName().isEmpty());

  QDomDocument overrides;
  // From here on this element hides the fixture's root member, so the group has to be made before
  // it. The second override collects the bad input: a code that is not hexadecimal, a macro that
  // names no definition, and a key state written "Up" where "up" is expected.
  const QDomElement root = parse(R"(<OverrideRoot>
      <Override><Name>Ortho</Name><Key Code="12"/><Description>Held</Description>
        <OverrideItem KeyState="down"><MenuItem><MacroRef MenuMacroID="ID_CUI_DOWN"/></MenuItem></OverrideItem>
        <OverrideItem KeyState="up"><MenuItem><MacroRef MenuMacroID="ID_CUI_UP"/></MenuItem></OverrideItem>
      </Override>
      <Override><Name>Odd</Name><Key Code="zz"/>
        <OverrideItem KeyState="down"><MenuItem><MacroRef MenuMacroID="ID_NONE"/></MenuItem></OverrideItem>
        <OverrideItem KeyState="Up"><MenuItem><MacroRef MenuMacroID="ID_CUI_UP"/></MenuItem></OverrideItem>
      </Override>
    </OverrideRoot>)",
                                 overrides);
  EXPECT_TRUE(group->GetTempOverrideKeysImpl()->LoadCUI(root, group));
  ASSERT_EQ(group->GetTempOverrideKeysImpl()->GetCount(), 2u);
  CKrUITempOverrideKey* ortho = group->GetTempOverrideKeysImpl()->GetItem(0u);
  EXPECT_EQ(ortho->GetName(), CKrString(L"Ortho"));
  EXPECT_EQ(ortho->GetDescription(), CKrString(L"Held"));
  // The code is hexadecimal.
  EXPECT_EQ(ortho->GetKeySequence(), QKeySequence(18));
  EXPECT_EQ(ortho->GetKeyDownMacro(), CKrString(L"^P'_ORTHOMODE 1"));
  EXPECT_EQ(ortho->GetKeyUpMacro(), CKrString(L"^P'_ORTHOMODE 0"));
  CKrUITempOverrideKey* odd = group->GetTempOverrideKeysImpl()->GetItem(1u);
  // Bad parts do not drop the override: the key is kept with an empty sequence and empty macros.
  // The up macro is empty even though ID_CUI_UP exists, because the key state is matched with its
  // case. The id is generated, as the import gives none.
  EXPECT_TRUE(odd->GetKeySequence().isEmpty());
  EXPECT_TRUE(odd->GetKeyDownMacro().isEmpty());
  EXPECT_TRUE(odd->GetKeyUpMacro().isEmpty());
  EXPECT_EQ(odd->GetUID().toQString().size(), 38);

  // Without a group nothing is imported.
  CKrUITempOverrideKeysCollectionImpl none;
  EXPECT_FALSE(none.LoadCUI(root, nullptr));
  EXPECT_EQ(none.GetCount(), 0u);
  delete group;
}

// ---------------------------------------------------------------------------
// Difference records: a patch made from a base and a changed group, applied
// to a copy of the base, gives the changed group.

namespace
{
// Writes the records of the three kinds, one element per section, and applies them.
void createDiff(CKrUIGroupImpl* changed, CKrUIGroupImpl* base, QDomDocument& document, QDomElement& patch)
{
  // All three sections are created even when nothing changed, so the patch has the same shape in
  // every case and a record can be told by its place. The writers run by index, so their order
  // must match that of the section names below. Copies of a QDomElement share one node, hence
  // writing into "section" fills the patch.
  patch = document.createElement("ovverides");
  document.appendChild(patch);
  const std::function<void(QDomElement&)> writers[] = {
      [&](QDomElement& e) { changed->GetDoubleClickActionsImpl()->CreateDiff(e, *base->GetDoubleClickActionsImpl()); },
      [&](QDomElement& e) { changed->GetMouseShiftClicksImpl()->CreateDiff(e, *base->GetMouseShiftClicksImpl()); },
      [&](QDomElement& e) { changed->GetTempOverrideKeysImpl()->CreateDiff(e, *base->GetTempOverrideKeysImpl()); },
  };
  for (const char* name : {"double_click_actions", "mouse_shift_clicks", "temp_override_keys"})
  {
    QDomElement section = document.createElement(name);
    patch.appendChild(section);
  }
  for (int i = 0; i < 3; ++i)
  {
    QDomElement section = patch.childNodes().at(i).toElement();
    writers[i](section);
  }
}

void applyDiff(CKrUIGroupImpl* target, const QDomElement& patch)
{
  // Sections are found by tag name, so these names must be the ones createDiff writes. The name of
  // the patch's root element is not looked at.
  target->GetDoubleClickActionsImpl()->ApplyDiff(patch.firstChildElement("double_click_actions"));
  target->GetMouseShiftClicksImpl()->ApplyDiff(patch.firstChildElement("mouse_shift_clicks"));
  target->GetTempOverrideKeysImpl()->ApplyDiff(patch.firstChildElement("temp_override_keys"));
}

// The cases below replace literal pieces of this text, so its spacing and attribute order matter,
// and each piece that is searched for must occur once. The empty descriptions are written out so
// that a case can replace one.
const char* const kBaseSections = R"(
  <double_click_actions>
    <action uid="{d1}" name="Hatch" class="HATCH" definition_ref="ID_ERASE"/>
    <action uid="{d2}" name="Line" class="LINE" definition_ref="ID_PAN"/>
  </double_click_actions>
  <mouse_shift_clicks>
    <click UID="{b1}" name="Erase" definition_ref="ID_ERASE" button_num="2"/>
    <click UID="{b2}" name="Pan" definition_ref="ID_PAN" button_num="3"/>
  </mouse_shift_clicks>
  <temp_override_keys>
    <key uid="{k1}" name="Ortho" description="" accelerator="Shift+F8" macrodown="a" macroup="b"/>
    <key uid="{k2}" name="Snap" description="" accelerator="Shift+F3" macrodown="c" macroup="d"/>
  </temp_override_keys>)";
} // namespace

TEST_F(MouseFileTest, PatchOfAChangedGroupAppliedToTheBaseGivesTheChangedGroup)
{
  load();
  struct Case
  {
    const char* name;
    QString from;
    QString to;
    QString records;
  };
  const QString base = kBaseSections;
  // The expected text is the summary of the three sections joined by single spaces, in the order
  // actions, clicks, keys. No change gives three empty summaries, hence two spaces; one changed
  // click gives a space before and a space after its record. Actions and keys are identified by
  // id, clicks by button number. A new definition for a click is recorded as an addition plus a
  // removal, while for an action it is a changed record with definition_ref.
  const Case cases[] = {
      {"nothing changed", "", "", "  "},
      {"click renamed", R"(name="Pan" definition_ref="ID_PAN" button_num="3")",
       R"(name="Pan about" definition_ref="ID_PAN" button_num="3")", " changed(button_number=3,name=Pan about) "},
      {"click bound to another definition", R"(name="Pan" definition_ref="ID_PAN" button_num="3")",
       R"(name="Pan" definition_ref="ID_ZOOM" button_num="3")", " added(<click>) removed(button_number=3) "},
      {"click removed", R"(<click UID="{b2}" name="Pan" definition_ref="ID_PAN" button_num="3"/>)", "",
       " removed(button_number=3) "},
      {"click added", R"(</mouse_shift_clicks>)",
       R"(<click UID="{b3}" name="Zoom" definition_ref="ID_ZOOM" button_num="4"/></mouse_shift_clicks>)",
       " added(<click>) "},
      {"action definition changed", R"(class="LINE" definition_ref="ID_PAN")", R"(class="LINE" definition_ref="")",
       "changed(definition_ref=,id={d2})  "},
      {"action class and name changed", R"(name="Line" class="LINE")", R"(name="Arc" class="ARC")",
       "changed(class=ARC,id={d2},name=Arc)  "},
      {"action removed", R"(<action uid="{d1}" name="Hatch" class="HATCH" definition_ref="ID_ERASE"/>)", "",
       "removed(id={d1})  "},
      {"action added", R"(</double_click_actions>)",
       R"(<action uid="{d3}" name="Arc" class="ARC" definition_ref="ID_ZOOM"/></double_click_actions>)",
       "added(<action>)  "},
      {"key description changed", R"(name="Snap" description="")", R"(name="Snap" description="Snaps off")",
       "  changed(description=Snaps off,id={k2})"},
      {"key down command changed", R"(macrodown="c")", R"(macrodown="e")", "  changed(id={k2},macrodown=e)"},
      {"key sequence changed", R"(accelerator="Shift+F3")", R"(accelerator="Ctrl+F3")",
       "  changed(accelerator=Ctrl+F3,id={k2})"},
      {"key removed", R"(<key uid="{k1}" name="Ortho" description="" accelerator="Shift+F8" macrodown="a" macroup="b"/>)",
       "", "  removed(id={k1})"},
      {"key added", R"(</temp_override_keys>)",
       R"(<key uid="{k3}" name="Polar" description="" accelerator="F10" macrodown="p" macroup="q"/></temp_override_keys>)",
       "  added(<key>)"},
  };
  for (const Case& c : cases)
  {
    QString changedSections = base;
    if (!c.from.isEmpty())
    {
      // This guards the table: text that does not occur in the base would leave the group
      // unchanged. It stands before the groups are made, so the early return leaks none of them.
      ASSERT_TRUE(changedSections.contains(c.from)) << c.name;
      changedSections.replace(c.from, c.to);
    }
    // Three independent groups are needed: "before" and "after" produce the patch, and "target"
    // starts equal to "before" and receives it. If the patch were applied to "before", the base of
    // the comparison would be changed.
    CKrUIGroupImpl* before = makeGroup(*root, base);
    CKrUIGroupImpl* after = makeGroup(*root, changedSections);
    CKrUIGroupImpl* target = makeGroup(*root, base);
    QDomDocument document;
    QDomElement patch;
    createDiff(after, before, document, patch);
    QStringList records;
    for (QDomElement section = patch.firstChildElement(); !section.isNull(); section = section.nextSiblingElement())
      records << summary(section);
    EXPECT_EQ(records.join(" "), c.records) << c.name;

    applyDiff(target, patch);
    // The saved forms are compared, so ids, order and every written attribute must agree, not just
    // the fields the records mention. For the rebound click this shows that applying an addition
    // and a removal of the same number 3 leaves the new button.
    QDomDocument a, b;
    QString where;
    EXPECT_TRUE(SameXml(groupXml(after, a), groupXml(target, b), &where)) << c.name << ": " << where.toStdString();
    delete target;
    delete after;
    delete before;
  }
}

TEST_F(MouseFileTest, RecordsThatNameNoItemChangeNothing)
{
  load();
  // Two groups are built from the same text and the patch goes to one of them. A removal of an
  // unknown item must be ignored, and a change of one must not create it, so both groups still
  // save the same XML.
  CKrUIGroupImpl* target = makeGroup(*root, kBaseSections);
  CKrUIGroupImpl* copy = makeGroup(*root, kBaseSections);
  QDomDocument document;
  const QDomElement patch = parse(R"(<ovverides>
      <double_click_actions><removed id="{none}"/><changed id="{none}" name="x"/></double_click_actions>
      <mouse_shift_clicks><removed button_number="9"/><changed button_number="8" name="x"/></mouse_shift_clicks>
      <temp_override_keys><removed id="{none}"/><changed id="{none}" macrodown="x"/></temp_override_keys>
    </ovverides>)",
                                  document);
  applyDiff(target, patch);
  QDomDocument a, b;
  QString where;
  EXPECT_TRUE(SameXml(groupXml(copy, a), groupXml(target, b), &where)) << where.toStdString();
  delete copy;
  delete target;
}

// ---------------------------------------------------------------------------
// The root's clicks over a fake drawing: which binding runs, when a plain
// click finishes the typed input instead.

namespace
{
class ClickRootTest : public MouseFileTest
{
protected:
  class Variables : public MemberHostAppServices
  {
  public:
    // The object is a member of the hub below and not on the heap. Reference counting is switched
    // off so that a smart pointer letting go of it cannot delete it.
    void addRef() override {}
    void release() override {}
  };
  class VariableHub : public Hub
  {
  public:
    CKrHostAppServices* GetHostAppServices() override { return &variables; }
    Variables variables;
  };

  // The order matters: the services with the system variables must be installed before the drawing
  // is opened and the menu file is loaded, since the root asks them for the variables and the
  // active drawing. The list is cleared last so that a test sees just its own commands.
  void SetUp() override
  {
    MouseFileTest::SetUp();
    variableHub.manager = manager.get();
    variableHub.variables.m_DBLCLKEDIT = 1;
    SetKrSystemServices(&variableHub);
    openDrawing();
    variableHub.documents.active = &drawing;
    load();
    sent().clear();
  }
  // The global services pointer goes back to the fixture's hub first, because variableHub is a
  // member and dies with this object.
  void TearDown() override
  {
    SetKrSystemServices(&uiHub);
    MouseFileTest::TearDown();
  }

  // The prefix shows which parser a command was meant for. Finishing the typed input sends a
  // single space to the plain parser, so it appears in the tables as "plain: ".
  QStringList texts() const
  {
    QStringList list;
    for (const UICommandSent& command : sent())
      list << QString("%1%2").arg(command.plainParser ? "plain:" : "", command.text);
    return list;
  }

  VariableHub variableHub;
};
} // namespace

TEST_F(ClickRootTest, EachModifierSetRunsItsBindingFromTheFirstGroupThatHasTheButton)
{
  struct Case
  {
    const char* name;
    int button;
    CKrUI::_ButtonType type;
    QStringList sent;
  };
  // Shift+middle sends nothing although the plain clicks bind button 3, so a modifier set without
  // the button is not replaced by another set. The two groups are searched in order of name, and
  // the first one with the button decides.
  const Case cases[] = {
      {"Shift right", 2, CKrUI::kButtonShift, {"^C^C_ERASE"}},
      {"Shift middle: no binding", 3, CKrUI::kButtonShift, {}},
      // ADDON sorts before MOUSE and binds Ctrl+right itself.
      {"Ctrl right", 2, CKrUI::kButtonCtrl, {"^C^C_ERASE"}},
      {"Ctrl middle", 3, CKrUI::kButtonCtrl, {"'_PAN"}},
      {"Ctrl+Shift right", 2, CKrUI::kButtonCtrlShift, {"'_ZOOM"}},
  };
  for (const Case& c : cases)
  {
    sent().clear();
    root->ProcessMouseClick(c.button, c.type);
    EXPECT_EQ(texts(), c.sent) << c.name;
    for (const UICommandSent& command : sent())
      EXPECT_EQ(command.document, &drawing) << c.name;
  }
}

TEST_F(ClickRootTest, AnObsoleteButtonOfTheFirstGroupStopsTheSearch)
{
  // The button stays in its collection and is only marked. The same click sends ^C^C_ERASE while
  // the mark is off, as the table of the test above shows.
  addon()->GetMouseCtrlClicksImpl()->GetButton(2)->SetObsolete(true);
  root->ProcessMouseClick(2, CKrUI::kButtonCtrl);
  EXPECT_TRUE(sent().empty());
  // A button that is not there anywhere runs nothing either.
  root->ProcessMouseClick(9, CKrUI::kButtonShift);
  EXPECT_TRUE(sent().empty());
}

TEST_F(ClickRootTest, APlainClickFinishesTheTypedInputAfterSHORTCUTMENU)
{
  struct Case
  {
    const char* name;
    short shortcutMenu;
    bool insideCommand;
    QStringList sent;
  };
  // The plain binding of button 3 is the snap menu.
  const Case cases[] = {
      {"command, no menu bits", 0, true, {"plain: "}},
      {"command, command menu bit", 4, true, {"$P0=SNAP $P0=*"}},
      {"command, Enter bit", 8, true, {"$P0=SNAP $P0=*"}},
      {"command, other bits", 1 | 2 | 16, true, {"plain: "}},
      {"idle, nothing selected, default menu bit clear", 2, false, {"plain: "}},
      {"idle, nothing selected, default menu bit", 1, false, {"$P0=SNAP $P0=*"}},
  };
  for (const Case& c : cases)
  {
    sent().clear();
    variableHub.variables.m_SHORTCUTMENU = c.shortcutMenu;
    drawing.insideCommand = c.insideCommand;
    root->ProcessMouseClick(3, CKrUI::kButtonPlain);
    EXPECT_EQ(texts(), c.sent) << c.name;
  }
  // The drawing belongs to the fixture, so it is left idle for the teardown.
  drawing.insideCommand = false;
}

TEST_F(ClickRootTest, TheMiddleButtonDoubleClickRunsTheFirstGroupsDefinition)
{
  root->ProcessMiddleButtonDoubleClick();
  EXPECT_EQ(texts(), QStringList({"'_ZOOM"}));
  // A double click needs exactly one selected object; the fake drawing has no selection.
  sent().clear();
  EXPECT_FALSE(root->ProcessDoubleClick(nullptr));
  EXPECT_TRUE(sent().empty());
}

TEST_F(ClickRootTest, AnOverrideKeysShortcutSendsItsCommandToTheActiveDrawing)
{
  // The window is declared first so that it outlives the two shortcuts that are given its address.
  // Each shortcut holds a pointer to the macro and no copy, so the key must stay loaded while the
  // shortcut is used.
  QWidget window;
  CKrUITempOverrideKeyImpl* ortho = mouse()->GetTempOverrideKeysImpl()->GetItemImpl(0);
  CKrTempOverrideKey shortcut(ortho->GetKeySequence(), &window, &ortho->KeyDownMacro());
  shortcut.OnShortcut();
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_FALSE(sent()[0].plainParser);
  EXPECT_EQ(sent()[0].document, &drawing);
  EXPECT_EQ(sent()[0].text, QString("^P'_ORTHOMODE 1"));

  sent().clear();
  // Two ways of sending nothing share the check at the end: a shortcut without a macro while a
  // drawing is active, and a shortcut with a macro while none is.
  CKrTempOverrideKey empty(ortho->GetKeySequence(), &window, nullptr);
  empty.OnShortcut();
  variableHub.documents.active = nullptr;
  shortcut.OnShortcut();
  EXPECT_TRUE(sent().empty());
}

// ---------------------------------------------------------------------------
// Through the real hub: the double-click rules over real drawing objects, and
// the main tracker's Shift+click and double click on the drawing window.

namespace
{
OdResBufPtr recordCommand(bool plainParser, CKrDocument* document, const CKrSystemServices::CKrExpressionParserData*,
                          const OdResBufPtr& chain);

std::vector<QString>& recorded()
{
  // The list outlives the fixtures and is shared by all tests of this program, because the command
  // entry is a plain function without an object to write to. Each SetUp therefore clears it.
  static std::vector<QString> texts;
  return texts;
}

OdResBufPtr recordCommand(bool, CKrDocument*, const CKrSystemServices::CKrExpressionParserData*,
                          const OdResBufPtr& chain)
{
  // The chain is walked to its end and only values of these two types are read as strings; others
  // are passed over. One command may add several entries, such as its name and an option. The
  // function returns null and runs nothing, so the drawing stays as the test left it.
  for (OdResBuf* value = chain.get(); value; value = value->next().get())
    if (value->restype() == 1000 || value->restype() == 5005)
      recorded().push_back(QString::fromStdWString(value->getString().c_str()));
  return OdResBufPtr();
}

class MouseWithHub : public hub_test::HubWithMainWindow
{
protected:
  void SetUp() override
  {
    // A fatal assertion in the base SetUp returns from that function alone, so each derived SetUp
    // has to check for it before it uses the window or the hub.
    HubWithMainWindow::SetUp();
    if (HasFatalFailure())
      return;
    m_document = newDrawing();
    ASSERT_NE(m_document, nullptr);
    m_database = m_document->GetKrDatabase().get();
    // The recorder replaces the hub's command entry only after the drawing exists, so creating it
    // still uses the real entry. The old entry is kept for TearDown, which puts it back before the
    // base class takes the hub down.
    m_previousEntry = GetKrCommandEntry();
    SetKrCommandEntry(&recordCommand);
    recorded().clear();
  }
  void TearDown() override
  {
    SetKrCommandEntry(m_previousEntry);
    HubWithMainWindow::TearDown();
  }

  OdDbObjectId append(OdDbEntity* entity)
  {
    // Model space is open for writing just until this function returns, when the smart pointer
    // closes it. Callers get an id and open the entity again when they need it.
    OdDbBlockTableRecordPtr model = m_database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return model->appendOdDbEntity(entity);
  }
  OdDbObjectId line()
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(10, 0, 0));
    return append(line);
  }
  // A block of the name and a reference to it; path makes the block an external reference.
  OdDbObjectId reference(const wchar_t* blockName, bool attributes = false, const wchar_t* xdataApp = nullptr,
                         const wchar_t* path = nullptr)
  {
    // The block must have its name and be in the block table before the reference can point to its
    // id. Names are unique in that table, so each call within one drawing needs another blockName,
    // which is why the cases use BLK, BLK2, TB, TB2 and so on.
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(blockName);
    if (path)
      block->setPathName(path);
    OdDbBlockTablePtr table = m_database->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId blockId = table->add(block);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    const OdDbObjectId id = append(reference);
    // Attributes and extended data are attached after the reference has become part of the
    // drawing, through a pointer opened for writing by id.
    OdDbBlockReferencePtr open = id.safeOpenObject(OdDb::kForWrite);
    if (attributes)
    {
      OdDbAttributePtr attribute = OdDbAttribute::createObject();
      attribute->setTag(L"TAG");
      open->appendAttribute(attribute);
    }
    if (xdataApp)
    {
      // Extended data begins with the 1001 value that names the application; one further value
      // follows as its content. The tests rely on the application name alone.
      OdResBufPtr data = OdResBuf::newRb(1001, OdString(xdataApp));
      data->setNext(OdResBuf::newRb(1000, OdString(L"x")).get());
      open->setXData(data.get());
    }
    return id;
  }
  // This replaces the selection and does not add to it; an empty array leaves nothing selected.
  // The function returns void because ASSERT needs that, so after a failure the caller still goes
  // on.
  void select(const OdDbObjectIdArray& ids)
  {
    CKrSelectionSetImpl* selection = ss_impl(m_document->GetKrMainSelectionSet());
    ASSERT_NE(selection, nullptr);
    selection->Clear();
    selection->SetIdArrayImpl(ids, false);
  }
  CKrHostAppServices* variables() { return m_hub->GetHostAppServices(); }

  CKrDocument* m_document = nullptr;
  OdDbDatabase* m_database = nullptr;
  KrCommandEntryFn m_previousEntry = nullptr;
};

// A root of its own with groups of double-click actions: per group the class names it binds.
class DoubleClickRules : public MouseWithHub
{
protected:
  void SetUp() override
  {
    MouseWithHub::SetUp();
    if (HasFatalFailure())
      return;
    // This root is separate from the hub's own interface, so the groups added by a case are the
    // only ones that ProcessDoubleClick searches. TearDown destroys it before the hub goes.
    m_root = std::make_unique<CKrUIImpl>();
    variables()->setDBLCLKEDIT(1);
  }
  void TearDown() override
  {
    m_root.reset();
    MouseWithHub::TearDown();
  }

  // Each action of a group sends "<group>:<class>".
  void addGroup(const wchar_t* name, const std::vector<const wchar_t*>& classes)
  {
    auto* group = KrGroupImpl(m_root->CreateGroup(name, CKrString()));
    for (const wchar_t* className : classes)
    {
      // The command names the group and the class it came from, for example "B:TB_ENTITY", so the
      // recorded text tells which action was chosen. The group is filled first and added to the
      // root last, so the root receives it complete.
      const CKrString command = CKrString(name) + L":" + className;
      CKrUIItemDefinition* definition = m_root->CreateItemDefinition(command, nullptr);
      definition->SetCommand(command);
      group->GetUIItemDefinitions()->Add(definition);
      CKrUIDoubleClickAction* action = m_root->CreateDoubleClickAction(className, className);
      action->SetDefinition(definition);
      group->GetDoubleClickActions()->Add(action);
    }
    ASSERT_TRUE(m_root->AddGroup(group));
  }

  std::unique_ptr<CKrUIImpl> m_root;
};
} // namespace

TEST_F(DoubleClickRules, TheSelectedObjectChoosesTheActionOfTheFirstGroupThatHasOne)
{
  struct Case
  {
    const char* name;
    std::function<OdDbObjectId()> object;
    // (vectors, not initializer lists: their arrays would end with the table's full expression)
    std::vector<std::pair<const wchar_t*, std::vector<const wchar_t*>>> groups;
    bool handled;
    QString sent;
  };
  // The first case adds B before A and still expects A, so the order is by name and not by time of
  // adding. A title block does not fall back to INSERT: without TB_ENTITY in A, the search goes on
  // to B. With attributes it can still use ATTBLOCKREF. A note needs both the block name and the
  // data. A revision cloud sends its command and yet answers false. Class names are matched with
  // their case, so "line" does not serve a LINE.
  const Case cases[] = {
      {"line in two groups: the first name", [this] { return line(); },
       {{L"B", {L"LINE"}}, {L"A", {L"LINE"}}}, true, "A:LINE"},
      {"attributes without their action: the class name", [this] { return reference(L"BLK", true); },
       {{L"A", {L"INSERT"}}}, true, "A:INSERT"},
      {"attributes with their action", [this] { return reference(L"BLK2", true); },
       {{L"A", {L"INSERT", L"ATTBLOCKREF"}}}, true, "A:ATTBLOCKREF"},
      {"title block without its action: the next group", [this] { return reference(L"TB", false, L"TB_S_MPD"); },
       {{L"A", {L"INSERT"}}, {L"B", {L"TB_ENTITY"}}}, true, "B:TB_ENTITY"},
      {"title block with nothing else: nothing", [this] { return reference(L"TB2", false, L"TB_S_MPD"); },
       {{L"A", {L"INSERT"}}}, false, ""},
      {"title block with attributes: its attribute action", [this] { return reference(L"TB3", true, L"TB_S_MPD"); },
       {{L"A", {L"INSERT", L"ATTBLOCKREF"}}}, true, "A:ATTBLOCKREF"},
      {"external reference with attributes", [this] { return reference(L"XR", true, nullptr, L"other.dwg"); },
       {{L"A", {L"XREF", L"INSERT"}}}, true, "A:XREF"},
      {"note block", [this] { return reference(L"VNOTE", false, L"FILE_ATTACHMENT"); },
       {{L"A", {L"INSERT", L"VNOTE"}}}, true, "A:VNOTE"},
      {"note data on another block", [this] { return reference(L"OTHER", false, L"FILE_ATTACHMENT"); },
       {{L"A", {L"INSERT", L"VNOTE"}}}, true, "A:INSERT"},
      {"revision cloud: runs and is not handled", [this] { return reference(L"RC", false, L"PE_CLOUD"); },
       {{L"A", {L"INSERT", L"CLOUD"}}}, false, "A:CLOUD"},
      {"hatch", [this] { return append(OdDbHatch::createObject()); }, {{L"A", {L"HATCH"}}}, true, "A:HATCH"},
      {"no action anywhere", [this] { return line(); }, {{L"A", {L"CIRCLE", L"line"}}}, false, ""},
  };
  for (const Case& c : cases)
  {
    // The old root is destroyed before the new one is built. With the assignment alone, both would
    // exist for a moment.
    m_root.reset();
    m_root = std::make_unique<CKrUIImpl>();
    for (const auto& group : c.groups)
      addGroup(group.first, group.second);
    // The object is made only when its case runs, so it goes into this test's drawing after the
    // groups are ready. The selection holds just this object, although those of earlier cases are
    // still in the drawing.
    OdDbObjectIdArray ids;
    ids.push_back(c.object());
    select(ids);
    recorded().clear();
    EXPECT_EQ(m_root->ProcessDoubleClick(nullptr), c.handled) << c.name;
    EXPECT_EQ(recorded(), c.sent.isEmpty() ? std::vector<QString>() : std::vector<QString>{c.sent}) << c.name;
  }
}

TEST_F(DoubleClickRules, NothingRunsWithTwoObjectsOrWithDoubleClicksOff)
{
  // The last step is the control: with the same object and DBLCLKEDIT back at 1 the action runs,
  // so the two refusals before it come from the number of objects and from the variable, not from
  // the setup.
  addGroup(L"A", {L"LINE"});
  OdDbObjectIdArray two;
  two.push_back(line());
  two.push_back(line());
  select(two);
  EXPECT_FALSE(m_root->ProcessDoubleClick(nullptr));
  OdDbObjectIdArray one;
  one.push_back(two[0]);
  select(one);
  variables()->setDBLCLKEDIT(0);
  EXPECT_FALSE(m_root->ProcessDoubleClick(nullptr));
  EXPECT_TRUE(recorded().empty());
  variables()->setDBLCLKEDIT(1);
  EXPECT_TRUE(m_root->ProcessDoubleClick(nullptr));
  EXPECT_EQ(recorded(), std::vector<QString>{"A:LINE"});
}

namespace
{
// The program's start with the hub's own root: the main file of the test is the profile's menu file.
class MouseEventsWithHub : public MouseWithHub
{
protected:
  bool withCommandRoad() const override { return true; }
  void installParts() override
  {
    auto ui = std::make_unique<CKrUIImpl>();
    // The hub takes ownership in the next statement, so the plain pointer is taken before the
    // move. It stays valid as long as the hub keeps this root.
    m_root = ui.get();
    m_hub->SetKrUI(std::move(ui), [] {}, [] {});
  }
  void beforeWindow() override
  {
    // The files and the profile's menu file path must be there before the window exists, because
    // the root reads them when SetUp reports the main frame to it. QFile::copy also copies the
    // permissions, so a read-only source would give read-only copies; the owner's write permission
    // is set explicitly.
    const QString folder = m_home.path() + "/ui";
    QDir().mkpath(folder);
    for (const char* name : {"clicks.xml", "clicks_partial.xml"})
    {
      QFile::copy(QStringLiteral(OMBREL_SOURCE_DIR "/tests/NERITHQT/customization/fixtures/mouse/") + name,
                  folder + "/" + name);
      QFile::setPermissions(folder + "/" + name, QFile::ReadOwner | QFile::WriteOwner);
    }
    CKrProfileImpl* profile = m_hub->GetKrProfileManagerImpl()->GetCurrentProfile();
    ASSERT_NE(profile, nullptr);
    profile->GetSystemFilesImpl()->SetMenuFile(CKrString(folder + "/clicks.xml"));
  }
  void SetUp() override
  {
    MouseWithHub::SetUp();
    if (HasFatalFailure())
      return;
    // The base SetUp has already installed the recorder. The real command entry is put back while
    // the root starts up, so that commands sent at that moment run as in the program, and the
    // recorder returns afterwards.
    SetKrCommandEntry(m_previousEntry);
    m_root->OnMainFrameCreated(m_window.get());
    SetKrCommandEntry(&recordCommand);
    variables()->setDBLCLKEDIT(1);
    auto* io = dynamic_cast<CKrUserIOImpl*>(m_document->GetKrUserIO());
    ASSERT_NE(io, nullptr);
    // The main tracker handles the mouse events of the drawing, and its window is where the tests
    // send them. The list is cleared once this is done, so it starts empty for the test.
    io->AttachMainTracker();
    m_drawingWindow = io->GetMainTracker()->Window();
    ASSERT_NE(m_drawingWindow, nullptr);
    recorded().clear();
  }
  void TearDown() override
  {
    // The root is told while the window still exists, as the counterpart of OnMainFrameCreated.
    // The pointer is null if the setup ended before the root was installed.
    if (m_root)
      m_root->OnMainFrameAboutToDestroy();
    MouseWithHub::TearDown();
  }

  void click(QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
  {
    // The event goes straight to the widget, at its centre, and is handled before sendEvent
    // returns, so recorded() can be checked at once. On a release the button is named as the one
    // that changed, but the set of buttons still held is empty, as in a real Qt event.
    const QPointF at(m_drawingWindow->width() / 2.0, m_drawingWindow->height() / 2.0);
    QMouseEvent event(type, at, m_drawingWindow->mapToGlobal(at.toPoint()), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), modifiers);
    QCoreApplication::sendEvent(m_drawingWindow, &event);
  }

  CKrUIImpl* m_root = nullptr;
  QWidget* m_drawingWindow = nullptr;
};
} // namespace

TEST_F(MouseEventsWithHub, AShiftRightClickOnTheDrawingSendsItsBindingsCommand)
{
  // These two checks separate a failed start from a failed click: the hub must use the root of
  // this test, and that root must have loaded the menu file.
  ASSERT_EQ(m_hub->GetKrUI(), m_root);
  ASSERT_NE(m_root->GetGroupImpl(L"MOUSE"), nullptr);
  // Both halves of the click are sent and exactly one command is expected, so a command sent on
  // the press as well as on the release would fail.
  click(QEvent::MouseButtonPress, Qt::RightButton, Qt::ShiftModifier);
  click(QEvent::MouseButtonRelease, Qt::RightButton, Qt::ShiftModifier);
  EXPECT_EQ(recorded(), std::vector<QString>{"^C^C_ERASE"});

  recorded().clear();
  click(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::ControlModifier);
  click(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::ControlModifier);
  EXPECT_EQ(recorded(), std::vector<QString>{"'_PAN"});
}

TEST_F(MouseEventsWithHub, AMiddleDoubleClickFitsTheDrawingIntoTheView)
{
  // The commands are not those of the group's middle-button definition, which is "'_ZOOM": the
  // tracker zooms to the extents by itself. The list has two entries because the recorder adds
  // each string separately.
  click(QEvent::MouseButtonDblClick, Qt::MiddleButton, Qt::NoModifier);
  EXPECT_EQ(recorded(), (std::vector<QString>{"'._ZOOM", "_Extents"}));
}

TEST_F(MouseEventsWithHub, WithMBUTTONPANOffTheMiddleClickIsTheCustomisations)
{
  OdSysVarInfoPtr mbuttonpan = odSysVarLookup(L"MBUTTONPAN");
  ASSERT_FALSE(mbuttonpan.isNull());
  // With 0 the middle click reaches the plain binding of button 3, the snap menu. With 1 the
  // tracker keeps the button for panning, so no command is sent.
  const struct
  {
    short value;
    std::vector<QString> sent;
  } cases[] = {
      {0, {"$P0=SNAP $P0=*"}},
      {1, {}},
  };
  for (const auto& c : cases)
  {
    mbuttonpan->setValue(m_database, OdResBuf::newRb(OdResBuf::kRtInt16, c.value).get());
    recorded().clear();
    click(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::NoModifier);
    click(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoModifier);
    EXPECT_EQ(recorded(), c.sent) << "MBUTTONPAN " << c.value;
  }
}

// Esc in the drawing's window stops the repetition of a command.
TEST_F(MouseEventsWithHub, EscStopsTheRepetition)
{
  CKrCommandContext* context = m_document->GetKrCommandContext();
  ASSERT_NE(context, nullptr);
  // The key goes to the drawing's window while the flag is read from this document's context, so
  // the two must belong to the same active drawing.
  ASSERT_EQ(ACTIVE_DOCUMENT(), m_document);
  context->SetMultipleActive(true);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
  QCoreApplication::sendEvent(m_drawingWindow, &esc);
  EXPECT_FALSE(context->IsMultipleActive());
}

// A press on a grip of the main selection: the grip edit starts from the
// grip, and the quiescent state ends before and begins after; with Shift only
// the quiescent state ends and begins (the object stays selected). The
// erased member is out of the set either way: the document takes erased
// entities out of it as they are erased.
TEST_F(MouseEventsWithHub, APressOnAGripStartsTheGripEditBetweenTheQuiescentNotices)
{
  auto* canvas = qobject_cast<CKrDrawingCanvas*>(m_drawingWindow);
  ASSERT_NE(canvas, nullptr);
  auto* io = dynamic_cast<CKrUserIOImpl*>(m_document->GetKrUserIO());
  // Each notice appends a letter, so the string records the order as well as the number. The
  // expected "EB" means that the state ended once and then began once.
  struct Quiescence : CKrInputContextReactor
  {
    void BeginQuiescentState(CKrUserIO*) override { seen += "B"; }
    void EndQuiescentState(CKrUserIO*) override { seen += "E"; }
    std::string seen;
  } quiescence;
  const struct
  {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    std::vector<QString> sent;
    int left;
  } cases[] = {
      {"a grip of a selected line", Qt::NoModifier, {"._SNAPGRIP "}, 1},
      {"with Shift", Qt::ShiftModifier, {}, 1},
  };
  for (const auto& c : cases)
  {
    // The pressed line starts at the origin, where the mouse will go down on its grip. The second
    // line lies at y = 30, away from that point, and is erased after it was selected; of the two
    // selected objects one is left, as the table expects.
    const OdDbObjectId pressed = line();
    OdDbLinePtr entity = OdDbLine::createObject();
    entity->setStartPoint(OdGePoint3d(30, 30, 0));
    entity->setEndPoint(OdGePoint3d(40, 30, 0));
    const OdDbObjectId erased = append(entity);
    OdDbObjectIdArray ids;
    ids.push_back(pressed);
    ids.push_back(erased);
    select(ids);
    erased.safeOpenObject(OdDb::kForWrite)->erase();
    // The canvas takes its size first.
    QCoreApplication::processEvents();
    // The grip's world position is turned into a pixel only after the pending events are handled;
    // a later resize would move the grip away from the computed point.
    const QPointF at = canvas->DrawingView().WorldToDevice(OdGePoint3d(0, 0, 0));
    recorded().clear();
    quiescence.seen.clear();
    // The reactor listens to the press alone, so notices from selecting or from the release are
    // not counted. It must be removed again because it lives on this function's stack.
    io->AddInputContextReactor(&quiescence);
    QMouseEvent press(QEvent::MouseButtonPress, at, canvas->mapToGlobal(at.toPoint()), Qt::LeftButton,
                      Qt::LeftButton, c.modifiers);
    QCoreApplication::sendEvent(canvas, &press);
    io->RemoveInputContextReactor(&quiescence);
    // The release ends the press, so the next case does not begin with a button held down.
    QMouseEvent release(QEvent::MouseButtonRelease, at, canvas->mapToGlobal(at.toPoint()), Qt::LeftButton,
                        Qt::NoButton, c.modifiers);
    QCoreApplication::sendEvent(canvas, &release);
    EXPECT_EQ(recorded(), c.sent) << c.name;
    EXPECT_EQ("EB", quiescence.seen) << c.name;
    EXPECT_EQ(c.left, ss_impl(m_document->GetKrMainSelectionSet())->GetLength()) << c.name;
    // The hot grip is state shared by the whole program, set through a static function. It is
    // cleared so that the second case and later tests start without one.
    CKrGripOverlay::SetHot(nullptr);
  }
}

TEST_F(MouseEventsWithHub, ADoubleClickOnTheSelectedLineSendsItsAction)
{
  OdDbObjectIdArray ids;
  ids.push_back(line());
  select(ids);
  click(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::NoModifier);
  // The partial file's group sorts first and binds lines itself.
  EXPECT_EQ(recorded(), std::vector<QString>{"^C^C_LENGTHEN"});

  recorded().clear();
  // With an empty selection the same double click must send nothing.
  select(OdDbObjectIdArray());
  click(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::NoModifier);
  EXPECT_TRUE(recorded().empty());
}
