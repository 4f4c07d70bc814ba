// Selection filter lists: which entities a list lets through, and the
// selection methods that honour it.
#include "SelectionDrawing.h"

#include <maker/KrSelectionFilter.h>
#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrAPI.h>

#include <kit/DbLayerTable.h>
#include <kit/DbSymbolTable.h>

#include <list>
#include <string>
#include <vector>

namespace
{
// A filter list built from (code, text) and (code, number) items.
class FilterList
{
public:
  struct Item
  {
    short code;
    // When this is null, the number is used instead.
    const wchar_t* text;
    double number;
  };
  // Elements are linked after the loop, once their addresses are settled. With no items, get()
  // returns null, which lets every entity through.
  FilterList(std::initializer_list<Item> items)
  {
    m_items.reserve(items.size());
    for (const Item& item : items)
    {
      zpt_resbufW rb{};
      rb.type = item.code;
      // Of the numeric codes, 62 and 67 go into rvShort; any other, such as the unknown 999, is
      // stored as a real.
      if (item.text)
      {
        // Kept in a std::list because rvString points into the string, and list nodes stay put as
        // more are added.
        m_texts.emplace_back(item.text);
        rb.value.rvString = &m_texts.back()[0];
      }
      else if (item.code == 62 || item.code == 67)
        rb.value.rvShort = short(item.number);
      else
        rb.value.rvReal = item.number;
      m_items.push_back(rb);
    }
    for (size_t i = 0; i + 1 < m_items.size(); ++i)
      m_items[i].next = &m_items[i + 1];
  }
  const zpt_resbufW* get() const { return m_items.empty() ? nullptr : &m_items.front(); }

private:
  std::vector<zpt_resbufW> m_items;
  std::list<std::wstring> m_texts;
};

FilterList::Item T(short code, const wchar_t* text) { return {code, text, 0.0}; }
FilterList::Item N(short code, double number) { return {code, nullptr, number}; }

class SelectionFilter : public SelectionDrawing
{
public:
  // The wall line and the ring keep their default colour, which counts as 256 in a filter, while
  // the red line has 1 and the circle 5. The wall line is the one entity put on WALLS.
  void SetUp() override
  {
    SelectionDrawing::SetUp();
    OdDbSymbolTablePtr layers = OdDbSymbolTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite));
    OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
    walls->setName(L"WALLS");
    // The layer has to be in the table before an entity can refer to its id.
    wallsId = layers->add(walls.get());

    redLine = line(P(0, 0), P(10, 0));
    setColour(redLine, 1);
    wallLine = line(P(0, 5), P(10, 5));
    // The pointer is a temporary, so the line is released at the end of the statement and later
    // opens do not meet it still open for writing.
    OdDbEntityPtr(OdDbEntity::cast(wallLine.safeOpenObject(OdDb::kForWrite)))->setLayer(wallsId);
    // Its top is at (5, 20 + 3), the point where the pick test lays a line across it.
    bigCircle = circle(P(5, 20), 3);
    setColour(bigCircle, 5);
    ring = blockReference(P(30, 30), 1.0);
  }
  void setColour(const OdDbObjectId& id, int colour)
  {
    OdDbEntityPtr(OdDbEntity::cast(id.safeOpenObject(OdDb::kForWrite)))->setColorIndex(OdUInt16(colour));
  }
  bool passes(const OdDbObjectId& id, const FilterList& filter)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.safeOpenObject());
    return KrEntityPassesFilter(entity.get(), filter.get());
  }

  OdDbObjectId wallsId, redLine, wallLine, bigCircle, ring;
};

