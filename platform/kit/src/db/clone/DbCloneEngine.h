// The machinery of deep cloning, wblock cloning and purging: collecting an
// object's references, copying objects with what they own, and translating
// the references of the copies through the id mapping.
#pragma once

#include <kit/DbIdMapping.h>
#include <kit/DbObject.h>

#include <vector>

namespace OdDbClone
{
// A reference of an object, as its filing gives it.
struct Reference
{
  enum Kind
  {
    kSoftOwnership,
    kHardOwnership,
    kSoftPointer,
    kHardPointer
  };
  OdDbObjectId id;
  Kind kind;
};

// Every reference the object files with a filer of that type (null ids left out).
std::vector<Reference> referencesOf(const OdDbObject* pObject, OdDb::FilerType type);

// Whether an owner of the object, up the chain, is erased: the object then
// goes with it (the entities of an erased block, the attributes of its references).
bool isInsideErased(const OdDbObject* pObject);

// Whether the mapping clones into another database.
bool isWblock(const OdDbIdMapping& mapping);

// How a copy joins its new database: listed in a container (block record,
// dictionary, symbol table), or as an object owned by the copy of its owner.
enum Placement
{
  kListed,
  kOwned
};

// Copies pSource (filled from it, references not yet translated), adds the
// copy to pOwner's database as placed, enters the pair (cloned, primary as
// given, not yet translated), sends `copied`, and copies what pSource owns
// and, for a wblock, what it reaches through hard pointers.
OdDbObjectPtr cloneObject(const OdDbObject* pSource, OdDbIdMapping& mapping, OdDbObject* pOwner,
                          Placement placement, bool isPrimary);

// Copies, for a wblock, the object reached through a hard pointer into the
// destination's container of the same kind, by the duplicate-record rule.
// Returns the destination id (null when it cannot be carried over).
OdDbObjectId cloneReferenced(const OdDbObjectId& sourceId, OdDbIdMapping& mapping);

// Translates the references of every copy not yet translated.
void translateAll(OdDbIdMapping& mapping);

// The reference as it is in the destination: its copy, itself (same
// database, or already of the destination), or null.
OdDbObjectId translate(const OdDbObjectId& id, const OdDbIdMapping& mapping);
}
