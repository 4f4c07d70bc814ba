// The ENTITIES section shared out.
//
// Workers read the entities of parts of the section at the same time, each
// its own groups, filer and caches; the database's handle table is the one
// thing they change (the filers' ids, under a lock). The entities are then
// added to the database and their blocks in the file's order by the main
// reader, which also reads what a worker leaves: vertices, attributes and
// sequence ends, proxies, entities of the release 12 form and those whose
// owner the workers cannot tell. Anything that goes wrong in a worker makes
// the main reader read the section again itself, so that errors and their
// messages are those of the reading in order.
#include "DxfFileReader.h"
#include "DxfThreadHeap.h"

#include "db/core/DbDatabaseImpl.h"
#include "db/tables/DbBlockEntityList.h"

#include <kit/DbBlockTable.h>

#include "dxf/stream/DxfStreamRules.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <thread>

namespace dxfread
{
namespace
{
const char* lineEnd(const char* p, const char* end)
{
  const void* hit = std::memchr(p, '\n', size_t(end - p));
  return hit ? static_cast<const char*>(hit) : end;
}

bool isCodeLine(const char* p, const char* end, int code)
{
  int c = -1;
  return dxfstream::parseGroupCode(p, size_t(end - p), c) && c == code;
}

// The beginning of the first line at or after from (and before limit)
// that is a group 0 with its type: a line of code 0 followed by one that is
// no group code, which only a group's value can be.
size_t objectStart(const char* data, size_t size, size_t from, size_t limit)
{
  const char* end = data + size;
  const char* p = data + from;
  if (from > 0 && data[from - 1] != '\n')
    p = lineEnd(p, end) + 1;
  while (p < data + limit)
  {
    const char* e1 = lineEnd(p, end);
    if (e1 >= end)
      break;
    if (isCodeLine(p, e1, 0))
    {
      const char* e2 = lineEnd(e1 + 1, end);
      int code = 0;
      if (e2 < end && e2 > e1 + 1 && !dxfstream::parseGroupCode(e1 + 1, size_t(e2 - e1 - 1), code))
        return size_t(p - data);
    }
    p = e1 + 1;
  }
  return size;
}
} // namespace

struct Reader::Crew
{
  Crew(std::vector<Share>& shares, const BlockMap& blocks) : shares(shares), blocks(blocks) {}
  // Starts the workers; false when one could not start (the others are
  // then finished).
  bool start(const Reader& main, OdUInt64 offset);
  void work(unsigned w);
  // Reads part k with the reader, then marks it done.
  void readPart(Reader& reader, size_t k);
  // The main reader reads a part that no worker has begun, while the part
  // it places next is not done (the workers are then what the reading
  // waits for); false when none is left.
  bool readAhead();
  bool isDone(const Share& share);
  void waitFor(const Share& share);
  // Until each worker has taken its share of the handle table's pages.
  void waitForTable();
  void finish();
  // Hands back the pages of the file's bytes the main reader has placed
  // and no one has handed back yet: at least kReleaseStep of them, or all
  // (each call interrupts every core that runs one of the threads, to drop
  // the pages from its address cache).
  void releasePlaced(bool all = false);
  bool worthReleasing() const { return placedTo.load() >= releasedTo.load() + kReleaseStep; }
  enum : size_t { kReleaseStep = 2 << 20 };
  void placed(OdUInt64 end);
  // The first worker out of parts hands them back until the end.
  void keepReleasing();

