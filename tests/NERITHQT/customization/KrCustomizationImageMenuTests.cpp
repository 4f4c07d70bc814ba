// Tablet menus and image menus in the group file, their records for patch
// files, the menu command's requests, and the override lists of the shared
// program-data folder (offscreen, hand-written fixtures).
#include "CustomizationFixture.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImageItemImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUITabletMenuImpl.h"
#include "customization/KrUIWorkspaceImpl.h"
#include "customization/KrUIXmlFile.h"

#include <kernel/KrResources.h>
#include <kernel/KrResultCodes.h>
#include <kit/OdError.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <memory>

namespace
{
// Fixture for the tablet-menu, image-menu and menu-command tests. SetUp installs the main files
// and the pictures file and puts a recording hub in place of the system services, but loads
// nothing. A test then either goes through load() or loadWithPictures() for the whole start-up
// path, or replaces root with a bare CKrUIImpl and adds one group read from the pictures file.
class ImageMenuTest : public CustomizationFixture
{
protected:
  // Records what reaches the command processor as a string to execute.
  class ExecutingHub : public Hub
  {
  public:
    using Hub::SendStringToExecute;
    // Keeps the text and runs nothing, so a test can compare the exact string. Declaring this
    // override would hide other overloads of the name, which is why the using declaration stands
    // above it.
    OdResBufPtr SendStringToExecute(const CKrString& text, const CKrExpressionParserData*) override
    {
      executed.push_back(text.toQString());
      return OdResBufPtr();
    }
    // In order of arrival. Tests check the size as well as the text, because several requests must
    // send nothing.
    std::vector<QString> executed;
  };

  // The base class goes first because its manager and profile are used here. The hub is handed
  // over by address, so it has to be a member that lasts as long as the test.
  void SetUp() override
  {
    CustomizationFixture::SetUp();
    executing.manager = manager.get();
    SetKrSystemServices(&executing);
    mainFile = installMainFiles();
    picturesFile = install("pictures.xml");
    profile->SetCurrentWorkspace(L"One");
  }

  // The start-up loading, then the pictures file as a partial file.
  CKrUIGroupImpl* loadWithPictures()
  {
    // The pictures file is loaded only when the start-up loading has not already brought its
    // group, since a partial file that was loaded once comes back with the next load().
    load();
    CKrUIGroup* pictures = nullptr;
    if (!root->GetGroupImpl(L"PICS"))
      root->LoadResourceFile(CKrString(picturesFile), &pictures);
    // Null when the pictures file could not be loaded, so callers assert the result before using
    // it.
    return root->GetGroupImpl(L"PICS");
  }

  // Entry of the first menu of the main group, counted from 0: index 0 is "Line" and index 4 is
  // the pop-up "More". The chain has no null checks and needs load() to have succeeded.
  CKrUIMenuItemImpl* drawEntry(unsigned index)
  {
    return root->GetBaseGroupImpl()->GetMenusImpl()->GetItemImpl(0)->GetChildrenImpl()->GetItemImpl(index);
  }

  ExecutingHub executing;
  QString mainFile;
  QString picturesFile;
};

// A text that does not parse gives a null element instead of a failure here. The element outlives
// the local document because Qt's DOM nodes are reference counted.
QDomElement parseElement(const QString& text)
{
  QDomDocument document;
  document.setContent(text);
  return document.documentElement();
}

// The saved form of an image-menu collection.
QDomElement savedImageMenus(const CKrUIImageItemCollectionImpl& menus)
{
  // Tests compare collections through this form, so only what is written to a file counts as a
  // difference.
  QDomDocument document;
  QDomElement section = document.createElement("imagemenus");
  document.appendChild(section);
  menus.SaveXML(section);
  return section;
}

// An empty string stands for an empty cell and also for a cell outside the grid, as GetItem gives
// null for both.
QString cellId(CKrUITabletMenu* menu, int row, int column)
{
  CKrUIItemDefinition* definition = menu->GetItem(row, column);
  return definition ? definition->GetId().toQString() : QString();
}
} // namespace

// ---------------------------------------------------------------------------
// Tablet menus

TEST_F(ImageMenuTest, TabletGridSizesAreRefusedBeyondTheCellLimit)
{
  // A new menu is 0 by 0, so even cell (0, 0) lies outside it, and with no first cell there is no
  // name to report.
  CKrUITabletMenuImpl fresh;
  EXPECT_EQ(fresh.GetRowsNumber(), 0);
  EXPECT_EQ(fresh.GetColumnsNumber(), 0);
  EXPECT_EQ(fresh.GetItem(0, 0), nullptr);
  EXPECT_TRUE(fresh.GetName().isEmpty());

  struct Case
  {
    int rows;
    int columns;
    // The limit is on the product of both counts, so it can only be checked by whichever setter
    // runs second; both orders are tried.
    bool columnsFirst;
    bool accepted;
  };
  // The cases close in on the limit from both sides: 181 x 181 is 32761 cells and passes, 1 x
  // 32767 is refused, and 200 x 200 is 40000 cells and is refused in either order. A negative
  // count is refused even when the other one is fine.
  const Case cases[] = {
      {3, 4, true, true},       {3, 4, false, true},      {181, 181, true, true}, {200, 200, true, false},
      {200, 200, false, false}, {1, 32767, false, false}, {-1, 4, true, false},   {4, -1, false, false},
  };
  for (const Case& c : cases)
  {
    CKrUITabletMenuImpl menu;
    const bool first = c.columnsFirst ? menu.SetColumnsNumber(c.columns) : menu.SetRowsNumber(c.rows);
    const bool second = c.columnsFirst ? menu.SetRowsNumber(c.rows) : menu.SetColumnsNumber(c.columns);
    SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns << (c.columnsFirst ? " columns first" : ""));
    // Only the pair is judged. For 200 x 200 with columns first, the columns are accepted while
    // rows are still 0, and the rows are then refused. Rows therefore stay 0 and the product
    // checked below is 0.
    EXPECT_EQ(first && second, c.accepted);
    if (c.accepted)
    {
      EXPECT_EQ(menu.GetRowsNumber(), c.rows);
      EXPECT_EQ(menu.GetColumnsNumber(), c.columns);
      // The far corner shows that the grid really has the full size. Storing null there succeeds,
      // because an empty cell is a valid value and not an error.
      EXPECT_EQ(menu.GetItem(c.rows - 1, c.columns - 1), nullptr);
      EXPECT_TRUE(menu.SetItem(c.rows - 1, c.columns - 1, nullptr));
    }
    else
      // The refused change left the other count and the grid as they were.
      EXPECT_TRUE(menu.GetRowsNumber() * menu.GetColumnsNumber() == 0);
  }
}

