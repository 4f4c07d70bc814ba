// The hub, profile and host services that the network access manager reaches,
// a receiver that records what it is told, and a fixture that gives each test
// its own HOME, resources, hub, proxy environment and short time-outs, with
// dialogs and message boxes answered from queues.
#pragma once

#include "KrInterfaceStubs.h"

#include "files/KrSystemFilesImpl.h"
#include "network/KrDlgProxyDetail.h"
#include "network/KrNetworkAccessManagerImpl.h"
#include "network/KrNetworkReplyTimer.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>

#include <kit/RxObject.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Stands in for the host services with plain storage: what a setter is given, the getter returns.
// Names pass through unchanged and every system variable is allowed, so results do not depend on
// aliases or locks.
class NetHostAppServices : public CKrHostAppServices
{
public:
// Expanded once for each entry of KR_HOST_APP_VARIABLES into a getter, a setter and a member. The
// braces start each member at its type's zero or empty value.
#define KR_FAKE_VARIABLE(NAME, TYPE, ID)                     \
  TYPE get##NAME() const override { return m_##NAME; }      \
  void set##NAME(TYPE value) override { m_##NAME = value; } \
  TYPE m_##NAME{};
  KR_HOST_APP_VARIABLES(KR_FAKE_VARIABLE)
#undef KR_FAKE_VARIABLE

  bool getMappedFont(const CKrString&, CKrString&, bool) override { return false; }
  bool isSysVarAllowed(const CKrString&, InputMode) override { return true; }
  CKrString getRawName(const CKrString& name) override { return name; }
  CKrString getOmName(const CKrString& name) override { return name; }
  CKrString translateAlias(const CKrString& name) override { return name; }
  void auditPrintReport(OdDbAuditInfo*, const OdString&, int) const override {}
};

// Only the system files are real, since they supply the temporary path that the fixture sets. The
// other services are null or empty, so code under test that came to need one would have to get a
// fake here first.
class NetProfile : public CKrProfile
{
public:
  CKrString GetName() const override { return L"net"; }
  CKrString GetDescription() const override { return {}; }
  CKrSettings* GetSettings() override { return nullptr; }
  CKrProfileStorage* GetStorage(bool) override { return nullptr; }
  CKrSystemFiles* GetSystemFiles() override { return &files; }
  CKrRecentFiles* GetRecentFiles() override { return nullptr; }
  CKrString ResolveAlias(const CKrString& name) const override { return name; }
  void LoadAliases() override {}
  CKrPreferences* GetPreferences() override { return nullptr; }
  void Flush() override {}

  CKrSystemFilesImpl files;
};

// The current profile and the user version are plain members that a test may change at any time;
// both are read afresh on each call. Operations on stored profiles answer eNotImplementedYet and
// change nothing.
class NetProfileManager : public CKrProfileManager
{
public:
  OdResult ProfileRegistryKey(CKrString&, const CKrString&) override { return eNotImplementedYet; }
  int ProfileListNames(OdArray<CKrString>&) override { return 0; }
  OdResult ProfileExport(const CKrString&, const CKrString&) override { return eNotImplementedYet; }
  OdResult ProfileImport(const CKrString&, const CKrString&, const CKrString&, bool) override
  {
    return eNotImplementedYet;
  }
  OdResult ProfileDelete(const CKrString&) override { return eNotImplementedYet; }
  OdResult ProfileReset(const CKrString&) override { return eNotImplementedYet; }
  OdResult ProfileSetCurrent(const CKrString&) override { return eNotImplementedYet; }
  CKrProfile* ProfileGetCurrent() override { return current; }
  CKrProfile* ProfileGetFixed() override { return nullptr; }
  CKrProfile* ProfileGet(const CKrString&) override { return nullptr; }
  OdResult ProfileCopy(const CKrString&, const CKrString&, const CKrString&) override { return eNotImplementedYet; }
  OdResult ProfileRename(const CKrString&, const CKrString&, const CKrString&) override
  {
    return eNotImplementedYet;
  }
  OdResult ProfileSave(const CKrString&) override { return eNotImplementedYet; }
  void addReactor(CKrProfileManagerReactor*) override {}
  void removeReactor(CKrProfileManagerReactor*) override {}
  CKrString GetUserVersion() const override { return userVersion; }