TEST_F(SelectionFilter, ListsLetThroughWhatTheyName)
{
  struct Case
  {
    const char* name;
    FilterList filter;
    // Expected verdicts for redLine, wallLine, bigCircle and ring, in that order.
    bool red, wall, circle, ring;
  } cases[] = {
      {"no items", {}, true, true, true, true},
      {"type", {T(0, L"LINE")}, true, true, false, false},
      {"type, case ignored", {T(0, L"circle")}, false, false, true, false},
      {"type alternatives", {T(0, L"CIRCLE,INSERT")}, false, false, true, true},
      {"type wildcard", {T(0, L"*LE")}, false, false, true, false},
      {"negated wildcard", {T(0, L"~LINE")}, false, false, true, true},
      {"layer", {T(8, L"walls")}, false, true, false, false},
      {"layer wildcard", {T(8, L"W?LL#")}, false, false, false, false},
      {"colour", {N(62, 1)}, true, false, false, false},
      {"all items must match", {T(0, L"LINE"), N(62, 1)}, true, false, false, false},
      {"block name", {T(2, L"RING")}, false, false, false, true},
      {"model space", {N(67, 0)}, true, true, true, true},
      {"or", {T(-4, L"<OR"), N(62, 1), T(0, L"CIRCLE"), T(-4, L"OR>")}, true, false, true, false},
      {"not", {T(-4, L"<NOT"), T(0, L"LINE"), T(-4, L"NOT>")}, false, false, true, true},
      {"xor", {T(-4, L"<XOR"), T(0, L"LINE"), N(62, 1), T(-4, L"XOR>")}, false, true, false, false},
      {"nested",
       {T(-4, L"<OR"), T(-4, L"<AND"), T(0, L"LINE"), T(8, L"WALLS"), T(-4, L"AND>"), T(0, L"INSERT"), T(-4, L"OR>")},
       false, true, false, true},
      {"relational", {T(-4, L">="), N(62, 5)}, false, true, true, true}, // by layer is 256
      {"relational below", {T(-4, L"<"), N(62, 5)}, true, false, false, false},
      {"relational on text", {T(-4, L"!="), T(8, L"WALLS")}, true, false, true, true},
      // Malformed lists and unknown codes select nothing.
      {"unclosed group", {T(-4, L"<OR"), T(0, L"LINE")}, false, false, false, false},
      {"stray closing word", {T(0, L"LINE"), T(-4, L"OR>")}, false, false, false, false},
      {"not of two", {T(-4, L"<NOT"), T(0, L"LINE"), N(62, 1), T(-4, L"NOT>")}, false, false, false, false},
      {"unknown code", {N(999, 1)}, false, false, false, false},
  };
  // Worked rows: W?LL# lets nothing through, since # wants a digit and WALLS ends in S. The xor
  // takes the wall line, a LINE that is not colour 1, and drops the red line, for which both
  // operands hold. With >= 5 the colours 1, 256, 5 and 256 give fail, pass, pass and pass.
  for (const Case& c : cases)
  {
    EXPECT_EQ(passes(redLine, c.filter), c.red) << c.name;
    EXPECT_EQ(passes(wallLine, c.filter), c.wall) << c.name;
    EXPECT_EQ(passes(bigCircle, c.filter), c.circle) << c.name;
    EXPECT_EQ(passes(ring, c.filter), c.ring) << c.name;
  }
}

