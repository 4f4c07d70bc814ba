#include "omSketchManager_o.h"

#include "document/omDocument_o.h"
#include "document/omWrapperLookup.h"
#include "wrappers/omLine_o.h"
#include "wrappers/omWrapperLinks.h"

#include <om/omApplication.h>

#include <kit/DbLine.h>

#include <cmath>

omSketchManager_o::omSketchManager_o(omObject* parent)
{
  setOmParent(parent);
  setOmType(static_cast<omObjectType_e>(12));
}

omDocument_o* omSketchManager_o::GetomDoc()
{
  omDbObject* owner = dynamic_cast<omDbObject*>(getOmParent());
  const int type = getOmParent() != nullptr ? static_cast<int>(getOmParent()->getOmType()) : 0;
  return owner != nullptr && (type == 3 || type == 4) ? owner->GetomDoc() : nullptr;
}

OdDbDatabase* omSketchManager_o::GetDatabase()
{
  omDocument_o* document = GetomDoc();
  return document != nullptr ? document->GetKrDatabase() : nullptr;
}

OdDbBlockTableRecordPtr omSketchManager_o::GetBlockTableRecord()
{
  OdDbDatabase* database = GetDatabase();
  if (database == nullptr)
    return OdDbBlockTableRecordPtr();
  const bool model = getOmParent()->getOmType() == static_cast<omObjectType_e>(3);
  const OdDbObjectId id = model ? database->getModelSpaceId() : database->getPaperSpaceId();
  OdDbObjectPtr block = id.openObject(OdDb::kForWrite);
  return OdDbBlockTableRecord::cast(block.get());
}

void omSketchManager_o::StartUndoRecord(const CKrString& name)
{
  if (omDocument_o* document = GetomDoc())
    document->StartUndoRecord(name);
}

namespace
{
bool temporaryEntityMode()
{
  omApplication* application = dynamic_cast<omApplication*>(omWrapperLinks::application());
  bool mode = false;
  return application != nullptr && application->get_TemporaryEntityMode(&mode) == 1 && mode;
}
} // namespace

// In the temporary-entity mode the entity stays out of the drawing: its
// wrapper, without parent or reactor, holds it.
template <class T>
T* omSketchManager_o::createOmObject(const OdDbEntityPtr& entity, const CKrString& name)
{
  if (temporaryEntityMode())
    return omDocument_o::getOmObject<T>(entity, nullptr);
  StartUndoRecord(name);
  OdDbBlockTableRecordPtr block = GetBlockTableRecord();
  if (block.isNull())
    return nullptr;
  const OdDbObjectId id = block->appendOdDbEntity(entity.get());
  block = nullptr;
  return omDocument_o::getOmObject<T>(id, GetomDoc());
}

int omSketchManager_o::IsSame(omSketchManager* other)
{
  return other != nullptr && other->getOmParent() == getOmParent() ? 1 : 0;
}

int omSketchManager_o::InsertLine(double x1, double y1, double z1, double x2, double y2, double z2, omLine** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  for (double v : {x1, y1, z1, x2, y2, z2})
    if (!std::isfinite(v))
      return 0;
  if (GetBlockTableRecord().isNull())
    return 0;
  OdDbDatabase* database = GetDatabase();
  if (database == nullptr)
    return 0;
  try
  {
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setDatabaseDefaults(database, true);
    line->setThickness(database->getTHICKNESS());
    line->setStartPoint(OdGePoint3d(x1, y1, z1));
    line->setEndPoint(OdGePoint3d(x2, y2, z2));
    *out = createOmObject<omLine_o>(OdDbEntityPtr(line.get()), CKrString(L"InsertLine"));
    return *out != nullptr ? 1 : 0;
  }
  catch (const OdError&)
  {
    *out = nullptr;
    return 0;
  }
}
