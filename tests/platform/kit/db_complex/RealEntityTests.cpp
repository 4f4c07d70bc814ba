// The entities of the sample drawings: read into the classes and written
// back, they give the same groups (numbers compared as numbers), apart from
// the groups a class leaves to the file reader.
#include "SampleGroups.h"

#include <kit/DbMline.h>
#include <kit/DbOle2Frame.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbShape.h>
#include <kit/DbTable.h>
#include <kit/DbViewport.h>

#include <functional>
#include <map>

namespace
{
struct Kind
{
  std::function<OdDbEntityPtr()> make;
  std::set<int> unread; // groups the class does not model
};

// The groups the classes leave for the reader: the entity's proxy graphics
// and visual style (160, 92, 310, 348 before the class's own marker) and the
// viewport's lighting and plot settings.
const std::map<std::string, Kind>& kinds()
{
  static const std::map<std::string, Kind> k = {
    {"ACAD_TABLE", {[] { return OdDbEntityPtr(OdDbTable::createObject()); }, {}}},
    {"VIEWPORT",
     {[] { return OdDbEntityPtr(OdDbViewport::createObject()); },
      {292, 282, 141, 142, 63, 421, 431, 361, 335, 343, 344, 91}}},
    {"MLINE", {[] { return OdDbEntityPtr(OdDbMline::createObject()); }, {}}},
    {"SHAPE", {[] { return OdDbEntityPtr(OdDbShape::createObject()); }, {}}},
    {"OLE2FRAME", {[] { return OdDbEntityPtr(OdDbOle2Frame::createObject()); }, {}}},
  };
  return k;
}

// Drops the groups of the entity base that it does not read.
Groups withoutProxyGraphics(const Groups& g)
{
  Groups out;
  int markers = 0;
  for (const Group& x : g)
  {
    if (x.code == 100)
      ++markers;
    if (markers <= 1 && (x.code == 160 || x.code == 92 || x.code == 310 || x.code == 348))
      continue;
    out.push_back(x);
  }
  return out;
}

OdInt16 flagsOf(const Groups& g)
{
  for (const Group& x : g)
    if (x.code == 70)
      return OdInt16(std::atoi(x.value.c_str()));
  return 0;
}

// Reads the groups into the entity and writes it back; the difference, if any.
std::string roundTrip(OdDbEntity* p, const Groups& source, OdDbDatabase* db, const std::set<int>& unread)
{
  OdDbDxfMemoryFilerPtr in = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  feed(source, in, db);
  in->rewind();
  const OdResult res = p->dxfIn(in);
  if (res != eOk)
    return "dxfIn gave " + std::to_string(int(res));
  OdDbDxfMemoryFilerPtr out = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  p->dxfOut(out);
  return firstDifference(expected(withoutProxyGraphics(source), unread), written(out, unread));
}

TEST(RealEntities, ComeBackWithTheSameGroups)
{
  const std::vector<std::string> files = sampleFiles();
  if (files.empty())
    GTEST_SKIP() << "no sample drawings at " << OMBREL_DXF_SAMPLES;
  std::map<std::string, int> checked;
  for (const std::string& path : files)
  {
    const Groups all = readGroups(path);
    const std::string version = versionNameOf(all);
    if (all.empty() || version.empty() || version == "AC1009")
      continue; // binary, damaged or release 12
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    const std::vector<EntityGroups> entities = entitiesOf(all);
    for (size_t e = 0; e < entities.size(); ++e)
    {
      const EntityGroups& ent = entities[e];
      const std::string where = path + " " + ent.type + " at group " + std::to_string(ent.at);
      auto kind = kinds().find(ent.type);
      if (kind != kinds().end())
      {
        OdDbEntityPtr p = kind->second.make();
        const std::string diff = roundTrip(p, ent.groups, db, kind->second.unread);
        EXPECT_EQ(diff, "") << where;
        ++checked[ent.type];
        continue;
      }
      if (ent.type != "POLYLINE" || !(flagsOf(ent.groups) & (16 | 64)))
        continue;
      // a mesh with its vertices, each read into the class its flags name
      OdDbEntityPtr pMesh = OdDbEntity::cast(odDbPolylineClassForFlags(flagsOf(ent.groups))->create());
      OdDbDxfMemoryFilerPtr in = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
      feed(ent.groups, in, db);
      in->rewind();
      ASSERT_EQ(pMesh->dxfIn(in), eOk) << where;
      size_t v = e + 1;
      for (; v < entities.size() && entities[v].type == "VERTEX"; ++v)
      {
        OdRxClass* pClass = odDbVertexClassForFlags(flagsOf(entities[v].groups));
        OdDbEntityPtr pVertex = OdDbEntity::cast(pClass->create());
        const std::string diff = roundTrip(pVertex, entities[v].groups, db, {});
        EXPECT_EQ(diff, "") << where << " vertex " << v - e;
        if (OdDbPolyFaceMeshPtr pf = OdDbPolyFaceMesh::cast(pMesh))
        {
          if (pClass == OdDbFaceRecord::desc())
            pf->appendFaceRecord(OdDbFaceRecord::cast(pVertex));
          else
            pf->appendVertex(OdDbPolyFaceMeshVertex::cast(pVertex));
        }
        else
          OdDbPolygonMesh::cast(pMesh)->appendVertex(OdDbPolygonMeshVertex::cast(pVertex));
      }
      // the counts of the mesh follow from the vertices read
      OdDbDxfMemoryFilerPtr out = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
      pMesh->dxfOut(out);
      EXPECT_EQ(firstDifference(expected(ent.groups), written(out)), "") << where;
      ++checked["POLYLINE"];
      e = v - 1;
    }
  }
  for (const auto& c : checked)
    std::cout << c.first << ": " << c.second << " entities\n";
  EXPECT_GT(checked["ACAD_TABLE"], 0);
  EXPECT_GT(checked["VIEWPORT"], 0);
  EXPECT_GT(checked["POLYLINE"], 0);
}

// Cut short anywhere, the groups of a real entity give a result or a kit
// error, never a crash, and what was read files out again.
TEST(RealEntities, SurviveBeingCutShort)
{
  const Groups all = readGroups(std::string(OMBREL_DXF_SAMPLES) + "/examples/acad_table_with_blk_ref.dxf");
  const Groups more = readGroups(std::string(OMBREL_DXF_SAMPLES) + "/examples/uncommon.dxf");
  if (all.empty() || more.empty())
    GTEST_SKIP() << "no sample drawings";
  std::vector<EntityGroups> entities = entitiesOf(all);
  for (const EntityGroups& e : entitiesOf(more))
    entities.push_back(e);
  const std::map<std::string, std::function<OdDbEntityPtr()>> makers = {
    {"ACAD_TABLE", [] { return OdDbEntityPtr(OdDbTable::createObject()); }},
    {"VIEWPORT", [] { return OdDbEntityPtr(OdDbViewport::createObject()); }},
    {"POLYLINE", [] { return OdDbEntityPtr(OdDbPolyFaceMesh::createObject()); }},
    {"VERTEX", [] { return OdDbEntityPtr(OdDbFaceRecord::createObject()); }},
  };
  std::map<std::string, int> seen;
  for (const EntityGroups& e : entities)
  {
    auto maker = makers.find(e.type);
    if (maker == makers.end() || seen[e.type]++ > 0)
      continue;
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    for (size_t n = 0; n <= e.groups.size(); n += 1 + e.groups.size() / 200)
    {
      SCOPED_TRACE(e.type + " cut at " + std::to_string(n));
      OdDbDxfMemoryFilerPtr in = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
      feed(Groups(e.groups.begin(), e.groups.begin() + long(n)), in, db);
      in->rewind();
      OdDbEntityPtr p = maker->second();
      try
      {
        if (p->dxfIn(in) == eOk)
        {
          OdDbDxfMemoryFilerPtr out = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
          p->dxfOut(out);
        }
      }
      catch (const OdError&)
      {
        // a kit error is an answer too
      }
    }
  }
  EXPECT_EQ(seen.size(), makers.size());
}
}
