// The DXF writer: the sections of a database in the file order, R12 forms
// for AC1009, the groups kept from the file read written back.
#include "DxfColumnTexts.h"
#include "DxfFileFiler.h"
#include "DxfFileState.h"
#include "DxfWriteParts.h"

#include "db/core/DbDatabaseImpl.h"
#include "db/tables/DbBlockEntityList.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbEntityKind.h>
#include <kit/DbFace.h>
#include <kit/DbHatch.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbMemoryFiler.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbPolygonMesh.h>
#include <kit/DbPolyline.h>
#include <kit/DbProxyEntity.h>
#include <kit/DbProxyObject.h>
#include <kit/DbRay.h>
#include <kit/DbSolid.h>
#include <kit/DbSpline.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbText.h>
#include <kit/DbTrace.h>
#include <kit/DbXline.h>
#include <kit/DxfGroupWriter.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <algorithm>
#include <map>
#include <cstring>
#include <cwctype>
#include <memory>
#include <vector>

namespace
{
const OdChar* const kTableNames[] = {L"VPORT", L"LTYPE", L"LAYER", L"STYLE", L"VIEW", L"UCS", L"APPID", L"DIMSTYLE",
                                     L"BLOCK_RECORD"};

// What test says of a class, kept for the last few classes asked about (a
// drawing's objects mostly come in a few classes, mixed).
template <class Test>
class ClassAnswers
{
public:
  explicit ClassAnswers(Test test) : m_test(test) {}
  bool operator()(OdRxClass* cls)
  {
    for (const Entry& e : m_entries)
      if (e.cls == cls)
        return e.answer;
    const bool answer = m_test(cls);
    m_entries[m_next] = Entry{cls, answer};
    m_next = (m_next + 1) % kEntries;
    return answer;
  }

private:
  static constexpr size_t kEntries = 8;
  struct Entry
  {
    OdRxClass* cls = nullptr;
    bool answer = false;
  };
  Test m_test;
  Entry m_entries[kEntries];
  size_t m_next = 0;
};

template <class Test>
ClassAnswers<Test> classAnswers(Test test)
{
  return ClassAnswers<Test>(test);
}

// The stubs whose objects are no entities, in the database's order. The
// walk asks each object for its class, a cache miss after the other: a
// large database is walked in pieces by several threads (the walk only
// reads), the object of a stub a few steps ahead fetched meanwhile.
std::vector<OdDbStub*> findNonEntities(OdDbDatabaseImpl* impl, unsigned workers)
{
  enum { kPiece = 1 << 15, kAhead = 16 };
  struct Piece
  {
    OdDbStub* first;
    size_t count;
    std::vector<OdDbStub*> found;
  };
  std::vector<Piece> pieces;
  impl->m_stubs.forEachRun([&pieces](OdDbStub* first, size_t count) {
    for (size_t at = 0; at < count; at += kPiece)
      pieces.push_back(Piece{first + at, std::min<size_t>(kPiece, count - at), {}});
  });
  dxfwrite::shareOut(pieces.size(), workers, [&pieces](size_t k) {
    Piece& piece = pieces[k];
    auto isEntity = classAnswers([](OdRxClass* cls) { return cls->isDerivedFrom(OdDbEntity::desc()); });
    for (size_t i = 0; i < piece.count; ++i)
    {
      if (i + kAhead < piece.count)
        __builtin_prefetch(piece.first[i + kAhead].m_pObject);
      OdDbObject* p = piece.first[i].m_pObject;
      if (p && !isEntity(p->isA()))
        piece.found.push_back(piece.first + i);
    }
  });
  std::vector<OdDbStub*> found;
  for (const Piece& piece : pieces)
    found.insert(found.end(), piece.found.begin(), piece.found.end());
  return found;
}

class Writer
{
public:
  Writer(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDb::DwgVersion version, bool binary)
    : m_pDb(pDb), m_version(version), m_r12(version <= OdDb::vAC12),
      m_out(pStream, binary ? OdDxf::kBinary : OdDxf::kAscii, odDxfVersionText(version)),
      m_pState(odDxfFileStateIfAny(pDb))
  {
    m_filer = OdRxObjectImpl<OdDxfFileFiler>::createObject();
    m_filer->setDatabase(pDb);
    m_filer->setVersion(version);
    m_filer->setWriter(&m_out);
    m_pStream = pStream;
  }
  // A writer of entities that goes on with main's file in another stream.
  Writer(const Writer& main, OdStreamBuf* pStream)
    : m_pDb(main.m_pDb), m_version(main.m_version), m_r12(main.m_r12), m_out(pStream, main.m_out),
      m_pState(main.m_pState)
  {
    m_filer = OdRxObjectImpl<OdDxfFileFiler>::createObject();
    m_filer->setDatabase(m_pDb);
    m_filer->setVersion(m_version);
    m_filer->setPrecision(main.m_filer->precision());
    m_filer->setWriter(&m_out);
    m_filer->setColumnTexts(main.m_filer->columnTexts());
    m_pColumnTexts = main.m_pColumnTexts;
    m_pStream = pStream;
    m_readsHeld = true;
  }

  void setPrecision(int precision) { m_filer->setPrecision(precision); }

