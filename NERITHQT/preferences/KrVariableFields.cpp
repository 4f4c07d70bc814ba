/*
 * Makes settings-page fields that read and write system variables of the active document's
 * database. Reading goes from a name through lookup and current to a result buffer, which valueOf
 * turns into a QVariant; store goes the other way and takes the type from the variable's present
 * value. Value, Bit and Coordinate first probe the variable and return a field without reader and
 * writer if it does not fit, which the page then leaves out. The database is looked up at each
 * access, so a field follows the document active at that moment.
 */
#include "preferences/KrVariableFields.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrString.h>

#include <kit/DbDatabase.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>
#include <kit/SysVarInfo.h>

#include <QPointF>

namespace
{
OdString od(const QString& text) { return CKrString(text).toOdString(); }

// Null when no document is active. The pointer is borrowed from the document, so it is fetched
// anew for each call and not kept.
OdDbDatabase* activeDatabase()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetKrDatabase().get() : nullptr;
}

OdSysVarInfoPtr lookup(const QString& name) { return odSysVarLookup(od(name)); }

// Null stands both for an unknown name and for a read that threw OdError, so callers need one test
// only.
OdResBufPtr current(const QString& name)
{
  OdSysVarInfoPtr info = lookup(name);
  if (info.isNull())
    return OdResBufPtr();
  try
  {
    return info->getValue(activeDatabase());
  }
  catch (const OdError&)
  {
    return OdResBufPtr();
  }
}

// Both integer widths become int, and both point types become QPointF, which loses the z of a 3D
// point. Other types give an invalid QVariant, as null does.
QVariant valueOf(const OdResBuf* value)
{
  if (!value)
    return QVariant();
  switch (value->restype())
  {
  case OdResBuf::kRtInt16: return int(value->getInt16());
  case OdResBuf::kRtInt32: return int(value->getInt32());
  case OdResBuf::kRtDouble: return value->getDouble();
  case OdResBuf::kRtPoint2d: return QPointF(value->getPoint2d().x, value->getPoint2d().y);
  case OdResBuf::kRtPoint3d: return QPointF(value->getPoint3d().x, value->getPoint3d().y);
  case OdResBuf::kRtString:
    return CKrString(value->getString()).toQString();
  default: return QVariant();
  }
}

// Sets the variable to a value of the type it holds now; a refused value is left as it was.
void store(const QString& name, const QVariant& value)
{
  OdSysVarInfoPtr info = lookup(name);
  // Read first because it supplies the type to write and, for a 3D point, the z.
  const OdResBufPtr now = current(name);
  if (info.isNull() || now.isNull())
    return;
  OdResBufPtr next;
  switch (now->restype())
  {
  case OdResBuf::kRtInt16:
  case OdResBuf::kRtInt32: next = OdResBuf::newRb(now->restype(), OdInt32(value.toInt())); break;
  case OdResBuf::kRtDouble: next = OdResBuf::newRb(OdResBuf::kRtDouble, value.toDouble()); break;
  case OdResBuf::kRtString: next = OdResBuf::newRb(OdResBuf::kRtString, od(value.toString())); break;
  case OdResBuf::kRtPoint2d:
    next = OdResBuf::newRb(OdResBuf::kRtPoint2d, OdGePoint2d(value.toPointF().x(), value.toPointF().y()));
    break;
  case OdResBuf::kRtPoint3d:
    // The QVariant has only x and y, so z comes from the present value: storing (5, 7) over (1, 2,
    // 3) gives (5, 7, 3).
    next = OdResBuf::newRb(OdResBuf::kRtPoint3d,
                           OdGePoint3d(value.toPointF().x(), value.toPointF().y(), now->getPoint3d().z));
    break;
  default: return;
  }
  try
  {
    info->setValue(activeDatabase(), next.get());
  }
  catch (const OdError&)
  {
  }
}
} // namespace

QVariant KrVariableFields::Read(const QString& name)
{
  const OdResBufPtr value = current(name);
  return valueOf(value.get());
}

CKrSettingField KrVariableFields::Value(const QString& name, const QString& label, CKrSettingField::Kind kind,
                                        double minimum, double maximum)
{
  CKrSettingField field;
  field.key = name;
  field.label = label;
  field.kind = kind;
  field.minimum = minimum;
  field.maximum = maximum;
  // Returns with key and label set but no reader or writer.
  if (!Read(name).isValid())
    return field;
  // The name is captured by copy, since the function outlives this call and its reference
  // argument.
  field.read = [name, kind] {
    const QVariant value = Read(name);
    // A flag shows any non-zero number as set, yet writes back 1 or 0.
    return kind == CKrSettingField::kFlag ? QVariant(value.toInt() != 0) : value;
  };
  field.write = [name, kind](const QVariant& value) {
    store(name, kind == CKrSettingField::kFlag ? QVariant(value.toBool() ? 1 : 0) : value);
  };
  return field;
}

CKrSettingField KrVariableFields::Bit(const QString& name, int mask, const QString& label, bool inverted)
{
  CKrSettingField field;
  field.key = name + QLatin1Char('.') + QString::number(mask);
  field.label = label;
  field.kind = CKrSettingField::kFlag;
  if (!Read(name).isValid())
    return field;
  // Comparing with inverted flips the meaning when it is true. With the variable at 5, mask 4 and
  // inverted, the bit is set and the box shows clear; checking the box writes 5 & ~4, which is 1.
  field.read = [name, mask, inverted] { return QVariant(((Read(name).toInt() & mask) != 0) != inverted); };
  // The other bits as they are now: several bits of one variable apply one after another.
  field.write = [name, mask, inverted](const QVariant& value) {
    const int bits = Read(name).toInt();
    store(name, value.toBool() != inverted ? (bits | mask) : (bits & ~mask));
  };
  return field;
}

CKrSettingField KrVariableFields::Coordinate(const QString& name, int axis, const QString& label, double minimum,
                                             double maximum)
{
  CKrSettingField field;
  // Axis 0 is X; any other number is treated as Y.
  field.key = name + (axis == 0 ? QStringLiteral(".X") : QStringLiteral(".Y"));
  field.label = label;
  field.kind = CKrSettingField::kReal;
  field.minimum = minimum;
  field.maximum = maximum;
  // Only variables that hold a point qualify; a number or text leaves the field without reader and
  // writer.
  if (Read(name).type() != QVariant::PointF)
    return field;
  field.read = [name, axis] {
    const QPointF point = Read(name).toPointF();
    return QVariant(axis == 0 ? point.x() : point.y());
  };
  field.write = [name, axis](const QVariant& value) {
    // Read again at write time so that X and Y fields of one variable add up: from (1, 2), writing
    // X as 5 stores (5, 2), and writing Y as 7 then stores (5, 7).
    QPointF point = Read(name).toPointF();
    (axis == 0 ? point.rx() : point.ry()) = value.toDouble();
    store(name, point);
  };
  return field;
}
