/*
 * Wraps a sheet through its block record: the layout behind the block is looked up afresh on each
 * call, and naming, viewports and print style tables work on that layout. Inserting a viewport
 * needs the sheet to be current, so the three insertions share insertViewport, which switches to
 * the sheet, runs the given step and switches back. Activation has two levels: the static activate
 * changes only the drawing, and Activate adds the host's preparation and its layout tabs. The free
 * functions carry the print style work on a plain database or layout, without a wrapper. Results
 * are 1 or 0, and caught kit errors become 0.
 */
#include "omSheet_o.h"

#include "object/omWrapperLookup.h"
#include "values/omMathObjects.h"
#include <om/omPolyLine.h>
#include "omViewport_o.h"
#include "object/omSketchLink.h"

#include <om/omSketchManager.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrString.h>

#include <kit/DbHostAppServices.h>
#include <kit/DbLayoutManager.h>
#include <kit/DbPlotSettingsValidator.h>
#include <kit/DbViewport.h>
#include <kit/OdError.h>

#include <cmath>

namespace
{
// Passes null along at each step, so a caller tests only the returned validator.
OdDbPlotSettingsValidator* validatorOf(OdDbDatabase* database)
{
  OdDbHostAppServices* services = database != nullptr ? database->appServices() : nullptr;
  return services != nullptr ? services->plotSettingsValidator() : nullptr;
}

// Null when the wrapper's parent is not a wrapper home; callers test for that before using it.
omWrapperHome* sheetDocument(omObject* wrapper) { return dynamic_cast<omWrapperHome*>(wrapper->getOmParent()); }
} // namespace

