// Selection managers of the document wrappers.
#include "omSelectionManager_o.h"

#include "omDocument_o.h"
#include "values/omMathObjects.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrUserIO.h>
#include <maker/KrSelectionSetImpl.h>

#include <om/omEvents.h>

#include <memory>

namespace
{
// Kind 1 means the host's current set; any other value is treated as the last selection.
bool isCurrent(omSelectionSetType_e kind) { return static_cast<int>(kind) == 1; }

// Copies the ids out in the set's order. A set without an implementation object gives an empty
// list.
QList<OdDbObjectId> idsOf(CKrSelectionSet* set)
{
  QList<OdDbObjectId> ids;
  if (CKrSelectionSetImpl* impl = ss_impl(set))
    for (int i = 0; i < impl->GetLength(); ++i)
      ids.append(impl->GetId(i));
  return ids;
}

// Collects points from records made by picking and skips those made in other ways. A record can
// hold several points or none, so the result does not pair up by index with the ids of idsOf.
QList<OdGePoint3d> pickPointsOf(CKrSelectionSet* set)
{
  QList<OdGePoint3d> points;
  CKrSelectionSetImpl* impl = ss_impl(set);
  for (int i = 0; impl != nullptr && i < impl->GetLength(); ++i) {
    const CKrSelectionRecord* record = impl->GetEntityData(i);
    if (record != nullptr && record->method == CKrSelectionRecord::kPick)
      for (const OdGePoint3d& point : record->points)
        points.append(point);
  }
  return points;
}
} // namespace

// Follows the set the manager watches and tells the manager's sink.
class omSelectionSetReactor : public CKrSelectionSetReactor
{
public:
  explicit omSelectionSetReactor(omSelectionManager_o* manager) : m_manager(manager) {}

  // While the flag is up, changed() sends no event, so emptying a set of many objects does not
  // tell the sink about them one by one.
  void OnClearStarted() override { m_clearing = true; }
  void OnClearEnded() override
  {
    m_clearing = false;
    m_manager->m_pending.clear();
    // Remembers that a clear has not been announced yet. The next start or end of a selection that
    // is not held back announces it and lowers the flag.
    m_cleared = true;
  }
  void OnObjectAppended(const OdDbObjectId& id) override { changed(id, 1); }
  void OnObjectRemoved(const OdDbObjectId& id) override { changed(id, -1); }
  void OnSelectionStarted() override
  {
    // Ids left from an earlier change are dropped before the checks, so they go even when no event
    // is sent.
    m_manager->m_pending.clear();
    if (m_manager->m_sink == nullptr || !m_cleared || heldBack())
      return;
    m_manager->deliverStarting();
    m_cleared = false;
  }
  void OnSelectionEnded() override
  {
    // Covers a clear that no start has announced, such as one made between the start and the end
    // of a selection. After an announced start the flag is down, and the added objects have
    // already been told through changed().
    if (m_manager->m_sink != nullptr && m_cleared && !heldBack()) {
      m_manager->deliverChanged();
      m_cleared = false;
    }
    m_manager->m_pending.clear();
    CKrDocument* document = m_manager->host();
    CKrUserIO* io = document != nullptr ? document->GetKrUserIO() : nullptr;
    if (io == nullptr)
      return;
    // The last selection is taken afresh from the host, with or without a sink. When the host's
    // input object cannot be reached, the old list is kept.
    m_manager->m_last.clear();
    for (const OdDbObjectId& id : io->GetPreviousSelectionSet())
      m_manager->m_last.append(id);
  }

private:
  // While a temporary set is attached but not watched, what follows a clear waits.
  bool heldBack() const { return m_manager->m_temporaryAttached && !m_manager->m_listeningToTemporary; }
  void changed(const OdDbObjectId& id, int sign)
  {
    // The id is recorded before the checks, so currentIds can take it into account even when this
    // call sends no event, as during SelectEntity.
    m_manager->m_pending.append(id);
    if (m_manager->m_sink == nullptr || m_manager->m_notifying || m_clearing)
      return;
    m_manager->m_pendingSign = sign;
    m_manager->deliverChanged();
  }

