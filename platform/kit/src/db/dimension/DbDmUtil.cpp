// Arrowheads by name and the old DIMFIT.
#include <kit/DbArc.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbDmUtil.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbSolid.h>

#include <cmath>
#include <vector>

namespace
{
const double kPi = 3.14159265358979323846;

const wchar_t* const kBuiltIn[] = {L"ArchTick",   L"BoxBlank", L"BoxFilled", L"Closed",   L"ClosedBlank",
                                   L"ClosedFilled", L"DatumBlank", L"DatumFilled", L"Dot", L"DotBlank",
                                   L"DotSmall",   L"Small",    L"Integral",  L"Oblique",  L"Open",
                                   L"Open30",     L"Origin",   L"Origin2",   L"Open90",   L"None"};

// The built-in spelling of a name, or null.
const wchar_t* builtIn(const OdString& name)
{
  for (const wchar_t* b : kBuiltIn)
    if (name.iCompare(b) == 0)
      return b;
  return nullptr;
}

OdGePoint3d P(double x, double y) { return OdGePoint3d(x, y, 0.0); }

OdDbEntityPtr line(double x0, double y0, double x1, double y1)
{
  OdDbLinePtr p = OdDbLine::createObject();
  p->setStartPoint(P(x0, y0));
  p->setEndPoint(P(x1, y1));
  return OdDbEntityPtr(p);
}

OdDbEntityPtr outline(const std::vector<OdGePoint2d>& points, double width = 0.0)
{
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  for (unsigned int i = 0; i < points.size(); ++i)
    p->addVertexAt(i, points[i]);
  // Two points stay an open stroke, as ArchTick needs; three or more close into an outline.
  p->setClosed(points.size() > 2);
  if (width > 0.0)
    p->setConstantWidth(width);
  return OdDbEntityPtr(p);
}

// A solid takes its corners in zigzag order, the last two running the same way as the first two,
// as the BoxFilled call does. Passing the same point for c and d makes a triangle.
OdDbEntityPtr filled(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, const OdGePoint3d& d)
{
  OdDbSolidPtr p = OdDbSolid::createObject();
  p->setPointAt(0, a);
  p->setPointAt(1, b);
  p->setPointAt(2, c);
  p->setPointAt(3, d);
  return OdDbEntityPtr(p);
}

OdDbEntityPtr circle(double x, double y, double r)
{
  OdDbCirclePtr p = OdDbCircle::createObject();
  p->setCenter(P(x, y));
  p->setRadius(r);
  return OdDbEntityPtr(p);
}

// A filled disc: a closed polyline of two half circles as wide as the radius.
OdDbEntityPtr disc(double r)
{
  // For r = 0.5 the vertices lie at -0.25 and 0.25, and a bulge of 1 makes each segment a half
  // circle of radius 0.25. The width of 0.5 reaches 0.25 to either side of it, covering everything
  // from the centre out to 0.5.
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  p->addVertexAt(0, OdGePoint2d(-r / 2.0, 0.0), 1.0);
  p->addVertexAt(1, OdGePoint2d(r / 2.0, 0.0), 1.0);
  p->setClosed(true);
  p->setConstantWidth(r);
  return OdDbEntityPtr(p);
}

OdDbEntityPtr arc(double x, double y, double r, double from, double to)
{
  OdDbArcPtr p = OdDbArc::createObject();
  p->setCenter(P(x, y));
  p->setRadius(r);
  p->setStartAngle(from);
  p->setEndAngle(to);
  return OdDbEntityPtr(p);
}

// The pieces of a built-in arrowhead, one unit long, tip at the origin, pointing along +X.
std::vector<OdDbEntityPtr> shapeOf(const OdString& name)
{
  // Half the height of the closed heads, which are thus 1 long and 1/3 high; Open uses the same
  // slope.
  const double h = 1.0 / 6.0;
  std::vector<OdDbEntityPtr> out;
  if (name == L"ArchTick")
    out.push_back(outline({OdGePoint2d(-0.5, -0.5), OdGePoint2d(0.5, 0.5)}, 0.15));
  else if (name == L"Oblique")
    out.push_back(line(-0.5, -0.5, 0.5, 0.5));
  else if (name == L"BoxBlank")
  {
    out.push_back(outline({OdGePoint2d(-0.5, -0.5), OdGePoint2d(0.5, -0.5), OdGePoint2d(0.5, 0.5), OdGePoint2d(-0.5, 0.5)}));
    // The box ends half a unit behind the origin, so this stub fills the rest of the unit length,
    // up to where the dimension line can begin. Dot, DotBlank and Origin2 do the same.
    out.push_back(line(-0.5, 0.0, -1.0, 0.0));
  }
  else if (name == L"BoxFilled")
  {
    out.push_back(filled(P(-0.5, -0.5), P(0.5, -0.5), P(-0.5, 0.5), P(0.5, 0.5)));
    out.push_back(line(-0.5, 0.0, -1.0, 0.0));
  }
  else if (name == L"Closed")
  {
    out.push_back(outline({OdGePoint2d(0, 0), OdGePoint2d(-1, -h), OdGePoint2d(-1, h)}));
    out.push_back(line(0.0, 0.0, -1.0, 0.0));
  }
  else if (name == L"ClosedBlank")
    out.push_back(outline({OdGePoint2d(0, 0), OdGePoint2d(-1, -h), OdGePoint2d(-1, h)}));
  else if (name == L"ClosedFilled")
    out.push_back(filled(P(0, 0), P(-1, -h), P(-1, h), P(-1, h)));
  else if (name == L"DatumBlank" || name == L"DatumFilled")
  {
    // Half the base of an equilateral triangle of height 1: the base is 2 / sqrt(3), about 1.155,
    // and so is each slanted side. The base lies at the origin and the apex at (-1, 0).
    const double s = 1.0 / std::sqrt(3.0);
    if (name == L"DatumBlank")
      out.push_back(outline({OdGePoint2d(0, s), OdGePoint2d(0, -s), OdGePoint2d(-1, 0)}));
    else
      out.push_back(filled(P(0, s), P(0, -s), P(-1, 0), P(-1, 0)));
  }
  else if (name == L"Dot")
  {
    out.push_back(disc(0.5));
    out.push_back(line(-0.5, 0.0, -1.0, 0.0));
  }
  else if (name == L"DotSmall")
    out.push_back(disc(1.0 / 8.0));
  else if (name == L"DotBlank")
  {
    out.push_back(circle(0.0, 0.0, 0.5));
    out.push_back(line(-0.5, 0.0, -1.0, 0.0));
  }
  else if (name == L"Small")
    out.push_back(circle(0.0, 0.0, 0.25));
  else if (name == L"Origin")
  {
    out.push_back(circle(0.0, 0.0, 0.5));
    out.push_back(line(0.0, 0.0, -1.0, 0.0));
  }
  else if (name == L"Origin2")
  {
    out.push_back(circle(0.0, 0.0, 0.5));
    out.push_back(circle(0.0, 0.0, 0.25));
    out.push_back(line(-0.5, 0.0, -1.0, 0.0));
  }
  else if (name == L"Integral")
  {
    // two quarter circles meeting at the tip
    out.push_back(arc(0.5, 0.0, 0.5, kPi / 2.0, kPi));
    // The first arc runs from (0.5, 0.5) to the origin and this one from (-0.5, -0.5) to it,
    // together forming an S-shaped stroke.
    out.push_back(arc(-0.5, 0.0, 0.5, 1.5 * kPi, 2.0 * kPi));
  }
  else if (name == L"Open" || name == L"Open30" || name == L"Open90")
  {
    // Open30 rises by tan(15 degrees), about 0.268, on each side of the axis, so its strokes
    // enclose 30 degrees.
    const double y = name == L"Open" ? h : (name == L"Open30" ? std::tan(15.0 * kPi / 180.0) : 1.0);
    // Open90 goes back only half a unit and half a unit sideways, 45 degrees on each side.
    const double x = name == L"Open90" ? -0.5 : -1.0;
    const double yy = name == L"Open90" ? 0.5 : y;
    out.push_back(line(0.0, 0.0, x, yy));
    out.push_back(line(0.0, 0.0, x, -yy));
  }
  // "None" draws nothing
  return out;
}
}

