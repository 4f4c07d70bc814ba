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

// Changes the record when same says the value differs, with the events of a
// header variable around the change (the record files its own undo).
template <class Same, class Apply>
void changeAids(OdDbDatabase* pDb, const wchar_t* name, Same same, Apply apply)
{
  if (same(*activeViewport(pDb, OdDb::kForRead)))
    return;
  OdDbViewportTableRecordPtr record = activeViewport(pDb, OdDb::kForWrite);
  OdDbDatabaseImpl* impl = pDb->impl();
  impl->fireHeaderSysVarWillChange(OdString(name));
  apply(*record);
  impl->fireHeaderSysVarChanged(OdString(name));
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
