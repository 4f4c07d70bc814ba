// The selection-set functions of the interface: making sets by the selection
// modes, querying and changing them, transforming and erasing their
// entities, and the test of one entity against a filter.
#include "zptcore/KrAPIImpl.h"

#include "zptentities/ZPTEntityData.h"
#include "zptselection/ZPTSSGetMode.h"

#include <maker/KrFilterEvaluator.h>
#include <maker/KrSelectionFilter.h>
#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrResbufWriter.h>
#include <kernel/KrSelectionSet.h>
#include <kernel/KrUserIO.h>

#include <kit/Db2dVertex.h>
#include <kit/Db3dPolylineVertex.h>
#include <kit/DbAttribute.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbEntity.h>
#include <kit/GeMatrix3d.h>

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
QString trKey(const char* key) { return QCoreApplication::translate("CZPTWrapper", key); }

// Whether the mode text holds the form (global, or the translated key).
bool holds(const QString& text, const char* global)
{
  if (text.contains(QLatin1String(global)))
    return true;
  const char* key = global[0] == '_' ? global + 1 : global;
  return text.contains(trKey(key).toUpper());
}

// Takes every occurrence of the form (and of its translated key) out of the text.
bool take(QString& text, const char* global)
{
  const bool found = holds(text, global);
  text.remove(QLatin1String(global));
  if (global[0] == '_')
    text.remove(trKey(global + 1).toUpper());
  return found;
}

// The keyword flags handed to the prompt, from the keyword modifiers.
int keywordFlags(QString& text)
{
  const bool all = take(text, "+#"), none = take(text, "-#");
  const bool plusA = take(text, "_+A"), plusM = take(text, "_+M"), plusL = take(text, "_+L"),
             plusP = take(text, "_+P");
  take(text, "_+B");
  const bool minusA = take(text, "_-A"), minusB = take(text, "_-B"), minusM = take(text, "_-M"),
             minusL = take(text, "_-L");
  take(text, "_-P");
  if (all)
    return 0x5B10A;
  if (plusA || plusM || plusL || plusP)
    return 0x53000 | (plusA ? 0x8 : 0) | (plusM ? 0x4000 : 0) | (plusL ? 0x2 : 0) | (plusP ? 0x8000 : 0);
  int flags = 0x53001 | 0x4 | 0xE0 | 0x8000;
  if (!minusL && !none)
    flags |= 0x2;
  if (!minusB)
    flags |= 0x10 | 0x20000;
  if (!minusA && !none)
    flags |= 0x8;
  if (!none)
    flags |= 0x100;
  if (!minusM && !none)
    flags |= 0x4000;
  return flags;
}

struct SelectMode
{
  const char* form;
  int mode;
  int points; // 0 none, 1 a list, 2 two points, 3 the filter only, 4 the filter dropped
  int removeFlags;
};

const SelectMode kModes[] = {{"_CL", 4, 0, 0}, {"_CP", 5, 1, 0}, {"_WP", 10, 1, 0}, {"_I", 2, 0, 0},
                             {"_C", 3, 2, 0},  {"_F", 6, 1, 0},  {"_:L", 1, 0, 1}, {"_L", 7, 0, 0},
                             {"_P", 8, 0, 0},  {"_W", 9, 2, 0},  {"_X", 11, 3, 0}, {"_A", 11, 4, 0}};
} // namespace

namespace
{
// Modifiers first, then the first mode whose form is left in the text: a
// keyword modifier such as "+L" never counts as the mode "L".
void readModifiers(QString& text, const void* pt1, CKrSSGetRequest& request)
{
  request.keywords = keywordFlags(text);
  request.single = take(text, ":S");
  request.prompt = CKrString(trKey("\nSelect entities: "));
  request.removePrompt = CKrString(trKey("\nRemove entities: "));
  if (take(text, ":$") && pt1)
  {
    const char* const* texts = static_cast<const char* const*>(pt1);
    request.prompt = Conv(texts[0]);
    request.removePrompt = Conv(texts[1]);
  }
  for (const char* ignored : {":?", ":K", ":D", ":U", ":V", ":N", ":E"})
    take(text, ignored);
}

const SelectMode* modeOf(const QString& text)
{
  for (const SelectMode& mode : kModes)
    if (holds(text, mode.form))
      return &mode;
  return nullptr;
}

bool readPoint(const void* point, OdGePoint3d& out)
{
  if (!point)
    return false;
  CKrAPI::GetPoint3D(static_cast<const double*>(point), out);
  return true;
}
} // namespace

