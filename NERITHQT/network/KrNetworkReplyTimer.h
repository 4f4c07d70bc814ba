// The time-out of one request attempt: aborts the reply when it is still
// running once the time is up, unless a prompt is open or stored proxy
// credentials are being tried.
#pragma once

#include <QObject>
#include <QPointer>

class QNetworkReply;

class CKrNetworkReplyTimer : public QObject
{
  Q_OBJECT

public:
  // The limit on a whole attempt.
  static constexpr int kTimeoutMs = 20000;

  // Arms the time-out unless noTimeout is set.
  CKrNetworkReplyTimer(QNetworkReply* reply, bool noTimeout);

  void disable() { m_bEnabled = false; }
  bool isEnabled() const { return m_bEnabled; }

  // The time-out of the timers armed from now on; tests shorten it.
  static void setTimeoutInterval(int ms);
  static int timeoutInterval();

public slots:
  void timeout();

private:
  void arm();

  // Not owned; cleared when the reply goes.
  QPointer<QNetworkReply> m_pReply;
  bool m_bEnabled;
};
