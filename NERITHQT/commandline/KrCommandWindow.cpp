// The command window, its per-document contexts and the way command-line
// output reaches a document without a window.
#include "commandline/KrCommandWindow.h"

#include "commandline/KrCommandLine.h"
#include "commandline/KrCommandParser.h"
#include "commandline/KrOptionToolBar.h"
#include "commandline/KrOutputWindow.h"
#include "documents/KrDocumentImpl.h"
#include "documents/KrOutputContent.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrCommandLineOutput.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <kit/EdCommand.h>
#include <kit/Editor.h>
#include <kit/OdError.h>

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <set>
#include <utility>

namespace
{
// Set by the constructor of a window that is not the text window and cleared by its destructor.
// While it is null, contexts come from windowlessContexts() and finished lines go straight to a
// document's output content.
CKrCommandWindow* s_pMainWindow = nullptr;

CKrHostAppServices* hostServices()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

// A null document or one without a command context counts as quiescent, so AddPrompt gives it the
// idle prompt too.
bool isQuiescent(CKrDocument* document)
{
  CKrCommandContext* context = document ? document->GetKrCommandContext() : nullptr;
  return !context || context->IsQuiescent();
}

// "\n" + CMDLNTEXT + ": ", "Command" while the variable is empty (a bare
// colon says nothing); the variable's text is the user's, so it is escaped.
CKrString quiescentPromptText()
{
  CKrString name;
  if (CKrHostAppServices* host = hostServices())
    name = CKrString(host->getCMDLNTEXT());
  if (name.isEmpty())
    name = CKrString(L"Command");
  name.EncodeHTML();
  return CKrString(L"\n") + name + L": ";
}

// The contexts of the documents while no main command window exists; each
// goes with its document's output content.
std::map<CKrDocument*, CKrCommandWindowContext>& windowlessContexts()
{
  // A std::map keeps its elements in place when others are added or erased, so the pointers that
  // windowlessContext() hands out hold until that document's own entry goes.
  static std::map<CKrDocument*, CKrCommandWindowContext> contexts;
  return contexts;
}

CKrCommandWindowContext* windowlessContext(CKrDocument* document)
{
  auto& contexts = windowlessContexts();
  auto it = contexts.find(document);
  if (it != contexts.end())
    return &it->second;
  it = contexts.emplace(document, CKrCommandWindowContext()).first;
  // Connected once, when the entry is made. The lambda uses the document pointer as a map key and
  // does not read through it, so it may run while the document itself is being torn down.
  if (QTextDocument* content = document->GetOutputContent())
    QObject::connect(content, &QObject::destroyed, [document]() { windowlessContexts().erase(document); });
  return &it->second;
}

// Upper case with a leading "_", the form underscoredGlobalName() returns; a name entered in
// another form would never match in commandWillStart().
const std::set<CKrString>& postponingCommands()
{
  static const std::set<CKrString> names = {L"_CHECK", L"_ROPEN", L"_REPLACERECOVER", L"_DOCINIT"};
  return names;
}

// A token is complete when a terminator ends it: cut with and without the
// terminator, the two differ.
bool holdsCompleteToken(const CKrString& text, const CKrSystemServices::CKrExpressionParserData& data)
{
  // ExtractToken works on copies, so the caller's text stays whole for sending or for a later try.
  CKrString withTerminator = text, withoutTerminator = text;
  const CKrString full = CKrExpressionParser::ExtractToken(withTerminator, data.m_bIgnoreWhiteSpace, true,
                                                           data.m_bIgnoreDoubleQuotes, true, data.m_bIgnoreLISP);
  const CKrString bare = CKrExpressionParser::ExtractToken(withoutTerminator, data.m_bIgnoreWhiteSpace, false,
                                                           data.m_bIgnoreDoubleQuotes, true, data.m_bIgnoreLISP);
  // If a blank ends the token, "LINE " gives 5 characters with the terminator and 4 without, so it
  // is complete. "LIN" gives 3 both times and goes on waiting. Empty text is never complete.
  return !full.isEmpty() && full.getLength() > bare.getLength();
}

// Holds the waiting text of documents that are not a CKrDocumentImpl; the others keep it
// themselves, see KrPendingExecutionText().
std::map<CKrDocument*, CKrString>& pendingTexts()
{
  static std::map<CKrDocument*, CKrString> texts;
  return texts;
}

// The global name as the command stack files it, with the leading "_".
CKrString underscoredGlobalName(OdEdCommand* command)
{
  // Both "check" and "_Check" become "_CHECK", so the lookup depends neither on case nor on
  // whether the command was registered with the underscore.
  CKrString name(command->globalName());
  name.makeUpper();
  if (name.getAt(0) != L'_')
    name = CKrString(L"_") + name;
  return name;
}
}

// ---------------------------------------------------------------------------
// Context

bool CKrCommandWindowContext::AddText(const CKrString& text, CKrLineWriter write)
{
  // Cuts the text at line feeds and carriage returns. "ab\ncd" hands "ab" to the writer and leaves
  // "cd" in the open line, where the next call goes on. The result tells whether at least one line
  // was written, which the window uses to choose how much to repaint.
  bool written = false;
  bool afterLineFeed = false;
  const wchar_t* s = text.c_str();
  const wchar_t* const end = s + text.getLength();
  while (s != end)
  {
    const wchar_t c = *s;
    if (c == L'\n' || c == L'\r')
    {
      // A carriage return is only noted here, and a line feed finishes the open line unless it
      // directly follows another one. A run of line feeds therefore ends one line and writes no
      // blank ones.
      ++s;
      if (c == L'\r')
        m_carriageReturn = true;
      else if (!afterLineFeed)
        written = finishLine(nullptr, 0, write) || written;
      afterLineFeed = c == L'\n';
      continue;
    }
    afterLineFeed = false;
    // The noted return takes effect when new text arrives: "12%\r13%" leaves just "13%". With
    // "ab\r\n" the line feed comes first, finishLine() drops the note and "ab" is written. The
    // note is a member, so it also works across two calls.
    if (m_carriageReturn)
      clearLine();
    m_carriageReturn = false;
    // The text up to the next line feed or carriage return goes in at once;
    // before a line feed it goes straight into the finished line.
    const wchar_t* stop = s;
    // A null character inside the stretch rules out the shortcut in appendOpen(), which reads up
    // to the terminator and would lose what follows the null. Such a stretch is copied by its
    // length instead.
    bool holdsNull = false;
    for (; stop != end && *stop != L'\n' && *stop != L'\r'; ++stop)
      holdsNull = holdsNull || *stop == L'\0';
    const bool restEndsText = stop == end && !holdsNull;
    if (stop != end && *stop == L'\n')
    {
      written = finishLine(s, size_t(stop - s), write) || written;
      afterLineFeed = true;
      ++stop;
    }
    else
      appendOpen(s, size_t(stop - s), restEndsText);
    s = stop;
  }
  return written;
}

