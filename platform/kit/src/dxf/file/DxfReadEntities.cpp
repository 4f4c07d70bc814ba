// The ENTITIES section read in order: entities with what follows them
// (vertices, attributes, sequence ends) and the records their names give.
#include "DxfFileReader.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbBlockReference.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbMText.h>
#include <kit/DbMemoryFiler.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbPolygonMesh.h>
#include <kit/DbProxyEntity.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbText.h>
#include <kit/DbTextStyleTable.h>

#include "db/entities/DbEntityFileNames.h"

namespace dxfread
{
// Indexes the layers, linetypes and text styles by upper-case name, so that names in entities
// match whatever their case. The look-ups run it on first need, so it should see the tables
// already read.
void Reader::buildNameMaps()
{
  m_namesBuilt = true;
  auto fill = [](const OdDbObjectId& tableId, NameMap& map) {
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForRead));
    if (table.isNull())
      return;
    for (const OdDbObjectId& id : table->recordIds())
    {
      OdDbSymbolTableRecordPtr rec = OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForRead));
      if (!rec.isNull())
      {
        const OdString name = rec->getName();
        std::wstring key = upper(name);
        // emplace does not replace, so of two records whose names differ only in case the first in
        // the table is the one found.
        map.emplace(std::move(key), NameEntry{id, name});
      }
    }
  };
  fill(m_pDb->getLayerTableId(), m_layers);
  fill(m_pDb->getLinetypeTableId(), m_linetypes);
  fill(m_pDb->getTextStyleTableId(), m_styles);
  // entities name a renamed record by the name it had
  for (const auto& renamed : m_renamedRecords)
  {
    OdDbSymbolTableRecordPtr rec = OdDbSymbolTableRecord::cast(renamed.first.openObject(OdDb::kForRead));
    if (rec.isNull())
      continue;
    const OdRxClass* table = rec->isA();
    NameMap* map = table == OdDbLayerTableRecord::desc()       ? &m_layers
                   : table == OdDbLinetypeTableRecord::desc()  ? &m_linetypes
                   : table == OdDbTextStyleTableRecord::desc() ? &m_styles
                                                               : nullptr;
    // Again without replacing: if a record was renamed from "A" to "A_1" and another record holds
    // "A", entities naming "A" get that other one. Otherwise "A" leads to the renamed record, and
    // the entry carries its present name.
    if (map)
      map->emplace(upper(renamed.second), NameEntry{renamed.first, rec->getName()});
  }
}

namespace
{
// Names that differ mostly differ at their ends ("LAYER_1", "LAYER_2").
bool sameName(const OdString& a, const OdString& b)
{
  const int n = a.getLength();
  if (n != b.getLength())
    return false;
  const OdChar* pa = a.c_str();
  const OdChar* pb = b.c_str();
  for (int i = n - 1; i >= 0; --i)
    if (pa[i] != pb[i])
      return false;
  return true;
}
}

// The record of the name; entities mostly name a few records, so the names
// as written are kept for a look-up without case folding.
const Reader::NameEntry* Reader::lookUp(const NameMap& map, RecentNames& recent, const OdString& name)
{
  // Matches the exact spelling only, so "Walls" and "WALLS" take two slots that point to the same
  // entry. The list must always be used with the same map, since its pointers lead into that map.
  for (const auto& r : recent.names)
    if (sameName(r.first, name))
      return r.second;
  auto it = map.find(upper(name));
  // A miss is not remembered, so a name can still be found later if its record is added to the
  // map.
  if (it == map.end())
    return nullptr;
  enum { kRecent = 16 };
  if (recent.names.size() < kRecent)
    recent.names.emplace_back(name, &it->second);
  else
  {
    // With all 16 slots taken the oldest gives way: the 17th name goes to slot 0, the 18th to slot
    // 1.
    recent.names[recent.next] = {name, &it->second};
    recent.next = (recent.next + 1) % kRecent;
  }
  return &it->second;
}