int CKrAPIImpl::VoidToPointList(const zpt_resbufW* list, OdArray<OdGePoint3d>& points)
{
  if (!list)
    return kKrResultError;
  for (; list; list = list->next)
  {
    if (zpt_norm_dxfcode(list->type) != 5009)
      return kKrResultError;
    OdGePoint3d point;
    CKrAPI::GetPoint3D(list->value.rvPoint, point);
    points.push_back(point);
  }
  return kKrResultNormal;
}

namespace
{
void readPoints(CKrAPIImpl& api, const SelectMode* mode, const void* pt1, const void* pt2, bool prompts,
                CKrSSGetRequest& request)
{
  if (!mode)
  {
    OdGePoint3d point;
    if (pt1 && !prompts && readPoint(pt1, point))
    {
      request.mode = 14;
      request.removeFlags = 0;
      request.points.push_back(point);
    }
    return;
  }
  request.mode = mode->mode;
  request.removeFlags = mode->removeFlags;
  request.dropFilter = mode->points == 4;
  if (mode->points == 1 &&
      api.VoidToPointList(static_cast<const zpt_resbufW*>(pt1), request.points) != kKrResultNormal)
    request.single = true;
  if (mode->points == 2)
  {
    OdGePoint3d point;
    for (const void* given : {pt1, pt2})
      if (readPoint(given, point))
        request.points.push_back(point);
      else
        request.single = true;
  }
}
} // namespace

CKrSSGetRequest ZPTReadSSGetMode(CKrAPIImpl& api, const wchar_t* mode, const void* pt1, const void* pt2)
{
  QString text = QString::fromWCharArray(mode ? mode : L"").toUpper();
  CKrSSGetRequest request;
  const bool prompts = holds(text, ":$");
  readModifiers(text, pt1, request);
  const SelectMode* selectMode = modeOf(text);
  readPoints(api, selectMode, pt1, pt2, prompts, request);
  if (selectMode)
    take(text, selectMode->form);
  text.remove(QLatin1Char('_'));
  request.known = text.trimmed().isEmpty();
  return request;
}

// A filter that cannot be evaluated (an open group, a bad operator, too many
// operands, a bad group code) is refused before anything is selected, its
// error number in ERRNO; the evaluation's errors do not depend on the entity.
bool CKrAPIImpl::filterIsSound(const zpt_resbufW* filter)
{
  int error = 0;
  if (!filter || KrEvaluateFilter(filter, nullptr, GetKrDatabase(), &error) >= 0)
    return true;
  setERRNO(error);
  return false;
}

int CKrAPIImpl::zpt_ssgetW(const wchar_t* mode, const void* pt1, const void* pt2, const zpt_resbufW* filter,
                           zpt_name selectionSet)
{
  ResetZPCERRNO();
  CKrDocument* document = GetKrDocument();
  CKrUserIO* userIO = GetUserIO();
  if (!GetKrDatabase() || !document || !userIO)
    return kKrResultError;
  CKrSSGetRequest request = ZPTReadSSGetMode(*this, mode, pt1, pt2);
  // An unknown mode would fall back to prompting.
  if (!request.known)
    return kKrResultError;
  if (!request.dropFilter && !filterIsSound(filter))
    return kKrResultError;
  for (OdGePoint3d& point : request.points)
    Transform(1, 0, false, point);
  std::unique_ptr<CKrSelectionSet, CKrSelectionSetDisposer> set(document->CreateSelectionSet(false, false));
  if (!set)
    return kKrResultError;
  if (CKrSelectionSetImpl* impl = ss_impl(set.get()))
    impl->SetHighlightEnabled(true);
  const int result = userIO->DoSSGet(request.mode, set.get(), request.keywords, request.prompt,
                                     request.removePrompt, request.dropFilter ? nullptr : filter, &request.points,
                                     request.single, request.removeFlags, nullptr);
  if (result == kKrResultKeyword || result == kKrResultCancel)
    return result;
  if (set->IsEmpty())
    return kKrResultError;
  if (result != kKrResultNormal)
    return result;
  if (CKrSelectionSetImpl* impl = ss_impl(set.get()))
    impl->SetHighlightEnabled(false);
  m_selectionSets.AddSS(set.get());
  return CKrAPI::GetSSName(set.release(), selectionSet);
}

