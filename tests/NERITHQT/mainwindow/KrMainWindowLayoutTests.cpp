// The main-window layout records: their settings form (version 2) and what
// load and save do with it, the entries by name, the one-time import of the
// earlier binary form, and the arrangement of the main window surviving a
// restart.
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrMainWindowLayout.h"

#include "MainWindowFakes.h"

#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDataStream>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QToolBar>

#include <memory>

namespace
{
// Handling one event can post others, such as layout requests after a show, so a single pass may
// leave work behind. Five passes handle what is pending but wait for no timer that is due later.
void settle()
{
  for (int i = 0; i < 5; ++i)
    QApplication::processEvents();
}

// The group that holds the version and the geometry; each toolbar and palette has a subgroup of
// its own below it, window/toolbars/<name> and window/dockwidgets/<name>.
const CKrString kWindow(L"window");

// A settings store of its own file.
class LayoutSettingsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    CKrSettingsImpl::OnCreate();
    m_store = std::make_unique<CKrSettingsImpl>(QSettings::UserScope,
                                                CKrString(m_folder.filePath(QStringLiteral("profile.xml"))), false);
  }
  CKrSettingsImpl& store() { return *m_store; }

  // Declared before m_store, so the store is destroyed first and its folder is removed only
  // afterwards.
  QTemporaryDir m_folder;
  std::unique_ptr<CKrSettingsImpl> m_store;
};

// Makes an entry that counts as valid; a default ToolBarData does not, and is neither saved nor
// found. The areas are Qt's numbers: 1 left, 2 right, 4 top, 8 bottom.
ToolBarData toolBar(bool visible, int area, int row, int column, bool floating, int x, int y)
{
  ToolBarData data;
  data.m_bValid = true;
  data.m_bVisible = visible;
  data.m_area = area;
  data.m_row = row;
  data.m_column = column;
  data.m_bFloating = floating;
  data.m_x = x;
  data.m_y = y;
  return data;
}

// A palette record has no valid flag, unlike a toolbar's: being in the map is enough. The area
// uses the same numbers as for toolbars, 1 left, 2 right, 4 top, 8 bottom.
DockWidgetData palette(bool floating, bool visible, int x, int y, int w, int h, int area, bool onTop)
{
  DockWidgetData data;
  data.m_bFloating = floating;
  data.m_bVisible = visible;
  data.m_x = x;
  data.m_y = y;
  data.m_width = w;
  data.m_height = h;
  data.m_area = area;
  data.m_bOnTop = onTop;
  return data;
}

// Compares field by field so that a failure tells which value differs, with the entry's name
// added. A field added to ToolBarData needs a line here, or its loss in a round trip goes
// unnoticed.
void expectSameToolBar(const ToolBarData& a, const ToolBarData& b, const char* name)
{
  EXPECT_EQ(a.m_bValid, b.m_bValid) << name;
  EXPECT_EQ(a.m_bVisible, b.m_bVisible) << name;
  EXPECT_EQ(a.m_area, b.m_area) << name;
  EXPECT_EQ(a.m_row, b.m_row) << name;
  EXPECT_EQ(a.m_column, b.m_column) << name;
  EXPECT_EQ(a.m_bFloating, b.m_bFloating) << name;
  EXPECT_EQ(a.m_x, b.m_x) << name;
  EXPECT_EQ(a.m_y, b.m_y) << name;
}

void expectSamePalette(const DockWidgetData& a, const DockWidgetData& b, const char* name)
{
  EXPECT_EQ(a.m_bFloating, b.m_bFloating) << name;
  EXPECT_EQ(a.m_bVisible, b.m_bVisible) << name;
  EXPECT_EQ(a.m_x, b.m_x) << name;
  EXPECT_EQ(a.m_y, b.m_y) << name;
  EXPECT_EQ(a.m_width, b.m_width) << name;
  EXPECT_EQ(a.m_height, b.m_height) << name;
  EXPECT_EQ(a.m_area, b.m_area) << name;
  EXPECT_EQ(a.m_bOnTop, b.m_bOnTop) << name;
}
} // namespace