TEST_F(ImageMenuTest, TabletCellsCountTheirDefinitions)
{
  root.reset(new CKrUIImpl);
  // The group reads its file before it joins the root. The test never deletes it after AddGroup.
  auto* group = new CKrUIGroupImpl(CKrString(), CKrString(picturesFile));
  ASSERT_TRUE(group->LoadXML(CKrString(picturesFile), false));
  ASSERT_TRUE(root->AddGroup(group));
  CKrUIItemDefinitionImpl* box = group->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_BOX");
  CKrUIItemDefinitionImpl* wedge = group->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_WEDGE");
  ASSERT_NE(box, nullptr);
  // The count is taken as a baseline because the group's own menus already refer to ID_BOX. The
  // later checks are relative to it.
  const unsigned boxRefs = box->NumRefs();

  // The menu belongs to no collection yet. It is added, removed and finally destroyed through the
  // root below.
  auto* menu = KrTabletMenuImpl(root->CreateTabletMenu());
  ASSERT_TRUE(menu->SetColumnsNumber(4));
  ASSERT_TRUE(menu->SetRowsNumber(3));
  // The last row is filled on purpose: these four references are the ones that cutting the grid
  // from 3 rows to 2 must give back.
  for (int column = 0; column < 4; ++column)
    ASSERT_TRUE(menu->SetItem(2, column, box));
  ASSERT_TRUE(menu->SetItem(0, 0, wedge));
  EXPECT_EQ(box->NumRefs(), boxRefs + 4);
  // The name follows the definition in the first cell, not the one that was set first: the box was
  // stored earlier, but in row 2.
  EXPECT_EQ(menu->GetName(), CKrString(L"Wedge"));
  // Outside the grid.
  for (auto cell : {std::make_pair(3, 0), std::make_pair(0, 4), std::make_pair(-1, 0), std::make_pair(0, -1)})
  {
    // Each index is one step outside the 3 x 4 grid, on either side. The reference count checked
    // after the shrink also shows that these refused calls took no reference on the box.
    EXPECT_FALSE(menu->SetItem(cell.first, cell.second, box));
    EXPECT_EQ(menu->GetItem(cell.first, cell.second), nullptr);
  }
  // Shrinking drops the references of the last row.
  ASSERT_TRUE(menu->SetRowsNumber(2));
  // Back from the baseline plus 4 to the baseline. A row dropped without releasing its cells would
  // leave the count 4 too high.
  EXPECT_EQ(box->NumRefs(), boxRefs);
  // Gives the menu a box in a row that survived, so that its removal from the collection has a
  // reference to release.
  ASSERT_TRUE(menu->SetItem(1, 3, box));

  CKrUITabletMenusCollectionImpl* menus = group->GetTabletMenusImpl();
  const unsigned held = menus->GetCount();
  ASSERT_TRUE(menus->Add(menu));
  // A menu that is in a collection has a UID, whether it was read from a file or added by a call.
  EXPECT_FALSE(menu->GetUID().isEmpty());
  // After the Add the valid indexes run from 0 to held. An index past the end throws, unlike a
  // cell outside the grid, which gives null.
  EXPECT_THROW(menus->GetItem(held + 1), OdError);
  // Taken out, the menu keeps its size and loses its cells.
  ASSERT_TRUE(menus->Remove(menu));
  // The second removal finds nothing to take out and says so, and the count below must not drop
  // again.
  EXPECT_FALSE(menus->Remove(menu));
  EXPECT_EQ(menus->GetCount(), held);
  EXPECT_EQ(menu->GetRowsNumber(), 2);
  EXPECT_EQ(menu->GetItem(0, 0), nullptr);
  EXPECT_EQ(menu->GetItem(1, 3), nullptr);
  // The reference taken by cell (1, 3) was released by the removal itself, before the menu is
  // destroyed.
  EXPECT_EQ(box->NumRefs(), boxRefs);
  // Remove only detaches the menu from the group, so it still has to be destroyed through the root
  // that created it.
  root->DestroyTabletMenu(menu);
}

// Counts that disagree with the cells, or that no grid may have, give a grid
// that agrees with its counts; the file still loads.
TEST_F(ImageMenuTest, TabletGridAgreesWithItsCountsAfterAnyFile)
{
  root.reset(new CKrUIImpl);
  auto* group = new CKrUIGroupImpl(CKrString(), CKrString(picturesFile));
  ASSERT_TRUE(group->LoadXML(CKrString(picturesFile), false));
  ASSERT_TRUE(root->AddGroup(group));
  // The element to read, followed by the counts and cells the menu must have afterwards.
  struct Case
  {
    const char* element;
    int rows;
    int columns;
    const char* cells; // row by row, "-" for an empty cell
  };
  // Missing cells are empty and surplus ones are cut: a 2 x 3 menu with one item has the box and
  // five empty cells, and a 1 x 1 menu keeps only the first of three. "many" is no integer, so
  // rows stay 0 while the 2 columns are kept. A negative count or one beyond the limit gives 0 x
  // 0, even where the other count, such as 3, is valid by itself.
  const Case cases[] = {
      {"<menu rows_num='2' columns_num='3'><row><item definition_ref='ID_BOX'/></row></menu>", 2, 3, "ID_BOX - - - - -"},
      {"<menu rows_num='1' columns_num='1'><row><item definition_ref='ID_BOX'/><item definition_ref='ID_CONE'/></row>"
       "<row><item definition_ref='ID_CONE'/></row></menu>",
       1, 1, "ID_BOX"},
      {"<menu rows_num='many' columns_num='2'><row><item definition_ref='ID_BOX'/></row></menu>", 0, 2, ""},
      {"<menu rows_num='100000' columns_num='100000'><row><item definition_ref='ID_BOX'/></row></menu>", 0, 0, ""},
      {"<menu rows_num='-2' columns_num='3'/>", 0, 0, ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.element);
    CKrUITabletMenuImpl menu;
    // The load succeeds in every case of the table, so a bad count in one menu does not stop the
    // reading of the file.
    ASSERT_TRUE(menu.LoadXML(parseElement(c.element), group));
    EXPECT_EQ(menu.GetRowsNumber(), c.rows);
    EXPECT_EQ(menu.GetColumnsNumber(), c.columns);
    QStringList cells;
    // The loops go by the menu's own counts, so a 0 x 2 grid yields no cell and an empty text.
    for (int r = 0; r < menu.GetRowsNumber(); ++r)
      for (int col = 0; col < menu.GetColumnsNumber(); ++col)
        cells << (menu.GetItem(r, col) ? menu.GetItem(r, col)->GetId().toQString() : QString("-"));
    EXPECT_EQ(cells.join(' '), QString(c.cells));
    // What is saved is the full grid.
    QDomDocument document;
    QDomElement section = document.createElement("tablet_menus");
    ASSERT_TRUE(menu.SaveXML(section));
    const QDomElement saved = section.firstChildElement("menu");
    EXPECT_EQ(saved.elementsByTagName("row").count(), c.rows);
    // Empty cells are written too. The first case reads one item and writes two rows with six
    // items, so the saved counts and cells agree.
    EXPECT_EQ(saved.elementsByTagName("item").count(), c.rows * c.columns);
  }
  CKrUITabletMenuImpl menu;
  // The cells name definitions that have to be looked up in a group, so the load is refused when
  // there is none.
  EXPECT_FALSE(menu.LoadXML(parseElement("<menu rows_num='1' columns_num='1'/>"), nullptr));
}

