// Meshes (of subdivision surfaces, kept as proxies): the edges of their
// base level, as the file lists them, else those of their faces.
#include "KrProxyKind.h"

#include <kit/DbLine.h>

#include <algorithm>
#include <set>
#include <utility>

namespace
{
struct Mesh
{
  std::vector<OdGePoint3d> vertices;
  std::vector<OdInt64> faces; // a count of corners, then their vertices, in turn
  std::vector<OdInt64> edges; // vertex pairs
};

// The lists follow their counts: vertices (92), faces (93) and edges (94).
Mesh meshOf(const OdDbProxyEntity* proxy)
{
  Mesh mesh;
  KrKinds::GroupReader groups(proxy->fileGroups(L"AcDbSubDMesh"));
  std::vector<OdInt64>* list = nullptr;
  while (!groups.done())
  {
    const OdDxfGroup& group = groups.next();
    switch (group.code())
    {
    case 10:
      mesh.vertices.push_back(groups.point(group));
      break;
    case 93:
      list = &mesh.faces;
      break;
    case 94:
      list = &mesh.edges;
      break;
    case 95:
      list = nullptr;
      break;
    case 90:
      if (list)
        list->push_back(groups.integer(group));
      break;
    default:
      break;
    }
  }
  return mesh;
}

// Each edge once, its ends in order.
std::set<std::pair<OdInt64, OdInt64>> edgesOf(const Mesh& mesh)
{
  std::set<std::pair<OdInt64, OdInt64>> edges;
  auto add = [&](OdInt64 a, OdInt64 b) { edges.insert(std::make_pair(std::min(a, b), std::max(a, b))); };
  for (size_t i = 0; i + 1 < mesh.edges.size(); i += 2)
    add(mesh.edges[i], mesh.edges[i + 1]);
  if (!edges.empty())
    return edges;
  for (size_t i = 0; i < mesh.faces.size();)
  {
    const size_t corners = size_t(std::max<OdInt64>(mesh.faces[i], 0));
    if (i + 1 + corners > mesh.faces.size())
      break;
    for (size_t k = 0; k < corners; ++k)
      add(mesh.faces[i + 1 + k], mesh.faces[i + 1 + (k + 1) % corners]);
    i += 1 + corners;
  }
  return edges;
}

void meshPieces(const OdDbProxyEntity* proxy, OdRxObjectPtrArray& pieces)
{
  const Mesh mesh = meshOf(proxy);
  const OdInt64 count = OdInt64(mesh.vertices.size());
  for (const auto& edge : edgesOf(mesh))
  {
    if (edge.first < 0 || edge.second >= count || edge.first == edge.second)
      continue;
    OdDbLinePtr line = KrKinds::pieceOf<OdDbLine>(proxy);
    line->setStartPoint(mesh.vertices[size_t(edge.first)]);
    line->setEndPoint(mesh.vertices[size_t(edge.second)]);
    pieces.push_back(OdRxObjectPtr(line));
  }
}

const KrKinds::ProxyPieces s_meshRow(L"MESH", meshPieces);
} // namespace
