/*
 * Carries one object at a time between its field code and a DXF file. For reading, startObject
 * indexes the object's groups as items, a point being one item; applyShape can sort them under
 * subclass markers, the rd methods mark what they take, and unreadGroups returns the rest to be
 * kept with the object. For writing, writeObject drives the object's output through the wr
 * methods, where admit filters and notes the codes, and flushKept puts the kept groups back into
 * their subclass. Kept groups are shared and const, so a change to them goes through a copy.
 */
#include "DxfFileFiler.h"
#include "DxfWriteParts.h"

#include "db/core/DbObjectImpl.h"

#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/DbMText.h>
#include <kit/DbObject.h>
#include <kit/OdError.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDxfFileFiler, OdDbDxfFiler)

namespace
{
// Set in Item::first, this bit means that the rest is an index into m_synthetic, not an offset
// from m_begin; group() takes it off again.
const OdUInt32 kSynthetic = 0x80000000u;
// Degrees in a radian: angles are degrees in the file and radians in memory.
const double kDegrees = 180.0 / 3.14159265358979323846;

// A y or z group of extended data read without the groups before it, a
// point of one coordinate: it goes out alone, as it came.
bool isLoneCoordinate(int code) { return code >= 1020 && code <= 1039; }

// The codes whose group starts a point (x; y and z follow at +10 and +20).
bool isPointStart(int code)
{
  return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || (code >= 210 && code <= 219) ||
         (code >= 1010 && code <= 1013);
}

// These two groups count as the object's own: unreadGroups keeps one when something inside it was
// left unread, and not for an unread closing brace alone.
bool isOwnGroup(const OdString& name) { return name == L"{ACAD_REACTORS" || name == L"{ACAD_XDICTIONARY"; }
}

std::shared_ptr<const OdDxfKeptGroups> odDxfKeptGroups(const OdDbObject* pObject)
{
  const OdDbObjectExtras* ex = OdDbObjectImpl::extras(pObject);
  if (!ex || !ex->m_fileGroups)
    return std::shared_ptr<const OdDxfKeptGroups>();
  return std::static_pointer_cast<const OdDxfKeptGroups>(ex->m_fileGroups);
}

void odDxfSetKeptGroups(const OdDbObject* pObject, std::shared_ptr<const OdDxfKeptGroups> groups)
{
  // Clearing the groups of an object without extras must not create extras for it.
  if (!groups && !OdDbObjectImpl::extras(pObject))
    return;
  OdDbObjectImpl::makeExtras(pObject).m_fileGroups = std::move(groups);
}

// Replaces handles in the kept groups by what handleOf returns; returning the same handle leaves a
// group alone. The groups are copied at the first real change, so an object with nothing to
// translate keeps sharing its old ones.
void odDxfTranslateKeptHandles(const OdDbObject* pObject, const std::function<OdUInt64(OdUInt64)>& handleOf)
{
  const std::shared_ptr<const OdDxfKeptGroups> kept = odDxfKeptGroups(pObject);
  if (!kept)
    return;
  std::shared_ptr<OdDxfKeptGroups> copy;
  for (size_t s = 0; s < kept->sections.size(); ++s)
  {
    const std::vector<OdDxfGroup>& groups = kept->sections[s].groups;
    for (size_t i = 0; i < groups.size(); ++i)
    {
      const OdDxfCode::Type type = OdDxfCode::_getType(groups[i].code());
      OdUInt64 h = 0;
      // Passed over are groups whose code is no handle or reference, text that does not parse as a
      // handle, and the null handle 0.
      if ((!OdDxfCode::isObjectIdType(type) && type != OdDxfCode::Handle) || !groups[i].getHandle(h) || !h)
        continue;
      const OdUInt64 to = handleOf(h);
      if (to == h)
        continue;
      if (!copy)
        copy = std::make_shared<OdDxfKeptGroups>(*kept);
      // The loop goes on reading the old groups while it writes to the copy; both have the same
      // layout, so the indexes fit.
      copy->sections[s].groups[i] = OdDxfGroup::handle(groups[i].code(), to);
    }
  }
  if (copy)
    odDxfSetKeptGroups(pObject, std::move(copy));
}

OdDb::DwgVersion OdDxfFileFiler::dwgVersion(OdDb::MaintReleaseVer* pMaintReleaseVer) const
{
  if (pMaintReleaseVer)
    *pMaintReleaseVer = OdDb::kMReleaseCurrent;
  return m_version;
}

// --- Reading ---

void OdDxfFileFiler::startObject(const OdDxfGroup* begin, const OdDxfGroup* end)
{
  // The groups are borrowed, not copied, so the caller must keep them alive while the object is
  // being read.
  m_begin = begin;
  m_end = end;
  m_items.clear();
  m_synthetic.clear();
  m_next = 0;
  m_current = size_t(-1);
  m_extrusion = false;
  const OdUInt32 n = OdUInt32(end - begin);
  // Pairing reorders the groups into m_paired without adding or dropping one, so n still holds
  // after the switch.
  if (pairScatteredCoordinates(begin, n))
  {
    m_begin = m_paired.data();
    m_end = m_begin + m_paired.size();
    begin = m_begin;
  }
  for (OdUInt32 i = 0; i < n;)
  {
    const int code = begin[i].code();
    OdUInt16 count = 1;
    if (isPointStart(code) && begin[i].storage() == OdDxfGroup::kReal)
    {
      // A z counts only behind a y: 10, 20, 30 make one item of three groups, 10, 20, 40 an item
      // of two and then a separate 40.
      if (i + 1 < n && begin[i + 1].code() == code + 10)
      {
        ++count;
        if (i + 2 < n && begin[i + 2].code() == code + 20)
          ++count;
      }
    }
    // Noted here so that ownExtrusionReals need not search objects without a full normal.
    m_extrusion = m_extrusion || (code == 210 && count == 3);
    m_items.push_back(Item{i, count, 0, code, false});
    i += count;
  }
}

