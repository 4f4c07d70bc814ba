// The input line of a command window: its rebuild from the line record, the
// keys, Tab completion and the recall of earlier input.
#include "commandline/KrCommandLine.h"
#include "commandline/KrCommandWindow.h"
#include "commandline/KrCommandsHistoryImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrExecutionContext.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrInputPointManager.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSelectionSet.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrTracker.h>
#include <kernel/KrUtils.h>

#include <kit/EdCommandStack.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace
{
// Consecutive auto-repeated Enter presses, shared by Return and Enter.
int enter_repeats = 0;

CKrString& emptyText()
{
  static CKrString none;
  none.empty();
  return none;
}

bool clipboardHasUrls()
{
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && data->hasUrls();
}

// Rich text loses trailing blanks; the prompt keeps its blank before the input.
// The echo as the line shows it: of a very long one only its end (the line
// is laid out again at every prompt, and a megabyte-long word took minutes).
QString shownEcho(const CKrString& echo)
{
  const int kMaxShownEcho = 1000;
  if (echo.getLength() <= kMaxShownEcho)
    return echo.toQString();
  return QChar(0x2026) + echo.right(kMaxShownEcho).toQString();
}

QString keepTrailingBlanks(const CKrString& html)
{
  QString text = html.toQString();
  int blanks = 0;
  while (blanks < text.size() && text.at(text.size() - 1 - blanks) == QLatin1Char(' '))
    ++blanks;
  text.chop(blanks);
  for (int i = 0; i < blanks; ++i)
    text += QStringLiteral("&nbsp;");
  return text;
}

bool clipboardHasText() { return !QApplication::clipboard()->text().isEmpty(); }

// Rich text without markup goes in as text, the way the HTML reader would put it.
// A parser that runs has input at hand (a script, a macro, a chain of
// values): its prompts are answered before anybody could see them.
bool inputAtHand()
{
  CKrExecutionContext* context = CKrExecutionContext::GetActiveKrExecutionContext();
  for (CKrExpressionParser* parser = context ? context->GetKrExpressionParser() : nullptr; parser;
       parser = parser->GetNextParser())
    if (!parser->IsEmpty() && !parser->IsPaused())
      return true;
  return false;
}

const int kMaxShown = 1000;

// Of a very long text only its end is shown.
QString elided(const QString& text)
{
  return text.size() <= kMaxShown ? text : QChar(0x2026) + text.right(kMaxShown);
}

void insertRich(QTextCursor& cursor, const QString& html)
{
  QString plain;
  if (KrPlainTextOfRichLine(html, plain))
    cursor.insertText(elided(plain), QTextCharFormat());
  else if (html.size() > kMaxShown)
    cursor.insertText(elided(QTextDocumentFragment::fromHtml(html).toPlainText()), QTextCharFormat());
  else
    cursor.insertHtml(html);
}
}

// ---------------------------------------------------------------------------
// Tab completion

CKrCommandLineAutocompleteHelper& KrCommandLineAutocomplete()
{
  static CKrCommandLineAutocompleteHelper helper;
  return helper;
}

std::vector<CKrString> CKrCommandLineAutocompleteHelper::ReadAliases(const CKrString& fileName)
{
  std::vector<CKrString> aliases;
  QFile file(fileName.toQString());
  if (!file.open(QIODevice::ReadOnly))
    return aliases;
  QDomDocument xml;
  if (!xml.setContent(&file))
    return aliases;
  const QDomElement root = xml.documentElement();
  for (QDomElement record = root.firstChildElement(QStringLiteral("record")); !record.isNull();
       record = record.nextSiblingElement(QStringLiteral("record")))
    aliases.push_back(CKrString(record.attribute(QStringLiteral("alias"))));
  return aliases;
}

