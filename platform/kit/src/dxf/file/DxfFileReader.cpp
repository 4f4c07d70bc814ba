// The DXF reader: sections, tables, blocks, entities and objects into a
// database, with proxies for the classes the kit does not model and, with
// audit information, the repairs of a recovery.
#include "DxfFileFiler.h"
#include "DxfFileState.h"

#include "db/core/DbDatabaseImpl.h"
#include "db/entities/DbEntityFileNames.h"

#include <kit/DbDimension.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbPolygonMesh.h>
#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbAuditInfo.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/DbMInsertBlock.h>
#include <kit/DbMText.h>
#include <kit/DbMemoryFiler.h>
#include <kit/DbProxyEntity.h>
#include <kit/DbProxyObject.h>
#include <kit/DbText.h>
#include <kit/DxfGroupReader.h>
#include <kit/OdError.h>
#include <kit/RxDictionary.h>
#include <kit/RxSystemServices.h>

#include "dxf/stream/DxfStreamRules.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <memory>
#include <mutex>
#include <thread>
#include <typeinfo>
#include <unordered_map>

#if defined(__unix__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
std::wstring upper(const OdString& s)
{
  std::wstring u(s.c_str());
  for (wchar_t& c : u)
    c = wchar_t(std::towupper(wint_t(c)));
  return u;
}

struct ClassEntry
{
  OdRxClass* single = nullptr;
  std::vector<OdRxClass*> candidates;
};

// The drawing classes by DXF type name and by class name.
struct ClassMap
{
  std::unordered_map<std::wstring, ClassEntry> byDxf;
  std::unordered_map<std::wstring, OdRxClass*> byName;

  ClassMap()
  {
    OdRxDictionaryPtr dict = odrxClassDictionary();
    for (OdRxDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next())
    {
      OdRxClass* cls = static_cast<OdRxClass*>(it->object().get());
      if (!cls || !cls->isDerivedFrom(OdDbObject::desc()) || !cls->constructor())
        continue;
      byName[cls->name().c_str()] = cls;
      const OdString dxf = cls->dxfName();
      if (dxf.isEmpty() || cls->isDerivedFrom(OdDbSymbolTable::desc()) || cls == OdDbProxyEntity::desc() ||
          cls == OdDbProxyObject::desc())
        continue;
      ClassEntry& e = byDxf[dxf.c_str()];
      e.candidates.push_back(cls);
      e.single = e.candidates.size() == 1 ? cls : nullptr;
    }
  }
};

// Made again when classes were registered since.
const ClassMap& classMap()
{
  static std::unique_ptr<ClassMap> map;
  static OdUInt32 known = 0;
  if (!odIsInitialized())
    odInitialize(nullptr); // the drawing classes register when the kit starts
  const OdUInt32 now = odrxClassDictionary()->numEntries();
  if (!map || now != known)
  {
    map.reset(new ClassMap);
    known = now;
  }
  return *map;
}

struct TableKind
{
  const OdChar* name;
  const OdChar* className;
};
const TableKind kTables[] = {{L"VPORT", L"AcDbViewportTable"},   {L"LTYPE", L"AcDbLinetypeTable"},
                             {L"LAYER", L"AcDbLayerTable"},      {L"STYLE", L"AcDbTextStyleTable"},
                             {L"VIEW", L"AcDbViewTable"},        {L"UCS", L"AcDbUCSTable"},
                             {L"APPID", L"AcDbRegAppTable"},     {L"DIMSTYLE", L"AcDbDimStyleTable"},
                             {L"BLOCK_RECORD", L"AcDbBlockTable"}};

OdResBufPtr rbOf(OdDbDatabase* pDb, const OdDxfGroup* g, int count)
{
  const int code = g->code();
  const OdDxfCode::Type type = OdDxfCode::_getType(code);
  if (count > 1)
  {
    if (count == 2)
      return OdResBuf::newRb(code, OdGePoint2d(g[0].getDouble(), g[1].getDouble()));
    return OdResBuf::newRb(code, OdGePoint3d(g[0].getDouble(), g[1].getDouble(), g[2].getDouble()));
  }
  OdResBufPtr rb = OdResBuf::newRb(code);
  switch (g->storage())
  {
  case OdDxfGroup::kText:
    if (OdDxfCode::isObjectIdType(type))
    {
      OdUInt64 h = 0;
      rb->setObjectId(g->getHandle(h) && h ? static_cast<OdDbStub*>(pDb->getOdDbObjectId(OdDbHandle(h), true))
                                           : nullptr);
    }
    else
      rb->setString(g->getString());
    break;
  case OdDxfGroup::kReal:
    if (type == OdDxfCode::Point)
      rb->setPoint3d(OdGePoint3d(g->getDouble(), 0.0, 0.0));
    else
      rb->setDouble(g->getDouble());
    break;
  case OdDxfGroup::kInteger:
    switch (type)
    {
    case OdDxfCode::Bool: rb->setBool(g->getInt64() != 0); break;
    case OdDxfCode::Integer8: rb->setInt8(g->getInt8()); break;
    case OdDxfCode::Integer32: rb->setInt32(g->getInt32()); break;
    case OdDxfCode::Integer64: rb->setInt64(g->getInt64()); break;
    default: rb->setInt16(g->getInt16()); break;
    }
    break;
  case OdDxfGroup::kBinary: rb->setBinaryChunk(g->getBinaryChunk()); break;
  default: break;
  }
  return rb;
}

bool isPointStart(int code)
{
  return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 || (code >= 1010 && code <= 1013);
}

// How the reader shares out the ENTITIES section: workers (1: none; 0:
// one for each core, at most 8) and the smallest file that is shared out.
// The environment may set both (OMBREL_DXF_READ_WORKERS,
// OMBREL_DXF_PARALLEL_MIN in bytes), for tests and measurements.
struct Sharing
{
  unsigned workers = 0;
  OdUInt64 minFile = 1 << 20;
};

// The bytes of a file, held whole.
class WholeFile
{
public:
  bool allocate(size_t size)
  {
    m_data.reset(new (std::nothrow) char[size]);
    m_size = m_data ? size : 0;
    return m_data != nullptr;
  }
  void clear()
  {
    m_data.reset();
    m_size = 0;
  }
  char* data() { return m_data.get(); }
  const char* data() const { return m_data.get(); }
  size_t size() const { return m_size; }

private:
  std::unique_ptr<char[]> m_data;
  size_t m_size = 0;
};

Sharing sharing()
{
  Sharing s;
  if (const char* w = std::getenv("OMBREL_DXF_READ_WORKERS"))
    s.workers = unsigned(std::strtoul(w, nullptr, 10));
  if (const char* m = std::getenv("OMBREL_DXF_PARALLEL_MIN"))
    s.minFile = std::strtoull(m, nullptr, 10);
  if (s.workers == 0)
    s.workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  return s;
}

class Reader
{
public:
  // pWhole: the stream's bytes from its position on, read whole (the
  // ENTITIES section may then be read by several workers).
  Reader(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDbAuditInfo* pAudit, const WholeFile* pWhole, unsigned workers)
    : m_pDb(pDb), m_pAudit(pAudit),
      m_pIn(pWhole ? new OdDxfGroupReader(pWhole->data(), pWhole->size(), pStream->fileName())
                   : new OdDxfGroupReader(pStream)),
      m_in(*m_pIn), m_state(odDxfFileState(pDb)), m_pWhole(pWhole), m_workers(workers)
  {
    m_fileName = pStream->fileName();
    m_filer = OdRxObjectImpl<OdDxfFileFiler>::createObject();
    m_filer->setDatabase(pDb);
    m_groups.resize(64);
    // about one object for every 160 bytes of a file
    const OdUInt64 length = pStream->length();
    const OdUInt64 at = pStream->tell();
    if (length > at)
      pDb->impl()->m_byHandle.reserve(size_t((length - at) / 160));
  }

