#include <maker/KrSelectionSetImpl.h>

#include <maker/KrEntityIndex.h>
#include <maker/KrFilterEvaluator.h>
#include <maker/KrEntityOutline.h>
#include <maker/KrNestedPick.h>
#include <maker/KrPickCycle.h>
#include <maker/KrSelectionFilter.h>

#include <kernel/KrDocument.h>
#include <kernel/KrUserIO.h>
#include <kernel/KrView.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/DbGroup.h>
#include <kit/DbSymbolTable.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>
#include <kit/SysVarInfo.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace
{
// The ids whose entities pass the filter, in their order; all without one.
// A filtering broken off (Esc, the program ending) keeps nothing.
std::vector<OdDbObjectId> filtered(std::vector<OdDbObjectId> ids, const zpt_resbufW* filter)
{
  if (!filter)
    return ids;
  std::vector<OdDbObjectId> kept;
  kept.reserve(ids.size());
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity.isNull() && KrEntityPassesFilter(entity.get(), filter))
      kept.push_back(id);
    else if (KrFilterBrokenOff())
      return {};
  }
  return kept;
}

// Sorts the ids as their operator< does (by handle, then by stub), each
// handle read once; ids already in that order (as a drawing read from a
// file often lies in memory) are left as they are.
void inHandleOrder(std::vector<OdDbObjectId>& ids)
{
  std::vector<std::pair<OdUInt64, OdDbStub*>> keys;
  keys.reserve(ids.size());
  for (const OdDbObjectId& id : ids)
    keys.emplace_back(OdUInt64(id.getHandle()), static_cast<OdDbStub*>(id));
  if (std::is_sorted(keys.begin(), keys.end()))
    return;
  std::sort(keys.begin(), keys.end());
  for (size_t k = 0; k < keys.size(); ++k)
    ids[k] = keys[k].second;
}

// Room for more items, growing as push_back would.
template <class T>
void roomFor(std::vector<T>& list, size_t more)
{
  if (list.size() + more > list.capacity())
    list.reserve(std::max(list.size() + more, 2 * list.capacity()));
}

QString tr(const char* text) { return QCoreApplication::translate("CKrSelectionSetImpl", text); }

OdGePoint2d flat(const OdGePoint3d& p) { return OdGePoint2d(p.x, p.y); }

std::vector<OdGePoint2d> flat(const OdArray<OdGePoint3d>& points)
{
  std::vector<OdGePoint2d> result;
  result.reserve(points.size());
  for (const OdGePoint3d& p : points)
    result.push_back(flat(p));
  return result;
}

// The chord tolerance of outlines for a query of this size.
double toleranceFor(double size) { return std::max(size * 1e-4, 1e-9); }

bool outlineOf(const OdDbObjectId& id, double tolerance, CKrOutline& outline)
{
  try
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity.isNull())
      return false;
    KrEntityOutline(entity.get(), tolerance, outline);
    return !outline.isEmpty();
  }
  catch (const OdError&)
  {
    return false;
  }
}

// The corners of a window from its first corner round to the opposite one.
OdArray<OdGePoint3d> windowOutline(const OdGePoint3d& first, const OdGePoint3d& second)
{
  OdArray<OdGePoint3d> corners;
  for (const OdGePoint3d& c : {first, OdGePoint3d(second.x, first.y, first.z), OdGePoint3d(second.x, second.y, first.z),
                               OdGePoint3d(first.x, second.y, first.z)})
    corners.push_back(c);
  return corners;
}

void boundsOf(const std::vector<OdGePoint2d>& points, OdGePoint2d& lo, OdGePoint2d& hi)
{
  lo = hi = points.front();
  for (const OdGePoint2d& p : points)
  {
    lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y));
    hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y));
  }
}
} // namespace

CKrSelectionSetImpl* ss_impl(CKrSelectionSet* set) { return dynamic_cast<CKrSelectionSetImpl*>(set); }

CKrSelectionSetImplPrivate::CKrSelectionSetImplPrivate(CKrDocument* document, bool nestedEntSelect, bool unique,
                                                       OdDbDatabase* database)
    : m_pDocument(document), m_pDatabase(database), m_nested(nestedEntSelect), m_unique(unique)
{
}

