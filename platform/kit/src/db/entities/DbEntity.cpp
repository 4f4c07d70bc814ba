/*
 * Holds the properties common to drawing entities, answers for them by id or by name, and files
 * them as DXF groups. Values that often leave their default sit in the entity itself; the rest go
 * to a block that exists while at least one of its values is not the default. A layer or line type
 * is asked of its record first, and the name kept in the block is the fallback. Most setters check
 * write access, store, then call changed(). Geometry calls go to a transform overrule where one
 * applies, else to the sub... methods. Release 12 data passes through memory filers, so the
 * ordinary field reader and writer serve it too.
 */
#include <kit/DbEntity.h>
#include "db/core/DbMarkerName.h"
#include "db/core/DbStub.h"
#include "DbEntityFileNames.h"
#include "DbEntityOverruleChain.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbMText.h>
#include <kit/DbMemoryFiler.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbSymbolTableRecord.h>
#include <kit/DbText.h>
#include <kit/OdError.h>

#include <algorithm>
#include <vector>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbEntity, OdDbObject, L"AcDbEntity")

namespace
{
// One set of hooks serves the whole process and is read without a lock, so it has to be installed
// before several threads use entities.
OdDbEntityHooks g_hooks;

// Group codes that only memory filers (copies, undo) carry: the ids behind
// the names, so that a restored entity points at the same records.
enum { kLayerIdCode = 348, kLinetypeIdCode = 349, kPlotStyleNameCode = 301 };

// An empty result means that no name could be had; callers such as layer() then fall back to the
// name kept in the entity.
OdString nameOfRecord(const OdDbObjectId& id)
{
  if (id.isNull())
    return OdString();
  // A hook replaces the whole lookup, even when its answer is empty.
  if (g_hooks.recordName)
    return g_hooks.recordName(id);
  // A record open already (the parts of a file written on several threads
  // hold theirs) is read where it is: no reference taken, so the threads
  // do not write to the record they share.
  const OdDbStub* stub = id;
  // A record open for write is passed over here and goes the ordinary way through openObject.
  if (const OdDbObject* open = stub->m_pObject)
    if (open->isReadEnabled() && !open->isWriteEnabled() && open->isKindOf(OdDbSymbolTableRecord::desc()))
      return static_cast<const OdDbSymbolTableRecord*>(open)->getName();
  const OdDbObjectPtr p = id.openObject(OdDb::kForRead, true);
  // The id may belong to something other than a symbol table record, such as a dictionary entry
  // used as a plot style, so the type is checked before the static cast.
  if (p.isNull() || !p->isKindOf(OdDbSymbolTableRecord::desc()))
    return OdString();
  return static_cast<const OdDbSymbolTableRecord*>(p.get())->getName();
}

// The name of a record that is open for read, where it is (a file written
// on several threads holds its records so): no copy of it for each entity
// written. Null for a record not held so, or when a host answers the names.
const OdString* heldRecordName(const OdDbObjectId& id)
{
  // With a hook installed the record's own string may not be the right answer, so null sends the
  // caller to layer() or linetype(), which ask the hook.
  if (id.isNull() || g_hooks.recordName)
    return nullptr;
  const OdDbObject* open = static_cast<const OdDbStub*>(id)->m_pObject;
  // The pointer returned refers to the record's string, not to a copy, so it is to be used while
  // the record stays open.
  if (open && open->isReadEnabled() && !open->isWriteEnabled() && open->isKindOf(OdDbSymbolTableRecord::desc()))
    return &OdDbEntityFileNames::recordName(static_cast<const OdDbSymbolTableRecord*>(open));
  return nullptr;
}

// Without a hook pDb must not be null. A table that cannot be opened gives a null id, which the
// setters by name report as eKeyNotFound.
OdDbObjectId findRecord(OdDbDatabase* pDb, OdDbEntityHooks::Table table, const OdString& name)
{
  if (g_hooks.findRecord)
    return g_hooks.findRecord(pDb, table, name);
  const OdDbObjectId tableId = table == OdDbEntityHooks::kLayerTable ? pDb->getLayerTableId() : pDb->getLinetypeTableId();
  OdDbSymbolTablePtr pTable = OdDbSymbolTable::cast(tableId.openObject());
  return pTable.isNull() ? OdDbObjectId() : pTable->getAt(name);
}

// A bag filer carries names as a file does, not the ids of a memory copy.
bool isFileFiler(OdDbDxfFiler* pFiler)
{
  return pFiler->filerType() == OdDb::kFileFiler || pFiler->filerType() == OdDb::kBagFiler;
}

// The line type name "ByLayer", which nearly every entity has, is kept as an
// empty text: it then costs no storage of its own.
const OdChar kByLayer[] = L"ByLayer";
// "ByLayer" in any case (the common answer without a case-folding compare).
bool isByLayer(const OdString& name)
{
  // Another length is not refused outright but left to iCompare, so that the answer stays the one
  // iCompare would give.
  if (name.getLength() != 7)
    return name.iCompare(kByLayer) == 0;
  const OdChar* c = name.c_str();
  // Only plain ASCII may take the short way below; one character from 0x80 up hands the whole name
  // to iCompare.
  for (int i = 0; i < 7; ++i)
    if (c[i] >= 0x80)
      return name.iCompare(kByLayer) == 0;
  for (int i = 0; i < 7; ++i)
  {
    // Only A to Z are shifted: "BYLAYER" becomes "bylayer" and matches, while "Layer01" fails at
    // its first letter, l against b.
    const OdChar lower = (c[i] >= L'A' && c[i] <= L'Z') ? OdChar(c[i] + (L'a' - L'A')) : c[i];
    if (lower != L"bylayer"[i])
      return false;
  }
  return true;
}
}

// The values few entities set, owned by one entity through m_pRare. The member initialisers are
// the defaults that setRare compares with, so changing one changes what an entity without a block
// reports.
struct OdDbEntityRare
{
  // An entity with neither a layer id nor a block is therefore on layer "0".
  OdString layer{L"0"};
  OdString linetype; // empty for "ByLayer"
  OdString plotStyle;
  OdDbHardPointerId plotStyleId;
  OdDbHardPointerId materialId;
  OdString colorName;
  OdString bookName;
  double linetypeScale = 1.0;
  // the colour index a file gave beside a true colour, when it is not the
  // nearest index to it (0: none)
  OdInt16 fileIndex = 0;

  // A new field must be compared here as well: setRare frees the block when it equals the
  // defaults, and a field left out would be lost with it. Numbers and ids come before the strings
  // because they are cheaper to compare.
  bool operator==(const OdDbEntityRare& r) const
  {
    return linetypeScale == r.linetypeScale && fileIndex == r.fileIndex && plotStyleId == r.plotStyleId &&
           materialId == r.materialId && layer == r.layer && linetype == r.linetype && plotStyle == r.plotStyle && colorName == r.colorName &&
           bookName == r.bookName;
  }
};

