// Filing an object in from a group list outside a drawing file, and walking
// a drawing's entities as a group-list interface hands them out.
//
// A list comes in one of two forms: with subclass markers (group 100 before
// each class's groups, as objects write themselves), or without them, the
// old form of release 12 files that every entity class reads with its
// dxfInFields_R12. Either form may end in extended data (groups 1001 and
// on). The names of the layer, line type and text style that an entity reads
// are resolved to the records of its database, as the file reader does.
#pragma once

#include <kit/DbEntity.h>
#include <kit/DbFiler.h>

// Reads the object's fields and extended data from the filer: dxfIn with
// markers, else the release 12 reader. The entity's names are then
// resolved (odDbResolveRecordNames against the filer's database, else the
// object's). A table record's new name is taken as setNameChecked takes
// it. eOk, the reader's failure, the name's refusal (the record keeps its
// former name), or eKeyNotFound for a name that names no record.
KIT_EXPORT OdResult odDbFileInGroups(OdDbObject* pObject, OdDbDxfFiler* pFiler, bool withMarkers);

// Gives the entity the records its kept layer, line type and text style
// names name. A layer that the table lacks is made (with the defaults of a
// new layer), as drawing programs do for a name that an entity brings;
// false when a line type or text style names no record.
KIT_EXPORT bool odDbResolveRecordNames(OdDbEntity* pEntity, OdDbDatabase* pDb);

// The entities of the drawing in walking order: model space, then every
// sheet's block in block-table order; each entity is followed by its
// vertices or attributes and then its sequence end, when it has them.
// Erased entities are passed over. From an entity of a block definition the
// walk goes through the rest of that block and ends with its last entity.
// The entity after the given one (the first with a null id); null at the end
// or for an id that is not an entity of a block. A walk from one entity to
// the next takes the same time wherever the entity lies in its block.
KIT_EXPORT OdDbObjectId oddbEntNext(OdDbDatabase* pDb, const OdDbObjectId& id);
// The live main entity (not a vertex, attribute or sequence end) that was
// made last, the one of the highest handle; null when there is none.
KIT_EXPORT OdDbObjectId oddbEntLast(OdDbDatabase* pDb);

// The id whose stub lies at the address, when the address is one of the
// database's stubs; a null id for any other address. The address is never
// dereferenced unless it is one of the database's.
KIT_EXPORT OdDbObjectId odDbObjectIdAtAddress(const OdDbDatabase* pDb, OdUInt64 address);
