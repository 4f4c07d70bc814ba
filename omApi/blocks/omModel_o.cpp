/*
 * Wraps the drawing's model block so that callers can make it current, ask whether it is, reach
 * its sketch manager and read or set its print style table. Methods answer 1 for success and 0 for
 * refusal, and the kit errors caught here also become 0. The print style table is reached through
 * openCurrentLayout, which yields a layout only while the model is current, so Activate has to
 * come first on an inactive model.
 */
#include "omModel_o.h"

#include "object/omSketchLink.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrOMAPI.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLayout.h>
#include <kit/DbPlotSettingsValidator.h>
#include <kit/OdError.h>

omModel_o::omModel_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(3));
}

int omModel_o::IsSame(omModel* other)
{
  return omDbObjectImpl::IsSame(other);
}

int omModel_o::GetSketchManager(omSketchManager** out)
{
  if (out == nullptr)
    return 0;
  // Made on the first request and kept, so later calls hand out the same manager.
  if (m_sketchManager == nullptr)
    m_sketchManager = omSketchLink::make(this);
  *out = m_sketchManager;
  return 1;
}

int omModel_o::IsActive(bool* active)
{
  OdDbDatabase* database = GetKrDatabase();
  if (active == nullptr || database == nullptr)
    return 0;
  *active = database->getActiveLayoutBTRId() == GetObjectId();
  return 1;
}

int omModel_o::Activate()
{
  KitPtr block = getObjectPtr(false, false);
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.get());
  OdDbDatabase* database = GetKrDatabase();
  if (record.isNull() || database == nullptr || record->getLayoutId().isNull())
    return 0;
  try
  {
    OdDbObjectPtr object = record->getLayoutId().openObject(OdDb::kForRead);
    OdDbLayoutPtr layout = OdDbLayout::cast(object.get());
    if (layout.isNull())
      return 0;
    // The kit switches layouts by name, so the layout is opened only to read its name.
    database->setCurrentLayout(layout->getLayoutName());
  }
  catch (const OdError&)
  {
    return 0;
  }
  // The tabs are refreshed only after the switch has succeeded; without a helper or a host
  // document the switch still counts as done.
  if (CKrOMAPIHelper* helper = GetOMAPIHelper())
    if (CKrDocument* host = GetKrDocument())
      helper->UpdateLayoutTabs(host);
  return 1;
}

OdDbObjectPtr omModel_o::openCurrentLayout(bool forWrite)
{
  bool active = false;
  if (IsActive(&active) != 1 || !active)
    return OdDbObjectPtr();
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(getObjectPtr(false, false).get());
  if (record.isNull() || !record->isLayout() || record->getLayoutId().isNull())
    return OdDbObjectPtr();
  OdDbObjectPtr layout = record->getLayoutId().openObject(forWrite ? OdDb::kForWrite : OdDb::kForRead);
  // Anything that is not a layout becomes null here, so a caller's own cast to OdDbLayout holds
  // whenever the pointer is not null.
  return OdDbLayout::cast(layout.get()).isNull() ? OdDbObjectPtr() : layout;
}

int omModel_o::get_PrintStyleTable(QString* name)
{
  if (name == nullptr)
    return 0;
  *name = QString();
  OdDbLayoutPtr layout = OdDbLayout::cast(openCurrentLayout(false).get());
  if (layout.isNull())
    return 0;
  *name = CKrString(layout->getCurrentStyleSheet()).toQString();
  return 1;
}

// "." prints without a table; any other name goes through the host's validator.
int omModel_o::put_PrintStyleTable(const QString& name)
{
  try
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(openCurrentLayout(true).get());
    OdDbDatabase* database = GetKrDatabase();
    if (layout.isNull() || database == nullptr)
      return 0;
    // The flag is set before the name is used: "." clears it and returns with the stored style
    // sheet name untouched, while another name sets it and must then pass the validator.
    layout->setPlotPlotStyles(name != QLatin1String("."));
    if (name == QLatin1String("."))
      return 1;
    OdDbHostAppServices* services = database->appServices();
    OdDbPlotSettingsValidator* validator = services != nullptr ? services->plotSettingsValidator() : nullptr;
    return validator != nullptr &&
                   validator->setCurrentStyleSheet(layout.get(), CKrString(name).toOdString()) == eOk
               ? 1
               : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}