int CKrAPIImpl::zpt_ssgetA(const char* mode, const void* pt1, const void* pt2, const zpt_resbufA* filter,
                           zpt_name selectionSet)
{
  zpt_resbufW* wideFilter = nullptr;
  zpt_resbufW* widePoints = nullptr;
  if (filter && ConvertToW(filter, &wideFilter) != kKrResultNormal)
    return kKrResultError;
  const QString text = QString::fromWCharArray(Conv(mode).c_str()).toUpper();
  const bool pointList = holds(text, "_CP") || holds(text, "_WP") || holds(text, "_F");
  if (pointList && pt1 && ConvertToW(static_cast<const zpt_resbufA*>(pt1), &widePoints) != kKrResultNormal)
  {
    zpt_relrbW(wideFilter);
    return kKrResultError;
  }
  const int result = zpt_ssgetW(Conv(mode).c_str(), pointList ? widePoints : pt1, pt2, wideFilter, selectionSet);
  zpt_relrbW(widePoints);
  zpt_relrbW(wideFilter);
  return result;
}

// --- Queries and changes of one set

namespace
{
CKrSelectionSetImpl* registered(CZPTSelectionSets& sets, const zpt_name name) { return ss_impl(sets.GetSS(name)); }

// Adds the object to the set, or takes it out.
void changeSet(CKrSelectionSetImpl* set, const OdDbObjectId& id, bool remove)
{
  OdDbObjectIdArray ids;
  ids.push_back(id);
  const bool removing = set->IsRemoveMode();
  set->SetRemoveMode(remove);
  set->SetIdArrayImpl(ids, true);
  set->SetRemoveMode(removing);
}

void removeFrom(CKrSelectionSetImpl* set, const OdDbObjectId& id) { changeSet(set, id, true); }

void clearSetName(zpt_name name)
{
  if (name)
    name[0] = name[1] = 0;
}
} // namespace

int CKrAPIImpl::zpt_ssfree(const zpt_name selectionSet)
{
  ResetZPCERRNO();
  if (!GetKrDatabase())
    return kKrResultError;
  return m_selectionSets.RemoveSS(selectionSet);
}

