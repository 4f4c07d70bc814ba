// The vertex walks of the polyline wrappers: the ids of a 2-D or 3-D
// polyline's vertices in order (erased ones skipped), all of them or only
// its own (plain and control vertices, not those that fitting made).
#pragma once

#include "base/omWrapperHome.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

inline bool omIsOwnVertex(const OdDbEntity* vertex)
{
  if (const OdDb2dVertex* v = OdDb2dVertex::cast(vertex).get())
    return v->vertexType() == OdDb::k2dVertex || v->vertexType() == OdDb::k2dSplineCtlVertex;
  if (const OdDb3dPolylineVertex* v = OdDb3dPolylineVertex::cast(vertex).get())
    return v->vertexType() != OdDb::k3dFitVertex;
  return false;
}

inline std::vector<OdDbObjectId> omVertexIds(const OdDbObjectIteratorPtr& it, bool ownOnly)
{
  std::vector<OdDbObjectId> ids;
  for (it->start(true, true); !it->done(); it->step(true, true))
  {
    OdDbEntityPtr vertex = it->entity();
    if (!vertex.isNull() && (!ownOnly || omIsOwnVertex(vertex.get())))
      ids.push_back(it->objectId());
  }
  return ids;
}

inline std::vector<OdDbObjectId> omVertexIds(const OdDb2dPolyline* polyline, bool ownOnly)
{
  return polyline != nullptr ? omVertexIds(polyline->vertexIterator(), ownOnly) : std::vector<OdDbObjectId>();
}

inline std::vector<OdDbObjectId> omVertexIds(const OdDb3dPolyline* polyline, bool ownOnly)
{
  return polyline != nullptr ? omVertexIds(polyline->vertexIterator(), ownOnly) : std::vector<OdDbObjectId>();
}

// The own vertex of the index, opened in the mode; null when there is none.
inline OdDb2dVertexPtr omDefiningVertex(const OdDb2dPolyline* polyline, long index, OdDb::OpenMode mode)
{
  const std::vector<OdDbObjectId> ids = omVertexIds(polyline, true);
  if (index < 0 || static_cast<unsigned long>(index) >= ids.size())
    return OdDb2dVertexPtr();
  return OdDb2dVertex::cast(ids[static_cast<size_t>(index)].openObject(mode));
}

// The own vertex of the index of a 3-D polyline, opened in the mode; null
// when there is none.
inline OdDb3dPolylineVertexPtr omDefiningVertex(const OdDb3dPolyline* polyline, long index, OdDb::OpenMode mode)
{
  const std::vector<OdDbObjectId> ids = omVertexIds(polyline, true);
  if (index < 0 || static_cast<unsigned long>(index) >= ids.size())
    return OdDb3dPolylineVertexPtr();
  return OdDb3dPolylineVertex::cast(ids[static_cast<size_t>(index)].openObject(mode));
}

const double omWholeTurn = 6.283185307179586;

// Runs a kit change: a kit error gives 0.
template <class Change>
int omPolyGuarded(Change change)
{
  try
  {
    return change();
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// An undo record of the name (none for an empty one) on the wrapper's document, when it has one.
inline void omPolyUndo(omWrapperHome* document, const wchar_t* name)
{
  if (document != nullptr)
    document->StartUndoRecord(CKrString(name));
}

// The vertices strictly between two of them, lo + 1 to hi - 1: false
// unless there is one.
inline bool omInnerVertices(long first, long second, long* lo, long* hi)
{
  if (first == second || first < 0 || second < 0)
    return false;
  *lo = std::min(first, second), *hi = std::max(first, second);
  return *hi - *lo >= 2;
}

// Erases the vertices first to last - 1 of the polyline's walk (fit
// vertices counted), each in an undo record of its own: 0 when the walk
// has fewer than needed vertices or one cannot be opened for write.
template <class Polyline>
int omEraseWalkVertices(const Polyline* polyline, omWrapperHome* document, unsigned long needed, long first, long last)
{
  const std::vector<OdDbObjectId> ids = omVertexIds(polyline, false);
  if (ids.size() < needed)
    return 0;
  for (long p = first; p < last; ++p)
  {
    omPolyUndo(document, L"");
    OdDbObjectPtr vertex = ids[static_cast<size_t>(p)].openObject(OdDb::kForWrite);
    if (vertex.isNull())
      return 0;
    vertex->erase(true);
  }
  return 1;
}

// A fitted polyline whose own vertices moved or grew is fitted again alike
// (with the drawing's SPLINESEGS), so that its curve follows them.
inline void omRefit(OdDb2dPolyline* polyline)
{
  const OdDb::Poly2dType type = polyline->polyType();
  if (type != OdDb::k2dSimplePoly)
    polyline->convertToPolyType(type);
}

// The segments of a 3-D polyline's spline fit: its drawing's SPLINESEGS
// (the size of it, at least 1), 8 in no drawing.
inline OdInt16 omSplineSegments(OdDb3dPolyline* polyline)
{
  OdDbDatabase* db = polyline->database();
  const int segments = db != nullptr ? std::abs(static_cast<int>(db->getSPLINESEGS())) : 8;
  return static_cast<OdInt16>(std::min(std::max(segments, 1), 32767));
}

inline void omRefit(OdDb3dPolyline* polyline)
{
  const OdDb::Poly3dType type = polyline->polyType();
  if (type != OdDb::k3dSimplePoly)
    polyline->splineFit(type, omSplineSegments(polyline));
}
