// The per-drawing system variables of the drawing database: the header
// values it records itself, the kit's table variables, the program's own
// variables and the computed ones.
#include "KrDatabaseImpl.h"

#include <variables/KrVariableImplDrawing.h>

#include <kit/DbObject.h>

namespace
{
#define KR_WIDE_(text) L##text
#define KR_WIDE(text) KR_WIDE_(text)

// Integer ranges are tested on the unsigned value: a negative value fails.
bool inRange(short value, unsigned lower, unsigned upper)
{
  const unsigned v = OdUInt16(value);
  return v >= lower && v <= upper;
}

// A real within its bounds; a NaN is in none.
bool notBelow(double value, double lower) { return value >= lower; }
bool inRange(double value, double lower, double upper) { return value >= lower && value <= upper; }

const double kTwoPi = 6.283185307179586;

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
  return recordAndStore(this, 4608, getTDINDWG(), [&] { OdDbDatabase::setTDINDWG(value); });
}

bool CKrDatabaseImpl::setTDUSRTIMER(OdDbDate value)
{
  return recordAndStore(this, 4609, getTDUSRTIMER(), [&] {
    OdDbDatabase::setTDUSRTIMER(value);
    // The user timer counts again from now.
    m_timerStart = OdTimeStamp(OdTimeStamp::kInitUniversalTime);
    m_elapsedUserTime.setToZero();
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

// Own variables.
KR_GET_HELD(CIRCLERAD, double)
KR_SET(CIRCLERAD, double, notBelow(value, 0.0))
KR_GET_HELD(CMDECHO, short)
KR_SET(CMDECHO, short, inRange(value, 0, 1))
KR_GET_HELD(HPANG, double)
KR_SET(HPANG, double, inRange(value, 0.0, kTwoPi))
KR_GET_HELD(HPBOUND, short)
KR_SET(HPBOUND, short, inRange(value, 0, 1))
KR_GET_HELD(HPDOUBLE, short)
KR_SET(HPDOUBLE, short, inRange(value, 0, 1))
KR_GET_HELD(HPDRAWORDER, short)
KR_SET(HPDRAWORDER, short, inRange(value, 0, 4))
KR_GET_HELD(HPNAME, OdString)
KR_SET(HPNAME, OdString, true)
KR_GET_HELD(HPSCALE, double)
KR_SET(HPSCALE, double, notBelow(value, 0.0))
KR_GET_HELD(HPSPACE, double)
KR_SET(HPSPACE, double, notBelow(value, 0.0))
KR_GET_SPECIAL(HPTRANSPARENCY, OdString)
KR_SET_SPECIAL(HPTRANSPARENCY, OdString, true)
KR_GET_HELD(INSNAME, OdString)
KR_SET(INSNAME, OdString, true)
KR_GET_HELD(LSPALOAD, OdString)
KR_SET(LSPALOAD, OdString, true)
KR_GET_HELD(LASTPOINT, OdGePoint3d)
KR_SET(LASTPOINT, OdGePoint3d, true)
KR_GET_HELD(OFFSETDIST, double)
KR_SET(OFFSETDIST, double, true)
KR_GET_HELD(DONUTID, double)
KR_SET(DONUTID, double, notBelow(value, 0.0))
KR_GET_HELD(DONUTOD, double)
KR_SET(DONUTOD, double, notBelow(value, 0.0))
KR_GET_HELD(FILLETRAD3D, double)
KR_SET(FILLETRAD3D, double, notBelow(value, 0.0))
KR_GET_SPECIAL(DIMRAILFIRSTOFFSET, double)
KR_SET_SPECIAL(DIMRAILFIRSTOFFSET, double, notBelow(value, 0.0))
KR_GET_SPECIAL(DIMRAILOFFSET, double)
KR_SET_SPECIAL(DIMRAILOFFSET, double, notBelow(value, 0.0))
KR_GET_SPECIAL(DIMRAILANGLE, double)
KR_SET_SPECIAL(DIMRAILANGLE, double, notBelow(value, 0.0))
KR_GET_SPECIAL(DIMRAILSENABLED, short)
KR_SET_SPECIAL(DIMRAILSENABLED, short, inRange(value, 0, 1))
KR_GET_SPECIAL(UNDOCTL, short)
KR_SET_SPECIAL(UNDOCTL, short, true)
KR_GET_HELD(AREA, double)
KR_SET(AREA, double, true)
KR_GET_SPECIAL(CMDACTIVE, short)
KR_SET(CMDACTIVE, short, inRange(value, 0, 127))
KR_GET_SPECIAL(CMDNAMES, OdString)
KR_SET(CMDNAMES, OdString, true)
KR_GET_HELD(DIASTAT, short)
KR_SET_SPECIAL(DIASTAT, short, true)
KR_GET_HELD(DISTANCE, double)
KR_SET(DISTANCE, double, true)
KR_GET_HELD(ERRNO, short)
KR_SET_SPECIAL(ERRNO, short, true)
KR_GET_HELD(HANDLES, short)
KR_SET(HANDLES, short, true)
KR_GET_HELD(LASTANGLE, double)
KR_SET(LASTANGLE, double, true)
KR_GET_SPECIAL(LOGFILENAME, OdString)
KR_SET(LOGFILENAME, OdString, true)
KR_GET_SPECIAL(OPENFORMATVERSION, short)
KR_SET(OPENFORMATVERSION, short, true)
KR_GET_HELD(PERIMETER, double)
KR_SET(PERIMETER, double, true)
// The command history does not give the last command's name yet: the held
// value answers.
KR_GET_HELD(PREVCMD, OdString)
KR_SET(PREVCMD, OdString, true)
KR_GET_HELD(VSMAX, OdGePoint3d)
KR_SET(VSMAX, OdGePoint3d, true)
KR_GET_HELD(VSMIN, OdGePoint3d)
KR_SET(VSMIN, OdGePoint3d, true)
KR_GET_HELD(WRITESTAT, short)
KR_SET(WRITESTAT, short, inRange(value, 0, 1))
KR_GET_HELD(DBMOD, short)
KR_SET_SPECIAL(DBMOD, short, true)

// Computed variables.
KR_GET_COMPUTED(BACKZ, double)
KR_SET(BACKZ, double, true)
KR_GET_COMPUTED(CTAB, OdDbObjectId)
KR_SET(CTAB, OdDbObjectId, opensForRead(value))
KR_GET_COMPUTED(CPLOTSTYLE, OdString)
KR_SET(CPLOTSTYLE, OdString, true)
KR_GET_COMPUTED(CVPORT, short)
KR_SET(CVPORT, short, true)
KR_GET_SPECIAL(DWGNAME, OdString)
KR_SET(DWGNAME, OdString, true)
KR_GET_SPECIAL(DWGPREFIX, OdString)
KR_SET(DWGPREFIX, OdString, true)
KR_GET_SPECIAL(DWGTITLED, bool)
KR_GET_COMPUTED(FRONTZ, double)
KR_SET(FRONTZ, double, true)
KR_GET_SPECIAL(GRIDMODE, bool)
KR_SET(GRIDMODE, bool, true)
KR_GET_COMPUTED(GRIDUNIT, OdGePoint2d)
KR_SET(GRIDUNIT, OdGePoint2d, true)
KR_GET_COMPUTED(SNAPANG, double)
KR_SET(SNAPANG, double, true)
KR_GET_COMPUTED(SNAPBASE, OdGePoint2d)
KR_SET(SNAPBASE, OdGePoint2d, true)
KR_GET_COMPUTED(SNAPISOPAIR, short)
KR_SET(SNAPISOPAIR, short, true)
KR_GET_SPECIAL(SNAPMODE, bool)
KR_SET(SNAPMODE, bool, true)
KR_GET_COMPUTED(SNAPSTYL, bool)
KR_SET(SNAPSTYL, bool, true)
KR_GET_COMPUTED(SNAPUNIT, OdGePoint2d)
KR_SET(SNAPUNIT, OdGePoint2d, true)
KR_GET_COMPUTED(SYSCODEPAGE, OdCodePageId)
KR_SET(SYSCODEPAGE, OdCodePageId, true)
KR_GET_COMPUTED(TARGET, OdGePoint3d)
KR_SET(TARGET, OdGePoint3d, true)
KR_GET_COMPUTED(UCSFOLLOW, bool)
KR_SET(UCSFOLLOW, bool, true)
KR_GET_COMPUTED(UCSICON, short)
KR_SET(UCSICON, short, true)
KR_GET_COMPUTED(UCSVP, bool)
KR_SET(UCSVP, bool, true)
KR_GET_COMPUTED(VIEWCTR, OdGePoint3d)
KR_SET(VIEWCTR, OdGePoint3d, true)
KR_GET_COMPUTED(VIEWDIR, OdGeVector3d)
KR_SET(VIEWDIR, OdGeVector3d, true)
KR_GET_COMPUTED(VIEWMODE, short)
KR_SET(VIEWMODE, short, true)
KR_GET_COMPUTED(VIEWSIZE, double)
KR_SET(VIEWSIZE, double, true)
KR_GET_COMPUTED(VIEWTWIST, double)
KR_SET(VIEWTWIST, double, true)
KR_GET_COMPUTED(WORLDUCS, short)
KR_SET(WORLDUCS, short, true)
KR_GET_COMPUTED(LOGINNAME, OdString)
KR_SET(LOGINNAME, OdString, true)
KR_GET_COMPUTED(DATE, OdDbDate)
KR_SET(DATE, OdDbDate, true)
KR_GET_COMPUTED(CDATE, double)
KR_SET(CDATE, double, true)
KR_GET_COMPUTED(CANNOSCALEVALUE, double)
KR_SET(CANNOSCALEVALUE, double, true)
KR_GET_COMPUTED(PERSPECTIVE, bool)
KR_SET(PERSPECTIVE, bool, true)
KR_GET_COMPUTED(IMAGEFRAME, short)
KR_SET(IMAGEFRAME, short, true)
KR_GET_COMPUTED(OLEFRAME, signed char)
KR_SET(OLEFRAME, signed char, true)
KR_GET_COMPUTED(GRIDDISPLAY, short)
KR_SET(GRIDDISPLAY, short, true)
KR_GET_COMPUTED(GRIDMAJOR, short)
KR_SET(GRIDMAJOR, short, true)

// The named-drawing mark: set for a database made or saved, cleared for a
// new drawing; no notice and no record.
bool CKrDatabaseImpl::setDWGTITLED(bool value)
{
  m_titled = value;
  return true;
}
