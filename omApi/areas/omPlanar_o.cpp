/*
 * Carries the corner and edge calls of three planar entities to the kit. The corner work is the
 * same for all of them, so it is left to the shared omGetCorner and omSetCorner, and each class
 * hands over its own pair of kit methods. Indexes arrive here counted from 0; the public methods
 * in the header have already turned corner 1 into 0.
 */
#include "omPlanar_o.h"

namespace
{
// The kit names a face's corner calls differently from those of a solid or trace; these pairs hide
// the difference.
const omCornerCalls<OdDbFace> kFaceCorners = {&OdDbFace::getVertexAt, &OdDbFace::setVertexAt};
const omCornerCalls<OdDbSolid> kSolidCorners = {&OdDbSolid::getPointAt, &OdDbSolid::setPointAt};
const omCornerCalls<OdDbTrace> kTraceCorners = {&OdDbTrace::getPointAt, &OdDbTrace::setPointAt};
} // namespace

omFace_o::omFace_o(omObject* parent, const OdDbObjectId& id) : omFillEntity(parent, id)
{
  setOmType(static_cast<omObjectType_e>(67));
}

omFace_o::omFace_o(omObject* parent, const OdSmartPtr<OdDbFace>& face)
  : omFillEntity(parent, OdDbObjectPtr(face.get()))
{
  setOmType(static_cast<omObjectType_e>(67));
}

int omFace_o::getEdgeVisible(OdUInt16 index, bool* out)
{
  if (out == nullptr)
    return 0;
  OdDbFacePtr face = OdDbFace::cast(GetEntityPtr(false).get());
  // The kit answers through this local and reports success apart from it, so *out is written only
  // after eOk.
  bool visible = false;
  if (face.isNull() || face->isEdgeVisibleAt(index, visible) != eOk)
    return 0;
  *out = visible;
  return 1;
}

int omFace_o::setEdgeVisible(OdUInt16 index, bool visible)
{
  // The kit has one call for each state. Both return a result code, which is why this goes through
  // changeResult.
  return changeResult(
      [&](OdDbFace* face) { return visible ? face->makeEdgeVisibleAt(index) : face->makeEdgeInvisibleAt(index); });
}

int omFace_o::getCorner(OdUInt16 index, double* x, double* y, double* z)
{
  return omGetCorner(this, kFaceCorners, index, x, y, z);
}

int omFace_o::setCorner(OdUInt16 index, double x, double y, double z)
{
  return omSetCorner(this, kFaceCorners, index, x, y, z);
}

omSolid_o::omSolid_o(omObject* parent, const OdDbObjectId& id) : omSolid_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(68));
}

omSolid_o::omSolid_o(omObject* parent, const OdSmartPtr<OdDbSolid>& solid)
  : omSolid_f(parent, OdDbObjectPtr(solid.get()))
{
  setOmType(static_cast<omObjectType_e>(68));
}

int omSolid_o::getCorner(OdUInt16 index, double* x, double* y, double* z)
{
  return omGetCorner(this, kSolidCorners, index, x, y, z);
}

int omSolid_o::setCorner(OdUInt16 index, double x, double y, double z)
{
  return omSetCorner(this, kSolidCorners, index, x, y, z);
}

omTrace_o::omTrace_o(omObject* parent, const OdDbObjectId& id) : omTrace_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(111));
}

omTrace_o::omTrace_o(omObject* parent, const OdSmartPtr<OdDbTrace>& trace)
  : omTrace_f(parent, OdDbObjectPtr(trace.get()))
{
  setOmType(static_cast<omObjectType_e>(111));
}

int omTrace_o::getCorner(OdUInt16 index, double* x, double* y, double* z)
{
  return omGetCorner(this, kTraceCorners, index, x, y, z);
}

int omTrace_o::setCorner(OdUInt16 index, double x, double y, double z)
{
  return omSetCorner(this, kTraceCorners, index, x, y, z);
}
