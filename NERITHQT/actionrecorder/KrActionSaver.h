// The saving side of the records an action macro file holds: each fills and
// reads one "action" element; values travel as bytes in base64 attributes.
#pragma once

#include <kit/ResBuf.h>

#include <QByteArray>

class QDomElement;

class CKrActionSaver
{
public:
  virtual ~CKrActionSaver() = default;
  virtual bool SaveXML(QDomElement& element) = 0;
  virtual bool LoadXML(QDomElement& element) = 0;

  // The first value of the chain: its type code as a 32-bit big-endian
  // integer, then the payload of reals, angles, texts, 3-D points and longs;
  // other codes carry no payload.
  static QByteArray ResBuf2ByteArray(const OdResBufPtr& value);
  // Null for an unknown code or a payload that ends early.
  static OdResBufPtr ByteArray2ResBuf(const QByteArray& bytes);

  // Base64 of the bytes of a value, and a value from such a text.
  static QString ToBase64(const OdResBufPtr& value);
  static OdResBufPtr FromBase64(const QString& text);
};
