// A record list built element by element through the interface's writers,
// and the lists of the table records that have their own form.
#pragma once

#include "zptcore/KrAPIImpl.h"

#include <kit/DbSymbolTableRecord.h>
#include <kit/GePoint2d.h>

// Appends elements to a record list through the interface's writers.
class CZptRecordList
{
public:
  explicit CZptRecordList(CKrAPIImpl& api) : m_api(api) {}
  ~CZptRecordList() { m_api.zpt_relrbW(m_head); }
  void string(int code, const OdString& text) { add(m_api.WriteStringW(code, text.c_str(), &m_made)); }
  void shortValue(int code, int value) { add(m_api.WriteIntW(code, short(value), &m_made)); }
  void real(int code, double value) { add(m_api.WriteDoubleW(code, value, &m_made)); }
  void point(int code, const OdGePoint3d& p)
  {
    const zpt_point value = {p.x, p.y, p.z};
    add(m_api.WritePointW(code, value, &m_made));
  }
  void name(int code, const OdDbObjectId& id)
  {
    zpt_name value;
    CKrAPI::GetADSName(value, id);
    add(m_api.WriteEnameW(code, value, &m_made));
  }
  void point(int code, const OdGePoint2d& p) { point(code, OdGePoint3d(p.x, p.y, 0.0)); }
  void vector(int code, const OdGeVector3d& v) { point(code, OdGePoint3d(v.x, v.y, v.z)); }
  void flag(int code, bool on) { shortValue(code, on ? 1 : 0); }
  // The whole list is refused (a value that cannot be given).
  void fail() { m_failed = true; }
  // The list made, or null when an element could not be made.
  zpt_resbufW* take()
  {
    if (m_failed)
      return nullptr;
    zpt_resbufW* head = m_head;
    m_head = m_tail = nullptr;
    return head;
  }

private:
  void add(int result)
  {
    if (result != 0 || !m_made)
    {
      m_failed = true;
      return;
    }
    (m_tail ? m_tail->next : m_head) = m_made;
    m_tail = m_made;
    m_made = nullptr;
  }
  CKrAPIImpl& m_api;
  zpt_resbufW* m_head = nullptr;
  zpt_resbufW* m_tail = nullptr;
  zpt_resbufW* m_made = nullptr;
  bool m_failed = false;
};

// 16 when the record depends on an external reference, 32 when resolved.
inline int dependenceFlags(const OdDbSymbolTableRecord* record)
{
  return (record->isDependent() ? 16 : 0) | (record->isResolved() ? 32 : 0);
}

// The lists of the UCS, view, viewport, dimension-style and group records
// (KrAPITableMembers.cpp); false when the record is not of the kind.
bool ucsMember(CZptRecordList& out, const OdDbObject* record);
bool viewMember(CZptRecordList& out, const OdDbObject* record);
bool viewportMember(CZptRecordList& out, const OdDbObject* record);
bool dimStyleMember(CZptRecordList& out, const OdDbObject* record);
bool groupMember(CZptRecordList& out, const OdDbObject* record);