  void run()
  {
    if (m_r12)
      refuseWhatR12CannotHold();
    findColumnTexts();
    header();
    if (!m_r12)
      classes();
    tables();
    blocks();
    entities();
    if (!m_r12)
      objects();
    if (m_pState && m_pState->r12 == m_r12 && !m_r12)
      for (const OdDxfFileState::RawSection& section : m_pState->rawSections)
      {
        begin(section.name);
        for (const OdDxfGroup& g : section.groups)
          m_out.write(g);
        m_out.writeString(0, L"ENDSEC");
      }
    m_out.writeEof();
    reportLeftOut();
  }

private:
  // Versions before 2018 hold a multi-line text's later columns as texts of
  // their own, later ones in the one text: the linked texts of a drawing
  // read before 2018 are joined into their first from 2018 on, and those of
  // a text that holds all its columns are made before.
  void findColumnTexts()
  {
    if (m_r12)
      return;
    if (m_version < OdDb::vAC32)
      odDxfMakeColumnTexts(m_pDb, m_columnTexts);
    else if (m_pState && !m_pState->r12 && m_pState->version < OdDb::vAC32)
      odDxfFindColumnTexts(m_pDb, m_columnTexts);
    if (m_columnTexts.empty())
      return;
    m_pColumnTexts = &m_columnTexts;
    m_filer->setColumnTexts(m_pColumnTexts);
  }

