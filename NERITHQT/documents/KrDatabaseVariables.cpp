// The per-drawing system variables of the drawing database: the header
// values it records itself, the kit's table variables, the program's own
// variables and the computed ones.
#include "KrDatabaseImpl.h"

#include <variables/KrSysVars.h>
#include <documents/KrVariableImplDrawing.h>

#define KR_WIDE_(text) L##text
#define KR_WIDE(text) KR_WIDE_(text)

// --- Header values with records of their own ---

namespace
{
template <class T, class Store>
bool recordAndStore(CKrDatabaseImpl* pDb, short id, const T& oldValue, Store store)
{
  pDb->assertWriteEnabled(false, true);
  if (OdDbDwgFiler* pFiler = pDb->undoFiler())
    CKrVariableImplDrawing::WriteVariableRecord(pFiler, id, CKrResBufVariant(oldValue));
  store();
  return true;
}
} // namespace

bool CKrDatabaseImpl::setDWGCODEPAGE(OdCodePageId value)
{
  return recordAndStore(this, 4605, getDWGCODEPAGE(), [&] { OdDbDatabase::setDWGCODEPAGE(value); });
}

bool CKrDatabaseImpl::setTDUCREATE(OdDbDate value)
{
  return recordAndStore(this, 4606, getTDUCREATE(), [&] { OdDbDatabase::setTDUCREATE(value); });
}

bool CKrDatabaseImpl::setTDUUPDATE(OdDbDate value)
{
  return recordAndStore(this, 4607, getTDUUPDATE(), [&] { OdDbDatabase::setTDUUPDATE(value); });
}

bool CKrDatabaseImpl::setTDINDWG(OdDbDate value)
{
  return recordAndStore(this, 4608, OdDbDatabase::getTDINDWG(), [&] { OdDbDatabase::setTDINDWG(value); });
}

bool CKrDatabaseImpl::setTDUSRTIMER(OdDbDate value)
{
  // The record keeps the stored dates (not the running counts of the active
  // drawing), so that undo puts back exactly what was stored.
  return recordAndStore(this, 4609, OdDbDatabase::getTDUSRTIMER(), [&] {
    OdDbDatabase::setTDUSRTIMER(value);
    UserTimerDateSet(value);
  });
}

bool CKrDatabaseImpl::setPSTYLEMODE(bool value)
{
  return recordAndStore(this, 4610, getPSTYLEMODE(), [&] { OdDbDatabase::setPSTYLEMODE(value); });
}

bool CKrDatabaseImpl::setPUCSORG(OdGePoint3d value)
{
  return recordAndStore(this, 4611, getPUCSORG(), [&] { OdDbDatabase::setPUCSORG(value); });
}

bool CKrDatabaseImpl::setPUCSXDIR(OdGeVector3d value)
{
  return recordAndStore(this, 4612, getPUCSXDIR(), [&] { OdDbDatabase::setPUCSXDIR(value); });
}

bool CKrDatabaseImpl::setPUCSYDIR(OdGeVector3d value)
{
  return recordAndStore(this, 4613, getPUCSYDIR(), [&] { OdDbDatabase::setPUCSYDIR(value); });
}

bool CKrDatabaseImpl::setUCSORG(OdGePoint3d value)
{
  return recordAndStore(this, 4519, getUCSORG(), [&] { OdDbDatabase::setUCSORG(value); });
}

bool CKrDatabaseImpl::setUCSXDIR(OdGeVector3d value)
{
  return recordAndStore(this, 4520, getUCSXDIR(), [&] { OdDbDatabase::setUCSXDIR(value); });
}

bool CKrDatabaseImpl::setUCSYDIR(OdGeVector3d value)
{
  return recordAndStore(this, 4521, getUCSYDIR(), [&] { OdDbDatabase::setUCSYDIR(value); });
}

// --- The kit's table variables ---

