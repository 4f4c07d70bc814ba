// The clip boundary of a block reference, read from the spatial filter its
// extension dictionary holds. The kit keeps the filter as the file held it
// (a proxy object) and reads the boundary from its groups.
#include <kit/DbBlockClip.h>
#include <kit/DbDictionary.h>
#include <kit/DbProxyObject.h>
#include <kit/DbXrecord.h>
#include <kit/ResBuf.h>

#include <algorithm>
#include <cmath>

namespace
{
// Finds the clip of a block reference and turns its boundary into points in the block. Reading
// goes from the reference's extension dictionary down to the spatial filter, takes the fields from
// its groups, and then looks in the filter's own extension dictionary for an inverted loop. That
// last step compares with the boundary already read, so it must come second. boundaryInBlock works
// later from the filled clip alone, without the database. A missing link in the chain gives false,
// not an error.
const OdChar* const kFilterMarker = L"AcDbSpatialFilter";

// A 3 by 4 matrix, row after row, from twelve reals.
OdGeMatrix3d matrixOf(const double* values)
{
  // Only the top three rows are filled; the fourth stays as the default constructor sets it.
  // values[3], values[7] and values[11] land in the translation column.
  OdGeMatrix3d matrix;
  for (unsigned row = 0; row < 3; ++row)
    for (unsigned column = 0; column < 4; ++column)
      matrix(row, column) = values[row * 4 + column];
  return matrix;
}

// The filter's fields from its groups; false when they hold no boundary.
bool readFilter(const std::vector<OdDxfGroup>& groups, OdDbBlockClip& clip)
{
  std::vector<double> matrices;
  bool front = true; // the first 40 after flag 72 is the front distance
  for (const OdDxfGroup& group : groups)
  {
    // A group whose storage does not suit its code is passed over, which leaves the field at its
    // default.
    const bool real = group.storage() == OdDxfGroup::kReal, integer = group.storage() == OdDxfGroup::kInteger;
    switch (group.code())
    {
    // A group 10 opens a new point with y at 0, and the 20 after it fills in y. A 20 before the
    // first 10 has no point to go to and is dropped.
    case 10: if (real) clip.boundary.emplace_back(group.getDouble(), 0.0); break;
    case 20: if (real && !clip.boundary.empty()) clip.boundary.back().y = group.getDouble(); break;
    case 210: if (real) clip.normal.x = group.getDouble(); break;
    case 220: if (real) clip.normal.y = group.getDouble(); break;
    case 230: if (real) clip.normal.z = group.getDouble(); break;
    case 11: if (real) clip.origin.x = group.getDouble(); break;
    case 21: if (real) clip.origin.y = group.getDouble(); break;
    case 31: if (real) clip.origin.z = group.getDouble(); break;
    case 71: if (integer) clip.enabled = group.getInt64() != 0; break;
    case 72: if (integer) clip.frontClip = group.getInt64() != 0; break;
    case 73: if (integer) clip.backClip = group.getInt64() != 0; break;
    case 41: if (real) clip.backDistance = group.getDouble(); break;
    case 40:
      if (!real)
        break;
      // Code 40 serves two purposes, told apart by order, so flag 72 must have been read by now.
      // With the flag set and 25 values, the first is the distance and 24 are matrix entries; with
      // it clear, all of them are matrix entries.
      if (clip.frontClip && front)
        clip.frontDistance = group.getDouble();
      else
        matrices.push_back(group.getDouble());
      front = false;
      break;
    default: break;
    }
  }
  // Two points are enough, as they stand for a rectangle. On false the clip may be partly filled
  // and is not to be used.
  if (clip.boundary.size() < 2)
    return false;
  // Two matrices of twelve values each. With fewer than 24 both keep their defaults, so one is
  // never set without the other.
  if (matrices.size() >= 24)
  {
    clip.inverseBlock = matrixOf(matrices.data());
    clip.toBoundary = matrixOf(matrices.data() + 12);
  }
  if (clip.normal.isZeroLength())
    clip.normal = OdGeVector3d::kZAxis;
  return true;
}
// The points of each marker (a group 102) of the filter's round-trip record.
std::vector<std::pair<OdString, std::vector<OdGePoint2d>>> roundTripOf(const OdDbObject* filter)
{
  std::vector<std::pair<OdString, std::vector<OdGePoint2d>>> loops;
  const OdDbObjectId dictionaryId = filter->extensionDictionary();
  if (dictionaryId.isNull())
    return loops;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject().get());
  OdDbXrecordPtr record = dictionary.isNull() ? OdDbXrecordPtr()
                                              : OdDbXrecord::cast(dictionary->getAt(L"ACAD_XREC_ROUNDTRIP", OdDb::kForRead).get());
  if (record.isNull())
    return loops;
  // Each group 102 starts a new loop and the points after it belong to that loop; points ahead of
  // the first marker are ignored.
  for (OdResBufPtr item = record->rbChain(); !item.isNull(); item = item->next())
  {
    if (item->restype() == 102)
      loops.emplace_back(item->getString(), std::vector<OdGePoint2d>());
    else if (item->restype() == 10 && !loops.empty())
      loops.back().second.emplace_back(item->getPoint3d().x, item->getPoint3d().y);
  }
  return loops;
}

