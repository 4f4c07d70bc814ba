// Playback of the reference-edit undo records: entering and leaving an edit,
// its working set, its base translation and the display of its objects. Each
// playback writes the counter-record for the opposite direction.
#include "KrRefEditUndo.h"

#include "KrDatabaseImpl.h"
#include "histories/KrRefEditHistory.h"
#include "KrRefEditUndoRecords.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrGsModel.h>
#include <kernel/KrHistoryStack.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrRefEditSettings.h>
#include <kernel/KrSelectionSet.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbFiler.h>
#include <kit/OdError.h>

namespace
{
// --- Writing ---

OdDbDwgFiler* beginRecord(OdDbDatabase* db, KrRefEditUndoId id)
{
  db->assertWriteEnabled(false, true);
  OdDbDwgFiler* filer = db->undoFiler();
  if (filer)
  {
    filer->wrAddress(OdDbDatabase::desc());
    filer->wrInt16(id);
  }
  return filer;
}

void writeIds(OdDbDwgFiler* filer, const OdDbObjectIdArray& ids)
{
  for (const OdDbObjectId& id : ids)
    filer->wrSoftPointerId(id);
}

// --- Reading ---

OdDbObjectIdArray readIds(OdDbDwgFiler* filer, OdInt32 count)
{
  // A negative count is a damaged record; a count past the record's end
  // stops at the filer's end.
  if (count < 0)
    throw OdError(eInvalidInput);
  OdDbObjectIdArray ids;
  for (OdInt32 i = 0; i < count; ++i)
    ids.push_back(filer->rdSoftPointerId());
  return ids;
}

CKrRefEditHistory* stack(CKrDatabaseImpl* db, const wchar_t* name)
{
  CKrDatabaseHistory* history = db->GetDatabaseHistory();
  return history ? dynamic_cast<CKrRefEditHistory*>(history->Get(name)) : nullptr;
}

CKrDocument* documentOf(const OdDbDatabase* db)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* documents = hub ? hub->GetKrDocumentManager() : nullptr;
  return documents ? documents->GetKrDocument(db) : nullptr;
}

CKrPreferencesDisplay* displayPreferences()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  return preferences ? preferences->Display() : nullptr;
}

// The block the reference edit shows: for an external reference whose block
// differs from the edited one, the block of that name in the reference's own
// drawing, which the settings then keep; null when that drawing's block
// table cannot be opened (the settings keep their block).
OdDbObjectId editedBlock(CKrRefEditSettings* settings, const OdString& refName)
{
  if (!settings)
    return OdDbObjectId();
  if (!settings->IsXref() || settings->GetXrefBlockId() == settings->GetBlockId())
    return settings->GetBlockId();
  OdDbBlockTableRecordPtr xref = OdDbBlockTableRecord::cast(settings->GetXrefBlockId().openObject(OdDb::kForRead));
  OdDbDatabase* xrefDb = xref.isNull() ? nullptr : xref->xrefDatabase(false);
  OdDbBlockTablePtr table =
      xrefDb ? OdDbBlockTable::cast(xrefDb->getBlockTableId().openObject(OdDb::kForRead)) : OdDbBlockTablePtr();
  if (table.isNull())
    return OdDbObjectId();
  const OdDbObjectId found = table->getAt(refName, false);
  settings->SetBlockId(found);
  return found;
}

// The names go to the drawing being played back, whichever drawing is active.
void setNames(CKrRefEditHistory* refEdit, const OdString& refName, const OdString& blockEditName)
{
  if (!refEdit)
    return;
  refEdit->SetREFEDITNAME(refName);
  refEdit->SetBEDITNAME(blockEditName);
}

// Puts a copy of the top of one stack on the other and drops the original.
void moveTop(CKrRefEditHistory* from, CKrRefEditHistory* to)
{
  if (!from || !to || from->IsEmpty())
    return;
  to->Push(*from->Top());
  from->Pop();
}

void showBlock(CKrDatabaseImpl* db, const OdDbObjectId& blockId, unsigned int from, unsigned int to)
{
  if (CKrGsModel* model = db->GetKrGsModel())
  {
    OdDbObjectIdArray ids;
    ids.push_back(blockId);
    model->SetDisplayState(ids, from, to);
  }
}

void playEditState(CKrDatabaseImpl* db, OdDbDwgFiler* filer)
{
  CKrDocument* document = documentOf(db);
  CKrRefEditHistory* refEdit = stack(db, L"REFEDIT");
  CKrRefEditHistory* parked = stack(db, L"REFEDITUNDO");
  CKrSelectionSet* workingSet = document ? document->GetKrWorkingSelectionSet() : nullptr;

  const bool toggle = filer->rdBool();
  const bool keepStacks = filer->rdBool();
  const OdString refName = filer->rdString();
  const OdString blockEditName = filer->rdString();
  const OdDbObjectIdArray ids = readIds(filer, filer->rdInt32());

  CKrRefEditHistory* source = toggle && !keepStacks ? parked : refEdit;
  const OdDbObjectId blockId = editedBlock(source ? source->Top() : nullptr, refName);

  CKrPreferencesDisplay* display = displayPreferences();
  bool hasColor = display != nullptr;
  unsigned int color = !display ? 0
                       : db->IsModelLayoutActive() ? display->GetGraphicsWinModelBackgrndColor()
                                                   : display->GetGraphicsWinLayoutBackgrndColor();
  unsigned int from = 0;
  unsigned int to = 8;
  if (toggle != keepStacks)
  {
    if (!keepStacks)
      moveTop(parked, refEdit);
    setNames(refEdit, refName, blockEditName);
    if (workingSet)
      workingSet->SetIdArray_obsolete(ids, false, true);
    if (display)
      color = display->GetRefeditBackgrndColor();
    from = 8;
    to = 0;
  }
  else
  {
    setNames(refEdit, OdString(), OdString());
    if (!keepStacks)
      moveTop(refEdit, parked);
    if (workingSet)
      workingSet->Clear();
  }
  if (CKrDisplayDevice* device = document ? document->GetKrDisplayDevice() : nullptr)
    if (hasColor)
      device->SetBackgroundColor(color);
  showBlock(db, blockId, from, to);
  KrWriteRefEditStateUndo(db, !toggle, keepStacks, refName, blockEditName, ids);
}

