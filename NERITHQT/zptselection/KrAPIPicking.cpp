// The pick-first selection of the interface and the picking of single
// entities, top-level or nested inside block references.
#include "zptcore/KrAPIImpl.h"
#include "zptselection/KrZPTDragGenTracker.h"

#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrPickboxCursor.h>
#include <kernel/KrSelectionSet.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <kit/Db2dPolyline.h>
#include <kit/DbAttribute.h>
#include <kit/DbBlockReference.h>
#include <kit/GeMatrix3d.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>
#include <kit/SysVarInfo.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace
{
QString trPick(const char* text) { return QCoreApplication::translate("CZPTWrapper", text); }

// PICKAUTO is 0 while one entity is picked and as it was afterwards, also
// when the pick ends by an error.
class PickAutoOff
{
public:
  explicit PickAutoOff(OdDbDatabase* database) : m_pDatabase(database), m_info(odSysVarLookup(L"PICKAUTO"))
  {
    if (m_info.isNull() || m_info->isReadOnly())
      return;
    try
    {
      m_saved = m_info->getValue(database);
      if (!m_saved.isNull())
        m_info->setValue(database, OdResBuf::newRb(m_saved->restype(), OdInt32(0)).get());
    }
    catch (const OdError&)
    {
      m_saved.release();
    }
  }
  ~PickAutoOff()
  {
    if (m_saved.isNull())
      return;
    try
    {
      m_info->setValue(m_pDatabase, m_saved.get());
    }
    catch (const OdError&)
    {
    }
  }
  PickAutoOff(const PickAutoOff&) = delete;
  PickAutoOff& operator=(const PickAutoOff&) = delete;

private:
  OdDbDatabase* m_pDatabase;
  OdSysVarInfoPtr m_info;
  OdResBufPtr m_saved;
};

void writeMatrix(const OdGeMatrix3d& m, zpt_matrix out)
{
  for (unsigned r = 0; r < 4; ++r)
    for (unsigned c = 0; c < 4; ++c)
      out[r][c] = m(r, c);
}
} // namespace

