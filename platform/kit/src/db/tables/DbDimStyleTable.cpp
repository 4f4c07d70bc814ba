/*
 * Moves dimension style variables between records and filers by expanding macro lists, which also
 * build the table that finds a variable by name or group code. Overloads chosen by member type do
 * the actual reading and writing, so the type given in the list settles the form in the file. The
 * jog angle and text fill are handled by hand: the writer slips them in after certain codes, and
 * the reader depends on that order to tell two uses of group 70 apart. Arrowheads are held as
 * block ids, with the names read from a file kept beside them.
 */
#include <kit/DbDimStyleTable.h>

#include <kit/DbDatabase.h>
#include <kit/DbDmUtil.h>
#include <kit/OdError.h>

#include <array>
#include <cmath>
#include <cstring>

ODDB_DEFINE_MEMBERS(OdDbDimStyleTableRecord, OdDbSymbolTableRecord, L"AcDbDimStyleTableRecord", L"DIMSTYLE", L"")
ODDB_DEFINE_MEMBERS(OdDbDimStyleTable, OdDbSymbolTable, L"AcDbDimStyleTable", L"TABLE", L"")

OdRxClass* OdDbDimStyleTable::recordClass() const { return OdDbDimStyleTableRecord::desc(); }

OdResult OdDbDimStyleTable::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbSymbolTable::dxfInFields(pFiler);
  // A missing subclass gives eOk here, not eBadDxfSequence as in the records.
  if (res != eOk || !pFiler->atSubclassData(L"AcDbDimStyleTable"))
    return res; // the subclass is optional
  while (!pFiler->atEOF())
    pFiler->nextItem(); // the list repeats the records that follow the table
  return eOk;
}

void OdDbDimStyleTable::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTable::dxfOutFields(pFiler);
  if (pFiler->filerType() != OdDb::kFileFiler && pFiler->filerType() != OdDb::kBagFiler)
    return;
  pFiler->wrSubclassMarker(L"AcDbDimStyleTable");
  const OdDbObjectIdArray ids = recordIds();
  // The count in group 71 precedes the ids, so the live records are gathered first: of three
  // records with one erased, 71 holds 2 and two groups 340 follow.
  OdDbObjectIdArray live;
  for (const OdDbObjectId& id : ids)
    if (!id.isErased())
      live.push_back(id);
  pFiler->wrInt16(71, OdInt16(live.size()));
  for (const OdDbObjectId& id : live)
    pFiler->wrObjectId(340, id);
}

namespace
{
// The general template has no body, so a variable of a type without a specialization below stops
// the build instead of getting a wrong kind.
template <class T> struct KindOf;
template <> struct KindOf<double> { static const OdDbDimVarInfo::Kind value = OdDbDimVarInfo::kReal; };
template <> struct KindOf<OdInt16> { static const OdDbDimVarInfo::Kind value = OdDbDimVarInfo::kInt16; };
template <> struct KindOf<bool> { static const OdDbDimVarInfo::Kind value = OdDbDimVarInfo::kBool; };
template <> struct KindOf<OdString> { static const OdDbDimVarInfo::Kind value = OdDbDimVarInfo::kString; };
template <> struct KindOf<OdDbObjectId> { static const OdDbDimVarInfo::Kind value = OdDbDimVarInfo::kId; };

// Turns each entry of the list into one table row, in the order name, group code, kind. The row
// count below follows from the array, so it needs no upkeep.
#define DIMVAR_ROW(Suffix, getter, Type, code, dflt, name) {name, code, KindOf<Type>::value},
const OdDbDimVarInfo kRows[] = {ODDB_DIMSTYLE_VARS(DIMVAR_ROW)};
#undef DIMVAR_ROW
const int kNumRows = int(sizeof(kRows) / sizeof(kRows[0]));

// The type of the member picks the overload. A bool has no group type of its own and goes out as
// the integer 1 or 0, which readVar() turns back by testing for non-zero.
void writeVar(OdDbDxfFiler* f, int code, double v) { f->wrDouble(code, v); }
void writeVar(OdDbDxfFiler* f, int code, OdInt16 v) { f->wrInt16(code, v); }
void writeVar(OdDbDxfFiler* f, int code, bool v) { f->wrInt16(code, OdInt16(v ? 1 : 0)); }
void writeVar(OdDbDxfFiler* f, int code, const OdString& v) { f->wrString(code, v); }
void writeVar(OdDbDxfFiler* f, int code, const OdDbObjectId& v) { f->wrObjectId(code, v); }

void readVar(OdDbDxfFiler* f, double& v) { v = f->rdDouble(); }
void readVar(OdDbDxfFiler* f, OdInt16& v) { v = f->rdInt16(); }
void readVar(OdDbDxfFiler* f, bool& v) { v = f->rdInt16() != 0; }
void readVar(OdDbDxfFiler* f, OdString& v) { v = f->rdString(); }
void readVar(OdDbDxfFiler* f, OdDbObjectId& v) { v = f->rdObjectId(); }

// Release 12 names the arrowhead blocks (groups 5, 6 and 7); a built-in
// arrowhead by the name it was read with.
void writeArrowNames(OdDbDxfFiler* pFiler, const std::array<OdDbObjectId, 3>& ids, const OdString* names)
{
  for (size_t i = 0; i < ids.size(); ++i)
  {
    // Without a live block the name kept from reading is all there is to write; if that is empty
    // too, the group is left out.
    if (ids[i].isNull() || ids[i].isErased())
    {
      if (!names[i].isEmpty())
        pFiler->wrString(int(5 + i), names[i]);
      continue;
    }
    OdDbSymbolTableRecordPtr block = OdDbSymbolTableRecord::cast(ids[i].openObject());
    if (block.isNull())
      continue;
    // The kept name is used only while it still stands for the block. Once the style points to
    // another block, the names no longer agree and the block's own name is written.
    const bool builtIn = !names[i].isEmpty() && OdDmUtil::isBuiltInArrow(names[i]) &&
                         OdDmUtil::arrowName(block->getName()).iCompare(names[i]) == 0;
    pFiler->wrString(int(5 + i), builtIn ? names[i] : block->getName());
  }
}
}