void playWorkingSet(CKrDatabaseImpl* db, OdDbDwgFiler* filer)
{
  CKrRefEditHistory* refEdit = stack(db, L"REFEDIT");
  CKrRefEditSettings* settings = refEdit ? refEdit->Top() : nullptr;
  const bool remove = filer->rdBool();
  const OdDbObjectIdArray ids = readIds(filer, filer->rdInt32());
  for (const OdDbObjectId& id : ids)
  {
    if (!settings)
      break;
    if (remove)
      settings->RemoveObject(id);
    else if (OdDbObjectPtr object = id.openObject(OdDb::kForRead))
      settings->AppendObject(object.get(), false);
  }
  KrWriteRefEditWorkingSetUndo(db, !remove, ids);
}

void playBaseTranslation(CKrDatabaseImpl* db, OdDbDwgFiler* filer)
{
  CKrRefEditHistory* refEdit = stack(db, L"REFEDIT");
  CKrRefEditSettings* settings = refEdit ? refEdit->Top() : nullptr;
  const OdGeVector3d translation = filer->rdVector3d();
  const OdGeVector3d replaced = settings ? settings->GetBaseTranslation() : translation;
  if (settings)
    settings->SetBaseTranslation(translation);
  KrWriteRefEditBaseTranslationUndo(db, replaced);
}

// The drawing of the record's address when it is this one or another open
// drawing; an address of a drawing closed since is never followed.
CKrDatabase* openDrawing(CKrDatabaseImpl* db, const void* address)
{
  if (!address)
    return nullptr;
  if (address == static_cast<const OdDbDatabase*>(db))
    return db;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* documents = hub ? hub->GetKrDocumentManager() : nullptr;
  const OdUInt16 count = documents ? documents->GetDocumentCount() : 0;
  for (OdUInt16 i = 0; i < count; ++i)
  {
    CKrDocument* document = documents->GetDocumentByIndex(i);
    CKrDatabase* drawing = document ? document->GetKrDatabase().get() : nullptr;
    if (drawing && address == static_cast<const OdDbDatabase*>(drawing))
      return drawing;
  }
  return nullptr;
}

void playDisplay(CKrDatabaseImpl* db, OdDbDwgFiler* filer)
{
  const bool flag = filer->rdBool();
  const OdInt32 count = filer->rdInt32();
  CKrDatabase* shown = openDrawing(db, filer->rdAddress());
  if (!shown)
    return;
  const OdDbObjectIdArray ids = readIds(filer, count);
  if (CKrGsModel* model = shown->GetKrGsModel())
    model->SetDisplayState(ids, flag ? 0 : 1, flag ? 1 : 0);
  KrWriteRefEditDisplayUndo(db, !flag, shown, ids);
}
}

bool KrWriteRefEditStateUndo(OdDbDatabase* db, bool toggle, bool keepStacks, const OdString& refName,
                             const OdString& blockEditName, const OdDbObjectIdArray& ids)
{
  OdDbDwgFiler* filer = beginRecord(db, kRefEditStateUndo);
  if (!filer)
    return false;
  filer->wrBool(toggle);
  filer->wrBool(keepStacks);
  filer->wrString(refName);
  filer->wrString(blockEditName);
  filer->wrInt32(OdInt32(ids.size()));
  writeIds(filer, ids);
  return true;
}

bool KrWriteRefEditWorkingSetUndo(OdDbDatabase* db, bool remove, const OdDbObjectIdArray& ids)
{
  OdDbDwgFiler* filer = beginRecord(db, kRefEditWorkingSetUndo);
  if (!filer)
    return false;
  filer->wrBool(remove);
  filer->wrInt32(OdInt32(ids.size()));
  writeIds(filer, ids);
  return true;
}

bool KrWriteRefEditBaseTranslationUndo(OdDbDatabase* db, const OdGeVector3d& translation)
{
  OdDbDwgFiler* filer = beginRecord(db, kRefEditBaseTranslationUndo);
  if (!filer)
    return false;
  filer->wrVector3d(translation);
  return true;
}

bool KrWriteRefEditDisplayUndo(OdDbDatabase* db, bool flag, const OdDbDatabase* shown, const OdDbObjectIdArray& ids)
{
  OdDbDwgFiler* filer = beginRecord(db, kRefEditDisplayUndo);
  if (!filer)
    return false;
  filer->wrBool(flag);
  filer->wrInt32(OdInt32(ids.size()));
  filer->wrAddress(shown);
  writeIds(filer, ids);
  return true;
}

bool KrApplyRefEditUndo(CKrDatabaseImpl* db, OdDbDwgFiler* filer, short id)
{
  if (!db || !filer)
    return false;
  switch (id)
  {
  case kRefEditStateUndo:
    playEditState(db, filer);
    return true;
  case kRefEditWorkingSetUndo:
    playWorkingSet(db, filer);
    return true;
  case kRefEditBaseTranslationUndo:
    playBaseTranslation(db, filer);
    return true;
  case kRefEditDisplayUndo:
    playDisplay(db, filer);
    return true;
  default:
    return false;
  }
}
