#include "omUtility.h"

#include "omDbObject.h"
#include "omEntityReactor.h"
#include "base/omWrapperLinks.h"

#include <om/omApplication.h>

#include <kernel/KrString.h>

#include <kit/DbBlockTable.h>
#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbXrefGraph.h>

#include <QFileInfo>

bool omUtility::AddTemporaryEntity(omObject* object, const OdDbBlockTableRecordPtr& block)
{
  omApplication* application = dynamic_cast<omApplication*>(omWrapperLinks::application());
  omEntity* wrapper = dynamic_cast<omEntity*>(object);
  bool temporary = false;
  if (application == nullptr || wrapper == nullptr || block.isNull() ||
      application->IsTemporaryEntity(object, &temporary) != 1 || !temporary)
    return false;
  OdDbEntityPtr entity = wrapper->GetEntityPtr(false);
  if (entity.isNull() || !entity->objectId().isNull())
    return false;
  const OdDbObjectId id = block->appendOdDbEntity(entity);
  entity->setDatabaseDefaults(true);
  wrapper->SetObjectId(id);
  if (!omEntityReactor::find(entity.get()).isNull())
    entity->removeReactor(omEntityReactor::find(entity.get()).get());
  OdSmartPtr<omEntityReactor> reactor = omEntityReactor::createObject();
  reactor->SetOmObject(object);
  entity->addReactor(reactor.get());
  return true;
}

OdDbObjectId omUtility::getBlockDefinitionIdFromTableOrFile(const QString& name, OdDbDatabase* database)
{
  const QFileInfo info(name);
  const OdString blockName = CKrString(info.completeBaseName()).toOdString();
  OdDbBlockTablePtr table = database->getBlockTableId().safeOpenObject();
  if (!blockName.isEmpty() && table->has(blockName))
    return table->getAt(blockName);
  table = nullptr;
  const QString suffix = info.suffix().toUpper();
  OdDbHostAppServices* services = database->appServices();
  if (info.isDir() || blockName.isEmpty() || (suffix != QLatin1String("DWG") && suffix != QLatin1String("DXF")) ||
      services == nullptr)
    return OdDbObjectId();
  OdString found = services->findFile(CKrString(name).toOdString());
  if (found.isEmpty())
    found = services->findFile(CKrString(info.fileName()).toOdString());
  if (found.isEmpty())
    return OdDbObjectId();
  OdDbDatabasePtr source = services->readFile(found);
  if (source.isNull())
    return OdDbObjectId();
  const OdDbObjectId id = database->insert(blockName, source.get(), true);
  OdDbBlockTableRecordPtr record = id.safeOpenObject(OdDb::kForWrite);
  record->setBlockInsertUnits(database->getINSUNITS());
  record = nullptr;
  // The references the file nests arrive as references of the drawing; each
  // is found where the file finds it and loaded once.
  OdDbXRefMan::loadNested(database, source.get());
  return id;
}
