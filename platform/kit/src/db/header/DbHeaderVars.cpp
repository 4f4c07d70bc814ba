// The header variables: storage, typed accessors, access by name, undo and
// filing, all driven by the list of DbHeaderVars.h.
#include "../core/DbDatabaseImpl.h"
#include "DbPlotStyleVars.h"
#include "DbViewportVars.h"

#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbSymbolTableRecord.h>
#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include <cmath>
#include <cwctype>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

namespace
{
using Kind = OdDbHeaderVarKind;
using namespace OdDbHeaderVar;

// The KIND column of the list is pasted onto this prefix, so a row of kind DOUBLE becomes
// Kind::kDouble. A new kind needs a macro here, a get_ and a set_ function of the same spelling
// below, and a case in the switches on Kind.
#define ODDB_HV_KIND_INT16 Kind::kInt16
#define ODDB_HV_KIND_BOOL Kind::kBool
#define ODDB_HV_KIND_DOUBLE Kind::kDouble
#define ODDB_HV_KIND_STRING Kind::kString
#define ODDB_HV_KIND_POINT2D Kind::kPoint2d
#define ODDB_HV_KIND_POINT3D Kind::kPoint3d
#define ODDB_HV_KIND_VECTOR3D Kind::kVector3d
#define ODDB_HV_KIND_ID Kind::kId
#define ODDB_HV_KIND_DATE Kind::kDate
#define ODDB_HV_KIND_HANDLE Kind::kHandle
// Each list row becomes one table row, plain and custom-named rows alike. The k constants index
// this table, and the state's arrays run parallel to it, so a row's position is its identity
// throughout.
const OdDbHeaderVarDef s_defs[] = {
#define ODDB_HV_ROW(NAME, CODE, KIND, M, I, MIN, MAX) {L## #NAME, CODE, ODDB_HV_KIND_##KIND, M, I, MIN, MAX},
#define ODDB_HVD_ROW(NAME, G, S, CODE, KIND, M, I, MIN, MAX) {L## #NAME, CODE, ODDB_HV_KIND_##KIND, M, I, MIN, MAX},
    ODDB_HEADER_VARS(ODDB_HV_ROW, ODDB_HVD_ROW)
#undef ODDB_HV_ROW
#undef ODDB_HVD_ROW
};
// This compares the number of rows only; that row k describes constant k rests on both following
// the order of the same list.
static_assert(sizeof(s_defs) / sizeof(s_defs[0]) == kCount, "one row per variable");

// The partial undo record of a header change.
const OdInt16 kHeaderRecord = 3101;

// A stored value; the fields in use follow from the kind (dates: i holds the
// packed time stamp; ids: id, and s the record's name while it does not resolve).
struct Value
{
  // Fields a kind does not use must keep these defaults, since equality compares all of them. A
  // stray number in an unused field would make an unchanged value look changed, with events and an
  // undo record to follow.
  OdInt64 i = 0;
  double d = 0.0;
  OdString s;
  OdGePoint3d p;
  OdDbObjectId id;
  bool operator==(const Value& o) const { return i == o.i && d == o.d && s == o.s && p == o.p && id == o.id; }
};

// The header data of one database, which stateOf creates on first use and hangs on the database's
// implementation object.
struct HeaderState
{
  Value values[kCount];
  // When an entry here is not empty it is filed in place of the value. The value itself still
  // answers the getters, and a later change through store clears the entry.
  OdDbHeaderGroups rawKnown[kCount]; // a known variable whose file value was refused
  OdDbHeaderGroups unknown;          // variables of files the list does not know
  // Variables outside the list: the drawing's code page and the kit's table
  // of user texts and the bind mode, reached by name only.
  OdCodePageId codePage = CP_ANSI_1252;
  OdString users[5];
  OdInt16 bindType = 0;
  OdInt16 updateThumbnail = 15;
};

// Makes the lookup key for odDbHeaderVarFind: one leading '$', as drawing files write it, is
// dropped and the rest is upper-cased. "$clayer" and "CLayer" both give "CLAYER".
OdString upper(const OdString& name)
{
  std::wstring w(name.c_str());
  if (!w.empty() && w[0] == L'$')
    w.erase(0, 1);
  for (wchar_t& c : w)
    c = wchar_t(std::towupper(c));
  return OdString(w.c_str());
}

// Splits a comma-separated default into numbers. For "1.5,2" the first comma is at 1.5's end,
// position 3, so pos moves to 4 and the second pass takes "2" and stops, giving {1.5, 2}.
std::vector<double> numbers(const wchar_t* text)
{
  std::vector<double> out;
  std::wstring t(text);
  size_t pos = 0;
  // The <= lets a trailing comma yield one last empty piece, which wcstod reads as 0. An empty
  // text skips the loop and returns no numbers.
  while (pos <= t.size() && !t.empty())
  {
    size_t comma = t.find(L',', pos);
    out.push_back(std::wcstod(t.substr(pos, comma - pos).c_str(), nullptr));
    if (comma == std::wstring::npos)
      break;
    pos = comma + 1;
  }
  return out;
}

// Turns the text of a table row into a stored value. Ids keep just their name here, because the
// record may not exist yet; resolvedId looks it up on demand.
Value parseDefault(const OdDbHeaderVarDef& def, bool metric)
{
  const wchar_t* text = metric ? def.metricDefault : def.imperialDefault;
  Value v;
  switch (def.kind)
  {
  case Kind::kInt16:
  case Kind::kBool:
    v.i = OdInt64(std::wcstol(text, nullptr, 10));
    break;
  case Kind::kDouble:
    v.d = std::wcstod(text, nullptr);
    break;
  case Kind::kString:
  case Kind::kId:
    v.s = OdString(text);
    break;
  case Kind::kPoint2d:
  case Kind::kPoint3d:
  case Kind::kVector3d:
  {
    std::vector<double> n = numbers(text);
    // Padding to three numbers lets a two-number default fill a point: {1.5, 2} becomes (1.5, 2,
    // 0). It also keeps the indexing below in bounds when the text gives fewer.
    n.resize(3, 0.0);
    v.p = OdGePoint3d(n[0], n[1], n[2]);
    break;
  }
  case Kind::kDate:
  {
    OdDbDate date;
    date.setJulianFraction(std::wcstod(text, nullptr));
    v.i = date.packedValue();
    break;
  }
  case Kind::kHandle:
    break;
  }
  return v;
}

// Writes straight into the state it is given, with no check, event or undo record. It must not go
// through stateOf, which calls it while the database has no state yet.
void fillDefaults(HeaderState& state, bool metric)
{
  for (int k = 0; k < kCount; ++k)
  {
    state.values[k] = parseDefault(s_defs[k], metric);
    state.rawKnown[k].clear();
  }
  state.unknown.clear();
  state.codePage = CP_ANSI_1252;
  for (OdString& text : state.users)
    text.empty();
  state.bindType = 0;
  state.updateThumbnail = 15;
  // This has to follow the loop, which has just put the table's defaults into both dates. One
  // reading of the clock serves both, so a new drawing's creation and update times are equal.
  OdDbDate now(OdTimeStamp::kInitLocalTime);
  state.values[kTDCREATE].i = now.packedValue();
  state.values[kTDUPDATE].i = now.packedValue();
}

// Declared ahead because stateOf needs it, while its body needs the accessors, which in turn call
// stateOf.
void ensureRegistered();

// The way to the header data for everything below. It takes a const database yet hands back a
// modifiable state, because even a first read has to create it; a null database raises
// eNoDatabase.
HeaderState& stateOf(const OdDbDatabase* pDb)
{
  if (!pDb)
    throw OdError(eNoDatabase);
  OdDbDatabaseImpl* impl = pDb->impl();
  if (!impl->m_pHeader)
  {
    ensureRegistered();
    // The state is attached only once it is completely filled. If an exception comes earlier, the
    // database still has no state and the next call starts again.
    auto state = std::make_shared<HeaderState>();
    fillDefaults(*state, true);
    impl->m_pHeader = state;
  }
  return *static_cast<HeaderState*>(impl->m_pHeader.get());
}

// The table (or dictionary) whose records an id variable names.
OdDbObjectId containerOf(const OdDbDatabase* pDb, int index, bool& isDictionary)
{
  // Tells the caller how to open the result: symbol tables and dictionaries look up names through
  // different classes. A variable that is not listed gives a null id, which recordNamed and
  // recordName treat as no record.
  isDictionary = false;
  switch (index)
  {
  case kCLAYER: return pDb->getLayerTableId();
  case kTEXTSTYLE: return pDb->getTextStyleTableId();
  case kCELTYPE: return pDb->getLinetypeTableId();
  case kDIMSTYLE: return pDb->getDimStyleTableId();
  case kUCSNAME:
  case kPUCSNAME: return pDb->getUCSTableId();
  case kCTABLESTYLE: isDictionary = true; return pDb->getTableStyleDictionaryId(false);
  case kCMLSTYLE: isDictionary = true; return pDb->getMLStyleDictionaryId(false);
  default: return OdDbObjectId();
  }
}

// The record of the name, or null.
OdDbObjectId recordNamed(const OdDbDatabase* pDb, int index, const OdString& name)
{
  bool isDict = false;
  OdDbObjectId container = containerOf(pDb, index, isDict);
  if (container.isNull() || container.isErased())
    return OdDbObjectId();
  OdDbObjectPtr obj = container.openObject();
  if (isDict)
  {
    OdDbDictionaryPtr dict = OdDbDictionary::cast(obj.get());
    return dict.isNull() ? OdDbObjectId() : dict->getAt(name);
  }
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(obj.get());
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

// The name of a live record of the variable's table; empty when the id is none.
OdString recordName(const OdDbDatabase* pDb, int index, const OdDbObjectId& id)
{
  // An erased record counts as none, so idName then falls back to the stored text.
  if (id.isNull() || id.isErased())
    return OdString();
  bool isDict = false;
  OdDbObjectId container = containerOf(pDb, index, isDict);
  if (container.isNull() || container.isErased())
    return OdString();
  OdDbObjectPtr obj = container.openObject();
  if (isDict)
  {
    OdDbDictionaryPtr dict = OdDbDictionary::cast(obj.get());
    return dict.isNull() ? OdString() : dict->nameAt(id);
  }
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(obj.get());
  // Membership is tested before the record is opened, because the id may belong to another table.
  // A linetype's id offered to CLAYER yields an empty name here, and check then refuses it.
  if (table.isNull() || !table->has(id))
    return OdString();
  OdDbSymbolTableRecordPtr rec = OdDbSymbolTableRecord::cast(id.openObject().get());
  return rec.isNull() ? OdString() : rec->getName();
}

// Finds the record behind an id variable. A live stored id wins; otherwise the stored name is
// looked up anew on each call, so a name read from a file before its table was loaded resolves
// once the record is there.
OdDbObjectId resolvedId(const OdDbDatabase* pDb, int index)
{
  const Value& v = stateOf(pDb).values[index];
  if (!v.id.isNull() && !v.id.isErased())
    return v.id;
  return recordNamed(pDb, index, v.s);
}

// The record's present name comes first, so a renamed record shows its new name; the stored text
// serves while no record resolves.
OdString idName(const OdDbDatabase* pDb, int index)
{
  OdDbObjectId id = resolvedId(pDb, index);
  OdString name = recordName(pDb, index, id);
  return name.isEmpty() ? stateOf(pDb).values[index].s : name;
}

// The name as a file gave it while it names the same record (names of
// records are compared without case).
OdString filedIdName(const OdDbDatabase* pDb, int index)
{
  const OdString name = idName(pDb, index);
  const OdString& given = stateOf(pDb).values[index].s;
  // If the file gave "standard" and the record is called "Standard", the file's spelling goes back
  // out. If the record has been renamed since, the names differ and the new one is filed.
  return OdDbSymbolTableRecord::namesEqual(given, name) ? given : name;
}

// The id variables that may name no record (the world coordinate system).
bool mayBeNone(int index) { return index == kUCSNAME || index == kPUCSNAME; }

// Raises the error for a refused value, naming the variable and, where the row has limits, the
// limits. Being noreturn, it lets callers go on as if the value were good.
[[noreturn]] void refuse(const OdDbHeaderVarDef& def)
{
  // Integer variables report their limits as int rather than double.
  if (def.hasRange() && def.kind == Kind::kInt16)
    throw OdError_InvalidSysvarValue(OdString(def.name), int(def.minValue), int(def.maxValue));
  if (def.hasRange())
    throw OdError_InvalidSysvarValue(OdString(def.name), def.minValue, def.maxValue);
  throw OdError_InvalidSysvarValue(OdString(def.name));
}

// Checks a value for the variable; refusals raise OdError_InvalidSysvarValue.
// With fromFile an id name need not resolve yet (the tables come later).
void check(const OdDbDatabase* pDb, int index, Value& v, bool fromFile)
{
  // The value comes in by reference because some kinds are normalised as well as checked: flat
  // points lose their z, and ids and names complete each other. Callers must store the adjusted
  // value.
  const OdDbHeaderVarDef& def = s_defs[index];
  switch (def.kind)
  {
  case Kind::kBool:
    if (v.i != 0 && v.i != 1)
      refuse(def);
    break;
  case Kind::kInt16:
    // The 16-bit limits apply even to rows without a range. The value arrives as 64 bits and
    // get_INT16 narrows it, so 40000 would otherwise be stored and read back as -25536.
    if (v.i < -32768 || v.i > 32767 || (def.hasRange() && (v.i < def.minValue || v.i > def.maxValue)))
      refuse(def);
    break;
  case Kind::kDouble:
    // Finiteness needs its own test: a NaN compares false with both limits and would pass the
    // range check.
    if (!std::isfinite(v.d) || (def.hasRange() && (v.d < def.minValue || v.d > def.maxValue)))
      refuse(def);
    break;
  case Kind::kPoint2d:
    // A 2D point given as (1, 2, 5) is stored as (1, 2, 0). Otherwise two values with the same x
    // and y could compare as different in store.
    v.p.z = 0.0;
    // fall through
  case Kind::kPoint3d:
  case Kind::kVector3d:
    if (!std::isfinite(v.p.x) || !std::isfinite(v.p.y) || !std::isfinite(v.p.z))
      refuse(def);
    break;
  case Kind::kId:
    // An id must name a live record in this variable's own table. Its name is kept beside it, so
    // resolvedId can still find a record by name if the id is erased later.
    if (!v.id.isNull())
    {
      OdString name = recordName(pDb, index, v.id);
      if (name.isEmpty())
        refuse(def);
      v.s = name;
    }
    else if (!fromFile && !(v.s.isEmpty() && mayBeNone(index)))
    {
      // A value given by name is resolved at once outside file reading, and an unknown name is
      // refused. The name is then replaced by the record's own spelling, so "standard" is stored
      // as "Standard" when that is the record's name.
      v.id = recordNamed(pDb, index, v.s);
      if (v.id.isNull())
        refuse(def);
      v.s = recordName(pDb, index, v.id);
    }
    break;
  case Kind::kDate:
    // A date is checked in its packed form here; fromResBuf has already refused a negative or
    // non-finite Julian number before packing it.
    if (v.i < 0)
      refuse(def);
    break;
  case Kind::kHandle:
    // (the objects of a file come after its header)
    if (!fromFile && !v.id.isNull() && (v.id.isErased() || v.id.database() != pDb))
      refuse(def);
    break;
  case Kind::kString:
    break;
  }
}

// All fields go out whatever the kind, so the record has one layout and can be read without
// knowing the variable. readValue must take them in exactly this order.
void writeValue(OdDbDwgFiler* f, const Value& v)
{
  f->wrInt64(v.i);
  f->wrDouble(v.d);
  f->wrString(v.s);
  f->wrPoint3d(v.p);
  f->wrSoftPointerId(v.id);
}

Value readValue(OdDbDwgFiler* f)
{
  Value v;
  v.i = f->rdInt64();
  v.d = f->rdDouble();
  v.s = f->rdString();
  v.p = f->rdPoint3d();
  v.id = f->rdSoftPointerId();
  return v;
}

// Stores a checked value: events, undo record, change count.
void store(OdDbDatabase* pDb, int index, const Value& v)
{
  // Expects a value that check has passed, since no test is made here. An equal value leaves
  // early, so setting a variable to what it already holds raises no event and leaves no undo
  // record.
  HeaderState& state = stateOf(pDb);
  if (state.values[index] == v)
    return;
  // An id set to the record that the stored name already resolves to is no change.
  if (s_defs[index].kind == Kind::kId && !v.id.isNull() && resolvedId(pDb, index) == v.id)
    return;
  OdDbDatabaseImpl* impl = pDb->impl();
  const OdString name(s_defs[index].name);
  // The order matters: reactors are told while the old value can still be read, then the database
  // is made writable, and the old value is filed for undo before it is overwritten.
  impl->fireHeaderSysVarWillChange(name);
  pDb->assertWriteEnabled(false, true);
  if (OdDbDwgFiler* pUndo = pDb->undoFiler())
  {
    // The class address and record number lead the record so that it can be handed to playHeader,
    // which reads on from the index.
    pUndo->wrAddress(OdDbDatabase::desc());
    pUndo->wrInt16(kHeaderRecord);
    pUndo->wrInt16(OdInt16(index));
    writeValue(pUndo, state.values[index]);
  }
  state.values[index] = v;
  // A value set after loading replaces a refused one from the file; if these groups stayed, filing
  // would write them instead of the new value.
  state.rawKnown[index].clear();
  impl->fireHeaderSysVarChanged(name);
}

// Plays a header record back. The whole record is read before the index is tested. Going through
// store raises the usual events and files the value being replaced whenever an undo filer is
// present.
void playHeader(OdDbDatabase* pDb, OdDbDwgFiler* pFiler)
{
  const int index = pFiler->rdInt16();
  Value v = readValue(pFiler);
  if (index < 0 || index >= kCount)
    throw OdError(eInvalidInput);
  store(pDb, index, v);
}

// Constructing the static object below registers playHeader during static initialisation, with no
// explicit call needed.
struct RecordRegistrar
{
  RecordRegistrar() { OdDbDatabaseImpl::registerDatabaseRecord(kHeaderRecord, &playHeader); }
} g_recordRegistrar;

// The path shared by the typed setters, setSysVar and the registered setters. The value is taken
// by copy because check may adjust it before it is stored.
void setChecked(OdDbDatabase* pDb, int index, Value v)
{
  check(pDb, index, v, false);
  store(pDb, index, v);
}

// --- Result buffers ---

OdResBufPtr toResBuf(const OdDbDatabase* pDb, int index)
{
  // Gives a variable in the form callers by name expect: an id as the record's name, a date as a
  // Julian number with the time as its fraction, a Boolean as a 16-bit integer.
  const OdDbHeaderVarDef& def = s_defs[index];
  const Value& v = stateOf(pDb).values[index];
  switch (def.kind)
  {
  case Kind::kInt16:
  case Kind::kBool: return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(v.i));
  case Kind::kDouble: return OdResBuf::newRb(OdResBuf::kRtDouble, v.d);
  case Kind::kString: return OdResBuf::newRb(OdResBuf::kRtString, v.s);
  case Kind::kPoint2d: return OdResBuf::newRb(OdResBuf::kRtPoint2d, OdGePoint2d(v.p.x, v.p.y));
  case Kind::kPoint3d:
  case Kind::kVector3d: return OdResBuf::newRb(OdResBuf::kRtPoint3d, v.p);
  case Kind::kId: return OdResBuf::newRb(OdResBuf::kRtString, idName(pDb, index));
  case Kind::kDate:
  {
    OdDbDate date;
    date.setPackedValue(v.i);
    return OdResBuf::newRb(OdResBuf::kRtDouble, date.julianFraction());
  }
  case Kind::kHandle:
  {
    OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtEntName);
    rb->setObjectId(v.id);
    return rb;
  }
  }
  return OdResBuf::newRb();
}