OdDbDatabase* CKrSelectionSetImplPrivate::GetKrDatabase() const
{
  if (m_pDatabase)
    return m_pDatabase;
  return m_pDocument ? m_pDocument->GetKrDatabase().get() : nullptr;
}

OdDbObjectId CKrSelectionSetImplPrivate::space() const
{
  OdDbDatabase* database = GetKrDatabase();
  if (!database)
    return OdDbObjectId();
  OdDbObjectId id = database->getActiveLayoutBTRId();
  return id.isNull() ? database->getModelSpaceId() : id;
}

CKrSelectionSetImplPrivate::~CKrSelectionSetImplPrivate() { CKrPickCycle::Instance().Forget(this); }

void CKrSelectionSetImplPrivate::AddReactor(CKrSelectionSetReactor* reactor)
{
  if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
    m_reactors.push_back(reactor);
}

void CKrSelectionSetImplPrivate::RemoveReactor(CKrSelectionSetReactor* reactor)
{
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

template <class Call>
void CKrSelectionSetImplPrivate::tellReactors(Call call)
{
  // A reactor may take itself out while it is told.
  const std::vector<CKrSelectionSetReactor*> reactors = m_reactors;
  for (CKrSelectionSetReactor* reactor : reactors)
    if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end())
      call(reactor);
}

void CKrSelectionSetImplPrivate::objectAppended(const OdDbObjectId& id)
{
  OnObjectAppended(id);
  tellReactors([&](CKrSelectionSetReactor* reactor) { reactor->OnObjectAppended(id); });
}

void CKrSelectionSetImplPrivate::objectRemoved(const OdDbObjectId& id)
{
  OnObjectRemoved(id);
  tellReactors([&](CKrSelectionSetReactor* reactor) { reactor->OnObjectRemoved(id); });
}

void CKrSelectionSetImplPrivate::selectionEnded(bool changed)
{
  OnSelectionEnded(changed);
  tellReactors([](CKrSelectionSetReactor* reactor) { reactor->OnSelectionEnded(); });
}

void CKrSelectionSetImplPrivate::Clear()
{
  tellReactors([](CKrSelectionSetReactor* reactor) { reactor->OnClearStarted(); });
  CKrPickCycle::Instance().Forget(this);
  std::vector<OdDbObjectId> ids;
  ids.swap(m_ids);
  m_members.clear();
  m_recordOf.clear();
  m_records.clear();
  m_record = -1;
  for (const OdDbObjectId& id : ids)
    objectRemoved(id);
  if (!ids.empty())
    selectionEnded(true);
  tellReactors([](CKrSelectionSetReactor* reactor) { reactor->OnClearEnded(); });
}

void CKrSelectionSetImplPrivate::SetIdArray_obsolete(const OdDbObjectIdArray& ids, bool, bool)
{
  Clear();
  beginStep();
  for (const OdDbObjectId& id : ids)
    if (!id.isNull() && m_members.insert(id).second)
    {
      append(id, -1);
      objectAppended(id);
    }
  m_found = GetLength();
  selectionEnded(true);
}

OdDbObjectId CKrSelectionSetImplPrivate::GetId(int index) const
{
  return index >= 0 && index < GetLength() ? m_ids[index] : OdDbObjectId();
}

const CKrSelectionRecord* CKrSelectionSetImplPrivate::GetEntityData(int index) const
{
  if (index < 0 || index >= GetLength() || m_recordOf[size_t(index)] < 0)
    return nullptr;
  return &m_records[size_t(m_recordOf[size_t(index)])];
}

OdDbObjectIdArray CKrSelectionSetImplPrivate::GetIdArray() const
{
  OdDbObjectIdArray ids;
  ids.reserve(static_cast<unsigned>(m_ids.size()));
  for (const OdDbObjectId& id : m_ids)
    ids.push_back(id);
  return ids;
}

void CKrSelectionSetImplPrivate::SetIdArrayImpl(const OdDbObjectIdArray& ids, bool merge)
{
  if (!merge)
    Clear();
  beginStep();
  std::vector<OdDbObjectId> list(ids.begin(), ids.end());
  apply(list);
  endStep();
}

void CKrSelectionSetImplPrivate::SetIdArray(const CKrSelectionSetImpl& other, bool highlight, bool unique)
{
  SetIdArray_obsolete(other.GetIdArray(), highlight, unique);
}