void CKrCommandWindowContext::clearLine()
{
  // On this string type empty() clears the text, and isEmpty() is the question.
  m_line.m_prefix.empty();
  m_line.m_echoText.empty();
  m_line.m_userInput.empty();
  m_line.m_suffix.empty();
}

void CKrCommandWindowContext::appendOpen(const wchar_t* text, size_t count, bool restEndsText)
{
  if (count == 0)
    return;
  // Output that arrives before anything is typed extends the prefix; once there is typed or echoed
  // text it goes to the suffix. Joined as prefix, echo, input, suffix, the parts keep the order in
  // which they appeared.
  CKrString& part = m_line.m_userInput.isEmpty() && m_line.m_echoText.isEmpty() ? m_line.m_prefix : m_line.m_suffix;
  // The rest of the text ends with its terminator: no copy of its own.
  if (restEndsText)
    part += text;
  else
    part += CKrString(text, int(count));
}

bool CKrCommandWindowContext::finishLine(const wchar_t* rest, size_t count, CKrLineWriter& write)
{
  CKrLineData& line = m_line;
  // Dropped even when nothing is written below, so a return before a line feed never wipes the
  // text of the next line.
  m_carriageReturn = false;
  // A line feed on an empty line (the usual start of a prompt) ends nothing.
  if (count == 0 && line.m_prefix.isEmpty() && line.m_echoText.isEmpty() && line.m_userInput.isEmpty() &&
      line.m_suffix.isEmpty())
    return false;
  // The finished line is read as HTML later on. What the user typed must show literally, so a
  // typed "<" is escaped, while prefix, suffix and the rest passed in may carry markup and stay as
  // they are.
  for (CKrString* typed : {&line.m_echoText, &line.m_userInput})
    if (!typed->isEmpty())
      typed->EncodeHTML();
  std::wstring finished;
  finished.reserve(line.m_prefix.str().size() + line.m_echoText.str().size() + line.m_userInput.str().size() +
                   line.m_suffix.str().size() + count);
  for (const CKrString* part : {&line.m_prefix, &line.m_echoText, &line.m_userInput, &line.m_suffix})
    if (!part->isEmpty())
      finished += part->str();
  if (count > 0)
    finished.append(rest, count);
  // For "ab  " the last other character is at 1, so the text is cut at 2. For blanks alone the
  // search gives npos, and npos + 1 wraps to 0, which empties the string.
  finished.erase(finished.find_last_not_of(L' ') + 1);
  // A line of blanks alone is not written. Its blanks stay in the open line, with the rest added
  // behind them, and the text that comes next continues there.
  if (finished.empty())
  {
    appendOpen(rest, count, false);
    return false;
  }
  write(CKrString(std::move(finished)));
  clearLine();
  return true;
}

bool CKrCommandWindowContext::AddPrompt(const CKrString& text, CKrDocument* document, CKrLineWriter write)
{
  bool written = AddText(text, write);
  if (isQuiescent(document))
  {
    // "Done" sent to an idle document first lands in the prefix; the prompt text starts with a
    // line feed, which writes "Done" and then opens "Command: ". An empty text on a line that
    // already shows the prompt adds no second one, and neither does output that arrives behind
    // typed input.
    const bool nothingTyped = m_line.m_userInput.isEmpty() && m_line.m_echoText.isEmpty();
    if (m_line.m_prefix.isEmpty() || (!text.isEmpty() && nothingTyped))
      written = AddText(quiescentPromptText(), write) || written;
  }
  return written;
}

// ---------------------------------------------------------------------------
// Output without a window

void KrAppendOutputLine(QTextDocument* content, const CKrString& line)
{
  KrAppendOutputLines(content, std::vector<CKrString>{line});
}

void KrUsePlainLayout(QTextDocument* content)
{
  // QPlainTextEdit takes a document only if it has this kind of layout, so this must run before
  // setDocument(). A document that has one already keeps it, which saves laying all its lines out
  // again. The document owns the new layout.
  if (content && !qobject_cast<QPlainTextDocumentLayout*>(content->documentLayout()))
    content->setDocumentLayout(new QPlainTextDocumentLayout(content));
}

