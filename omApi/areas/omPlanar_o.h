// The wrappers of the four-cornered planar entities: a 3-D face (type code
// 67), a 2-D solid (68) and a trace (111). Corner n is the kit's point n-1.
#pragma once

#include "omFace_u.h"
#include "object/omFillEntity.h"
#include "omSolid_f.h"
#include "omSolid_u.h"
#include "omTrace_f.h"
#include "omTrace_u.h"

#include <kit/DbFace.h>
#include <kit/DbSolid.h>
#include <kit/DbTrace.h>

// A face with four corners and a visibility flag for each of its four edges. The public methods
// carry the number in their names and do nothing but pass on a fixed index, so the range 0 to 3 is
// settled here and the private helpers do not test it. It derives straight from omFillEntity,
// without the omNormalOf layer that the solid and the trace have.
class omFace_o : public omFillEntity<omFace_u, OdDbFace>
{
public:
  omFace_o(omObject* parent, const OdDbObjectId& id);
  omFace_o(omObject* parent, const OdSmartPtr<OdDbFace>& face);

  // Edge n is the kit's edge n-1, the same shift as for the corners: Edge4Visible reads and writes
  // index 3.
  int get_Edge1Visible(bool* out) override { return getEdgeVisible(0, out); }
  int put_Edge1Visible(bool visible) override { return setEdgeVisible(0, visible); }
  int get_Edge2Visible(bool* out) override { return getEdgeVisible(1, out); }
  int put_Edge2Visible(bool visible) override { return setEdgeVisible(1, visible); }
  int get_Edge3Visible(bool* out) override { return getEdgeVisible(2, out); }
  int put_Edge3Visible(bool visible) override { return setEdgeVisible(2, visible); }
  int get_Edge4Visible(bool* out) override { return getEdgeVisible(3, out); }
  int put_Edge4Visible(bool visible) override { return setEdgeVisible(3, visible); }
  int GetVertex1Coordinate(double* x, double* y, double* z) override { return getCorner(0, x, y, z); }
  int GetVertex2Coordinate(double* x, double* y, double* z) override { return getCorner(1, x, y, z); }
  int GetVertex3Coordinate(double* x, double* y, double* z) override { return getCorner(2, x, y, z); }
  int GetVertex4Coordinate(double* x, double* y, double* z) override { return getCorner(3, x, y, z); }
  int SetVertex1Coordinate(double x, double y, double z) override { return setCorner(0, x, y, z); }
  int SetVertex2Coordinate(double x, double y, double z) override { return setCorner(1, x, y, z); }
  int SetVertex3Coordinate(double x, double y, double z) override { return setCorner(2, x, y, z); }
  int SetVertex4Coordinate(double x, double y, double z) override { return setCorner(3, x, y, z); }

private:
  // Gives 0 and leaves *out alone when out is null, the face cannot be opened or the kit refuses
  // the index.
  int getEdgeVisible(OdUInt16 index, bool* out);
  // Sets one edge and leaves the other three as they are.
  int setEdgeVisible(OdUInt16 index, bool visible);
  // These two are the only way from the numbered corner methods to the kit, so a change to how
  // corners are read or written belongs here or in the shared templates.
  int getCorner(OdUInt16 index, double* x, double* y, double* z);
  int setCorner(OdUInt16 index, double x, double y, double z);
};

// Corners keep the kit's order, with no sorting. The outline of a 2-D solid runs through corners
// 1, 2, 4, 3: for a unit square, corner 3 is (0, 1) and corner 4 is (1, 1). A caller that joins
// them as 1, 2, 3, 4 draws a bow tie.
class omSolid_o : public omSolid_f<omNormalOf<omFillEntity<omSolid_u, OdDbSolid>, OdDbSolid>>
{
public:
  omSolid_o(omObject* parent, const OdDbObjectId& id);
  omSolid_o(omObject* parent, const OdSmartPtr<OdDbSolid>& solid);

  int GetVertex1Coordinate(double* x, double* y, double* z) override { return getCorner(0, x, y, z); }
  int GetVertex2Coordinate(double* x, double* y, double* z) override { return getCorner(1, x, y, z); }
  int GetVertex3Coordinate(double* x, double* y, double* z) override { return getCorner(2, x, y, z); }
  int GetVertex4Coordinate(double* x, double* y, double* z) override { return getCorner(3, x, y, z); }
  int SetVertex1Coordinate(double x, double y, double z) override { return setCorner(0, x, y, z); }
  int SetVertex2Coordinate(double x, double y, double z) override { return setCorner(1, x, y, z); }
  int SetVertex3Coordinate(double x, double y, double z) override { return setCorner(2, x, y, z); }
  int SetVertex4Coordinate(double x, double y, double z) override { return setCorner(3, x, y, z); }

private:
  // Same signatures as in the face, but bound to the solid's point calls; index is again 0 to 3.
  int getCorner(OdUInt16 index, double* x, double* y, double* z);
  int setCorner(OdUInt16 index, double x, double y, double z);
};

// Built like the solid, with the same four corner pairs and the same crossed order of corners 3
// and 4. It stays a class of its own because the kit's trace is a separate entity class and the
// wrapper reports a separate type code.
class omTrace_o : public omTrace_f<omNormalOf<omFillEntity<omTrace_u, OdDbTrace>, OdDbTrace>>
{
public:
  omTrace_o(omObject* parent, const OdDbObjectId& id);
  omTrace_o(omObject* parent, const OdSmartPtr<OdDbTrace>& trace);

  int GetVertex1Coordinate(double* x, double* y, double* z) override { return getCorner(0, x, y, z); }
  int GetVertex2Coordinate(double* x, double* y, double* z) override { return getCorner(1, x, y, z); }
  int GetVertex3Coordinate(double* x, double* y, double* z) override { return getCorner(2, x, y, z); }
  int GetVertex4Coordinate(double* x, double* y, double* z) override { return getCorner(3, x, y, z); }
  int SetVertex1Coordinate(double x, double y, double z) override { return setCorner(0, x, y, z); }
  int SetVertex2Coordinate(double x, double y, double z) override { return setCorner(1, x, y, z); }
  int SetVertex3Coordinate(double x, double y, double z) override { return setCorner(2, x, y, z); }
  int SetVertex4Coordinate(double x, double y, double z) override { return setCorner(3, x, y, z); }

private:
  // The index goes on unchecked, so a new caller must keep to 0 to 3.
  int getCorner(OdUInt16 index, double* x, double* y, double* z);
  int setCorner(OdUInt16 index, double x, double y, double z);
};
