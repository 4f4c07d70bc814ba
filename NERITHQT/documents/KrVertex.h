// The program's classes of the vertices of old-style polylines and meshes.
// Once registered they take the place of the kit's vertex classes: the kit
// makes every vertex of these kinds as one of them. They file themselves
// through the kit's own operations and add no data.
#pragma once

#include <kit/Db2dVertex.h>
#include <kit/Db3dPolylineVertex.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbPolygonMesh.h>

template <class T>
class CKrVertex : public T
{
public:
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override { return T::dwgInFields(pFiler); }
  void dwgOutFields(OdDbDwgFiler* pFiler) const override { T::dwgOutFields(pFiler); }
  OdResult dxfInFields_R12(OdDbDxfFiler* pFiler) override { return T::dxfInFields_R12(pFiler); }
  void dxfOutFields_R12(OdDbDxfFiler* pFiler) const override { T::dxfOutFields_R12(pFiler); }
};

// The run-time class of a vertex class. rxInit files the class under the
// kit's dictionary entry of its kind and makes the kit's class create it
// (OdError 313 when it is registered already); rxUninit puts back what the
// entry and the kit's class had (OdError 254 when it is not registered). A
// vertex that outlives the registration answers as the kit's class.
#define KR_DECLARE_VERTEX_MEMBERS(ClassName)                \
public:                                                     \
  static OdRxClass* desc();                                 \
  OdRxClass* isA() const override;                          \
  OdRxObject* queryX(const OdRxClass* pClass) const override; \
  static OdRxObjectPtr pseudoConstructor();                 \
  static void rxInit();                                     \
  static void rxUninit()

class CKr3dPolylineVertex : public CKrVertex<OdDb3dPolylineVertex>
{
  KR_DECLARE_VERTEX_MEMBERS(CKr3dPolylineVertex);
};

class CKr2dPolylineVertex : public CKrVertex<OdDb2dVertex>
{
  KR_DECLARE_VERTEX_MEMBERS(CKr2dPolylineVertex);
};

class CKrPolyFaceMeshVertex : public CKrVertex<OdDbPolyFaceMeshVertex>
{
  KR_DECLARE_VERTEX_MEMBERS(CKrPolyFaceMeshVertex);
};

class CKrPolygonMeshVertex : public CKrVertex<OdDbPolygonMeshVertex>
{
  KR_DECLARE_VERTEX_MEMBERS(CKrPolygonMeshVertex);
};
