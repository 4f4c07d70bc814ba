// Trimming curves at cutting edges and extending them to boundary edges.
// Edges may be lines, arcs, circles, ellipses, polylines, splines, rays and
// construction lines; the curves trimmed are lines, arcs, circles,
// ellipses, light-weight polylines and splines that are not periodic (a
// closed one only where a piece of it does not run through its start),
// those extended lines, arcs and open light-weight polylines. Everything is in world coordinates; the
// meeting points are true meetings in space, or the apparent ones of a
// projection direction.
#pragma once

#include <kit/DbCurve.h>
#include <kit/DbObjectId.h>
#include <kit/GeCurve3d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>

#include <memory>
#include <vector>

// The edges of one trim or extend: every piece of the edge entities.
class CKrEdgeSet
{
public:
  // With extended set, the edges count as their unbounded lines and whole
  // circles and ellipses (EDGEMODE 1).
  explicit CKrEdgeSet(bool extended = false) : m_extended(extended) {}

  // The pieces of a curve entity; other entities are left out (false).
  bool add(const OdDbEntity* entity, const OdDbObjectId& id);
  // A straight piece that belongs to no entity (a fence).
  void addSegment(const OdGePoint3d& from, const OdGePoint3d& to);
  bool isEmpty() const { return m_pieces.empty(); }
  bool extended() const { return m_extended; }
  // Project: with a direction the curves meet where their projections along
  // it meet (the point lies on the piece); a zero direction asks for true
  // meetings in space.
  void setProjection(const OdGeVector3d& direction) { m_projection = direction; }

  // Where the curve's piece meets the edges, other than those of the entity
  // itself (its id); the points lie on the piece (bounded unless
  // extendPiece) and on the edges (bounded unless the set is extended).
  void meetings(const OdGeCurve3d& piece, bool extendPiece, const OdDbObjectId& self,
                std::vector<OdGePoint3d>& points) const;

private:
  struct Piece
  {
    std::shared_ptr<OdGeCurve3d> curve;
    OdDbObjectId owner;
  };
  std::vector<Piece> m_pieces;
  bool m_extended = false;
  OdGeVector3d m_projection;
};

enum class CKrTrimOutcome
{
  kDone,
  // A curve of a kind that this edit does not change (or not flat in the XY plane).
  kNotSupported,
  // No edge crosses the curve (trim), or none lies ahead of its end (extend).
  kNoEdge
};

// The pieces that stay when the part of the curve around the pick point,
// between the nearest edges on either side (or an end where there is no
// edge on that side), is cut away. The pieces are new entities in no
// database with the curve's properties; a closed curve leaves one piece
// and needs two crossings. kNoEdge (and no pieces) when no edge crosses.
CKrTrimOutcome KrTrimCurve(const OdDbCurve* curve, const OdDbObjectId& id, const CKrEdgeSet& edges,
                           const OdGePoint3d& pick, std::vector<OdDbEntityPtr>& pieces);

// The end of the curve nearest to the pick point run on to the first edge
// it meets; the curve (open for write) is changed in place.
CKrTrimOutcome KrExtendCurve(OdDbCurve* curve, const OdDbObjectId& id, const CKrEdgeSet& edges,
                             const OdGePoint3d& pick);
