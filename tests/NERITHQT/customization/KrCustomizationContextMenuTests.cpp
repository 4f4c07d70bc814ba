// Context menus and run-time menus on the real main window, with the real
// hub, its command road and a customisation of the test's own: a right click
// in the drawing opens the default menu of every group, completes the input
// or opens the command menu with the keywords of the waiting prompt; the
// selection opens the edit menu with the menu of its class; add-ins add
// entries; the window menu lists the open drawings; run-time menus refill on
// every showing and write their entries' status tips to the status bar.
#include "../support/HubFixture.h"

#include "customization/KrMenuImpl.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIMenuActions.h"
#include "customization/KrUIMenuItemImpl.h"
#include "customization/KrUIRecentFileMenus.h"
#include "customization/KrUIRuntimeMenus.h"
#include "profiles/KrProfileManagerImpl.h"
#include "statusbar/KrStatusBarInstall.h"

#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrCommandContext.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrUserIO.h>

#include <kit/DbAttribute.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/EdCommandStack.h>
#include <kit/DbLine.h>
#include <kit/DbRegAppTable.h>
#include <kit/DbSymbolTable.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace
{
using hub_test::settle;

QString fixture(const QString& name)
{
  return QStringLiteral(OMBREL_SOURCE_DIR "/tests/NERITHQT/customization/fixtures/contextmenu/") + name;
}

// The texts of a menu's entries as they show, separators as "".
QStringList texts(const QMenu& menu)
{
  QStringList list;
  for (QAction* action : menu.actions())
    list << (action->isSeparator() ? QString() : action->text());
  return list;
}

// Compares the whole text, including any "&", so the entry shown as Open has to be asked for as
// "&Open...". The first match wins; null when there is none.
QAction* entry(const QMenu& menu, const QString& text)
{
  for (QAction* action : menu.actions())
    if (!action->isSeparator() && action->text() == text)
      return action;
  return nullptr;
}

// The names of a menu-item tree's children, separators as "".
QStringList names(CKrUIMenuItemImpl* tree)
{
  // Nothing here tests for separators: the "" in the result is the empty name such an item
  // carries. Unlike texts(), this reads the tree before any menu is made from it.
  QStringList list;
  for (unsigned i = 0; i < tree->GetChildrenImpl()->GetCount(); ++i)
    list << tree->GetChildrenImpl()->GetItemImpl(i)->GetName().toQString();
  return list;
}

// Counts only the lines of model space. The cast gives null for other entities, so these are
// stepped over.
size_t lineCount(CKrDocument* document)
{
  OdDbBlockTableRecordPtr model = document->GetKrDatabase()->getModelSpaceId().safeOpenObject();
  size_t count = 0;
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
    if (!OdDbLine::cast(it->entity().get()).isNull())
      ++count;
  return count;
}

// The line runs from (0, y) to (10, y); callers that add several pass different y values so that
// the lines do not coincide.
OdDbObjectId addLine(CKrDocument* document, double y)
{
  OdDbBlockTableRecordPtr model = document->GetKrDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, y, 0));
  line->setEndPoint(OdGePoint3d(10, y, 0));
  return model->appendOdDbEntity(line);
}

// A reference in model space of a new block, with attributes, extended data
// of an application, or a block that an external drawing stands for.
struct ReferenceMaking
{
  bool attributes;
  // Null for a reference without extended data.
  const wchar_t* application;
  bool external;
};

