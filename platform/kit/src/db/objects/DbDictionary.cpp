// OdDbDictionary: named entries owning objects, their iterator, and the
// dictionary with a default entry.
#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>

#include <algorithm>
#include <vector>

// Keeps a list of named entries, each pointing to a database object that the dictionary owns and
// watches as a persistent reactor. Lookups, renames, removals and setAt go through the two find
// functions of Impl, by name without regard to case or by object id. Entries whose object is
// erased stay in the list but are hidden from name lookups, counts and iterators, so bringing the
// object back brings the entry back. Iterators work on a copy of the live entries. The DXF methods
// read and write the whole list, and the derived class adds one more id, for a default entry,
// after the base data.
ODDB_DEFINE_MEMBERS(OdDbDictionary, OdDbObject, L"AcDbDictionary", L"DICTIONARY", L"")
ODDB_DEFINE_MEMBERS(OdDbDictionaryWithDefault, OdDbDictionary, L"AcDbDictionaryWithDefault",
                    L"ACDBDICTIONARYWDFLT", L"")
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbDictionaryIterator, OdRxIterator)

namespace
{
struct Entry
{
  OdString name;
  OdDbObjectId id;
  // Nonzero only when the group read differs from the one the flag implies. An id read with 360
  // while the flag is off keeps 360 and is written with 360 again, while entries holding 0 follow
  // the flag, even after it changes.
  int code = 0; // the group a file gave the id with (0: by the hard-owner flag)
};
typedef std::vector<Entry> Entries;

bool sameName(const OdString& a, const OdString& b) { return a.iCompare(b) == 0; }

bool isLive(const OdDbObjectId& id) { return !id.isNull() && !id.isErased(); }

// The dictionary's object ends its ownership: its owner becomes null when it was this dictionary.
void releaseEntry(const OdDbObjectId& id, const OdDbObjectId& ownerId)
{
  // The second argument opens erased objects too, so an entry can be released whatever the state
  // of its object.
  OdDbObjectPtr p = id.openObject(OdDb::kForWrite, true);
  if (p.isNull())
    return;
  // The object may have been given another owner since it was filed here; that owner is kept and
  // only the reactor link is cut.
  if (p->ownerId() == ownerId)
    p->setOwnerId(OdDbObjectId());
  p->removePersistentReactor(ownerId);
}

// Extension dictionaries are made from this class.
OdDbObjectPtr newExtensionDictionary() { return OdDbDictionary::createObject(); }

// Null and objects of other classes give false. A dictionary whose entries all point to erased
// objects counts as empty, because numEntries skips them.
bool isEmptyDictionary(const OdDbObject* p)
{
  const OdDbDictionary* dict = dynamic_cast<const OdDbDictionary*>(p);
  return dict && dict->numEntries() == 0;
}

// The constructor of the static instance below registers both hooks during static initialization,
// so nothing has to call it.
struct HookInstaller
{
  HookInstaller()
  {
    OdDbExtensionDictionaryHooks hooks;
    hooks.create = &newExtensionDictionary;
    hooks.isEmpty = &isEmptyDictionary;
    odDbSetExtensionDictionaryHooks(hooks);
  }
} g_hookInstaller;
}

struct OdDbDictionary::Impl
{
  // setAt and setName keep live names unique without regard to case. dxfInFields files names as
  // they come, and find then picks the first live one.
  Entries entries; // in the order they were added
  bool hard = false;
  bool hardWritten = false; // files may write the flag even when it is off
  OdInt16 merge = OdDb::kDrcIgnore; // as filed: a file may hold a value outside the list

  // The first entry of the name whose object is not erased (or, with
  // anyState, the first of the name).
  Entries::iterator find(const OdString& name, bool anyState = false)
  {
    // Remembers the first erased match while the search goes on for a live one. With an erased "A"
    // at 0 and a live "a" at 3 the result is 3; with the erased one alone it is 0 under anyState
    // and end() otherwise.
    Entries::iterator fallback = entries.end();
    for (auto it = entries.begin(); it != entries.end(); ++it)
      if (sameName(it->name, name))
      {
        if (isLive(it->id))
          return it;
        if (anyState && fallback == entries.end())
          fallback = it;
      }
    return fallback;
  }
  // Ignores the erased state, so an entry can still be named or removed by id after its object was
  // erased. Callers that want live objects test isLive themselves.
  Entries::iterator find(const OdDbObjectId& id)
  {
    return std::find_if(entries.begin(), entries.end(), [&id](const Entry& e) { return e.id == id; });
  }
};

// --- The iterator ---

class OdDbDictionaryIteratorImpl : public OdDbDictionaryIterator
{
public:
  // A copy taken by newIterator, so adding or removing entries in the dictionary during a walk
  // neither disturbs this iterator nor shows up in it.
  Entries m_entries;
  size_t m_pos = 0;

