/*
 * Measures, in device pixels, the rectangle spanned by m_first and m_second in the document's
 * active view and keeps the result in m_imageWidth and m_imageHeight. Both are -1 whenever there
 * is no usable size. The document pointer is dropped when its document goes, after which no view
 * is found.
 */
#include <maker/KrUserImageTracker.h>

#include <kernel/KrDocument.h>
#include <kernel/KrView.h>

#include <kit/GeMatrix3d.h>
#include <kit/GeTol.h>
#include <kit/GeVector3d.h>
#include <kit/OdError.h>

#include <algorithm>
#include <cmath>

void CKrUserImageTracker::DocumentToBeDestroyed(CKrDocument* document)
{
  if (document != m_pDocument)
    return;
  m_attached = false;
  m_pDocument = nullptr;
}

void CKrUserImageTracker::CalculateImageSize(CKrTrackerContext* context)
{
  m_imageWidth = -1;
  m_imageHeight = -1;
  const CKrView* view = m_pDocument ? m_pDocument->GetActiveKrView() : nullptr;
  if (view)
    CalculateImageSize(context, *view);
}

void CKrUserImageTracker::CalculateImageSize(CKrTrackerContext* context, const CKrView& view)
{
  m_imageWidth = -1;
  m_imageHeight = -1;
  if (!context)
    return;
  // The sides along x and y; the z coordinates take no part.
  const OdGeVector3d u(m_second.x - m_first.x, 0.0, 0.0);
  const OdGeVector3d v(0.0, m_second.y - m_first.y, 0.0);
  const OdGeMatrix3d toView = view.viewingMatrix();
  const OdGeVector3d sideU = toView * u;
  const OdGeVector3d sideV = toView * v;
  // Accepts a view only if the sides still run along its x and y axes; a view turned by 30 degrees
  // leaves the size at -1.
  const OdGeVector3d normal = sideU.crossProduct(sideV);
  if (!normal.isParallelTo(OdGeVector3d::kZAxis) || !sideU.isParallelTo(OdGeVector3d::kXAxis) ||
      !sideV.isParallelTo(OdGeVector3d::kYAxis))
    return;
  // The box of the four corners in view coordinates, as device pixels.
  const double width = std::fabs(sideU.x) + std::fabs(sideV.x);
  const double height = std::fabs(sideU.y) + std::fabs(sideV.y);
  OdGeMatrix3d toWorld;
  try
  {
    // The inverse turns the view lengths back into world vectors, which ToDevice needs.
    toWorld = toView.inverse();
  }
  catch (const OdError&)
  {
    return;
  }
  const QPointF origin = context->ToDevice(m_first);
  const double w = std::fabs(context->ToDevice(m_first + toWorld * OdGeVector3d(width, 0.0, 0.0)).x() - origin.x());
  const double h = std::fabs(context->ToDevice(m_first + toWorld * OdGeVector3d(0.0, height, 0.0)).y() - origin.y());
  // Below 10 pixels on either side there is no image. Larger sides are capped one by one, so 3000
  // by 500 gives 2048 by 500.
  if (w < 10.0 || h < 10.0)
    return;
  m_imageWidth = static_cast<int>(std::min(w, 2048.0));
  m_imageHeight = static_cast<int>(std::min(h, 2048.0));
}
