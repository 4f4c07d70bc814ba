// What the block, explode, array and polyline commands share: the objects to
// work on, block names users may give, blocks that reach each other, new
// anonymous blocks, and drawings written to DXF files.
#pragma once

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/EdCommandContext.h>

#include <QString>

#include <vector>

class CKrCommandInput;

// The objects selected with any selection method (the pick-first selection
// first when the command takes it); false, after "Nothing selected.", for none.
bool KrSelectEntities(OdEdCommandContext* context, std::vector<OdDbObjectId>& ids, const QString& prompt = QString());

// A name a user may give a block: a valid record name, trimmed, not
// anonymous (no leading '*') and not the name of a layout's block.
bool KrIsUsableBlockName(const QString& name);

// Whether the block, or a block that its references reach, holds a
// reference of the target block (a block reaches itself).
bool KrBlockReaches(const OdDbObjectId& blockId, const OdDbObjectId& target);

// Whether one of the entities is a reference that reaches the target block.
bool KrEntitiesReach(const std::vector<OdDbObjectId>& ids, const OdDbObjectId& target);

// A new anonymous block ("*U" and the first free number) with its origin at
// the base point, holding copies of the entities; its id.
OdDbObjectId KrAddAnonymousBlock(OdDbDatabase* database, const OdGePoint3d& origin);

// Copies the entities into the block, in order, with what they own.
void KrCopyEntitiesInto(OdDbDatabase* database, const std::vector<OdDbObjectId>& ids, const OdDbObjectId& blockId);

// Writes the drawing as a DXF file (the current version) through a
// temporary file beside it, so a failed write leaves an existing file
// whole; false with the reason otherwise.
bool KrWriteDxfFile(OdDbDatabase* database, const QString& path, QString& error);