  // Leaves m_pos on a live entry or at the end. The state is read at the time of the call, so
  // objects erased after the copy was made are skipped too.
  void skipErased()
  {
    while (m_pos < m_entries.size() && !isLive(m_entries[m_pos].id))
      ++m_pos;
  }
  bool done() const override { return m_pos >= m_entries.size(); }
  bool next() override
  {
    // Stepping stops at the end, so further calls keep returning false and m_pos never passes the
    // size.
    if (m_pos < m_entries.size())
      ++m_pos;
    skipErased();
    return !done();
  }
  OdString name() const override { return done() ? OdString() : m_entries[m_pos].name; }
  OdDbObjectId objectId() const override { return done() ? OdDbObjectId() : m_entries[m_pos].id; }
  OdDbObjectPtr getObject(OdDb::OpenMode openMode) override
  {
    return done() ? OdDbObjectPtr() : m_entries[m_pos].id.openObject(openMode);
  }
  // When the id is unknown or erased the position stays where it was.
  bool setPosition(const OdDbObjectId& id) override
  {
    for (size_t i = 0; i < m_entries.size(); ++i)
      if (m_entries[i].id == id && isLive(id))
      {
        m_pos = i;
        return true;
      }
    return false;
  }
};

OdRxObjectPtr OdDbDictionaryIterator::object() const
{
  // getObject is not const, hence the cast; the position does not change.
  return OdRxObjectPtr(const_cast<OdDbDictionaryIterator*>(this)->getObject(OdDb::kForRead));
}

// --- OdDbDictionary ---

OdDbDictionary::OdDbDictionary() : m_pImpl(new Impl) {}

OdDbDictionary::~OdDbDictionary() { delete m_pImpl; }

OdDbObjectId OdDbDictionary::getAt(const OdString& name, OdResult* pStatus) const
{
  assertReadEnabled();
  auto it = m_pImpl->find(name);
  if (it == m_pImpl->entries.end())
  {
    if (pStatus)
      *pStatus = eKeyNotFound;
    return OdDbObjectId();
  }
  if (pStatus)
    *pStatus = eOk;
  return it->id;
}

OdDbObjectPtr OdDbDictionary::getAt(const OdString& name, OdDb::OpenMode openMode) const
{
  OdDbObjectPtr p;
  getAt(name, p, openMode);
  return p;
}

OdResult OdDbDictionary::getAt(const OdString& name, OdDbObjectPtr& pObject, OdDb::OpenMode openMode) const
{
  // Released before the lookup, so on failure the caller does not go on holding the object it
  // passed in.
  pObject.release();
  OdResult status = eOk;
  const OdDbObjectId id = getAt(name, &status);
  if (status != eOk)
    return status;
  return id.openObject(pObject, openMode);
}

// Gives the name for erased objects as well. An empty string means the id is null or not filed
// here.
OdString OdDbDictionary::nameAt(const OdDbObjectId& id) const
{
  assertReadEnabled();
  if (id.isNull())
    return OdString();
  auto it = m_pImpl->find(id);
  return it == m_pImpl->entries.end() ? OdString() : it->name;
}

bool OdDbDictionary::has(const OdString& name) const
{
  assertReadEnabled();
  return m_pImpl->find(name) != m_pImpl->entries.end();
}

bool OdDbDictionary::has(const OdDbObjectId& id) const
{
  assertReadEnabled();
  return isLive(id) && m_pImpl->find(id) != m_pImpl->entries.end();
}

// Counted anew on each call, since objects can be erased or unerased without the list changing.
OdUInt32 OdDbDictionary::numEntries() const
{
  assertReadEnabled();
  return OdUInt32(std::count_if(m_pImpl->entries.begin(), m_pImpl->entries.end(),
                                [](const Entry& e) { return isLive(e.id); }));
}