  std::vector<Share>& shares;
  const BlockMap& blocks;
  std::mutex handleLock;
  std::vector<std::unique_ptr<Reader>> workers;
  std::unique_ptr<Reader> ownReader; // the main reader's, for readAhead
  size_t heapPerWorker = 0; // (taken before the parts are read: reading the last moves its end)
  std::atomic<size_t> nextShare{0};
  const char* data = nullptr;
  std::atomic<size_t> placedTo{0}, releasedTo{0}; // bytes of the file
  std::atomic<bool> releasing{false};
  std::mutex placedLock;
  std::condition_variable placedSignal;
  std::atomic<bool> stop{false};
  OdDbHandleMap* table = nullptr;
  bool allStarted = false; // (under doneLock)
  size_t populated = 0; // workers that took their share of the table's pages (under doneLock)
  std::mutex doneLock;
  std::condition_variable doneSignal;
  std::vector<std::thread> running;
};

bool Reader::Crew::start(const Reader& main, OdUInt64 offset)
{
  // the workers take the parts in turn
  const unsigned threads = unsigned(std::min<size_t>(main.m_workers, shares.size()));
  for (unsigned k = 0; k < threads; ++k)
    workers.emplace_back(new Reader(main, offset, &handleLock));
  // the heap the worker's entities take (about three times their bytes in
  // the file), with room for a worker that takes more parts than others
  const OdUInt64 section = shares.empty() ? 0 : shares.back().end - shares.front().begin;
  heapPerWorker = size_t(section * 4 / std::max<size_t>(1, workers.size()));
  ownReader.reset(new Reader(main, offset, &handleLock));
  bool started = true;
  try
  {
    for (unsigned k = 0; k < threads; ++k)
      running.emplace_back([this, k] { work(k); });
  }
  catch (const std::exception&)
  {
    started = false;
  }
  {
    std::lock_guard<std::mutex> lock(doneLock);
    allStarted = true;
  }
  doneSignal.notify_all();
  if (!started)
    finish();
  return started;
}

void Reader::Crew::work(unsigned w)
{
  // Starting a thread and growing a heap change the address space, which
  // waits while pages are taken: the pages once all have started, before
  // the heaps grow.
  {
    std::unique_lock<std::mutex> lock(doneLock);
    doneSignal.wait(lock, [this] { return allStarted; });
  }
  table->populate(w, workers.size());
  {
    std::lock_guard<std::mutex> lock(doneLock);
    ++populated;
  }
  doneSignal.notify_all();
  reserveThreadHeap(heapPerWorker);
  for (;;)
  {
    // (the workers do it between parts: the main reader is the one that
    // all of them wait for)
    releasePlaced();
    const size_t k = nextShare.fetch_add(1);
    if (k >= shares.size() || stop.load())
    {
      if (!releasing.exchange(true))
        keepReleasing();
      return;
    }
    readPart(*workers[w], k);
  }
}

void Reader::Crew::readPart(Reader& reader, size_t k)
{
  Share& share = shares[k];
  try
  {
    reader.m_in.restartAt(share.begin, 0);
    reader.readShare(share, blocks, stop);
  }
  catch (...)
  {
    share.ok = false;
  }
  {
    std::lock_guard<std::mutex> lock(doneLock);
    share.done = true;
  }
  doneSignal.notify_all();
}

bool Reader::Crew::readAhead()
{
  const size_t k = nextShare.fetch_add(1);
  if (k >= shares.size() || stop.load())
    return false;
  readPart(*ownReader, k);
  return true;
}

void Reader::Crew::waitForTable()
{
  std::unique_lock<std::mutex> lock(doneLock);
  doneSignal.wait(lock, [this] { return populated == workers.size(); });
}

bool Reader::Crew::isDone(const Share& share)
{
  std::lock_guard<std::mutex> lock(doneLock);
  return share.done;
}

void Reader::Crew::waitFor(const Share& share)
{
  std::unique_lock<std::mutex> lock(doneLock);
  doneSignal.wait(lock, [&share] { return share.done; });
}

void Reader::Crew::releasePlaced(bool all)
{
  size_t from = releasedTo.load();
  const size_t to = placedTo.load();
  if (to > from && (all || to - from >= kReleaseStep) && releasedTo.compare_exchange_strong(from, to))
    releaseReadBytes(data, from, to);
}

void Reader::Crew::placed(OdUInt64 end)
{
  {
    std::lock_guard<std::mutex> lock(placedLock);
    placedTo.store(size_t(end));
  }
  placedSignal.notify_one();
}

void Reader::Crew::keepReleasing()
{
  std::unique_lock<std::mutex> lock(placedLock);
  while (!stop.load())
  {
    placedSignal.wait(lock, [this] { return stop.load() || worthReleasing(); });
    lock.unlock();
    releasePlaced();
    lock.lock();
  }
}

void Reader::Crew::finish()
{
  {
    std::lock_guard<std::mutex> lock(placedLock);
    stop = true;
  }
  placedSignal.notify_all();
  for (std::thread& t : running)
    t.join();
  running.clear();
}

Reader::Reader(const Reader& main, OdUInt64 offset, std::mutex* pHandleLock)
  : m_pDb(main.m_pDb), m_pAudit(nullptr),
    m_pIn(new OdDxfGroupReader(main.m_pWhole->data(), main.m_pWhole->size(), main.m_fileName)), m_in(*m_pIn),
    m_state(main.m_state), m_pWhole(main.m_pWhole), m_workers(1)
{
  m_fileName = main.m_fileName;
  m_in.codec() = main.m_in.codec();
  m_in.restartAt(offset, 0);
  m_in.setBadValueHandler([this](const OdString& message, const OdString& repair) { badValue(message, repair); });
  m_filer = OdRxObjectImpl<OdDxfFileFiler>::createObject();
  m_filer->setDatabase(m_pDb);
  m_filer->setVersion(m_state.version);
  m_filer->setHandleLock(pHandleLock);
  m_groups.resize(64);
  m_r12 = main.m_r12;
  m_sawVersion = main.m_sawVersion;
  m_versionNumber = main.m_versionNumber;
  m_unversioned = main.m_unversioned;
  m_pOwnReals = main.m_pOwnReals;
  m_seed = main.m_seed;
  m_classesSection = main.m_classesSection;
  m_layers = main.m_layers;
  m_linetypes = main.m_linetypes;
  m_styles = main.m_styles;
  m_namesBuilt = true;
  m_modelSpace = main.m_modelSpace;
  m_paperSpace = main.m_paperSpace;
  m_worker = true;
}

void Reader::readEntitiesShared()
{
  OdUInt64 start = 0, startLines = 0;
  m_in.nextPlace(start, startLines);
  if (!worthSharing(start))
    return;
  OdDbBlockTablePtr bt = OdDbBlockTable::cast(m_pDb->getBlockTableId().openObject(OdDb::kForRead));
  if (bt.isNull())
    return;
  std::vector<Share> shares;
  if (!planShares(start, shares))
    return;
  // what the workers look up and do not change
  classMap();
  if (!m_namesBuilt)
    buildNameMaps();
  const BlockMap blocks = knownBlocks(bt);
  bt.release();

  Crew crew(shares, blocks);
  crew.table = &m_pDb->impl()->m_byHandle;
  crew.data = m_pWhole->data();
  crew.placedTo = crew.releasedTo = size_t(shares.front().begin);
  if (!crew.start(*this, start))
    return;
  // (the pages of the handle table that placing fills, taken by the
  // workers before their first parts)
  crew.waitForTable();
  OdUInt64 lines = startLines;
  OdUInt64 resume = 0;
  try
  {
    resume = placeShares(crew, lines);
  }
  catch (...)
  {
    crew.finish();
    throw;
  }
  crew.finish();
  m_in.restartAt(resume, lines);
}

// The parts reach to the end of the file: the part in which the section
// ends stops at its ENDSEC, and the main reader leaves those after it.
bool Reader::worthSharing(OdUInt64 start) const
{
  const size_t size = m_pWhole->size();
  if (start >= size)
    return false;
  OdDxfGroup first;
  // (no entity)
  return !(size - start < 2 * m_workers || !m_in.peek(first) || (first.code() == 0 && first.getString() == L"ENDSEC"));
}

// The parts, more than workers (the main reader adds the entities of one
// while the workers read the next): guessed offsets moved on to a type.
bool Reader::planShares(OdUInt64 start, std::vector<Share>& shares) const
{
  const char* data = m_pWhole->data();
  const size_t size = m_pWhole->size();
  const size_t end = size;
  const size_t count = std::min<size_t>(m_workers * kSharesPerWorker, std::max<size_t>(2, (end - start) / kMinShare));
  OdUInt64 at = start;
  // (a quarter part first: the main reader, which places the parts in
  // order, waits for it alone)
  for (size_t k = 0; k <= count; ++k)
  {
    const size_t guess = k == 0 ? size_t(start + (end - start) / count / 4) : size_t(start + (end - start) * k / count);
    const size_t next = k == count ? end : objectStart(data, size, guess, end);
    if (next <= at || next > end)
      continue;
    Share share;
    share.begin = at;
    share.end = next;
    shares.push_back(std::move(share));
    at = next;
  }
  return shares.size() >= 2 && shares.back().end == end;
}

// The blocks by handle, and the layout blocks (as ownerOfObject and
// layoutBlock see the records).
Reader::BlockMap Reader::knownBlocks(OdDbBlockTable* pTable)
{
  BlockMap blocks;
  for (const OdDbObjectId& id : pTable->recordIds())
  {
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead));
    if (rec.isNull())
      continue;
    blocks.emplace(id.getHandle().value(), id);
    const OdString n = rec->getName();
    if (m_modelSpace.isNull() && n.iCompare(L"*Model_Space") == 0)
      m_modelSpace = id;
    if (m_paperSpace.isNull() && n.iCompare(L"*Paper_Space") == 0)
      m_paperSpace = id;
  }
  return blocks;
}