bool KrPlainTextOfRichLine(const QString& html, QString& text)
{
  // The caller passes the same buffer for line after line. When the result is false it holds just
  // the part read so far and must not be used.
  text.clear();
  text.reserve(html.size());
  const int size = html.size();
  for (int i = 0; i < size; ++i)
  {
    const QChar c = html.at(i);
    // Any tag sends the whole line to the HTML reader; there is no partly plain result. "a &lt; b"
    // becomes "a < b" here, while "<b>a</b>" returns false.
    if (c == QLatin1Char('<'))
      return false;
    if (c == QLatin1Char(' '))
    {
      // The reader folds blanks at the ends and runs of them.
      if (i == 0 || i + 1 == size || html.at(i + 1) == QLatin1Char(' '))
        return false;
      text += c;
      continue;
    }
    // Tabs, control characters, other kinds of space and characters made of two units are left to
    // the HTML reader, so that this shortcut need not copy its treatment of them.
    if (c.unicode() < 0x20 || c.isSpace() || c.isSurrogate())
      return false;
    if (c != QLatin1Char('&'))
    {
      text += c;
      continue;
    }
    static const struct
    {
      const char* name;
      ushort code;
    } entities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&nbsp;", 0xA0}};
    bool known = false;
    for (const auto& entity : entities)
    {
      const QLatin1String name(entity.name);
      if (html.midRef(i, name.size()) == name)
      {
        text += QChar(entity.code);
        // The loop's own ++i steps over the last character of the entity. For "a &lt; b" the
        // entity starts at 2, i becomes 5 here and the loop goes on at 6.
        i += name.size() - 1;
        known = true;
        break;
      }
    }
    // An entity outside the table, or a bare "&", is left to the HTML reader.
    if (!known)
      return false;
  }
  return true;
}

void KrAppendOutputLines(QTextDocument* content, const std::vector<CKrString>& lines)
{
  if (!content || lines.empty())
    return;
  // The oldest lines beyond the document's limit go first, all at once
  // (left to the document, each line would cut one and lay out the new first).
  // They go in an edit of their own: one edit from the first line to the
  // last would have the layout walk every line of the pane for each line added.
  const int limit = content->maximumBlockCount();
  // An empty document still has one block, and the first line fills it instead of adding another.
  const int added = int(lines.size()) - (content->isEmpty() ? 1 : 0);
  // With a limit of 400, 399 blocks present and 3 new lines, 2 old blocks must go. A limit of 0
  // means no limit, so nothing is cut.
  const int excess = limit > 0 ? content->blockCount() + added - limit : 0;
  if (excess > 0)
  {
    QTextCursor trim(content);
    trim.beginEditBlock();
    // The number is clamped so that the lookup finds a block even if more blocks must go than
    // there are; its position is used only when some blocks remain.
    const QTextBlock keep = content->findBlockByNumber(std::min(excess, content->blockCount() - 1));
    trim.setPosition(0);
    // Cutting up to the start of the first block that stays removes the older blocks with their
    // separators. If none may stay, the selection runs to the last valid position, which leaves
    // one empty block for the first new line.
    trim.setPosition(excess < content->blockCount() ? keep.position() : content->characterCount() - 1,
                     QTextCursor::KeepAnchor);
    trim.removeSelectedText();
    trim.endEditBlock();
  }
  QTextCursor cursor(content);
  cursor.beginEditBlock();
  // Placed by position: moving to the end lays the last paragraph out.
  cursor.setPosition(std::max(0, content->characterCount() - 1));
  QString plain;
  for (const CKrString& line : lines)
  {
    // The first line goes into the empty first paragraph.
    if (!content->isEmpty())
      cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    // Lines without markup skip the HTML reader; the result is the same.
    // A very long line shows its start only: the pane lays its lines out
    // again on every resize and scroll.
    const int kMaxShown = 4000;
    const QString html = line.toQString();
    const bool isPlain = KrPlainTextOfRichLine(html, plain);
    if (isPlain || html.size() > kMaxShown)
    {
      // A long line with markup is turned into plain text before it is cut, so the cut cannot fall
      // inside a tag or an entity. It loses its colours and styles that way.
      if (!isPlain)
        plain = QTextDocumentFragment::fromHtml(html).toPlainText();
      if (plain.size() > kMaxShown)
        plain = plain.left(kMaxShown) + QChar(0x2026);
      // The empty format is given outright; otherwise the text would take on the formatting that
      // an HTML line before it left at the cursor.
      cursor.insertText(plain, QTextCharFormat());
    }
    else
      cursor.insertHtml(html);
  }
  cursor.endEditBlock();
}

void KrSetLastPrompt(const CKrString& line)
{
  CKrHostAppServices* host = hostServices();
  if (!host)
    return;
  const int kMaxLength = 32767;
  try
  {
    // A line of 40000 characters is stored as its first 32767.
    host->setLASTPROMPT(line.getLength() >= kMaxLength ? line.left(kMaxLength).toOdString() : line.toOdString());
  }
  catch (const OdError&)
  {
    // The variable is output only; a refusal leaves the old text.
  }
}

CKrCommandWindowContext* KrCommandLineContext(CKrDocument* document)
{
  if (!document)
    return nullptr;
  // The window keeps its own contexts, so a document's context is a different object once a main
  // window exists. Ask here each time instead of keeping the pointer.
  if (CKrCommandWindow* window = CKrCommandWindow::GetMain())
    return window->GetContext(document);
  return windowlessContext(document);
}

void KrWriteCommandLine(const CKrString& text, CKrDocument* document)
{
  if (!document)
    return;
  if (CKrCommandWindow* window = CKrCommandWindow::GetMain())
  {
    window->AddPrompt(text, document);
    return;
  }
  // The callback runs for each line the text finishes; text without a line feed stays open in the
  // context and is not shown in the content yet.
  windowlessContext(document)->AddPrompt(text, document, [document](const CKrString& line) {
    KrAppendOutputLine(document->GetOutputContent(), line);
    // Lines of a document in the background reach its content but leave the last prompt alone.
    // With no active document, any document may set it.
    CKrDocument* active = ACTIVE_DOCUMENT();
    if (!active || active == document)
      KrSetLastPrompt(line);
  });
}

CKrString& KrPendingExecutionText(CKrDocument* document)
{
  static CKrString none;
  if (!document)
  {
    // Callers get a reference they may write to. The shared string is emptied on each call, so
    // text left for "no document" does not turn up in a later call.
    none.empty();
    return none;
  }
  if (CKrDocumentImpl* impl = dynamic_cast<CKrDocumentImpl*>(document))
    return impl->GetExecutionString();
  // Creates an empty entry on first use, so the caller always has a string to add to or clear.
  return pendingTexts()[document];
}