// The order matters. The block must be in the table before the reference can point at its id, and
// the reference must be in model space before it has an id to return. The block name must be new
// to the drawing.
OdDbObjectId addReference(CKrDocument* document, const ReferenceMaking& how, const wchar_t* blockName)
{
  OdDbDatabase* database = document->GetKrDatabase().get();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(blockName);
  // A path name is what makes the block count as external; the file it names is not created.
  if (how.external)
    block->setPathName(L"elsewhere.dxf");
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::cast(database->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  const OdDbObjectId blockId = blocks->add(block);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setDatabaseDefaults(database);
  reference->setBlockTableRecord(blockId);
  if (how.attributes)
  {
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setDatabaseDefaults(database);
    attribute->setTag(L"SIZE");
    attribute->setTextString(L"M8");
    reference->appendAttribute(attribute);
  }
  OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = model->appendOdDbEntity(reference);
  if (how.application)
  {
    // Extended data may only name a registered application, so the record is added to the table
    // before the data is set.
    OdDbRegAppTableRecordPtr application = OdDbRegAppTableRecord::createObject();
    application->setName(how.application);
    OdDbSymbolTablePtr applications =
        OdDbSymbolTable::cast(database->getRegAppTableId().safeOpenObject(OdDb::kForWrite));
    applications->add(application);
    // Extended data starts with the application's name in group 1001; the string in group 1000
    // after it belongs to that application.
    OdResBufPtr data = OdResBuf::newRb(1001, how.application);
    data->setNext(OdResBuf::newRb(1000, L"mark"));
    OdDbObjectPtr opened = id.safeOpenObject(OdDb::kForWrite);
    opened->setXData(data.get());
  }
  return id;
}

// Every text chain that reaches the command entry, handed on to the real one.
std::vector<QString>& sentTexts()
{
  // One list serves all tests of the process, so SetUp empties it before each one.
  static std::vector<QString> texts;
  return texts;
}
// Holds the entry that was in place before SetUp put recordingEntry there; TearDown gives it back.
KrCommandEntryFn s_realEntry = nullptr;
// Off: the chains are only recorded.
bool s_forward = true;
// The texts of one chain are joined without a separator into one record, and a chain without text
// is recorded as "". The record is made before the chain is handed on, so a command that sends
// more strings while it runs has them recorded after its own.
OdResBufPtr recordingEntry(bool plainParser, CKrDocument* document,
                           const CKrSystemServices::CKrExpressionParserData* options, const OdResBufPtr& chain)
{
  QString text;
  for (OdResBuf* value = chain.get(); value; value = value->next().get())
    if (value->restype() == 1000 || value->restype() == 5005)
      text += QString::fromStdWString(value->getString().c_str());
  sentTexts().push_back(text);
  // The empty result is returned at once, so triggering an entry cannot start a command.
  if (!s_forward)
    return OdResBufPtr();
  // When no entry had been set, the chain goes straight to the command runner, so commands still
  // run.
  return s_realEntry ? s_realEntry(plainParser, document, options, chain)
                     : KrRunCommandDirectly(plainParser, document, options, chain);
}

// A silent command that asks for one point.
class SilentPointCommand : public OdEdCommand
{
public:
  OdString groupName() const override { return L"CONTEXTMENUTESTS"; }
  OdString globalName() const override { return L"CTXSILENT"; }
  // The flag is the point of this class: the row with CTXSILENT expects the command menu for it
  // even with SHORTCUTMENU 0.
  OdUInt32 flags() const override { return kSilent; }
  void execute(OdEdCommandContext* context) override
  {
    CKrDocument* document = KrCommandDocument(context);
    OdGePoint3d point;
    // The prompt offers no keywords and its result is not used. The command ends with any answer
    // or with the cancel that atPrompt sends.
    document->GetKrUserIO()->GetPoint(L"\nSpecify a point: ", nullptr, nullptr, &point, nullptr, CKrString(), false,
                                      nullptr, nullptr);
  }
};

// An add-in's context: hands out its item once (or none) and counts the asks.
class AddInContext : public CKrUIContext
{
public:
  // Only the pointer to the name is kept, so it must outlive the context; the tests pass literals.
  // With null the context is asked and notes it, but gives no item.
  explicit AddInContext(CKrUIImpl* root, const wchar_t* name) : m_root(root), m_name(name) {}
  void OnCommand(const CKrUIItemDefinition*) override {}
  CKrUIMenuItem* GetMenuContext(CKrString objectClass, OdArray<OdDbObjectId> ids) override
  {
    asked << objectClass.toQString();
    selected = int(ids.size());
    if (!m_name)
      return nullptr;
    CKrUIMenuItem* item = m_root->CreateMenuItem(CKrUI::kMenuPlain, CKrString(), CKrString(), CKrString());
    item->SetName(m_name);
    return item;
  }
  void OnUpdateMenu() override { ++updates; }

  QStringList asked;
  // -1 means never asked, which differs from 0, asked with nothing selected.
  int selected = -1;
  int updates = 0;

private:
  CKrUIImpl* m_root;
  const wchar_t* m_name;
};

// The fixture's parts come up in a fixed order: beforeWindow() prepares files and profile, the
// base class makes the window, and SetUp() then puts the recorder in front of the command entry
// and opens a drawing. TearDown() takes them down again.
class ContextMenuTest : public hub_test::HubWithMainWindow
{
protected:
  bool withCommandRoad() const override { return true; }
  QSize windowSize() const override { return QSize(1000, 700); }
  void installParts() override { KrInstallStatusBar(); }
  void uninstallParts() override { KrUninstallStatusBar(); }

  void beforeWindow() override
  {
    const QString user = m_home.path() + "/user";
    QDir().mkpath(user + "/Workspace");
    for (const QString& name : {QStringLiteral("main.xml"), QStringLiteral("more.xml")})
      QFile::copy(fixture(name), user + "/" + name);
    QFile::copy(fixture("Context.xml"), user + "/Workspace/Context.xml");
    // A copied file takes over the permissions of its source, and the source folder may be
    // read-only. The owner's right to write is added so that the customisation can be saved.
    for (const QString& path : {user + "/main.xml", user + "/more.xml", user + "/Workspace/Context.xml"})
      QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    CKrProfileImpl* profile = GetKrProfileManagerImpl()->GetCurrentProfile();
    ASSERT_NE(nullptr, profile);
    profile->GetSystemFiles()->SetMenuFile(CKrString(user + "/main.xml"));
    profile->GetSystemFiles()->SetWorkspacePath({CKrString(user + "/Workspace")});
    profile->SetCurrentWorkspace(L"Context");

    // Comes last, because the profile must name the menu file, the workspace folder and the
    // workspace before the customisation is set up from them.
    m_root = installCustomization();
  }

  void SetUp() override
  {
    HubWithMainWindow::SetUp();
    // A fatal assertion in the base class or in beforeWindow() returns only from that function.
    // Without this test the lines below would use a window or a root that may not exist.
    if (HasFatalFailure())
      return;
    m_window->SetInitialized(true);
    m_hub->OnMainFrameCreated();
    settle();
    m_silent = OdSmartPtr<SilentPointCommand>(new OdRxObjectImpl<SilentPointCommand>, kOdRxObjAttach);
    odedRegCmds()->addCommand(m_silent.get());
    // The entry in place is remembered before it is replaced; in the other order recordingEntry
    // would hand each chain to itself without end.
    s_realEntry = GetKrCommandEntry();
    SetKrCommandEntry(&recordingEntry);
    sentTexts().clear();
    m_drawing = newDrawing();
    ASSERT_NE(nullptr, m_drawing);
    // No recent-input entries unless a test asks for them.
    variables()->setINPUTHISTORYMODE(0);
    // Emptied a second time, so that nothing sent while the drawing was made counts as the test's
    // own input.
    sentTexts().clear();
  }

  void TearDown() override
  {
    // Forwarding is switched on and the real entry put back before the drawings are closed, so
    // that whatever closing sends is carried out.
    s_forward = true;
    SetKrCommandEntry(s_realEntry);
    odedRegCmds()->removeGroup(L"CONTEXTMENUTESTS");
    // SetUp may have ended early without a window. Otherwise the drawings close while the window
    // still stands, the hub hears of its end, and only then is it deleted.
    if (m_window)
    {
      closeAllDocuments();
      m_hub->OnMainFrameAboutToDestroy();
      m_window.reset();
      settle();
    }
    HubWithMainWindow::TearDown();
  }

  CKrHostAppServices* variables() { return m_hub->GetHostAppServices(); }

  // A press and a release of the right button over the middle of the drawing window.
  void rightClick(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    QWidget* window = m_drawing->GetOverallWindow();
    ASSERT_NE(nullptr, window);
    const QPoint local = window->rect().center();
    // sendEvent delivers to exactly the widget it is given and does not look for the one under the
    // pointer, so the innermost child at the middle is found here.
    QWidget* target = window->childAt(local) ? window->childAt(local) : window;
    // The event needs the point in the target's own coordinates, not in those of the outer window.
    const QPoint at = target->mapFrom(window, local);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::RightButton,
                      Qt::RightButton, modifiers);
    QApplication::sendEvent(target, &press);
    // The buttons still held are none at the release, while the press above names the right button
    // in both places. Both events are delivered before sendEvent returns, so a test can look for
    // the menu straight afterwards.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::RightButton,
                        Qt::NoButton, modifiers);
    QApplication::sendEvent(target, &release);
  }

  // The context menu that shows now, or none.
  CKrMenuImpl* shownMenu() const
  {
    // The last menu made may be hidden already and not yet deleted, so its visibility decides.
    CKrMenuImpl* menu = KrLastContextMenu();
    return menu && menu->isVisible() ? menu : nullptr;
  }

  // Runs step while the command's prompt waits; the command is cancelled
  // afterwards when step did not end it.
  void atPrompt(const wchar_t* command, std::function<void()> step)
  {
    // The timer's function takes its own copies of the document and the step, so it does not
    // depend on variables of this call.
    CKrDocument* document = m_drawing;
    // The timer is set before the command starts. It fires in the event loop that the waiting
    // prompt runs, so step works inside the KrSendCommand call below.
    QTimer::singleShot(0, [document, step]() {
      step();
      // The cancel is what lets that call return when step left the prompt waiting; a command that
      // has ended already is left alone.
      if (!document->GetKrCommandContext()->IsQuiescent())
        KrSendCommand(true, document, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtNone);
    });
    KrSendCommand(false, document, nullptr, OdResBuf::kRtRawText, command, OdResBuf::kRtNone);
    settle();
  }

  bool quiescent() const { return m_drawing->GetKrCommandContext()->IsQuiescent(); }

  CKrUIImpl* m_root = nullptr;
  CKrDocument* m_drawing = nullptr;
  OdSmartPtr<SilentPointCommand> m_silent;
};
} // namespace

