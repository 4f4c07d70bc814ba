#include <maker/KrCommandsBase.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbLayout.h>

bool CKrLayoutControl::DoActivate(CKrUserIO*, OdDbDatabase* database, const OdString& name, bool)
{
  if (!database)
    return false;
  const OdDbObjectId layoutId = database->findLayoutNamed(name);
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject());
  if (layout.isNull())
    return false;
  const bool model = layout->getBlockTableRecordId() == database->getModelSpaceId();
  layout.release();
  database->setCurrentLayout(name);
  if (database->getTILEMODE() != model)
    database->setTILEMODE(model);
  return true;
}