// In the file's order: the entities of a part read right, up to the first
// that is not, which the main reader then reads from its beginning.
OdUInt64 Reader::placeShares(Crew& crew, OdUInt64& lines)
{
  OdUInt64 resume = m_pWhole->size();
  for (Share& share : crew.shares)
  {
    while (!crew.isDone(share) && crew.readAhead())
    {
    }
    crew.waitFor(share);
    if (!share.ok)
    {
      resume = share.begin;
      break;
    }
    placeShare(share, crew.handleLock, lines);
    lines += share.lines;
    std::vector<Made>().swap(share.made);
    std::vector<Left>().swap(share.left);
    // (the main reader goes on after the part: its bytes are done with)
    crew.placed(share.end);
    progress(share.end);
    if (share.sectionEnd)
    {
      resume = share.end;
      break;
    }
  }
  crew.releasePlaced(true);
  return resume;
}

void Reader::placeShare(Share& share, std::mutex& handleLock, OdUInt64 lines)
{
  // (adding changes the handle table the workers look ids up in: under
  // their lock, taken for a few entities at a time)
  std::unique_lock<std::mutex> handles(handleLock);
  OdDbDatabaseImpl* impl = m_pDb->impl();
  impl->m_stubs.adopt(std::move(share.stubRoom));
  handles.unlock();
  bool quiet = impl->addsQuietly();
  m_quietBlock = nullptr;
  for (size_t i = 0; i < share.made.size(); ++i)
  {
    if (i % kPlacedPerLock == 0)
    {
      if (handles.owns_lock())
        handles.unlock();
      handles.lock();
    }
    // (the workers' objects are in other cores' caches)
    if (i + 8 < share.made.size())
      if (const OdDbObject* ahead = share.made[i + 8].object.get())
      {
        __builtin_prefetch(ahead, 1);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64, 1);
      }
    Made& made = share.made[i];
    made.typePos += lines;
    if (made.left < 0)
    {
      if (!quiet || !placeMadeQuietly(made))
        placeMade(made);
      continue;
    }
    Left& left = share.left[size_t(made.left)];
    left.type.setPosition(left.type.position() + lines);
    for (OdDxfGroup& g : left.groups)
      g.setPosition(g.position() + lines);
    placeLeft(left);
    // (reading an entity may have changed what the quiet paths ask for)
    quiet = impl->addsQuietly();
    m_quietBlock = nullptr;
  }
  if (handles.owns_lock())
    handles.unlock();
}