// The value of a buffer; the buffer's accessors raise eInvalidResBuf for a
// kind the variable does not take.
Value fromResBuf(int index, const OdResBuf* pRb)
{
  // The reverse of toResBuf. It converts and leaves most limits to check: a 2 for a Boolean gets
  // through here and is refused there.
  if (!pRb)
    throw OdError(eInvalidResBuf);
  const OdDbHeaderVarDef& def = s_defs[index];
  Value v;
  switch (def.kind)
  {
  case Kind::kInt16:
  case Kind::kBool: v.i = pRb->getInt64(); break;
  case Kind::kDouble: v.d = pRb->getDouble(); break;
  case Kind::kString: v.s = pRb->getString(); break;
  case Kind::kPoint2d:
  case Kind::kPoint3d:
  case Kind::kVector3d: v.p = pRb->getPoint3d(); break;
  case Kind::kId:
    // An id variable takes either an entity name or a text. One of the two fields is filled, and
    // check works out the other.
    if (pRb->restype() == OdResBuf::kRtEntName)
      v.id = OdDbObjectId(pRb->getObjectId());
    else
      v.s = pRb->getString();
    break;
  case Kind::kDate:
  {
    const double jd = pRb->getDouble();
    // Refused before the conversion, so that setJulianFraction never sees a negative or non-finite
    // number.
    if (!std::isfinite(jd) || jd < 0)
      refuse(def);
    OdDbDate date;
    date.setJulianFraction(jd);
    v.i = date.packedValue();
    break;
  }
  case Kind::kHandle: v.id = OdDbObjectId(pRb->getObjectId()); break;
  }
  return v;
}

