// Command options: the system variables behind the eight option enumerations,
// read and set for the document's drawing through the kit's variable
// dictionary, one algorithm for all sixteen operations.
#include "omDocument_o.h"

#include "omCommandOptions.h"
#include "omCommandOptionNames.h"

#include <om/omEvents.h>

#include <kernel/KrSetVarValidator.h>
#include <kernel/KrString.h>

#include <kit/CmColor.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>
#include <kit/SysVarInfo.h>

#include <QHash>

#include <limits>

using Value = omDocument_o::OptionValue;

namespace
{
// The order is part of the contract: the values index kNone, are compared with the kind column of
// the option table, travel as plain int through setOption and getOption, and match the cases 0 to
// 7 of omNotifyCommandOption.
enum Kind
{
  kBool,
  kInt8,
  kInt16,
  kInt32,
  kDouble,
  kString,
  kPoint2d,
  kPoint3d
};

// The option's variable; an option without one gets a name no variable bears.
OdString variableOf(Kind kind, int option)
{
  // One entry for each Kind, in the order of the enumeration, since the kind is used directly as
  // the index.
  static const char* const kNone[] = {"omCommandOptionBool_NO",   "omCommandOptionInt8_NO",
                                      "omCommandOptionInt16_NO",  "omCommandOptionInt32_NO",
                                      "omCommandOptionDouble_NO", "omCommandOptionString_NO",
                                      "omCommandOptionPoint2d_NO", "omCommandOptionPoint3d_NO"};
  // Kind and option are compared together because option numbers are counted per enumeration; the
  // first matching row wins.
  for (const omCommandOptionRow& row : kOmCommandOptions)
    if (row.kind == kind && row.option == option)
      return OdString(row.name);
  return OdString(kNone[kind]);
}


// The variable's current value for the drawing; null for a name without a
// readable variable.
OdResBufPtr currentOf(OdDbDatabase* database, const OdString& name, OdSysVarInfoPtr& info)
{
  // Filled even when the result is null, which lets setOption tell an unknown variable (info null)
  // from one that merely gives no value.
  info = odSysVarLookup(name);
  if (info.isNull() || info->m_pGetFn == nullptr || database == nullptr)
    return OdResBufPtr();
  try
  {
    // Reading can throw; to the callers a failed read looks the same as a variable without a
    // value.
    return info->getValue(database);
  }
  catch (const OdError&)
  {
    return OdResBufPtr();
  }
}

// Widens an 8-bit or 16-bit value to long. Any other type answers false and leaves out unchanged.
bool readInteger(const OdResBuf& value, long* out)
{
  switch (value.restype())
  {
  case 280: *out = value.getInt8(); return true;
  case OdResBuf::kRtInt16: *out = value.getInt16(); return true;
  default: return false;
  }
}

// Whether the kind reads the value's type; the value converted into out.
bool read(Kind kind, const OdResBuf& value, OdDbDatabase* database, const OdSysVarInfo& info, Value* out)
{
  // The variable's stored type decides the accessor, the kind only which types are acceptable, so
  // one option kind can sit on variables of several types.
  const int type = value.restype();
  switch (kind)
  {
  case kInt8: return readInteger(value, &out->number);
  case kInt16:
    // A colour variable is reported through an Int16 option as its colour index.
    if (type == OdResBuf::kRtColor)
      return out->number = value.getColor().colorIndex(), true;
    return readInteger(value, &out->number);
  case kInt32:
    if (type == OdResBuf::kRtInt32)
      return out->number = value.getInt32(), true;
    // A 32-bit option may stand on a narrower variable, so the 8-bit and 16-bit types are accepted
    // too.
    return readInteger(value, &out->number);
  case kDouble:
    if (type != OdResBuf::kRtDouble && type != OdResBuf::kRtAngle && type != OdResBuf::kRtOrient)
      return false;
    return out->real = value.getDouble(), true;
  case kBool:
    if (type == 290)
      return out->flag = value.getBool(), true;
    // A flag kept as a 16-bit number is true for any value but 0: 2 reads as true, and put writes
    // it back as 1.
    if (type == OdResBuf::kRtInt16)
      return out->flag = value.getInt16() != 0, true;
    return false;
  case kString:
    if (type == OdResBuf::kRtString)
      return out->text = QString::fromWCharArray(value.getString().c_str()), true;
    // These types hold no text of their own; their name comes from the variable's mapping
    // function.
    if (type != 330 && type != OdResBuf::kRtInt16 && type != OdResBuf::kRtEntName)
      return false;
    if (info.m_pMapTypeFn != nullptr)
    {
      // The mapping rewrites the buffer it is given, so it works on a copy and the value read
      // stays as it was.
      OdResBufPtr mapped = OdResBuf::createObject();
      mapped->copyFrom(&value);
      // Direction 0 turns the stored form into a name; putName and SetVariable use 1 for the way
      // back. When no name comes out, the text is left as it was and the read still counts as
      // done.
      if (info.m_pMapTypeFn(database, mapped.get(), 0) == eOk && mapped->restype() == OdResBuf::kRtString)
        out->text = QString::fromWCharArray(mapped->getString().c_str());
    }
    return true;
  case kPoint2d:
    if (type != OdResBuf::kRtPoint2d)
      return false;
    // Both point kinds share one 3D field; a 2D point is carried with z = 0.
    return out->point = OdGePoint3d(value.getPoint2d().x, value.getPoint2d().y, 0.0), true;
  case kPoint3d:
    if (type != OdResBuf::kRtPoint3d)
      return false;
    return out->point = value.getPoint3d(), true;
  }
  return false;
}

// 1 read, 2 no variable of the option or a type the kind does not read.
int readOption(OdDbDatabase* database, Kind kind, int option, Value* out)
{
  OdSysVarInfoPtr info;
  const OdResBufPtr value = currentOf(database, variableOf(kind, option), info);
  // Converted into a local first, so out changes only when the answer is 1.
  Value read_;
  if (value.isNull() || !read(kind, *value, database, *info, &read_))
    return 2;
  *out = read_;
  return 1;
}
// Both bounds are included.
bool fits(long number, long lo, long hi) { return number >= lo && number <= hi; }

// A number the option's own width cannot hold is refused before anything is
// looked at; so is one the variable's type cannot hold (never cut to fit).
bool fitsKind(Kind kind, long number)
{
  // Only the integer kinds carry a number to test; the others pass here and are judged by put.
  switch (kind)
  {
  case kInt8: return fits(number, -128, 127);
  case kInt16: return fits(number, -32768, 32767);
  // Matters where long is 64 bits wide; with a 32-bit long each number passes.
  case kInt32: return fits(number, std::numeric_limits<OdInt32>::min(), std::numeric_limits<OdInt32>::max());
  default: return true;
  }
}

// Checks against the variable's type, which may be narrower than the option's. For an Int16 option
// on a variable of type 280, the number 300 passes fitsKind but is refused here, and setOption
// answers 4.
bool putInteger(OdResBuf& copy, long number)
{
  switch (copy.restype())
  {
  case 280:
    if (!fits(number, -128, 127))
      return false;
    return copy.setInt8(static_cast<OdInt8>(number)), true;
  case OdResBuf::kRtInt16:
    if (!fits(number, -32768, 32767))
      return false;
    return copy.setInt16(static_cast<OdInt16>(number)), true;
  default: return false;
  }
}

// A name for a variable that holds an object: six by name, the others
// through the variable's mapping into the object's id.
bool putName(OdResBuf& copy, const QString& text, int option, OdDbDatabase* database, const OdSysVarInfo& info)
{
  // For these options the buffer leaves as a string, whatever type it had; turning the name into
  // the stored form is left to SetVariable.
  const bool byName = option == 37 || (option >= 39 && option <= 42) || option == 55;
  if (byName)
  {
    QString name = text;
    // Options 39 to 42 take names with a leading underscore: "Dot" becomes "_Dot", while "_Dot"
    // and an empty text stay as they are.
    if (option >= 39 && option <= 42 && !name.isEmpty() && !name.startsWith(QLatin1Char('_')))
      name.prepend(QLatin1Char('_'));
    copy.setRestype(OdResBuf::kRtString);
    copy.setString(OdString(name.toStdWString().c_str()));
    return true;
  }
  if (info.m_pMapTypeFn == nullptr)
    return true;
  // The mapping works in place: the buffer goes in holding the name and should come out holding
  // the object's id.
  OdResBufPtr named = OdResBuf::newRb(OdResBuf::kRtString, OdString(text.toStdWString().c_str()));
  const OdResult mapped = info.m_pMapTypeFn(database, named.get(), 1);
  // Option 50 is refused when the name has led to no object.
  if (option == 50 && named->getObjectId(database) == nullptr)
    return false;
  // A layout (CTAB) is taken by a name that names one.
  if (copy.restype() == OdResBuf::kRtEntName && (mapped != eOk || named->restype() == OdResBuf::kRtString))
    return false;
  // Replaces the type along with the value, so the copy is now in the variable's stored form.
  copy.copyFrom(named.get());
  return true;
}

// Puts the new value into the copy of the current one, keeping its type;
// false for a type the kind does not set.
bool put(Kind kind, const Value& given, int option, OdResBuf& copy, OdDbDatabase* database, const OdSysVarInfo& info)
{
  // The copy still has the current value's type here, and that type picks the setter. A mismatch
  // answers false, which setOption reports as 4.
  const int type = copy.restype();
  switch (kind)
  {
  case kInt16:
    if (type == OdResBuf::kRtColor)
    {
      OdCmColor colour;
      // The cast cannot cut the number: setOption has already held an Int16 option to 16 bits.
      colour.setColorIndex(static_cast<OdInt16>(given.number));
      return copy.setColor(colour), true;
    }
    return putInteger(copy, given.number);
  case kInt32:
    if (type == OdResBuf::kRtInt32)
      return copy.setInt32(static_cast<OdInt32>(given.number)), true;
    return putInteger(copy, given.number);
  case kInt8: return putInteger(copy, given.number);
  case kDouble:
    if (type != OdResBuf::kRtDouble && type != OdResBuf::kRtAngle && type != OdResBuf::kRtOrient)
      return false;
    return copy.setDouble(given.real), true;
  case kBool:
    if (type == 290)
      return copy.setBool(given.flag), true;
    if (type == OdResBuf::kRtInt16)
      return copy.setInt16(given.flag ? 1 : 0), true;
    return false;
  case kString:
    if (type == OdResBuf::kRtString)
      return copy.setString(OdString(given.text.toStdWString().c_str())), true;
    // Narrower than read: a 16-bit variable can be read as a name through its mapping, but is not
    // set by one.
    return (type == 330 || type == OdResBuf::kRtEntName) && putName(copy, given.text, option, database, info);
  case kPoint2d:
    if (type != OdResBuf::kRtPoint2d)
      return false;
    return copy.setPoint2d(OdGePoint2d(given.point.x, given.point.y)), true;
  case kPoint3d:
    if (type != OdResBuf::kRtPoint3d)
      return false;
    return copy.setPoint3d(given.point), true;
  }
  return false;
}

// Variables whose new value reaches SetVariable already as a name, so its first mapping, from
// stored form to name, must be skipped for them. Letter case does not matter.
bool isSetByName(const OdString& name)
{
  for (const wchar_t* byName : {L"DIMBLK", L"DIMBLK1", L"DIMBLK2", L"DIMLDRBLK", L"PUCSBASE", L"UCSBASE"})
    if (name.iCompare(byName) == 0)
      return true;
  return false;
}
} // namespace

