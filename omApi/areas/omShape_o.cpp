#include "omShape_o.h"

#include <kernel/KrString.h>

#include <kit/DbSymbolTable.h>
#include <kit/DbTextStyleTable.h>

omShape_o::omShape_o(omObject* parent, const OdDbObjectId& id) : omShape_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(100));
}

omShape_o::omShape_o(omObject* parent, const OdSmartPtr<OdDbShape>& shape)
  : omShape_f(parent, OdDbObjectPtr(shape.get()))
{
  setOmType(static_cast<omObjectType_e>(100));
}

int omShape_o::GetPosition(double* x, double* y, double* z)
{
  if (x == nullptr || y == nullptr || z == nullptr)
    return 0;
  OdGePoint3d position;
  if (read(&position, [](OdDbShape* shape) { return shape->position(); }) == 0)
    return 0;
  *x = position.x, *y = position.y, *z = position.z;
  return 1;
}

int omShape_o::SetPosition(double x, double y, double z)
{
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  return change([&](OdDbShape* shape) { shape->setPosition(OdGePoint3d(x, y, z)); });
}

int omShape_o::get_Name(QString* out)
{
  return read(out, [](OdDbShape* shape) { return CKrString(shape->name()).toQString(); });
}

int omShape_o::get_TextStyle(QString* out)
{
  OdDbObjectId styleId;
  if (out == nullptr || read(&styleId, [](OdDbShape* shape) { return shape->styleId(); }) == 0 || styleId.isNull())
    return 0;
  try
  {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(styleId.openObject(OdDb::kForRead).get());
    if (style.isNull())
      return 0;
    *out = CKrString(style->getName()).toQString();
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omShape_o::put_TextStyle(const QString& name)
{
  OdDbShapePtr shape = OdDbShape::cast(GetEntityPtr(true).get());
  if (shape.isNull() || shape->database() == nullptr)
    return 0;
  try
  {
    OdDbSymbolTablePtr table =
        OdDbSymbolTable::cast(shape->database()->getTextStyleTableId().openObject(OdDb::kForRead).get());
    if (table.isNull())
      return 0;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    {
      OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(it->getRecord(OdDb::kForRead).get());
      if (style.isNull() || !style->isShapeFile() || CKrString(style->getName()).toQString() != name)
        continue;
      const OdDbObjectId id = style->objectId();
      style = nullptr;
      table = nullptr;
      shape->setStyleId(id);
      return 1;
    }
    return 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}