int CKrAPIImpl::zpt_sslength(const zpt_name selectionSet, long* count)
{
  ResetZPCERRNO();
  if (count)
    *count = 0;
  if (!GetKrDatabase() || !count)
    return kKrResultError;
  CKrSelectionSetImpl* set = registered(m_selectionSets, selectionSet);
  if (!set)
  {
    setERRNO(2);
    return kKrResultError;
  }
  *count = set->GetLength();
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_ssname(const zpt_name selectionSet, long index, zpt_name entity)
{
  ResetZPCERRNO();
  clearSetName(entity);
  if (!GetKrDatabase() || !entity)
    return kKrResultError;
  CKrSelectionSetImpl* set = registered(m_selectionSets, selectionSet);
  if (!set)
  {
    setERRNO(2);
    return kKrResultError;
  }
  if (index < 0 || index >= set->GetLength())
  {
    setERRNO(88);
    return kKrResultError;
  }
  return CKrAPI::GetADSName(entity, set->GetId(int(index)));
}

namespace
{
// The description lists' items, made by the interface's allocator.
class DescriptionWriter : public CKrResbufWriter
{
public:
  explicit DescriptionWriter(CKrAPIImpl& api) : CKrResbufWriter(api) {}
  void integer(int value)
  {
    if (zpt_resbufW* item = add(5003))
      item->value.rvShort = short(value);
  }
  void name(const OdDbObjectId& id)
  {
    if (zpt_resbufW* item = add(5006))
      CKrAPI::GetADSName(item->value.rvName, id);
  }
  // A point descriptor: (0 (x y z)), a point seen along the view.
  void point(const OdGePoint3d& p)
  {
    add(5016);
    integer(0);
    if (zpt_resbufW* item = add(5009))
    {
      item->value.rvPoint[0] = p.x;
      item->value.rvPoint[1] = p.y;
      item->value.rvPoint[2] = p.z;
    }
    add(5017);
  }
};

// The description of the members first to last: each member's list
// (method name 0), a pick followed by its point descriptor, a window,
// crossing, polygon or fence by the number (-1, -2 ...) of its outline;
// then each outline once as (number (0 point) ...).
zpt_resbufW* describeMembers(CKrAPIImpl& api, const CKrSelectionSetImpl& set, int first, int last)
{
  DescriptionWriter out(api);
  std::vector<const CKrSelectionRecord*> outlines;
  for (int k = first; k <= last; ++k)
  {
    const CKrSelectionRecord* record = set.GetEntityData(k);
    const CKrSelectionRecord::Method method = record ? record->method : CKrSelectionRecord::kOther;
    out.add(5016);
    out.integer(int(method));
    out.name(set.GetId(k));
    out.integer(0);
    if (method == CKrSelectionRecord::kPick && !record->points.isEmpty())
      out.point(record->points[0]);
    else if (method != CKrSelectionRecord::kOther)
    {
      auto at = std::find(outlines.begin(), outlines.end(), record);
      if (at == outlines.end())
        at = outlines.insert(outlines.end(), record);
      out.integer(-int(at - outlines.begin()) - 1);
    }
    out.add(5017);
  }
  for (size_t n = 0; n < outlines.size(); ++n)
  {
    out.add(5016);
    out.integer(-int(n) - 1);
    for (const OdGePoint3d& p : outlines[n]->points)
      out.point(p);
    out.add(5017);
  }
  return out.failed() ? nullptr : out.take();
}
} // namespace

int CKrAPIImpl::zpt_ssnamexW(zpt_resbufW** list, const zpt_name selectionSet, long index, int)
{
  ResetZPCERRNO();
  if (list)
    *list = nullptr;
  if (!GetKrDatabase() || !list)
    return kKrResultError;
  CKrSelectionSetImpl* set = registered(m_selectionSets, selectionSet);
  if (!set)
  {
    setERRNO(2);
    return kKrResultError;
  }
  // One member with its outline, or the whole set without an index.
  const long first = index < 0 ? 0 : index, last = index < 0 ? set->GetLength() - 1 : index;
  if (first >= set->GetLength() || last < first)
    return kKrResultError;
  *list = describeMembers(*this, *set, int(first), int(last));
  return *list ? kKrResultNormal : kKrResultNoMemory;
}

int CKrAPIImpl::zpt_ssnamexA(zpt_resbufA** list, const zpt_name selectionSet, long index, int flags)
{
  if (list)
    *list = nullptr;
  zpt_resbufW* wide = nullptr;
  const int result = zpt_ssnamexW(&wide, selectionSet, index, flags);
  if (list && wide)
    *list = toA(wide);
  else
    zpt_relrbW(wide);
  return result;
}

int CKrAPIImpl::zpt_ssdbnr(const zpt_name selectionSet, int* number)
{
  ResetZPCERRNO();
  if (number)
    *number = -1;
  if (!selectionSet || (selectionSet[0] == 0 && selectionSet[1] == 0))
  {
    setERRNO(2);
    return kKrResultError;
  }
  CKrSelectionSet* set = m_selectionSets.GetSS(selectionSet);
  CKrDocument* document = GetKrDocument();
  if (!set || !document || !number)
    return kKrResultError;
  *number = document->GetKrNumber();
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_ssmemb(const zpt_name entity, const zpt_name selectionSet)
{
  ResetZPCERRNO();
  if (!GetKrDatabase())
    return kKrResultError;
  OdDbObjectId id;
  if (ObjectIdOfName(entity, id) != kKrResultNormal)
    return kKrResultError;
  CKrSelectionSetImpl* set = registered(m_selectionSets, selectionSet);
  if (!set || !set->Contains(id))
  {
    setERRNO(2);
    return kKrResultError;
  }
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_ssdel(const zpt_name entity, const zpt_name selectionSet)
{
  ResetZPCERRNO();
  if (!GetKrDatabase())
    return kKrResultError;
  OdDbObjectId id;
  if (ObjectIdOfName(entity, id) != kKrResultNormal)
    return kKrResultError;
  CKrSelectionSetImpl* set = registered(m_selectionSets, selectionSet);
  if (!set || !set->Contains(id))
  {
    setERRNO(2);
    return kKrResultError;
  }
  removeFrom(set, id);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_ssdel_all(const zpt_name entity)
{
  ResetZPCERRNO();
  CKrDatabase* database = GetKrDatabase();
  if (!database)
    return kKrResultError;
  const int result = m_selectionSets.RemoveFromAll(entity, database);
  if (result != kKrResultNormal)
    setERRNO(2);
  return result;
}

int CKrAPIImpl::zpti_ssinc(const zpt_name selectionSet)
{
  ResetZPCERRNO();
  if (!GetKrDatabase())
    return kKrResultError;
  m_selectionSets.ssinc(selectionSet);
  return kKrResultNormal;
}

namespace
{
// An entity of the current space; attributes and vertices by their owner.
bool inCurrentSpace(const OdDbEntity* entity, const OdDbObjectId& space)
{
  if (entity->ownerId() == space)
    return true;
  if (!OdDbAttribute::cast(entity).isNull() || !OdDb2dVertex::cast(entity).isNull() ||
      !OdDb3dPolylineVertex::cast(entity).isNull())
  {
    OdDbObjectPtr owner = entity->ownerId().openObject();
    return !owner.isNull() && owner->ownerId() == space;
  }
  return false;
}
} // namespace

int CKrAPIImpl::zpt_ssadd(const zpt_name entity, const zpt_name selectionSet, zpt_name result)
{
  ResetZPCERRNO();
  if (result && result != selectionSet)
    clearSetName(result);
  CKrDatabase* database = GetKrDatabase();
  CKrDocument* document = GetKrDocument();
  if (!database || !document || !result)
    return kKrResultError;
  if (selectionSet && selectionSet[0] == 0 && selectionSet[1] == 0)
    return kKrResultError;
  if (entity && entity[0] != 0)
  {
    setERRNO(2);
    return kKrResultError;
  }
  OdDbObjectId id;
  if (entity && ObjectIdOfName(entity, id) != kKrResultNormal)
    id = OdDbObjectId();
  CKrSelectionSetImpl* set = nullptr;
  if (selectionSet)
  {
    set = registered(m_selectionSets, selectionSet);
    if (!set)
      return kKrResultError;
    if (result != selectionSet)
      result[0] = selectionSet[0], result[1] = selectionSet[1];
  }
  else
  {
    CKrSelectionSet* made = document->CreateSelectionSet(false, false);
    set = ss_impl(made);
    if (!set)
    {
      made->Dispose();
      return kKrResultError;
    }
    m_selectionSets.AddSS(made);
    CKrAPI::GetSSName(made, result);
  }
  if (id.isNull())
    return kKrResultNormal;
  return guarded(kKrResultError, [&] {
    OdDbEntityPtr object = OdDbEntity::cast(id.openObject().get());
    if (object.isNull() || !inCurrentSpace(object.get(), database->getActiveLayoutBTRId()))
      return kKrResultError;
    const bool wasMember = set->Contains(id);
    changeSet(set, id, false);
    if (m_selectReactor.CallHook(id) != kKrResultNormal)
    {
      // What the hook refused does not stay in the set.
      if (!wasMember)
        removeFrom(set, id);
      setERRNO(94);
      return kKrResultError;
    }
    return kKrResultNormal;
  });
}

// --- Changing the members

namespace
{
OdGeMatrix3d matrixOf(const zpt_matrix matrix)
{
  OdGeMatrix3d m;
  for (unsigned r = 0; r < 4; ++r)
    for (unsigned c = 0; c < 4; ++c)
      m(r, c) = matrix[r][c];
  return m;
}

// Whether the entity takes the transformation: tried on a copy first.
bool acceptsTransform(const OdDbEntity* entity, const OdGeMatrix3d& m)
{
  OdDbEntityPtr copy = OdDbEntity::cast(entity->clone().get());
  return copy.isNull() || copy->transformBy(m) == eOk;
}
} // namespace

int CKrAPIImpl::zpt_xformss(const zpt_name selectionSet, zpt_matrix matrix)
{
  ResetZPCERRNO();
  if (!GetKrDatabase())
    return kKrResultError;
  CKrSelectionSetImpl* set = registered(m_selectionSets, selectionSet);
  if (!set)
  {
    setERRNO(2);
    return kKrResultError;
  }
  if (!matrix)
    return kKrResultError;
  if (set->IsEmpty())
    return kKrResultNormal;
  const OdGeMatrix3d m = matrixOf(matrix);
  return guarded(kKrResultError, [&] {
    // Every member is opened and tried before the first one moves.
    std::vector<OdDbEntityPtr> entities;
    for (int k = 0; k < set->GetLength(); ++k)
    {
      OdDbEntityPtr entity = OdDbEntity::cast(set->GetId(k).openObject(OdDb::kForWrite).get());
      if (entity.isNull() || !acceptsTransform(entity.get(), m))
        return kKrResultError;
      entities.push_back(entity);
    }
    StartUndo();
    for (const OdDbEntityPtr& entity : entities)
      entity->transformBy(m);
    return kKrResultNormal;
  });
}

int CKrAPIImpl::zpt_remove(const zpt_name selectionSet)
{
  ResetZPCERRNO();
  if (!GetKrDatabase())
    return kKrResultError;
  CKrSelectionSetImpl* set = registered(m_selectionSets, selectionSet);
  if (!set)
  {
    setERRNO(2);
    return kKrResultError;
  }
  return guarded(kKrResultError, [&] {
    // One undo record holds the erasures: an undo brings the objects back.
    StartUndo();
    for (int k = 0; k < set->GetLength(); ++k)
    {
      OdDbEntityPtr entity = OdDbEntity::cast(set->GetId(k).openObject(OdDb::kForWrite).get());
      if (!entity.isNull() && entity->erase(true) != eOk)
        return kKrResultError;
    }
    set->Clear();
    return kKrResultNormal;
  });
}

int CKrAPIImpl::zpt_selcheck(const zpt_name entity)
{
  ResetZPCERRNO();
  if (!GetKrDatabase())
    return kKrResultError;
  if (!entity || entity[0] != 0)
  {
    setERRNO(2);
    return kKrResultError;
  }
  OdDbObjectId id;
  if (ObjectIdOfName(entity, id) != kKrResultNormal || id.isNull())
    return kKrResultError;
  return guarded(kKrResultError, [&] {
    if (!OdDbEntity::cast(id.openObject().get()).isNull())
      return kKrResultNormal;
    setERRNO(2);
    return kKrResultError;
  });
}

// --- The filter

bool CKrAPIImpl::CheckFilter(const zpt_name entity, const zpt_resbufW* filter)
{
  if (!filter)
    return true;
  OdDbObjectId id;
  if (ObjectIdOfName(entity, id) != kKrResultNormal)
  {
    setERRNO(2);
    return false;
  }
  OdDbObjectPtr object = id.openObject();
  if (object.isNull())
    return false;
  zpt_resbufW* list = nullptr;
  zpt_resbufW all;
  all.next = nullptr;
  all.type = 1001;
  wchar_t star[] = L"*";
  all.value.rvString = star;
  if (GetEntityW(object.get(), &all, true, &list) != kKrResultNormal)
    return false;
  if (!list)
  {
    setERRNO(73);
    return false;
  }
  int error = 0;
  const int outcome = KrEvaluateFilter(filter, list, GetKrDatabase(), &error);
  zpt_relrbW(list);
  if (outcome < 0)
    setERRNO(error);
  return outcome == kKrFilterPass;
}

namespace
{
// The host's entity lists for the selection prompts' filters: those of the
// interface object of the entity's document, with defaults and all
// extended data.
class CKrZPTFilterLists : public CKrFilterEntityLists
{
public:
  zpt_resbufW* Get(const OdDbEntity* entity) override
  {
    CKrAPIImpl* api = dynamic_cast<CKrAPIImpl*>(KRAPIIMPL());
    if (!api)
      return nullptr;
    zpt_resbufW all;
    all.next = nullptr;
    all.type = 1001;
    wchar_t star[] = L"*";
    all.value.rvString = star;
    zpt_resbufW* list = nullptr;
    if (api->GetEntityW(entity, &all, true, &list) != kKrResultNormal)
      return nullptr;
    m_api = api;
    return list;
  }
  bool GetGroups(const OdDbEntity* entity, const short* codes, int count, zpt_resbufW** list) override
  {
    *list = nullptr;
    CKrAPIImpl* api = dynamic_cast<CKrAPIImpl*>(KRAPIIMPL());
    if (!api)
      return false;
    try
    {
      if (!oddbEntGetGroups(entity, api, codes, count, list))
        return false;
    }
    catch (const OdError&)
    {
      return false;
    }
    m_api = api;
    return true;
  }
  void Release(zpt_resbufW* list) override
  {
    if (m_api)
      m_api->zpt_relrbW(list);
  }

private:
  CKrAPIImpl* m_api = nullptr;
};

CKrZPTFilterLists s_filterLists;

struct FilterListsInstaller
{
  FilterListsInstaller() { KrSetFilterEntityLists(&s_filterLists); }
  ~FilterListsInstaller() { KrSetFilterEntityLists(nullptr); }
} s_installFilterLists;
} // namespace