// Turns the layer name the filer stands at straight into an id while an entity is being filed in.
// On false nothing has been consumed, so the caller can still read the name in the usual way.
bool Reader::LayerFinder::find(OdDbDxfFiler* pFiler, OdDbObjectId& id)
{
  if (pFiler != reader.m_filer.get())
    return false;
  OdDxfFileFiler& filer = *reader.m_filer;
  const OdDxfGroup* g = filer.currentGroup();
  if (!g || g->storage() != OdDxfGroup::kText)
    return false;
  if (!reader.m_namesBuilt)
    reader.buildNameMaps();
  const NameEntry* e = lookUp(reader.m_layers, reader.m_recentLayers, g->getString());
  if (!e || e->name.isEmpty())
    return false;
  // Moves past the name only now that the record is known; doing it earlier would lose the name on
  // a failed look-up.
  filer.rdStringInPlace();
  id = e->id;
  return true;
}

// True when every name the entity gives has its record.
bool Reader::resolveRecordNames(OdDbEntity* pEntity)
{
  if (!m_namesBuilt)
    buildNameMaps();
  // A missing layer does not stop the linetype from being resolved; either miss makes the result
  // false, and the entity's id then goes to m_unresolved.
  bool all = true;
  if (!OdDbEntityFileNames::hasLayerId(pEntity))
  {
    if (const NameEntry* e = lookUp(m_layers, m_recentLayers, OdDbEntityFileNames::layerName(pEntity)))
      OdDbEntityFileNames::setLayer(pEntity, e->id, e->name);
    else
      all = false;
  }
  if (!OdDbEntityFileNames::hasLinetypeId(pEntity))
  {
    static const OdString kByLayer(L"ByLayer");
    const OdString& raw = OdDbEntityFileNames::linetypeName(pEntity);
    RecentNames& recent = m_recentLinetypes;
    // An entity without a linetype name means ByLayer. That entry has a place of its own, so these
    // entities skip even the search of the recent names.
    if (raw.isEmpty() && !recent.byLayer)
      recent.byLayer = lookUp(m_linetypes, recent, kByLayer); // (kept once found: recovery may make it)
    if (const NameEntry* e = raw.isEmpty() ? recent.byLayer : lookUp(m_linetypes, recent, raw))
      OdDbEntityFileNames::setLinetype(pEntity, e->id, e->name);
    else
      all = false;
  }
  return all;
}

// Entities that are neither text nor mtext have no style to find and count as resolved. The casts
// rely on traits that belong to the entity's own class.
bool Reader::resolveStyleName(OdDbEntity* pEntity, const Traits& traits)
{
  if (!m_namesBuilt)
    buildNameMaps();
  if (traits.text)
    return resolveTextStyle(static_cast<OdDbText*>(pEntity));
  if (traits.mtext)
    return resolveTextStyle(static_cast<OdDbMText*>(pEntity));
  return true;
}

template <class TextEntity>
bool Reader::resolveTextStyle(TextEntity* pText)
{
  // A style id that is already set is kept, and the name is not looked up.
  if (!pText->textStyle().isNull())
    return true;
  const NameEntry* e = lookUp(m_styles, m_recentStyles, pText->textStyleName());
  if (e)
    OdDbEntityFileNames::setTextStyle(pText, e->id, e->name);
  return e != nullptr;
}