namespace
{
using Rare = std::unique_ptr<OdDbEntityRare>;

inline __attribute__((always_inline)) const OdDbEntityRare& noRare()
{
  // The shared defaults are built at first use, which the language makes safe between threads, and
  // are const, so any number of entities can read them at once.
  static const OdDbEntityRare defaults;
  return defaults;
}

const OdString& layerZero() { return noRare().layer; }

// Reads need no test for a missing block. The reference may point into the block, so it must not
// be held across a call that can free it, such as setRare or m_pRare.reset().
const OdDbEntityRare& rareOf(const Rare& rare) { return rare ? *rare : noRare(); }
const OdString& keptLayer(const Rare& rare) { return rareOf(rare).layer; }
const OdString& keptLinetype(const Rare& rare) { return rareOf(rare).linetype; }
const OdString& keptPlotStyle(const Rare& rare) { return rareOf(rare).plotStyle; }

template <class T>
bool sameValue(const T& a, const T& b)
{
  return a == b;
}
// (the names mostly empty, or of other lengths)
bool sameValue(const OdString& a, const OdString& b)
{
  // Comparing lengths first settles most cases, and two empty names are equal without looking at
  // their text.
  return a.getLength() == b.getLength() && (a.isEmpty() || a == b);
}

// One value of the block, which is made when a value is not its default and
// dropped when all are again.
template <class T>
void setRare(Rare& rare, T OdDbEntityRare::*field, T value)
{
  // T is deduced from the field and from the value, so both must have exactly the same type; this
  // is why callers write OdInt16(0) or OdDbHardPointerId(id). As an example, a scale of 2.0 makes
  // the block, and setting 1.0 later frees it if nothing else in it differs.
  const bool isDefault = sameValue(value, noRare().*field);
  // The usual case: a default set on an entity without a block allocates nothing.
  if (!rare && isDefault)
    return;
  if (rare && sameValue((*rare).*field, value))
    return; // (a block is never all defaults: nothing changes)
  // The new block starts with every field at its default, so the one field written next is its
  // only difference.
  if (!rare)
    rare.reset(new OdDbEntityRare);
  (*rare).*field = std::move(value);
  if (isDefault && *rare == noRare()) // (only a default set can leave all the defaults)
    rare.reset();
}

void keepLayerName(Rare& rare, OdString name) { setRare(rare, &OdDbEntityRare::layer, std::move(name)); }
void keepLinetypeName(Rare& rare, OdString name)
{
  // Only this exact spelling is folded to the empty text; "BYLAYER" is kept as it came, and
  // isByLayer recognises it when the entity is written. Note that OdString::empty() clears the
  // string, unlike the std::string method of that name.
  if (name == kByLayer)
    name.empty();
  setRare(rare, &OdDbEntityRare::linetype, std::move(name));
}
void keepPlotStyleName(Rare& rare, OdString name) { setRare(rare, &OdDbEntityRare::plotStyle, std::move(name)); }
void keepPlotStyleId(Rare& rare, OdDbObjectId id) { setRare(rare, &OdDbEntityRare::plotStyleId, OdDbHardPointerId(id)); }
void keepMaterialId(Rare& rare, OdDbObjectId id) { setRare(rare, &OdDbEntityRare::materialId, OdDbHardPointerId(id)); }
void keepLinetypeScale(Rare& rare, double scale) { setRare(rare, &OdDbEntityRare::linetypeScale, scale); }

// The colour without its names, which go to the block.
void keepColor(OdCmEntityColor& kept, Rare& rare, const OdCmColor& color)
{
  // Everything that belonged to the former colour is replaced, including the file's index and both
  // names, so an unnamed colour clears them. keepFileIndex must therefore come after this call.
  kept = color.entityColor();
  setRare(rare, &OdDbEntityRare::fileIndex, OdInt16(0));
  setRare(rare, &OdDbEntityRare::colorName, color.colorName());
  setRare(rare, &OdDbEntityRare::bookName, color.bookName());
}
// A true colour's index as the file gave it, kept while the colour is.
void keepFileIndex(const OdCmEntityColor& kept, Rare& rare, OdInt16 index)
{
  // An index is kept only if it cannot be derived: with 10 in the file and a true colour whose
  // colorIndex() is 12, the 10 is stored; with 12 in the file nothing is. 0, 256 and 257 are
  // outside the range, and 0 in the field stands for none.
  if (kept.isByColor() && index >= 1 && index <= 255 && index != kept.colorIndex())
    setRare(rare, &OdDbEntityRare::fileIndex, index);
}
OdInt16 fileIndexOf(const OdCmEntityColor& kept, const Rare& rare)
{
  // The kept index counts only beside a true colour; otherwise the colour's own index is the
  // answer.
  return kept.isByColor() && rareOf(rare).fileIndex ? rareOf(rare).fileIndex : kept.colorIndex();
}
OdCmColor colorOf(const OdCmEntityColor& kept, const Rare& rare)
{
  OdCmColor color(kept);
  // A book name without a colour name is not passed on.
  if (rare && !rare->colorName.isEmpty())
    color.setNames(rare->colorName, rare->bookName);
  return color;
}
}

// Gives the kept name alone, without asking the record. An entity whose layer id answers for its
// name therefore yields "0" here, whatever the record is called.
const OdString& OdDbEntityFileNames::layerName(const OdDbEntity* pEntity) { return keptLayer(pEntity->m_pRare); }

const OdString& OdDbEntityFileNames::linetypeName(const OdDbEntity* pEntity)
{
  // An empty text here stands for "ByLayer", which linetype() spells out but this does not.
  return keptLinetype(pEntity->m_pRare);
}

namespace
{
// Each thread has its own finder, so files read in parallel do not see one another's. The pointer
// is not owned.
thread_local OdDbEntityFileNames::LayerFinder* t_layerFinder = nullptr;
}

// The former finder is returned so that a caller can put it back when done. The finder has to live
// as long as it is set; null switches it off.
OdDbEntityFileNames::LayerFinder* OdDbEntityFileNames::setLayerFinder(LayerFinder* pFinder)
{
  LayerFinder* before = t_layerFinder;
  t_layerFinder = pFinder;
  return before;
}

