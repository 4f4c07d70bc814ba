// The placement of drawing windows.
#include "mainwindow/KrDocumentWindowManagerImpl.h"

#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrMainWindowSupport.h"
#include "mainwindow/KrWorkspaceImpl.h"

#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrSettings.h>

#include <kit/ResBuf.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>

#include <cstdlib>
#include <vector>

namespace
{
const wchar_t* const kGroup = L"window";
const wchar_t* const kWidth = L"last_document_width";
const wchar_t* const kHeight = L"last_document_height";
const wchar_t* const kX = L"last_document_x";
const wchar_t* const kY = L"last_document_y";
// Both the offset between successive cascaded windows and the allowance kept free in the size and
// wrap sums of AddWindow, in pixels.
const int kCascadeStep = 30;

// A missing key or an empty read leaves the value as the caller had it, so the defaults survive: a
// size of -1 still means that none is remembered.
void readInt(CKrSettings* settings, const wchar_t* key, OdInt32& value)
{
  if (!settings->HasKey(kGroup, key))
    return;
  OdResBufPtr read = settings->Read(kGroup, key, CKrSettings::kValueInt32);
  if (!read.isNull())
    value = read->getInt32();
}

void writeInt(CKrSettings* settings, const wchar_t* key, OdInt32 value)
{
  OdResBufPtr stored = OdResBuf::newRb(OdResBuf::kRtInt32);
  stored->setInt32(value);
  settings->Write(kGroup, key, stored);
}
} // namespace

CKrDocumentWindowManagerImpl::CKrDocumentWindowManagerImpl(QMainWindow* mainWindow, bool topLevel)
    : QObject(mainWindow), m_pMainWindow(mainWindow), m_bTopLevel(topLevel)
{
  // Top-level mode leaves m_pWorkspace null, so code that uses the workspace must first test
  // m_bTopLevel.
  if (m_bTopLevel)
    return;
  m_pWorkspace = new CKrWorkspaceImpl(mainWindow);
  if (mainWindow)
    mainWindow->setCentralWidget(m_pWorkspace);
  connect(m_pWorkspace, &QMdiArea::subWindowActivated, this, &CKrDocumentWindowManagerImpl::OnSubWindowActivated);
}

void CKrDocumentWindowManagerImpl::LoadSettings()
{
  CKrSettings* settings = KrMainWindowSupport::Settings();
  // The remembered geometry only matters to top-level frames, so in the other mode the settings
  // are neither read nor written.
  if (!m_bTopLevel || !settings)
    return;
  readInt(settings, kWidth, m_lastWidth);
  readInt(settings, kHeight, m_lastHeight);
  readInt(settings, kX, m_lastX);
  readInt(settings, kY, m_lastY);
}

void CKrDocumentWindowManagerImpl::SaveSettings()
{
  CKrSettings* settings = KrMainWindowSupport::Settings();
  if (!m_bTopLevel || !settings)
    return;
  writeInt(settings, kWidth, m_lastWidth);
  writeInt(settings, kHeight, m_lastHeight);
  writeInt(settings, kX, m_lastX);
  writeInt(settings, kY, m_lastY);
}