// Completes the polyline, insert or proxy whose followers were being collected and gives it their
// ids. It has to run before another entity can become the parent, and at the end of a section;
// with no parent open it does nothing.
void Reader::closeParent()
{
  if (m_parent.kind == Parent::kNone)
    return;
  Parent parent = std::move(m_parent);
  // Cleared before the work starts, so every early return below leaves no parent open.
  m_parent = Parent();
  OdDbEntityPtr owner = OdDbEntity::cast(parent.id.openObject(OdDb::kForWrite));
  if (owner.isNull())
    return;
  // A sequence end is made only when there are children to close. A parent that got neither is
  // left as it was read.
  if (parent.seqend.isNull() && !parent.children.empty())
  {
    OdDbSequenceEndPtr end = OdDbSequenceEnd::createObject();
    end->setPropertiesFrom(owner);
    parent.seqend = m_pDb->addOdDbObject(end, parent.id);
    if (!m_r12)
      report(owner->isA()->name(), owner->getDbHandle().ascii() + L": no SEQEND", L"sequence end made");
  }
  if (parent.kind == Parent::kProxy)
  {
    OdDbProxyEntityPtr proxy = OdDbProxyEntity::cast(owner);
    // The proxy gets its sub-entities in file order, with the sequence end last.
    for (const OdDbObjectId& id : parent.children)
      proxy->appendSubEntityId(id);
    if (!parent.seqend.isNull())
      proxy->appendSubEntityId(parent.seqend);
    return;
  }
  if (parent.children.empty() && parent.seqend.isNull())
    return;
  // the owned lists travel as ids through a filer that carries them
  const bool insert = parent.kind == Parent::kInsert;
  // The codes depend on the owner: an insert takes its attributes as 341 and the end as 342, while
  // polylines and meshes take their vertices as 340 and the end as 341.
  const int childCode = insert ? 341 : 340;
  const int endCode = insert ? 342 : 341;
  OdDbDxfMemoryFilerPtr mem = OdDbDxfMemoryFiler::createObject(m_pDb, OdDb::kUndoFiler);
  // The owner's own fields go in first and the ids after them; the owner then reads the whole back
  // from the start, which restores its values and adds the lists.
  owner->dxfOutFields(mem);
  for (const OdDbObjectId& id : parent.children)
    mem->wrObjectId(childCode, id);
  if (!parent.seqend.isNull())
    mem->wrObjectId(endCode, parent.seqend);
  mem->rewind();
  owner->dxfInFields(mem);
}

// Reads one entity, either as a follower of the open parent or on its own: class, owner, fields,
// names, then its place in the database and in its block. blockId is the current block in the
// BLOCKS section and null in ENTITIES.
void Reader::readEntity(const OdDbObjectId& blockId)
{
  const OdString& type = m_type = m_g.getString();
  bool bad = false;
  const OdUInt64 handle = handleOfObject(false, bad);
  // (the first letter spares most entities the comparisons)
  const OdChar first = type.isEmpty() ? OdChar(0) : type.c_str()[0];
  const bool isVertex = first == L'V' && type == L"VERTEX";
  const bool isAttrib = first == L'A' && type == L"ATTRIB";
  const bool isSeqEnd = first == L'S' && type == L"SEQEND";
  // A VERTEX or ATTRIB the open parent cannot take comes back as false and is read below as an
  // entity of its own, after the parent has been closed.
  if ((isVertex || isAttrib || isSeqEnd) && readChild(type, handle, bad, isVertex, isAttrib, isSeqEnd))
    return;
  closeParent();
  if (isSeqEnd)
  {
    needsRecovery(L"SEQEND without an owner", m_typePos);
    report(type, where(m_typePos) + L": sequence end without an owner", L"dropped");
    return;
  }
  OdRxClass* cls = chooseClass(type, true);
  const OdDbObjectId owner = ownerOfEntity(blockId);
  checkRanges(type);
  OdDbObjectPtr p;
  {
    // Layer finding is meant for this one filing, so the inner braces end it before the names are
    // resolved.
    const FindingLayers finding(*this);
    p = fileIn(type, true, cls, owner);
  }
  OdDbEntity* ent = static_cast<OdDbEntity*>(p.get());
  const bool resolved = resolveNames(ent);
  const OdDbObjectId id = add(p, owner, handle, bad);
  // Noted by id, which the entity has only once it has been added.
  if (!resolved)
    m_unresolved.push_back(id);
  if (OdDbBlockTableRecord* rec = openBlock(owner))
    rec->appendOdDbEntity(ent);
  // what follows it
  expectFollowers(id, traitsOf(p->isA()).parentKind, followsOfGroups(), type == L"POLYLINE");
}

