// Credential prompts for any other framework network manager: its owner
// connects the manager's authenticationRequired and proxyAuthenticationRequired
// signals to these slots. Nothing is stored.
#pragma once

#include <QAuthenticator>
#include <QObject>


class QNetworkProxy;
class QNetworkReply;

class CKrProxyWatcher : public QObject
{
  Q_OBJECT

public:
  // The one watcher of the process.
  static CKrProxyWatcher* get();

public slots:
  void onAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);
  void onProxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator);

private:
  CKrProxyWatcher() = default;
};
