// The entity maker: turns entmake records, one list per call, into drawing
// objects of the interface object's drawing, keeping the state between calls
// that objects of several records need: a polyline (POLYLINE, VERTEX ...,
// SEQEND), a reference with attributes (INSERT, ATTRIB ..., SEQEND) and a
// block definition (BLOCK, records ..., ENDBLK). A failed record abandons
// every open sequence; what the abandoned sequence put in the drawing stays.
#pragma once

#include <kernel/KrAPI.h>
#include <kernel/KrString.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbEntity.h>

#include <map>
#include <memory>
#include <vector>

class CKrAPIImpl;

class CKrEntityMaker
{
public:
  typedef OdUInt32 _MakeMode;
  enum : OdUInt32
  {
    kPolylineOpen = 0x100,
    kInsertOpen = 0x1000,
    kBlockOpen = 0x10000,
    kOpenBits = 0xfff00
  };
  // ERRNO of a BLOCK record that names a layout's block (an invalid table name).
  static constexpr int kLayoutBlockRefused = 1;
  enum Kind
  {
    kEntity = 1,
    kTableRecord = 2,
    kDimension = 3,
    kVertex = 4,
    kAttrib = 5,
    kSeqEnd = 6,
    kEndBlk = 7,
    kPolyline = 8,
    kInsert = 9,
    kBlock = 10
  };

  // One collected record: its list and its sub-lists (the VERTEX lists of a
  // polyline, the ATTRIB lists of an insert), owned and released through the
  // interface object.
  class CKrBlockEntity
  {
  public:
    enum Type { kNone = 0, kEntity = 1, kPolyline = 2, kDimension = 3, kInsert = 4 };
    CKrBlockEntity() = default;
    explicit CKrBlockEntity(CKrAPI* api) : m_api(api) {}
    CKrBlockEntity(CKrAPI* api, Type type, zpt_resbufW* list) : m_api(api), m_type(type), m_list(list) {}
    CKrBlockEntity(const CKrBlockEntity& other);
    CKrBlockEntity& operator=(const CKrBlockEntity& other);
    ~CKrBlockEntity();
    Type GetType() const { return m_type; }
    const zpt_resbufW* GetList() const { return m_list; }
    const std::vector<zpt_resbufW*>& GetSubLists() const { return m_subLists; }
    void AddSubList(zpt_resbufW* list) { m_subLists.push_back(list); }

  private:
    void release();
    CKrAPI* m_api = nullptr;
    Type m_type = kNone;
    zpt_resbufW* m_list = nullptr;
    std::vector<zpt_resbufW*> m_subLists;
  };

  explicit CKrEntityMaker(CKrAPIImpl* api);
  virtual ~CKrEntityMaker();
  CKrEntityMaker(const CKrEntityMaker&) = delete;
  CKrEntityMaker& operator=(const CKrEntityMaker&) = delete;

  // The kind of record a list is (its group 0): 5100, or the failure of
  // reading the name; -5001 for a null list.
  int GetMakeModeW(const zpt_resbufW* list, _MakeMode* mode);
  // Makes the make list as a record of the kind.
  int SetMakeMode(const _MakeMode& mode);
  _MakeMode GetMakeMode() const { return m_mode; }
  const zpt_resbufW* GetMakeResBufW() const { return m_makeList; }
  void SetMakeResBufW(const zpt_resbufW* list) { m_makeList = list; }
  OdDbObjectId GetMakeEntity() const { return m_made; }
  void SetMakeEntity(const OdDbObjectId& id) { m_made = id; }
  // Forgets every pending sequence (the interface object lost its document).
  void Clear();

  // Files a list into an object inside a transaction that a refusal or a
  // kit error aborts: kKrResultNormal, or kKrResultError (ERRNO 33 for a
  // kit error). A radius of a circle or an arc below 0 is refused before
  // anything changes.
  static int ModifyEntityW(const zpt_resbufW* list, OdDbObject* object, bool merge, CKrAPIImpl* api);
  // The class of a DXF name: 5100, or -5001 for a name without one.
  int GetRxClassByDXFName(const CKrString& name, OdRxClass*& cls);
  // One object from a list into the owner (a block record; null: the
  // current layout's); 5100, or the filing's failure (the object stays).
  int MakeEntityW(const zpt_resbufW* list, OdDbObjectId owner, OdDbObjectPtr& object, OdDbObjectId& id);
  int MakeDimensionW(const zpt_resbufW* list, const OdDbObjectId& owner, OdDbObjectId& id);

private:
  int dispatchOpen(OdUInt32& work, int kind);
  int dispatchClosed(OdUInt32& work, int kind);
  void endInsertImplicitly(OdUInt32& work);
  void abandon();
  int DoEntityNormal();
  int DoPolylineBegin();
  int DoPolylineVertex();
  int DoPolylineEnd();
  int DoInsertBegin();
  int DoInsertAttribute();
  int DoInsertEnd();
  int DoBlock(OdUInt32& work, int kind);
  int DoBlockBegin();
  int DoBlockEntity(CKrBlockEntity::Type type);
  int DoBlockEnd();
  // The steps of a block's end: its record in the table, then its contents.
  int putBlockInTable(OdDbObjectId& blockId);
  void makeCollected(const CKrBlockEntity& record, const OdDbObjectId& blockId);
  int makePolylineInto(const zpt_resbufW* header, const std::vector<zpt_resbufW*>& vertices,
                       const OdDbObjectId& owner, OdDbObjectId& made);
  int makeInsertInto(const zpt_resbufW* list, const std::vector<zpt_resbufW*>& attributes,
                     const OdDbObjectId& owner, OdDbObjectId& made);
  OdDbObjectId currentSpace() const;
  OdDbDatabase* database() const;
  zpt_resbufW* copyOf(const zpt_resbufW* list) const;

  CKrAPIImpl* m_api;
  std::map<CKrString, int, bool (*)(const CKrString&, const CKrString&)> m_modes;
  const zpt_resbufW* m_makeList = nullptr;
  OdDbObjectId m_made;
  _MakeMode m_mode = 0;
  // A block definition being collected.
  OdDbBlockTableRecordPtr m_pendingBlock;
  zpt_resbufW* m_blockHeader = nullptr;
  std::vector<CKrBlockEntity> m_blockEntities;
  std::unique_ptr<CKrBlockEntity> m_blockPolyline;
  std::unique_ptr<CKrBlockEntity> m_blockInsert;
  // A polyline sequence: its header and vertex lists.
  std::unique_ptr<CKrBlockEntity> m_polyline;
  // An insert sequence: the reference already in the drawing, its ATTRIB lists.
  OdDbObjectId m_insertId;
  std::vector<zpt_resbufW*> m_attributes;
  std::map<CKrString, OdRxClass*> m_classes;
};