  void run();

private:
  // --- the ENTITIES section shared out ---
  // A worker: reads the entities of the bytes from offset on, with what
  // the main reader knows of the drawing so far.
  Reader(const Reader& main, OdUInt64 offset, std::mutex* pHandleLock);
  struct Traits;
  // An entity a worker made (null object: one left to the main reader, its
  // groups kept).
  struct Made
  {
    OdDbObjectPtr object;
    const Traits* traits = nullptr; // (the worker's, of the object's class)
    OdDbObjectId owner;
    OdUInt64 handle = 0;
    OdUInt64 typePos = 0;
    OdInt32 left = -1; // index of the groups of an entity left
    bool badHandle = false, resolved = false, follows = false;
  };
  struct Left
  {
    OdDxfGroup type;
    std::vector<OdDxfGroup> groups;
  };
  struct Share
  {
    OdUInt64 begin = 0, end = 0; // bytes
    std::vector<Made> made;
    std::vector<Left> left;
    OdUInt64 lines = 0; // lines read, up to end
    bool ok = false;
    bool sectionEnd = false; // (end is then that of the section's ENDSEC)
    bool done = false; // (under the lock of the parts done)
  };
  enum { kSharesPerWorker = 4, kMinShare = 64 * 1024, kPlacedPerLock = 32 };
  using BlockMap = std::unordered_map<OdUInt64, OdDbObjectId>;
  // Reads the section, or the beginning of it, with workers; leaves the
  // main reader where the rest is to be read.
  void readEntitiesShared();
  void readShare(Share& share, const BlockMap& blocks, const std::atomic<bool>& stop);
  bool makeShared(const OdString& type, const BlockMap& blocks, Made& made);
  void placeMade(Made& made);
  void placeLeft(Left& left);
  // --- groups ---
  bool next(OdDxfGroup& g) { return m_in.next(g); }
  void readObjectGroups();
  [[noreturn]] void fail(OdResult code, const OdString& message, OdUInt64 position) const;
  OdString where(OdUInt64 position) const { return m_in.location(position); }
  void needsRecovery(const OdString& message, OdUInt64 position) const
  {
    if (!m_pAudit)
      fail(eDwgNeedsRecovery, message + L"; the file needs recovery", position);
  }
  void report(const OdString& what, const OdString& value, const OdString& fix)
  {
    if (!m_pAudit)
      return;
    m_pAudit->errorsFound(1);
    m_pAudit->errorsFixed(1);
    m_pAudit->printError(what, value, L"", fix);
  }

  // --- sections ---
  void readHeader();
  void readClasses();
  void readTables();
  void readTable();
  void readBlocks();
  void readEntities();
  void readObjects();
  void readRaw(const OdString& name);

  // --- objects ---
  OdUInt64 handleOfObject(bool dimStyle, bool& bad) const;
  OdDbObjectId ownerOfObject() const;
  OdRxClass* chooseClass(const OdString& type, bool entity) const;
  struct SingleClass
  {
    OdString type;
    bool entity;
    OdRxClass* cls;
  };
  mutable std::vector<SingleClass> m_singleClasses;
  // The value of the object's group 70 (0 without one).
  OdInt64 flagsOfGroups() const;
  // Reads each object of the section up to its ENDSEC (or an EOF, left for
  // the caller): its groups, then readOne(its type).
  template <class ReadOne>
  void eachObjectOfSection(ReadOne readOne);
  OdRxClass* dimensionClass() const;
  OdDbObjectPtr makeObject(const OdString& type, bool entity, OdRxClass* cls);
  // Reads the object's fields from the groups (a proxy when its class cannot).
  OdDbObjectPtr fileIn(const OdString& type, bool entity, OdRxClass* cls, const OdDbObjectId& ownerHint);
  bool fileInto(OdDbObject* pObject, bool entity);
  const OdDxfFileFiler::Shape& shapeOf(OdRxClass* cls);
  // What the reader asks of a class, found once per class.
  struct Traits
  {
    bool proxyEntity = false, proxyObject = false, dimStyle = false, text = false, mtext = false;
    bool blockReference = false;
    int parentKind = 0; // Parent::Kind of what follows an entity of the class
  };
  const Traits& traitsOf(OdRxClass* cls);
  std::unordered_map<OdRxClass*, Traits> m_traits; // (its entries stay where they are)
  OdRxClass* m_lastTraitsClass = nullptr;
  const Traits* m_lastTraits = nullptr;
  OdDbObjectId add(OdDbObject* pObject, const OdDbObjectId& ownerId, OdUInt64 handle, bool badHandle);

  // --- entities ---
  void readEntity(const OdDbObjectId& blockId);
  // What follows the entity: its vertices, attributes and sequence end.
  void expectFollowers(const OdDbObjectId& id, int parentKind, bool follows, bool polyline);
  void closeParent();
  OdDbBlockTableRecord* openBlock(const OdDbObjectId& id);
  void dropMarker(const OdDbObjectId& made, const OdDbObjectId& read);
  OdDbObjectId layoutBlock(bool paper);
  OdDbObjectId blockTable();
  bool resolveNames(OdDbEntity* pEntity)
  {
    const bool records = resolveRecordNames(pEntity);
    return resolveStyleName(pEntity, traitsOf(pEntity->isA())) && records;
  }
  // The layer and line type; the text style.
  bool resolveRecordNames(OdDbEntity* pEntity);
  bool resolveStyleName(OdDbEntity* pEntity, const Traits& traits);
  struct NameEntry
  {
    OdDbObjectId id;
    OdString name; // the record's
  };
  using NameMap = std::unordered_map<std::wstring, NameEntry>;
  // The names last looked up as they were written, most entities name a few.
  struct RecentNames
  {
    std::vector<std::pair<OdString, const NameEntry*>> names;
    size_t next = 0;
  } m_recentLayers, m_recentLinetypes, m_recentStyles;
  static const NameEntry* lookUp(const NameMap& map, RecentNames& recent, const OdString& name);
  std::vector<OdDbObjectId> m_unresolved;
  void buildNameMaps();

  void finish();
  void repairLayouts();

  OdDbDatabase* m_pDb;
  OdDbAuditInfo* m_pAudit;
  std::unique_ptr<OdDxfGroupReader> m_pIn;
  OdDxfGroupReader& m_in;
  OdDxfFileState& m_state;
  const WholeFile* m_pWhole = nullptr;
  unsigned m_workers = 1;
  OdString m_fileName;
  OdDxfFileFilerPtr m_filer;
  std::vector<OdDxfGroup> m_groups;
  size_t m_count = 0;
  OdDxfGroup m_g;
  OdString m_type;
  OdUInt64 m_typePos = 0;
  bool m_r12 = false;
  bool m_sawVersion = false;
  int m_versionNumber = 1032;
  OdUInt64 m_seed = 0;
  bool m_sawNod = false;
  int m_sections = 0;
  OdDbObjectId m_tables[9];

  std::unordered_map<std::wstring, std::wstring> m_classesSection; // DXF name -> class name
  std::vector<std::pair<OdRxClass*, OdDxfFileFiler::Shape>> m_shapes;

  NameMap m_layers, m_linetypes, m_styles;
  bool m_namesBuilt = false;
  std::vector<OdDbObjectId> m_inserts;
  std::unordered_map<OdDbStub*, OdDbBlockTableRecordPtr> m_openBlocks;
  OdDbStub* m_lastBlockId = nullptr; // the block last asked for (most entities go to one)
  OdDbBlockTableRecord* m_lastBlock = nullptr;
  OdDbObjectId m_modelSpace, m_paperSpace;
  int m_unnamed = 0;

  struct Parent
  {
    enum Kind { kNone, kPoly2d, kPoly3d, kMesh, kInsert, kProxy } kind = kNone;
    OdDbObjectId id;
    std::vector<OdDbObjectId> children;
    OdDbObjectId seqend;
  } m_parent;
};

void Reader::fail(OdResult code, const OdString& message, OdUInt64 position) const
{
  OdString text = where(position);
  text += L": ";
  text += message;
  throw OdError(text, code);
}

void Reader::readObjectGroups()
{
  m_count = 0;
  for (;;)
  {
    if (m_count == m_groups.size())
      m_groups.resize(m_groups.size() * 2);
    OdDxfGroup& g = m_groups[m_count];
    if (!next(g))
      return;
    if (g.code() == 0)
    {
      m_in.pushBack();
      return;
    }
    ++m_count;
  }
}

void Reader::run()
{
  bool done = false;
  try
  {
    while (!done && next(m_g))
    {
      if (m_g.code() != 0)
        continue; // stray groups between sections
      if (m_g.isEof())
        break;
      const OdString what = m_g.storage() == OdDxfGroup::kText ? m_g.getString() : OdString();
      if (what != L"SECTION")
      {
        needsRecovery(OdString(L"unexpected \"") + what + L"\" outside a section", m_g.position());
        continue;
      }
      if (!next(m_g))
        break;
      if (m_g.code() != 2 || m_g.storage() != OdDxfGroup::kText)
        fail(eInvalidDxfSectionName, L"a section without a name", m_g.position());
      const OdString name = m_g.getString();
      ++m_sections;
      if (name != L"HEADER" && !m_sawVersion)
      {
        // a file without its version is a release 12 file
        m_sawVersion = true;
        m_r12 = true;
        m_versionNumber = 1009;
        m_state.version = OdDb::vAC09;
        m_filer->setVersion(m_state.version);
      }
      if (name == L"HEADER")
        readHeader();
      else if (name == L"CLASSES")
        readClasses();
      else if (name == L"TABLES")
        readTables();
      else if (name == L"BLOCKS")
        readBlocks();
      else if (name == L"ENTITIES")
        readEntities();
      else if (name == L"OBJECTS")
        readObjects();
      else
        readRaw(name);
    }
  }
  catch (const OdError& e)
  {
    // a file cut short keeps what was read before when recovering
    // (a file that has no section before the damage is no drawing)
    if (!m_pAudit || m_sections == 0 || (e.code() != eEndOfFile && e.code() != eBadDxfFile && e.code() != eInvalidGroupCode))
      throw;
    closeParent();
    report(L"File", e.description(), L"read up to the damage");
  }
  if (m_pAudit && m_in.atEof() && m_in.hasTrailingData())
    report(L"File", where(m_in.stopPosition()) + L": data after 0 EOF", L"ignored");
  finish();
}

