// The sketch manager's patterns: copies of a set of entities around a
// centre or on a grid, each copy set cloned at once, all of one call in one
// transaction. The counts are checked before anything is made.
#include "omSketchManager_o.h"

#include "omSketchEditSupport.h"

#include "document/omDocument_o.h"
#include "object/omDbObject.h"


#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbCircle.h>
#include <kit/DbCurve.h>
#include <kit/DbEllipse.h>
#include <kit/DbOrdinateDimension.h>
#include <kit/DbShape.h>
#include <kit/GeExtents3d.h>
#include <kit/GePlane.h>

#include <cmath>
#include <functional>
#include <limits>

using omSketchEdit::cloneAndFix;
using omSketchEdit::editable;
using omSketchEdit::entityOf;
using omSketchEdit::inTemporaryEntityMode;
using omSketchEdit::kMaxPatternCopies;
using omSketchEdit::pointOf;
using omSketchEdit::positionOf;
using omSketchEdit::throwOnError;

namespace
{
const double kFullTurn = 6.283185307179586;
const double kPatternTolerance = 1e-10;

// The array helper: each call clones the whole id list once per cell or
// position, with the matching matrix.
class omCommandArray
{
public:
  omCommandArray(const OdDbBlockTableRecordPtr& block, const OdDbObjectIdArray& ids) : m_block(block), m_ids(ids) {}

  void cloneObjects(const OdGeMatrix3d& matrix) const
  {
    OdDbDatabase* database = m_block->database();
    OdDbIdMappingPtr mapping = OdDbIdMapping::createObject();
    mapping->setDestDb(database);
    database->deepCloneObjects(m_ids, m_block->objectId(), *mapping, false);
    omGroupsUpdater groups;
    for (const OdDbObjectId& id : m_ids)
    {
      OdDbIdPair pair(id);
      if (!mapping->compute(pair) || pair.value().isNull())
        continue;
      OdDbEntityPtr copy = OdDbEntity::cast(pair.value().openObject(OdDb::kForWrite).get());
      OdDbEntityPtr source = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
      if (copy.isNull() || source.isNull())
        continue;
      throwOnError(copy->transformBy(matrix));
      groups.Add(source.get(), copy.get());
    }
    groups.Update();
  }

  void createRectangular3DArray(int rows, int columns, int levels, double rowSpacing, double columnSpacing,
                                double levelSpacing, const OdGeMatrix3d& frame) const
  {
    const OdGeVector3d x = frame.getCsXAxis(), y = frame.getCsYAxis(), z = frame.getCsZAxis();
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < columns; ++j)
        for (int k = 0; k < levels; ++k)
          if (i != 0 || j != 0 || k != 0)
            cloneObjects(OdGeMatrix3d::translation(x * (j * columnSpacing) + y * (i * rowSpacing) +
                                                   z * (k * levelSpacing)));
  }

  void createPolarArray(const OdGePoint3d& centre, const OdGePoint3d& base, int count, double step, bool rotate,
                        const OdGeVector3d& axis) const
  {
    for (int k = 1; k < count; ++k)
    {
      const OdGeMatrix3d turn = OdGeMatrix3d::rotation(k * step, axis, centre);
      if (rotate)
        cloneObjects(turn);
      else
      {
        OdGePoint3d moved = base;
        moved.transformBy(turn);
        cloneObjects(OdGeMatrix3d::translation(moved - base));
      }
    }
  }

private:
  OdDbBlockTableRecordPtr m_block;
  OdDbObjectIdArray m_ids;
};

// A count that fits an int and is at least 1.
bool countFits(long count) { return count >= 1 && count <= std::numeric_limits<int>::max(); }

// The copies a pattern makes: every cell but the first, times the set.
bool totalFits(double cells, int setSize) { return (cells - 1.0) * std::max(setSize, 1) <= kMaxPatternCopies; }

