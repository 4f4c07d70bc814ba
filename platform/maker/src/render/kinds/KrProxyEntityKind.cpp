// Proxy entities: the pieces their kind makes of the groups their file
// held (KrProxyKind.h); nothing but their box for other kinds.
#include "KrProxyKind.h"

namespace KrKinds
{
namespace
{
// The list is built on the first call, so static rows in other source files can register in
// whatever order their initialisers run. A plain static list might not exist yet when the first
// row is added.
std::vector<const ProxyPieces*>& proxyRows()
{
  static std::vector<const ProxyPieces*> rows;
  return rows;
}
} // namespace

// The list keeps this address and the row keeps the name's pointer, not copies, so both must
// outlive every lookup.
ProxyPieces::ProxyPieces(const wchar_t* dxfName, Make make) : dxfName(dxfName), make(make)
{
  proxyRows().push_back(this);
}

// Names match without regard to case and the first registered row wins. True means a row was
// found, even if its make added no pieces.
bool ProxyPieces::of(const OdDbProxyEntity* proxy, OdRxObjectPtrArray& pieces)
{
  const OdString name = proxy->originalDxfName();
  for (const ProxyPieces* row : proxyRows())
    if (name.iCompare(row->dxfName) == 0)
    {
      row->make(proxy, pieces);
      return true;
    }
  return false;
}

// With x in code 11, y is taken from a following 21 and z from a following 31. A group with
// another code is not consumed but left for the caller's next read, and z is still read when y is
// missing.
OdGePoint3d GroupReader::point(const OdDxfGroup& x)
{
  OdGePoint3d point(real(x), 0.0, 0.0);
  if (!done() && m_groups[m_next].code() == x.code() + 10)
    point.y = real(next());
  if (!done() && m_groups[m_next].code() == x.code() + 20)
    point.z = real(next());
  return point;
}

// A group stored as another type gives 0.0; an integer is not converted.
double GroupReader::real(const OdDxfGroup& group) const
{
  return group.storage() == OdDxfGroup::kReal ? group.getDouble() : 0.0;
}

OdInt64 GroupReader::integer(const OdDxfGroup& group) const
{
  return group.storage() == OdDxfGroup::kInteger ? group.getInt64() : 0;
}
} // namespace KrKinds

namespace
{
class ProxyEntityKind : public KrEntityKind
{
public:
  void parts(KrDisplay::Builder& builder, KrDisplay::Made& made) const override
  {
    OdRxObjectPtrArray pieces;
    // The result can be ignored: without a matching row the array stays empty and nothing is
    // drawn.
    KrKinds::ProxyPieces::of(static_cast<const OdDbProxyEntity*>(made.entity), pieces);
    for (const OdRxObjectPtr& piece : pieces)
      if (const OdDbEntity* part = OdDbEntity::cast(piece.get()).get())
        builder.entity(part, made.xform, made.outer, made.depth + 1, made.out);
  }

  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int depth) const override
  {
    OdRxObjectPtrArray pieces;
    KrKinds::ProxyPieces::of(static_cast<const OdDbProxyEntity*>(entity), pieces);
    for (const OdRxObjectPtr& piece : pieces)
      if (const OdDbEntity* part = OdDbEntity::cast(piece.get()).get())
        KrPaint::paintEntityAt(part, xform, state, depth + 1);
  }
};

OdStaticRxObject<ProxyEntityKind> s_proxyEntityKind;
const KrEntityKinds::Row s_proxyEntityRow(&OdDbProxyEntity::desc, s_proxyEntityKind);
} // namespace
