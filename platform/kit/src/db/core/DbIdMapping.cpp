// The id map of cloning.
#include <kit/DbIdMapping.h>

#include <map>
#include <vector>

// Keeps the id pairs of a cloning operation in a map ordered by their key, along with its
// databases and settings. assign() stores a pair, compute() finds one by the key of the pair
// passed in, and iterators walk a snapshot, so the map may change while one is in use.
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbIdMapping, OdRxObject)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbIdMappingIter, OdRxObject)

struct OdDbIdMapping::Impl
{
  std::map<OdDbObjectId, OdDbIdPair> pairs;
  // Both databases are plain pointers that the map never deletes.
  OdDbDatabase* pDest = nullptr;
  OdDbDatabase* pOrig = nullptr;
  OdDb::DeepCloneType context = OdDb::kDcCopy;
  OdDb::DuplicateRecordCloning drc = OdDb::kDrcIgnore;
};

namespace
{
// Walks a copy of the pairs taken when the iterator was made.
class PairIterator : public OdDbIdMappingIter
{
public:
  explicit PairIterator(std::vector<OdDbIdPair> pairs) : m_pairs(std::move(pairs)) {}
  void start() override { m_next = 0; }
  bool getMap(OdDbIdPair& idPair) override
  {
    if (done())
      return false;
    idPair = m_pairs[m_next];
    return true;
  }
  bool next() override
  {
    if (done())
      return false;
    ++m_next;
    // Tells whether a pair is left to read: with two pairs, the first call returns true and the
    // second false, after which getMap() fails.
    return !done();
  }
  bool done() override { return m_next >= m_pairs.size(); }

private:
  std::vector<OdDbIdPair> m_pairs;
  size_t m_next = 0;
};
}

OdSmartPtr<OdDbIdMapping> OdDbIdMapping::createObject() { return OdRxObjectImpl<OdDbIdMapping>::createObject(); }

OdDbIdMapping::OdDbIdMapping() : m_pImpl(new Impl) {}
OdDbIdMapping::~OdDbIdMapping() { delete m_pImpl; }

void OdDbIdMapping::assign(const OdDbIdPair& idPair)
{
  // Checked before the map is touched, so no pair is ever stored under a null id.
  if (idPair.key().isNull())
    throw OdError(eNullObjectId);
  // A second pair with the same key replaces the first.
  m_pImpl->pairs[idPair.key()] = idPair;
}

bool OdDbIdMapping::compute(OdDbIdPair& idPair) const
{
  // Only the key of idPair counts on entry. On a miss the pair is left as it was.
  auto it = m_pImpl->pairs.find(idPair.key());
  if (it == m_pImpl->pairs.end())
    return false;
  idPair = it->second;
  return true;
}

bool OdDbIdMapping::del(const OdDbObjectId& key) { return m_pImpl->pairs.erase(key) != 0; }
OdDbDatabase* OdDbIdMapping::destDb() const { return m_pImpl->pDest; }
void OdDbIdMapping::setDestDb(OdDbDatabase* pDb) { m_pImpl->pDest = pDb; }
OdDbDatabase* OdDbIdMapping::origDb() const { return m_pImpl->pOrig; }
void OdDbIdMapping::setOrigDb(OdDbDatabase* pDb) { m_pImpl->pOrig = pDb; }
OdDb::DeepCloneType OdDbIdMapping::deepCloneContext() const { return m_pImpl->context; }
void OdDbIdMapping::setDeepCloneContext(OdDb::DeepCloneType context) { m_pImpl->context = context; }
OdDb::DuplicateRecordCloning OdDbIdMapping::duplicateRecordCloning() const { return m_pImpl->drc; }
void OdDbIdMapping::setDuplicateRecordCloning(OdDb::DuplicateRecordCloning drc) { m_pImpl->drc = drc; }
OdUInt32 OdDbIdMapping::numPairs() const { return OdUInt32(m_pImpl->pairs.size()); }

OdDbIdMappingIterPtr OdDbIdMapping::newIterator() const
{
  // The copy comes out in key order, not in the order of the assign() calls.
  std::vector<OdDbIdPair> pairs;
  for (const auto& p : m_pImpl->pairs)
    pairs.push_back(p.second);
  return OdDbIdMappingIterPtr(static_cast<OdDbIdMappingIter*>(new OdRxObjectImpl<PairIterator>(std::move(pairs))),
                              kOdRxObjAttach);
}
