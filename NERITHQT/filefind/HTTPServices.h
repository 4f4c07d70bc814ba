// One synchronous HTTP download into a local file. The caller blocks in a
// nested event loop that keeps timers, painting and network going but takes
// no user input.
#pragma once

#include <kernel/KrKitTypes.h>
#include <kernel/KrNetworkAccessManager.h>
#include <kernel/KrString.h>

#include <QByteArray>
#include <QObject>
#include <QUrl>

class CKrStatusBar;
class CKrSystemServices;

class HTTPServices : public QObject, public CKrNetworkReply
{
  Q_OBJECT

public:
  // The result of every failed download.
  static constexpr OdInt32 kFailed = OdInt32(0x80004005u);
  // Redirections followed before a download gives up.
  static constexpr int kMaxRedirects = 10;

  // services: the hub whose network access manager and status bar are used;
  // null means the registered hub.
  explicit HTTPServices(CKrSystemServices* services = nullptr, QObject* parent = nullptr);

  // Downloads address (http or https only) into file: 0 on success, kFailed
  // otherwise. The file is written only after a complete 200 reply.
  OdInt32 GetFile(CKrString address, CKrString file);

  void finishedRequest(QNetworkReply* reply) override;
  void downloadProgress(qint64 bytesReceived, qint64 bytesTotal) override;

  // http and https are the only schemes fetched; anything else (file, ftp,
  // data ...) is refused before a request is made.
  static bool IsDownloadableUrl(const QUrl& url);

signals:
  void singleQueryDone();

private:
  bool StartRequest(const QUrl& url);
  void Finish(bool ok);
  CKrStatusBar* StatusBar() const;
  static CKrString ProgressText(const QUrl& url);

  CKrSystemServices* m_services = nullptr;
  CKrNetworkAccessManager* m_manager = nullptr;
  bool m_finished = false;
  bool m_failed = false;
  // A final reply has arrived (or a request could not be made).
  bool m_done = false;
  int m_redirects = 0;
  QByteArray m_data;
};
