#include <native/KrUIImplEventHandler.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QThread>

class CKrUIImplEventHandlerQt::Filter : public QObject
{
public:
  explicit Filter(CKrUIImplEventHandlerQt* owner) : m_owner(owner) {}

  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (const unsigned int bits = BitsOf(event))
      m_owner->Record(bits);
    return false;
  }

private:
  CKrUIImplEventHandlerQt* m_owner;
};

namespace
{
bool isModifierKey(int key)
{
  switch (key)
  {
  case Qt::Key_Shift:
  case Qt::Key_Control:
  case Qt::Key_Meta:
  case Qt::Key_Alt:
  case Qt::Key_AltGr:
  case Qt::Key_CapsLock:
  case Qt::Key_NumLock:
  case Qt::Key_Super_L:
  case Qt::Key_Super_R:
  case Qt::Key_Hyper_L:
  case Qt::Key_Hyper_R:
    return true;
  default:
    return false;
  }
}
}

CKrUIImplEventHandlerQt::CKrUIImplEventHandlerQt()
{
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread())
    return;
  m_filter = new Filter(this);
  app->installEventFilter(m_filter);
}

CKrUIImplEventHandlerQt::~CKrUIImplEventHandlerQt()
{
  // The filter runs on this thread only, so no call is under way once it is
  // removed; the application may be gone already.
  if (QCoreApplication* app = QCoreApplication::instance())
    app->removeEventFilter(m_filter);
  delete m_filter;
}

unsigned int CKrUIImplEventHandlerQt::BitsOf(const QEvent* event)
{
  switch (event->type())
  {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::NonClientAreaMouseButtonPress:
  case QEvent::NonClientAreaMouseButtonRelease:
  case QEvent::NonClientAreaMouseButtonDblClick:
    return kMouse;
  case QEvent::MouseMove:
  case QEvent::NonClientAreaMouseMove:
    return kMouse | kMoved;
  case QEvent::Wheel:
    return kMouse | kWheel;
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
    return isModifierKey(static_cast<const QKeyEvent*>(event)->key()) ? 0 : kKey;
  default:
    return 0;
  }
}

void CKrUIImplEventHandlerQt::Record(unsigned int bits)
{
  std::lock_guard<std::mutex> guard(m_lock);
  m_events |= bits;
}

bool CKrUIImplEventHandlerQt::CheckEvents(bool mouse, bool wheel, bool move, bool key)
{
  std::lock_guard<std::mutex> guard(m_lock);
  return (mouse && (m_events & kMouse)) || (key && (m_events & kKey)) || (wheel && (m_events & kWheel)) ||
         (move && (m_events & kMoved));
}

void CKrUIImplEventHandlerQt::ResetEvents()
{
  std::lock_guard<std::mutex> guard(m_lock);
  m_events = 0;
}

CKrUIImplEventHandler* CreateEventHandler() { return new CKrUIImplEventHandlerQt; }