OdString OdDmUtil::arrowName(const OdString& blockName)
{
  // The underscore is removed only in front of a built-in name: "_DOT" becomes "Dot", while
  // "_MyArrow" is returned unchanged, as is a lone "_".
  if (blockName.getLength() > 1 && blockName.getAt(0) == L'_')
  {
    if (const wchar_t* b = builtIn(blockName.mid(1)))
      return OdString(b);
  }
  return blockName;
}

OdString OdDmUtil::arrowName(const OdDbObjectId& blockId)
{
  if (blockId.isNull())
    return OdString();
  // The true argument opens erased records too, so an erased arrow block still yields its name. An
  // id of something other than a block gives an empty string.
  OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForRead, true));
  return pBlock.isNull() ? OdString() : arrowName(pBlock->getName());
}

// Expects the name without the underscore: "DOT" is built in, "_Dot" is not.
bool OdDmUtil::isBuiltInArrow(const OdString& name) { return builtIn(name) != nullptr; }

OdDbObjectId OdDmUtil::getArrowId(const OdString& name, OdDbDatabase* pDb)
{
  if (!pDb)
    throw OdError(eNoDatabase);
  const wchar_t* b = builtIn(name);
  // ClosedFilled has no block of its own here; like an empty name it is expressed by a null id, so
  // callers must not take null for a failure alone.
  if (name.isEmpty() || (b && OdString(b) == L"ClosedFilled"))
    return OdDbObjectId();
  OdDbBlockTablePtr pTable = OdDbBlockTable::cast(pDb->getBlockTableId().openObject(OdDb::kForRead));
  if (pTable.isNull())
    throw OdError(eNoDatabase);
  // A name that is not built in is only looked up, never created.
  if (!b)
    return pTable->getAt(name);
  // The block name uses the table's spelling, so "dot" and "DOT" both lead to "_Dot" and share one
  // block.
  const OdString blockName = OdString(L"_") + b;
  const OdDbObjectId found = pTable->getAt(blockName);
  if (!found.isNull())
    return found;
  // The table was opened for reading, and write access is asked for only once a block really has
  // to be added. Later calls find that block and return above.
  pTable->upgradeOpen();
  OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::createObject();
  pBlock->setName(blockName);
  // The record joins the table before it receives entities, so they are appended to a block that
  // already belongs to the database. For "None" the loop adds nothing and the block stays empty,
  // which keeps it distinct from the null id of ClosedFilled.
  const OdDbObjectId id = pTable->add(pBlock);
  for (OdDbEntityPtr& pEnt : shapeOf(OdString(b)))
  {
    pEnt->setColorIndex(0); // by block
    // Entities on layer zero take on the layer of the block reference that shows them.
    pEnt->setLayer(pDb->getLayerZeroId(), false);
    pBlock->appendOdDbEntity(pEnt);
  }
  return id;
}

// dimtmove wins over dimatfit: (2, 1) gives 4 and (2, 2) gives 5. Otherwise dimatfit passes
// through if it is 0 to 3, and anything else becomes 3, so (7, 0) gives 3.
OdInt16 OdDmUtil::dimfit(OdInt16 dimatfit, OdInt16 dimtmove)
{
  if (dimtmove == 1)
    return 4;
  if (dimtmove == 2)
    return 5;
  return dimatfit >= 0 && dimatfit <= 3 ? dimatfit : OdInt16(3);
}
