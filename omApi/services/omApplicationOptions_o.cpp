// Reading and writing the typed application options by variable name.
#include "omApplicationOptions_o.h"

#include <kernel/KrDatabase.h>
#include <kit/CmColor.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>
#include <kit/SysVarInfo.h>

#include "omServiceHost.h"

#include <algorithm>
#include <initializer_list>

namespace
{
using Family = omApplicationOptions_o::Family;

// One value of any family: numbers (flags as 0 or 1) or a text.
struct omOptionValue
{
  // A double holds each 16-bit and 32-bit integer exactly, so this one field serves flags,
  // integers and doubles.
  double number = 0;
  QString text;
};

// The variable's record and the database its accessors are given. Without a
// document only application-level variables are reached: a drawing's
// variable is neither read nor written for a drawing that is not there.
struct omOptionVariable
{
  OdSysVarInfoPtr info;
  OdDbDatabase* database = nullptr;
  bool reachable = false;
};

omOptionVariable variableOf(Family family, int option)
{
  omOptionVariable variable;
  const QString name = omApplicationOptions_o::variableName(family, option);
  variable.info = odSysVarLookup(OdString(name.toStdWString().c_str()));
  variable.database = omServiceHost::activeDatabase();
  // False both for an unknown name and for a drawing's variable without a drawing. A caller that
  // must tell the two apart looks at info, as setResult does.
  variable.reachable = !variable.info.isNull() &&
                       (variable.database != nullptr || omApplicationOptions_o::isApplicationLevel(name));
  return variable;
}

// Needs a variable with a record, so callers test reachable or info first. An error from the kit
// becomes a null pointer, which they treat as having no value.
OdResBufPtr currentValue(const omOptionVariable& variable)
{
  try {
    return variable.info->getValue(variable.database);
  } catch (const OdError&) {
    return OdResBufPtr();
  }
}

QString textOf(const OdString& text) { return QString::fromStdWString(std::wstring(text.c_str())); }
OdString odText(const QString& text) { return OdString(text.toStdWString().c_str()); }

bool isOneOf(int type, std::initializer_list<int> types)
{
  return std::find(types.begin(), types.end(), type) != types.end();
}

// An object reference or a short converted to text by the variable's mapper;
// empty without one.
QString mappedText(const omOptionVariable& variable, const OdResBuf& value)
{
  if (variable.info->m_pMapTypeFn == nullptr)
    return QString();
  // The mapper converts the buffer in place, so it gets a copy and the value just read stays as it
  // is. The last argument gives the direction: 0 here turns a value into text, 1 in writeAs turns
  // text into a value.
  OdResBufPtr copy = OdResBuf::newRb(value.restype());
  copy->copyFrom(&value);
  if (variable.info->m_pMapTypeFn(variable.database, copy.get(), 0) != eOk || copy->restype() != OdResBuf::kRtString)
    return QString();
  return textOf(copy->getString());
}

// The value as the family reads it; false for a type the family does not read.
bool readAs(Family family, const omOptionVariable& variable, const OdResBuf& value, omOptionValue* out)
{
  // The type of the stored value, not the family alone, decides which getter may be used. Each
  // case names the types it takes, and for others out is left unchanged.
  const int type = value.restype();
  switch (family) {
  case omApplicationOptions_o::kBool:
    if (!isOneOf(type, {290, OdResBuf::kRtInt16}))
      return false;
    // Any nonzero number reads as 1, so a stored 2 counts as true.
    out->number = value.getInt64() != 0 ? 1 : 0;
    return true;
  case omApplicationOptions_o::kInt16:
    // A colour is reported by its colour index. For a type outside the three nothing is assigned,
    // and the closing test answers false.
    if (type == OdResBuf::kRtColor)
      out->number = value.getColor().colorIndex();
    else if (isOneOf(type, {280, OdResBuf::kRtInt16}))
      out->number = type == 280 ? value.getInt8() : value.getInt16();
    return isOneOf(type, {280, OdResBuf::kRtInt16, OdResBuf::kRtColor});
  case omApplicationOptions_o::kInt32:
    if (!isOneOf(type, {280, OdResBuf::kRtInt16, OdResBuf::kRtInt32}))
      return false;
    out->number = type == 280 ? value.getInt8() : type == OdResBuf::kRtInt16 ? value.getInt16() : value.getInt32();
    return true;
  case omApplicationOptions_o::kDouble:
    if (!isOneOf(type, {OdResBuf::kRtDouble, OdResBuf::kRtAngle, OdResBuf::kRtOrient}))
      return false;
    out->number = value.getDouble();
    return true;
  case omApplicationOptions_o::kString:
    // A string is taken directly, while a reference or a short goes through the mapper. If the
    // mapping fails the text is empty, but the read still counts as done.
    if (type == OdResBuf::kRtString)
      out->text = textOf(value.getString());
    else if (isOneOf(type, {330, OdResBuf::kRtInt16}))
      out->text = mappedText(variable, value);
    return isOneOf(type, {OdResBuf::kRtString, 330, OdResBuf::kRtInt16});
  }
  return false;
}

// Writes the given value into a copy of the current one, by the current
// value's type; false for a type the family does not write.
bool writeAs(Family family, const omOptionVariable& variable, const omOptionValue& given, OdResBuf& value)
{
  const int type = value.restype();
  const long number = static_cast<long>(given.number);
  // The double family writes only to these three types; for anything else, an integer for
  // instance, it is refused further down.
  if (family == omApplicationOptions_o::kDouble && isOneOf(type, {OdResBuf::kRtDouble, OdResBuf::kRtAngle, OdResBuf::kRtOrient})) {
    value.setDouble(given.number);
    return true;
  }
  if (family == omApplicationOptions_o::kString) {
    if (type == OdResBuf::kRtString) {
      value.setString(odText(given.text));
      return true;
    }
    // Only a value of type 330 is written through the mapper. A short that the text family can
    // read as mapped text is therefore refused here.
    if (type != 330 || variable.info->m_pMapTypeFn == nullptr)
      return false;
    OdResBufPtr text = OdResBuf::newRb(OdResBuf::kRtString, odText(given.text));
    // The mapper turns the text buffer itself into the reference. Text that it rejects, or that
    // comes out as another type, is refused before value is touched.
    if (variable.info->m_pMapTypeFn(variable.database, text.get(), 1) != eOk || text->restype() != 330)
      return false;
    value.copyFrom(text.get());
    return true;
  }
  if (family == omApplicationOptions_o::kDouble)
    return false;
  const bool flag = family == omApplicationOptions_o::kBool;
  // Integers are cut to the width of the stored type: for 16 bits 70000 becomes 4464, and for 8
  // bits 300 becomes 44. Small negative numbers survive, since -1 is masked to 65535 and the cast
  // makes it -1 again. A flag is written as 0 or 1, and only to types 290 and 16-bit; 32-bit
  // values are left to the kInt32 family and colours to kInt16.
  if (type == 290 && flag)
    value.setBool(number != 0);
  else if (type == OdResBuf::kRtInt16)
    value.setInt16(static_cast<OdInt16>(flag ? (number != 0 ? 1 : 0) : (number & 0xFFFF)));
  else if (type == 280 && !flag)
    value.setInt8(static_cast<OdInt8>(number & 0xFF));
  else if (type == OdResBuf::kRtInt32 && family == omApplicationOptions_o::kInt32)
    value.setInt32(static_cast<OdInt32>(number));
  else if (type == OdResBuf::kRtColor && family == omApplicationOptions_o::kInt16) {
    // The counterpart of the read in readAs: the number is taken as a colour index and wrapped in
    // a new colour.
    OdCmColor color;
    color.setColorIndex(static_cast<OdInt16>(number & 0xFFFF));
    value.setColor(color);
  } else
    return false;
  return true;
}

// The result is 2 unless a value is read, whether the name is unknown, no drawing is open, the kit
// throws or the type does not fit. In those cases value is not touched, so the callers' defaults
// show through. The return is 1 either way; the outcome is in result.
int getOption(Family family, int option, omOptionValue* value, omGetApplicationOptionResult_e* result)
{
  *result = static_cast<omGetApplicationOptionResult_e>(2);
  const omOptionVariable variable = variableOf(family, option);
  OdResBufPtr current = variable.reachable ? currentValue(variable) : OdResBufPtr();
  omOptionValue read;
  if (!current.isNull() && readAs(family, variable, *current, &read)) {
    *value = read;
    *result = static_cast<omGetApplicationOptionResult_e>(1);
  }
  return 1;
}

// 1 set, 2 unknown, 3 read-only or a list, 4 a type that does not fit, a
// refused value or one that reads back different.
int setResult(Family family, int option, const omOptionValue& given)
{
  const omOptionVariable variable = variableOf(family, option);
  // The tests run from the general to the particular: an unknown variable gives 2 before its
  // record is used, and a read-only one gives 3 even when no drawing is open. A writable drawing
  // variable without a drawing has no current value and gives 4.
  if (variable.info.isNull())
    return 2;
  if (variable.info->isReadOnly())
    return 3;
  OdResBufPtr current = variable.reachable ? currentValue(variable) : OdResBufPtr();
  if (current.isNull())
    return 4;
  if (current->restype() == OdResBuf::kRtListBeg)
    return 3;
  try {
    // The new value starts as a copy of the current one, so it has the type that the variable
    // expects and writeAs only has to replace the content.
    OdResBufPtr changed = OdResBuf::newRb(current->restype());
    changed->copyFrom(current.get());
    if (!writeAs(family, variable, given, *changed))
      return 4;
    variable.info->setValue(variable.database, changed.get());
    // A variable may accept a value and store another, so it is read again and compared with what
    // was sent. If 5 were sent and 3 stored, the answer would be 4, although the variable has been
    // changed.
    OdResBufPtr readBack = currentValue(variable);
    return !readBack.isNull() && *readBack == *changed ? 1 : 4;
  } catch (const OdError&) {
    return 4;
  }
}

// The return only says that the question was answered; whether the value was set is in result.
// With a null result nothing is attempted, so no change goes unreported.
int setOption(Family family, int option, const omOptionValue& given, omSetApplicationOptionResult_e* result)
{
  if (result == nullptr)
    return 0;
  *result = static_cast<omSetApplicationOptionResult_e>(setResult(family, option, given));
  return 1;
}

omOptionValue numberValue(double number)
{
  omOptionValue value;
  value.number = number;
  return value;
}
}

