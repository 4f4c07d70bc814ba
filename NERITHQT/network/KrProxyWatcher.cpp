/*
 * Asks the user for a name and password when a server or a proxy demands them, and puts the answer
 * into the authenticator that came with the signal. Both slots prepare a dialog over the main
 * frame and share one helper that runs it.
 */
#include "network/KrProxyWatcher.h"

#include "network/KrDlgProxyDetail.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemServices.h>

#include <QAuthenticator>
#include <QCoreApplication>
#include <QNetworkProxy>
#include <QNetworkReply>

namespace
{
// Null while there is no main frame; the dialog then opens without a parent.
QWidget* dialogParent()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

void ask(CKrDlgProxyDetail& dialog, QAuthenticator* authenticator)
{
  // A cancelled dialog leaves the authenticator as it came, and the framework lets the request
  // fail.
  if (dialog.exec() != QDialog::Accepted)
    return;
  authenticator->setUser(dialog.getUsername());
  authenticator->setPassword(dialog.getPassword());
}
}

CKrProxyWatcher* CKrProxyWatcher::get()
{
  // Made on the first call and kept until the process ends.
  static CKrProxyWatcher watcher;
  return &watcher;
}

void CKrProxyWatcher::onAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator)
{
  if (!authenticator)
    return;
  CKrDlgProxyDetail dialog(true, dialogParent());
  dialog.setTitle(tr("Authentication Required"));
  const QString address = reply ? reply->url().toString().toHtmlEscaped() : QString();
  dialog.setDescription(tr("Enter username and password for \"%1\" at %2").arg(address, address));
  ask(dialog, authenticator);
}

void CKrProxyWatcher::onProxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator)
{
  if (!authenticator)
    return;
  CKrDlgProxyDetail dialog(true, dialogParent());
  dialog.setTitle(tr("Proxy Authentication Required"));
  dialog.setDescription(tr("Connect to proxy \"%1\" using:").arg(proxy.hostName().toHtmlEscaped()));
  dialog.setUsername(proxy.user());
  ask(dialog, authenticator);
}