void CKrSelectionSetImplPrivate::beginStep(CKrSelectionRecord::Method method, const OdArray<OdGePoint3d>& points)
{
  tellReactors([](CKrSelectionSetReactor* reactor) { reactor->OnSelectionStarted(); });
  m_record = -1;
  if (method != CKrSelectionRecord::kOther)
  {
    CKrSelectionRecord record;
    record.method = method;
    record.points = points;
    m_records.push_back(std::move(record));
    m_record = int(m_records.size()) - 1;
  }
  m_found = 0;
  m_duplicates = 0;
  m_removed.clear();
  m_changed = false;
}

void CKrSelectionSetImplPrivate::append(const OdDbObjectId& id, int record)
{
  m_ids.push_back(id);
  m_recordOf.push_back(record);
}

void CKrSelectionSetImplPrivate::removeAt(const OdDbObjectId& id)
{
  m_members.erase(id);
  const auto at = std::find(m_ids.begin(), m_ids.end(), id);
  m_recordOf.erase(m_recordOf.begin() + (at - m_ids.begin()));
  m_ids.erase(at);
  m_removed.push_back(id);
  m_changed = true;
  objectRemoved(id);
}

void CKrSelectionSetImplPrivate::apply(const std::vector<OdDbObjectId>& ids)
{
  if (m_removeMode)
  {
    // One pass over the members for many removals.
    std::unordered_set<OdDbStub*> out;
    for (const OdDbObjectId& id : ids)
      if (m_members.count(id) && out.insert(id).second)
        ++m_found;
    if (out.empty())
      return;
    std::vector<OdDbObjectId> kept;
    std::vector<int> keptRecords;
    kept.reserve(m_ids.size());
    keptRecords.reserve(m_ids.size());
    for (size_t k = 0; k < m_ids.size(); ++k)
      if (out.count(m_ids[k]))
      {
        m_members.erase(m_ids[k]);
        m_removed.push_back(m_ids[k]);
        objectRemoved(m_ids[k]);
      }
      else
      {
        kept.push_back(m_ids[k]);
        keptRecords.push_back(m_recordOf[k]);
      }
    m_ids.swap(kept);
    m_recordOf.swap(keptRecords);
    m_changed = true;
    return;
  }
  // Room for all at once: a large window rehashes the members once.
  m_members.reserve(m_members.size() + ids.size());
  roomFor(m_ids, ids.size());
  roomFor(m_recordOf, ids.size());
  for (const OdDbObjectId& id : ids)
  {
    if (id.isNull())
      continue;
    ++m_found;
    if (!m_members.insert(id).second)
    {
      if (m_toggleMode)
        removeAt(id);
      else
        ++m_duplicates;
      continue;
    }
    append(id, m_record);
    m_changed = true;
    objectAppended(id);
  }
}

bool CKrSelectionSetImplPrivate::Append(const OdDbObjectId& id, bool)
{
  OdDbObjectIdArray ids;
  ids.push_back(id);
  SetIdArrayImpl(ids, true);
  return true;
}

void CKrSelectionSetImplPrivate::MergeImpl(const CKrSelectionSetImplPrivate& other)
{
  // The records of the members taken over come along, each copied once.
  std::vector<int> copied(other.m_records.size(), -1);
  for (size_t k = 0; k < other.m_ids.size(); ++k)
  {
    const OdDbObjectId& id = other.m_ids[k];
    if (!m_members.insert(id).second)
      continue;
    const int from = other.m_recordOf[k];
    if (from >= 0 && copied[size_t(from)] < 0)
    {
      m_records.push_back(other.m_records[size_t(from)]);
      copied[size_t(from)] = int(m_records.size()) - 1;
    }
    append(id, from >= 0 ? copied[size_t(from)] : -1);
    objectAppended(id);
  }
}

void CKrSelectionSetImplPrivate::endStep() { selectionEnded(m_changed); }

