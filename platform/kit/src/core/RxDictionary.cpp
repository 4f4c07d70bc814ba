#include <kit/RxDictionary.h>

#include "core/RxDictionaryInternal.h"

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <cwctype>
#include <map>
#include <mutex>
#include <vector>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdRxIterator, OdRxObject)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdRxDictionaryIterator, OdRxIterator)
ODRX_KIT_CONS_DEFINE_MEMBERS(OdRxDictionary, OdRxObject, OdRxObjectImpl<OdRxDictionary>, L"", L"")

namespace
{
const OdUInt32 kNoId = 0xFFFFFFFF;

struct Entry
{
  OdString key;
  std::wstring folded;
  OdRxObjectPtr object;
  bool alive = false;
};

// A key looked up as given, folded character by character while it is
// compared with the stored (folded) keys, so that a look-up makes no copy.
struct KeyQuery
{
  const OdChar* text;
  size_t length;
  bool fold;
};

wchar_t foldChar(wchar_t c)
{
  if (c < 0x80)
    return c >= L'a' && c <= L'z' ? wchar_t(c - (L'a' - L'A')) : c;
  return wchar_t(std::towupper(wint_t(c)));
}

int compareKey(const std::wstring& stored, const KeyQuery& query)
{
  const size_t n = std::min(stored.size(), query.length);
  for (size_t i = 0; i < n; ++i)
  {
    const wchar_t c = query.fold ? foldChar(query.text[i]) : query.text[i];
    if (stored[i] != c)
      return stored[i] < c ? -1 : 1;
  }
  return stored.size() < query.length ? -1 : (stored.size() > query.length ? 1 : 0);
}

struct KeyLess
{
  using is_transparent = void;
  bool operator()(const std::wstring& a, const std::wstring& b) const { return a < b; }
  bool operator()(const std::wstring& a, const KeyQuery& b) const { return compareKey(a, b) < 0; }
  bool operator()(const KeyQuery& a, const std::wstring& b) const { return compareKey(b, a) > 0; }
};
}

struct OdRxDictionary::Impl
{
  std::vector<Entry> entries;
  // Folded keys in order, for sorted iteration.
  std::map<std::wstring, OdUInt32, KeyLess> index;
  // Open addressing over the ids of the live entries with their hashes,
  // hashed on the folded key, so that a look-up neither copies the key to
  // the heap nor walks the tree.
  struct Slot
  {
    OdUInt32 id = kNoId;
    OdUInt32 hash = 0;
  };
  std::vector<Slot> slots;
  bool caseSensitive = true;
  std::atomic<OdUInt64> generation{0};
  mutable std::recursive_mutex lock;

  std::wstring fold(const OdString& key) const
  {
    if (caseSensitive)
      return key.str();
    std::wstring s = key.str();
    for (auto& c : s)
      c = wchar_t(std::towupper(wint_t(c)));
    return s;
  }
  static OdUInt32 hash(const wchar_t* text, size_t length)
  {
    OdUInt32 h = 2166136261u;
    for (size_t i = 0; i < length; ++i)
      h = (h ^ OdUInt32(text[i])) * 16777619u;
    return h;
  }
  const std::wstring& foldedKey(OdUInt32 id) const { return entries[id].folded; }

  // Probes for the folded text with its hash.
  OdUInt32 findFolded(const wchar_t* text, size_t length, OdUInt32 h) const
  {
    const size_t mask = slots.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask)
    {
      const Slot& slot = slots[i];
      if (slot.id == kNoId)
        return kNoId;
      if (slot.hash != h)
        continue;
      const std::wstring& stored = foldedKey(slot.id);
      if (stored.size() == length && std::wmemcmp(stored.data(), text, length) == 0)
        return slot.id;
    }
  }
  OdUInt32 find(const KeyQuery& query) const
  {
    if (slots.empty())
      return kNoId;
    if (!query.fold)
      return findFolded(query.text, query.length, hash(query.text, query.length));
    // The key is folded and hashed in one pass; short keys are folded on
    // the stack, longer ones on the heap.
    wchar_t buffer[64];
    std::wstring longKey;
    wchar_t* folded = buffer;
    if (query.length > sizeof(buffer) / sizeof(buffer[0]))
    {
      longKey.resize(query.length);
      folded = &longKey[0];
    }
    OdUInt32 h = 2166136261u;
    for (size_t i = 0; i < query.length; ++i)
    {
      const wchar_t c = foldChar(query.text[i]);
      folded[i] = c;
      h = (h ^ OdUInt32(c)) * 16777619u;
    }
    return findFolded(folded, query.length, h);
  }
  OdUInt32 find(const OdString& key) const
  {
    return find(KeyQuery{key.c_str(), size_t(key.getLength()), !caseSensitive});
  }
  void place(OdUInt32 id)
  {
    const std::wstring& key = foldedKey(id);
    const OdUInt32 h = hash(key.data(), key.size());
    const size_t mask = slots.size() - 1;
    size_t i = h & mask;
    while (slots[i].id != kNoId)
      i = (i + 1) & mask;
    slots[i] = Slot{id, h};
  }
  // Builds the table again for the keys of the index, at most half full.
  void rehash()
  {
    size_t size = 16;
    while (size < 2 * (index.size() + 1))
      size *= 2;
    slots.assign(size, Slot());
    for (const auto& kv : index)
      place(kv.second);
  }
  void add(const OdString& key, OdUInt32 id)
  {
    entries[id].folded = fold(key);
    index[entries[id].folded] = id;
    if (2 * (index.size() + 1) > slots.size())
      rehash();
    else
      place(id);
  }
  void drop(OdUInt32 id)
  {
    index.erase(entries[id].folded);
    entries[id].folded.clear();
    rehash();
  }
  bool valid(OdUInt32 id) const { return id < entries.size() && entries[id].alive; }
};

