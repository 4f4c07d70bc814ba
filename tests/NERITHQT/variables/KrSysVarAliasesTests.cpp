// The system-variable alias dictionary: the signed and enciphered file, its
// refusals, the reading of its XML and aliases added one at a time.
#include "network/KrCryptLib.h"
#include "variables/KrSysVarAliases.h"
#include "variables/KrSysVarSignedXML.h"

#include <kernel/KrUtils.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <openssl/cms.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace
{
// Follows dictionary files from plain XML to the alias map. element() and document() write the
// XML, encipher() encrypts it, Signer wraps the result in a CMS message and write() puts it on
// disk; load() has to undo these layers in reverse. The tests break one layer at a time and look
// at the result, the map left behind and the warnings, which arrive through a process-wide Qt
// message handler that the fixture installs and puts back. The certificate, file-reader and add()
// tests at the end do without the fixture.
const char kFixtures[] = OMBREL_SOURCE_DIR "/tests/NERITHQT/variables/aliases/";

// A file that cannot be opened gives an empty array; key and certificate then come out null and
// SetUp's assertion stops the test.
QByteArray readFixture(const char* name)
{
  QFile file(QString(kFixtures) + name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A test key pair that signs dictionary files.
struct Signer
{
  explicit Signer(const char* name)
  {
    certificate = readFixture((std::string(name) + "-cert.der").c_str());
    const QByteArray keyPem = readFixture((std::string(name) + "-key.pem").c_str());
    // The BIO reads keyPem in place without copying it, so the array has to outlive the BIO.
    BIO* keyBio = BIO_new_mem_buf(keyPem.constData(), keyPem.size());
    key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    BIO_free(keyBio);
    // d2i_X509 moves the pointer it is given past what it read, so it gets a copy.
    const unsigned char* p = certificateBytes();
    cert = d2i_X509(nullptr, &p, certificate.size());
  }
  ~Signer()
  {
    // Both free functions accept null, so a Signer whose files did not load can still be
    // destroyed.
    EVP_PKEY_free(key);
    X509_free(cert);
  }
  const unsigned char* certificateBytes() const
  {
    return reinterpret_cast<const unsigned char*>(certificate.constData());
  }
  // A signed message carrying content.
  QByteArray sign(const QByteArray& content) const
  {
    BIO* in = BIO_new_mem_buf(content.constData(), content.size());
    // CMS_BINARY keeps the content byte for byte; otherwise OpenSSL would rewrite line ends as for
    // text and spoil enciphered data. The content is carried inside the message, since no detached
    // flag is given.
    CMS_ContentInfo* cms = CMS_sign(cert, key, nullptr, in, CMS_BINARY);
    BIO_free(in);
    // With a null pointer i2d allocates the buffer itself, and OPENSSL_free has to release it. If
    // signing fails, the size stays 0 and the result is empty.
    unsigned char* der = nullptr;
    const int size = cms ? i2d_CMS_ContentInfo(cms, &der) : 0;
    QByteArray result(reinterpret_cast<const char*>(der), size > 0 ? size : 0);
    OPENSSL_free(der);
    CMS_ContentInfo_free(cms);
    return result;
  }

  QByteArray certificate;
  // Owned here and freed by the destructor, as is the certificate, so a Signer is used in place
  // and not copied.
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
};

// The password the test dictionaries are enciphered with.
const QByteArray kPassword = "{6B1D2E40-93A7-4C55-8F0E-21D4C7A9B3E8}";

// An alias holder whose password setting is the test dictionaries'.
CKrSysVarAliases withPassword()
{
  CKrSysVarAliases aliases;
  aliases.setPassword(kPassword);
  return aliases;
}

QByteArray encipher(const QByteArray& xml, const QByteArray& password = kPassword)
{
  QByteArray out;
  GetCKrCryptLib()->Encipher(password, xml, out);
  return out;
}

QByteArray element(const char* name, const char* mappedName)
{
  // A null argument leaves the attribute out altogether: element("abc", nullptr) gives <CommandVar
  // name="abc"/>, not an empty mappedName.
  QByteArray e = "<CommandVar";
  if (name)
    e += QByteArray(" name=\"") + name + "\"";
  if (mappedName)
    e += QByteArray(" mappedName=\"") + mappedName + "\"";
  return e + "/>";
}

QByteArray document(const QByteArray& elements) { return "<?xml version=\"1.0\"?><CommandVars>" + elements + "</CommandVars>"; }

// Qt's message handler is a plain function without user data, so the list it fills has to be
// reachable globally. It is null outside a fixture's test.
QStringList* g_warnings = nullptr;
void collect(QtMsgType type, const QMessageLogContext&, const QString& text)
{
  if (g_warnings && type == QtWarningMsg)
    g_warnings->append(text);
}

class AliasDictionaryTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(signer.key && signer.cert && stranger.key && stranger.cert);
    g_warnings = &warnings;
    previousHandler = qInstallMessageHandler(collect);
    aliases.setPassword(kPassword);
  }
  void TearDown() override
  {
    qInstallMessageHandler(previousHandler);
    g_warnings = nullptr;
  }

  // A second call with the same name replaces the file, which lets a test load a good dictionary
  // and then a bad one from the same path.
  CKrString write(const QByteArray& bytes, const char* name = "dict.xml")
  {
    const QString path = folder.path() + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return CKrString(path);
  }
  // A dictionary file signed by the test signer.
  CKrString signedFile(const QByteArray& xml) { return write(signer.sign(encipher(xml))); }
  bool load(const CKrString& path)
  {
    return aliases.load(path, signer.certificateBytes(), signer.certificate.size());
  }
  using Map = CKrSysVarAliases::NameMap;

  QTemporaryDir folder;
  Signer signer{"signer"};
  Signer stranger{"stranger"};
  CKrSysVarAliases aliases;
  QStringList warnings;
  // Null stands for Qt's default handler, so TearDown also fits a SetUp that stopped before
  // installing its own.
  QtMessageHandler previousHandler = nullptr;
};

TEST_F(AliasDictionaryTest, SignedDictionaryMapsBothNamesToTheName)
{
  EXPECT_TRUE(load(signedFile(document(element("abc", "xyz")))));
  EXPECT_EQ(aliases.dictionary(), (Map{{L"XYZ", L"ABC"}, {L"ABC", L"ABC"}}));
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

TEST_F(AliasDictionaryTest, OnlyCommandVarElementsWithBothNamesCount)
{
  const struct
  {
    const char* what;
    QByteArray elements;
    // In the first row "xyz" is claimed by "abc" and then by "def": XYZ stays with ABC, yet DEF
    // still maps to itself. In the last row é becomes É but ß stays, so upper-casing never changes
    // the length of a name to "SS".
    Map expected;
  } cases[] = {
      {"the first name for a mapped name stays", element("abc", "xyz") + element("def", "xyz"),
       Map{{L"XYZ", L"ABC"}, {L"ABC", L"ABC"}, {L"DEF", L"DEF"}}},
      {"another letter case of the element", "<commandvar name=\"a\" mappedName=\"b\"/>", Map{}},
      {"a longer element name", "<CommandVars2 name=\"a\" mappedName=\"b\"/>", Map{}},
      {"no mapped name", element("abc", nullptr), Map{}},
      {"no name", element(nullptr, "xyz"), Map{}},
      {"nested in other elements", "<group><CommandVar name=\"Snap\" mappedName=\"SnapMode\"/></group>",
       Map{{L"SNAPMODE", L"SNAP"}, {L"SNAP", L"SNAP"}}},
      {"names outside ASCII", element("stra\xc3\x9f" "e", "\xc3\xa9t\xc3\xa9"),
       Map{{L"\u00c9T\u00c9", L"STRA\u00dfE"}, {L"STRA\u00dfE", L"STRA\u00dfE"}}},
  };
  for (const auto& c : cases)
  {
    CKrSysVarAliases fresh = withPassword();
    ASSERT_TRUE(fresh.load(signedFile(document(c.elements)), signer.certificateBytes(), signer.certificate.size()))
        << c.what;
    EXPECT_EQ(fresh.dictionary(), c.expected) << c.what;
  }
}

TEST_F(AliasDictionaryTest, LoadingTwiceGivesTheSameMap)
{
  const CKrString path = signedFile(document(element("abc", "xyz") + element("lim", "limits")));
  ASSERT_TRUE(load(path));
  const Map once = aliases.dictionary();
  ASSERT_TRUE(load(path));
  EXPECT_EQ(aliases.dictionary(), once);
}

TEST_F(AliasDictionaryTest, DamagedXmlEmptiesTheDictionary)
{
  ASSERT_TRUE(load(signedFile(document(element("abc", "xyz")))));
  QByteArray cut = document(element("def", "uvw") + element("ghi", "rst"));
  // The closing tag takes 14 characters, so 20 also cut six from the last element, while the "def"
  // element stays whole. The cut text is properly signed, so the damage shows only when the XML is
  // read, and even the whole element must not survive.
  cut.chop(20);
  EXPECT_FALSE(load(signedFile(cut)));
  EXPECT_TRUE(aliases.dictionary().empty());
  EXPECT_EQ(warnings.size(), 1);
}

TEST_F(AliasDictionaryTest, FilesNotSignedWithTheKeyAreRefusedWithAMessage)
{
  const QByteArray xml = document(element("abc", "xyz"));
  const QByteArray content = encipher(xml);
  const QByteArray good = signer.sign(content);
  // One bit of the signed content, and one of the signature, which ends the message.
  QByteArray changedContent = good;
  // The message carries the content unchanged behind its header, so the position is above 0; -1
  // would mean it is not embedded. Flipping a bit inside the content leaves the framing readable,
  // and only the signature check can notice.
  const int at = good.indexOf(content);
  ASSERT_GT(at, 0);
  changedContent[at + 20] = char(changedContent[at + 20] ^ 0x01);
  QByteArray changedSignature = good;
  changedSignature[good.size() - 1] = char(changedSignature[good.size() - 1] ^ 0x01);
  const struct
  {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"plain XML", xml},
      {"enciphered but not signed", encipher(xml)},
      {"signed by another key", stranger.sign(encipher(xml))},
      {"a changed byte of the content", changedContent},
      {"a changed byte of the signature", changedSignature},
      {"an empty file", QByteArray()},
  };
  for (const auto& c : cases)
  {
    CKrSysVarAliases fresh = withPassword();
    // The holder starts with a loaded dictionary, so the check below tells a refusal that keeps
    // the old map from one that empties it, as damaged XML does.
    ASSERT_TRUE(fresh.load(signedFile(document(element("old", "kept"))), signer.certificateBytes(),
                           signer.certificate.size()));
    warnings.clear();
    EXPECT_FALSE(fresh.load(write(c.bytes), signer.certificateBytes(), signer.certificate.size())) << c.what;
    EXPECT_EQ(fresh.dictionary(), (Map{{L"KEPT", L"OLD"}, {L"OLD", L"OLD"}})) << c.what;
    ASSERT_EQ(warnings.size(), 1) << c.what;
    // An empty file counts as not signed, unlike a missing file, which brings no warning.
    EXPECT_TRUE(warnings.front().contains("not signed")) << c.what;
  }
}

TEST_F(AliasDictionaryTest, PasswordIsASettingWithoutABuiltInValue)
{
  CKrSysVarAliases unset;
  EXPECT_TRUE(unset.password().isEmpty());
  // A dictionary enciphered with the empty password is no way round the setting.
  const CKrString withEmpty = write(signer.sign(encipher(document(element("abc", "xyz")), QByteArray())), "empty.xml");
  const CKrString path = signedFile(document(element("abc", "xyz")));
  // Both files carry a good signature, so the missing password is the only reason left to refuse
  // them.
  for (const CKrString& file : {withEmpty, path})
  {
    warnings.clear();
    EXPECT_FALSE(unset.load(file, signer.certificateBytes(), signer.certificate.size()));
    EXPECT_TRUE(unset.dictionary().empty());
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().contains("no password")) << warnings.front().toStdString();
  }

  warnings.clear();
  // With a wrong password the signature still holds; the failure comes one layer further in and
  // has its own message.
  unset.setPassword("{00000000-0000-0000-0000-000000000001}");
  EXPECT_FALSE(unset.load(path, signer.certificateBytes(), signer.certificate.size()));
  EXPECT_TRUE(unset.dictionary().empty());
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings.front().contains("deciphered with the password"));

  unset.setPassword(kPassword);
  EXPECT_TRUE(unset.load(path, signer.certificateBytes(), signer.certificate.size()));
  EXPECT_EQ(unset.dictionary().size(), 2u);
}

