// Idle notices: one posted event per request, all of one event type taken
// from Qt's range once, each delivered by a queuer of its own that goes once
// it has delivered.
#include "omApplication_o.h"

#include "base/omDispatchGuard.h"

#include <om/omEvents.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace
{
QEvent::Type idleEventType()
{
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

class omEventQueuer : public QObject
{
public:
  bool event(QEvent* event) override
  {
    if (event->type() != idleEventType())
      return QObject::event(event);
    omApplication_o* application = omApplication_o::GetOmApplication();
    if (application != nullptr)
      application->FireOnIdleNotification();
    deleteLater();
    return application != nullptr;
  }
};
} // namespace

int omApplication_o::RegisterOnIdleNotify()
{
  QCoreApplication::postEvent(new omEventQueuer, new QEvent(idleEventType()), Qt::NormalEventPriority);
  return 1;
}

int omApplication_o::FireOnIdleNotification()
{
  if (m_sink == nullptr)
    return 1;
  omDispatchGuard dispatch;
  m_sink->OnIdleNotify();
  return 1;
}
