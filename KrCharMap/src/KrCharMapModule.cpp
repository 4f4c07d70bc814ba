#include "KrCharMapModule.h"

#include <kernel/KrString.h>
#include <kernel/KrUtils.h>
#include <kit/OdCharMapper.h>

#include <QDir>
#include <QString>

namespace
{
// Made on the first call only; the static's guard makes concurrent first calls safe.
const CKrString& directorySeparator()
{
  static const CKrString separator(QString(QDir::separator()).toLatin1().constData());
  return separator;
}
} // namespace

void CKrCharMapModule::initApp()
{
  const CKrString path = CKrUtils::applicationDirPath() + directorySeparator() + L"KrCharMap" + L".tx";
  // A missing or unreadable file is the mapper's concern; the module reports nothing.
  OdCharMapper::initialize(path.toOdString());
}

void CKrCharMapModule::uninitApp() {}

ODRX_DEFINE_DYNAMIC_MODULE(CKrCharMapModule)
