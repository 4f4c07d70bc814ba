/*
 * Keeps a camera (position, target, up direction and field size) and turns it into matrices for a
 * device. viewingMatrix() gives the eye axes, on which WorldToDevice() builds the scaling and
 * centring and viewExtents() the measuring of the drawing. ZoomExtents() fits the measured box to
 * the device's shape and hands the result to setView(), which checks the directions and sizes that
 * the matrices divide by or normalize.
 */
#include <maker/KrViewImpl.h>

#include <algorithm>
#include <cmath>

namespace
{
// A little room around the drawing after a zoom to its extents.
const double kExtentsMargin = 1.05;
const double kTiny = 1e-10;
}

CKrViewImpl::CKrViewImpl() : m_position(0.0, 0.0, 1.0), m_target(OdGePoint3d::kOrigin), m_up(OdGeVector3d::kYAxis)
{
}

OdGeMatrix3d CKrViewImpl::viewingMatrix() const
{
  const OdGeVector3d zAxis = (m_position - m_target).normal();
  const OdGeVector3d xAxis = m_up.crossProduct(zAxis).normal();
  const OdGeVector3d yAxis = zAxis.crossProduct(xAxis);
  // Rows are the eye axes: a pure rotation, so eye coordinates do not move with a pan.
  OdGeMatrix3d m;
  const OdGeVector3d axes[3] = {xAxis, yAxis, zAxis};
  for (int row = 0; row < 3; ++row)
  {
    m[row][0] = axes[row].x;
    m[row][1] = axes[row].y;
    m[row][2] = axes[row].z;
    m[row][3] = 0.0;
  }
  return m;
}

const OdGeExtents3d& CKrViewImpl::WorldExtents() const
{
  if (m_source.source)
    m_source.source->RefreshExtents();
  return m_worldExtents;
}

bool CKrViewImpl::viewExtents(OdGeBoundBlock3d& extents) const
{
  if (!WorldExtents().isValidExtents())
    return false;
  // Read after WorldExtents() has let the source refresh. The turned box encloses the world box,
  // not the drawing itself: a unit square seen at 45 degrees measures about 1.414 across.
  OdGeExtents3d eye = m_worldExtents;
  eye.transformBy(viewingMatrix());
  extents.set(eye.minPoint(), eye.maxPoint());
  return true;
}

void CKrViewImpl::setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector,
                          double fieldWidth, double fieldHeight, Projection projection)
{
  const OdGeVector3d sight = position - target;
  // An up vector along the sight would leave viewingMatrix() without an x axis, so such a call
  // keeps the former view.
  if (sight.length() < kTiny || upVector.crossProduct(sight).length() < kTiny)
    return;
  m_position = position;
  m_target = target;
  m_up = upVector.normal();
  m_fieldWidth = std::max(std::fabs(fieldWidth), kTiny);
  m_fieldHeight = std::max(std::fabs(fieldHeight), kTiny);
  m_projection = projection;
}

OdGeMatrix3d CKrViewImpl::WorldToDevice(int width, int height) const
{
  // The smaller ratio shows the whole field: 40 by 20 units on 800 by 600 pixels gives min(20, 30)
  // = 20 pixels a unit.
  const double scale = std::min(width / m_fieldWidth, height / m_fieldHeight);
  const OdGeMatrix3d toEye = viewingMatrix();
  const OdGePoint3d targetEye = toEye * m_target;
  OdGeMatrix3d toDevice;
  toDevice[0][0] = scale;
  toDevice[0][3] = width / 2.0 - targetEye.x * scale;
  // Device y grows downwards, hence the minus; the offsets put the target at the device's middle.
  toDevice[1][1] = -scale;
  toDevice[1][3] = height / 2.0 + targetEye.y * scale;
  toDevice[2][2] = scale;
  return toDevice * toEye;
}

bool CKrViewImpl::ZoomExtents(int width, int height)
{
  OdGeBoundBlock3d eye;
  if (!viewExtents(eye) || width <= 0 || height <= 0)
    return false;
  const OdGePoint3d low = eye.minPoint();
  const OdGePoint3d high = eye.maxPoint();
  double fieldWidth = std::max((high.x - low.x) * kExtentsMargin, kTiny);
  double fieldHeight = std::max((high.y - low.y) * kExtentsMargin, kTiny);
  // A drawing with no size in either direction, such as a single point, gets a field of one unit.
  if (fieldWidth <= kTiny && fieldHeight <= kTiny)
    fieldWidth = fieldHeight = 1.0;
  // The field takes the device's shape so that both scroll bars have room.
  const double aspect = double(width) / double(height);
  // The field grows in one direction and never shrinks: a 100 by 20 box becomes 105 by 21 with the
  // margin, then 105 by 78.75 on 800 by 600 pixels.
  if (fieldWidth / fieldHeight < aspect)
    fieldWidth = fieldHeight * aspect;
  else
    fieldHeight = fieldWidth / aspect;

  const OdGeMatrix3d toWorld = viewingMatrix().inverse();
  const OdGePoint3d centreEye = low + (high - low) * 0.5;
  const OdGePoint3d target = toWorld * centreEye;
  // A unit sight keeps the viewing direction and passes the check in setView(); the former eye
  // distance is not kept.
  const OdGeVector3d sight = (m_position - m_target).normal();
  setView(target + sight, target, m_up, fieldWidth, fieldHeight, m_projection);
  return true;
}
