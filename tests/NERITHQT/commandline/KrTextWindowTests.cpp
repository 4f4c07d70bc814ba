// The text window beside the main command window and the context menu of
// the command window, on real drawings, offscreen.
#include "KrStartedHub.h"

#include "commandline/KrCommandLine.h"
#include "commandline/KrOutputWindow.h"
#include "settings/KrSettingsImpl.h"

#include <kernel/KrCommandContext.h>
#include <kernel/KrDocument.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResultCodes.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QUrl>

#include <vector>

namespace
{
// What reached the command entry: the types and texts of each chain.
std::vector<QStringList>& sentChains()
{
  // The list lives as long as the program, so SetUp empties it before each test.
  static std::vector<QStringList> chains;
  return chains;
}

// Takes the place of the real command entry: it writes the chain down, runs nothing and reports
// success to the sender. Texts are kept as they are and other values as their type number, which
// is how a cancel comes to read -5002.
OdResBufPtr recordingEntry(bool, CKrDocument*, const CKrSystemServices::CKrExpressionParserData*,
                           const OdResBufPtr& chain)
{
  QStringList values;
  for (OdResBufPtr value = chain; !value.isNull(); value = value->next())
  {
    const int type = value->restype();
    values << (type == OdResBuf::kRtRawText || type == OdResBuf::kRtString
                   ? QString::fromStdWString(value->getString().str())
                   : QString::number(type));
  }
  sentChains().push_back(values);
  return OdResBuf::newRb(kKrResultNormal);
}

// A command token that keeps the drawing's command context busy, so that no
// command prompt is written between the lines of a test.
class BusyToken : public CKrCommandToken
{
};

// The command entry is one pointer for the whole program. SetUp therefore saves it before a test
// can replace it, and TearDown puts it back before the base class closes the drawing.
class TextWindow : public KrStartedHub
{
protected:
  void SetUp() override
  {
    KrStartedHub::SetUp();
    openWindow();
    m_window->show();
    m_realEntry = GetKrCommandEntry();
    sentChains().clear();
  }
  void TearDown() override
  {
    SetKrCommandEntry(m_realEntry);
    KrStartedHub::TearDown();
  }
  // Called only by tests that look at what is sent; the others keep the real entry.
  void record() { SetKrCommandEntry(&recordingEntry); }
  CKrCommandWindow* second() { return m_window->GetSecondCommandWindow(); }
  CKrOutputWindow* pane() { return m_window->GetOutputPane(); }
  // The menu the output pane asks for, and one of its entries.
  QMenu* contextMenu()
  {
    // Raises the signal directly, so no mouse event is needed. Tests ask for the menu again after
    // they change the selection or the clipboard, to see the entries' new state.
    emit pane()->customContextMenuRequested(QPoint(4, 4));
    return m_window->GetLastContextMenu();
  }
  static QAction* entry(QMenu* menu, const QString& text)
  {
    // The text must match exactly, dots included. Without a match the result is null, and the
    // callers use it unchecked.
    for (QAction* action : menu->actions())
      if (action->text() == text)
        return action;
    return nullptr;
  }
  void select(const QString& text)
  {
    // An index into the plain text serves as a cursor position, since a line break counts as one
    // character in both. The first occurrence is taken: a match of "other" at 20 puts the anchor
    // at 20 and the cursor at 25.
    const int at = pane()->toPlainText().indexOf(text);
    ASSERT_GE(at, 0) << text.toStdString();
    QTextCursor cursor(pane()->document());
    cursor.setPosition(at);
    cursor.setPosition(at + text.size(), QTextCursor::KeepAnchor);
    pane()->setTextCursor(cursor);
  }

  KrCommandEntryFn m_realEntry = nullptr;
  BusyToken m_busy;
};
} // namespace