// Options objects are the same only if they are the very same object.
int omApplicationOptions_o::IsSame(omApplicationOptions* other) { return other == this ? 1 : 0; }

int omApplicationOptions_o::GetApplicationOptionBool(omApplicationOptionBool_e option, bool* value,
                                                     omGetApplicationOptionResult_e* result)
{
  if (value == nullptr || result == nullptr)
    return 0;
  *value = false;
  // Starts at 0, so a failed read leaves value false. That cannot be told from a stored false
  // except by the result.
  omOptionValue read;
  getOption(kBool, option, &read, result);
  *value = read.number != 0;
  return 1;
}

int omApplicationOptions_o::SetApplicationOptionBool(omApplicationOptionBool_e option, bool value,
                                                     omSetApplicationOptionResult_e* result)
{
  // The flag travels as 1 or 0 and is fitted to the variable's stored type in writeAs.
  return setOption(kBool, option, numberValue(value ? 1 : 0), result);
}

int omApplicationOptions_o::GetApplicationOptionInt16(omApplicationOptionInt16_e option, long* value,
                                                      omGetApplicationOptionResult_e* result)
{
  if (value == nullptr || result == nullptr)
    return 0;
  // A failed read gives 0 here, so 0 is a real value only when the result is 1.
  omOptionValue read;
  getOption(kInt16, option, &read, result);
  *value = static_cast<long>(read.number);
  return 1;
}

