// System variables by name: the record of one variable and the kit's
// dictionary of them, filed in the system registry under "ODDB_SYSVARDICT".
#pragma once

#include <kit/OdResult.h>
#include <kit/ResBuf.h>
#include <kit/RxDictionary.h>

class OdDbDatabase;

// The value of the variable for a database, as a new buffer.
typedef OdResBufPtr (*OdSysVarGetFn)(const OdDbDatabase* pDb);
// Stores the value; refusals are raised as errors (OdError_InvalidSysvarValue).
typedef void (*OdSysVarSetFn)(OdDbDatabase* pDb, const OdResBuf* pValue);
// Converts a value in place between the form callers see and the stored form
// (an object's name and its id, for instance): toStored true converts a
// caller's value into the stored form, false the stored value into the
// callers' form.
typedef OdResult (*OdSysVarMapTypeFn)(OdDbDatabase* pDb, OdResBuf* pValue, int toStored);

// The record of one variable name: three plain function fields, any of them
// empty. A record without setter is read-only to whoever sets variables by
// name. Records are filled in place by whoever registers the variable (the
// kit for its own, the host for the ones it holds); derived classes may add
// data but no virtual operation.
class KIT_EXPORT OdSysVarInfo : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdSysVarInfo);

public:
  OdSysVarInfo() = default;

  bool isReadOnly() const { return m_pSetFn == nullptr; }
  // Calls the getter; a record without getter raises eNotApplicable.
  OdResBufPtr getValue(const OdDbDatabase* pDb) const;
  // Calls the setter; a read-only record raises eIsWriteProtected.
  void setValue(OdDbDatabase* pDb, const OdResBuf* pValue) const;

  OdSysVarGetFn m_pGetFn = nullptr;
  OdSysVarSetFn m_pSetFn = nullptr;
  OdSysVarMapTypeFn m_pMapTypeFn = nullptr;
};
typedef OdSmartPtr<OdSysVarInfo> OdSysVarInfoPtr;

// The system-variable dictionary: keys are the names as registered (their
// letter case kept), looked up without regard to case; values are
// OdSysVarInfo records. It is filed in odrxSysRegistry() when the kit loads;
// this call files a new, empty one when the entry has gone. An entry of
// another class under "ODDB_SYSVARDICT" raises OdError_NotThatKindOfClass.
KIT_EXPORT OdRxDictionaryPtr odSysVarDictionary();
// The record filed under the name, or null.
KIT_EXPORT OdSysVarInfoPtr odSysVarLookup(const OdString& name);
// Fills the record filed under the name in place (the same object stays
// filed) or files a new one; returns it. The three fields are all written.
// An entry under the name that is no OdSysVarInfo raises OdError_NotThatKindOfClass.
KIT_EXPORT OdSysVarInfoPtr odSysVarRegister(const OdString& name, OdSysVarGetFn getter, OdSysVarSetFn setter,
                                           OdSysVarMapTypeFn typeMapper = nullptr);
// Reading and writing by name through the record. An unknown name raises
// eKeyNotFound (with the name in the error's text); a variable without
// setter raises eIsWriteProtected.
KIT_EXPORT OdResBufPtr odSysVarGet(const OdDbDatabase* pDb, const OdString& name);
KIT_EXPORT void odSysVarSet(OdDbDatabase* pDb, const OdString& name, const OdResBuf* pValue);