std::vector<CKrString> CKrCommandLineAutocompleteHelper::GatherCandidates()
{
  std::vector<CKrString> names;
  if (OdEdCommandStackPtr stack = odedRegCmds())
  {
    for (OdRxIteratorPtr it = stack->newIterator(); !it.isNull() && !it->done(); it->next())
    {
      OdEdCommandPtr command = OdEdCommand::cast(it->object());
      if (command.isNull())
        continue;
      CKrString name(command->localName());
      names.push_back(name.makeUpper());
    }
  }
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  if (files)
  {
    const QString path = QDir::toNativeSeparators(files->GetAliasPath().toQString() + QDir::separator() +
                                                  QStringLiteral("alias.xml"));
    for (CKrString alias : ReadAliases(CKrString(path)))
      names.push_back(alias.makeUpper());
  }
  std::sort(names.begin(), names.end());
  return names;
}

CKrString CKrCommandLineAutocompleteHelper::Propose(const CKrString& typed)
{
  CKrString input = typed;
  input.makeUpper();
  if (!m_built)
  {
    m_candidates = GatherCandidates();
    m_built = true;
  }
  if (!m_lastProposal.isEmpty() && input == m_lastProposal)
  {
    ++m_index;
  }
  else
  {
    m_matches.clear();
    m_index = 0;
    for (const CKrString& candidate : m_candidates)
      if (input.isEmpty() || candidate.find(input) == 0)
        m_matches.push_back(candidate);
  }
  if (m_matches.empty())
    m_lastProposal.empty();
  else
    m_lastProposal = m_matches[m_index % m_matches.size()];
  return m_lastProposal;
}

void CKrCommandLineAutocompleteHelper::Clear()
{
  m_candidates.clear();
  m_built = false;
  m_matches.clear();
  m_index = 0;
  m_lastProposal.empty();
}

// ---------------------------------------------------------------------------
// Line

CKrCommandLine::CKrCommandLine(QWidget* parent) : QTextEdit(parent), m_threadId(QThread::currentThreadId())
{
  setUndoRedoEnabled(false);
  verticalScrollBar()->blockSignals(true);
  document()->setDocumentMargin(0);
}

CKrCommandLine::~CKrCommandLine()
{
  // A text window's line shows the main line's document; that one must survive.
  if (m_isSecondWindow && document()->parent() != this)
    setDocument(new QTextDocument(this));
}

CKrCommandWindow* CKrCommandLine::ownerWindow() const
{
  if (CKrCommandWindow* main = CKrCommandWindow::GetMain())
    return main;
  for (QObject* up = parent(); up; up = up->parent())
    if (CKrCommandWindow* window = qobject_cast<CKrCommandWindow*>(up))
      return window;
  return nullptr;
}

CKrCommandWindowContext* CKrCommandLine::GetContext() const
{
  CKrCommandWindow* window = ownerWindow();
  return window ? window->GetContext() : nullptr;
}

int CKrCommandLine::CalculateHeight() const
{
  QAbstractTextDocumentLayout* layout = document()->documentLayout();
  int height = 0;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    height = int(height + layout->blockBoundingRect(block).height());
  return height;
}