void Reader::readShare(Share& share, const BlockMap& blocks, const std::atomic<bool>& stop)
{
  share.ok = false;
  share.made.reserve(size_t((share.end - share.begin) / 150));
  // (the group 0 that ends an object's groups is the next one's type, taken already)
  bool taken = false;
  for (;;)
  {
    OdUInt64 at = 0, lines = 0;
    if (taken)
      m_in.lastPlace(at, lines);
    else
      m_in.nextPlace(at, lines);
    if (at >= share.end)
    {
      share.lines = lines;
      share.ok = at == share.end;
      share.stubRoom = OdDbStubStore::Room(share.made.size());
      return;
    }
    if ((!taken && !next(m_g)) || stop.load(std::memory_order_relaxed))
      return;
    taken = false;
    if (m_g.code() != 0)
      continue;
    const OdString& type = m_g.getString();
    // (the lengths first: these ends are rare among the entities)
    if (type.getLength() == 6 && type == L"ENDSEC")
    {
      share.end = at;
      share.lines = lines;
      share.sectionEnd = share.ok = true;
      share.stubRoom = OdDbStubStore::Room(share.made.size());
      return;
    }
    if (type.getLength() == 3 && type == L"EOF")
      return;
    m_typePos = m_g.position();
    const bool more = readObjectGroupsKeepingNext();
    Made made;
    made.typePos = m_typePos;
    if (!makeShared(type, blocks, made))
    {
      made = Made();
      made.typePos = m_typePos;
      made.left = OdInt32(share.left.size());
      share.left.push_back(Left{m_g, std::vector<OdDxfGroup>(m_groups.begin(), m_groups.begin() + long(m_count))});
    }
    share.made.push_back(std::move(made));
    if (more)
    {
      std::swap(m_g, m_groups[m_count]);
      taken = true;
    }
  }
}

