// The kit-defined variables of the host services: range tests, typed
// accessors, access by name and the records of "ODDB_SYSVARDICT", all made
// from the list of DbHostAppServices.h.
#include <kit/DbHostAppServices.h>
#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include <cwctype>
#include <limits>
#include <utility>

namespace
{
using Kind = OdDbHostAppVarKind;
using namespace OdDbHostAppVar;

// The KIND word of a list row is pasted onto several prefixes: INT16 selects ODDB_HAV_KIND_INT16,
// check_INT16, rb_INT16, in_INT16 and ODDB_HAV_T_INT16. A new kind needs all five before a row can
// use it.
#define ODDB_HAV_KIND_BOOL Kind::kBool
#define ODDB_HAV_KIND_INT8 Kind::kInt8
#define ODDB_HAV_KIND_INT16 Kind::kInt16
#define ODDB_HAV_KIND_UINT32 Kind::kUInt32
#define ODDB_HAV_KIND_DOUBLE Kind::kDouble
#define ODDB_HAV_KIND_STRING Kind::kString
#define ODDB_HAV_KIND_LINEWEIGHT Kind::kLineWeight
#define ODDB_HAV_KIND_PROXYIMAGE Kind::kProxyImage
// The rows stand in the order of the list, and the k constants serve as indices into them. The
// list macro takes two row macros; both are the same one here, so every row lands in this single
// table.
const OdDbHostAppVarDef s_defs[] = {
#define ODDB_HAV_ROW(NAME, KIND, DEFAULT, MIN, MAX) {L## #NAME, ODDB_HAV_KIND_##KIND, MIN, MAX},
    ODDB_HOST_APP_VARS(ODDB_HAV_ROW, ODDB_HAV_ROW)
#undef ODDB_HAV_ROW
};
// The table and the constants must have the same length, or an index would name the wrong row or
// none.
static_assert(sizeof(s_defs) / sizeof(s_defs[0]) == kCount, "one row per variable");
// Adding or removing a variable in the list stops the build here until this number is changed as
// well.
static_assert(kCount == 58, "the kit defines 58 host variables");

// Ends every refusal by throwing. Without a range the error names only the variable; with one it
// also gives the limits, as doubles for a double and as whole numbers otherwise.
[[noreturn]] void refuse(int index)
{
  const OdDbHostAppVarDef& def = s_defs[index];
  const OdString name(def.name);
  if (!def.hasRange())
    throw OdError_InvalidSysvarValue(name);
  if (def.kind == Kind::kDouble)
    throw OdError_InvalidSysvarValue(name, def.minValue, def.maxValue);
  throw OdError_InvalidSysvarValue(name, int(def.minValue), int(def.maxValue));
}

// NaN fails the test of a variable with a range.
void checkNumber(int index, double value)
{
  const OdDbHostAppVarDef& def = s_defs[index];
  // Both limits belong to the range. The test is written as a negated "inside" because comparisons
  // with NaN are false, so NaN ends up refused.
  if (def.hasRange() && !(value >= def.minValue && value <= def.maxValue))
    refuse(index);
}

bool isLineWeight(int value)
{
  // The allowed weights have gaps, so a minimum and a maximum would not do: 24 lies between the
  // listed 20 and 25 and is refused.
  static const int kWeights[] = {-3, -2, -1, 0,  5,  9,  13, 15,  18,  20,  25,  30,  35, 40,
                                 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  for (int w : kWeights)
    if (w == value)
      return true;
  return false;
}

// Any bool is valid, as is any string below; these empty checks exist because the setter macro
// calls a check for every kind.
void check_BOOL(int, bool) {}
void check_INT8(int index, signed char value) { checkNumber(index, value); }
void check_INT16(int index, OdInt16 value) { checkNumber(index, value); }
// A double holds every 32-bit unsigned value exactly, so the comparison loses nothing.
void check_UINT32(int index, OdUInt32 value) { checkNumber(index, double(value)); }
void check_DOUBLE(int index, double value) { checkNumber(index, value); }
void check_STRING(int, const OdString&) {}
void check_LINEWEIGHT(int index, OdDb::LineWeight value)
{
  if (!isLineWeight(int(value)))
    refuse(index);
}
void check_PROXYIMAGE(int index, OdDb::ProxyImage value) { checkNumber(index, int(value)); }

// --- Result buffers ---

OdResBufPtr rb_BOOL(bool v) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(v ? 1 : 0)); }
OdResBufPtr rb_INT8(signed char v) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(v)); }
OdResBufPtr rb_INT16(OdInt16 v) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(v)); }
// Values from 2147483648 upwards appear negative in the buffer: 4294967295 is given as -1.
// in_UINT32 turns them back.
OdResBufPtr rb_UINT32(OdUInt32 v) { return OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(v)); }
OdResBufPtr rb_DOUBLE(double v) { return OdResBuf::newRb(OdResBuf::kRtDouble, v); }
OdResBufPtr rb_STRING(const OdString& v) { return OdResBuf::newRb(OdResBuf::kRtString, v); }
OdResBufPtr rb_LINEWEIGHT(OdDb::LineWeight v) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(v)); }
OdResBufPtr rb_PROXYIMAGE(OdDb::ProxyImage v) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(v)); }