bool CKrSelectionSetImplPrivate::SelectByPoint(const OdGePoint3d& point, double size, CKrView*, const zpt_resbufW* filter,
                                               bool topOnly)
{
  beginStep(CKrSelectionRecord::kPick, OdArray<OdGePoint3d>{point});
  CKrEntityIndex* index = CKrEntityIndex::Of(GetKrDatabase());
  if (!index)
    return false;
  const OdGePoint2d p = flat(point);
  const OdGeVector2d r(size, size);
  std::vector<OdDbObjectId> candidates, hits;
  index->Query(space(), p - r, p + r, candidates);
  // Objects the filter refuses neither count as hits nor hide others.
  candidates = filtered(std::move(candidates), filter);
  std::vector<CKrPickHit> under;
  for (const OdDbObjectId& id : candidates)
  {
    CKrOutline outline;
    if (!outlineOf(id, std::max(size / 8.0, 1e-12), outline))
      continue;
    const double d = KrOutlineDistance(outline, p);
    if (d <= size)
      under.push_back({id, d});
  }
  KrOrderPickHits(under, size, space());
  for (const CKrPickHit& hit : under)
    hits.push_back(hit.id);
  if ((topOnly || m_nested) && !hits.empty())
    return pickOne(p, size, hits);
  apply(hits);
  endStep();
  return !hits.empty();
}

bool CKrSelectionSetImplPrivate::pickOne(const OdGePoint2d& p, double size, const std::vector<OdDbObjectId>& hits)
{
  OdDbObjectId best = hits.front(), previous;
  if (m_cycles)
    best = CKrPickCycle::Instance().Take(this, p, size, hits, previous);
  // A pick again at the spot takes back what the last one there added.
  if (!previous.isNull() && !m_removeMode && !m_toggleMode && Contains(previous))
    removeAt(previous);
  const bool was = Contains(best);
  // A nested pick keeps the way from the picked reference to the innermost entity.
  if (m_nested)
    m_records[size_t(m_record)].path = KrNestedPickPath(best, p, size);
  apply(std::vector<OdDbObjectId>{best});
  if (m_cycles)
    CKrPickCycle::Instance().SetAdded(!was && Contains(best));
  endStep();
  return true;
}

bool CKrSelectionSetImplPrivate::CyclePick()
{
  OdDbObjectId next, previous;
  if (!m_cycles || !CKrPickCycle::Instance().Next(this, next, previous))
    return false;
  beginStep();
  if (!previous.isNull() && Contains(previous))
    removeAt(previous);
  const bool was = Contains(next);
  apply(std::vector<OdDbObjectId>{next});
  CKrPickCycle::Instance().SetAdded(!was && Contains(next));
  endStep();
  return true;
}

void CKrSelectionSetImplPrivate::SelectByBox(const OdGePoint3d& first, const OdGePoint3d& second, CKrView* view,
                                             const zpt_resbufW* filter)
{
  // Left to right on the screen is a window, right to left a crossing.
  OdGePoint3d a = first, b = second;
  if (view)
  {
    const OdGeMatrix3d m = view->viewingMatrix();
    a.transformBy(m);
    b.transformBy(m);
  }
  if (b.x >= a.x)
    SelectByWindow(first, second, view, filter);
  else
    SelectByCrossingWindow(first, second, view, filter);
}

void CKrSelectionSetImplPrivate::SelectByWindow(const OdGePoint3d& first, const OdGePoint3d& second, CKrView*,
                                                const zpt_resbufW* filter)
{
  beginStep(CKrSelectionRecord::kWindow, windowOutline(first, second));
  if (CKrEntityIndex* index = CKrEntityIndex::Of(GetKrDatabase()))
  {
    // An entity inside the window has its extents inside it.
    std::vector<OdDbObjectId> ids;
    index->QueryInside(space(), flat(first), flat(second), ids);
    apply(filtered(std::move(ids), filter));
  }
  endStep();
}

