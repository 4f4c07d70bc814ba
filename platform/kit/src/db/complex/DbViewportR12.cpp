// The release 12 filing of viewports: the view in the "MVIEW" extended data
// of "ACAD".
#include "../annotation/DbAnnotationUtil.h"
#include "../entities/DbEntityUtil.h"
#include "DbViewportFlags.h"

#include <kit/DbViewport.h>

using namespace OdDbEntityUtil;
using namespace OdDbViewportFlags;

namespace
{
// Files a viewport the release 12 way: frame, status and number as plain groups, the view as a
// list of values in extended data. That list has no keys, so readMview recognizes a value by its
// type and its position among values of that type. dxfOutFields_R12 must therefore write in
// exactly the order readMview counts. Reading resets the viewport, takes the plain groups, then
// the extended data, and derives the scale last. Layers travel by name and are resolved later.
OdResBufPtr rb(int code) { return OdResBuf::newRb(code); }
}

// Points, reals and integers are counted separately, so how the three types interleave does not
// matter, while the order within each does. Surplus values are ignored, and missing ones leave the
// defaults from reset. A null chain changes nothing.
void OdDbViewport::readMview(const OdResBuf* p)
{
  int reals = 0, ints = 0, points = 0, depth = 0;
  double x = 0.0;
  for (; p; p = p->next().get())
  {
    const int code = p->restype();
    if (code == 1002)
    {
      // The outer brace brings the depth to 1, the inner list of frozen layers to 2.
      depth += p->getString() == L"{" ? 1 : -1;
      continue;
    }
    if (code == 1003 && depth == 2)
    {
      m_frozenNames.push_back(p->getString());
      continue;
    }
    if (code == 1010)
    {
      const OdGePoint3d v = p->getPoint3d();
      if (points == 0)
        m_target = v;
      else if (points == 1 && v.asVector().length() > 1e-300)
        m_direction = v.asVector();
      ++points;
    }
    else if (code == 1040)
    {
      const double d = p->getDouble();
      // Coordinates arrive as two reals, so x holds the first until the second comes: reals 5.0
      // and 3.0 at positions 2 and 3 make the view centre (5, 3).
      switch (reals++)
      {
      case 0: m_twist = normalizeAngle(d); break;
      case 1: m_viewHeight = d; break;
      case 2: x = d; break;
      case 3: m_viewCenter.set(x, d); break;
      case 4: m_lens = d; break;
      case 5: m_front = d; break;
      case 6: m_back = d; break;
      case 7: m_snapAngle = d; break;
      case 8: x = d; break;
      case 9: m_snapBase.set(x, d); break;
      case 10: x = d; break;
      case 11: m_snapIncrement.set(x, d); break;
      case 12: x = d; break;
      case 13: m_gridIncrement.set(x, d); break;
      default: break;
      }
    }
    else if (code == 1070)
    {
      const OdInt16 v = OdInt16(p->getInt16());
      auto bit = [this](OdInt32 b, bool on) { m_flags = on ? (m_flags | b) : (m_flags & ~b); };
      switch (ints++)
      {
      case 0: break; // the version of the data
      // Replaces the five view mode bits (mask 31) and leaves the others: flags 96 with v = 1
      // become 97.
      case 1: m_flags = (m_flags & ~kViewModeBits) | (v & kViewModeBits); break;
      case 2: m_circleSides = v; break;
      case 3: bit(kFastZoom, v != 0); break;
      case 4:
        bit(kUcsIconVisible, (v & 1) != 0);
        bit(kUcsIconAtOrigin, (v & 2) != 0);
        break;
      case 5: bit(kSnap, v != 0); break;
      case 6: bit(kGrid, v != 0); break;
      case 7: bit(kIsoSnap, v != 0); break;
      case 8:
        // One number holds both bits: 1 sets the first, 2 the second, and any other value clears
        // both.
        bit(kIsoPairTop, v == 1);
        bit(kIsoPairRight, v == 2);
        break;
      case 9: bit(kHidePlot, v != 0); break;
      default: break;
      }
    }
  }
}