  // Names the folder of the configuration file. Empty means that no version is known yet, and then
  // there is no file name either.
  CKrString userVersion;
  // Not owned; the fixture points it at the hub's own profile.
  CKrProfile* current = nullptr;
};

// Holds the fakes by value, so they live as long as the fixture. It has to be installed with
// SetKrSystemServices() before a manager is made, and taken out again before it is destroyed.
class NetHub : public NullSystemServices
{
public:
  CKrHostAppServices* GetHostAppServices() override { return &host; }
  CKrProfileManager* GetKrProfileManager() override { return &profiles; }
  CKrNetworkAccessManager* GetKrNetworkAccessManager() override { return network; }

  // The wrapper lets a reference-counted object live as a member: releasing the last reference
  // does not delete it.
  OdStaticRxObject<NetHostAppServices> host;
  NetProfileManager profiles;
  NetProfile profile;
  // Not owned. makeManager() keeps it pointing at the fixture's current manager.
  CKrNetworkAccessManager* network = nullptr;
};

// Records every outcome and progress step it is told of.
class RecordingReceiver : public CKrNetworkReply
{
public:
  struct Outcome
  {
    // Kept to tell replies apart. The error and body are copied during the callback, so a test
    // need not touch the reply later, when it may be gone.
    QNetworkReply* reply;
    QNetworkReply::NetworkError error;
    QByteArray body;
  };

  void finishedRequest(QNetworkReply* reply) override
  {
    // readAll() empties the reply, so the body is available here and not from the reply
    // afterwards. A closed reply, such as an aborted one, is recorded with an empty body instead
    // of being read.
    outcomes.push_back(Outcome{reply, reply->error(), reply->isOpen() ? reply->readAll() : QByteArray()});
  }
  void downloadProgress(qint64 received, qint64 total) override { progress.emplace_back(received, total); }

  std::vector<Outcome> outcomes;
  std::vector<std::pair<qint64, qint64>> progress;
};

// Redirects process-wide state, namely the environment, resources, hub, application proxy,
// time-out and the managers' static flags, and puts it back after each test. A derived fixture
// that overrides SetUp() has to call this one first and make its own changes afterwards.
class NetworkFixture : public ::testing::Test
{
protected:
  // Short enough for a test to sit through a time-out. Tests that wait on something else raise it
  // again.
  static constexpr int kShortTimeoutMs = 400;