// Some early writers group the coordinates by axis (10, 11, 20, 21), or
// give a point's z apart from its x and y (10, 20, 70, 30, as polylines of
// release 12 have it): each y and z is moved after its own x (a z after its
// y), found by its code before that x repeats.
namespace
{
// Whether every real y and z of a point (below code 1000) comes right after
// its x, and a z after its y: then no search below finds a partner (each
// would stop at that x first), which is the usual case, seen in one pass.
bool coordinatesInPlace(const OdDxfGroup* begin, OdUInt32 n)
{
  for (OdUInt32 j = 0; j < n; ++j)
  {
    const int code = begin[j].code();
    // The y and z codes of the starts below 1000 all lie from 20 to 239.
    if (code < 20 || code >= 240 || begin[j].storage() != OdDxfGroup::kReal)
      continue;
    // For a 20 the group before must be a 10; for a 30 the two before must be 10 and 20. So 10,
    // 20, 70, 30 fails at the 30.
    if (isPointStart(code - 10))
    {
      if (j < 1 || begin[j - 1].code() != code - 10)
        return false;
    }
    else if (isPointStart(code - 20) && (j < 2 || begin[j - 1].code() != code - 10 || begin[j - 2].code() != code - 20))
      return false;
  }
  return true;
}
} // namespace

// Fills m_paired with the groups in point order and returns true, or returns false and leaves it
// alone when nothing has to move. For 10, 11, 20, 21 the partners are (0, 2) and (1, 3), which
// gives 10, 20, 11, 21.
bool OdDxfFileFiler::pairScatteredCoordinates(const OdDxfGroup* begin, OdUInt32 n)
{
  if (coordinatesInPlace(begin, n))
    return false;
  auto isX = [begin](OdUInt32 i) {
    const int code = begin[i].code();
    return isPointStart(code) && code < 1000 && begin[i].storage() == OdDxfGroup::kReal;
  };
  std::vector<std::pair<OdUInt32, OdUInt32>> partners; // (x, or the y a z follows; that y or z)
  // Stays empty until the first partner is found, hence the tests for empty before it is indexed.
  std::vector<char> taken;
  for (OdUInt32 i = 0; i + 1 < n; ++i)
  {
    const int code = begin[i].code();
    if (!isX(i) || (!taken.empty() && taken[i]))
      continue;
    const bool yFollows = begin[i + 1].code() == code + 10;
    // This point is complete already, or has its y and nothing after it that could be a z.
    if (yFollows && (i + 2 >= n || begin[i + 2].code() == code + 20))
      continue;
    bool found = true; // a z only with its y
    // With the y in place the search is for the z alone; otherwise the y comes first, and a
    // failure there ends the loop before the z.
    for (int axis = yFollows ? 2 : 1; axis <= 2 && found; ++axis)
    {
      found = false;
      // The search stops at the next x of the same code, whose coordinates are not this point's,
      // and at a subclass marker, so that no group changes subclass.
      for (OdUInt32 j = i + 1; j < n && begin[j].code() != code && begin[j].code() != 100 && !found; ++j)
        if (begin[j].code() == code + 10 * axis && begin[j].storage() == OdDxfGroup::kReal &&
            (taken.empty() || !taken[j]))
        {
          if (taken.empty())
            taken.assign(n, 0);
          taken[j] = 1;
          // A z goes behind the y that is already in place at i + 1; otherwise y and z both hang
          // on the x and come out in the order they were found.
          partners.emplace_back(yFollows ? i + 1 : i, j);
          found = true;
        }
    }
  }
  if (partners.empty())
    return false;
  m_paired.clear();
  m_paired.reserve(n);
  size_t p = 0;
  // Partners were added in rising order of their first index, so one pointer walking along with i
  // is enough.
  for (OdUInt32 i = 0; i < n; ++i)
  {
    if (taken[i])
      continue;
    m_paired.push_back(begin[i]);
    for (; p < partners.size() && partners[p].first == i; ++p)
      m_paired.push_back(begin[partners[p].second]);
  }
  return true;
}

// Sorts the items into the subclass sections of the shape and puts a made marker before each, so
// that class code that looks for markers can read an object through atSubclassData. A shape
// without sections changes nothing.
void OdDxfFileFiler::applyShape(const Shape& shape)
{
  if (shape.sections.empty())
    return;
  std::vector<Item> head;
  std::vector<std::vector<Item>> parts(shape.sections.size());
  for (const Item& item : m_items)
  {
    const int code = item.code;
    // (a dimension style's handle is its group 105, its group 5 an arrowhead)
    if ((code == 5 && m_handleCode == 5) || code == 105 || code == 330 || code == 102)
    {
      head.push_back(item);
      continue;
    }
    // Extended data is collected in the last section, to end up behind everything else.
    if (code >= 1000)
    {
      parts.back().push_back(item);
      continue;
    }
    // The search runs from the last section back: a code listed in several goes to the last of
    // them, and a code listed in none goes to the last section as well.
    size_t target = shape.sections.size() - 1;
    for (size_t s = shape.sections.size(); s-- > 0;)
    {
      const auto& codes = shape.sections[s].second;
      bool found = false;
      for (int c : codes)
        found = found || c == code;
      if (found)
      {
        target = s;
        break;
      }
    }
    parts[target].push_back(item);
  }
  m_items = std::move(head);
  m_synthetic.reserve(shape.sections.size());
  for (size_t s = 0; s < shape.sections.size(); ++s)
  {
    m_synthetic.push_back(OdDxfGroup::text(100, shape.sections[s].first));
    // Made markers start out as read, so unreadGroups takes the section name from them even when
    // the class never asked for that marker.
    m_items.push_back(Item{kSynthetic | OdUInt32(s), 1, 0, 100, true});
    // xdata goes last
    std::vector<Item> xdata;
    for (const Item& item : parts[s])
      (item.code >= 1000 ? xdata : m_items).push_back(item);
    for (const Item& item : xdata)
      m_items.push_back(item);
  }
  m_next = 0;
  m_current = size_t(-1);
}

