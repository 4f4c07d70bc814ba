/*
 * Hands input events to the registered trackers and paints them on a transparent widget laid over
 * the drawing. UpdateTrackers puts the event into the hit test info, calls the trackers, takes the
 * event out again and asks for a repaint. A zero-delay timer then runs updateOverlayNow, which
 * places the overlay, measures what the trackers cover and refreshes that area; the paint event
 * comes back through DrawTrackers. The calculation switches and the selection set belong to the
 * current input context. Trackers and reactors are held as plain pointers, so they must be removed
 * before they are destroyed.
 */
#include <maker/KrInputPointManagerImpl.h>

#include <maker/KrInputContext.h>

#include <kernel/KrDocument.h>
#include <kernel/KrView.h>

#include <kit/GeLine3d.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>

namespace
{
// World to pixels of a widget of that size: the view's target at the centre,
// its whole field inside, y downwards.
OdGeMatrix3d worldToDevice(const CKrView& view, const QSize& size)
{
  // At least one pixel, so that a widget without size still gives a scale above zero.
  const double width = std::max(size.width(), 1);
  const double height = std::max(size.height(), 1);
  // The smaller ratio keeps the whole field in sight. A field of 100 by 50 in a widget of 800 by
  // 600 allows 8 and 12; 8 is taken, and the spare room falls above and below.
  const double scale = std::min(width / std::max(view.fieldWidth(), 1e-12), height / std::max(view.fieldHeight(), 1e-12));
  const OdGeMatrix3d toEye = view.viewingMatrix();
  const OdGePoint3d targetEye = toEye * view.target();
  OdGeMatrix3d toDevice;
  // The offsets bring the target to the middle of the widget, and Y is negated because widget rows
  // count downwards.
  toDevice[0][0] = scale;
  toDevice[0][3] = width / 2.0 - targetEye.x * scale;
  toDevice[1][1] = -scale;
  toDevice[1][3] = height / 2.0 + targetEye.y * scale;
  // Depth takes the same scale, so it survives the transform and DeviceToWorld can use it on the
  // way back.
  toDevice[2][2] = scale;
  return toDevice * toEye;
}

// The widget that shows the document's drawing.
QWidget* viewWidget(CKrDocument* document)
{
  return document ? document->GetOverallWindow() : nullptr;
}

// Paints the trackers over the drawing widget; it takes no mouse events and
// repaints only what the trackers cover.
class CKrTrackerOverlay : public QWidget
{
public:
  CKrTrackerOverlay(QWidget* parent, CKrInputPointManagerImpl* manager) : QWidget(parent), m_pManager(manager)
  {
    // Mouse events pass through to the drawing widget below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(parent->rect());
    // Resizes of the parent arrive in eventFilter, which keeps the overlay the same size.
    parent->installEventFilter(this);
    // Qt does not show a child by itself when it is made after its parent became visible.
    show();
  }

  void Follow()
  {
    if (QWidget* parent = parentWidget())
      if (geometry() != parent->rect())
        setGeometry(parent->rect());
    // Siblings created since the last call would otherwise cover the trackers.
    raise();
  }

  // Repaints the union of the area painted last time and the one painted now.
  void Refresh(const QRect& now)
  {
    // The old area has to be included to wipe marks that have moved away. Two extra pixels on each
    // side leave room for pen width and smoothed edges.
    update(m_painted.united(now).adjusted(-2, -2, 2, 2));
    m_painted = now;
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
      Follow();
    // False lets the parent handle its event as usual.
    return false;
  }

  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    m_pManager->DrawTrackers(painter, size());
  }

private:
  CKrInputPointManagerImpl* m_pManager;
  QRect m_painted;
};

