// The proxy setting, the proxy dialog and the credential prompts of servers
// and proxies, with the dialogs answered from the test queue; the watcher's
// prompts for another framework manager.
#include "NetworkFakes.h"
#include "NetworkTestServer.h"

#include "network/KrProxyWatcher.h"

#include <kernel/KrResultCodes.h>

#include <QAuthenticator>
#include <QNetworkAccessManager>

namespace
{
using Answer = CKrDlgProxyDetailAnswer;

// Fills in the user name and password and leaves the other fields at their defaults, including
// accept, which stands for a confirmed dialog.
Answer credentials(const QString& user, const QString& password)
{
  Answer answer;
  answer.username = user;
  answer.password = password;
  return answer;
}

// Only accept matters here; the remaining fields keep their defaults.
Answer cancel()
{
  Answer answer;
  answer.accept = false;
  return answer;
}

// Uses two local servers, one as the target and one as the proxy. Answers have to be queued before
// the request or call that opens the dialog, because the dialog takes its answer from the queue
// while that call or the event loop runs. Afterwards the tests compare the recorded dialogs with
// the outcome the receiver got.
class ProxyPromptsTest : public NetworkFixture
{
protected:
  void SetUp() override
  {
    // Has to run first: it sets the short time-out that the next statement replaces.
    NetworkFixture::SetUp();
    // These requests wait on prompts and proxies, not on the time-out: a slow
    // machine must not abort them into the time-out's retry.
    CKrNetworkReplyTimer::setTimeoutInterval(CKrNetworkReplyTimer::kTimeoutMs);
    // A fatal failure in SetUp() keeps the test body from running, so no test starts with a dead
    // port.
    ASSERT_TRUE(server.isListening());
    ASSERT_TRUE(proxyServer.isListening());
  }

  // Refers to the dialog's own list, which grows with each dialog shown. A reference to one record
  // should be used up before the next dialog opens.
  const std::vector<CKrDlgProxyDetailRecord>& dialogs() { return CKrDlgProxyDetail::shownDialogs(); }

  // Sends one request and runs the event loop until the receiver has heard of it. When nothing
  // arrives in time, the result is a null reply with UnknownNetworkError, which matches none of
  // the errors expected by the tests.
  RecordingReceiver::Outcome fetch(const QByteArray& url, bool noPrompt = false)
  {
    RecordingReceiver receiver;
    CKrNetworkAccessManager::AccessData data = request(url, &receiver);
    data.bNoAuthenticationPrompt = noPrompt;
    EXPECT_NE(manager->get(data), nullptr);
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to return
    // one. That is why the empty list is handled again below.
    EXPECT_TRUE(waitFor([&] { return !receiver.outcomes.empty(); }));
    return receiver.outcomes.empty() ? RecordingReceiver::Outcome{nullptr, QNetworkReply::UnknownNetworkError, {}}
                                     : receiver.outcomes[0];
  }

  NetworkTestServer server;
  // Answers proxied requests itself and forwards nothing, so the body "via proxy" tells that a
  // request came this way.
  NetworkTestServer proxyServer;
};
}

TEST_F(ProxyPromptsTest, ProxyTypesAndDialogIndexes)
{
  using T = QNetworkProxy;
  // Not reversible: DefaultProxy and NoProxy share index 0, which reads back as NoProxy. 6 lies
  // outside the enum's values 0 to 5 and gives -1.
  const std::pair<T::ProxyType, int> shown[] = {{T::DefaultProxy, 0}, {T::Socks5Proxy, 1}, {T::NoProxy, 0},
                                                {T::HttpProxy, 2},    {T::HttpCachingProxy, 3},
                                                {T::FtpCachingProxy, 4}, {T::ProxyType(6), -1}};
  for (const auto& row : shown)
    EXPECT_EQ(CKrDlgProxyDetail::indexForProxyType(row.first), row.second) << row.first;
  // ProxyType(7) is no real type, so getting it back proves that the fallback argument was
  // returned, as for the indexes 5 and -1.
  const std::pair<int, T::ProxyType> read[] = {{0, T::NoProxy},          {1, T::Socks5Proxy},
                                               {2, T::HttpProxy},        {3, T::HttpCachingProxy},
                                               {4, T::FtpCachingProxy},  {5, T::ProxyType(7)},
                                               {-1, T::ProxyType(7)}};
  for (const auto& row : read)
    EXPECT_EQ(CKrDlgProxyDetail::proxyTypeForIndex(row.first, T::ProxyType(7)), row.second) << row.first;
}