int CKrAPIImpl::zpt_setpreselect(const zpt_name selectionSet)
{
  ResetZPCERRNO();
  CKrDocument* document = GetKrDocument();
  if (!GetKrDatabase() || !document)
    return kKrResultError;
  CKrSelectionSetImpl* main = ss_impl(document->GetKrMainSelectionSet());
  CKrSelectionSetImpl* given = ss_impl(CKrAPI::GetSSPtr(selectionSet));
  if (main)
  {
    if (given)
      main->SetIdArray_obsolete(given->GetIdArray(), true, true);
    else
      main->Clear();
  }
  zpti_notify_short(12, 1);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_sssetfirst(const zpt_name gripSet, const zpt_name) { return zpt_setpreselect(gripSet); }

int CKrAPIImpl::zpt_ssgetfirstW(zpt_resbufW** grippedSet, zpt_resbufW** pickfirstSet)
{
  ResetZPCERRNO();
  if (grippedSet)
    *grippedSet = nullptr;
  if (pickfirstSet)
    *pickfirstSet = nullptr;
  CKrDocument* document = GetKrDocument();
  if (!document)
    return kKrResultRejected;
  CKrSelectionSetImpl* main = ss_impl(document->GetKrMainSelectionSet());
  if (!main || main->IsEmpty() || !pickfirstSet)
    return kKrResultNormal;
  CKrSelectionSet* copy = document->CreateSelectionSet(false, false);
  CKrSelectionSetImpl* impl = ss_impl(copy);
  if (!impl)
  {
    copy->Dispose();
    return kKrResultNormal;
  }
  impl->SetIdArray_obsolete(main->GetIdArray(), false, true);
  m_selectionSets.AddSS(copy);
  zpt_name name;
  CKrAPI::GetSSName(copy, name);
  *pickfirstSet = zpt_buildlistW(5007, name, 0);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_ssgetfirstA(zpt_resbufA** grippedSet, zpt_resbufA** pickfirstSet)
{
  zpt_resbufW* gripped = nullptr;
  zpt_resbufW* pickfirst = nullptr;
  const int result = zpt_ssgetfirstW(&gripped, &pickfirst);
  if (grippedSet)
    *grippedSet = gripped ? toA(gripped) : nullptr;
  else
    zpt_relrbW(gripped);
  if (pickfirstSet)
    *pickfirstSet = pickfirst ? toA(pickfirst) : nullptr;
  else
    zpt_relrbW(pickfirst);
  return result;
}

int CKrAPIImpl::zpt_entselW(const wchar_t* prompt, zpt_name entity, zpt_point point)
{
  ResetZPCERRNO();
  CKrDocument* document = GetKrDocument();
  CKrUserIO* userIO = GetUserIO();
  if (!GetKrDatabase() || !document || !userIO || !entity)
    return kKrResultError;
  std::unique_ptr<CKrSelectionSet, CKrSelectionSetDisposer> set(document->CreateSelectionSet(false, false));
  CKrSelectionSetImpl* impl = ss_impl(set.get());
  if (!impl)
    return kKrResultError;
  const CKrString text = promptText(CKrString(prompt && *prompt ? QString::fromWCharArray(prompt)
                                                                  : trPick("Specify entity")),
                                    false);
  OdGePoint3d picked;
  bool pointSet = false;
  int result = 0;
  {
    PickAutoOff pickAuto(GetKrDatabase());
    result = userIO->DoEntsel(text, set.get(), nullptr, picked, pointSet, 2, 32, nullptr);
  }
  if (result != kKrResultNormal)
    return result;
  if (impl->IsEmpty())
    return kKrResultError;
  Transform(0, 1, false, picked);
  zpt_name name;
  result = CKrAPI::GetADSName(name, impl->GetId(0));
  impl->Clear();
  entity[0] = name[0];
  entity[1] = name[1];
  if (point)
    CKrAPI::GetPointZPT(picked, point);
  return result;
}

int CKrAPIImpl::zpt_entselA(const char* prompt, zpt_name entity, zpt_point point)
{
  return zpt_entselW(Conv(prompt).c_str(), entity, point);
}

namespace
{
// The name handed out for a picked entity: a 2-D polyline by its first vertex.
OdDbObjectId pickedName(const OdDbObjectId& picked)
{
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(picked.openObject().get());
  if (polyline.isNull())
    return picked;
  OdDbObjectIteratorPtr vertices = polyline->vertexIterator();
  return vertices.isNull() || vertices->done() ? picked : vertices->objectId();
}
} // namespace

int CKrAPIImpl::zpt_nentselpW(const wchar_t* prompt, zpt_name entity, zpt_point point, int pickPoint,
                              zpt_matrix matrix, zpt_resbufW** containers)
{
  ResetZPCERRNO();
  if (containers)
    *containers = nullptr;
  if (matrix)
    writeMatrix(OdGeMatrix3d(), matrix);
  if (entity)
    entity[0] = entity[1] = 0;
  CKrDocument* document = GetKrDocument();
  CKrUserIO* userIO = GetUserIO();
  if (!GetKrDatabase() || !document || !userIO || !entity || !point)
    return kKrResultError;
  std::unique_ptr<CKrSelectionSet, CKrSelectionSetDisposer> set(document->CreateSelectionSet(false, true));
  CKrSelectionSetImpl* impl = ss_impl(set.get());
  if (!impl)
    return kKrResultError;
  const CKrString text = promptText(CKrString(prompt && *prompt ? QString::fromWCharArray(prompt)
                                                                  : trPick("Specify entity: ")),
                                    false);
  OdGePoint3d picked;
  CKrAPI::GetPoint3D(point, picked);
  Transform(1, 0, false, picked);
  OdGeMatrix3d transformation;
  OdArray<OdDbObjectId> path;
  int result = 0;
  {
    PickAutoOff pickAuto(GetKrDatabase());
    result = userIO->DoNentsel(text, set.get(), nullptr, picked, pickPoint, transformation, path, 2, 32, nullptr);
  }
  if (result != kKrResultNormal)
  {
    impl->Clear();
    return result;
  }
  if (impl->IsEmpty())
    return kKrResultNormal;
  Transform(0, 1, false, picked);
  CKrAPI::GetPointZPT(picked, point);
  return guarded(kKrResultError, [&] {
    const OdDbObjectId top = impl->GetId(0);
    const CKrSelectionRecord* record = impl->GetEntityData(0);
    const OdDbObjectId id = record && !record->path.isEmpty() ? record->path.last() : top;
    CKrAPI::GetADSName(entity, id == top ? pickedName(top) : id);
    if (matrix)
      writeMatrix(transformation, matrix);
    const bool attribute = !OdDbAttribute::cast(id.openObject().get()).isNull();
    const int count = int(path.size()) - (attribute && !path.isEmpty() ? 1 : 0);
    // The innermost reference first.
    zpt_resbufW** tail = containers;
    for (int k = count - 1; tail && k >= 0; --k)
    {
      zpt_resbufW* item = zpt_newrbW(5006);
      if (!item)
        break;
      item->next = nullptr;
      CKrAPI::GetADSName(item->value.rvName, path[unsigned(k)]);
      *tail = item;
      tail = &item->next;
    }
    impl->Clear();
    return kKrResultNormal;
  });
}

int CKrAPIImpl::zpt_nentselW(const wchar_t* prompt, zpt_name entity, zpt_point point, zpt_matrix matrix,
                             zpt_resbufW** containers)
{
  zpt_point none = {0, 0, 0};
  return zpt_nentselpW(prompt, entity, point ? point : none, 0, matrix, containers);
}

namespace
{
template <class Pick>
int nentselA(CKrAPIImpl& api, zpt_resbufA** containers, Pick pick)
{
  zpt_resbufW* wide = nullptr;
  const int result = pick(containers ? &wide : nullptr);
  if (containers)
  {
    *containers = nullptr;
    if (wide && api.ConvertToA(wide, containers) != kKrResultNormal)
      *containers = nullptr;
  }
  api.zpt_relrbW(wide);
  return result;
}
} // namespace

int CKrAPIImpl::zpt_nentselpA(const char* prompt, zpt_name entity, zpt_point point, int pickPoint,
                              zpt_matrix matrix, zpt_resbufA** containers)
{
  const CKrString text = Conv(prompt);
  return nentselA(*this, containers, [&](zpt_resbufW** wide) {
    return zpt_nentselpW(text.c_str(), entity, point, pickPoint, matrix, wide);
  });
}

int CKrAPIImpl::zpt_nentselA(const char* prompt, zpt_name entity, zpt_point point, zpt_matrix matrix,
                             zpt_resbufA** containers)
{
  const CKrString text = Conv(prompt);
  return nentselA(*this, containers,
                  [&](zpt_resbufW** wide) { return zpt_nentselW(text.c_str(), entity, point, matrix, wide); });
}

// --- Dragging a set

int CKrAPIImpl::zpt_draggenW(const zpt_name selectionSet, const wchar_t* prompt, int cursor,
                             int (*scan)(zpt_point, zpt_matrix), zpt_point result)
{
  ResetZPCERRNO();
  CKrDatabase* database = GetKrDatabase();
  CKrUserIO* userIO = GetUserIO();
  CKrSelectionSetImpl* set = ss_impl(m_selectionSets.GetSS(selectionSet));
  if (!database || !userIO || !set || !scan)
    return kKrResultError;
  std::vector<OdDbObjectId> objects;
  for (int k = 0; k < set->GetLength(); ++k)
    objects.push_back(set->GetId(k));
  CKrZPTDragGenTracker tracker(std::move(objects), scan, database);
  CKrPickboxCursor pickbox;
  std::vector<CKrTracker*> trackers{&tracker};
  if (cursor == 1)
    tracker.DisableCursor();
  else if (cursor == 2)
    trackers.push_back(&pickbox);
  const CKrString text = promptText(CKrString(prompt ? prompt : L""), false);
  OdGePoint3d picked;
  int code = userIO->GetPoint(text, nullptr, nullptr, &picked, nullptr, CKrString(), false, &trackers, nullptr);
  if (result)
  {
    Transform(0, 1, false, picked);
    CKrAPI::GetPointZPT(code == kKrResultNormal ? picked : OdGePoint3d(), result);
  }
  if (tracker.GetScanFunctionResult() == kKrResultError)
    return kKrResultCancel;
  return code == kKrResultNormal || code == kKrResultCancel || code == kKrResultError || code == kKrResultKeyword ? code : kKrResultError;
}

int CKrAPIImpl::zpt_draggenA(const zpt_name selectionSet, const char* prompt, int cursor,
                             int (*scan)(zpt_point, zpt_matrix), zpt_point result)
{
  return zpt_draggenW(selectionSet, Conv(prompt).c_str(), cursor, scan, result);
}
