// Conversions between the char and the wide forms of ZPT lists.
#include <kernel/KrAPI.h>

#include <kernel/KrResultCodes.h>
#include <kernel/KrString.h>

#include <kit/DbGroupFiling.h>
#include <kit/GePoint3d.h>

#include <cstring>
#include <string>

namespace
{
enum class ValueKind { None, Doubles, Short, Long, String, Name, Binary };

ValueKind kindOf(int normalizedType)
{
  switch (normalizedType)
  {
  case 5001: case 5002: case 5004: case 5008: case 5009:
    return ValueKind::Doubles;
  case 5003:
    return ValueKind::Short;
  case 5010:
    return ValueKind::Long;
  case 5005: case 5023:
    return ValueKind::String;
  case 5006: case 5007:
    return ValueKind::Name;
  case 5022:
    return ValueKind::Binary;
  default:
    return ValueKind::None;
  }
}

// The value members of both forms, copied member by member: the char form is
// packed, so the unions differ in layout.
template <class ToValue, class FromValue>
void copyPlain(ValueKind kind, const FromValue& from, ToValue& to)
{
  switch (kind)
  {
  case ValueKind::Doubles:
    std::memcpy(to.rvPoint, from.rvPoint, sizeof(to.rvPoint));
    break;
  case ValueKind::Short:
    to.rvShort = from.rvShort;
    break;
  case ValueKind::Long:
    to.rvLong = from.rvLong;
    break;
  case ValueKind::Name:
    to.rvName[0] = from.rvName[0];
    to.rvName[1] = from.rvName[1];
    break;
  default:
    break;
  }
}

// Duplicates a binary chunk with the interface's allocator; false when memory runs out.
template <class ToValue, class FromValue>
bool copyBinary(CKrAPI& api, const FromValue& from, ToValue& to)
{
  to.rvBinary.length = from.rvBinary.length;
  to.rvBinary.data = nullptr;
  if (from.rvBinary.length <= 0 || !from.rvBinary.data)
    return true;
  void* block = api.zpt_malloc(unsigned(from.rvBinary.length));
  if (!block)
    return false;
  std::memcpy(block, from.rvBinary.data, size_t(from.rvBinary.length));
  to.rvBinary.data = static_cast<char*>(block);
  return true;
}

wchar_t* wideCopy(CKrAPI& api, const char* text, bool& ok)
{
  ok = true;
  if (!text)
    return nullptr;
  const CKrString s = CKrString::from_ansi_str(text);
  wchar_t* copy = api.zpt_strmallocW(s.getLength());
  if (!copy)
  {
    ok = false;
    return nullptr;
  }
  std::wmemcpy(copy, s.c_str(), size_t(s.getLength()) + 1);
  return copy;
}

char* charCopy(CKrAPI& api, const wchar_t* text, bool& ok)
{
  ok = true;
  if (!text)
    return nullptr;
  const std::string s = CKrString(text).ansi_str();
  char* copy = api.zpt_strmallocA(int(s.size()));
  if (!copy)
  {
    ok = false;
    return nullptr;
  }
  std::memcpy(copy, s.c_str(), s.size() + 1);
  return copy;
}
}

int CKrAPI::ConvertToW(const zpt_resbufA* item, zpt_resbufW* result)
{
  if (!item || !result)
    return kKrResultError;
  zpt_u_valW value;
  std::memset(&value, 0, sizeof(value));
  const ValueKind kind = kindOf(zpt_norm_dxfcode(item->type));
  bool ok = true;
  if (kind == ValueKind::String)
    value.rvString = wideCopy(*this, item->value.rvString, ok);
  else if (kind == ValueKind::Binary)
    ok = copyBinary(*this, item->value, value);
  else
    copyPlain(kind, item->value, value);
  if (!ok)
    return kKrResultNoMemory;
  result->type = item->type;
  result->value = value;
  return kKrResultNormal;
}

int CKrAPI::ConvertToA(const zpt_resbufW* item, zpt_resbufA* result)
{
  if (!item || !result)
    return kKrResultError;
  zpt_u_valA value;
  std::memset(&value, 0, sizeof(value));
  const ValueKind kind = kindOf(zpt_norm_dxfcode(item->type));
  bool ok = true;
  if (kind == ValueKind::String)
    value.rvString = charCopy(*this, item->value.rvString, ok);
  else if (kind == ValueKind::Binary)
    ok = copyBinary(*this, item->value, value);
  else
    copyPlain(kind, item->value, value);
  if (!ok)
    return kKrResultNoMemory;
  result->type = item->type;
  result->value = value;
  return kKrResultNormal;
}

int CKrAPI::ConvertToW(const zpt_resbufA* list, zpt_resbufW** result)
{
  if (!result)
    return kKrResultError;
  *result = nullptr;
  zpt_resbufW* head = nullptr;
  zpt_resbufW** tail = &head;
  for (const zpt_resbufA* item = list; item; item = item->next)
  {
    zpt_resbufW* element = zpt_newrbW(item->type);
    if (element)
    {
      element->next = nullptr;
      std::memset(&element->value, 0, sizeof(element->value));
      *tail = element;
      tail = &element->next;
    }
    if (!element || ConvertToW(item, element) != kKrResultNormal)
    {
      zpt_relrbW(head);
      return kKrResultNoMemory;
    }
  }
  *result = head;
  return kKrResultNormal;
}

int CKrAPI::ConvertToA(const zpt_resbufW* list, zpt_resbufA** result)
{
  if (!result)
    return kKrResultError;
  *result = nullptr;
  zpt_resbufA* head = nullptr;
  zpt_resbufA** tail = &head;
  for (const zpt_resbufW* item = list; item; item = item->next)
  {
    zpt_resbufA* element = zpt_newrbA(item->type);
    if (element)
    {
      element->next = nullptr;
      std::memset(&element->value, 0, sizeof(element->value));
      *tail = element;
      tail = &element->next;
    }
    if (!element || ConvertToA(item, element) != kKrResultNormal)
    {
      zpt_relrbA(head);
      return kKrResultNoMemory;
    }
  }
  *result = head;
  return kKrResultNormal;
}

int CKrAPI::GetObjectId(const zpt_name name, OdDbObjectId& id, const OdDbDatabase* database)
{
  id = OdDbObjectId();
  if (!name || name[0] != 0 || name[1] == 0 || !database)
    return kKrResultError;
  id = odDbObjectIdAtAddress(database, name[1]);
  return id.isNull() ? kKrResultError : kKrResultNormal;
}

int CKrAPI::GetADSName(zpt_name name, const OdDbObjectId& id)
{
  name[0] = 0;
  name[1] = reinterpret_cast<OdUInt64>(static_cast<OdDbStub*>(id));
  return id.isNull() ? kKrResultError : kKrResultNormal;
}

int CKrAPI::GetResBuf(const zpt_resbufW* list, int code, const zpt_resbufW*& item)
{
  for (item = list; item; item = item->next)
    if (item->type == code)
      return kKrResultNormal;
  return kKrResultError;
}

void CKrAPI::GetPoint3D(const zpt_point point, OdGePoint3d& result) { result.set(point[0], point[1], point[2]); }

void CKrAPI::GetPointZPT(const OdGePoint3d& point, zpt_point result)
{
  result[0] = point.x;
  result[1] = point.y;
  result[2] = point.z;
}
