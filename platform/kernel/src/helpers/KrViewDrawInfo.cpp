#include <kernel/KrView.h>
#include <kernel/KrViewDrawInfo.h>

#include <algorithm>
#include <cmath>

void CKrViewDrawInfo::InitializeDatabase(OdDbDatabase* database)
{
  *this = CKrViewDrawInfo();
  m_database = database;
}

bool CKrViewDrawInfo::InitializeViewByExtents(const OdGeExtents3d& extents)
{
  if (!extents.isValidExtents())
    return false;
  const OdGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
  const OdGeVector3d size = extents.maxPoint() - extents.minPoint();
  // A box without area still shows: its point or line gets a unit field.
  const double width = size.x > 0.0 ? size.x : (size.y > 0.0 ? size.y : 1.0);
  const double height = size.y > 0.0 ? size.y : width;
  return InitializeView(centre + OdGeVector3d::kZAxis, centre, OdGeVector3d::kYAxis, width, height);
}

bool CKrViewDrawInfo::InitializeFromKrView(const CKrView* view)
{
  if (!view)
    return false;
  return InitializeView(view->position(), view->target(), view->upVector(), view->fieldWidth(),
                        view->fieldHeight());
}

bool CKrViewDrawInfo::InitializeView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& up,
                                     double fieldWidth, double fieldHeight)
{
  const OdGeVector3d direction = position - target;
  if (!std::isfinite(fieldWidth) || !std::isfinite(fieldHeight) || fieldWidth <= 0.0 || fieldHeight <= 0.0 ||
      direction.isZeroLength() || up.isZeroLength() || up.isParallelTo(direction))
    return false;
  m_position = position;
  m_target = target;
  m_up = up;
  m_fieldWidth = fieldWidth;
  m_fieldHeight = fieldHeight;
  m_hasView = true;
  return true;
}

OdGeMatrix3d CKrViewDrawInfo::worldToDevice(unsigned int width, unsigned int height) const
{
  OdGeMatrix3d result;
  if (!m_hasView || width == 0 || height == 0)
    return result;
  // Eye axes: z towards the camera, y the up direction made perpendicular.
  const OdGeVector3d zAxis = (m_position - m_target).normal();
  const OdGeVector3d yAxis = m_up.orthoProject(zAxis).normal();
  const OdGeVector3d xAxis = yAxis.crossProduct(zAxis);
  const double scale = std::min(width / m_fieldWidth, height / m_fieldHeight);
  const double cx = width / 2.0, cy = height / 2.0;
  const OdGeVector3d t = m_target.asVector();
  const double rows[2][3] = {{xAxis.x, xAxis.y, xAxis.z}, {yAxis.x, yAxis.y, yAxis.z}};
  for (int c = 0; c < 3; ++c)
  {
    result[0][c] = scale * rows[0][c];
    result[1][c] = -scale * rows[1][c];
    result[2][c] = c == 0 ? zAxis.x : (c == 1 ? zAxis.y : zAxis.z);
  }
  result[0][3] = cx - scale * xAxis.dotProduct(t);
  result[1][3] = cy + scale * yAxis.dotProduct(t);
  result[2][3] = -zAxis.dotProduct(t);
  return result;
}
