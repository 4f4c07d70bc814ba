#include "network/KrCryptLib.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/x509.h>

#include <memory>

namespace
{
// The text masked with SHA-256(key, nonce, block number) blocks.
QByteArray mask(const QByteArray& key, const QByteArray& nonce, const QByteArray& text)
{
  QByteArray result = text;
  QByteArray block;
  for (int i = 0; i < result.size(); ++i)
  {
    const int offset = i % 32;
    if (offset == 0)
    {
      QCryptographicHash hash(QCryptographicHash::Sha256);
      hash.addData(key);
      hash.addData(nonce);
      hash.addData(QByteArray::number(i / 32));
      block = hash.result();
    }
    result[i] = char(result[i] ^ block[offset]);
  }
  return result;
}

QByteArray tag(const QByteArray& key, const QByteArray& data)
{
  return QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha256);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
  if (a.size() != b.size())
    return false;
  unsigned char difference = 0;
  for (int i = 0; i < a.size(); ++i)
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}
}

bool CKrCryptLib::Encipher(const QByteArray& key, const QByteArray& in, QByteArray& out) const
{
  QByteArray nonce(kNonceSize, '\0');
  QRandomGenerator* random = QRandomGenerator::system();
  for (int i = 0; i < kNonceSize; ++i)
    nonce[i] = char(random->bounded(256));
  const QByteArray body = nonce + mask(key, nonce, in);
  out = body + tag(key, body);
  return true;
}

bool CKrCryptLib::Decipher(const QByteArray& key, const QByteArray& in, QByteArray& out) const
{
  out.clear();
  if (in.size() < kNonceSize + kTagSize)
    return false;
  const QByteArray body = in.left(in.size() - kTagSize);
  if (!sameBytes(tag(key, body), in.right(kTagSize)))
    return false;
  out = mask(key, body.left(kNonceSize), body.mid(kNonceSize));
  return true;
}

CKrCryptLib* GetCKrCryptLib()
{
  static CKrCryptLib cryptLib;
  return &cryptLib;
}

namespace
{
template <class T, void (*Free)(T*)>
struct OpenSslDeleter
{
  void operator()(T* p) const { Free(p); }
};
void freeCms(CMS_ContentInfo* p) { CMS_ContentInfo_free(p); }
void freeBio(BIO* p) { BIO_free(p); }
void freeCertStack(STACK_OF(X509) * p) { sk_X509_pop_free(p, X509_free); }
using CmsPtr = std::unique_ptr<CMS_ContentInfo, OpenSslDeleter<CMS_ContentInfo, freeCms>>;
using BioPtr = std::unique_ptr<BIO, OpenSslDeleter<BIO, freeBio>>;
using X509Ptr = std::unique_ptr<X509, OpenSslDeleter<X509, X509_free>>;
using CertStackPtr = std::unique_ptr<STACK_OF(X509), OpenSslDeleter<STACK_OF(X509), freeCertStack>>;
}

bool CKrCryptLib::VerifySigned(const unsigned char* certificate, int length, const QByteArray& message,
                               QByteArray& content) const
{
  content.clear();
  if (!certificate || length <= 0 || message.isEmpty())
    return false;
  const unsigned char* certBytes = certificate;
  X509Ptr cert(d2i_X509(nullptr, &certBytes, length));
  if (!cert || certBytes != certificate + length)
    return false;
  const unsigned char* messageBytes = reinterpret_cast<const unsigned char*>(message.constData());
  CmsPtr cms(d2i_CMS_ContentInfo(nullptr, &messageBytes, message.size()));
  if (!cms || OBJ_obj2nid(CMS_get0_type(cms.get())) != NID_pkcs7_signed)
    return false;
  // Exactly one signer.
  STACK_OF(CMS_SignerInfo)* signers = CMS_get0_SignerInfos(cms.get());
  if (!signers || sk_CMS_SignerInfo_num(signers) != 1)
    return false;
  CertStackPtr certs(sk_X509_new_null());
  if (!certs || !sk_X509_push(certs.get(), cert.get()))
    return false;
  X509_up_ref(cert.get());
  BioPtr out(BIO_new(BIO_s_mem()));
  if (!out)
    return false;
  // The certificate is the program's own: its key is the trust, there is no
  // chain to check, and a certificate carried by the message must not stand in for it.
  const unsigned flags = CMS_NOINTERN | CMS_NO_SIGNER_CERT_VERIFY | CMS_BINARY;
  if (CMS_verify(cms.get(), certs.get(), nullptr, nullptr, out.get(), flags) != 1)
  {
    ERR_clear_error();
    return false;
  }
  char* data = nullptr;
  const long size = BIO_get_mem_data(out.get(), &data);
  content = QByteArray(data, int(size));
  return true;
}