TEST_F(TextWindow, ShowsTheSameHistoryAndInputLineAsTheMainWindow)
{
  m_document->GetKrCommandContext()->PushToken(&m_busy);
  m_window->AddPrompt(L"\nfirst line\nsecond line\n", m_document);
  m_window->ShowSecondWindow(true);
  ASSERT_NE(nullptr, second());
  EXPECT_TRUE(second()->IsTextWindow());
  EXPECT_TRUE(second()->isVisible());
  EXPECT_EQ(nullptr, second()->parentWidget()) << "a top-level window";
  EXPECT_TRUE(second()->GetCommandOutputWindow()->toPlainText().contains(QStringLiteral("second line")));
  // Compares the document pointers: both input lines edit one and the same text, not two copies
  // kept alike.
  EXPECT_EQ(m_window->GetCommandLine()->document(), second()->GetCommandLine()->document());

  CKrMainFrame::CKrCommandWindowInfo info;
  EXPECT_EQ(kKrResultNormal, m_window->GetInfo(info));
  EXPECT_TRUE(info.m_bCommandWindowVisible);
  EXPECT_TRUE(info.m_bTextWindowVisible);
  EXPECT_EQ(pane()->GetLinesCount(), info.m_commandWindowLines);
  EXPECT_EQ(second()->GetOutputPane()->GetLinesCount(), info.m_textWindowLines);

  m_window->ShowSecondWindow(false);
  EXPECT_FALSE(second()->isVisible()) << "hidden, not destroyed";
  m_window->GetInfo(info);
  EXPECT_FALSE(info.m_bTextWindowVisible);
  // The context was handed a pointer to m_busy, which goes with the fixture, so the token is taken
  // off before the test ends.
  m_document->GetKrCommandContext()->PopToken();
}

TEST_F(TextWindow, F2TogglesTheTextWindow)
{
  // A widget gets the keyboard focus only in the active window, so the window is made active
  // first.
  QApplication::setActiveWindow(m_window.get());
  m_window->GetCommandLine()->setFocus();
  QTest::keyClick(m_window->GetCommandLine(), Qt::Key_F2);
  ASSERT_NE(nullptr, second());
  EXPECT_TRUE(second()->isVisible());
  // This press goes to the text window's own input line, so F2 has to work from both windows.
  QTest::keyClick(second()->GetCommandLine(), Qt::Key_F2);
  EXPECT_FALSE(second()->isVisible());
}

TEST_F(TextWindow, SizeAndStateComeBackAlsoAfterARestart)
{
  // The profile's settings in a file of the test's home, as the program has them.
  CKrProfile* profile = m_hub->GetKrProfileManager()->ProfileGetCurrent();
  ASSERT_NE(nullptr, profile);
  auto* settings = dynamic_cast<CKrSettingsImpl*>(profile->GetSettings());
  ASSERT_NE(nullptr, settings);
  const QString file = m_home.path() + QStringLiteral("/profile.xml");
  // The path is captured by value, so the rule does not depend on this test's local variable. It
  // is set before Begin, so that the settings can take their file name from it.
  CKrSettingsImpl::SetFileNameRule([file](QSettings::Scope, const CKrString&, bool) { return CKrString(file); });
  settings->Begin();
  ASSERT_FALSE(settings->GetFilePath().isEmpty());

  m_window->ShowSecondWindow(true);
  second()->resize(520, 310);
  m_window->ShowSecondWindow(false);
  // Resized while hidden: showing the window again must bring back 520 by 310, the size it had
  // when it was hidden, and not 200 by 150.
  second()->resize(200, 150);
  m_window->ShowSecondWindow(true);
  EXPECT_EQ(QSize(520, 310), second()->size());

  // The main window keeps the geometry in the profile when it goes.
  m_window->ShowSecondWindow(false);
  // Destroyed in a step of its own. Assigning the new window directly would construct it before
  // the old one is gone, and so before the geometry is stored.
  m_window.reset();
  m_window = std::make_unique<CKrCommandWindow>(false);
  m_window->AddPrompt(CKrString(), m_document);
  m_window->ShowSecondWindow(true);
  ASSERT_NE(nullptr, second());
  EXPECT_EQ(QSize(520, 310), second()->size());

  second()->showMaximized();
  m_window->ShowSecondWindow(false);
  m_window->ShowSecondWindow(true);
  // The window state is a set of flags, so the maximized bit is tested alone.
  EXPECT_TRUE(second()->windowState() & Qt::WindowMaximized);
}