void CKrSelectionSetImplPrivate::SelectByCrossingWindow(const OdGePoint3d& first, const OdGePoint3d& second,
                                                        CKrView*, const zpt_resbufW* filter)
{
  beginStep(CKrSelectionRecord::kCrossing, windowOutline(first, second));
  if (CKrEntityIndex* index = CKrEntityIndex::Of(GetKrDatabase()))
  {
    const OdGePoint2d a = flat(first), b = flat(second);
    std::vector<OdDbObjectId> inside, touching, ids;
    index->QueryInside(space(), a, b, inside);
    index->Query(space(), a, b, touching);
    ids = inside;
    const double tolerance = toleranceFor(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
    // Both lists are in the order of the ids in memory, the inside ones among the others.
    auto in = inside.begin();
    for (const OdDbObjectId& id : touching)
    {
      if (in != inside.end() && *in == id)
      {
        ++in;
        continue;
      }
      CKrOutline outline;
      if (outlineOf(id, tolerance, outline) && KrOutlineTouchesRect(outline, a, b))
        ids.push_back(id);
    }
    apply(filtered(std::move(ids), filter));
  }
  endStep();
}

void CKrSelectionSetImplPrivate::selectByPolygon(const OdArray<OdGePoint3d>& points, const zpt_resbufW* filter,
                                                 bool crossing)
{
  beginStep(crossing ? CKrSelectionRecord::kCrossing : CKrSelectionRecord::kWindow, points);
  CKrEntityIndex* index = CKrEntityIndex::Of(GetKrDatabase());
  if (index && points.size() >= 3)
  {
    const std::vector<OdGePoint2d> polygon = flat(points);
    OdGePoint2d lo, hi;
    boundsOf(polygon, lo, hi);
    std::vector<OdDbObjectId> candidates, ids;
    // A window polygon needs only the objects whose boxes lie inside its box.
    if (crossing)
      index->Query(space(), lo, hi, candidates);
    else
      index->QueryInside(space(), lo, hi, candidates);
    const double tolerance = toleranceFor(hi.distanceTo(lo));
    for (const OdDbObjectId& id : candidates)
    {
      CKrOutline outline;
      if (outlineOf(id, tolerance, outline) &&
          (crossing ? KrOutlineTouchesPolygon(outline, polygon) : KrOutlineInsidePolygon(outline, polygon)))
        ids.push_back(id);
    }
    apply(filtered(std::move(ids), filter));
  }
  endStep();
}

void CKrSelectionSetImplPrivate::SelectByPolygon(const OdArray<OdGePoint3d>& points, CKrView*, const zpt_resbufW* filter)
{
  selectByPolygon(points, filter, false);
}

void CKrSelectionSetImplPrivate::SelectByCrossingPolygon(const OdArray<OdGePoint3d>& points, CKrView*,
                                                         const zpt_resbufW* filter)
{
  selectByPolygon(points, filter, true);
}

void CKrSelectionSetImplPrivate::SelectByFence(const OdArray<OdGePoint3d>& points, CKrView*, const zpt_resbufW* filter)
{
  beginStep(CKrSelectionRecord::kFence, points);
  CKrEntityIndex* index = CKrEntityIndex::Of(GetKrDatabase());
  if (index && points.size() >= 2)
  {
    const std::vector<OdGePoint2d> fence = flat(points);
    std::vector<OdDbObjectId> candidates, ids;
    for (size_t i = 1; i < fence.size(); ++i)
      index->Query(space(), fence[i - 1], fence[i], candidates);
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    OdGePoint2d lo, hi;
    boundsOf(fence, lo, hi);
    const double tolerance = toleranceFor(hi.distanceTo(lo));
    for (const OdDbObjectId& id : candidates)
    {
      CKrOutline outline;
      if (outlineOf(id, tolerance, outline) && KrOutlineCrossesPolyline(outline, fence))
        ids.push_back(id);
    }
    apply(filtered(std::move(ids), filter));
  }
  endStep();
}

bool CKrSelectionSetImplPrivate::SelectLast(CKrDocument*)
{
  beginStep();
  // The last visible entity appended to the current space.
  OdDbObjectId last;
  try
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(space().openObject().get());
    if (!block.isNull())
    {
      OdDbBlockTableRecordIteratorPtr it = block->newIterator(false);
      if (!it->done())
        last = it->objectId();
    }
  }
  catch (const OdError&)
  {
  }
  if (!last.isNull())
    apply({last});
  endStep();
  return !last.isNull();
}

bool CKrSelectionSetImplPrivate::SelectPrevious(CKrDocument* document, const zpt_resbufW* filter)
{
  CKrDocument* owner = document ? document : m_pDocument;
  CKrUserIO* userIO = owner ? owner->GetKrUserIO() : nullptr;
  if (!userIO)
    return false;
  std::vector<OdDbObjectId> ids;
  for (const OdDbObjectId& id : userIO->GetPreviousSelectionSet())
    if (!id.isNull() && !id.isErased())
      ids.push_back(id);
  if (ids.empty())
    return false;
  beginStep();
  apply(filtered(std::move(ids), filter));
  endStep();
  return true;
}