void KrInstallCommandWindowOutput()
{
  SetKrCommandLineOutput(&KrWriteCommandLine);
  // The hooks look the main window up when they run and hold no pointer to it. They stay usable
  // after the window has gone and work for the next one.
  CKrCommandParserHooks& hooks = CKrCommandParser::Hooks();
  hooks.hasLiteralInput = [](CKrDocument* document) {
    CKrCommandWindow* window = CKrCommandWindow::GetMain();
    return window && window->HasLiteralInput(document);
  };
  hooks.flushInputToken = [](CKrDocument* document) {
    CKrCommandWindowContext* context = KrCommandLineContext(document);
    if (!context)
      return;
    // Added to the echo first and emptied afterwards, so what was typed stays on the line in front
    // of later output. This also works on the context of a document without a window.
    CKrCommandWindowContext::CKrLineData& line = context->GetLineData();
    line.m_echoText += line.m_userInput;
    line.m_userInput.empty();
    // The line must not read the moved text as typed input again.
    CKrCommandWindow* window = CKrCommandWindow::GetMain();
    if (window && window->GetKrDocument() == document)
      window->GetCommandLine()->UpdateCommandLine(true);
  };
  hooks.updateCommandLine = []() {
    if (CKrCommandWindow* window = CKrCommandWindow::GetMain())
      window->GetCommandLine()->UpdateCommandLine(true);
  };
}

// ---------------------------------------------------------------------------
// Window

CKrCommandWindow* CKrCommandWindow::GetMain() { return s_pMainWindow; }

CKrCommandWindowHooks& CKrCommandWindow::Hooks()
{
  // One set of hooks serves the main window and the text window alike.
  static CKrCommandWindowHooks hooks;
  return hooks;
}

CKrCommandWindow::CKrCommandWindow(bool isTextWindow, QWidget* parent) : QWidget(parent), m_isTextWindow(isTextWindow)
{
  resize(607, 335);
  setMinimumSize(320, 70);
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("CKrCommandWindow"));
  setWindowTitle(QCoreApplication::translate("CKrCommandWindow", "Command Window"));

  // Shown whenever there is no document to show. The window owns it, so the pane can fall back to
  // it at any time, up to the end of the destructor.
  m_pEmptyContent = new QTextDocument(this);
  KrUsePlainLayout(m_pEmptyContent);

  m_pOutput = new CKrOutputWindow(this);
  m_pOutput->setObjectName(QStringLiteral("output"));
  m_pOutput->setReadOnly(true);
  m_pOutput->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_pOutput->setUndoRedoEnabled(false);
  m_pOutput->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_pOutput->setAcceptDrops(false);
  m_pOutput->setFocusPolicy(Qt::ClickFocus);
  m_pOutput->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  m_pOutput->setDocument(m_pEmptyContent);

  m_pInput = new CKrCommandLine(this);
  m_pInput->setObjectName(QStringLiteral("input"));
  m_pInput->setFrameShape(QFrame::NoFrame);
  m_pInput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_pInput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_pInput->setUndoRedoEnabled(false);
  m_pInput->setAcceptRichText(false);
  m_pInput->setAcceptDrops(false);
  m_pInput->SetSecondWindow(isTextWindow);
  m_pOutput->SetCommandLine(m_pInput);

  m_pOutput->setContextMenuPolicy(Qt::CustomContextMenu);
  m_pInput->setContextMenuPolicy(Qt::CustomContextMenu);
  // Fires for changes made by the program as well as for typing, so OnInputChanged() also runs
  // when the line is rebuilt.
  connect(m_pInput->document(), &QTextDocument::contentsChanged, this, &CKrCommandWindow::OnInputChanged);
  connect(m_pOutput, &QWidget::customContextMenuRequested, this, &CKrCommandWindow::DisplayContextMenu);
  connect(m_pInput, &QWidget::customContextMenuRequested, this, &CKrCommandWindow::DisplayContextMenu);
  // F2 opens and closes the text window from either part of the window.
  m_pInput->installEventFilter(this);
  m_pOutput->installEventFilter(this);

  // Only the main window listens to the document manager and the editor. The text window gets its
  // document and its lines from the main window, so registering it too would handle each event
  // twice.
  if (isTextWindow)
  {
    setFocusProxy(m_pInput);
    if (Hooks().createShortcuts)
      Hooks().createShortcuts(this);
  }
  else
  {
    s_pMainWindow = this;
    CKrSystemServices* hub = GetKrSystemServices();
    m_pManager = hub ? hub->GetKrDocumentManager() : nullptr;
    if (m_pManager)
      m_pManager->AddReactor(static_cast<CKrDocumentManagerReactor*>(this));
    if (OdEditorPtr editor = odedEditor())
    {
      // The destructor goes through the same two casts, because the reactor must be removed under
      // the very pointer it was added with.
      editor->addReactor(static_cast<OdEditorReactor*>(static_cast<CKrEditorReactor*>(this)));
      // Noted because there may be no editor at this point; the destructor then has nothing to
      // remove.
      m_editorReactor = true;
    }
    KrInstallCommandWindowOutput();
    m_textWindowGeometry = ReadTextWindowGeometry();
  }

  // Closing this window does not count as closing the last window of the application.
  setAttribute(Qt::WA_QuitOnClose, false);
  // Stays disabled until SwitchDocumentContext() brings a document.
  setEnabled(false);
  UpdatePreferences();
  m_arrangedLineHeight = 0;
  m_pDocument = nullptr;
}

