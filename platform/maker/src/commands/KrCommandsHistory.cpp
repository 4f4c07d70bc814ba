/*
 * Tells whether a remembered polyline vertex or dimension still counts: its object id must be
 * neither null nor erased.
 */
#include <maker/KrCommandsHistory.h>

namespace
{
bool isLive(const OdDbObjectId& id) { return !id.isNull() && !id.isErased(); }
} // namespace

bool CKrPLineVertexHistory::IsValid(const CKrPLineVertexMarker& marker) const
{
  return marker.GetVertex() >= 0 && isLive(marker.GetPolyline());
}

bool CKrDimensionHistory::IsValid(const CKrDimensionHistoryItem& item) const { return isLive(item.GetDimension()); }