// --- HEADER ---

void Reader::readHeader()
{
  OdDbHeaderGroups groups;
  groups.reserve(512);
  OdString var;
  bool lastSavedBy = false;
  std::vector<OdDxfGroup> pending;
  while (next(m_g))
  {
    if (m_g.code() == 0)
    {
      if (m_g.storage() == OdDxfGroup::kText && m_g.getString() == L"ENDSEC")
        break;
      m_in.pushBack();
      break;
    }
    if (m_g.code() == 9)
    {
      var = m_g.getString();
      // the drawing's summary holds the last saver, not the header
      lastSavedBy = var.iCompare(L"$LASTSAVEDBY") == 0;
      if (!lastSavedBy)
        groups.push_back(OdDbHeaderGroup{9, OdResBuf::newRb(9, var)});
      continue;
    }
    const int code = m_g.code();
    if (lastSavedBy)
    {
      if (code == 1 && m_g.storage() == OdDxfGroup::kText)
        m_pDb->impl()->m_lastSavedBy = m_g.getString();
      continue;
    }
    if (isPointStart(code) && m_g.storage() == OdDxfGroup::kReal)
    {
      OdDxfGroup p[3];
      p[0] = m_g;
      int n = 1;
      OdDxfGroup peek;
      while (n < 3 && m_in.peek(peek) && peek.code() == code + 10 * n && peek.storage() == OdDxfGroup::kReal)
      {
        next(p[n]);
        ++n;
      }
      if (n == 2 && !odDbHeaderVarFind(var))
        m_state.header2d.insert(upper(var));
      groups.push_back(OdDbHeaderGroup{code, rbOf(m_pDb, p, n == 1 ? 3 : n)});
      if (n == 1)
        groups.back().value = OdResBuf::newRb(code, OdGePoint3d(p[0].getDouble(), 0.0, 0.0));
      continue;
    }
    if (var.iCompare(L"$ACADVER") == 0 && code == 1)
    {
      m_sawVersion = true;
      m_versionNumber = OdDxfTextCodec::versionNumber(m_g.getString());
      m_state.version = odDxfVersionOf(m_g.getString());
      m_r12 = m_versionNumber > 0 && m_versionNumber <= 1009;
      m_filer->setVersion(m_state.version);
    }
    else if (var.iCompare(L"$HANDSEED") == 0 && code == 5)
    {
      OdUInt64 h = 0;
      if (m_g.getHandle(h))
        m_seed = h;
    }
    else if (var.iCompare(L"$DWGCODEPAGE") == 0 && code == 3)
      m_state.codePage = m_g.getString();
    groups.push_back(OdDbHeaderGroup{code, rbOf(m_pDb, &m_g, 1)});
  }
  odDbHeaderFromGroups(m_pDb, groups);
  // what the reader makes takes handles above those of the file
  if (m_seed)
    m_pDb->setHANDSEED(OdDbHandle(m_seed));
}

// --- CLASSES ---

void Reader::readClasses()
{
  std::vector<OdDxfGroup>& out = m_state.classes;
  OdString dxfName;
  while (next(m_g))
  {
    if (m_g.code() == 0 && m_g.storage() == OdDxfGroup::kText && m_g.getString() == L"ENDSEC")
      break;
    out.push_back(m_g);
    if (m_g.code() == 1)
      dxfName = m_g.getString();
    else if (m_g.code() == 2 && !dxfName.isEmpty())
      m_classesSection[dxfName.c_str()] = m_g.getString().c_str();
  }
}

void Reader::readRaw(const OdString& name)
{
  OdDxfFileState::RawSection section;
  section.name = name;
  while (next(m_g))
  {
    if (m_g.code() == 0 && m_g.storage() == OdDxfGroup::kText && m_g.getString() == L"ENDSEC")
      break;
    section.groups.push_back(m_g);
  }
  m_state.rawSections.push_back(std::move(section));
}


// --- Objects ---

OdUInt64 Reader::handleOfObject(bool dimStyle, bool& bad) const
{
  bad = false;
  for (size_t i = 0; i < m_count; ++i)
  {
    const int code = m_groups[i].code();
    if (code == (dimStyle ? 105 : 5))
    {
      OdUInt64 h = 0;
      if (m_groups[i].storage() == OdDxfGroup::kText && m_groups[i].getHandle(h) && h != 0)
        return h;
      bad = true;
      return 0;
    }
  }
  return 0;
}

OdDbObjectId Reader::ownerOfObject() const
{
  bool inBraces = false;
  for (size_t i = 0; i < m_count; ++i)
  {
    const OdDxfGroup& g = m_groups[i];
    if (g.code() == 102)
      inBraces = g.storage() == OdDxfGroup::kText && g.getString().getLength() > 0 && g.getString().getAt(0) == L'{';
    else if (g.code() == 330 && !inBraces)
    {
      OdUInt64 h = 0;
      if (g.getHandle(h) && h)
        return m_pDb->getOdDbObjectId(OdDbHandle(h), true);
      return OdDbObjectId();
    }
    else if (g.code() == 100)
      break;
  }
  return OdDbObjectId();
}

OdInt64 Reader::flagsOfGroups() const
{
  for (size_t i = 0; i < m_count; ++i)
    if (m_groups[i].code() == 70 && m_groups[i].storage() == OdDxfGroup::kInteger)
      return m_groups[i].getInt64();
  return 0;
}

// A dimension's class: the subclass marker after AcDbDimension (the rotated
// one files the aligned marker too) with the type in group 70; R12 forms
// have the type only.
OdRxClass* Reader::dimensionClass() const
{
  OdString marker;
  bool afterDimension = false;
  for (size_t i = 0; i < m_count && marker.isEmpty(); ++i)
  {
    if (m_groups[i].code() != 100 || m_groups[i].storage() != OdDxfGroup::kText)
      continue;
    const OdString name = m_groups[i].getString();
    if (afterDimension)
      marker = name;
    afterDimension = afterDimension || name == L"AcDbDimension";
  }
  return OdDbDimension::classForDxf(marker, OdInt16(flagsOfGroups()));
}

OdRxClass* Reader::chooseClass(const OdString& type, bool entity) const
{
  // the types of one class, as the file's objects mostly are
  for (const SingleClass& known : m_singleClasses)
    if (known.entity == entity && known.type == type)
      return known.cls;
  const ClassMap& map = classMap();
  OdRxClass* cls = nullptr;
  auto it = map.byDxf.find(type.str());
  if (it != map.byDxf.end())
  {
    const ClassEntry& e = it->second;
    if (e.single)
    {
      cls = e.single;
      if (cls->isDerivedFrom(OdDbEntity::desc()) != entity)
        cls = nullptr;
      if (m_singleClasses.size() < 32)
        m_singleClasses.push_back(SingleClass{type, entity, cls});
      return cls;
    }
    else if (type == L"DIMENSION")
      cls = dimensionClass();
    else
    {
      bool markers = false;
      for (size_t i = 0; i < m_count && !cls; ++i)
      {
        if (m_groups[i].code() != 100 || m_groups[i].storage() != OdDxfGroup::kText)
          continue;
        markers = true;
        for (OdRxClass* c : e.candidates)
          if (c->name() == m_groups[i].getString())
            cls = c;
      }
      if (!cls && !markers)
      {
        // release 12 forms tell the class by their flags
        OdInt64 flags = 0, columns = 0, rows = 0;
        for (size_t i = 0; i < m_count; ++i)
        {
          if (m_groups[i].storage() != OdDxfGroup::kInteger)
            continue;
          if (m_groups[i].code() == 70)
            flags = columns = m_groups[i].getInt64();
          else if (m_groups[i].code() == 71)
            rows = m_groups[i].getInt64();
        }
        if (type == L"POLYLINE")
          cls = odDbPolylineClassForFlags(OdInt16(flags));
        else if (type == L"INSERT")
          cls = (columns > 1 || rows > 1) ? OdDbMInsertBlock::desc() : OdDbBlockReference::desc();
        else
          cls = e.candidates.front();
      }
    }
  }
  else
  {
    auto named = m_classesSection.find(type.str());
    if (named != m_classesSection.end())
    {
      auto c = map.byName.find(named->second);
      if (c != map.byName.end())
        cls = c->second;
    }
  }
  if (cls && cls->isDerivedFrom(OdDbEntity::desc()) != entity)
    cls = nullptr;
  return cls;
}

OdDbObjectPtr Reader::makeObject(const OdString& type, bool entity, OdRxClass* cls)
{
  if (cls)
  {
    OdDbObjectPtr p = OdDbObject::cast(cls->create());
    if (!p.isNull())
      return p;
  }
  OdString className;
  auto named = m_classesSection.find(type.str());
  if (named != m_classesSection.end())
    className = OdString(named->second);
  if (entity)
  {
    OdDbProxyEntityPtr p = OdDbProxyEntity::createObject();
    p->setOriginalNames(type, className);
    return p;
  }
  OdDbProxyObjectPtr p = OdDbProxyObject::createObject();
  p->setOriginalNames(type, className);
  return p;
}

