// Values that an entity's class holds only within a range. One out of it
// is a repair: the class reads it as the value it can hold, and the reader
// reports it (a plain read asks for recovery).
#include "DxfFileReader.h"

#include <vector>

namespace dxfread
{
namespace
{
double radiusHeld(double v) { return v < 0.0 ? 0.0 : v; }
// (above 1, the axes change places: the ratio is inverted)
double ratioHeld(double v) { return v > 0.0 && v <= 1.0 ? v : v > 1.0 ? 1.0 / v : 1.0; }
double flowHeld(double v) { return v >= 1.0 && v <= 5.0 ? v : 1.0; }
double scaleHeld(double v) { return v == 0.0 ? 1.0 : v; }
// Closed and the line type's pattern along the whole polyline.
double lightFlagsHeld(double v) { return double(OdInt64(v) & 129); }

// A 2-D polyline is closed, fit (a curve or a spline, not both) and drawn
// with its line type's pattern along it; a 3-D one is closed and a spline.
// Meshes and face meshes keep their flags.
double polylineFlagsHeld(double v)
{
  const OdInt64 flags = OdInt64(v);
  if (flags & (16 | 64))
    return v;
  if (flags & 8)
    return double(flags & (1 | 4 | 8));
  const OdInt64 held = flags & (1 | 2 | 4 | 128);
  return double((held & 4) ? held & ~OdInt64(2) : held);
}

struct RangeRule
{
  const wchar_t* type;
  const wchar_t* subclass; // the marker of the group's subclass
  int code;
  const wchar_t* value;    // the value as messages name it
  const wchar_t* article;  // "a" or "an", before the value
  double (*held)(double);  // the value the class holds for the group's
  const wchar_t* (*fix)(double read) = nullptr; // what the repair did, before the value held ("set to")
};

const wchar_t* ratioFix(double read) { return read > 1.0 ? L"axes swapped, ratio" : L"set to"; }

const RangeRule kRules[] = {
  {L"CIRCLE", L"AcDbCircle", 40, L"radius", L"a", radiusHeld},
  {L"ARC", L"AcDbCircle", 40, L"radius", L"a", radiusHeld},
  {L"ELLIPSE", L"AcDbEllipse", 40, L"axis ratio", L"an", ratioHeld, ratioFix},
  {L"MTEXT", L"AcDbMText", 72, L"flow direction", L"a", flowHeld},
  {L"LWPOLYLINE", L"AcDbPolyline", 70, L"flags", L"", lightFlagsHeld},
  {L"POLYLINE", L"AcDb2dPolyline", 70, L"flags", L"", polylineFlagsHeld},
  {L"POLYLINE", L"AcDb3dPolyline", 70, L"flags", L"", polylineFlagsHeld},
  {L"INSERT", L"AcDbBlockReference", 41, L"x scale", L"an", scaleHeld},
  {L"INSERT", L"AcDbBlockReference", 42, L"y scale", L"a", scaleHeld},
  {L"INSERT", L"AcDbBlockReference", 43, L"z scale", L"a", scaleHeld},
};

bool isNumber(const OdDxfGroup& g) { return g.storage() == OdDxfGroup::kReal || g.storage() == OdDxfGroup::kInteger; }
double numberOf(const OdDxfGroup& g) { return g.storage() == OdDxfGroup::kReal ? g.getDouble() : double(g.getInt64()); }
}

// The group of the code that the class reads: the last of its subclass, or
// of all groups in the form without subclass markers (up to an embedded
// object's data, which repeats codes with other meanings). One among the
// groups the class keeps unread (a file's stray groups, written back as
// they came) is none; null when there is none.
const OdDxfGroup* Reader::classGroup(const wchar_t* subclass, int code) const
{
  bool markers = false, inside = false;
  const OdDxfGroup* found = nullptr;
  for (size_t i = 0; i < m_count; ++i)
  {
    const OdDxfGroup& g = m_groups[i];
    if (g.code() == 101)
      break;
    if (g.code() == 100)
    {
      if (inside)
        break;
      markers = true;
      inside = g.storage() == OdDxfGroup::kText && g.getString() == subclass;
      found = nullptr;
      continue;
    }
    if (g.code() == code && isNumber(g) && (inside || !markers))
      found = &g;
  }
  return markers && !inside ? nullptr : found;
}

// The values of the entity's groups that the class would hold as others
// (each group once), into pRepairs; without it, whether there is one.
bool Reader::outOfRange(const OdString& type, std::vector<RangeRepair>* pRepairs) const
{
  const OdChar first = type.isEmpty() ? OdChar(0) : type.c_str()[0];
  if (first != L'C' && first != L'A' && first != L'E' && first != L'M' && first != L'L' && first != L'P' &&
      first != L'I')
    return false;
  const OdDxfGroup* last = nullptr;
  bool any = false;
  for (const RangeRule& rule : kRules)
  {
    if (type != rule.type)
      continue;
    const OdDxfGroup* g = classGroup(rule.subclass, rule.code);
    if (!g || g == last)
      continue;
    const double read = numberOf(*g), held = rule.held(read);
    if (held == read)
      continue;
    if (!pRepairs)
      return true;
    pRepairs->push_back(RangeRepair{rule.value, rule.article, rule.fix ? rule.fix(read) : L"set to", read, held});
    last = g;
    any = true;
  }
  return any;
}

// Each value out of its range, said so (the class reads it as it can hold it).
void Reader::checkRanges(const OdString& type)
{
  std::vector<RangeRepair> repairs;
  if (!outOfRange(type, &repairs))
    return;
  for (const RangeRepair& r : repairs)
  {
    const OdString read = OdString().format(L"%g", r.read), held = OdString().format(L"%g", r.held);
    const OdString named = *r.article ? OdString(r.article) + L" " + r.value + L" of " : OdString(r.value) + L" ";
    needsRecovery(named + read, m_typePos);
    report(type, where(m_typePos) + L": " + r.value + L" " + read, OdString(r.fix) + L" " + held);
  }
}
} // namespace dxfread
