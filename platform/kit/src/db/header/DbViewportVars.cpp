// The drawing aids of the model's active viewport ("*Active" of the VPORT
// table) as system variables: GRIDMODE, GRIDUNIT, SNAPMODE, SNAPUNIT,
// SNAPBASE, SNAPANG, SNAPSTYL and SNAPISOPAIR read and write that record, so
// that a drawing shows and keeps the settings it was saved with.
#include "DbViewportVars.h"

#include "../core/DbDatabaseImpl.h"

#include <kit/DbDatabase.h>
#include <kit/DbViewportTable.h>
#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include <cmath>

namespace
{
OdDbViewportTableRecordPtr activeViewport(const OdDbDatabase* pDb, OdDb::OpenMode mode)
{
  if (!pDb)
    throw OdError(eNoDatabase);
  const OdDbObjectId id = pDb->getActiveViewportId();
  OdDbViewportTableRecordPtr record = id.isNull() ? OdDbViewportTableRecordPtr()
                                                  : OdDbViewportTableRecord::cast(id.openObject(mode));
  if (!record.isNull())
    return record;
  // A drawing without the record reads the record's defaults and takes no values.
  if (mode != OdDb::kForRead)
    throw OdError(eNotApplicable);
  return OdDbViewportTableRecord::createObject();
}

// Undo and redo tell whoever follows the variables: a note filed before the
// change holds the settings as they were and, played back, puts them back
// and tells of the variable (filing the settings it replaced, for the way
// back); a note filed after the change tells nothing and, played back,
// files a telling note of the settings of that moment. The record's own undo
// data restores the same settings, in whichever order the two are played.
const OdInt16 kAidsNoteRecord = 3102;

void fileAids(OdDbDwgFiler* pFiler, const OdDbViewportTableRecord& r)
{
  pFiler->wrBool(r.snapEnabled());
  pFiler->wrBool(r.gridEnabled());
  pFiler->wrBool(r.isometricSnapEnabled());
  pFiler->wrInt16(r.snapPair());
  pFiler->wrDouble(r.snapBase().x);
  pFiler->wrDouble(r.snapBase().y);
  pFiler->wrDouble(r.snapIncrements().x);
  pFiler->wrDouble(r.snapIncrements().y);
  pFiler->wrDouble(r.gridIncrements().x);
  pFiler->wrDouble(r.gridIncrements().y);
  pFiler->wrDouble(r.snapAngle());
}

void readAids(OdDbDwgFiler* pFiler, OdDbViewportTableRecord& r)
{
  r.setSnapEnabled(pFiler->rdBool());
  r.setGridEnabled(pFiler->rdBool());
  r.setIsometricSnapEnabled(pFiler->rdBool());
  r.setSnapPair(pFiler->rdInt16());
  const double bx = pFiler->rdDouble(), by = pFiler->rdDouble();
  r.setSnapBase(OdGePoint2d(bx, by));
  const double sx = pFiler->rdDouble(), sy = pFiler->rdDouble();
  r.setSnapIncrements(OdGeVector2d(sx, sy));
  const double gx = pFiler->rdDouble(), gy = pFiler->rdDouble();
  r.setGridIncrements(OdGeVector2d(gx, gy));
  r.setSnapAngle(pFiler->rdDouble());
}

void fileNote(OdDbDatabase* pDb, const OdString& name, bool tells)
{
  OdDbDwgFiler* pUndo = pDb->undoFiler();
  if (!pUndo)
    return;
  pUndo->wrAddress(OdDbDatabase::desc());
  pUndo->wrInt16(kAidsNoteRecord);
  pUndo->wrString(name);
  pUndo->wrBool(tells);
  if (tells)
    fileAids(pUndo, *activeViewport(pDb, OdDb::kForRead));
}

void playNote(OdDbDatabase* pDb, OdDbDwgFiler* pFiler)
{
  const OdString name = pFiler->rdString();
  if (!pFiler->rdBool())
  {
    fileNote(pDb, name, true);
    return;
  }
  fileNote(pDb, name, false);
  OdDbViewportTableRecordPtr record = activeViewport(pDb, OdDb::kForWrite);
  pDb->impl()->fireHeaderSysVarWillChange(name);
  readAids(pFiler, *record);
  pDb->impl()->fireHeaderSysVarChanged(name);
}

struct NoteRegistrar
{
  NoteRegistrar() { OdDbDatabaseImpl::registerDatabaseRecord(kAidsNoteRecord, &playNote); }
} g_noteRegistrar;

// Changes the record when same says the value differs, with the events of a
// header variable around the change and the notes for undo.
template <class Same, class Apply>
void changeAids(OdDbDatabase* pDb, const wchar_t* name, Same same, Apply apply)
{
  if (same(*activeViewport(pDb, OdDb::kForRead)))
    return;
  OdDbDatabaseImpl* impl = pDb->impl();
  const OdString variable(name);
  impl->fireHeaderSysVarWillChange(variable);
  fileNote(pDb, variable, true);
  {
    OdDbViewportTableRecordPtr record = activeViewport(pDb, OdDb::kForWrite);
    apply(*record);
  }
  fileNote(pDb, variable, false);
  impl->fireHeaderSysVarChanged(variable);
}

OdGePoint2d pointOf(const OdGeVector2d& v) { return OdGePoint2d(v.x, v.y); }

OdGePoint2d pointValue(const OdResBuf* pValue)
{
  if (!pValue)
    throw OdError(eInvalidResBuf);
  const OdGePoint3d p = pValue->getPoint3d();
  if (!std::isfinite(p.x) || !std::isfinite(p.y))
    throw OdError(eInvalidResBuf);
  return OdGePoint2d(p.x, p.y);
}

OdInt64 intValue(const OdResBuf* pValue)
{
  if (!pValue)
    throw OdError(eInvalidResBuf);
  return pValue->getInt64();
}

OdResBufPtr flag(bool on) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(on ? 1 : 0)); }