TEST_F(LayoutSettingsTest, SavedRecordsReadBackWholeInTheVersionTwoForm)
{
  CKrMainWindowLayout saved(CKrMainWindowLayout::kDocumentLayout);
  saved.toolBarsState()[CKrString(L"standard")] = toolBar(true, 4, 0, 1, false, 0, 0);
  // The negative x tests that the sign survives the text form of the position. The area 16 is none
  // of Qt's four, and still has to come back as the same number.
  saved.toolBarsState()[CKrString(L"draw")] = toolBar(false, 16, 2, 0, true, -40, 310);
  saved.toolBarsState()[CKrString(L"gone")] = ToolBarData(); // not valid: not written
  saved.dockWidgetsState()[CKrString(L"commandwindow")] = palette(false, true, 0, 700, 900, 120, 8, true);
  saved.dockWidgetsState()[CKrString(L"propertywindow")] = palette(true, false, 50, 60, 282, 400, 2, false);
  // The length is given because the data has a zero byte inside: 2 bytes, the 8 letters, then 0
  // and 255 make 12. Without it the array would end after 10 bytes and the round trip would not
  // test binary data.
  saved.setGeometry(QByteArray("\x01\x02geometry\x00\xff", 12));
  saved.save(&store(), CKrMainWindowLayout::kAll);

  // The stored form is checked directly, not only through load(): a change made alike to save and
  // load would pass the round trip yet lose the settings users already have.
  EXPECT_EQ(2, store().Read<int>(kWindow, CKrString(L"version")));
  EXPECT_EQ(QStringLiteral("-40;310"), store().Read<QString>(CKrString(L"window/toolbars/draw"), CKrString(L"position")));
  EXPECT_EQ(8, store().Read<int>(CKrString(L"window/dockwidgets/commandwindow"), CKrString(L"dockpos")));
  EXPECT_FALSE(store().HasGroup(CKrString(L"window/toolbars/gone")));

  // Read into a new record, so that nothing found below can be left over from the saved one.
  CKrMainWindowLayout read(CKrMainWindowLayout::kDocumentLayout);
  read.load(&store(), CKrMainWindowLayout::kAll, CKrString());
  // Two and not three: the entry "gone" was never written.
  ASSERT_EQ(2u, read.toolBarsState().size());
  for (const char* name : {"standard", "draw"})
  {
    const CKrString key(QString::fromLatin1(name));
    // With false the lookup makes no entry, so a toolbar that was not loaded shows up as null
    // instead of a new default record.
    ASSERT_NE(nullptr, read.toolBarData(key, false)) << name;
    expectSameToolBar(saved.toolBarsState()[key], *read.toolBarData(key, false), name);
  }
  ASSERT_EQ(2u, read.dockWidgetsState().size());
  for (const char* name : {"commandwindow", "propertywindow"})
  {
    const CKrString key(QString::fromLatin1(name));
    ASSERT_NE(nullptr, read.dockWidgetData(key)) << name;
    expectSamePalette(saved.dockWidgetsState()[key], *read.dockWidgetData(key), name);
  }
  EXPECT_EQ(saved.geometry(), read.geometry());
}

TEST_F(LayoutSettingsTest, EachModeCoversItsPartOnly)
{
  CKrMainWindowLayout saved(CKrMainWindowLayout::kDocumentLayout);
  saved.toolBarsState()[CKrString(L"standard")] = toolBar(true, 4, 0, 0, false, 0, 0);
  saved.dockWidgetsState()[CKrString(L"layers")] = palette(false, true, 1, 2, 3, 4, 1, false);
  saved.setGeometry(QByteArray("g"));
  saved.save(&store(), CKrMainWindowLayout::kAll);

  // Saving toolbars again removes every toolbar group first: an entry no longer valid disappears.
  saved.toolBarsState()[CKrString(L"standard")].m_bValid = false;
  // Only the toolbar part is written again; the palette groups of the first save must survive it.
  saved.save(&store(), CKrMainWindowLayout::kToolBars);
  EXPECT_TRUE(store().GetGroups(CKrString(L"window/toolbars")).empty());
  EXPECT_FALSE(store().GetGroups(CKrString(L"window/dockwidgets")).empty()) << "palettes stay";

  CKrMainWindowLayout read(CKrMainWindowLayout::kDocumentLayout);
  // "kept" exists in memory only, not in the store, so its presence tells whether a load left the
  // palette map alone or read it anew.
  read.dockWidgetsState()[CKrString(L"kept")] = DockWidgetData();
  read.load(&store(), CKrMainWindowLayout::kGeometry, CKrString());
  EXPECT_EQ(1u, read.dockWidgetsState().count(CKrString(L"kept"))) << "loading the geometry leaves the maps";
  EXPECT_EQ(QByteArray("g"), read.geometry());
  // Here the map is replaced: "kept" goes and the stored "layers" comes, rather than the two being
  // merged.
  read.load(&store(), CKrMainWindowLayout::kDockWidgets, CKrString());
  EXPECT_EQ(0u, read.dockWidgetsState().count(CKrString(L"kept")));
  EXPECT_NE(nullptr, read.dockWidgetData(CKrString(L"Layers"))) << "found by any case of its name";
}

