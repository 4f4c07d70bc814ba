// The kit's value chains and the interface's lists, both ways, and the three
// list edits that the entity and table functions use.
#include "zptcore/KrAPIImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSelectionSet.h>

#include <kit/DbHandle.h>
#include <kit/OdError.h>

#include <QTextCodec>

#include <cstring>

// Converts kit value chains to linked zpt_resbufW lists and back, and edits such lists in place.
// Going out, GetResBufZPTW walks the chain and lets the group code choose the Write function that
// makes each element. Coming in, GetResBufDDW reduces each code to a kind, and kitElementOf or
// pickSetOf builds the kit element. Either direction yields a complete result or kKrResultError,
// never a shortened list. Object ids are resolved against the database of GetKrDatabase, and
// selection sets travel by name through m_selectionSets.
int CKrAPIImpl::GetResBufZPTW(OdResBufPtr chain, zpt_resbufW** out, bool withExtendedData, bool withMarker)
{
  if (!out)
    return kKrResultError;
  resbuf_iW* list = nullptr;
  // The type of &list selects the resbuf_iW overload below. It leaves list null on failure, so the
  // caller's pointer is null whenever an error is returned.
  const int result = GetResBufZPTW(chain, &list, withExtendedData, withMarker);
  *out = list ? &list->rb : nullptr;
  return result;
}

int CKrAPIImpl::GetResBufZPTW(OdResBufPtr chain, resbuf_iW** out, bool withExtendedData, bool withMarker)
{
  if (chain.isNull() || !out)
    return kKrResultError;
  *out = nullptr;
  zpt_resbufW* head = nullptr;
  // Tail holds the address of the link to fill next: head at first, then the next field of the
  // last element. The first element therefore needs no case of its own.
  zpt_resbufW** tail = &head;
  bool lost = false;
  auto append = [&tail, &lost](zpt_resbufW* made) {
    if (!made)
    {
      lost = true; // a writer without memory: the list would be short
      return;
    }
    *tail = made;
    tail = &made->next;
  };
  CKrDatabase* database = GetKrDatabase();
  bool markerWritten = false;
  try
  {
    for (OdResBufPtr item = chain; !item.isNull(); item = item->next())
    {
      const int code = item->restype();
      if (code >= 1001 && code <= 1999)
      {
        // Leaves the whole loop, so everything from the first extended-data element onwards is
        // left out.
        if (!withExtendedData)
          break;
        // The marker goes in once, ahead of the first extended-data element: 0, 8, 1001, 1070
        // becomes 0, 8, -3, 1001, 1070.
        if (withMarker && !markerWritten)
        {
          markerWritten = true;
          zpt_resbufW* marker = nullptr;
          WriteIntW(-3, 0, &marker);
          append(marker);
        }
      }
      if (code == -3 && !withExtendedData)
        break;
      zpt_resbufW* made = nullptr;
      if (code == OdResBuf::kRtPickSet)
      {
        append(pickSetElement(item));
        continue;
      }
      // The group code alone decides which getter is called on the item and which field of the new
      // element is filled.
      switch (OdDxfCode::_getType(code))
      {
      case OdDxfCode::Name:
      case OdDxfCode::String:
      case OdDxfCode::LayerName: WriteStringW(code, item->getString().c_str(), &made); break;
      case OdDxfCode::Bool: WriteIntW(code, item->getBool() ? 1 : 0, &made); break;
      case OdDxfCode::Integer8: WriteIntW(code, static_cast<short>(item->getInt8()), &made); break;
      case OdDxfCode::Integer16: WriteIntW(code, item->getInt16(), &made); break;
      case OdDxfCode::Integer32: WriteLongW(code, item->getInt32(), &made); break;
      case OdDxfCode::Double:
      case OdDxfCode::Angle: WriteDoubleW(code, item->getDouble(), &made); break;
      case OdDxfCode::Point:
      {
        const OdGePoint3d& p = item->getPoint3d();
        const zpt_point point = {p.x, p.y, p.z};
        WritePointW(code, point, &made);
        break;
      }
      case OdDxfCode::BinaryChunk:
      {
        const OdBinaryData& data = item->getBinaryChunk();
        WriteChunkW(code, data.getPtr(), static_cast<short>(data.size()), &made);
        break;
      }
      // The list has no handle kind, so a handle travels as its text.
      case OdDxfCode::Handle: WriteStringW(code, OdDbHandle(item->getHandle()).ascii().c_str(), &made); break;
      case OdDxfCode::ObjectId:
      case OdDxfCode::SoftPointerId:
      case OdDxfCode::HardPointerId:
      case OdDxfCode::SoftOwnershipId:
      case OdDxfCode::HardOwnershipId:
      {
        zpt_name name;
        zptNameOf(OdDbObjectId(item->getObjectId(database)), name);
        WriteEnameW(code, name, &made);
        break;
      }
      // A code of any other type keeps its place in the list as an element without a value.
      default: WriteRestype(code, &made); break;
      }
      append(made);
    }
  }
  catch (const OdError&)
  {
    // A kit error joins the path of a failed allocation, so that the elements made so far are
    // released below.
    lost = true;
  }
  if (lost)
  {
    // a list that lost elements is no answer: it goes whole
    zpt_relrbW(head);
    return kKrResultError;
  }
  *out = zptInternal(head);
  return kKrResultNormal;
}