bool OdDxfFileFiler::isUnread(const Item& item) const
{
  // extended data lives with the object, the handle is the database's
  return !item.read && !(item.first & kSynthetic) && !(item.code >= 1000 && item.code <= 1071) &&
         item.code != m_handleCode;
}

bool OdDxfFileFiler::anyUnread() const
{
  for (const Item& item : m_items)
    if (isUnread(item))
      return true;
  return false;
}

std::shared_ptr<const OdDxfKeptGroups> OdDxfFileFiler::unreadGroups() const
{
  // a 102 group "{NAME" ... "}" of another application is kept whole when
  // any of it was not read
  auto unread = [this](const Item& item) { return isUnread(item); };
  // Spares the usual object, read in full, the work below.
  if (!anyUnread())
    return std::shared_ptr<const OdDxfKeptGroups>();
  std::vector<char> keep(m_items.size(), 0);
  for (size_t i = 0; i < m_items.size(); ++i)
    keep[i] = unread(m_items[i]) ? 1 : 0;
  bool any = false;
  for (size_t i = 0; i < m_items.size(); ++i)
  {
    if (m_items[i].code != 102 || (m_items[i].first & kSynthetic))
      continue;
    const OdDxfGroup& g = group(m_items[i]);
    if (g.storage() != OdDxfGroup::kText || g.getString().isEmpty() || g.getString().getAt(0) != L'{')
      continue;
    // j runs to the next 102, taken as the closing brace; an unread item on the way makes the
    // whole group unread.
    size_t j = i + 1;
    bool unread = !m_items[i].read;
    while (j < m_items.size() && m_items[j].code != 102)
      unread = unread || keep[j], ++j;
    // another application's group is the class's own when the class read
    // all of it (an xrecord's data holds such groups)
    unread = unread || (!isOwnGroup(g.getString()) && !(j < m_items.size() && m_items[j].read));
    if (!unread)
    {
      // the class's own group, its closing "}" included
      if (j < m_items.size())
        keep[j] = 0;
      // Going on from the closing brace keeps it from being looked at as an opening one.
      i = j;
      continue;
    }
    for (size_t k = i; k <= j && k < m_items.size(); ++k)
      keep[k] = 1;
    i = j;
  }
  for (char k : keep)
    any = any || k;
  if (!any)
    return std::shared_ptr<const OdDxfKeptGroups>();
  auto kept = std::make_shared<OdDxfKeptGroups>();
  // Recorded because writeObjectAsIs gives the groups back only to a file of the same form, R12 or
  // later.
  kept->r12 = isR12();
  OdString marker;
  for (size_t i = 0; i < m_items.size(); ++i)
  {
    const Item& item = m_items[i];
    // Only a marker that was read starts a new section. An unread one is kept as a group of the
    // section before, and flushKept relies on finding it there.
    if (item.code == 100 && item.read)
    {
      marker = group(item).storage() == OdDxfGroup::kText ? group(item).getString() : OdString();
      continue;
    }
    if (!keep[i])
      continue;
    if (kept->sections.empty() || kept->sections.back().marker != marker)
      kept->sections.push_back(OdDxfKeptGroups::Section{marker, {}});
    // A point is kept with all its coordinates, not just its x.
    for (int k = 0; k < item.count; ++k)
      kept->sections.back().groups.push_back(group(item, k));
  }
  return kept;
}

// Calls back for every item left unread outside braces and before the extended data. The callback
// can use the rd methods, since the item is made current first; the reading position is put back
// at the end.
void OdDxfFileFiler::readLeftGroups(const std::function<void(int code)>& read)
{
  const size_t next = m_next, current = m_current;
  bool inBraces = false;
  for (size_t i = 0; i < m_items.size(); ++i)
  {
    const Item& item = m_items[i];
    if (item.code >= 1000)
      break;
    if (item.code == 102 && !(item.first & kSynthetic))
    {
      const OdDxfGroup& g = group(item);
      // An opening "{NAME" sets the flag and the closing "}" clears it, so the contents of such
      // groups are passed over.
      inBraces = g.storage() == OdDxfGroup::kText && !g.getString().isEmpty() && g.getString().getAt(0) == L'{';
      continue;
    }
    if (item.read || inBraces || (item.first & kSynthetic))
      continue;
    m_current = i;
    m_next = i + 1;
    read(item.code);
  }
  m_next = next;
  m_current = current;
}

const OdDxfGroup& OdDxfFileFiler::group(const Item& item, int k) const
{
  if (item.first & kSynthetic)
    return m_synthetic[item.first & ~kSynthetic];
  // k picks a coordinate of a point item, 0 for x, and must stay below the item's count.
  return m_begin[item.first + OdUInt32(k)];
}

OdDxfFileFiler::Item* OdDxfFileFiler::current()
{
  // Nothing is current before the first nextItem or after a seek, so a read there throws instead
  // of touching a stale item.
  if (m_current >= m_items.size())
    throw OdError(eBadDxfSequence);
  return &m_items[m_current];
}

void OdDxfFileFiler::markRead() { current()->read = true; }

// Offsets count items, not bytes or groups: a point is one step. The end itself is a valid target,
// and nextItem has to be called before the next read.
void OdDxfFileFiler::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
  OdInt64 target = offset;
  if (seekType == OdDb::kSeekFromCurrent)
    target += OdInt64(m_next);
  else if (seekType == OdDb::kSeekFromEnd)
    target += OdInt64(m_items.size());
  if (target < 0 || target > OdInt64(m_items.size()))
    throw OdError(eInvalidInput);
  m_next = size_t(target);
  m_current = size_t(-1);
}

