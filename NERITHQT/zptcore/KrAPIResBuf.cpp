// The interface's lists and memory: the element allocator with its list
// header, release, the group-code normalisation, the list builder, copies,
// strings and blocks, and the single-element writers.
#include "zptcore/KrAPIImpl.h"

#include <string>

#include <kernel/KrDatabase.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrResultCodes.h>

#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <cstring>
#include <cwchar>
#include <type_traits>

namespace
{
// The character type of an element's string member, so one template serves the char and the wide
// lists.
template <class Rb>
using CharOf = std::remove_pointer_t<decltype(std::declval<Rb>().value.rvString)>;

// Counts the characters before the terminator. The text must not be null; callers test for that
// first.
template <class Char>
size_t textLength(const Char* text)
{
  size_t n = 0;
  while (text[n])
    ++n;
  return n;
}

// The value kind of the group codes from 0 to 999 and of the negative ones; 0 for none.
int rowKind(int code)
{
  // The ranges do not overlap, so at most one row matches: 62 lies in 60 to 79 and gives 5003.
  // Codes in the gaps, such as 85 or -3, match no row and give 0, which zpt_norm_dxfcode turns
  // back into the code itself.
  static const struct
  {
    int first, last, kind;
  } rows[] = {
      {0, 9, 5005},     {10, 19, 5009},   {20, 49, 5001},   {50, 59, 5004},   {60, 79, 5003},
      {90, 99, 5010},   {100, 109, 5005}, {110, 139, 5009}, {140, 159, 5001}, {160, 179, 5003},
      {210, 239, 5009}, {270, 299, 5003}, {300, 309, 5005}, {310, 319, 5022}, {320, 369, 5006},
      {370, 389, 5003}, {390, 399, 5006}, {400, 409, 5003}, {410, 419, 5005}, {420, 427, 5010},
      {430, 437, 5005}, {440, 447, 5010}, {450, 459, 5010}, {460, 469, 5001}, {470, 479, 5005},
      {900, 909, 5005}, {910, 919, 5009}, {920, 949, 5001}, {960, 979, 5003}, {999, 999, 5005},
      {-2, -1, 5006},   {-5, -4, 5005},   {-10, -10, 5005},
  };
  for (const auto& row : rows)
    if (code >= row.first && code <= row.last)
      return row.kind;
  return 0;
}

// Both kinds own a separately allocated text in rvString, which freeItems must free and copyList
// must duplicate.
bool isStringKind(int kind) { return kind == 5005 || kind == 5023; }
} // namespace

// ---------------------------------------------------------------------------
// Blocks and strings

void* CKrAPIImpl::AllocateBlock(size_t size)
{
  // An OdError from the allocator becomes a null result here, so callers only have to test the
  // pointer.
  try
  {
    return odrxAlloc(size);
  }
  catch (const OdError&)
  {
    return nullptr;
  }
}

void CKrAPIImpl::FreeBlock(void* block)
{
  if (block)
    odrxFree(block);
}

void* CKrAPIImpl::zpt_malloc(unsigned int size)
{
  ResetZPCERRNO();
  // A size of zero gives null without asking the allocator.
  return size ? AllocateBlock(size) : nullptr;
}

void CKrAPIImpl::zpt_free(void* block)
{
  ResetZPCERRNO();
  FreeBlock(block);
}

char* CKrAPIImpl::zpt_strmallocA(int count)
{
  ResetZPCERRNO();
  // Tested before the conversion to size_t, where a count of -1 plus the terminator would wrap
  // round to 0.
  if (count < 0)
    return nullptr;
  // One character more than asked for, for the terminator. Just the first character is set, which
  // makes an empty text; the rest is left as allocated.
  auto* text = static_cast<char*>(AllocateBlock(size_t(count) + 1));
  if (text)
    text[0] = 0;
  return text;
}

wchar_t* CKrAPIImpl::zpt_strmallocW(int count)
{
  ResetZPCERRNO();
  if (count < 0)
    return nullptr;
  auto* text = static_cast<wchar_t*>(AllocateBlock((size_t(count) + 1) * sizeof(wchar_t)));
  if (text)
    text[0] = 0;
  return text;
}

void CKrAPIImpl::zpt_strfreeA(char* text)
{
  ResetZPCERRNO();
  FreeBlock(text);
}