TEST_F(TextWindow, CopyAndPasteThroughTheMenu)
{
  m_document->GetKrCommandContext()->PushToken(&m_busy);
  m_window->AddPrompt(L"\nLINE 0,0\nother words\n", m_document);
  QClipboard* clipboard = QApplication::clipboard();
  // The clipboard is shared by all tests of the program, so text from an earlier one could
  // otherwise enable Paste.
  clipboard->setText(QString());

  QMenu* menu = contextMenu();
  ASSERT_NE(nullptr, menu);
  const QStringList expected{"Copy", "Copy History", "Paste", "Paste into command", "", "Options...",
                             "Drafting Options..."};
  QStringList shown;
  for (QAction* action : menu->actions())
    shown << action->text();
  EXPECT_EQ(expected, shown);
  EXPECT_FALSE(entry(menu, "Copy")->isEnabled()) << "nothing selected";
  EXPECT_FALSE(entry(menu, "Paste into command")->isEnabled());
  EXPECT_TRUE(entry(menu, "Copy History")->isEnabled());
  EXPECT_FALSE(entry(menu, "Paste")->isEnabled()) << "the clipboard is empty";

  entry(menu, "Copy History")->trigger();
  EXPECT_EQ(pane()->toPlainText(), clipboard->text());
  EXPECT_TRUE(clipboard->text().contains(QStringLiteral("other words")));

  select(QStringLiteral("other"));
  menu = contextMenu();
  EXPECT_TRUE(entry(menu, "Copy")->isEnabled());
  entry(menu, "Copy")->trigger();
  EXPECT_EQ(QStringLiteral("other"), clipboard->text());

  // Files on the clipboard are no text to paste, even with a text beside them.
  auto* files = new QMimeData;
  files->setText(QStringLiteral("abc"));
  files->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/drawing.dxf"))});
  // The clipboard takes ownership of the data, so the test does not delete it.
  clipboard->setMimeData(files);
  EXPECT_FALSE(entry(contextMenu(), "Paste")->isEnabled());
  clipboard->setText(QStringLiteral("12"));
  menu = contextMenu();
  ASSERT_TRUE(entry(menu, "Paste")->isEnabled());
  entry(menu, "Paste")->trigger();
  // Paste puts the text on the input line and leaves it there for the user to finish.
  EXPECT_EQ(QStringLiteral("12"), m_window->GetCommandLine()->GetUserInput().toQString());
  // Empties the input line, so that the 12 does not stand in front of the token pasted next.
  m_window->WriteToCommandLine(QString(), false);

  // A selection that ends with a blank is a complete token: it is sent at once.
  record();
  select(QStringLiteral("LINE "));
  entry(contextMenu(), "Paste into command")->trigger();
  // Paste into command leaves the selected text on the clipboard too, as Copy does.
  EXPECT_EQ(QStringLiteral("LINE "), clipboard->text());
  ASSERT_FALSE(sentChains().empty());
  // The values are joined first, so the check does not depend on how the text is divided among
  // them.
  EXPECT_TRUE(sentChains().back().join(QString()).contains(QStringLiteral("LINE "))) << sentChains().back().join(QStringLiteral("|")).toStdString();
  m_document->GetKrCommandContext()->PopToken();
}

TEST_F(TextWindow, CopyHistoryHoldsOnlyTheLinesOfItsDrawing)
{
  // The second drawing is made through the manager and not with newDrawing, so m_document stays
  // the first one and TearDown closes it.
  CKrDocument* first = m_document;
  first->GetKrCommandContext()->PushToken(&m_busy);
  m_window->AddPrompt(L"\nonly in the first drawing\n", first);
  first->GetKrCommandContext()->PopToken();
  CKrDocument* fresh = m_hub->GetKrDocumentManagerImpl()->NewDocument(CKrString(), 0, OdString(), CKrString());
  ASSERT_NE(nullptr, fresh);
  m_window->SwitchDocumentContext(fresh);
  entry(contextMenu(), "Copy History")->trigger();
  EXPECT_FALSE(QApplication::clipboard()->text().contains(QStringLiteral("only in the first drawing")));
  // The window goes back to the first drawing before the other is closed, so it is not left
  // following a closed one.
  m_window->SwitchDocumentContext(first);
  m_hub->GetKrDocumentManagerImpl()->CloseDocument(fresh);
}