// The records of "ODDB_SYSVARDICT", one getter and setter per variable.
template <int I>
OdResBufPtr sysVarGet(const OdDbDatabase* pDb)
{
  // The registered functions receive a database but no variable, so the index is built into the
  // function itself as a template argument.
  return toResBuf(pDb, I);
}
template <int I>
void sysVarSet(OdDbDatabase* pDb, const OdResBuf* pValue)
{
  setChecked(pDb, I, fromResBuf(I, pValue));
}
// Files the records of the names that have none; a record filled by someone
// else (the host) stays as it is.
template <int... I>
void registerMissing(std::integer_sequence<int, I...>)
{
  // The fold below calls this once per index, in table order. Looking each name up first makes
  // repeated registration harmless.
  auto one = [](int index, OdSysVarGetFn getter, OdSysVarSetFn setter) {
    const OdString name(s_defs[index].name);
    if (odSysVarLookup(name).isNull())
      odSysVarRegister(name, getter, setter);
  };
  (one(I, &sysVarGet<I>, &sysVarSet<I>), ...);
}

// The kit's table variables: USERS1 to USERS5 (texts) and BINDTYPE.
template <int N>
OdResBufPtr usersGet(const OdDbDatabase* pDb)
{
  return OdResBuf::newRb(OdResBuf::kRtString, stateOf(pDb).users[N]);
}
// A change is told to the database's reactors as a header variable's is.
template <int N>
void usersSet(OdDbDatabase* pDb, const OdResBuf* pValue)
{
  if (!pValue)
    throw OdError(eInvalidResBuf);
  // A reference into the state: the assignment below changes the stored text directly, between the
  // two events.
  OdString& text = stateOf(pDb).users[N];
  if (text == pValue->getString())
    return;
  OdString name;
  // N counts from 0 and the names from 1, so usersSet<0> announces "USERS1".
  name.format(L"USERS%d", N + 1);
  pDb->impl()->fireHeaderSysVarWillChange(name);
  text = pValue->getString();
  pDb->impl()->fireHeaderSysVarChanged(name);
}
OdResBufPtr bindTypeGet(const OdDbDatabase* pDb)
{
  return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(stateOf(pDb).bindType));
}
void bindTypeSet(OdDbDatabase* pDb, const OdResBuf* pValue)
{
  if (!pValue)
    throw OdError(eInvalidResBuf);
  stateOf(pDb).bindType = pValue->getInt16();
}