void CKrAPIImpl::zpt_strfreeW(wchar_t* text)
{
  ResetZPCERRNO();
  FreeBlock(text);
}

char* CKrAPIImpl::create_char_arrayA(int count) { return zpt_strmallocA(count); }
wchar_t* CKrAPIImpl::create_char_arrayW(int count) { return zpt_strmallocW(count); }

char* CKrAPIImpl::string_duplicateA(const char* text)
{
  if (!text)
    return nullptr;
  // The copied length includes the terminator, so n + 1 characters are both allocated and copied.
  const size_t n = textLength(text);
  char* copy = static_cast<char*>(AllocateBlock(n + 1));
  if (copy)
    std::memcpy(copy, text, n + 1);
  return copy;
}

wchar_t* CKrAPIImpl::string_duplicateW(const wchar_t* text)
{
  if (!text)
    return nullptr;
  const size_t n = textLength(text);
  auto* copy = static_cast<wchar_t*>(AllocateBlock((n + 1) * sizeof(wchar_t)));
  if (copy)
    std::wmemcpy(copy, text, n + 1);
  return copy;
}

int CKrAPIImpl::string_duplicateA(const char* text, char** copy)
{
  if (!copy)
    return kKrResultError;
  *copy = text ? string_duplicateA(text) : nullptr;
  // A null text is a success with a null copy; the error is kept for a text whose copy could not
  // be allocated.
  return text && !*copy ? kKrResultError : kKrResultNormal;
}

int CKrAPIImpl::string_duplicateW(const wchar_t* text, wchar_t** copy)
{
  if (!copy)
    return kKrResultError;
  *copy = text ? string_duplicateW(text) : nullptr;
  return text && !*copy ? kKrResultError : kKrResultNormal;
}

// ---------------------------------------------------------------------------
// Elements

int CKrAPIImpl::zpt_norm_dxfcode(int code)
{
  // Reduces a group code to the kind that decides how a value is stored, copied and freed. A kind
  // such as 5005 comes back unchanged, so callers may pass either a group code or a kind.
  ResetZPCERRNO();
  // 1004 and 1071 must be taken out before the remainder is used below: 4 would give the string
  // kind 5005 and 71 the short kind 5003.
  if (code == 1004)
    return 5022;
  if (code == 1071)
    return 5010;
  if (code >= 1000 && code <= 2000)
  {
    // Extended codes follow the row of their last three digits: 1040 becomes 40 and gives 5001,
    // 1010 becomes 10 and gives 5009.
    const int kind = rowKind(code % 1000);
    return kind ? kind : code;
  }
  if (code < -10 || code > 999)
    return code;
  const int kind = rowKind(code);
  return kind ? kind : code;
}

double CKrAPIImpl::currentElevation()
{
  // The object's own drawing; without one the active document's.
  CKrDatabase* database = GetKrDatabase();
  // Declared at this level so that the smart pointer outlives the read through the raw pointer
  // below.
  OdSmartPtr<CKrDatabase> active;
  if (!database)
  {
    CKrDocument* document = ACTIVE_DOCUMENT();
    active = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
    database = active.get();
  }
  return database ? database->getELEVATION() : 0.0;
}

// Appends an element and stores a copy of the value in it. The result is 0 only when both steps
// succeed. When the value fails, null is returned but the element is already linked into the list,
// so the caller still has to release the list.
template <class Item, class Rb>
Rb* CKrAPIImpl::addItem(Rb** list, int type, const void* value, int length, int* result)
{
  *result = -1;
  if (!list)
    return nullptr;
  Item* item = linkItem<Item>(list);
  if (!item)
    return nullptr;
  // Set before the value is stored, because a failed store leaves the element in the list and
  // freeItems reads its type.
  item->rb.type = static_cast<short>(type);
  if (!storeValue<Item>(item, type, value, length))
    return nullptr;
  *result = 0;
  return &item->rb;
}