// Looks ahead without taking the item; -9999 stands for the end of the items.
int OdDxfFileFiler::currentGroupCode() { return m_next < m_items.size() ? m_items[m_next].code : -9999; }

bool OdDxfFileFiler::atEOF()
{
  const int code = currentGroupCode();
  // The end here is that of a subclass section, so a class's reading loop also stops at the next
  // marker and at extended data.
  return code == -9999 || code == 0 || code == 100 || code == 1001;
}

bool OdDxfFileFiler::atEndOfObject()
{
  const int code = currentGroupCode();
  return code == -9999 || code == 0;
}

bool OdDxfFileFiler::atExtendedData() { return currentGroupCode() == 1001; }

bool OdDxfFileFiler::atSubclassData(const OdString& subClassName)
{
  if (currentGroupCode() != 100)
    return false;
  const OdDxfGroup& g = group(m_items[m_next]);
  // On a mismatch nothing is taken, so the caller can try another name at the same place.
  if (g.storage() != OdDxfGroup::kText || g.getString() != subClassName)
    return false;
  m_current = m_next++;
  markRead();
  return true;
}

int OdDxfFileFiler::nextItem()
{
  if (m_next >= m_items.size())
    throw OdError(eEndOfFile);
  m_current = m_next++;
  return m_items[m_current].code;
}

void OdDxfFileFiler::pushBackItem()
{
  if (m_current >= m_items.size())
    return;
  // With item 4 current, item 4 is next again and item 3 becomes current, so repeated calls go
  // further back. The read mark of the item stays.
  m_next = m_current;
  m_current = m_current > 0 ? m_current - 1 : size_t(-1);
}

OdInt64 OdDxfFileFiler::integerOf(const OdDxfGroup& g) const
{
  switch (g.storage())
  {
  case OdDxfGroup::kInteger: return g.getInt64();
  case OdDxfGroup::kReal:
  {
    const double d = g.getDouble();
    // A cast of a real outside the 64-bit range is undefined, so values from 9.2e18 up, infinities
    // and NaN give 0; others lose their fraction.
    return std::isfinite(d) && std::fabs(d) < 9.2e18 ? OdInt64(d) : 0;
  }
  case OdDxfGroup::kText: return OdInt64(std::wcstoll(g.getString().c_str(), nullptr, 10));
  default: return 0;
  }
}

OdString OdDxfFileFiler::rdString()
{
  Item* item = current();
  item->read = true;
  const OdDxfGroup& g = group(*item);
  switch (g.storage())
  {
  case OdDxfGroup::kText: return g.getString();
  case OdDxfGroup::kInteger: return OdString(std::to_wstring(g.getInt64()));
  case OdDxfGroup::kReal: return OdString(std::to_wstring(g.getDouble()));
  default: return OdString();
  }
}

// Spares a copy of the text. The pointer goes into the object's groups and lives as long as they
// do. For other storage it returns null and leaves the item unread, so rdString can still take it.
const OdString* OdDxfFileFiler::rdStringInPlace()
{
  Item* item = current();
  const OdDxfGroup& g = group(*item);
  if (g.storage() != OdDxfGroup::kText)
    return nullptr;
  item->read = true;
  return &g.getString();
}

bool OdDxfFileFiler::rdBool() { return rdInt64() != 0; }
// The narrow reads cut the 64-bit value down without a range check: 40000 read by rdInt16 comes
// out as -25536.
OdInt8 OdDxfFileFiler::rdInt8() { return OdInt8(rdInt64()); }
OdInt16 OdDxfFileFiler::rdInt16() { return OdInt16(rdInt64()); }
OdInt32 OdDxfFileFiler::rdInt32() { return OdInt32(rdInt64()); }

OdInt64 OdDxfFileFiler::rdInt64()
{
  Item* item = current();
  item->read = true;
  return integerOf(group(*item));
}

OdDbHandle OdDxfFileFiler::rdHandle()
{
  Item* item = current();
  item->read = true;
  const OdDxfGroup& g = group(*item);
  OdUInt64 h = 0;
  // Anything but text holding a handle gives the null handle, yet the item still counts as read.
  if (g.storage() == OdDxfGroup::kText && g.getHandle(h))
    return OdDbHandle(h);
  return OdDbHandle();
}

OdDbObjectId OdDxfFileFiler::rdObjectId()
{
  const OdDbHandle h = rdHandle();
  if (h.isNull() || !m_pDb)
    return OdDbObjectId();
  if (!m_pHandleLock)
    return m_pDb->getOdDbObjectId(h, true);
  // (ids stay where they are while the database lives)
  if (h.value() != m_lastHandle)
  {
    // The lock guards the database's handle table where it is shared. The last handle and its id
    // are remembered, so a run of references to one object takes the lock once.
    std::lock_guard<std::mutex> lock(*m_pHandleLock);
    m_lastId = m_pDb->getOdDbObjectId(h, true);
    m_lastHandle = h.value();
  }
  return m_lastId;
}

double OdDxfFileFiler::rdAngle() { return rdDouble() / kDegrees; }

double OdDxfFileFiler::rdDouble()
{
  Item* item = current();
  item->read = true;
  const OdDxfGroup& g = group(*item);
  switch (g.storage())
  {
  case OdDxfGroup::kReal: return g.getDouble();
  case OdDxfGroup::kInteger: return double(g.getInt64());
  case OdDxfGroup::kText: return std::wcstod(g.getString().c_str(), nullptr);
  default: return 0.0;
  }
}

void OdDxfFileFiler::rdPoint2d(OdGePoint2d& value)
{
  OdGePoint3d p;
  rdPoint3d(p);
  value.set(p.x, p.y);
}

