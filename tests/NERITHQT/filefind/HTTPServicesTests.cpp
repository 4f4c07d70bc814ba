// Synchronous downloads against a local HTTP server: redirections within and
// over the bound, failures that leave the target alone, refused schemes.
#include "FakeHub.h"
#include "TestHttpServer.h"

#include <filefind/HTTPServices.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
QByteArray readAll(const QString& path)
{
  QFile file(path);
  // The marker keeps a file that cannot be opened apart from one that is empty.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& path, const QByteArray& data)
{
  QFile file(path);
  // A failed ASSERT returns from this helper only, and the test that called it runs on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
}

// Each test gets its own server, hub and temporary folder, so requests and files of one test
// cannot reach another. The target is only named in SetUp, not created, which lets tests check
// that a refused download leaves no file.
class HTTPServicesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(server.isListening());
    ASSERT_TRUE(folder.isValid());
    target = folder.filePath("target.bin");
  }

  // A new HTTPServices for each call means that no redirect count or address carries over from an
  // earlier download. The result is 0 on success and kFailed otherwise.
  OdInt32 download(const QByteArray& address)
  {
    HTTPServices http(&hub);
    return http.GetFile(CKrString(QString::fromUtf8(address)), CKrString(target));
  }

  TestHttpServer server;
  FakeHub hub;
  QTemporaryDir folder;
  QString target;
};
}

TEST_F(HTTPServicesTest, SuccessWritesTheBodyWithTheUserAgent)
{
  server.route("/file.txt", 200, "contents of the file");
  EXPECT_EQ(download(server.url("/file.txt")), 0);
  EXPECT_EQ(readAll(target), QByteArray("contents of the file"));
  ASSERT_EQ(server.requests.size(), 1u);
  EXPECT_EQ(server.requests[0].userAgent, QByteArray("CAD Browser 1.0"));
}

TEST_F(HTTPServicesTest, EmptyBodyTruncatesTheTarget)
{
  // Old contents are needed here: an untouched target and a truncated one could not be told apart
  // if the file had been missing.
  writeFile(target, "old contents");
  server.route("/empty", 200);
  EXPECT_EQ(download(server.url("/empty")), 0);
  EXPECT_TRUE(QFile::exists(target));
  EXPECT_EQ(QFileInfo(target).size(), 0);
}

TEST_F(HTTPServicesTest, RedirectChainWithinTheBound)
{
  // relative and absolute targets; the last one answers
  server.route("/start", 302, QByteArray(), "/hop1");
  server.route("/hop1", 301, QByteArray(), server.url("/hop2"));
  // The relative name is resolved against the address that sent it, so "final.txt" from /hop2
  // becomes /final.txt.
  server.route("/hop2", 302, QByteArray(), "final.txt");
  server.route("/final.txt", 200, "second address");
  // Without a main frame the hub returns null for it and no status bar events would be recorded.
  hub.hasFrame = true;

  EXPECT_EQ(download(server.url("/start")), 0);
  EXPECT_EQ(readAll(target), QByteArray("second address"));
  // One request each for /start, /hop1, /hop2 and /final.txt.
  ASSERT_EQ(server.requests.size(), 4u);
  for (const TestHttpServer::Request& request : server.requests)
    EXPECT_EQ(request.userAgent, QByteArray("CAD Browser 1.0")) << request.path.constData();

  // the status bar follows the redirections while waiting
  const std::vector<CKrString>& events = hub.frame.statusBar.events;
  // Asserted rather than expected, because front() and back() on an empty vector are undefined.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), CKrString(L"start Downloading file: ") + CKrString(server.url("/start").constData()));
  EXPECT_EQ(events.back(), CKrString(L"stop"));
  EXPECT_NE(std::find(events.begin(), events.end(),
                      CKrString(L"text Downloading file: ") + CKrString(server.url("/final.txt").constData())),
            events.end());
}

TEST_F(HTTPServicesTest, RedirectChainsEndAtTheBound)
{
  // exactly the bound: still followed
  QByteArray path = "/r0";
  // Builds /r0 to /r1 and so on, one redirect per step. After the loop path names the address
  // reached by exactly kMaxRedirects redirects, and that one answers with 200.
  for (int i = 0; i < HTTPServices::kMaxRedirects; ++i)
  {
    const QByteArray next = "/r" + QByteArray::number(i + 1);
    server.route(path, 302, QByteArray(), next);
    path = next;
  }
  server.route(path, 200, "end of chain");
  EXPECT_EQ(download(server.url("/r0")), 0);
  EXPECT_EQ(readAll(target), QByteArray("end of chain"));

  // a loop gives up after the bound
  server.requests.clear();
  writeFile(target, "untouched");
  server.route("/loop", 302, QByteArray(), "/loop");
  EXPECT_EQ(download(server.url("/loop")), HTTPServices::kFailed);
  // The first request is not a redirect, so the bound allows one request more than its own value.
  EXPECT_EQ(server.requests.size(), size_t(HTTPServices::kMaxRedirects + 1));
  EXPECT_EQ(readAll(target), QByteArray("untouched"));
}