int omGetCurrentPrintStyle(OdDbDatabase* database, QString* name)
{
  if (name == nullptr || database == nullptr)
    return 0;
  try
  {
    OdResBufPtr value = database->getSysVar(L"CPLOTSTYLE");
    // A null value is refused before name is written, so the caller's string stays as it was.
    if (value.isNull())
      return 0;
    *name = CKrString(value->getString()).toQString();
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omSetCurrentPrintStyle(OdDbDatabase* database, const QString& name)
{
  // PSTYLEMODE is nonzero for colour-dependent styles, where an object's style follows its colour
  // and no named style can be made current.
  if (database == nullptr || database->getPSTYLEMODE())
    return 0;
  try
  {
    OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtString, CKrString(name).toOdString());
    database->setSysVar(L"CPLOTSTYLE", value.get());
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omGetLayoutStyleTable(const OdDbLayout* layout, QString* name)
{
  if (layout == nullptr || name == nullptr)
    return 0;
  *name = CKrString(layout->getCurrentStyleSheet()).toQString();
  return 1;
}

// "." prints without a table and keeps the stored name.
int omSetLayoutStyleTable(OdDbLayout* layout, const QString& name)
{
  if (layout == nullptr)
    return 0;
  try
  {
    // Printing with styles is switched by this flag, apart from the table name. With "." only the
    // flag changes and the validator is never asked; with another name the flag goes on first and
    // the validator then decides the result.
    layout->setPlotPlotStyles(name != QLatin1String("."));
    if (name == QLatin1String("."))
      return 1;
    OdDbPlotSettingsValidator* validator = validatorOf(layout->database());
    return validator != nullptr && validator->setCurrentStyleSheet(layout, CKrString(name).toOdString()) == eOk ? 1
                                                                                                               : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

omSheet_o::omSheet_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(4));
  OdDbLayoutPtr layout = get_layout();
  // Read once at construction and kept. A layout that does not open counts as not being of the
  // model type, so the methods that test this flag also test the layout or the database for
  // themselves.
  m_modelType = !layout.isNull() && layout->modelType();
}

OdDbObjectId omSheet_o::get_layout_id()
{
  OdDbBlockTableRecordPtr record = getObjectPtr(false, false);
  return record.isNull() ? OdDbObjectId() : record->getLayoutId();
}

OdDbLayoutPtr omSheet_o::get_layout(bool forWrite)
{
  const OdDbObjectId id = get_layout_id();
  if (id.isNull())
    return OdDbLayoutPtr();
  // A kit error while opening becomes a null layout, so callers have one failure to test for, the
  // same as for a block without a layout.
  try
  {
    return OdDbLayout::cast(id.openObject(forWrite ? OdDb::kForWrite : OdDb::kForRead).get());
  }
  catch (const OdError&)
  {
    return OdDbLayoutPtr();
  }
}

int omSheet_o::activate(const OdDbObjectId& blockId)
{
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(blockId.openObject().get());
  OdDbLayoutPtr layout =
      record.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(record->getLayoutId().openObject().get());
  if (layout.isNull())
    return 0;
  // As CTAB does: the layout current, and TILEMODE 1 for the model, 0 for a sheet.
  OdDbDatabase* database = record->database();
  // The model flag and the name are taken while both objects are still open, because the next
  // lines let go of them.
  const bool model = layout->getBlockTableRecordId() == database->getModelSpaceId();
  const OdString name = layout->getLayoutName();
  // Both are released before the switch, so that no read-open pointer held here stands in the way
  // when the kit needs to write to them.
  layout.release();
  record.release();
  try
  {
    database->setCurrentLayout(name);
    // TILEMODE is written only when it disagrees with the target. Going to a sheet with TILEMODE
    // 1, the test is true != false and it becomes 0; going to a sheet with it already 0, nothing
    // is written.
    if ((database->getTILEMODE() != 0) != model)
      database->setTILEMODE(model);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omSheet_o::IsSame(omSheet* other) { return omDbObjectImpl::IsSame(other); }

int omSheet_o::get_Name(QString* name)
{
  OdDbLayoutPtr layout = get_layout();
  if (name == nullptr || layout.isNull())
    return 0;
  *name = CKrString(layout->getLayoutName()).toQString();
  return 1;
}

// The program has no sheet command to run, so the layout manager renames it:
// a taken or invalid name is the drawing's refusal (0).
int omSheet_o::put_Name(const QString& name)
{
  OdDbLayoutPtr layout = get_layout();
  OdDbDatabase* database = GetKrDatabase();
  // The model's layout keeps its name: a wrapper built on the model type is refused here, before
  // an undo record is started.
  if (m_modelType || layout.isNull() || database == nullptr)
    return 0;
  const OdString oldName = layout->getLayoutName();
  // The old name is copied first and the layout released, since the rename has to write to the
  // layout that was open for reading.
  layout.release();
  // The undo record starts before the rename so that the rename falls inside it. Without a wrapper
  // home as parent, the rename goes ahead with no record started here.
  if (omWrapperHome* document = sheetDocument(this))
    document->StartUndoRecord(CKrString(QStringLiteral("put_Name")));
  try
  {
    odDbLayoutManager()->renameLayout(oldName, CKrString(name).toOdString(), database);
  }
  catch (const OdError&)
  {
    return 0;
  }
  if (CKrOMAPIHelper* helper = GetOMAPIHelper())
    if (CKrDocument* host = GetKrDocument())
      helper->UpdateLayoutTabs(host);
  return 1;
}

int omSheet_o::IsActive(bool* active)
{
  OdDbDatabase* database = GetKrDatabase();
  if (active == nullptr || database == nullptr)
    return 0;
  *active = database->getActiveLayoutBTRId() == GetObjectId();
  return 1;
}

int omSheet_o::Activate()
{
  const OdDbObjectId layoutId = get_layout_id();
  // The cast gives null for a database that is not the host's own kind; then only the
  // FixEmptyLayouts step is skipped, and the switch still takes place.
  CKrDatabase* database = dynamic_cast<CKrDatabase*>(GetKrDatabase());
  if (layoutId.isNull() || GetKrDatabase() == nullptr)
    return 0;
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  if (helper != nullptr && database != nullptr)
  {
    OdArray<OdDbObjectId> ids;
    ids.append(layoutId);
    // Has to come before activate, so that the helper has dealt with the layout by the time it
    // becomes current.
    helper->FixEmptyLayouts(ids, database);
  }
  if (activate(GetObjectId()) == 0)
    return 0;
  if (helper != nullptr)
    if (CKrDocument* host = GetKrDocument())
      helper->UpdateLayoutTabs(host);
  return 1;
}

int omSheet_o::GetSketchManager(omSketchManager** out)
{
  if (out == nullptr)
    return 0;
  if (m_sketchManager == nullptr)
    m_sketchManager = omSketchLink::make(this);
  *out = m_sketchManager;
  return 1;
}

int omSheet_o::GetViewports(QList<omViewport*>* viewports)
{
  if (viewports == nullptr)
    return 0;
  // Cleared before the other checks, so a refusal for the model type or a missing layout leaves an
  // empty list instead of the caller's old entries.
  viewports->clear();
  OdDbLayoutPtr layout = get_layout();
  if (m_modelType || layout.isNull())
    return 0;
  try
  {
    OdDbObjectIdArray ids;
    layout->getViewportArray(ids);
    // Keeps the order of the layout's own array; an id for which no wrapper is found is left out,
    // so the list can be shorter than the array.
    for (const OdDbObjectId& id : ids)
      if (omViewport* viewport = omWrapperLookup::getOmObject<omViewport_o>(id, GetomDoc()))
        viewports->append(viewport);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

namespace
{
// Walks the block in its stored order and returns the first viewport with the given number. Zero
// matches any viewport: with viewports numbered 1, 2 and 3 in that order, 2 finds the second and 0
// finds the first. A null id means no match.
OdDbObjectId numberedViewport(const OdDbBlockTableRecord* block, OdInt16 number)
{
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(it->objectId().openObject().get());
    if (!viewport.isNull() && (number == 0 || viewport->number() == number))
      return it->objectId();
  }
  return OdDbObjectId();
}
} // namespace

OdDbObjectId omSheetActiveViewport(const OdDbLayout* layout)
{
  OdDbDatabase* database = layout->database();
  OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::cast(layout->getBlockTableRecordId().openObject().get());
  if (database == nullptr || block.isNull())
    return layout->activeViewportId();
  CKrDatabase* host = dynamic_cast<CKrDatabase*>(database);
  // CVPORT speaks for the current layout only, and numbers sheet viewports only while TILEMODE is
  // 0. For another layout its number could match an unrelated viewport, so the layout's kept one
  // is used there.
  if (host != nullptr && database->currentLayoutId() == layout->objectId() && database->getTILEMODE() == 0)
  {
    const OdDbObjectId current = numberedViewport(block, host->getCVPORT());
    if (!current.isNull())
      return current;
  }
  const OdDbObjectId kept = layout->activeViewportId();
  return kept.isNull() ? numberedViewport(block, 0) : kept;
}

int omSheet_o::GetActiveViewport(omViewport** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbLayoutPtr layout = get_layout();
  if (m_modelType || layout.isNull())
    return 0;
  try
  {
    *out = omWrapperLookup::getOmObject<omViewport_o>(omSheetActiveViewport(layout), GetomDoc());
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

// Runs make between two layout switches. It must return the new viewport, or null to refuse; a
// wrapper for that viewport goes to out. The callers check out for null beforehand, because it is
// cleared here without a test.
template <class Make>
int omSheet_o::insertViewport(omViewport** out, Make make)
{
  *out = nullptr;
  OdDbDatabase* database = GetKrDatabase();
  if (m_modelType || database == nullptr)
    return 0;
  // Noted before the switch, since afterwards the active block is this sheet and the way back
  // would be lost.
  const OdDbObjectId previous = database->getActiveLayoutBTRId();
  const bool wasCurrent = previous == GetObjectId();
  try
  {
    if (!wasCurrent && activate(GetObjectId()) == 0)
      return 0;
    OdDbViewportPtr viewport = make(database);
    if (viewport.isNull())
      return 0;
    *out = omWrapperLookup::getOmObject<omViewport_o>(viewport->objectId(), GetomDoc());
  }
  catch (const OdError&)
  {
    return 0;
  }
  // When the sheet was already current there is nothing to restore; otherwise the result is that
  // of the switch back to the previous block.
  return wasCurrent ? 1 : activate(previous);
}

int omSheet_o::InsertRectangularViewport(omStandardViewports_e kind, bool flag, omMathPoint* first,
                                         omMathPoint* second, omViewport** out)
{
  const OdGePoint3d* a = omMathPoint_o::valueOf(first);
  const OdGePoint3d* b = omMathPoint_o::valueOf(second);
  // The wrapped points are checked before insertViewport is entered, so a missing corner causes no
  // layout switch.
  if (a == nullptr || b == nullptr || out == nullptr)
    return 0;
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  if (sheetDocument(this) == nullptr || helper == nullptr)
    return 0;
  OdGePoint3d corner1 = *a, corner2 = *b;
  CKrDocument* host = GetKrDocument();
  return insertViewport(out, [&](OdDbDatabase*) {
    return helper->CreateRectangularViewport(host, static_cast<int>(kind), flag, corner1, corner2);
  });
}

// Values as x, y, z triples; a trailing pair counts as x and y, a single value is skipped.
int omSheet_o::InsertPolygonalViewport(const QList<double>& points, omViewport** out)
{
  if (out == nullptr)
    return 0;
  QList<double> plan;
  // Steps by triples and drops z. Seven values give two points, as index 6 has no partner; eight
  // give three, the last from indexes 6 and 7.
  for (int i = 0; i + 1 < points.size(); i += 3)
    plan << points[i] << points[i + 1];
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  if (helper == nullptr)
    return 0;
  return insertViewport(out, [&](OdDbDatabase* database) {
    omSketchManager* sketch = nullptr;
    omPolyLine* outline = nullptr;
    // The outline is drawn first as an entity of this sheet, because the helper builds the
    // viewport from an existing entity's id. This runs inside make, when the sheet is already
    // current.
    if (GetSketchManager(&sketch) != 1 || sketch->InsertPolyline2D(plan, true, &outline) != 1)
      return OdDbViewportPtr();
    omDbObject* entity = dynamic_cast<omDbObject*>(outline);
    return entity != nullptr ? helper->CreateViewportByEntity(database, entity->GetObjectId()) : OdDbViewportPtr();
  });
}

int omSheet_o::InsertViewportByEntity(omObject* boundary, omViewport** out)
{
  if (boundary == nullptr || out == nullptr)
    return 0;
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  if (helper == nullptr)
    return 0;
  return insertViewport(out, [&](OdDbDatabase* database) {
    omDbObject* entity = dynamic_cast<omDbObject*>(boundary);
    const int type = static_cast<int>(boundary->getOmType());
    // The boundary must be an entity wrapper and carry one of these type codes; otherwise make
    // returns null and insertViewport answers 0.
    if (entity == nullptr || dynamic_cast<omEntity*>(boundary) == nullptr ||
        (type != 22 && type != 26 && type != 27 && type != 66 && type != 88))
      return OdDbViewportPtr();
    return helper->CreateViewportByEntity(database, entity->GetObjectId());
  });
}

int omSheet_o::get_PrintStyleTable(QString* name)
{
  if (name == nullptr)
    return 0;
  *name = QString();
  bool active = false;
  if (IsActive(&active) != 1 || !active)
    return 0;
  OdDbLayoutPtr layout = get_layout();
  return omGetLayoutStyleTable(layout.get(), name);
}

int omSheet_o::put_PrintStyleTable(const QString& name)
{
  bool active = false;
  if (IsActive(&active) != 1 || !active)
    return 0;
  // Opened for write, since the setter changes the layout itself. A null layout is passed on and
  // refused there.
  OdDbLayoutPtr layout = get_layout(true);
  return omSetLayoutStyleTable(layout.get(), name);
}

int omSheet_o::get_PrintStyle(QString* name) { return omGetCurrentPrintStyle(GetKrDatabase(), name); }

int omSheet_o::put_PrintStyle(const QString& name) { return omSetCurrentPrintStyle(GetKrDatabase(), name); }
