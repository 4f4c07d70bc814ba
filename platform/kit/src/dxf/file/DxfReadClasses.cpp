// The CLASSES section, and how the reader chooses the class of an object:
// by its type, its subclass markers or, for release 12 forms, its flags.
#include "DxfFileReader.h"

#include <kit/DbBlockReference.h>
#include <kit/DbDimension.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbMInsertBlock.h>
#include <kit/DbMText.h>
#include <kit/DbMemoryFiler.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbPolygonMesh.h>
#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbProxyEntity.h>
#include <kit/DbProxyObject.h>
#include <kit/DbText.h>
#include <kit/OdError.h>
#include <kit/RxDictionary.h>
#include <kit/RxSystemServices.h>

namespace dxfread
{
// Builds the two indexes the choice of a class works from. byName holds every class that derives
// from OdDbObject and can be created, for the names the CLASSES section gives; byDxf holds the
// classes that share a DXF type name, for chooseClass.
ClassMap::ClassMap()
{
  OdRxDictionaryPtr dict = odrxClassDictionary();
  for (OdRxDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next())
  {
    OdRxClass* cls = static_cast<OdRxClass*>(it->object().get());
    if (!cls || !cls->isDerivedFrom(OdDbObject::desc()) || !cls->constructor())
      continue;
    byName[cls->name().c_str()] = cls;
    const OdString dxf = cls->dxfName();
    // Tables and proxies stay reachable by class name but not by type: a proxy is what makeObject
    // falls back to, so no type may select one here.
    if (dxf.isEmpty() || cls->isDerivedFrom(OdDbSymbolTable::desc()) || cls == OdDbProxyEntity::desc() ||
        cls == OdDbProxyObject::desc())
      continue;
    ClassEntry& e = byDxf[dxf.c_str()];
    e.candidates.push_back(cls);
    // Set by the first candidate and cleared by the second, so a non-null single means the type
    // alone decides and no markers need to be looked at.
    e.single = e.candidates.size() == 1 ? cls : nullptr;
  }
  // the line of release 10 files, which later ones read as a line
  auto line = byDxf.find(L"LINE");
  if (line != byDxf.end())
    byDxf[L"3DLINE"] = ClassEntry(line->second);
}

const ClassMap& classMap()
{
  static std::unique_ptr<ClassMap> map;
  static OdUInt32 known = 0;
  if (!odIsInitialized())
    odInitialize(nullptr); // the drawing classes register when the kit starts
  // The entry count stands for the state of the dictionary: when classes have registered since the
  // last call, the map is built anew. That destroys the old map, so a reference from an earlier
  // call must not be kept across a later one.
  const OdUInt32 now = odrxClassDictionary()->numEntries();
  if (!map || now != known)
  {
    map.reset(new ClassMap);
    known = now;
  }
  return *map;
}

// Keeps the section's groups as they are in m_state.classes and, on the way, notes which class
// name belongs to which type. Group 1 gives the type and the group 2 after it the class: 1 "FOO",
// 2 "AcDbFoo" makes m_classesSection["FOO"] = "AcDbFoo". ENDSEC is consumed but not stored; the
// end of the input ends the loop too.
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

// Stores a section group by group without interpreting it. The ENDSEC is read past and left out,
// so whoever uses the stored groups has to supply the end itself.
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
    // Tested before the flag is updated, so AcDbDimension does not count as its own successor.
    // With the markers AcDbEntity, AcDbDimension, AcDbAlignedDimension the result is the third; if
    // nothing follows AcDbDimension the marker stays empty and the flags are left to decide.
    if (afterDimension)
      marker = name;
    afterDimension = afterDimension || name == L"AcDbDimension";
  }
  return OdDbDimension::classForDxf(marker, OdInt16(flagsOfGroups()));
}

// Tries the cheapest source first: types already settled, then the class map, then the CLASSES
// section. A null result is a regular answer, for an unknown type or for a class on the wrong side
// of the entity/object divide; makeObject turns it into a proxy.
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
      // Only types with a single class are remembered, since for the others the answer depends on
      // the groups of each object. A null from the entity check is remembered as well. The limit
      // keeps the linear search at the top short.
      if (m_singleClasses.size() < 32)
        m_singleClasses.push_back(SingleClass{type, entity, cls});
      return cls;
    }
    else if (type == L"DIMENSION")
      cls = dimensionClass();
    else
      cls = classOfCandidates(type, e);
  }
  else
    cls = classOfClassesSection(type);
  if (cls && cls->isDerivedFrom(OdDbEntity::desc()) != entity)
    cls = nullptr;
  return cls;
}