TEST_F(ProxyPromptsTest, SettingsDialog)
{
  makeManager();
  manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "old.host", 3128, "old", "oldpw"));
  Answer answer = credentials("new", "newpw");
  answer.host = "new.host";
  answer.port = 8080;
  // The answer changes every field at once, so a value that is not carried over from the dialog
  // shows up in the comparison with expected.
  answer.type = CKrDlgProxyDetail::kSocks5Index;
  CKrDlgProxyDetail::pushAnswer(answer);
  EXPECT_EQ(manager->showDialog(), kKrResultNormal);
  ASSERT_EQ(dialogs().size(), 1u);
  // Used up before the next showDialog(), which adds a record to the same list.
  const CKrDlgProxyDetailRecord& shown = dialogs()[0];
  // The settings dialog shows the full form, with host, port and type, whereas a server prompt
  // asks for credentials only.
  EXPECT_FALSE(shown.credentialsOnly);
  EXPECT_EQ(shown.title, QString("Proxy Authentication Required"));
  EXPECT_EQ(shown.description, QString("Connect to proxy server"));
  EXPECT_EQ(shown.host, QString("old.host"));
  EXPECT_EQ(shown.port, 3128);
  EXPECT_EQ(shown.username, QString("old"));
  EXPECT_EQ(shown.type, CKrDlgProxyDetail::kHttpIndex);
  const QNetworkProxy expected(QNetworkProxy::Socks5Proxy, "new.host", 8080, "new", "newpw");
  EXPECT_EQ(manager->proxy(), expected);
  // Confirming the dialog takes effect for the whole application, not just for this manager.
  EXPECT_EQ(QNetworkProxy::applicationProxy(), expected);

  // cancelled: nothing changes
  CKrDlgProxyDetail::pushAnswer(cancel());
  EXPECT_EQ(manager->showDialog(), kKrResultCancel);
  EXPECT_EQ(manager->proxy(), expected);

  // confirming the default proxy leaves no proxy
  manager->setProxy(QNetworkProxy::DefaultProxy);
  // A default proxy appears in the dialog under index 0, and index 0 reads back as NoProxy, so
  // confirming without a change still alters the type.
  CKrDlgProxyDetail::pushAnswer(Answer());
  EXPECT_EQ(manager->showDialog(), kKrResultNormal);
  EXPECT_EQ(manager->proxy().type(), QNetworkProxy::NoProxy);
}

TEST_F(ProxyPromptsTest, ServerCredentialsAreAskedFor)
{
  makeManager();
  // route() returns a reference to the stored route, so the credentials can be added after the
  // call. The server then answers 401 until the request carries them.
  server.route("/private", 200, "secret page").serverCredentials = "bob:pw";
  // The server drops the query when it looks up the path. The "&" is there for the prompt, whose
  // text must show it as "&amp;".
  const QByteArray url = server.url("/private?a=1&b=2");

  CKrDlgProxyDetail::pushAnswer(credentials("bob", "pw"));
  RecordingReceiver::Outcome outcome = fetch(url);
  EXPECT_EQ(outcome.error, QNetworkReply::NoError);
  EXPECT_EQ(outcome.body, QByteArray("secret page"));
  ASSERT_EQ(dialogs().size(), 1u);
  EXPECT_TRUE(dialogs()[0].credentialsOnly);
  EXPECT_EQ(dialogs()[0].title, QString("Authentication Required"));
  EXPECT_EQ(dialogs()[0].description,
            "Specify username and password for \"" + QString::fromLatin1(url).replace("&", "&amp;") + "\".");
  // The flag is static and shared by all managers, so one left set after the prompt would affect
  // later requests.
  EXPECT_FALSE(CKrNetworkAccessManagerImpl::s_bIgnoreAborts);

  // cancelled: the demand itself reaches the receiver
  CKrDlgProxyDetail::clearTestState();
  // A new manager is needed because Qt's manager remembers credentials that worked; the old one
  // could answer the challenge without a dialog.
  makeManager();
  CKrDlgProxyDetail::pushAnswer(cancel());
  outcome = fetch(url);
  EXPECT_EQ(outcome.error, QNetworkReply::AuthenticationRequiredError);
  EXPECT_EQ(dialogs().size(), 1u);

  // a request that must not prompt gets no dialog
  CKrDlgProxyDetail::clearTestState();
  makeManager();
  CKrDlgProxyDetail::pushAnswer(credentials("bob", "pw"));
  outcome = fetch(url, true);
  EXPECT_EQ(outcome.error, QNetworkReply::AuthenticationRequiredError);
  EXPECT_TRUE(dialogs().empty());
  // The answer is still in the queue, so no dialog was opened and answered behind the records
  // either.
  EXPECT_EQ(CKrDlgProxyDetail::pendingAnswers(), 1);
}

