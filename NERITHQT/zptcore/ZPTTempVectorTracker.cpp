/*
 * Keeps a list of coloured segments and paints them whenever the manager redraws its overlay. Add
 * appends to the list and registers the tracker, DrawTracker replays the list, and Clear empties
 * it and unregisters. The manager pointer they share is non-null only while the tracker is
 * registered.
 */
#include "zptcore/ZPTTempVectorTracker.h"

#include <kernel/KrInputPointManager.h>

#include <kit/CmEntityColor.h>

#include <QPainter>

CZPTTempVectorTracker::~CZPTTempVectorTracker() { Clear(); }

void CZPTTempVectorTracker::Add(const std::vector<Vector>& vectors, CKrInputPointManager* manager)
{
  m_vectors.insert(m_vectors.end(), vectors.begin(), vectors.end());
  // The old manager is left before its pointer is overwritten; with a null manager the segments
  // are kept but not shown.
  if (manager != m_pManager && m_pManager)
    m_pManager->RemoveTracker(this);
  m_pManager = manager;
  if (!m_pManager)
    return;
  // taken out and in again: the manager repaints its overlay on both
  m_pManager->RemoveTracker(this);
  m_pManager->AddTracker(this, false);
}

void CZPTTempVectorTracker::Clear()
{
  m_vectors.clear();
  if (m_pManager)
    m_pManager->RemoveTracker(this);
  m_pManager = nullptr;
}

void CZPTTempVectorTracker::DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo*) const
{
  QPainter* painter = context ? context->Painter() : nullptr;
  if (!painter)
    return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  for (const Vector& v : m_vectors)
  {
    QPen pen;
    pen.setWidth(1);
    // XOR with white flips the colour bits: black turns white, white turns black.
    if (v.color < 0)
    {
      painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      pen.setColor(Qt::white);
    }
    else
    {
      painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
      // Indexes above 255 become 7, since the byte cast would wrap 256 to 0.
      const ODCOLORREF rgb = OdCmEntityColor::lookUpRGB(OdUInt8(v.color > 255 ? 7 : v.color));
      pen.setColor(QColor(ODGETRED(rgb), ODGETGREEN(rgb), ODGETBLUE(rgb)));
    }
    painter->setPen(pen);
    painter->drawLine(context->ToDevice(v.from), context->ToDevice(v.to));
  }
  painter->restore();
}