int omApplicationOptions_o::SetApplicationOptionInt16(omApplicationOptionInt16_e option, long value,
                                                      omSetApplicationOptionResult_e* result)
{
  // The range of the long is not tested here; a 16-bit variable gets its low 16 bits, as described
  // in writeAs.
  return setOption(kInt16, option, numberValue(value), result);
}

int omApplicationOptions_o::GetApplicationOptionInt32(omApplicationOptionInt32_e option, long* value,
                                                      omGetApplicationOptionResult_e* result)
{
  if (value == nullptr || result == nullptr)
    return 0;
  omOptionValue read;
  // The family decides which stored types are read: this one takes 8-bit, 16-bit and 32-bit
  // integers but no colour.
  getOption(kInt32, option, &read, result);
  *value = static_cast<long>(read.number);
  return 1;
}

int omApplicationOptions_o::SetApplicationOptionInt32(omApplicationOptionInt32_e option, long value,
                                                      omSetApplicationOptionResult_e* result)
{
  // The stored type still decides the width written, so a variable kept in 16 bits is written as
  // 16 bits here too.
  return setOption(kInt32, option, numberValue(value), result);
}

int omApplicationOptions_o::GetApplicationOptionDouble(omApplicationOptionDouble_e option, double* value,
                                                       omGetApplicationOptionResult_e* result)
{
  if (value == nullptr || result == nullptr)
    return 0;
  omOptionValue read;
  // Angles come back as the plain double that is stored, without conversion.
  getOption(kDouble, option, &read, result);
  *value = read.number;
  return 1;
}

int omApplicationOptions_o::SetApplicationOptionDouble(omApplicationOptionDouble_e option, double value,
                                                       omSetApplicationOptionResult_e* result)
{
  // The value is compared after the write for exact equality, so a variable that rounds it answers
  // 4.
  return setOption(kDouble, option, numberValue(value), result);
}

// The text keeps its content unless a value is read.
int omApplicationOptions_o::GetApplicationOptionString(omApplicationOptionString_e option, QString* value,
                                                       omGetApplicationOptionResult_e* result)
{
  if (value == nullptr || result == nullptr)
    return 0;
  omOptionValue read;
  getOption(kString, option, &read, result);
  // Unlike the number getters, this one copies only on success, so a caller can put a default text
  // in value beforehand.
  if (*result == 1)
    *value = read.text;
  return 1;
}

int omApplicationOptions_o::SetApplicationOptionString(omApplicationOptionString_e option, const QString& value,
                                                       omSetApplicationOptionResult_e* result)
{
  // Only the text is filled in; the number stays 0 and is not used when the text family writes.
  omOptionValue given;
  given.text = value;
  return setOption(kString, option, given, result);
}