TEST_F(ProxyPromptsTest, StoredProxyCredentialsAreOfferedOnceWithoutAsking)
{
  // The fourth value is proxyCredentials, which makes the server demand them with 407. The
  // fallback is used because the proxy server has no routes of its own.
  proxyServer.fallback = NetworkTestServer::Route{200, "via proxy", {}, "carol:pw", false, {}};
  makeManager();
  manager->setProxy(httpProxy(proxyServer.port(), "carol", "pw"));
  RecordingReceiver::Outcome outcome = fetch(server.url("/page"));
  EXPECT_EQ(outcome.error, QNetworkReply::NoError);
  // The target server has no route for "/page" and would have answered 404 with "missing"; this
  // body can come only from the proxy.
  EXPECT_EQ(outcome.body, QByteArray("via proxy"));
  EXPECT_TRUE(dialogs().empty());
}

TEST_F(ProxyPromptsTest, WrongStoredPasswordBringsUpTheDialog)
{
  proxyServer.fallback = NetworkTestServer::Route{200, "via proxy", {}, "carol:right", false, {}};
  makeManager();
  manager->setProxy(httpProxy(proxyServer.port(), "carol", "wrong"));
  CKrDlgProxyDetail::pushAnswer(credentials("carol", "right"));
  // Runs through two challenges: the stored password is offered silently and refused, then the
  // second 407 opens the dialog, whose answer succeeds.
  RecordingReceiver::Outcome outcome = fetch(server.url("/page"));
  EXPECT_EQ(outcome.error, QNetworkReply::NoError);
  ASSERT_EQ(dialogs().size(), 1u);
  const CKrDlgProxyDetailRecord& shown = dialogs()[0];
  EXPECT_FALSE(shown.credentialsOnly);
  EXPECT_EQ(shown.host, QString("127.0.0.1"));
  EXPECT_EQ(shown.port, proxyServer.port());
  EXPECT_EQ(shown.username, QString("carol"));
  EXPECT_EQ(shown.type, CKrDlgProxyDetail::kHttpIndex);
  // the typed password is kept for the rest of the run
  EXPECT_EQ(manager->proxy().password(), QString("right"));
  // The silent offer sets this flag, as DirectCallsOfTheProxySlot shows; once the dialog has been
  // answered it must be clear again.
  EXPECT_FALSE(CKrNetworkAccessManagerImpl::s_bBlocked);
  EXPECT_FALSE(CKrNetworkAccessManagerImpl::s_bIgnoreAborts);
}

TEST_F(ProxyPromptsTest, ProxyWithoutPasswordAsksAtTheFirstChallenge)
{
  proxyServer.fallback = NetworkTestServer::Route{200, "via proxy", {}, "dave:pw", false, {}};
  makeManager();
  // With a user name but no password there is nothing complete to offer, so the silent attempt is
  // left out and the name is only filled in.
  manager->setProxy(httpProxy(proxyServer.port(), "dave"));
  CKrDlgProxyDetail::pushAnswer(credentials("dave", "pw"));
  EXPECT_EQ(fetch(server.url("/page")).error, QNetworkReply::NoError);
  ASSERT_EQ(dialogs().size(), 1u);
  EXPECT_EQ(dialogs()[0].username, QString("dave"));
  EXPECT_FALSE(manager->isProxyPromptCancelled());
}

