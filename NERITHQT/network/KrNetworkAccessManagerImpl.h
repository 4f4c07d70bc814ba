// The program's one network access manager: every web request goes through
// it. Over the framework's manager it adds a time-out on every attempt, one
// retry through the system proxy, blocking requests, the log of requested
// addresses, the connectivity probe, the proxy configuration file and the
// proxy and credential prompts.
#pragma once

#include <kernel/KrNetworkAccessManager.h>

#include <QAuthenticator>
#include <QByteArray>
#include <QNetworkProxy>
#include <QString>

#include <map>
#include <utility>

class CKrNetworkReplyTimer;
class QDomDocument;
class QNetworkAccessManager;
class QUrl;
class QWidget;

class CKrNetworkAccessManagerImpl : public CKrNetworkAccessManager
{
  Q_OBJECT

public:
  // The default key of values enciphered with the kernel's cipher in the proxy file.
  static const char kDefaultDecipherKey[];

  CKrNetworkAccessManagerImpl();
  ~CKrNetworkAccessManagerImpl() override;
  CKrNetworkAccessManagerImpl(const CKrNetworkAccessManagerImpl&) = delete;
  CKrNetworkAccessManagerImpl& operator=(const CKrNetworkAccessManagerImpl&) = delete;

  QNetworkReply* post(const AccessData& data) override;
  QNetworkReply* get(const AccessData& data) override;
  QNetworkProxy proxy() override;
  void setProxy(const QNetworkProxy& proxy) override;
  bool findProxyServer() override;
  // 5100 when confirmed, -5002 when cancelled.
  int showDialog() override;

  // The proxy configuration file: read once after construction (this also
  // installs the disk cache), written once before destruction.
  void loadSettings();
  void saveSettings();
  // "ProxyServerConfig.xml" in the user version's data folder; empty while
  // that folder is not known.
  QString getConfigFilename() const;

  // The key with which values of the kernel's cipher are read.
  QByteArray decipherKey() const { return m_decipherKey; }
  void setDecipherKey(const QByteArray& key) { m_decipherKey = key; }

  // The first element named tagName anywhere in the document: text gets the
  // value of its first child node. False (text untouched) when there is none.
  static bool readItem(const QDomDocument& document, const QString& tagName, QString& text);
  // The user name's scrambled form: a checksum byte appended, every byte inverted.
  static bool encrypt(const QByteArray& in, QByteArray& out);
  // The inverse; false (out emptied) when the checksum does not match.
  static bool decrypt(const QByteArray& in, QByteArray& out);

  // Starts "chmod a+<rwx> path" for the flags that are set.
  void setAccessibleForAll(const QString& path, bool read, bool write, bool execute) const;

  // The framework's manager (for tests and for owners of the cache), made
  // on first use: its start loads the network bearer plugins.
  QNetworkAccessManager* networkAccessManager() { return manager(); }
  // Whether the framework's manager has been made.
  bool hasNetworkAccessManager() const { return m_pManager != nullptr; }
  bool isRetryEnabled() const { return m_bRetryEnabled; }
  bool isProxyPromptCancelled() const { return m_bProxyPromptCancelled; }

  // Set while an authentication prompt is open: no time-out aborts.
  static bool s_bIgnoreAborts;
  // Set from handing stored proxy credentials to a proxy until the next proxy prompt.
  static bool s_bBlocked;

public slots:
  void authenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);
  void proxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator);
  void finished(QNetworkReply* pReply);
  void downloadProgress(qint64 iBytesReceived, qint64 iTotalBytes);

private:
  using Record = std::pair<AccessData, bool>;

  QNetworkReply* request(const AccessData& data, bool isGet);
  QNetworkReply* getInternal(const AccessData& data);
  QNetworkReply* postInternal(const AccessData& data);
  QNetworkReply* send(const AccessData& data);
  // Records the attempt and arms its timer.
  void record(QNetworkReply* reply, const AccessData& data, bool retried);
  void armTimer(QNetworkReply* reply, bool noTimeout);
  void disableTimer(QNetworkReply* reply);
  // Waits in a nested event loop until the reply has finished.
  void wait(QNetworkReply* reply, bool forwardProgress);
  bool setUpProxy(const AccessData& data);
  void restoreProxy(const QNetworkProxy& proxy);
  void RecordUrl(const QUrl& url);
  QWidget* getParent() const;
  void showWarning();
  // Keeps an unreadable proxy file beside itself before it may be overwritten.
  bool keepDamagedFile(const QString& path);
  QString decodeItem(const QString& text) const;

  // The framework's manager, made with the proxy and the cache set so far.
  QNetworkAccessManager* manager();
  // The proxy of the framework's manager, also before it is made.
  QNetworkProxy managerProxy() const;
  void setManagerProxy(const QNetworkProxy& proxy);
  void installDiskCache();

  QNetworkAccessManager* m_pManager = nullptr;
  QNetworkProxy m_managerProxy;
  bool m_bDiskCache = false;
  QNetworkProxy m_savedProxy;
  QNetworkReply* m_pSyncReply = nullptr;
  std::map<QNetworkReply*, Record> m_requests;
  std::map<QNetworkReply*, CKrNetworkReplyTimer*> m_timers;
  bool m_bProxyPromptCancelled = false;
  bool m_bRetryEnabled = true;
  QByteArray m_decipherKey;
  // False while the file on disk could not be read and no copy of it was kept.
  bool m_bMayOverwriteFile = true;
};