void OdDbEntityFileNames::readLayer(OdDbEntity* pEntity, OdDbDxfFiler* pFiler, LayerFinder* pFinder)
{
  // On success the finder has set the layer id and group 8 is done with. On failure the string is
  // read below, so find() must then leave the group's value unread.
  if (pFinder && pFinder->find(pFiler, pEntity->m_layerId))
  {
    if (pEntity->m_pRare) // (the record answers for the name; without a block none is kept)
      keepLayerName(pEntity->m_pRare, layerZero());
    return;
  }
  // With a repeated group 8 the last one counts; an id left from an earlier one would hide the
  // name read now, since layer() asks the id first.
  if (pFinder)
    pEntity->m_layerId.setNull(); // (an earlier group 8 found one)
  keepLayerName(pEntity->m_pRare, pFiler->rdString());
}

// Unlike OdDbEntity::setLayer this accepts a null id, does not open the record and does not tell
// subentities. The caller passes the record's name; an empty one says that the record cannot
// answer, and the kept name stays as the fallback.
void OdDbEntityFileNames::setLayer(OdDbEntity* pEntity, const OdDbObjectId& id, const OdString& recordName)
{
  pEntity->assertWriteEnabled();
  pEntity->m_layerId = id;
  if (!recordName.isEmpty() && pEntity->m_pRare) // (without a block it keeps no name)
    keepLayerName(pEntity->m_pRare, layerZero());
}

// Adds the line weight to the groups of readCommonR12Group. False means that the code is not a
// common one and its value has not been read, so the caller still has to deal with it.
bool OdDbEntityFileNames::readCommonGroup(OdDbEntity* pEntity, OdDbDxfFiler* pFiler, int code)
{
  pEntity->assertWriteEnabled();
  if (code == 370)
  {
    pEntity->m_lineWeight = pFiler->rdInt16();
    return true;
  }
  return pEntity->readCommonR12Group(pFiler, code);
}

void OdDbEntityFileNames::setLinetype(OdDbEntity* pEntity, const OdDbObjectId& id, const OdString& recordName)
{
  pEntity->assertWriteEnabled();
  pEntity->m_linetypeId = id;
  if (!recordName.isEmpty() && pEntity->m_pRare) // (without a block it keeps no name)
    keepLinetypeName(pEntity->m_pRare, OdString());
}

// Here the name is stored in the text beside the id, where the layer and line type calls above
// drop theirs. An empty name leaves the one stored before.
void OdDbEntityFileNames::setTextStyle(OdDbText* pText, const OdDbObjectId& id, const OdString& recordName)
{
  pText->assertWriteEnabled();
  pText->m_styleId = id;
  if (!recordName.isEmpty())
    pText->keepStyleName(recordName);
}

void OdDbEntityFileNames::setTextStyle(OdDbMText* pText, const OdDbObjectId& id, const OdString& recordName)
{
  pText->assertWriteEnabled();
  pText->m_styleId = id;
  if (!recordName.isEmpty())
    pText->m_styleName = recordName;
}

// The whole set is replaced at once; a hook left unset in the new one brings back the built-in way
// for that question.
void odDbSetEntityHooks(const OdDbEntityHooks& hooks) { g_hooks = hooks; }
const OdDbEntityHooks& odDbEntityHooks() { return g_hooks; }

OdDbEntity::OdDbEntity() = default;

// Defined after OdDbEntityRare because the unique_ptr can delete the block only where its type is
// complete.
OdDbEntity::~OdDbEntity() = default;

OdDbObjectId OdDbEntity::blockId() const
{
  assertReadEnabled();
  return ownerId();
}

// Setters call this once the new value is stored, so that subPropagateToSubents passes on the
// current state.
void OdDbEntity::changed(bool doSubents)
{
  if (doSubents)
    subPropagateToSubents();
}

void OdDbEntity::subPropagateToSubents() {}

// Colour and transparency.

OdCmColor OdDbEntity::color() const
{
  assertReadEnabled();
  return colorOf(m_color, m_pRare);
}

OdResult OdDbEntity::setColor(const OdCmColor& color, bool doSubents)
{
  assertWriteEnabled();
  keepColor(m_color, m_pRare, color);
  changed(doSubents);
  return eOk;
}

// For a true colour read from a file this may be the index the file gave, not the one nearest to
// the colour.
OdInt16 OdDbEntity::colorIndex() const
{
  assertReadEnabled();
  return fileIndexOf(m_color, m_pRare);
}

OdResult OdDbEntity::setColorIndex(OdUInt16 colorIndex, bool doSubents)
{
  OdCmColor c;
  c.setColorIndex(OdInt16(colorIndex)); // raises eBadColorIndex before any change
  // Going through setColor also drops the names and the file index of the former colour, as the
  // new one has none.
  return setColor(c, doSubents);
}

OdCmEntityColor OdDbEntity::entityColor() const
{
  assertReadEnabled();
  return m_color;
}

OdCmTransparency OdDbEntity::transparency() const
{
  assertReadEnabled();
  return m_transparency;
}

OdResult OdDbEntity::setTransparency(const OdCmTransparency& transparency, bool doSubents)
{
  // Refused before anything is touched, so the entity keeps its transparency.
  if (transparency.isInvalid())
    return eInvalidInput;
  assertWriteEnabled();
  m_transparency = transparency;
  changed(doSubents);
  return eOk;
}

// Layer and line type.

OdString OdDbEntity::layer() const
{
  assertReadEnabled();
  // The record comes first so that a renamed layer shows at once; the kept name serves when there
  // is no id or the record gives no name.
  if (!m_layerId.isNull())
  {
    const OdString name = nameOfRecord(m_layerId);
    if (!name.isEmpty())
      return name;
  }
  return keptLayer(m_pRare);
}

OdDbObjectId OdDbEntity::layerId() const
{
  assertReadEnabled();
  return m_layerId;
}

// The last argument, whether hidden layers are allowed, is ignored, so this overload accepts any
// id that is not null.
OdResult OdDbEntity::setLayer(const OdDbObjectId& layerId, bool doSubents, bool)
{
  if (layerId.isNull())
    return eNullObjectId;
  assertWriteEnabled();
  m_layerId = layerId;
  // The kept name is dropped only if the record can answer in its place; otherwise it remains as
  // the fallback in layer().
  if (!nameOfRecord(layerId).isEmpty())
    keepLayerName(m_pRare, layerZero());
  changed(doSubents);
  return eOk;
}

// The layer must exist already: an unknown name gives eKeyNotFound and creates nothing. An entity
// without a database cannot be set by name.
OdResult OdDbEntity::setLayer(const OdString& layerName, bool doSubents, bool allowHiddenLayer)
{
  OdDbDatabase* pDb = database();
  if (!pDb)
    return eNoDatabase;
  const OdDbObjectId id = findRecord(pDb, OdDbEntityHooks::kLayerTable, layerName);
  if (id.isNull())
    return eKeyNotFound;
  return setLayer(id, doSubents, allowHiddenLayer);
}