// The reference point of the set for a circular pattern: taken from the
// last entity only.
OdGePoint3d basePointOf(const OdDbObjectIdArray& ids)
{
  if (ids.isEmpty())
    return OdGePoint3d::kOrigin;
  OdDbEntityPtr last = OdDbEntity::cast(ids[ids.size() - 1].openObject().get());
  if (last.isNull())
    return OdGePoint3d::kOrigin;
  if (OdDbCircle* circle = dynamic_cast<OdDbCircle*>(last.get()))
    return circle->center();
  if (OdDbArc* arc = dynamic_cast<OdDbArc*>(last.get()))
    return arc->center();
  if (OdDbEllipse* ellipse = dynamic_cast<OdDbEllipse*>(last.get()))
    return ellipse->center();
  OdGePoint3d point;
  if (OdDbCurve* curve = dynamic_cast<OdDbCurve*>(last.get()))
    return curve->getStartPoint(point) == eOk ? point : OdGePoint3d::kOrigin;
  if (OdDbShape* shape = dynamic_cast<OdDbShape*>(last.get()))
    return shape->position();
  if (OdDbBlockReference* reference = dynamic_cast<OdDbBlockReference*>(last.get()))
    return reference->position();
  if (OdDbOrdinateDimension* ordinate = dynamic_cast<OdDbOrdinateDimension*>(last.get()))
    return ordinate->definingPoint();
  OdGeExtents3d extents;
  if (last->getGeomExtents(extents) != eOk)
    return OdGePoint3d::kOrigin;
  return extents.minPoint() + (extents.maxPoint() - extents.minPoint()) * 0.5;
}
} // namespace

// One undo record and one transaction; a kit error takes back every copy set.
static int runArray(omSketchManager_o* manager, const wchar_t* name,
                    const std::function<void(const omCommandArray&)>& make, const OdDbObjectIdArray& ids)
{
  OdDbDatabase* database = manager->GetDatabase();
  OdDbBlockTableRecordPtr block = manager->GetBlockTableRecord();
  if (database == nullptr || block.isNull())
    return 0;
  manager->StartUndoRecord(CKrString(name));
  database->startTransaction();
  try
  {
    make(omCommandArray(block, ids));
    database->endTransaction();
    return 1;
  }
  catch (const OdError&)
  {
    database->abortTransaction();
    return 0;
  }
}

int omSketchManager_o::PatternCircular(omBasePatternOn_e kind, double between, double fill, long count, double baseX,
                                       double baseY, double centreX, double centreY, bool rotate, const QList<long>&,
                                       const QList<omObject*>& entities)
{
  if (!TestEntities(entities))
    return 0;
  const double whole = std::fabs(fill) > kPatternTolerance ? std::fabs(fill) : kFullTurn;
  const bool full = std::fabs(whole - kFullTurn) <= kPatternTolerance;
  double n = static_cast<double>(count), step = between;
  switch (static_cast<int>(kind))
  {
  case 3:
    if (count < 2)
      return 0;
    step = full ? whole / count : whole / (count - 1);
    break;
  case 2:
    if (std::fabs(between) <= kPatternTolerance)
      return 0;
    n = fill < -kPatternTolerance ? std::ceil(whole / std::fabs(between)) : std::floor(whole / std::fabs(between));
    n += full ? 0.0 : 1.0;
    break;
  case 1:
    if (std::fabs(between) <= kPatternTolerance || count < 2)
      return 0;
    if ((count - 1) * between >= kFullTurn)
      n = std::floor(kFullTurn / between);
    break;
  default:
    break;
  }
  const OdDbObjectIdArray ids = collectEditList(entities, false);
  if (!std::isfinite(n) || n < 1.0 || n > std::numeric_limits<int>::max() || !totalFits(n, ids.size()))
    return 0;
  OdDbDatabase* database = GetDatabase();
  if (database != nullptr && database->getANGDIR())
    step = -step;
  const OdGePoint3d centre(centreX, centreY, 0.0), base(baseX, baseY, 0.0);
  return runArray(this, L"PatternCircular", [&](const omCommandArray& array) {
    array.createPolarArray(centre, base, static_cast<int>(n), step, rotate, OdGeVector3d::kZAxis);
  }, ids);
}

