/*
 * Finds help collections by name and shows them in the program's own viewer, and separately drives
 * an outside "assistant" process over its standard input. runHelpCommand chains the first part:
 * getHelpFilePath picks a file, openHelp shows it, and each failure prints its own message. The
 * process side is one shared object whose start state decides everything: the show methods start
 * the viewer when needed and only then send a command. setHelpFile has to be called before the
 * first start, because the collection is passed as a start argument.
 */
#include "omHelpAssistant.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>

#include <kernel/KrDialog.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrLanguageManager.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemFiles.h>

#include "omServiceHost.h"
#include "omHelpFolders.h"

QString omHelpAssistant::getHelpFilePath(const QString& name)
{
  CKrSystemFiles* files = omServiceHost::currentSystemFiles();
  if (files == nullptr || name.isEmpty())
    return QString();
  // The order of the list is the order of preference, as the loop below returns the first
  // candidate that is a regular file. A folder with the same name is passed over.
  QStringList candidates;
  const QString helpFile = files->GetHelpFile().toQString();
  if (!helpFile.isEmpty())
    candidates << QStringLiteral("%1/%2").arg(QFileInfo(helpFile).absolutePath()).arg(name);
  const QString application = QFileInfo(files->GetApplicationPath().toQString()).absolutePath();
  // omLanguageFolder brings its own slashes at both ends, so none stand around %3. With the
  // program in /opt/app/bin, "/german/" and x.qch, this gives
  // /opt/app/bin/../Resources/german/x.qch, which cleanPath shortens to
  // /opt/app/Resources/german/x.qch.
  candidates << QStringLiteral("%1/../%2%3%4").arg(application).arg(QStringLiteral("Resources")).arg(omLanguageFolder()).arg(name);
  candidates << QStringLiteral("%1/../%2/english/%3").arg(application).arg(QStringLiteral("Resources")).arg(name);
  for (const QString& candidate : candidates) {
    if (QFileInfo(candidate).isFile())
      return QDir::cleanPath(candidate);
  }
  return QString();
}

bool omHelpAssistant::openHelp(const QString& path)
{
  // The viewer is checked before the call so that runHelpCommand can report its absence; true
  // means the call was made.
  if (path.isEmpty() || !CKrHelp::HasViewer())
    return false;
  CKrHelp::Help(path, 0, omServiceHost::mainWidget());
  return true;
}

int omHelpAssistant::runHelpCommand(const QString& name)
{
  const QString path = getHelpFilePath(name);
  if (path.isEmpty()) {
    omServiceHost::printLine(
        QCoreApplication::translate("omHelpAssistant", "The help file \"%1\" was not found.").arg(name));
    return kKrResultError;
  }
  if (!openHelp(path)) {
    omServiceHost::printLine(
        QCoreApplication::translate("omHelpAssistant", "No help viewer is available for \"%1\".").arg(path));
    return kKrResultError;
  }
  return kKrResultNormal;
}

omHelpAssistant::Assistant& omHelpAssistant::Assistant::Instance()
{
  static Assistant assistant;
  return assistant;
}

omHelpAssistant::Assistant::~Assistant() { terminate(); }

bool omHelpAssistant::Assistant::launch()
{
  if (isAlive())
    return true;
  if (startAssistant())
    return true;
  launchErrorMsg();
  return false;
}

bool omHelpAssistant::Assistant::startAssistant()
{
  if (isAlive())
    return true;
  // Remote control makes the viewer read commands from its standard input, so the process is
  // opened for writing as well as reading.
  start(QStringLiteral("assistant"),
        {QStringLiteral("-collectionFile"), m_helpFile, QStringLiteral("-enableRemoteControl")},
        QIODevice::ReadWrite);
  if (waitForStarted(30000)) {
    // waitForStarted only tells that the process exists; the pause gives it time to load before
    // the first command arrives. The calling thread is blocked meanwhile.
    QThread::msleep(1500);
    return true;
  }
  QMessageBox::critical(nullptr, QCoreApplication::applicationName(),
                        QCoreApplication::translate("omHelpAssistant", "Unable to launch HTML Help"),
                        QMessageBox::Ok);
  return false;
}

void omHelpAssistant::Assistant::launchErrorMsg()
{
  QMessageBox::critical(nullptr, QCoreApplication::applicationName(),
                        QCoreApplication::translate("omHelpAssistant", "Error: Can't start assistant"),
                        QMessageBox::Ok);
}

void omHelpAssistant::Assistant::terminate()
{
  // Hides QProcess::terminate, which is not virtual: a call through a QProcess pointer skips the
  // wait below. If the viewer outlasts the three seconds during destruction, QProcess's own
  // destructor kills it.
  if (!isAlive())
    return;
  QProcess::terminate();
  waitForFinished(3000);
}

void omHelpAssistant::Assistant::send(const QString& command)
{
  // There is no check for a running process here, so callers must have had a successful start
  // first.
  QByteArray bytes = command.toLocal8Bit();
  bytes.append('\0');
  write(bytes);
}

void omHelpAssistant::Assistant::showDocumentation(const QString& page)
{
  // The page is given without its scheme. After a failed start the request is dropped, as
  // startAssistant has already told the user.
  if (startAssistant())
    send(QStringLiteral("SetSource qthelp://") + page);
}

void omHelpAssistant::Assistant::showActivateIdentifier(const QString& identifier)
{
  if (launch())
    send(QStringLiteral("activateIdentifier ") + identifier);
}

void omHelpAssistant::Assistant::showActivateKeyword(const QString& keyword)
{
  if (launch())
    send(QStringLiteral("activateKeyword ") + keyword);
}

int omHelpAssistant::Assistant::getMacOsVersion()
{
  // Returns the leading number of the kernel release, so "22.6.0" gives 22. It is -1 when sysctl
  // does not start or finish in time, and 0 when the text does not begin with a number.
  QProcess process;
  process.start(QStringLiteral("sysctl"), {QStringLiteral("-n"), QStringLiteral("kern.osrelease")},
                QIODevice::ReadOnly);
  if (!process.waitForStarted(30000) || !process.waitForFinished(30000))
    return -1;
  const QByteArray output = process.readAllStandardOutput();
  const QByteArray text = output.left(output.indexOf('\0') < 0 ? output.size() : output.indexOf('\0'));
  return text.left(text.indexOf('.') < 0 ? text.size() : text.indexOf('.')).trimmed().toInt();
}