OdString OdDbEntity::linetype() const
{
  assertReadEnabled();
  if (!m_linetypeId.isNull())
  {
    const OdString name = nameOfRecord(m_linetypeId);
    if (!name.isEmpty())
      return name;
  }
  const OdString& kept = keptLinetype(m_pRare);
  // Undoes the folding in keepLinetypeName, so callers get a name and never the empty text that
  // stands for it.
  return kept.isEmpty() ? OdString(kByLayer) : kept;
}

OdDbObjectId OdDbEntity::linetypeId() const
{
  assertReadEnabled();
  return m_linetypeId;
}

OdResult OdDbEntity::setLinetype(const OdDbObjectId& linetypeId, bool doSubents)
{
  if (linetypeId.isNull())
    return eNullObjectId;
  assertWriteEnabled();
  m_linetypeId = linetypeId;
  // Here an empty text is the default, so clearing the kept name may also free the block.
  if (!nameOfRecord(linetypeId).isEmpty())
    keepLinetypeName(m_pRare, OdString());
  changed(doSubents);
  return eOk;
}

OdResult OdDbEntity::setLinetype(const OdString& linetypeName, bool doSubents)
{
  OdDbDatabase* pDb = database();
  if (!pDb)
    return eNoDatabase;
  const OdDbObjectId id = findRecord(pDb, OdDbEntityHooks::kLinetypeTable, linetypeName);
  if (id.isNull())
    return eKeyNotFound;
  return setLinetype(id, doSubents);
}

double OdDbEntity::linetypeScale() const
{
  assertReadEnabled();
  return rareOf(m_pRare).linetypeScale;
}

