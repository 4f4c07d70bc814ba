// LISP values of add-in LISP functions.
#include "omLispParameter_o.h"

#include "base/omWrapperLinks.h"
#include "values/omMathObjects.h"

#include <kernel/KrAPI.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>
#include <kit/DbHandle.h>

#include <cwchar>
#include <string>

namespace
{
// The node behind the element that starts at node: behind the matching list
// end for a list, else the next node.
const zpt_resbufW* behind(const zpt_resbufW* node, const zpt_resbufW** last)
{
  int depth = 0;
  const zpt_resbufW* current = node;
  for (; current != nullptr; current = current->next) {
    if (current->type == 5016)
      ++depth;
    else if (current->type == 5017)
      --depth;
    if (depth <= 0)
      break;
  }
  *last = current;
  return current != nullptr ? current->next : nullptr;
}

// A copy of the element that starts at node (a whole sub-list for a list).
zpt_resbufW* copyElement(CKrAPI* api, const zpt_resbufW* node)
{
  const zpt_resbufW* last = nullptr;
  behind(node, &last);
  if (last == nullptr)
    return nullptr;
  zpt_resbufW* cut = const_cast<zpt_resbufW*>(last);
  zpt_resbufW* rest = cut->next;
  cut->next = nullptr;
  zpt_resbufW* copy = nullptr;
  api->zpt_copyresbufW(node, &copy);
  cut->next = rest;
  return copy;
}
}

omLispParameter_o::omLispParameter_o(CKrAPI* api, zpt_resbufW* chain) : m_api(api), m_chain(chain) {}

omLispParameter_o::~omLispParameter_o()
{
  if (m_chain != nullptr && m_api != nullptr)
    m_api->zpt_relrbW(m_chain);
}

QList<omLispParameter_o*> omLispParameter_o::split(CKrAPI* api, const zpt_resbufW* chain, omObject* parent)
{
  QList<omLispParameter_o*> parameters;
  const zpt_resbufW* last = nullptr;
  for (const zpt_resbufW* node = chain; node != nullptr; node = behind(node, &last)) {
    omLispParameter_o* parameter = new omLispParameter_o(api, copyElement(api, node));
    parameter->setOmParent(parent);
    parameters.append(parameter);
  }
  return parameters;
}

int omLispParameter_o::code() const { return m_chain != nullptr ? m_chain->type : 0; }

int omLispParameter_o::IsSame(omLispParameter* other) { return other == this ? 1 : 0; }

int omLispParameter_o::get_Type(omLispParameterType_e* type)
{
  if (type == nullptr)
    return 0;
  int value = 0;
  switch (code()) {
  case 5003: case 5010: value = 1; break;
  case 5001: case 5004: case 5008: value = 2; break;
  case 5002: case 5009: value = 3; break;
  case 5019: value = 4; break;
  case 5014: value = 5; break;
  case 5021: value = 6; break;
  case 5005: value = 7; break;
  case 5006: value = 8; break;
  case 5016: value = 9; break;
  default: break;
  }
  *type = static_cast<omLispParameterType_e>(value);
  return 1;
}

int omLispParameter_o::GetInteger(long* value)
{
  if (value == nullptr || m_chain == nullptr)
    return 0;
  if (m_chain->type == 5003)
    *value = m_chain->value.rvShort;
  else if (m_chain->type == 5010)
    *value = static_cast<long>(m_chain->value.rvLong);
  else
    return 0;
  return 1;
}

// Angles and orientations are reals as get_Type reports them; a whole
// number reads as the real of the same value ((+ 1 2) gives 3.0).
int omLispParameter_o::GetDouble(double* value)
{
  const int type = code();
  if (value == nullptr)
    return 0;
  if (type == 5003 || type == 5010)
    *value = type == 5003 ? m_chain->value.rvShort : static_cast<double>(m_chain->value.rvLong);
  else if (type == 5001 || type == 5004 || type == 5008)
    *value = m_chain->value.rvReal;
  else
    return 0;
  return 1;
}

int omLispParameter_o::GetString(QString* value)
{
  if (value == nullptr || code() != 5005 || m_chain->value.rvString == nullptr)
    return 0;
  *value = QString::fromWCharArray(m_chain->value.rvString);
  return 1;
}

int omLispParameter_o::GetList(QList<omLispParameter*>* values)
{
  if (values == nullptr || code() != 5016)
    return 0;
  const zpt_resbufW* end = nullptr;
  behind(m_chain, &end);
  const zpt_resbufW* last = nullptr;
  for (const zpt_resbufW* node = m_chain->next; node != nullptr && node != end; node = behind(node, &last))
  {
    omLispParameter_o* element = new omLispParameter_o(m_api, copyElement(m_api, node));
    element->setOmParent(this);
    values->append(element);
  }
  return 1;
}

int omLispParameter_o::replace(zpt_resbufW* node)
{
  if (node == nullptr)
    return 0;
  if (m_chain != nullptr)
    m_api->zpt_relrbW(m_chain);
  m_chain = node;
  return 1;
}

