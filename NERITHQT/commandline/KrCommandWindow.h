// The command window: the output pane with the prompts and messages of the
// current document and, beneath it, the input line. Every text for the
// command line arrives through AddPrompt; typed text leaves through
// ProcessUIInput.
#pragma once

#include <kernel/KrMainFrame.h>
#include <kernel/KrReactors.h>
#include <kernel/KrString.h>

#include <kit/RxObject.h>

#include <QByteArray>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QWidget>

#include <functional>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

class CKrCommandLine;
class CKrDocument;
class CKrDocumentManager;
class CKrOutputContent;
class CKrOutputWindow;
class QTextDocument;
class QPlainTextEdit;

// Takes each finished line of a context, the line handed over (moved).
// Refers to a callable that outlives the call it is passed to.
class CKrLineWriter
{
public:
  template <class F, class = std::enable_if_t<!std::is_same<std::decay_t<F>, CKrLineWriter>::value>>
  CKrLineWriter(F&& write)
      : m_write(const_cast<void*>(static_cast<const void*>(&write))),
        m_call([](void* w, CKrString&& line) { (*static_cast<std::remove_reference_t<F>*>(w))(std::move(line)); })
  {
  }
  void operator()(CKrString&& line) const { m_call(m_write, std::move(line)); }

private:
  void* m_write;
  void (*m_call)(void*, CKrString&&);
};

// The state of one document in a command window: the open line and the lines
// held back while output is postponed.
class CKrCommandWindowContext
{
public:
  // The open line, shown as prefix (rich), echo text and typed input (plain),
  // suffix (rich).
  struct CKrLineData
  {
    CKrString m_userInput;
    CKrString m_echoText;
    CKrString m_prefix;
    CKrString m_suffix;
  };

  CKrLineData& GetLineData() { return m_line; }
  const CKrLineData& GetLineData() const { return m_line; }
  bool IsCarriageReturn() const { return m_carriageReturn; }
  bool& IsCarriageReturn() { return m_carriageReturn; }
  bool IsPostponed() const { return m_postponed; }
  bool& IsPostponed() { return m_postponed; }
  const std::vector<CKrString>& GetPostponedOutput() const { return m_postponedOutput; }
  std::vector<CKrString>& GetPostponedOutput() { return m_postponedOutput; }

  // One pass over the text: each line feed finishes the open line, which
  // goes to write unless it is empty; a carriage return restarts the line;
  // the unfinished rest joins the prefix, or the suffix while something is
  // typed. True when a line was written.
  bool AddText(const CKrString& text, CKrLineWriter write);
  // The text, then, on a document where no command runs, the command prompt
  // (CMDLNTEXT and ": ") when the line asks for one. True when a line was written.
  bool AddPrompt(const CKrString& text, CKrDocument* document, CKrLineWriter write);

private:
  // At a line feed: the open line and the text [rest, rest + count) as one
  // line, trailing blanks cut, go to write and the line is cleared; an empty
  // one is not written and the text joins the open line. True when written.
  bool finishLine(const wchar_t* rest, size_t count, CKrLineWriter& write);
  // Adds [text, text + count) to the prefix, or the suffix while something
  // is typed; restEndsText when the text ends there.
  void appendOpen(const wchar_t* text, size_t count, bool restEndsText);
  void clearLine();

  CKrLineData m_line;
  bool m_carriageReturn = false;
  bool m_postponed = false;
  std::vector<CKrString> m_postponedOutput;
};

// Appends the line (rich text) to the content as a paragraph of its own.
void KrAppendOutputLine(QTextDocument* content, const CKrString& line);
void KrAppendOutputLines(QTextDocument* content, const std::vector<CKrString>& lines);
// The content is laid out line by line, as the output pane needs it: a full
// content drops its first line without laying out the rest again.
void KrUsePlainLayout(QTextDocument* content);
// The text a line of rich text shows when it holds no markup and nothing the
// HTML reader would change but its entities; false otherwise.
bool KrPlainTextOfRichLine(const QString& html, QString& text);
// LASTPROMPT takes the line, cut to 32767 characters; nothing before the host
// services exist.
void KrSetLastPrompt(const CKrString& line);