void registerTableVars()
{
  // As in registerMissing, a name that already has a record is left alone.
  auto one = [](const wchar_t* name, OdSysVarGetFn getter, OdSysVarSetFn setter) {
    if (odSysVarLookup(OdString(name)).isNull())
      odSysVarRegister(OdString(name), getter, setter);
  };
  one(L"USERS1", &usersGet<0>, &usersSet<0>);
  one(L"USERS2", &usersGet<1>, &usersSet<1>);
  one(L"USERS3", &usersGet<2>, &usersSet<2>);
  one(L"USERS4", &usersGet<3>, &usersSet<3>);
  one(L"USERS5", &usersGet<4>, &usersSet<4>);
  one(L"BINDTYPE", &bindTypeGet, &bindTypeSet);
  odDbRegisterViewportVars();
  odDbRegisterPlotStyleVars();
}

void ensureRegistered()
{
  // Called on each access by name, so it probes a few names instead of all. BINDTYPE stands for
  // the group filed by registerTableVars, and the first and last rows stand for the table.
  if (odSysVarLookup(OdString(L"BINDTYPE")).isNull())
    registerTableVars();
  if (odSysVarLookup(OdString(s_defs[0].name)).isNull() ||
      odSysVarLookup(OdString(s_defs[kCount - 1].name)).isNull())
    registerMissing(std::make_integer_sequence<int, kCount>());
}

