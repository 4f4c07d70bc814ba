// Purging unused named records: candidates of each keyword are collected
// into one list, then the kit keeps the unreferenced ones and those are
// erased. Collecting changes nothing in the drawing.
#pragma once

#include <kit/DbObjectId.h>

class OdDbDatabase;
class OdString;

namespace omCommandPurge
{
// Appends the candidates of one keyword ("_BLOCKS", "_LAYERS", ... "_ALL";
// any letter case) to ids; an unknown keyword collects nothing.
void Collect(OdDbDatabase* database, const OdString& keyword, OdDbObjectIdArray& ids);
// Erases the candidates nothing refers to; true when none was erased.
bool PurgeCollected(OdDbDatabase* database, OdDbObjectIdArray& ids);
}