TEST_F(SelectionFilter, WildcardPatterns)
{
  // Matching covers the whole text and ignores case. *A*A*B against AAAAB needs the stars to share
  // out the letters so that the final B is left over; A*B*C fails on AC for want of a B. The tilde
  // of ~A,B covers both alternatives, so B is refused and C accepted, and a backquote with nothing
  // after it stands for itself.
  struct Case
  {
    const wchar_t* pattern;
    const wchar_t* text;
    bool match;
  } cases[] = {
      {L"*", L"", true},         {L"A*B", L"AXXB", true},   {L"A*B", L"AXXC", false}, {L"#1", L"21", true},
      {L"#1", L"X1", false},     {L"@@", L"ab", true},      {L".A", L"-A", true},     {L".A", L"1A", false},
      {L"`*", L"*", true},       {L"`*", L"X", false},      {L"~A*", L"BA", true},    {L"A,B,C", L"b", true},
      {L"a`,b", L"A,B", true},   {L"?", L"", false},
      // Stars among the other elements; brackets stand for themselves and
      // '~' negates the whole list.
      {L"A*B*C", L"axbxc", true}, {L"A*B*C", L"AC", false},  {L"*#", L"ab1", true},    {L"*?", L"", false},
      {L"*A*A*B", L"AAAAB", true}, {L"[A]", L"[a]", true},   {L"[A]", L"A", false},    {L"~A,B", L"B", false},
      {L"~A,B", L"C", true},     {L"A`", L"a`", true},
  };
  // Patterns and texts are plain ASCII, so copying them character by character into a narrow
  // string keeps them readable in the message.
  for (const Case& c : cases)
    EXPECT_EQ(KrWildcardMatch(c.pattern, c.text), c.match)
        << std::string(c.pattern, c.pattern + wcslen(c.pattern)) << " / "
        << std::string(c.text, c.text + wcslen(c.text));
}

TEST_F(SelectionFilter, SelectionMethodsHonourTheFilter)
{
  CKrSelectionSetImplPrivate set(nullptr, false, true, db.get());
  const FilterList lines{T(0, L"LINE")};
  set.SelectAll(lines.get());
  EXPECT_EQ(set.GetIdArray().size(), 2u);
  // Selections add up in the set, so each step starts from an emptied one; otherwise the counts
  // would include earlier finds.
  set.Clear();
  // A crossing window over everything, red objects only.
  const FilterList red{N(62, 1)};
  set.SelectByCrossingWindow(P(-100, -100), P(100, 100), nullptr, red.get());
  // ASSERT and not EXPECT, as the next line indexes the array.
  ASSERT_EQ(set.GetIdArray().size(), 1u);
  EXPECT_EQ(set.GetIdArray()[0], redLine);
  set.Clear();
  // A pick on the circle refused by the filter finds nothing, and an object
  // the filter refuses does not hide one below it.
  const FilterList circles{T(0, L"CIRCLE")};
  // Added here and not in SetUp, since SelectAll above expects exactly two lines. It touches the
  // circle at (5, 23).
  const OdDbObjectId lineOnCircle = line(P(0, 23), P(10, 23));
  EXPECT_TRUE(set.SelectByPoint(P(5, 23), 0.1, nullptr, circles.get(), true));
  ASSERT_EQ(set.GetIdArray().size(), 1u);
  EXPECT_EQ(set.GetIdArray()[0], bigCircle);
  set.Clear();
  // Neither object under the point has colour 1, so the pick reports that it found nothing.
  EXPECT_FALSE(set.SelectByPoint(P(5, 23), 0.1, nullptr, red.get(), true));
  (void)lineOnCircle;
  // Fence and window.
  OdArray<OdGePoint3d> fence;
  // The fence at x = 5 crosses the red line, the wall line and the circle, so the layer filter
  // makes the choice.
  fence.push_back(P(5, -1));
  fence.push_back(P(5, 30));
  // The temporary filter lives until the end of the full expression, so the pointer from get()
  // stays valid throughout the call.
  set.SelectByFence(fence, nullptr, FilterList{T(8, L"WALLS")}.get());
  ASSERT_EQ(set.GetIdArray().size(), 1u);
  EXPECT_EQ(set.GetIdArray()[0], wallLine);
  set.Clear();
  // The window encloses the lines at y = 0 and y = 5, while the circle reaches down only to y =
  // 17. The not then removes the red line.
  set.SelectByWindow(P(-1, -1), P(11, 6), nullptr, FilterList{T(-4, L"<NOT"), N(62, 1), T(-4, L"NOT>")}.get());
  ASSERT_EQ(set.GetIdArray().size(), 1u);
  EXPECT_EQ(set.GetIdArray()[0], wallLine);
}
} // namespace
