// Groups: a named, ordered set of entities. A group lives in the database's
// group dictionary; its name is its entry's name there. Each member has the
// group as a persistent reactor, so a file keeps the link both ways.
#pragma once

#include <kit/DbObject.h>

class KIT_EXPORT OdDbGroup : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbGroup);

public:
  // The name of the group's entry in its owner dictionary; before it is
  // filed there, the name given to setName.
  OdString name() const;
  // Renames the entry in the owner dictionary; eDuplicateKey (and no change)
  // when that name is taken by another entry, eInvalidInput for an empty name.
  void setName(const OdString& name);
  OdString description() const;
  void setDescription(const OdString& description);
  bool isSelectable() const;
  void setSelectable(bool selectable);
  // An unnamed group (its entry name starts with "*A" by convention).
  bool isAnonymous() const;
  void setAnonymous();
  bool isNotAccessible() const { return false; }

  // Members. Ids must be of objects of the group's database that can be
  // opened: a null id raises eNullObjectId, an id of another database
  // eWrongDatabase, an erased object eWasErased, a member given again
  // eInvalidInput, an index out of range eInvalidIndex; nothing changes then.
  void append(const OdDbObjectId& id);
  void append(const OdDbObjectIdArray& ids);
  void prepend(const OdDbObjectId& id);
  void insertAt(OdUInt32 index, const OdDbObjectId& id);
  void insertAt(OdUInt32 index, const OdDbObjectIdArray& ids);
  // Removes a member; a non-member raises eInvalidInput.
  void remove(const OdDbObjectId& id);
  void remove(const OdDbObjectIdArray& ids);
  void removeAt(OdUInt32 index);
  // Puts newId in the place of oldId.
  void replace(const OdDbObjectId& oldId, const OdDbObjectId& newId);
  // Moves numItems members starting at fromIndex so that they start at
  // toIndex among the members that stay.
  void transfer(OdUInt32 fromIndex, OdUInt32 toIndex, OdUInt32 numItems);
  void reverse();
  void clear();
  bool has(const OdDbObjectId& id) const;
  // The index of a member; false (index untouched) when it is none.
  bool getIndex(const OdDbObjectId& id, OdUInt32& index) const;
  OdUInt32 numEntities() const;
  // The members in group order; returns their number.
  OdUInt32 allEntityIds(OdDbObjectIdArray& ids) const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbGroup() = default;

private:
  void check(const OdDbObjectId& id, const OdDbObjectIdArray& adding) const;
  void link(const OdDbObjectId& id, bool add);

  OdString m_name; // until the group is in a dictionary
  OdString m_description;
  bool m_selectable = true;
  bool m_anonymous = false;
  OdDbObjectIdArray m_ids;
};
typedef OdSmartPtr<OdDbGroup> OdDbGroupPtr;