namespace
{
class DictionaryIterator : public OdRxDictionaryIterator
{
public:
  DictionaryIterator(OdRxDictionaryPtr dict, std::vector<OdUInt32> ids) : m_dict(dict), m_ids(std::move(ids)) { skip(); }

  bool done() const override { return m_pos >= m_ids.size(); }
  bool next() override
  {
    if (!done())
      ++m_pos;
    skip();
    return !done();
  }
  OdRxObjectPtr object() const override { return done() ? OdRxObjectPtr() : m_dict->getAt(m_ids[m_pos]); }
  OdString getKey() const override { return done() ? OdString() : m_dict->keyAt(m_ids[m_pos]); }
  OdUInt32 id() const override { return done() ? kNoId : m_ids[m_pos]; }

private:
  // Entries removed after the iterator was made are passed over.
  void skip()
  {
    while (m_pos < m_ids.size() && !m_dict->has(m_ids[m_pos]))
      ++m_pos;
  }
  OdRxDictionaryPtr m_dict;
  std::vector<OdUInt32> m_ids;
  size_t m_pos = 0;
};
}

OdRxDictionary::OdRxDictionary() : m_pImpl(new Impl) {}
OdRxDictionary::~OdRxDictionary() { delete m_pImpl; }

void OdRxDictionary::reserve(OdUInt32 minSize)
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  m_pImpl->entries.reserve(minSize);
}

OdRxObjectPtr OdRxDictionary::getAt(const OdString& key) const
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  OdUInt32 id = m_pImpl->find(key);
  return id == kNoId ? OdRxObjectPtr() : m_pImpl->entries[id].object;
}

OdRxObjectPtr OdRxDictionary::getAt(OdUInt32 id) const
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  return m_pImpl->valid(id) ? m_pImpl->entries[id].object : OdRxObjectPtr();
}

OdRxObjectPtr OdRxDictionary::putAt(const OdString& key, OdRxObject* pObject, OdUInt32* pRetId)
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  ++m_pImpl->generation;
  OdUInt32 id = m_pImpl->find(key);
  OdRxObjectPtr previous;
  if (id == kNoId)
  {
    id = OdUInt32(m_pImpl->entries.size());
    Entry e;
    e.key = key;
    e.object = pObject;
    e.alive = true;
    m_pImpl->entries.push_back(e);
    m_pImpl->add(key, id);
  }
  else
  {
    previous = m_pImpl->entries[id].object;
    m_pImpl->entries[id].object = pObject;
  }
  if (pRetId)
    *pRetId = id;
  return previous;
}

OdRxObjectPtr OdRxDictionary::putAt(OdUInt32 id, OdRxObject* pObject)
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  if (!m_pImpl->valid(id))
    throw OdError_InvalidIndex();
  ++m_pImpl->generation;
  OdRxObjectPtr previous = m_pImpl->entries[id].object;
  m_pImpl->entries[id].object = pObject;
  return previous;
}

bool OdRxDictionary::resetKey(OdUInt32 id, const OdString& newKey)
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  if (!m_pImpl->valid(id))
    return false;
  ++m_pImpl->generation;
  OdUInt32 other = m_pImpl->find(newKey);
  if (other != kNoId && other != id)
    return false;
  m_pImpl->drop(id);
  m_pImpl->entries[id].key = newKey;
  m_pImpl->add(newKey, id);
  return true;
}

bool OdRxDictionary::atKeyAndIdPut(const OdString& newKey, OdUInt32 id, OdRxObject* pObject)
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  if (!resetKey(id, newKey))
    return false;
  ++m_pImpl->generation;
  m_pImpl->entries[id].object = pObject;
  return true;
}