TEST_F(ContextMenuTest, ARightClickOnTheEmptyDrawingOpensTheDefaultMenusOfTheGroupsAndAnEntryRunsItsCommand)
{
  rightClick();
  CKrMenuImpl* menu = shownMenu();
  ASSERT_NE(nullptr, menu) << "no context menu after the right click";
  EXPECT_EQ(CKrUI::kMenuDefault, menu->GetType());
  EXPECT_EQ(m_window.get(), menu->parentWidget());
  // The group CONTEXT before the group MORE, in name order.
  EXPECT_EQ((QStringList{"Line here", "", "Circle", "Zoom extents"}), texts(*menu));

  QAction* line = entry(*menu, "Line here");
  ASSERT_NE(nullptr, line);
  line->trigger();
  settle();
  EXPECT_EQ(1u, lineCount(m_drawing)) << "the entry's command drew its line";
  EXPECT_TRUE(quiescent());

  // The next right click makes a menu anew and the closed one goes.
  QPointer<CKrMenuImpl> first = menu;
  // Hiding does not delete the menu. The next right click replaces it, and settle() gives the
  // deletion time to happen before the QPointer is tested.
  menu->hide();
  rightClick();
  settle();
  EXPECT_TRUE(first.isNull());
  ASSERT_NE(nullptr, shownMenu());
  EXPECT_EQ((QStringList{"Line here", "", "Circle", "Zoom extents"}), texts(*shownMenu()));
}

TEST_F(ContextMenuTest, TheKeywordsOfTheWaitingPromptFollowTheCommandMenuAndAnswerThePrompt)
{
  QStringList shown;
  atPrompt(L"_LINE 0,0 4,0 4,3 ", [&]() {
    rightClick();
    CKrMenuImpl* menu = shownMenu();
    // Without a menu the list stays empty and the comparison after the prompt fails; atPrompt then
    // cancels the command.
    if (!menu)
      return;
    EXPECT_EQ(CKrUI::kMenuCommandDefault, menu->GetType());
    shown = texts(*menu);
    if (QAction* close = entry(*menu, "Close"))
      close->trigger();
  });
  EXPECT_EQ((QStringList{"Cancel", "", "Undo", "Close"}), shown);
  EXPECT_NE(sentTexts().end(), std::find(sentTexts().begin(), sentTexts().end(), QString("C")))
      << "the entry answers with the keyword's abbreviation";
  EXPECT_TRUE(quiescent()) << "Close answered the prompt";
  // The input draws (0,0)-(4,0) and (4,0)-(4,3), and Close adds (4,3)-(0,0): three lines.
  EXPECT_EQ(3u, lineCount(m_drawing)) << "the two segments and the closing line";
}

// What a right click does inside a running command, for SHORTCUTMENU and
// whether the waiting prompt offers keywords.
struct InsideCommandCase
{
  const char* name;
  short shortcutMenu;
  const wchar_t* command;
  bool menuShown;
  // An Enter reaches the command entry as the text ";".
  bool enterSent;
};

class RightClickInsideACommand : public ContextMenuTest, public ::testing::WithParamInterface<InsideCommandCase>
{
};