CKrCommandWindow::~CKrCommandWindow()
{
  if (!m_isTextWindow)
  {
    if (m_pManager)
      m_pManager->RemoveReactor(static_cast<CKrDocumentManagerReactor*>(this));
    if (m_editorReactor)
      if (OdEditorPtr editor = odedEditor())
        editor->removeReactor(static_cast<OdEditorReactor*>(static_cast<CKrEditorReactor*>(this)));
    // Hiding and destroying the text window keep its geometry current.
    if (CKrCommandWindow* second = GetSecondCommandWindow())
    {
      // Hiding and deleting the text window both call keepTextWindowGeometry(), which finds its
      // way through GetMain() and the stored window id. Both must therefore still be set here;
      // they are cleared below, after the geometry has come back and been written.
      second->hide();
      delete second;
    }
    m_textWindowId = 0;
    if (!m_textWindowGeometry.isEmpty())
      WriteTextWindowGeometry(m_textWindowGeometry);
    // Cleared only if it still points here, so that another main window created meanwhile stays
    // registered.
    if (s_pMainWindow == this)
      s_pMainWindow = nullptr;
  }
  else
  {
    keepTextWindowGeometry();
  }
  // The pane must not keep a document's content it does not own.
  m_pOutput->setDocument(m_pEmptyContent);
}

void CKrCommandWindow::UpdatePreferences()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  CKrPreferencesDisplay* display = preferences ? preferences->Display() : nullptr;
  if (!display)
    return;
  // Red sits in the lowest byte, then green, then blue: 0x0000FF is pure red and 0xFF8000 gives
  // red 0, green 128, blue 255.
  auto colorOf = [](unsigned int packed) {
    return QColor(int(packed & 0xFF), int((packed >> 8) & 0xFF), int((packed >> 16) & 0xFF));
  };
  const QColor background = colorOf(display->GetTextWinBackgrndColor());
  const QColor text = colorOf(display->GetTextWinTextColor());
  QFont font(display->GetTextFont().toQString(), display->GetTextFontSize(), 50, false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  // The selectors name the object names given in the constructor; renaming either widget there
  // would leave it without its colours.
  const QString style = QStringLiteral("QWidget#output { color: %1; background-color: %2; } "
                                       "QWidget#input { color: %1; background-color: %2; }")
                            .arg(text.name(), background.name());
  auto apply = [&](CKrCommandWindow* window) {
    window->setStyleSheet(style);
    window->setFont(font);
    window->m_pInput->setFont(font);
    window->m_pOutput->setFont(font);
  };
  apply(this);
  if (CKrCommandWindow* second = GetSecondCommandWindow())
    apply(second);
}

CKrCommandWindow* CKrCommandWindow::GetSecondCommandWindow() const
{
  if (!m_textWindowId)
    return nullptr;
  // Looked up by id on each call, so a text window that has been destroyed gives null instead of a
  // dangling pointer.
  return qobject_cast<CKrCommandWindow*>(QWidget::find(m_textWindowId));
}

CKrCommandWindowContext* CKrCommandWindow::GetContext() { return GetContext(m_pDocument); }

CKrCommandWindowContext* CKrCommandWindow::GetContext(CKrDocument* document)
{
  if (!document)
    return nullptr;
  // Asked for several times per prompt, nearly always for the same document.
  if (document != m_lastContextDocument)
  {
    // The first request creates the context, so the result is never null for a real document. Map
    // elements do not move when others are added, so the remembered pointer holds until
    // DocumentDestroyed() erases the entry and resets it.
    m_lastContext = &m_contexts[document];
    m_lastContextDocument = document;
  }
  return m_lastContext;
}

CKrOutputContent* CKrCommandWindow::shownQueue()
{
  QTextDocument* shown = m_pOutput->document();
  // The cast is repeated only when the pane shows another document than last time, since this is
  // asked for each written line. The result is null for a content that has no queue, such as the
  // empty one.
  if (shown != m_castDocument.data())
  {
    m_castDocument = shown;
    m_castContent = dynamic_cast<CKrOutputContent*>(shown);
  }
  return m_castContent;
}

bool CKrCommandWindow::HasLiteralInput(CKrDocument* document)
{
  CKrCommandWindowContext* context = GetContext(document);
  if (!context)
    return false;
  const CKrCommandWindowContext::CKrLineData& line = context->GetLineData();
  // Echoed text counts as well, so the answer stays true after the flush hook has moved typed
  // input behind the echo.
  return !line.m_userInput.isEmpty() || !line.m_echoText.isEmpty();
}

void CKrCommandWindow::AddPrompt(const CKrString& text, CKrDocument* document)
{
  if (!document)
    return;
  // Text from a thread other than the window's is dropped here, because widgets and contexts may
  // be touched only from the window's own thread.
  if (QThread::currentThreadId() != m_threadId)
    return;
  CKrCommandWindowContext* context = GetContext(document);
  const int heightBefore = m_pInput->height();
  // Finished lines reach WriteToOutput() while the text is still being cut; the open rest is shown
  // by UpdateCommandLine() below.
  const bool written = context->AddPrompt(
      text, document, [this, document](CKrString&& line) { WriteToOutput(std::move(line), document); });
  // For a document that is not shown, its context and content are now up to date, and they appear
  // when SwitchDocumentContext() brings it up.
  if (document != m_pDocument)
    return;
  // The option buttons follow the prompt that now waits.
  if (!m_isTextWindow)
    if (CKrOptionToolBar* options = CKrOptionToolBar::GetCurrent())
      options->UpdateSoon();
  m_pInput->UpdateCommandLine(true);
  // While output is postponed nothing is arranged; FlushPostponedTexts() does that later.
  if (context->IsPostponed())
    return;
  // A line that waits for its rebuild keeps its height until then.
  if (m_pInput->IsRebuildDue())
  {
    arrangeSoon(written);
    return;
  }
  ArrangeCommandWindows();
  requestRepaint(written || m_pInput->height() != heightBefore);
}

void CKrCommandWindow::arrangeSoon(bool wholeWindow)
{
  // Requests are combined, so one for the whole window is not lost when a later one needs just the
  // input line.
  m_repaintWholePending = m_repaintWholePending || wholeWindow;
  if (m_arrangePending)
    return;
  m_arrangePending = true;
  QTimer::singleShot(0, this, [this]() {
    // Reset before the work, so that a request made while arranging starts a new timer.
    m_arrangePending = false;
    const int heightBefore = m_pInput->height();
    ArrangeCommandWindows();
    // The exchange stands first in the condition so that it always runs; behind the height test it
    // could be skipped and the mark would stay set for the next time.
    requestRepaint(std::exchange(m_repaintWholePending, false) || m_pInput->height() != heightBefore);
  });
}

