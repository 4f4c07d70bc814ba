// Object snaps: the points of the entities under the cursor that a point
// prompt snaps to, by the modes of OSMODE or a one-shot override.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>

#include <memory>
#include <vector>

class OdGeCurve3d;

class OdDbDatabase;

class CKrOsnapPoint
{
public:
  // Bits of OSMODE; a one-shot override is one of them.
  enum OsnapMode
  {
    kOsModeNone = 0,
    kOsModeEnd = 0x1,
    kOsModeMid = 0x2,
    kOsModeCen = 0x4,
    kOsModeNode = 0x8,
    kOsModeQuad = 0x10,
    kOsModeIntersec = 0x20,
    kOsModeIns = 0x40,
    kOsModePerp = 0x80,
    kOsModeTan = 0x100,
    kOsModeNear = 0x200,
    kOsModeApint = 0x800,
    kOsModeExtension = 0x1000,
    kOsModePar = 0x2000,
    kOsModeAll = 0x3BFF,
    // Snaps off (the OSMODE bit); as an override (NONe), the pick unsnapped.
    kOsModeOff = 0x4000
  };

  OsnapMode mode = kOsModeNone;
  OdGePoint3d point;
  // The entity the point lies on (the first of two for intersections).
  OdDbObjectId id;
  // The snap was made on the extension of a curve (extension, extended intersection).
  bool extended = false;
};

struct CKrOsnapQuery
{
  OdGePoint3d cursor;
  // Half the side of the snap box, in drawing units.
  double aperture = 1.0;
  // OSMODE bits; bit 0x4000 (snaps off) yields nothing.
  int modes = 0;
  // The point the rubber band starts from, for perpendicular, tangent and parallel.
  const OdGePoint3d* basePoint = nullptr;
  // The layout block whose entities are snapped to (model space when null).
  OdDbObjectId space;
  // Every curve in the box is looked at and every two under the aperture are
  // tried for their intersections, none passed over for a nearer snap found
  // already (the same answer, slower).
  bool everyPair = false;
};

// The snap of the modes nearest the cursor within the aperture: any other
// snap comes before nearest, extension and parallel. False when there is none.
bool KrFindOsnap(OdDbDatabase* database, const CKrOsnapQuery& query, CKrOsnapPoint& result);

// The OSMODE bit of a typed snap override: the first three letters or any
// longer start of the mode's word ("END", "_int", "MIDPOINT", "CENT" ...);
// kOsModeOff for NON and NONE; 0 for a text that names no snap.
int KrOsnapModeOfKeyword(const wchar_t* keyword);

// The curve a pick takes for an extended intersection: the piece (the
// segment of a polyline) of the one curve under the cursor, in world
// coordinates; id is the entity of the space that holds it.
struct CKrPickedCurve
{
  OdDbObjectId id;
  std::shared_ptr<OdGeCurve3d> piece;
  bool isNull() const { return !piece; }
};

// The one curve within the aperture of the cursor, nested in block
// references too; false when there is none, or more than one (ambiguous).
bool KrCurveUnderCursor(OdDbDatabase* database, const CKrOsnapQuery& query, CKrPickedCurve& curve);

// Where the two curves meet once both are extended (lines unbounded, arcs
// and elliptical arcs whole), in the kit's order. With a viewing direction,
// where their projections along it meet (apparent intersection); the
// points are given on the first curve.
void KrExtendedIntersections(const OdGeCurve3d& first, const OdGeCurve3d& second, const OdGeVector3d* viewDirection,
                             std::vector<OdGePoint3d>& points);
