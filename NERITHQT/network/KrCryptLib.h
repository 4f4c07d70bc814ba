// A keyed cipher for short secrets: a random nonce, the text masked with a
// key stream of SHA-256 blocks, and an HMAC-SHA-256 tag over both, so that
// deciphering fails for anything not enciphered with the same key; and the
// test of a signed message against a certificate.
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

  // Tests a signed message (DER-encoded CMS signed data that carries its
  // content) against the DER-encoded certificate of length bytes: true, with
  // the signed content in content, only when the message has a signature
  // made with that certificate's key over that content. Certificates that
  // the message carries are not consulted. False (content emptied) for
  // anything else: an unsigned or damaged message, another signer, a
  // certificate that does not parse.
  bool VerifySigned(const unsigned char* certificate, int length, const QByteArray& message,
                    QByteArray& content) const;
};

// The one cipher of the program.
CKrCryptLib* GetCKrCryptLib();