OdResult OdDbEntity::setLinetypeScale(double scale, bool doSubents)
{
  // Written as a negated test so that NaN is refused along with zero and negative scales. It
  // throws where other setters return a code, and does so before any change.
  if (!(scale > 0.0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  keepLinetypeScale(m_pRare, scale);
  changed(doSubents);
  return eOk;
}

OdDb::LineWeight OdDbEntity::lineWeight() const
{
  assertReadEnabled();
  return OdDb::LineWeight(m_lineWeight);
}

OdResult OdDbEntity::setLineWeight(OdDb::LineWeight lineWeight, bool doSubents)
{
  assertWriteEnabled();
  m_lineWeight = OdInt16(lineWeight);
  changed(doSubents);
  return eOk;
}

OdDb::Visibility OdDbEntity::visibility() const
{
  assertReadEnabled();
  return OdDb::Visibility(m_visibility);
}

OdResult OdDbEntity::setVisibility(OdDb::Visibility visibility, bool doSubents)
{
  assertWriteEnabled();
  // Any value other than kInvisible is stored as visible.
  m_visibility = visibility == OdDb::kInvisible ? OdDb::kInvisible : OdDb::kVisible;
  changed(doSubents);
  return eOk;
}

// Plot style.

OdString OdDbEntity::plotStyleName() const
{
  assertReadEnabled();
  // The first three types have fixed names and need no lookup; a style by id goes on to its
  // record, then its dictionary, then the kept name.
  switch (m_plotStyleType)
  {
  case OdDb::kPlotStyleNameByLayer: return L"ByLayer";
  case OdDb::kPlotStyleNameByBlock: return L"ByBlock";
  case OdDb::kPlotStyleNameIsDictDefault: return L"Normal";
  default: break;
  }
  const OdDbObjectId plotStyleId = rareOf(m_pRare).plotStyleId;
  if (!plotStyleId.isNull())
  {
    const OdString name = nameOfRecord(plotStyleId);
    if (!name.isEmpty())
      return name;
    // (the names of a drawing's print styles are the entries of their dictionary)
    const OdDbObjectPtr entry = plotStyleId.openObject(OdDb::kForRead);
    // A dictionary entry does not hold its own name, so the search goes up to its owner and asks
    // that dictionary which name it has for this id.
    const OdDbDictionaryPtr names =
        entry.isNull() ? OdDbDictionaryPtr() : OdDbDictionary::cast(entry->ownerId().openObject(OdDb::kForRead));
    if (!names.isNull() && !names->nameAt(plotStyleId).isEmpty())
      return names->nameAt(plotStyleId);
  }
  return keptPlotStyle(m_pRare);
}

OdDb::PlotStyleNameType OdDbEntity::getPlotStyleNameId(OdDbObjectId& id) const
{
  assertReadEnabled();
  // The id is handed out whatever the type is, and is null when none is kept.
  id = rareOf(m_pRare).plotStyleId;
  return OdDb::PlotStyleNameType(m_plotStyleType);
}

OdResult OdDbEntity::setPlotStyleName(const OdString& plotStyleName, bool doSubents)
{
  if (plotStyleName.isEmpty())
    return eInvalidInput;
  assertWriteEnabled();
  // Id and name of the former style go first, because the three special types keep neither.
  keepPlotStyleId(m_pRare, OdDbObjectId());
  keepPlotStyleName(m_pRare, OdString());
  // The special names are matched in any case, so "bylayer" sets the type and is not looked up as
  // a style.
  if (plotStyleName.iCompare(L"ByLayer") == 0)
    m_plotStyleType = OdDb::kPlotStyleNameByLayer;
  else if (plotStyleName.iCompare(L"ByBlock") == 0)
    m_plotStyleType = OdDb::kPlotStyleNameByBlock;
  else if (plotStyleName.iCompare(L"Normal") == 0)
    m_plotStyleType = OdDb::kPlotStyleNameIsDictDefault;
  else
  {
    m_plotStyleType = OdDb::kPlotStyleNameById;
    keepPlotStyleName(m_pRare, plotStyleName);
    // the drawing's entry of the name, so that files keep it
    OdDbDatabase* pDb = database();
    const OdDbObjectId namesId =
        pDb ? OdDbDatabaseObjects::standardDictionaryId(pDb, OdDbStandardDictionaries::kPlotStyleNames, false)
            : OdDbObjectId();
    const OdDbDictionaryPtr names = OdDbDictionary::cast(namesId.openObject(OdDb::kForRead));
    // The name stored above stays even when no entry is found. In that case only memory filers
    // carry the style's name, since a file gets it through the id in group 390.
    if (!names.isNull())
      keepPlotStyleId(m_pRare, names->getAt(plotStyleName));
  }
  changed(doSubents);
  return eOk;
}

OdResult OdDbEntity::setPlotStyleName(OdDb::PlotStyleNameType nameType, OdDbObjectId newId, bool doSubents)
{
  // A style by id needs an id; for the other types newId is ignored and a null one is stored.
  if (nameType == OdDb::kPlotStyleNameById && newId.isNull())
    return eInvalidInput;
  assertWriteEnabled();
  m_plotStyleType = OdUInt8(nameType);
  keepPlotStyleId(m_pRare, nameType == OdDb::kPlotStyleNameById ? newId : OdDbObjectId());
  // A copy of the name for when the record can no longer be read. It stays empty if the id is a
  // dictionary entry, whose name plotStyleName() finds through the owner.
  keepPlotStyleName(m_pRare, nameType == OdDb::kPlotStyleNameById ? nameOfRecord(newId) : OdString());
  changed(doSubents);
  return eOk;
}

OdDbObjectId OdDbEntity::materialId() const
{
  assertReadEnabled();
  return rareOf(m_pRare).materialId;
}

OdResult OdDbEntity::setMaterial(const OdDbObjectId& materialId, bool doSubents)
{
  assertWriteEnabled();
  // A null id is accepted and takes the material away, which may free the block.
  keepMaterialId(m_pRare, materialId);
  changed(doSubents);
  return eOk;
}

OdDb::ShadowFlags OdDbEntity::shadowFlags() const
{
  assertReadEnabled();
  return OdDb::ShadowFlags(m_shadowFlags);
}

void OdDbEntity::setShadowFlags(OdDb::ShadowFlags flags)
{
  assertWriteEnabled();
  // Only the two lowest bits are kept, so 7 is stored as 3. Subentities are not told of this
  // change.
  m_shadowFlags = OdUInt8(flags & 3);
}

bool OdDbEntity::isInPaperSpace() const
{
  assertReadEnabled();
  return m_paperSpace;
}

void OdDbEntity::setInPaperSpace(bool paperSpace)
{
  assertWriteEnabled();
  m_paperSpace = paperSpace;
}

// Defaults and copies of properties.

void OdDbEntity::setDatabaseDefaults(bool doSubents) { setDatabaseDefaults(database(), doSubents); }

void OdDbEntity::setDatabaseDefaults(OdDbDatabase* pDb, bool doSubents)
{
  // Whatever the hook or the drawing does not set keeps the value that OdDbEntityDefaults starts
  // with, and so does everything when there is no database.
  OdDbEntityDefaults d;
  if (pDb && g_hooks.databaseDefaults)
    g_hooks.databaseDefaults(pDb, d);
  else if (pDb)
  {
    // The drawing's current layer, line type and line type scale, where
    // they name live records; else layer "0" and ByLayer.
    const OdDbObjectId layer = pDb->getCLAYER(), linetype = pDb->getCELTYPE();
    // The current layer may have been erased since it was made current, and a new entity must not
    // point at it.
    d.layerId = !layer.isNull() && !layer.isErased() ? layer : pDb->getLayerZeroId();
    d.linetypeId = !linetype.isNull() && !linetype.isErased() ? linetype : pDb->getLinetypeByLayerId();
    d.linetypeScale = pDb->getCELTSCALE();
    // CECOLOR: 0 ByBlock, 1 to 255 an index, 256 ByLayer.
    const OdInt16 color = pDb->getCECOLOR();
    // 256 and values out of range match neither branch and leave the default colour.
    if (color == 0)
      d.color = OdCmColor(OdCmEntityColor::kByBlock);
    else if (color >= 1 && color <= 255)
      d.color.setColorIndex(color);
    d.lineWeight = OdDb::LineWeight(pDb->getCELWEIGHT());
    // PSTYLEMODE is 0 in drawings with named plot styles; in the others the current plot style is
    // not taken over.
    if (!pDb->getPSTYLEMODE())
    {
      d.plotStyleType = OdDb::PlotStyleNameType(pDb->getCEPSNTYPE());
      d.plotStyleId = pDb->getCEPSNID();
      // By id without an id is the pair that setPlotStyleName refuses, so it becomes ByLayer here.
      if (d.plotStyleType == OdDb::kPlotStyleNameById && d.plotStyleId.isNull())
        d.plotStyleType = OdDb::kPlotStyleNameByLayer;
    }
  }
  assertWriteEnabled();
  if (pDb && !isDBRO())
    setDatabaseHint(pDb);
  m_layerId = d.layerId;
  m_linetypeId = d.linetypeId;
  // The material lives in the block that is about to be freed and is no part of the defaults, so
  // it is taken out now and put back below.
  const OdDbObjectId materialId = rareOf(m_pRare).materialId;
  m_pRare.reset();
  // A name is kept only if there is no id to answer for it.
  keepLayerName(m_pRare, m_layerId.isNull() ? d.layerName : layerZero());
  keepLinetypeName(m_pRare, m_linetypeId.isNull() ? d.linetypeName : OdString());
  keepMaterialId(m_pRare, materialId);
  keepColor(m_color, m_pRare, d.color);
  // A scale that is not above zero becomes 1.0 here instead of raising an error.
  keepLinetypeScale(m_pRare, d.linetypeScale > 0.0 ? d.linetypeScale : 1.0);
  m_lineWeight = OdInt16(d.lineWeight);
  m_transparency = d.transparency;
  m_plotStyleType = OdUInt8(d.plotStyleType);
  keepPlotStyleId(m_pRare, d.plotStyleType == OdDb::kPlotStyleNameById ? d.plotStyleId : OdDbObjectId());
  m_visibility = OdDb::kVisible;
  changed(doSubents);
  // Runs last, so a derived class finds the common properties already set and may change them.
  // Shadow flags and the paper space mark are left as they were.
  subSetDatabaseDefaults(pDb);
}

void OdDbEntity::subSetDatabaseDefaults(OdDbDatabase*) {}

void OdDbEntity::setPropertiesFrom(const OdDbEntity* pEntity, bool doSubents)
{
  if (!pEntity)
    throw OdError(eNullEntityPointer);
  pEntity->assertReadEnabled();
  assertWriteEnabled();
  // Copying from itself changes nothing, so subentities are not told either.
  if (pEntity == this)
    return;
  m_layerId = pEntity->m_layerId;
  m_linetypeId = pEntity->m_linetypeId;
  // Each entity owns its block, so the copy is a deep one. The paper space mark is not among the
  // properties copied.
  m_pRare.reset(pEntity->m_pRare ? new OdDbEntityRare(*pEntity->m_pRare) : nullptr);
  m_plotStyleType = pEntity->m_plotStyleType;
  m_color = pEntity->m_color;
  m_transparency = pEntity->m_transparency;
  m_lineWeight = pEntity->m_lineWeight;
  m_visibility = pEntity->m_visibility;
  m_shadowFlags = pEntity->m_shadowFlags;
  changed(doSubents);
}

// Geometry.

OdResult OdDbEntity::transformBy(const OdGeMatrix3d& xform)
{
  assertWriteEnabled();
  // Passing null asks for the first overrule in the chain. It takes the place of subTransformBy,
  // which then runs only if the overrule calls on.
  if (OdDbTransformOverrule* pOverrule = odDbNextTransformOverrule(this, nullptr))
    return pOverrule->transformBy(this, xform);
  return subTransformBy(xform);
}

OdResult OdDbEntity::getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& pCopy) const
{
  assertReadEnabled();
  if (OdDbTransformOverrule* pOverrule = odDbNextTransformOverrule(this, nullptr))
    return pOverrule->getTransformedCopy(this, xform, pCopy);
  return subGetTransformedCopy(xform, pCopy);
}

OdResult OdDbEntity::getGeomExtents(OdGeExtents3d& extents) const
{
  assertReadEnabled();
  return subGetGeomExtents(extents);
}

OdResult OdDbEntity::explode(OdRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  if (OdDbTransformOverrule* pOverrule = odDbNextTransformOverrule(this, nullptr))
    return pOverrule->explode(this, entitySet);
  return subExplode(entitySet);
}

// The block record is not touched when explode fails. Ids are added to whatever pIds already
// holds, and pIds may be null.
OdResult OdDbEntity::explodeToBlock(OdDbBlockTableRecord* pBlockRecord, OdDbObjectIdArray* pIds) const
{
  if (!pBlockRecord)
    return eNullObjectPointer;
  OdRxObjectPtrArray parts;
  const OdResult res = explode(parts);
  if (res != eOk)
    return res;
  for (const OdRxObjectPtr& part : parts)
  {
    OdDbEntityPtr pPart = OdDbEntity::cast(part);
    // Parts that are not entities cannot be appended to a block, so they are left out without an
    // error.
    if (pPart.isNull())
      continue;
    const OdDbObjectId id = pBlockRecord->appendOdDbEntity(pPart);
    if (pIds)
      pIds->push_back(id);
  }
  return eOk;
}

OdResult OdDbEntity::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  assertReadEnabled();
  return subGetPlane(plane, planarity);
}

