// Stands in until the reference-edit records are played back: no record is
// known. Any other definition takes precedence over this one.
#include "KrRefEditUndo.h"

__attribute__((weak)) bool KrApplyRefEditUndo(CKrDatabaseImpl*, OdDbDwgFiler*, short) { return false; }