TEST_F(TextWindow, OptionsCancelsTwiceAndRunsTheCommandTransparently)
{
  record();
  entry(contextMenu(), "Options...")->trigger();
  entry(contextMenu(), "Drafting Options...")->trigger();
  ASSERT_EQ(2u, sentChains().size());
  // Each menu entry sends one chain of three values: two cancels to leave whatever is running,
  // then the command, whose leading apostrophe asks for a transparent run.
  EXPECT_EQ((QStringList{"-5002", "-5002", "'_OPTIONS"}), sentChains()[0]);
  EXPECT_EQ((QStringList{"-5002", "-5002", "'_DRAFTINGOPTIONS"}), sentChains()[1]);
}

namespace
{
// Counts the events of one type that reach it.
class EventCounter : public QObject
{
public:
  explicit EventCounter(int type) : m_type(type) {}
  // Only counts: each event still goes on to QObject, so the usual handling is unchanged.
  bool event(QEvent* event) override
  {
    if (event->type() == m_type)
      ++m_count;
    return QObject::event(event);
  }
  int m_type;
  int m_count = 0;
};

// Installs the hooks for one test and takes them away again.
struct HooksInstalled
{
  // The hooks are shared by all command windows. Resetting them in the destructor also covers a
  // test that a failed assertion ends early.
  explicit HooksInstalled(const CKrCommandWindowHooks& hooks) { CKrCommandWindow::Hooks() = hooks; }
  ~HooksInstalled() { CKrCommandWindow::Hooks() = CKrCommandWindowHooks(); }
  // A copy would reset the hooks when it was destroyed, while the original was still in use.
  HooksInstalled(const HooksInstalled&) = delete;
  HooksInstalled& operator=(const HooksInstalled&) = delete;
};
} // namespace

TEST_F(TextWindow, GetsTheUsersShortcutsAndEveryShowTellsTheAutoUpdateManager)
{
  std::vector<QWidget*> given;
  EventCounter manager(CKrCommandWindow::kCommandWindowShownEvent);
  CKrCommandWindowHooks hooks;
  // The action is a child of the widget it is given, so it is deleted with the text window.
  hooks.createShortcuts = [&given](QWidget* widget) {
    given.push_back(widget);
    auto* action = new QAction(QStringLiteral("user shortcut"), widget);
    action->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_K));
    widget->addAction(action);
  };
  hooks.autoUpdateManager = [&manager]() -> QObject* { return &manager; };
  // SetUp has already shown the main window without these hooks, so the counts below start from
  // zero.
  const HooksInstalled installed(hooks);

  m_window->ShowSecondWindow(true);
  ASSERT_NE(nullptr, second());
  ASSERT_EQ(1u, given.size()) << "only the text window: the main window is in the main frame";
  EXPECT_EQ(second(), given.front());
  ASSERT_EQ(1, second()->actions().size());
  EXPECT_EQ(QKeySequence(Qt::CTRL + Qt::Key_K), second()->actions().front()->shortcut());
  // Posted events arrive only when the event loop runs, so the count is read after this call.
  QApplication::processEvents();
  EXPECT_EQ(1, manager.m_count) << "the event is posted, once per show";

  m_window->ShowSecondWindow(false);
  m_window->ShowSecondWindow(true);
  m_window->hide();
  m_window->show();
  QApplication::processEvents();
  // One from the first show, one from showing the text window again and one from the main window;
  // hiding adds none.
  EXPECT_EQ(3, manager.m_count) << "the text window again and the main window";
  EXPECT_EQ(1u, given.size()) << "the shortcuts are made once, with the window";

  // Without a manager nothing is posted.
  CKrCommandWindow::Hooks().autoUpdateManager = []() -> QObject* { return nullptr; };
  m_window->hide();
  m_window->show();
  QApplication::processEvents();
  EXPECT_EQ(3, manager.m_count);
}