bool OdDbEntity::isPlanar() const
{
  OdGePlane plane;
  // Starts as non-planar, so a class that returns eOk without filling it in counts as not planar.
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  return getPlane(plane, planarity) == eOk && planarity != OdDb::kNonPlanar;
}

// A class without a transformation of its own refuses, and subGetTransformedCopy then fails with
// the same code.
OdResult OdDbEntity::subTransformBy(const OdGeMatrix3d&) { return eNotApplicable; }

OdResult OdDbEntity::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& pCopy) const
{
  OdDbEntityPtr pClone = OdDbEntity::cast(clone());
  if (pClone.isNull())
    return eNotApplicable;
  // The clone is transformed through the public method, so overrules apply to it too. pCopy is set
  // only on success and otherwise keeps what the caller had in it.
  const OdResult res = pClone->transformBy(xform);
  if (res != eOk)
    return res;
  pCopy = pClone;
  return eOk;
}

OdResult OdDbEntity::subGetGeomExtents(OdGeExtents3d&) const { return eInvalidExtents; }

OdResult OdDbEntity::subExplode(OdRxObjectPtrArray&) const { return eNotApplicable; }

OdResult OdDbEntity::subGetPlane(OdGePlane&, OdDb::Planarity& planarity) const
{
  // Sets planarity even though it fails, so the caller does not read a value left undefined.
  planarity = OdDb::kNonPlanar;
  return eNotApplicable;
}

// Filing.

OdResult OdDbEntity::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // The base class must have stopped right before this marker; without it nothing of this class
  // has been changed yet.
  if (!pFiler->atSubclassData(OD_DB_MARKER(L"AcDbEntity")))
    return eBadDxfSequence;
  assertWriteEnabled();
  const bool memory = !isFileFiler(pFiler);
  // Every property filed here returns to its default first, because dxfOutFields leaves defaults
  // out: a missing group means the default, not the value held before.
  m_layerId.setNull();
  m_linetypeId.setNull();
  m_pRare.reset();
  // The colour is spread over groups 62, 420 and 430, so it is gathered in locals and stored once
  // after the loop.
  OdCmColor color;
  double linetypeScale = 1.0;
  m_transparency = OdCmTransparency();
  m_lineWeight = OdDb::kLnWtByLayer;
  m_visibility = OdDb::kVisible;
  m_plotStyleType = OdDb::kPlotStyleNameByLayer;
  m_shadowFlags = 0;
  m_paperSpace = false;
  OdString colorName, bookName;
  OdInt16 fileIndex = 0;
  // The finder serves files only; a memory filer brings the layer's id in a group of its own.
  OdDbEntityFileNames::LayerFinder* finder = memory ? nullptr : t_layerFinder;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 67: m_paperSpace = pFiler->rdInt16() != 0; break;
    case 8: OdDbEntityFileNames::readLayer(this, pFiler, finder); break;
    case 6: keepLinetypeName(m_pRare, pFiler->rdString()); break;
    case 62:
    {
      OdInt16 index = pFiler->rdInt16();
      // The sign is dropped: -7 is read as 7.
      if (index < 0)
        index = OdInt16(-index);
      if (index <= 257)
        color.setColorIndex(index);
      // Remembered in case a group 420 makes this a true colour; keepFileIndex then decides
      // whether it is worth keeping. The later of 62 and 420 sets the colour, and dxfOutFields
      // writes 62 first.
      fileIndex = index;
      break;
    }
    case 420:
    {
      // One byte for each part, red highest: 0x00FF8040 gives red 255, green 128 and blue 64.
      const OdUInt32 rgb = OdUInt32(pFiler->rdInt32());
      color.setRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
      break;
    }
    case 430:
    {
      const OdString name = pFiler->rdString();
      // Splits at the first dollar sign: "Book$Red" has it at 4, giving the book "Book" and the
      // colour "Red". Without one the search result turns into -1 and the whole text is the
      // colour's name.
      const int bar = int(std::wstring(name.c_str()).find(L'$'));
      if (bar >= 0)
      {
        bookName = OdString(std::wstring(name.c_str()).substr(0, std::size_t(bar)).c_str());
        colorName = OdString(std::wstring(name.c_str()).substr(std::size_t(bar) + 1).c_str());
      }
      else
        colorName = name;
      break;
    }
    case 440: m_transparency.serializeIn(OdUInt32(pFiler->rdInt32())); break;
    case 370: m_lineWeight = pFiler->rdInt16(); break;
    case 48: linetypeScale = pFiler->rdDouble(); break;
    case 60: m_visibility = pFiler->rdInt16() ? OdDb::kInvisible : OdDb::kVisible; break;
    case 380: m_plotStyleType = OdUInt8(pFiler->rdInt16()); break;
    case 390: keepPlotStyleId(m_pRare, pFiler->rdObjectId()); break;
    case 347: keepMaterialId(m_pRare, pFiler->rdObjectId()); break;
    case 284: m_shadowFlags = OdUInt8(pFiler->rdInt16() & 3); break;
    case kLayerIdCode:
      // The id groups are ours only in a memory filer. In a file the same code may mean something
      // else, so its value is left unread and nextItem goes past it.
      if (memory)
        m_layerId = pFiler->rdObjectId();
      break;
    case kLinetypeIdCode:
      if (memory)
        m_linetypeId = pFiler->rdObjectId();
      break;
    case kPlotStyleNameCode:
      if (memory)
        keepPlotStyleName(m_pRare, pFiler->rdString());
      break;
    default: break;
    }
  }
  // Named once the colour is final, so the place of group 430 among the others does not matter.
  if (!colorName.isEmpty())
    color.setNames(colorName, bookName);
  // In this order, because keepColor clears the file index that keepFileIndex then sets.
  keepColor(m_color, m_pRare, color);
  keepFileIndex(m_color, m_pRare, fileIndex);
  // the records answer for the names of their ids
  if (!m_layerId.isNull())
    keepLayerName(m_pRare, layerZero());
  if (!m_linetypeId.isNull())
    keepLinetypeName(m_pRare, OdString());
  // A bad scale in the data becomes 1.0 and does not stop the reading, whereas setLinetypeScale
  // raises an error.
  keepLinetypeScale(m_pRare, linetypeScale > 0.0 ? linetypeScale : 1.0);
  // Data may give the style's id in group 390 and no type in 380; the id then decides, as ByLayer
  // would hide it.
  if (!rareOf(m_pRare).plotStyleId.isNull() && m_plotStyleType == OdDb::kPlotStyleNameByLayer)
    m_plotStyleType = OdDb::kPlotStyleNameById;
  return eOk;
}