// 1 set and read back equal, 2 no variable, 3 read-only or a list, 4 refused
// (by the variable's test before anything is written, by the kit, or read
// back different).
int omDocument_o::SetVariable(const OdString& name, OdDbDatabase* database, OdResBuf* value)
{
  OdSysVarInfoPtr info = odSysVarLookup(name);
  if (info.isNull())
    return 2;
  try
  {
    // Without a database or a getter there is no current value, and the call ends in 3 below,
    // before the database is used.
    OdResBufPtr current = database != nullptr && info->m_pGetFn != nullptr ? info->getValue(database) : OdResBufPtr();
    // A mapping function alone is not enough: the variable must have a current value, and one of
    // type 290 is handled without mapping.
    const bool mapped = info->m_pMapTypeFn != nullptr && !current.isNull() && current->restype() != 290;
    // The caller's buffer is rewritten in place: an id becomes the name, the form in which most
    // mapped values are tested.
    if (mapped && !isSetByName(name))
      info->m_pMapTypeFn(database, value, 0);
    // A value with a next buffer is a list, which this method does not set.
    if (info->m_pSetFn == nullptr || current.isNull() || !current->next().isNull())
      return 3;
    // A variable that stores an object (CTAB) is tested in its stored form.
    const bool storesObject = current->restype() == OdResBuf::kRtEntName;
    // Tested before the mapping below, while value still holds the name a mapped variable is
    // judged by.
    if (!storesObject && !CKrSetVarValidator::GetValidator()->IsValid(name, value, database))
      return 4;
    // Back to the stored form, which both setSysVar and the comparison after it need.
    if (mapped)
      info->m_pMapTypeFn(database, value, 1);
    if (storesObject && !CKrSetVarValidator::GetValidator()->IsValid(name, value, database))
      return 4;
    database->setSysVar(name, value);
    OdResBufPtr back = database->getSysVar(name);
    // The variable may adjust what it is given, so success is judged by what it now holds. A 4
    // from here comes after the write, unlike the earlier ones.
    return !back.isNull() && *back == *value ? 1 : 4;
  }
  catch (const OdError&)
  {
    return 4;
  }
}

