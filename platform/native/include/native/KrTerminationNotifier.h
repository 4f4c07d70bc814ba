// Turns the termination requests of the system (SIGTERM, SIGINT, SIGHUP)
// into a Qt signal on the thread that made the notifier, so that they end
// the program through its normal shutdown.
#pragma once

#include <QObject>

class QSocketNotifier;

class CKrTerminationNotifier : public QObject
{
  Q_OBJECT
public:
  // Installs the handlers; one notifier at a time holds them.
  explicit CKrTerminationNotifier(QObject* parent = nullptr);
  // Puts the handlers that were in force before back.
  ~CKrTerminationNotifier() override;

  // False when the handlers could not be installed.
  bool isActive() const { return m_active; }
  // A termination signal arrived (also before the event loop delivered it).
  static bool IsRequested();
  // How many termination signals arrived, and the number of the last one (0 before any).
  static unsigned RequestCount();
  static int RequestedSignal();

signals:
  // Once for each request that arrived; signalNumber tells which.
  void terminationRequested(int signalNumber);

private:
  void onReadable();

  QSocketNotifier* m_notifier = nullptr;
  bool m_active = false;
};
