// The proxy configuration file: where it lives, what a reader takes from it,
// the exact text written, the user name's scrambled form, and damaged files.
#include "NetworkFakes.h"

#include "network/KrCryptLib.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>

namespace
{
// Drives the manager's configuration file in both directions: handwritten XML goes through
// loadSettings() and is checked in proxy(), and a proxy set in code goes through saveSettings()
// and is checked as bytes on disk. The base fixture supplies a fresh home, hub and user version
// for each test, so a file written here is seen by no other test. load() replaces the fixture's
// manager, so what it returns comes from the file and not from an earlier manager's memory.
class ProxyConfigTest : public NetworkFixture
{
protected:
  // Built from the fixture's fixed folders, independently of getConfigFilename(), so that the two
  // can be compared. It does not follow later changes to hub.profiles.userVersion.
  QString configFile() const { return userData() + "/ProxyServerConfig.xml"; }

  // Replaces the whole file. The handle is closed on return, so the content is on disk before a
  // manager reads it. A failed assertion here leaves only this helper; the calling test goes on.
  void writeConfig(const QByteArray& content)
  {
    // QFile::open() does not create missing folders, and a test may write the file before any
    // manager exists.
    QDir().mkpath(userData());
    QFile file(configFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
  }
  // The marker text keeps a missing file apart from an existing empty one, which would give an
  // empty array.
  static QByteArray readFile(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
  }
  // A fresh manager that has read the file.
  QNetworkProxy load()
  {
    // makeManager() starts from NoProxy with no host or user, so an element absent from the file
    // shows up as exactly those values.
    makeManager().loadSettings();
    return manager->proxy();
  }
  // The text goes in without escaping, so callers pass only what is valid inside an element:
  // item("type", "3") gives <type>3</type>.
  static QByteArray item(const char* name, const QByteArray& text)
  {
    return QByteArray("<") + name + ">" + text + "</" + name + ">";
  }
};
}

TEST_F(ProxyConfigTest, FileLivesInTheUserVersionsFolder)
{
  makeManager();
  EXPECT_EQ(manager->getConfigFilename(), configFile());
  // Nothing in the test body creates this folder, yet it has to exist once the path has been asked
  // for.
  EXPECT_TRUE(QFileInfo(userData()).isDir());
  // no user version yet: no file, rather than one at the root
  hub.profiles.userVersion = CKrString();
  EXPECT_TRUE(manager->getConfigFilename().isEmpty());
  // With no path to read from, loading must leave the current proxy alone; "kept" would be lost if
  // loadSettings() reset it first.
  manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "kept", 1));
  manager->loadSettings();
  EXPECT_EQ(manager->proxy().hostName(), QString("kept"));
  manager->saveSettings();
  hub.profiles.userVersion = L"1.0";
  // configFile() still names the folder of version 1.0, so this catches a save that fell back to
  // it while the version was empty.
  EXPECT_FALSE(QFileInfo::exists(configFile()));
}