// Appends a zeroed element and starts a new list with its own header when *list is null. A list
// that is not empty must begin with an element of this allocator, since the cast reaches the
// header behind the public part.
template <class Item, class Rb>
Item* CKrAPIImpl::linkItem(Rb** list)
{
  ZPTListHeader<Item>* header = nullptr;
  Item* tail = nullptr;
  if (*list)
  {
    header = reinterpret_cast<Item*>(*list)->header;
    // Elements linked by the caller may stand behind the header's last one.
    tail = header->last ? header->last : reinterpret_cast<Item*>(*list);
    // Walks to the real end, so that elements linked by next alone are not cut off by the new one.
    while (tail->rb.next)
      tail = reinterpret_cast<Item*>(tail->rb.next);
  }
  else
  {
    header = static_cast<ZPTListHeader<Item>*>(AllocateBlock(sizeof(ZPTListHeader<Item>)));
    if (!header)
      return nullptr;
    header->count = 0;
    header->first = nullptr;
    header->last = nullptr;
  }
  auto* item = static_cast<Item*>(AllocateBlock(sizeof(Item)));
  if (!item)
  {
    // A count of zero means the header was made just above. An older header still belongs to the
    // elements of the list and must stay.
    if (header->count == 0)
      FreeBlock(header);
    return nullptr;
  }
  // Gives a null next pointer and an empty value; storeValue relies on this when it is given no
  // value.
  std::memset(static_cast<void*>(item), 0, sizeof(Item));
  // Each element counts once in its header, and freeItems frees the header when the count returns
  // to zero.
  ++header->count;
  item->header = header;
  if (tail)
    tail->rb.next = &item->rb;
  if (!header->first)
    header->first = item;
  header->last = item;
  // Linked before its value is stored: a failed value leaves a list that a release frees whole.
  if (!*list)
    *list = &item->rb;
  return item;
}

// Copies the value in the layout of its kind, so the pointer must lead to data of exactly that
// type. A null value mostly leaves the zeros from linkItem. False means that memory for a text or
// a binary block was not available.
template <class Item>
bool CKrAPIImpl::storeValue(Item* item, int type, const void* value, int length)
{
  typedef CharOf<decltype(item->rb)> Char;
  auto bytes = reinterpret_cast<char*>(&item->rb.value);
  const int kind = zpt_norm_dxfcode(type);
  switch (kind)
  {
  case 5005:
  case 5023:
    if (value)
    {
      const auto* text = static_cast<const Char*>(value);
      const size_t n = textLength(text);
      auto* copy = static_cast<Char*>(AllocateBlock((n + 1) * sizeof(Char)));
      if (!copy)
        return false;
      std::memcpy(copy, text, (n + 1) * sizeof(Char));
      item->rb.value.rvString = copy;
    }
    break;
  case 5001:
  case 5004:
    if (value)
      std::memcpy(bytes, value, sizeof(double));
    break;
  case 5003:
    if (value)
      std::memcpy(bytes, value, sizeof(short));
    break;
  // A name is a pair of 64-bit numbers, so 16 bytes are read.
  case 5006:
  case 5007:
    if (value)
      std::memcpy(bytes, value, 2 * sizeof(OdUInt64));
    break;
  case 5002:
  case 5008:
  case 5009:
    // A 2-D point gives x and y only; its z is the drawing's elevation.
    if (value)
      std::memcpy(bytes, value, (kind == 5002 ? 2 : 3) * sizeof(double));
    // This runs without a value too: x and y then stay 0 while z still receives the elevation.
    if (kind == 5002)
    {
      // The char form knows only its own drawing.
      CKrDatabase* own = GetKrDatabase();
      const double z = !std::is_same<Item, resbuf_iA>::value ? currentElevation() : own ? own->getELEVATION() : 0.0;
      std::memcpy(bytes + 2 * sizeof(double), &z, sizeof(double));
    }
    break;
  case 5010:
    if (value)
    {
      // Eight bytes are read although 32 bits are kept, so callers must pass the address of an
      // OdInt64 even for a smaller number.
      OdInt64 wide = 0;
      std::memcpy(&wide, value, sizeof(wide));
      item->rb.value.rvLong = static_cast<OdInt32>(wide);
    }
    break;
  case 5022:
  {
    const short n = static_cast<short>(length);
    item->rb.value.rvBinary.length = n;
    // A length of zero or less allocates nothing and leaves the data pointer null.
    if (n > 0)
    {
      // The extra byte takes a closing zero that is not part of the stored length.
      auto* data = static_cast<char*>(AllocateBlock(size_t(n) + 1));
      if (!data)
      {
        // Without data the length must not promise any, because the element stays in the list.
        item->rb.value.rvBinary.length = 0;
        return false;
      }
      if (value)
        std::memcpy(data, value, size_t(n));
      else
        std::memset(data, 0, size_t(n));
      data[n] = 0;
      item->rb.value.rvBinary.data = data;
    }
    break;
  }
  // A value given for a code of no known kind is copied at the full size of the value union, so
  // that many bytes must be readable.
  default:
    // Kinds without a value; codes of no kind take a whole value as given.
    if (value && kind == type && !(kind >= 5014 && kind <= 5021) && kind != -3)
      std::memcpy(bytes, value, sizeof(item->rb.value));
    break;
  }
  return true;
}