TEST_F(LayoutSettingsTest, AnUnknownVersionReadsOnlyTheGeometryAndAShortPositionIsTheOrigin)
{
  // The store holds a toolbar under a version that load() does not know. The entry must not be
  // read, and the toolbars already in memory must not be cleared either.
  store().Write<int>(kWindow, CKrString(L"version"), 3);
  store().Write<QByteArray>(kWindow, CKrString(L"geometry"), QByteArray("later"));
  store().Write<bool>(CKrString(L"window/toolbars/standard"), CKrString(L"visible"), true);
  CKrMainWindowLayout read(CKrMainWindowLayout::kDocumentLayout);
  read.toolBarsState()[CKrString(L"mine")] = toolBar(true, 1, 0, 0, false, 0, 0);
  read.load(&store(), CKrMainWindowLayout::kAll, CKrString());
  EXPECT_EQ(1u, read.toolBarsState().size());
  EXPECT_NE(nullptr, read.toolBarData(CKrString(L"mine"), false));
  EXPECT_EQ(QByteArray("later"), read.geometry());
  EXPECT_EQ(3, store().Read<int>(kWindow, CKrString(L"version"))) << "nothing is converted";

  // The same store becomes readable by changing the number alone, so it was the version that kept
  // the toolbar out before.
  store().Write<int>(kWindow, CKrString(L"version"), 2);
  // A single number has no second part, so both coordinates become 0; x does not become 17.
  store().Write<QString>(CKrString(L"window/toolbars/standard"), CKrString(L"position"), QStringLiteral("17"));
  // Here both parts are present and each is read by itself: "x" gives 0 while 9 is kept. The group
  // holds nothing but the position, and the entry is valid all the same.
  store().Write<QString>(CKrString(L"window/toolbars/draw"), CKrString(L"position"), QStringLiteral("x;9"));
  read.load(&store(), CKrMainWindowLayout::kToolBars, CKrString());
  ASSERT_NE(nullptr, read.toolBarData(CKrString(L"standard"), false)) << "every loaded entry is valid";
  EXPECT_EQ(0, read.toolBarData(CKrString(L"standard"), false)->m_x);
  EXPECT_EQ(0, read.toolBarData(CKrString(L"standard"), false)->m_y);
  EXPECT_TRUE(read.toolBarData(CKrString(L"standard"), false)->m_bVisible);
  EXPECT_EQ(0, read.toolBarData(CKrString(L"draw"), false)->m_x) << "not a number";
  EXPECT_EQ(9, read.toolBarData(CKrString(L"draw"), false)->m_y);
  EXPECT_EQ(nullptr, read.toolBarData(CKrString(L"mine"), false)) << "the map was read anew";
}

TEST(KrMainWindowLayout, EntriesByNameAndTheRecordOfEachIndex)
{
  CKrMainWindowLayout layout(CKrMainWindowLayout::kDocumentLayout);
  // operator[] makes a default entry, which is not valid; the key is lower case, as the stored
  // names are.
  layout.toolBarsState()[CKrString(L"draw")] = ToolBarData();
  EXPECT_EQ(nullptr, layout.toolBarData(CKrString(L"Draw"), false)) << "an invalid entry counts as none";
  // With true the lookup returns an entry to fill in. "Draw" ends up under the key "draw", so the
  // map still holds one entry and not two that differ in case.
  ToolBarData* made = layout.toolBarData(CKrString(L"Draw"), true);
  ASSERT_NE(nullptr, made);
  EXPECT_EQ(1u, layout.toolBarsState().size()) << "it replaced the invalid entry";
  EXPECT_EQ(made, &layout.toolBarsState()[CKrString(L"draw")]);
  // Setting the flag is left to the caller here; once it is set, the lookup without creation must
  // find the same entry.
  made->m_bValid = true;
  EXPECT_EQ(made, layout.toolBarData(CKrString(L"DRAW"), false));
  EXPECT_EQ(nullptr, layout.dockWidgetData(CKrString(L"none")));
  EXPECT_EQ(0u, layout.dockWidgetsState().size()) << "asking creates no palette entry";
  EXPECT_TRUE(layout.isGeometryEmpty());

  // The layout state is shared by the whole process, so it is remembered here and put back at the
  // end; otherwise later tests would run with the state this one left.
  const int state = KrMainWindowLayoutState();
  EXPECT_EQ(CKrMainWindowLayout::kDocumentLayout, krMainWindowLayout(1)->GetLayoutState());
  EXPECT_EQ(CKrMainWindowLayout::kNoDocumentLayout, krMainWindowLayout(0)->GetLayoutState());
  KrSetMainWindowLayoutState(0);
  // Index -1 asks for the record of the current state: with state 0 that is record 0, with state 1
  // record 1.
  EXPECT_EQ(krMainWindowLayout(0), krMainWindowLayout(-1));
  KrSetMainWindowLayoutState(1);
  EXPECT_EQ(krMainWindowLayout(1), krMainWindowLayout(-1));
  // As a state, -1 means that no switch has taken place yet, and the record with a document, index
  // 1, is then the current one.
  KrSetMainWindowLayoutState(-1);
  EXPECT_EQ(krMainWindowLayout(1), krMainWindowLayout(-1)) << "before the first switch";
  KrSetMainWindowLayoutState(state);
}

// ---------------------------------------------------------------------------
// The earlier binary form