// --- Typed access ---

Value fromInt(OdInt64 i) { Value v; v.i = i; return v; }
// Each of these starts from a fresh Value and sets one field, which keeps the others at the
// defaults that comparison relies on.
Value fromDouble(double d) { Value v; v.d = d; return v; }
Value fromString(const OdString& s) { Value v; v.s = s; return v; }
Value fromPoint(const OdGePoint3d& p) { Value v; v.p = p; return v; }
Value fromId(const OdDbObjectId& id) { Value v; v.id = id; return v; }

// The suffixes of the get_ and set_ functions are the KIND words of the list; the macros further
// down paste them together, so they must be spelled alike.
OdInt16 get_INT16(const OdDbDatabase* pDb, int k) { return OdInt16(stateOf(pDb).values[k].i); }
bool get_BOOL(const OdDbDatabase* pDb, int k) { return stateOf(pDb).values[k].i != 0; }
double get_DOUBLE(const OdDbDatabase* pDb, int k) { return stateOf(pDb).values[k].d; }
OdString get_STRING(const OdDbDatabase* pDb, int k) { return stateOf(pDb).values[k].s; }
OdGePoint2d get_POINT2D(const OdDbDatabase* pDb, int k)
{
  const OdGePoint3d& p = stateOf(pDb).values[k].p;
  return OdGePoint2d(p.x, p.y);
}
OdGePoint3d get_POINT3D(const OdDbDatabase* pDb, int k) { return stateOf(pDb).values[k].p; }
OdGeVector3d get_VECTOR3D(const OdDbDatabase* pDb, int k)
{
  const OdGePoint3d& p = stateOf(pDb).values[k].p;
  return OdGeVector3d(p.x, p.y, p.z);
}
// Resolves on each call, so the result follows the tables as records are added or erased; it is
// null when nothing matches.
OdDbObjectId get_ID(const OdDbDatabase* pDb, int k) { return resolvedId(pDb, k); }
OdDbDate get_DATE(const OdDbDatabase* pDb, int k)
{
  OdDbDate date;
  date.setPackedValue(stateOf(pDb).values[k].i);
  return date;
}