const OdResBuf& valueOf(const OdResBuf* pRb)
{
  // The readers below reach the buffer through this function, so a missing value gives
  // eInvalidResBuf for every kind.
  if (!pRb)
    throw OdError(eInvalidResBuf);
  return *pRb;
}

// An integer of the buffer within [lo, hi]; outside it the variable refuses it.
OdInt64 integer(int index, const OdResBuf* pRb, OdInt64 lo, OdInt64 hi)
{
  // The limits are tested in 64 bits, before the value is narrowed: 65537 cast to 16 bits would
  // become 1 and look valid.
  const OdInt64 v = valueOf(pRb).getInt64();
  if (v < lo || v > hi)
    refuse(index);
  return v;
}

bool in_BOOL(int index, const OdResBuf* pRb) { return integer(index, pRb, 0, 1) != 0; }
// The limits here are those of the C++ type. The variable's own, often narrower, range is tested
// afterwards by its typed setter.
signed char in_INT8(int index, const OdResBuf* pRb) { return static_cast<signed char>(integer(index, pRb, -128, 127)); }
OdInt16 in_INT16(int index, const OdResBuf* pRb) { return OdInt16(integer(index, pRb, -32768, 32767)); }
OdUInt32 in_UINT32(int index, const OdResBuf* pRb)
{
  const OdResBuf& rb = valueOf(pRb);
  // A -1 in a 32-bit buffer becomes -1 + 4294967296 = 4294967295. A -1 under a 16-bit code is a
  // real negative number, stays below 0 and is refused.
  OdInt64 v = rb.getInt64();
  // 32-bit codes carry the value's bits, as the getter gives them.
  if (v < 0 && (rb.restype() == OdResBuf::kRtInt32 || OdDxfCode::_getType(rb.restype()) == OdDxfCode::Integer32))
    v += OdInt64(1) << 32;
  if (v < 0 || v > OdInt64(std::numeric_limits<OdUInt32>::max()))
    refuse(index);
  return OdUInt32(v);
}
// No test here: the typed setter checks the range of a double.
double in_DOUBLE(int, const OdResBuf* pRb) { return valueOf(pRb).getDouble(); }
OdString in_STRING(int, const OdResBuf* pRb) { return valueOf(pRb).getString(); }
// Enumerations are checked before the cast: a value outside an enumeration's range has no meaning.
OdDb::LineWeight in_LINEWEIGHT(int index, const OdResBuf* pRb)
{
  // The 16-bit limits make sure that the cast to int cannot change the value before it is looked
  // up in the list of weights.
  const int value = int(integer(index, pRb, -32768, 32767));
  if (!isLineWeight(value))
    refuse(index);
  return OdDb::LineWeight(value);
}
OdDb::ProxyImage in_PROXYIMAGE(int index, const OdResBuf* pRb)
{
  const int value = int(integer(index, pRb, -32768, 32767));
  checkNumber(index, value);
  return OdDb::ProxyImage(value);
}

OdResBufPtr getByIndex(const OdDbHostAppServices& services, int index)
{
  switch (index)
  {
// Each variable has a getter of its own type, so the list is expanded into one case per variable,
// and the kind picks the matching buffer maker.
#define ODDB_HAV_GET_CASE(NAME, KIND, ...) \
  case k##NAME: return rb_##KIND(services.get##NAME());
    ODDB_HOST_APP_VARS(ODDB_HAV_GET_CASE, ODDB_HAV_GET_CASE)
#undef ODDB_HAV_GET_CASE
  default: throw OdError(eInvalidIndex);
  }
}