// Compares point by point in order, within 1e-6 a coordinate. The same polygon started from
// another corner counts as different.
bool samePoints(const std::vector<OdGePoint2d>& a, const std::vector<OdGePoint2d>& b)
{
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].x - b[i].x) > 1e-6 || std::fabs(a[i].y - b[i].y) > 1e-6)
      return false;
  return true;
}

// An inverted clip, while the filter's boundary is still the one it made.
void readInverted(const OdDbObject* filter, OdDbBlockClip& clip)
{
  std::vector<OdGePoint2d> inverted;
  bool current = false;
  for (const auto& loop : roundTripOf(filter))
  {
    if (loop.first == L"ACAD_INVERTEDCLIP_ROUNDTRIP")
      inverted = loop.second;
    else if (loop.first == L"ACAD_INVERTEDCLIP_ROUNDTRIP_COMPARE")
      current = samePoints(loop.second, clip.boundary);
  }
  // The COMPARE loop is a copy of the boundary that went with the inversion. If the boundary has
  // changed since, the inverted loop is stale and the clip stays an ordinary one.
  if (current && inverted.size() >= 2)
  {
    clip.inverted = true;
    clip.invertedBoundary = inverted;
  }
}

// A rectangle's four corners, or the polygon.
std::vector<OdGePoint2d> loopOf(const std::vector<OdGePoint2d>& points)
{
  // Two points are opposite corners: (0,0) and (4,2) become (0,0), (4,0), (4,2), (0,2).
  if (points.size() != 2)
    return points;
  return {points[0], OdGePoint2d(points[1].x, points[0].y), points[1], OdGePoint2d(points[0].x, points[1].y)};
}
} // namespace

// Gives an empty list for a clip without a boundary or with a matrix that has no inverse. The
// enabled flag and the front and back distances are not looked at here, so the caller has to heed
// them.
std::vector<OdGePoint3d> OdDbBlockClip::boundaryInBlock() const
{
  std::vector<OdGePoint3d> points;
  OdGeMatrix3d fromBoundary;
  if (boundary.size() < 2 || !toBoundary.inverse(fromBoundary, 1e-12))
    return points;
  // The factors act from right to left: a boundary point is turned from the normal's plane to
  // world axes, shifted by the origin, taken through the inverse of toBoundary and then through
  // inverseBlock. Changing their order moves the result.
  OdGeMatrix3d toBlock = inverseBlock * fromBoundary * OdGeMatrix3d::translation(origin.asVector());
  toBlock *= OdGeMatrix3d().setToPlaneToWorld(normal);
  std::vector<OdGePoint2d> corners = loopOf(boundary);
  if (inverted && invertedBoundary.size() >= 2)
  {
    // The box around both, its first corner again, then the loop cut out.
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (const std::vector<OdGePoint2d>* loop : {&boundary, &invertedBoundary})
      for (const OdGePoint2d& point : *loop)
      {
        x0 = std::min(x0, point.x), y0 = std::min(y0, point.y);
        x1 = std::max(x1, point.x), y1 = std::max(y1, point.y);
      }
    // One path describes a region with a hole. A rectangular cut gives 4 box corners, the first
    // again, 4 cut corners and their first again, 10 points in all.
    corners = loopOf({OdGePoint2d(x0, y0), OdGePoint2d(x1, y1)});
    corners.push_back(corners.front());
    const std::vector<OdGePoint2d> cut = loopOf(invertedBoundary);
    corners.insert(corners.end(), cut.begin(), cut.end());
    corners.push_back(cut.front());
  }
  for (const OdGePoint2d& corner : corners)
    points.push_back(toBlock * OdGePoint3d(corner.x, corner.y, 0.0));
  return points;
}

bool odDbBlockClipOf(const OdDbBlockReference* pReference, OdDbBlockClip& clip)
{
  // Cleared first, so nothing from an earlier call remains when this one finds no clip.
  clip = OdDbBlockClip();
  if (!pReference)
    return false;
  const OdDbObjectId dictionaryId = pReference->extensionDictionary();
  if (dictionaryId.isNull())
    return false;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject().get());
  if (dictionary.isNull())
    return false;
  OdDbDictionaryPtr filters = OdDbDictionary::cast(dictionary->getAt(L"ACAD_FILTER", OdDb::kForRead).get());
  if (filters.isNull())
    return false;
  OdDbProxyObjectPtr filter = OdDbProxyObject::cast(filters->getAt(L"SPATIAL", OdDb::kForRead).get());
  // An erased filter counts as no clip, and the proxy must have stood for a spatial filter in the
  // file.
  if (filter.isNull() || filter->isErased() || filter->originalDxfName().iCompare(L"SPATIAL_FILTER") != 0)
    return false;
  if (!readFilter(filter->fileGroups(kFilterMarker), clip))
    return false;
  readInverted(filter.get(), clip);
  return true;
}