TEST_F(ProxyConfigTest, ReaderTakesWhatItFinds)
{
  // (the nonce is random, and one ciphered text in 256 passes the user name
  // scramble's checksum too: under another key that one would be taken as
  // scrambled, so the case below takes one that does not)
  const QByteArray ciphered = [] {
    QByteArray out, scrambled;
    // Each pass enciphers under a new nonce, so the loop ends at the first text that decrypt()
    // refuses. The length 5 is given because the text holds a zero byte; without it the array
    // would end after "ci".
    do
      GetCKrCryptLib()->Encipher(CKrNetworkAccessManagerImpl::kDefaultDecipherKey, QByteArray("ci\0ph", 5), out);
    while (CKrNetworkAccessManagerImpl::decrypt(out, scrambled));
    return out.toBase64();
  }();
  struct Case
  {
    const char* name;
    // Root names and nesting differ between the cases on purpose: elements are found by their
    // name, not by their place in the tree.
    QByteArray content;
    // The file holds the enum's number: 3 is read as HttpProxy and 1 as Socks5Proxy. Text that is
    // no number, or no element, ends as NoProxy.
    QNetworkProxy::ProxyType type;
    QString host;
    // 70000 does not fit in 16 bits. The expected value is 0, not the 4464 that plain truncation
    // (70000 - 65536) would give.
    quint16 port;
    QString user;
    // Plain text is accepted as well as ciphered text. The deciphered bytes "ci\0ph" end at the
    // zero byte, hence "ci".
    QString password;
  } cases[] = {
      {"HTTP proxy without credentials",
       "<proxy_config>" + item("type", "3") + item("host", "10.0.0.5") + item("port", "8080") + "</proxy_config>",
       QNetworkProxy::HttpProxy, "10.0.0.5", 8080, "", ""},
      {"type not a number", "<c>" + item("type", "http") + "</c>", QNetworkProxy::NoProxy, "", 0, "", ""},
      {"no type", "<c>" + item("host", "h") + "</c>", QNetworkProxy::NoProxy, "h", 0, "", ""},
      {"empty host, any order and nesting",
       "<x><y>" + item("port", "3128") + "</y><host/>" + item("type", "1") + "</x>", QNetworkProxy::Socks5Proxy, "",
       3128, "", ""},
      {"first element wins", "<c>" + item("host", "a") + item("host", "b") + "</c>", QNetworkProxy::NoProxy, "a", 0,
       "", ""},
      {"port out of range", "<c>" + item("port", "70000") + "</c>", QNetworkProxy::NoProxy, "", 0, "", ""},
      {"scrambled user name", "<c>" + item("user", "np2c2Q==") + "</c>", QNetworkProxy::NoProxy, "", 0, "abc", ""},
      {"plain user name and password", "<c>" + item("user", "alice") + item("password", "s3cret!") + "</c>",
       QNetworkProxy::NoProxy, "", 0, "alice", "s3cret!"},
      {"ciphered password up to the zero byte", "<c>" + item("password", ciphered) + "</c>", QNetworkProxy::NoProxy,
       "", 0, "", "ci"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    writeConfig(c.content);
    const QNetworkProxy proxy = load();
    EXPECT_EQ(proxy.type(), c.type);
    EXPECT_EQ(proxy.hostName(), c.host);
    EXPECT_EQ(proxy.port(), c.port);
    EXPECT_EQ(proxy.user(), c.user);
    EXPECT_EQ(proxy.password(), c.password);
    // Loading also installs the proxy for the whole application, so Qt code outside the manager
    // follows the same setting.
    EXPECT_EQ(QNetworkProxy::applicationProxy(), proxy);
  }

  // the key is a setting: under another key the ciphered text is taken as it stands
  writeConfig("<c>" + item("password", ciphered) + "</c>");
  makeManager();
  EXPECT_EQ(manager->decipherKey(), QByteArray("{3C1B9E27-D06A-4b85-A7C3-E2F4061D9B38}"));
  // Has to come before loadSettings(), since that is where the password is deciphered.
  manager->setDecipherKey("{00000000-0000-0000-0000-000000000000}");
  manager->loadSettings();
  // The password comes back as the base64 text from the file, neither emptied nor rejected.
  EXPECT_EQ(manager->proxy().password(), QString::fromLatin1(ciphered));
}

TEST_F(ProxyConfigTest, MissingFileLeavesTheDefaultAndInstallsTheCache)
{
  makeManager();
  // Replaces the NoProxy set by makeManager(), so that a load which reset the type would be
  // noticed.
  manager->setProxy(QNetworkProxy::DefaultProxy);
  manager->loadSettings();
  EXPECT_EQ(manager->proxy().type(), QNetworkProxy::DefaultProxy);
  auto* cache = qobject_cast<QNetworkDiskCache*>(manager->networkAccessManager()->cache());
  ASSERT_NE(cache, nullptr);
  // XDG_CACHE_HOME points into the temporary home, so a cache outside it would mean the manager
  // took its folder from elsewhere.
  EXPECT_TRUE(cache->cacheDirectory().startsWith(home() + "/cache")) << cache->cacheDirectory().toStdString();
}

TEST_F(ProxyConfigTest, FrameworkManagerIsMadeOnFirstUseWithWhatWasRead)
{
  writeConfig("<c>" + item("type", "3") + item("host", "proxy.local") + item("port", "3128") + "</c>");
  makeManager();
  manager->loadSettings();
  // Saving must work from the stored proxy alone. If it asked for the framework manager, the check
  // of hasNetworkAccessManager() below would fail.
  manager->saveSettings();
  EXPECT_EQ(manager->proxy().hostName(), QString("proxy.local"));
  EXPECT_FALSE(manager->hasNetworkAccessManager());
  // This first call creates the framework manager, which must pick up the proxy read earlier
  // although it did not exist at that time.
  QNetworkAccessManager* framework = manager->networkAccessManager();
  EXPECT_EQ(framework->proxy().hostName(), QString("proxy.local"));
  EXPECT_EQ(framework->proxy().port(), 3128);
  EXPECT_NE(qobject_cast<QNetworkDiskCache*>(framework->cache()), nullptr);
  // once made, it carries what is set
  manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "other", 8080));
  EXPECT_EQ(framework->proxy().hostName(), QString("other"));
}