void CKrCommandWindow::requestRepaint(bool wholeWindow)
{
  if (wholeWindow)
    update();
  else
    m_pInput->viewport()->update();
}

void CKrCommandWindow::WriteToOutput(const CKrString& line, CKrDocument* document)
{
  WriteToOutput(CKrString(line), document);
}

void CKrCommandWindow::WriteToOutput(CKrString&& line, CKrDocument* document)
{
  if (!document || line.isEmpty())
    return;
  CKrCommandWindowContext* context = GetContext(document);
  if (context->IsPostponed())
  {
    context->GetPostponedOutput().push_back(std::move(line));
    // The repaint leads to paintEvent(), which writes the kept lines, so a long command still
    // shows progress before it ends.
    update();
    return;
  }
  if (document != m_pDocument)
  {
    KrAppendOutputLine(document->GetOutputContent(), line);
    return;
  }
  if (CKrCommandWindow* second = GetSecondCommandWindow())
  {
    // Both panes show the same content, so the line is added once, by this window. The text
    // window's call only sets the last prompt and scrolls. This call comes first because the next
    // one moves the line away.
    WriteToOutputImpl(line);
    second->WriteToOutput(std::move(line), document);
    return;
  }
  writeShownLine(std::move(line));
}

void CKrCommandWindow::writeShownLine(CKrString&& line)
{
  KrSetLastPrompt(line);
  if (!m_isTextWindow)
  {
    CKrOutputContent* content = shownQueue();
    // The queue takes the line as it is; the pane sees it when the events run.
    if (content && content->Takes(&KrAppendOutputLines))
      content->Queue(std::move(line), &KrAppendOutputLines);
    else
      appendToPane({std::move(line)});
  }
  scrollSoon();
}

void CKrCommandWindow::WriteToOutputImpl(const CKrString& line)
{
  WriteArrayToOutputImpl(std::vector<CKrString>{line});
}

void CKrCommandWindow::WriteArrayToOutputImpl(const std::vector<CKrString>& lines)
{
  CKrCommandWindowContext* context = GetContext();
  if (!context || lines.empty())
    return;
  // Of several lines, the last one becomes the last prompt. FlushPostponedTexts() switches
  // postponing off before it calls here, so kept lines set it as well.
  if (!context->IsPostponed())
    KrSetLastPrompt(lines.back());
  if (!m_isTextWindow)
    appendToPane(lines);
  scrollSoon();
}

void CKrCommandWindow::appendToPane(const std::vector<CKrString>& lines)
{
  // Each change of a scroll bar's range queues an event for the pane; a
  // script that writes thousands of lines before the events run would pile
  // them up. The bars stay quiet here and report their range once, when
  // the pane scrolls.
  const QSignalBlocker vertical(m_pOutput->verticalScrollBar());
  const QSignalBlocker horizontal(m_pOutput->horizontalScrollBar());
  // The panes hear of the new size once, too: each report makes them lay
  // out the lines at the bottom again.
  const QSignalBlocker layout(m_pOutput->document()->documentLayout());
  // A document's lines wait until the events run: one edit for a burst
  // of prompts and echoes instead of one per line.
  if (auto* content = dynamic_cast<CKrOutputContent*>(m_pOutput->document()))
    content->Queue(lines, &KrAppendOutputLines);
  else
    KrAppendOutputLines(m_pOutput->document(), lines);
}

void CKrCommandWindow::scrollSoon()
{
  // Many lines in a row scroll the pane once, when the events run next.
  if (!m_scrollPending)
  {
    m_scrollPending = true;
    QTimer::singleShot(0, this, [this]() {
      // Reset before the flush, so lines written during this pass get a pass of their own.
      m_scrollPending = false;
      FlushOutput();
      if (QAbstractTextDocumentLayout* layout = m_pOutput->document()->documentLayout())
      {
        // The layout and scroll bar signals were blocked while lines were added, so they are sent
        // by hand here, after the flush. Without them the pane would go on with its old size and
        // could not scroll to the new lines.
        emit layout->documentSizeChanged(layout->documentSize());
        emit layout->update(QRectF(0., 0., 1e9, 1e9));
      }
      for (QScrollBar* bar : {m_pOutput->verticalScrollBar(), m_pOutput->horizontalScrollBar()})
        if (bar)
          emit bar->rangeChanged(bar->minimum(), bar->maximum());
      scrollToEnd();
    });
  }
}

void CKrCommandWindow::FlushOutput() const
{
  if (!m_pOutput)
    return;
  // Lines may still wait in the content's queue, so whoever reads or scrolls the pane flushes
  // first, as GetCommandOutputWindow() and scrollToEnd() do. A content without a queue has nothing
  // waiting.
  if (auto* content = dynamic_cast<CKrOutputContent*>(m_pOutput->document()))
  {
    const QSignalBlocker vertical(m_pOutput->verticalScrollBar());
    const QSignalBlocker horizontal(m_pOutput->horizontalScrollBar());
    content->Flush();
  }
}

void CKrCommandWindow::scrollToEnd()
{
  FlushOutput();
  // Setting the cursor would drop a selection, so the text window is moved by its scroll bar
  // alone.
  if (!m_isTextWindow)
  {
    QTextCursor end(m_pOutput->document());
    end.movePosition(QTextCursor::End);
    m_pOutput->setTextCursor(end);
    m_pOutput->ensureCursorVisible();
  }
  if (QScrollBar* bar = m_pOutput->verticalScrollBar())
    if (bar->isVisible())
      bar->setValue(bar->maximum());
  // The text window shows the start of its lines.
  if (m_isTextWindow)
    if (QScrollBar* bar = m_pOutput->horizontalScrollBar())
      bar->setValue(bar->minimum());
}