TEST_F(AliasDictionaryTest, MissingFileIsNoDictionaryAndNoMessage)
{
  EXPECT_FALSE(load(CKrString(folder.path() + "/absent.xml")));
  EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(AliasDictionaryTest, ProgramLoadsFromTheApplicationFolderWithItsOwnCertificate)
{
  const CKrString before = CKrUtils::applicationDirPath();
  CKrUtils::SetApplicationDirPath(CKrString(folder.path()));
  const bool absent = aliases.load();
  // Signed with a test key, which the program's certificate does not vouch for.
  write(signer.sign(encipher(document(element("abc", "xyz")))), "OmCommandVarsDict.xml");
  const bool testSigned = aliases.load();
  // The folder is a process-wide setting. It is put back before the checks, because a failing
  // ASSERT returns at once and would leave it changed for later tests.
  CKrUtils::SetApplicationDirPath(before);

  EXPECT_FALSE(absent);
  EXPECT_FALSE(testSigned);
  EXPECT_TRUE(aliases.dictionary().empty());
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings.front().contains("OmCommandVarsDict.xml"));
}

TEST(AliasDictionaryFile, BuiltInCertificateIsAProperCertificate)
{
  EXPECT_EQ(KrSysVarSignedXML::pubKeyLength, 526);
  const unsigned char* p = KrSysVarSignedXML::pubKey;
  X509* cert = d2i_X509(nullptr, &p, KrSysVarSignedXML::pubKeyLength);
  ASSERT_NE(cert, nullptr);
  // The parser leaves p behind the last byte it used, so p at the end means that the 526 bytes are
  // one certificate with nothing after it.
  EXPECT_EQ(p, KrSysVarSignedXML::pubKey + KrSysVarSignedXML::pubKeyLength);
  X509_free(cert);
}