namespace
{
// Writes the main-window state of the earlier form.
class OldState
{
public:
  // The defaults, marker 255 and version 0, are the header that loadOldLayout() accepts; tests of
  // damaged states pass other values. Whatever is written later is appended behind this header.
  OldState(qint32 marker = 255, qint32 version = 0) : m_stream(&m_bytes, QIODevice::WriteOnly)
  {
    m_stream << marker << version;
  }
  // One toolbar of a line. The geometry numbers are 0 for a docked toolbar and come from packedX()
  // and packedY() for a floating one.
  struct Item
  {
    QString name;
    qint8 shown;
    qint32 geometry0;
    qint32 geometry1;
  };
  // lines: area position and items of each line.
  OldState& toolBars(bool extended, const std::vector<std::pair<qint32, std::vector<Item>>>& lines)
  {
    // The marker byte tells the reader which form follows, and so how many numbers each item has;
    // a wrong marker would put all later reads out of step.
    m_stream << qint8(extended ? 0xFC : 0xFE) << qint32(lines.size());
    for (const auto& line : lines)
    {
      // The first number is the position of the area, 0 to 3, and not Qt's area value; the number
      // of items follows.
      m_stream << line.first << qint32(line.second.size());
      for (const Item& item : line.second)
      {
        // The plain form ends after the first geometry number, and only the extended one adds the
        // second, so only the extended form can carry a full floating place.
        m_stream << item.name << item.shown << qint32(0) << qint32(-1) << item.geometry0;
        if (extended)
          m_stream << item.geometry1;
      }
    }
    return *this;
  }
  QDataStream& stream() { return m_stream; }
  QByteArray& bytes() { return m_bytes; }

private:
  // Must come before m_stream: the stream writes into this array, and members are destroyed in
  // reverse order.
  QByteArray m_bytes;
  QDataStream m_stream;
};

// A packed floating position as the earlier form keeps it.
qint32 packedX(int x) { return qint32((quint32(x + 0x7FFF) & 0xFFFF) << 1 | 1); }
// The offset 0x7FFF lets negative coordinates fit into 16 bits. For x the result is moved up one
// bit and the lowest bit set, which marks the toolbar as floating: -20 gives 32747 and then 65495.
// For y, 345 gives 33112. Values from -32767 to 32768 fit.
qint32 packedY(int y) { return qint32(quint32(y + 0x7FFF) & 0xFFFF); }

// Writes one palette as a leaf of a dock tree. The caller must have announced it in the count of
// the group or sequence around it, since the reader goes by those counts.
void dockPalette(QDataStream& out, const QString& name, bool floating, qint32 x, qint32 y, qint32 w, qint32 h)
{
  out << qint8(0xFB) << name << qint8(floating ? 3 : 1) << x << y << w << h;
}

class OldLayoutTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { odInitialize(nullptr); }
  MainWindowHub m_hub;
  // Declared after m_hub, so the scope ends before the hub it points to is destroyed.
  HubScope m_scope{&m_hub};
};
} // namespace

TEST_F(OldLayoutTest, ToolBarLinesGiveRowsAndColumnsAndTheExtendedFormItsFloatingPlaces)
{
  OldState state;
  // An area position n stands for Qt's area 1 << n: position 2 gives 4, the top, and position 3
  // gives 8, the bottom. The row is the index of the line, the column the index of the item within
  // it, so Modify gets row 1 and column 1.
  state.toolBars(false, {{2, {{"Standard", 1, 0, 0}, {"Layers", 1, 0, 0}, {"", 1, 0, 0}}},
                         {3, {{"Draw", 0, 0, 0}, {"Modify", 1, 0, 0}}}});
  // A second section in the same state. Its rows start again at 0, and its entries join those of
  // the first section instead of replacing them.
  state.toolBars(true, {{1, {{"Floating", 1, packedX(-20), packedY(345)}, {"Docked", 1, 0, 0}}}});
  CKrMainWindowLayout layout(CKrMainWindowLayout::kDocumentLayout);
  ASSERT_TRUE(layout.loadOldLayout(state.bytes()));

  struct Case
  {
    const char* name;
    bool visible;
    int area;
    int row;
    int column;
    bool floating;
    int x;
    int y;
  };
  // The names are expected in lower case although the state has them capitalised. Docked has
  // geometry 0, so its lowest bit is clear and it stays docked next to the floating toolbar.
  const Case cases[] = {
      {"standard", true, 4, 0, 0, false, 0, 0}, {"layers", true, 4, 0, 1, false, 0, 0},
      {"draw", false, 8, 1, 0, false, 0, 0},    {"modify", true, 8, 1, 1, false, 0, 0},
      {"floating", true, 2, 0, 0, true, -20, 345}, {"docked", true, 2, 0, 1, false, 0, 0},
  };
  EXPECT_EQ(6u, layout.toolBarsState().size()) << "the nameless toolbar is left out";
  for (const Case& c : cases)
  {
    const ToolBarData* data = layout.toolBarData(CKrString(QString::fromLatin1(c.name)), false);
    ASSERT_NE(nullptr, data) << c.name;
    expectSameToolBar(toolBar(c.visible, c.area, c.row, c.column, c.floating, c.x, c.y), *data, c.name);
  }

  // With the top-level window mode every toolbar floats.
  m_hub.SetTopLevelMode(true);
  // The toolbar is written with geometry 0, as a docked one, so the floating flag expected below
  // can come only from the hub's mode. Its area, position 0 and therefore 1, is still read.
  OldState again;
  again.toolBars(false, {{0, {{"Standard", 1, 0, 0}}}});
  CKrMainWindowLayout topLevel(CKrMainWindowLayout::kDocumentLayout);
  ASSERT_TRUE(topLevel.loadOldLayout(again.bytes()));
  ASSERT_NE(nullptr, topLevel.toolBarData(CKrString(L"standard"), false));
  EXPECT_TRUE(topLevel.toolBarData(CKrString(L"standard"), false)->m_bFloating);
  EXPECT_EQ(1, topLevel.toolBarData(CKrString(L"standard"), false)->m_area);
  EXPECT_EQ(0, topLevel.toolBarData(CKrString(L"standard"), false)->m_x);
}