// Files a vertex, attribute or sequence end under the open parent. False means it was not taken
// and no groups were filed, so readEntity can go on with it.
bool Reader::readChild(const OdString& type, OdUInt64 handle, bool bad, bool isVertex, bool isAttrib, bool isSeqEnd)
{
  if (m_parent.kind == Parent::kNone)
    return false;
  // An insert takes ATTRIB and the other parents VERTEX, while a proxy takes both and SEQEND fits
  // any parent. A VERTEX after an insert compares false with true and is refused; an ATTRIB after
  // a polyline is refused the same way.
  const bool fits = isSeqEnd || isAttrib == (m_parent.kind == Parent::kInsert) || m_parent.kind == Parent::kProxy;
  if (!fits)
    return false;
  OdDbObjectPtr p;
  {
    const FindingLayers finding(*this);
    p = fileIn(type, true, childClass(type, isVertex, isSeqEnd), m_parent.id);
  }
  OdDbEntity* ent = static_cast<OdDbEntity*>(p.get());
  const bool resolved = resolveNames(ent);
  const OdDbObjectId id = add(p, m_parent.id, handle, bad);
  if (!resolved)
    m_unresolved.push_back(id);
  if (isSeqEnd)
  {
    // The end is stored before closing, otherwise closeParent would make a second one.
    m_parent.seqend = id;
    closeParent();
  }
  else
    m_parent.children.push_back(id);
  return true;
}

// The parent's kind decides the class, as VERTEX is the type name for the vertices of all
// polylines and meshes. Under a proxy the kind of vertex cannot be told, so it gets no class.
OdRxClass* Reader::childClass(const OdString& type, bool isVertex, bool isSeqEnd) const
{
  if (isSeqEnd)
    return OdDbSequenceEnd::desc();
  switch (m_parent.kind)
  {
  case Parent::kPoly2d: return OdDb2dVertex::desc();
  case Parent::kPoly3d: return OdDb3dPolylineVertex::desc();
  case Parent::kMesh: return isVertex ? odDbVertexClassForFlags(OdInt16(flagsOfGroups())) : nullptr;
  case Parent::kInsert: return OdDbAttribute::desc();
  default: return isVertex ? nullptr : chooseClass(type, true);
  }
}

// The block of the section's entity: the block record its groups name,
// else the model or paper space.
OdDbObjectId Reader::ownerOfEntity(const OdDbObjectId& blockId)
{
  if (!blockId.isNull())
    return blockId;
  const OdDbObjectId fileOwner = ownerOfObject();
  if (!fileOwner.isNull())
  {
    OdDbObjectPtr p = fileOwner.openObject(OdDb::kForRead);
    // An owner that is not a block record is ignored, and the entity goes to model or paper space
    // by its groups.
    if (!p.isNull() && p->isKindOf(OdDbBlockTableRecord::desc()))
      return fileOwner;
  }
  return layoutBlock(paperOfGroups());
}

// Decides whether the entity just read becomes the open parent. Polylines and meshes always do; an
// insert only when its groups announce followers, and a proxy then or when its type is POLYLINE.
// It counts on closeParent having reset m_parent, since a kind left over would be given the new
// id.
void Reader::expectFollowers(const OdDbObjectId& id, int parentKind, bool follows, bool polyline)
{
  if (parentKind == Parent::kInsert)
  {
    // Every insert is listed here, with attributes or without.
    m_inserts.push_back(id);
    if (follows)
      m_parent.kind = Parent::kInsert;
  }
  else if (parentKind == Parent::kProxy)
  {
    if (polyline || follows)
      m_parent.kind = Parent::kProxy;
  }
  else if (parentKind != Parent::kNone)
    m_parent.kind = Parent::Kind(parentKind);
  if (m_parent.kind != Parent::kNone)
    m_parent.id = id;
}

void Reader::readEntities()
{
  // shared out, the section is left at its ENDSEC (or where it began, for
  // the reading below when that did not work out)
  if (m_pWhole && m_workers > 1 && !m_pAudit && !m_r12 && !m_in.isBinary())
    readEntitiesShared();
  eachObjectOfSection([this](const OdString&) { readEntity(OdDbObjectId()); });
  // A polyline at the very end of the section without its SEQEND has no next entity to close it,
  // so its vertices are handed over here.
  closeParent();
}
} // namespace dxfread
