// Entities the kit keeps as proxies (of classes it does not model) that the
// view still draws from the groups their file held: each such kind makes
// temporary entities of kinds the view draws (lines, solids, texts) in
// their place, found by the proxy's DXF name.
#pragma once

#include "../KrDisplayMaking.h"

#include <kit/DbProxyEntity.h>
#include <kit/RxObject.h>

#include <vector>

namespace KrKinds
{
struct ProxyPieces
{
  typedef void (*Make)(const OdDbProxyEntity* proxy, OdRxObjectPtrArray& pieces);
  // Static objects only: the rows live as long as the program.
  ProxyPieces(const wchar_t* dxfName, Make make);
  // The pieces of the proxy; false when no row knows its kind.
  static bool of(const OdDbProxyEntity* proxy, OdRxObjectPtrArray& pieces);

  const wchar_t* dxfName;
  Make make;
};

// The groups of a file in turn, for reading them in order.
class GroupReader
{
public:
  explicit GroupReader(std::vector<OdDxfGroup> groups) : m_groups(std::move(groups)) {}
  bool done() const { return m_next >= m_groups.size(); }
  const OdDxfGroup& next() { return m_groups[m_next++]; }
  // The point whose x the group just read holds (its y and z follow as
  // codes 10 and 20 higher; a missing one is 0).
  OdGePoint3d point(const OdDxfGroup& x);
  double real(const OdDxfGroup& group) const;
  OdInt64 integer(const OdDxfGroup& group) const;

private:
  std::vector<OdDxfGroup> m_groups;
  size_t m_next = 0;
};

// A piece of the proxy's own properties.
template <class Piece>
OdSmartPtr<Piece> pieceOf(const OdDbProxyEntity* proxy)
{
  OdSmartPtr<Piece> piece = Piece::createObject();
  piece->setPropertiesFrom(proxy);
  return piece;
}
} // namespace KrKinds
