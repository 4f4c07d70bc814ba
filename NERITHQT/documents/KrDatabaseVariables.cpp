// The per-drawing system variables of the drawing database: the header
// values it records itself, the kit's table variables, the program's own
// variables and the computed ones.
#include "KrDatabaseImpl.h"

#include <variables/KrSysVars.h>
#include <documents/KrVariableImplDrawing.h>

#include <kit/DbObject.h>

namespace
{
#define KR_WIDE_(text) L##text
#define KR_WIDE(text) KR_WIDE_(text)

// The tests of the dimension rails, whose values the table does not bound:
// not below 0 (a NaN is below nothing and refused), a flag 0 or 1.
bool notBelow(double value, double lower) { return value >= lower; }
bool inRange(short value, short lower, short upper) { return value >= lower && value <= upper; }

// True when the id opens for read, erased objects included.
bool opensForRead(const OdDbObjectId& id)
{
  if (id.isNull())
    return false;
  OdDbObjectPtr object;
  return id.openObject(object, OdDb::kForRead, true) == eOk && !object.isNull();
}
} // namespace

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

// Getter of the held value, or through the kit for a computed variable.
#define KR_GET_HELD(NAME, TYPE) \
  TYPE CKrDatabaseImpl::get##NAME() const { return m_##NAME.m_value; }
#define KR_GET_COMPUTED(NAME, TYPE) \
  TYPE CKrDatabaseImpl::get##NAME() const { return CKrVariableImplDrawing::get_impl(&m_##NAME, this); }