OdDbObjectId OdDbDictionary::setAt(const OdString& name, OdDbObject* pNewValue)
{
  if (!pNewValue)
    throw OdError(eNullObjectPointer);
  if (name.isEmpty())
    throw OdError(eInvalidKey);
  if (pNewValue == this)
    throw OdError(eIllegalReplacement);
  // Only tests the open mode. assertWriteEnabled waits until the arguments are checked and a
  // change is really needed.
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  OdDbDatabase* pDb = database();
  // An object already in a database must share it with a dictionary that is in one. An object
  // outside any database needs a dictionary inside one, because it is added to that database
  // below.
  if (pNewValue->isDBRO())
  {
    if (isDBRO() && pNewValue->database() != pDb)
      throw OdError(eWrongDatabase);
  }
  else if (!isDBRO())
    throw OdError(eNotInDatabase);

  // anyState lets a new object take over the slot of an erased one with the same name instead of
  // adding a second entry.
  auto existing = m_pImpl->find(name, true);
  // Filing the same live object again under its name changes nothing; the stored spelling stays
  // even if the case differs.
  if (existing != m_pImpl->entries.end() && existing->id == pNewValue->objectId() && isLive(existing->id))
    return existing->id;

  assertWriteEnabled();
  // The entry's object has the dictionary as owner and as persistent reactor.
  OdDbObjectId id = pNewValue->objectId();
  if (id.isNull())
  {
    // The object joins the database with this dictionary as its owner, which also gives it the id
    // that is filed.
    id = pDb->addOdDbObject(pNewValue, objectId());
    pNewValue->addPersistentReactor(objectId());
  }
  else
  {
    if (m_pImpl->find(id) != m_pImpl->entries.end())
      remove(id); // filed once, under the new name
    OdDbObjectPtr w = id.safeOpenObject(OdDb::kForWrite);
    if (w->ownerId() != objectId())
      w->setOwnerId(objectId());
    w->addPersistentReactor(objectId());
  }
  // Searched again because remove(id) above may have erased an element of the vector, leaving the
  // earlier iterator invalid.
  existing = m_pImpl->find(name, true);
  if (existing == m_pImpl->entries.end())
  {
    m_pImpl->entries.push_back(Entry{name, id});
    return id;
  }
  const OdDbObjectId old = existing->id;
  // The slot keeps its place in the order. If "A" held x and y is set, the entry now points to y
  // and x is erased below. The code goes back to 0 so that the new id is written by the flag.
  existing->id = id;
  existing->name = name;
  existing->code = 0;
  if (!old.isNull() && old != id)
  {
    OdDbObjectPtr p = old.openObject(OdDb::kForWrite, true);
    // An object that has moved to another owner is left alone. Otherwise owner and reactor are
    // cleared before the erase, so this dictionary is no longer linked to the object when it is
    // erased.
    if (!p.isNull() && p->ownerId() == objectId())
    {
      p->setOwnerId(OdDbObjectId());
      p->removePersistentReactor(objectId());
      if (!p->isErased())
        p->erase();
    }
  }
  return id;
}

OdResult OdDbDictionary::remove(const OdString& name)
{
  OdDbObjectId id;
  return remove(name, id);
}

// Looks for live entries only, and leaves returnId untouched when there is none. The removed
// object loses its owner but is not erased, unlike one replaced by setAt.
OdResult OdDbDictionary::remove(const OdString& name, OdDbObjectId& returnId)
{
  auto it = m_pImpl->find(name);
  if (it == m_pImpl->entries.end())
  {
    assertReadEnabled();
    return eKeyNotFound;
  }
  assertWriteEnabled();
  // Copied before the entry goes, since the iterator is invalid after the erase.
  returnId = it->id;
  m_pImpl->entries.erase(it);
  releaseEntry(returnId, objectId());
  return eOk;
}

// A null id or one not filed here is ignored without needing write access. Entries of erased
// objects are removed too.
void OdDbDictionary::remove(const OdDbObjectId& id)
{
  if (id.isNull())
    return;
  auto it = m_pImpl->find(id);
  if (it == m_pImpl->entries.end())
    return;
  assertWriteEnabled();
  m_pImpl->entries.erase(it);
  releaseEntry(id, objectId());
}

bool OdDbDictionary::setName(const OdString& oldName, const OdString& newName)
{
  assertReadEnabled();
  if (newName.isEmpty())
    return false;
  auto it = m_pImpl->find(oldName);
  if (it == m_pImpl->entries.end())
    return false;
  // Finding the entry itself is no clash, so "abc" can become "ABC".
  auto taken = m_pImpl->find(newName);
  if (taken != m_pImpl->entries.end() && taken != it)
    return false;
  if (it->name == newName)
    return true;
  // An index stays usable through assertWriteEnabled without relying on the iterator remaining
  // valid.
  const size_t index = size_t(it - m_pImpl->entries.begin());
  assertWriteEnabled();
  m_pImpl->entries[index].name = newName;
  return true;
}

// Returns an iterator already on the first live entry, so callers test done() before reading and
// call next() afterwards. Without kDictSorted the order is that of filing.
OdDbDictionaryIteratorPtr OdDbDictionary::newIterator(OdRx::DictIterType type) const
{
  assertReadEnabled();
  OdSmartPtr<OdDbDictionaryIteratorImpl> it = OdRxObjectImpl<OdDbDictionaryIteratorImpl>::createObject();
  for (const Entry& e : m_pImpl->entries)
    if (isLive(e.id))
      it->m_entries.push_back(e);
  if (type == OdRx::kDictSorted)
    std::stable_sort(it->m_entries.begin(), it->m_entries.end(), [](const Entry& a, const Entry& b) {
      // Names that differ only in case get a fixed order from compare; identical names keep their
      // filed order through the stable sort.
      const int c = a.name.iCompare(b.name);
      return c != 0 ? c < 0 : a.name.compare(b.name) < 0;
    });
  it->skipErased();
  return OdDbDictionaryIteratorPtr(it.get());
}