// Gives trackers one fixed transform for the length of a pass. The painter is null while an event
// is being handled and set while painting, so a tracker must test it before drawing.
class CKrOverlayTrackerContext : public CKrTrackerContext
{
public:
  CKrOverlayTrackerContext(QPainter* painter, OdGeMatrix3d toDevice, CKrInputPointManager* manager)
    : m_pPainter(painter), m_toDevice(toDevice), m_pManager(manager)
  {
  }
  QPainter* Painter() override { return m_pPainter; }
  QPointF ToDevice(const OdGePoint3d& point) const override
  {
    const OdGePoint3d device = m_toDevice * point;
    return QPointF(device.x, device.y);
  }
  CKrInputPointManager* GetInputPointManager() override { return m_pManager; }

private:
  QPainter* m_pPainter;
  OdGeMatrix3d m_toDevice;
  CKrInputPointManager* m_pManager;
};
} // namespace

// ---------------------------------------------------------------------------

CKrView* CKrHitTestInfoImpl::view() const
{
  // A view set explicitly goes before the active view of the document.
  if (m_pView)
    return m_pView;
  return m_pDocument ? m_pDocument->GetActiveKrView() : nullptr;
}

// Turns a pixel into a world point in two steps: first onto the plane through the target that
// faces the viewer, then along the line of sight to the XY plane. Gives the origin when the
// transform cannot be inverted.
OdGePoint3d CKrHitTestInfoImpl::DeviceToWorld(const CKrView& view, const QSize& size, const QPointF& pixel)
{
  const OdGeMatrix3d toDevice = worldToDevice(view, size);
  OdGeMatrix3d toWorld;
  // The tolerance is tiny because the determinant shrinks with the cube of the scale: 1e-4 pixels
  // per unit already brings it to about 1e-12, which is still a usable view.
  if (!toDevice.inverse(toWorld, 1e-300))
    return OdGePoint3d::kOrigin;
  // The pixel on the plane through the target that faces the viewer.
  const OdGePoint3d targetDevice = toDevice * view.target();
  const OdGePoint3d onTargetPlane = toWorld * OdGePoint3d(pixel.x(), pixel.y(), targetDevice.z);
  // Carried along the line of sight onto the XY plane when it crosses it.
  const OdGeVector3d sight = view.target() - view.position();
  // A line of sight parallel to the XY plane does not cross it; the point on the target plane is
  // then the answer, and the division below is avoided.
  if (std::fabs(sight.z) > 1e-12)
  {
    // Solves z + t * sight.z = 0. With z = 5 and sight.z = -10, t is 0.5 and the point lands at
    // height 0.
    const double t = -onTargetPlane.z / sight.z;
    return onTargetPlane + sight * t;
  }
  return onTargetPlane;
}

OdGePoint3d CKrHitTestInfoImpl::GetCursorPoint() const
{
  CKrView* shown = view();
  QWidget* widget = viewWidget(m_pDocument);
  if (!shown || !widget)
    return OdGePoint3d::kOrigin;
  return DeviceToWorld(*shown, widget->size(), m_devicePosition);
}

// Copies type, button, text and position out of the event, so the queries below don't need the
// event itself. A null event clears the first three but keeps the position, so GetCursorPoint
// still answers with the last mouse place after UpdateTrackers has let go of the event.
void CKrHitTestInfoImpl::SetEvent(QEvent* event)
{
  m_pEvent = event;
  m_eventType = event ? int(event->type()) : 0;
  m_button = 0;
  m_keyboardText = CKrString();
  if (!event)
    return;
  m_skipKeyboardInput = false;
  switch (event->type())
  {
  case QEvent::KeyPress:
    // A key press type on an object that is not a key event is recorded as no event, so
    // IsKeyboardEvent says false.
    if (auto* key = dynamic_cast<QKeyEvent*>(event))
      m_keyboardText = CKrString(key->text());
    else
      m_eventType = 0;
    break;
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  {
    // Only a real mouse event is read as one; the type alone says nothing.
    QMouseEvent* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
      break;
    // This is the button that caused the event; for a move Qt gives no button, even while one is
    // held.
    m_button = int(mouse->button());
    QWidget* widget = viewWidget(m_pDocument);
    // Going through global coordinates gives pixels of the drawing widget even when another widget
    // received the event.
    m_devicePosition = widget ? QPointF(widget->mapFromGlobal(mouse->globalPos())) : mouse->localPos();
    break;
  }
  default:
    break;
  }
}

bool CKrHitTestInfoImpl::IsMouseMove() const { return m_eventType == QEvent::MouseMove; }

