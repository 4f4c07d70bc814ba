// Requests of the network access manager against local servers: form bodies,
// outcomes, time-outs and the retry through the system proxy, the address log
// and the connectivity probe.
#include "NetworkFakes.h"
#include "NetworkTestServer.h"

#include <QAuthenticator>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QRegularExpression>

namespace
{
class NetworkAccessManagerTest : public NetworkFixture
{
protected:
  void SetUp() override
  {
    NetworkFixture::SetUp();
    ASSERT_TRUE(server.isListening());
    ASSERT_TRUE(proxyServer.isListening());
    proxyServer.fallback = NetworkTestServer::Route{200, "via proxy", {}, {}, false, {}};
    server.route("/file", 200, "direct");
    server.route("/slow").hang = true;
  }

  QByteArray postBody(const std::vector<CKrNetworkAccessManager::Parameter>& parameters, bool noFormBody)
  {
    server.requests.clear();
    server.route("/form", 200, "posted");
    CKrNetworkAccessManager::AccessData data = request(server.url("/form"), nullptr, true);
    data.parameters = parameters;
    data.bNoFormBody = noFormBody;
    QNetworkReply* reply = manager->post(data);
    EXPECT_NE(reply, nullptr);
    EXPECT_EQ(server.requests.size(), 1u);
    if (server.requests.empty())
      return "<no request>";
    EXPECT_EQ(server.requests[0].method, QByteArray("POST"));
    return server.requests[0].body;
  }

  QStringList logLines(const QString& path)
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
      return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  NetworkTestServer server;
  NetworkTestServer proxyServer;
};
}