namespace
{
bool isObjectIdType(OdDxfCode::Type t) { return OdDxfCode::isObjectIdType(t); }

// The kit's element of an interface element of the given kind; null when the
// kit cannot hold a value of that kind under its code.
OdResBufPtr kitElementOf(int code, int kind, const zpt_u_valW& value, const OdDbDatabase* database)
{
  // Two views must agree: t is the type the kit holds under the code, kind is the union field the
  // interface filled. A mismatch leaves made null, which the caller turns into an error.
  const OdDxfCode::Type t = OdDxfCode::_getType(code);
  OdResBufPtr made;
  switch (kind)
  {
  case 5000:
  case 5014:
  case 5016:
  case 5017:
  case 5018:
  case 5019:
  case 5021:
  // These kinds carry no value, so the union is not read.
  case -3: return OdResBuf::newRb(code);
  case 5001:
  case 5004:
  case 5008:
    if (OdDxfCode::isRealType(t))
    {
      made = OdResBuf::newRb(code);
      made->setDouble(value.rvReal);
    }
    break;
  case 5002:
    if (t == OdDxfCode::Point)
    {
      made = OdResBuf::newRb(code);
      made->setPoint2d(OdGePoint2d(value.rvPoint[0], value.rvPoint[1]));
    }
    break;
  case 5009:
    if (t == OdDxfCode::Point)
    {
      made = OdResBuf::newRb(code);
      made->setPoint3d(OdGePoint3d(value.rvPoint[0], value.rvPoint[1], value.rvPoint[2]));
    }
    break;
  case 5003:
    if (t == OdDxfCode::Bool || t == OdDxfCode::Integer8 || t == OdDxfCode::Integer16 ||
        t == OdDxfCode::Integer32)
    {
      made = OdResBuf::newRb(code);
      // One short serves four kit types. For Integer8 only the low byte is kept: 300 (0x12C)
      // becomes 44 (0x2C), while -1 stays -1.
      if (t == OdDxfCode::Bool)
        made->setBool(value.rvShort != 0);
      else if (t == OdDxfCode::Integer8)
        made->setInt8(static_cast<OdInt8>(value.rvShort & 0xFF));
      else if (t == OdDxfCode::Integer16)
        made->setInt16(value.rvShort);
      else
        made->setInt32(value.rvShort);
    }
    break;
  case 5005:
    if (OdDxfCode::isTextType(t))
    {
      made = OdResBuf::newRb(code);
      made->setString(OdString(value.rvString ? value.rvString : L""));
    }
    break;
  case 5006:
    if (isObjectIdType(t) || code == 5006)
    {
      // a name is outside input: only a null name or one of this drawing's objects
      OdDbObjectId id;
      const bool none = value.rvName[0] == 0 && value.rvName[1] == 0;
      // Leaving the switch here returns a null element and fails the whole conversion; a null name
      // instead goes on and stores a null id.
      if (!none && CKrAPI::GetObjectId(value.rvName, id, database) != kKrResultNormal)
        break;
      made = OdResBuf::newRb(code);
      made->setObjectId(id);
    }
    break;
  case 5010:
    if (t == OdDxfCode::Integer32)
    {
      made = OdResBuf::newRb(code);
      made->setInt64(value.rvLong);
    }
    break;
  case 5022:
    if (t == OdDxfCode::BinaryChunk || code == 5022)
    {
      OdBinaryData bytes;
      // A null data pointer counts as length 0, giving an empty chunk whatever length says.
      const short n = value.rvBinary.data ? value.rvBinary.length : 0;
      for (short i = 0; i < n; ++i)
        bytes.append(static_cast<OdUInt8>(value.rvBinary.data[i]));
      made = OdResBuf::newRb(1004);
      made->setBinaryChunk(bytes);
    }
    break;
  default: break;
  }
  return made;
}
} // namespace

zpt_resbufW* CKrAPIImpl::pickSetElement(const OdResBufPtr& item)
{
  // A set travels as its name; a set of another kind has none.
  zpt_name name = {0, 0};
  // The cast gives null for a set of another class; the element is still written, so the list
  // keeps its position.
  CKrAPI::GetSSName(dynamic_cast<CKrSelectionSet*>(item->getPickSet().get()), name);
  zpt_resbufW* made = nullptr;
  WriteEnameW(OdResBuf::kRtPickSet, name, &made);
  return made;
}