TEST_F(ProxyPromptsTest, DirectCallsOfTheProxySlot)
{
  makeManager();
  // stored credentials: handed over silently once, then the dialog
  QAuthenticator first;
  // Calls the slot as Qt's signal would, without any connection, so port 1 is never contacted.
  manager->proxyAuthenticationRequired(httpProxy(1, "u", "p"), &first);
  EXPECT_EQ(first.user(), QString("u"));
  EXPECT_EQ(first.password(), QString("p"));
  // Marks that the stored credentials have been handed over. The next challenge therefore means
  // they were refused, and goes to the dialog.
  EXPECT_TRUE(CKrNetworkAccessManagerImpl::s_bBlocked);
  EXPECT_FALSE(CKrNetworkAccessManagerImpl::s_bIgnoreAborts);
  EXPECT_TRUE(dialogs().empty());

  QAuthenticator second;
  CKrDlgProxyDetail::pushAnswer(cancel());
  manager->proxyAuthenticationRequired(httpProxy(1, "u", "p"), &second);
  EXPECT_EQ(dialogs().size(), 1u);
  // An authenticator left untouched is how Qt learns that no credentials are available, so the
  // request fails instead of being retried.
  EXPECT_TRUE(second.user().isEmpty());
  EXPECT_TRUE(manager->isProxyPromptCancelled());
  EXPECT_FALSE(CKrNetworkAccessManagerImpl::s_bBlocked);
  EXPECT_FALSE(CKrNetworkAccessManagerImpl::s_bIgnoreAborts);
}

TEST_F(ProxyPromptsTest, WatcherPromptsForAnotherManager)
{
  server.route("/w", 200, "watched").serverCredentials = "eve:pw";
  QNetworkAccessManager other;
  // Keeps the request direct, whatever proxy the application has set.
  other.setProxy(QNetworkProxy::NoProxy);
  CKrProxyWatcher* watcher = CKrProxyWatcher::get();
  EXPECT_EQ(watcher, CKrProxyWatcher::get());
  // Both objects live in one thread, so the slot runs inside the signal. It has to, since Qt reads
  // the authenticator as soon as the signal returns.
  QObject::connect(&other, &QNetworkAccessManager::authenticationRequired, watcher,
                   &CKrProxyWatcher::onAuthenticationRequired);
  QObject::connect(&other, &QNetworkAccessManager::proxyAuthenticationRequired, watcher,
                   &CKrProxyWatcher::onProxyAuthenticationRequired);

  const QByteArray url = server.url("/w?x=1&y=2");
  CKrDlgProxyDetail::pushAnswer(credentials("eve", "pw"));
  QNetworkReply* reply = other.get(QNetworkRequest(QUrl(QString::fromLatin1(url))));
  ASSERT_TRUE(waitFor([&] { return reply->isFinished(); }));
  EXPECT_EQ(reply->error(), QNetworkReply::NoError);
  EXPECT_EQ(reply->readAll(), QByteArray("watched"));
  ASSERT_EQ(dialogs().size(), 1u);
  // The prompt names the address twice, and both places must have "&" escaped.
  const QString escaped = QString::fromLatin1(url).replace("&", "&amp;");
  EXPECT_TRUE(dialogs()[0].credentialsOnly);
  EXPECT_EQ(dialogs()[0].title, QString("Authentication Required"));
  EXPECT_EQ(dialogs()[0].description, "Enter username and password for \"" + escaped + "\" at " + escaped);
  // A reply belongs to the caller of get(); here no manager of ours takes care of it.
  delete reply;

  // the proxy prompt names the proxy and fills in its user name
  QAuthenticator authenticator;
  CKrDlgProxyDetail::pushAnswer(credentials("frank", "pw2"));
  // Called directly, because "p<1>" is no usable host. The name shows that markup in it reaches
  // the prompt as &lt; and &gt;.
  watcher->onProxyAuthenticationRequired(QNetworkProxy(QNetworkProxy::HttpProxy, "p<1>", 1, "frank"),
                                         &authenticator);
  // The record of the server prompt is still in the list, so this dialog is the second, at index
  // 1.
  ASSERT_EQ(dialogs().size(), 2u);
  EXPECT_EQ(dialogs()[1].title, QString("Proxy Authentication Required"));
  EXPECT_EQ(dialogs()[1].description, QString("Connect to proxy \"p&lt;1&gt;\" using:"));
  EXPECT_EQ(dialogs()[1].username, QString("frank"));
  EXPECT_EQ(authenticator.user(), QString("frank"));
  EXPECT_EQ(authenticator.password(), QString("pw2"));
}
