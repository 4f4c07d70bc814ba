// The proxy configuration file of the network access manager.
#include "network/KrNetworkAccessManagerImpl.h"

#include "files/KrSystemFilesImpl.h"
#include "network/KrCryptLib.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>
#include <QTextStream>

namespace
{
const char kConfigName[] = "ProxyServerConfig.xml";
const char kDamagedSuffix[] = ".bad";
// The names tried are ".bad", then ".bad.1" up to ".bad.9".
const int kMaxKeptCopies = 10;

// A file that cannot be opened counts as different, so keepDamagedFile does not mistake an
// unreadable copy for a kept one.
bool sameContent(const QString& a, const QString& b)
{
  QFile first(a);
  QFile second(b);
  return first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly) && first.readAll() == second.readAll();
}
}

QString CKrNetworkAccessManagerImpl::getConfigFilename() const
{
  const QString folder =
      CKrSystemFilesImpl::GetPath(CKrSystemFilesImpl::kConfigurationPath, true, true, false).toQString();
  // Without the user version's folder there is no file, rather than one at the root.
  if (folder.isEmpty())
    return QString();
  return folder + QDir::separator() + QLatin1String(kConfigName);
}

// An element without content, such as the empty password element that saveSettings writes, has no
// child node and counts as missing; loadSettings then keeps its default for that value.
bool CKrNetworkAccessManagerImpl::readItem(const QDomDocument& document, const QString& tagName, QString& text)
{
  const QDomNodeList elements = document.elementsByTagName(tagName);
  if (elements.isEmpty())
    return false;
  const QDomNode first = elements.at(0).firstChild();
  if (first.isNull())
    return false;
  text = first.nodeValue();
  return true;
}

// The sum of the bytes, modulo 256, goes last and is inverted with the rest. For "A" (0x41) the
// sum is 0x41, so the result is 0xBE 0xBE; an empty name gives the single byte 0xFF.
bool CKrNetworkAccessManagerImpl::encrypt(const QByteArray& in, QByteArray& out)
{
  unsigned char sum = 0;
  for (char c : in)
    sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(c));
  out = in;
  out.append(char(sum));
  for (int i = 0; i < out.size(); ++i)
    out[i] = char(~static_cast<unsigned char>(out[i]));
  return true;
}

bool CKrNetworkAccessManagerImpl::decrypt(const QByteArray& in, QByteArray& out)
{
  out.clear();
  if (in.isEmpty())
    return false;
  QByteArray bytes = in;
  for (int i = 0; i < bytes.size(); ++i)
    bytes[i] = char(~static_cast<unsigned char>(bytes[i]));
  // The checksum has to be taken off before the sum is formed. 0xBE 0xBE inverts to 0x41 0x41: the
  // last byte is the checksum, the remaining 0x41 sums to the same value, and "A" comes out.
  const unsigned char checksum = static_cast<unsigned char>(bytes.back());
  bytes.chop(1);
  unsigned char sum = 0;
  for (char c : bytes)
    sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(c));
  if (sum != checksum)
    return false;
  out = bytes;
  return true;
}

// Tries three readings in turn: the kernel's cipher, the scrambled form of encrypt, and at last
// the text just as it stands in the file, so that a name entered by hand still works.
QString CKrNetworkAccessManagerImpl::decodeItem(const QString& text) const
{
  const QByteArray bytes = QByteArray::fromBase64(text.toLocal8Bit());
  QByteArray value;
  if (!GetCKrCryptLib()->Decipher(m_decipherKey, bytes, value) && !decrypt(bytes, value))
    return text;
  // Whatever follows the first zero byte is dropped; a value without one is taken whole.
  const int zero = value.indexOf('\0');
  if (zero >= 0)
    value.truncate(zero);
  // The writer took the local 8-bit form.
  return QString::fromLocal8Bit(value);
}

// A copy that already holds the same bytes counts as kept, so loading one damaged file again and
// again adds no further copies. If ".bad" holds other content, ".bad.1" is tried next.
bool CKrNetworkAccessManagerImpl::keepDamagedFile(const QString& path)
{
  for (int n = 0; n < kMaxKeptCopies; ++n)
  {
    const QString copy = path + QLatin1String(kDamagedSuffix) + (n ? QStringLiteral(".%1").arg(n) : QString());
    const bool exists = QFileInfo::exists(copy);
    if ((exists && sameContent(path, copy)) || (!exists && QFile::copy(path, copy)))
    {
      qWarning().noquote() << tr("The proxy configuration \"%1\" is damaged; the proxy settings start from their "
                                 "defaults and a copy of the file is kept as \"%2\".")
                                  .arg(path, copy);
      return true;
    }
    // Copying to a free name failed, so further names are not tried.
    if (!exists)
      break;
  }
  qWarning().noquote() << tr("The proxy configuration \"%1\" is damaged and no copy of it could be kept; it is left "
                             "as it was.")
                              .arg(path);
  return false;
}