// Apart from the layer name, which is always written, a value at its default is mostly left out.
// The defaults assumed here must match those that dxfInFields sets before it reads.
void OdDbEntity::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(OD_DB_MARKER(L"AcDbEntity"));
  const bool memory = !isFileFiler(pFiler);
  if (m_paperSpace)
    pFiler->wrInt16(67, 1);
  // (the names of the records where they are, when they are held)
  const OdString* heldLayer = heldRecordName(m_layerId);
  // A held record without a name is treated like one not held, and layer() finds the fallback.
  if (heldLayer && !heldLayer->isEmpty())
    pFiler->wrString(8, *heldLayer);
  else
    pFiler->wrString(8, layer());
  if (memory && !m_layerId.isNull())
    pFiler->wrObjectId(kLayerIdCode, m_layerId);
  const OdString* heldLinetype = heldRecordName(m_linetypeId);
  if (heldLinetype && !heldLinetype->isEmpty())
  {
    // A file leaves "ByLayer" out, since a missing group 6 is read as that; a memory copy carries
    // the name in full.
    if (memory || !isByLayer(*heldLinetype))
      pFiler->wrString(6, *heldLinetype);
  }
  else
  {
    const OdString ltype = linetype();
    if (memory || !isByLayer(ltype))
      pFiler->wrString(6, ltype);
  }
  if (memory && !m_linetypeId.isNull())
    pFiler->wrObjectId(kLinetypeIdCode, m_linetypeId);
  const OdDbEntityRare& rare = rareOf(m_pRare);
  if (!rare.materialId.isNull())
    pFiler->wrObjectId(347, rare.materialId);
  // The names of a colour are written only inside this test, so a ByLayer colour files nothing at
  // all.
  if (!m_color.isByLayer())
  {
    pFiler->wrInt16(62, fileIndexOf(m_color, m_pRare));
    // The reverse of the reading: red 255, green 128 and blue 64 become 0xFF8040, or 16744512.
    if (m_color.isByColor())
      pFiler->wrInt32(420, OdInt32((OdUInt32(m_color.red()) << 16) | (OdUInt32(m_color.green()) << 8) | m_color.blue()));
    if (!rare.colorName.isEmpty())
    {
      const OdString& book = rare.bookName;
      // Book and colour are joined by the dollar sign at which dxfInFields splits them; a colour
      // without a book is written bare.
      pFiler->wrString(430, book.isEmpty() ? rare.colorName
                                           : OdString((std::wstring(book.c_str()) + L"$" + rare.colorName.c_str()).c_str()));
    }
  }
  if (m_lineWeight != OdDb::kLnWtByLayer)
    pFiler->wrInt16(370, m_lineWeight);
  if (rareOf(m_pRare).linetypeScale != 1.0)
    pFiler->wrDouble(48, rareOf(m_pRare).linetypeScale);
  if (m_visibility == OdDb::kInvisible)
    pFiler->wrInt16(60, 1);
  if (m_plotStyleType != OdDb::kPlotStyleNameByLayer)
    pFiler->wrInt16(380, m_plotStyleType);
  if (!rare.plotStyleId.isNull())
    pFiler->wrObjectId(390, rare.plotStyleId);
  // Group 301 is read back from memory filers only, so it is not written to files.
  if (memory && !keptPlotStyle(m_pRare).isEmpty())
    pFiler->wrString(kPlotStyleNameCode, keptPlotStyle(m_pRare));
  if (!m_transparency.isByLayer())
    pFiler->wrInt32(440, OdInt32(m_transparency.serializeOut()));
  if (m_shadowFlags != 0)
    pFiler->wrInt16(284, m_shadowFlags);
}

// Writes only groups that release 12 knows: layer and line type go by name, without ids, and a
// true colour is reduced to its index.
void OdDbEntity::fileCommonR12(OdDbDxfFiler* pFiler) const
{
  pFiler->wrString(8, layer());
  const OdString ltype = linetype();
  if (!isByLayer(ltype))
    pFiler->wrString(6, ltype);
  if (!m_color.isByLayer())
    pFiler->wrInt16(62, fileIndexOf(m_color, m_pRare));
  if (rareOf(m_pRare).linetypeScale != 1.0)
    pFiler->wrDouble(48, rareOf(m_pRare).linetypeScale);
  if (m_visibility == OdDb::kInvisible)
    pFiler->wrInt16(60, 1);
  if (m_paperSpace)
    pFiler->wrInt16(67, 1);
}