void CKrCommandWindow::EnablePostponedOutput(bool on)
{
  CKrCommandWindowContext* context = GetContext();
  if (!context)
    return;
  context->IsPostponed() = on;
  if (!on)
    FlushPostponedTexts();
}

void CKrCommandWindow::FlushPostponedTexts()
{
  CKrCommandWindowContext* context = GetContext();
  if (!context)
    return;
  // The flag is off while the lines are written and then put back. When called from paintEvent() a
  // running command goes on postponing; EnablePostponedOutput(false) has already cleared it, so
  // there it stays off.
  const bool postponed = context->IsPostponed();
  context->IsPostponed() = false;
  std::vector<CKrString> lines;
  // The list is emptied before the writing starts, so a nested flush cannot write the same lines
  // again.
  lines.swap(context->GetPostponedOutput());
  WriteArrayToOutputImpl(lines);
  m_pInput->UpdateCommandLine(true);
  ArrangeCommandWindows();
  context->IsPostponed() = postponed;
}

void CKrCommandWindow::stopPostponing()
{
  // This runs at the end of any command, so it does nothing unless output is postponed or lines
  // are still kept.
  if (CKrCommandWindowContext* context = GetContext())
    if (context->IsPostponed() || !context->GetPostponedOutput().empty())
      EnablePostponedOutput(false);
}

void CKrCommandWindow::ArrangeCommandWindows()
{
  const int windowHeight = height();
  // The input line never gets taller than the window. At a height of 335 and a line of 20 the
  // input starts at 315 and the output fills the space above; at a height of 15 the input takes it
  // all.
  const int lineHeight = std::min(m_pInput->CalculateHeight(), windowHeight);
  // This is called for each prompt and each change of the input, so the geometry is left alone
  // while the line height stays the same. A change of the window's size is not noticed here;
  // resizeEvent() forces it.
  if (lineHeight != m_arrangedLineHeight)
  {
    m_arrangedLineHeight = lineHeight;
    m_pInput->setGeometry(0, windowHeight - lineHeight, width(), lineHeight);
    m_pOutput->setGeometry(0, 0, width(), windowHeight - lineHeight);
    m_pInput->ensureCursorVisible();
  }
  if (CKrCommandWindow* second = GetSecondCommandWindow())
    second->ArrangeCommandWindows();
}

void CKrCommandWindow::showContent(CKrDocument* document)
{
  QTextDocument* content = document ? document->GetOutputContent() : nullptr;
  if (!content)
  {
    m_pOutput->setDocument(m_pEmptyContent);
    return;
  }
  // Font and plain layout are set before the pane gets the content, so its lines are not laid out
  // twice and the pane accepts it.
  content->setDefaultFont(font());
  KrUsePlainLayout(content);
  m_pOutput->setDocument(content);
  // A content that goes while it is shown leaves the pane empty.
  connect(content, &QObject::destroyed, this, [this, content]() {
    if (m_pOutput->document() == content)
      m_pOutput->setDocument(m_pEmptyContent);
  }, Qt::UniqueConnection);
}

void CKrCommandWindow::SwitchDocumentContext(CKrDocument* document)
{
  if (document == m_pDocument)
    return;
  m_pDocument = document;
  if (document)
  {
    CKrCommandWindowContext* context = GetContext(document);
    if (context->IsPostponed())
      FlushPostponedTexts();
  }
  if (CKrCommandWindow* second = GetSecondCommandWindow())
    second->SwitchDocumentContext(document);
  showContent(document);
  if (document)
  {
    // The pane opens at the newest line of the document, not at its start.
    QTextCursor end(m_pOutput->document());
    end.movePosition(QTextCursor::End);
    m_pOutput->setTextCursor(end);
    if (QScrollBar* bar = m_pOutput->verticalScrollBar())
      bar->setValue(bar->maximum());
    m_pInput->UpdateCommandLine(true);
    ArrangeCommandWindows();
  }
  setEnabled(document != nullptr);
}

void CKrCommandWindow::ClearCommandWindow()
{
  // Clears the written lines only; the open prompt and the typed text live in the context and
  // stay.
  if (QTextDocument* content = m_pDocument ? m_pDocument->GetOutputContent() : nullptr)
    content->clear();
}

void CKrCommandWindow::OnInputChanged()
{
  // Typed text may wrap onto another line or shrink back, which changes the height the input
  // needs.
  ArrangeCommandWindows();
  // The text window's line shows the main line's text; the main window sends it.
  if (m_isTextWindow || !m_pDocument)
    return;
  m_pInput->InvalidateInput();
  ProcessUIInput(m_pInput->GetUserInput());
}

void CKrCommandWindow::ProcessUIInput(const CKrString& text)
{
  CKrDocument* document = m_pDocument;
  if (!document)
    return;
  CKrSystemServices::CKrExpressionParserData data;
  data.m_bIgnoreDoubleQuotes = false;
  // A LISP expression typed at a prompt answers it with its value.
  data.m_bLispResultWanted = true;
  CKrUserIO* userIO = document->GetKrUserIO();
  // A waiting prompt decides how its answer is cut into tokens and what is echoed, so its settings
  // replace the defaults. They must be in place before holdsCompleteToken() uses them.
  if (CKrExpressionParser* waiting = userIO ? userIO->GetParameterParser() : nullptr)
  {
    data.m_bIgnoreDoubleQuotes = waiting->IsDoubleQuotesIgnored();
    data.m_bSuppressSystemOutput = waiting->IsSystemOutputSuppressed();
    data.m_bSuppressCommandOutput = waiting->IsCommandOutputSuppressed();
    data.m_bSuppressCommandNames = waiting->IsCommandNamesSuppressed();
    data.m_bIgnoreLISP = waiting->IsLISPIgnored();
    data.m_bIgnoreWhiteSpace = waiting->IsWhiteSpaceIgnored();
  }
  CKrString& pending = KrPendingExecutionText(document);
  const CKrString full = pending + text;
  // Without a complete token nothing is changed: the waiting text stays where it is and the typed
  // text stays on the line until more is typed.
  if (!holdsCompleteToken(full, data))
    return;
  // The full text already holds the waiting part. It is emptied before sending, since the command
  // may run at once, and text left here would be sent again with the next input.
  pending.empty();
  // All of the text is sent, not just the first token.
  OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kRtRawText, full.toOdString());
  chain->setNext(OdResBuf::newRb(OdResBuf::kRtNone));
  KrSendCommand(true, document, &data, chain);
}