OdResult OdDbViewport::dxfInFields_R12(OdDbDxfFiler* pFiler)
{
  assertWriteEnabled();
  reset();
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    switch (code)
    {
    case 10: pFiler->rdPoint3d(m_center); break;
    case 40: m_width = pFiler->rdDouble(); break;
    case 41: m_height = pFiler->rdDouble(); break;
    case 68: m_status = pFiler->rdInt16(); break;
    case 69: m_number = pFiler->rdInt16(); break;
    // Groups that are not the viewport's own go to the common R12 reader.
    default: readCommonR12Group(pFiler, code); break;
    }
  }
  // the extended data: the view from "ACAD", the other applications kept
  OdResBufPtr others, othersTail;
  while (pFiler->atExtendedData())
  {
    // one application's chain
    OdResBufPtr app = pFiler->nextRb(), tail = app;
    // Collects one application's items up to the start of the next application or the end of the
    // object.
    while (!pFiler->atEndOfObject() && !pFiler->atExtendedData())
    {
      OdResBufPtr item = pFiler->nextRb();
      if (item.isNull())
        break;
      tail->setNext(item);
      tail = item;
    }
    const OdResBufPtr first = app->next();
    // Both the name and the first string must match; other data of "ACAD" is kept like that of any
    // application.
    if (app->getString() == L"ACAD" && !first.isNull() && first->restype() == 1000 && first->getString() == L"MVIEW")
    {
      readMview(first->next().get());
      // This chain is not kept as extended data, since its values now live in the fields and
      // dxfOutFields_R12 builds it anew from them.
      continue;
    }
    if (others.isNull())
      others = app;
    else
      othersTail->setNext(app);
    // Remembers the end of the joined chain, so the next application is linked behind the last
    // item and not behind the first.
    othersTail = tail;
  }
  if (!others.isNull())
    setXData(others);
  // The height came from group 41 and the view height from the extended data, so the ratio is
  // complete only now.
  deriveStandardScale();
  return eOk;
}

void OdDbViewport::dxfOutFields_R12(OdDbDxfFiler* pFiler) const
{
  fileCommonR12(pFiler);
  pFiler->wrPoint3d(10, m_center);
  pFiler->wrDouble(40, m_width);
  pFiler->wrDouble(41, m_height);
  // The kOff bit is not among the integers written below, so a zero status is what tells a reader
  // that the viewport is off.
  pFiler->wrInt16(68, flag(kOff) ? OdInt16(0) : m_status);
  pFiler->wrInt16(69, m_number);
  // the view, as extended data of "ACAD" that ends the entity's own groups
  std::vector<OdResBufPtr> items;
  auto add = [&items](int code) -> OdResBuf& {
    items.push_back(rb(code));
    return *items.back();
  };
  add(1001).setString(L"ACAD");
  add(1000).setString(L"MVIEW");
  add(1002).setString(L"{");
  // Lands in readMview's first integer position, which is skipped there; without it all later
  // integers would shift by one.
  add(1070).setInt16(16);
  add(1010).setPoint3d(m_target);
  // The item holds a point, so the direction is written as origin plus vector and turned back with
  // asVector on reading.
  add(1010).setPoint3d(OdGePoint3d() + m_direction);
  for (double d : {m_twist, m_viewHeight, m_viewCenter.x, m_viewCenter.y, m_lens, m_front, m_back})
    add(1040).setDouble(d);
  // Fills integer positions 1 to 8 of readMview; the hidden line flag further down is position 9.
  const OdInt16 ints[] = {OdInt16(m_flags & kViewModeBits),
                          m_circleSides,
                          OdInt16(flag(kFastZoom) ? 1 : 0),
                          OdInt16((flag(kUcsIconVisible) ? 1 : 0) | (flag(kUcsIconAtOrigin) ? 2 : 0)),
                          OdInt16(flag(kSnap) ? 1 : 0),
                          OdInt16(flag(kGrid) ? 1 : 0),
                          OdInt16(flag(kIsoSnap) ? 1 : 0),
                          OdInt16(flag(kIsoPairTop) ? 1 : flag(kIsoPairRight) ? 2 : 0)};
  for (OdInt16 v : ints)
    add(1070).setInt16(v);
  for (double d : {m_snapAngle, m_snapBase.x, m_snapBase.y, m_snapIncrement.x, m_snapIncrement.y, m_gridIncrement.x,
                   m_gridIncrement.y})
    add(1040).setDouble(d);
  add(1070).setInt16(OdInt16(flag(kHidePlot) ? 1 : 0));
  add(1002).setString(L"{");
  // Names that now have a layer become ids and are written under the layer's current name; the
  // second loop adds those still unresolved.
  resolveFrozenNames();
  for (const OdDbObjectId& id : m_frozen)
  {
    const OdString name = OdDbAnnotationUtil::recordNameOf(id);
    if (!name.isEmpty())
      add(1003).setString(name);
  }
  for (const OdString& name : m_frozenNames)
    add(1003).setString(name);
  add(1002).setString(L"}");
  add(1002).setString(L"}");
  pFiler->writeXDataStart();
  for (const OdResBufPtr& item : items)
    pFiler->writeRb(item);
}
