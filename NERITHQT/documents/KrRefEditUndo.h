// Undo records of in-place reference edits (ids 4614 to 4617).
#pragma once

class CKrDatabaseImpl;
class OdDbDwgFiler;

// Plays back the reference-edit record of the id, the filer standing after
// the id; true when the id is one of these records and it was played back.
bool KrApplyRefEditUndo(CKrDatabaseImpl* db, OdDbDwgFiler* filer, short id);