// Returns the frame or sub-window around the drawing window, placed and sized but not shown here.
// A null argument gives null.
QWidget* CKrDocumentWindowManagerImpl::AddWindow(QWidget* documentWindow)
{
  if (!documentWindow)
    return nullptr;
  QWidget* frame = nullptr;
  QSize available;
  if (m_bTopLevel)
  {
    auto* topLevelFrame = new QMainWindow(m_pMainWindow);
    // This makes the frame the parent of the drawing window. RemoveWindow and SetActiveSubWindow
    // rely on that to get from the drawing window back to its frame.
    topLevelFrame->setCentralWidget(documentWindow);
    topLevelFrame->installEventFilter(this);
    // Closing the last frame must not end the application.
    topLevelFrame->setAttribute(Qt::WA_QuitOnClose, false);
    m_frames.append(topLevelFrame);
    // The customisation makes its shortcuts for the drawing window as the main window adds it (they act
    // in the whole frame); full-screen styling of frames is the macOS menu glue's and has nothing to do here.
    frame = topLevelFrame;
    QScreen* screen = QGuiApplication::primaryScreen();
    available = screen ? screen->availableGeometry().size() : QSize(1024, 768);
  }
  else
  {
    frame = m_pWorkspace->AddWindow(documentWindow);
    available = m_pWorkspace->size();
  }
  const int H = available.height();
  const int W = available.width();
  int h = 2 * H / 3;
  // Leaves nearly the same gap at the side as below. With an area of 1920 x 1080, h is 720 and w
  // is 1920 + 30 - 1080 + 720 = 1590, so 360 pixels stay free below and 330 at the side.
  int w = std::abs(W + kCascadeStep - H + h);
  if (m_bTopLevel)
  {
    // The active frame's present size replaces the remembered one, so a new frame matches the one
    // the user is working in.
    if (m_pActiveFrame)
    {
      m_lastWidth = m_pActiveFrame->width();
      m_lastHeight = m_pActiveFrame->height();
    }
    if (m_lastWidth >= 0 && m_lastHeight >= 0)
    {
      w = m_lastWidth;
      h = m_lastHeight;
    }
  }
  // Starts the cascade over before a window would reach the bottom. With H = 1080 and h = 720 the
  // offsets run from 0 to 300, and the twelfth window, due at 330, goes back to the top left.
  if (h + m_cascadeY + kCascadeStep >= H)
    m_cascadeX = m_cascadeY = 0;
  // The new frame is already in the list, so a size of 1 means it is the only one; it takes the
  // remembered position instead of a cascade place.
  if (m_bTopLevel && m_frames.size() == 1)
    frame->move(m_lastX, m_lastY);
  else
    frame->move(m_cascadeX, m_cascadeY);
  frame->resize(w, h);
  // With no remembered size the frame opens maximised. The resize comes first so that the computed
  // size is there to return to.
  if (m_bTopLevel && (m_lastWidth < 0 || m_lastHeight < 0))
    frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
  m_cascadeX += kCascadeStep;
  m_cascadeY += kCascadeStep;
  return frame;
}

void CKrDocumentWindowManagerImpl::RemoveWindow(QWidget* documentWindow)
{
  if (!documentWindow)
    return;
  if (!m_bTopLevel)
  {
    m_pWorkspace->RemoveWindow(documentWindow);
    return;
  }
  auto* frame = qobject_cast<QMainWindow*>(documentWindow->parentWidget());
  if (!frame || !m_frames.contains(frame))
    return;
  // Detached first, because deleting the frame would delete its children too. The drawing window
  // is left without a parent.
  documentWindow->setParent(nullptr);
  const int index = m_frames.indexOf(frame);
  m_frames.removeAt(index);
  // The frame that moved into the freed place, or the first one if the last was removed: taking
  // index 2 out of three frames leaves two, so index 0 is next.
  QMainWindow* next = m_frames.isEmpty() ? nullptr : m_frames.value(index < m_frames.size() ? index : 0);
  if (m_pActiveFrame == frame)
  {
    // Cleared before the next frame is activated, so that eventFilter sees a frame other than the
    // active one and emits subWindowActivated.
    m_pActiveFrame = nullptr;
    if (next)
      next->activateWindow();
  }
  // The last frame to go leaves its geometry for SaveSettings and for the next frame opened.
  if (m_frames.isEmpty())
  {
    m_lastWidth = frame->width();
    m_lastHeight = frame->height();
    m_lastX = frame->x();
    m_lastY = frame->y();
  }
  // With the filter off, close() reaches the frame itself and is not turned into a close of its
  // content.
  frame->removeEventFilter(this);
  frame->close();
  frame->setVisible(false);
  // Deletion waits for the event loop, since this call may come from inside the frame's own Close
  // event, by way of eventFilter.
  frame->deleteLater();
}

void CKrDocumentWindowManagerImpl::Reset() { m_cascadeX = m_cascadeY = 0; }

void CKrDocumentWindowManagerImpl::SetActiveSubWindow(QWidget* documentWindow)
{
  if (!m_bTopLevel)
  {
    if (QMdiSubWindow* subWindow = m_pWorkspace->SubWindowOf(documentWindow))
      m_pWorkspace->setActiveSubWindow(subWindow);
    return;
  }
  auto* frame = documentWindow ? qobject_cast<QMainWindow*>(documentWindow->parentWidget()) : nullptr;
  if (!frame || !m_frames.contains(frame))
    return;
  // Set before activateWindow, so that the activation event finds this frame already active and
  // does not announce it again.
  m_pActiveFrame = frame;
  if (!frame->isActiveWindow())
    frame->activateWindow();
  m_lastWidth = frame->width();
  m_lastHeight = frame->height();
}