#define KR_GET_SPECIAL(NAME, TYPE)                                                   \
  TYPE CKrDatabaseImpl::get##NAME() const                                            \
  {                                                                                  \
    return CKrVariableImplDrawing::get<decltype(m_##NAME)::kId, TYPE>(&m_##NAME, this); \
  }
// Setter through the common pipeline with the variable's check.
#define KR_SET(NAME, TYPE, CHECK)                                                                               \
  bool CKrDatabaseImpl::set##NAME(TYPE value)                                                                   \
  {                                                                                                             \
    return CKrVariableImplDrawing::set_impl(&m_##NAME, value, this, CKrString(KR_WIDE(#NAME)), (CHECK),       \
                                            KR_NOTICES(NAME));                                                  \
  }
#define KR_SET_SPECIAL(NAME, TYPE, CHECK)                                                                       \
  bool CKrDatabaseImpl::set##NAME(TYPE value)                                                                   \
  {                                                                                                             \
    return CKrVariableImplDrawing::set<decltype(m_##NAME)::kId, TYPE>(&m_##NAME, value, this,                  \
                                                                      CKrString(KR_WIDE(#NAME)), (CHECK),    \
                                                                      KR_NOTICES(NAME));                      \
  }

// The range test of the variable's row in the table of variables.
#define KR_TABLE_CHECK(NAME) KrSysVarTraits<KrSysVarId::k##NAME>::isValid(value)

// Own variables.
KR_GET_HELD(CIRCLERAD, double)
KR_SET(CIRCLERAD, double, KR_TABLE_CHECK(CIRCLERAD))
KR_GET_HELD(CMDECHO, short)
KR_SET(CMDECHO, short, KR_TABLE_CHECK(CMDECHO))
KR_GET_HELD(HPANG, double)
KR_SET(HPANG, double, KR_TABLE_CHECK(HPANG))
KR_GET_HELD(HPBOUND, short)
KR_SET(HPBOUND, short, KR_TABLE_CHECK(HPBOUND))
KR_GET_HELD(HPDOUBLE, short)
KR_SET(HPDOUBLE, short, KR_TABLE_CHECK(HPDOUBLE))
KR_GET_HELD(HPDRAWORDER, short)
KR_SET(HPDRAWORDER, short, KR_TABLE_CHECK(HPDRAWORDER))
KR_GET_HELD(HPNAME, OdString)
KR_SET(HPNAME, OdString, KR_TABLE_CHECK(HPNAME))
KR_GET_HELD(HPSCALE, double)
KR_SET(HPSCALE, double, KR_TABLE_CHECK(HPSCALE))
KR_GET_HELD(HPSPACE, double)
KR_SET(HPSPACE, double, KR_TABLE_CHECK(HPSPACE))
KR_GET_SPECIAL(HPTRANSPARENCY, OdString)
KR_SET_SPECIAL(HPTRANSPARENCY, OdString, KR_TABLE_CHECK(HPTRANSPARENCY))
KR_GET_HELD(INSNAME, OdString)
KR_SET(INSNAME, OdString, KR_TABLE_CHECK(INSNAME))
KR_GET_HELD(LSPALOAD, OdString)
KR_SET(LSPALOAD, OdString, KR_TABLE_CHECK(LSPALOAD))
KR_GET_HELD(LASTPOINT, OdGePoint3d)
KR_SET(LASTPOINT, OdGePoint3d, KR_TABLE_CHECK(LASTPOINT))
KR_GET_HELD(OFFSETDIST, double)
KR_SET(OFFSETDIST, double, KR_TABLE_CHECK(OFFSETDIST))
KR_GET_HELD(DONUTID, double)
KR_SET(DONUTID, double, KR_TABLE_CHECK(DONUTID))
KR_GET_HELD(DONUTOD, double)
KR_SET(DONUTOD, double, KR_TABLE_CHECK(DONUTOD))
KR_GET_HELD(FILLETRAD3D, double)
KR_SET(FILLETRAD3D, double, KR_TABLE_CHECK(FILLETRAD3D))
KR_GET_SPECIAL(DIMRAILFIRSTOFFSET, double)
KR_SET_SPECIAL(DIMRAILFIRSTOFFSET, double, notBelow(value, 0.0))

KR_GET_SPECIAL(DIMRAILOFFSET, double)
KR_SET_SPECIAL(DIMRAILOFFSET, double, notBelow(value, 0.0))

KR_GET_SPECIAL(DIMRAILANGLE, double)
KR_SET_SPECIAL(DIMRAILANGLE, double, notBelow(value, 0.0))

KR_GET_SPECIAL(DIMRAILSENABLED, short)
KR_SET_SPECIAL(DIMRAILSENABLED, short, inRange(value, 0, 1))

KR_GET_SPECIAL(UNDOCTL, short)
KR_SET_SPECIAL(UNDOCTL, short, KR_TABLE_CHECK(UNDOCTL))
KR_GET_HELD(AREA, double)
KR_SET(AREA, double, KR_TABLE_CHECK(AREA))
KR_GET_SPECIAL(CMDACTIVE, short)
KR_SET(CMDACTIVE, short, KR_TABLE_CHECK(CMDACTIVE))
KR_GET_SPECIAL(CMDNAMES, OdString)
KR_SET(CMDNAMES, OdString, KR_TABLE_CHECK(CMDNAMES))
KR_GET_HELD(DIASTAT, short)
KR_SET_SPECIAL(DIASTAT, short, KR_TABLE_CHECK(DIASTAT))
KR_GET_HELD(DISTANCE, double)
KR_SET(DISTANCE, double, KR_TABLE_CHECK(DISTANCE))
KR_GET_HELD(ERRNO, short)
KR_SET_SPECIAL(ERRNO, short, KR_TABLE_CHECK(ERRNO))
KR_GET_HELD(HANDLES, short)
KR_SET(HANDLES, short, KR_TABLE_CHECK(HANDLES))
KR_GET_HELD(LASTANGLE, double)
KR_SET(LASTANGLE, double, KR_TABLE_CHECK(LASTANGLE))
KR_GET_SPECIAL(LOGFILENAME, OdString)
KR_SET(LOGFILENAME, OdString, KR_TABLE_CHECK(LOGFILENAME))
KR_GET_SPECIAL(OPENFORMATVERSION, short)
KR_SET(OPENFORMATVERSION, short, KR_TABLE_CHECK(OPENFORMATVERSION))
KR_GET_HELD(PERIMETER, double)
KR_SET(PERIMETER, double, KR_TABLE_CHECK(PERIMETER))
// The command history does not give the last command's name yet: the held
// value answers.
KR_GET_SPECIAL(PREVCMD, OdString)
KR_SET(PREVCMD, OdString, KR_TABLE_CHECK(PREVCMD))
KR_GET_HELD(VSMAX, OdGePoint3d)
KR_SET(VSMAX, OdGePoint3d, KR_TABLE_CHECK(VSMAX))
KR_GET_HELD(VSMIN, OdGePoint3d)
KR_SET(VSMIN, OdGePoint3d, KR_TABLE_CHECK(VSMIN))
KR_GET_HELD(WRITESTAT, short)
KR_SET(WRITESTAT, short, KR_TABLE_CHECK(WRITESTAT))
KR_GET_HELD(DBMOD, short)
KR_SET_SPECIAL(DBMOD, short, KR_TABLE_CHECK(DBMOD))

// Computed variables.
KR_GET_COMPUTED(BACKZ, double)
KR_SET(BACKZ, double, KR_TABLE_CHECK(BACKZ))
KR_GET_COMPUTED(CTAB, OdDbObjectId)
KR_SET(CTAB, OdDbObjectId, opensForRead(value))

KR_GET_COMPUTED(CPLOTSTYLE, OdString)
KR_SET(CPLOTSTYLE, OdString, KR_TABLE_CHECK(CPLOTSTYLE))
KR_GET_COMPUTED(CVPORT, short)
KR_SET(CVPORT, short, KR_TABLE_CHECK(CVPORT))
KR_GET_SPECIAL(DWGNAME, OdString)
KR_SET(DWGNAME, OdString, KR_TABLE_CHECK(DWGNAME))
KR_GET_SPECIAL(DWGPREFIX, OdString)
KR_SET(DWGPREFIX, OdString, KR_TABLE_CHECK(DWGPREFIX))
KR_GET_SPECIAL(DWGTITLED, bool)
KR_GET_COMPUTED(FRONTZ, double)
KR_SET(FRONTZ, double, KR_TABLE_CHECK(FRONTZ))
KR_GET_SPECIAL(GRIDMODE, bool)
KR_SET(GRIDMODE, bool, KR_TABLE_CHECK(GRIDMODE))
KR_GET_COMPUTED(GRIDUNIT, OdGePoint2d)
KR_SET(GRIDUNIT, OdGePoint2d, KR_TABLE_CHECK(GRIDUNIT))
KR_GET_COMPUTED(SNAPANG, double)
KR_SET(SNAPANG, double, KR_TABLE_CHECK(SNAPANG))
KR_GET_COMPUTED(SNAPBASE, OdGePoint2d)
KR_SET(SNAPBASE, OdGePoint2d, KR_TABLE_CHECK(SNAPBASE))
KR_GET_COMPUTED(SNAPISOPAIR, short)
KR_SET(SNAPISOPAIR, short, KR_TABLE_CHECK(SNAPISOPAIR))
KR_GET_SPECIAL(SNAPMODE, bool)
KR_SET(SNAPMODE, bool, KR_TABLE_CHECK(SNAPMODE))
KR_GET_COMPUTED(SNAPSTYL, bool)
KR_SET(SNAPSTYL, bool, KR_TABLE_CHECK(SNAPSTYL))
KR_GET_COMPUTED(SNAPUNIT, OdGePoint2d)
KR_SET(SNAPUNIT, OdGePoint2d, KR_TABLE_CHECK(SNAPUNIT))
KR_GET_COMPUTED(SYSCODEPAGE, OdCodePageId)
KR_SET(SYSCODEPAGE, OdCodePageId, KR_TABLE_CHECK(SYSCODEPAGE))
KR_GET_COMPUTED(TARGET, OdGePoint3d)
KR_SET(TARGET, OdGePoint3d, KR_TABLE_CHECK(TARGET))
KR_GET_COMPUTED(UCSFOLLOW, bool)
KR_SET(UCSFOLLOW, bool, KR_TABLE_CHECK(UCSFOLLOW))
KR_GET_COMPUTED(UCSICON, short)
KR_SET(UCSICON, short, KR_TABLE_CHECK(UCSICON))
KR_GET_COMPUTED(UCSVP, bool)
KR_SET(UCSVP, bool, KR_TABLE_CHECK(UCSVP))
KR_GET_COMPUTED(VIEWCTR, OdGePoint3d)
KR_SET(VIEWCTR, OdGePoint3d, KR_TABLE_CHECK(VIEWCTR))
KR_GET_COMPUTED(VIEWDIR, OdGeVector3d)
KR_SET(VIEWDIR, OdGeVector3d, KR_TABLE_CHECK(VIEWDIR))
KR_GET_COMPUTED(VIEWMODE, short)
KR_SET(VIEWMODE, short, KR_TABLE_CHECK(VIEWMODE))
KR_GET_COMPUTED(VIEWSIZE, double)
KR_SET(VIEWSIZE, double, KR_TABLE_CHECK(VIEWSIZE))
KR_GET_COMPUTED(VIEWTWIST, double)
KR_SET(VIEWTWIST, double, KR_TABLE_CHECK(VIEWTWIST))
KR_GET_COMPUTED(WORLDUCS, short)
KR_SET(WORLDUCS, short, KR_TABLE_CHECK(WORLDUCS))
KR_GET_COMPUTED(LOGINNAME, OdString)
KR_SET(LOGINNAME, OdString, KR_TABLE_CHECK(LOGINNAME))
KR_GET_COMPUTED(DATE, OdDbDate)
KR_SET(DATE, OdDbDate, KR_TABLE_CHECK(DATE))
KR_GET_COMPUTED(CDATE, double)
KR_SET(CDATE, double, KR_TABLE_CHECK(CDATE))
KR_GET_COMPUTED(CANNOSCALEVALUE, double)
KR_SET(CANNOSCALEVALUE, double, KR_TABLE_CHECK(CANNOSCALEVALUE))
KR_GET_COMPUTED(PERSPECTIVE, bool)
KR_SET(PERSPECTIVE, bool, KR_TABLE_CHECK(PERSPECTIVE))
KR_GET_COMPUTED(IMAGEFRAME, short)
KR_SET(IMAGEFRAME, short, KR_TABLE_CHECK(IMAGEFRAME))
KR_GET_COMPUTED(OLEFRAME, signed char)
KR_SET(OLEFRAME, signed char, KR_TABLE_CHECK(OLEFRAME))
KR_GET_COMPUTED(GRIDDISPLAY, short)
KR_SET(GRIDDISPLAY, short, KR_TABLE_CHECK(GRIDDISPLAY))
KR_GET_COMPUTED(GRIDMAJOR, short)
KR_SET(GRIDMAJOR, short, KR_TABLE_CHECK(GRIDMAJOR))

// The named-drawing mark: set for a database made or saved, cleared for a
// new drawing; no notice and no record.
bool CKrDatabaseImpl::setDWGTITLED(bool value)
{
  m_titled = value;
  return true;
}
