// The DXF reader's state, shared by the files that read the sections of a
// file (DxfRead*.cpp) and by the entry point in DxfFileReader.cpp.
#pragma once

#include "DxfFileFiler.h"
#include "DxfFileState.h"

#include "db/core/DbStubStore.h"
#include "db/entities/DbEntityFileNames.h"

#include <kit/DbAuditInfo.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbHeaderVars.h>
#include <kit/DxfGroupReader.h>
#include <kit/OdError.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class OdDbBlockTable;
class OdDbSymbolTable;
class OdDbSymbolTableRecord;

namespace dxfread
{
std::wstring upper(const OdString& s);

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

  ClassMap();
};

// Made again when classes were registered since.
const ClassMap& classMap();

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

class Reader
{
public:
  // pWhole: the stream's bytes from its position on, read whole (the
  // ENTITIES section may then be read by several workers).
  Reader(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDbAuditInfo* pAudit, const WholeFile* pWhole, unsigned workers);
  ~Reader();

  void run();

private:
  // --- the ENTITIES section shared out (DxfReadEntitiesShared.cpp) ---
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
    OdDbStubStore::Room stubRoom; // for the stubs of the part's objects
    OdUInt64 lines = 0; // lines read, up to end
    bool ok = false;
    bool sectionEnd = false; // (end is then that of the section's ENDSEC)
    bool done = false; // (under the lock of the parts done)
  };
  enum { kSharesPerWorker = 16, kMinShare = 64 * 1024, kPlacedPerLock = 32 };
  using BlockMap = std::unordered_map<OdUInt64, OdDbObjectId>;
  // The workers and what they share while they read the parts.
  struct Crew;
  // Reads the section, or the beginning of it, with workers; leaves the
  // main reader where the rest is to be read.
  void readEntitiesShared();
  bool worthSharing(OdUInt64 start) const;
  bool planShares(OdUInt64 start, std::vector<Share>& shares) const;
  BlockMap knownBlocks(OdDbBlockTable* pTable);
  // Places the parts read right, in order; the offset the main reader goes on from.
  OdUInt64 placeShares(Crew& crew, OdUInt64& lines);
  void placeShare(Share& share, std::mutex& handleLock, OdUInt64 lines);
  void readShare(Share& share, const BlockMap& blocks, const std::atomic<bool>& stop);
  bool makeShared(const OdString& type, const BlockMap& blocks, Made& made);
  bool sharedOwner(const BlockMap& blocks, OdDbObjectId& owner) const;
  void placeMade(Made& made);
  // placeMade through the database's and the block's quiet paths, while
  // they hold (quiet: as placeShare found the database); false, nothing
  // done, for an entity that takes the ordinary path.
  bool placeMadeQuietly(Made& made);
  void placeLeft(Left& left);
  const OdDbBlockTableRecord* m_quietBlock = nullptr; // the block last found to link quietly

  // --- progress (DxfFileReader.cpp) ---
  // The main reader has read up to the byte offset (from where the reading
  // began): one step of the read's meter for each hundredth of the bytes
  // passed since the last (a compare while no hundredth is passed).
  void progress(OdUInt64 offset)
  {
    if (offset >= m_nextStep)
      stepTo(offset);
  }
  // Every 256th object, the offset the group reader has come to.
  void objectRead()
  {
    if ((++m_objectsRead & 255) == 0 && m_pMeter)
      progressToHere();
  }
  void progressToHere();
  void stepTo(OdUInt64 offset);
  void startProgress(OdUInt64 size);
  OdDbHostAppProgressMeter* m_pMeter = nullptr; // (the main reader's; none for workers)
  OdUInt64 m_progressSize = 0;
  OdUInt64 m_nextStep = ~OdUInt64(0);
  unsigned m_objectsRead = 0;
  int m_steps = 0;

  // --- groups (DxfFileReader.cpp) ---
  bool next(OdDxfGroup& g) { return m_in.next(g); }
  void readObjectGroups();
  // The same, the group 0 after them kept at m_groups[m_count] instead of
  // put back; false when none came.
  bool readObjectGroupsKeepingNext();
  void switchToR12IfUnversioned(const OdString& section);
  void readSection(const OdString& name);
  // Room in the handle table for the objects to come, once the header has
  // given the next handle (a bound on their number) or no header came.
  void reserveHandles();
  [[noreturn]] void fail(OdResult code, const OdString& message, OdUInt64 position) const;
  [[noreturn]] void throwPlaced(const OdError& e) const;
  OdString where(OdUInt64 position) const { return m_in.location(position); }
  void needsRecovery(const OdString& message, OdUInt64 position) const
  {
    if (!m_pAudit)
      fail(eDwgNeedsRecovery, message + L"; the file needs recovery", position);
  }
  // A value that does not fit its group: the group's default, reported.
  void badValue(const OdString& message, const OdString& repair)
  {
    if (!m_pAudit)
      throw OdError(message + L"; the file needs recovery", eDwgNeedsRecovery);
    report(L"Group", message, repair);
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
  void readHeader(); // DxfReadHeader.cpp
  bool readHeaderPoint(const OdString& var, OdDbHeaderGroups& groups);
  void noteHeaderValue(const OdString& var, int code);
  void useReadCodePage();
  void readClasses(); // DxfReadClasses.cpp
  void readRaw(const OdString& name);
  void readTables(); // DxfReadTables.cpp
  void readTable();
  OdString tableNameOfGroups() const;
  OdDbObjectId tableOfName(const OdString& name);
  void readStrayRecord(const OdString& type);
  void readTableRecord(OdDbSymbolTable* pTable, const OdDbObjectId& tableId, const OdString& tableName,
                       const OdString& type);
  // True when it renamed a record whose name was no valid one.
  bool fixRecordName(OdDbSymbolTable* pTable, OdDbSymbolTableRecord* pRecord, const OdString& type);
  void readBlocks(); // DxfReadBlocks.cpp
  void readBlockBegin(const OdString& type, OdDbObjectId& current);
  void readBlockEnd(const OdString& type, OdDbObjectId& current);
  OdString blockNameOfGroups() const;
  OdDbObjectId blockRecordOf(OdString& name);
  OdDbObjectId makeBlockRecord(OdDbBlockTable* pTable, const OdString& name, OdUInt64 handle = 0);
  void readEntities(); // DxfReadEntities.cpp
  void readObjects(); // DxfReadObjects.cpp

  // --- objects (DxfReadObjects.cpp; the classes in DxfReadClasses.cpp) ---
  OdUInt64 handleOfObject(bool dimStyle, bool& bad) const;
  // The handle of group 330 before the first subclass marker, outside
  // braces (0 without one).
  OdUInt64 ownerHandleOfGroups() const;
  OdDbObjectId ownerOfObject() const;
  bool hasMarkers() const;
  // Whether the last integer group of the code is not 0 (false without one).
  bool switchOfGroups(int code) const;
  bool paperOfGroups() const { return switchOfGroups(67); }
  bool followsOfGroups() const { return switchOfGroups(66); }
  OdRxClass* chooseClass(const OdString& type, bool entity) const;
  OdRxClass* classOfCandidates(const OdString& type, const ClassEntry& entry) const;
  OdRxClass* classOfR12Flags(const OdString& type, const ClassEntry& entry) const;
  OdRxClass* classOfClassesSection(const OdString& type) const;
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
  bool fileIntoR12(OdDbObject* pObject);
  void keepOwnExtrusionReals(OdDbObject* pObject);
  // Set once an entity kept the reals of its own extrusion (a worker sets
  // the main reader's): only then are the reals they write noted.
  std::atomic<bool> m_ownReals{false};
  std::atomic<bool>* m_pOwnReals = &m_ownReals;
  // What the entities of their own extrusion write once read.
  void noteRealsWritten();
  const OdDxfFileFiler::Shape& shapeOf(OdRxClass* cls);
  // What the reader asks of a class, found once per class.
  struct Traits
  {
    bool proxyEntity = false, proxyObject = false, dimStyle = false, text = false, mtext = false;
    bool blockReference = false, entity = false;
    int parentKind = 0; // Parent::Kind of what follows an entity of the class
  };
  const Traits& traitsOf(OdRxClass* cls);
  std::unordered_map<OdRxClass*, Traits> m_traits; // (its entries stay where they are)
  // the classes asked last (a drawing's entities mix a few), before the map
  enum { kRecentTraits = 8 };
  OdRxClass* m_recentTraitsClass[kRecentTraits] = {};
  const Traits* m_recentTraits[kRecentTraits] = {};
  unsigned m_nextRecentTraits = 0;
  OdDbObjectId add(OdDbObject* pObject, const OdDbObjectId& ownerId, OdUInt64 handle, bool badHandle);
  OdDbObjectId addRenumbered(OdDbObject* pObject, const OdDbObjectId& ownerId, OdUInt64 handle);

  // --- entities (DxfReadEntities.cpp; blocks in DxfReadBlocks.cpp) ---
  void readEntity(const OdDbObjectId& blockId);
  // Reads a vertex, attribute or sequence end into the entity before it;
  // false when it is none of its.
  bool readChild(const OdString& type, OdUInt64 handle, bool bad, bool isVertex, bool isAttrib, bool isSeqEnd);
  void noteArrowNames(const OdDbObjectId& styleId);
  // A value of an entity's group that its class holds as another (DxfReadRanges.cpp).
  struct RangeRepair
  {
    const wchar_t* value;
    const wchar_t* article;
    const wchar_t* fix;
    double read, held;
  };
  const OdDxfGroup* classGroup(const wchar_t* subclass, int code) const;
  bool outOfRange(const OdString& type, std::vector<RangeRepair>* pRepairs) const;
  void checkRanges(const OdString& type);
  OdRxClass* childClass(const OdString& type, bool isVertex, bool isSeqEnd) const;
  OdDbObjectId ownerOfEntity(const OdDbObjectId& blockId);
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
  template <class TextEntity>
  bool resolveTextStyle(TextEntity* pText);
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
    // the line types' "ByLayer", which nearly every entity names, once found
    const NameEntry* byLayer = nullptr;
  } m_recentLayers, m_recentLinetypes, m_recentStyles;
  static const NameEntry* lookUp(const NameMap& map, RecentNames& recent, const OdString& name);
  // The layers of the entities filed in on this thread while one lives,
  // found as they read their groups 8 (resolveRecordNames finds the same).
  struct LayerFinder final : OdDbEntityFileNames::LayerFinder
  {
    explicit LayerFinder(Reader& reader) : reader(reader) {}
    bool find(OdDbDxfFiler* pFiler, OdDbObjectId& id) override;
    Reader& reader;
  } m_layerFinder{*this};
  struct FindingLayers
  {
    explicit FindingLayers(Reader& reader) : before(OdDbEntityFileNames::setLayerFinder(&reader.m_layerFinder)) {}
    ~FindingLayers() { OdDbEntityFileNames::setLayerFinder(before); }
    FindingLayers(const FindingLayers&) = delete;
    FindingLayers& operator=(const FindingLayers&) = delete;
    OdDbEntityFileNames::LayerFinder* before;
  };
  std::vector<OdDbObjectId> m_unresolved;
  void buildNameMaps();

  // --- after reading (DxfReadRepair.cpp) ---
  void finish();
  // The version of a file without one: release 12 when all it holds has
  // that form, else the newest.
  void settleUnversioned();
  void dropBrokenStandardEntries();
  void linkBlockReferences();
  void refuseSelfReferences();
  void tellDeepNesting();
  void resolveArrowNames();
  void resolveLeftNames();
  void makeNamedRecords(OdDbEntity* pEntity);
  template <class Make>
  void makeNamedRecord(const OdDbObjectId& tableId, NameMap& map, RecentNames& recent, const OdString& name, Make make);
  void relinkLayerLinetypes();
  void completeBlockMarkers();
  void repairLayouts();
  using LayoutList = std::vector<std::pair<OdString, OdDbObjectId>>;
  void checkLayoutBlocks(const LayoutList& layouts, OdDbBlockTable* pTable, std::vector<OdDbObjectId>& claimed,
                         std::vector<OdDbObjectId>& broken);
  void giveBlocksToLayouts(const std::vector<OdDbObjectId>& broken, OdDbBlockTable* pTable,
                           std::vector<OdDbObjectId>& claimed);
  void giveLayoutsToBlocks(const LayoutList& layouts, OdDbBlockTable* pTable);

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
  // No $ACADVER: read as release 12 where the objects have its form; the
  // version the content needs is settled after reading.
  bool m_unversioned = false;
  bool m_sawMarkers = false;
  int m_versionNumber = 1032;
  OdUInt64 m_seed = 0;
  size_t m_handlesGuess = 0; // objects the file's size suggests; 0 once reserved
  bool m_sawNod = false;
  bool m_worker = false; // a reader of a share of the ENTITIES section
  int m_sections = 0;
  OdDbObjectId m_tables[9];

  std::unordered_map<std::wstring, std::wstring> m_classesSection; // DXF name -> class name
  std::vector<std::pair<OdRxClass*, OdDxfFileFiler::Shape>> m_shapes;

  NameMap m_layers, m_linetypes, m_styles;
  // records renamed for a name no record may have, with that name (what
  // entities name them by)
  std::vector<std::pair<OdDbObjectId, OdString>> m_renamedRecords;
  // Arrowheads of dimension styles by block name: 0 DIMBLK, 1 DIMBLK1, 2 DIMBLK2.
  struct ArrowName
  {
    OdDbObjectId style;
    int which;
    OdString block;
  };
  std::vector<ArrowName> m_arrowNames;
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
    objectRead();
  }
}
} // namespace dxfread