bool CKrHitTestInfoImpl::IsKeyboardEvent() const { return m_eventType == QEvent::KeyPress; }

// The last device position is kept, since SetEvent leaves it alone for a null event.
void CKrHitTestInfoImpl::Uninit()
{
  m_pView = nullptr;
  SetEvent(nullptr);
}

bool CKrHitTestInfoImpl::IsLeftButtonPress() const
{
  return m_eventType == QEvent::MouseButtonPress && m_button == Qt::LeftButton;
}

bool CKrHitTestInfoImpl::IsLeftButtonRelease() const
{
  return m_eventType == QEvent::MouseButtonRelease && m_button == Qt::LeftButton;
}

bool CKrHitTestInfoImpl::IsRightButtonRelease() const
{
  return m_eventType == QEvent::MouseButtonRelease && m_button == Qt::RightButton;
}

// ---------------------------------------------------------------------------

CKrInputPointManagerImpl::CKrInputPointManagerImpl(CKrDocument* document) : m_pDocument(document)
{
  m_hitTestInfo.SetDocument(document);
  m_hitTestInfo.SetInputPointManager(this);
  // A single shot at interval zero fires once control returns to the event loop, so many changes
  // made in one handler lead to one refresh.
  m_overlayTimer.setSingleShot(true);
  m_overlayTimer.setInterval(0);
  QObject::connect(&m_overlayTimer, &QTimer::timeout, [this]() { updateOverlayNow(); });
}

void CKrInputPointManagerImpl::UpdateOnMainSelectionChanged()
{
  // Walks a copy, because a tracker may add or remove trackers from within the call and so
  // invalidate iterators of the real list.
  const std::vector<CKrTracker*> trackers = m_trackers;
  for (CKrTracker* tracker : trackers)
    tracker->OnMainSelectionSetChanged();
}

// A point counts as known when both mode and place agree; the same place under another mode is
// kept as a further entry.
void CKrInputPointManagerImpl::AddOtrackBasePoint(const CKrOsnapPoint& point, bool)
{
  for (const CKrOsnapPoint& known : m_otrackBasePoints)
    if (known.mode == point.mode && known.point.isEqualTo(point.point))
      return;
  m_otrackBasePoints.push_back(point);
}

// The overlay calls back into this manager when it paints, so it must go first, although it is a
// child of the drawing widget.
CKrInputPointManagerImpl::~CKrInputPointManagerImpl() { delete m_pOverlay.data(); }

// Null and trackers already listed are ignored. The place in the list matters: trackers are
// updated and drawn from front to back of the list, so later ones paint over earlier ones.
void CKrInputPointManagerImpl::AddTracker(CKrTracker* tracker, bool front)
{
  if (!tracker || std::find(m_trackers.begin(), m_trackers.end(), tracker) != m_trackers.end())
    return;
  if (front)
    m_trackers.insert(m_trackers.begin(), tracker);
  else
    m_trackers.push_back(tracker);
  updateOverlay();
}

void CKrInputPointManagerImpl::RemoveTracker(CKrTracker* tracker)
{
  auto found = std::find(m_trackers.begin(), m_trackers.end(), tracker);
  if (found == m_trackers.end())
    return;
  m_trackers.erase(found);
  updateOverlay();
}

void CKrInputPointManagerImpl::AddInputContextReactor(CKrInputContextReactor* reactor)
{
  if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
    m_reactors.push_back(reactor);
}

void CKrInputPointManagerImpl::RemoveInputContextReactor(CKrInputContextReactor* reactor)
{
  auto found = std::find(m_reactors.begin(), m_reactors.end(), reactor);
  if (found != m_reactors.end())
    m_reactors.erase(found);
}

void CKrInputPointManagerImpl::SetPrimaryPoint(const OdGePoint3d& point, bool force)
{
  // Compares with the point GetPrimaryPoint reports, which is the context's when there is a
  // context. Force writes the point even if it is equal.
  if (!force && point == GetPrimaryPoint())
    return;
  // Kept here as well as in the context, so that there is still a value to report when no context
  // is current.
  m_primaryPoint = point;
  if (CKrInputContext* context = GetCurrentInputContext())
    context->SetPrimaryPoint(point);
}

