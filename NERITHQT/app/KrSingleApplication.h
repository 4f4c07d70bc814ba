// The framework application of the program: a per-user message port through
// which a second start hands its arguments to the running instance, the queue
// of file-open requests that wait for the main window, and the close request
// that becomes the exit command.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <memory>

class CKrSingleInstancePort;

class CKrSingleApplication : public QApplication
{
  Q_OBJECT
public:
  CKrSingleApplication(const QString& identifier, int& count, char** arguments);
  ~CKrSingleApplication() override;

  const QString& id() const { return m_identifier; }
  // Opens the message port; with activate the window comes to the front on each hand-over.
  void initialize(bool activate);
  bool isRunning() const;
  // Hand-overs that came before the window are delivered when it is set.
  void setActivationWindow(QWidget* window);
  // While the program starts, hand-overs wait for the activation window.
  void holdHandOversForWindow() { m_holdForWindow = true; }
  QWidget* activationWindow() const { return m_activationWindow; }

  // Set by every file-open request of the operating system; read and cleared by the deferred start-up.
  static bool m_bOpenFileOnStartUp;

  bool event(QEvent* event) override;

  // Socket folder of the port; empty means the user's runtime folder (tests set their own).
  static void SetPortFolder(const QString& folder);

  // The hand-over message of a command line: every argument in double quotes,
  // a quote inside an argument doubled, the arguments separated by one blank.
  static QString HandOverMessage(const QStringList& arguments);
  // Whether the process at the other end of a hand-over connection may hand
  // over: only one that runs as this user. A refusal is logged.
  static bool AcceptHandOverPeer(qintptr socketDescriptor);

  // The start of an instance that has a drawing: true when the running
  // instance took the message; false when this start holds the port now (it
  // opens it in initialize) or no instance answered within the wait.
  bool handOver(const QString& message);

signals:
  void messageReceived(const QString& message, bool& result);

public slots:
  // True when the running instance took the message within the time-out.
  bool sendMessage(const QString& message, int timeout);
  virtual void activateWindow();
  // Delivers the oldest queued open request, or waits for the window.
  void SendMessage();

private:
  // Says once, on stderr, that the port has no folder of the user's own and
  // this start runs alone.
  void tellIfAlone();
  void sysInit();
  void sysCleanup();
  void onPortMessage(const QString& message);

  QString m_identifier;
  std::unique_ptr<CKrSingleInstancePort> m_port;
  QPointer<QWidget> m_activationWindow;
  std::deque<QString> m_openRequests;
  bool m_holdForWindow = false;
  bool m_toldAlone = false;
};