// Sets one option in three stages: range tests on the bare number, conversion by put into a copy
// of the current value, then SetVariable for the variable's own test and the write. The answers
// are those of SetVariable.
int omDocument_o::setOption(int kind, int option, const Value& given)
{
  const Kind k = static_cast<Kind>(kind);
  const bool colour = k == kInt16 && (option == 48 || option == 67 || option == 69 || option == 73);
  // The unsigned cast checks both ends at once: -1 becomes a huge number and is refused like 257,
  // while 0 and 256 pass.
  if ((colour && static_cast<unsigned long>(given.number) > 256) || !fitsKind(k, given.number))
    return 4;
  OdDbDatabase* database = GetKrDatabase();
  const OdString name = variableOf(k, option);
  OdSysVarInfoPtr info;
  const OdResBufPtr current = currentOf(database, name, info);
  // The order of the three tests decides the answer: an unknown variable is 2, a known one without
  // a setter is 3 even if it cannot be read, and a settable one without a value is 2.
  if (info.isNull())
    return 2;
  if (info->m_pSetFn == nullptr)
    return 3;
  if (current.isNull())
    return 2;
  // Starting from a copy gives put the type to keep and leaves the current value alone if the new
  // one is refused.
  OdResBufPtr copy = OdResBuf::createObject();
  copy->copyFrom(current.get());
  try
  {
    // Has its own try because the conversions and the mapping run here, outside the one in
    // SetVariable.
    if (!put(k, given, option, *copy, database, *info))
      return 4;
  }
  catch (const OdError&)
  {
    return 4;
  }
  return SetVariable(name, database, copy.get());
}

