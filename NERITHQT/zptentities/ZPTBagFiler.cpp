#include "zptentities/ZPTBagFiler.h"

#include "zptcore/KrAPIImpl.h"

#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeScale3d.h>
#include <kit/GeVector2d.h>
#include <kit/GeVector3d.h>
#include <kit/OdArray.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace
{
OdRxObjectPtr createBagFiler()
{
  return OdRxObjectPtr(static_cast<OdRxObject*>(new OdRxObjectImpl<CKrBagFilerImpl>), kOdRxObjAttach);
}

int kindOf(CKrAPI* api, int type) { return api ? api->zpt_norm_dxfcode(type) : type; }
} // namespace

ODRX_DEFINE_RTTI_MEMBERS_EX(CKrBagFilerImpl, CKrBagFiler, createBagFiler, L"", L"", 0)
OdRxObjectPtr CKrBagFilerImpl::pseudoConstructor() { return createBagFiler(); }

void CKrBagFilerImpl::init(OdDbDatabase* database, int dwgVersion, zpt_resbufW* list)
{
  m_version = dwgVersion;
  m_database = database;
  m_api = KRAPIIMPL();
  while (list && dwgVersion <= 16 && list->type == 100)
    list = list->next;
  m_head = m_current = list;
  m_defaults = false;
  m_pending = list != nullptr;
  m_code = list ? list->type : -9999;
}

// The old form has no subclass markers: lists that carry them (as objects
// write themselves) are read with the markers passed over.
void CKrBagFilerImpl::peek()
{
  if (m_pending || !m_current)
    return;
  m_current = m_current->next;
  while (m_current && m_version <= 16 && m_current->type == 100)
    m_current = m_current->next;
  m_code = m_current ? m_current->type : -9999;
  m_pending = true;
}

int CKrBagFilerImpl::nextItem()
{
  peek();
  m_pending = false;
  return m_code;
}

void CKrBagFilerImpl::pushBackItem() { m_pending = m_current != nullptr; }

int CKrBagFilerImpl::currentGroupCode()
{
  peek();
  return m_current ? m_code : -9999;
}

void CKrBagFilerImpl::seek(OdInt64, OdDb::FilerSeekType seekType)
{
  if (seekType == OdDb::kSeekFromStart)
    m_current = m_head;
  else if (seekType == OdDb::kSeekFromEnd)
    for (m_current = m_head; m_current && m_current->next;)
      m_current = m_current->next;
  m_pending = m_current != nullptr;
  m_code = m_current ? m_current->type : -9999;
}

bool CKrBagFilerImpl::atEOF()
{
  peek();
  return !m_current || m_code == 0 || m_code == 100 || m_code == 1001;
}

bool CKrBagFilerImpl::atEndOfObject()
{
  peek();
  return !m_current || m_code == 0;
}

bool CKrBagFilerImpl::atExtendedData()
{
  peek();
  return m_current && m_code == 1001;
}

bool CKrBagFilerImpl::atSubclassData(const OdString& subClassName)
{
  peek();
  if (!m_current || m_code != 100 || kindOf(m_api, 100) != 5005 || !m_current->value.rvString)
    return false;
  if (std::wcscmp(m_current->value.rvString, subClassName.c_str()) != 0)
    return false;
  m_pending = false;
  return true;
}

OdInt64 CKrBagFilerImpl::integer() const
{
  if (!m_current)
    return 0;
  switch (kindOf(m_api, m_current->type))
  {
  case 5003: return m_current->value.rvShort;
  case 5010: return OdInt32(m_current->value.rvLong);
  case 5001: case 5004: case 5008: return OdInt64(m_current->value.rvReal);
  default: return 0;
  }
}

double CKrBagFilerImpl::real() const
{
  if (!m_current)
    return 0.0;
  switch (kindOf(m_api, m_current->type))
  {
  case 5003: return m_current->value.rvShort;
  case 5010: return double(OdInt32(m_current->value.rvLong));
  case 5001: case 5004: case 5008: case 5002: case 5009: return m_current->value.rvReal;
  default: return 0.0;
  }
}

OdString CKrBagFilerImpl::rdString()
{
  if (!m_current)
    return OdString();
  const int kind = kindOf(m_api, m_current->type);
  if ((kind != 5005 && kind != 5023) || !m_current->value.rvString)
    return OdString();
  return OdString(m_current->value.rvString);
}

OdDbHandle CKrBagFilerImpl::rdHandle() { return OdDbHandle(rdString()); }

OdDbObjectId CKrBagFilerImpl::rdObjectId()
{
  OdDbObjectId id;
  if (m_current && kindOf(m_api, m_current->type) == 5006)
    CKrAPI::GetObjectId(m_current->value.rvName, id, m_database);
  return id;
}

void CKrBagFilerImpl::rdPoint2d(OdGePoint2d& value)
{
  if (m_current)
    value.set(m_current->value.rvPoint[0], m_current->value.rvPoint[1]);
}

void CKrBagFilerImpl::rdPoint3d(OdGePoint3d& value)
{
  if (m_current)
    value.set(m_current->value.rvPoint[0], m_current->value.rvPoint[1], m_current->value.rvPoint[2]);
}