  // The order matters: the environment comes first, because the folders of the resources and of
  // the manager follow from it, then the resources, then the hub that a manager will ask.
  void SetUp() override
  {
    ASSERT_TRUE(m_home.isValid());
    // The proxy variables are removed as well as the folders, since a proxy configured on the
    // machine would otherwise catch requests meant for the local servers.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "http_proxy", "https_proxy",
                             "all_proxy", "no_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY"})
    {
      // Saved before it is unset. A variable that did not exist gives a null array, which
      // TearDown() tells apart from one that was set but empty.
      m_savedEnvironment.emplace_back(name, qgetenv(name));
      qunsetenv(name);
    }
    qputenv("HOME", m_home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (m_home.path() + "/cache").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toLocal8Bit());

    m_savedResources = GetKrResources();
    resources.reset(new CKrResourcesImpl(CKrString()));
    // Becomes a part of the path in userData(); the two have to be changed together.
    resources->SetProductFolderName(L"Ombrel");
    SetKrResources(resources.get());

    m_savedHub = GetKrSystemServices();
    hub.profiles.userVersion = L"1.0";
    hub.profiles.current = &hub.profile;
    hub.profile.files.SetTempPath(CKrString(m_home.path() + "/temp"));
    SetKrSystemServices(&hub);

    // With an explicit NoProxy a connection is direct unless a test sets something else.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    CKrNetworkAccessManagerImpl::s_bIgnoreAborts = false;
    CKrNetworkAccessManagerImpl::s_bBlocked = false;
    CKrNetworkReplyTimer::setTimeoutInterval(kShortTimeoutMs);
    // From here on dialogs take queued answers and are recorded, so no test waits for a user.
    CKrDlgProxyDetail::setTestMode(true);
    CKrMessageBox::setTestMode(true);
  }

  void TearDown() override
  {
    // The manager goes first, while the hub and resources it may use are still installed.
    manager.reset();
    CKrMessageBox::setTestMode(false);
    CKrDlgProxyDetail::setTestMode(false);
    CKrNetworkReplyTimer::setTimeoutInterval(CKrNetworkReplyTimer::kTimeoutMs);
    CKrNetworkAccessManagerImpl::s_bIgnoreAborts = false;
    CKrNetworkAccessManagerImpl::s_bBlocked = false;
    // A default-constructed proxy has the type DefaultProxy, which undoes the NoProxy from
    // SetUp().
    QNetworkProxy::setApplicationProxy(QNetworkProxy());
    SetKrSystemServices(m_savedHub);
    SetKrResources(m_savedResources);
    for (const auto& saved : m_savedEnvironment)
    {
      // Null means the variable was not set before, so it is removed; an empty value is put back
      // as empty.
      if (saved.second.isNull())
        qunsetenv(saved.first);
      else
        qputenv(saved.first, saved.second);
    }
  }

  // A manager that connects directly until a test says otherwise.
  CKrNetworkAccessManagerImpl& makeManager()
  {
    // The new manager is constructed before the old one is destroyed. References and framework
    // objects taken from the old one end here.
    manager.reset(new CKrNetworkAccessManagerImpl);
    manager->setProxy(QNetworkProxy::NoProxy);
    // Code that asks the hub for the manager then gets the one under test.
    hub.network = manager.get();
    return *manager;
  }

  // Builds the request without sending it, so a test can still change other fields, such as
  // bNoAuthenticationPrompt.
  static CKrNetworkAccessManager::AccessData request(const QByteArray& url, CKrNetworkReply* receiver = nullptr,
                                                     bool synchronous = false)
  {
    CKrNetworkAccessManager::AccessData data;
    data.pReceiver = receiver;
    data.request = QNetworkRequest(QUrl(QString::fromLatin1(url)));
    data.bSynchronous = synchronous;
    return data;
  }

  // Runs the event loop until the condition holds or the time is up.
  static bool waitFor(const std::function<bool()>& condition, int ms = 5000)
  {
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before any event is processed, so one that already holds costs no
    // time. The replies and the test server run in this same thread and make progress only through
    // this loop.
    while (!condition() && timer.elapsed() < ms)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the time is up, so a condition met by the last batch of events still
    // counts. It may run many times and should have no side effects.
    return condition();
  }
  // The condition is never met, so events are processed for the full time; for checking that
  // something does not happen.
  static void spin(int ms) { waitFor([] { return false; }, ms); }

  // The system proxy of the platform: the http_proxy variable.
  static void setSystemProxy(quint16 port)
  {
    // Needs no clean-up in the test, since http_proxy is among the variables that TearDown()
    // restores.
    qputenv("http_proxy", "http://127.0.0.1:" + QByteArray::number(port));
  }
  static QNetworkProxy httpProxy(quint16 port, const QString& user = QString(), const QString& password = QString())
  {
    return QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port, user, password);
  }
  // A port on which nothing listens.
  static quint16 closedPort()
  {
    QTcpServer server;
    // Port 0 lets the system pick a free port. The server is destroyed on return, which closes it
    // again, so connections to it are refused.
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
  }

  QString home() const { return m_home.path(); }
  // Put together from XDG_CONFIG_HOME, the product folder and the user version, as set in SetUp().
  QString userData() const { return m_home.path() + "/config/Ombrel/1.0"; }

  NetHub hub;
  std::unique_ptr<CKrResourcesImpl> resources;
  std::unique_ptr<CKrNetworkAccessManagerImpl> manager;

private:
  QTemporaryDir m_home;
  // The names are kept as pointers, which is fine for the string literals in SetUp(); a name held
  // in a temporary would not last until TearDown().
  std::vector<std::pair<const char*, QByteArray>> m_savedEnvironment;
  CKrResources* m_savedResources = nullptr;
  CKrSystemServices* m_savedHub = nullptr;
};