// True means that the value was read. False leaves it unread, so a loop that ignores the result
// simply goes on to the next group.
bool OdDbEntity::readCommonR12Group(OdDbDxfFiler* pFiler, int code)
{
  switch (code)
  {
  // The id is cleared because layer() prefers it and would otherwise answer with the old layer;
  // group 6 does the same for the line type.
  case 8: keepLayerName(m_pRare, pFiler->rdString()); m_layerId.setNull(); return true;
  case 6: keepLinetypeName(m_pRare, pFiler->rdString()); m_linetypeId.setNull(); return true;
  case 62:
  {
    OdInt16 index = pFiler->rdInt16();
    if (index < 0)
      index = OdInt16(-index);
    // An index above 257 is still consumed, but the entity keeps its colour.
    if (index <= 257)
    {
      OdCmColor color;
      color.setColorIndex(index);
      keepColor(m_color, m_pRare, color);
    }
    return true;
  }
  case 48: keepLinetypeScale(m_pRare, pFiler->rdDouble()); return true;
  case 60: m_visibility = pFiler->rdInt16() ? OdDb::kInvisible : OdDb::kVisible; return true;
  case 67: m_paperSpace = pFiler->rdInt16() != 0; return true;
  default: return false;
  }
}

namespace
{
// Angles, which files hold in degrees.
bool isAngleCode(int code) { return code >= 50 && code <= 58; }

bool isCommonR12Code(int code)
{
  // The same codes as in the switch of readCommonR12Group; a code added to one belongs in the
  // other.
  return code == 8 || code == 6 || code == 62 || code == 48 || code == 60 || code == 67;
}

// Groups that release 12 files do not have.
bool isLaterCode(int code)
{
  // Consulted for the output of dxfOutFields to a filer of the file kind, so the id and name
  // groups that only memory filers get need no place here.
  switch (code)
  {
  case 90: case 91: case 160: case 284: case 310: case 347: case 370: case 380: case 390: case 420: case 430:
  case 440:
    return true;
  default:
    return false;
  }
}
}

// Release 12 files have no subclass markers: the groups are sorted into the
// subclasses by the codes each files (as a new object of the class shows),
// the others going to the last one, and read as usual.
OdResult OdDbEntity::dxfInFields_R12(OdDbDxfFiler* pFiler)
{
  assertWriteEnabled();
  // A fresh object of the same class serves as the pattern: what it files shows which subclasses
  // there are, in which order, and which codes belong to each.
  OdDbEntityPtr pModel = OdDbEntity::cast(isA()->create());
  struct Section
  {
    // One subclass of the pattern: its marker, the codes it files, and the groups of the input
    // sorted to it.
    OdString marker;
    std::vector<int> codes;
    OdSmartPtr<OdDbDxfMemoryFiler> items;
  };
  std::vector<Section> sections;
  if (!pModel.isNull())
  {
    OdSmartPtr<OdDbDxfMemoryFiler> pShape = OdDbDxfMemoryFiler::createObject(pFiler->database(), OdDb::kFileFiler);
    // Defaults are left out otherwise, and their codes would then be missing from the pattern.
    pShape->setIncludesDefaultValues(true);
    pModel->dxfOutFields(pShape);
    pShape->rewind();
    while (pShape->currentGroupCode() != -9999)
    {
      const int code = pShape->nextItem();
      // Group 100 opens a section. Codes before the first one belong to no subclass and are passed
      // over.
      if (code == 100)
        sections.push_back(Section{pShape->rdString(), {}, OdDbDxfMemoryFiler::createObject(pFiler->database(), OdDb::kFileFiler)});
      else if (!sections.empty())
        sections.back().codes.push_back(code);
    }
  }
  // Without a usable pattern only the common properties are read, and the other groups are
  // skipped.
  if (sections.empty() || sections.front().marker != L"AcDbEntity")
  {
    while (!pFiler->atEOF())
      readCommonR12Group(pFiler, pFiler->nextItem());
    return eOk;
  }
  OdSmartPtr<OdDbDxfMemoryFiler> pHead = OdDbDxfMemoryFiler::createObject(pFiler->database(), OdDb::kFileFiler);
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (code == -3)
      continue; // the mark of the extended data that entity lists put before it
    OdDbDxfMemoryFiler* pTarget = nullptr;
    // These groups stand before the first subclass marker, where the base object reads them.
    if (code == 5 || code == 330 || code == 102)
      pTarget = pHead;
    else if (isCommonR12Code(code))
      pTarget = sections.front().items;
    else
    {
      // The search starts at 1 because the first section takes the common codes alone. The first
      // section that files the code gets it: if sections 1 and 2 both file 40, a 40 goes to
      // section 1.
      for (std::size_t i = 1; i < sections.size() && !pTarget; ++i)
      {
        if (std::find(sections[i].codes.begin(), sections[i].codes.end(), code) != sections[i].codes.end())
          pTarget = sections[i].items;
      }
      if (!pTarget)
        pTarget = sections.back().items;
    }
    // An angle is read as one and stored as a plain number, the reverse of what dxfOutFields_R12
    // does.
    if (isAngleCode(code))
      pTarget->wrDouble(code, pFiler->rdAngle());
    else
      pFiler->copyItem(pTarget);
  }
  // Joined in the order dxfInFields expects: the head first, then each subclass behind its marker.
  // Within a section the groups keep the order of the input.
  OdSmartPtr<OdDbDxfMemoryFiler> pAll = OdDbDxfMemoryFiler::createObject(pFiler->database(), OdDb::kFileFiler);
  pHead->rewind();
  while (pHead->currentGroupCode() != -9999)
  {
    pHead->nextItem();
    pHead->copyItem(pAll);
  }
  for (Section& section : sections)
  {
    // The marker is written even for a section that received no groups, because a reader that
    // checks for it would otherwise fail.
    pAll->wrSubclassMarker(section.marker);
    section.items->rewind();
    while (section.items->currentGroupCode() != -9999)
    {
      section.items->nextItem();
      section.items->copyItem(pAll);
    }
  }
  pAll->rewind();
  return dxfInFields(pAll);
}

void OdDbEntity::dxfOutFields_R12(OdDbDxfFiler* pFiler) const
{
  // The filer is of the file kind, so dxfOutFields writes names without the id groups meant for
  // memory copies.
  OdSmartPtr<OdDbDxfMemoryFiler> pAll = OdDbDxfMemoryFiler::createObject(pFiler->database(), OdDb::kFileFiler);
  dxfOutFields(pAll);
  pAll->rewind();
  bool inEntity = false;
  while (pAll->currentGroupCode() != -9999)
  {
    const int code = pAll->nextItem();
    if (code == 100)
    {
      // What comes before the first marker is dropped, and so are the markers themselves; the
      // groups after it go out as one flat list.
      inEntity = true;
      continue;
    }
    if (!inEntity || isLaterCode(code))
      continue;
    // The memory filer holds the angle as a plain number, so wrAngle is used to give the file its
    // degrees.
    if (isAngleCode(code))
      pFiler->wrAngle(code, pAll->rdDouble());
    else
      pAll->copyItem(pFiler);
  }
}