void set_INT16(OdDbDatabase* pDb, int k, OdInt16 v) { setChecked(pDb, k, fromInt(v)); }
// Reduces the flag to exactly 1 or 0, the two values check admits.
void set_BOOL(OdDbDatabase* pDb, int k, bool v) { setChecked(pDb, k, fromInt(v ? 1 : 0)); }
void set_DOUBLE(OdDbDatabase* pDb, int k, double v) { setChecked(pDb, k, fromDouble(v)); }
void set_STRING(OdDbDatabase* pDb, int k, const OdString& v) { setChecked(pDb, k, fromString(v)); }
// The z is set to 0, as check does for flat points.
void set_POINT2D(OdDbDatabase* pDb, int k, const OdGePoint2d& v) { setChecked(pDb, k, fromPoint(OdGePoint3d(v.x, v.y, 0))); }
void set_POINT3D(OdDbDatabase* pDb, int k, const OdGePoint3d& v) { setChecked(pDb, k, fromPoint(v)); }
void set_VECTOR3D(OdDbDatabase* pDb, int k, const OdGeVector3d& v) { setChecked(pDb, k, fromPoint(OdGePoint3d(v.x, v.y, v.z))); }
void set_ID(OdDbDatabase* pDb, int k, const OdDbObjectId& v)
{
  // A null coordinate-system name is the unnamed (or world) system.
  if (v.isNull() && !mayBeNone(k))
    refuse(s_defs[k]);
  setChecked(pDb, k, fromId(v));
}
void set_DATE(OdDbDatabase* pDb, int k, const OdDbDate& v) { setChecked(pDb, k, fromInt(v.packedValue())); }
OdDbObjectId get_HANDLE(const OdDbDatabase* pDb, int k)
{
  // An erased object is reported as null, but the stored id is left untouched, so it is returned
  // again if the object is unerased.
  const OdDbObjectId& id = stateOf(pDb).values[k].id;
  return id.isErased() ? OdDbObjectId() : id;
}
void set_HANDLE(OdDbDatabase* pDb, int k, const OdDbObjectId& v) { setChecked(pDb, k, fromId(v)); }
} // namespace