const OdDbDimVarInfo* OdDbDimStyleTableRecord::dimVarInfo(int& count)
{
  // The caller gets the static table itself and must not free it.
  count = kNumRows;
  return kRows;
}

const OdDbDimVarInfo* OdDbDimStyleTableRecord::findDimVar(const OdString& name)
{
  for (const OdDbDimVarInfo& row : kRows)
    if (OdDbSymbolTableRecord::namesEqual(OdString(row.name), name))
      return &row;
  return nullptr;
}

const OdDbDimVarInfo* OdDbDimStyleTableRecord::findDimVar(int groupCode)
{
  for (const OdDbDimVarInfo& row : kRows)
    if (row.groupCode == groupCode)
      return &row;
  return nullptr;
}

OdResult OdDbDimStyleTableRecord::arrowId(const OdString& blockName, OdDbObjectId& id) const
{
  // Cleared first, so every failure leaves a null id. An empty name is no failure: it gives null
  // with eOk, which the setters below use to remove an arrowhead.
  id = OdDbObjectId();
  if (blockName.isEmpty())
    return eOk;
  OdDbDatabase* pDb = database();
  if (!pDb)
    return eNoDatabase;
  OdDbObjectPtr p = pDb->getBlockTableId().openObject();
  if (p.isNull())
    return eKeyNotFound;
  id = static_cast<OdDbSymbolTable*>(p.get())->getAt(blockName);
  return id.isNull() ? eKeyNotFound : eOk;
}

// Makes the setters that take a name. Each looks up the id and hands it to the setter of the same
// name that takes an id; if the lookup fails, the style keeps its old arrowhead.
#define ARROW_BY_NAME(Suffix)                                          \
  OdResult OdDbDimStyleTableRecord::set##Suffix(const OdString& name) \
  {                                                                    \
    OdDbObjectId id;                                                   \
    const OdResult res = arrowId(name, id);                            \
    if (res == eOk)                                                    \
      set##Suffix(id);                                                 \
    return res;                                                        \
  }
ARROW_BY_NAME(Dimblk)
ARROW_BY_NAME(Dimblk1)
ARROW_BY_NAME(Dimblk2)
ARROW_BY_NAME(Dimldrblk)
#undef ARROW_BY_NAME

OdResult OdDbDimStyleTableRecord::subErase(bool erasing)
{
  // Only erasing is refused for the standard style; bringing it back goes on to the base class.
  if (erasing && database() && objectId() == database()->getDimStyleStandardId())
    return eCannotBeErasedByCaller;
  return OdDbSymbolTableRecord::subErase(erasing);
}

namespace
{
// Radians per degree: the jog angle is held in radians and filed in degrees.
const double kDegree = 3.14159265358979323846 / 180.0;
}

