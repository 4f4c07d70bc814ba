#include <native/KrUserBreakExports.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>

#include <cstdio>

namespace
{
unsigned char s_lastKey = 0;

class KeyMonitor : public QObject
{
public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() != QEvent::KeyPress)
      return false;
    std::printf("key!!\n");
    const QString text = static_cast<const QKeyEvent*>(event)->text();
    if (text.isEmpty() || text.at(0).unicode() > 0xFF)
    {
      s_lastKey = 255;
    }
    else
    {
      s_lastKey = static_cast<unsigned char>(text.at(0).unicode());
      std::printf("...got a pressed key <%i>\n", static_cast<int>(s_lastKey));
    }
    std::fflush(stdout);
    return false;
  }
};

QPointer<KeyMonitor> s_monitor;
}

bool UserBreak(void) { return false; }

bool installUserBreak(void)
{
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread())
    return false;
  if (s_monitor)
    return true;
  s_monitor = new KeyMonitor(app);
  app->installEventFilter(s_monitor);
  return true;
}

unsigned char KrUserBreakLastKey() { return s_lastKey; }
