// The closed areas the hatch engine finds around one internal point: one
// entry per loop (the outer boundary first, then its islands), kept as
// parallel lists. Loops are closed polylines in the working plane's
// coordinates (vertices with the bulge of the segment that starts there).
#pragma once

#include <kit/DbObjectId.h>
#include <kit/GeCurve2d.h>
#include <kit/GePoint2d.h>
#include <kit/OdArray.h>

#include <vector>

// One segment of a loop as the analysis walked it.
struct CKrBoundarySegment
{
  OdGePoint2d start;
  OdGePoint2d end;
  double bulge = 0.0;
};

class CKrBoundaryData
{
public:
  CKrBoundaryData() = default;
  CKrBoundaryData(const CKrBoundaryData& other);
  CKrBoundaryData& operator=(const CKrBoundaryData& other);
  ~CKrBoundaryData();

  // Appends a polyline loop; its segments are made from the vertices.
  void AddPolylineLoop(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges,
                       const OdDbObjectIdArray& sourceIds, bool textBox = false);
  // Appends an edge loop; the record takes the curves over.
  void AddCurveLoop(const OdArray<OdGeCurve2d*>& curves, const OdDbObjectIdArray& sourceIds);
  int NumLoops() const { return int(m_vertices.size()); }
  void Clear();

  // Same number of loops and, loop by loop, the same vertices and bulges
  // within 1e-10; the other lists are not compared.
  bool operator==(const CKrBoundaryData& other) const;
  bool operator!=(const CKrBoundaryData& other) const { return !(*this == other); }

  std::vector<OdGePoint2dArray> m_vertices;
  std::vector<OdGeDoubleArray> m_bulges;
  std::vector<OdDbObjectIdArray> m_sourceIds;
  std::vector<std::vector<CKrBoundarySegment>> m_segments;
  std::vector<OdDbObjectIdArray> m_otherIds;
  std::vector<bool> m_polylineFlags;
  // Owned by the record; copies of the record copy them.
  std::vector<OdArray<OdGeCurve2d*>> m_curves;
  std::vector<bool> m_textBoxFlags;

private:
  void releaseCurves();
};