int omDocument_o::getOption(int kind, int option, Value* out)
{
  return readOption(GetKrDatabase(), static_cast<Kind>(kind), option, out);
}

namespace
{
// The outcome goes into result; the returned 1 says only that the arguments were usable. A refused
// setter therefore also returns 1, with 4 in result.
template <class Result>
int answer(Result* result, int code)
{
  *result = static_cast<Result>(code);
  return 1;
}

// A value handed to a setter, in the field of its kind.
template <class T>
Value given(T Value::*field, const T& value)
{
  // The member pointer picks the field, and the other fields keep their initial values. It must be
  // the field that put reads for the kind.
  Value v;
  v.*field = value;
  return v;
}
} // namespace

// The one-value getters: the field of the kind is copied out.
template <class T, class Out>
int omDocument_o::getSingle(int kind, int option, Out* value, omGetCommandOptionResult_e* result, T OptionValue::*field)
{
  if (value == nullptr || result == nullptr)
    return 0;
  // On code 2 nothing is written into it, so the caller receives the field's initial value and
  // must look at result.
  Value read;
  const int code = getOption(kind, option, &read);
  *value = read.*field;
  return answer(result, code);
}

int omDocument_o::GetCommandOptionInt8(omCommandOptionInt8_e option, long* value, omGetCommandOptionResult_e* result)
{
  return getSingle(kInt8, option, value, result, &Value::number);
}

