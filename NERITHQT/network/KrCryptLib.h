// A keyed cipher for short secrets: a random nonce, the text masked with a
// key stream of SHA-256 blocks, and an HMAC-SHA-256 tag over both, so that
// deciphering fails for anything not enciphered with the same key.
#pragma once

#include <QByteArray>

class CKrCryptLib
{
public:
  static constexpr int kNonceSize = 16;
  static constexpr int kTagSize = 32;

  // Enciphers in with key into out.
  bool Encipher(const QByteArray& key, const QByteArray& in, QByteArray& out) const;
  // Deciphers in with key into out; false (and out emptied) for input that
  // was not enciphered with that key.
  bool Decipher(const QByteArray& key, const QByteArray& in, QByteArray& out) const;
};

// The one cipher of the program.
CKrCryptLib* GetCKrCryptLib();
