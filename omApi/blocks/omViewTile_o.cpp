/*
 * Wraps one record of the viewport table, that is, one tile of the model's display. The current
 * tile is a property of the database, so get_Active, put_Active and ActivateView compare or set
 * its active viewport id, while the coordinate-system flags live in the record and pass through
 * getFlag and setFlag. Join merges two neighbours by erasing one record and stretching the other.
 * Refusals and caught kit errors come back as 0.
 */
#include "omViewTile_o.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrString.h>

#include <kit/GeTol.h>
#include <kit/OdError.h>

omViewTile_o::omViewTile_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(121));
}

int omViewTile_o::IsSame(omViewTile* other) { return omDbObjectImpl::IsSame(other); }

int omViewTile_o::get_Active(bool* active)
{
  OdDbDatabase* database = GetKrDatabase();
  if (active == nullptr || GetObjectId().isNull() || database == nullptr || database->getViewportTableId().isNull())
    return 0;
  *active = database->getActiveViewportId() == GetObjectId();
  return 1;
}

// False hands the display to the record after this one, the first after the last.
int omViewTile_o::put_Active(bool active)
{
  OdDbDatabase* database = GetKrDatabase();
  if (GetObjectId().isNull() || database == nullptr)
    return 0;
  try
  {
    OdDbViewportTablePtr table = OdDbViewportTable::cast(database->getViewportTableId().openObject().get());
    if (table.isNull())
      return 0;
    if (active)
    {
      database->setActiveViewportId(GetObjectId());
      return 1;
    }
    // The ids are gathered into an array so that the successor can be picked by index; the
    // iterator passes over erased records by default.
    const OdDbObjectIdArray ids = [&] {
      OdDbObjectIdArray live;
      for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
        live.append(it->getRecordId());
      return live;
    }();
    for (unsigned int i = 0; i < ids.size(); ++i)
      if (ids[i] == GetObjectId())
      {
        // The remainder wraps the end round to the start: with three records, index 2 leads to (2
        // + 1) % 3 = 0. A lone record leads back to itself, so it stays current.
        database->setActiveViewportId(ids[(i + 1) % ids.size()]);
        return 1;
      }
    // A tile that is not in the table changes nothing, and the call still counts as done.
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// Shared reader of the flag getters: it opens the record and lets read pick the value. The output
// is written only when the record opens, so a refusal leaves the caller's value alone.
template <class Read>
int omViewTile_o::getFlag(bool* out, Read read)
{
  if (out == nullptr)
    return 0;
  OdDbViewportTableRecordPtr record = getObjectPtr(false, false);
  if (record.isNull())
    return 0;
  *out = read(record.get());
  return 1;
}

// The writing counterpart of getFlag. A kit error thrown while opening or by write itself ends as
// 0, so the setters need no handling of their own.
template <class Write>
int omViewTile_o::setFlag(Write write)
{
  try
  {
    OdDbViewportTableRecordPtr record = getObjectPtr(true, false);
    if (record.isNull())
      return 0;
    write(record.get());
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omViewTile_o::get_CCSPerViewTile(bool* out)
{
  return getFlag(out, [](OdDbViewportTableRecord* r) { return r->isUcsSavedWithViewport(); });
}
int omViewTile_o::put_CCSPerViewTile(bool value)
{
  return setFlag([&](OdDbViewportTableRecord* r) { r->setUcsPerViewport(value); });
}
int omViewTile_o::get_CSIconAtOrigin(bool* out)
{
  return getFlag(out, [](OdDbViewportTableRecord* r) { return r->iconAtOrigin(); });
}
int omViewTile_o::put_CSIconAtOrigin(bool value)
{
  return setFlag([&](OdDbViewportTableRecord* r) { r->setIconAtOrigin(value); });
}
int omViewTile_o::get_CSIconIsOn(bool* out)
{
  return getFlag(out, [](OdDbViewportTableRecord* r) { return r->iconEnabled(); });
}
int omViewTile_o::put_CSIconIsOn(bool value)
{
  return setFlag([&](OdDbViewportTableRecord* r) { r->setIconEnabled(value); });
}

int omViewTile_o::ActivateView(const QString& name)
{
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  try
  {
    OdDbViewportTablePtr table = OdDbViewportTable::cast(database->getViewportTableId().openObject().get());
    // The search goes by record name over the whole table; the tile it is called on plays no part
    // and need not be the one that becomes current.
    const OdDbObjectId id = table.isNull() ? OdDbObjectId() : table->getAt(CKrString(name).toOdString());
    if (id.isNull())
      return 0;
    database->setActiveViewportId(id);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

namespace
{
// The order matters to Join, which reads index 0 as the low corner and index 1 as the high one
// when it builds the merged rectangle.
void cornersOf(const OdDbViewportTableRecord& tile, OdGePoint2d corners[4])
{
  const OdGePoint2d low = tile.lowerLeftCorner(), high = tile.upperRightCorner();
  corners[0] = low;
  corners[1] = high;
  corners[2] = OdGePoint2d(low.x, high.y);
  corners[3] = OdGePoint2d(high.x, low.y);
}
} // namespace

// Two tiles join when they share one whole edge (exactly two corners).
int omViewTile_o::Join(omViewTile* other)
{
  omViewTile_o* tile = dynamic_cast<omViewTile_o*>(other);
  CKrDatabase* host = dynamic_cast<CKrDatabase*>(GetKrDatabase());
  // A tile must not be joined with itself, as the same record would be both erased and stretched.
  if (tile == nullptr || IsSame(other) == 1 || GetKrDatabase() == nullptr)
    return 0;
  const bool modelCurrent = host != nullptr ? host->IsModelLayoutActive() : GetKrDatabase()->getTILEMODE();
  if (!modelCurrent)
    return 0;
  try
  {
    OdDbViewportTableRecordPtr mine = getObjectPtr(false, false);
    OdDbViewportTableRecordPtr theirs = tile->getObjectPtr(false, false);
    if (mine.isNull() || theirs.isNull())
      return 0;
    OdGePoint2d a[4], b[4];
    cornersOf(*mine, a);
    cornersOf(*theirs, b);
    int equal = 0;
    // Compares the 16 corner pairs within the kit's tolerance. Tiles (0,0)-(0.5,1) and
    // (0.5,0)-(1,1) share (0.5,0) and (0.5,1), so the count is 2. If the second reached only to
    // (1,0.5), it would be 1 and the join refused, because the union would not be a rectangle.
    for (const OdGePoint2d& p : a)
      for (const OdGePoint2d& q : b)
        equal += p.isEqualTo(q) ? 1 : 0;
    if (equal != 2)
      return 0;
    // For the matching pair above this gives low (0,0) and high (1,1).
    const OdGePoint2d low(std::min(a[0].x, b[0].x), std::min(a[0].y, b[0].y));
    const OdGePoint2d high(std::max(a[1].x, b[1].x), std::max(a[1].y, b[1].y));
    // Both records were open for reading only, and are upgraded once the checks have passed, so a
    // refused join changes neither. This tile survives; the other wrapper is left with an erased
    // record.
    theirs->upgradeOpen();
    theirs->erase(true);
    mine->upgradeOpen();
    mine->setLowerLeftCorner(low);
    mine->setUpperRightCorner(high);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}
