#include <kit/RxDictionary.h>

#include <algorithm>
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
  std::map<std::wstring, OdUInt32, KeyLess> index;
  bool caseSensitive = true;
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
  OdUInt32 find(const OdString& key) const
  {
    auto it = index.find(KeyQuery{key.c_str(), size_t(key.getLength()), !caseSensitive});
    return it == index.end() ? kNoId : it->second;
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
    m_pImpl->index[m_pImpl->fold(key)] = id;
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
  OdRxObjectPtr previous = m_pImpl->entries[id].object;
  m_pImpl->entries[id].object = pObject;
  return previous;
}

bool OdRxDictionary::resetKey(OdUInt32 id, const OdString& newKey)
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  if (!m_pImpl->valid(id))
    return false;
  OdUInt32 other = m_pImpl->find(newKey);
  if (other != kNoId && other != id)
    return false;
  m_pImpl->index.erase(m_pImpl->fold(m_pImpl->entries[id].key));
  m_pImpl->entries[id].key = newKey;
  m_pImpl->index[m_pImpl->fold(newKey)] = id;
  return true;
}

bool OdRxDictionary::atKeyAndIdPut(const OdString& newKey, OdUInt32 id, OdRxObject* pObject)
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  if (!resetKey(id, newKey))
    return false;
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
    m_pImpl->index.erase(m_pImpl->fold(e.key));
    previous = e.object;
    e.object = nullptr;
    e.alive = false;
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

bool OdRxDictionary::isCaseSensitive() const { return m_pImpl->caseSensitive; }

void OdRxDictionary::setCaseSensitive(bool caseSensitive)
{
  std::lock_guard<std::recursive_mutex> g(m_pImpl->lock);
  if (caseSensitive == m_pImpl->caseSensitive)
    return;
  m_pImpl->caseSensitive = caseSensitive;
  m_pImpl->index.clear();
  for (OdUInt32 i = 0; i < m_pImpl->entries.size(); ++i)
    if (m_pImpl->entries[i].alive)
      m_pImpl->index[m_pImpl->fold(m_pImpl->entries[i].key)] = i;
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

OdRxDictionaryPtr odrxSysRegistry()
{
  odrxClassDictionary();
  return OdRxDictionaryPtr(sysRegistry());
}
