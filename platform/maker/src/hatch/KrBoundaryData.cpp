/*
 * Keeps boundary loops in parallel lists, where one index names the same loop in each list, so
 * adding a loop must push to all of them. A loop is either a polyline, with vertices, bulges and
 * segments, or a set of curves, with those lists left empty at its index. The object owns the
 * curves: copying clones them, and releasing or clearing deletes them.
 */
#include <maker/KrBoundaryData.h>

#include <cmath>

namespace
{
OdArray<OdGeCurve2d*> copyCurves(const OdArray<OdGeCurve2d*>& curves)
{
  OdArray<OdGeCurve2d*> copies;
  for (OdGeCurve2d* curve : curves)
    copies.push_back(curve ? curve->copy() : nullptr);
  return copies;
}
} // namespace

// Assignment does the work: the new object's lists start empty, so the release at its start
// deletes nothing.
CKrBoundaryData::CKrBoundaryData(const CKrBoundaryData& other) { *this = other; }

CKrBoundaryData& CKrBoundaryData::operator=(const CKrBoundaryData& other)
{
  // Without this test, self-assignment would delete the curves before copying them.
  if (this == &other)
    return *this;
  releaseCurves();
  m_vertices = other.m_vertices;
  m_bulges = other.m_bulges;
  m_sourceIds = other.m_sourceIds;
  m_segments = other.m_segments;
  m_otherIds = other.m_otherIds;
  m_polylineFlags = other.m_polylineFlags;
  m_textBoxFlags = other.m_textBoxFlags;
  m_curves.clear();
  for (const OdArray<OdGeCurve2d*>& curves : other.m_curves)
    m_curves.push_back(copyCurves(curves));
  return *this;
}

CKrBoundaryData::~CKrBoundaryData() { releaseCurves(); }

void CKrBoundaryData::releaseCurves()
{
  for (OdArray<OdGeCurve2d*>& curves : m_curves)
    for (OdGeCurve2d* curve : curves)
      delete curve;
  m_curves.clear();
}

void CKrBoundaryData::Clear()
{
  releaseCurves();
  m_vertices.clear();
  m_bulges.clear();
  m_sourceIds.clear();
  m_segments.clear();
  m_otherIds.clear();
  m_polylineFlags.clear();
  m_textBoxFlags.clear();
}

void CKrBoundaryData::AddPolylineLoop(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges,
                                      const OdDbObjectIdArray& sourceIds, bool textBox)
{
  std::vector<CKrBoundarySegment> segments;
  // The loop closes itself and a missing bulge counts as straight: 4 vertices with 2 bulges give 4
  // segments, the last from vertex 3 to vertex 0, and segments 2 and 3 have bulge 0.
  for (unsigned i = 0; i < vertices.size(); ++i)
    segments.push_back({vertices[i], vertices[(i + 1) % vertices.size()], i < bulges.size() ? bulges[i] : 0.0});
  m_vertices.push_back(vertices);
  m_bulges.push_back(bulges);
  m_sourceIds.push_back(sourceIds);
  m_segments.push_back(segments);
  m_otherIds.push_back(OdDbObjectIdArray());
  m_polylineFlags.push_back(true);
  m_curves.push_back(OdArray<OdGeCurve2d*>());
  m_textBoxFlags.push_back(textBox);
}

void CKrBoundaryData::AddCurveLoop(const OdArray<OdGeCurve2d*>& curves, const OdDbObjectIdArray& sourceIds)
{
  m_vertices.push_back(OdGePoint2dArray());
  m_bulges.push_back(OdGeDoubleArray());
  m_sourceIds.push_back(sourceIds);
  m_segments.push_back({});
  m_otherIds.push_back(OdDbObjectIdArray());
  m_polylineFlags.push_back(false);
  // The pointers are stored, not cloned, and releaseCurves deletes them later, so the caller hands
  // over ownership.
  m_curves.push_back(curves);
  m_textBoxFlags.push_back(false);
}

// Loops must match in order and in starting vertex; ids, flags and curves are not compared.
bool CKrBoundaryData::operator==(const CKrBoundaryData& other) const
{
  const double tolerance = 1e-10;
  if (m_vertices.size() != other.m_vertices.size() || m_bulges.size() != other.m_bulges.size())
    return false;
  for (size_t loop = 0; loop < m_vertices.size(); ++loop)
  {
    const OdGePoint2dArray &a = m_vertices[loop], &b = other.m_vertices[loop];
    if (a.size() != b.size())
      return false;
    for (unsigned i = 0; i < a.size(); ++i)
      if (a[i].distanceTo(b[i]) > tolerance)
        return false;
  }
  for (size_t loop = 0; loop < m_bulges.size(); ++loop)
  {
    const OdGeDoubleArray &a = m_bulges[loop], &b = other.m_bulges[loop];
    if (a.size() != b.size())
      return false;
    for (unsigned i = 0; i < a.size(); ++i)
      if (std::fabs(a[i] - b[i]) > tolerance)
        return false;
  }
  return true;
}
