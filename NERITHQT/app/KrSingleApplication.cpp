// The framework application with its single-instance port.
#include "app/KrSingleApplication.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>

#include <kit/ResBuf.h>

#include <native/KrSingleInstancePort.h>

#include <QCloseEvent>
#include <QDebug>
#include <QFileOpenEvent>
#include <QTimer>

// Joins messages from the single-instance port and file-open events of the operating system into
// one signal, messageReceived. What cannot be delivered yet waits in m_openRequests, which
// setActivationWindow empties once there is a window. The constructor creates the port from the
// folder set so far, so SetPortFolder belongs before construction; initialize then starts
// listening. A close event becomes the exit command, whose result decides whether closing goes on.
bool CKrSingleApplication::m_bOpenFileOnStartUp = false;

namespace
{
QString& portFolder()
{
  static QString folder;
  return folder;
}
}

void CKrSingleApplication::SetPortFolder(const QString& folder) { portFolder() = folder; }

QString CKrSingleApplication::HandOverMessage(const QStringList& arguments)
{
  QStringList quoted;
  // The argument is taken by value because replace changes it in place; a"b goes out as "a""b".
  for (QString argument : arguments)
    quoted << QLatin1Char('"') + argument.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
  return quoted.join(QLatin1Char(' '));
}

bool CKrSingleApplication::AcceptHandOverPeer(qintptr socketDescriptor)
{
  if (CKrSingleInstancePort::peerHasSameUid(socketDescriptor))
    return true;
  qWarning().noquote() << QCoreApplication::translate(
      "CKrSingleApplication", "A command line handed over by a process of another user was refused.");
  return false;
}

CKrSingleApplication::CKrSingleApplication(const QString& identifier, int& count, char** arguments)
    : QApplication(count, arguments), m_identifier(identifier)
{
  sysInit();
}

// The port goes while the QApplication base still exists, since this body runs before the base
// destructor.
CKrSingleApplication::~CKrSingleApplication() { sysCleanup(); }

void CKrSingleApplication::sysInit()
{
  m_port = std::make_unique<CKrSingleInstancePort>(m_identifier, portFolder());
  QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(1276)));
}

void CKrSingleApplication::sysCleanup() { m_port.reset(); }

// Sets the peer check before listening, so that it is in place for the first connection. Call this
// once: a second call would connect the signals again and deliver each port message twice.
void CKrSingleApplication::initialize(bool activate)
{
  // A port that cannot be opened leaves this instance without hand-overs.
  m_port->setPeerCheck(&CKrSingleApplication::AcceptHandOverPeer);
  m_port->listen();
  tellIfAlone();
  connect(m_port.get(), &CKrSingleInstancePort::messageReceived, this, &CKrSingleApplication::onPortMessage);
  if (activate)
    connect(this, &CKrSingleApplication::messageReceived, this, &CKrSingleApplication::activateWindow);
}

bool CKrSingleApplication::isRunning() const { return m_port->isRunning(); }

bool CKrSingleApplication::sendMessage(const QString& message, int timeout)
{
  return m_port->sendMessage(message, timeout);
}

bool CKrSingleApplication::handOver(const QString& message)
{
  const bool delivered = m_port->handOverOrClaim(message) == CKrSingleInstancePort::HandOver::Delivered;
  tellIfAlone();
  return delivered;
}

void CKrSingleApplication::tellIfAlone()
{
  // Both handOver and initialize ask this, so the flag keeps a start that goes through both from
  // warning twice.
  if (m_toldAlone || !m_port->isAlone())
    return;
  m_toldAlone = true;
  qWarning().noquote() << QCoreApplication::translate("CKrSingleApplication",
                                                      "This start runs alone, without the single-instance socket: "
                                                      "%1. It neither hands drawings over nor takes them from other "
                                                      "starts.")
                              .arg(m_port->aloneReason());
}

void CKrSingleApplication::onPortMessage(const QString& message)
{
  // The port serves while the program is still starting; what comes before
  // the main window waits in the queue of open requests.
  if (!m_holdForWindow || m_activationWindow)
  {
    // The receivers' answer is dropped here; nothing goes back to the port.
    bool result = false;
    emit messageReceived(message, result);
    return;
  }
  m_openRequests.push_back(message);
}

void CKrSingleApplication::setActivationWindow(QWidget* window)
{
  m_activationWindow = window;
  // SendMessage takes one request off per pass while the window exists. The window is tested again
  // each time because a receiver may destroy it, and without it SendMessage would put the request
  // back and the loop would not end.
  while (m_activationWindow && !m_openRequests.empty())
    SendMessage();
}

void CKrSingleApplication::activateWindow()
{
  if (!m_activationWindow)
    return;
  // Clears just the minimised bit, so a maximised window comes back maximised.
  m_activationWindow->setWindowState(m_activationWindow->windowState() & ~Qt::WindowMinimized);
  m_activationWindow->activateWindow();
  m_activationWindow->raise();
}

void CKrSingleApplication::SendMessage()
{
  // A retry timer may fire after setActivationWindow has emptied the queue; it ends here.
  if (m_openRequests.empty())
    return;
  // Copied and removed before the signal, so a receiver that comes back into this method does not
  // deliver the same request again.
  const QString text = m_openRequests.front();
  m_openRequests.pop_front();
  if (m_activationWindow)
  {
    bool result = false;
    emit messageReceived(text, result);
    return;
  }
  m_openRequests.push_back(text);
  QTimer::singleShot(5, this, &CKrSingleApplication::SendMessage);
}

bool CKrSingleApplication::event(QEvent* event)
{
  if (event->type() == QEvent::FileOpen)
  {
    // Built like a command line, with the program path first, so receivers can parse it just as
    // they do a port message.
    const QString text =
        HandOverMessage(QStringList{applicationFilePath(), static_cast<QFileOpenEvent*>(event)->file()});
    m_bOpenFileOnStartUp = true;
    m_openRequests.push_back(text);
    SendMessage();
    return false;
  }
  if (event->type() == QEvent::Close)
  {
    // The exit command runs in the active document after two cancels; a cancelled exit keeps the program.
    if (CKrSystemServices* hub = GetKrSystemServices())
    {
      OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kRtCancel);
      OdResBufPtr second = OdResBuf::newRb(OdResBuf::kRtCancel);
      chain->setNext(second.get());
      OdResBufPtr exitText = OdResBuf::newRb(5005, OdString(L"_EXIT"));
      second->setNext(exitText.get());
      exitText->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
      OdResBufPtr result = hub->SendStringToExecute(nullptr, chain.get());
      // Only a cancel result stops the close. Without a hub, or with a null or other result, the
      // event goes on to QApplication.
      if (result && result->restype() == kKrResultCancel)
      {
        event->ignore();
        return false;
      }
    }
  }
  return QApplication::event(event);
}