// The value passes two tests, the conversion for its kind and then the check in the typed setter.
// Either may throw, and both run before the member is assigned, so a refused value leaves the old
// one in place.
void setByIndex(OdDbHostAppServices& services, int index, const OdResBuf* pValue)
{
  switch (index)
  {
#define ODDB_HAV_SET_CASE(NAME, KIND, ...)             \
  case k##NAME:                                        \
    services.set##NAME(in_##KIND(k##NAME, pValue));    \
    return;
    ODDB_HOST_APP_VARS(ODDB_HAV_SET_CASE, ODDB_HAV_SET_CASE)
#undef ODDB_HAV_SET_CASE
  default: throw OdError(eInvalidIndex);
  }
}

int indexOf(const OdString& name)
{
  const OdDbHostAppVarDef* def = odDbHostAppVarFind(name);
  if (!def)
    throw OdError(OdString(L"Unknown system variable \"") + name + OdString(L"\""), eKeyNotFound);
  // The difference is a valid index because odDbHostAppVarFind returns a pointer into s_defs
  // itself.
  return int(def - s_defs);
}

// --- The records of "ODDB_SYSVARDICT" ---

OdDbHostAppServices& servicesOf(const OdDbDatabase* pDb, int index)
{
  // The values live in the services, not in the database, so databases that share services also
  // share these variables. The index is used only to name the variable in the error.
  if (!pDb)
    throw OdError(eNoDatabase);
  OdDbHostAppServices* pServices = pDb->appServices();
  if (!pServices)
    throw OdError(OdString(s_defs[index].name) + OdString(L": the database has no host services"), eNotApplicable);
  return *pServices;
}

// A record's functions receive the database but not the variable's name, so the index is built
// into the function: recordGet<3> reads the variable of row 3 and no other.
template <int I>
OdResBufPtr recordGet(const OdDbDatabase* pDb)
{
  return getByIndex(servicesOf(pDb, I), I);
}
template <int I>
void recordSet(OdDbDatabase* pDb, const OdResBuf* pValue)
{
  setByIndex(servicesOf(pDb, I), I, pValue);
}
template <int... I>
void registerMissing(std::integer_sequence<int, I...>)
{
  // Called once for each index from 0 to kCount - 1, in that order. A name that already has a
  // record is skipped, so accessors filed earlier stay in force.
  auto one = [](int index, OdSysVarGetFn getter, OdSysVarSetFn setter) {
    const OdString name(s_defs[index].name);
    if (odSysVarLookup(name).isNull())
      odSysVarRegister(name, getter, setter);
  };
  (one(I, &recordGet<I>, &recordSet<I>), ...);
}
} // namespace

// The array has kCount rows and no end marker, so callers must count.
const OdDbHostAppVarDef* odDbHostAppVarDefs() { return s_defs; }

// Compares names without regard to case, row by row, and returns null for an unknown name, where
// indexOf throws.
const OdDbHostAppVarDef* odDbHostAppVarFind(const OdString& name)
{
  for (const OdDbHostAppVarDef& def : s_defs)
    if (name.iCompare(def.name) == 0)
      return &def;
  return nullptr;
}

void odDbRegisterHostAppVars()
{
  // Records are filed in list order, so finding the last name shows that a run reached the end.
  // With both ends present the walk through all the names is skipped; otherwise registerMissing
  // fills just the gaps.
  if (odSysVarLookup(OdString(s_defs[0].name)).isNull() || odSysVarLookup(OdString(s_defs[kCount - 1].name)).isNull())
    registerMissing(std::make_integer_sequence<int, kCount>());
}

// --- Typed access ---

#define ODDB_HAV_DEFINE(NAME, KIND, ...)                                                     \
  ODDB_HAV_T_##KIND OdDbHostAppServices::get##NAME() const { return m_##NAME; }              \
  void OdDbHostAppServices::set##NAME(ODDB_HAV_T_##KIND value)                               \
  {                                                                                          \
    check_##KIND(k##NAME, value);                                                            \
    m_##NAME = std::move(value);                                                             \
  }
// Defines the getter and setter of every variable. The setter checks before it stores, so code
// that calls it directly meets the same limits as access by name.
ODDB_HOST_APP_VARS(ODDB_HAV_DEFINE, ODDB_HAV_DEFINE)
#undef ODDB_HAV_DEFINE

OdResBufPtr OdDbHostAppServices::getSysVar(const OdString& name) const { return getByIndex(*this, indexOf(name)); }

// The name is resolved before the value is looked at, so an unknown name gives eKeyNotFound even
// when the buffer is null.
void OdDbHostAppServices::setSysVar(const OdString& name, const OdResBuf* pValue)
{
  setByIndex(*this, indexOf(name), pValue);
}