TEST_F(OldLayoutTest, DockTreesGiveTheirAreaToDockedPalettesAndTheirPlaceToFloatingOnes)
{
  OldState state;
  QDataStream& out = state.stream();
  // Opens the dock section with two areas. Each area is its position, two size numbers and then a
  // tree.
  out << qint8(0xFD) << qint32(2);
  // Right area: a tab group (current tab 1, ignored) of two palettes.
  out << qint32(1) << qint32(300) << qint32(600) << qint8(0xFA) << qint32(1) << qint8(2) << qint32(2);
  dockPalette(out, QStringLiteral("PropertyWindow"), false, 0, 300, 0, 0);
  dockPalette(out, QStringLiteral("Layers"), false, 0, 300, 0, 0);
  // Bottom area: a sequence with a floating palette and a nested sequence.
  out << qint32(3) << qint32(900) << qint32(120) << qint8(0xFC) << qint8(1) << qint32(2);
  dockPalette(out, QStringLiteral("CommandWindow"), true, 10, 20, 640, 130);
  // A nested sequence is first announced as a member, by its marker and four numbers, and then
  // opens with a header of its own, marker, byte and count, like the outermost one.
  out << qint8(0xFC) << qint32(0) << qint32(0) << qint32(0) << qint32(0);
  out << qint8(0xFC) << qint8(2) << qint32(1);
  dockPalette(out, QStringLiteral("Nested"), false, 0, 0, 0, 0);
  // The central area and the corners.
  out << qint32(600) << qint32(400) << qint32(1) << qint32(1) << qint32(2) << qint32(2);

  CKrMainWindowLayout layout(CKrMainWindowLayout::kDocumentLayout);
  // Set before the load to show that an existing entry is updated and not replaced: the dock tree
  // has nothing about staying on top, so the flag must still be set afterwards.
  layout.dockWidgetsState()[CKrString(L"layers")].m_bOnTop = true;
  ASSERT_TRUE(layout.loadOldLayout(state.bytes()));
  struct Case
  {
    const char* name;
    DockWidgetData data;
  };
  // Docked palettes take the area of their tree, also from inside a nested sequence, but not the
  // numbers written with them: the 300 of Layers becomes 0. The floating CommandWindow keeps its
  // place and size, yet not the bottom area 8 it was written under. Visibility is not taken from
  // the trees, so it is false throughout.
  const Case cases[] = {
      {"propertywindow", palette(false, false, 0, 0, 0, 0, int(Qt::RightDockWidgetArea), false)},
      {"layers", palette(false, false, 0, 0, 0, 0, int(Qt::RightDockWidgetArea), true)},
      {"commandwindow", palette(true, false, 10, 20, 640, 130, 1, false)},
      {"nested", palette(false, false, 0, 0, 0, 0, int(Qt::BottomDockWidgetArea), false)},
  };
  EXPECT_EQ(4u, layout.dockWidgetsState().size());
  for (const Case& c : cases)
  {
    const DockWidgetData* data = layout.dockWidgetData(CKrString(QString::fromLatin1(c.name)));
    ASSERT_NE(nullptr, data) << c.name;
    expectSamePalette(c.data, *data, c.name);
  }
}