  omSelectionManager_o* m_manager;
  bool m_clearing = false;
  bool m_cleared = false;
};

namespace
{
CKrSelectionSetImpl* mainSetOf(CKrDocument* document)
{
  return document != nullptr ? ss_impl(document->GetKrMainSelectionSet()) : nullptr;
}
} // namespace

omSelectionManager_o::omSelectionManager_o(omDocument_o* document)
    : m_filter(new omSelectionFilter_o(this)), m_reactor(new omSelectionSetReactor(this))
{
  // The parent has to be set before host() is called, because host() finds the document through
  // it.
  setOmParent(document);
  if (CKrSelectionSetImpl* main = mainSetOf(host()))
    main->AddReactor(m_reactor);
}

omSelectionManager_o::~omSelectionManager_o()
{
  // The set holds a plain pointer to the reactor, so the reactor is taken off the set before it is
  // deleted.
  if (CKrSelectionSetImpl* main = mainSetOf(host()))
    main->RemoveReactor(m_reactor);
  delete m_reactor;
}

int omSelectionManager_o::AttachTemporarySelectionSet(CKrSelectionSet* set)
{
  if (host() == nullptr)
    return 0;
  m_temporaryAttached = true;
  CKrSelectionSetImpl* main = mainSetOf(host());
  CKrSelectionSetImpl* temporary = ss_impl(set);
  // The temporary set is watched only while the main set is empty or absent. Otherwise the
  // attached flag alone is raised, and heldBack() keeps the announcement of a clear waiting until
  // the set is detached.
  if ((main == nullptr || main->GetLength() == 0) && temporary != nullptr) {
    m_listeningToTemporary = true;
    temporary->AddReactor(m_reactor);
  }
  return 1;
}

// Expects the set that was given to AttachTemporarySelectionSet, since the reactor is removed from
// the set passed here. Both flags are lowered even if that set has no implementation object.
int omSelectionManager_o::DetachTemporarySelectionSet(CKrSelectionSet* set)
{
  if (host() == nullptr)
    return 0;
  if (m_listeningToTemporary)
    if (CKrSelectionSetImpl* temporary = ss_impl(set))
      temporary->RemoveReactor(m_reactor);
  m_listeningToTemporary = false;
  m_temporaryAttached = false;
  return 1;
}

omDocument_o* omSelectionManager_o::GetomDoc() const
{
  return dynamic_cast<omDocument_o*>(const_cast<omSelectionManager_o*>(this)->getOmParent());
}

CKrDocument* omSelectionManager_o::host() const
{
  omDocument_o* document = GetomDoc();
  return document != nullptr ? document->GetKRDocument() : nullptr;
}

// Gives null as soon as the document, its input object or the set is absent; idsOf and
// pickPointsOf turn that into empty lists.
CKrSelectionSet* omSelectionManager_o::currentSet() const
{
  CKrDocument* document = host();
  CKrUserIO* io = document != nullptr ? document->GetKrUserIO() : nullptr;
  return io != nullptr ? io->GetKrCurrentSelectionSet() : nullptr;
}

QList<OdDbObjectId> omSelectionManager_o::currentIds() const
{
  QList<OdDbObjectId> ids = idsOf(currentSet());
  // The host tells of a change after making it: a pending id counts only
  // where the set does not show it yet.
  for (const OdDbObjectId& id : m_pending) {
    // With A and B in the set and C pending, sign 1 gives A, B, C. With B pending and sign -1 the
    // result is A. An id the set already shows is not added twice.
    if (m_pendingSign > 0 && !ids.contains(id))
      ids.append(id);
    else if (m_pendingSign < 0)
      ids.removeAll(id);
  }
  return ids;
}