// Makes the entity of the groups; false for one left to the main reader.
bool Reader::makeShared(const OdString& type, const BlockMap& blocks, Made& made)
{
  const OdChar first = type.isEmpty() ? OdChar(0) : type.c_str()[0];
  if ((first == L'V' && type == L"VERTEX") || (first == L'A' && type == L"ATTRIB") || (first == L'S' && type == L"SEQEND"))
    return false;
  if (!hasMarkers())
    return false;
  if (outOfRange(type, nullptr))
    return false; // a repair: the main reader's
  OdRxClass* cls = chooseClass(type, true);
  if (!cls)
    return false;
  const Traits& classTraits = traitsOf(cls);
  if (classTraits.proxyEntity || classTraits.proxyObject)
    return false;
  OdDbObjectId owner;
  if (!sharedOwner(blocks, owner))
    return false;
  made.handle = handleOfObject(false, made.badHandle);
  OdDbObjectPtr p = makeObject(type, true, cls);
  p->setOwnerId(owner);
  const Traits& traits = traitsOf(p->isA());
  if (traits.proxyEntity || traits.proxyObject)
    return false;
  {
    const FindingLayers finding(*this);
    if (!fileInto(p, true))
      return false;
  }
  made.traits = &traits;
  made.resolved = resolveNames(static_cast<OdDbEntity*>(p.get()));
  made.follows = followsOfGroups();
  made.owner = owner;
  made.object = std::move(p);
  return true;
}

// The owner, as ownerOfObject finds it, from the blocks known; false when
// the worker cannot tell it.
bool Reader::sharedOwner(const BlockMap& blocks, OdDbObjectId& owner) const
{
  if (const OdUInt64 h = ownerHandleOfGroups())
  {
    const auto it = blocks.find(h);
    if (it == blocks.end())
      return false;
    owner = it->second;
    return true;
  }
  owner = paperOfGroups() ? m_paperSpace : m_modelSpace;
  return !owner.isNull();
}

// As readEntity goes on after making an entity of the section.
void Reader::placeMade(Made& made)
{
  closeParent();
  m_typePos = made.typePos;
  OdDbEntity* ent = static_cast<OdDbEntity*>(made.object.get());
  const OdDbObjectId id = add(ent, made.owner, made.handle, made.badHandle);
  if (!made.resolved)
    m_unresolved.push_back(id);
  if (OdDbBlockTableRecord* rec = openBlock(made.owner))
    rec->appendOdDbEntity(ent);
  expectFollowers(id, made.traits->parentKind, made.follows, false);
  made.object.release();
}

bool Reader::placeMadeQuietly(Made& made)
{
  closeParent();
  m_typePos = made.typePos;
  OdDbBlockTableRecord* rec = openBlock(made.owner);
  if (!rec)
    return false;
  if (rec != m_quietBlock)
  {
    if (!OdDbBlockEntityList::linksQuietly(rec))
      return false;
    m_quietBlock = rec;
  }
  OdDbDatabaseImpl* impl = m_pDb->impl();
  if (made.handle >= kOdDbHandleCeiling)
    return false; // (renumbered on the ordinary path)
  OdDbStub* stub = impl->appendQuietly(made.object.get(), made.owner, made.handle);
  if (!stub)
    return false;
  const OdDbObjectId id(stub);
  if (!made.resolved)
    m_unresolved.push_back(id);
  OdDbBlockEntityList::linkQuietly(rec, impl, id);
  expectFollowers(id, made.traits->parentKind, made.follows, false);
  // (the database holds the reference the entity was made with)
  OdDbObjectImpl::close(made.object.detach());
  return true;
}

void Reader::placeLeft(Left& left)
{
  m_g = std::move(left.type);
  m_typePos = m_g.position();
  if (m_groups.size() < left.groups.size())
    m_groups.resize(left.groups.size());
  m_count = left.groups.size();
  std::move(left.groups.begin(), left.groups.end(), m_groups.begin());
  readEntity(OdDbObjectId());
}
} // namespace dxfread
