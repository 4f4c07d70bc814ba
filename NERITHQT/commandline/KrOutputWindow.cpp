// The output pane: keys go to the input line, the pane itself never scrolls by keys.
#include "commandline/KrOutputWindow.h"

#include "commandline/KrCommandLine.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>

namespace
{
// The pane accepts these keys without acting on them, so they neither scroll it nor reach the
// input line.
bool isNavigationKey(int key)
{
  switch (key)
  {
  case Qt::Key_Home:
  case Qt::Key_End:
  case Qt::Key_Left:
  case Qt::Key_Up:
  case Qt::Key_Right:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
    return true;
  default:
    return false;
  }
}

// Copied files arrive as URLs and often as text too; they do not count as plain text here.
bool clipboardHasPlainText()
{
  const QClipboard* clipboard = QApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  return data && !data->hasUrls() && !clipboard->text().isEmpty();
}
} // namespace

CKrOutputWindow::CKrOutputWindow(QWidget* parent) : QPlainTextEdit(parent)
{
  setTabStopDistance(20);
  // Without an undo history, the output added to the pane does not pile up a second time in
  // memory.
  setUndoRedoEnabled(false);
}

// Rounds down: a height of 200 with a line spacing of 16 gives 12. A spacing of zero gives 0
// instead of a division by zero.
int CKrOutputWindow::GetLinesCount() const
{
  const int spacing = fontMetrics().lineSpacing();
  return spacing > 0 ? height() / spacing : 0;
}

void CKrOutputWindow::SetLineWidth(int) { setLineWrapMode(QPlainTextEdit::WidgetWidth); }

bool CKrOutputWindow::event(QEvent* event)
{
  if (event->type() == QEvent::KeyPress)
  {
    auto* key = static_cast<QKeyEvent*>(event);
    // An exact comparison: Ctrl alone only moves the focus and the key ends here, while Ctrl with
    // Shift or Alt goes on to keyPressEvent.
    if (key->modifiers() == Qt::ControlModifier)
    {
      if (m_pCommandLine)
        m_pCommandLine->setFocus();
      return true;
    }
    const bool handled = QPlainTextEdit::event(event);
    // keyPressEvent marks typing by ignoring the event. It is set to accepted again before it
    // travels on, so the input line does not receive it already refused.
    if (!event->isAccepted() && m_pCommandLine)
    {
      event->accept();
      return QCoreApplication::sendEvent(m_pCommandLine, event);
    }
    return handled;
  }
  if (event->type() == QEvent::ShortcutOverride)
  {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::ControlModifier)
    {
      if (key->key() == Qt::Key_Insert || key->key() == Qt::Key_C)
      {
        QPlainTextEdit::event(event);
        event->accept();
        return true;
      }
      if (key->key() == Qt::Key_V)
      {
        // Accepting a shortcut override makes Qt deliver the key to this widget instead of running
        // a shortcut; without plain text a shortcut on Ctrl+V can still run.
        event->setAccepted(clipboardHasPlainText());
        return true;
      }
    }
  }
  return QPlainTextEdit::event(event);
}

void CKrOutputWindow::keyPressEvent(QKeyEvent* event)
{
  const bool command = (event->modifiers() & Qt::ControlModifier) != 0;
  if ((!command || event->key() == Qt::Key_V) && !isNavigationKey(event->key()))
  {
    // Typing belongs to the input line: event() passes the key on.
    if (m_pCommandLine)
      m_pCommandLine->setFocus();
    event->ignore();
    return;
  }
  event->accept();
}

void CKrOutputWindow::resizeEvent(QResizeEvent* event)
{
  QPlainTextEdit::resizeEvent(event);
  // Done after the base class has worked out the new scroll range, so the newest lines stay in
  // view.
  if (QScrollBar* bar = verticalScrollBar())
    if (bar->isVisible())
      bar->setValue(bar->maximum());
}
