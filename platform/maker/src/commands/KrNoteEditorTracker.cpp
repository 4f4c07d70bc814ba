#include <maker/KrNoteEditorTracker.h>

#include <maker/KrInputPointManagerImpl.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>

#include <kit/DbMText.h>
#include <kit/DbText.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace
{
// The code that breaks a paragraph of a multi-line text.
const wchar_t* const kParagraph = L"\\P";

CKrNoteEditorTracker* g_openEditor = nullptr;
} // namespace

CKrNoteEditorTracker* CKrNoteEditorTracker::GetEditorTrackerObject() { return g_openEditor; }

CKrNoteEditorTracker::~CKrNoteEditorTracker()
{
  if (g_openEditor == this)
    g_openEditor = nullptr;
}

CKrNoteEditorTracker::CKrNoteEditorTracker(const OdDbEntityPtr& note, int mode, const OdGePlane* plane, bool flag,
                                           int options)
  : m_note(note), m_mode(mode), m_options(options), m_flag(flag)
{
  if (plane)
    m_plane = *plane;
  if (OdDbMTextPtr mtext = OdDbMText::cast(m_note.get()))
  {
    m_text = CKrString(mtext->contents());
    m_multiLine = true;
  }
  else if (OdDbTextPtr text = OdDbText::cast(m_note.get()))
    m_text = CKrString(text->textString());
  g_openEditor = this;
}

void CKrNoteEditorTracker::commit()
{
  if (m_note.isNull())
    return;
  if (m_note->isDBRO() && !m_note->isWriteEnabled())
    m_note->upgradeOpen();
  if (OdDbMTextPtr mtext = OdDbMText::cast(m_note.get()))
    mtext->setContents(m_text.toOdString());
  else if (OdDbTextPtr text = OdDbText::cast(m_note.get()))
    text->setTextString(m_text.toOdString());
}

bool CKrNoteEditorTracker::key(QEvent* event, bool* done, OdResBufPtr& result)
{
  auto* press = dynamic_cast<QKeyEvent*>(event);
  if (!press)
    return true;
  switch (press->key())
  {
  case Qt::Key_Escape:
    result = OdResBuf::newRb(OdResBuf::kRtCancel);
    *done = true;
    return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (m_multiLine && !(press->modifiers() & Qt::ControlModifier))
    {
      m_text += kParagraph;
      return true;
    }
    commit();
    result = OdResBuf::newRb(OdResBuf::kRtNorm);
    *done = true;
    return true;
  case Qt::Key_Backspace:
  {
    const int cut = m_multiLine && m_text.getLength() >= 2 && m_text.right(2) == kParagraph ? 2 : 1;
    m_text = m_text.left(std::max(0, m_text.getLength() - cut));
    return true;
  }
  default:
    break;
  }
  const QString typed = press->text();
  if (!typed.isEmpty() && typed.at(0).isPrint())
    m_text += CKrString(typed);
  return true;
}

bool CKrNoteEditorTracker::eventFilter(QObject* watched, QEvent* event, bool* done, OdResBufPtr& result)
{
  if (!event || !done)
    return false;
  switch (event->type())
  {
  case QEvent::ShortcutOverride:
    // Typed keys are the editor's, not the shortcuts'.
    event->accept();
    return true;
  case QEvent::KeyPress:
    return key(event, done, result);
  case QEvent::KeyRelease:
    return true;
  case QEvent::MouseButtonPress:
  {
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    CKrDocument* document = ACTIVE_DOCUMENT();
    if (!mouse || mouse->button() != Qt::LeftButton || !document || watched != document->GetOverallWindow())
      return false;
    auto* points = dynamic_cast<CKrInputPointManagerImpl*>(document->GetKrInputPointManager());
    if (!points)
      return false;
    points->UpdateTrackers(event);
    commit();
    result = OdResBuf::newRb(OdResBuf::kRtPoint3d, points->GetFinalPoint());
    *done = true;
    // The click goes on to the drawing.
    return false;
  }
  default:
    return false;
  }
}