TEST_F(OldLayoutTest, DamagedStatesFailAndKeepWhatWasReadBefore)
{
  // write appends the damage behind a good toolbar section; keepsStandard tells whether that
  // section's toolbar must still be in the record after the load has failed.
  struct Case
  {
    const char* name;
    std::function<void(OldState&)> write;
    qint32 marker;
    qint32 version;
    bool keepsStandard;
  };
  // The first two cases have a wrong header, so reading stops before the toolbars and nothing is
  // kept. In the others the header and the first section are good, and only what follows is
  // broken.
  const Case cases[] = {
      {"WrongVersionMarker", [](OldState&) {}, 254, 0, false},
      {"WrongStateVersion", [](OldState&) {}, 255, 1, false},
      {"UnknownSection", [](OldState& s) { s.stream() << qint8(0x10); }, 255, 0, true},
      {"ToolBarAreaOutOfRange", [](OldState& s) { s.toolBars(false, {{4, {{"Other", 1, 0, 0}}}}); }, 255, 0, true},
      {"DockAreaOutOfRange",
       [](OldState& s) { s.stream() << qint8(0xFD) << qint32(1) << qint32(7) << qint32(1) << qint32(1); }, 255, 0,
       true},
      {"UnknownTreeMarker",
       [](OldState& s) {
         s.stream() << qint8(0xFD) << qint32(1) << qint32(0) << qint32(1) << qint32(1) << qint8(0x42);
       },
       255, 0, true},
      {"CutAfterTheAreas", [](OldState& s) { s.stream() << qint8(0xFD) << qint32(0) << qint32(5); }, 255, 0, true},
      {"EndlessNesting",
       [](OldState& s) {
         // One area whose sequence has a single member, again a sequence, 200 levels deep; the
         // bytes end where the innermost one should begin. The load has to come back from that
         // depth and report failure.
         s.stream() << qint8(0xFD) << qint32(1) << qint32(0) << qint32(1) << qint32(1);
         for (int i = 0; i < 200; ++i)
           s.stream() << qint8(0xFC) << qint8(1) << qint32(1) << qint8(0xFC) << qint32(0) << qint32(0) << qint32(0)
                      << qint32(0);
       },
       255, 0, true},
  };
  for (const Case& c : cases)
  {
    OldState state(c.marker, c.version);
    // The same good section comes first in every case, so the cases differ only in the header or
    // in what write adds.
    state.toolBars(false, {{2, {{"Standard", 1, 0, 0}}}});
    c.write(state);
    CKrMainWindowLayout layout(CKrMainWindowLayout::kDocumentLayout);
    EXPECT_FALSE(layout.loadOldLayout(state.bytes())) << c.name;
    // Failure does not roll back: after an unknown section, for example, Standard is still there.
    // A caller that gets false may therefore hold a partly filled record.
    EXPECT_EQ(c.keepsStandard, layout.toolBarData(CKrString(L"standard"), false) != nullptr) << c.name;
  }
  // With no bytes at all even the header is missing, so the load fails and the record stays empty.
  QByteArray empty;
  CKrMainWindowLayout layout(CKrMainWindowLayout::kDocumentLayout);
  EXPECT_FALSE(layout.loadOldLayout(empty));
  EXPECT_TRUE(layout.toolBarsState().empty() && layout.dockWidgetsState().empty());
}

TEST_F(OldLayoutTest, AStateThatQtWroteReadsWhole)
{
  // The other states here are written by hand; this one comes from QMainWindow::saveState(), so it
  // shows that the reader follows Qt's own format and not merely the helpers of this test.
  QMainWindow window;
  window.setCentralWidget(new QLabel);
  auto* standard = new QToolBar(&window);
  // saveState() identifies toolbars and dock widgets by object name, and the record takes its
  // lower-case keys from the same names.
  standard->setObjectName(QStringLiteral("Standard"));
  window.addToolBar(Qt::TopToolBarArea, standard);
  auto* draw = new QToolBar(&window);
  draw->setObjectName(QStringLiteral("Draw"));
  window.addToolBar(Qt::LeftToolBarArea, draw);
  auto* properties = new QDockWidget(&window);
  properties->setObjectName(QStringLiteral("PropertyWindow"));
  window.addDockWidget(Qt::RightDockWidgetArea, properties);
  auto* layers = new QDockWidget(&window);
  layers->setObjectName(QStringLiteral("Layers"));
  window.addDockWidget(Qt::RightDockWidgetArea, layers);
  // Makes Qt write a tab group for the right area, so this branch of the reader is tested with
  // real data too.
  window.tabifyDockWidget(properties, layers);
  auto* command = new QDockWidget(&window);
  command->setObjectName(QStringLiteral("CommandWindow"));
  window.addDockWidget(Qt::BottomDockWidgetArea, command);
  window.show();
  settle();
  // Hidden only after the window is shown, so that the saved state has one visible and one hidden
  // toolbar.
  draw->hide();
  // The 0 is the state version that ends up in the header; loadOldLayout() refuses a state with
  // version 1.
  QByteArray state = window.saveState(0);

  CKrMainWindowLayout layout(CKrMainWindowLayout::kDocumentLayout);
  ASSERT_TRUE(layout.loadOldLayout(state));
  ASSERT_NE(nullptr, layout.toolBarData(CKrString(L"standard"), false));
  EXPECT_EQ(4, layout.toolBarData(CKrString(L"standard"), false)->m_area);
  EXPECT_TRUE(layout.toolBarData(CKrString(L"standard"), false)->m_bVisible);
  ASSERT_NE(nullptr, layout.toolBarData(CKrString(L"draw"), false));
  EXPECT_EQ(1, layout.toolBarData(CKrString(L"draw"), false)->m_area);
  EXPECT_FALSE(layout.toolBarData(CKrString(L"draw"), false)->m_bVisible);
  for (const auto& expected : {std::make_pair(L"propertywindow", Qt::RightDockWidgetArea),
                               std::make_pair(L"layers", Qt::RightDockWidgetArea),
                               std::make_pair(L"commandwindow", Qt::BottomDockWidgetArea)})
  {
    const DockWidgetData* data = layout.dockWidgetData(CKrString(expected.first));
    ASSERT_NE(nullptr, data);
    EXPECT_FALSE(data->m_bFloating);
    EXPECT_EQ(int(expected.second), data->m_area);
  }
}