TEST_P(RightClickInsideACommand, CompletesTheInputOrOpensTheCommandMenu)
{
  const InsideCommandCase& row = GetParam();
  variables()->setSHORTCUTMENU(row.shortcutMenu);
  bool handled = false;
  QStringList shown;
  atPrompt(row.command, [&]() {
    // Starting the command has already passed the recorder, so the list is emptied here for the
    // Enter to stand first.
    sentTexts().clear();
    // Called directly, not through a click, because its return value is tested: true both for an
    // opened menu and for a sent Enter, false when nothing happened.
    handled = m_root->DisplayContextMenu();
    settle();
    if (CKrMenuImpl* menu = shownMenu())
    {
      // The texts are copied while the menu exists; the checks run after the command has ended.
      shown = texts(*menu);
      menu->hide();
    }
  });
  EXPECT_EQ(row.menuShown || row.enterSent, handled);
  EXPECT_EQ(row.menuShown, !shown.isEmpty()) << shown.join("|").toStdString();
  if (row.menuShown)
  {
    EXPECT_EQ("Cancel", shown.value(0));
  }
  // atPrompt's cancel may be recorded as well, but only after step, so an Enter sent by the right
  // click is the first record.
  const bool enter = !sentTexts().empty() && sentTexts().front() == ";";
  EXPECT_EQ(row.enterSent, enter);
}

// With 11, which lacks bit 4, the keywords decide: "_LINE " waits without any and gets an Enter,
// three points bring Undo and Close and so the menu. With 4 the menu opens even without keywords,
// and with 0 only the silent command has one.
INSTANTIATE_TEST_SUITE_P(
    Table, RightClickInsideACommand,
    ::testing::Values(InsideCommandCase{"EnterWhenThePromptOffersNoKeywords", 11, L"_LINE ", false, true},
                      InsideCommandCase{"MenuWhenThePromptOffersKeywords", 11, L"_LINE 0,0 4,0 4,3 ", true, false},
                      InsideCommandCase{"MenuOfTheCommandBitWithoutKeywords", 4, L"_LINE ", true, false},
                      InsideCommandCase{"NothingWithoutTheBits", 0, L"_LINE 0,0 4,0 4,3 ", false, false},
                      InsideCommandCase{"MenuOfASilentCommandWithoutTheBits", 0, L"CTXSILENT ", true, false}),
    [](const ::testing::TestParamInfo<InsideCommandCase>& info) { return std::string(info.param.name); });

TEST_F(ContextMenuTest, TypedInputIsFinishedInsteadOfAMenuAndWithoutTheDefaultBitNothingOpens)
{
  m_window->SetInput(L"_REGEN");
  settle();
  // The text must be waiting in the input line and not yet run, or the call below would have
  // nothing to finish.
  ASSERT_EQ(CKrString(L"_REGEN"), m_window->GetInput());
  sentTexts().clear();
  EXPECT_TRUE(m_root->DisplayContextMenu());
  settle();
  EXPECT_EQ(nullptr, shownMenu());
  ASSERT_FALSE(sentTexts().empty());
  // The typed text and the line end go out as one string, so the right click works as Enter here.
  EXPECT_EQ("_REGEN\n", sentTexts().front());

  // The input is emptied first; otherwise the typed text would be finished again and SHORTCUTMENU
  // would not be reached.
  m_window->SetInput(CKrString());
  variables()->setSHORTCUTMENU(0);
  EXPECT_FALSE(m_root->DisplayContextMenu());
  EXPECT_EQ(nullptr, shownMenu());
}

// The edit menu of a selection of lines, with the line menu after a separator.
struct SelectionCase
{
  const char* name;
  int lines;
  QStringList expected;
};

class RightClickOnASelection : public ContextMenuTest, public ::testing::WithParamInterface<SelectionCase>
{
};

