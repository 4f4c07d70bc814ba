// The per-entity dimension variables in the "ACAD" extended data.
#include "DbDimVars.h"

#include <kit/DbDatabase.h>
#include <kit/DbSymbolTable.h>
#include <kit/OdError.h>

namespace OdDbDimVars
{
namespace
{
// Keeps an object's dimension variable overrides as pairs of group code and value inside its
// "ACAD" extended data, and works out the values in effect. Reading and writing go through split,
// which cuts the data into what precedes the list, the list and what follows it, and join, which
// builds the whole chain again, so neighbouring data survives a change. The toRb and fromRb
// overloads convert between C++ types and extended data groups. On top of these, fill layers
// overrides over the style over built-in defaults, and assign goes the other way.
const wchar_t kApp[] = L"ACAD";
const wchar_t kList[] = L"DSTYLE";

// Accepts null, so a caller may pass the next() of the last group without testing it first.
bool isBrace(const OdResBuf* rb, const wchar_t* brace)
{
  return rb && rb->restype() == 1002 && rb->getString() == brace;
}

// The "ACAD" data split around the list: what stands before it, the list,
// what follows it.
struct Parts
{
  // Copies of the groups in their order; the leading 1001 group is left out because join writes it
  // anew.
  std::vector<OdResBufPtr> before, after;
  Overrides list;
};

Parts split(const OdDbObject* pObject)
{
  Parts parts;
  OdResBufPtr rb = pObject->xData(kApp);
  if (rb.isNull())
    return parts;
  rb = rb->next(); // past 1001
  bool found = false;
  while (!rb.isNull())
  {
    // Only the first list is parsed: once found is set, a second one is copied into after like
    // other data. The list name without an opening brace after it also counts as ordinary data.
    if (!found && rb->restype() == 1000 && rb->getString() == kList && isBrace(rb->next(), L"{"))
    {
      found = true;
      rb = rb->next()->next();
      while (!rb.isNull() && !isBrace(rb, L"}"))
      {
        OdResBufPtr value = rb->next();
        // A pair needs a 1070 code and a value other than the closing brace. From 1070 40, 1040
        // 2.5, 1070 41, "}" the list gets (40, 2.5); the lone 1070 41 is skipped by itself, so the
        // brace still ends the loop.
        if (rb->restype() == 1070 && !value.isNull() && !isBrace(value, L"}"))
        {
          // A group of its own, which join can relink without touching the chain walked here.
          OdResBufPtr copy = OdResBuf::newRb(value->restype());
          copy->copyFrom(value);
          parts.list.push_back(std::make_pair(int(rb->getInt16()), copy));
          rb = value->next();
        }
        else
          rb = rb->next(); // a stray group: skipped
      }
      // A list that lacks its closing brace runs to the end of the data and leaves rb null.
      if (!rb.isNull())
        rb = rb->next(); // past "}"
      continue;
    }
    OdResBufPtr copy = OdResBuf::newRb(rb->restype());
    copy->copyFrom(rb);
    (found ? parts.after : parts.before).push_back(copy);
    rb = rb->next();
  }
  return parts;
}

// An empty list drops its name and braces too, so no empty "DSTYLE" pair of braces stays behind.
void join(OdDbObject* pObject, const Parts& parts)
{
  OdResBufPtr head = OdResBuf::newRb(1001, OdString(kApp));
  OdResBufPtr tail = head;
  auto append = [&tail](const OdResBufPtr& rb) {
    tail->setNext(rb);
    tail = rb;
  };
  for (const OdResBufPtr& rb : parts.before)
    append(rb);
  if (!parts.list.empty())
  {
    append(OdResBuf::newRb(1000, OdString(kList)));
    append(OdResBuf::newRb(1002, OdString(L"{")));
    for (const auto& item : parts.list)
    {
      append(OdResBuf::newRb(1070, OdInt32(item.first)));
      append(item.second);
    }
    append(OdResBuf::newRb(1002, OdString(L"}")));
  }
  for (const OdResBufPtr& rb : parts.after)
    append(rb);
  pObject->setXData(head);
}
}

Overrides read(const OdDbObject* pObject) { return split(pObject).list; }

void write(OdDbObject* pObject, const Overrides& overrides)
{
  Parts parts = split(pObject);
  parts.list = overrides;
  join(pObject, parts);
}

// Parses the extended data on each call. If a code is listed twice the first entry wins, as in set
// and overrideOr.
OdResBufPtr find(const OdDbObject* pObject, int groupCode)
{
  for (const auto& item : read(pObject))
    if (item.first == groupCode)
      return item.second;
  return OdResBufPtr();
}

// A changed entry keeps its place and a new code goes to the end. The value is linked into the new
// chain itself, not copied, so it must not belong to another chain.
void set(OdDbObject* pObject, int groupCode, const OdResBufPtr& value)
{
  Parts parts = split(pObject);
  bool done = false;
  for (size_t i = 0; i < parts.list.size(); ++i)
    if (parts.list[i].first == groupCode)
    {
      if (value.isNull())
        parts.list.erase(parts.list.begin() + long(i));
      else
        parts.list[i].second = value;
      done = true;
      break;
    }
  if (!done && !value.isNull())
    parts.list.push_back(std::make_pair(groupCode, value));
  join(pObject, parts);
}

OdDbDimStyleTableRecordPtr style(const OdDbObject* pObject, const OdDbObjectId& styleId)
{
  OdDbObjectId id = styleId;
  if (id.isNull() && pObject->database())
    id = pObject->database()->getDIMSTYLE();
  if (id.isNull())
    return OdDbDimStyleTableRecordPtr();
  return OdDbDimStyleTableRecord::cast(id.openObject(OdDb::kForRead));
}

OdDbObjectId namedStyle(OdDbDatabase* pDb, const OdString& name)
{
  if (!pDb || name.isEmpty())
    return OdDbObjectId();
  OdDbSymbolTablePtr pTable = OdDbSymbolTable::cast(pDb->getDimStyleTableId().openObject());
  return pTable.isNull() ? OdDbObjectId() : pTable->getAt(name);
}

// The negated range test refuses NaN as well, and the slack of 1e-12 lets 5 and 90 degrees pass
// after rounding in the conversion to radians.
void check(int groupCode, double v)
{
  const double kDeg = 3.14159265358979323846 / 180.0;
  if (groupCode == 50 && !(v >= 5.0 * kDeg - 1e-12 && v <= 90.0 * kDeg + 1e-12))
    throw OdError(eInvalidInput);
}

OdResBufPtr toRb(double v) { return OdResBuf::newRb(1040, v); }
OdResBufPtr toRb(OdInt16 v) { return OdResBuf::newRb(1070, OdInt32(v)); }
OdResBufPtr toRb(bool v) { return OdResBuf::newRb(1070, OdInt32(v ? 1 : 0)); }
OdResBufPtr toRb(const OdString& v) { return OdResBuf::newRb(1000, v); }

OdResBufPtr toRb(const OdDbObjectId& v)
{
  OdResBufPtr rb = OdResBuf::newRb(1005);
  rb->setHandle(OdUInt64(v.getHandle()));
  return rb;
}

namespace
{
bool isInteger(const OdResBuf* rb) { return rb->restype() >= 1070 && rb->restype() <= 1071; }
bool isReal(const OdResBuf* rb) { return rb->restype() >= 1040 && rb->restype() <= 1042; }
}

// The fromRb overloads leave v untouched when the group's type does not fit, so v must hold the
// fallback before the call. A real also takes an integer group, but not the other way round.
void fromRb(const OdResBuf* rb, OdDbDatabase*, double& v)
{
  if (isReal(rb))
    v = rb->getDouble();
  else if (isInteger(rb))
    v = double(rb->getInt32());
}

void fromRb(const OdResBuf* rb, OdDbDatabase*, OdInt16& v)
{
  if (isInteger(rb))
    v = OdInt16(rb->getInt32());
}

void fromRb(const OdResBuf* rb, OdDbDatabase*, bool& v)
{
  if (isInteger(rb))
    v = rb->getInt32() != 0;
}

void fromRb(const OdResBuf* rb, OdDbDatabase*, OdString& v)
{
  if (rb->restype() == 1000)
    v = rb->getString();
}

void fromRb(const OdResBuf* rb, OdDbDatabase* pDb, OdDbObjectId& v)
{
  if (rb->restype() == 1005 && pDb)
    v = pDb->getOdDbObjectId(OdDbHandle(rb->getHandle()));
}

namespace
{
template <class T>
T overrideOr(const Overrides& list, OdDbDatabase* pDb, int code, const T& base)
{
  for (const auto& item : list)
    if (item.first == code)
    {
      T v = base;
      fromRb(item.second, pDb, v);
      return v;
    }
  return base;
}
}

void fill(const OdDbObject* pObject, const OdDbObjectId& styleId, OdDbDimStyleTableRecord* pRecord)
{
  // Parsed once for all variables, where a find for each would parse the extended data again every
  // time.
  const Overrides list = read(pObject);
  OdDbDimStyleTableRecordPtr pStyle = style(pObject, styleId);
  OdDbDatabase* pDb = pObject->database();
#define ODDB_DIMVAR_FILL(Suffix, getter, Type, code, dflt, name) \
  pRecord->set##Suffix(overrideOr<Type>(list, pDb, code, pStyle.isNull() ? Type(dflt) : pStyle->getter()));
  ODDB_DIMSTYLE_VARS(ODDB_DIMVAR_FILL)
#undef ODDB_DIMVAR_FILL
}

void assign(OdDbObject* pObject, const OdDbObjectId& styleId, const OdDbDimStyleTableRecord* pRecord)
{
  OdDbDimStyleTableRecordPtr pStyle = style(pObject, styleId);
  Overrides list;
#define ODDB_DIMVAR_ASSIGN(Suffix, getter, Type, code, dflt, name)                   \
  {                                                                                  \
    const Type value = pRecord->getter();                                            \
    if (!(value == (pStyle.isNull() ? Type(dflt) : pStyle->getter())))              \
      list.push_back(std::make_pair(code, toRb(value)));                             \
  }
  ODDB_DIMSTYLE_VARS(ODDB_DIMVAR_ASSIGN)
#undef ODDB_DIMVAR_ASSIGN
  write(pObject, list);
}
}