TEST_F(ProxyConfigTest, WriterKeepsNoPassword)
{
  makeManager();
  manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "proxy.local", 3128, "abc", "pw-never-kept"));
  manager->saveSettings();
  // Compared byte for byte, comments and indentation included, so any change to the writer's
  // layout shows here. The user name is in its scrambled form, the same text that
  // UserNameScrambling expects for "abc", and the password element is written but left empty.
  EXPECT_EQ(readFile(configFile()),
            QByteArray("<proxy_config>\n"
                       "  <!-- type = 0 - Proxy is determined based on the application proxy set using "
                       "setApplicationProxy() -->\n"
                       "  <!-- type = 1 - Socks5 proxying is used -->\n"
                       "  <!-- type = 2 - No proxying is used -->\n"
                       "  <!-- type = 3 - HTTP transparent proxying is used -->\n"
                       "  <!-- type = 4 - Proxying for HTTP requests only -->\n"
                       "  <!-- type = 5 - Proxying for FTP requests only -->\n"
                       "  <type>3</type>\n"
                       "  <host>proxy.local</host>\n"
                       "  <port>3128</port>\n"
                       "  <user>np2c2Q==</user>\n"
                       "  <password></password>\n"
                       "</proxy_config>\n"));
}

TEST_F(ProxyConfigTest, SavedProxyReadsBack)
{
  // Each proxy is both the input and the expected result, apart from the password. "a<b>&c" reads
  // back only if the writer escapes markup characters, and the non-ASCII name only if writer and
  // reader agree on the encoding.
  struct Case
  {
    const char* name;
    QNetworkProxy proxy;
  } cases[] = {
      {"HTTP caching proxy", QNetworkProxy(QNetworkProxy::HttpCachingProxy, "cache.example", 8080, "bob", "pw")},
      {"user name outside ASCII", QNetworkProxy(QNetworkProxy::Socks5Proxy, "s5", 1080, QString::fromUtf8("j\xc3\xbcrgen"))},
      {"host that would break the file", QNetworkProxy(QNetworkProxy::HttpProxy, "a<b>&c", 1, "")},
      {"no proxy", QNetworkProxy(QNetworkProxy::NoProxy)},
  };
  // The file is not removed between cases, so the last one, with neither host nor user, also shows
  // that a save clears the values of the case before.
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    makeManager();
    manager->setProxy(c.proxy);
    manager->saveSettings();
    // A second manager does the reading, so nothing the saving one still holds in memory can make
    // the comparison pass.
    const QNetworkProxy proxy = load();
    EXPECT_EQ(proxy.type(), c.proxy.type());
    EXPECT_EQ(proxy.hostName(), c.proxy.hostName());
    EXPECT_EQ(proxy.port(), c.proxy.port());
    EXPECT_EQ(proxy.user(), c.proxy.user());
    // a restart asks for the password again
    EXPECT_TRUE(proxy.password().isEmpty());
  }
}