  // A release 12 file is refused, before anything is written, for a drawing
  // that holds entities the version cannot hold: a save loses none unasked.
  void refuseWhatR12CannotHold()
  {
    OdDbBlockTablePtr bt = OdDbBlockTable::cast(m_pDb->getBlockTableId().openObject(OdDb::kForRead));
    if (bt.isNull())
      return;
    std::map<std::wstring, OdUInt64> cannot;
    for (const OdDbObjectId& blockId : bt->recordIds())
    {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForRead));
      if (block.isNull() || blockId.isErased())
        continue;
      for (const OdDbObjectId& id : OdDbBlockEntityList::entities(block))
      {
        if (id.isErased())
          continue;
        OdDbObjectPtr obj = id.openObject(OdDb::kForRead);
        if (obj.isNull() || !obj->isKindOf(OdDbEntity::desc()) || traitsOf(obj->isA()).lwPolyline ||
            obj->isKindOf(OdDbBlockBegin::desc()) || obj->isKindOf(OdDbBlockEnd::desc()))
          continue;
        const OdString& type = typeOf(obj);
        if (!type.isEmpty() && !OdDbEntityKind::isR12Type(type))
          ++cannot[type.str()];
      }
    }
    if (cannot.empty())
      return;
    OdString message = L"release 12 files cannot hold the drawing's";
    for (const auto& kind : cannot)
    {
      OdString one;
      one.format(L" %ls entities (%llu),", kind.first.c_str(), static_cast<unsigned long long>(kind.second));
      message += one;
    }
    message = message.left(message.getLength() - 1) + L": the drawing was not written";
    throw OdError(message, eNotApplicable);
  }

  // What the version cannot hold is left out; the host hears it as a warning.
  void reportLeftOut() const
  {
    for (const auto& kind : m_leftOut)
    {
      OdString message;
      message.format(L"%ls entities left out: release 12 files cannot hold them (%u)", kind.first.c_str(),
                     unsigned(kind.second));
      if (OdDbHostAppServices* pServices = m_pDb->appServices())
        pServices->warning(message);
      else if (OdRxSystemServices* pSystem = odSystemServices())
        pSystem->warning(message);
    }
  }

  void begin(const OdString& name)
  {
    m_out.writeString(0, L"SECTION");
    m_out.writeString(2, name);
  }
  void end() { m_out.writeString(0, L"ENDSEC"); }

  void writeRb(const OdResBuf* rb, bool twoD)
  {
    const int code = rb->restype();
    switch (OdDxfCode::_getType(code))
    {
    case OdDxfCode::Name:
    case OdDxfCode::String:
    case OdDxfCode::LayerName:
    case OdDxfCode::Handle: m_out.writeString(code, rb->getString()); break;
    case OdDxfCode::ObjectId:
    case OdDxfCode::SoftPointerId:
    case OdDxfCode::HardPointerId:
    case OdDxfCode::SoftOwnershipId:
    case OdDxfCode::HardOwnershipId:
    {
      const OdDbObjectId id(rb->getObjectId(m_pDb));
      m_out.writeHandle(code, id.isNull() ? 0 : id.getHandle().value());
      break;
    }
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16: m_out.writeInt(code, rb->getInt16()); break;
    case OdDxfCode::Integer32: m_out.writeInt(code, rb->getInt32()); break;
    case OdDxfCode::Integer64: m_out.writeInt(code, rb->getInt64()); break;
    case OdDxfCode::Double:
    case OdDxfCode::Angle: m_out.writeDouble(code, rb->getDouble()); break;
    case OdDxfCode::Point:
    {
      const OdGePoint3d p = rb->getPoint3d();
      if (twoD)
        m_out.writePoint(code, OdGePoint2d(p.x, p.y));
      else
        m_out.writePoint(code, p);
      break;
    }
    case OdDxfCode::BinaryChunk: m_out.writeBinaryChunk(code, rb->getBinaryChunk()); break;
    default: break;
    }
  }

  void header()
  {
    begin(L"HEADER");
    m_out.writeString(9, L"$ACADVER");
    m_out.writeString(1, odDxfVersionText(m_version));
    const OdDbHeaderGroups groups = odDbHeaderToGroups(m_pDb);
    // the maintenance release of the drawing read, for the same version
    const bool sameVersion = m_pState && m_pState->version == m_version;
    OdDbHeaderGroups::const_iterator maint = std::find_if(groups.begin(), groups.end(), [](const OdDbHeaderGroup& g) {
      return g.code == 9 && !g.value.isNull() && g.value->getString().iCompare(L"$ACADMAINTVER") == 0;
    });
    if (sameVersion && maint != groups.end() && maint + 1 != groups.end() && maint[1].code != 9 &&
        !maint[1].value.isNull())
    {
      m_out.writeString(9, L"$ACADMAINTVER");
      writeRb(maint[1].value, false);
    }
    // (texts of release 2007 files on are UTF-8 whatever the drawing's code page)
    OdString codePage = m_pState ? m_pState->codePage : OdString();
    if (codePage.isEmpty())
      codePage = L"ANSI_1252";
    m_out.writeString(9, L"$DWGCODEPAGE");
    m_out.writeString(3, codePage);
    // who saved the drawing last: files from release 2004 on hold it
    const OdString lastSavedBy = m_pDb->impl()->m_lastSavedBy;
    if (m_version >= OdDb::vAC18 && !lastSavedBy.isEmpty())
    {
      m_out.writeString(9, L"$LASTSAVEDBY");
      m_out.writeString(1, lastSavedBy);
    }
    size_t at = 0;
    while (at < groups.size())
    {
      size_t end = at + 1;
      while (end < groups.size() && groups[end].code != 9)
        ++end;
      const OdDbHeaderGroup& head = groups[at];
      const size_t first = at;
      at = end;
      if (head.code != 9 || head.value.isNull())
        continue;
      const OdString name = head.value->getString();
      std::wstring key(name.c_str());
      for (wchar_t& c : key)
        c = wchar_t(std::towupper(wint_t(c)));
      if (key == L"$ACADVER" || key == L"$DWGCODEPAGE" || key == L"$HANDSEED" || key == L"$HANDLING" ||
          key == L"$ACADMAINTVER" || key == L"$LASTSAVEDBY")
        continue;
      bool fits = true;
      for (size_t i = first + 1; i < end && m_r12; ++i)
        fits = fits && (groups[i].code < 100 || (groups[i].code >= 210 && groups[i].code <= 239));
      if (!fits)
        continue;
      const OdDbHeaderVarDef* def = odDbHeaderVarFind(name);
      const bool given2d = m_pState && m_pState->header2d.count(key) != 0;
      const bool twoD = !def ? given2d
                             : def->kind == OdDbHeaderVarKind::kPoint2d ||
                                   (def->kind == OdDbHeaderVarKind::kPoint3d && given2d && inItsPlane(groups, first, end));
      m_out.writeString(9, name);
      for (size_t i = first + 1; i < end; ++i)
        if (!groups[i].value.isNull())
          writeRb(groups[i].value, twoD);
    }
    // files up to release 14 say that they hold handles
    if (m_version <= OdDb::vAC14)
    {
      // (any value but 0 says so; the drawing's own is kept)
      OdInt64 handling = 1;
      OdDbHeaderGroups::const_iterator kept = std::find_if(groups.begin(), groups.end(), [](const OdDbHeaderGroup& g) {
        return g.code == 9 && !g.value.isNull() && g.value->getString().iCompare(L"$HANDLING") == 0;
      });
      if (sameVersion && kept != groups.end() && kept + 1 != groups.end() && kept[1].code == 70 &&
          !kept[1].value.isNull() && kept[1].value->getInt16() != 0)
        handling = kept[1].value->getInt16();
      m_out.writeString(9, L"$HANDLING");
      m_out.writeInt(70, handling);
    }
    m_out.writeString(9, L"$HANDSEED");
    m_out.writeHandle(5, m_r12 ? r12Seed() : m_pDb->getHANDSEED().value() + m_columnTexts.madeHandles);
    end();
  }

  // Whether the points of the variable's groups in [first, end) lie in the xy plane.
  static bool inItsPlane(const OdDbHeaderGroups& groups, size_t first, size_t end)
  {
    for (size_t i = first + 1; i < end; ++i)
      if (!groups[i].value.isNull() && OdDxfCode::_getType(groups[i].code) == OdDxfCode::Point &&
          groups[i].value->getPoint3d().z != 0.0)
        return false;
    return true;
  }

  // Above the handles that an R12 file holds (it has no objects section):
  // reading it again then gives the objects it makes the same handles.
  OdUInt64 r12Seed()
  {
    OdUInt64 top = 0, made = 0;
    OdDbDatabaseImpl* impl = m_pDb->impl();
    for (const OdDbStub& stub : impl->m_stubs)
    {
      if (!stub.m_pObject || stub.isErased())
        continue;
      OdDbObjectPtr open = OdDbObjectId(const_cast<OdDbStub*>(&stub)).openObject(OdDb::kForRead);
      const OdDbObject* p = open.get();
      if (!p)
        continue;
      const OdDbPolyline* pl = OdDbPolyline::cast(p).get();
      if (pl)
        made += pl->numVerts() + 1;
      if (stub.m_handle.value() <= top || p->isKindOf(OdDbBlockTable::desc()) ||
          p->isKindOf(OdDbBlockTableRecord::desc()))
        continue;
      const bool entity = p->isKindOf(OdDbEntity::desc());
      if (entity ? pl || OdDbEntityKind::isR12Type(typeOf(p)) || p->isKindOf(OdDbBlockBegin::desc()) ||
                       p->isKindOf(OdDbBlockEnd::desc())
                 : p->isKindOf(OdDbSymbolTable::desc()) || p->isKindOf(OdDbSymbolTableRecord::desc()))
        top = stub.m_handle.value();
    }
    m_nextMadeHandle = top + 1;
    return top + 1 + made;
  }

  void classes()
  {
    begin(L"CLASSES");
    if (m_pState && !m_pState->r12)
      for (const OdDxfGroup& g : m_pState->classes)
        m_out.write(g);
    end();
  }

  void tables()
  {
    begin(L"TABLES");
    const OdDbObjectId ids[] = {m_pDb->getViewportTableId(), m_pDb->getLinetypeTableId(), m_pDb->getLayerTableId(),
                                m_pDb->getTextStyleTableId(), m_pDb->getViewTableId(),     m_pDb->getUCSTableId(),
                                m_pDb->getRegAppTableId(),    m_pDb->getDimStyleTableId(), m_pDb->getBlockTableId()};
    for (int k = 0; k < 9; ++k)
    {
      if (m_r12 && k == 8)
        break;
      OdDbSymbolTablePtr table = OdDbSymbolTable::cast(ids[k].openObject(OdDb::kForRead));
      if (table.isNull())
        continue;
      m_filer->writeObject(table, L"TABLE", false, kTableNames[k]);
      for (const OdDbObjectId& id : table->recordIds())
      {
        if (id.isErased())
          continue;
        OdDbObjectPtr rec = id.openObject(OdDb::kForRead);
        if (!rec.isNull())
          m_filer->writeObject(rec, rec->isA()->dxfName(), k == 7);
      }
      m_out.writeString(0, L"ENDTAB");
    }
    end();
  }

  // What the writer asks of a class, found once per class.
  struct Traits
  {
    enum Kind { kOther, kPoly2d, kPoly3d, kFaceMesh, kPolygonMesh, kInsert, kProxyEntity, kProxyObject } kind = kOther;
    bool lwPolyline = false;
    bool entity = false, marker = false; // an entity; a block's begin or end
    bool plain = false; // a kit entity class that does nothing of its own as it opens or closes
    bool mtext = false;
    OdString type; // the class's DXF name
  };
  const Traits& traitsOf(OdRxClass* cls)
  {
    if (cls == m_lastClass)
      return *m_lastTraits;
    for (const auto& t : m_traits)
      if (t->first == cls)
      {
        m_lastClass = cls;
        m_lastTraits = &t->second;
        return t->second;
      }
    Traits t;
    if (cls->isDerivedFrom(OdDb2dPolyline::desc()))
      t.kind = Traits::kPoly2d;
    else if (cls->isDerivedFrom(OdDb3dPolyline::desc()))
      t.kind = Traits::kPoly3d;
    else if (cls->isDerivedFrom(OdDbPolyFaceMesh::desc()))
      t.kind = Traits::kFaceMesh;
    else if (cls->isDerivedFrom(OdDbPolygonMesh::desc()))
      t.kind = Traits::kPolygonMesh;
    else if (cls->isDerivedFrom(OdDbBlockReference::desc()))
      t.kind = Traits::kInsert;
    else if (cls->isDerivedFrom(OdDbProxyEntity::desc()))
      t.kind = Traits::kProxyEntity;
    else if (cls->isDerivedFrom(OdDbProxyObject::desc()))
      t.kind = Traits::kProxyObject;
    t.lwPolyline = cls->isDerivedFrom(OdDbPolyline::desc());
    t.mtext = cls->isDerivedFrom(OdDbMText::desc());
    t.entity = cls->isDerivedFrom(OdDbEntity::desc());
    t.marker = cls->isDerivedFrom(OdDbBlockBegin::desc()) || cls->isDerivedFrom(OdDbBlockEnd::desc());
    // (the classes themselves: one derived from them may do more)
    const OdRxClass* const plain[] = {
        OdDbLine::desc(),  OdDbCircle::desc(), OdDbArc::desc(),   OdDbPolyline::desc(), OdDbText::desc(),
        OdDbMText::desc(), OdDbPoint::desc(),  OdDbEllipse::desc(), OdDbSpline::desc(), OdDbSolid::desc(),
        OdDbFace::desc(),  OdDbTrace::desc(),  OdDbRay::desc(),   OdDbXline::desc(),    OdDbHatch::desc()};
    t.plain = std::find(std::begin(plain), std::end(plain), cls) != std::end(plain);
    // A class that a host derived without a file name of its own files as
    // the kit class it derives from.
    for (const OdRxClass* c = cls; c && t.type.isEmpty(); c = c->myParent())
      t.type = c->dxfName();
    m_traits.push_back(std::make_unique<std::pair<OdRxClass*, Traits>>(cls, std::move(t)));
    m_lastClass = cls;
    m_lastTraits = &m_traits.back()->second;
    return *m_lastTraits;
  }

  // The type name of the object in files (the class's; a proxy's own).
  const OdString& typeOf(const OdDbObject* p)
  {
    const Traits& t = traitsOf(p->isA());
    if (t.kind == Traits::kProxyEntity)
      return m_proxyType = static_cast<const OdDbProxyEntity*>(p)->originalDxfName();
    if (t.kind == Traits::kProxyObject)
      return m_proxyType = static_cast<const OdDbProxyObject*>(p)->originalDxfName();
    return t.type;
  }

  void writeEntity(const OdDbObjectId& id)
  {
    if (id.isNull() || id.isErased() || (m_pColumnTexts && m_pColumnTexts->linked.count(id)))
      return;
    // (a worker reads what the calling thread holds open without a
    // reference of its own: the object's memory then stays unchanged in
    // the calling thread's cache, where it is closed)
    OdDbObjectPtr obj;
    const OdDbObject* p = m_readsHeld ? heldOpen(id) : nullptr;
    if (!p)
    {
      obj = id.openObject(OdDb::kForRead);
      if (obj.isNull())
        return;
      p = obj.get();
    }
    // A block's markers are written as its begin and end only: one that a
    // damaged file left among the block's entities would end the block twice.
    const Traits& traits = traitsOf(p->isA());
    if (!traits.entity || traits.marker)
      return;
    const OdDbEntity* ent = static_cast<const OdDbEntity*>(p);
    if (m_r12 && traits.lwPolyline)
    {
      writeR12Polyline(static_cast<const OdDbPolyline*>(ent));
      return;
    }
    const OdString& type = typeOf(ent);
    if (type.isEmpty())
      return;
    if (m_r12 && !OdDbEntityKind::isR12Type(type))
    {
      ++m_leftOut[type.str()];
      return;
    }
    m_filer->writeObject(ent, type);
    ++m_entities;
    if (m_pColumnTexts && traits.mtext)
      writeMadeColumns(static_cast<const OdDbMText*>(ent));
    switch (traits.kind)
    {
    case Traits::kPoly2d: writeVertices(static_cast<const OdDb2dPolyline*>(ent)); break;
    case Traits::kPoly3d: writeVertices(static_cast<const OdDb3dPolyline*>(ent)); break;
    case Traits::kFaceMesh: writeVertices(static_cast<const OdDbPolyFaceMesh*>(ent)); break;
    case Traits::kPolygonMesh: writeVertices(static_cast<const OdDbPolygonMesh*>(ent)); break;
    case Traits::kInsert:
    {
      const OdDbBlockReference* ref = static_cast<const OdDbBlockReference*>(ent);
      OdDbObjectIteratorPtr it = ref->attributeIterator();
      if (!it->done())
      {
        for (; !it->done(); it->step())
          writeEntity(it->objectId());
        writeSeqEnd(ref->openSequenceEnd());
      }
      break;
    }
    case Traits::kProxyEntity:
      for (const OdDbObjectId& sub : static_cast<const OdDbProxyEntity*>(ent)->subEntityIds())
        writeEntity(sub);
      break;
    default: break;
    }
  }

  // The texts made for the later columns of a text that holds them all, after it.
  void writeMadeColumns(const OdDbMText* pText)
  {
    const OdDxfColumnTexts::Made* made = m_pColumnTexts->madeColumns(pText);
    if (!made)
      return;
    for (size_t i = 0; i < made->columns.size(); ++i)
      writeMadeColumn(pText, made->columns[i], double(i + 1));
  }

  // A later column's text: the first's fields, one column's width and its gap further on.
  void writeMadeColumn(const OdDbMText* pText, const OdDxfColumnTexts::MadeColumn& column, double index)
  {
    m_out.writeString(0, L"MTEXT");
    m_out.writeHandle(5, column.handle);
    m_out.writeHandle(330, pText->ownerId().getHandle().value());
    m_out.writeString(100, L"AcDbEntity");
    m_out.writeString(8, pText->layer());
    m_out.writeString(100, L"AcDbMText");
    const double step = pText->columnWidth() + pText->columnGutterWidth();
    m_out.writePoint(10, pText->location() + pText->direction() * (step * index));
    m_out.writeDouble(40, pText->textHeight());
    m_out.writeDouble(41, pText->columnWidth());
    const double definedHeight = pText->definedHeight();
    if (definedHeight != 0.0 && m_version >= OdDb::vAC21)
      m_out.writeDouble(46, definedHeight);
    m_out.writeInt(71, pText->attachment());
    m_out.writeInt(72, pText->flowDirection());
    const std::wstring text(column.contents.c_str());
    size_t at = 0;
    for (; text.size() - at > 250; at += 250)
      m_out.writeString(3, OdString(text.substr(at, 250).c_str()));
    m_out.writeString(1, OdString(text.substr(at).c_str()));
    m_out.writeString(7, pText->textStyleName());
    const OdGeVector3d n = pText->normal(), d = pText->direction();
    if (n != OdGeVector3d::kZAxis)
      m_out.writePoint(210, OdGePoint3d(n.x, n.y, n.z));
    m_out.writePoint(11, OdGePoint3d(d.x, d.y, d.z));
    m_out.writeInt(73, pText->lineSpacingStyle());
    m_out.writeDouble(44, pText->lineSpacingFactor());
    if (definedHeight != 0.0)
    {
      m_out.writeString(1001, L"ACAD");
      m_out.writeString(1000, L"ACAD_MTEXT_DEFINED_HEIGHT_BEGIN");
      m_out.writeInt(1070, 46);
      m_out.writeDouble(1040, definedHeight);
      m_out.writeString(1000, L"ACAD_MTEXT_DEFINED_HEIGHT_END");
    }
    ++m_entities;
  }

  // The object of the id if it is open (for read, as holdEntity opens it).
  static const OdDbObject* heldOpen(const OdDbObjectId& id)
  {
    const OdDbObject* p = static_cast<const OdDbStub*>(id)->m_pObject;
    return p && p->isReadEnabled() && !p->isWriteEnabled() ? p : nullptr;
  }

  // The vertices of a polyline or mesh, then its sequence end.
  template <class Owner>
  void writeVertices(const Owner* pOwner)
  {
    for (OdDbObjectIteratorPtr it = pOwner->vertexIterator(); !it->done(); it->step())
      writeEntity(it->objectId());
    writeSeqEnd(pOwner->openSequenceEnd());
  }

  // R12 files have no light-weight polylines: one goes out as a polyline
  // with its vertices and sequence end, which take handles after those of
  // the drawing (r12Seed counts them).
  void writeR12Polyline(const OdDbPolyline* pl)
  {
    // the common groups as the entity files them in R12 form
    OdDbDxfMemoryFilerPtr common = OdDbDxfMemoryFiler::createObject(m_pDb, OdDb::kFileFiler);
    pl->dxfOutFields_R12(common);
    common->rewind();
    std::vector<std::pair<int, OdString>> texts;
    std::vector<std::pair<int, double>> reals;
    std::vector<std::pair<int, int>> ints;
    while (common->currentGroupCode() != -9999)
    {
      const int code = common->nextItem();
      if (code == 8 || code == 6)
        texts.emplace_back(code, common->rdString());
      else if (code == 48)
        reals.emplace_back(code, common->rdDouble());
      else if (code == 62 || code == 60 || code == 67)
        ints.emplace_back(code, common->rdInt16());
    }
    if (m_paperSpace && !pl->isInPaperSpace())
      ints.emplace_back(67, 1);
    auto head = [&](const OdChar* type, OdUInt64 handle) {
      m_out.writeString(0, type);
      m_out.writeHandle(5, handle);
      for (const auto& t : texts)
        m_out.writeString(t.first, t.second);
      for (const auto& r : reals)
        m_out.writeDouble(r.first, r.second);
      for (const auto& i : ints)
        m_out.writeInt(i.first, i.second);
    };
    const double elevation = pl->elevation();
    head(L"POLYLINE", pl->getDbHandle().value());
    m_out.writeInt(66, 1);
    m_out.writePoint(10, OdGePoint3d(0.0, 0.0, elevation));
    if (pl->thickness() != 0.0)
      m_out.writeDouble(39, pl->thickness());
    m_out.writeInt(70, (pl->isClosed() ? 1 : 0) | (pl->hasPlinegen() ? 128 : 0));
    if (pl->getConstantWidth() != 0.0)
    {
      m_out.writeDouble(40, pl->getConstantWidth());
      m_out.writeDouble(41, pl->getConstantWidth());
    }
    const OdGeVector3d n = pl->normal();
    if (n != OdGeVector3d::kZAxis)
      m_out.writePoint(210, OdGePoint3d(n.x, n.y, n.z));
    ++m_entities;
    for (unsigned int i = 0; i < pl->numVerts(); ++i)
    {
      OdGePoint2d p;
      pl->getPointAt(i, p);
      head(L"VERTEX", m_nextMadeHandle++);
      m_out.writePoint(10, OdGePoint3d(p.x, p.y, elevation));
      double sw = 0.0, ew = 0.0;
      pl->getWidthsAt(i, sw, ew);
      if (sw != 0.0 || ew != 0.0)
      {
        m_out.writeDouble(40, sw);
        m_out.writeDouble(41, ew);
      }
      if (pl->getBulgeAt(i) != 0.0)
        m_out.writeDouble(42, pl->getBulgeAt(i));
      m_out.writeInt(70, 0);
    }
    head(L"SEQEND", m_nextMadeHandle++);
  }

  void writeSeqEnd(const OdDbSequenceEndPtr& end)
  {
    if (!end.isNull())
      m_filer->writeObject(end, L"SEQEND");
    else
    {
      m_out.writeString(0, L"SEQEND");
      if (!m_r12)
      {
        m_out.writeString(100, L"AcDbEntity");
      }
      m_out.writeString(8, L"0");
    }
  }

  void writeMarker(const OdDbObjectId& markerId, const OdDbBlockTableRecord* rec, bool beginning)
  {
    OdDbObjectPtr marker = markerId.isNull() ? OdDbObjectPtr() : markerId.openObject(OdDb::kForRead);
    if (!marker.isNull() && marker->isKindOf(beginning ? OdDbBlockBegin::desc() : OdDbBlockEnd::desc()))
    {
      m_filer->writeObject(marker, beginning ? L"BLOCK" : L"ENDBLK");
      return;
    }
    // a block without its markers, or with one kept as a proxy (which
    // carries neither the block's name nor its fields)
    m_out.writeString(0, beginning ? L"BLOCK" : L"ENDBLK");
    if (!marker.isNull() && !marker->getDbHandle().isNull())
      m_out.writeHandle(5, marker->getDbHandle().value());
    if (!m_r12)
    {
      m_out.writeHandle(330, rec->objectId().getHandle().value());
      m_out.writeString(100, L"AcDbEntity");
    }
    m_out.writeString(8, L"0");
    if (!m_r12)
      m_out.writeString(100, beginning ? L"AcDbBlockBegin" : L"AcDbBlockEnd");
    if (!beginning)
      return;
    m_out.writeString(2, rec->getName());
    m_out.writeInt(70, rec->blockFlags());
    m_out.writePoint(10, rec->origin());
    m_out.writeString(3, rec->getName());
    m_out.writeString(1, rec->pathName());
  }

  void blocks()
  {
    begin(L"BLOCKS");
    OdDbBlockTablePtr bt = OdDbBlockTable::cast(m_pDb->getBlockTableId().openObject(OdDb::kForRead));
    if (!bt.isNull())
      for (const OdDbObjectId& id : bt->recordIds())
      {
        if (id.isErased())
          continue;
        OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead));
        if (rec.isNull())
          continue;
        writeMarker(rec->blockBeginId(), rec, true);
        const OdString name = rec->getName();
        const bool inEntities = name.iCompare(L"*Model_Space") == 0 || name.iCompare(L"*Paper_Space") == 0;
        if (!inEntities)
          for (const OdDbObjectId& e : rec->entityIds())
            writeEntity(e);
        writeMarker(rec->blockEndId(), rec, false);
      }
    end();
  }

  void entities()
  {
    begin(L"ENTITIES");
    // the blocks' own lists, held open while they are written (a copy only
    // when both layouts have entities)
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(m_pDb->getModelSpaceId().openObject(OdDb::kForRead));
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(m_pDb->getPaperSpaceId().openObject(OdDb::kForRead));
    const OdDbObjectIdArray none;
    const OdDbObjectIdArray& modelIds = model.isNull() ? none : OdDbBlockEntityList::entities(model);
    const OdDbObjectIdArray& paperIds = paper.isNull() ? none : OdDbBlockEntityList::entities(paper);
    OdDbObjectIdArray both;
    if (!modelIds.isEmpty() && !paperIds.isEmpty())
    {
      both = modelIds;
      both.append(paperIds);
    }
    const OdDbObjectIdArray& ids = !both.isEmpty() ? both : !modelIds.isEmpty() ? modelIds : paperIds;
    // R12 files number the vertices they make in the file's order
    const unsigned workers = dxfwrite::writeWorkers();
    if (m_r12)
      writeR12Entities(modelIds, paperIds);
    else if (workers > 1 && ids.size() >= dxfwrite::writeParallelMin())
      writeEntitiesShared(ids, workers);
    else
      for (const OdDbObjectId& e : ids)
        writeEntity(e);
    end();
  }

  // R12 files have no owners: the paper-space entities (with their
  // vertices, attributes and sequence ends) say so with group 67.
  void writeR12Entities(const OdDbObjectIdArray& modelIds, const OdDbObjectIdArray& paperIds)
  {
    for (const OdDbObjectId& e : modelIds)
      writeEntity(e);
    m_paperSpace = true;
    m_filer->setPaperSpace(true);
    for (const OdDbObjectId& e : paperIds)
      writeEntity(e);
    m_filer->setPaperSpace(false);
    m_paperSpace = false;
  }

  // The entities formatted in parts by workers, each with a writer of its
  // own, and written in order. This thread opens every object for them
  // (the records and objects that entities name for the whole section,
  // the entities part by part), so that the workers only read.
  void writeEntitiesShared(const OdDbObjectIdArray& ids, unsigned workers)
  {
    std::vector<OdDbObjectPtr> named;
    holdNonEntities(named, workers);
    std::vector<OdSmartPtr<dxfwrite::PartBytes>> streams;
    std::vector<std::unique_ptr<Writer>> writers;
    for (unsigned w = 0; w < workers; ++w)
    {
      streams.emplace_back(new OdRxObjectImpl<dxfwrite::PartBytes>(), kOdRxObjAttach);
      writers.emplace_back(new Writer(*this, streams.back().get()));
    }
    // (this thread goes on opening objects while another writes to the stream)
    dxfwrite::StreamFeeder feeder(m_pStream);
    dxfwrite::PartRunner runner(workers);
    runner.run(
        ids.size(), kEntitiesPerPart,
        [&](dxfwrite::Part& part) {
          for (size_t i = part.begin; i < part.end; ++i)
          {
            prefetchAhead(ids, i, part.end);
            if (!holdQuietly(ids[OdUInt32(i)], part.quiet))
              holdEntity(ids[OdUInt32(i)], part.held);
          }
        },
        [&](unsigned w, dxfwrite::Part& part) {
          streams[w]->setTarget(&part.bytes);
          for (size_t i = part.begin; i < part.end; ++i)
            writers[w]->writeEntity(ids[OdUInt32(i)]);
        },
        [&](dxfwrite::Part& part) { feeder.put(part.bytes); });
    feeder.finish();
  }
  enum { kEntitiesPerPart = 1024 };

  // The objects were made and last read on other cores: their records are
  // fetched a few entities ahead of the opening, the records' objects fewer.
  static void prefetchAhead(const OdDbObjectIdArray& ids, size_t i, size_t end)
  {
    enum { kStubsAhead = 16, kObjectsAhead = 8 };
    if (i + kStubsAhead < end)
      __builtin_prefetch(static_cast<const OdDbStub*>(ids[OdUInt32(i + kStubsAhead)]));
    if (i + kObjectsAhead < end)
      if (const OdDbStub* stub = ids[OdUInt32(i + kObjectsAhead)])
        __builtin_prefetch(stub->m_pObject, 1);
  }

  // Opens for read an entity whose opening and closing for read do nothing
  // but set its open state: one of the plain classes, closed, unmodified,
  // held by its database only and without reactors (nothing to notify). It
  // is opened as openObject opens it, but without holding the database (as
  // its close would let it go) or calling subOpen (which does nothing); the
  // part's end closes it. False: it is to be opened as any other.
  bool holdQuietly(const OdDbObjectId& id, std::vector<OdDbObjectPtr>& quiet)
  {
    enum : OdUInt32
    {
      kStubBusy = OdDbStub::kErased | OdDbStub::kUnappended | OdDbStub::kDeleting,
      kBusy = OdDbObjectImpl::kModeMask | OdDbObjectImpl::kModified | OdDbObjectImpl::kModifiedXData |
              OdDbObjectImpl::kNewObject | OdDbObjectImpl::kNotifying | OdDbObjectImpl::kHoldsDatabase
    };
    const OdDbStub* stub = id;
    OdDbObject* p = stub ? stub->m_pObject : nullptr;
    if (!p || (stub->m_flags & kStubBusy) || (OdDbObjectImpl::flags(p) & kBusy) || OdDbObjectImpl::extras(p) ||
        OdDbObjectImpl::refs(p) != 1 || !traitsOf(p->isA()).plain)
      return false;
    OdDbObjectImpl::setMode(p, OdDb::kForRead);
    quiet.emplace_back(p);
    return true;
  }

  // Opens the entity and what follows it in the file (vertices,
  // attributes, sequence end, a proxy's entities) as writeEntity does.
  void holdEntity(const OdDbObjectId& id, std::vector<OdDbObjectPtr>& held)
  {
    if (id.isNull() || id.isErased())
      return;
    OdDbObjectPtr obj = id.openObject(OdDb::kForRead);
    if (obj.isNull())
      return;
    const OdDbObject* p = obj.get();
    held.push_back(std::move(obj)); // (p stays open through held)
    // (held also when writeEntity passes it over: it opens it all the same)
    const Traits& traits = traitsOf(p->isA());
    if (!traits.entity || traits.marker)
      return;
    const OdDbEntity* ent = static_cast<const OdDbEntity*>(p);
    auto children = [&](OdDbObjectIteratorPtr it, OdDbSequenceEndPtr end) {
      for (; !it->done(); it->step())
        holdEntity(it->objectId(), held);
      if (!end.isNull())
        held.push_back(OdDbObjectPtr(end.get()));
    };
    // The vertices of a polyline or mesh, and the sequence end behind them.
    auto vertices = [&](const auto* owner) { children(owner->vertexIterator(), owner->openSequenceEnd()); };
    switch (traits.kind)
    {
    case Traits::kPoly2d: vertices(static_cast<const OdDb2dPolyline*>(ent)); break;
    case Traits::kPoly3d: vertices(static_cast<const OdDb3dPolyline*>(ent)); break;
    case Traits::kFaceMesh: vertices(static_cast<const OdDbPolyFaceMesh*>(ent)); break;
    case Traits::kPolygonMesh: vertices(static_cast<const OdDbPolygonMesh*>(ent)); break;
    case Traits::kInsert:
    {
      const OdDbBlockReference* p = static_cast<const OdDbBlockReference*>(ent);
      children(p->attributeIterator(), p->openSequenceEnd());
      break;
    }
    case Traits::kProxyEntity:
      for (const OdDbObjectId& sub : static_cast<const OdDbProxyEntity*>(ent)->subEntityIds())
        holdEntity(sub, held);
      break;
    default: break;
    }
  }

  // Opens every object that is no entity: the records, styles and
  // dictionaries that entities look up while they are written.
  void holdNonEntities(std::vector<OdDbObjectPtr>& held, unsigned workers)
  {
    // (found first, opened after: opening cannot disturb the walk)
    m_nonEntities = findNonEntities(m_pDb->impl(), workers);
    m_nonEntitiesFound = true;
    for (OdDbStub* stub : m_nonEntities)
    {
      OdDbObjectPtr open = OdDbObjectId(stub).openObject(OdDb::kForRead, true);
      if (!open.isNull())
        held.push_back(open);
    }
  }

  void objects()
  {
    begin(L"OBJECTS");
    const OdDbObjectId nod = m_pDb->getNamedObjectsDictionaryId();
    auto write = [this](OdDbObject* p) {
      const OdString& type = typeOf(p);
      if (!type.isEmpty())
        m_filer->writeObject(p, type);
    };
    if (OdDbObjectPtr p = nod.openObject(OdDb::kForRead))
      write(p);
    // the others by handle: an order that reading and writing again keeps
    auto leftOut = classAnswers([](OdRxClass* cls) {
      return cls->isDerivedFrom(OdDbEntity::desc()) || cls->isDerivedFrom(OdDbSymbolTable::desc()) ||
             cls->isDerivedFrom(OdDbSymbolTableRecord::desc());
    });
    // (those that were no entities when the entities' part found them: the
    // writing of the entities adds no object)
    if (!m_nonEntitiesFound)
      m_nonEntities = findNonEntities(m_pDb->impl(), dxfwrite::writeWorkers());
    std::vector<OdDbStub*> stubs;
    stubs.reserve(m_nonEntities.size());
    for (OdDbStub* stub : m_nonEntities)
    {
      OdDbObject* p = stub->m_pObject;
      if (p && !stub->isErased() && OdDbObjectId(stub) != nod && !leftOut(p->isA()) &&
          !(m_pColumnTexts && m_pColumnTexts->leftOut(stub)))
        stubs.push_back(stub);
    }
    std::sort(stubs.begin(), stubs.end(),
              [](const OdDbStub* a, const OdDbStub* b) { return a->m_handle.value() < b->m_handle.value(); });
    for (OdDbStub* stub : stubs)
    {
      OdDbObjectPtr open = OdDbObjectId(stub).openObject(OdDb::kForRead);
      if (!open.isNull())
        write(open);
    }
    end();
  }

  OdDbDatabase* m_pDb;
  OdDb::DwgVersion m_version;
  bool m_r12;
  bool m_paperSpace = false; // writing the paper-space entities of an R12 file
  OdDxfGroupWriter m_out;
  const OdDxfFileState* m_pState;
  OdDxfFileFilerPtr m_filer;
  OdUInt64 m_entities = 0;
  std::map<std::wstring, OdUInt64> m_leftOut; // entity types the version cannot hold, with their counts
  OdRxClass* m_lastClass = nullptr;
  OdUInt64 m_nextMadeHandle = 1;
  OdString m_proxyType;
  const Traits* m_lastTraits = nullptr;
  std::vector<std::unique_ptr<std::pair<OdRxClass*, Traits>>> m_traits;
  std::vector<OdDbStub*> m_nonEntities; // the stubs holdNonEntities found, in their order
  bool m_nonEntitiesFound = false;
  OdStreamBuf* m_pStream = nullptr; // what m_out writes to
  bool m_readsHeld = false;         // a worker's: the objects it writes are held open by the calling thread
  OdDxfColumnTexts m_columnTexts;   // the linked column texts the version holds in their first (the main writer's)
  const OdDxfColumnTexts* m_pColumnTexts = nullptr; // those, when there are any
};
}

