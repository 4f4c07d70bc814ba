// The single-instance port: a per-user local socket through which a second
// start hands its arguments to the running instance.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;
class QTimer;

class CKrSingleInstancePort : public QObject
{
  Q_OBJECT
public:
  // Time-out of a hand-over in milliseconds, as the program entry uses it.
  static constexpr int kHandOverTimeoutMs = 5000;
  // Upper bound of one message; a longer announced length closes the connection.
  static constexpr quint32 kMaxMessageBytes = 1u << 20;
  // Connections served at once; one beyond them is closed as it comes, so
  // that a flood of them cannot use up the process's descriptors.
  static constexpr int kMaxConnections = 64;
  // How often a listening port checks that it still serves its socket.
  static constexpr int kWatchIntervalMs = 500;

  // Decides whether the peer of a connected socket descriptor may hand over.
  using PeerCheck = std::function<bool(qintptr socketDescriptor)>;

  // folder: where the socket lives; empty means the user's runtime folder.
  explicit CKrSingleInstancePort(const QString& identifier, const QString& folder = QString(),
                                 QObject* parent = nullptr);
  ~CKrSingleInstancePort() override;

  const QString& id() const { return m_identifier; }
  // Full path of the socket; empty when the port is alone.
  QString serverName() const { return m_serverName; }
  // Alone: there is no folder of the user's own for the socket (the fallback
  // folder or the lock file in it belongs to someone else, or is a link), so
  // this port neither listens nor hands over, and claims at once.
  bool isAlone() const { return m_serverName.isEmpty(); }
  // Why the port is alone (the folder or file, and what is wrong with it).
  const QString& aloneReason() const { return m_aloneReason; }

  // Longest wait of a start for the instance that holds the port to take its
  // hand-over; that instance may still be starting and not serving yet.
  static constexpr int kStartWaitMs = 60000;

  // Takes the instance lock (a lock file beside the socket, held until the
  // port goes); true when this port holds it. Of any number of ports on one
  // name only one holds it; it is freed when its process ends in any way.
  // Where no lock file can be made, true, and the port goes by the probe alone.
  bool claim();
  bool isClaimed() const { return m_lockFd >= 0 || m_lockless; }

  // Opens the port. False when another instance holds it or the socket cannot be
  // made; a socket left behind by an instance that ended without closing it is removed.
  bool listen();
  bool isListening() const;
  // Connections being served now.
  int connections() const { return m_served.size(); }
  // True when this instance or another one holds the port.
  bool isRunning() const;

  // Sends one hand-over and waits for the receiver's acknowledgement; true when
  // it was delivered within timeoutMs. Blocking: call it from the sending process,
  // or from a thread other than the one that serves the port.
  bool sendMessage(const QString& message, int timeoutMs = kHandOverTimeoutMs) const;

  enum class HandOver
  {
    Delivered,  // the instance that holds the port took the message
    Claimed,    // no instance held the port; this one holds it now
    NoAnswer    // the holder did not take it within the wait
  };
  // The atomic start: claims the port, or else hands the message to its holder,
  // waiting up to waitMs while the holder is not serving yet. A message is sent
  // once; it is sent again only when the holder closed the connection unread.
  HandOver handOverOrClaim(const QString& message, int waitMs = kStartWaitMs);

  // Replaces the check of the connecting peer (default: peerHasSameUid).
  void setPeerCheck(PeerCheck check);
  // True when the process at the other end of the descriptor runs as this user.
  static bool peerHasSameUid(qintptr socketDescriptor);

  // Wire form: 4-byte big-endian length, then the text in UTF-8.
  static QByteArray encodeMessage(const QString& message);

signals:
  // Hook for the application object: a hand-over arrived (the text as sent).
  void messageReceived(const QString& message);

private:
  enum class Sent
  {
    Delivered,
    NotConnected,  // nobody serves the socket, or the message was not read
    NoAnswer
  };
  Sent send(const QString& message, int timeoutMs) const;
  void release();
  bool openServer();
  void watchServer();
  void onNewConnection();
  void onReadyRead(QLocalSocket* socket);

  QString m_identifier;
  QString m_serverName;
  QString m_aloneReason;
  QLocalServer* m_server = nullptr;
  QTimer* m_watch = nullptr;
  QSet<const QObject*> m_served;
  PeerCheck m_peerCheck;
  int m_lockFd = -1;
  bool m_lockless = false;
};