// Releases the elements from first to the end, with the texts and binary blocks they own. Wide
// elements marked keep are passed over and survive. A null list does nothing.
template <class Item, class Rb>
void CKrAPIImpl::freeItems(Rb* first)
{
  for (Rb* rb = first; rb;)
  {
    Item* item = reinterpret_cast<Item*>(rb);
    // Read now, because the element is gone by the time the loop moves on.
    Rb* next = rb->next;
    if constexpr (std::is_same<Item, resbuf_iW>::value)
    {
      // In a list of kept K1, unkept G and kept K2, K1 gets a null next pointer, G is freed and K2
      // remains as a list of its own.
      if (item->keep)
      {
        // A kept element ends its own list before the first element that goes.
        if (next && !reinterpret_cast<Item*>(next)->keep)
          rb->next = nullptr;
        rb = next;
        continue;
      }
    }
    // The header is shared by the elements added to one list, so it goes with the last of them and
    // survives a release of only a part.
    if (ZPTListHeader<Item>* header = item->header)
    {
      // Cleared so that a later append does not follow a pointer to a freed element; linkItem then
      // starts from the list's first element.
      if (header->first == item)
        header->first = nullptr;
      if (header->last == item)
        header->last = nullptr;
      if (--header->count == 0)
        FreeBlock(header);
    }
    // The type as it stands now decides which pointer is freed, so a type changed after storing
    // must still normalise to the kind of the stored value.
    const int kind = zpt_norm_dxfcode(rb->type);
    if (isStringKind(kind))
      FreeBlock(rb->value.rvString);
    else if (kind == 5022)
      FreeBlock(rb->value.rvBinary.data);
    FreeBlock(item);
    rb = next;
  }
}

int CKrAPIImpl::zpti_resbuf_addW(zpt_resbufW** list, int type, const void* value, int length)
{
  ResetZPCERRNO();
  int result = -1;
  // When the value cannot be stored, -1 is returned and the new element remains in *list for the
  // caller to release.
  addItem<resbuf_iW>(list, type, value, length, &result);
  return result;
}

int CKrAPIImpl::zpti_resbuf_addA(zpt_resbufA** list, int type, const void* value, int length)
{
  ResetZPCERRNO();
  int result = -1;
  addItem<resbuf_iA>(list, type, value, length, &result);
  return result;
}

int CKrAPIImpl::zpti_resbuf_freeW(zpt_resbufW* first)
{
  ResetZPCERRNO();
  freeItems<resbuf_iW>(first);
  return 0;
}

int CKrAPIImpl::zpti_resbuf_freeA(zpt_resbufA* first)
{
  ResetZPCERRNO();
  freeItems<resbuf_iA>(first);
  return 0;
}

template <class Item, class Rb>
Rb* CKrAPIImpl::newItem(int type)
{
  Rb* rb = nullptr;
  int result = -1;
  // Made as a short without a value and given its real type afterwards. A string element thus
  // starts with a null text, and a 5002 element does not fetch the elevation.
  addItem<Item>(&rb, 5003, nullptr, 0, &result);
  if (result != 0)
  {
    freeItems<Item>(rb);
    return nullptr;
  }
  rb->type = static_cast<short>(type);
  return rb;
}

zpt_resbufW* CKrAPIImpl::zpt_newrbW(int type)
{
  ResetZPCERRNO();
  return newItem<resbuf_iW, zpt_resbufW>(type);
}

