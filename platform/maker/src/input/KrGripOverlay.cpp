/*
 * Paints square grips over the selected entities and finds the grip under a pixel. Drawing and hit
 * testing both take their points from shownGrips and their settings from look(), read afresh on
 * each call, so a change of setting shows at the next paint or pick. The hot grip and the pressed
 * grip live in function-local statics, shared by all overlays in the process. ArmDrag records a
 * press, TakeDragRelease uses it up, and clearing the hot grip drops it as well.
 */
#include <maker/KrGripOverlay.h>

#include <maker/KrGripPoints.h>
#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSystemServices.h>

#include <kit/CmEntityColor.h>
#include <kit/DbEntity.h>
#include <kit/OdError.h>

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
struct GripLook
{
  int grips = 2;
  int size = 5;
  int color = 160;
  int limit = 100;
  int hot = 1;
};

struct HotState
{
  bool set = false;
  OdGePoint3d grip;
};

HotState& hotState()
{
  static HotState state;
  return state;
}

// The defaults of GripLook stand when there are no system services or no host to ask.
GripLook look()
{
  GripLook l;
  CKrSystemServices* hub = GetKrSystemServices();
  if (CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr)
  {
    l.grips = host->getGRIPS();
    l.size = host->getGRIPSIZE();
    l.color = host->getGRIPCOLOR();
    l.limit = host->getGRIPOBJLIMIT();
    l.hot = host->getGRIPHOT();
  }
  return l;
}

QColor indexColor(int index)
{
  const ODCOLORREF rgb = OdCmEntityColor::lookUpRGB(OdUInt8(index));
  return QColor(ODGETRED(rgb), ODGETGREEN(rgb), ODGETBLUE(rgb));
}

// A grip pressed and not released yet.
struct GripDrag
{
  bool armed = false;
  QPoint from;
};

GripDrag& gripDrag()
{
  static GripDrag drag;
  return drag;
}
} // namespace

void CKrGripOverlay::SetHot(const OdGePoint3d* grip)
{
  hotState().set = grip != nullptr;
  if (grip)
    hotState().grip = *grip;
  else
    gripDrag().armed = false;
}

// The pointer leads into the shared state, so a later SetHot with another grip changes the point
// it refers to.
const OdGePoint3d* CKrGripOverlay::Hot() { return hotState().set ? &hotState().grip : nullptr; }

void CKrGripOverlay::ArmDrag(const QPoint& pressedAt)
{
  gripDrag().armed = true;
  gripDrag().from = pressedAt;
}

// Disarms whatever the outcome, so one press can answer one release at most. With a start distance
// of 10, a move by (6, 4) counts as a drag and a move by (5, 4) does not.
bool CKrGripOverlay::TakeDragRelease(const QPoint& releasedAt)
{
  GripDrag& drag = gripDrag();
  const bool armed = drag.armed;
  drag.armed = false;
  // At least one pixel, so that a release on the very pixel of the press is not a drag.
  const int least = std::max(1, QApplication::startDragDistance());
  return armed && (releasedAt - drag.from).manhattanLength() >= least;
}

// The grips the set shows (none while GRIPS is 0 or the set is past GRIPOBJLIMIT).
std::vector<OdGePoint3d> shownGrips(CKrSelectionSetImpl* set, const GripLook& l)
{
  std::vector<OdGePoint3d> grips;
  // The limit counts selected objects, not grips; at zero or below there is no limit.
  if (!set || set->IsEmpty() || l.grips == 0 || (l.limit > 0 && set->GetLength() > l.limit))
    return grips;
  for (int i = 0; i < set->GetLength(); ++i)
  {
    // Caught inside the loop, so an object that cannot be opened loses its own grips and the rest
    // keep theirs.
    try
    {
      OdDbEntityPtr entity = OdDbEntity::cast(set->GetId(i).openObject().get());
      if (entity.isNull())
        continue;
      for (const OdGePoint3d& grip : KrGripPoints(entity.get()))
        grips.push_back(grip);
    }
    catch (const OdError&)
    {
      continue;
    }
  }
  return grips;
}

// Takes the first grip that fits in selection order, not the nearest, and leaves the output alone
// when none does. The size is a half side: 5 accepts offsets from -5 to 5 on both axes, the square
// DrawOverlay paints.
bool CKrGripOverlay::GripAt(CKrSelectionSetImpl* set, const CKrDrawingView& view, const QPointF& pixel,
                            OdGePoint3d& grip)
{
  const GripLook l = look();
  for (const OdGePoint3d& g : shownGrips(set, l))
  {
    const QPointF at = view.WorldToDevice(g);
    if (std::abs(at.x() - pixel.x()) <= l.size && std::abs(at.y() - pixel.y()) <= l.size)
    {
      grip = g;
      return true;
    }
  }
  return false;
}

void CKrGripOverlay::DrawOverlay(QPainter& painter, const CKrDrawingView& view)
{
  const GripLook l = look();
  const std::vector<OdGePoint3d> grips = shownGrips(m_set ? m_set() : nullptr, l);
  if (grips.empty())
    return;
  painter.save();
  // A pen of width 0 is cosmetic: one pixel wide under any painter transform.
  painter.setPen(QPen(Qt::black, 0));
  const OdGePoint3d* hot = Hot();
  for (const OdGePoint3d& grip : grips)
  {
    const QPointF at = view.WorldToDevice(grip);
    // The hot grip is known by its position, so coinciding grips of two entities both take the hot
    // colour.
    painter.setBrush(indexColor(hot && hot->isEqualTo(grip) ? l.hot : l.color));
    painter.drawRect(QRectF(at.x() - l.size, at.y() - l.size, 2.0 * l.size, 2.0 * l.size));
  }
  painter.restore();
}