const OdDxfFileFiler::Shape& Reader::shapeOf(OdRxClass* cls)
{
  for (const auto& s : m_shapes)
    if (s.first == cls)
      return s.second;
  OdDxfFileFiler::Shape shape;
  try
  {
    OdDbObjectPtr model = OdDbObject::cast(cls->create());
    if (!model.isNull())
    {
      OdDbDxfMemoryFilerPtr mem = OdDbDxfMemoryFiler::createObject(m_pDb, OdDb::kFileFiler);
      mem->setIncludesDefaultValues(true);
      model->dxfOutFields(mem);
      mem->rewind();
      while (mem->currentGroupCode() != -9999)
      {
        const int code = mem->nextItem();
        if (code == 100)
          shape.sections.emplace_back(mem->rdString(), std::vector<int>());
        else if (!shape.sections.empty())
          shape.sections.back().second.push_back(code);
      }
    }
  }
  catch (const OdError&)
  {
    shape.sections.clear();
  }
  m_shapes.emplace_back(cls, std::move(shape));
  return m_shapes.back().second;
}

const Reader::Traits& Reader::traitsOf(OdRxClass* cls)
{
  if (cls == m_lastTraitsClass)
    return *m_lastTraits;
  const auto known = m_traits.find(cls);
  if (known != m_traits.end())
  {
    m_lastTraitsClass = cls;
    m_lastTraits = &known->second;
    return known->second;
  }
  Traits t;
  t.proxyEntity = cls->isDerivedFrom(OdDbProxyEntity::desc());
  t.proxyObject = cls->isDerivedFrom(OdDbProxyObject::desc());
  t.dimStyle = cls == OdDbDimStyleTableRecord::desc();
  t.text = cls->isDerivedFrom(OdDbText::desc());
  t.mtext = cls->isDerivedFrom(OdDbMText::desc());
  t.blockReference = cls->isDerivedFrom(OdDbBlockReference::desc());
  if (cls->isDerivedFrom(OdDb2dPolyline::desc()))
    t.parentKind = Parent::kPoly2d;
  else if (cls->isDerivedFrom(OdDb3dPolyline::desc()))
    t.parentKind = Parent::kPoly3d;
  else if (cls->isDerivedFrom(OdDbPolyFaceMesh::desc()) || cls->isDerivedFrom(OdDbPolygonMesh::desc()))
    t.parentKind = Parent::kMesh;
  else if (t.blockReference)
    t.parentKind = Parent::kInsert;
  else if (t.proxyEntity)
    t.parentKind = Parent::kProxy;
  m_lastTraitsClass = cls;
  m_lastTraits = &m_traits.emplace(cls, t).first->second;
  return *m_lastTraits;
}

// Files the groups into the object; false when its class refused them.
bool Reader::fileInto(OdDbObject* pObject, bool entity)
{
  m_filer->startObject(m_groups.data(), m_groups.data() + m_count);
  const Traits& traits = traitsOf(pObject->isA());
  m_filer->setHandleCode(traits.dimStyle ? 105 : 5);
  bool markers = false;
  for (size_t i = 0; i < m_count && !markers; ++i)
    markers = m_groups[i].code() == 100;
  try
  {
    if (!markers && entity && !traits.proxyEntity)
    {
      if (pObject->dxfInFields_R12(m_filer) != eOk)
        return false;
      // extended data
      while (!m_filer->atEndOfObject() && !m_filer->atExtendedData())
        m_filer->nextItem();
      OdResBufPtr head, tail;
      while (!m_filer->atEndOfObject())
      {
        OdResBufPtr rb = m_filer->nextRb();
        if (rb.isNull())
          break;
        if (head.isNull())
          head = rb;
        else
          tail->setNext(rb);
        tail = rb;
      }
      if (!head.isNull() && head->restype() == 1001)
      {
        try
        {
          pObject->setXData(head);
        }
        catch (const OdError&)
        {
        }
      }
      return true;
    }
    if (!markers && !traits.proxyObject && !traits.proxyEntity)
      m_filer->applyShape(shapeOf(pObject->isA()));
    if (pObject->dxfIn(m_filer) != eOk)
      return false;
    odDxfSetKeptGroups(pObject, m_filer->unreadGroups());
    return true;
  }
  catch (const OdError&)
  {
    return false;
  }
}

OdDbObjectPtr Reader::fileIn(const OdString& type, bool entity, OdRxClass* cls, const OdDbObjectId& ownerHint)
{
  OdDbObjectPtr pObject = makeObject(type, entity, cls);
  if (!ownerHint.isNull())
    pObject->setOwnerId(ownerHint);
  if (fileInto(pObject, entity))
    return pObject;
  // what the class cannot read is kept whole
  if (m_pAudit)
    report(type, where(m_typePos) + L": fields the class does not accept", L"kept as a proxy");
  pObject = makeObject(type, entity, nullptr);
  if (!ownerHint.isNull())
    pObject->setOwnerId(ownerHint);
  if (!fileInto(pObject, entity))
    fail(eBadDxfFile, OdString(L"cannot read \"") + type + L"\"", m_typePos);
  return pObject;
}

OdDbObjectId Reader::add(OdDbObject* pObject, const OdDbObjectId& ownerId, OdUInt64 handle, bool badHandle)
{
  OdDbDatabaseImpl* impl = m_pDb->impl();
  if (handle)
  {
    OdDbStub* stub = impl->findStub(handle);
    if (stub && stub->m_pObject)
    {
      needsRecovery(OdString(L"duplicate handle ") + OdDbHandle(handle).ascii(), m_typePos);
      report(pObject->isA()->name(), where(m_typePos) + L": duplicate handle " + OdDbHandle(handle).ascii(),
             L"new handle");
      handle = 0;
    }
  }
  else if (badHandle || (!m_r12 && m_sawVersion))
    report(pObject->isA()->name(), where(m_typePos) + L": missing or empty handle", L"new handle");
  if (!handle && m_seed && impl->m_seed < m_seed)
    m_pDb->setHANDSEED(OdDbHandle(m_seed));
  return m_pDb->addOdDbObject(pObject, ownerId, OdDbHandle(handle));
}

// --- TABLES ---

OdDbObjectId Reader::blockTable()
{
  OdDbObjectId id = m_pDb->getBlockTableId();
  if (!id.isNull())
    return id;
  OdDbObjectPtr table = OdDbObject::cast(classMap().byName.at(L"AcDbBlockTable")->create());
  id = m_pDb->addOdDbObject(table);
  m_pDb->setSymbolTableId(id);
  return id;
}

void Reader::readTables()
{
  while (next(m_g))
  {
    if (m_g.code() != 0)
      continue;
    const OdString what = m_g.getString();
    if (what == L"ENDSEC")
      return;
    if (what == L"TABLE")
      readTable();
    else if (what == L"EOF")
    {
      m_in.pushBack();
      return;
    }
  }
}

void Reader::readTable()
{
  m_typePos = m_g.position();
  readObjectGroups();
  OdString name;
  for (size_t i = 0; i < m_count; ++i)
    if (m_groups[i].code() == 2 && m_groups[i].storage() == OdDxfGroup::kText)
    {
      name = m_groups[i].getString();
      break;
    }
  const TableKind* kind = nullptr;
  for (const TableKind& k : kTables)
    if (name == k.name)
      kind = &k;
  OdDbObjectId tableId;
  OdDbSymbolTablePtr table;
  if (kind)
  {
    OdRxClass* cls = classMap().byName.at(kind->className);
    OdDbObjectId& seen = m_tables[kind - kTables];
    // (the block table may be the reader's own, made for blocks before the tables)
    tableId = !seen.isNull() ? seen : cls == OdDbBlockTable::desc() ? m_pDb->getBlockTableId() : OdDbObjectId();
    bool bad = false;
    const OdUInt64 handle = handleOfObject(false, bad);
    if (!seen.isNull())
    {
      needsRecovery(OdString(L"a second table ") + name, m_typePos);
      report(L"TABLE", where(m_typePos) + L": second table " + name, L"records joined to the first");
    }
    else if (!tableId.isNull())
      seen = tableId;
    else
    {
      OdDbObjectPtr p = fileIn(L"TABLE", false, cls, OdDbObjectId());
      tableId = add(p, OdDbObjectId(), handle, bad);
      m_pDb->setSymbolTableId(tableId);
      seen = tableId;
    }
    table = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForWrite));
  }
  else
    needsRecovery(OdString(L"unknown table \"") + name + L"\"", m_typePos);

  while (next(m_g))
  {
    if (m_g.code() != 0)
      continue;
    const OdString& type = m_g.getString();
    if (type == L"ENDTAB")
      return;
    if (type == L"ENDSEC" || type == L"EOF")
    {
      m_in.pushBack();
      return;
    }
    m_typePos = m_g.position();
    readObjectGroups();
    if (table.isNull())
      continue;
    OdRxClass* recordClass = table->recordClass();
    if (type != recordClass->dxfName())
    {
      needsRecovery(OdString(L"a \"") + type + L"\" in the table " + name, m_typePos);
      report(type, where(m_typePos) + L": record of another table", L"dropped");
      continue;
    }
    bool bad = false;
    const OdUInt64 handle = handleOfObject(type == L"DIMSTYLE", bad);
    OdDbObjectPtr p = fileIn(type, false, recordClass, tableId);
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(p);
    if (record.isNull())
      continue;
    OdString recName = record->getName();
    if (!OdDbSymbolTableRecord::isValidName(recName) || (!table->isRepeatableName(recName) && table->has(recName)))
    {
      const bool missing = recName.isEmpty();
      // a text style of a shape file may go without a name
      if (!(missing && type == L"STYLE"))
        needsRecovery(missing ? OdString(L"a record without a name") : OdString(L"a bad or repeated name \"") + recName + L"\"",
                    m_typePos);
      OdString fixed;
      if (missing && recordClass == OdDbBlockTableRecord::desc())
        fixed.format(L"*U%d", 9000 + m_unnamed++);
      else
        fixed.format(L"%ls_%d", missing ? L"UNNAMED" : recName.c_str(), ++m_unnamed);
      report(type, where(m_typePos) + L": name \"" + recName + L"\"", OdString(L"renamed \"") + fixed + L"\"");
      record->setName(fixed);
    }
    add(record, tableId, handle, bad);
    table->add(record);
  }
}