#define KR_TABLE_TEXT(NAME)                                                                    \
  OdString CKrDatabaseImpl::get##NAME() const { return getSysVar(KR_WIDE(#NAME))->getString(); } \
  bool CKrDatabaseImpl::set##NAME(const OdString& value)                                      \
  {                                                                                           \
    OdResBufPtr pValue = OdResBuf::newRb(OdResBuf::kRtString, value);                         \
    setSysVar(KR_WIDE(#NAME), pValue);                                                        \
    return true;                                                                              \
  }
KR_TABLE_TEXT(USERS1)
KR_TABLE_TEXT(USERS2)
KR_TABLE_TEXT(USERS3)
KR_TABLE_TEXT(USERS4)
KR_TABLE_TEXT(USERS5)
#undef KR_TABLE_TEXT

short CKrDatabaseImpl::getBINDTYPE() const { return getSysVar(L"BINDTYPE")->getInt16(); }

bool CKrDatabaseImpl::setBINDTYPE(short value)
{
  OdResBufPtr pValue = OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(value));
  setSysVar(L"BINDTYPE", pValue);
  return true;
}

// --- The program's own variables and the computed ones ---

#define KR_NOTICES(NAME) &CKrDatabaseReactor::headerSysVar_##NAME##_WillChange, &CKrDatabaseReactor::headerSysVar_##NAME##_Changed

// X(NAME, TYPE, ID, READONLY) rows of the table's lists. The getter of the
// held value, or through the kit for a computed variable, or the variable's
// special one.
#define KR_GET_HELD(NAME, TYPE, ID, RO) \
  TYPE CKrDatabaseImpl::get##NAME() const { return m_##NAME.m_value; }
#define KR_GET_COMPUTED(NAME, TYPE, ID, RO) \
  TYPE CKrDatabaseImpl::get##NAME() const { return CKrVariableImplDrawing::get_impl(&m_##NAME, this); }
#define KR_GET_SPECIAL(NAME, TYPE, ID, RO) \
  TYPE CKrDatabaseImpl::get##NAME() const { return CKrVariableImplDrawing::get<ID, TYPE>(&m_##NAME, this); }
// The setter through the common pipeline, or the variable's special one,
// with the range test of the variable's row; the name is made once (some
// variables are set many times a command, mostly to the value they hold).
#define KR_SET(NAME, TYPE, ID, RO)                                                                \
  bool CKrDatabaseImpl::set##NAME(TYPE value)                                                     \
  {                                                                                               \
    static const CKrString name(KR_WIDE(#NAME));                                                  \
    return CKrVariableImplDrawing::set_impl(&m_##NAME, value, this, name,                         \
                                            KrSysVarTraits<ID>::isValid(value), KR_NOTICES(NAME)); \
  }
#define KR_SET_SPECIAL(NAME, TYPE, ID, RO)                                                            \
  bool CKrDatabaseImpl::set##NAME(TYPE value)                                                         \
  {                                                                                                   \
    static const CKrString name(KR_WIDE(#NAME));                                                      \
    return CKrVariableImplDrawing::set<ID, TYPE>(&m_##NAME, value, this, name,                        \
                                                 KrSysVarTraits<ID>::isValid(value), KR_NOTICES(NAME)); \
  }

KR_SYSVARS_DRAWING_GENERIC_GET(KR_GET_HELD)
KR_SYSVARS_DRAWING_SPECIAL_GET(KR_GET_SPECIAL)
KR_SYSVARS_DRAWING_GENERIC_SET(KR_SET)
KR_SYSVARS_DRAWING_SPECIAL_SET(KR_SET_SPECIAL)
KR_SYSVARS_COMPUTED_GENERIC_GET(KR_GET_COMPUTED)
KR_SYSVARS_COMPUTED_SPECIAL_GET(KR_GET_SPECIAL)
KR_SYSVARS_COMPUTED_GENERIC_SET(KR_SET)
KR_SYSVARS_COMPUTED_SPECIAL_SET(KR_SET_SPECIAL)
