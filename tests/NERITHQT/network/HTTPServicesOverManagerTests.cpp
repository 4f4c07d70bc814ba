// The file finder's download over the real network access manager.
#include "NetworkFakes.h"
#include "NetworkTestServer.h"

#include <filefind/HTTPServices.h>

#include <QFile>

namespace
{
class HTTPServicesOverManagerTest : public NetworkFixture
{
protected:
  OdInt32 download(const QByteArray& url)
  {
    HTTPServices http(&hub);
    return http.GetFile(CKrString(QString::fromLatin1(url)), CKrString(target()));
  }
  QString target() const { return home() + "/target.bin"; }
  QByteArray targetContent() const
  {
    QFile file(target());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
  }

  NetworkTestServer server;
};
}

TEST_F(HTTPServicesOverManagerTest, DownloadsFollowRedirectionsAndFailCleanly)
{
  ASSERT_TRUE(server.isListening());
  makeManager();
  server.route("/start", 302).location = "/file";
  server.route("/file", 200, "contents");
  EXPECT_EQ(download(server.url("/start")), 0);
  EXPECT_EQ(targetContent(), QByteArray("contents"));
  ASSERT_EQ(server.requests.size(), 2u);
  for (NetworkTestServer::Request& request : server.requests)
    EXPECT_EQ(request.headers["user-agent"], QByteArray("CAD Browser 1.0"));

  QFile::remove(target());
  EXPECT_EQ(download(server.url("/missing")), HTTPServices::kFailed);
  EXPECT_FALSE(QFile::exists(target()));

  // a request that hangs ends with the manager's time-out and its retry
  server.route("/slow").hang = true;
  EXPECT_EQ(download(server.url("/slow")), HTTPServices::kFailed);
  EXPECT_EQ(server.requests.size(), 5u);
}