// --- BLOCKS ---

// The marker a new block record got gives way to the one read.
void Reader::dropMarker(const OdDbObjectId& made, const OdDbObjectId& read)
{
  if (made.isNull() || made == read)
    return;
  OdDbObjectPtr p = made.openObject(OdDb::kForWrite);
  if (!p.isNull())
    p->erase();
}

OdDbBlockTableRecord* Reader::openBlock(const OdDbObjectId& id)
{
  if (static_cast<OdDbStub*>(id) == m_lastBlockId && m_lastBlockId)
    return m_lastBlock;
  auto it = m_openBlocks.find(static_cast<OdDbStub*>(id));
  if (it != m_openBlocks.end())
  {
    m_lastBlockId = static_cast<OdDbStub*>(id);
    m_lastBlock = it->second.get();
    return m_lastBlock;
  }
  OdDbBlockTableRecordPtr p = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite));
  if (p.isNull())
    return nullptr;
  OdDbBlockTableRecord* raw = p.get();
  m_openBlocks.emplace(static_cast<OdDbStub*>(id), p);
  return raw;
}

OdDbObjectId Reader::layoutBlock(bool paper)
{
  OdDbObjectId& cached = paper ? m_paperSpace : m_modelSpace;
  if (!cached.isNull())
    return cached;
  OdDbBlockTablePtr bt = OdDbBlockTable::cast(blockTable().openObject(OdDb::kForWrite));
  for (const OdDbObjectId& id : bt->recordIds())
  {
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead));
    if (rec.isNull())
      continue;
    const OdString n = rec->getName();
    if (paper ? n.iCompare(L"*Paper_Space") == 0 : n.iCompare(L"*Model_Space") == 0)
      return cached = id;
  }
  if (!m_r12)
    report(L"AcDbBlockTableRecord", paper ? L"*Paper_Space" : L"*Model_Space", L"missing block record made");
  OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::createObject();
  rec->setName(paper ? L"*Paper_Space" : L"*Model_Space");
  return cached = bt->add(rec);
}

void Reader::readBlocks()
{
  OdDbObjectId current;
  OdDbObjectId currentBegin;
  while (next(m_g))
  {
    if (m_g.code() != 0)
      continue;
    const OdString& type = m_g.getString();
    if (type == L"ENDSEC")
      break;
    if (type == L"EOF")
    {
      m_in.pushBack();
      break;
    }
    m_typePos = m_g.position();
    readObjectGroups();
    if (type == L"BLOCK")
    {
      closeParent();
      OdString name;
      for (size_t i = 0; i < m_count; ++i)
        if ((m_groups[i].code() == 2 || (m_groups[i].code() == 3 && name.isEmpty())) &&
            m_groups[i].storage() == OdDxfGroup::kText)
        {
          name = m_groups[i].getString();
          if (m_groups[i].code() == 2)
            break;
        }
      // release 12 files may name the layout blocks so
      if (name.iCompare(L"$MODEL_SPACE") == 0)
        name = L"*Model_Space";
      else if (name.iCompare(L"$PAPER_SPACE") == 0)
        name = L"*Paper_Space";
      OdDbObjectId recId;
      const OdDbObjectId owner = ownerOfObject();
      if (!owner.isNull())
      {
        OdDbObjectPtr p = owner.openObject(OdDb::kForRead);
        if (!p.isNull() && p->isKindOf(OdDbBlockTableRecord::desc()))
          recId = owner;
      }
      OdDbBlockTablePtr bt = OdDbBlockTable::cast(blockTable().openObject(OdDb::kForWrite));
      if (recId.isNull() && !name.isEmpty())
        recId = bt->getAt(name);
      if (!recId.isNull() && name.isEmpty())
      {
        OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(recId.openObject(OdDb::kForRead));
        name = rec->getName();
      }
      if (name.isEmpty())
      {
        needsRecovery(L"a block without a name", m_typePos);
        name.format(L"*U%d", 9000 + m_unnamed++);
        report(L"AcDbBlockBegin", where(m_typePos) + L": block without a name", OdString(L"named \"") + name + L"\"");
      }
      if (recId.isNull())
      {
        if (!m_r12)
          report(L"AcDbBlockTableRecord", OdString(L"block \"") + name + L"\" without a block record",
                 L"block record made");
        OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::createObject();
        rec->setName(name);
        if (bt->has(name))
        {
          OdString fixed;
          fixed.format(L"%ls_%d", name.c_str(), ++m_unnamed);
          needsRecovery(OdString(L"a second block \"") + name + L"\"", m_typePos);
          report(L"AcDbBlockBegin", OdString(L"second block \"") + name + L"\"", OdString(L"renamed \"") + fixed + L"\"");
          rec->setName(fixed);
        }
        recId = bt->add(rec);
      }
      bt.release();
      if (OdDbBlockTableRecord::isModelSpaceName(name) && m_modelSpace.isNull())
        m_modelSpace = recId;
      if (name.iCompare(L"*Paper_Space") == 0 && m_paperSpace.isNull())
        m_paperSpace = recId;
      bool bad = false;
      const OdUInt64 handle = handleOfObject(false, bad);
      OdDbObjectPtr begin = fileIn(type, true, OdDbBlockBegin::desc(), recId);
      OdDbBlockTableRecord* rec = openBlock(recId);
      const OdDbObjectId beginId = add(begin, recId, handle, bad && !m_r12);
      if (rec)
      {
        dropMarker(rec->blockBeginId(), beginId);
        rec->setBlockBeginId(beginId);
      }
      current = recId;
      currentBegin = beginId;
      continue;
    }
    if (type == L"ENDBLK")
    {
      closeParent();
      if (current.isNull())
      {
        needsRecovery(L"ENDBLK without BLOCK", m_typePos);
        continue;
      }
      bool bad = false;
      const OdUInt64 handle = handleOfObject(false, bad);
      OdDbObjectPtr end = fileIn(type, true, OdDbBlockEnd::desc(), current);
      const OdDbObjectId endId = add(end, current, handle, bad && !m_r12);
      if (OdDbBlockTableRecord* rec = openBlock(current))
      {
        dropMarker(rec->blockEndId(), endId);
        rec->setBlockEndId(endId);
      }
      current = OdDbObjectId();
      continue;
    }
    if (current.isNull())
    {
      needsRecovery(OdString(L"\"") + type + L"\" outside a block", m_typePos);
      report(type, where(m_typePos) + L": entity outside a block", L"dropped");
      continue;
    }
    readEntity(current);
  }
  closeParent();
}

// --- ENTITIES ---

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
        map.emplace(std::move(key), NameEntry{id, name});
      }
    }
  };
  fill(m_pDb->getLayerTableId(), m_layers);
  fill(m_pDb->getLinetypeTableId(), m_linetypes);
  fill(m_pDb->getTextStyleTableId(), m_styles);
}

// The record of the name; entities mostly name a few records, so the names
// as written are kept for a look-up without case folding.
const Reader::NameEntry* Reader::lookUp(const NameMap& map, RecentNames& recent, const OdString& name)
{
  for (const auto& r : recent.names)
    if (r.first == name)
      return r.second;
  auto it = map.find(upper(name));
  if (it == map.end())
    return nullptr;
  enum { kRecent = 16 };
  if (recent.names.size() < kRecent)
    recent.names.emplace_back(name, &it->second);
  else
  {
    recent.names[recent.next] = {name, &it->second};
    recent.next = (recent.next + 1) % kRecent;
  }
  return &it->second;
}

