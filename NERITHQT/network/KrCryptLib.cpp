#include "network/KrCryptLib.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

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