void CKrSelectionSetImplPrivate::SelectAll(const zpt_resbufW* filter)
{
  beginStep();
  if (CKrEntityIndex* index = CKrEntityIndex::Of(GetKrDatabase()))
  {
    std::vector<OdDbObjectId> ids;
    // (filtered in the order of the objects in memory)
    index->All(space(), ids);
    ids = filtered(std::move(ids), filter);
    // In drawing order, as the space holds them.
    inHandleOrder(ids);
    apply(std::move(ids));
  }
  endStep();
}

void CKrSelectionSetImplPrivate::SelectEveryLayout(const zpt_resbufW* filter)
{
  beginStep();
  OdDbDatabase* database = GetKrDatabase();
  std::vector<OdDbObjectId> ids;
  try
  {
    std::vector<OdDbObjectId> spaces;
    if (database)
      spaces.push_back(database->getModelSpaceId());
    OdDbSymbolTablePtr blocks =
        database ? OdDbSymbolTable::cast(database->getBlockTableId().openObject()) : OdDbSymbolTablePtr();
    for (OdDbSymbolTableIteratorPtr it = blocks.isNull() ? OdDbSymbolTableIteratorPtr() : blocks->newIterator();
         !it.isNull() && !it->done(); it->step())
    {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject());
      if (!block.isNull() && block->isLayout() && block->objectId() != spaces.front())
        spaces.push_back(block->objectId());
    }
    for (const OdDbObjectId& space : spaces)
    {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(space.openObject());
      if (block.isNull())
        continue;
      for (const OdDbObjectId& id : block->entityIds())
        if (!id.isErased())
          ids.push_back(id);
    }
  }
  catch (const OdError&)
  {
  }
  apply(filtered(std::move(ids), filter));
  endStep();
}

void CKrSelectionSetImplPrivate::SelectGroup(const OdDbObjectId& groupId, const zpt_resbufW* filter)
{
  beginStep();
  try
  {
    OdDbGroupPtr group = OdDbGroup::cast(groupId.openObject().get());
    if (!group.isNull())
    {
      OdDbObjectIdArray members;
      group->allEntityIds(members);
      std::vector<OdDbObjectId> ids;
      for (const OdDbObjectId& id : members)
        if (!id.isErased())
          ids.push_back(id);
      apply(filtered(std::move(ids), filter));
    }
  }
  catch (const OdError&)
  {
  }
  endStep();
}

void CKrSelectionSetImplPrivate::Remove(int flags, CKrUserIO*, bool)
{
  if (!(flags & 0x10))
    return;
  std::vector<OdDbObjectId> kept;
  std::vector<int> keptRecords;
  for (size_t k = 0; k < m_ids.size(); ++k)
    if (m_ids[k].isErased())
    {
      m_members.erase(m_ids[k]);
      objectRemoved(m_ids[k]);
    }
    else
    {
      kept.push_back(m_ids[k]);
      keptRecords.push_back(m_recordOf[k]);
    }
  m_ids.swap(kept);
  m_recordOf.swap(keptRecords);
}

void CKrSelectionSetImplPrivate::PrintResults(CKrUserIO* userIO)
{
  if (!userIO)
    return;
  QString text = QLatin1Char('\n') + tr("%1 found").arg(m_found);
  if (m_duplicates > 0)
    text += tr(" (%1 duplicate)").arg(m_duplicates);
  if (!m_removed.isEmpty())
    text += tr(", %1 removed").arg(m_removed.size());
  text += tr(", %1 total").arg(GetLength());
  userIO->Write(CKrString(text));
}

int KrIntVariable(OdDbDatabase* database, const wchar_t* name, int fallback)
{
  OdSysVarInfoPtr info = odSysVarLookup(OdString(name));
  if (info.isNull())
    return fallback;
  try
  {
    OdResBufPtr value = info->getValue(database);
    if (value.isNull())
      return fallback;
    // Integer codes of every size, then bools and reals.
    try
    {
      return value->getInt32();
    }
    catch (const OdError&)
    {
    }
    try
    {
      return value->getBool() ? 1 : 0;
    }
    catch (const OdError&)
    {
    }
    return static_cast<int>(value->getDouble());
  }
  catch (const OdError&)
  {
    return fallback;
  }
}