OdResBufPtr gridModeGet(const OdDbDatabase* pDb) { return flag(activeViewport(pDb, OdDb::kForRead)->gridEnabled()); }
void gridModeSet(OdDbDatabase* pDb, const OdResBuf* pValue)
{
  const OdInt64 value = intValue(pValue);
  if (value != 0 && value != 1)
    throw OdError_InvalidSysvarValue(OdString(L"GRIDMODE"), 0, 1);
  changeAids(pDb, L"GRIDMODE", [&](const OdDbViewportTableRecord& r) { return r.gridEnabled() == (value != 0); },
             [&](OdDbViewportTableRecord& r) { r.setGridEnabled(value != 0); });
}

OdResBufPtr snapModeGet(const OdDbDatabase* pDb) { return flag(activeViewport(pDb, OdDb::kForRead)->snapEnabled()); }
void snapModeSet(OdDbDatabase* pDb, const OdResBuf* pValue)
{
  const OdInt64 value = intValue(pValue);
  if (value != 0 && value != 1)
    throw OdError_InvalidSysvarValue(OdString(L"SNAPMODE"), 0, 1);
  changeAids(pDb, L"SNAPMODE", [&](const OdDbViewportTableRecord& r) { return r.snapEnabled() == (value != 0); },
             [&](OdDbViewportTableRecord& r) { r.setSnapEnabled(value != 0); });
}

OdResBufPtr snapStyleGet(const OdDbDatabase* pDb)
{
  return flag(activeViewport(pDb, OdDb::kForRead)->isometricSnapEnabled());
}
void snapStyleSet(OdDbDatabase* pDb, const OdResBuf* pValue)
{
  const OdInt64 value = intValue(pValue);
  if (value != 0 && value != 1)
    throw OdError_InvalidSysvarValue(OdString(L"SNAPSTYL"), 0, 1);
  changeAids(
      pDb, L"SNAPSTYL", [&](const OdDbViewportTableRecord& r) { return r.isometricSnapEnabled() == (value != 0); },
      [&](OdDbViewportTableRecord& r) { r.setIsometricSnapEnabled(value != 0); });
}

OdResBufPtr isoPairGet(const OdDbDatabase* pDb)
{
  return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(activeViewport(pDb, OdDb::kForRead)->snapPair()));
}
void isoPairSet(OdDbDatabase* pDb, const OdResBuf* pValue)
{
  const OdInt64 value = intValue(pValue);
  if (value < 0 || value > 2)
    throw OdError_InvalidSysvarValue(OdString(L"SNAPISOPAIR"), 0, 2);
  changeAids(pDb, L"SNAPISOPAIR", [&](const OdDbViewportTableRecord& r) { return r.snapPair() == value; },
             [&](OdDbViewportTableRecord& r) { r.setSnapPair(OdInt16(value)); });
}