TEST_F(OldLayoutTest, SettingsOfTheEarlierFormAreConvertedOnce)
{
  QTemporaryDir folder;
  CKrSettingsImpl::OnCreate();
  CKrSettingsImpl store(QSettings::UserScope, CKrString(folder.filePath(QStringLiteral("profile.xml"))), false);
  OldState state;
  state.toolBars(false, {{2, {{"Standard", 1, 0, 0}}}});
  // One dock area at position 1, the right, holding a sequence with one palette. This is the only
  // source of the area of Layers, which its own record does not have.
  state.stream() << qint8(0xFD) << qint32(1) << qint32(1) << qint32(300) << qint32(600) << qint8(0xFC) << qint8(2)
                 << qint32(1);
  dockPalette(state.stream(), QStringLiteral("Layers"), false, 0, 0, 0, 0);
  state.stream() << qint32(600) << qint32(400) << qint32(1) << qint32(1) << qint32(2) << qint32(2);
  // The state under the customisation file's subgroup wins over the one of "window".
  const CKrString file(L"/home/u/application.xml");
  // The subgroup is the path of the customisation file appended to "window".
  store.Write<QByteArray>(CKrString(L"window/home/u/application.xml"), CKrString(L"layout"), state.bytes());
  // Not a readable state: if load() took this one instead, the toolbar Standard would be missing
  // below.
  store.Write<QByteArray>(kWindow, CKrString(L"layout"), QByteArray("not a state"));
  // The list of palette names is divided by bars. It has empty pieces and names a palette with an
  // empty record, and neither may stop the conversion.
  store.Write<QString>(kWindow, CKrString(L"dockwidgets"), QStringLiteral("Layers||Empty|"));
  QByteArray record;
  {
    QDataStream out(&record, QIODevice::WriteOnly);
    // The order is part of the earlier form: two flags, x, y, width, height and the flag for
    // staying on top.
    out << true << true << qint32(70) << qint32(80) << qint32(250) << qint32(500) << true;
  }
  store.Write<QByteArray>(kWindow, CKrString(L"Layers"), record);
  store.Write<QByteArray>(kWindow, CKrString(L"Empty"), QByteArray());

  CKrMainWindowLayout layout(CKrMainWindowLayout::kDocumentLayout);
  // Only toolbars are asked for, but the conversion covers everything: the palettes' keys are gone
  // afterwards as well, and their data must already be in the version 2 groups for the second
  // load.
  layout.load(&store, CKrMainWindowLayout::kToolBars, file);
  EXPECT_EQ(2, store.Read<int>(kWindow, CKrString(L"version")));
  for (const wchar_t* gone : {L"layout", L"dockwidgets", L"Layers", L"Empty"})
    EXPECT_FALSE(store.HasKey(kWindow, CKrString(gone))) << CKrString(gone).toQString().toStdString();
  ASSERT_NE(nullptr, layout.toolBarData(CKrString(L"standard"), false));
  EXPECT_EQ(4, layout.toolBarData(CKrString(L"standard"), false)->m_area);

  // The record of the palette overrides what the state gave, and keeps its area.
  layout.load(&store, CKrMainWindowLayout::kDockWidgets, file);
  const DockWidgetData* layers = layout.dockWidgetData(CKrString(L"layers"));
  ASSERT_NE(nullptr, layers);
  // Place, size and flags come from the palette's record, the right area from the dock tree, so
  // the two sources are merged.
  expectSamePalette(palette(true, true, 70, 80, 250, 500, int(Qt::RightDockWidgetArea), true), *layers, "layers");

  // A later load reads the version 2 form: the earlier state is not read again.
  store.Write<QByteArray>(kWindow, CKrString(L"layout"), state.bytes());
  store.RemoveGroup(CKrString(L"window/toolbars"));
  layout.load(&store, CKrMainWindowLayout::kToolBars, CKrString());
  EXPECT_TRUE(layout.toolBarsState().empty());
  EXPECT_TRUE(store.HasKey(kWindow, CKrString(L"layout")));
}

// ---------------------------------------------------------------------------
// The main window's arrangement across a restart

namespace
{
class MainWindowLayoutTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { odInitialize(nullptr); }
  // The window goes first, while the hub and its settings still exist, since its arrangement is
  // saved on the way out; only then are the connections replaced by empty ones.
  void TearDown() override
  {
    m_window.reset();
    KrInstallMainWindow(CKrMainWindowConnections());
  }

  // make_unique builds the new window before the assignment drops a previous one, so a test that
  // plays a restart must reset m_window first. Otherwise the new window would start before the old
  // one has ended.
  CKrMainWindowImpl& window()
  {
    m_window = std::make_unique<CKrMainWindowImpl>();
    m_hub.mainFrame = m_window.get();
    m_window->show();
    settle();
    return *m_window;
  }
  // The palette is known to the layout by the given name, so making it again with the same name is
  // what links it to its saved record. Only the left and right areas are allowed to it.
  QDockWidget* addPalette(CKrMainWindowImpl& main, const wchar_t* name, Qt::DockWidgetArea area)
  {
    return qobject_cast<QDockWidget*>(main.AddDockableWidget(
        new QLabel, area, Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea, CKrString(name), CKrString(name), -1, -1,
        -1, -1, -1, -1, true, false));
  }
  // These settings belong to the hub's profile and not to the window, which is how the arrangement
  // outlives m_window.reset().
  CKrSettingsImpl& settings() { return *m_hub.mainProfiles.profile.settings; }