OdResult OdDbDimStyleTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbDimStyleTableRecord"))
    return eBadDxfSequence;
  // the first group 70 holds the flags; one after the variables is DIMTFILLCLR
  bool flagsRead = false, varsRead = false;
  // The writer may leave out the jog angle and the arrow names, so their absence has to mean the
  // default. Without this reset, values from before the read would survive an undo.
  m_dimjogang = 45.0 * kDegree;
  m_dimjogangGiven = false;
  for (OdString& name : m_arrowNames)
    name.empty();
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    switch (code)
    {
    case 2: setNameRaw(pFiler->rdString()); break;
    case 70:
    {
      const OdInt16 f = pFiler->rdInt16();
      // With groups 70, 40, 70 the first is taken as flags and the last as the fill colour. A
      // first 70 that comes only after a variable is also taken as the colour.
      if (flagsRead || varsRead)
      {
        m_dimtfillclr = f;
        break;
      }
      flagsRead = true;
      setSharedFlagsFrom(f);
      m_ownFlags = OdInt16(f & ~(kDependentFlag | kResolvedFlag | kReferencedFlag));
      break;
    }
// Expands to one case for each filed variable and notes that variables have begun. A code in the
// list must not repeat one handled by hand here, or the switch does not compile.
#define DIMVAR_READ(Suffix, getter, Type, code, dflt, name) \
  case code: readVar(pFiler, m_##getter); varsRead = true; break;
      ODDB_DIMSTYLE_FILED_VARS(DIMVAR_READ)
#undef DIMVAR_READ
    case 69: m_dimtfill = pFiler->rdInt16(); varsRead = true; break;
    // 45 in the file becomes about 0.785. The angle is marked as given even when it equals the
    // default, so it is written out again.
    case 50:
      m_dimjogang = pFiler->rdDouble() * kDegree;
      m_dimjogangGiven = true;
      varsRead = true;
      break;
    case 5:
    case 6:
    case 7:
      // arrowheads by block name: the file reader finds the blocks, a
      // built-in one keeps its name
      m_arrowNames[code - 5] = pFiler->rdString();
      break;
    default: break;
    }
  }
  return eOk;
}

// A file of a release before 2007 has no place for them; a style leaves out
// the fill at its default, and the jog angle at its default unless the file
// it was read from gave it (another reader's default differs).
void OdDbDimStyleTableRecord::dxfOutLaterVars(OdDbDxfFiler* pFiler, int afterCode) const
{
  const bool file = pFiler->filerType() == OdDb::kFileFiler;
  if (file && pFiler->dwgVersion() < OdDb::vAC21)
    return;
  // The tolerance absorbs rounding between degrees and radians. Copies and undo also go without a
  // default angle, as dxfInFields() sets 45 degrees before it reads.
  if (afterCode == 49 && (m_dimjogangGiven || std::fabs(m_dimjogang - 45.0 * kDegree) > 1e-12))
    pFiler->wrDouble(50, m_dimjogang / kDegree);
  // Both groups go out as soon as either value is non-zero, and filers other than files get them
  // even at zero, so a copy or an undo can bring a fill back to none.
  if (afterCode == 148 && (!file || m_dimtfill != 0 || m_dimtfillclr != 0))
  {
    pFiler->wrInt16(69, m_dimtfill);
    pFiler->wrInt16(70, m_dimtfillclr);
  }
}

void OdDbDimStyleTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbDimStyleTableRecord");
  // Has to come before the variables, because the reader takes a group 70 that follows them for
  // the fill colour.
  writeNameAndFlags(pFiler, m_ownFlags);
// Writes one variable and, after codes 49 and 148, calls dxfOutLaterVars(), which places group 50
// behind 49 and groups 69 and 70 behind 148. If either code left the list, its later variables
// would no longer be written.
#define DIMVAR_WRITE(Suffix, getter, Type, code, dflt, name) \
  writeVar(pFiler, code, m_##getter);                        \
  if (code == 49 || code == 148)                             \
    dxfOutLaterVars(pFiler, code);
  ODDB_DIMSTYLE_FILED_VARS(DIMVAR_WRITE)
#undef DIMVAR_WRITE
  if (pFiler->filerType() != OdDb::kFileFiler)
  {
    // (copies and undo carry the names kept)
    for (int i = 0; i < 3; ++i)
      if (!m_arrowNames[i].isEmpty())
        pFiler->wrString(5 + i, m_arrowNames[i]);
  }
  else if (pFiler->dwgVersion() <= OdDb::vAC12)
    writeArrowNames(pFiler, {m_dimblk, m_dimblk1, m_dimblk2}, m_arrowNames);
}