bool OdDbDictionary::isTreatElementsAsHard() const
{
  assertReadEnabled();
  return m_pImpl->hard;
}

void OdDbDictionary::setTreatElementsAsHard(bool doIt)
{
  assertWriteEnabled();
  m_pImpl->hard = doIt;
}

OdDb::DuplicateRecordCloning OdDbDictionary::mergeStyle() const
{
  assertReadEnabled();
  // A value outside the list is reported as kDrcIgnore, but the stored number stays as it is and
  // is written back unchanged.
  const OdInt16 merge = m_pImpl->merge;
  return merge >= OdDb::kDrcNotApplicable && merge <= OdDb::kDrcUnmangleName ? OdDb::DuplicateRecordCloning(merge)
                                                                             : OdDb::kDrcIgnore;
}

void OdDbDictionary::setMergeStyle(OdDb::DuplicateRecordCloning style)
{
  assertWriteEnabled();
  m_pImpl->merge = OdInt16(style);
}

OdResult OdDbDictionary::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbDictionary"))
    return eBadDxfSequence;
  // Read into a fresh state and moved over at the end, so groups absent from the data fall back to
  // their defaults and no old entries remain.
  Impl fresh;
  OdString name;
  bool named = false;
  while (!pFiler->atEOF())
  {
    const int itemCode = pFiler->nextItem();
    switch (itemCode)
    {
    case 280:
      fresh.hard = pFiler->rdInt16() != 0;
      fresh.hardWritten = true;
      break;
    case 281: fresh.merge = pFiler->rdInt16(); break;
    case 3:
      name = pFiler->rdString();
      named = true;
      break;
    case 350:
    case 360:
    {
      const OdDbObjectId id = pFiler->rdObjectId();
      // An id counts only when a name came just before it. The groups 3 "A", 350 x, 350 y file x
      // alone, since the name is used up by the first id.
      if (named && !id.isNull())
        fresh.entries.push_back(Entry{name, id, itemCode == (fresh.hard ? 360 : 350) ? 0 : itemCode});
      named = false;
      break;
    }
    default: break;
    }
  }
  m_pImpl->entries.swap(fresh.entries);
  m_pImpl->hard = fresh.hard;
  m_pImpl->hardWritten = fresh.hardWritten;
  m_pImpl->merge = fresh.merge;
  return eOk;
}

void OdDbDictionary::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbDictionary");
  // Undo keeps the entries of erased objects too, so that unerasing brings them back.
  const bool all = pFiler->filerType() == OdDb::kUndoFiler;
  // Written when it is on or when the data read had it, so a filed 0 comes out as 0 again. It must
  // precede the entries, because dxfInFields compares each id's group with the flag read so far.
  if (m_pImpl->hard || m_pImpl->hardWritten)
    pFiler->wrInt16(280, m_pImpl->hard ? 1 : 0);
  pFiler->wrInt16(281, m_pImpl->merge);
  const int idCode = m_pImpl->hard ? 360 : 350;
  for (const Entry& e : m_pImpl->entries)
  {
    if (!all && !isLive(e.id))
      continue;
    pFiler->wrString(3, e.name);
    pFiler->wrObjectId(e.code ? e.code : idCode, e.id);
  }
}

// --- OdDbDictionaryWithDefault ---

OdDbObjectId OdDbDictionaryWithDefault::defaultId() const
{
  assertReadEnabled();
  return m_defaultId;
}

// Only stores the id; no entry is made and no owner or reactor is set.
void OdDbDictionaryWithDefault::setDefaultId(const OdDbObjectId& id)
{
  assertWriteEnabled();
  m_defaultId = id;
}

OdResult OdDbDictionaryWithDefault::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbDictionary::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Cleared before the marker test, so a record without this subclass leaves a null default and
  // not the previous one.
  m_defaultId = OdDbObjectId();
  if (!pFiler->atSubclassData(L"AcDbDictionaryWithDefault"))
    return eBadDxfSequence;
  while (!pFiler->atEOF())
    if (pFiler->nextItem() == 340)
      m_defaultId = pFiler->rdObjectId();
  return eOk;
}

void OdDbDictionaryWithDefault::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbDictionary::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbDictionaryWithDefault");
  pFiler->wrObjectId(340, m_defaultId);
}