OdGePoint3d CKrInputPointManagerImpl::GetPrimaryPoint() const
{
  if (const CKrInputContext* context = GetCurrentInputContext())
    return context->GetPrimaryPoint();
  return m_primaryPoint;
}

void CKrInputPointManagerImpl::SetBasePoint(const OdGePoint3d* point)
{
  m_hasBasePoint = point != nullptr;
  m_basePoint = point ? *point : OdGePoint3d::kOrigin;
}

// Leaves the argument untouched when no base point is set, so callers must look at the result.
bool CKrInputPointManagerImpl::GetBasePoint(OdGePoint3d& point) const
{
  if (m_hasBasePoint)
    point = m_basePoint;
  return m_hasBasePoint;
}

void CKrInputPointManagerImpl::SetWorkingPlane(const OdGePlane* plane)
{
  m_hasPlane = plane != nullptr;
  if (plane)
    m_plane = *plane;
}

// The switches are stored in the context, so without one the request has no effect.
void CKrInputPointManagerImpl::enable(int which, bool on)
{
  if (CKrInputContext* context = GetCurrentInputContext())
    context->EnableCalculation(CKrInputContext::Calculation(which), on);
}

// Without a context every calculation counts as enabled.
bool CKrInputPointManagerImpl::isEnabled(int which) const
{
  const CKrInputContext* context = GetCurrentInputContext();
  return !context || context->IsCalculationEnabled(CKrInputContext::Calculation(which));
}

void CKrInputPointManagerImpl::EnableOsnapCalculation(bool on) { enable(CKrInputContext::kOsnap, on); }
void CKrInputPointManagerImpl::EnableOtrackCalculation(bool on) { enable(CKrInputContext::kOtrack, on); }
void CKrInputPointManagerImpl::EnableOrthoCalculation(bool on) { enable(CKrInputContext::kOrtho, on); }
void CKrInputPointManagerImpl::EnableGripsCalculation(bool on) { enable(CKrInputContext::kGrips, on); }
void CKrInputPointManagerImpl::EnableSnapCalculation(bool on) { enable(CKrInputContext::kSnap, on); }
void CKrInputPointManagerImpl::EnableOtrackPolarCalculation(bool on) { enable(CKrInputContext::kPolar, on); }
bool CKrInputPointManagerImpl::IsOsnapCalculationEnabled() const { return isEnabled(CKrInputContext::kOsnap); }
bool CKrInputPointManagerImpl::IsOtrackCalculationEnabled() const { return isEnabled(CKrInputContext::kOtrack); }
bool CKrInputPointManagerImpl::IsOrthoCalculationEnabled() const { return isEnabled(CKrInputContext::kOrtho); }
bool CKrInputPointManagerImpl::IsGripsCalculationEnabled() const { return isEnabled(CKrInputContext::kGrips); }
bool CKrInputPointManagerImpl::IsSnapCalculationEnabled() const { return isEnabled(CKrInputContext::kSnap); }
bool CKrInputPointManagerImpl::IsOtrackPolarCalculationEnabled() const
{
  return isEnabled(CKrInputContext::kPolar);
}

// Drops the points and the hit test state; the registered trackers and reactors stay in their
// lists.
void CKrInputPointManagerImpl::FinalRelease()
{
  m_otrackBasePoints.clear();
  SetBasePoint(nullptr);
  m_hitTestInfo.Uninit();
}

bool CKrInputPointManagerImpl::IsPending()
{
  const CKrInputContext* context = GetCurrentInputContext();
  return context && context->GetPendingCount() > 0;
}

CKrSelectionSet* CKrInputPointManagerImpl::GetSelectionSet(int)
{
  CKrInputContext* context = GetCurrentInputContext();
  return context ? context->GetSelectionSet() : nullptr;
}

// Unlike UpdateTrackers, this leaves the event pointer in the hit test info, where it stays until
// the next SetEvent or Uninit; the event must live that long for anyone who reads it.
void CKrInputPointManagerImpl::InitializeHitTestInfo(CKrView* view, QEvent* event)
{
  m_hitTestInfo.SetView(view);
  m_hitTestInfo.SetEvent(event);
}