TEST(AliasDictionaryFile, ReaderReturnsTheWholeFileOrNothing)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QByteArray big(5000, '\0');
  // The pattern runs through all byte values and starts with 0, so a reader that took the content
  // for text would cut it short.
  for (int i = 0; i < big.size(); ++i)
    big[i] = char(i * 7);
  const struct
  {
    const char* name;
    QByteArray content;
  } cases[] = {{"empty", QByteArray()}, {"short", "abc"}, {"one chunk", QByteArray(1024, 'x')}, {"several", big}};
  for (const auto& c : cases)
  {
    QFile file(folder.path() + "/" + c.name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.content);
    file.close();
    // krLoadFile hands over the array it allocated. An empty file gives an empty array, while null
    // is kept for failure.
    std::unique_ptr<QByteArray> read(KrSysVarSignedXML::krLoadFile(CKrString(file.fileName())));
    ASSERT_TRUE(read) << c.name;
    EXPECT_EQ(*read, c.content) << c.name;
  }
  EXPECT_EQ(KrSysVarSignedXML::krLoadFile(CKrString(folder.path() + "/none")), nullptr);
  EXPECT_EQ(KrSysVarSignedXML::krLoadFile(CKrString(folder.path())), nullptr);   // a folder

  QFile huge(folder.path() + "/huge");
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  ASSERT_TRUE(huge.resize(KrSysVarSignedXML::kMaxFileSize + 1));
  huge.close();
  EXPECT_EQ(KrSysVarSignedXML::krLoadFile(CKrString(huge.fileName())), nullptr);
}