int omSketchManager_o::PatternLinear(long rows, long columns, double rowSpacing, double columnSpacing, double angle,
                                     const QList<long>&, const QList<omObject*>& entities)
{
  if (!TestEntities(entities) || !countFits(rows) || !countFits(columns))
    return 0;
  const OdDbObjectIdArray ids = collectEditList(entities, false);
  if (!totalFits(static_cast<double>(rows) * static_cast<double>(columns), ids.size()))
    return 0;
  OdDbDatabase* database = GetDatabase();
  if (database == nullptr)
    return 0;
  // The direction in the drawing's angle convention, as an absolute angle.
  double a = database->getANGBASE() + (database->getANGDIR() ? -angle : angle);
  a = std::fmod(a, kFullTurn);
  if (a < 0.0)
    a += kFullTurn;
  const OdGeMatrix3d frame = OdGeMatrix3d::rotation(a, OdGeVector3d::kZAxis, OdGePoint3d::kOrigin);
  return runArray(this, L"PatternLinear", [&](const omCommandArray& array) {
    array.createRectangular3DArray(static_cast<int>(rows), static_cast<int>(columns), 1, rowSpacing, columnSpacing,
                                   0.0, frame);
  }, ids);
}

int omSketchManager_o::Pattern3DLinear(long rows, long columns, long levels, double rowSpacing, double columnSpacing,
                                       double levelSpacing, const QList<omObject*>& entities)
{
  if (!countFits(rows) || !countFits(columns) || !countFits(levels) || (rows == 1 && columns == 1 && levels == 1))
    return 0;
  const OdDbObjectIdArray ids = collectEditList(entities, false);
  if (!totalFits(static_cast<double>(rows) * static_cast<double>(columns) * static_cast<double>(levels), ids.size()))
    return 0;
  // The grid follows the working plane's axes: those of the current
  // coordinate system of the space.
  OdDbDatabase* database = GetDatabase();
  if (database == nullptr)
    return 0;
  OdGeMatrix3d frame;
  try
  {
    const bool model = database->getTILEMODE();
    frame = OdGeMatrix3d::worldToPlane(OdGePlane(model ? database->getUCSORG() : database->getPUCSORG(),
                                                 model ? database->getUCSXDIR() : database->getPUCSXDIR(),
                                                 model ? database->getUCSYDIR() : database->getPUCSYDIR()))
                .inverse();
  }
  catch (const OdError&)
  {
    return 0;
  }
  return runArray(this, L"Pattern3DLinear", [&](const omCommandArray& array) {
    array.createRectangular3DArray(static_cast<int>(rows), static_cast<int>(columns), static_cast<int>(levels),
                                   rowSpacing, columnSpacing, levelSpacing, frame);
  }, ids);
}

int omSketchManager_o::Pattern3DCircular(long count, double fill, bool rotate, omMathPoint* centrePoint,
                                         omMathPoint* axisPoint, const QList<omObject*>& entities)
{
  OdGePoint3d centre, onAxis;
  if (!positionOf(centrePoint, centre) || !positionOf(axisPoint, onAxis) || centre.isEqualTo(onAxis) || fill == 0.0)
    return 0;
  const OdDbObjectIdArray ids = collectEditList(entities, false);
  if (!countFits(count) || !totalFits(static_cast<double>(count), ids.size()))
    return 0;
  const bool full = std::fabs(fill) == kFullTurn;
  // One item only: nothing to divide the angle by, and no copy to make.
  const double step = full ? fill / count : (count > 1 ? fill / (count - 1) : 0.0);
  const OdGePoint3d base = basePointOf(ids);
  return runArray(this, L"Pattern3DCircular", [&](const omCommandArray& array) {
    array.createPolarArray(centre, base, static_cast<int>(count), step, rotate, onAxis - centre);
  }, ids);
}