// ---------------------------------------------------------------------------
// Reactors

void CKrCommandWindow::DocumentCreateStarted(CKrDocument* document) { SwitchDocumentContext(document); }

void CKrCommandWindow::DocumentActivated(CKrDocument* document) { SwitchDocumentContext(document); }

void CKrCommandWindow::DocumentToBeDestroyed(CKrDocument* document)
{
  // The pane lets go of the content while the document still exists. The document pointer itself
  // is reset in DocumentDestroyed().
  if (document == m_pDocument)
    m_pOutput->setDocument(m_pEmptyContent);
}

void CKrCommandWindow::DocumentDestroyed(CKrDocument* document, const CKrString&)
{
  // The remembered context points into the entry erased below, and a new document could get the
  // same address, so both pointers go first.
  if (document == m_lastContextDocument)
  {
    m_lastContextDocument = nullptr;
    m_lastContext = nullptr;
  }
  m_contexts.erase(document);
  if (document == m_pDocument)
  {
    // The document is gone: nothing of it may be touched any more.
    m_pDocument = nullptr;
    m_pOutput->setDocument(m_pEmptyContent);
  }
  // The manager may still name the destroyed document as the active one. The pointers are only
  // compared, and a match counts as no document.
  CKrDocument* next = m_pManager && m_pManager->GetDocumentCount() > 0 ? m_pManager->GetActiveDocument() : nullptr;
  SwitchDocumentContext(next == document ? nullptr : next);
  // If no document is left, the switch above returns at once, because the current document is
  // already null, and so does not disable the window. This line does.
  setEnabled(m_pDocument != nullptr);
}

void CKrCommandWindow::commandWillStart(OdEdCommand* command, OdEdCommandContext*)
{
  if (!command)
    return;
  // Postpones the output of the document shown, and just for the listed commands; the command's
  // own context is not consulted.
  if (postponingCommands().count(underscoredGlobalName(command)))
    if (CKrCommandWindowContext* context = GetContext())
      context->IsPostponed() = true;
}

// Ended, cancelled and failed all lead to the same release; if one of them were left out, output
// would stay postponed after a command that finished that way.
void CKrCommandWindow::commandEnded(OdEdCommand*, OdEdCommandContext*) { stopPostponing(); }

void CKrCommandWindow::commandCancelled(OdEdCommand*, OdEdCommandContext*) { stopPostponing(); }

void CKrCommandWindow::commandFailed(OdEdCommand*, OdEdCommandContext*) { stopPostponing(); }

// ---------------------------------------------------------------------------
// Widget events

QPlainTextEdit* CKrCommandWindow::GetCommandOutputWindow() const
{
  FlushOutput();
  return m_pOutput;
}

void CKrCommandWindow::keepTextWindowGeometry()
{
  CKrCommandWindow* main = GetMain();
  // The main window keeps the geometry because it writes it out in its own destructor, after the
  // text window has gone. A text window the main one does not know leaves it unchanged.
  if (m_isTextWindow && main && main->GetSecondCommandWindow() == this)
    main->m_textWindowGeometry = saveGeometry();
}

bool CKrCommandWindow::event(QEvent* event)
{
  // Taken at hiding, so the size and place are kept even if the window is never shown again.
  if (m_isTextWindow && event->type() == QEvent::Hide)
    keepTextWindowGeometry();
  return QWidget::event(event);
}

bool CKrCommandWindow::eventFilter(QObject* watched, QEvent* event)
{
  const QEvent::Type type = event->type();
  // Accepting the shortcut override makes Qt deliver F2 as a plain key press, even if a shortcut
  // elsewhere uses the key. The press that follows does the switching, so one stroke acts once.
  if ((watched == m_pInput || watched == m_pOutput) && (type == QEvent::KeyPress || type == QEvent::ShortcutOverride))
  {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier)
    {
      event->accept();
      if (type == QEvent::KeyPress)
      {
        // In the text window the key closes it; in the main one it opens it
        // unless it is already the window in use.
        CKrCommandWindow* main = m_isTextWindow ? GetMain() : this;
        if (main)
          main->ShowSecondWindow(!m_isTextWindow && !main->IsTextWindowVisible());
      }
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CKrCommandWindow::keyPressEvent(QKeyEvent* event) { QWidget::keyPressEvent(event); }

void CKrCommandWindow::paintEvent(QPaintEvent* event)
{
  CKrCommandWindowContext* context = GetContext();
  // Kept lines are written before the base class paints. The postponed flag survives the flush, so
  // lines that come later are collected again until the next paint or the end of the command.
  if (context && context->IsPostponed() && !context->GetPostponedOutput().empty())
    FlushPostponedTexts();
  QWidget::paintEvent(event);
}

void CKrCommandWindow::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // No line height is -1, so the next call sets both geometries even if just the width has
  // changed.
  m_arrangedLineHeight = -1;
  ArrangeCommandWindows();
}

void CKrCommandWindow::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  ArrangeCommandWindows();
  // The hook may be empty and may return null. The event is posted, not sent, so the receiver
  // handles it after the window has finished showing; Qt deletes it afterwards.
  if (Hooks().autoUpdateManager)
    if (QObject* manager = Hooks().autoUpdateManager())
      QCoreApplication::postEvent(manager, new QEvent(static_cast<QEvent::Type>(kCommandWindowShownEvent)));
}
