// The byte form of property values, for action macros.
#include <kernel/KrDocument.h>
#include <kernel/KrVariant.h>

#include <kit/DbDatabase.h>

#include <QByteArray>
#include <QDataStream>

namespace
{
void write(QDataStream& out, const CKrVariant& value);

void writeCollection(QDataStream& out, const CKrVariantCollection& collection)
{
  out << qint32(collection.index()) << qint32(collection.count());
  for (int i = 0; i < collection.count(); ++i)
  {
    write(out, collection.item(i).value());
    write(out, collection.item(i).tag());
  }
}

void write(QDataStream& out, const CKrVariant& value)
{
  out << qint32(value.type());
  switch (value.type())
  {
  case CKrVariant::kEmpty: break;
  case CKrVariant::kBool: out << value.toBool(); break;
  case CKrVariant::kInt: out << qint32(value.toInt()); break;
  case CKrVariant::kDouble: out << value.toDouble(); break;
  case CKrVariant::kString: out << value.toString().toQString(); break;
  case CKrVariant::kPoint: out << value.toPoint().x << value.toPoint().y << value.toPoint().z; break;
  case CKrVariant::kObjectId: out << quint64(value.toObjectId().getHandle().value()); break;
  case CKrVariant::kColor: out << quint32(value.toColor().color()); break;
  case CKrVariant::kCollection: writeCollection(out, value.toCollection()); break;
  }
}

bool read(QDataStream& in, OdDbDatabase* database, CKrVariant& value, int depth);

bool readCollection(QDataStream& in, OdDbDatabase* database, CKrVariant& value, int depth)
{
  qint32 index = -1, count = 0;
  in >> index >> count;
  if (in.status() != QDataStream::Ok || count < 0)
    return false;
  CKrVariantCollection collection;
  collection.setIndex(index);
  for (qint32 i = 0; i < count; ++i)
  {
    CKrVariant element, tag;
    if (!read(in, database, element, depth + 1) || !read(in, database, tag, depth + 1))
      return false;
    collection.append(element, tag);
  }
  value = CKrVariant(collection);
  return true;
}

OdDbObjectId idOf(OdDbDatabase* database, quint64 handle)
{
  return database && handle ? database->getOdDbObjectId(OdDbHandle(OdUInt64(handle))) : OdDbObjectId();
}

bool readScalar(QDataStream& in, OdDbDatabase* database, qint32 type, CKrVariant& value)
{
  switch (type)
  {
  case CKrVariant::kEmpty: value = CKrVariant(); return true;
  case CKrVariant::kBool: { bool b = false; in >> b; value = CKrVariant(b); return true; }
  case CKrVariant::kInt: { qint32 i = 0; in >> i; value = CKrVariant(int(i)); return true; }
  case CKrVariant::kDouble: { double d = 0; in >> d; value = CKrVariant(d); return true; }
  case CKrVariant::kString: { QString t; in >> t; value = CKrVariant(CKrString(t)); return true; }
  case CKrVariant::kPoint: { double x = 0, y = 0, z = 0; in >> x >> y >> z; value = CKrVariant(OdGePoint3d(x, y, z)); return true; }
  case CKrVariant::kObjectId: { quint64 h = 0; in >> h; value = CKrVariant(idOf(database, h)); return true; }
  case CKrVariant::kColor:
  {
    quint32 word = 0;
    in >> word;
    OdCmColor color;
    color.setColor(word);
    value = CKrVariant(color);
    return true;
  }
  default: return false;
  }
}

bool read(QDataStream& in, OdDbDatabase* database, CKrVariant& value, int depth)
{
  qint32 type = -1;
  in >> type;
  if (in.status() != QDataStream::Ok || depth > 32)
    return false;
  const bool known = type == CKrVariant::kCollection ? readCollection(in, database, value, depth)
                                                     : readScalar(in, database, type, value);
  return known && in.status() == QDataStream::Ok;
}
} // namespace

QByteArray CKrVariant::Save() const
{
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_5_5);
  write(out, *this);
  return bytes;
}

CKrVariant CKrVariant::Load(const QByteArray& bytes, CKrDocument* document)
{
  if (bytes.isEmpty())
    return CKrVariant();
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_5_5);
  OdDbDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
  CKrVariant value;
  return read(in, database, value, 0) ? value : CKrVariant();
}