  // The hub comes first and the window last, so that the window is destroyed before everything it
  // works with.
  MainWindowHub m_hub;
  HubScope m_scope{&m_hub};
  CommandRecorder m_commands;
  std::unique_ptr<CKrMainWindowImpl> m_window;
};
} // namespace

TEST_F(MainWindowLayoutTest, TheArrangementOfPalettesAndTheWindowSurvivesARestart)
{
  CKrMainWindowImpl& first = window();
  QDockWidget* layers = addPalette(first, L"Layers", Qt::RightDockWidgetArea);
  QDockWidget* blocks = addPalette(first, L"Blocks", Qt::RightDockWidgetArea);
  settle();
  // Moves Layers to the other side. removeDockWidget() also hides the palette, so it has to be
  // shown again before the state is saved.
  first.removeDockWidget(layers);
  first.addDockWidget(Qt::LeftDockWidgetArea, layers);
  layers->show();
  blocks->hide();
  first.GetCommandWindowDock()->hide();
  first.setGeometry(40, 50, 900, 700);
  settle();
  // Read back after the events are handled instead of using the numbers passed in, because the
  // platform may place the window somewhat differently.
  const QRect placed = first.geometry();

  // The restart: the program hides the window as it ends, a new window comes
  // and its palettes are made again.
  first.hide();
  m_window.reset();
  // Ending the window has to be enough: the test itself never calls save().
  EXPECT_EQ(2, settings().Read<int>(kWindow, CKrString(L"version")));
  EXPECT_FALSE(settings().Read<QByteArray>(kWindow, CKrString(L"geometry")).isEmpty());

  CKrMainWindowImpl& second = window();
  // The right area is asked for again, as in the first run, so finding the palette on the left
  // shows that the saved record wins over the area given by the caller.
  QDockWidget* layersAgain = addPalette(second, L"Layers", Qt::RightDockWidgetArea);
  QDockWidget* blocksAgain = addPalette(second, L"Blocks", Qt::RightDockWidgetArea);
  settle();
  EXPECT_EQ(Qt::LeftDockWidgetArea, second.dockWidgetArea(layersAgain));
  EXPECT_TRUE(layersAgain->isVisible());
  EXPECT_FALSE(layersAgain->isFloating());
  EXPECT_FALSE(blocksAgain->isVisible()) << "hidden as it was left";
  EXPECT_FALSE(second.GetCommandWindowDock()->isVisible());
  EXPECT_EQ(placed.size(), second.geometry().size());
  EXPECT_EQ(placed.topLeft(), second.geometry().topLeft());
}

TEST_F(MainWindowLayoutTest, ApplyingToAPaletteOfAnotherWindowChangesNoPaletteButTheGeometry)
{
  CKrMainWindowImpl& main = window();
  QDockWidget* layers = addPalette(main, L"Layers", Qt::RightDockWidgetArea);
  settle();
  CKrMainWindowLayout layout(CKrMainWindowLayout::kDocumentLayout);
  // The record differs from the palette in both area and visibility, so applying it could not go
  // unnoticed.
  layout.dockWidgetsState()[CKrString(L"layers")] = palette(false, false, 0, 0, 200, 300, 1, false);
  QMainWindow other;
  // A palette that the main window does not have and the record does not name, so limiting
  // applyTo() to it leaves no palette to change.
  auto* foreign = new CKrDockWidgetWin(&other);
  other.addDockWidget(Qt::RightDockWidgetArea, foreign);
  // Never shown; it serves only to produce geometry bytes with a known size.
  QMainWindow sized;
  sized.setGeometry(10, 20, 700, 500);
  layout.setGeometry(sized.saveGeometry());

  // The third argument limits the palettes but not the rest of the mode: the call still succeeds
  // and the geometry is applied.
  EXPECT_TRUE(layout.applyTo(&main, CKrMainWindowLayout::kAll, foreign));
  settle();
  EXPECT_TRUE(layers->isVisible()) << "the palette of the record is not among those asked for";
  EXPECT_EQ(Qt::RightDockWidgetArea, main.dockWidgetArea(layers));
  EXPECT_EQ(QSize(700, 500), main.geometry().size());

  // The same record without a limit: null means all palettes, so Layers is now hidden and moved to
  // the left. The record was good all along, and only the limit held it back before.
  EXPECT_TRUE(layout.applyTo(&main, CKrMainWindowLayout::kDockWidgets, nullptr));
  settle();
  EXPECT_FALSE(layers->isVisible());
  EXPECT_EQ(Qt::LeftDockWidgetArea, main.dockWidgetArea(layers));
}