void CKrCommandLine::UpdateCommandLine(bool blockSignals)
{
  // A widget lives on the application's thread; its handle is cheaper to
  // compare than the thread objects.
  if (!qApp || QThread::currentThreadId() != m_threadId)
    return;
  CKrCommandWindowContext* context = GetContext();
  if (!context)
    return;
  if (context->IsPostponed())
  {
    if (CKrCommandWindow* window = ownerWindow())
      window->update();
    m_inputValid = true;
    return;
  }
  // The line is rebuilt when the events run next, or when a key reaches it.
  if (blockSignals && !m_forceRebuild && inputAtHand())
  {
    m_inputValid = true;
    if (!m_rebuildDue)
    {
      m_rebuildDue = true;
      QTimer::singleShot(0, this, [this]() {
        if (m_rebuildDue)
          rebuildNow();
      });
    }
    return;
  }
  m_rebuildDue = false;
  const CKrCommandWindowContext::CKrLineData& line = context->GetLineData();
  QTextDocument* text = document();
  // Nothing changed since the last rebuild: the line stays as it is.
  if (m_built && m_builtDocument.data() == text && line.m_prefix == m_builtPrefix && line.m_echoText == m_builtEcho &&
      line.m_userInput == m_builtInput && line.m_suffix == m_builtSuffix && text->characterCount() == m_characterCount)
  {
    m_inputValid = true;
    if (textCursor().position() != m_lastCursorPosition)
    {
      moveCursorTo(m_lastCursorPosition);
      ensureCursorVisible();
    }
    if (!blockSignals && !text->signalsBlocked())
      emit text->contentsChanged();
    return;
  }
  if (m_builtDocument.data() != text)
  {
    QObject::disconnect(m_builtConnection);
    // Any edit that is not a rebuild (typing, another line's rebuild) makes the next one due.
    m_builtConnection = connect(text, &QTextDocument::contentsChange, this, [this]() { m_built = false; });
    m_builtDocument = text;
  }
  // The whole rebuild runs blocked; an unblocked one then reports the change
  // once, after the typed input is in place.
  const bool wasBlocked = text->blockSignals(true);
  // One edit block: the line is laid out once per rebuild, not once per piece.
  QTextCursor cursor(text);
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  cursor.setBlockFormat(QTextBlockFormat());
  cursor.setCharFormat(QTextCharFormat());
  insertRich(cursor, keepTrailingBlanks(line.m_prefix));
  cursor.insertText(shownEcho(line.m_echoText), QTextCharFormat());
  m_firstCursorPosition = cursor.position();
  cursor.insertText(line.m_userInput.toQString(), QTextCharFormat());
  m_lastCursorPosition = cursor.position();
  insertRich(cursor, line.m_suffix.toQString());
  cursor.endEditBlock();
  m_inputValid = true;
  m_characterCount = text->characterCount();
  m_builtPrefix = line.m_prefix;
  m_builtEcho = line.m_echoText;
  m_builtInput = line.m_userInput;
  m_builtSuffix = line.m_suffix;
  m_built = true;
  moveCursorTo(m_lastCursorPosition);
  ensureCursorVisible();
  text->blockSignals(wasBlocked);
  if (!blockSignals && !wasBlocked)
    emit text->contentsChanged();
}

CKrString& CKrCommandLine::GetUserInput()
{
  CKrCommandWindowContext* context = GetContext();
  if (!context)
    return emptyText();
  CKrString& typed = context->GetLineData().m_userInput;
  if (!m_inputValid)
  {
    typed.empty();
    QTextCursor cursor(document());
    const int end = std::min(std::max(m_lastCursorPosition, m_firstCursorPosition), document()->characterCount() - 1);
    cursor.setPosition(std::min(m_firstCursorPosition, end));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    typed = CKrString(cursor.selectedText());
    m_inputValid = true;
  }
  return typed;
}

void CKrCommandLine::InvalidateInput()
{
  const int count = document()->characterCount();
  m_lastCursorPosition += count - m_characterCount;
  m_characterCount = count;
  m_inputValid = false;
}

void CKrCommandLine::SetUserInput(const CKrString& text, bool blockSignals)
{
  CKrCommandWindowContext* context = GetContext();
  if (!context)
    return;
  context->GetLineData().m_userInput = text;
  bool& postponed = context->IsPostponed();
  const bool wasPostponed = postponed;
  postponed = false;
  UpdateCommandLine(blockSignals);
  // The rebuild may have sent the text and changed the contexts.
  if (CKrCommandWindowContext* after = GetContext())
    after->IsPostponed() = wasPostponed;
}

void CKrCommandLine::rebuildNow()
{
  m_forceRebuild = true;
  UpdateCommandLine(true);
  m_forceRebuild = false;
}

const CKrString& CKrCommandLine::GetPrefix() const
{
  CKrCommandWindowContext* context = GetContext();
  return context ? context->GetLineData().m_prefix : emptyText();
}