// Managers are the same when they share a parent document, even if they are two objects.
int omSelectionManager_o::IsSame(omSelectionManager* other)
{
  return other != nullptr && other->getOmParent() == getOmParent() ? 1 : 0;
}

int omSelectionManager_o::RegisterEvents(omSelectionManagerEvents* sink)
{
  // There is room for one sink: a new registration replaces the earlier one.
  m_sink = sink;
  return 1;
}

int omSelectionManager_o::UnRegisterEvents(omSelectionManagerEvents*)
{
  m_sink = nullptr;
  return 0;
}

int omSelectionManager_o::GetSelectedObjectCount(omSelectionSetType_e kind, long* count)
{
  if (count == nullptr)
    return 0;
  *count = 0;
  if (!isCurrent(kind)) {
    *count = m_last.size();
    return 1;
  }
  // Without a current set the count stays 0, and the call still succeeds.
  if (ss_impl(currentSet()) != nullptr)
    *count = currentIds().size();
  return 1;
}

int omSelectionManager_o::GetSelectedObject(omSelectionSetType_e kind, long index, omObjectType_e* type,
                                            omObject** object)
{
  if (type == nullptr || object == nullptr)
    return 0;
  *object = nullptr;
  long count = 0;
  GetSelectedObjectCount(kind, &count);
  // The index counts from zero and is checked against the count of the same kind: with three
  // objects, 0 to 2 are accepted.
  if (count == 0 || index < 0 || index >= count)
    return 0;
  const QList<OdDbObjectId> ids = isCurrent(kind) ? currentIds() : m_last;
  const OdDbObjectId id = index < ids.size() ? ids.at(static_cast<int>(index)) : OdDbObjectId();
  omDocument_o* document = GetomDoc();
  *object = document != nullptr && !id.isNull() ? document->WrapperOf(id, type) : nullptr;
  return *object != nullptr ? 1 : 0;
}

int omSelectionManager_o::ClearSelections(omSelectionSetType_e kind)
{
  if (host() == nullptr)
    return 0;
  // The last selection is the manager's own list, so emptying it leaves the host's set alone.
  // Clearing the current set goes through the host instead, and the reactor hears it if it watches
  // that set.
  if (!isCurrent(kind)) {
    m_last.clear();
    return 1;
  }
  if (CKrSelectionSet* set = currentSet())
    set->Clear();
  return 1;
}

int omSelectionManager_o::GetSelectionFilter(omSelectionFilter** filter)
{
  if (filter == nullptr)
    return 0;
  *filter = m_filter;
  return 1;
}

// Needs a non-null ok, which the public selection methods check before they call. A host result
// other than normal gives false and 0.
int omSelectionManager_o::selectBy(int mode, const OdArray<OdGePoint3d>& points, bool* ok)
{
  *ok = DoSSGet(mode, points) == kKrResultNormal;
  return *ok ? 1 : 0;
}

int omSelectionManager_o::SelectByPoint(omMathPoint* point, bool* ok)
{
  if (ok == nullptr)
    return 0;
  *ok = false;
  const OdGePoint3d* at = omMathPoint_o::valueOf(point);
  if (at == nullptr || host() == nullptr)
    return 0;
  return selectBy(14, OdArray<OdGePoint3d>{*at}, ok);
}

int omSelectionManager_o::SelectByWindow(omMathPoint* corner, omMathPoint* other, bool crossing, bool* ok)
{
  if (ok == nullptr)
    return 0;
  *ok = false;
  const OdGePoint3d* first = omMathPoint_o::valueOf(corner);
  const OdGePoint3d* second = omMathPoint_o::valueOf(other);
  if (first == nullptr || second == nullptr || host() == nullptr)
    return 0;
  return selectBy(crossing ? 3 : 9, OdArray<OdGePoint3d>{*first, *second}, ok);
}

