// The display items of every entity of the model space, made side by side.
//
// The entities are opened (and the spatial index's copies taken from them)
// on the calling thread, a chunk after another, while threads make the items
// of the chunks opened so far: an open changes the object and the database,
// a read of an object held open does not. Each chunk is made with a resolver
// and a table of line type patterns of its own, each thread lays its texts
// out in faces of its own; once every item is made the chunks' tables are
// merged into the list's in draw order, so that each pattern gets the entry
// one thread making the items in turn would give it. A chunk with an entity
// whose making opens more than its layer, line type and text style (blocks,
// dimensions, hatches, old-style polylines, images ...) is made on the
// calling thread once the threads are done, in the list's own tables.
#pragma once

#include "KrDisplayMaking.h"

#include <maker/KrEntityIndex.h>

#include <kit/DbObjectId.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace KrDisplay
{
const size_t kMakingChunk = 1024;

// What making the items gave besides the items.
struct MadeItems
{
  OdGeExtents3d extents; // what buildItem adds of each
  OdGeExtents3d glyphs;  // the boxes of laid-out texts' glyphs
  // The items that reach beyond their entities' extents, by index, and how far.
  std::vector<std::pair<std::uint32_t, double>> reaching;
  size_t live = 0; // items not gone
  void add(MadeItems&& other);
};

// What the items are made for.
struct Making
{
  OdDbDatabase* database;
  QColor background;
  double pixelSize;
  bool fill;
  size_t chunk = kMakingChunk; // entities a thread takes at a time
};

// The list's tables, which the items' entries point into.
struct ListTables
{
  std::vector<KrPaint::Dashes>& patterns;
  PatternIndex& patternOf;
  KrText::Faces& faces;
  Pictures& pictures;
};

// The item of entity (null when it did not open), which stands at index in
// draw order, made with the resolver; what it gave goes into made.
void makeItem(Resolver& resolver, const Making& making, const OdDbEntity* entity, std::uint32_t index, Item& item,
              MadeItems& made);

// The items of ids (items holds one for each, ids set) on so many threads
// (1: on the calling thread, entity after entity, in the list's tables);
// each entity is given to gathering, when there is one, in turn.
void makeItems(const Making& making, const OdDbObjectIdArray& ids, unsigned threads,
               CKrEntityIndex::Gathering* gathering, const ListTables& tables, std::vector<Item>& items,
               MadeItems& made);

// How far the item's box reaches beyond the entity's extents (HUGE_VAL when
// the entity has none); own is a text's extents as buildItem took them.
double reachBeyond(const OdDbEntity* entity, const Item& item, const OdGeExtents3d& own);
// The box of a laid-out text's glyphs; invalid for other items.
OdGeExtents3d glyphExtents(const Item& item);
} // namespace KrDisplay
