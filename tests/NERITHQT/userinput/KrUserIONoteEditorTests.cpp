// The note-editor prompt and its wait.
#include "DocumentPromptFixture.h"

#include <kernel/KrResultCodes.h>

#include <maker/KrNoteEditorTracker.h>

#include <kit/DbMText.h>
#include <kit/DbText.h>
#include <kit/OdError.h>

namespace
{
// Runs the note editor inside a command and feeds it events while it waits. The notes it edits are
// made on the spot and not added to a drawing.
class NoteEditorTest : public DocumentPromptTest
{
protected:
  // The typing is handed over before the command starts, because GetNoteEditor returns only when
  // the editor has ended. The window is shown just for that time. Returns the editor's result
  // code.
  int edit(OdDbEntityPtr note, const std::function<void()>& typing, std::vector<CKrTracker*>* trackers = nullptr)
  {
    whileWaiting(typing);
    int code = 0;
    window().show();
    command({}, [&]() { code = io().GetNoteEditor(note, 1, 2, L"Text: ", trackers, nullptr, false); });
    window().hide();
    return code;
  }
  static OdDbMTextPtr note(const wchar_t* contents)
  {
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setContents(contents);
    return text;
  }
};

TEST_F(NoteEditorTest, TypedTextIsAcceptedIntoTheNote)
{
  OdDbMTextPtr text = note(L"ab");
  std::vector<CKrTracker*> list;
  bool editorListed = false;
  const int code = edit(text, [&]() {
    // Checked during the wait and kept in a flag, since the list is empty again once the editor
    // returns. The size is tested before the first entry is read.
    editorListed = list.size() == 1 && list[0]->GetName() == L"CKrNoteEditorTracker";
    // The text grows from "ab" to "abc", Enter starts a new paragraph, "de" loses its last letter
    // to Backspace, and Ctrl+Enter accepts. That leaves "abc\Pd", where \P is the paragraph mark.
    key(Qt::Key_C, QStringLiteral("c"));
    key(Qt::Key_Return, QStringLiteral("\r"));
    key(Qt::Key_D, QStringLiteral("d"));
    key(Qt::Key_E, QStringLiteral("e"));
    key(Qt::Key_Backspace, QString());
    key(Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
  }, &list);
  EXPECT_EQ(code, kKrResultNormal);
  EXPECT_EQ(CKrString(text->contents()), CKrString(L"abc\\Pd"));
  EXPECT_TRUE(editorListed) << "the editor is the last tracker of the caller's list while it waits";
  EXPECT_TRUE(list.empty());
  // The interface is disabled once for the wait and enabled once after it, in that order.
  EXPECT_EQ(m_hub.disabledUI, (std::vector<bool>{true, false}));
  EXPECT_EQ(io().GetInputContextCount(), 1);
  EXPECT_FALSE(io().IsPending());
}

TEST_F(NoteEditorTest, EachWayOfEndingGivesItsCode)
{
  struct Case
  {
    const char* name;
    std::function<void()> typing;
    int code;
    const wchar_t* contents;
    const char* echo;
  };
  const Case cases[] = {
      {"Enter of a single-line text", [this]() {
         key(Qt::Key_X, QStringLiteral("x"));
         // Plain Enter ends a single-line text, while in the multi-line note above it starts a
         // paragraph.
         key(Qt::Key_Return, QStringLiteral("\r"));
       },
       kKrResultNormal, L"abx", nullptr},
      {"Escape", [this]() {
         key(Qt::Key_X, QStringLiteral("x"));
         // Cancelling drops the typed x, so the text stays "ab"; a click in the drawing keeps it.
         key(Qt::Key_Escape, QString());
       }, kKrResultCancel, L"ab",
       "*Cancel*"},
      {"a click in the drawing",
       [this]() {
         key(Qt::Key_X, QStringLiteral("x"));
         mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(150, 25));
       },
       5000, L"abx", nullptr},
  };
  for (const Case& c : cases)
  {
    // A new text for each case, so that what one case typed does not reach the next.
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(L"ab");
    const int code = edit(text, c.typing);
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(CKrString(text->textString()), CKrString(c.contents)) << c.name;
    if (c.echo)
    {
      EXPECT_TRUE(m_hub.output.contains(c.echo)) << c.name;
    }
    EXPECT_EQ(io().GetInputContextCount(), 1) << c.name;
  }
}

TEST_F(NoteEditorTest, WithoutADrawingTheEditorAcceptsAtOnce)
{
  m_document->DoDetach();
  OdDbEntityPtr text = note(L"ab");
  EXPECT_EQ(io().GetNoteEditor(text, 1, 2, L"Text: ", nullptr, nullptr, false), kKrResultNormal);
  EXPECT_EQ(io().GetInputContextCount(), 1);
  // The interface was never disabled, so the editor returned without a wait. No typing is queued
  // here, as nothing would be there to take it.
  EXPECT_TRUE(m_hub.disabledUI.empty());
}

TEST_F(NoteEditorTest, AnExitingApplicationCancelsTheEditor)
{
  m_hub.exiting = true;
  OdDbEntityPtr text = note(L"ab");
  EXPECT_EQ(io().GetNoteEditor(text, 1, 2, L"Text: ", nullptr, nullptr, false), kKrResultCancel);
  // Unlike the case without a drawing, the interface is disabled here and has to be enabled again
  // although the editor is cancelled.
  EXPECT_EQ(m_hub.disabledUI, (std::vector<bool>{true, false}));
}

// An editor that changes the window's cursor, or fails, on its first event.
class CursorEditor : public CKrNoteEditorTracker
{
public:
  CursorEditor(QWidget* window, bool fail)
    : CKrNoteEditorTracker(OdDbEntityPtr(), 0, nullptr, false, 0), m_window(window), m_fail(fail)
  {
  }
  // Other events are passed on by returning false. On a key press it either throws or sets both
  // the result and done, which ends the wait; the changed cursor is left for the loop to put back.
  bool eventFilter(QObject*, QEvent* event, bool* done, OdResBufPtr& result) override
  {
    if (event->type() != QEvent::KeyPress)
      return false;
    if (m_fail)
      throw OdError(eInvalidInput);
    m_window->setCursor(Qt::IBeamCursor);
    result = OdResBuf::newRb(OdResBuf::kRtNorm);
    *done = true;
    return true;
  }

private:
  QWidget* m_window;
  bool m_fail;
};

TEST_F(NoteEditorTest, TheWaitPutsTheWindowsCursorBackAndEndsWithAnErrorValueOnAKitError)
{
  // A window with its own cursor must get that one back; one without must end up with none, which
  // shows as the arrow.
  for (bool hadCursor : {true, false})
  {
    if (hadCursor)
      window().setCursor(Qt::PointingHandCursor);
    else
      window().unsetCursor();
    CursorEditor editor(&window(), false);
    OdResBufPtr result;
    whileWaiting([this]() { key(Qt::Key_A, QStringLiteral("a")); });
    EXPECT_EQ(io().MessageLoopEx(true, true, false, &editor, result, nullptr), kKrResultNormal);
    EXPECT_EQ(window().cursor().shape(), hadCursor ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  CursorEditor failing(&window(), true);
  OdResBufPtr result;
  whileWaiting([this]() { key(Qt::Key_A, QStringLiteral("a")); });
  // The exception thrown in the filter does not leave MessageLoopEx but becomes its result code.
  EXPECT_EQ(io().MessageLoopEx(true, true, false, &failing, result, nullptr), kKrResultError);
  // The editor lives on the stack, so it must be off the manager's list even when the wait ended
  // by an exception.
  EXPECT_TRUE(io().GetTrackers().empty());
}
} // namespace
