#include <kernel/KrSetVarValidator.h>

#include <kit/DbDatabase.h>
#include <kit/DbHeaderVars.h>
#include <kit/DbHostAppServices.h>
#include <kit/DxfCode.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>
#include <kit/SysVarInfo.h>

#include <QCoreApplication>

#include <cmath>

namespace
{
enum class Need
{
  kAny,
  kFlag,
  kInteger,
  kNumber,
  kText,
  kPoint
};

struct Test
{
  Need need = Need::kAny;
  bool ranged = false;
  double lo = 0.0;
  double hi = 0.0;
};

QString tr(const char* text) { return QCoreApplication::translate("CKrSetVarValidator", text); }

bool isInteger(const OdResBuf& value)
{
  const int code = value.restype();
  if (code == OdResBuf::kRtInt16 || code == OdResBuf::kRtInt32)
    return true;
  const OdDxfCode::Type type = code < OdResBuf::kRtNone ? OdDxfCode::_getType(code) : OdDxfCode::Unknown;
  return type == OdDxfCode::Bool || type == OdDxfCode::Integer8 || type == OdDxfCode::Integer16 ||
         type == OdDxfCode::Integer32 || type == OdDxfCode::Integer64;
}

bool isReal(const OdResBuf& value)
{
  const int code = value.restype();
  if (code == OdResBuf::kRtDouble || code == OdResBuf::kRtAngle || code == OdResBuf::kRtOrient)
    return true;
  const OdDxfCode::Type type = code < OdResBuf::kRtNone ? OdDxfCode::_getType(code) : OdDxfCode::Unknown;
  return type == OdDxfCode::Double || type == OdDxfCode::Angle;
}

double numberOf(const OdResBuf& value)
{
  if (isReal(value))
    return value.getDouble();
  const OdDxfCode::Type type = value.restype() < OdResBuf::kRtNone ? OdDxfCode::_getType(value.restype())
                                                                    : OdDxfCode::Unknown;
  return type == OdDxfCode::Bool ? (value.getBool() ? 1.0 : 0.0) : double(value.getInt64());
}

Test headerTest(const OdDbHeaderVarDef& def)
{
  Test test;
  test.ranged = def.hasRange();
  test.lo = def.minValue, test.hi = def.maxValue;
  switch (def.kind)
  {
  case OdDbHeaderVarKind::kInt16: test.need = Need::kInteger; break;
  case OdDbHeaderVarKind::kBool: test.need = Need::kFlag; break;
  case OdDbHeaderVarKind::kDouble: test.need = Need::kNumber; break;
  case OdDbHeaderVarKind::kString: test.need = Need::kText; break;
  case OdDbHeaderVarKind::kPoint2d:
  case OdDbHeaderVarKind::kPoint3d:
  case OdDbHeaderVarKind::kVector3d: test.need = Need::kPoint; break;
  default: break;  // ids go by the name of a record, dates by their own rules
  }
  if (def.kind == OdDbHeaderVarKind::kInt16 && !test.ranged)
    test.ranged = true, test.lo = -32768, test.hi = 32767;
  return test;
}

Test applicationTest(const OdDbHostAppVarDef& def)
{
  Test test;
  test.ranged = def.hasRange();
  test.lo = def.minValue, test.hi = def.maxValue;
  switch (def.kind)
  {
  case OdDbHostAppVarKind::kBool: test.need = Need::kFlag; break;
  case OdDbHostAppVarKind::kDouble: test.need = Need::kNumber; break;
  case OdDbHostAppVarKind::kString: test.need = Need::kText; break;
  default: test.need = Need::kInteger; break;
  }
  return test;
}

// A variable whose stored value is a colour: its registered getter tells.
bool holdsColour(const OdString& name, OdDbDatabase* database)
{
  OdSysVarInfoPtr info = odSysVarLookup(name);
  if (info.isNull() || info->m_pGetFn == nullptr)
    return false;
  try
  {
    OdResBufPtr current = info->getValue(database);
    return !current.isNull() && current->restype() == OdResBuf::kRtColor;
  }
  catch (const OdError&)
  {
    return false;
  }
}

// The reason the value fails the test; empty when it passes.
QString failure(const QString& name, const Test& test, const OdResBuf& value)
{
  switch (test.need)
  {
  case Need::kAny: return QString();
  case Need::kText:
    return value.restype() == OdResBuf::kRtString ? QString() : tr("%1 takes a text.").arg(name);
  case Need::kPoint:
    return value.restype() == OdResBuf::kRtPoint2d || value.restype() == OdResBuf::kRtPoint3d
               ? QString()
               : tr("%1 takes a point.").arg(name);
  case Need::kFlag:
    if (!isInteger(value) || (numberOf(value) != 0.0 && numberOf(value) != 1.0))
      return tr("%1 takes 0 or 1.").arg(name);
    return QString();
  case Need::kInteger:
    if (!isInteger(value))
      return tr("%1 takes a whole number.").arg(name);
    break;
  case Need::kNumber:
    if (!isReal(value) || !std::isfinite(numberOf(value)))
      return tr("%1 takes a real number.").arg(name);
    break;
  }
  const double number = numberOf(value);
  if (test.ranged && !(number >= test.lo && number <= test.hi))
    return tr("%1 takes a value from %2 to %3.").arg(name).arg(test.lo).arg(test.hi);
  return QString();
}
} // namespace

CKrSetVarValidator* CKrSetVarValidator::GetValidator()
{
  static CKrSetVarValidator validator;
  return &validator;
}

bool CKrSetVarValidator::IsValid(const OdString& name, const OdResBuf* value, OdDbDatabase* database,
                                 QString* reason) const
{
  OdString key(name);
  key.makeUpper();
  const QString shown = QString::fromWCharArray(key.c_str());
  QString why;
  if (value == nullptr)
    why = tr("%1 takes no empty value.").arg(shown);
  else if (const OdDbHeaderVarDef* header = odDbHeaderVarFind(key))
    why = failure(shown, headerTest(*header), *value);
  else if (const OdDbHostAppVarDef* application = odDbHostAppVarFind(key))
    why = failure(shown, applicationTest(*application), *value);
  else if (holdsColour(key, database) && isInteger(*value))
  {
    Test colour;
    colour.need = Need::kInteger, colour.ranged = true, colour.lo = 0, colour.hi = 256;
    if (!failure(shown, colour, *value).isEmpty())
      why = tr("%1 takes a colour number from 0 (by block) to 256 (by layer).").arg(shown);
  }
  if (reason != nullptr)
    *reason = why;
  return why.isEmpty();
}