void CKrNetworkAccessManagerImpl::loadSettings()
{
  m_bMayOverwriteFile = true;
  const QString path = getConfigFilename();
  QFile file(path);
  if (!path.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text))
  {
    // These are the values that remain for every element that is absent or does not parse: no
    // proxy, no host, port 0 and no credentials.
    QNetworkProxy proxy(QNetworkProxy::NoProxy, QString(), 0, QString(), QString());
    const QString content = QTextStream(&file).readAll();
    file.close();
    QDomDocument document;
    if (!document.setContent(content))
    {
      // A damaged file gives the defaults, whatever part of it could be read.
      if (!content.trimmed().isEmpty())
        m_bMayOverwriteFile = keepDamagedFile(path);
      // The document is replaced by an empty one, so every readItem below answers false and no
      // value from a half-parsed file gets through.
      document = QDomDocument();
    }

    QString text;
    bool ok = false;
    if (readItem(document, QStringLiteral("type"), text))
    {
      const int type = text.toInt(&ok, 10);
      if (ok)
        proxy.setType(QNetworkProxy::ProxyType(type));
    }
    if (readItem(document, QStringLiteral("host"), text))
      proxy.setHostName(text);
    if (readItem(document, QStringLiteral("port"), text))
    {
      const int port = text.toInt(&ok, 10);
      // A port outside the 16-bit range is no port, not a wrapped one.
      if (ok && port >= 0 && port <= 0xFFFF)
        proxy.setPort(quint16(port));
    }
    if (readItem(document, QStringLiteral("user"), text))
      proxy.setUser(decodeItem(text));
    if (readItem(document, QStringLiteral("password"), text))
      proxy.setPassword(decodeItem(text));
    // The manager's proxy and the application's proxy are set to the same value, as setProxy does.
    setManagerProxy(proxy);
    QNetworkProxy::setApplicationProxy(proxy);
  }
  else if (!path.isEmpty() && QFileInfo::exists(path))
  {
    // A file that cannot be read is never replaced by the defaults.
    qWarning().noquote() << tr("The proxy configuration \"%1\" cannot be read; it is left as it was.").arg(path);
    m_bMayOverwriteFile = false;
  }

  // The manager, made on first use, takes the disk cache then.
  m_bDiskCache = true;
  if (m_pManager)
    installDiskCache();
}

// m_pManager must exist by now, because it becomes the cache's parent and takes the cache over.
// Without a standard cache location the cache gets no directory.
void CKrNetworkAccessManagerImpl::installDiskCache()
{
  auto* cache = new QNetworkDiskCache(m_pManager);
  const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::CacheLocation);
  if (!locations.isEmpty())
    cache->setCacheDirectory(locations.first());
  m_pManager->setCache(cache);
}

// Writes nothing when loadSettings found a file it could neither read nor copy, or when the folder
// is unknown. What is saved is the manager's proxy, not the application's.
void CKrNetworkAccessManagerImpl::saveSettings()
{
  if (!m_bMayOverwriteFile)
    return;
  const QNetworkProxy proxy = managerProxy();
  const QString path = getConfigFilename();
  if (path.isEmpty())
    return;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    return;
  QByteArray user;
  // The scrambled bytes may hold any value, hence the Base64 form in the file: user "A" is written
  // as "vr4=", an empty user as "/w==", which decrypt turns back into an empty name.
  encrypt(proxy.user().toLocal8Bit(), user);
  QTextStream stream(&file);
  stream << "<proxy_config>\n"
         << "  <!-- type = 0 - Proxy is determined based on the application proxy set using setApplicationProxy() -->\n"
         << "  <!-- type = 1 - Socks5 proxying is used -->\n"
         << "  <!-- type = 2 - No proxying is used -->\n"
         << "  <!-- type = 3 - HTTP transparent proxying is used -->\n"
         << "  <!-- type = 4 - Proxying for HTTP requests only -->\n"
         << "  <!-- type = 5 - Proxying for FTP requests only -->\n"
         << "  <type>" << int(proxy.type()) << "</type>\n"
         // Escaped so that no host name can break the file.
         << "  <host>" << proxy.hostName().toHtmlEscaped() << "</host>\n"
         << "  <port>" << unsigned(proxy.port()) << "</port>\n"
         << "  <user>" << QString::fromLatin1(user.toBase64()) << "</user>\n"
         // The password is never kept.
         << "  <password></password>\n"
         << "</proxy_config>\n";
}
