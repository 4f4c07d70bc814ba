// The model's tiles and the drawing's current print style.
#include "omModel_o.h"

#include "omViewTile_o.h"
#include "object/omWrapperLookup.h"
#include "omSheet_o.h"

#include <kit/DbViewportTable.h>
#include <kit/OdError.h>

#include <algorithm>
#include <vector>

namespace
{
// The rows are laid out as seen on screen, counting down from the top, while viewport corners
// count up from the bottom; InsertViewTiles turns them over.
struct Tile
{
  double x, y, width, height; // fractions of the region, y from its top
};

// Shared by sizes and offsets, so that one tile ends where the next begins.
const double kThird = 1.0 / 3.0, kTwoThirds = 2.0 / 3.0;

// The standard arrangements by mode; the first tile of each becomes current.
const std::vector<std::vector<Tile>>& standardTiles()
{
  // The position in this list is the mode's number, 0 to 11, so entries must not be reordered. The
  // order inside an entry matters too: entry 10 makes the small upper left tile current, entry 11
  // the large one.
  static const std::vector<std::vector<Tile>> kTiles = {
      {{0, 0, 1, 1}},
      {{0, 0, 1, 0.5}, {0, 0.5, 1, 0.5}},
      {{0, 0, 0.5, 1}, {0.5, 0, 0.5, 1}},
      {{0, 0, 1, 0.5}, {0, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}},
      {{0, 0, 0.5, 0.5}, {0.5, 0, 0.5, 0.5}, {0, 0.5, 1, 0.5}},
      {{0, 0, 1, kThird}, {0, kThird, 1, kThird}, {0, kTwoThirds, 1, kThird}},
      {{0, 0, 0.5, 1}, {0.5, 0, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}},
      {{0, 0, 0.5, 0.5}, {0, 0.5, 0.5, 0.5}, {0.5, 0, 0.5, 1}},
      {{0, 0, kThird, 1}, {kThird, 0, kThird, 1}, {kTwoThirds, 0, kThird, 1}},
      {{0, 0, 0.5, 0.5}, {0.5, 0, 0.5, 0.5}, {0, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}},
      {{0, 0, 0.25, kThird}, {0, kThird, 0.25, kThird}, {0, kTwoThirds, 0.25, kThird}, {0.25, 0, 0.75, 1}},
      {{0, 0, 0.75, 1}, {0.75, 0, 0.25, kThird}, {0.75, kThird, 0.25, kThird}, {0.75, kTwoThirds, 0.25, kThird}},
  };
  return kTiles;
}

// Erases every "*Active" record but the current one and widens the region by their corners.
void eraseOtherTiles(const OdDbViewportTable& table, const OdDbObjectId& active, OdGePoint2d& low, OdGePoint2d& high)
{
  for (OdDbSymbolTableIteratorPtr it = table.newIterator(); !it->done(); it->step())
  {
    // The caller has already taken this record's corners into the region and erases it itself,
    // after reading from it.
    if (it->getRecordId() == active)
      continue;
    OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::cast(it->getRecord(OdDb::kForWrite).get());
    // Tiles on display all share this one name, so they are found by walking the table, not by a
    // lookup. Records under other names are saved arrangements and stay.
    if (record.isNull() || record->getName().iCompare(L"*Active") != 0)
      continue;
    // With the current tile at (0,0) to (0.5,1) and another at (0.5,0) to (1,1), the region grows
    // to (0,0) to (1,1).
    low.set(std::min(low.x, record->lowerLeftCorner().x), std::min(low.y, record->lowerLeftCorner().y));
    high.set(std::max(high.x, record->upperRightCorner().x), std::max(high.y, record->upperRightCorner().y));
    record->erase(true);
  }
}
} // namespace

// Only the database is passed on, so the style belongs to the drawing and not to this model
// object.
int omModel_o::get_PrintStyle(QString* name) { return omGetCurrentPrintStyle(GetKrDatabase(), name); }

int omModel_o::put_PrintStyle(const QString& name) { return omSetCurrentPrintStyle(GetKrDatabase(), name); }