namespace
{
// The file's bytes gathered in blocks on their way to the stream: the writer
// puts one group at a time. What was written reaches the stream also when
// writing stops with an error.
class BufferedOut : public OdStreamBuf
{
public:
  void setTarget(OdStreamBuf* pTarget) { m_target = pTarget; }
  void flush()
  {
    if (m_used)
    {
      const OdUInt32 n = OdUInt32(m_used);
      m_used = 0;
      m_target->putBytes(m_block.data(), n);
    }
  }
  OdString fileName() override { return m_target->fileName(); }
  OdUInt64 tell() override { return m_target->tell() + m_used; }
  OdUInt64 length() override
  {
    flush();
    return m_target->length();
  }
  OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) override
  {
    flush();
    return m_target->seek(offset, seekType);
  }
  void putByte(OdUInt8 value) override { putBytes(&value, 1); }
  void putBytes(const void* buffer, OdUInt32 numBytes) override
  {
    if (m_used + numBytes > m_block.size())
    {
      flush();
      if (numBytes > m_block.size())
      {
        m_target->putBytes(buffer, numBytes);
        return;
      }
    }
    std::memcpy(m_block.data() + m_used, buffer, numBytes);
    m_used += numBytes;
  }
  void truncate() override
  {
    flush();
    m_target->truncate();
  }

private:
  OdStreamBuf* m_target = nullptr;
  std::vector<char> m_block = std::vector<char>(size_t(1) << 16);
  size_t m_used = 0;
};
} // namespace

void odDxfWriteFile(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDb::DwgVersion version, bool binary, int precision)
{
  OdSmartPtr<BufferedOut> out = OdRxObjectImpl<BufferedOut>::createObject();
  out->setTarget(pStream);
  try
  {
    Writer writer(pDb, out.get(), version, binary);
    writer.setPrecision(precision);
    writer.run();
  }
  catch (...)
  {
    try
    {
      out->flush();
    }
    catch (...)
    {
    }
    throw;
  }
  out->flush();
}