zpt_resbufA* CKrAPIImpl::zpt_newrbA(int type)
{
  ResetZPCERRNO();
  return newItem<resbuf_iA, zpt_resbufA>(type);
}

int CKrAPIImpl::zpt_relrbW(zpt_resbufW* list)
{
  ResetZPCERRNO();
  freeItems<resbuf_iW>(list);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_relrbA(zpt_resbufA* list)
{
  ResetZPCERRNO();
  freeItems<resbuf_iA>(list);
  return kKrResultNormal;
}

// ---------------------------------------------------------------------------
// The list builder

template <class Item, class Rb>
Rb* CKrAPIImpl::buildList(int firstCode, va_list args)
{
  typedef CharOf<Rb> Char;
  ResetZPCERRNO();
  // A first code of 0 is an empty list and gives null, the same result as a failure.
  if (firstCode == 0 || NoArgumentList(args))
    return nullptr;
  // Declared outside the try block so that the handler can release what was built so far.
  Rb* list = nullptr;
  try
  {
    // The arguments are codes each followed by their values, and the caller must close them with
    // an int 0. Every case has to take exactly the arguments of its kind, or the next code is read
    // from the wrong place.
    for (int code = firstCode; code != 0; code = va_arg(args, int))
    {
      const int kind = zpt_norm_dxfcode(code);
      // 5000 ends the list as 0 does; the elements before it are kept.
      if (kind == 5000)
        break;
      Rb* added = nullptr;
      int result = -1;
      switch (kind)
      {
      case 5001:
      case 5004:
      {
        const double value = va_arg(args, double);
        added = addItem<Item>(&list, kind, &value, 0, &result);
        break;
      }
      case 5002:
      case 5008:
      case 5009:
      {
        const double* point = va_arg(args, const double*);
        added = addItem<Item>(&list, kind, point, 0, &result);
        break;
      }
      case 5003:
      {
        // A short passed through variable arguments arrives as an int and must be read as one.
        const short value = static_cast<short>(va_arg(args, int));
        added = addItem<Item>(&list, kind, &value, 0, &result);
        break;
      }
      case 5005:
      case 5020:
      {
        // 5020 also takes a text, which is stored under code 0.
        const Char* text = va_arg(args, const Char*);
        added = addItem<Item>(&list, kind == 5020 ? 0 : kind, text, 0, &result);
        break;
      }
      case 5006:
      case 5007:
      {
        const OdUInt64* name = va_arg(args, const OdUInt64*);
        // A null name is stored as a pair of zeros.
        const OdUInt64 none[2] = {0, 0};
        added = addItem<Item>(&list, kind, name ? name : none, 0, &result);
        break;
      }
      case 5010:
      {
        // Read as a long, the type the caller must pass, and widened because storeValue reads
        // eight bytes for this kind.
        const OdInt64 value = va_arg(args, long);
        added = addItem<Item>(&list, kind, &value, 0, &result);
        break;
      }
      // These kinds take no argument, so the next one read is already the next code.
      case 5014:
      case 5016:
      case 5017:
      case 5018:
      case 5019:
      case 5021:
      case -3:
        added = addItem<Item>(&list, kind, nullptr, 0, &result);
        break;
      case 5022:
      {
        // Binary data takes two arguments, the length first and then the pointer.
        const int length = static_cast<short>(va_arg(args, int));
        const void* data = va_arg(args, const void*);
        added = addItem<Item>(&list, kind, data, length, &result);
        break;
      }
      default:
        // An unknown kind: nothing of the list stays, and the drawing learns why.
        freeItems<Item>(list);
        setERRNO(13);
        return nullptr;
      }
      // The failed element may already be linked, and releasing the list covers it.
      if (result != 0)
      {
        freeItems<Item>(list);
        return nullptr;
      }
      // Elements are stored under their kind and get the caller's code back here. With 10, a
      // point, 62, 3 and 0, the values are stored as 5009 and 5003, and the types end as 10 and
      // 62.
      added->type = static_cast<short>(kind == 5020 ? 0 : code);
    }
  }
  catch (const OdError&)
  {
    freeItems<Item>(list);
    return nullptr;
  }
  return list;
}

zpt_resbufW* CKrAPIImpl::zpt_buildlistW(int firstCode, ...)
{
  va_list args;
  va_start(args, firstCode);
  zpt_resbufW* list = zpt_buildlistW(firstCode, args);
  va_end(args);
  return list;
}

zpt_resbufW* CKrAPIImpl::zpt_buildlistW(int firstCode, va_list args)
{
  return buildList<resbuf_iW, zpt_resbufW>(firstCode, args);
}

zpt_resbufA* CKrAPIImpl::zpt_buildlistA(int firstCode, ...)
{
  va_list args;
  va_start(args, firstCode);
  zpt_resbufA* list = zpt_buildlistA(firstCode, args);
  va_end(args);
  return list;
}

zpt_resbufA* CKrAPIImpl::zpt_buildlistA(int firstCode, va_list args)
{
  return buildList<resbuf_iA, zpt_resbufA>(firstCode, args);
}

// ---------------------------------------------------------------------------
// Copies

template <class Item, class Rb>
int CKrAPIImpl::copyList(const Rb* source, Rb** copy)
{
  typedef CharOf<Rb> Char;
  ResetZPCERRNO();
  // A null source is an error too, not an empty copy; *copy is null after every failure that gets
  // past this test.
  if (!copy)
    return kKrResultError;
  *copy = nullptr;
  if (!source)
    return kKrResultError;
  Rb* head = nullptr;
  Rb** tail = &head;
  for (const Rb* from = source; from; from = from->next)
  {
    Rb* to = newItem<Item, Rb>(from->type);
    if (!to)
    {
      freeItems<Item>(head);
      return kKrResultNoMemory;
    }
    *tail = to;
    // Each copy comes from newItem with a header of its own that counts 1. The copies are joined
    // by next alone, so a release frees one header with each element.
    tail = &to->next;
    // Texts and binary blocks get memory of their own, so both lists can be released
    // independently. Other values are copied whole.
    const int kind = zpt_norm_dxfcode(from->type);
    if (isStringKind(kind))
    {
      const Char* text = from->value.rvString;
      if (text)
      {
        const size_t n = textLength(text);
        auto* dup = static_cast<Char*>(AllocateBlock((n + 1) * sizeof(Char)));
        if (!dup)
        {
          // The unfinished element is already linked to head, so this frees it as well.
          freeItems<Item>(head);
          return kKrResultNoMemory;
        }
        std::memcpy(dup, text, (n + 1) * sizeof(Char));
        to->value.rvString = dup;
      }
    }
    else if (kind == 5022)
    {
      // A length without data counts as 0, and a negative length is stored as 0 below.
      const short n = from->value.rvBinary.data ? from->value.rvBinary.length : 0;
      if (n > 0)
      {
        auto* data = static_cast<char*>(AllocateBlock(size_t(n) + 1));
        if (!data)
        {
          freeItems<Item>(head);
          return kKrResultNoMemory;
        }
        std::memcpy(data, from->value.rvBinary.data, size_t(n));
        data[n] = 0;
        to->value.rvBinary.data = data;
      }
      to->value.rvBinary.length = n > 0 ? n : 0;
    }
    else
      std::memcpy(reinterpret_cast<char*>(&to->value), reinterpret_cast<const char*>(&from->value),
                  sizeof(to->value));
  }
  *copy = head;
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_copyresbufW(const zpt_resbufW* source, zpt_resbufW** copy)
{
  return copyList<resbuf_iW>(source, copy);
}

int CKrAPIImpl::zpt_copyresbufA(const zpt_resbufA* source, zpt_resbufA** copy)
{
  return copyList<resbuf_iA>(source, copy);
}

// ---------------------------------------------------------------------------
// Single-element writers

namespace
{
// Shared frame of the single-element writers: add builds the element under a fixed kind, then the
// caller's code replaces the type. *out is null unless the whole write succeeds.
template <class F>
int writeOne(int code, zpt_resbufW** out, F add)
{
  if (!out)
    return -1;
  *out = nullptr;
  zpt_resbufW* list = nullptr;
  if (!add(&list))
    return -1;
  // A release later chooses what to free by this type, so the code has to belong to the kind that
  // was stored.
  list->type = static_cast<short>(code);
  *out = list;
  return 0;
}
} // namespace

int CKrAPIImpl::WriteStringW(int code, const wchar_t* value, zpt_resbufW** out)
{
  return writeOne(code, out, [&](zpt_resbufW** list) {
    int result = -1;
    zpt_resbufW* made = addItem<resbuf_iW>(list, 5005, value ? value : L"", 0, &result);
    // writeOne drops its pointer when add fails, so an element linked without its value has to be
    // freed here.
    if (result != 0)
      freeItems<resbuf_iW>(*list);
    return made && result == 0;
  });
}

// Pieces of at most 250 characters: 3 for every piece but the last, 1 for
// the last; the given code is not used. A null text gives one empty 5005.
int CKrAPIImpl::WriteStringMW(int, const wchar_t* value, zpt_resbufW** out)
{
  if (!out)
    return -1;
  *out = nullptr;
  if (!value)
    return WriteStringW(5005, L"", out);
  const std::wstring text(value);
  const size_t kPiece = 250;
  zpt_resbufW* list = nullptr;
  size_t at = 0;
  // The body runs at least once, so an empty text still gives one piece of type 1. A text of 600
  // characters gives 250, 250 and 100 with types 3, 3 and 1; one of exactly 250 gives a single
  // piece of type 1.
  do
  {
    const std::wstring piece = text.substr(at, kPiece);
    at += piece.size();
    int result = -1;
    zpt_resbufW* made = addItem<resbuf_iW>(&list, 5005, piece.c_str(), 0, &result);
    if (!made || result != 0)
    {
      freeItems<resbuf_iW>(list);
      return -1;
    }
    // Both 3 and 1 normalise to 5005, so a release still frees the text.
    made->type = short(at < text.size() ? 3 : 1);
  } while (at < text.size());
  *out = list;
  return 0;
}

int CKrAPIImpl::WriteChunkW(int code, const void* data, short length, zpt_resbufW** out)
{
  return writeOne(code, out, [&](zpt_resbufW** list) {
    int result = -1;
    zpt_resbufW* made = addItem<resbuf_iW>(list, 5022, data, length, &result);
    if (result != 0)
      freeItems<resbuf_iW>(*list);
    return made && result == 0;
  });
}

int CKrAPIImpl::WriteIntW(int code, short value, zpt_resbufW** out)
{
  return writeOne(code, out, [&](zpt_resbufW** list) {
    int result = -1;
    // Storing a short allocates nothing beyond the element, so a failure leaves no element to
    // release. The same holds for the long, double, point and name writers.
    addItem<resbuf_iW>(list, 5003, &value, 0, &result);
    return result == 0;
  });
}

int CKrAPIImpl::WriteLongW(int code, OdInt32 value, zpt_resbufW** out)
{
  // Widened because the 5010 kind reads eight bytes from the address it is given.
  const OdInt64 wide = value;
  return writeOne(code, out, [&](zpt_resbufW** list) {
    int result = -1;
    addItem<resbuf_iW>(list, 5010, &wide, 0, &result);
    return result == 0;
  });
}

int CKrAPIImpl::WriteDoubleW(int code, double value, zpt_resbufW** out)
{
  return writeOne(code, out, [&](zpt_resbufW** list) {
    int result = -1;
    addItem<resbuf_iW>(list, 5001, &value, 0, &result);
    return result == 0;
  });
}

int CKrAPIImpl::WritePointW(int code, const zpt_point value, zpt_resbufW** out)
{
  return writeOne(code, out, [&](zpt_resbufW** list) {
    int result = -1;
    // Three doubles are read, so the point must always have a z.
    addItem<resbuf_iW>(list, 5009, value, 0, &result);
    return result == 0;
  });
}

int CKrAPIImpl::WriteEnameW(int code, const zpt_name value, zpt_resbufW** out)
{
  return writeOne(code, out, [&](zpt_resbufW** list) {
    int result = -1;
    addItem<resbuf_iW>(list, 5006, value, 0, &result);
    return result == 0;
  });
}

int CKrAPIImpl::WriteRestype(int code, zpt_resbufW** out)
{
  return writeOne(code, out, [&](zpt_resbufW** list) {
    int result = -1;
    // The code itself is the type here and no value is passed, so the element stays zeroed, apart
    // from the z that 5002 receives.
    addItem<resbuf_iW>(list, code, nullptr, 0, &result);
    if (result != 0)
      freeItems<resbuf_iW>(*list);
    return result == 0;
  });
}