// The candidate the subclass markers name; without markers, by the flags.
OdRxClass* Reader::classOfCandidates(const OdString& type, const ClassEntry& entry) const
{
  // The first marker in file order that names a candidate wins. If there are markers but none
  // fits, the result stays null, because the flags are read as release 12 ones only when the
  // object has no marker at all.
  OdRxClass* cls = nullptr;
  bool markers = false;
  for (size_t i = 0; i < m_count && !cls; ++i)
  {
    if (m_groups[i].code() != 100 || m_groups[i].storage() != OdDxfGroup::kText)
      continue;
    markers = true;
    for (OdRxClass* c : entry.candidates)
      if (c->name() == m_groups[i].getString())
        cls = c;
  }
  if (!cls && !markers)
    cls = classOfR12Flags(type, entry);
  return cls;
}

// Release 12 forms tell the class by their flags.
OdRxClass* Reader::classOfR12Flags(const OdString& type, const ClassEntry& entry) const
{
  OdInt64 flags = 0, columns = 0, rows = 0;
  for (size_t i = 0; i < m_count; ++i)
  {
    if (m_groups[i].storage() != OdDxfGroup::kInteger)
      continue;
    // Group 70 means flags in a POLYLINE but the column count in an INSERT, so one value serves
    // both. An INSERT with 70 = 3 and no 71 gives columns 3 and rows 0, hence OdDbMInsertBlock;
    // with neither group both are 0 and it is a plain block reference.
    if (m_groups[i].code() == 70)
      flags = columns = m_groups[i].getInt64();
    else if (m_groups[i].code() == 71)
      rows = m_groups[i].getInt64();
  }
  if (type == L"POLYLINE")
    return odDbPolylineClassForFlags(OdInt16(flags));
  if (type == L"INSERT")
    return (columns > 1 || rows > 1) ? OdDbMInsertBlock::desc() : OdDbBlockReference::desc();
  return entry.candidates.front();
}

// The class the CLASSES section gives the type, when the kit has it.
OdRxClass* Reader::classOfClassesSection(const OdString& type) const
{
  auto named = m_classesSection.find(type.str());
  if (named == m_classesSection.end())
    return nullptr;
  const ClassMap& map = classMap();
  auto c = map.byName.find(named->second);
  return c != map.byName.end() ? c->second : nullptr;
}

// Creates an object of the class or, when there is no class or it creates nothing, a proxy that
// carries the type and its class name. The class name stays empty when the CLASSES section does
// not list the type.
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

// Learns which group codes a class writes under each subclass marker by having a new object write
// itself to memory. Written as 100 "A", 10, 40, 100 "B", 70, the shape is A: 10, 40 and B: 70. The
// result is kept per class, so this is done once for each.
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
      // Without this, fields that hold their default could be left out and their codes would be
      // absent from the shape.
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
    // A half-filled shape would pass for a complete one, so it is emptied. The empty shape is
    // stored too, which saves trying again for the next object of the class.
    shape.sections.clear();
  }
  m_shapes.emplace_back(cls, std::move(shape));
  return m_shapes.back().second;
}

const Reader::Traits& Reader::traitsOf(OdRxClass* cls)
{
  for (unsigned k = 0; k < kRecentTraits; ++k)
    if (m_recentTraitsClass[k] == cls)
      return *m_recentTraits[k];
  // Puts the traits in a small ring in front of m_traits, replacing the oldest slot. The ring
  // holds pointers into m_traits, so it depends on the elements there keeping their address as the
  // map grows.
  auto remember = [this, cls](const Traits& traits) -> const Traits& {
    m_recentTraitsClass[m_nextRecentTraits] = cls;
    m_recentTraits[m_nextRecentTraits] = &traits;
    m_nextRecentTraits = (m_nextRecentTraits + 1) % kRecentTraits;
    return traits;
  };
  const auto known = m_traits.find(cls);
  if (known != m_traits.end())
    return remember(known->second);
  Traits t;
  t.proxyEntity = cls->isDerivedFrom(OdDbProxyEntity::desc());
  t.proxyObject = cls->isDerivedFrom(OdDbProxyObject::desc());
  t.dimStyle = cls == OdDbDimStyleTableRecord::desc();
  t.text = cls->isDerivedFrom(OdDbText::desc());
  t.mtext = cls->isDerivedFrom(OdDbMText::desc());
  t.blockReference = cls->isDerivedFrom(OdDbBlockReference::desc());
  t.entity = cls->isDerivedFrom(OdDbEntity::desc());
  // The parent kind tells expectFollowers what may come after the entity: vertices for polylines
  // and meshes, attributes for block references. Both mesh classes share a kind because childClass
  // picks their vertex class from the vertex's own flags.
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
  return remember(m_traits.emplace(cls, t).first->second);
}

} // namespace dxfread