OdRxObjectPtr OdRxDictionary::remove(const OdString& key)
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  OdUInt32 id = m_pImpl->find(key);
  return id == kNoId ? OdRxObjectPtr() : remove(id);
}

OdRxObjectPtr OdRxDictionary::remove(OdUInt32 id)
{
  OdRxObjectPtr previous;
  {
    std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
    if (!m_pImpl->valid(id))
      return OdRxObjectPtr();
    Entry& e = m_pImpl->entries[id];
    ++m_pImpl->generation;
    e.alive = false;
    m_pImpl->drop(id);
    previous = e.object;
    e.object = nullptr;
  }
  return previous;
}

bool OdRxDictionary::has(const OdString& entryName) const
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  return m_pImpl->find(entryName) != kNoId;
}

bool OdRxDictionary::has(OdUInt32 id) const
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  return m_pImpl->valid(id);
}

OdUInt32 OdRxDictionary::idAt(const OdString& key) const
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  return m_pImpl->find(key);
}

OdString OdRxDictionary::keyAt(OdUInt32 id) const
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  return m_pImpl->valid(id) ? m_pImpl->entries[id].key : OdString();
}

OdUInt32 OdRxDictionary::numEntries() const
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  return OdUInt32(m_pImpl->index.size());
}

OdRxDictionaryIteratorPtr OdRxDictionary::newIterator(OdRx::DictIterType type)
{
  std::vector<OdUInt32> ids;
  {
    std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
    if (type == OdRx::kDictSorted)
    {
      for (const auto& kv : m_pImpl->index)
        ids.push_back(kv.second);
    }
    else
    {
      for (OdUInt32 i = 0; i < m_pImpl->entries.size(); ++i)
        if (m_pImpl->entries[i].alive)
          ids.push_back(i);
    }
  }
  return OdRxDictionaryIteratorPtr(new OdRxObjectImpl<DictionaryIterator>(OdRxDictionaryPtr(this), std::move(ids)),
                                   kOdRxObjAttach);
}

OdUInt64 OdRxDictionary::generation() const { return m_pImpl->generation.load(std::memory_order_acquire); }

bool OdRxDictionary::isCaseSensitive() const { return m_pImpl->caseSensitive; }

void OdRxDictionary::setCaseSensitive(bool caseSensitive)
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  if (caseSensitive == m_pImpl->caseSensitive)
    return;
  m_pImpl->caseSensitive = caseSensitive;
  ++m_pImpl->generation;
  m_pImpl->index.clear();
  for (OdUInt32 i = 0; i < m_pImpl->entries.size(); ++i)
    if (m_pImpl->entries[i].alive)
    {
      m_pImpl->entries[i].folded = m_pImpl->fold(m_pImpl->entries[i].key);
      m_pImpl->index[m_pImpl->entries[i].folded] = i;
    }
  m_pImpl->rehash();
}

OdRxDictionaryPtr odrxCreateRxDictionary()
{
  return OdRxDictionaryPtr(new OdRxObjectImpl<OdRxDictionary>(), kOdRxObjAttach);
}

namespace
{
// Both live for the whole process: classes and modules may be asked for
// while static objects are being destroyed.
OdRxDictionary* sysRegistry()
{
  static OdRxDictionary* s = new OdRxObjectImpl<OdRxDictionary>();
  return s;
}
}

OdRxDictionaryPtr odrxClassDictionary()
{
  static OdRxDictionary* s = [] {
    OdRxDictionary* d = new OdRxObjectImpl<OdRxDictionary>();
    sysRegistry()->putAt(OdString(ODRX_CLASS_DICTIONARY), d);
    return d;
  }();
  return OdRxDictionaryPtr(s);
}

bool odrxVisitEntry(const OdRxDictionary& dictionary, const OdString& key, void (*visit)(OdRxObject*, void*),
                    void* context)
{
  std::lock_guard<std::recursive_mutex> g(dictionary.m_pImpl->lock);
  const OdUInt32 id = dictionary.m_pImpl->find(key);
  if (id == kNoId)
    return false;
  visit(dictionary.m_pImpl->entries[id].object.get(), context);
  return true;
}

OdUInt64 odrxSysRegistryGeneration()
{
  // The class dictionary is filed once; after that no reference is taken.
  static const bool s_classesFiled = (odrxClassDictionary(), true);
  (void)s_classesFiled;
  return sysRegistry()->generation();
}

OdRxDictionaryPtr odrxSysRegistry()
{
  odrxClassDictionary();
  return OdRxDictionaryPtr(sysRegistry());
}