// A mode outside the table is refused before any tile is erased.
int omModel_o::InsertViewTiles(omViewTilesMode_e mode, omViewTilesApplyTo_e applyTo, QList<omViewTile*>* tiles)
{
  if (tiles == nullptr)
    return 0;
  tiles->clear();
  const int index = static_cast<int>(mode);
  bool active = false;
  omWrapperHome* document = dynamic_cast<omWrapperHome*>(getOmParent());
  OdDbDatabase* database = GetKrDatabase();
  // The tiles can be replaced only while the model is the active space.
  if (index < 0 || index >= static_cast<int>(standardTiles().size()) || IsActive(&active) != 1 || !active ||
      document == nullptr || database == nullptr)
    return 0;
  try
  {
    OdDbViewportTablePtr table = OdDbViewportTable::cast(database->getViewportTableId().openObject(OdDb::kForWrite));
    const OdDbObjectId activeId = database->getActiveViewportId();
    OdDbViewportTableRecordPtr old = OdDbViewportTableRecord::cast(activeId.openObject(OdDb::kForRead).get());
    if (table.isNull() || old.isNull())
      return 0;
    OdGePoint2d low = old->lowerLeftCorner(), high = old->upperRightCorner();
    // With applyTo 1 the new tiles fill the whole area of the displayed ones; otherwise they
    // divide the current tile alone. Modes 10 and 11 divide the current tile in either case.
    if (static_cast<int>(applyTo) == 1 && index != 10 && index != 11)
      eraseOtherTiles(*table, activeId, low, high);
    old->upgradeOpen();
    // The record is erased but stays open through its pointer, and the loop goes on using it as
    // the pattern for the new tiles.
    old->erase(true);
    const double width = high.x - low.x, height = high.y - low.y;
    for (const Tile& place : standardTiles()[index])
    {
      // Cloning carries over the view settings of the former current tile; only name, size and
      // corners are set anew.
      OdDbViewportTableRecordPtr tile = OdDbViewportTableRecord::cast(old->clone().get());
      tile->setName(L"*Active");
      tile->setWidth(place.width * old->width());
      tile->setHeight(place.height * old->height());
      // Turns the downward y into an upward corner. In mode 1 with a region from 0 to 1, the first
      // tile has y 0 and height 0.5, so its lower edge is 1 - 0.5 = 0.5 and it fills the upper
      // half; the second gets 0.
      const OdGePoint2d corner(low.x + place.x * width, low.y + (1.0 - (place.y + place.height)) * height);
      tile->setLowerLeftCorner(corner);
      tile->setUpperRightCorner(corner + OdGeVector2d(place.width * width, place.height * height));
      const OdDbObjectId id = table->add(tile.get());
      // The list is still empty on the first pass, so this test has to come before the append.
      if (tiles->isEmpty())
        database->setActiveViewportId(id);
      if (omViewTile* wrapper = omWrapperLookup::getOmObject<omViewTile_o>(id, document))
        tiles->append(wrapper);
    }
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omModel_o::GetActiveViewTile(omViewTile** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  bool active = false;
  omWrapperHome* document = dynamic_cast<omWrapperHome*>(getOmParent());
  OdDbDatabase* database = GetKrDatabase();
  if (IsActive(&active) != 1 || !active || document == nullptr || database == nullptr)
    return 0;
  try
  {
    const OdDbObjectId id = database->getActiveViewportId();
    // The output stays null on this way out, as on the other failures.
    if (id.isNull())
      return 0;
    *out = omWrapperLookup::getOmObject<omViewTile_o>(id, document);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return *out != nullptr ? 1 : 0;
}

// Every record of the table, saved arrangements included.
int omModel_o::GetViewTiles(QList<omViewTile*>* tiles)
{
  if (tiles == nullptr)
    return 0;
  tiles->clear();
  omWrapperHome* document = dynamic_cast<omWrapperHome*>(getOmParent());
  OdDbDatabase* database = GetKrDatabase();
  if (document == nullptr || database == nullptr)
    return 0;
  try
  {
    // Opened for read, and with no test for the active space: the tiles can be listed while a
    // sheet is showing.
    OdDbViewportTablePtr table = OdDbViewportTable::cast(database->getViewportTableId().openObject().get());
    if (table.isNull())
      return 0;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    {
      omViewTile* tile = omWrapperLookup::getOmObject<omViewTile_o>(it->getRecordId(), document);
      // One record without a wrapper fails the whole call, and the tiles gathered so far remain in
      // the list, so use it only after an answer of 1.
      if (tile == nullptr)
        return 0;
      tiles->append(tile);
    }
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}
