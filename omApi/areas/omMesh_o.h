// The wrappers of a polygon mesh (type code 69: a grid of M x N vertices)
// and a poly-face mesh (70: vertices, then face records that name three or
// four of them by 1-based number). Vertices and faces are found by walking
// the mesh's sub-entities from the first.
#pragma once

#include "object/omFillEntity.h"
#include "omPolyFaceMesh_f.h"
#include "omPolyFaceMesh_u.h"
#include "omPolygonMesh_f.h"
#include "omPolygonMesh_u.h"

#include <kit/DbPolyFaceMesh.h>
#include <kit/DbPolygonMesh.h>

class omPolygonMesh_o : public omPolygonMesh_f<omFillEntity<omPolygonMesh_u, OdDbPolygonMesh>>
{
public:
  omPolygonMesh_o(omObject* parent, const OdDbObjectId& id);
  omPolygonMesh_o(omObject* parent, const OdSmartPtr<OdDbPolygonMesh>& mesh);

  int put_MClosed(bool closed) override;
  int put_NClosed(bool closed) override;
  // A density is cut to its low 16 bits.
  int put_MDensity(long density) override;
  int put_NDensity(long density) override;
  int get_FitSmooth(omPolygonMeshFitSmooth_e* out) override;
  // 3 when the kit refuses the surface type as invalid input.
  int put_FitSmooth(omPolygonMeshFitSmooth_e type) override;
  int GetVerticesCount(long* out) override;
  // Defining vertices only (fit vertices are not counted); the result is the found flag.
  int GetVertexCoordinate(long index, double* x, double* y, double* z, bool* found) override;
  int SetVertexCoordinate(long index, double x, double y, double z, bool* done) override;
};

class omPolyFaceMesh_o : public omPolyFaceMesh_f<omFillEntity<omPolyFaceMesh_u, OdDbPolyFaceMesh>>
{
public:
  omPolyFaceMesh_o(omObject* parent, const OdDbObjectId& id);
  omPolyFaceMesh_o(omObject* parent, const OdSmartPtr<OdDbPolyFaceMesh>& mesh);

  int GetVertexCoordinate(long index, double* x, double* y, double* z, bool* found) override;
  int SetVertexCoordinate(long index, double x, double y, double z, bool* done) override;
  int GetFace(long index, long* first, long* second, long* third, long* fourth, bool* found) override;
  // Vertices only before the first face (result 1 with "faces exist").
  int AddVertex(double x, double y, double z, omPolyFaceMeshEditResult_e* result) override;
  // Each vertex number v must have 1 <= |v| <= the vertex count (a negative
  // number hides the edge that leaves the vertex); the fourth may be 0.
  int AddFace(long first, long second, long third, long fourth, omPolyFaceMeshEditResult_e* result) override;

  // Whether four face numbers name vertices of a mesh of count vertices.
  static bool isFaceOf(long count, const long (&numbers)[4]);
};
