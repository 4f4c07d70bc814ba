#include <maker/KrSelectionFilter.h>

#include <maker/KrFilterEvaluator.h>
#include <maker/KrFilterGroups.h>

#include <kernel/KrAPI.h>

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/OdWcMatch.h>

#include <algorithm>
#include <cwctype>
#include <string>

namespace
{
// A character upper-cased, ASCII ones without the locale's tables.
inline wchar_t upperOf(wchar_t ch)
{
  if (ch < 0x80)
    return ch >= L'a' && ch <= L'z' ? wchar_t(ch - 32) : ch;
  return static_cast<wchar_t>(std::towupper(ch));
}

// Whether the element at p (anything but '*') takes the character ch; *next
// is set to the element after it. Filters match without regard to case,
// and a bracket stands for itself.
bool elementTakes(const wchar_t* p, const wchar_t* pEnd, wchar_t ch, bool, const wchar_t** next)
{
  *next = p + 1;
  switch (*p)
  {
  case L'?':
    return true;
  case L'#':
    return std::iswdigit(ch) != 0;
  case L'@':
    return std::iswalpha(ch) != 0;
  case L'.':
    return !std::iswalnum(ch);
  case L'`':
    // The next character stands for itself.
    if (p + 1 < pEnd)
      *next = ++p + 1;
    return upperOf(*p) == upperOf(ch);
  default:
    return upperOf(*p) == upperOf(ch);
  }
}

// One alternative of a pattern against the text, from the given places.
bool matchOne(const wchar_t* p, const wchar_t* pEnd, const wchar_t* t, void (*check)(void*))
{
  return odutWcMatchAlternative(t, p, pEnd, elementTakes, true, check, nullptr);
}

// The groups read straight from the entity, without the host's lists.
bool isLightCode(short code) { return code == 0 || code == 8 || code == 6 || code == 62 || code == 67; }

// Whether every test of the filter is on a group the entity gives directly.
bool lightFilter(const zpt_resbufW* filter)
{
  for (const zpt_resbufW* item = filter; item; item = item->next)
    if (item->type != -4 && !isLightCode(item->type))
      return false;
  return true;
}

// The entity's type, layer, linetype, colour and space (and the block name
// of a block reference) as a short entity list held in place.
class LightList
{
public:
  // Only the groups the filter tests are read.
  LightList(const OdDbEntity* entity, const zpt_resbufW* filter)
  {
    bool wanted[7] = {false, false, false, false, false, false, false};
    for (const zpt_resbufW* f = filter; f; f = f->next)
      for (int k = 0; k < 6; ++k)
        wanted[k] = wanted[k] || f->type == kCodes[k];
    if (wanted[0])
      text(0, entity->isA()->dxfName());
    if (wanted[1])
      text(8, entity->layer());
    if (wanted[2])
      text(6, entity->linetype());
    if (wanted[3])
      m_groups.integer(62, entity->colorIndex());
    const OdDbDatabase* db = entity->database();
    if (wanted[4])
      m_groups.integer(67, db && entity->blockId() != db->getModelSpaceId() ? 1 : 0);
    if (!wanted[5])
      return;
    if (const OdDbBlockReference* reference = dynamic_cast<const OdDbBlockReference*>(entity))
    {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
      if (!block.isNull())
        text(2, block->getName());
    }
  }
  const zpt_resbufW* list() const { return m_groups.list(); }

private:
  void text(short code, const OdString& value) { m_groups.text(code, value); }
  static constexpr short kCodes[6] = {0, 8, 6, 62, 67, 2};
  CKrFilterGroups m_groups;
};

// The group codes a filter tests, each once, with the groups their tests
// look at beside them (a true colour beside the colour index, the plot
// style's record beside its kind); false when it tests extended data or
// names more codes than are read one by one (the whole list is read then).
constexpr int kMostCodes = 12;
struct TestedCodes
{
  short codes[kMostCodes + 3];
  int count = 0;
  bool type = false; // the entity's type (0) is tested

  bool has(short code) const { return std::find(codes, codes + count, code) != codes + count; }
  void add(short code)
  {
    if (!has(code))
      codes[count++] = code;
  }
};

bool testedCodes(const zpt_resbufW* filter, TestedCodes& tested)
{
  for (const zpt_resbufW* item = filter; item; item = item->next)
  {
    if (item->type == -4)
      continue;
    if (item->type < 0 || item->type >= 1000)
      return false;
    if (tested.has(item->type))
      continue;
    if (tested.count == kMostCodes)
      return false;
    tested.add(item->type);
  }
  tested.type = tested.has(0);
  if (tested.has(62))
    tested.add(420);
  if (tested.has(380))
    tested.add(390);
  return true;
}

// The filter's outcome on the groups it tests, read straight from the
// entity where its kind can, else from the host's list of them.
bool passesOnGroups(const OdDbEntity* entity, const zpt_resbufW* filter, const TestedCodes& tested,
                    CKrFilterEntityLists& lists)
{
  CKrFilterGroups groups;
  if (groups.read(entity, tested.codes, tested.count))
    return KrEvaluateFilter(filter, groups.list(), entity->database(), nullptr) == kKrFilterPass;
  // the type of a block reference carrying cloud data is a cloud: its
  // extended data is read with the whole list
  zpt_resbufW* list = nullptr;
  if (tested.type && entity->isKindOf(OdDbBlockReference::desc()))
  {
    if (!(list = lists.Get(entity)))
      return false;
  }
  else if (!lists.GetGroups(entity, tested.codes, tested.count, &list))
    return false;
  const int outcome = KrEvaluateFilter(filter, list, entity->database(), nullptr);
  if (list)
    lists.Release(list);
  return outcome == kKrFilterPass;
}

// The filter's outcome on the host's list of the entity (or of the groups
// it tests); false when the entity cannot be read.
bool passesOnList(const OdDbEntity* entity, const zpt_resbufW* filter, CKrFilterEntityLists& lists)
{
  TestedCodes tested;
  if (testedCodes(filter, tested))
    return passesOnGroups(entity, filter, tested, lists);
  zpt_resbufW* list = lists.Get(entity);
  if (!list)
    return false;
  const int outcome = KrEvaluateFilter(filter, list, entity->database(), nullptr);
  lists.Release(list);
  return outcome == kKrFilterPass;
}

CKrFilterEntityLists* s_lists = nullptr;
} // namespace

bool KrWildcardMatch(const wchar_t* pattern, const wchar_t* text, void (*check)(void*))
{
  if (!pattern || !text)
    return false;
  bool negate = false;
  if (*pattern == L'~')
  {
    negate = true;
    ++pattern;
  }
  bool any = false;
  const wchar_t* start = pattern;
  for (const wchar_t* p = pattern;; ++p)
  {
    if (*p == L'`' && p[1])
    {
      ++p;
      continue;
    }
    if (*p == L',' || !*p)
    {
      if (matchOne(start, p, text, check))
        any = true;
      if (!*p)
        break;
      start = p + 1;
    }
  }
  return negate ? !any : any;
}

void KrSetFilterEntityLists(CKrFilterEntityLists* lists) { s_lists = lists; }

bool KrEntityPassesFilter(const OdDbEntity* entity, const zpt_resbufW* filter)
{
  if (!filter)
    return true;
  if (!entity)
    return false;
  if (s_lists && !lightFilter(filter))
    return passesOnList(entity, filter, *s_lists);
  const LightList light(entity, filter);
  return KrEvaluateFilter(filter, light.list(), entity->database(), nullptr) == kKrFilterPass;
}