// Generates the public getter and setter of each variable. A DOUBLE row named X gives getX calling
// get_DOUBLE and setX calling set_DOUBLE, both with the index kX.
#define ODDB_HV_DEFINE(NAME, CODE, KIND, ...)                                                              \
  ODDB_HV_T_##KIND OdDbDatabase::get##NAME() const { return get_##KIND(this, k##NAME); }                    \
  void OdDbDatabase::set##NAME(const ODDB_HV_T_##KIND& value) { set_##KIND(this, k##NAME, value); }
// The same for rows whose public names differ from the variable's: GETTER is used whole, while
// SETTER follows "set". The index still comes from NAME.
#define ODDB_HVD_DEFINE(NAME, GETTER, SETTER, CODE, KIND, ...)                                             \
  ODDB_HV_T_##KIND OdDbDatabase::GETTER() const { return get_##KIND(this, k##NAME); }                       \
  void OdDbDatabase::set##SETTER(const ODDB_HV_T_##KIND& value) { set_##KIND(this, k##NAME, value); }
ODDB_HEADER_VARS(ODDB_HV_DEFINE, ODDB_HVD_DEFINE)
#undef ODDB_HV_DEFINE
#undef ODDB_HVD_DEFINE

OdResBufPtr OdDbDatabase::getSysVar(const OdString& name) const
{
  // Needed before the lookup, since names outside the header list are served from the registered
  // records.
  ensureRegistered();
  // The header list is asked first, so for its names the value comes from the state directly and
  // not through a registered getter. The row's distance from the start of the table is its index.
  if (const OdDbHeaderVarDef* def = odDbHeaderVarFind(name))
    return toResBuf(this, int(def - s_defs));
  return odSysVarGet(this, name);
}

void OdDbDatabase::setSysVar(const OdString& name, const OdResBuf* pValue)
{
  ensureRegistered();
  if (const OdDbHeaderVarDef* def = odDbHeaderVarFind(name))
  {
    const int index = int(def - s_defs);
    // A null buffer or one of the wrong kind raises before anything is stored.
    setChecked(this, index, fromResBuf(index, pValue));
    return;
  }
  odSysVarSet(this, name, pValue);
}

void odDbRegisterHeaderVars()
{
  registerMissing(std::make_integer_sequence<int, kCount>());
  registerTableVars();
}

const OdDbHeaderVarDef* odDbHeaderVarDefs()
{
  // Returns the first of kCount rows; the array has no end marker.
  ensureRegistered();
  return s_defs;
}

const OdDbHeaderVarDef* odDbHeaderVarFind(const OdString& name)
{
  // Filed once by name; the first definition of a name wins.
  static const std::unordered_map<std::wstring, const OdDbHeaderVarDef*> byName = [] {
    // The map points into s_defs, which lives as long as the program. Names are stored as the
    // table spells them while the search key is upper-cased, so a row needs an upper-case name to
    // be found.
    std::unordered_map<std::wstring, const OdDbHeaderVarDef*> map;
    for (const OdDbHeaderVarDef& def : s_defs)
      map.emplace(def.name, &def);
    return map;
  }();
  auto it = byName.find(upper(name).str());
  return it == byName.end() ? nullptr : it->second;
}

void odDbHeaderSetDefaults(OdDbDatabase* pDb, bool metric)
{
  // Overwrites the whole state, including groups kept from a file, without events or undo records.
  fillDefaults(stateOf(pDb), metric);
}

// --- Filing ---