TEST_F(ImageMenuTest, TabletMenusOfACuiFileReadTheirCellsRowByRow)
{
  root.reset(new CKrUIImpl);
  auto* group = new CKrUIGroupImpl(CKrString(), CKrString(picturesFile));
  ASSERT_TRUE(group->LoadXML(CKrString(picturesFile), false));
  ASSERT_TRUE(root->AddGroup(group));
  const unsigned held = group->GetTabletMenusImpl()->GetCount();
  // This format has no row elements. The cells form one flat list, and their place follows from
  // the column count alone.
  auto cell = [](const char* id) {
    return QString("<TabletMenuItem><MenuItem><MacroRef MenuMacroID='%1'/></MenuItem></TabletMenuItem>").arg(id);
  };
  // Cell n, counted from 0, goes to row n / 3 and column n % 3, so the first ID_CONE, with n = 3,
  // lands in (1, 0). The bare TabletMenuItem and the unknown ID_NOWHERE each take up a place and
  // leave it empty; skipping them would shift the cells after them. The seventh cell has no place
  // in a 2 x 3 grid and is dropped.
  const QString text = "<TabletMenuRoot><TabletMenu Rows='2' Columns='3'>" + cell("ID_BOX") + cell("ID_WEDGE") +
                       "<TabletMenuItem/>" + cell("ID_CONE") + cell("ID_NOWHERE") + cell("ID_BOX") + cell("ID_CONE") +
                       "</TabletMenu><TabletMenu Rows='2' Columns='2'>" + cell("ID_WEDGE") + "</TabletMenu></TabletMenuRoot>";
  ASSERT_TRUE(group->GetTabletMenusImpl()->LoadCUI(parseElement(text), group));
  // The menus are added behind those the group already had, hence the indexes starting at held.
  ASSERT_EQ(group->GetTabletMenusImpl()->GetCount(), held + 2);
  CKrUITabletMenuImpl* six = group->GetTabletMenusImpl()->GetItemImpl(held);
  ASSERT_EQ(six->GetRowsNumber(), 2);
  ASSERT_EQ(six->GetColumnsNumber(), 3);
  EXPECT_EQ(QStringList({cellId(six, 0, 0), cellId(six, 0, 1), cellId(six, 0, 2), cellId(six, 1, 0),
                         cellId(six, 1, 1), cellId(six, 1, 2)}),
            QStringList({"ID_BOX", "ID_WEDGE", "", "ID_CONE", "", "ID_BOX"}));
  // Fewer cells than the counts ask for: the rest are empty.
  CKrUITabletMenuImpl* partial = group->GetTabletMenusImpl()->GetItemImpl(held + 1);
  EXPECT_EQ(cellId(partial, 0, 0), QString("ID_WEDGE"));
  EXPECT_EQ(partial->GetItem(1, 1), nullptr);
  // The cell is empty but exists, so it can be filled. One definition may stand in cells of
  // several menus.
  EXPECT_TRUE(partial->SetItem(1, 1, six->GetItem(0, 0)));
}

// ---------------------------------------------------------------------------
// Both kinds in the group file

