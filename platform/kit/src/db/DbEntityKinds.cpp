// The kit's rows of the entity kinds: the classes registered at the kit's
// start and the types R12 files hold.
#include <kit/DbEntityKind.h>

#include <mutex>
#include <set>
#include <string>

namespace
{
struct KindRow
{
  OdRxClass* (*kindClass)();
  OdDbEntityKind::Files files;
};

std::vector<KindRow>& kindRows()
{
  static std::vector<KindRow> rows;
  return rows;
}

// The DXF names of the kinds R12 files hold, made once the kit runs.
const std::set<std::wstring>& r12Types()
{
  static std::set<std::wstring> types;
  static std::once_flag made;
  std::call_once(made, [] {
    for (const KindRow& row : kindRows())
      if (row.files == OdDbEntityKind::kAlsoR12)
        types.insert(row.kindClass()->dxfName().c_str());
  });
  return types;
}
} // namespace

OdDbEntityKind::OdDbEntityKind(OdRxClass* (*kindClass)(), Files files)
{
  kindRows().push_back(KindRow{kindClass, files});
}

void OdDbEntityKind::registerAll()
{
  for (const KindRow& row : kindRows())
    row.kindClass();
}

bool OdDbEntityKind::isR12Type(const OdString& type)
{
  const std::set<std::wstring>& types = r12Types();
  return types.find(type.c_str()) != types.end();
}