TEST_F(HTTPServicesTest, FailuresLeaveTheTargetUntouched)
{
  server.route("/gone", 404, "not here");
  server.route("/error", 500, "broken");
  // A 307 counts as a failure and is not followed, even though /file would answer; the single
  // expected request proves it.
  server.route("/other", 307, QByteArray(), "/file");
  // The redirect leads to a local file, so the scheme has to be checked for each new address and
  // not just for the first.
  server.route("/tofile", 302, QByteArray(), "file:///etc/hostname");
  server.route("/file", 200, "must not arrive");
  struct Case
  {
    const char* path;
    size_t requests;
  } cases[] = {{"/gone", 1}, {"/error", 1}, {"/other", 1}, {"/tofile", 1}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.path);
    // Requests and target are both reset for each case, so that the count and the contents belong
    // to this case alone.
    server.requests.clear();
    writeFile(target, "untouched");
    EXPECT_EQ(download(server.url(c.path)), HTTPServices::kFailed);
    EXPECT_EQ(readAll(target), QByteArray("untouched"));
    EXPECT_EQ(server.requests.size(), c.requests);
  }
}

TEST_F(HTTPServicesTest, RefusedAddressesMakeNoRequest)
{
  writeFile(folder.filePath("local.txt"), "local file");
  // Besides other schemes, the list holds text that is no address, an empty one and one with a
  // scheme but no host.
  const QByteArray addresses[] = {
      "file://" + QFile::encodeName(folder.filePath("local.txt")),
      "ftp://127.0.0.1/file.txt",
      "data:text/plain,hello",
      "not an address",
      "",
      "http://",
  };
  for (const QByteArray& address : addresses)
  {
    SCOPED_TRACE(address.constData());
    EXPECT_EQ(download(address), HTTPServices::kFailed);
    EXPECT_FALSE(QFile::exists(target));
  }
  // The first check shows that the network manager was not even asked, the second that nothing
  // reached the server.
  EXPECT_TRUE(hub.network.requests.empty());
  EXPECT_TRUE(server.requests.empty());
}

TEST_F(HTTPServicesTest, NoManagerOrNoRequestFailsAtOnce)
{
  server.route("/file.txt", 200, "contents");
  // Offline, the manager exists but get() returns null; with hasNetwork off, the hub returns no
  // manager at all. Both must fail without waiting for a reply.
  hub.network.offline = true;
  EXPECT_EQ(download(server.url("/file.txt")), HTTPServices::kFailed);
  hub.hasNetwork = false;
  EXPECT_EQ(download(server.url("/file.txt")), HTTPServices::kFailed);
  EXPECT_TRUE(server.requests.empty());
  EXPECT_FALSE(QFile::exists(target));
}

TEST_F(HTTPServicesTest, TargetThatCannotBeWrittenFails)
{
  server.route("/file.txt", 200, "contents");
  // QFile does not create missing folders, so the target cannot be opened although the server
  // would deliver the body.
  target = folder.filePath("missing-folder/target.bin");
  EXPECT_EQ(download(server.url("/file.txt")), HTTPServices::kFailed);
}

TEST_F(HTTPServicesTest, ProgressNeedsAKnownTotal)
{
  hub.hasFrame = true;
  HTTPServices http(&hub);
  // A total of 0 would mean a division by zero, and Qt reports -1 when the size is unknown;
  // neither moves the meter.
  http.downloadProgress(10, 0);
  http.downloadProgress(10, -1);
  EXPECT_TRUE(hub.frame.statusBar.percents.empty());
  http.downloadProgress(50, 200);
  http.downloadProgress(1, 3);
  // 50 of 200 is 25 percent; 1 of 3 is 33.33 and is cut to a whole 33.
  EXPECT_EQ(hub.frame.statusBar.percents, (std::vector<double>{25.0, 33.0}));
  // no main frame: nothing to show, nothing fails
  hub.hasFrame = false;
  http.downloadProgress(1, 2);
  EXPECT_EQ(hub.frame.statusBar.percents.size(), 2u);
}