TEST_F(ProxyConfigTest, UserNameScrambling)
{
  QByteArray out;
  EXPECT_TRUE(CKrNetworkAccessManagerImpl::encrypt("abc", out));
  // The output for a given name is fixed, unlike the cipher's with its random nonce, so it can be
  // compared literally. encrypt() yields raw bytes; base64 is added around it.
  EXPECT_EQ(out.toBase64(), QByteArray("np2c2Q=="));
  // Filled beforehand, so that the comparison shows decrypt() replaces old content and does not
  // append to it.
  QByteArray back = "stale";
  EXPECT_TRUE(CKrNetworkAccessManagerImpl::decrypt(out, back));
  EXPECT_EQ(back, QByteArray("abc"));
  // a wrong checksum and an empty input fail and leave nothing behind
  out[0] = char(out[0] ^ 1);
  // Filled again, so that the empty result proves the failing call cleared it. One flipped bit in
  // the first byte is enough for the refusal.
  back = "stale";
  EXPECT_FALSE(CKrNetworkAccessManagerImpl::decrypt(out, back));
  EXPECT_TRUE(back.isEmpty());
  back = "stale";
  EXPECT_FALSE(CKrNetworkAccessManagerImpl::decrypt(QByteArray(), back));
  EXPECT_TRUE(back.isEmpty());
}

TEST_F(ProxyConfigTest, KernelCipherRefusesWhatItDidNotEncipher)
{
  CKrCryptLib* cipher = GetCKrCryptLib();
  QByteArray sealed;
  ASSERT_TRUE(cipher->Encipher("key", "secret", sealed));
  EXPECT_FALSE(sealed.contains("secret"));
  QByteArray out;
  EXPECT_TRUE(cipher->Decipher("key", sealed, out));
  EXPECT_EQ(out, QByteArray("secret"));
  // out still holds "secret" from the successful call, so the check that follows shows a refusal
  // empties it.
  EXPECT_FALSE(cipher->Decipher("other key", sealed, out));
  EXPECT_TRUE(out.isEmpty());
  QByteArray tampered = sealed;
  // Flips a single bit in a copy; sealed itself stays intact. The key is the right one here, so
  // the refusal is due to the changed byte alone.
  tampered[CKrCryptLib::kNonceSize] = char(tampered[CKrCryptLib::kNonceSize] ^ 1);
  EXPECT_FALSE(cipher->Decipher("key", tampered, out));
  // A scrambled user name is refused by the cipher, which lets the two forms be told apart.
  EXPECT_FALSE(cipher->Decipher("key", QByteArray::fromBase64("np2c2Q=="), out));
}

TEST_F(ProxyConfigTest, DamagedFileIsKeptBesideBeforeItIsReplaced)
{
  // Breaks off inside <host>, after a complete <type>3</type>, so part of it is readable.
  const QByteArray damaged = "<proxy_config><type>3</type><host>h";
  writeConfig(damaged);
  // The type 3 that came before the damage is not applied: a damaged file counts as a whole.
  EXPECT_EQ(load().type(), QNetworkProxy::NoProxy);
  // The copy exists right after loading, before any save could overwrite the original.
  EXPECT_EQ(readFile(configFile() + ".bad"), damaged);
  manager->saveSettings();
  EXPECT_TRUE(readFile(configFile()).startsWith("<proxy_config>\n"));

  // the same damage again keeps no second copy; other damage gets its own
  writeConfig(damaged);
  // ".bad" already holds these bytes, so no numbered copy may appear.
  load();
  EXPECT_FALSE(QFileInfo::exists(configFile() + ".bad.1"));
  writeConfig("<other");
  load();
  EXPECT_EQ(readFile(configFile() + ".bad.1"), QByteArray("<other"));
}

TEST_F(ProxyConfigTest, UnreadableFileIsNeverReplaced)
{
  writeConfig("<c><type>3</type></c>");
  // Writing stays permitted, so the file mode alone would not stop saveSettings(); the manager has
  // to hold back because its load failed.
  ASSERT_TRUE(QFile::setPermissions(configFile(), QFile::WriteOwner));
  // A privileged account can read the file despite its mode. The failed load cannot be produced
  // then, so the test is skipped.
  QFile probe(configFile());
  if (probe.open(QIODevice::ReadOnly))
    GTEST_SKIP() << "the file stays readable for this user";
  makeManager();
  manager->loadSettings();
  manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "new", 1));
  manager->saveSettings();
  // Read permission is needed again before readFile() can compare the content.
  QFile::setPermissions(configFile(), QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(readFile(configFile()), QByteArray("<c><type>3</type></c>"));
}