// Command-line output of a document: to the main command window when there
// is one; otherwise the finished lines go straight to the document's output
// content and LASTPROMPT. Nothing without a document.
void KrWriteCommandLine(const CKrString& text, CKrDocument* document);
// The open line of a document on the command line: the main command
// window's context, or without a window the one KrWriteCommandLine keeps.
// Null without a document.
CKrCommandWindowContext* KrCommandLineContext(CKrDocument* document);
// The document's pending execution text: what is collected for it and not
// yet sent. A scratch text without a document.
CKrString& KrPendingExecutionText(CKrDocument* document);
// Makes KrWriteCommandLine the kernel's command-line output, and lets the
// command parser see, move and redraw the typed input of the command line.
void KrInstallCommandWindowOutput();

// What the user interface and the commands library give the command windows;
// each may be empty.
struct CKrCommandWindowHooks
{
  // Gives a new text window the keyboard shortcuts of the user's
  // customisation, so that they work while the text window is active.
  std::function<void(QWidget*)> createShortcuts;
  // The commands library's auto-update manager, told whenever a command
  // window shows; null when there is none.
  std::function<QObject*()> autoUpdateManager;
};

class CKrCommandWindow : public QWidget,
                         public OdStaticRxObject<CKrDocumentManagerReactor>,
                         public OdStaticRxObject<CKrEditorReactor>
{
  Q_OBJECT

public:
  // Posted to the auto-update manager whenever a command window shows.
  static constexpr int kCommandWindowShownEvent = 1269;

  explicit CKrCommandWindow(bool isTextWindow, QWidget* parent = nullptr);
  ~CKrCommandWindow() override;
  static CKrCommandWindowHooks& Hooks();
  CKrCommandWindow(const CKrCommandWindow&) = delete;
  CKrCommandWindow& operator=(const CKrCommandWindow&) = delete;

  // The main command window (the last one made that is no text window), or null.
  static CKrCommandWindow* GetMain();

  void UpdatePreferences();
  void AddPrompt(const CKrString& text, CKrDocument* document);
  void WriteToOutput(const CKrString& line, CKrDocument* document);
  void WriteToOutput(CKrString&& line, CKrDocument* document);
  void WriteToOutputImpl(const CKrString& line);
  void WriteArrayToOutputImpl(const std::vector<CKrString>& lines);
  void EnablePostponedOutput(bool on);
  void FlushPostponedTexts();
  void ArrangeCommandWindows();
  void SwitchDocumentContext(CKrDocument* document);
  // Made on first use; null without a document.
  CKrCommandWindowContext* GetContext();
  CKrCommandWindowContext* GetContext(CKrDocument* document);
  CKrDocument* GetKrDocument() const { return m_pDocument; }
  CKrCommandLine* GetCommandLine() const { return m_pInput; }
  QPlainTextEdit* GetCommandOutputWindow() const;
  CKrOutputWindow* GetOutputPane() const
  {
    FlushOutput();
    return m_pOutput;
  }
  // Adds the lines waiting for the events to the shown document.
  void FlushOutput() const;
  // The text window, or null when it does not exist.
  CKrCommandWindow* GetSecondCommandWindow() const;

  // Where the text window's geometry is kept in the profile's settings.
  struct CmdProfileNames
  {
    QString m_group;
    QString m_key;
  };
  static const CmdProfileNames s_CmdProfileNames;

  // Creates, shows or hides the text window (a top-level command window
  // sharing the output and the input line).
  void ShowSecondWindow(bool show);
  // The text window exists, is shown and has the keyboard focus.
  bool IsTextWindowVisible() const;
  // Fills the report of both windows; 5100.
  int GetInfo(CKrMainFrame::CKrCommandWindowInfo& info) const;
  // Replaces the typed input, or appends to it; a complete token is sent.
  void WriteToCommandLine(const QString& text, bool append);
  // The context menu shown last, while it exists.
  QMenu* GetLastContextMenu() const { return m_pLastContextMenu; }
  void ClearCommandWindow();
  // Typed input or echo text is pending for the document.
  bool HasLiteralInput(CKrDocument* document);
  // Sends the document's pending execution text plus text once it holds a
  // complete token.
  void ProcessUIInput(const CKrString& text);
  bool IsTextWindow() const { return m_isTextWindow; }

  // Document-manager reactor.
  void DocumentCreateStarted(CKrDocument* document) override;
  void DocumentToBeDestroyed(CKrDocument* document) override;
  void DocumentDestroyed(CKrDocument* document, const CKrString& fileName) override;
  void DocumentActivated(CKrDocument* document) override;
  // Command-stack reactor.
  void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override;
  void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override;
  void commandCancelled(OdEdCommand* command, OdEdCommandContext* context) override;
  void commandFailed(OdEdCommand* command, OdEdCommandContext* context) override;

public slots:
  void OnInputChanged();
  // The context menu of the input line and the output pane, at a position
  // of the widget that asked for it.
  void DisplayContextMenu(const QPoint& position);
  // Runs the UI definition that the sending action carries.
  void OnAcceleratorAction();
  void OnAcceleratorCommandString(const QString& text);
  void OnCopy();
  void OnCopyHistory();
  void OnPaste();
  void OnPasteToCmd();
  void OnOptions();
  void OnDSettings();
  void OnHorizontalScroll(int value);

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void showContent(CKrDocument* document);
  void stopPostponing();
  void requestRepaint(bool wholeWindow);
  // Arranges and repaints once the events run (after the line's own
  // deferred rebuild): once per burst of prompts.
  void arrangeSoon(bool wholeWindow);
  // The pane's cursor to the end of its content and its scroll bar to the bottom.
  void scrollToEnd();
  // A line of the shown document: LASTPROMPT, then the pane's queue, which
  // takes the line itself.
  void writeShownLine(CKrString&& line);
  // Scrolls once the events run, once for a burst of lines.
  void scrollSoon();
  // The pane's content when it queues its lines, else null.
  CKrOutputContent* shownQueue();
  // The lines to the shown content: its queue, or the text itself.
  void appendToPane(const std::vector<CKrString>& lines);
  static QByteArray ReadTextWindowGeometry();
  static void WriteTextWindowGeometry(const QByteArray& geometry);
  // The main command window keeps the text window's geometry.
  void keepTextWindowGeometry();

  CKrCommandLine* m_pInput = nullptr;
  CKrOutputWindow* m_pOutput = nullptr;
  WId m_textWindowId = 0;
  bool m_isTextWindow = false;
  QByteArray m_textWindowGeometry;
  std::map<CKrDocument*, CKrCommandWindowContext> m_contexts;
  // The context asked for last, until its document goes.
  CKrDocument* m_lastContextDocument = nullptr;
  CKrCommandWindowContext* m_lastContext = nullptr;
  // The pane's content as a queue, found again when the pane shows another.
  QPointer<QTextDocument> m_castDocument;
  CKrOutputContent* m_castContent = nullptr;
  int m_arrangedLineHeight = 0;
  CKrDocument* m_pDocument = nullptr;
  // Shown while no document is current.
  QTextDocument* m_pEmptyContent = nullptr;
  // The document manager the window listens to.
  CKrDocumentManager* m_pManager = nullptr;
  bool m_editorReactor = false;
  bool m_scrollPending = false;
  bool m_arrangePending = false;
  bool m_repaintWholePending = false;
  QPointer<QMenu> m_pLastContextMenu;
  // The application's thread, where the window was made.
  Qt::HANDLE m_threadId = QThread::currentThreadId();
};