const CKrString& CKrCommandLine::GetSuffix() const
{
  CKrCommandWindowContext* context = GetContext();
  return context ? context->GetLineData().m_suffix : emptyText();
}

void CKrCommandLine::moveCursorTo(int position)
{
  QTextCursor cursor = textCursor();
  cursor.setPosition(std::max(0, std::min(position, document()->characterCount() - 1)));
  setTextCursor(cursor);
}

// ---------------------------------------------------------------------------
// Events

bool CKrCommandLine::event(QEvent* event)
{
  // Keys and input go to the line as it stands now.
  if (m_rebuildDue)
  {
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress || type == QEvent::KeyRelease ||
        type == QEvent::InputMethod || type == QEvent::FocusIn || type == QEvent::MouseButtonPress)
      rebuildNow();
  }
  if (event->type() != QEvent::ShortcutOverride)
    return QTextEdit::event(event);
  QKeyEvent* key = static_cast<QKeyEvent*>(event);
  key->ignore();
  const Qt::KeyboardModifiers modifiers = key->modifiers();
  if (modifiers & Qt::ControlModifier)
  {
    if (key->key() == Qt::Key_Z || key->key() == Qt::Key_A)
    {
      key->accept();
    }
    else
    {
      QTextEdit::event(event);
      if (key->key() == Qt::Key_V)
        key->setAccepted(clipboardHasText() && !clipboardHasUrls());
      else if (key->key() == Qt::Key_C || key->key() == Qt::Key_X || key->key() == Qt::Key_Insert)
        key->ignore();
    }
  }
  if ((modifiers & Qt::ShiftModifier) && key->key() == Qt::Key_Insert)
  {
    key->accept();
  }
  else if (key->key() == Qt::Key_Delete)
  {
    if (!(modifiers & Qt::ControlModifier))
      QTextEdit::event(event);
    if (GetUserInput().isEmpty())
      key->ignore();
  }
  return true;
}

void CKrCommandLine::keyPressEvent(QKeyEvent* event)
{
  if (CKrDocument* document = ACTIVE_DOCUMENT())
    if (CKrInputPointManager* points = document->GetKrInputPointManager())
    {
      points->UpdateTrackers(event);
      // A tracker took the key.
      const CKrHitTestInfo* info = points->GetKrHitTestInfo();
      if (info && info->GetSkipKeyboardInput())
      {
        event->accept();
        return;
      }
    }
  if (event->modifiers() & Qt::ShiftModifier)
  {
    QKeyEvent plain(event->type(), event->key(), Qt::NoModifier, event->text(), false, 1);
    handleKey(&plain, true);
  }
  else
  {
    handleKey(event, false);
  }
  event->accept();
}

void CKrCommandLine::handleKey(QKeyEvent* event, bool shiftHeld)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  const int position = textCursor().position();
  switch (event->key())
  {
  case Qt::Key_Space:
    if (!shiftHeld && event->modifiers() == Qt::NoModifier)
      QTextEdit::keyPressEvent(event);
    break;
  case Qt::Key_A:
    if (!(event->modifiers() & Qt::ControlModifier))
      QTextEdit::keyPressEvent(event);
    break;
  case Qt::Key_Escape:
    // The typed (or recalled) text goes too: what is typed next starts afresh.
    if (document && !GetUserInput().isEmpty())
      SetUserInput(CKrString(), true);
    if (document)
      KrSendCommand(true, document, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtNone);
    break;
  case Qt::Key_Tab:
    complete();
    break;
  case Qt::Key_Delete:
    // Delete with nothing typed, while no command runs, erases the selection.
    if (document && GetUserInput().isEmpty() && !document->IsInsideCommand() && document->GetKrMainSelectionSet() &&
        !document->GetKrMainSelectionSet()->IsEmpty())
      KrSendCommand(true, document, nullptr, OdResBuf::kRtString, L"._ERASE", OdResBuf::kRtNone);
    else
      QTextEdit::keyPressEvent(event);
    break;
  case Qt::Key_Backspace:
    if (position > m_firstCursorPosition)
      QTextEdit::keyPressEvent(event);
    else
      backspaceAtStart();
    break;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    enter(event);
    break;
  case Qt::Key_Home:
    moveCursorTo(m_firstCursorPosition);
    break;
  case Qt::Key_End:
    moveCursorTo(m_lastCursorPosition);
    break;
  case Qt::Key_Left:
    if (position > m_firstCursorPosition)
      QTextEdit::keyPressEvent(event);
    break;
  case Qt::Key_Right:
    if (position < m_lastCursorPosition)
      QTextEdit::keyPressEvent(event);
    break;
  case Qt::Key_Up:
    if (document)
      recall(true);
    break;
  case Qt::Key_Down:
    if (document)
      recall(false);
    break;
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
    break;
  default:
    if (event->matches(QKeySequence::Paste) && clipboardHasText() && clipboardHasUrls())
      break;
    if (event->modifiers() != Qt::ControlModifier)
      QTextEdit::keyPressEvent(event);
    break;
  }
}

