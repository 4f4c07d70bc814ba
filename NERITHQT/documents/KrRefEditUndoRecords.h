// The writers of the reference-edit undo records of a drawing. Each marks
// the database changed and, while the drawing records undo, writes its
// record (class, 16-bit id, body) into the undo filer; false when the
// drawing keeps no undo now. Playback (KrApplyRefEditUndo) writes the
// counter-record with the same writer.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/GeVector3d.h>
#include <kit/OdString.h>

class OdDbDatabase;

enum KrRefEditUndoId : short
{
  kRefEditStateUndo = 4614,
  kRefEditWorkingSetUndo = 4615,
  kRefEditBaseTranslationUndo = 4616,
  kRefEditDisplayUndo = 4617
};

// Entering (the two flags differ) or leaving (they are equal) a reference
// edit; keepStacks true leaves the two reference-edit stacks alone. The
// names are those of the reference and of the block while the edit runs;
// ids are its working set.
bool KrWriteRefEditStateUndo(OdDbDatabase* db, bool toggle, bool keepStacks, const OdString& refName,
                             const OdString& blockEditName, const OdDbObjectIdArray& ids);
// remove true takes the objects out of the running edit's working set, false puts them in.
bool KrWriteRefEditWorkingSetUndo(OdDbDatabase* db, bool remove, const OdDbObjectIdArray& ids);
// The base translation to restore.
bool KrWriteRefEditBaseTranslationUndo(OdDbDatabase* db, const OdGeVector3d& translation);
// The display of the objects in the graphics model of the drawing shown
// (an open drawing of this run; null writes a record that does nothing).
bool KrWriteRefEditDisplayUndo(OdDbDatabase* db, bool flag, const OdDbDatabase* shown, const OdDbObjectIdArray& ids);
