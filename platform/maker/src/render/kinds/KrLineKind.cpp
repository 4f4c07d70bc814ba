// Lines: their two ends.
#include "KrCurveKind.h"

#include <kit/DbLine.h>

namespace
{
class LineKind : public KrKinds::CurveKind
{
public:
  // Appends the two ends and returns true: the points given are the whole line, so no stepping
  // along the parameter is needed.
  bool vertices(const OdDbEntity* entity, std::vector<OdGePoint3d>& points) const override
  {
    const OdDbLine* line = static_cast<const OdDbLine*>(entity);
    points.push_back(line->startPoint());
    points.push_back(line->endPoint());
    return true;
  }
  // Answers true for OdDbLine itself, false for derived classes.
  bool withinExtents(const OdDbEntity* entity) const override { return entity->isA() == OdDbLine::desc(); }
};

OdStaticRxObject<LineKind> s_lineKind;
const KrEntityKinds::Row s_lineRow(&OdDbLine::desc, s_lineKind);
} // namespace