void OdDxfFileFiler::rdPoint3d(OdGePoint3d& value)
{
  Item* item = current();
  item->read = true;
  // Coordinates that the file leaves out stay 0: an item of two groups gives z = 0.
  double c[3] = {0.0, 0.0, 0.0};
  for (int k = 0; k < item->count && k < 3; ++k)
  {
    const OdDxfGroup& g = group(*item, k);
    c[k] = g.storage() == OdDxfGroup::kReal ? g.getDouble() : double(integerOf(g));
  }
  value.set(c[0], c[1], c[2]);
}

void OdDxfFileFiler::rdBinaryChunk(OdBinaryData& data)
{
  Item* item = current();
  item->read = true;
  const OdDxfGroup& g = group(*item);
  if (g.storage() == OdDxfGroup::kBinary)
    data = g.getBinaryChunk();
  else
    data.clear();
}

// Writes the current item to another filer through the wr method that fits its storage and code,
// and marks it read. The target thus gets typed values, not raw groups.
void OdDxfFileFiler::copyItem(OdDbDxfFiler* pTarget)
{
  Item* item = current();
  const int code = item->code;
  const OdDxfGroup& g = group(*item);
  if (item->count > 1)
  {
    OdGePoint3d p;
    rdPoint3d(p);
    pTarget->wrPoint3d(code, p);
    return;
  }
  item->read = true;
  switch (g.storage())
  {
  case OdDxfGroup::kText:
    // References are stored as text, but have to reach the target as object ids and not as
    // strings.
    if (OdDxfCode::isObjectIdType(OdDxfCode::_getType(code)))
    {
      item->read = false;
      pTarget->wrObjectId(code, rdObjectId());
    }
    else
      pTarget->wrString(code, g.getString());
    break;
  case OdDxfGroup::kReal: pTarget->wrDouble(code, g.getDouble()); break;
  case OdDxfGroup::kInteger:
    switch (OdDxfCode::_getType(code))
    {
    case OdDxfCode::Bool: pTarget->wrBool(code, g.getInt64() != 0); break;
    case OdDxfCode::Integer8: pTarget->wrInt8(code, OdInt8(g.getInt64())); break;
    case OdDxfCode::Integer32: pTarget->wrInt32(code, OdInt32(g.getInt64())); break;
    case OdDxfCode::Integer64: pTarget->wrInt64(code, g.getInt64()); break;
    // Integer codes of no listed type go out as 16-bit values.
    default: pTarget->wrInt16(code, OdInt16(g.getInt64())); break;
    }
    break;
  case OdDxfGroup::kBinary: pTarget->wrBinaryChunk(code, g.getBinaryChunk()); break;
  default: break;
  }
}

// --- Writing ---

std::vector<std::pair<int, double>> OdDxfFileFiler::ownExtrusionReals() const
{
  // The result is empty unless the first full normal has more than one nonzero component: 0, 0, -1
  // gives none, while 0.6, 0, 0.8 gives every real below code 1000, in file order.
  std::vector<std::pair<int, double>> reals;
  bool own = false;
  for (size_t i = 0; i < m_items.size() && m_extrusion; ++i)
  {
    const Item& item = m_items[i];
    if (item.code != 210 || item.count != 3 || (item.first & kSynthetic))
      continue;
    // (a normal along an axis turns the values exactly: they stay as they are)
    const double n[3] = {group(item, 0).getDouble(), group(item, 1).getDouble(), group(item, 2).getDouble()};
    own = (n[0] != 0.0) + (n[1] != 0.0) + (n[2] != 0.0) > 1;
    break;
  }
  if (!own)
    return reals;
  for (const OdDxfGroup* g = m_begin; g != m_end; ++g)
    if (g->storage() == OdDxfGroup::kReal && g->code() < 1000)
      reals.emplace_back(g->code(), g->getDouble());
  return reals;
}

struct OdDxfFileFiler::Capture
{
  std::string bytes;
  // Has to be declared before the writer, whose initializer takes the sink's pointer.
  OdSmartPtr<dxfwrite::PartBytes> sink{new OdRxObjectImpl<dxfwrite::PartBytes>(), kOdRxObjAttach};
  OdDxfGroupWriter writer{sink.get(), OdDxf::kAscii};
  OdDxfFileFilerPtr filer = OdRxObjectImpl<OdDxfFileFiler>::createObject();
};

// Collects the reals the object would write now by a trial write through a second filer. While
// m_pCapture is set, wrDouble notes the values before any rounding and admit holds the groups
// back. Version and precision are copied so that the object writes as it would through this filer.
std::vector<std::pair<int, double>> OdDxfFileFiler::realsWritten(const OdDbObject* pObject, const OdString& typeName,
                                                                 bool dimStyleHandle, const OdString& tableName)
{
  std::vector<std::pair<int, double>> reals;
  if (!m_pCaptureFiler)
  {
    m_pCaptureFiler = std::make_shared<Capture>();
    m_pCaptureFiler->sink->setTarget(&m_pCaptureFiler->bytes);
  }
  Capture& c = *m_pCaptureFiler;
  // The type name goes out past admit, so the buffer is emptied before each use of the shared
  // capture.
  c.bytes.clear();
  c.filer->setDatabase(m_pDb);
  c.filer->setVersion(m_version);
  c.filer->setPrecision(m_precision);
  c.filer->setWriter(&c.writer);
  c.filer->m_pCapture = &reals;
  c.filer->writeObjectAsIs(pObject, typeName, dimStyleHandle, tableName);
  c.filer->m_pCapture = nullptr;
  return reals;
}

