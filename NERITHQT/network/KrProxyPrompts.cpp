// The proxy setting of the network access manager and its prompts for
// proxy settings and credentials.
#include "network/KrNetworkAccessManagerImpl.h"

#include "network/KrDlgProxyDetail.h"

#include <kernel/KrResultCodes.h>

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace
{
const int kDialogOk = kKrResultNormal;
const int kDialogCancel = kKrResultCancel;

// Clears the prompt flags on every way out of a prompt.
struct PromptScope
{
  // Time-outs are held off from here until the scope ends. Only the proxy prompt passes true; a
  // server's prompt leaves s_bBlocked as it was.
  explicit PromptScope(bool clearBlocked) : m_clearBlocked(clearBlocked)
  {
    CKrNetworkAccessManagerImpl::s_bIgnoreAborts = true;
  }
  ~PromptScope()
  {
    if (m_clearBlocked)
      CKrNetworkAccessManagerImpl::s_bBlocked = false;
    CKrNetworkAccessManagerImpl::s_bIgnoreAborts = false;
  }
  bool m_clearBlocked;
};

// The stored password is not filled in, so the user has to type it again.
void fillProxyFields(CKrDlgProxyDetail& dialog, const QNetworkProxy& proxy)
{
  dialog.setHost(proxy.hostName());
  dialog.setPort(proxy.port());
  dialog.setUsername(proxy.user());
  // A negative index means that the dialog has no entry for this proxy type; its preset choice
  // then stays.
  const int index = CKrDlgProxyDetail::indexForProxyType(proxy.type());
  if (index >= 0)
    dialog.setType(index);
}

// The proxy must hold the current settings on entry, since its present type is handed to
// proxyTypeForIndex along with the chosen index.
void takeProxyFields(const CKrDlgProxyDetail& dialog, QNetworkProxy& proxy)
{
  proxy.setHostName(dialog.getHost());
  proxy.setPort(quint16(dialog.getPort()));
  proxy.setUser(dialog.getUsername());
  proxy.setPassword(dialog.getPassword());
  proxy.setType(CKrDlgProxyDetail::proxyTypeForIndex(dialog.getType(), proxy.type()));
}
}

QNetworkProxy CKrNetworkAccessManagerImpl::proxy() { return managerProxy(); }

// Both proxies are changed together; the file follows only when saveSettings runs.
void CKrNetworkAccessManagerImpl::setProxy(const QNetworkProxy& proxy)
{
  setManagerProxy(proxy);
  QNetworkProxy::setApplicationProxy(proxy);
}

int CKrNetworkAccessManagerImpl::showDialog()
{
  CKrDlgProxyDetail dialog(false, getParent());
  dialog.setTitle(tr("Proxy Authentication Required"));
  dialog.setDescription(tr("Connect to proxy server"));
  fillProxyFields(dialog, proxy());
  // On cancel neither proxy has been touched yet.
  if (dialog.exec() != QDialog::Accepted)
    return kDialogCancel;
  QNetworkProxy result = proxy();
  takeProxyFields(dialog, result);
  setProxy(result);
  return kDialogOk;
}

// Every early return leaves the authenticator unfilled, which the framework takes as a refusal:
// the request then ends with an authentication error. A reply that is not in m_requests is still
// prompted for.
void CKrNetworkAccessManagerImpl::authenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator)
{
  const auto it = m_requests.find(reply);
  if (it != m_requests.end() && it->second.first.bNoAuthenticationPrompt)
    return;
  if (!authenticator)
    return;
  PromptScope scope(false);
  CKrDlgProxyDetail dialog(true, getParent());
  dialog.setTitle(tr("Authentication Required"));
  const QString address = reply ? reply->url().toString().toHtmlEscaped() : QString();
  dialog.setDescription(tr("Specify username and password for \"%1\".").arg(address));
  if (dialog.exec() != QDialog::Accepted)
    return;
  authenticator->setUser(dialog.getUsername());
  authenticator->setPassword(dialog.getPassword());
}

// Works over two calls. The first hands over the stored credentials silently and sets s_bBlocked;
// if the proxy asks again, that flag leads to the dialog, and closing it clears the flag, so that
// stored credentials can be offered once more later.
void CKrNetworkAccessManagerImpl::proxyAuthenticationRequired(const QNetworkProxy& proxy,
                                                              QAuthenticator* authenticator)
{
  if (!authenticator)
    return;
  s_bIgnoreAborts = true;
  // The stored credentials are offered once without asking. The framework may
  // have tried them itself already: then they failed and the user is asked.
  const bool alreadyTried = authenticator->user() == proxy.user() && authenticator->password() == proxy.password();
  if (!s_bBlocked && !proxy.password().isEmpty() && !proxy.user().isEmpty() && !alreadyTried)
  {
    authenticator->setUser(proxy.user());
    authenticator->setPassword(proxy.password());
    s_bBlocked = true;
    // No PromptScope exists yet on this path, so the flag is cleared by hand; left set, it would
    // make every timer re-arm without end.
    s_bIgnoreAborts = false;
    return;
  }

  PromptScope scope(true);
  CKrDlgProxyDetail dialog(false, getParent());
  dialog.setTitle(tr("Proxy Authentication Required"));
  dialog.setDescription(tr("Connect to proxy server"));
  fillProxyFields(dialog, proxy);
  if (dialog.exec() != QDialog::Accepted)
  {
    m_bProxyPromptCancelled = true;
    return;
  }
  authenticator->setUser(dialog.getUsername());
  authenticator->setPassword(dialog.getPassword());
  // The answer serves the waiting request through the authenticator and later requests through the
  // two proxies.
  QNetworkProxy current = managerProxy();
  takeProxyFields(dialog, current);
  setManagerProxy(current);
  QNetworkProxy::setApplicationProxy(current);
}
