/*
 * Moves the user between a sheet and the model seen through one of its viewports by setting
 * CVPORT, where 1 stands for the sheet itself and higher numbers for its viewports. Both commands
 * first ask sheetDrawing whether a sheet is current. KrCurrentSheetViewport finds the viewport
 * that is current now, and ZOOM uses it as well to choose what to change.
 */
#include "KrViewportSpace.h"

#include "KrCommandInput.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbViewport.h>
#include <kit/OdError.h>

#include <QCoreApplication>

namespace
{
QString trSpace(const char* text) { return QCoreApplication::translate("CKrModelSpaceCommand", text); }

// The drawing of the command when a sheet is current in it; null otherwise,
// with the reason on the command line.
CKrDatabase* sheetDrawing(OdEdCommandContext* context, CKrCommandInput& input)
{
  CKrDatabase* database = nullptr;
  try
  {
    database = dynamic_cast<CKrDatabase*>(KrCommandDatabaseOf(context));
  }
  catch (const OdError&)
  {
  }
  if (!database)
    return nullptr;
  // Either sign is enough: TILEMODE is on, or the active layout's block is the model's.
  if (database->getTILEMODE() || database->getActiveLayoutBTRId() == database->getModelSpaceId())
  {
    input.write(QLatin1Char('\n') + trSpace("The model is current: this works on a sheet."));
    return nullptr;
  }
  return database;
}

// The first viewport of the sheet's block that shows the model: on, and not
// the sheet's own.
OdInt16 firstModelViewport(OdDbDatabase* database)
{
  // Takes the first match in the block's own order, which need not be the lowest number. 0 means
  // none, and the caller refuses anything up to 1.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject());
  if (block.isNull())
    return 0;
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(it->objectId().openObject());
    if (!viewport.isNull() && viewport->number() > 1 && viewport->isOn())
      return viewport->number();
  }
  return 0;
}
} // namespace

// Gives a null id for a null database, for the model, for the sheet itself (CVPORT 1) and when no
// viewport in the block has the current number.
OdDbObjectId KrCurrentSheetViewport(OdDbDatabase* database)
{
  CKrDatabase* drawing = dynamic_cast<CKrDatabase*>(database);
  if (!drawing || drawing->getTILEMODE() || drawing->getCVPORT() <= 1)
    return OdDbObjectId();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(drawing->getActiveLayoutBTRId().openObject());
  if (block.isNull() || block->objectId() == drawing->getModelSpaceId())
    return OdDbObjectId();
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(it->objectId().openObject());
    if (!viewport.isNull() && viewport->number() == drawing->getCVPORT())
      return it->objectId();
  }
  return OdDbObjectId();
}

OdString CKrModelSpaceCommand::globalName() const { return m_name; }

void CKrModelSpaceCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  CKrDatabase* database = sheetDrawing(context, input);
  // A viewport that is already current stays so; without this test, repeating the command would
  // jump to the first one.
  if (!database || !KrCurrentSheetViewport(database).isNull())
    return;
  const OdInt16 number = firstModelViewport(database);
  if (number <= 1)
  {
    input.write(QLatin1Char('\n') + trSpace("The sheet has no viewport onto the model that is on."));
    return;
  }
  database->setCVPORT(number);
}

OdString CKrSheetSpaceCommand::globalName() const { return m_name; }

void CKrSheetSpaceCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  CKrDatabase* database = sheetDrawing(context, input);
  // Written only when it changes something, so repeating the command on the sheet does not touch
  // the drawing.
  if (database && database->getCVPORT() != 1)
    database->setCVPORT(1);
}