TEST_P(RightClickOnASelection, OpensTheEditMenuWithTheMenuOfTheSelectedClass)
{
  const SelectionCase& row = GetParam();
  OdDbObjectIdArray ids;
  for (int i = 0; i < row.lines; ++i)
    ids.push_back(addLine(m_drawing, i));
  CKrSelectionSetImpl* selection = ss_impl(m_drawing->GetKrMainSelectionSet());
  ASSERT_NE(nullptr, selection);
  // Sets the selection directly, without picking in the window, so the result depends only on the
  // objects and not on the view.
  selection->SetIdArrayImpl(ids, false);
  ASSERT_EQ(row.lines, selection->GetTotal());
  rightClick();
  CKrMenuImpl* menu = shownMenu();
  ASSERT_NE(nullptr, menu);
  EXPECT_EQ(CKrUI::kMenuEditDefault, menu->GetType());
  EXPECT_EQ(row.expected, texts(*menu));
  // The entry exists only in the row with one line. With two lines entry() gives null and the list
  // comparison above has already checked that it is missing.
  if (QAction* scale = entry(*menu, "Annotation scale"))
  {
    EXPECT_FALSE(scale->isEnabled()) << "a line is not annotative";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RightClickOnASelection,
    ::testing::Values(SelectionCase{"OneLineWithTheAnnotationEntry", 1,
                                    {"Erase", "", "Line properties", "Annotation scale"}},
                      SelectionCase{"TwoLinesWithoutIt", 2, {"Erase", "", "Line properties"}}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

TEST_F(ContextMenuTest, AddInContextsAddTheirEntriesBetweenSeparatorsAndHearEveryAsk)
{
  AddInContext giving(m_root, L"From the add-in");
  AddInContext silent(m_root, nullptr);
  AddInContext command(m_root, L"Line option");
  // The contexts are registered as pointers to this test's local objects, which is why all four
  // are taken out again at the end.
  m_root->AddUserDefaultContextMenu(&giving);
  m_root->AddUserDefaultContextMenu(&silent);
  m_root->AddUserCommandContextMenu(L"line", &command);

  // The caller owns the tree that CreateContextMenu returns, hence the unique_ptr.
  std::unique_ptr<CKrUIMenuItemImpl> menu(
      m_root->CreateContextMenu(CKrUI::kMenuDefault, CKrString(), CKrString(), OdArray<OdDbObjectId>()));
  ASSERT_NE(nullptr, menu);
  QStringList expected{"Line here", "", "Circle", "Zoom extents"};
  // The add-in's item gets a separator on both sides, and the one at the end stays in the tree.
  // The silent context adds neither an item nor separators.
  EXPECT_EQ((expected + QStringList{"", "From the add-in", ""}), names(menu.get()));
  EXPECT_EQ(1, giving.updates);
  EXPECT_EQ(1, silent.updates) << "told also when it gave nothing";
  // Registered for a command only, so building the default menu does not reach it.
  EXPECT_EQ(0, command.updates);

  // The command registry is keyed in capitals and looked up as given.
  std::unique_ptr<CKrUIMenuItemImpl> lower(
      m_root->CreateContextMenu(CKrUI::kMenuCommandDefault, CKrString(), L"line", OdArray<OdDbObjectId>()));
  // AddUserCommandContextMenu stored "line" as "LINE". The lookup does not change the case, so
  // "line" finds nothing and the plain command menu results.
  ASSERT_NE(nullptr, lower);
  EXPECT_EQ(QStringList{"Cancel"}, names(lower.get()));
  std::unique_ptr<CKrUIMenuItemImpl> upper(
      m_root->CreateContextMenu(CKrUI::kMenuCommandDefault, CKrString(), L"LINE", OdArray<OdDbObjectId>()));
  ASSERT_NE(nullptr, upper);
  EXPECT_EQ((QStringList{"Cancel", "", "Line option", ""}), names(upper.get()));

  // An object context hears the class and the selection.
  AddInContext object(m_root, L"About the line");
  m_root->AddUserObjectContextMenu(L"line", &object);
  OdDbObjectIdArray ids;
  ids.push_back(addLine(m_drawing, 0));
  std::unique_ptr<CKrUIMenuItemImpl> lineMenu(m_root->CreateContextMenu(CKrUI::kMenuObjectContext, L"LINE", CKrString(), ids));
  ASSERT_NE(nullptr, lineMenu);
  EXPECT_EQ((QStringList{"Line properties", "Annotation scale", "", "About the line", ""}), names(lineMenu.get()));
  // Registered as "line", yet found for "LINE" and told the name in capitals. A single record
  // shows that it was asked once for this menu.
  EXPECT_EQ(QStringList{"LINE"}, object.asked);
  EXPECT_EQ(1, object.selected);

  // A kind that no group holds and no context serves gives none.
  EXPECT_EQ(nullptr, m_root->CreateContextMenu(CKrUI::kMenuCommandContext, CKrString(), L"LINE", ids));

  // The root lives on until TearDown, but the contexts end with this function, so no pointer to
  // them may stay in its registries.
  m_root->RemoveUserDefaultContextMenu(&giving);
  m_root->RemoveUserDefaultContextMenu(&silent);
  m_root->RemoveUserCommandContextMenu(L"line", &command);
  m_root->RemoveUserObjectContextMenu(L"line", &object);
}

TEST_F(ContextMenuTest, TheWindowMenuListsTheOpenDrawingsTheActiveOneCheckedThenNewAndOpen)
{
  CKrDocument* second = newDrawing();
  ASSERT_NE(nullptr, second);
  // The new drawing must have become the active one, since the check marks below depend on it.
  ASSERT_EQ(second, m_hub->GetKrDocumentManager()->GetActiveDocument());
  CKrUIImplDockMenu* dock = CKrUIImplDockMenu::instance();
  QMenu* menu = dock->GetMenu();
  ASSERT_NE(nullptr, menu);
  // The document events rebuilt it already.
  const QStringList shown = texts(*menu);
  ASSERT_EQ(5, shown.size()) << shown.join("|").toStdString();
  // The menu shows the last part of the file name, so the expected text is cut after the last
  // slash.
  const QString firstName = m_drawing->GetKrDatabase()->GetFileData()->GetFileName().toQString().section('/', -1);
  const QString secondName = second->GetKrDatabase()->GetFileData()->GetFileName().toQString().section('/', -1);
  EXPECT_EQ((QStringList{firstName, secondName, "", "&New", "&Open..."}), shown);
  EXPECT_FALSE(menu->actions().at(0)->isChecked());
  EXPECT_TRUE(menu->actions().at(1)->isChecked()) << "the active drawing";

  m_hub->GetKrDocumentManager()->CloseDocument(second);
  settle();
  // The menu is read without being opened or refilled by the test: closing the drawing alone must
  // have rebuilt it.
  EXPECT_EQ((QStringList{firstName, "", "&New", "&Open..."}), texts(*menu));
}

TEST_F(ContextMenuTest, ARunTimeMenuRefillsOnEveryShowingAndTellsTheStatusBarItsEntriesTips)
{
  CKrUIGroupImpl* group = m_root->GetGroupImpl(L"CONTEXT");
  ASSERT_NE(nullptr, group);
  CKrUIMenuItemImpl* file = group->GetMenusImpl()->FindByUID(L"ID_MnFile");
  ASSERT_NE(nullptr, file);
  // The item belongs to the group and is changed further down, so the menu is made with false as
  // the last argument. The tests that pass a tree fresh from CreateContextMenu use true and do not
  // delete it.
  CKrMenuImpl menu(file, m_window.get(), false);
  menu.popup(QPoint(10, 10));
  EXPECT_EQ((QStringList{"&New", "&Open...", "Line"}), texts(menu));
  menu.hide();

  auto* circle = KrMenuItemImpl(m_root->CreateMenuItem(CKrUI::kMenuPlain, CKrString(), CKrString(), CKrString()));
  circle->SetName(L"Circle");
  circle->SetDefinition(group->GetUIItemDefinitionsImpl()->FindItem(L"ID_CIRCLE"));
  // Changes only the tree; the menu object stays the same. The fourth entry can appear only
  // because popup() fills the menu again.
  file->GetChildrenImpl()->Add(circle);
  menu.popup(QPoint(10, 10));
  EXPECT_EQ((QStringList{"&New", "&Open...", "Line", "Circle"}), texts(menu));

  QStatusBar* bar = m_window->statusBar();
  ASSERT_NE(nullptr, bar);
  // Searches all labels of the status bar, because which of them shows the tip is not fixed here.
  auto showsTip = [bar]() {
    for (QLabel* label : bar->findChildren<QLabel*>())
      if (label->text() == "Draws a circle")
        return true;
    return false;
  };
  // The signal is sent by hand, which spares the test from moving a pointer over the entry. The
  // tip comes from the definition ID_CIRCLE that was given to the item.
  emit menu.hovered(entry(menu, "Circle"));
  EXPECT_TRUE(showsTip());
  menu.hide();
  EXPECT_FALSE(showsTip()) << "closing the menu clears the status text";
  // Taken out of the children before it is destroyed, so that the group's tree does not keep a
  // pointer to a deleted item.
  file->GetChildrenImpl()->Remove(circle);
  m_root->DestroyMenuItem(circle);
}

// Where the recent-input sub-menu of a context menu goes, for INPUTHISTORYMODE.
struct RecentInputCase
{
  const char* name;
  short mode;
  CKrUI::_MenuType type;
  QStringList expected;
};

class RecentInputInContextMenus : public ContextMenuTest, public ::testing::WithParamInterface<RecentInputCase>
{
};

TEST_P(RecentInputInContextMenus, StandsBeforeTheFirstSeparatorOnlyWhenTheModeAsks)
{
  const RecentInputCase& row = GetParam();
  // Earlier input for the history.
  KrSendCommand(false, m_drawing, nullptr, OdResBuf::kRtRawText, L"_LINE 1,2 3,4 ;", OdResBuf::kRtNone);
  // The input has to be finished before the menu is built, as the sub-menu needs an earlier entry
  // to list.
  settle();
  variables()->setINPUTHISTORYMODE(row.mode);
  CKrUIMenuItemImpl* tree =
      m_root->CreateContextMenu(row.type, row.type == CKrUI::kMenuObjectContext ? CKrString(L"LINE") : CKrString(),
                                CKrString(), OdArray<OdDbObjectId>());
  ASSERT_NE(nullptr, tree);
  CKrMenuImpl menu(tree, m_window.get(), true);
  menu.popup(QPoint(10, 10));
  EXPECT_EQ(row.expected, texts(menu));
  menu.hide();
}

// The sub-menu stands before the first separator, or at the end of the edit menu, which has none
// without an object menu. The last row sets 7 to show that an object menu stays without it even
// then.
INSTANTIATE_TEST_SUITE_P(
    Table, RecentInputInContextMenus,
    ::testing::Values(RecentInputCase{"NoneForModeZero", 0, CKrUI::kMenuDefault,
                                      {"Line here", "", "Circle", "Zoom extents"}},
                      RecentInputCase{"BeforeTheFirstSeparator", 1, CKrUI::kMenuDefault,
                                      {"Line here", "Recent Input", "", "Circle", "Zoom extents"}},
                      RecentInputCase{"AtTheEndWithoutSeparator", 4, CKrUI::kMenuEditDefault,
                                      {"Erase", "Recent Input"}},
                      RecentInputCase{"NeverInAnObjectMenu", 7, CKrUI::kMenuObjectContext,
                                      {"Line properties", "Annotation scale"}}),
    [](const ::testing::TestParamInfo<RecentInputCase>& info) { return std::string(info.param.name); });

// The keyword entries of a prompt: their texts and what each one answers.
struct KeywordCase
{
  const char* name;
  std::vector<CKrString> keywords;
  const wchar_t* prompt;
  bool optionToolbar;
  QStringList texts;
  // The strings that reach the command entry, in the order of the entries.
  QStringList answers;
  bool offered;
};

class KeywordEntries : public ContextMenuTest, public ::testing::WithParamInterface<KeywordCase>
{
};

TEST_P(KeywordEntries, AnswerWithTheirAbbreviationWhenItIsUnambiguous)
{
  const KeywordCase& row = GetParam();
  CKrUserIO* io = m_drawing->GetKrUserIO();
  // Keywords and prompt are set by hand with no command running, so AddKeywords sees just what the
  // row gives.
  io->Initget(0, row.keywords, row.keywords);
  io->SetCurrentPrompt(row.prompt);
  QList<QAction*> actions;
  // The result says whether any entry was made; the last two rows expect false and an empty list.
  EXPECT_EQ(row.offered, CKrUIImpl::AddKeywords(actions, row.optionToolbar));
  // Off before the entries are triggered: no prompt waits, so an answer such as "Y" would
  // otherwise be run as a command.
  s_forward = false;
  QStringList texts;
  for (QAction* action : actions)
  {
    texts << action->text();
    action->trigger();
  }
  // The actions come without an owner that deletes them, so the test does.
  qDeleteAll(actions);
  EXPECT_EQ(row.texts, texts);
  QStringList answers;
  for (const QString& text : sentTexts())
    answers << text;
  EXPECT_EQ(row.answers, answers);
  // Takes the keywords and the prompt back, so that the drawing closes without a leftover request.
  io->Initget(0);
  io->SetCurrentPrompt(CKrString());
}

// The answer is the keyword's capitals: Yes gives Y and eXit gives X. Close and Center would both
// give C, so each answers in full. For _FENCE the underscore falls away in the answer, and the
// option toolbar leaves that keyword out.
INSTANTIATE_TEST_SUITE_P(
    Table, KeywordEntries,
    ::testing::Values(
        KeywordCase{"CapitalsOfAPlainList", {L"Yes", L"No"}, L"\nDelete it? [Yes/No] <No>: ", false,
                    {"Yes", "No"}, {"Y", "N"}, true},
        KeywordCase{"TheWholeKeywordWhenTheCapitalsAreShared", {L"Close", L"Center", L"eXit"},
                    L"\nOption [Close/Center/eXit]: ", false, {"Close", "Center", "eXit"}, {"Close", "Center", "X"}, true},
        KeywordCase{"OnlyTheLastBracketCounts", {L"Undo"}, L"\nPoint [not/this] or [Undo]: ", false, {"Undo"},
                    {"U"}, true},
        KeywordCase{"FenceInAContextMenu", {L"_FENCE", L"Window"}, L"\nSelect [_FENCE/Window]: ", false,
                    {"_FENCE", "Window"}, {"FENCE", "W"}, true},
        KeywordCase{"NoFenceOnTheOptionToolbar", {L"_FENCE", L"Window"}, L"\nSelect [_FENCE/Window]: ", true,
                    {"Window"}, {"W"}, true},
        KeywordCase{"NoneWithoutABracketedList", {L"Yes", L"No"}, L"\nDelete it?: ", false, {}, {}, false},
        KeywordCase{"NoneWithoutKeywords", {}, L"\nDelete it? [Yes/No]: ", false, {}, {}, false}),
    [](const ::testing::TestParamInfo<KeywordCase>& info) { return std::string(info.param.name); });

// The object menu that the selected objects' class chooses.
struct ObjectClassCase
{
  const char* name;
  std::vector<ReferenceMaking> references;
  bool withLine;
  QStringList expected;
};

class ObjectMenuOfTheSelection : public ContextMenuTest, public ::testing::WithParamInterface<ObjectClassCase>
{
};

TEST_P(ObjectMenuOfTheSelection, FollowsTheEditMenu)
{
  const ObjectClassCase& row = GetParam();
  OdDbObjectIdArray ids;
  // Numbers the blocks BLOCK1, BLOCK2 and so on, since each reference brings a new block that
  // needs a name of its own.
  int n = 0;
  for (const ReferenceMaking& how : row.references)
    ids.push_back(addReference(m_drawing, how, QString("BLOCK%1").arg(++n).toStdWString().c_str()));
  if (row.withLine)
    ids.push_back(addLine(m_drawing, 0));
  ss_impl(m_drawing->GetKrMainSelectionSet())->SetIdArrayImpl(ids, false);
  ASSERT_TRUE(m_root->DisplayContextMenu());
  CKrMenuImpl* menu = shownMenu();
  ASSERT_NE(nullptr, menu);
  EXPECT_EQ(row.expected, texts(*menu));
}

// The cloud's extended data wins over attributes, while data of another application changes
// nothing. Of two references the first decides, although the second has no attributes. A reference
// and a line share no object menu, so the edit menu stands alone, without its separator.
INSTANTIATE_TEST_SUITE_P(
    Table, ObjectMenuOfTheSelection,
    ::testing::Values(
        ObjectClassCase{"PlainReference", {{false, nullptr, false}}, false, {"Erase", "", "Block menu"}},
        ObjectClassCase{"ReferenceWithAttributes", {{true, nullptr, false}}, false, {"Erase", "", "Attribute menu"}},
        ObjectClassCase{"CloudEvenWithAttributes", {{true, L"PE_CLOUD", false}}, false, {"Erase", "", "Cloud menu"}},
        ObjectClassCase{"OtherApplicationsDataChangesNothing", {{false, L"OTHER", false}}, false,
                        {"Erase", "", "Block menu"}},
        ObjectClassCase{"ExternalReference", {{false, nullptr, true}}, false, {"Erase", "", "Reference menu"}},
        ObjectClassCase{"TheFirstReferenceNamesTwo", {{true, nullptr, false}, {false, nullptr, false}}, false,
                        {"Erase", "", "Attribute menu"}},
        ObjectClassCase{"NoMenuForMixedClassesAndNoSeparator", {{false, nullptr, false}}, true, {"Erase"}}),
    [](const ::testing::TestParamInfo<ObjectClassCase>& info) { return std::string(info.param.name); });

TEST_F(ContextMenuTest, AMenuMacroBindsSectionZeroToAMenuAndPopsItUp)
{
  // Two pop-up items of one macro: the alias binds the section, "*" shows it.
  KrSendCommand(false, m_drawing, nullptr, OdResBuf::kRtRawText, L"$P0=POP1 $P0=*", OdResBuf::kRtNone);
  settle();
  CKrMenuImpl* shown = nullptr;
  // A menu popped up by a macro is a direct child of the main window and does not own its item,
  // which tells it from the context menus made on a right click.
  for (CKrMenuImpl* menu : m_window->findChildren<CKrMenuImpl*>(QString(), Qt::FindDirectChildrenOnly))
    if (menu->isVisible() && !menu->IsOwning())
      shown = menu;
  ASSERT_NE(nullptr, shown) << "no menu popped up";
  // POP1 is an alias that the main file gives to the menu ID_MnFile, so finding this UID shows
  // that the alias was resolved.
  EXPECT_EQ(CKrString(L"ID_MnFile"), shown->GetMenuItem()->GetUID());
  EXPECT_EQ((QStringList{"&New", "&Open...", "Line"}), texts(*shown));
}

// The recent-file entries are numbered from 1, the tenth "1&0", between two separators.
TEST_F(ContextMenuTest, RecentFileEntriesAreNumberedFromOneTheTenthWithItsOwnMnemonic)
{
  CKrRecentFiles* recent = KrFixedRecentFiles();
  ASSERT_NE(nullptr, recent);
  // The list is shared by the whole process, so it is emptied before the test and again at its
  // end.
  recent->Clear();
  const QString folder = m_home.path() + "/numbered";
  QDir().mkpath(folder);
  const QString sample = QStringLiteral(OMBREL_SOURCE_DIR "/tests/platform/maker/render/fixtures/widths.dxf");
  // Ten files are needed to reach the entry with the different mnemonic. Each has its own path, as
  // the count of 10 below requires.
  for (int i = 0; i < 10; ++i)
  {
    const QString path = folder + QString("/d%1.dxf").arg(i);
    ASSERT_TRUE(QFile::copy(sample, path));
    recent->Add(CKrString(path));
  }
  const std::vector<CKrString> files = recent->GetFileNames();
  ASSERT_EQ(10u, files.size());
  QMenu menu;
  CKrUIMenuItemImpl::AddRecentFiles(&menu);
  const QList<QAction*> entries = menu.actions();
  // Ten files and two separators. The leading separator shifts the rest by one, so entries[1]
  // shows files[0] and entries[10] shows files[9].
  ASSERT_EQ(12, entries.size());
  EXPECT_TRUE(entries.first()->isSeparator());
  EXPECT_TRUE(entries.last()->isSeparator());
  auto shown = [&](int i) { return QDir::toNativeSeparators(files[size_t(i)].toQString()); };
  EXPECT_EQ("&1 " + shown(0), entries[1]->text());
  EXPECT_EQ("&9 " + shown(8), entries[9]->text());
  // The mnemonic is the 0, because the digit 1 already belongs to the first entry.
  EXPECT_EQ("1&0 " + shown(9), entries[10]->text());
  recent->Clear();
}

// A right click on a recent-file entry opens its context menu: Remove takes
// the entry out of the list and of the open menu, Remove all empties both;
// Open opens the entry's file after the menu closed, by its path, even when
// the list changed meanwhile.
TEST_F(ContextMenuTest, RecentFileEntriesRemoveClearAndOpenByPathFromTheirContextMenu)
{
  CKrRecentFiles* recent = KrFixedRecentFiles();
  ASSERT_NE(nullptr, recent);
  recent->Clear();
  const QString folder = m_home.path() + "/recent";
  QDir().mkpath(folder);
  const QString sample = QStringLiteral(OMBREL_SOURCE_DIR "/tests/platform/maker/render/fixtures/widths.dxf");
  // Added in reverse order: the newest file stands first in the list, so it reads a, b, c.
  for (const char* name : {"c.dxf", "b.dxf", "a.dxf"})
  {
    ASSERT_TRUE(QFile::copy(sample, folder + "/" + name));
    recent->Add(CKrString(folder + "/" + name));
  }
  ASSERT_EQ(3u, recent->GetFileNames().size());
  // Reads the list anew at each call, so it always gives the present state for comparison with the
  // open menu.
  auto names = [&] {
    QStringList shown;
    for (const CKrString& path : recent->GetFileNames())
      shown << path.toQString().section('/', -1);
    return shown;
  };
  QMenu menu;
  for (const CKrString& path : recent->GetFileNames())
    menu.addAction(new CKrRecentFileOpenAction(path.toQString().section('/', -1), path, &menu));
  KrAttachRecentFileContextMenus(&menu);
  menu.popup(QPoint(10, 10));
  settle();
  // Picks the entry of that text in the context menu that the right click opens.
  auto rightClickAndPick = [&](const QString& entry, const QString& pick) {
    QAction* target = nullptr;
    for (QAction* action : menu.actions())
      if (action->text() == entry)
        target = action;
    ASSERT_NE(nullptr, target) << entry.toStdString();
    // The pick is queued before the click is sent, because the context menu runs its own event
    // loop inside sendEvent. Queued afterwards, it would come too late to close that menu.
    QTimer::singleShot(0, [pick] {
      // The list menu is a popup as well; the active popup is the one opened last, and the cast
      // checks that it is the context menu.
      auto* context = qobject_cast<CKrRecentFileContextMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(nullptr, context);
      for (QAction* action : context->actions())
        if (action->text() == pick)
          action->trigger();
      context->close();
    });
    // The menu has been shown and settled, so its entries have their places and the middle of the
    // entry can be used as the point of the click.
    const QPoint at = menu.actionGeometry(target).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, menu.mapToGlobal(at));
    QApplication::sendEvent(&menu, &click);
  };

  rightClickAndPick("b.dxf", "&Remove from list");
  EXPECT_EQ((QStringList{"a.dxf", "c.dxf"}), names());
  EXPECT_EQ((QStringList{"a.dxf", "c.dxf"}), texts(menu)) << "the open menu shows the list";

  const int before = m_hub->GetKrDocumentManager()->GetDocumentCount();
  rightClickAndPick("c.dxf", "&Open");
  EXPECT_EQ(before, m_hub->GetKrDocumentManager()->GetDocumentCount()) << "nothing opens before the menu closed";
  // Moves c.dxf from the second place to the first while its opening still waits. An action that
  // remembered a place in the list would miss it; one that holds the path does not.
  recent->Remove(CKrString(folder + "/a.dxf"));
  // Runs the waiting opening; up to here the number of documents was unchanged.
  settle();
  ASSERT_EQ(before + 1, m_hub->GetKrDocumentManager()->GetDocumentCount());
  const CKrString opened = m_hub->GetKrDocumentManager()->GetActiveDocument()->GetKrDatabase()->GetFileData()->GetFileName();
  EXPECT_EQ("c.dxf", opened.toQString().section('/', -1).toStdString()) << "the picked entry, not the one now at its place";

  // The list menu is still open, and its entry for c.dxf serves a second time. Any entry would do,
  // since this pick empties the whole list.
  rightClickAndPick("c.dxf", "&Remove all");
  EXPECT_TRUE(recent->GetFileNames().empty());
  EXPECT_TRUE(texts(menu).isEmpty());
  menu.close();
}
