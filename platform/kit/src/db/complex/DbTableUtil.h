// Private to the table's sources: the cells' groups and the helpers that
// read and change them.
#pragma once

#include "../annotation/DbAnnotationUtil.h"
#include "../entities/DbEntityUtil.h"

#include <kit/DbTable.h>
#include <kit/DbTableStyle.h>
#include <kit/DxfCode.h>

#include <algorithm>

struct OdDbTable::Item
{
  OdResBufPtr rb;
};

// A cell's groups: its own (from group 171 up to its value), the value
// (between "CELL_VALUE" and "ACVALUE_END"), and any that follow the value.
struct OdDbTable::Cell
{
  std::vector<OdResBufPtr> head;
  bool hasValue = false;
  std::vector<OdResBufPtr> value;
  std::vector<OdResBufPtr> after;
  // memory filers only
  OdString cellStyle;
  double margins[4] = {-1.0, -1.0, -1.0, -1.0}; // top, left, bottom, right; negative: the table's
};

namespace OdDbTableUtil
{
// Cell override bits (group 91) of the formatting groups.
enum
{
  kAlignmentBit = 0x1, kBackgroundNoneBit = 0x2, kBackgroundBit = 0x4, kContentColorBit = 0x8, kTextStyleBit = 0x10,
  kTextHeightBit = 0x20
};
// The groups of a cell's edges: top, right, bottom, left.
const int kEdgeColor[4] = {69, 65, 66, 68};
const int kEdgeWeight[4] = {279, 275, 276, 278};
const int kEdgeVisible[4] = {289, 285, 286, 288};
const int kEdgeColorBit[4] = {0x40, 0x80, 0x100, 0x200};
const int kEdgeWeightBit[4] = {0x400, 0x800, 0x1000, 0x2000};
const int kEdgeVisibleBit[4] = {0x4000, 0x8000, 0x10000, 0x20000};
enum Edge { kTop = 0, kRight = 1, kBottom = 2, kLeft = 3 };

// The order of a cell's own groups, for groups a setter adds.
const int kCellOrder[] = {171, 172, 173, 174, 175, 176, 91,  178, 145, 340, 144, 179, 331, 300, 170, 63, 64,
                          283, 7,   140, 69,  65,  66,  68,  279, 275, 276, 278, 289, 285, 286, 288, 92};

inline int orderOf(int code)
{
  for (int i = 0; i < int(sizeof kCellOrder / sizeof kCellOrder[0]); ++i)
    if (kCellOrder[i] == code)
      return i;
  return 1000;
}

inline OdResBufPtr find(const std::vector<OdResBufPtr>& items, int code)
{
  for (const OdResBufPtr& rb : items)
    if (rb->restype() == code)
      return rb;
  return OdResBufPtr();
}

// The group of the code, added in its place when missing.
inline OdResBuf& slot(std::vector<OdResBufPtr>& items, int code)
{
  if (OdResBufPtr rb = find(items, code))
    return *rb;
  auto at = std::find_if(items.begin(), items.end(), [code](const OdResBufPtr& rb) {
    return orderOf(rb->restype()) > orderOf(code);
  });
  return **items.insert(at, OdResBuf::newRb(code));
}

inline void remove(std::vector<OdResBufPtr>& items, int code)
{
  items.erase(std::remove_if(items.begin(), items.end(),
                             [code](const OdResBufPtr& rb) { return rb->restype() == code; }),
              items.end());
}

inline OdInt64 intOf(const OdResBuf* rb)
{
  if (!rb)
    return 0;
  switch (OdDxfCode::_getType(rb->restype()))
  {
  case OdDxfCode::Bool: return rb->getBool() ? 1 : 0;
  case OdDxfCode::Integer8: return rb->getInt8();
  case OdDxfCode::Integer16: return rb->getInt16();
  case OdDxfCode::Integer32: return rb->getInt32();
  case OdDxfCode::Integer64: return rb->getInt64();
  default: return 0;
  }
}

inline void setInt(OdResBuf& rb, OdInt64 v)
{
  switch (OdDxfCode::_getType(rb.restype()))
  {
  case OdDxfCode::Bool: rb.setBool(v != 0); break;
  case OdDxfCode::Integer8: rb.setInt8(OdInt8(v)); break;
  case OdDxfCode::Integer16: rb.setInt16(OdInt16(v)); break;
  case OdDxfCode::Integer64: rb.setInt64(v); break;
  default: rb.setInt32(OdInt32(v)); break;
  }
}

inline OdResBufPtr intRb(int code, OdInt64 v)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  setInt(*rb, v);
  return rb;
}

inline OdResBufPtr textRb(int code, const OdString& s)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setString(s);
  return rb;
}

inline OdResBufPtr realRb(int code, double d)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setDouble(d);
  return rb;
}