int omDocument_o::GetCommandOptionInt16(omCommandOptionInt16_e option, long* value, omGetCommandOptionResult_e* result)
{
  return getSingle(kInt16, option, value, result, &Value::number);
}

int omDocument_o::GetCommandOptionInt32(omCommandOptionInt32_e option, long* value, omGetCommandOptionResult_e* result)
{
  return getSingle(kInt32, option, value, result, &Value::number);
}

int omDocument_o::GetCommandOptionDouble(omCommandOptionDouble_e option, double* value,
                                         omGetCommandOptionResult_e* result)
{
  return getSingle(kDouble, option, value, result, &Value::real);
}

int omDocument_o::GetCommandOptionBool(omCommandOptionBool_e option, bool* value, omGetCommandOptionResult_e* result)
{
  return getSingle(kBool, option, value, result, &Value::flag);
}

int omDocument_o::GetCommandOptionString(omCommandOptionString_e option, QString* value,
                                         omGetCommandOptionResult_e* result)
{
  return getSingle(kString, option, value, result, &Value::text);
}

int omDocument_o::GetCommandOptionPoint2D(omCommandOptionPoint2d_e option, double* x, double* y,
                                          omGetCommandOptionResult_e* result)
{
  // The result and each coordinate pointer are required; with one missing nothing is read or
  // written.
  if (x == nullptr || y == nullptr || result == nullptr)
    return 0;
  Value read;
  const int code = getOption(kPoint2d, option, &read);
  *x = read.point.x, *y = read.point.y;
  return answer(result, code);
}

int omDocument_o::GetCommandOptionPoint3D(omCommandOptionPoint3d_e option, double* x, double* y, double* z,
                                          omGetCommandOptionResult_e* result)
{
  if (x == nullptr || y == nullptr || z == nullptr || result == nullptr)
    return 0;
  Value read;
  const int code = getOption(kPoint3d, option, &read);
  *x = read.point.x, *y = read.point.y, *z = read.point.z;
  return answer(result, code);
}

int omDocument_o::SetCommandOptionInt8(omCommandOptionInt8_e option, long value, omSetCommandOptionResult_e* result)
{
  // The result pointer is tested first, so a call without one returns 0 and sets nothing. The
  // other setters do the same.
  return result != nullptr ? answer(result, setOption(kInt8, option, given(&Value::number, value))) : 0;
}

int omDocument_o::SetCommandOptionInt16(omCommandOptionInt16_e option, long value, omSetCommandOptionResult_e* result)
{
  return result != nullptr ? answer(result, setOption(kInt16, option, given(&Value::number, value))) : 0;
}

int omDocument_o::SetCommandOptionInt32(omCommandOptionInt32_e option, long value, omSetCommandOptionResult_e* result)
{
  return result != nullptr ? answer(result, setOption(kInt32, option, given(&Value::number, value))) : 0;
}

int omDocument_o::SetCommandOptionDouble(omCommandOptionDouble_e option, double value,
                                         omSetCommandOptionResult_e* result)
{
  return result != nullptr ? answer(result, setOption(kDouble, option, given(&Value::real, value))) : 0;
}

int omDocument_o::SetCommandOptionBool(omCommandOptionBool_e option, bool value, omSetCommandOptionResult_e* result)
{
  return result != nullptr ? answer(result, setOption(kBool, option, given(&Value::flag, value))) : 0;
}