int omLispParameter_o::SetToInteger(long value)
{
  zpt_resbufW* node = m_api != nullptr ? m_api->zpt_newrbW(5010) : nullptr;
  if (node != nullptr)
    node->value.rvLong = value;
  return replace(node);
}

int omLispParameter_o::SetToDouble(double value)
{
  zpt_resbufW* node = m_api != nullptr ? m_api->zpt_newrbW(5001) : nullptr;
  if (node != nullptr)
    node->value.rvReal = value;
  return replace(node);
}

int omLispParameter_o::SetToNil() { return replace(m_api != nullptr ? m_api->zpt_newrbW(5019) : nullptr); }

int omLispParameter_o::SetToVoid() { return replace(m_api != nullptr ? m_api->zpt_newrbW(5014) : nullptr); }

int omLispParameter_o::SetToTrue() { return replace(m_api != nullptr ? m_api->zpt_newrbW(5021) : nullptr); }

int omLispParameter_o::SetToString(const QString& value)
{
  zpt_resbufW* node = m_api != nullptr ? m_api->zpt_newrbW(5005) : nullptr;
  if (node == nullptr)
    return 0;
  const std::wstring text = value.toStdWString();
  wchar_t* buffer = m_api->zpt_strmallocW(static_cast<int>(text.size()));
  if (buffer == nullptr) {
    m_api->zpt_relrbW(node);
    return 0;
  }
  std::wcscpy(buffer, text.c_str());
  node->value.rvString = buffer;
  return replace(node);
}

int omLispParameter_o::GetPoint(omMathPoint** point)
{
  const int type = code();
  if (point == nullptr || (type != 5002 && type != 5009))
    return 0;
  const double* xyz = m_chain->value.rvPoint;
  *point = new omMathPoint_o(omWrapperLinks::application(), xyz[0], xyz[1], type == 5009 ? xyz[2] : 0.0);
  return 1;
}

int omLispParameter_o::GetHandle(QString* handle)
{
  CKrDatabase* database = m_api != nullptr ? m_api->GetKrDatabase() : nullptr;
  if (handle == nullptr || code() != 5006 || database == nullptr)
    return 0;
  OdDbObjectId id;
  if (CKrAPI::GetObjectId(m_chain->value.rvName, id, database) != kKrResultNormal || id.isNull())
    return 0;
  *handle = QString::number(static_cast<qulonglong>(static_cast<OdUInt64>(id.getHandle())), 16);
  return 1;
}

int omLispParameter_o::SetToPoint(omMathPoint* point)
{
  const OdGePoint3d* value = omMathPoint_o::valueOf(point);
  if (value == nullptr)
    return 0;
  zpt_resbufW* node = m_api != nullptr ? m_api->zpt_newrbW(5009) : nullptr;
  if (node != nullptr) {
    node->value.rvPoint[0] = value->x;
    node->value.rvPoint[1] = value->y;
    node->value.rvPoint[2] = value->z;
  }
  return replace(node);
}

int omLispParameter_o::SetToHandle(const QString& handle)
{
  CKrDatabase* database = m_api != nullptr ? m_api->GetKrDatabase() : nullptr;
  bool read = false;
  const qulonglong value = handle.toULongLong(&read, 16);
  if (database == nullptr || !read)
    return 0;
  const OdDbObjectId id = database->getOdDbObjectId(OdDbHandle(static_cast<OdUInt64>(value)), false);
  zpt_name name = {0, 0};
  if (id.isNull() || CKrAPI::GetADSName(name, id) != kKrResultNormal)
    return 0;
  zpt_resbufW* node = m_api->zpt_newrbW(5006);
  if (node != nullptr) {
    node->value.rvName[0] = name[0];
    node->value.rvName[1] = name[1];
  }
  return replace(node);
}

int omLispParameter_o::SetToList(const QList<omObject*>& elements)
{
  if (m_api == nullptr || elements.isEmpty())
    return 0;
  // Every entry is checked before anything is made: another kind of object
  // has no value to copy.
  for (omObject* element : elements)
    if (dynamic_cast<omLispParameter_o*>(element) == nullptr)
      return 0;
  zpt_resbufW* head = m_api->zpt_newrbW(5016);
  if (head == nullptr)
    return 0;
  zpt_resbufW* last = head;
  for (omObject* element : elements) {
    const zpt_resbufW* value = static_cast<omLispParameter_o*>(element)->chain();
    zpt_resbufW* copy = nullptr;
    if (value == nullptr || m_api->zpt_copyresbufW(value, &copy) != kKrResultNormal || copy == nullptr)
      continue;
    last->next = copy;
    while (last->next != nullptr)
      last = last->next;
  }
  zpt_resbufW* end = m_api->zpt_newrbW(5017);
  if (end == nullptr) {
    m_api->zpt_relrbW(head);
    return 0;
  }
  last->next = end;
  return replace(head);
}
