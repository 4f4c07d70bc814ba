// The base of the records of the symbol tables: a name unique in its table
// (compared without regard to case) and the flags of records that come from
// an external reference.
//
// Names. A valid name is 1 to 255 characters, none of them a control
// character or one of  < > / \ " : ; ? , = `  ; '*' may only open a name (the
// kit's own names such as "*Model_Space" and anonymous blocks), '|' may only
// join the reference's name and the record's own ("XREF|Name"), which makes
// the record dependent on that reference.
#pragma once

#include <kit/DbObject.h>

class KIT_EXPORT OdDbSymbolTableRecord : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbSymbolTableRecord);

public:
  // Flag bits of group 70 that every record kind shares.
  enum
  {
    kDependentFlag = 16,
    kResolvedFlag = 32,
    kReferencedFlag = 64
  };

  OdString getName() const;
  // Raises eInvalidSymTableRecName for a name that is not valid,
  // eDuplicateRecordName when another record of the owning table has it, and
  // eNotApplicable for a record whose name cannot change (layer "0").
  void setName(const OdString& name);
  // Returns the error instead of raising it.
  OdResult setNameChecked(const OdString& name);
  // After groups from outside a file were filed in (which set the name
  // as they bring it): the name they brought stays when setNameChecked
  // takes it over the former one; else the record has its former name
  // back and the reason is returned.
  OdResult checkFiledName(const OdString& former);

  // Dependent on an external reference: its name holds '|' or it came
  // from a referenced drawing.
  bool isDependent() const;
  // A dependent record whose reference was found.
  bool isResolved() const;
  void setIsDependent(bool dependent);
  void setIsResolved(bool resolved);
  // The external reference block a dependent record came from (may be null).
  OdDbObjectId xrefBlockId() const;
  void setXrefBlockId(const OdDbObjectId& id);

  // Names.
  static bool isValidName(const OdString& name);
  // Case-insensitive equality of two record names.
  static bool namesEqual(const OdString& a, const OdString& b);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  void audit(OdDbAuditInfo* pAuditInfo) override;

protected:
  OdDbSymbolTableRecord() = default;
  // A record of the drawing's own whose name cannot change.
  virtual bool hasFixedName() const { return false; }
  // Subclasses file the name and the flags in their own subclass: they
  // combine the shared bits with their own in group 70.
  void writeNameAndFlags(OdDbDxfFiler* pFiler, OdInt16 ownFlags) const;
  // The shared flag bits of group 70.
  OdInt16 sharedFlags() const { return m_sharedFlags; }
  void setSharedFlagsFrom(OdInt16 flags70) { m_sharedFlags = OdInt16(flags70 & (kDependentFlag | kResolvedFlag | kReferencedFlag)); }
  void setNameRaw(const OdString& name);
  // Filers that keep the whole state (undo, copies) get groups that files
  // keep elsewhere.
  static bool keepsWholeState(const OdDbDxfFiler* pFiler);

private:
  friend class OdDbSymbolTable;
  friend struct OdDbEntityFileNames;
  OdString m_name;
  bool m_listed = false; // in a table's list: a new name makes the tables look again
  OdInt16 m_sharedFlags = 0;
  OdDbObjectId m_xrefBlockId;
};
typedef OdSmartPtr<OdDbSymbolTableRecord> OdDbSymbolTableRecordPtr;