TEST_F(ImageMenuTest, GroupFileGivesItsTabletAndImageMenus)
{
  CKrUIGroupImpl* pictures = loadWithPictures();
  ASSERT_NE(pictures, nullptr);

  // The obsolete tablet menu is dropped; cells naming no definition are empty.
  CKrUITabletMenusCollectionImpl* tablets = pictures->GetTabletMenusImpl();
  // One menu is left of the two kinds named above, and the checks below depend on it being at
  // index 0.
  ASSERT_EQ(tablets->GetCount(), 1u);
  CKrUITabletMenuImpl* tablet = tablets->GetItemImpl(0);
  EXPECT_FALSE(tablet->GetUID().isEmpty());
  EXPECT_EQ(QStringList({cellId(tablet, 0, 0), cellId(tablet, 0, 1), cellId(tablet, 1, 0), cellId(tablet, 1, 1)}),
            QStringList({"ID_BOX", "ID_WEDGE", "", ""}));
  EXPECT_EQ(tablet->GetName(), CKrString(L"Box"));

  CKrUIImageItemCollectionImpl* images = pictures->GetImageItemsImpl();
  ASSERT_EQ(images->GetCount(), 1u);
  EXPECT_EQ(images->GetCollectionPrefix(), CKrString(L"IMI"));
  CKrUIImageItemImpl* solids = images->GetItemImpl(0);
  // Find ignores case, while GetItem with the same text gives null, so the two lookups are not
  // interchangeable.
  EXPECT_EQ(images->Find(L"SOLIDS"), solids);
  EXPECT_EQ(images->GetItem(CKrString(L"SOLIDS")), nullptr);
  EXPECT_EQ(solids->GetUITitleName(), CKrString(L"Pick a solid"));
  EXPECT_EQ(solids->GetColumns(), 3);
  EXPECT_EQ(solids->GetRows(), 2);
  // The outer item is a container: it carries a title and the size of its grid, but no command of
  // its own.
  EXPECT_EQ(solids->GetDefinition(), nullptr);
  CKrUIImageItemCollectionImpl* entries = solids->GetChildrenImpl();
  ASSERT_EQ(entries->GetCount(), 5u);

  CKrUIImageItemImpl* box = entries->GetItemImpl(0);
  ASSERT_NE(box->GetDefinition(), nullptr);
  EXPECT_EQ(box->GetDefinition()->GetCommand(), CKrString(L"^C^C_BOX"));
  EXPECT_EQ(box->GetImageLibFile(), CKrString(L"solids.lib"));
  EXPECT_EQ(box->GetImageName(), CKrString(L"box"));
  // This entry gives no counts, and 4 by 4 is the default. The outer menu's 3 columns are not
  // passed down to it.
  EXPECT_EQ(box->GetColumns(), 4);
  EXPECT_EQ(box->GetRows(), 4);

  CKrUIImageItemImpl* separator = entries->GetItemImpl(2);
  EXPECT_TRUE(separator->IsSeparator());
  EXPECT_TRUE(separator->GetName().isEmpty());
  // A separator has a UID in memory although it has no name; the UID is not written to the file.
  EXPECT_FALSE(separator->GetUID().isEmpty());

  // A definition only the main file has is copied into the entry's group.
  CKrUIImageItemImpl* move = entries->GetItemImpl(3);
  ASSERT_NE(move->GetDefinition(), nullptr);
  // The same object as in the pictures group, so the entry does not depend on the main group's
  // definition. The two definitions share an id and a command but are separate objects.
  EXPECT_EQ(move->GetDefinition(), pictures->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_MOVE"));
  EXPECT_NE(move->GetDefinition(), root->GetBaseGroupImpl()->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_MOVE"));
  EXPECT_EQ(move->GetDefinition()->GetCommand(), CKrString(L"^C^C_MOVE"));

  // A count that is no integer keeps its default.
  CKrUIImageItemImpl* round = entries->GetItemImpl(4);
  // Each count falls back alone: the unreadable columns become 4 while the rows keep the 1 that
  // was read.
  EXPECT_EQ(round->GetColumns(), 4);
  EXPECT_EQ(round->GetRows(), 1);
  // Image menus nest to further levels; an entry may have children of its own.
  ASSERT_EQ(round->GetChildrenImpl()->GetCount(), 1u);
  EXPECT_EQ(round->GetChildrenImpl()->GetItemImpl(0)->GetName(), CKrString(L"Cone"));
}

TEST_F(ImageMenuTest, TabletAndImageMenusSurviveARestart)
{
  ASSERT_NE(loadWithPictures(), nullptr);
  ASSERT_TRUE(root->SaveXMLFile());
  // A snapshot of the first save. The second save at the end of the test is compared with it.
  const QDomElement first = ReadXmlRoot(picturesFile);
  const QDomElement group = first.firstChildElement("group");

  // A tablet menu is written with its full grid and without a UID.
  const QDomElement tablet = group.firstChildElement("tablet_menus").firstChildElement("menu");
  EXPECT_FALSE(tablet.hasAttribute("UID"));
  EXPECT_EQ(tablet.attribute("rows_num"), QString("2"));
  EXPECT_EQ(tablet.attribute("columns_num"), QString("2"));
  // All four cells of the 2 x 2 grid are written, though two of them are empty.
  EXPECT_EQ(tablet.elementsByTagName("item").count(), 4);
  // The obsolete menu was dropped on reading, so saving removes it from the file as well.
  EXPECT_TRUE(tablet.nextSiblingElement("menu").isNull());
  EXPECT_EQ(tablet.firstChildElement("row").firstChildElement("item").nextSiblingElement("item").attribute("definition_ref"),
            QString("ID_WEDGE"));

  const QDomElement solids = group.firstChildElement("imagemenus").firstChildElement("imagemenu");
  EXPECT_EQ(solids.attribute("dialog_title_name"), QString("Pick a solid"));
  EXPECT_EQ(solids.attribute("columns"), QString("3"));
  // The outer menu and its entries write different attributes: a title and counts here, an image
  // library and image for the box below.
  EXPECT_FALSE(solids.hasAttribute("imagelib"));
  const QDomElement box = solids.firstChildElement("imagemenu");
  EXPECT_EQ(box.attribute("imagelib"), QString("solids.lib"));
  EXPECT_FALSE(box.hasAttribute("dialog_title_name"));
  // Counts equal to the default are left out, and a missing count is read as the default again, so
  // nothing is lost.
  EXPECT_FALSE(box.hasAttribute("columns"));
  const QDomElement separator = box.nextSiblingElement("imagemenu").nextSiblingElement("imagemenu");
  // IsSeparator is the only attribute, which means that the UID a separator has in memory does not
  // survive a save.
  EXPECT_EQ(separator.attributes().count(), 1);
  EXPECT_EQ(separator.attribute("IsSeparator"), QString("true"));
  EXPECT_FALSE(separator.hasChildNodes());

  // Clearing and loading again stands for a restart. The pictures file is not named this time; its
  // group has to come back through load() alone.
  root->ClearInterface();
  load();
  CKrUIGroupImpl* again = root->GetGroupImpl(L"PICS");
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->GetTabletMenusImpl()->GetCount(), 1u);
  EXPECT_EQ(cellId(again->GetTabletMenusImpl()->GetItemImpl(0), 0, 1), QString("ID_WEDGE"));
  ASSERT_EQ(again->GetImageItemsImpl()->GetCount(), 1u);
  CKrUIImageItemImpl* reread = again->GetImageItemsImpl()->GetItemImpl(0);
  EXPECT_EQ(reread->GetChildrenImpl()->GetCount(), 5u);
  EXPECT_TRUE(reread->GetChildrenImpl()->GetItemImpl(2)->IsSeparator());
  // The definition copied from the main group was saved with this group, and the entry still finds
  // it after reading.
  EXPECT_EQ(reread->GetChildrenImpl()->GetItemImpl(3)->GetDefinition()->GetCommand(), CKrString(L"^C^C_MOVE"));
  ASSERT_TRUE(root->SaveXMLFile());
  QString where;
  // Saving what was just read must change nothing. Anything added or dropped on each round would
  // show up here.
  EXPECT_TRUE(SameXml(first, ReadXmlRoot(picturesFile), &where)) << where.toStdString();
}

TEST_F(ImageMenuTest, MergedImageMenuUpdatesTheItemOfItsUidInPlace)
{
  CKrUIGroupImpl* pictures = loadWithPictures();
  ASSERT_NE(pictures, nullptr);
  CKrUIImageItemCollectionImpl* images = pictures->GetImageItemsImpl();
  CKrUIImageItemImpl* solids = images->GetItemImpl(0);
  // The new menu stands before the known one, so the order of the section differs from the order
  // the collection must end up with.
  const QDomElement section = parseElement(
      "<imagemenus>"
      "<imagemenu UID='{N}' name='Flat' definition_ref='' dialog_title_name='Flat shapes'/>"
      "<imagemenu UID='{44444444-0000-4000-8000-000000000001}' name='Solids' definition_ref='' dialog_title_name='Solids'>"
      "<imagemenu UID='{44444444-0000-4000-8000-000000000002}' name='Cube' definition_ref='ID_BOX' imagelib='b.lib' image='cube'/>"
      "<imagemenu UID='{S}' name='Sphere' definition_ref='ID_CONE' imagelib='b.lib' image='sphere'/>"
      "</imagemenu></imagemenus>");
  ASSERT_TRUE(images->LoadXML(section, pictures, true));
  // The known menu is updated and the new one is added, which makes 2. The known one keeps index
  // 0, although it comes second in the section.
  ASSERT_EQ(images->GetCount(), 2u);
  // The same object, not a replacement, so pointers to the menu stay valid across a merge.
  EXPECT_EQ(images->GetItemImpl(0), solids);
  EXPECT_EQ(images->GetItemImpl(1)->GetName(), CKrString(L"Flat"));
  EXPECT_EQ(solids->GetUITitleName(), CKrString(L"Solids"));
  // The merge works the same way one level down: the box becomes "Cube" in place, "Sphere" goes to
  // the end, and the four entries that the section does not mention stay, giving 5 + 1.
  ASSERT_EQ(solids->GetChildrenImpl()->GetCount(), 6u);
  EXPECT_EQ(solids->GetChildrenImpl()->GetItemImpl(0)->GetName(), CKrString(L"Cube"));
  EXPECT_EQ(solids->GetChildrenImpl()->GetItemImpl(0)->GetImageLibFile(), CKrString(L"b.lib"));
  EXPECT_EQ(solids->GetChildrenImpl()->GetItemImpl(5)->GetName(), CKrString(L"Sphere"));
  // Without merge the same element adds another menu.
  ASSERT_TRUE(images->LoadXML(section, pictures, false));
  // Both menus of the section are added again, 2 + 2, even though their UIDs are already present.
  EXPECT_EQ(images->GetCount(), 4u);
  // A null element is refused rather than read as an empty section.
  EXPECT_FALSE(images->LoadXML(QDomElement(), pictures, false));
}

// ---------------------------------------------------------------------------
// Records of image menus for patch files

// The records written against a base, applied to a fresh copy of the base,
// give the changed collection.
TEST_F(ImageMenuTest, ImageMenuRecordsTurnTheBaseIntoTheChangedMenus)
{
  root.reset(new CKrUIImpl);
  auto* group = new CKrUIGroupImpl(CKrString(), CKrString(picturesFile));
  ASSERT_TRUE(group->LoadXML(CKrString(picturesFile), false));
  ASSERT_TRUE(root->AddGroup(group));
  // Entries have fixed, readable UIDs, because records find their item by UID.
  auto entry = [](const char* uid, const char* name, const char* definition, const char* image = "img") {
    return QString("<imagemenu UID='{%1}' name='%2' definition_ref='%3' imagelib='s.lib' image='%4'/>")
        .arg(uid, name, definition, image);
  };
  // A separator has no UID in the text, so it cannot be matched between two texts the way an entry
  // can. The cases that add and remove one cover this.
  const QString separator = "<imagemenu IsSeparator='true'/>";
  auto menus = [](const QString& title, const QString& entries) {
    return "<imagemenus><imagemenu UID='{M}' name='Solids' definition_ref='' dialog_title_name='" + title +
           "' columns='3' rows='2'>" + entries + "</imagemenu></imagemenus>";
  };
  const QString box = entry("B", "Box", "ID_BOX");
  const QString wedge = entry("W", "Wedge", "ID_WEDGE");
  const QString base = menus("Solids", box + separator + wedge);
  struct Case
  {
    const char* change;
    QString changed;
    // At least one record of this kind must be there. Others may accompany it, as the result is
    // judged by applying all of them.
    const char* record; // the kind of record that carries it
  };
  // Each case differs from the base in one respect. Changing the definition of an entry is
  // expected to need an "added" record, where a new name or image is carried by a "changed" one.
  const Case cases[] = {
      {"title changed", menus("Solid shapes", box + separator + wedge), "changed"},
      {"entry changed", menus("Solids", entry("B", "Cube", "ID_BOX", "cube") + separator + wedge), "changed"},
      {"entry added", menus("Solids", box + separator + wedge + entry("C", "Cone", "ID_CONE")), "added"},
      {"entry removed", menus("Solids", separator + wedge), "removed"},
      {"entries moved", menus("Solids", wedge + separator + box), "moved"},
      {"separator added", menus("Solids", box + separator + separator + wedge), "added"},
      {"separator removed", menus("Solids", box + wedge), "removed"},
      {"definition changed", menus("Solids", box + separator + entry("W", "Wedge", "ID_CONE")), "added"},
      {"every entry deleted", menus("Solids", QString()), "removed"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.change);
    // Base and changed menus are read separately, and the target below is a third reading, so
    // applying the records cannot lean on objects that the comparison has already seen.
    CKrUIImageItemCollectionImpl reference;
    reference.SetOwnerGroup(group);
    ASSERT_TRUE(reference.LoadXML(parseElement(base), group, false));
    CKrUIImageItemCollectionImpl changed;
    changed.SetOwnerGroup(group);
    ASSERT_TRUE(changed.LoadXML(parseElement(c.changed), group, false));

    QDomDocument document;
    QDomElement records = document.createElement("imagemenus");
    document.appendChild(records);
    EXPECT_TRUE(changed.CreateDiff(records, &reference));
    // The search covers all depths, as records about entries need not stand directly under the
    // section.
    EXPECT_GT(records.elementsByTagName(c.record).count(), 0) << document.toString().toStdString();

    CKrUIImageItemCollectionImpl target;
    target.SetOwnerGroup(group);
    ASSERT_TRUE(target.LoadXML(parseElement(base), group, false));
    target.ApplyDiff(records);
    QString where;
    // The saved forms are compared, including order and nesting. Separators are saved without a
    // UID, so the ones they have in memory play no part.
    EXPECT_TRUE(SameXml(savedImageMenus(changed), savedImageMenus(target), &where))
        << where.toStdString() << "\n" << document.toString().toStdString();
  }

  // Identical collections write nothing.
  CKrUIImageItemCollectionImpl one;
  CKrUIImageItemCollectionImpl two;
  one.SetOwnerGroup(group);
  two.SetOwnerGroup(group);
  ASSERT_TRUE(one.LoadXML(parseElement(base), group, false));
  ASSERT_TRUE(two.LoadXML(parseElement(base), group, false));
  QDomDocument document;
  QDomElement records = document.createElement("imagemenus");
  // Both were read from the same text. The UIDs that their separators have in memory must not be
  // taken for a change, and the result says that nothing was written.
  EXPECT_FALSE(one.CreateDiff(records, &two));
  EXPECT_FALSE(records.hasChildNodes());
}

TEST_F(ImageMenuTest, ImageMenuRecordsForMissingItemsAndFarPositions)
{
  root.reset(new CKrUIImpl);
  auto* group = new CKrUIGroupImpl(CKrString(), CKrString(picturesFile));
  ASSERT_TRUE(group->LoadXML(CKrString(picturesFile), false));
  ASSERT_TRUE(root->AddGroup(group));
  CKrUIImageItemCollectionImpl menus;
  menus.SetOwnerGroup(group);
  ASSERT_TRUE(menus.LoadXML(parseElement("<imagemenus><imagemenu UID='{A}' name='A' definition_ref=''/>"
                                         "<imagemenu UID='{B}' name='B' definition_ref=''/></imagemenus>"),
                            group, false));
  // The records for {X} and {Y} find no item and are skipped without stopping the rest. Moving A
  // to index 7 in a list of two puts it at the end, giving B, A; C then goes in at index 0, giving
  // C, B, A. An added record carries the whole item as its child.
  menus.ApplyDiff(parseElement("<imagemenus><removed UID='{X}'/><changed UID='{Y}' name='Y'/>"
                               "<moved UID='{A}' new_index='7'/>"
                               "<added UID='{C}' index='0'><imagemenu UID='{C}' name='C' definition_ref='ID_CONE' "
                               "imagelib='s.lib' image='cone'/></added></imagemenus>"));
  ASSERT_EQ(menus.GetCount(), 3u);
  EXPECT_EQ(menus.GetItemImpl(0)->GetName(), CKrString(L"C"));
  // The definition named in a record is looked up in the owner group, which is why SetOwnerGroup
  // is called first.
  EXPECT_EQ(menus.GetItemImpl(0)->GetDefinition(), group->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_CONE"));
  EXPECT_EQ(menus.GetItemImpl(1)->GetName(), CKrString(L"B"));
  EXPECT_EQ(menus.GetItemImpl(2)->GetName(), CKrString(L"A"));
}

// ---------------------------------------------------------------------------
// The menu command

TEST_F(ImageMenuTest, MenuCommandMarksAndReadsAGroupEntry)
{
  load();
  CKrUIMenuItemImpl* line = drawEntry(0);
  ASSERT_EQ(line->GetName(), CKrString(L"Line"));
  // One request with its result, its output and the name of the entry afterwards. The steps build
  // on each other, so they cannot be reordered.
  struct Step
  {
    const wchar_t* request;
    int result;
    const wchar_t* output; // null when the output is not written
    const wchar_t* name;
  };
  // A mark is a prefix of the name. A second "~" is not doubled, "!." goes in front of "~", and
  // "?" reports only the front mark. An empty value takes off one mark at a time: "!.~Line", then
  // "~Line", then "Line". Blanks and the case of the id are ignored, but the leading G must be a
  // capital.
  const Step steps[] = {
      {L"GTEST.ID_LINE=?", kKrResultNormal, L"", L"Line"},
      {L"GTEST.ID_LINE=~", 5000, nullptr, L"~Line"},
      {L"GTEST.ID_LINE=?", kKrResultNormal, L"~", L"~Line"},
      {L"GTEST.ID_LINE=~", 5000, nullptr, L"~Line"},
      {L"GTEST.ID_LINE=!.", 5000, nullptr, L"!.~Line"},
      {L"GTEST.ID_LINE=?", kKrResultNormal, L"!.", L"!.~Line"},
      {L"GTEST.ID_LINE=#?", kKrResultNormal, L"GTEST.ID_LINE=!.", L"!.~Line"},
      {L"GTEST.ID_LINE=", 5000, nullptr, L"~Line"},
      {L"G TEST . id_line =  ", 5000, nullptr, L"Line"},
      {L"GTEST.ID_LINE=#?", kKrResultNormal, L"GTEST.ID_LINE=", L"Line"},
      {L"GTEST.ID_LINE=+", 5000, nullptr, L"Line"},
      {L"GTEST.ID_LINE=-", 5000, nullptr, L"Line"},
      {L"gTEST.ID_LINE=~", 5000, nullptr, L"Line"},
      {L"GNONE.ID_LINE=~", 5000, nullptr, L"Line"},
      {L"GTEST.ID_LINE~", 5000, nullptr, L"Line"},
      {L"X", 5000, nullptr, L"Line"},
      {L"", kKrResultNormal, nullptr, L"Line"},
  };
  for (const Step& step : steps)
  {
    SCOPED_TRACE(QString::fromWCharArray(step.request).toStdString());
    // The preset text tells an output that was not written from one that was written as empty, as
    // by the first step.
    CKrString output(L"untouched");
    // A mark that was set and a request that was not understood both give 5000, so only the name
    // checked below tells them apart.
    EXPECT_EQ(root->Menucmd(CKrString(step.request), output), step.result);
    EXPECT_EQ(output, CKrString(step.output ? step.output : L"untouched"));
    EXPECT_EQ(line->GetName(), CKrString(step.name));
  }
  // A pop-up is no entry to mark.
  CKrUIMenuItemImpl* more = drawEntry(4);
  CKrString output;
  // The entry inside the pop-up is found by its id and marked, but the result differs from the
  // 5000 of an entry directly in the menu. The pop-up's own name is left alone.
  EXPECT_EQ(root->Menucmd(CKrString(L"GTEST.ID_POINT=~"), output), kKrResultNone);
  EXPECT_EQ(more->GetChildrenImpl()->GetItemImpl(0)->GetName(), CKrString(L"~Point"));
  EXPECT_EQ(more->GetName(), CKrString(L"More"));
}

TEST_F(ImageMenuTest, MenuCommandMarksAnEntryOfTheMenuBar)
{
  load();
  // The P requests count the menus of the current workspace's bar, so the numbers below hold only
  // while "One" is current.
  ASSERT_EQ(root->GetCurrentWorkspace(), root->GetWorkspaceImpl(L"One"));
  CKrUIMenuItemCollection* bar = root->GetCurrentWorkspace()->GetMenus();
  ASSERT_EQ(bar->GetCount(), 2u);
  // First entry of the second menu on the bar, which the requests address as P2.1.
  CKrUIMenuItem* extraEntry = bar->GetItem(1)->GetChildren()->GetItem(0);
  struct Step
  {
    const wchar_t* request;
    int result;
    const wchar_t* line;
    const wchar_t* extra;
  };
  // Menus and entries are counted from 1. The numbers 0, 3 and 99 and the word "one" reach nothing
  // and change neither name, yet still give 5000. The small "p" is not recognised, which shows in
  // the mark on the extra entry: it stays until the last step asks with a capital.
  const Step steps[] = {
      {L"P1.1=~", 5000, L"~Line", L"Line again"},    {L"P1.1=?", kKrResultNormal, L"~Line", L"Line again"},
      {L"P 1 . 1 =", 5000, L"Line", L"Line again"},  {L"P2.1=!.", 5000, L"Line", L"!.Line again"},
      {L"P0.1=~", 5000, L"Line", L"!.Line again"},   {L"P3.1=~", 5000, L"Line", L"!.Line again"},
      {L"P1.0=~", 5000, L"Line", L"!.Line again"},   {L"P1.99=~", 5000, L"Line", L"!.Line again"},
      {L"Pone.1=~", 5000, L"Line", L"!.Line again"}, {L"p2.1=", 5000, L"Line", L"!.Line again"},
      {L"P2.1=", 5000, L"Line", L"Line again"},
  };
  for (const Step& step : steps)
  {
    SCOPED_TRACE(QString::fromWCharArray(step.request).toStdString());
    CKrString output;
    EXPECT_EQ(root->Menucmd(CKrString(step.request), output), step.result);
    // The name is read from the group's menu, while the request went through the bar, so the mark
    // must be visible in both. Both names are checked at each step to catch a mark on the wrong
    // entry.
    EXPECT_EQ(drawEntry(0)->GetName(), CKrString(step.line));
    EXPECT_EQ(extraEntry->GetName(), CKrString(step.extra));
  }
  CKrString output;
  EXPECT_EQ(root->Menucmd(CKrString(L"P1.1=?"), output), kKrResultNormal);
  EXPECT_TRUE(output.isEmpty());
}

// A selected image menu is shown through the command string that names the
// base name of its group's file and the image menu.
TEST_F(ImageMenuTest, MenuCommandShowsTheSelectedImageMenu)
{
  ASSERT_NE(loadWithPictures(), nullptr);
  CKrString output;
  // This only selects the image menu; nothing is sent until "*" asks for it. The blanks around the
  // names are dropped.
  EXPECT_EQ(root->Menucmd(CKrString(L"I= PICS . Solids "), output), kKrResultNone);
  EXPECT_TRUE(executing.executed.empty());
  EXPECT_EQ(root->Menucmd(CKrString(L"I=*"), output), kKrResultNone);
  ASSERT_EQ(executing.executed.size(), 1u);
  // The string has "pictures", the base name of pictures.xml, and not the group name PICS that
  // selected it.
  EXPECT_EQ(executing.executed[0], QString("^C^CIMAGEMENU;pictures;Solids;"));
  // An entry request with the value "*" shows it as well.
  EXPECT_EQ(root->Menucmd(CKrString(L"GTEST.ID_LINE=*"), output), kKrResultNone);
  EXPECT_EQ(executing.executed.size(), 2u);
  // With the value "*" the entry in the request is not marked; its name stays as it was.
  EXPECT_EQ(drawEntry(0)->GetName(), CKrString(L"Line"));
  // Without the "=" the request shows nothing, and the count stays at 2.
  EXPECT_EQ(root->Menucmd(CKrString(L"I*"), output), kKrResultNone);
  EXPECT_EQ(executing.executed.size(), 2u);

  // The name is matched with case ignored and sent as it was asked for.
  EXPECT_EQ(root->Menucmd(CKrString(L"I=PICS.SOLIDS"), output), kKrResultNone);
  EXPECT_EQ(root->Menucmd(CKrString(L"I=*"), output), kKrResultNone);
  ASSERT_EQ(executing.executed.size(), 3u);
  EXPECT_EQ(executing.executed[2], QString("^C^CIMAGEMENU;pictures;SOLIDS;"));

  // An image menu or a group that does not exist shows nothing.
  for (const wchar_t* missing : {L"I=PICS.Flat", L"I=NOPE.Solids"})
  {
    EXPECT_EQ(root->Menucmd(CKrString(missing), output), kKrResultNone);
    EXPECT_EQ(root->Menucmd(CKrString(L"I=*"), output), kKrResultNone);
  }
  EXPECT_EQ(executing.executed.size(), 3u);

  // Nor does one whose group went after it was selected.
  EXPECT_EQ(root->Menucmd(CKrString(L"I=PICS.Solids"), output), kKrResultNone);
  // The group goes away between selecting and showing, so the selection must not be used without
  // checking that its menu still exists.
  ASSERT_TRUE(root->RemoveGroup(L"PICS"));
  EXPECT_EQ(root->Menucmd(CKrString(L"I=*"), output), kKrResultNone);
  EXPECT_EQ(executing.executed.size(), 3u);
  // The same string was passed to all the requests above, and none of them wrote to it.
  EXPECT_EQ(output, CKrString());
}

TEST_F(ImageMenuTest, MenuCommandEvaluatesDiesel)
{
  // The expressions are evaluated with an open drawing set as the active document, so both come
  // before the loading.
  openDrawing();
  executing.documents.active = &drawing;
  load();
  struct Case
  {
    const wchar_t* request;
    int result;
    const wchar_t* output;
  };
  // Text before the first "$" is skipped, even without a "=", so "Mtext before $(upper,abc)" gives
  // "ABC". $(if,0,yes) has a false condition and no other branch: the result is an error and the
  // output is emptied. Without an expression, or with a small "m", the output is left alone.
  const Case cases[] = {
      {L"M=$(+,1,2)", kKrResultNormal, L"3"},
      {L"Mtext before $(upper,abc)", kKrResultNormal, L"ABC"},
      {L"M=$(if,0,yes)", kKrResultError, L""},
      {L"M=no expression", 5000, L"untouched"},
      {L"m=$(+,1,2)", 5000, L"untouched"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(QString::fromWCharArray(c.request).toStdString());
    CKrString output(L"untouched");
    EXPECT_EQ(root->Menucmd(CKrString(c.request), output), c.result);
    EXPECT_EQ(output, CKrString(c.output));
  }
}

// ---------------------------------------------------------------------------
// Override lists

namespace
{
// Fixture for the override lists. SetUp moves the shared data folder below the test's home and
// writes the two files that lists can name; writeLists() writes the lists that name them. merged()
// loads everything and tells from the loaded group and workspace whether each list was followed.
class OverrideListTest : public CustomizationFixture
{
protected:
  void SetUp() override
  {
    CustomizationFixture::SetUp();
    mainFile = installMainFiles(true);
    // The pointer is kept because one case takes the resources away and the test has to put the
    // same object back.
    resources = dynamic_cast<CKrResourcesImpl*>(GetKrResources());
    ASSERT_NE(resources, nullptr);
    resources->SetSharedDataFolder(CKrString(home() + "/shared"));
    dataFolder = QDir::fromNativeSeparators(CKrProfileManagerImpl::GetProgramDataFolder(resources->GetProgramDataName(),
                                                                                        resources->GetProgramDataVendorName())
                                                .toQString());
    // The test deletes this folder recursively, so it has to lie below the test's home. A fatal
    // failure in SetUp keeps the test body from running.
    ASSERT_TRUE(dataFolder.startsWith(home() + "/shared/"));
    QDir().mkpath(dataFolder);
    // The modes are set explicitly because those of new folders depend on the umask of the
    // process.
    setMode(dataFolder, 0755);
    setMode(home() + "/shared", 0755);

    // A file the application list names: it adds a definition.
    listed = home() + "/listed/extra.xml";
    // The group has the name and id of the main group, so its definition is merged into that
    // group, where merged() looks for it.
    writeFile(listed, "<ui><group name='TEST' id='{11111111-0000-4000-8000-000000000000}'><definitions>"
                      "<definition id='ID_LISTED' name='Listed' command='^C^C_LISTED'/></definitions></group></ui>");
    // A workspace file the workspace list names: it adds a toolbar to One.
    listedWorkspace = home() + "/listed/one-more.xml";
    writeFile(listedWorkspace,
              "<workspace><workspace><name workspace_name='One'/><root_toolbar_items>"
              "<toolbar group_id='{11111111-0000-4000-8000-000000000000}' uid='{11111111-0000-4000-8000-000000000020}'/>"
              "</root_toolbar_items></workspace></workspace>");
  }

  // Calls chmod directly because Qt's file permissions have no value for the sticky bit. A failed
  // assertion leaves only this function, and the caller goes on.
  static void setMode(const QString& path, unsigned mode)
  {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
  }

  // Writes both lists into the folder with modes that only the owner can write under. Callers
  // loosen the modes afterwards where a case needs it.
  QString writeLists(const QString& folder)
  {
    writeFile(folder + "/application_overrides.xml",
              QString("<applicationoverrides><version build='*'><language name='*'>"
                      "<setting type='QString' name='x' value='%1'/></language></version></applicationoverrides>")
                  .arg(listed)
                  .toUtf8());
    writeFile(folder + "/workspace_overrides.xml",
              QString("<workspaceoverrides><version build='*'><workspace name='One'>"
                      "<setting type='QString' name='x' value='%1'/></workspace></version></workspaceoverrides>")
                  .arg(listedWorkspace)
                  .toUtf8());
    setMode(folder + "/application_overrides.xml", 0644);
    setMode(folder + "/workspace_overrides.xml", 0644);
    return folder;
  }

  // Whether the lists' files were merged.
  std::pair<bool, bool> merged()
  {
    load();
    // The definition exists only in the listed file, so finding it proves that the application
    // list was followed.
    const bool application = root->GetBaseGroupImpl()->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_LISTED");
    CKrUIWorkspaceImpl* one = root->GetWorkspaceImpl(L"One");
    // The listed workspace file brings one more toolbar, and a count of 2 means that it was
    // merged. A missing workspace counts as not merged.
    const bool workspace = one && one->GetToolbars()->GetCount() == 2u;
    return {application, workspace};
  }

  CKrResourcesImpl* resources = nullptr;
  QString mainFile;
  QString dataFolder;
  QString listed;
  QString listedWorkspace;
};
} // namespace

TEST_F(OverrideListTest, ListsAreTakenOnlyFromAProtectedProgramDataFolder)
{
  struct Case
  {
    // Selects the branch below and names the case in failures. A text that matches no branch would
    // quietly test the protected default, so both spellings have to agree.
    const char* setup;
    bool taken;
  };
  // Write access for group or others on the lists, or for others on a folder of the path, rules
  // them out. With mode 01777 they are taken, since the sticky bit keeps other users from renaming
  // or deleting files they do not own; 0777 lacks that. Without resources the folder cannot be
  // asked for, so no list is found.
  const Case cases[] = {
      {"owner only", true},
      {"lists writable by everybody", false},
      {"lists writable by the group", false},
      {"folder writable by everybody", false},
      {"folder above writable by everybody", false},
      {"folder writable by everybody with the sticky bit", true},
      {"lists only in the working folder", false},
      {"lists link to files of a folder everybody can write", false},
      {"no resources", false},
  };
  const QString working = QDir::currentPath();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.setup);
    const std::string setup = c.setup;
    // Each case starts from a new folder with protected lists, so modes, links or missing files of
    // the previous case cannot carry over.
    QDir(dataFolder).removeRecursively();
    QDir().mkpath(dataFolder);
    setMode(dataFolder, 0755);
    setMode(home() + "/shared", 0755);
    writeLists(dataFolder);
    if (setup == "lists writable by everybody")
    {
      setMode(dataFolder + "/application_overrides.xml", 0666);
      // Mode 0646 leaves the group without write access, so the bit for others alone must be
      // enough to refuse this list.
      setMode(dataFolder + "/workspace_overrides.xml", 0646);
    }
    else if (setup == "lists writable by the group")
    {
      // The lists are writable by their group but not by others, which separates this case from
      // the one before.
      setMode(dataFolder + "/application_overrides.xml", 0664);
      setMode(dataFolder + "/workspace_overrides.xml", 0664);
    }
    else if (setup == "folder writable by everybody")
      setMode(dataFolder, 0777);
    else if (setup == "folder above writable by everybody")
      setMode(home() + "/shared", 0777);
    else if (setup == "folder writable by everybody with the sticky bit")
      setMode(dataFolder, 01777);
    else if (setup == "lists only in the working folder")
    {
      // The lists in the working folder are complete and protected. They are ignored because of
      // where they are, which shows that the current folder is not searched.
      QDir(dataFolder).removeRecursively();
      QDir().mkpath(home() + "/work");
      writeLists(home() + "/work");
      QDir::setCurrent(home() + "/work");
    }
    else if (setup == "lists link to files of a folder everybody can write")
    {
      const QString open = home() + "/open";
      QDir().mkpath(open);
      writeLists(open);
      // Opened only after the lists are written. The files keep mode 0644, and only the folder
      // holding them can be written by everybody.
      setMode(open, 0777);
      for (const char* name : {"/application_overrides.xml", "/workspace_overrides.xml"})
      {
        // QFile::link does not replace an existing file, so the list that writeLists() put there
        // has to go first.
        QFile::remove(dataFolder + name);
        // The data folder and the list files have acceptable modes here. The refusal must come
        // from the folder the links lead to, so looking at the link's own place is not enough.
        ASSERT_TRUE(QFile::link(open + name, dataFolder + name));
      }
    }
    else if (setup == "no resources")
      SetKrResources(nullptr);

    const std::pair<bool, bool> result = merged();
    // Both lists are expected to follow the same rule, so each case has one answer for the two.
    EXPECT_EQ(result.first, c.taken);
    EXPECT_EQ(result.second, c.taken);

    // Put back before the next case, which needs the resources, the old working folder and a
    // protected shared folder.
    SetKrResources(resources);
    QDir::setCurrent(working);
    setMode(home() + "/shared", 0755);
    // The next merged() then starts without the definitions and toolbars this case may have
    // merged, which would otherwise count as taken.
    root.reset();
  }
}