inline OdCmColor colorOf(OdInt64 index)
{
  OdCmColor c;
  c.setColorIndex(OdInt16(index));
  return c;
}

// The edges a combination of grid line types names.
inline std::vector<Edge> edgesOf(int gridLineTypes)
{
  if (gridLineTypes <= 0 || (gridLineTypes & ~OdDb::kAllGridLineTypes) != 0)
    throw OdError(eInvalidInput);
  std::vector<Edge> edges;
  if (gridLineTypes & (OdDb::kHorzTop | OdDb::kHorzInside))
    edges.push_back(kTop);
  if (gridLineTypes & OdDb::kHorzBottom)
    edges.push_back(kBottom);
  if (gridLineTypes & (OdDb::kVertLeft | OdDb::kVertInside))
    edges.push_back(kLeft);
  if (gridLineTypes & OdDb::kVertRight)
    edges.push_back(kRight);
  return edges;
}

inline Edge edgeOf(OdDb::GridLineType type)
{
  switch (type)
  {
  case OdDb::kHorzTop:
  case OdDb::kHorzInside: return kTop;
  case OdDb::kHorzBottom: return kBottom;
  case OdDb::kVertLeft:
  case OdDb::kVertInside: return kLeft;
  case OdDb::kVertRight: return kRight;
  default: throw OdError(eInvalidInput);
  }
}

// The grid line type of the style that an edge of a cell takes.
inline OdDb::GridLineType styleLineOf(Edge e, bool outer)
{
  switch (e)
  {
  case kTop: return outer ? OdDb::kHorzTop : OdDb::kHorzInside;
  case kBottom: return outer ? OdDb::kHorzBottom : OdDb::kHorzInside;
  case kLeft: return outer ? OdDb::kVertLeft : OdDb::kVertInside;
  default: return outer ? OdDb::kVertRight : OdDb::kVertInside;
  }
}

inline std::vector<OdResBufPtr> emptyValue()
{
  return {intRb(93, 3), intRb(90, 0), intRb(91, 0), intRb(94, 0), textRb(300, OdString()), textRb(302, OdString())};
}

inline std::vector<OdResBufPtr> newCellHead()
{
  return {intRb(171, OdDb::kTextCell), intRb(172, 0), intRb(173, 0), intRb(174, 0), intRb(175, 1), intRb(176, 1),
          intRb(91, 0), intRb(178, 0), realRb(145, 0.0), intRb(92, 0)};
}

inline double positive(double v)
{
  if (!(v > 0.0) || !std::isfinite(v))
    throw OdError(eInvalidInput);
  return v;
}

// The table style of a table without one (made once, never released: it
// may be asked for until the program ends).
inline OdDbTableStylePtr defaultStyle()
{
  static OdDbTableStylePtr* pStyle = [] {
    OdDbTableStylePtr* p = new OdDbTableStylePtr(OdDbTableStyle::createObject());
    (*p)->setDatabaseDefaults();
    return p;
  }();
  return *pStyle;
}

// Memory filers carry what files do not, after a marker that files never hold.
const wchar_t* const kMemoryMarker = L"OdDbTableMemoryFields";

// A new cell like a neighbour: its type and formatting, no contents, unmerged.
template <class CellT>
CellT blankLike(const CellT* pNeighbour)
{
  CellT c;
  c.head = newCellHead();
  if (pNeighbour)
  {
    for (const OdResBufPtr& rb : pNeighbour->head)
    {
      const int code = rb->restype();
      if (code == 170 || code == 63 || code == 64 || code == 283 || code == 7 || code == 140 || code == 91 ||
          (code >= 275 && code <= 289) || code == 65 || code == 66 || code == 68 || code == 69)
      {
        OdResBufPtr copy = OdResBuf::newRb(code);
        copy->copyFrom(rb);
        remove(c.head, code);
        slot(c.head, code).copyFrom(copy);
      }
    }
    c.cellStyle = pNeighbour->cellStyle;
  }
  c.hasValue = true;
  c.value = emptyValue();
  return c;
}

template <class CellT>
void setOverride(CellT& c, int bit)
{
  OdResBuf& flags = slot(c.head, 91);
  setInt(flags, intOf(&flags) | bit);
}

// One value for the edges of a cell, each kept as its group and marked as overridden.
template <class CellT>
void setEdgeOverrides(CellT& c, const std::vector<Edge>& edges, const int (&codes)[4], const int (&bits)[4],
                      OdInt64 value)
{
  for (Edge e : edges)
  {
    setInt(slot(c.head, codes[e]), value);
    setOverride(c, bits[e]);
  }
}
}

// The table's style (the default one without a style).
#define OD_TABLE_STYLE style()
// The cell's override group of the code when its bit is set, else null.
#define OD_TABLE_CELL_OVERRIDE(c, code, bit) (intOf(find((c).head, 91)) & (bit) ? find((c).head, code) : OdResBufPtr())
