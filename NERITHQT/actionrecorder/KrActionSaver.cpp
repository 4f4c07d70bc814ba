/*
 * Turns one value into a type-tagged byte stream and back, and wraps the bytes as base64 text for
 * XML attributes. Writing puts the type code first and then lets writePayload add the data;
 * reading takes the code and lets readPayload choose the matching reads. The two switches must
 * therefore agree on the order and width of the fields for each type.
 */
#include "actionrecorder/KrActionSaver.h"

#include <QDataStream>
#include <QString>

namespace
{
void writePayload(QDataStream& out, const OdResBuf& value)
{
  switch (value.restype())
  {
  case OdResBuf::kRtDouble:
  case OdResBuf::kRtAngle: out << value.getDouble(); break;
  case OdResBuf::kRtString: out << QString::fromStdWString(std::wstring(value.getString().c_str())); break;
  case OdResBuf::kRtPoint3d:
    out << value.getPoint3d().x << value.getPoint3d().y << value.getPoint3d().z;
    break;
  case OdResBuf::kRtInt32: out << qint32(value.getInt32()); break;
  default: break;
  }
}

OdResBufPtr readPayload(QDataStream& in, qint32 type)
{
  switch (type)
  {
  case OdResBuf::kRtDouble:
  case OdResBuf::kRtAngle: { double d = 0; in >> d; return OdResBuf::newRb(type, d); }
  case OdResBuf::kRtString:
  {
    QString text;
    in >> text;
    return OdResBuf::newRb(type, OdString(text.toStdWString().c_str()));
  }
  case OdResBuf::kRtPoint3d:
  {
    double x = 0, y = 0, z = 0;
    in >> x >> y >> z;
    return OdResBuf::newRb(type, OdGePoint3d(x, y, z));
  }
  case OdResBuf::kRtInt32: { qint32 i = 0; in >> i; return OdResBuf::newRb(type, OdInt32(i)); }
  // These values consist of their code alone, so nothing more is read.
  case OdResBuf::kRtKeyword:
  case OdResBuf::kRtCancel:
  case OdResBuf::kRtError: return OdResBuf::newRb(type);
  default: return OdResBufPtr();
  }
}
} // namespace

QByteArray CKrActionSaver::ResBuf2ByteArray(const OdResBufPtr& value)
{
  QByteArray bytes;
  // Null becomes an empty array; reading that back fails at the type code and gives null again.
  if (value.isNull())
    return bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // The encoding depends on the stream version, so writer and reader must set the same one.
  out.setVersion(QDataStream::Qt_5_5);
  out << qint32(value->restype());
  writePayload(out, *value);
  return bytes;
}

OdResBufPtr CKrActionSaver::ByteArray2ResBuf(const QByteArray& bytes)
{
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_5_5);
  qint32 type = 0;
  in >> type;
  if (in.status() != QDataStream::Ok)
    return OdResBufPtr();
  OdResBufPtr value = readPayload(in, type);
  // A payload cut short is no value.
  return in.status() == QDataStream::Ok ? value : OdResBufPtr();
}

QString CKrActionSaver::ToBase64(const OdResBufPtr& value)
{
  return QString::fromLatin1(ResBuf2ByteArray(value).toBase64());
}

OdResBufPtr CKrActionSaver::FromBase64(const QString& text)
{
  return ByteArray2ResBuf(QByteArray::fromBase64(text.toLatin1()));
}