void CKrBagFilerImpl::rdVector2d(OdGeVector2d& value)
{
  if (m_current)
    value.set(m_current->value.rvPoint[0], m_current->value.rvPoint[1]);
}

void CKrBagFilerImpl::rdVector3d(OdGeVector3d& value)
{
  if (m_current)
    value.set(m_current->value.rvPoint[0], m_current->value.rvPoint[1], m_current->value.rvPoint[2]);
}

void CKrBagFilerImpl::rdScale3d(OdGeScale3d& value)
{
  if (m_current)
    value.set(m_current->value.rvPoint[0], m_current->value.rvPoint[1], m_current->value.rvPoint[2]);
}

void CKrBagFilerImpl::rdBinaryChunk(OdBinaryData& data)
{
  data.clear();
  if (!m_current || kindOf(m_api, m_current->type) != 5022 || !m_current->value.rvBinary.data)
    return;
  const OdUInt8* bytes = reinterpret_cast<const OdUInt8*>(m_current->value.rvBinary.data);
  data.resize(OdUInt32(OdUInt16(m_current->value.rvBinary.length)));
  std::memcpy(data.asArrayPtr(), bytes, data.size());
}

zpt_resbufW* CKrBagFilerImpl::append(int groupCode)
{
  if (!written(groupCode))
    return nullptr;
  zpt_resbufW* item = m_api ? m_api->zpt_newrbW(groupCode) : nullptr;
  if (!item)
    return nullptr;
  item->next = nullptr;
  item->type = short(groupCode);
  std::memset(&item->value, 0, sizeof(item->value));
  if (m_current)
  {
    item->next = m_current->next;
    m_current->next = item;
  }
  else if (!m_head)
    m_head = item;
  else
  {
    zpt_resbufW* last = m_head;
    while (last->next)
      last = last->next;
    last->next = item;
  }
  m_current = item;
  m_code = item->type;
  m_pending = false;
  return item;
}

void CKrBagFilerImpl::wrString(int groupCode, const OdString& value)
{
  zpt_resbufW* item = append(groupCode);
  if (!item)
    return;
  wchar_t* copy = m_api->zpt_strmallocW(value.getLength());
  if (copy)
    std::wmemcpy(copy, value.c_str(), size_t(value.getLength()) + 1);
  item->value.rvString = copy;
}

void CKrBagFilerImpl::wrShort(int groupCode, int value)
{
  if (zpt_resbufW* item = append(groupCode))
    item->value.rvShort = short(value);
}

void CKrBagFilerImpl::wrLong(int groupCode, OdInt64 value)
{
  if (zpt_resbufW* item = append(groupCode))
    item->value.rvLong = value;
}

bool CKrBagFilerImpl::written(int groupCode) const
{
  return m_written.empty() || std::find(m_written.begin(), m_written.end(), short(groupCode)) != m_written.end();
}

void CKrBagFilerImpl::wrHandle(int groupCode, const OdDbHandle& value)
{
  if (written(groupCode))
    wrString(groupCode, value.ascii());
}

void CKrBagFilerImpl::wrObjectId(int groupCode, const OdDbObjectId& value)
{
  if (value.isNull())
    return;
  if (zpt_resbufW* item = append(groupCode))
    CKrAPI::GetADSName(item->value.rvName, value);
}

void CKrBagFilerImpl::wrDouble(int groupCode, double value, int)
{
  if (zpt_resbufW* item = append(groupCode))
    item->value.rvReal = value;
}

void CKrBagFilerImpl::wrPoint(int groupCode, double x, double y, double z)
{
  if (zpt_resbufW* item = append(groupCode))
  {
    item->value.rvPoint[0] = x;
    item->value.rvPoint[1] = y;
    item->value.rvPoint[2] = z;
  }
}

void CKrBagFilerImpl::wrPoint2d(int groupCode, const OdGePoint2d& value, int) { wrPoint(groupCode, value.x, value.y, 0.0); }

void CKrBagFilerImpl::wrPoint3d(int groupCode, const OdGePoint3d& value, int)
{
  wrPoint(groupCode, value.x, value.y, value.z);
}

void CKrBagFilerImpl::wrVector2d(int groupCode, const OdGeVector2d& value, int)
{
  wrPoint(groupCode, value.x, value.y, 0.0);
}

void CKrBagFilerImpl::wrVector3d(int groupCode, const OdGeVector3d& value, int)
{
  wrPoint(groupCode, value.x, value.y, value.z);
}

void CKrBagFilerImpl::wrScale3d(int groupCode, const OdGeScale3d& value, int)
{
  wrPoint(groupCode, value.sx, value.sy, value.sz);
}

void CKrBagFilerImpl::wrBinaryChunk(int groupCode, const OdUInt8* bytes, OdUInt32 numBytes)
{
  zpt_resbufW* item = append(groupCode);
  if (!item)
    return;
  const OdUInt32 length = numBytes > 0x7fff ? 0x7fff : numBytes;
  char* copy = static_cast<char*>(m_api->zpt_malloc(length + 1));
  if (!copy)
    return;
  if (length)
    std::memcpy(copy, bytes, length);
  copy[length] = 0;
  item->value.rvBinary.length = short(length);
  item->value.rvBinary.data = copy;
}

void CKrBagFilerImpl::writeXDataStart() { append(-3); }