// True when every name the entity gives has its record.
bool Reader::resolveRecordNames(OdDbEntity* pEntity)
{
  if (!m_namesBuilt)
    buildNameMaps();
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
    if (const NameEntry* e = lookUp(m_linetypes, m_recentLinetypes, raw.isEmpty() ? kByLayer : raw))
      OdDbEntityFileNames::setLinetype(pEntity, e->id, e->name);
    else
      all = false;
  }
  return all;
}

bool Reader::resolveStyleName(OdDbEntity* pEntity, const Traits& traits)
{
  if (!m_namesBuilt)
    buildNameMaps();
  bool all = true;
  if (traits.text)
  {
    OdDbText* text = static_cast<OdDbText*>(pEntity);
    if (text->textStyle().isNull())
    {
      if (const NameEntry* e = lookUp(m_styles, m_recentStyles, text->textStyleName()))
        OdDbEntityFileNames::setTextStyle(text, e->id, e->name);
      else
        all = false;
    }
  }
  else if (traits.mtext)
  {
    OdDbMText* mtext = static_cast<OdDbMText*>(pEntity);
    if (mtext->textStyle().isNull())
    {
      if (const NameEntry* e = lookUp(m_styles, m_recentStyles, mtext->textStyleName()))
        OdDbEntityFileNames::setTextStyle(mtext, e->id, e->name);
      else
        all = false;
    }
  }
  return all;
}

void Reader::closeParent()
{
  if (m_parent.kind == Parent::kNone)
    return;
  Parent parent = std::move(m_parent);
  m_parent = Parent();
  OdDbEntityPtr owner = OdDbEntity::cast(parent.id.openObject(OdDb::kForWrite));
  if (owner.isNull())
    return;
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
  const int childCode = insert ? 341 : 340;
  const int endCode = insert ? 342 : 341;
  OdDbDxfMemoryFilerPtr mem = OdDbDxfMemoryFiler::createObject(m_pDb, OdDb::kUndoFiler);
  owner->dxfOutFields(mem);
  for (const OdDbObjectId& id : parent.children)
    mem->wrObjectId(childCode, id);
  if (!parent.seqend.isNull())
    mem->wrObjectId(endCode, parent.seqend);
  mem->rewind();
  owner->dxfInFields(mem);
}

void Reader::readEntity(const OdDbObjectId& blockId)
{
  const OdString& type = m_type = m_g.getString();
  bool bad = false;
  const OdUInt64 handle = handleOfObject(false, bad);
  OdRxClass* cls = nullptr;
  // (the first letter spares most entities the comparisons)
  const OdChar first = type.isEmpty() ? OdChar(0) : type.c_str()[0];
  const bool isVertex = first == L'V' && type == L"VERTEX";
  const bool isAttrib = first == L'A' && type == L"ATTRIB";
  const bool isSeqEnd = first == L'S' && type == L"SEQEND";
  const bool child = isVertex || isAttrib || isSeqEnd;
  if (child && m_parent.kind != Parent::kNone)
  {
    const bool fits = isSeqEnd || isAttrib == (m_parent.kind == Parent::kInsert) ||
                      m_parent.kind == Parent::kProxy;
    if (fits)
    {
      if (isSeqEnd)
        cls = OdDbSequenceEnd::desc();
      else if (m_parent.kind == Parent::kPoly2d)
        cls = OdDb2dVertex::desc();
      else if (m_parent.kind == Parent::kPoly3d)
        cls = OdDb3dPolylineVertex::desc();
      else if (m_parent.kind == Parent::kMesh)
        cls = isVertex ? odDbVertexClassForFlags(OdInt16(flagsOfGroups())) : nullptr;
      else if (m_parent.kind == Parent::kInsert)
        cls = OdDbAttribute::desc();
      else
        cls = isVertex ? nullptr : chooseClass(type, true);
      OdDbObjectPtr p = fileIn(type, true, cls, m_parent.id);
      OdDbEntity* ent = static_cast<OdDbEntity*>(p.get());
      const bool resolved = resolveNames(ent);
      const OdDbObjectId id = add(p, m_parent.id, handle, bad);
      if (!resolved)
        m_unresolved.push_back(id);
      if (isSeqEnd)
      {
        m_parent.seqend = id;
        closeParent();
      }
      else
        m_parent.children.push_back(id);
      return;
    }
  }
  closeParent();
  if (isSeqEnd)
  {
    needsRecovery(L"SEQEND without an owner", m_typePos);
    report(type, where(m_typePos) + L": sequence end without an owner", L"dropped");
    return;
  }
  cls = chooseClass(type, true);
  OdDbObjectId owner = blockId;
  if (owner.isNull())
  {
    const OdDbObjectId fileOwner = ownerOfObject();
    if (!fileOwner.isNull())
    {
      OdDbObjectPtr p = fileOwner.openObject(OdDb::kForRead);
      if (!p.isNull() && p->isKindOf(OdDbBlockTableRecord::desc()))
        owner = fileOwner;
    }
    if (owner.isNull())
    {
      bool paper = false;
      for (size_t i = 0; i < m_count; ++i)
        if (m_groups[i].code() == 67 && m_groups[i].storage() == OdDxfGroup::kInteger)
          paper = m_groups[i].getInt64() != 0;
      owner = layoutBlock(paper);
    }
  }
  OdDbObjectPtr p = fileIn(type, true, cls, owner);
  OdDbEntity* ent = static_cast<OdDbEntity*>(p.get());
  const bool resolved = resolveNames(ent);
  const OdDbObjectId id = add(p, owner, handle, bad);
  if (!resolved)
    m_unresolved.push_back(id);
  if (OdDbBlockTableRecord* rec = openBlock(owner))
    rec->appendOdDbEntity(ent);
  // what follows it
  bool follows = false;
  for (size_t i = 0; i < m_count; ++i)
    if (m_groups[i].code() == 66 && m_groups[i].storage() == OdDxfGroup::kInteger)
      follows = m_groups[i].getInt64() != 0;
  expectFollowers(id, traitsOf(p->isA()).parentKind, follows, type == L"POLYLINE");
}