int omDocument_o::SetCommandOptionString(omCommandOptionString_e option, const QString& value,
                                         omSetCommandOptionResult_e* result)
{
  return result != nullptr ? answer(result, setOption(kString, option, given(&Value::text, value))) : 0;
}

int omDocument_o::SetCommandOptionPoint2D(omCommandOptionPoint2d_e option, double x, double y,
                                          omSetCommandOptionResult_e* result)
{
  // The z only fills the shared 3D field; put takes x and y for this kind.
  const OdGePoint3d point(x, y, 0.0);
  return result != nullptr ? answer(result, setOption(kPoint2d, option, given(&Value::point, point))) : 0;
}

int omDocument_o::SetCommandOptionPoint3D(omCommandOptionPoint3d_e option, double x, double y, double z,
                                          omSetCommandOptionResult_e* result)
{
  const OdGePoint3d point(x, y, z);
  return result != nullptr ? answer(result, setOption(kPoint3d, option, given(&Value::point, point))) : 0;
}

// The way back from a variable's name to its option, the reverse of variableOf. When no option has
// the name, kind and option are left untouched.
bool omCommandOptionOf(const OdString& name, int* kind, int* option)
{
  // Built once, on the first call, and only read afterwards; it maps a name to its row in
  // kOmCommandOptions.
  static const QHash<QString, int> rows = [] {
    QHash<QString, int> byName;
    const int count = static_cast<int>(sizeof(kOmCommandOptions) / sizeof(kOmCommandOptions[0]));
    // Runs backwards because insert replaces an earlier entry: with one name in rows 3 and 9, row
    // 9 goes in first and row 3 replaces it, so the first row of a name wins.
    for (int i = count - 1; i >= 0; --i)
      byName.insert(QString::fromLatin1(kOmCommandOptions[i].name), i);
    return byName;
  }();
  // Only the requested name is put into upper case, so a row is found only if the table spells it
  // in upper case.
  const auto found = rows.constFind(QString::fromWCharArray(name.c_str()).toUpper());
  if (found == rows.constEnd())
    return false;
  *kind = kOmCommandOptions[found.value()].kind;
  *option = kOmCommandOptions[found.value()].option;
  return true;
}

// The case numbers are the values of Kind, as omCommandOptionOf delivers them. The sink must not
// be null; an unknown kind notifies nobody.
void omNotifyCommandOption(omDocumentEvents* sink, int kind, int option)
{
  switch (kind)
  {
  case 0: sink->CommandOptionBoolChangeNotify(static_cast<omCommandOptionBool_e>(option)); break;
  case 1: sink->CommandOptionInt8ChangeNotify(static_cast<omCommandOptionInt8_e>(option)); break;
  case 2: sink->CommandOptionInt16ChangeNotify(static_cast<omCommandOptionInt16_e>(option)); break;
  case 3: sink->CommandOptionInt32ChangeNotify(static_cast<omCommandOptionInt32_e>(option)); break;
  case 4: sink->CommandOptionDoubleChangeNotify(static_cast<omCommandOptionDouble_e>(option)); break;
  case 5: sink->CommandOptionStringChangeNotify(static_cast<omCommandOptionString_e>(option)); break;
  case 6: sink->CommandOptionPoint2DChangeNotify(static_cast<omCommandOptionPoint2d_e>(option)); break;
  case 7: sink->CommandOptionPoint3DChangeNotify(static_cast<omCommandOptionPoint3d_e>(option)); break;
  default: break;
  }
}

bool omSysVars_o::IsSysVarExist(const QString& name)
{
  return !odSysVarLookup(CKrString(name).toOdString()).isNull();
}

bool omSysVars_o::IsSysVarReadOnly(const QString& name)
{
  // An unknown name answers false, the same as a writable variable; IsSysVarExist tells the two
  // apart.
  if (!IsSysVarExist(name))
    return false;
  const OdSysVarInfoPtr info = odSysVarLookup(CKrString(name).toOdString());
  return !info.isNull() && info->isReadOnly();
}