// Notes, beside the reals of the file, those the object writes unchanged, so that writeObject can
// tell later whether it was edited. Objects without file reals, or with the note already made, are
// left alone.
void odDxfNoteRealsWritten(OdDxfFileFiler* pFiler, OdDbObject* pObject)
{
  const std::shared_ptr<const OdDxfKeptGroups> kept = odDxfKeptGroups(pObject);
  if (!kept || !kept->reals || !kept->reals->written.empty())
    return;
  std::vector<std::pair<int, double>> written = pFiler->realsWritten(pObject, pObject->isA()->dxfName());
  // (what it writes as the file has it needs nothing kept)
  bool same = true;
  const std::vector<std::pair<int, double>>& file = kept->reals->file;
  for (size_t i = 0, k = 0; i < written.size() && same; ++i, ++k)
  {
    // The file may hold reals that the object does not write; these are skipped by code. Written
    // (40, 2) matches a file of (39, 7), (40, 2).
    while (k < file.size() && file[k].first != written[i].first)
      ++k;
    same = k < file.size() && file[k].second == written[i].second;
  }
  std::shared_ptr<OdDxfKeptGroups> copy;
  // When the values agree and no unread groups are kept, copy stays null and the call at the end
  // drops the kept data altogether.
  if (!same || !kept->sections.empty())
    copy = std::make_shared<OdDxfKeptGroups>(*kept);
  if (copy && same)
    copy->reals.reset();
  else if (copy)
  {
    auto reals = std::make_shared<OdDxfKeptGroups::Reals>(*kept->reals);
    reals->written = std::move(written);
    copy->reals = std::move(reals);
  }
  odDxfSetKeptGroups(pObject, std::move(copy));
}

// The file's real of the code that the value, as the entity turned it,
// stands for: the first of them not yet written that lies within a few
// units in the last place (a group of the code elsewhere in the object, or
// a value changed, keeps the value).
double OdDxfFileFiler::fileReal(int code, double value)
{
  const std::vector<std::pair<int, double>>& file = m_pFileReals->file;
  m_realsUsed.resize(file.size(), false);
  // The tolerance is relative above 1 and absolute below: 2e-9 for a value of 2000, 1e-12 for 0.5.
  const double tolerance = 1e-12 * std::max(1.0, std::fabs(value));
  for (size_t k = 0; k < file.size(); ++k)
    if (file[k].first == code && !m_realsUsed[k] && std::fabs(file[k].second - value) <= tolerance)
    {
      // Each file real serves once, so equal values of one code pair off in file order.
      m_realsUsed[k] = true;
      return file[k].second;
    }
  return value;
}

void OdDxfFileFiler::writeObject(const OdDbObject* pObject, const OdString& typeName, bool dimStyleHandle,
                                 const OdString& tableName)
{
  std::shared_ptr<const OdDxfKeptGroups> kept = odDxfKeptGroups(pObject);
  const OdDxfKeptGroups::Reals* reals = kept && kept->reals && !m_pCapture ? kept->reals.get() : nullptr;
  // The file's own reals are used only while a trial write gives exactly the values noted earlier;
  // after any change to a real, the object's present values go out. A filer that is itself
  // capturing skips this, which also ends the recursion.
  if (reals && !reals->written.empty() && realsWritten(pObject, typeName, dimStyleHandle, tableName) == reals->written)
  {
    m_pFileReals = reals;
    m_realsUsed.clear();
  }
  try
  {
    writeObjectAsIs(pObject, typeName, dimStyleHandle, tableName);
  }
  catch (...)
  {
    // The pointer leads into the kept groups held by this call, so it must not outlive it.
    m_pFileReals = nullptr;
    throw;
  }
  m_pFileReals = nullptr;
}

void OdDxfFileFiler::writeObjectAsIs(const OdDbObject* pObject, const OdString& typeName, bool dimStyleHandle,
                                     const OdString& tableName)
{
  if (!m_pWriter)
    throw OdError(eInvalidFiler);
  std::shared_ptr<const OdDxfKeptGroups> kept = odDxfKeptGroups(pObject);
  // m_pKept is a bare pointer into the local kept, which is why both ways out of the function
  // clear it.
  m_pKept = kept && kept->r12 == isR12() ? kept.get() : nullptr;
  m_keptDone.assign(m_pKept ? m_pKept->sections.size() : 0, false);
  // OdString's empty() clears the string; isEmpty() is the test.
  m_subclass.empty();
  if (notesWritten())
    m_written.reset();
  m_dimStyleHandle = dimStyleHandle;
  m_inXData = false;
  m_pWriter->writeString(0, typeName);
  if (!tableName.isEmpty())
  {
    m_pWriter->writeString(2, tableName);
    // The name goes straight to the writer, past admit, so its code is noted by hand.
    m_written.set(2);
  }
  m_tableName = !tableName.isEmpty();
  try
  {
    if (isR12())
    {
      if (pObject->isA()->isDerivedFrom(OdDbEntity::desc()))
      {
        // the object's handle first, as R12 files have it
        if (!pObject->getDbHandle().isNull())
          m_pWriter->writeHandle(5, pObject->getDbHandle());
        if (m_paperSpace && !static_cast<const OdDbEntity*>(pObject)->isInPaperSpace())
          m_pWriter->writeInt(67, 1);
        // (the R12 form has no subclasses: a code written is the entity's own)
        m_flatKept = true;
        pObject->dxfOutFields_R12(this);
        // Kept groups have to go out before the extended data, which comes last in an object.
        flushKept(true);
        m_flatKept = false;
        OdResBufPtr xdata = pObject->xData();
        if (!xdata.isNull())
        {
          writeXDataStart();
          for (const OdResBuf* rb = xdata.get(); rb; rb = rb->next().get())
            writeRb(rb);
        }
      }
      else
        pObject->dxfOut(this);
    }
    else
    {
      startColumnsEdit(pObject);
      pObject->dxfOut(this);
      finishColumnsEdit();
    }
    // Writes the sections whose subclass never came up; m_keptDone keeps the others from going out
    // twice.
    flushKept(true);
  }
  catch (...)
  {
    m_pKept = nullptr;
    m_flatKept = false;
    m_columnsEdit = ColumnsEdit();
    throw;
  }
  m_pKept = nullptr;
}