void Reader::expectFollowers(const OdDbObjectId& id, int parentKind, bool follows, bool polyline)
{
  if (parentKind == Parent::kInsert)
  {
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

template <class ReadOne>
void Reader::eachObjectOfSection(ReadOne readOne)
{
  while (next(m_g))
  {
    if (m_g.code() != 0)
      continue;
    const OdString& type = m_g.getString();
    if (type == L"ENDSEC")
      break;
    if (type == L"EOF")
    {
      m_in.pushBack();
      break;
    }
    m_typePos = m_g.position();
    readObjectGroups();
    readOne(type);
  }
}

void Reader::readEntities()
{
  // shared out, the section is left at its ENDSEC (or where it began, for
  // the reading below when that did not work out)
  if (m_pWhole && m_workers > 1 && !m_pAudit && !m_r12 && !m_in.isBinary())
    readEntitiesShared();
  eachObjectOfSection([this](const OdString&) { readEntity(OdDbObjectId()); });
  closeParent();
}

// --- ENTITIES shared out ---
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

// Runs f(0) ... f(n - 1), f(0) on this thread; false when a thread could not start.
template <class F>
bool inParallel(unsigned n, F f)
{
  std::vector<std::thread> threads;
  bool started = true;
  try
  {
    for (unsigned k = 1; k < n; ++k)
      threads.emplace_back([&f, k] { f(k); });
  }
  catch (const std::exception&)
  {
    started = false;
  }
  if (started)
    f(0);
  for (std::thread& t : threads)
    t.join();
  return started;
}
} // namespace

Reader::Reader(const Reader& main, OdUInt64 offset, std::mutex* pHandleLock)
  : m_pDb(main.m_pDb), m_pAudit(nullptr),
    m_pIn(new OdDxfGroupReader(main.m_pWhole->data(), main.m_pWhole->size(), main.m_fileName)), m_in(*m_pIn),
    m_state(main.m_state), m_pWhole(main.m_pWhole), m_workers(1)
{
  m_fileName = main.m_fileName;
  m_in.codec() = main.m_in.codec();
  m_in.restartAt(offset, 0);
  m_filer = OdRxObjectImpl<OdDxfFileFiler>::createObject();
  m_filer->setDatabase(m_pDb);
  m_filer->setVersion(m_state.version);
  m_filer->setHandleLock(pHandleLock);
  m_groups.resize(64);
  m_r12 = main.m_r12;
  m_sawVersion = main.m_sawVersion;
  m_versionNumber = main.m_versionNumber;
  m_seed = main.m_seed;
  m_classesSection = main.m_classesSection;
  m_layers = main.m_layers;
  m_linetypes = main.m_linetypes;
  m_styles = main.m_styles;
  m_namesBuilt = true;
  m_modelSpace = main.m_modelSpace;
  m_paperSpace = main.m_paperSpace;
}

void Reader::readEntitiesShared()
{
  const WholeFile& whole = *m_pWhole;
  const char* data = whole.data();
  const size_t size = whole.size();
  OdUInt64 start = 0, startLines = 0;
  m_in.nextPlace(start, startLines);
  if (start >= size)
    return;
  // the parts reach to the end of the file: the part in which the section
  // ends stops at its ENDSEC, and the main reader leaves those after it
  const size_t end = size;
  OdDxfGroup first;
  if (end - start < 2 * m_workers || !m_in.peek(first) || (first.code() == 0 && first.getString() == L"ENDSEC"))
    return; // (no entity)
  OdDbBlockTablePtr bt = OdDbBlockTable::cast(m_pDb->getBlockTableId().openObject(OdDb::kForRead));
  if (bt.isNull())
    return;
  // the parts, more than workers (the main reader adds the entities of one
  // while the workers read the next): guessed offsets moved on to a type
  const size_t count = std::min<size_t>(m_workers * kSharesPerWorker, std::max<size_t>(2, (end - start) / kMinShare));
  std::vector<Share> shares;
  OdUInt64 at = start;
  for (size_t k = 1; k <= count; ++k)
  {
    const size_t next = k == count ? end : objectStart(data, size, size_t(start + (end - start) * k / count), end);
    if (next <= at || next > end)
      continue;
    Share share;
    share.begin = at;
    share.end = next;
    shares.push_back(std::move(share));
    at = next;
  }
  if (shares.size() < 2 || shares.back().end != end)
    return;
  // what the workers look up and do not change
  classMap();
  if (!m_namesBuilt)
    buildNameMaps();
  BlockMap blocks;
  for (const OdDbObjectId& id : bt->recordIds())
  {
    // (as ownerOfObject and layoutBlock see the records)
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
  bt.release();

  // the workers take the parts in turn
  const unsigned threads = unsigned(std::min<size_t>(m_workers, shares.size()));
  std::mutex handleLock;
  std::vector<std::unique_ptr<Reader>> workers;
  for (unsigned k = 0; k < threads; ++k)
    workers.emplace_back(new Reader(*this, start, &handleLock));
  std::atomic<size_t> nextShare{0};
  std::atomic<bool> stop{false};
  std::mutex doneLock;
  std::condition_variable doneSignal;
  auto work = [&](unsigned w) {
    for (;;)
    {
      const size_t k = nextShare.fetch_add(1);
      if (k >= shares.size() || stop.load())
        return;
      Share& share = shares[k];
      try
      {
        workers[w]->m_in.restartAt(share.begin, 0);
        workers[w]->readShare(share, blocks, stop);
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
  };
  std::vector<std::thread> running;
  auto finishWorkers = [&] {
    stop = true;
    for (std::thread& t : running)
      t.join();
    running.clear();
  };
  try
  {
    for (unsigned k = 0; k < threads; ++k)
      running.emplace_back(work, k);
  }
  catch (const std::exception&)
  {
    finishWorkers();
    return;
  }
  // in the file's order: the entities of a part read right, up to the
  // first that is not, which the main reader then reads from its beginning
  OdUInt64 lines = startLines;
  OdUInt64 resume = end;
  try
  {
    for (Share& share : shares)
    {
      {
        std::unique_lock<std::mutex> lock(doneLock);
        doneSignal.wait(lock, [&share] { return share.done; });
      }
      if (!share.ok)
      {
        resume = share.begin;
        break;
      }
      // (adding changes the handle table the workers look ids up in: under
      // their lock, taken for a few entities at a time)
      std::unique_lock<std::mutex> handles(handleLock, std::defer_lock);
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
          placeMade(made);
          continue;
        }
        Left& left = share.left[size_t(made.left)];
        left.type.setPosition(left.type.position() + lines);
        for (OdDxfGroup& g : left.groups)
          g.setPosition(g.position() + lines);
        placeLeft(left);
      }
      if (handles.owns_lock())
        handles.unlock();
      lines += share.lines;
      std::vector<Made>().swap(share.made);
      std::vector<Left>().swap(share.left);
      if (share.sectionEnd)
      {
        resume = share.end;
        break;
      }
    }
  }
  catch (...)
  {
    finishWorkers();
    throw;
  }
  finishWorkers();
  m_in.restartAt(resume, lines);
}

void Reader::readShare(Share& share, const BlockMap& blocks, const std::atomic<bool>& stop)
{
  share.ok = false;
  share.made.reserve(size_t((share.end - share.begin) / 150));
  for (;;)
  {
    OdUInt64 at = 0, lines = 0;
    m_in.nextPlace(at, lines);
    if (at >= share.end)
    {
      share.lines = lines;
      share.ok = at == share.end;
      return;
    }
    if (!next(m_g) || stop.load(std::memory_order_relaxed))
      return;
    if (m_g.code() != 0)
      continue;
    const OdString& type = m_g.getString();
    if (type == L"ENDSEC")
    {
      share.end = at;
      share.lines = lines;
      share.sectionEnd = share.ok = true;
      return;
    }
    if (type == L"EOF")
      return;
    m_typePos = m_g.position();
    readObjectGroups();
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
  }
}

// Makes the entity of the groups; false for one left to the main reader.
bool Reader::makeShared(const OdString& type, const BlockMap& blocks, Made& made)
{
  const OdChar first = type.isEmpty() ? OdChar(0) : type.c_str()[0];
  if ((first == L'V' && type == L"VERTEX") || (first == L'A' && type == L"ATTRIB") || (first == L'S' && type == L"SEQEND"))
    return false;
  bool markers = false;
  for (size_t i = 0; i < m_count && !markers; ++i)
    markers = m_groups[i].code() == 100;
  if (!markers)
    return false;
  OdRxClass* cls = chooseClass(type, true);
  if (!cls)
    return false;
  const Traits& classTraits = traitsOf(cls);
  if (classTraits.proxyEntity || classTraits.proxyObject)
    return false;
  // the owner, as ownerOfObject finds it, from the blocks known
  OdDbObjectId owner;
  bool inBraces = false;
  for (size_t i = 0; i < m_count; ++i)
  {
    const OdDxfGroup& g = m_groups[i];
    if (g.code() == 102)
      inBraces = g.storage() == OdDxfGroup::kText && g.getString().getLength() > 0 && g.getString().getAt(0) == L'{';
    else if (g.code() == 330 && !inBraces)
    {
      OdUInt64 h = 0;
      if (g.getHandle(h) && h)
      {
        const auto it = blocks.find(h);
        if (it == blocks.end())
          return false;
        owner = it->second;
      }
      break;
    }
    else if (g.code() == 100)
      break;
  }
  if (owner.isNull())
  {
    bool paper = false;
    for (size_t i = 0; i < m_count; ++i)
      if (m_groups[i].code() == 67 && m_groups[i].storage() == OdDxfGroup::kInteger)
        paper = m_groups[i].getInt64() != 0;
    owner = paper ? m_paperSpace : m_modelSpace;
    if (owner.isNull())
      return false;
  }
  made.handle = handleOfObject(false, made.badHandle);
  OdDbObjectPtr p = makeObject(type, true, cls);
  p->setOwnerId(owner);
  const Traits& traits = traitsOf(p->isA());
  if (traits.proxyEntity || traits.proxyObject || !fileInto(p, true))
    return false;
  made.traits = &traits;
  made.resolved = resolveNames(static_cast<OdDbEntity*>(p.get()));
  for (size_t i = 0; i < m_count; ++i)
    if (m_groups[i].code() == 66 && m_groups[i].storage() == OdDxfGroup::kInteger)
      made.follows = m_groups[i].getInt64() != 0;
  made.owner = owner;
  made.object = std::move(p);
  return true;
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

// --- OBJECTS ---

void Reader::readObjects()
{
  eachObjectOfSection([this](const OdString& type) {
    bool bad = false;
    const OdUInt64 handle = handleOfObject(false, bad);
    OdRxClass* cls = chooseClass(type, false);
    OdDbObjectPtr p = fileIn(type, false, cls, OdDbObjectId());
    const OdDbObjectId id = add(p, OdDbObjectId(), handle, bad);
    if (!m_sawNod)
    {
      m_sawNod = true;
      if (p->isKindOf(OdDbDictionary::desc()))
        OdDbDatabaseObjects::setNamedObjectsDictionaryId(m_pDb, id);
    }
  });
}

// --- After reading ---

void Reader::repairLayouts()
{
  const OdDbObjectId dictId = m_pDb->getLayoutDictionaryId(false);
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictId.openObject(OdDb::kForWrite));
  std::vector<std::pair<OdString, OdDbObjectId>> layouts;
  if (!dict.isNull())
    for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next())
      layouts.emplace_back(it->name(), it->objectId());
  OdDbBlockTablePtr bt = OdDbBlockTable::cast(blockTable().openObject(OdDb::kForWrite));
  // the blocks that layouts name rightly
  std::vector<OdDbObjectId> claimed, broken;
  for (const auto& entry : layouts)
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(entry.second.openObject(OdDb::kForRead));
    if (layout.isNull())
      continue;
    const OdDbObjectId blockId = layout->getBlockTableRecordId();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite));
    const bool taken = std::find(claimed.begin(), claimed.end(), blockId) != claimed.end();
    if (block.isNull() || !bt->has(blockId) || taken)
    {
      broken.push_back(entry.second);
      continue;
    }
    claimed.push_back(blockId);
    if (block->getLayoutId() != entry.second)
    {
      report(L"AcDbBlockTableRecord", block->getName(), L"linked to its layout");
      block->setLayoutId(entry.second);
    }
  }
  // layouts without a block of theirs take a layout block nobody has, else a new one
  for (const OdDbObjectId& layoutId : broken)
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite));
    OdDbObjectId found;
    for (const OdDbObjectId& id : bt->recordIds())
    {
      if (std::find(claimed.begin(), claimed.end(), id) != claimed.end())
        continue;
      OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead));
      if (rec.isNull() || !rec->isLayout() || OdDbBlockTableRecord::isModelSpaceName(rec->getName()) != layout->modelType())
        continue;
      found = id;
      break;
    }
    if (found.isNull())
    {
      OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::createObject();
      OdString name = layout->modelType() ? OdString(L"*Model_Space") : OdString(L"*Paper_Space");
      for (int n = 0; bt->has(name); ++n)
        name.format(L"*Paper_Space%d", n);
      rec->setName(name);
      found = bt->add(rec);
    }
    needsRecovery(OdString(L"layout \"") + layout->getLayoutName() + L"\" without its block", 0);
    report(L"AcDbLayout", layout->getLayoutName(), L"block linked");
    claimed.push_back(found);
    layout->setBlockTableRecordId(found);
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(found.openObject(OdDb::kForWrite));
    rec->setLayoutId(layoutId);
  }
  // layout blocks without a layout get one
  if (dict.isNull())
    return;
  for (const OdDbObjectId& id : bt->recordIds())
  {
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite));
    if (rec.isNull() || !rec->isLayout())
      continue;
    OdDbLayoutPtr layout = OdDbLayout::cast(rec->getLayoutId().openObject(OdDb::kForRead));
    if (!layout.isNull() && layout->getBlockTableRecordId() == id)
      continue;
    const bool model = OdDbBlockTableRecord::isModelSpaceName(rec->getName());
    OdDbObjectId layoutId;
    if (model)
      layoutId = m_pDb->findLayoutNamed(L"Model");
    if (!layoutId.isNull())
    {
      OdDbLayoutPtr l = OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite));
      l->setBlockTableRecordId(id);
      rec->setLayoutId(layoutId);
    }
    else if (!model && rec->newIterator()->done() && !layouts.empty())
      continue; // an empty spare paper block
    else
    {
      OdString name = model ? OdString(L"Model") : OdString(L"Layout");
      for (int n = 1; !m_pDb->findLayoutNamed(name).isNull(); ++n)
        name.format(L"Layout%d", n);
      rec.release();
      layoutId = OdDbDatabaseObjects::createLayout(m_pDb, name, id);
      OdDbBlockTableRecordPtr again = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite));
      again->setLayoutId(layoutId);
    }
    report(L"AcDbBlockTableRecord", id.getHandle().ascii(), L"layout linked");
  }
}