namespace
{
// Reads the flat list as x, y, z groups: six values make two points, seven are refused before a
// point is added. An empty list passes and makes no points.
bool triples(const QList<double>& values, OdArray<OdGePoint3d>* points)
{
  if (values.size() % 3 != 0)
    return false;
  for (int i = 0; i + 2 < values.size(); i += 3)
    points->push_back(OdGePoint3d(values.at(i), values.at(i + 1), values.at(i + 2)));
  return true;
}
} // namespace

int omSelectionManager_o::SelectByPolygon(const QList<double>& coordinates, bool crossing, bool* ok)
{
  if (ok == nullptr)
    return 0;
  *ok = false;
  OdArray<OdGePoint3d> points;
  if (!triples(coordinates, &points) || host() == nullptr)
    return 0;
  return selectBy(crossing ? 5 : 10, points, ok);
}

int omSelectionManager_o::SelectByCrossline(const QList<double>& coordinates, bool* ok)
{
  if (ok == nullptr)
    return 0;
  *ok = false;
  OdArray<OdGePoint3d> points;
  if (!triples(coordinates, &points) || host() == nullptr)
    return 0;
  return selectBy(6, points, ok);
}

int omSelectionManager_o::GetPickPoints(omSelectionSetType_e kind, QList<double>* coordinates)
{
  if (coordinates == nullptr)
    return 0;
  if (host() == nullptr)
    return 1;
  const QList<OdGePoint3d> points = isCurrent(kind) ? pickPointsOf(currentSet()) : m_pickPoints;
  // Values are added behind whatever the caller's list already holds, three for a point.
  for (const OdGePoint3d& point : points)
    *coordinates << point.x << point.y << point.z;
  return 1;
}

int omSelectionManager_o::GetSelectedObjects(omSelectionSetType_e kind, QList<long>* types,
                                             QList<omObject*>* objects)
{
  if (types == nullptr || objects == nullptr)
    return 0;
  types->clear();
  objects->clear();
  omDocument_o* document = GetomDoc();
  for (const OdDbObjectId& id : isCurrent(kind) ? idsOf(currentSet()) : m_last) {
    // Starting from 0 for each object keeps the previous object's type from being reported again.
    // Both lists grow together, so an id without a wrapper still takes a null entry and the
    // indices stay matched.
    omObjectType_e type = static_cast<omObjectType_e>(0);
    objects->append(document != nullptr ? document->WrapperOf(id, &type) : nullptr);
    types->append(static_cast<long>(type));
  }
  return 1;
}

int omSelectionManager_o::get_PaperSpaceSelectionEnabled(bool* enabled)
{
  if (enabled == nullptr)
    return 0;
  *enabled = m_paperSpace;
  return 1;
}

int omSelectionManager_o::put_PaperSpaceSelectionEnabled(bool enabled)
{
  m_paperSpace = enabled;
  return 1;
}

int omSelectionManager_o::get_RemoveOptions(long* options)
{
  if (options == nullptr)
    return 0;
  *options = m_removeOptions;
  return 1;
}

int omSelectionManager_o::put_RemoveOptions(long options)
{
  // Keeps the low 32 bits where long is wider: 0x100000079 is stored as 0x79, which is 121.
  m_removeOptions = static_cast<int>(static_cast<unsigned int>(options));
  return 1;
}

// Replaces the ids alone; the pick points stay and the sink is not told.
void omSelectionManager_o::UpdateSelection(const QList<OdDbObjectId>& ids) { m_last = ids; }

void omSelectionManager_o::UpdateSelection(CKrSelectionSet* set)
{
  m_last = idsOf(set);
  m_pickPoints = pickPointsOf(set);
  // The event comes last, so a sink that asks for the last selection from its handler gets the new
  // one.
  deliverChanged();
}

void omSelectionManager_o::SelectionStarting() { deliverStarting(); }

void omSelectionManager_o::deliverStarting()
{
  if (m_sink == nullptr || m_notifying)
    return;
  // While the flag is up, both deliver methods and the reactor's changed() send nothing, so a
  // handler that alters the selection does not call itself again.
  m_notifying = true;
  m_sink->SelectionPreNotify();
  m_notifying = false;
}