void CKrCommandLine::backspaceAtStart()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrString& pending = KrPendingExecutionText(document);
  if (pending.isEmpty())
    return;
  pending = pending.left(pending.getLength() - 1);
  CKrCommandWindowContext* context = GetContext();
  if (!context)
    return;
  CKrString& echo = context->GetLineData().m_echoText;
  if (echo.isEmpty())
    return;
  echo = echo.left(echo.getLength() - 1);
  --m_firstCursorPosition;
  // The deletion is no edit of the typed input.
  QTextDocument* text = this->document();
  const bool wasBlocked = text->blockSignals(true);
  textCursor().deletePreviousChar();
  text->blockSignals(wasBlocked);
  --m_lastCursorPosition;
  m_characterCount = text->characterCount();
}

void CKrCommandLine::enter(QKeyEvent* event)
{
  QCoreApplication::processEvents();
  if (!event->isAutoRepeat())
  {
    enter_repeats = 0;
  }
  else if (enter_repeats++ >= 4)
  {
    return;
  }
  if (CKrCommandWindow* window = ownerWindow())
    window->ProcessUIInput(GetUserInput() + L"\n");
}

void CKrCommandLine::recall(bool previous)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  if (!document)
    return;
  OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  if (database.isNull())
    return;
  CKrCommandsHistoryImpl* history = dynamic_cast<CKrCommandsHistoryImpl*>(document->GetHistory());
  OdResBufPtr value;
  if (history)
    value = previous ? history->GetPrevHistory(true) : history->GetNextHistory(true);
  SetUserInput(CKrUtils::ConvertToString(value, database->GetUnitsFormatter(), 0), true);
}

void CKrCommandLine::complete()
{
  const CKrString proposal = KrCommandLineAutocomplete().Propose(GetUserInput());
  if (!proposal.isEmpty())
    SetUserInput(proposal, false);
}

void CKrCommandLine::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton)
  {
    event->accept();
    return;
  }
  QTextEdit::mousePressEvent(event);
}

void CKrCommandLine::mouseMoveEvent(QMouseEvent* event)
{
  if (event->buttons() & Qt::LeftButton)
  {
    event->accept();
    return;
  }
  QTextEdit::mouseMoveEvent(event);
}

void CKrCommandLine::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() != Qt::LeftButton)
  {
    QTextEdit::mouseReleaseEvent(event);
    return;
  }
  const int position = cursorForPosition(event->pos()).position();
  moveCursorTo(position < m_firstCursorPosition ? m_lastCursorPosition : position);
  event->accept();
}

void CKrCommandLine::resizeEvent(QResizeEvent* event)
{
  QTextEdit::resizeEvent(event);
  QScrollBar* bar = verticalScrollBar();
  bar->setValue((bar->minimum() + bar->maximum()) / 2);
}