TEST_F(NetworkAccessManagerTest, FormBodiesAreUrlEncoded)
{
  makeManager();
  using P = CKrNetworkAccessManager::Parameter;
  struct Case
  {
    const char* name;
    std::vector<P> parameters;
    bool noFormBody;
    QByteArray body;
  } cases[] = {
      {"two fields", {P{L"a", "1"}, P{L"b", "x y"}}, false, "a=1&b=x%20y"},
      {"separators in names and values", {P{L"k&=", "v=&+"}}, false, "k%26%3D=v%3D%26%2B"},
      {"non-ASCII name as UTF-8", {P{CKrString(L"n\u00e4me"), "1"}}, false, "n%C3%A4me=1"},
      {"raw value bytes", {P{L"bin", QByteArray("\x00\xff", 2)}}, false, "bin=%00%FF"},
      {"no parameters", {}, false, ""},
      {"no form body", {P{L"a", "1"}}, true, ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(postBody(c.parameters, c.noFormBody), c.body);
  }
}

TEST_F(NetworkAccessManagerTest, OutcomesReachTheReceiverOrTheBlockingCaller)
{
  makeManager();
  RecordingReceiver receiver;
  QNetworkReply* reply = manager->get(request(server.url("/file"), &receiver));
  ASSERT_NE(reply, nullptr);
  ASSERT_TRUE(waitFor([&] { return !receiver.outcomes.empty(); }));
  spin(100);
  ASSERT_EQ(receiver.outcomes.size(), 1u);
  EXPECT_EQ(receiver.outcomes[0].reply, reply);
  EXPECT_EQ(receiver.outcomes[0].error, QNetworkReply::NoError);
  EXPECT_EQ(receiver.outcomes[0].body, QByteArray("direct"));

  // a blocking request is read by its caller; the receiver hears nothing
  receiver.outcomes.clear();
  QNetworkReply* blocking = manager->get(request(server.url("/file"), &receiver, true));
  ASSERT_NE(blocking, nullptr);
  EXPECT_TRUE(blocking->isFinished());
  EXPECT_EQ(blocking->readAll(), QByteArray("direct"));
  spin(100);
  EXPECT_TRUE(receiver.outcomes.empty());
  EXPECT_EQ(server.requests.size(), 2u);
}

TEST_F(NetworkAccessManagerTest, DeniedInternetAccessSendsNothing)
{
  hub.host.m_DEBUGMODE = 2048;
  resources->SetInternetAccessAllowed(false);
  makeManager();
  RecordingReceiver receiver;
  EXPECT_EQ(manager->get(request(server.url("/file"), &receiver)), nullptr);
  EXPECT_EQ(manager->post(request(server.url("/file"), &receiver, true)), nullptr);
  spin(100);
  EXPECT_TRUE(server.requests.empty());
  EXPECT_TRUE(receiver.outcomes.empty());
  EXPECT_FALSE(QFileInfo::exists(home() + "/temp/net_access.txt"));
}

TEST_F(NetworkAccessManagerTest, TimedOutRequestIsSentOnceMoreThroughTheSystemProxy)
{
  makeManager();
  setSystemProxy(proxyServer.port());
  RecordingReceiver receiver;
  QNetworkReply* first = manager->get(request(server.url("/slow"), &receiver));
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(waitFor([&] { return !receiver.outcomes.empty(); }));
  ASSERT_EQ(receiver.outcomes.size(), 1u);
  EXPECT_NE(receiver.outcomes[0].reply, first);
  EXPECT_EQ(receiver.outcomes[0].error, QNetworkReply::NoError);
  EXPECT_EQ(receiver.outcomes[0].body, QByteArray("via proxy"));
  ASSERT_EQ(proxyServer.requests.size(), 1u);
  EXPECT_EQ(proxyServer.requests[0].target, server.url("/slow"));
  // the system proxy stays in force, for the manager and the application
  EXPECT_EQ(manager->proxy(), httpProxy(proxyServer.port()));
  EXPECT_EQ(QNetworkProxy::applicationProxy(), httpProxy(proxyServer.port()));
  EXPECT_TRUE(CKrMessageBox::shownBoxes().empty());
}

TEST_F(NetworkAccessManagerTest, FailedAsynchronousRetryPutsBackTheProxyWithoutAWarning)
{
  makeManager();
  proxyServer.fallback.hang = true;
  setSystemProxy(proxyServer.port());
  RecordingReceiver receiver;
  ASSERT_NE(manager->get(request(server.url("/slow"), &receiver)), nullptr);
  ASSERT_TRUE(waitFor([&] { return !receiver.outcomes.empty(); }));
  spin(2 * kShortTimeoutMs);
  ASSERT_EQ(receiver.outcomes.size(), 1u);
  EXPECT_EQ(receiver.outcomes[0].error, QNetworkReply::OperationCanceledError);
  // the retry had its own time-out and was not retried again
  EXPECT_EQ(proxyServer.requests.size(), 1u);
  EXPECT_EQ(server.requests.size(), 1u);
  EXPECT_EQ(manager->proxy().type(), QNetworkProxy::NoProxy);
  EXPECT_EQ(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
  EXPECT_TRUE(CKrMessageBox::shownBoxes().empty());
}

TEST_F(NetworkAccessManagerTest, BlockingRequestReturnsTheRetryOrWarns)
{
  makeManager();
  setSystemProxy(proxyServer.port());
  QNetworkReply* reply = manager->get(request(server.url("/slow"), nullptr, true));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(reply->error(), QNetworkReply::NoError);
  EXPECT_EQ(reply->readAll(), QByteArray("via proxy"));
  EXPECT_EQ(proxyServer.requests.size(), 1u);
  EXPECT_TRUE(CKrMessageBox::shownBoxes().empty());

  // a retry that fails too: the proxy before it comes back and the user is warned
  manager->setProxy(QNetworkProxy::NoProxy);
  setSystemProxy(closedPort());
  reply = manager->post(request(server.url("/slow"), nullptr, true));
  ASSERT_NE(reply, nullptr);
  EXPECT_NE(reply->error(), QNetworkReply::NoError);
  EXPECT_EQ(manager->proxy().type(), QNetworkProxy::NoProxy);
  ASSERT_EQ(CKrMessageBox::shownBoxes().size(), 1u);
  const CKrMessageBoxRecord& box = CKrMessageBox::shownBoxes()[0];
  EXPECT_EQ(box.icon, QMessageBox::Warning);
  EXPECT_EQ(box.title, QString("Network Access Manager"));
  EXPECT_TRUE(box.text.startsWith("Warning: Unable to send requests to the web."));
  EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST_F(NetworkAccessManagerTest, WhatIsNeverRetried)
{
  struct Case
  {
    const char* name;
    const wchar_t* product;
    bool cancelled;
    QByteArray path;
    QNetworkReply::NetworkError error;
  } cases[] = {
      {"refused connection", L"Ombrel", false, "refused", QNetworkReply::ConnectionRefusedError},
      {"not found", L"Ombrel", false, "/none", QNetworkReply::ContentNotFoundError},
      {"retry off by product name", L"VIRE Map", false, "/slow", QNetworkReply::OperationCanceledError},
      {"retry off in lower case", L"my vire map lite", false, "/slow", QNetworkReply::OperationCanceledError},
      {"cancelled proxy prompt", L"Ombrel", true, "/slow", QNetworkReply::OperationCanceledError},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    resources->SetProductName(c.product);
    makeManager();
    if (c.cancelled)
    {
      // the user cancels a proxy prompt once
      QAuthenticator authenticator;
      manager->proxyAuthenticationRequired(httpProxy(1), &authenticator);
      ASSERT_TRUE(manager->isProxyPromptCancelled());
    }
    setSystemProxy(proxyServer.port());
    proxyServer.requests.clear();
    const QByteArray url =
        c.path == "refused" ? "http://127.0.0.1:" + QByteArray::number(closedPort()) + "/x" : server.url(c.path);
    RecordingReceiver receiver;
    ASSERT_NE(manager->get(request(url, &receiver)), nullptr);
    ASSERT_TRUE(waitFor([&] { return !receiver.outcomes.empty(); }));
    spin(2 * kShortTimeoutMs);
    ASSERT_EQ(receiver.outcomes.size(), 1u);
    EXPECT_EQ(receiver.outcomes[0].error, c.error);
    EXPECT_TRUE(proxyServer.requests.empty());
  }
}

TEST_F(NetworkAccessManagerTest, NoTimeOutAbortsWhileAPromptIsOpenOrStoredCredentialsAreTried)
{
  makeManager();
  for (bool* flag : {&CKrNetworkAccessManagerImpl::s_bIgnoreAborts, &CKrNetworkAccessManagerImpl::s_bBlocked})
  {
    RecordingReceiver receiver;
    *flag = true;
    QNetworkReply* reply = manager->get(request(server.url("/slow"), &receiver));
    ASSERT_NE(reply, nullptr);
    spin(3 * kShortTimeoutMs);
    EXPECT_TRUE(reply->isRunning());
    EXPECT_TRUE(receiver.outcomes.empty());
    *flag = false;
    if (flag == &CKrNetworkAccessManagerImpl::s_bIgnoreAborts)
    {
      // the re-armed timer aborts once the prompt is closed
      ASSERT_TRUE(waitFor([&] { return !receiver.outcomes.empty(); }));
    }
    else
    {
      // the timer has fired and stopped; the request is not aborted later
      spin(2 * kShortTimeoutMs);
      EXPECT_TRUE(reply->isRunning());
      reply->abort();
      ASSERT_TRUE(waitFor([&] { return !receiver.outcomes.empty(); }));
    }
  }
  // a request without a time-out is never aborted
  CKrNetworkAccessManager::AccessData data = request(server.url("/slow"));
  data.bNoTimeout = true;
  QNetworkReply* reply = manager->get(data);
  spin(3 * kShortTimeoutMs);
  EXPECT_TRUE(reply->isRunning());
}

TEST_F(NetworkAccessManagerTest, ARequestDeletedByItsOwnerIsForgotten)
{
  makeManager();
  RecordingReceiver receiver;
  delete manager->get(request(server.url("/slow"), &receiver));
  spin(3 * kShortTimeoutMs);
  EXPECT_TRUE(receiver.outcomes.empty());
  EXPECT_TRUE(proxyServer.requests.empty());
}

TEST_F(NetworkAccessManagerTest, DebugModeLogsEveryAttempt)
{
  const QString log = home() + "/temp/net_access.txt";
  QDir().mkpath(home() + "/temp");
  makeManager();
  setSystemProxy(proxyServer.port());

  hub.host.m_DEBUGMODE = 2049;
  manager->get(request(server.url("/file"), nullptr, true));
  EXPECT_FALSE(QFileInfo::exists(log));

  hub.host.m_DEBUGMODE = 2048;
  manager->get(request(server.url("/file"), nullptr, true));
  // a retried attempt is logged twice; a password in the address never
  manager->get(request("http://user:secret@127.0.0.1:" + QByteArray::number(server.port()) + "/slow", nullptr, true));
  const QStringList lines = logLines(log);
  ASSERT_EQ(lines.size(), 3);
  const QRegularExpression line("^\\w{3} \\w{3} +\\d+ \\d\\d:\\d\\d:\\d\\d \\d{4}: Requested access to (.*)$");
  const QString slow = "http://user@127.0.0.1:" + QString::number(server.port()) + "/slow";
  const QString expected[] = {QString::fromLatin1(server.url("/file")), slow, slow};
  for (int i = 0; i < 3; ++i)
  {
    const QRegularExpressionMatch match = line.match(lines[i]);
    ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
    EXPECT_EQ(match.captured(1), expected[i]);
  }

  // without a current profile the bare name in the working folder is used
  hub.profiles.current = nullptr;
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(home()));
  manager->get(request(server.url("/file"), nullptr, true));
  QDir::setCurrent(saved);
  EXPECT_EQ(logLines(home() + "/net_access.txt").size(), 1);
  EXPECT_EQ(logLines(log).size(), 3);
}

TEST_F(NetworkAccessManagerTest, ProbeReachesTheOrganisationsSite)
{
  resources->SetOrganizationDomain(L"probe.test");
  struct Case
  {
    const char* name;
    bool proxyAnswers;
    bool systemProxyAnswers;
    bool systemProxyHangs;
    bool found;
  } cases[] = {
      {"first attempt", true, false, false, true},
      {"through the system proxy", false, true, false, true},
      {"nowhere", false, false, false, false},
      {"second attempt hangs", false, false, true, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CKrMessageBox::clearTestState();
    makeManager();
    NetworkTestServer answering;
    answering.fallback = NetworkTestServer::Route{200, "site", {}, {}, false, {}};
    NetworkTestServer hanging;
    hanging.fallback.hang = true;
    const QNetworkProxy first = httpProxy(c.proxyAnswers ? answering.port() : closedPort());
    manager->setProxy(first);
    setSystemProxy(c.systemProxyAnswers ? answering.port() : c.systemProxyHangs ? hanging.port() : closedPort());

    EXPECT_EQ(manager->findProxyServer(), c.found);
    if (c.found)
    {
      ASSERT_EQ(answering.requests.size(), 1u);
      EXPECT_EQ(answering.requests[0].target, QByteArray("http://probe.test/"));
      EXPECT_EQ(answering.requests[0].headers["user-agent"], QByteArray("CAD Browser 1.0"));
      EXPECT_TRUE(CKrMessageBox::shownBoxes().empty());
    }
    else
    {
      EXPECT_EQ(manager->proxy(), first);
      EXPECT_EQ(QNetworkProxy::applicationProxy(), first);
      ASSERT_EQ(CKrMessageBox::shownBoxes().size(), 1u);
      EXPECT_EQ(CKrMessageBox::shownBoxes()[0].title, QString("Network Access Manager"));
    }
    if (c.systemProxyHangs)
    {
      EXPECT_EQ(hanging.requests.size(), 1u);
    }
  }
}

TEST_F(NetworkAccessManagerTest, BlockingDownloadForwardsProgress)
{
  makeManager();
  server.route("/big", 200, QByteArray(512 * 1024, 'x'));
  RecordingReceiver receiver;
  QNetworkReply* reply = manager->get(request(server.url("/big"), &receiver, true));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(reply->readAll().size(), 512 * 1024);
  ASSERT_FALSE(receiver.progress.empty());
  EXPECT_EQ(receiver.progress.back(), std::make_pair(qint64(512 * 1024), qint64(512 * 1024)));
  // progress of an asynchronous request is not forwarded
  receiver.progress.clear();
  manager->get(request(server.url("/big"), &receiver));
  ASSERT_TRUE(waitFor([&] { return !receiver.outcomes.empty(); }));
  EXPECT_TRUE(receiver.progress.empty());
}

TEST_F(NetworkAccessManagerTest, AccessibleForAllAddsPermissions)
{
  makeManager();
  const QString path = home() + "/-file";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
  manager->setAccessibleForAll(path, false, false, false);
  EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther), 0);
  // a relative name that looks like an option is still the file
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(home()));
  manager->setAccessibleForAll("-file", true, false, true);
  QDir::setCurrent(saved);
  const QFile::Permissions permissions = QFile::permissions(path);
  EXPECT_TRUE(permissions & QFile::ReadOther);
  EXPECT_TRUE(permissions & QFile::ExeOther);
  EXPECT_FALSE(permissions & QFile::WriteOther);
}
