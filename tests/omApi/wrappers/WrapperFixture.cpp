/*
 * Gives each wrapper test a real drawing, and gives the wrappers an application object to ask. The
 * suite's set-up installs the links to a shared test application, starts the kit if needed and
 * registers the reactor class; the tear-down undoes the links and the reactor but leaves the kit
 * running. The helpers between write straight into the drawing, past the wrappers, and hand back
 * object ids that a test then looks up through the document.
 */
#include "WrapperFixture.h"

#include "object/omEntityReactor.h"
#include "base/omWrapperLinks.h"

#include <om/omModel.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbLayerTable.h>
#include <kit/RxSystemServices.h>

OdDbDatabasePtr WrapperFixture::newDrawing()
{
  // Created on the first call and shared by the drawings of all tests; being static, it outlives
  // each of them.
  static OdSmartPtr<OdDbHostAppServices> services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
  return services->createDatabase(true, OdDb::kMetric);
}

#include "omApplication_u.h"

namespace
{
// Owns the value objects that getters hand out and answers the temporary-entity
// mode, as the application object does.
class TestApplication : public omApplication_u
{
public:
  int get_TemporaryEntityMode(bool* mode) override
  {
    if (mode == nullptr)
      return 0;
    *mode = temporary;
    return 1;
  }
  bool temporary = false;
};

TestApplication* g_application = nullptr;
omObject* application()
{
  return g_application;
}
} // namespace

void WrapperFixture::setTemporaryEntityMode(bool mode)
{
  // Valid only between the suite's set-up and tear-down, as the pointer is null outside them. The
  // mode lasts for the whole suite, so a test that turns it on has to turn it off again.
  g_application->temporary = mode;
}

void WrapperFixture::SetUpTestSuite()
{
  g_application = new TestApplication;
  omWrapperLinks::install(&application, nullptr);
  // The kit starts once per process: a later suite finds it initialized and skips this.
  if (!odIsInitialized())  // the kit's start, as the program's: its classes and extensions
    odInitialize(OdRxObjectImpl<OdRxSystemServices>::createObject());
  // Comes after the kit's start, since it registers a class with the kit's runtime.
  omEntityReactor::rxInit();
}

void WrapperFixture::TearDownTestSuite()
{
  omEntityReactor::rxUninit();
  // The links go before the application is deleted, so that no wrapper can ask a deleted object.
  omWrapperLinks::install(nullptr, nullptr);
  delete g_application;
  g_application = nullptr;
}

namespace
{
OdDbObjectId append(OdDbDatabase* db, OdDbEntity* entity)
{
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  entity->setDatabaseDefaults(db);
  return model->appendOdDbEntity(entity);
}
} // namespace

OdDbObjectId WrapperFixture::addLine(const OdGePoint3d& from, const OdGePoint3d& to, const OdString& layer)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(from);
  line->setEndPoint(to);
  const OdDbObjectId id = append(db.get(), line.get());
  // The layer is set after the append, because the append applies the drawing's defaults, layer
  // included, and would overwrite an earlier choice.
  line->setLayer(layer);
  return id;
}

omSketchManager* WrapperFixture::sketch()
{
  omModel* model = nullptr;
  omSketchManager* manager = nullptr;
  EXPECT_EQ(document->GetModel(&model), 1);
  EXPECT_EQ(model->GetSketchManager(&manager), 1);
  return manager;
}

OdDbObjectId WrapperFixture::addEntity(OdDbEntity* entity)
{
  return append(db.get(), entity);
}

OdDbObjectId WrapperFixture::addCircle(const OdGePoint3d& center, double radius)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(center);
  circle->setRadius(radius);
  return append(db.get(), circle.get());
}

OdDbObjectId WrapperFixture::addLayer(const OdString& name, bool locked)
{
  OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  layer->setIsLocked(locked);
  return table->add(layer);
}

void WrapperFixture::setLocked(const OdString& name, bool locked)
{
  OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject();
  OdDbLayerTableRecordPtr layer = table->getAt(name).safeOpenObject(OdDb::kForWrite);
  layer->setIsLocked(locked);
}

void WrapperFixture::erase(const OdDbObjectId& id, bool erasing)
{
  // The second argument opens erased objects too; without it, erase(id, false) could not reopen an
  // object to bring it back.
  id.safeOpenObject(OdDb::kForWrite, true)->erase(erasing);
}