OdResBufPtr CKrAPIImpl::pickSetOf(const zpt_name name)
{
  // Only a set this object handed out travels.
  CKrSelectionSet* set = m_selectionSets.GetSS(name);
  // The chain stores the set as a kit object, so a set that offers none is refused like an unknown
  // name.
  OdRxObject* object = set ? set->AsRxObject() : nullptr;
  if (!object)
    return OdResBufPtr();
  OdResBufPtr made = OdResBuf::newRb(OdResBuf::kRtPickSet);
  made->setPickSet(object);
  return made;
}

int CKrAPIImpl::GetResBufDDW(const zpt_resbufW* list, OdResBufPtr& out, int count)
{
  OdResBufPtr head;
  OdResBufPtr tail;
  int converted = 0;
  try
  {
    for (const zpt_resbufW* item = list; item; item = item->next)
    {
      const int code = item->type;
      // Elements of code 999 are dropped and do not count: 999, 0, 8, 62 with a count of 2 gives
      // 0, 8.
      if (code == 999)
        continue;
      // A count of 0 or less means the whole list. The test comes before the conversion, so a bad
      // element beyond the limit causes no error.
      if (count > 0 && converted >= count)
        break;
      OdResBufPtr made = zpt_norm_dxfcode(code) == 5007 ? pickSetOf(item->value.rvName)
                                                        : kitElementOf(code, zpt_norm_dxfcode(code), item->value,
                                                                       GetKrDatabase());
      // A value of a kind the kit cannot hold under its code, a name that is
      // not of this drawing, or a selection set that this object does not
      // know, ends the conversion.
      if (made.isNull())
        return kKrResultError;
      if (head.isNull())
        head = made;
      else
        tail->setNext(made.get());
      tail = made;
      ++converted;
    }
  }
  catch (const OdError&)
  {
    return kKrResultError;
  }
  // Assigned only on success, so a failure leaves the caller's chain as it was. An empty list
  // succeeds with a null chain.
  out = head;
  return kKrResultNormal;
}

int CKrAPIImpl::AddResBuf(zpt_resbufW* item, int type, const zpt_u_valW& value)
{
  if (!item)
    return kKrResultError;
  // Until this succeeds nothing has changed hands: on failure a string in value still belongs to
  // the caller.
  zpt_resbufW* added = zpt_newrbW(type);
  if (!added)
    return kKrResultError;
  // A string pointer in the value is taken over, not copied.
  added->value = value;
  // The new element goes directly behind item, not at the end: adding 62 behind 0 in 0, 8 gives 0,
  // 62, 8. It must take over the rest of the list before item->next is overwritten, or that rest
  // would be lost.
  added->next = item->next;
  item->next = added;
  return kKrResultNormal;
}

int CKrAPIImpl::ReplaceDXFName(zpt_resbufW* list, const zpt_name name)
{
  zpt_resbufW* item = list;
  // Only the first group 0 is turned into the -1 element; later ones stay.
  while (item && item->type != 0)
    item = item->next;
  if (!item)
    return kKrResultError;
  // The string must go before the name is written, because both share the union and the name would
  // overwrite the pointer.
  zpt_strfreeW(item->value.rvString);
  item->type = -1;
  item->value.rvName[0] = name ? name[0] : 0;
  item->value.rvName[1] = name ? name[1] : 0;
  return kKrResultNormal;
}

int CKrAPIImpl::RemoveResBuf(zpt_resbufW*& list, int code)
{
  // Link is the address of the pointer that leads to the current element, so removing the first
  // one updates the caller's list without a special case.
  zpt_resbufW** link = &list;
  while (*link && (*link)->type != code)
    link = &(*link)->next;
  zpt_resbufW* found = *link;
  if (!found)
    return kKrResultError;
  *link = found->next;
  // zpt_relrbW releases a whole list, so the element is cut off first; otherwise the elements kept
  // in the caller's list would go with it.
  found->next = nullptr;
  zpt_relrbW(found);
  return kKrResultNormal;
}

CKrView* CKrAPIImpl::GetActiveKrView()
{
  CKrDocument* document = GetKrDocument();
  return document ? document->GetActiveKrView() : nullptr;
}

bool CKrAPIImpl::setERRNO(int value)
{
  CKrDatabase* database = GetKrDatabase();
  return database && database->setERRNO(static_cast<short>(value));
}

CKrString Conv(const char* text)
{
  if (!text)
    return CKrString();
  QTextCodec* codec = QTextCodec::codecForLocale();
  // Without a locale codec, Qt's own local 8-bit conversion takes over.
  return CKrString(codec ? codec->toUnicode(text) : QString::fromLocal8Bit(text));
}

CKrAPI* KRAPIIMPL() { return KRAPI(); }

// An entity name of an object of the bound drawing; a name of nothing, or of
// another drawing's object, gives kKrResultError and a null id without opening anything.
int CKrAPIImpl::ObjectIdOfName(const zpt_name name, OdDbObjectId& id)
{
  // The same check that kitElementOf applies to names inside lists, so both routes accept the same
  // names.
  return CKrAPI::GetObjectId(name, id, GetKrDatabase());
}
