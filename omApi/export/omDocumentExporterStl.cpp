// The STL export of the document exporter, through the kit module
// "TD_STLExport": one body, the first piece of 3-D geometry of the main
// selection, else of the previous selection, else of the model.
#include "omDocumentExporter_o.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrSelectionSet.h>
#include <kernel/KrString.h>
#include <kernel/KrUserIO.h>

#include <maker/KrSafeFile.h>
#include <maker/KrSelectionSetImpl.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>
#include <kit/StlExportModule.h>

#include "base/omWrapperHome.h"

namespace
{
const double kDeviation = 0.0001;

typedef OdArray<OdDbEntityPtr> Entities;

// The first entity of the ids the module can write, alone; none when there
// is none.
Entities exportable(const OdStlExportModule& module, const OdDbObjectIdArray& ids)
{
  Entities found;
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    if (!entity.isNull() && !entity->isErased() && module.isExportable(entity.get()))
    {
      found.append(entity);
      break;
    }
  }
  return found;
}

OdDbObjectIdArray modelIds(OdDbDatabase* database)
{
  OdDbObjectIdArray ids;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject());
  if (model.isNull())
    return ids;
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
    ids.append(it->objectId());
  return ids;
}

Entities chooseEntities(const OdStlExportModule& module, CKrDocument* document, OdDbDatabase* database)
{
  if (CKrSelectionSetImpl* main = ss_impl(document->GetKrMainSelectionSet()))
  {
    Entities found = exportable(module, main->GetIdArray());
    if (!found.isEmpty())
      return found;
  }
  if (CKrUserIO* io = document->GetKrUserIO())
  {
    Entities found = exportable(module, io->GetPreviousSelectionSet());
    if (!found.isEmpty())
      return found;
  }
  return exportable(module, modelIds(database));
}
} // namespace

int omDocumentExporter_o::ExportToStl(const QString& path, bool* succeeded)
{
  if (succeeded == nullptr)
    return 0;
  *succeeded = false;
  omWrapperHome* owner = document();
  if (owner == nullptr)
    return 0;
  try
  {
    OdRxModulePtr loaded = odrxDynamicLinker()->loadModule(L"TD_STLExport", true);
    OdStlExportModulePtr module = OdStlExportModule::cast(loaded.get());
    if (module.isNull())
      return 0;
    const Entities entities = chooseEntities(*module, owner->GetKRDocument(), owner->GetKrDatabase());
    if (entities.isEmpty())
      return 0;
    bool created = false;
    const bool written = KrSafeFile::write(path, [&](const QString& temporary) {
      OdStreamBufPtr file = odSystemServices()->createFile(CKrString(temporary).toOdString(), Oda::kFileWrite,
                                                           Oda::kShareDenyNo, Oda::kCreateAlways);
      created = !file.isNull();
      return created && module->exportStl(owner->GetKrDatabase(), entities, file.get(), false, kDeviation) == eOk;
    });
    *succeeded = written;
    return created ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}