void omSelectionManager_o::deliverChanged()
{
  if (m_sink == nullptr || m_notifying)
    return;
  m_notifying = true;
  m_sink->SelectionChangedNotify();
  m_notifying = false;
}

int omSelectionManager_o::SelectEntity(const OdDbObjectId& id, bool select, bool* ok)
{
  CKrSelectionSetImpl* set = ss_impl(currentSet());
  if (set == nullptr)
    return 0;
  // Raised so that callbacks made while the set is changed are recorded without an event. One
  // event follows at the end.
  m_notifying = true;
  const bool wasMember = set->Contains(id);
  OdDbObjectIdArray ids;
  ids.push_back(id);
  // The set's remove mode decides whether ids are added or taken out. It is switched for this one
  // call and then put back, so that a running selection keeps its own mode.
  const bool remove = set->IsRemoveMode();
  set->SetRemoveMode(!select);
  set->SetIdArrayImpl(ids, true);
  set->SetRemoveMode(remove);
  // True only if membership changed: selecting an object that is already in the set gives false,
  // although the event is still sent.
  if (ok != nullptr)
    *ok = wasMember != set->Contains(id);
  // Has to be lowered before deliverChanged, which would otherwise return without telling the
  // sink.
  m_notifying = false;
  if (m_sink != nullptr) {
    // The reactor returned before storing the sign, so it is set here; currentIds needs it to know
    // whether the recorded id is to be added or left out.
    m_pendingSign = select ? 1 : -1;
    deliverChanged();
  }
  return 1;
}

// Runs the selection into a set of its own, then makes that set's content the last selection. The
// early return comes before the start is announced, so a sink that hears a start from here is also
// told of the end.
int omSelectionManager_o::DoSSGet(int mode, const OdArray<OdGePoint3d>& points)
{
  CKrDocument* document = host();
  CKrUserIO* io = document != nullptr ? document->GetKrUserIO() : nullptr;
  std::unique_ptr<CKrSelectionSet> set(document != nullptr ? document->CreateSelectionSet(false, false) : nullptr);
  if (io == nullptr || set == nullptr)
    return kKrResultError;
  zpt_resbufW* filter = nullptr;
  const OdResBufPtr chain = m_filter->GetResbuf();
  CKrAPI* api = document->GetKrAPI();
  // An inactive or empty filter has no chain and leaves the pointer null, which means the host
  // gets no filter.
  if (!chain.isNull() && api != nullptr && api->GetResBufZPTW(chain, &filter, true, true) != kKrResultNormal)
    filter = nullptr;
  int code = kKrResultError;
  // The host takes a pointer to a changeable array, so it is given a copy of the caller's points.
  OdArray<OdGePoint3d> given = points;
  SelectionStarting();
  {
    // The counter is raised just for the host call; the block ends before UpdateSelection, whose
    // event therefore no longer counts as part of an own selection.
    const OwnSelection own(this);
    // The paper space option affects point selection, mode 14, and no other mode. If there is no
    // helper the code stays at the error value.
    if (mode == 14 && m_paperSpace) {
      if (CKrOMAPIHelper* helper = GetOMAPIHelper())
        code = helper->DoPaperSpaceSelection(set, CKrString(), filter, given, nullptr, m_removeOptions);
    } else {
      code = io->DoSSGet(mode, set.get(), 0x7F1FF, CKrString(), CKrString(), filter, &given, false,
                         m_removeOptions, nullptr);
    }
  }
  // The converted chain came from this API object and is handed back to it, after the host call
  // that reads it.
  if (filter != nullptr && api != nullptr)
    api->zpt_relrbW(filter);
  UpdateSelection(set.get());
  // The set is given up through its own Dispose; releasing it first keeps the unique_ptr from
  // deleting it as well.
  set.release()->Dispose();
  return code;
}