void CKrInputPointManagerImpl::UpdateTrackers(QEvent* event)
{
  m_hitTestInfo.SetEvent(event);
  QWidget* widget = viewWidget(m_pDocument);
  CKrView* view = m_pDocument ? m_pDocument->GetActiveKrView() : nullptr;
  OdGeMatrix3d toDevice;
  // Without a view or widget the transform stays the identity, and the trackers still receive the
  // event.
  if (view && widget)
    toDevice = worldToDevice(*view, widget->size());
  CKrOverlayTrackerContext context(nullptr, toDevice, this);
  const std::vector<CKrTracker*> trackers = m_trackers;
  // A tracker may start another update (a prompt it answers): the outer one stays marked.
  const bool wasActive = m_updateTrackersActive;
  m_updateTrackersActive = true;
  // Loops over the copy but asks the live list, so a tracker removed by one before it is not
  // called, while a tracker added during the pass waits for the next event.
  for (CKrTracker* tracker : trackers)
    if (std::find(m_trackers.begin(), m_trackers.end(), tracker) != m_trackers.end())
      tracker->Update(&context, &m_hitTestInfo);
  m_updateTrackersActive = wasActive;
  // The event stays the caller's.
  m_hitTestInfo.SetEvent(nullptr);
  updateOverlay();
}

void CKrInputPointManagerImpl::SetDragData(const QMimeData* data, int dropAction)
{
  m_hitTestInfo.SetDragData(data, dropAction);
  updateOverlay();
}

OdGePoint3d CKrInputPointManagerImpl::GetRubberLinePoint() const { return m_hitTestInfo.GetCursorPoint(); }

// Serves both the real paint event and the measuring pass of updateOverlayNow, so trackers are
// asked to draw more than once for one change and should not alter their state here.
void CKrInputPointManagerImpl::DrawTrackers(QPainter& painter, const QSize& size)
{
  CKrView* view = m_pDocument ? m_pDocument->GetActiveKrView() : nullptr;
  if (!view)
    return;
  CKrOverlayTrackerContext context(&painter, worldToDevice(*view, size), this);
  const std::vector<CKrTracker*> trackers = m_trackers;
  const bool wasActive = m_drawTrackersActive;
  m_drawTrackersActive = true;
  // Each tracker's own marks, then what it drags.
  for (CKrTracker* tracker : trackers)
  {
    tracker->DrawTracker(&context, &m_hitTestInfo);
    tracker->DrawDDTracker(&context, &m_hitTestInfo);
  }
  // The default tracker draws its drag marks even when it is not registered; the search prevents
  // drawing them twice when it is.
  if (m_pDefaultTracker && std::find(trackers.begin(), trackers.end(), m_pDefaultTracker) == trackers.end())
    m_pDefaultTracker->DrawDDTracker(&context, &m_hitTestInfo);
  m_drawTrackersActive = wasActive;
}

void CKrInputPointManagerImpl::updateOverlay()
{
  // A refresh already waiting will show this change too.
  if (!m_overlayTimer.isActive())
    m_overlayTimer.start();
}

void CKrInputPointManagerImpl::updateOverlayNow()
{
  QWidget* widget = viewWidget(m_pDocument);
  if (!widget)
    return;
  auto* overlay = static_cast<CKrTrackerOverlay*>(m_pOverlay.data());
  // An overlay that is missing, or that sits on a widget the document no longer uses, is replaced
  // by one on the current widget.
  if (!overlay || overlay->parentWidget() != widget)
  {
    delete overlay;
    overlay = new CKrTrackerOverlay(widget, this);
    m_pOverlay = overlay;
  }
  overlay->Follow();
  // What the trackers cover now: measured by painting them into a picture.
  QPicture picture;
  {
    // The inner scope ends the painter, and with it the recording, before the bounds are read.
    QPainter painter(&picture);
    DrawTrackers(painter, widget->size());
  }
  overlay->Refresh(picture.boundingRect());
}