void Reader::finish()
{
  closeParent();
  m_state.r12 = m_r12;
  m_openBlocks.clear();
  m_lastBlockId = nullptr;
  m_lastBlock = nullptr;
  // block references find their blocks
  OdDbBlockTablePtr bt = OdDbBlockTable::cast(blockTable().openObject(OdDb::kForRead));
  std::unordered_map<std::wstring, OdDbObjectId> blocks;
  for (const OdDbObjectId& id : bt->recordIds())
  {
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead));
    if (!rec.isNull())
      blocks.emplace(upper(rec->getName()), id);
  }
  bt.release();
  for (const OdDbObjectId& id : m_inserts)
  {
    OdDbBlockReferencePtr ref = OdDbBlockReference::cast(id.openObject(OdDb::kForWrite));
    if (ref.isNull() || !ref->blockTableRecord().isNull())
      continue;
    auto it = blocks.find(upper(ref->blockName()));
    if (it != blocks.end())
      ref->setBlockTableRecord(it->second);
  }
  // a drawing without tables, layouts or standard objects gets them
  const bool hadNod = m_sawNod;
  m_pDb->createDefaultSymbolTables();
  const OdDbObjectId model = layoutBlock(false);
  const OdDbObjectId paper = layoutBlock(true);
  OdDbDatabaseObjects::createStandardObjects(m_pDb, model, paper);
  if (hadNod || !m_r12)
    repairLayouts();
  // names of records that the default tables brought
  if (!m_unresolved.empty())
  {
    m_layers.clear();
    m_linetypes.clear();
    m_styles.clear();
    m_recentLayers = m_recentLinetypes = m_recentStyles = RecentNames();
    buildNameMaps();
    for (const OdDbObjectId& id : m_unresolved)
    {
      OdDbEntityPtr ent = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
      if (!ent.isNull())
        resolveNames(ent);
    }
  }
  // layers take the line types they name
  OdDbSymbolTablePtr layers = OdDbSymbolTable::cast(m_pDb->getLayerTableId().openObject(OdDb::kForRead));
  if (!layers.isNull())
    for (const OdDbObjectId& id : layers->recordIds())
    {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(id.openObject(OdDb::kForWrite));
      if (layer.isNull())
        continue;
      const OdDbObjectId lt = layer->linetypeObjectId();
      if (!lt.isNull())
        layer->setLinetypeObjectId(lt);
    }
  layers.release();
  // every block has its begin and end markers
  OdDbBlockTablePtr table = OdDbBlockTable::cast(blockTable().openObject(OdDb::kForRead));
  for (const OdDbObjectId& id : table->recordIds())
  {
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead));
    if (rec.isNull() || (!rec->blockBeginId().isNull() && !rec->blockEndId().isNull()))
      continue;
    rec->upgradeOpen();
    if (!m_r12)
      report(L"AcDbBlockTableRecord", rec->getName(), L"block definition made");
    if (rec->blockBeginId().isNull())
    {
      OdDbBlockBeginPtr begin = OdDbBlockBegin::createObject();
      rec->setBlockBeginId(m_pDb->addOdDbObject(begin, id));
    }
    if (rec->blockEndId().isNull())
    {
      OdDbBlockEndPtr end = OdDbBlockEnd::createObject();
      rec->setBlockEndId(m_pDb->addOdDbObject(end, id));
    }
  }
  table.release();
  if (m_seed)
    m_pDb->setHANDSEED(OdDbHandle(m_seed));
  if (m_pAudit)
    m_pAudit->setDatabase(m_pDb);
}
}

namespace
{
// Reads the stream's bytes from at on (size of them); a file by parts at
// the same time. False when they cannot be read so.
bool readWhole(OdStreamBuf* pStream, OdUInt64 at, size_t size, unsigned workers, WholeFile& whole)
{
  if (!whole.allocate(size))
    return false;
  char* out = whole.data();
#if defined(__unix__)
  if (typeid(*pStream) == typeid(OdRxObjectImpl<OdFileBuf>))
  {
    // the file the stream opened (a file stream as the system services make
    // it, no class of its own), by its name
    const int fd = ::open(pStream->fileName().toUtf8().c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && OdUInt64(st.st_size) == pStream->length())
    {
      std::atomic<bool> ok{true};
      const size_t part = size / workers + 1;
      inParallel(workers, [&](unsigned k) {
        for (size_t done = size_t(k) * part, last = std::min(size, done + part); done < last && ok;)
        {
          const ssize_t n = ::pread(fd, out + done, last - done, off_t(at + done));
          if (n <= 0)
            ok = false;
          done += size_t(std::max<ssize_t>(n, 0));
        }
      });
      ::close(fd);
      if (ok)
      {
        pStream->seek(0, OdDb::kSeekFromEnd);
        return true;
      }
    }
    else if (fd >= 0)
      ::close(fd);
  }
#endif
  try
  {
    const size_t kPiece = size_t(1) << 30;
    for (size_t done = 0; done < size; done += kPiece)
      pStream->getBytes(out + done, OdUInt32(std::min(kPiece, size - done)));
    return true;
  }
  catch (const OdError&)
  {
  }
  whole.clear();
  return false;
}
} // namespace

void odDxfReadFile(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDbAuditInfo* pAudit)
{
  const Sharing how = sharing();
  // a large file without recovery is read whole, for workers to share
  WholeFile whole;
  const OdUInt64 length = pStream->length();
  const OdUInt64 at = pStream->tell();
  if (!pAudit && how.workers > 1 && length > at && length - at >= how.minFile && length - at < (OdUInt64(1) << 40) &&
      !readWhole(pStream, at, size_t(length - at), how.workers, whole))
    pStream->seek(OdInt64(at), OdDb::kSeekFromStart); // (read again as it comes)
  Reader reader(pDb, pStream, pAudit, whole.data() ? &whole : nullptr, how.workers);
  reader.run();
}
