#include "network/KrNetworkAccessManagerImpl.h"

#include "network/KrNetworkReplyTimer.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QTextStream>

namespace
{
// The value of DEBUGMODE that logs every requested address.
const int kLogRequestsMode = 2048;
const int kProcessWaitMs = 30000;

bool isRetryCandidate(QNetworkReply::NetworkError error)
{
  return error == QNetworkReply::UnknownNetworkError || error == QNetworkReply::OperationCanceledError;
}

bool internetAccessDenied()
{
  const CKrResources* resources = GetKrResources();
  return resources && !resources->IsInternetAccessAllowed();
}

// One field of a form body: unreserved characters as they are, every other
// byte percent-encoded.
QByteArray formField(const QByteArray& bytes) { return bytes.toPercentEncoding(); }
}

bool CKrNetworkAccessManagerImpl::s_bIgnoreAborts = false;
bool CKrNetworkAccessManagerImpl::s_bBlocked = false;
const char CKrNetworkAccessManagerImpl::kDefaultDecipherKey[] = "{3C1B9E27-D06A-4b85-A7C3-E2F4061D9B38}";

CKrNetworkAccessManagerImpl::CKrNetworkAccessManagerImpl()
    : m_decipherKey(kDefaultDecipherKey)
{
  const CKrResources* resources = GetKrResources();
  const QString product = resources ? resources->GetProductName().toQString() : QString();
  m_bRetryEnabled = !product.contains(QLatin1String("VIRE Map"), Qt::CaseInsensitive);
}

CKrNetworkAccessManagerImpl::~CKrNetworkAccessManagerImpl()
{
  if (m_pManager)
    disconnect(m_pManager, nullptr, this, nullptr);
  for (auto& entry : m_timers)
  {
    entry.second->disable();
    delete entry.second;
  }
  m_timers.clear();
  m_requests.clear();
  delete m_pManager;
}

QNetworkAccessManager* CKrNetworkAccessManagerImpl::manager()
{
  if (m_pManager)
    return m_pManager;
  m_pManager = new QNetworkAccessManager;
  connect(m_pManager, &QNetworkAccessManager::finished, this, &CKrNetworkAccessManagerImpl::finished);
  connect(m_pManager, &QNetworkAccessManager::authenticationRequired, this,
          &CKrNetworkAccessManagerImpl::authenticationRequired);
  connect(m_pManager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
          &CKrNetworkAccessManagerImpl::proxyAuthenticationRequired);
  m_pManager->setProxy(m_managerProxy);
  if (m_bDiskCache)
    installDiskCache();
  return m_pManager;
}

QNetworkProxy CKrNetworkAccessManagerImpl::managerProxy() const
{
  return m_pManager ? m_pManager->proxy() : m_managerProxy;
}

void CKrNetworkAccessManagerImpl::setManagerProxy(const QNetworkProxy& proxy)
{
  m_managerProxy = proxy;
  if (m_pManager)
    m_pManager->setProxy(proxy);
}

QNetworkReply* CKrNetworkAccessManagerImpl::get(const AccessData& data) { return request(data, true); }

QNetworkReply* CKrNetworkAccessManagerImpl::post(const AccessData& data) { return request(data, false); }

QNetworkReply* CKrNetworkAccessManagerImpl::request(const AccessData& data, bool isGet)
{
  if (internetAccessDenied())
    return nullptr;
  AccessData copy = data;
  copy.bGet = isGet;
  QNetworkReply* reply = send(copy);
  if (!reply)
    return nullptr;
  record(reply, copy, false);
  if (!copy.bSynchronous)
    return reply;

  wait(reply, true);
  if (!isRetryCandidate(reply->error()) || m_bProxyPromptCancelled)
    return reply;
  const QNetworkProxy previous = managerProxy();
  if (!setUpProxy(copy))
    return reply;
  QNetworkReply* retry = send(copy);
  if (!retry)
    return nullptr;
  record(retry, copy, true);
  wait(retry, true);
  if (retry->error() != QNetworkReply::NoError)
  {
    restoreProxy(previous);
    showWarning();
  }
  return retry;
}

QNetworkReply* CKrNetworkAccessManagerImpl::send(const AccessData& data)
{
  return data.bGet ? getInternal(data) : postInternal(data);
}

QNetworkReply* CKrNetworkAccessManagerImpl::getInternal(const AccessData& data)
{
  RecordUrl(data.request.url());
  return manager()->get(data.request);
}

QNetworkReply* CKrNetworkAccessManagerImpl::postInternal(const AccessData& data)
{
  RecordUrl(data.request.url());
  QByteArray body;
  if (!data.bNoFormBody)
  {
    for (size_t i = 0; i < data.parameters.size(); ++i)
    {
      if (i)
        body += '&';
      body += formField(data.parameters[i].name.toQString().toUtf8()) + '=' + formField(data.parameters[i].value);
    }
  }
  return manager()->post(data.request, body);
}

void CKrNetworkAccessManagerImpl::record(QNetworkReply* reply, const AccessData& data, bool retried)
{
  if (m_requests.find(reply) == m_requests.end())
  {
    // A reply that its owner deletes takes its record with it.
    connect(reply, &QObject::destroyed, this, [this, reply]() { m_requests.erase(reply); });
  }
  m_requests[reply] = Record(data, retried);
  armTimer(reply, data.bNoTimeout);
}

void CKrNetworkAccessManagerImpl::armTimer(QNetworkReply* reply, bool noTimeout)
{
  CKrNetworkReplyTimer*& timer = m_timers[reply];
  // An entry left by an earlier reply at the same address is spent.
  delete timer;
  timer = new CKrNetworkReplyTimer(reply, noTimeout);
}