// The grid's spacing may be 0 (it then follows the snap spacing); the snap's may not.
OdResBufPtr gridUnitGet(const OdDbDatabase* pDb)
{
  return OdResBuf::newRb(OdResBuf::kRtPoint2d, pointOf(activeViewport(pDb, OdDb::kForRead)->gridIncrements()));
}
void gridUnitSet(OdDbDatabase* pDb, const OdResBuf* pValue)
{
  const OdGePoint2d p = pointValue(pValue);
  if (p.x < 0.0 || p.y < 0.0)
    throw OdError_InvalidSysvarValue(OdString(L"GRIDUNIT"));
  changeAids(pDb, L"GRIDUNIT", [&](const OdDbViewportTableRecord& r) { return pointOf(r.gridIncrements()) == p; },
             [&](OdDbViewportTableRecord& r) { r.setGridIncrements(OdGeVector2d(p.x, p.y)); });
}

OdResBufPtr snapUnitGet(const OdDbDatabase* pDb)
{
  return OdResBuf::newRb(OdResBuf::kRtPoint2d, pointOf(activeViewport(pDb, OdDb::kForRead)->snapIncrements()));
}
void snapUnitSet(OdDbDatabase* pDb, const OdResBuf* pValue)
{
  const OdGePoint2d p = pointValue(pValue);
  if (!(p.x > 0.0) || !(p.y > 0.0))
    throw OdError_InvalidSysvarValue(OdString(L"SNAPUNIT"));
  changeAids(pDb, L"SNAPUNIT", [&](const OdDbViewportTableRecord& r) { return pointOf(r.snapIncrements()) == p; },
             [&](OdDbViewportTableRecord& r) { r.setSnapIncrements(OdGeVector2d(p.x, p.y)); });
}

OdResBufPtr snapBaseGet(const OdDbDatabase* pDb)
{
  return OdResBuf::newRb(OdResBuf::kRtPoint2d, activeViewport(pDb, OdDb::kForRead)->snapBase());
}
void snapBaseSet(OdDbDatabase* pDb, const OdResBuf* pValue)
{
  const OdGePoint2d p = pointValue(pValue);
  changeAids(pDb, L"SNAPBASE", [&](const OdDbViewportTableRecord& r) { return r.snapBase() == p; },
             [&](OdDbViewportTableRecord& r) { r.setSnapBase(p); });
}

OdResBufPtr snapAngleGet(const OdDbDatabase* pDb)
{
  return OdResBuf::newRb(OdResBuf::kRtDouble, activeViewport(pDb, OdDb::kForRead)->snapAngle());
}
void snapAngleSet(OdDbDatabase* pDb, const OdResBuf* pValue)
{
  if (!pValue || !std::isfinite(pValue->getDouble()))
    throw OdError(eInvalidResBuf);
  const double angle = pValue->getDouble();
  changeAids(pDb, L"SNAPANG", [&](const OdDbViewportTableRecord& r) { return r.snapAngle() == angle; },
             [&](OdDbViewportTableRecord& r) { r.setSnapAngle(angle); });
}
} // namespace

void odDbRegisterViewportVars()
{
  struct Row
  {
    const wchar_t* name;
    OdSysVarGetFn getter;
    OdSysVarSetFn setter;
  };
  static const Row kRows[] = {
      {L"GRIDMODE", &gridModeGet, &gridModeSet},   {L"GRIDUNIT", &gridUnitGet, &gridUnitSet},
      {L"SNAPMODE", &snapModeGet, &snapModeSet},   {L"SNAPUNIT", &snapUnitGet, &snapUnitSet},
      {L"SNAPBASE", &snapBaseGet, &snapBaseSet},   {L"SNAPANG", &snapAngleGet, &snapAngleSet},
      {L"SNAPSTYL", &snapStyleGet, &snapStyleSet}, {L"SNAPISOPAIR", &isoPairGet, &isoPairSet},
  };
  for (const Row& row : kRows)
    if (odSysVarLookup(OdString(row.name)).isNull())
      odSysVarRegister(OdString(row.name), row.getter, row.setter);
}