namespace
{
bool isXDataText(const OdResBuf* rb, const wchar_t* text) { return rb->restype() == 1000 && rb->getString() == text; }
}

// A multi-line text whose linked column texts the save joins into it leaves
// out the section naming them; one whose later columns the save makes
// names those, in place of a section naming texts that are gone.
void OdDxfFileFiler::startColumnsEdit(const OdDbObject* pObject)
{
  m_columnsEdit = ColumnsEdit();
  if (!m_pColumnTexts || m_pColumnTexts->empty() || !pObject->isKindOf(OdDbMText::desc()))
    return;
  // From vAC32 on the text holds all columns and loses the section; before that, made columns are
  // named. So at most one of drop and pMade is set.
  if (m_version >= OdDb::vAC32)
    m_columnsEdit.drop = m_pColumnTexts->joinedContents(pObject) != nullptr;
  else
    m_columnsEdit.pMade = m_pColumnTexts->madeColumns(pObject);
  m_columnsEdit.on = m_columnsEdit.drop || m_columnsEdit.pMade;
}

void OdDxfFileFiler::writeMadeSection()
{
  const OdDxfColumnTexts::Made* made = m_columnsEdit.pMade;
  // Cleared first: several places can call for this section, and the first to do so must be the
  // last. The base class's writeRb is used because the one here would filter the section out
  // again.
  m_columnsEdit.pMade = nullptr;
  OdDbDxfFiler::writeRb(OdResBuf::newRb(1000, OdString(kOdDxfColumnsBegin)));
  OdDbDxfFiler::writeRb(OdResBuf::newRb(1070, OdInt32(47)));
  // The count includes the first column: two made texts give 3.
  OdDbDxfFiler::writeRb(OdResBuf::newRb(1070, OdInt32(made->columns.size() + 1)));
  for (const OdDxfColumnTexts::MadeColumn& column : made->columns)
    OdDbDxfFiler::writeRb(OdResBuf::newRb(1005, OdDbHandle(column.handle).ascii()));
  OdDbDxfFiler::writeRb(OdResBuf::newRb(1000, OdString(kOdDxfColumnsEnd)));
}

// Passes extended data through while editing the column section inside the "ACAD" data. The made
// section takes the place of an old one, or else goes before the defined height section, or else
// at the end of that application's data.
void OdDxfFileFiler::writeRb(const OdResBuf* pRb)
{
  ColumnsEdit& e = m_columnsEdit;
  if (!e.on || !pRb)
  {
    OdDbDxfFiler::writeRb(pRb);
    return;
  }
  if (pRb->restype() == 1001)
  {
    if (e.inAcad && e.pMade)
      writeMadeSection(); // at the end of the application's data
    e.inAcad = pRb->getString() == L"ACAD";
  }
  else if (e.inAcad && isXDataText(pRb, kOdDxfColumnsBegin))
    e.inColumns = true;
  else if (e.inAcad && e.pMade && isXDataText(pRb, L"ACAD_MTEXT_DEFINED_HEIGHT_BEGIN"))
    writeMadeSection();
  if (e.inColumns)
  {
    // The end marker is swallowed like the begin marker and what lies between; the replacement, if
    // any, goes in at that point.
    e.inColumns = !isXDataText(pRb, kOdDxfColumnsEnd);
    if (!e.inColumns && e.pMade)
      writeMadeSection();
    return;
  }
  OdDbDxfFiler::writeRb(pRb);
}

void OdDxfFileFiler::finishColumnsEdit()
{
  // When "ACAD" is the last application, no further 1001 comes to trigger the section, so it is
  // written here.
  if (m_columnsEdit.inAcad && m_columnsEdit.pMade)
    writeMadeSection();
  m_columnsEdit = ColumnsEdit();
}

bool OdDxfFileFiler::keepForR12(int code) const
{
  // dimension styles have their reals 140 to 147 and switches 170 to 178 in R12 too
  if (m_dimStyleHandle && ((code >= 140 && code <= 147) || (code >= 170 && code <= 178)))
    return true;
  // So 70 and 210 pass, while 100, 330 and, outside dimension styles, 140 do not.
  return code < 100 || code == 105 || (code >= 210 && code <= 239) || code == 999 || code >= 1000;
}

// Whether a group of the code goes out, noting it for the kept groups.
bool OdDxfFileFiler::admit(int code)
{
  if (m_pCapture)
    return false; // (only the reals are noted)
  if (isR12())
  {
    if (code == 5 && m_written.test(5))
      return false; // written already
    if (!keepForR12(code))
      return false;
  }
  if (notesWritten() && code >= 0 && code < int(m_written.size()))
    m_written.set(size_t(code));
  return true;
}

// Puts back the groups that were kept at reading. With all false just the sections of the current
// subclass go out; with true, all that are left.
void OdDxfFileFiler::flushKept(bool all)
{
  if (!m_pKept)
    return;
  for (size_t s = 0; s < m_pKept->sections.size(); ++s)
  {
    if (m_keptDone[s])
      continue;
    const OdDxfKeptGroups::Section& section = m_pKept->sections[s];
    if (!all && section.marker != m_subclass)
      continue;
    m_keptDone[s] = true;
    // In a subclass the class did not write, the noted codes say nothing about these groups, so
    // they go out unfiltered. The flat R12 form has one set of codes for the whole entity and is
    // always compared.
    bool foreign = section.marker != m_subclass && !m_flatKept;
    for (const OdDxfGroup& g : section.groups)
    {
      const int code = g.code();
      foreign = foreign || code == 100;
      // a code the class wrote in the same subclass is the class's own
      if (!foreign && code >= 0 && code < int(m_written.size()) && m_written.test(size_t(code)) && code != 102)
        continue;
      // The table's name was written from the argument, so a kept 2 would repeat it.
      if ((isR12() && !keepForR12(code)) || (m_tableName && code == 2))
        continue;
      m_pWriter->write(g);
    }
  }
}