OdDbHeaderGroups odDbHeaderToGroups(const OdDbDatabase* pDb)
{
  // Writes each variable as a name group of code 9 followed by one value group, in table order.
  HeaderState& state = stateOf(pDb);
  OdDbHeaderGroups out;
  auto add = [&out](int code, const OdResBufPtr& rb) { out.push_back(OdDbHeaderGroup{code, rb}); };
  for (int k = 0; k < kCount; ++k)
  {
    // The kept groups include their own name group, so they go out whole and the value is skipped.
    if (!state.rawKnown[k].empty())
    {
      out.insert(out.end(), state.rawKnown[k].begin(), state.rawKnown[k].end());
      continue;
    }
    const OdDbHeaderVarDef& def = s_defs[k];
    const Value& v = state.values[k];
    const int code = def.dxfCode;
    add(9, OdResBuf::newRb(9, OdString(L"$") + OdString(def.name)));
    switch (def.kind)
    {
    case Kind::kInt16:
    case Kind::kBool: add(code, OdResBuf::newRb(code, OdInt32(v.i))); break;
    case Kind::kDouble: add(code, OdResBuf::newRb(code, v.d)); break;
    case Kind::kString: add(code, OdResBuf::newRb(code, v.s)); break;
    case Kind::kPoint2d: add(code, OdResBuf::newRb(code, OdGePoint2d(v.p.x, v.p.y))); break;
    case Kind::kPoint3d:
    case Kind::kVector3d: add(code, OdResBuf::newRb(code, v.p)); break;
    case Kind::kId: add(code, OdResBuf::newRb(code, filedIdName(pDb, k))); break;
    case Kind::kDate:
    {
      OdDbDate date;
      date.setPackedValue(v.i);
      add(code, OdResBuf::newRb(code, date.julianFraction()));
      break;
    }
    case Kind::kHandle:
      // A handle variable without a live object is left out entirely. The pop removes the name
      // group added just above the switch, which is still the last one.
      if (v.id.isNull() || v.id.isErased())
        out.pop_back();
      else
      {
        OdResBufPtr rb = OdResBuf::newRb(code);
        rb->setObjectId(v.id);
        add(code, rb);
      }
      break;
    }
  }
  // Groups the list does not know go out after the known ones, in the order they were read.
  out.insert(out.end(), state.unknown.begin(), state.unknown.end());
  return out;
}

void odDbHeaderFromGroups(OdDbDatabase* pDb, const OdDbHeaderGroups& groups)
{
  HeaderState& state = stateOf(pDb);
  size_t at = 0;
  while (at < groups.size())
  {
    // A run reaches from one name group up to the next. Codes 9, 40, 9, 10 give the runs [0, 2)
    // and [2, 4). Starting at at + 1 ensures that the loop advances even when two names follow
    // each other.
    size_t end = at + 1;
    while (end < groups.size() && groups[end].code != 9)
      ++end;
    OdDbHeaderGroups raw(groups.begin() + at, groups.begin() + end);
    const OdDbHeaderGroup& head = groups[at];
    at = end;
    const OdDbHeaderVarDef* def = nullptr;
    // Groups before the first name form a run whose head is not code 9; it ends up with the
    // unknown ones.
    if (head.code == 9 && head.value.get())
    {
      try
      {
        def = odDbHeaderVarFind(head.value->getString());
      }
      catch (const OdError&)
      {
        // A head whose value is not a text counts as an unknown variable instead of stopping the
        // read.
        def = nullptr;
      }
    }
    if (!def)
    {
      state.unknown.insert(state.unknown.end(), raw.begin(), raw.end());
      continue;
    }
    const int index = int(def - s_defs);
    try
    {
      // A known variable must have exactly one value group, with the code of its row. Even a point
      // is a single group here.
      if (raw.size() != 2 || raw[1].code != def->dxfCode)
        throw OdError(eInvalidResBuf);
      Value v = fromResBuf(index, raw[1].value.get());
      // (an object of the drawing copied from is none of this one's)
      if (def->kind == Kind::kHandle && v.id.database() != pDb)
        v.id.setNull();
      // The flag lets names through unresolved, because the tables are read later. The value is
      // then assigned directly, so loading raises no events and files no undo records.
      check(pDb, index, v, true);
      state.values[index] = v;
      state.rawKnown[index].clear();
    }
    catch (const OdError&)
    {
      // One bad variable does not stop the others: its groups are kept for filing and the value it
      // had before stays in force.
      state.rawKnown[index] = raw;
    }
  }
}

OdCodePageId OdDbDatabase::getDWGCODEPAGE() const { return stateOf(this).codePage; }

void OdDbDatabase::setDWGCODEPAGE(OdCodePageId codePage)
{
  // CP_CNT is the bound, itself not allowed; a refused page leaves the stored one as it was.
  if (int(codePage) < 0 || codePage >= CP_CNT)
    throw OdError_InvalidSysvarValue(L"DWGCODEPAGE");
  stateOf(this).codePage = codePage;
}

OdInt16 OdDbDatabase::getUPDATETHUMBNAIL() const { return stateOf(this).updateThumbnail; }

void OdDbDatabase::setUPDATETHUMBNAIL(OdInt16 flags)
{
  // Accepts 0 to 15; fillDefaults starts it at 15.
  if (flags < 0 || flags > 15)
    throw OdError_InvalidSysvarValue(L"UPDATETHUMBNAIL");
  stateOf(this).updateThumbnail = flags;
}
