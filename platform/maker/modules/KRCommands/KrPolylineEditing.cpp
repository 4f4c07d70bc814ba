/*
 * Both functions rely on a vertex's bulge belonging to the segment that starts there. Joining
 * first turns the piece, where needed, to run in the chain's direction, then splices it on without
 * its copy of the shared point.
 */
#include "KrPolylineEditing.h"

#include <kit/GeVector2d.h>

#include <cmath>

std::vector<CKrBulgeVertex> KrReversedPath(const std::vector<CKrBulgeVertex>& path)
{
  const size_t n = path.size();
  std::vector<CKrBulgeVertex> reversed(n);
  for (size_t k = 0; k < n; ++k)
  {
    reversed[k].point = path[n - 1 - k].point;
    // Points A, B, C with bulges 0.5, 0.2, 0 become C, B, A with -0.2, -0.5, 0; the last vertex
    // starts no segment.
    reversed[k].bulge = k + 1 < n ? -path[n - 2 - k].bulge : 0.0;
  }
  return reversed;
}

bool KrJoinPath(std::vector<CKrBulgeVertex>& chain, const std::vector<CKrBulgeVertex>& piece, double tolerance)
{
  if (chain.empty() || piece.size() < 2)
    return false;
  auto meets = [tolerance](const OdGePoint2d& a, const OdGePoint2d& b) { return a.distanceTo(b) <= tolerance; };
  const OdGePoint2d head = chain.front().point, tail = chain.back().point;
  std::vector<CKrBulgeVertex> part;
  bool append = true;
  if (meets(piece.front().point, tail))
    part = piece;
  else if (meets(piece.back().point, tail))
    part = KrReversedPath(piece);
  else if (meets(piece.back().point, head))
  {
    part = piece;
    append = false;
  }
  else if (meets(piece.front().point, head))
  {
    part = KrReversedPath(piece);
    append = false;
  }
  else
    return false;
  if (append)
  {
    // The chain's old end point stays and now starts the piece's first segment, so it needs that
    // segment's bulge.
    chain.back().bulge = part.front().bulge;
    chain.insert(chain.end(), part.begin() + 1, part.end());
  }
  else
  {
    part.pop_back();
    chain.insert(chain.begin(), part.begin(), part.end());
  }
  return true;
}