void OdDxfFileFiler::wrSubclassMarker(const OdString& subClassName)
{
  // Must come before the name changes and the notes are reset, as flushKept compares the kept
  // groups with the subclass now ending.
  flushKept(false);
  m_subclass = subClassName;
  if (notesWritten())
    m_written.reset();
  // R12 has no markers, but the subclass name is still followed.
  if (isR12())
    return;
  m_pWriter->writeString(100, subClassName);
}

void OdDxfFileFiler::writeXDataStart()
{
  // Once the first application name is out, no group of the object proper may follow, so the kept
  // ones go now. The flag makes this happen once an object.
  if (!m_inXData)
    flushKept(true);
  m_inXData = true;
}

void OdDxfFileFiler::wrName(int groupCode, const OdString& value) { wrString(groupCode, value); }

void OdDxfFileFiler::wrString(int groupCode, const OdString& value)
{
  // The first 1001 is what reveals that extended data begins.
  if (groupCode == 1001 && !m_inXData)
    writeXDataStart();
  if (admit(groupCode))
    m_pWriter->writeString(groupCode, value);
}

void OdDxfFileFiler::wrBool(int groupCode, bool value)
{
  if (admit(groupCode))
    m_pWriter->writeBool(groupCode, value);
}

void OdDxfFileFiler::wrInt8(int groupCode, OdInt8 value)
{
  if (admit(groupCode))
    m_pWriter->writeInt(groupCode, value);
}

void OdDxfFileFiler::wrInt16(int groupCode, OdInt16 value)
{
  if (admit(groupCode))
    m_pWriter->writeInt(groupCode, value);
}

void OdDxfFileFiler::wrInt32(int groupCode, OdInt32 value)
{
  if (admit(groupCode))
    m_pWriter->writeInt(groupCode, value);
}

void OdDxfFileFiler::wrInt64(int groupCode, OdInt64 value)
{
  if (admit(groupCode))
    m_pWriter->writeInt(groupCode, value);
}

void OdDxfFileFiler::wrHandle(int groupCode, const OdDbHandle& value)
{
  // Changed before admit, so that 105 is the code checked and noted; in a dimension style, 5 is an
  // arrowhead.
  if (groupCode == 5 && m_dimStyleHandle)
    groupCode = 105;
  if (admit(groupCode))
    m_pWriter->writeHandle(groupCode, value.value());
}

void OdDxfFileFiler::wrObjectId(int groupCode, const OdDbObjectId& value)
{
  OdUInt64 h = 0;
  // Null and erased targets go out as handle 0, so the file names no object that is gone.
  if (!value.isNull() && !value.isErased())
    h = value.getHandle().value();
  if (admit(groupCode))
    m_pWriter->writeHandle(groupCode, h);
}

void OdDxfFileFiler::wrAngle(int groupCode, double value, int precision)
{
  // Converted first, so the precision applies to the degrees.
  wrDouble(groupCode, value * kDegrees, precision);
}

void OdDxfFileFiler::wrDouble(int groupCode, double value, int precision)
{
  // The order matters: the trial write notes the raw value, a real write may swap in the file's,
  // and rounding comes last. Extended data, from code 1000 up, takes no part in either.
  if (m_pCapture && groupCode < 1000)
    m_pCapture->emplace_back(groupCode, value);
  else if (m_pFileReals && groupCode < 1000)
    value = fileReal(groupCode, value);
  // An infinity or NaN has no usable form in the file.
  if (!std::isfinite(value))
    value = 0.0;
  // text files carry the significant digits asked for; 16 (the most a
  // drawing asks for) and more keep every digit
  const int digits = precision > 0 ? precision : m_precision;
  // The rounded text is parsed back to a double: 3.14159 with 4 digits goes out as 3.142. Binary
  // files keep the full value.
  if (digits > 0 && digits < 16 && m_pWriter->format() == OdDxf::kAscii && value != 0.0)
  {
    // (as "%.*g" rounds, in no locale's form)
    char text[40];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    std::from_chars(text, r.ptr, value);
  }
  if (admit(groupCode))
    m_pWriter->writeDouble(groupCode, value);
}

void OdDxfFileFiler::wrPoint2d(int groupCode, const OdGePoint2d& value, int precision)
{
  wrDouble(groupCode, value.x, precision);
  if (isLoneCoordinate(groupCode))
    return;
  // The y goes out at the x's code plus 10 and the z at plus 20, the layout that startObject joins
  // into one item again.
  wrDouble(groupCode + 10, value.y, precision);
}

void OdDxfFileFiler::wrPoint3d(int groupCode, const OdGePoint3d& value, int precision)
{
  wrDouble(groupCode, value.x, precision);
  if (isLoneCoordinate(groupCode))
    return;
  wrDouble(groupCode + 10, value.y, precision);
  wrDouble(groupCode + 20, value.z, precision);
}

void OdDxfFileFiler::wrBinaryChunk(int groupCode, const OdUInt8* bytes, OdUInt32 numBytes)
{
  if (!admit(groupCode))
    return;
  // text and binary files take at most 127 bytes a group
  OdUInt32 at = 0;
  // 300 bytes become groups of 127, 127 and 46. The test stands at the end so that empty data
  // still writes one empty group.
  do
  {
    const OdUInt32 n = std::min<OdUInt32>(127, numBytes - at);
    OdBinaryData chunk;
    chunk.resize(n);
    for (OdUInt32 i = 0; i < n; ++i)
      chunk[i] = bytes[at + i];
    m_pWriter->writeBinaryChunk(groupCode, chunk);
    at += n;
  } while (at < numBytes);
}