void CKrNetworkAccessManagerImpl::disableTimer(QNetworkReply* reply)
{
  const auto it = m_timers.find(reply);
  if (it != m_timers.end())
    it->second->disable();
}

void CKrNetworkAccessManagerImpl::wait(QNetworkReply* reply, bool forwardProgress)
{
  QPointer<QNetworkReply> guard(reply);
  if (forwardProgress)
  {
    m_pSyncReply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, &CKrNetworkAccessManagerImpl::downloadProgress);
  }
  while (guard && guard->isRunning())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  if (forwardProgress)
  {
    if (guard)
      disconnect(reply, &QNetworkReply::downloadProgress, this, &CKrNetworkAccessManagerImpl::downloadProgress);
    m_pSyncReply = nullptr;
  }
}

void CKrNetworkAccessManagerImpl::finished(QNetworkReply* pReply)
{
  if (!pReply)
    return;
  const auto it = m_requests.find(pReply);
  if (it == m_requests.end())
    return;
  const Record entry = it->second;
  const AccessData& data = entry.first;
  const bool retried = entry.second;

  if (!data.bSynchronous)
  {
    if (isRetryCandidate(pReply->error()) && !retried)
    {
      m_savedProxy = managerProxy();
      if (!m_bProxyPromptCancelled && setUpProxy(data))
      {
        m_requests.erase(pReply);
        disableTimer(pReply);
        if (m_bRetryEnabled)
        {
          if (QNetworkReply* retry = send(data))
          {
            record(retry, data, true);
            return;
          }
        }
        // Without a retry the system proxy stays in force.
      }
    }
    else if (pReply->error() != QNetworkReply::NoError && retried)
    {
      restoreProxy(m_savedProxy);
    }
    if (data.pReceiver)
      data.pReceiver->finishedRequest(pReply);
  }
  m_requests.erase(pReply);
  disableTimer(pReply);
}

void CKrNetworkAccessManagerImpl::downloadProgress(qint64 iBytesReceived, qint64 iTotalBytes)
{
  if (!m_pSyncReply)
    return;
  const auto it = m_requests.find(m_pSyncReply);
  if (it != m_requests.end() && it->second.first.pReceiver)
    it->second.first.pReceiver->downloadProgress(iBytesReceived, iTotalBytes);
}

bool CKrNetworkAccessManagerImpl::setUpProxy(const AccessData& data)
{
  const QNetworkProxyQuery query(data.request.url(), QNetworkProxyQuery::UrlRequest);
  const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(query);
  if (proxies.isEmpty())
    return false;
  setManagerProxy(proxies.first());
  QNetworkProxy::setApplicationProxy(proxies.first());
  return true;
}

void CKrNetworkAccessManagerImpl::restoreProxy(const QNetworkProxy& proxy)
{
  setManagerProxy(proxy);
  QNetworkProxy::setApplicationProxy(proxy);
}

bool CKrNetworkAccessManagerImpl::findProxyServer()
{
  const QNetworkProxy previous = managerProxy();

  QUrl url;
  url.setScheme(QStringLiteral("http"));
  const CKrResources* resources = GetKrResources();
  url.setHost(resources ? resources->GetOrganizationDomain().toQString() : QString());
  url.setPath(QStringLiteral("/"));
  AccessData data;
  data.request = QNetworkRequest(url);
  data.request.setRawHeader("User-Agent", "CAD Browser 1.0");
  data.bSynchronous = true;
  data.bGet = true;

  auto attempt = [this, &data]() {
    QNetworkReply* reply = getInternal(data);
    if (!reply)
      return false;
    armTimer(reply, false);
    wait(reply, false);
    disableTimer(reply);
    return reply->error() == QNetworkReply::NoError;
  };
  if (attempt())
    return true;
  if (!m_bProxyPromptCancelled && setUpProxy(data) && attempt())
    return true;
  restoreProxy(previous);
  showWarning();
  return false;
}

void CKrNetworkAccessManagerImpl::RecordUrl(const QUrl& url)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  if (!host || host->getDEBUGMODE() != kLogRequestsMode)
    return;

  QString path = QStringLiteral("net_access.txt");
  CKrProfileManager* profiles = hub->GetKrProfileManager();
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  if (files)
    path = QDir(files->GetTempPath().toQString()).absoluteFilePath(path);

  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
    return;
  QTextStream stream(&file);
  // Credentials in an address stay out of the log.
  stream << QDateTime::currentDateTime().toString(Qt::TextDate) << ": Requested access to "
         << url.toString(QUrl::RemovePassword) << '\n';
}

QWidget* CKrNetworkAccessManagerImpl::getParent() const
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

void CKrNetworkAccessManagerImpl::showWarning()
{
  CKrMessageBox::warning(getParent(), tr("Network Access Manager"),
                         tr("Warning: Unable to send requests to the web. This can be caused by a proxy server or "
                            "your firewall. If you are using a proxy server, you can adjust the details in Options "
                            "-> System Options -> General -> Proxy server settings."),
                         QMessageBox::Ok, QMessageBox::NoButton);
}

void CKrNetworkAccessManagerImpl::setAccessibleForAll(const QString& path, bool read, bool write, bool execute) const
{
  if ((!read && !write && !execute) || path.isEmpty())
    return;
  QString mode = QStringLiteral("a+");
  if (read)
    mode += QLatin1Char('r');
  if (write)
    mode += QLatin1Char('w');
  if (execute)
    mode += QLatin1Char('x');
  // An absolute path is never taken for an option of the command.
  QProcess process;
  process.start(QStringLiteral("chmod"), {mode, QFileInfo(path).absoluteFilePath()});
  if (process.waitForStarted(kProcessWaitMs))
    process.waitForFinished(kProcessWaitMs);
}
