/*
 * Fetches an http or https address into memory and writes it to a local file once the transfer has
 * succeeded. GetFile resets the per-download state, sends the first request and waits in an event
 * loop. Meanwhile finishedRequest either sends a further request for a redirection or records the
 * outcome and ends the wait. That state lives in members, so one object handles one download at a
 * time.
 */
#include <filefind/HTTPServices.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemServices.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace
{
QNetworkRequest makeRequest(const QUrl& url)
{
  QNetworkRequest request(url);
  request.setRawHeader("User-Agent", "CAD Browser 1.0");
  // Redirections are followed here, one by one, so that each target is checked.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  return request;
}
}

HTTPServices::HTTPServices(CKrSystemServices* services, QObject* parent)
    : QObject(parent), m_services(services ? services : GetKrSystemServices())
{
}

bool HTTPServices::IsDownloadableUrl(const QUrl& url)
{
  if (!url.isValid() || url.isRelative() || url.host().isEmpty())
    return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

CKrString HTTPServices::ProgressText(const QUrl& url)
{
  return QCoreApplication::translate("QObject", "Downloading file: %1").arg(url.toString());
}

CKrStatusBar* HTTPServices::StatusBar() const
{
  CKrMainFrame* frame = m_services ? m_services->GetMainFrame() : nullptr;
  return frame ? frame->GetStatusBar() : nullptr;
}

bool HTTPServices::StartRequest(const QUrl& url)
{
  CKrNetworkAccessManager::AccessData data;
  data.pReceiver = this;
  data.request = makeRequest(url);
  return m_manager->get(data) != nullptr;
}

// The flags are set before the signal, because the signal ends the loop in GetFile, which then
// reads them.
void HTTPServices::Finish(bool ok)
{
  m_finished = ok;
  m_failed = !ok;
  m_done = true;
  emit singleQueryDone();
}

OdInt32 HTTPServices::GetFile(CKrString address, CKrString file)
{
  const QUrl url(address.toQString(), QUrl::TolerantMode);
  if (!IsDownloadableUrl(url) || file.isEmpty())
    return kFailed;
  m_finished = m_failed = m_done = false;
  m_redirects = 0;
  m_data.clear();
  m_manager = m_services ? m_services->GetKrNetworkAccessManager() : nullptr;
  if (!m_manager)
    return kFailed;

  std::unique_ptr<QEventLoop> loop(new QEventLoop(this));
  // Connected before the request goes out, so that no outcome is missed. A quit() sent before
  // exec() has no lasting effect, which is why m_done is tested before waiting.
  connect(this, &HTTPServices::singleQueryDone, loop.get(), &QEventLoop::quit);
  if (!StartRequest(url))
    return kFailed;
  if (CKrStatusBar* bar = StatusBar())
    bar->StartProgressor(ProgressText(url));
  // A manager may report the outcome before returning the reply.
  if (!m_done)
    loop->exec(QEventLoop::ExcludeUserInputEvents);
  if (CKrStatusBar* bar = StatusBar())
    bar->StopProgressor();
  loop.reset();

  if (m_failed || !m_finished)
    return kFailed;
  QFile out(file.toQString());
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return kFailed;
  if (out.write(m_data) != m_data.size())
    return kFailed;
  // Buffered data may reach the disk only on closing, so the error state is read after close().
  out.close();
  return out.error() == QFileDevice::NoError ? 0 : kFailed;
}

void HTTPServices::finishedRequest(QNetworkReply* reply)
{
  if (m_done || !reply)
    return;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status == 301 || status == 302)
  {
    // A relative target is taken against the address that answered.
    const QUrl target =
        reply->url().resolved(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
    // The count rises first: the tenth redirection is still followed, the eleventh fails.
    if (++m_redirects > kMaxRedirects || !IsDownloadableUrl(target) || !StartRequest(target))
    {
      Finish(false);
      return;
    }
    if (CKrStatusBar* bar = StatusBar())
      bar->SetText(ProgressText(target), false);
    return;
  }
  if (status == 200)
  {
    m_data = reply->readAll();
    Finish(true);
    return;
  }
  // Any other status ends in failure, as does a reply without one, whose missing attribute reads
  // as 0.
  Finish(false);
}

void HTTPServices::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
  if (bytesTotal <= 0)
    return;
  // Whole percent by integer division: 50 of 200 bytes gives 25, 1 of 3 gives 33.
  if (CKrStatusBar* bar = StatusBar())
    bar->MeterProgress(double(bytesReceived * 100 / bytesTotal));
}