QWidget* CKrDocumentWindowManagerImpl::ActiveSubWindow() const
{
  // Gives the surrounding frame or sub-window, not the drawing window inside it.
  return m_bTopLevel ? m_pActiveFrame : m_pWorkspace->activeSubWindow();
}

bool CKrDocumentWindowManagerImpl::IsManagedWindow(QWidget* widget) const
{
  auto* frame = qobject_cast<QMainWindow*>(widget);
  return frame && m_frames.contains(frame);
}

// Wraps around at both ends: with drawings 1, 4 and 7, forward from 7 gives 1 and backward from 1
// gives 7. Without any drawings the result is 0.
OdUInt16 CKrDocumentWindowManagerImpl::GetDocNumberToActivate(bool forward)
{
  std::vector<OdUInt16> numbers;
  CKrDocumentManager* documents = KrMainWindowSupport::Documents();
  if (documents)
    for (CKrDocumentIteratorPtr it = documents->CreateDocumentIterator(); !it->Done(); it->Step())
      numbers.push_back(it->Document()->GetKrNumber());
  if (numbers.empty())
    return 0;
  CKrDocument* active = KrMainWindowSupport::ActiveDocument();
  for (size_t i = 0; active && i < numbers.size(); ++i)
  {
    if (numbers[i] != active->GetKrNumber())
      continue;
    if (forward)
      return i + 1 < numbers.size() ? numbers[i + 1] : numbers.front();
    return i > 0 ? numbers[i - 1] : numbers.back();
  }
  // Reached when no drawing is active or the active one is not in the list.
  return forward ? 0 : numbers.back();
}

void CKrDocumentWindowManagerImpl::OnSubWindowActivated(QMdiSubWindow* pWindow)
{
  // Qt also sends this signal with null when no sub-window is active any more; that is not passed
  // on.
  if (pWindow)
    emit subWindowActivated(pWindow->widget());
}

bool CKrDocumentWindowManagerImpl::eventFilter(QObject* watched, QEvent* event)
{
  auto* frame = qobject_cast<QMainWindow*>(watched);
  const bool managed = frame && m_frames.contains(frame);
  if (event->type() == QEvent::WindowStateChange)
    KrUpdateDockMenu();
  if (!managed)
  {
    if (event->type() == QEvent::WindowActivate)
      KrUpdateDockMenu();
    return QObject::eventFilter(watched, event);
  }
  switch (event->type())
  {
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  {
    auto* key = static_cast<QKeyEvent*>(event);
    CKrDocument* active = KrMainWindowSupport::ActiveDocument();
    if (active && (key->modifiers() & Qt::MetaModifier))
    {
      // Qt reports Tab with Shift as Backtab, so both keys are tested; Shift then selects the
      // backward direction.
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
      {
        if (KrMainWindowSupport::IsQuiescent(active))
          KrMainWindowSupport::SendSwitchCommand(GetDocNumberToActivate(!(key->modifiers() & Qt::ShiftModifier)));
        key->accept();
        return true;
      }
      if (key->key() == Qt::Key_F4)
      {
        // The command goes out on the press alone, while the release is swallowed as well.
        if (event->type() == QEvent::KeyPress && KrMainWindowSupport::IsQuiescent(active))
          KrMainWindowSupport::SendCloseCommand();
        key->accept();
        return true;
      }
    }
    // Typed text and the Up and Down keys go to the main window, so typing works whichever frame
    // has the focus. Other keys stay with the frame.
    if (event->type() == QEvent::KeyPress &&
        (!key->text().isEmpty() || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down))
    {
      if (m_pMainWindow)
        QCoreApplication::sendEvent(m_pMainWindow, event);
      return true;
    }
    break;
  }
  case QEvent::Close:
    // The content is asked to close and the frame itself stays open; it goes away only through
    // RemoveWindow, which takes this filter off first.
    if (QWidget* inner = frame->centralWidget())
      inner->close();
    event->ignore();
    return true;
  case QEvent::WindowActivate:
    // Only announces the change. m_pActiveFrame is updated by SetActiveSubWindow, so until that is
    // called another activation is announced again.
    if (frame != m_pActiveFrame)
    {
      emit subWindowActivated(frame->centralWidget());
      event->ignore();
      return true;
    }
    KrUpdateDockMenu();
    break;
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}