TEST(SysVarAliases, AddKeepsUpperCasedPairsAndNoNoOpAlias)
{
  const struct
  {
    const wchar_t* alias;
    const wchar_t* name;
  } adds[] = {{L"abc", L"xyz"}, {L"noop", L"pqr"}, {L"NoOp", L"stu"}, {L"ABC", L"other"}, {L"def", L"xyz"}};
  CKrSysVarAliases aliases;
  for (const auto& a : adds)
    aliases.add(a.alias, a.name);
  // NOOP is missing because its first name, "pqr", was added under the alias "noop" and the alias
  // never enters this map, though the reverse map below has it. "ABC" keeps its first name XYZ
  // when OTHER comes later.
  EXPECT_EQ(aliases.aliasToName(), (CKrSysVarAliases::NameMap{{L"ABC", L"XYZ"}, {L"DEF", L"XYZ"}}));
  // The first alias of a name stays: XYZ keeps ABC although "def" also points to it.
  EXPECT_EQ(aliases.nameToAlias(), (CKrSysVarAliases::NameMap{
                                       {L"XYZ", L"ABC"}, {L"PQR", L"NOOP"}, {L"STU", L"NOOP"}, {L"OTHER", L"ABC"}}));
  EXPECT_TRUE(aliases.dictionary().empty());
}
}
