/*
 * Turns the mouse, wheel, trackpad and key events of one drawing window into view changes, picks,
 * drags and commands, and draws the feedback for them as overlays on the canvas. An event filter
 * on the application receives the events; those over the attached window pass through handle to a
 * method for their type, whose result tells Qt whether the event is consumed. Selecting spans
 * several events: a left press starts a grip edit, arms a drag or picks, and later moves and the
 * release act on the flags and positions it left. Attach has to name a window before events have
 * any effect. The hooks supply the selection sets and the idle state, and an unset hook counts as
 * no or falls back to a default.
 */
#include <maker/KrMainTracker.h>

#include <maker/KrCursorOverlay.h>
#include <maker/KrDragPreview.h>
#include <maker/KrDrawingCanvas.h>
#include <maker/KrEntityOutline.h>
#include <maker/KrGeometryDrag.h>
#include <maker/KrGripOverlay.h>
#include <maker/KrInputPointManagerImpl.h>
#include <maker/KrMouseWheelAccumulator.h>
#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrTracker.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrUI.h>
#include <kernel/KrUtils.h>
#include <kernel/KrView.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbViewport.h>
#include <kit/EdCommand.h>
#include <kit/GeTol.h>
#include <kit/OdError.h>
#include <kit/OdStreamBuf.h>
#include <kit/RxSystemServices.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QUrl>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <string>

// The rubber band of the implied window. Both corners are in window pixels, and showBand refreshes
// them on each mouse move while a window is open.
class CKrMainTracker::Band : public CKrViewOverlay
{
public:
  void DrawOverlay(QPainter& painter, const CKrDrawingView&) override
  {
    // The second corner may lie on any side of the first, so the rectangle is normalized for
    // drawing, while the direction is read from the raw corners: first x 200 and corner x 150
    // draws the dashed green crossing style, corner x 260 the solid blue one.
    const QRectF rect = QRectF(first, corner).normalized();
    const bool crossing = corner.x() < first.x();
    painter.save();
    QPen pen(crossing ? QColor(80, 220, 80) : QColor(90, 140, 255));
    // A cosmetic pen keeps its width in pixels whatever transform the painter carries.
    pen.setCosmetic(true);
    if (crossing)
      pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(crossing ? QColor(80, 220, 80, 50) : QColor(90, 140, 255, 50));
    painter.drawRect(rect);
    painter.restore();
  }

  QPointF first;
  QPointF corner;
  // Becomes null when the canvas is destroyed, so showBand can tell whether there is still a
  // canvas to remove the overlay from.
  QPointer<CKrDrawingCanvas> canvas;
};

// Outlines the selected objects over the canvas. It keeps a reference to the tracker's hooks, not
// a copy, so it must not outlive the tracker that owns it.
class CKrMainTracker::Highlight : public CKrViewOverlay
{
public:
  explicit Highlight(const Hooks& hooks) : m_hooks(hooks) {}

  void DrawOverlay(QPainter& painter, const CKrDrawingView& view) override
  {
    // The set offered by the highlighted hook wins; the main selection is shown when that hook is
    // unset or returns null. An empty set from the hook does not fall back, and nothing is drawn.
    CKrSelectionSetImpl* set = m_hooks.highlighted ? m_hooks.highlighted() : nullptr;
    if (!set && m_hooks.mainSelectionSet)
      set = m_hooks.mainSelectionSet();
    if (!set || set->IsEmpty())
      return;
    painter.save();
    QPen pen(QColor(120, 170, 255));
    pen.setCosmetic(true);
    pen.setWidthF(2.0);
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A very large set is shown by its first objects.
    const int shown = std::min(set->GetLength(), 5000);
    // Curves are approximated to within half a pixel: at 0.5 units per pixel the tolerance is 0.25
    // units. The floor of 1e-9 keeps it above zero at extreme zooms.
    const double tolerance = std::max(view.PixelSize() / 2.0, 1e-9);
    for (int i = 0; i < shown; ++i)
    {
      CKrOutline outline;
      try
      {
        OdDbEntityPtr entity = OdDbEntity::cast(set->GetId(i).openObject().get());
        if (entity.isNull())
          continue;
        KrEntityOutline(entity.get(), tolerance, outline);
      }
      catch (const OdError&)
      {
        // An object that cannot be opened or outlined is skipped alone, and the rest of the
        // selection is still drawn.
        continue;
      }
      for (const auto& path : outline.paths)
      {
        QPolygonF polygon;
        // The outlines are two-dimensional, so their points are placed at height 0 before they are
        // mapped to the screen.
        for (const OdGePoint2d& p : path)
          polygon << view.WorldToDevice(OdGePoint3d(p.x, p.y, 0.0));
        painter.drawPolyline(polygon);
      }
    }
    painter.restore();
  }

  QPointer<CKrDrawingCanvas> canvas;

private:
  const Hooks& m_hooks;
};

namespace
{
// Shared by all trackers of the process. The function returns a bit mask of the buttons that are
// hooked, tested against 1 for left, 2 for right and 4 for middle; while the pointer is null no
// button is hooked.
int (*g_mouseHookButtons)() = nullptr;

// Without a host the answer is false, which in press lets the left button reach the mouse hook.
bool pickfirst()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  return host && host->getPICKFIRST();
}
} // namespace

void CKrMainTracker::SetMouseHookButtons(int (*buttons)()) { g_mouseHookButtons = buttons; }

bool CKrMainTracker::middleButtonPans() const
{
  return KrIntVariable(m_pDocument ? m_pDocument->GetKrDatabase().get() : nullptr, L"MBUTTONPAN", 1) != 0;
}

// Returns true when the press was handed to the MOUSEHOOK command, and the caller then consumes
// the event. With a mask of 5 the left (1) and middle (4) buttons are hooked, while 5 & 2 is 0 and
// the right button is handled as usual. Outside the idle state it declines, so a running command
// is not interrupted.
bool CKrMainTracker::mouseHook(int button, const QMouseEvent& mouse)
{
  if (!g_mouseHookButtons || (g_mouseHookButtons() & button) == 0 || !m_pDocument || !m_hooks.idle ||
      !m_hooks.idle())
    return false;
  CKrView* active = view();
  if (!active)
    return false;
  const OdGePoint3d point = toWorld(local(&mouse));
  // The same point is sent twice, first in world coordinates and then in the view's own
  // coordinates.
  OdGePoint3d eye = point;
  eye.transformBy(active->viewingMatrix());
  CKrSystemServices::CKrExpressionParserData data;
  data.m_bProhibitSelectionSetModifications = true;
  KrSendCommand(true, m_pDocument, &data, OdResBuf::kRtString, L"._MOUSEHOOK ", OdResBuf::kRtInt32, button,
                OdResBuf::kRtPoint3d, &point, OdResBuf::kRtPoint3d, &eye, OdResBuf::kRtNone);
  return true;
}

// Passes the drag and drop drawing and the regeneration check on to the tracker. The tracker owns
// this object, so the reference stays valid for as long as it is used through its owner.
class CKrMainTracker::DragTracker : public CKrTracker
{
public:
  explicit DragTracker(const CKrMainTracker& owner) : m_owner(owner) {}
  void DrawDDTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const override
  {
    m_owner.DrawDragDropPreview(context, info);
  }
  bool CheckRegenAbort(const CKrInputPointManager*) const override { return m_owner.CheckRegenAbort(); }

private:
  const CKrMainTracker& m_owner;
};

CKrMainTracker::CKrMainTracker(CKrDocument* document, Hooks hooks)
  : m_pDocument(document), m_hooks(std::move(hooks)), m_pCursor(new CKrCursorOverlay),
    m_pDragTracker(new DragTracker(*this))
{
  // Grips show on the main selection while no command runs.
  m_pGrips.reset(new CKrGripOverlay([this]() -> CKrSelectionSetImpl* {
    // A hot grip keeps the grips visible after the grip edit has ended the idle state. Returning
    // null hides them.
    const bool shown = (m_hooks.idle && m_hooks.idle()) || CKrGripOverlay::Hot();
    return shown && m_hooks.mainSelectionSet ? m_hooks.mainSelectionSet() : nullptr;
  }));
}

CKrTracker* CKrMainTracker::DragDropTracker() const { return m_pDragTracker.get(); }

// Asks the active document's device, which need not belong to this tracker's document. Without a
// device or a user interface the answer is false and the regeneration goes on.
bool CKrMainTracker::CheckRegenAbort() const
{
  CKrDocument* active = ACTIVE_DOCUMENT();
  const CKrDisplayDevice* device = active ? active->GetKrDisplayDevice() : nullptr;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrUI* ui = hub ? hub->GetKrUI() : nullptr;
  if (!device || !ui)
    return false;
  // The device's setting chooses which of two combinations of event kinds is looked for.
  return device->AbortsRegenOnWheelOnly() ? ui->CheckEvents(false, true, false, false)
                                          : ui->CheckEvents(true, false, false, true);
}

CKrMainTracker::~CKrMainTracker()
{
  // The canvas was given plain pointers to the overlays, so they are taken off it before the
  // members that own them are destroyed.
  showBand(nullptr);
  placeHighlight(nullptr);
  if (QCoreApplication* application = QCoreApplication::instance())
    application->removeEventFilter(this);
}

// Forgets the first corner and removes the band. It leaves the selection as it is, and calling it
// with no window open does no harm.
void CKrMainTracker::CancelWindow()
{
  m_windowStarted = false;
  showBand(nullptr);
}

bool CKrMainTracker::onSelection(const OdGePoint3d& point)
{
  CKrSelectionSetImpl* set = m_hooks.mainSelectionSet ? m_hooks.mainSelectionSet() : nullptr;
  if (!set || set->IsEmpty())
    return false;
  // The probe is a set of its own, so testing what lies under the point leaves the main selection
  // unchanged. Pick cycling is turned off so that this test does not count as a pick.
  CKrSelectionSetImplPrivate probe(m_pDocument, false, true, set->GetKrDatabase());
  probe.SetPickCycling(false);
  const double aperture = m_hooks.aperture ? m_hooks.aperture() : 1.0;
  // A single object is looked at, the first one the probe found. If that one is not selected the
  // press counts as off the selection, and press goes on to a normal pick.
  return probe.SelectByPoint(point, aperture, view(), nullptr, true) && set->Contains(probe.GetId(0));
}

// Returns true for a press on a grip, even when no edit follows, so that press does not also treat
// it as a pick. GripAt writes the position of the grip it found into grip.
bool CKrMainTracker::gripEdit(const QMouseEvent& press)
{
  CKrSelectionSetImpl* set = m_hooks.mainSelectionSet ? m_hooks.mainSelectionSet() : nullptr;
  CKrDrawingCanvas* canvas = m_pHighlight ? m_pHighlight->canvas.data() : nullptr;
  OdGePoint3d grip;
  if (!set || !canvas || !m_pDocument || !CKrGripOverlay::GripAt(set, canvas->DrawingView(), local(&press), grip))
    return false;
  // The quiescent state is ended before the set changes or a command is sent, and begun again at
  // the bottom. Both branches in between fall through to that call; an early return here would
  // leave the state ended.
  if (m_hooks.endQuiescent)
    m_hooks.endQuiescent();
  // With Shift held the press on a grip is consumed, but neither the set nor the hot grip changes.
  if ((press.modifiers() & Qt::ShiftModifier) == 0)
  {
    // What was erased meanwhile leaves the set; its grips go with it.
    set->Remove(0x71, m_pDocument->GetKrUserIO(), false);
    // The grip is looked up again because the removal may have taken its object away. If it is
    // gone, the highlight is refreshed and no edit starts.
    if (set->GetTotal() != 0 && CKrGripOverlay::GripAt(set, canvas->DrawingView(), local(&press), grip))
    {
      // The hot grip is set before the command is sent, so the grips remain displayed once the
      // document stops being idle.
      CKrGripOverlay::SetHot(&grip);
      // The button is still down: a drag to its release gives the edit's point.
      CKrGripOverlay::ArmDrag(press.globalPos());
      UpdateHighlight();
      KrSendCommand(true, m_pDocument, nullptr, OdResBuf::kRtString, L"._SNAPGRIP ", OdResBuf::kRtPoint3d, &grip,
                    OdResBuf::kRtNone);
    }
    else
      UpdateHighlight();
  }
  if (m_hooks.beginQuiescent)
    m_hooks.beginQuiescent();
  return true;
}


namespace
{
// The current profile's temporary folder; empty without one.
QString profileTempFolder()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  return files ? files->GetTempPath().toQString() : QString();
}
} // namespace

// Builds the data for dragging the main selection out of the window and the preview that goes with
// it. It returns null for a nested call or without a selection set. The preview is stored even
// when preparing the drag fails, and dragSelection clears it either way.
std::unique_ptr<CKrGeometryDrag> CKrMainTracker::PrepareForDropGeom(const OdGePoint3d& basePoint)
{
  // Events handled while the drawing is copied or written start no second drag.
  static int preparing = 0;
  if (preparing > 0)
    return nullptr;
  // Lowers the counter on every way out, including the early return below and an exception;
  // otherwise no further drag could ever start.
  struct Guard
  {
    Guard() { ++preparing; }
    ~Guard() { --preparing; }
  } guard;
  CKrSelectionSetImpl* set = m_hooks.mainSelectionSet ? m_hooks.mainSelectionSet() : nullptr;
  if (!set)
    return nullptr;
  // What the set may not carry out of the drawing (its erased members) goes first.
  set->Remove(0x79, nullptr, false);
  const OdDbObjectIdArray ids = set->GetIdArray();
  // The preview uses the same objects and base point as the drag itself, so what is shown under
  // the cursor matches what will be dropped.
  m_pDragPreview.reset(new CKrDragPreview(std::vector<OdDbObjectId>(ids.begin(), ids.end()),
                                          CKrDragPreview::Translation(basePoint)));
  QString error;
  std::unique_ptr<CKrGeometryDrag> drag =
      CKrGeometryDrag::Prepare(set->GetKrDatabase(), ids, basePoint, &error, profileTempFolder());
  // The message is written whether or not a drag came back, so a refused drag is explained to the
  // user.
  if (!error.isEmpty())
    if (CKrSystemServices* hub = GetKrSystemServices())
      hub->WriteLine(CKrString(error), m_pDocument);
  return drag;
}

void CKrMainTracker::dragSelection(const OdGePoint3d& basePoint)
{
  if (!m_window)
    return;
  // The drag and its temporary drawing go a while after the drag has ended,
  // the preview with the button's release that ended it.
  if (std::unique_ptr<CKrGeometryDrag> drag = PrepareForDropGeom(basePoint))
    CKrGeometryDrag::Run(std::move(drag), m_window);
  m_pDragPreview.reset();
}

// Draws what a drag over the drawing would drop. There are three cases: a drag of this tracker
// being moved, another drag from the same drawing or a copy, and a file dragged in from elsewhere.
void CKrMainTracker::DrawDragDropPreview(CKrTrackerContext* context, const CKrHitTestInfo* hitTest) const
{
  const QMimeData* data = hitTest ? hitTest->GetDragData() : nullptr;
  CKrDocument* document = hitTest ? hitTest->GetDocument() : m_pDocument;
  OdDbDatabase* here = document ? document->GetKrDatabase().get() : nullptr;
  // A null hit test gives null data and so returns here, which is why the code below can use
  // hitTest unchecked. A DRAGMODE of 0 or 1 turns the preview off.
  if (!context || !data || !here || !here->appServices() || here->appServices()->getDRAGMODE() < 2)
    return;
  CKrInputPointManager* points = context->GetInputPointManager();
  // The input point manager's point is preferred to the raw cursor position when there is one.
  const OdGePoint3d cursor = points ? points->GetRubberLinePoint() : hitTest->GetCursorPoint();
  if (const CKrGeometryDrag* drag = CKrGeometryDrag::Resolve(data))
  {
    // Out of another drawing of this process: nothing is drawn.
    if (drag->Source() != here)
      return;
    // The preview made by PrepareForDropGeom is reused while the drag moves its objects. A copy,
    // or a drag this tracker did not prepare, gets a fresh preview built from the drag's own ids
    // and base point.
    if (m_pDragPreview && hitTest->GetDragDropAction() != Qt::CopyAction)
    {
      m_pDragPreview->setValue(cursor);
      m_pDragPreview->Draw(context);
      return;
    }
    const OdDbObjectIdArray ids = drag->Ids();
    CKrDragPreview copies(std::vector<OdDbObjectId>(ids.begin(), ids.end()),
                          CKrDragPreview::Translation(drag->BasePoint()));
    copies.setValue(cursor);
    copies.Draw(context);
    return;
  }
  drawDroppedFile(context, data, cursor);
}

void CKrMainTracker::drawDroppedFile(CKrTrackerContext* context, const QMimeData* data,
                                     const OdGePoint3d& cursor) const
{
  // From another instance: the objects of its temporary drawing.
  const QString file = data->urls().isEmpty() ? QString() : data->urls().first().toLocalFile();
  if (file.isEmpty())
    return;
  if (file != m_droppedFile)
  {
    // The name is stored and the old drawing let go before the read. A file that fails to read
    // therefore leaves a null drawing and is not tried again at each repaint.
    m_droppedFile = file;
    m_pDropped.release();
    try
    {
      OdDbDatabasePtr dropped = OdDbDatabase::createObject();
      dropped->readFile(odSystemServices()->createFile(OdString(file.toStdWString().c_str()), Oda::kFileRead,
                                                       Oda::kShareDenyNo, Oda::kOpenExisting).get());
      m_pDropped = dropped;
    }
    catch (const OdError&)
    {
      return;
    }
  }
  if (m_pDropped.isNull())
    return;
  // The ids are collected from the model space for each draw, while the drawing itself stays
  // loaded between draws. A missing model space gives a null iterator and an empty list.
  std::vector<OdDbObjectId> ids;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(m_pDropped->getModelSpaceId().openObject().get());
  for (OdDbBlockTableRecordIteratorPtr it = model.isNull() ? OdDbBlockTableRecordIteratorPtr() : model->newIterator();
       !it.isNull() && !it->done(); it->step())
    ids.push_back(it->objectId());
  // The drawing's insertion base is the point that follows the cursor.
  CKrDragPreview objects(ids, CKrDragPreview::Translation(m_pDropped->getINSBASE()));
  objects.setValue(cursor);
  objects.Draw(context);
}

void CKrMainTracker::UpdateHighlight()
{
  if (m_pHighlight && m_pHighlight->canvas)
    m_pHighlight->canvas->UpdateOverlays();
}

// Moves the highlight, the grips and the drawn cursor together from one canvas to another. The
// canvas stored in the highlight records where all three are, so they must be added and removed as
// a group.
void CKrMainTracker::placeHighlight(QWidget* window)
{
  auto* canvas = qobject_cast<CKrDrawingCanvas*>(window);
  if (m_pHighlight && m_pHighlight->canvas == canvas)
    return;
  if (m_pHighlight && m_pHighlight->canvas)
  {
    m_pHighlight->canvas->RemoveOverlay(m_pHighlight.get());
    m_pHighlight->canvas->RemoveOverlay(m_pGrips.get());
    m_pHighlight->canvas->RemoveOverlay(m_pCursor.get());
    // The blank cursor set below is undone, but a different shape that someone else gave the
    // canvas in the meantime is kept.
    if (m_pHighlight->canvas->cursor().shape() == Qt::BlankCursor)
      m_pHighlight->canvas->unsetCursor();
  }
  m_pHighlight.reset();
  // A window that is not a drawing canvas ends up with no highlight object, and moveCursor,
  // gripEdit and UpdateHighlight then do nothing.
  if (!canvas)
    return;
  m_pHighlight.reset(new Highlight(m_hooks));
  m_pHighlight->canvas = canvas;
  canvas->AddOverlay(m_pHighlight.get());
  canvas->AddOverlay(m_pGrips.get());
  // The drawn cursor stands for the pointer over the canvas.
  canvas->AddOverlay(m_pCursor.get());
  // The attribute tells that the canvas already has a cursor of its own, and that one is left in
  // place.
  if (!canvas->testAttribute(Qt::WA_SetCursor))
    canvas->setCursor(Qt::BlankCursor);
}

// Places the drawn cursor at a window pixel and chooses its shape for the current state. A null
// pixel means that the pointer has left the window.
void CKrMainTracker::moveCursor(const QPointF* pixel)
{
  CKrDrawingCanvas* canvas = m_pHighlight ? m_pHighlight->canvas.data() : nullptr;
  if (!canvas)
    return;
  if (!pixel)
  {
    m_pCursor->Leave();
    canvas->UpdateOverlays();
    return;
  }
  const bool selecting = m_hooks.selecting && m_hooks.selecting();
  const bool idle = m_hooks.idle && m_hooks.idle();
  const double pixelSize = canvas->DrawingView().PixelSize();
  const double aperture = m_hooks.aperture ? m_hooks.aperture() : 0.0;
  const int kind = m_hooks.cursorKind ? m_hooks.cursorKind() : 0;
  // The pick box is shown while idle, while selecting, and for kind 2. Its half size turns the
  // aperture from world units into pixels: an aperture of 2.0 at 0.5 units per pixel gives 4. It
  // is never below 1 pixel when shown, so it stays visible when zoomed far out.
  const bool box = idle || selecting || kind == 2;
  const double boxHalf = box && pixelSize > 0.0 ? std::max(aperture / pixelSize, 1.0) : 0.0;
  // Kind 1 draws neither box nor lines and kind 3 draws lines alone. For the others the lines go
  // away while objects are being selected, leaving just the box; otherwise their size comes from
  // the hook, or is 5 without one.
  if (kind == 1)
    m_pCursor->SetParts(0.0, 0);
  else if (kind == 3)
    // Twice the canvas: across it from wherever the cursor is.
    m_pCursor->SetParts(0.0, 200);
  else
    m_pCursor->SetParts(boxHalf, selecting ? 0 : (m_hooks.cursorSize ? m_hooks.cursorSize() : 5));
  m_pCursor->MoveTo(*pixel);
  canvas->UpdateOverlays();
}

// Shows or moves the band to the given corner. A null corner, or no window in progress, removes
// it.
void CKrMainTracker::showBand(const QPointF* corner)
{
  if (!corner || !m_windowStarted)
  {
    if (m_pBand && m_pBand->canvas)
      m_pBand->canvas->RemoveOverlay(m_pBand.get());
    m_pBand.reset();
    return;
  }
  auto* canvas = qobject_cast<CKrDrawingCanvas*>(m_window.data());
  if (!canvas)
    return;
  if (!m_pBand || m_pBand->canvas != canvas)
  {
    // Takes the old band off the canvas it was on. The recursive call does not touch
    // m_windowStarted, so the window in progress continues.
    showBand(nullptr);
    m_pBand.reset(new Band);
    m_pBand->canvas = canvas;
    canvas->AddOverlay(m_pBand.get());
  }
  m_pBand->first = m_windowPixel;
  m_pBand->corner = *corner;
  canvas->UpdateOverlays();
}

void CKrMainTracker::Attach(QWidget* window)
{
  if (window == m_window)
    return;
  // An unfinished window is dropped first, since its pixel position belongs to the old widget.
  CancelWindow();
  // The events go to the widgets inside the window first: the tracker
  // hears them all and keeps those over its window.
  if (!m_window && QCoreApplication::instance())
    QCoreApplication::instance()->installEventFilter(this);
  // A null window is allowed: the filter stays installed, but the events then pass through because
  // each handler checks m_window first.
  m_window = window;
  placeHighlight(window);
}

// The event may have been sent to a child widget, whose local position is measured from the
// child's own corner. Going through the global position gives pixels of the attached window.
QPointF CKrMainTracker::local(const QMouseEvent* mouse) const
{
  return m_window ? QPointF(m_window->mapFromGlobal(mouse->globalPos())) : mouse->localPos();
}

CKrView* CKrMainTracker::view() const { return m_pDocument ? m_pDocument->GetActiveKrView() : nullptr; }

// Without a view or a window this gives the origin, which is also a valid point, so the result
// itself does not report the failure.
OdGePoint3d CKrMainTracker::toWorld(const QPointF& pixel) const
{
  CKrView* shown = view();
  if (!shown || !m_window)
    return OdGePoint3d::kOrigin;
  return CKrHitTestInfoImpl::DeviceToWorld(*shown, m_window->size(), pixel);
}

// Called after each change of a view or of the current viewport: first the device takes over the
// new view, then the window is asked to repaint.
void CKrMainTracker::viewChanged()
{
  if (CKrDisplayDevice* device = m_pDocument ? m_pDocument->GetKrDisplayDevice() : nullptr)
    device->UpdateView();
  if (m_window)
    m_window->update();
}

namespace
{
// The viewport a person has entered on the current sheet (MSPACE, CVPORT
// above 1), open for write; null on the model or on the sheet itself.
OdDbViewportPtr enteredViewport(CKrDocument* document)
{
  CKrDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
  if (!database || database->getTILEMODE() || database->getCVPORT() <= 1 ||
      database->getActiveLayoutBTRId() == database->getModelSpaceId())
    return OdDbViewportPtr();
  OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject());
  for (OdDbBlockTableRecordIteratorPtr it = sheet.isNull() ? OdDbBlockTableRecordIteratorPtr() : sheet->newIterator();
       !it.isNull() && !it->done(); it->step())
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(it->objectId().openObject());
    // Viewports are opened for reading during the search, and just the matching one is opened
    // again for writing. A locked viewport gives null, so zooming and panning then act on the
    // sheet's view instead.
    if (!viewport.isNull() && viewport->number() == database->getCVPORT())
      return viewport->isLocked() ? OdDbViewportPtr() : OdDbViewport::cast(it->objectId().openObject(OdDb::kForWrite));
  }
  return OdDbViewportPtr();
}

// A paper point as the model point the viewport shows there (its plan
// view: its centre, its scale and its twist).
OdGePoint2d paperToViewModel(const OdDbViewport* viewport, const OdGePoint3d& paper)
{
  // Paper units per model unit. A viewport 100 high showing 200 model units has scale 0.5, so a
  // point 10 paper units from its centre lies 20 model units from the view centre. Both heights
  // must be above zero, which the two callers check first.
  const double scale = viewport->height() / viewport->viewHeight();
  OdGeVector2d offset((paper.x - viewport->centerPoint().x) / scale, (paper.y - viewport->centerPoint().y) / scale);
  offset.rotateBy(viewport->twistAngle());
  return viewport->viewCenter() + offset;
}
} // namespace

// Zooms the entered viewport about the pixel and returns false when there is none to act on, so
// that ZoomAbout carries on with the sheet.
bool CKrMainTracker::zoomViewport(const QPointF& pixel, double factor)
{
  OdDbViewportPtr viewport = enteredViewport(m_pDocument);
  if (viewport.isNull() || !(viewport->viewHeight() > 0.0) || !(viewport->height() > 0.0))
    return false;
  const OdGePoint2d fixed = paperToViewModel(viewport.get(), toWorld(pixel));
  // The distance from the fixed point to the centre shrinks by the same factor as the view height,
  // which keeps that point under the cursor. With the fixed point at 40, the centre at 100 and
  // factor 0.5, the new centre is 40 + 60 * 0.5 = 70.
  viewport->setViewCenter(fixed + (viewport->viewCenter() - fixed) * factor);
  viewport->setViewHeight(viewport->viewHeight() * factor);
  // Letting go of the viewport closes it before the view is refreshed, so the refresh does not
  // meet an object still open for writing.
  viewport.release();
  viewChanged();
  return true;
}

bool CKrMainTracker::panViewport(const QPointF& from, const QPointF& to)
{
  OdDbViewportPtr viewport = enteredViewport(m_pDocument);
  if (viewport.isNull() || !(viewport->viewHeight() > 0.0) || !(viewport->height() > 0.0))
    return false;
  // Both points are converted with the viewport still unchanged. Dragging from model x 10 to 15
  // gives a shift of -5: the centre moves left and the drawing follows the pointer to the right.
  const OdGeVector2d shift =
      paperToViewModel(viewport.get(), toWorld(from)) - paperToViewModel(viewport.get(), toWorld(to));
  viewport->setViewCenter(viewport->viewCenter() + shift);
  viewport.release();
  viewChanged();
  return true;
}

// The factor scales the visible field, so 0.5 zooms in and 2.0 zooms out; callers holding a
// magnification pass its reciprocal. A factor that is zero, negative or not a number is ignored.
void CKrMainTracker::ZoomAbout(const QPointF& pixel, double factor)
{
  CKrView* shown = view();
  if (!shown || !(factor > 0.0) || !m_window)
    return;
  // In an entered viewport the wheel acts on the viewport's view of the model.
  if (zoomViewport(pixel, factor))
    return;
  const OdGePoint3d fixed = toWorld(pixel);
  const OdGePoint3d target = shown->target();
  // Keeps the world point under the pixel in place. With the target at 0, the point at 10 and
  // factor 0.5, the target moves to 5; in a field reduced from 40 to 20 the point is still a
  // quarter of the field from the centre.
  const OdGeVector3d shift = (fixed - target) * (1.0 - factor);
  // Position and target move by the same vector, so the viewing direction does not change.
  shown->setView(shown->position() + shift, target + shift, shown->upVector(), shown->fieldWidth() * factor,
                 shown->fieldHeight() * factor, shown->isPerspective() ? CKrView::kPerspective : CKrView::kParallel);
  viewChanged();
}

// Moves the view so that the world point under the first pixel comes to lie under the second. The
// entered viewport is tried last in the condition, once a view and a window are known to exist.
void CKrMainTracker::PanBy(const QPointF& from, const QPointF& to)
{
  CKrView* shown = view();
  if (!shown || !m_window || panViewport(from, to))
    return;
  const OdGeVector3d shift = toWorld(from) - toWorld(to);
  shown->setView(shown->position() + shift, shown->target() + shift, shown->upVector(), shown->fieldWidth(),
                 shown->fieldHeight(), shown->isPerspective() ? CKrView::kPerspective : CKrView::kParallel);
  viewChanged();
}

// One step of selecting. A pick that hits an object changes the set at once; a pick that hits
// nothing becomes the first corner of a window, and the next call closes that window at its own
// point. Shift removes objects instead of adding them.
void CKrMainTracker::Pick(const QPointF& pixel, bool shift)
{
  CKrSelectionSetImpl* set = m_hooks.mainSelectionSet ? m_hooks.mainSelectionSet() : nullptr;
  if (!set)
    return;
  const OdGePoint3d at = toWorld(pixel);
  set->SetRemoveMode(shift);
  if (m_windowStarted)
  {
    // Clears the flag and the band but not m_windowFirst, which the box selection on the next line
    // still needs.
    CancelWindow();
    set->SelectByBox(m_windowFirst, at, view(), nullptr);
  }
  else
  {
    const double aperture = m_hooks.aperture ? m_hooks.aperture() : 1.0;
    if (!set->SelectByPoint(at, aperture, view(), nullptr, true))
    {
      m_windowStarted = true;
      // The first corner is kept both as a world point, for the selection, and as a pixel, for the
      // band and for the distance test in release.
      m_windowFirst = at;
      m_windowPixel = pixel;
      showBand(&pixel);
    }
  }
  // Remove mode belongs to the set, so without this reset later additions to it would take objects
  // away.
  set->SetRemoveMode(false);
  UpdateHighlight();
  if (m_pDocument)
    m_pDocument->Redraw();
}

bool CKrMainTracker::eventFilter(QObject* watched, QEvent* event)
{
  const QEvent::Type type = event->type();
  // Keys are handled before the window test because the keyboard focus may be in another widget of
  // the same top-level window, such as a text field.
  if (type == QEvent::KeyPress)
    return escape(watched, static_cast<QKeyEvent*>(event)) || cyclePick(watched, static_cast<QKeyEvent*>(event));
  // The drawn cursor is hidden when the pointer leaves. The event itself is not consumed, as Leave
  // is not among the types accepted below.
  if (type == QEvent::Leave && m_window && watched == m_window)
    moveCursor(nullptr);
  if (!m_window || (type != QEvent::Wheel && type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
                    type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick &&
                    type != QEvent::NativeGesture))
    return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || (widget != m_window && !m_window->isAncestorOf(widget)))
    return false;
  // An event passed on from a child to its parent is heard once. Qt makes
  // successive events at one address, often within one millisecond (a move
  // and the press after it): the type tells them apart too.
  const auto* input = static_cast<QInputEvent*>(event);
  // Without this check one press passed from child to parent could act twice, and a click on empty
  // space would open a window and close it again at the same point.
  if (event == m_pLastEvent && type == m_lastType && input->timestamp() == m_lastTimestamp)
    return false;
  m_pLastEvent = event;
  m_lastType = type;
  m_lastTimestamp = input->timestamp();
  return handle(event);
}

// Esc anywhere in the window of the active drawing: a repeating command
// stops repeating; while the drawing is idle the implied window goes and the
// main selection is emptied too. The key goes on (the command line clears
// its typed text, or cancels the command).
bool CKrMainTracker::escape(QObject* watched, QKeyEvent* key)
{
  auto* widget = qobject_cast<QWidget*>(watched);
  if (key->key() != Qt::Key_Escape || !m_window || !widget || widget->window() != m_window->window() ||
      m_pDocument != ACTIVE_DOCUMENT())
    return false;
  // The same key press may be heard again on its way up through the parent widgets; the cancel
  // text would then be written more than once.
  if (key == m_pLastEvent && m_lastType == QEvent::KeyPress && key->timestamp() == m_lastTimestamp)
    return false;
  m_pLastEvent = key;
  m_lastType = QEvent::KeyPress;
  m_lastTimestamp = key->timestamp();
  // The command that repeats itself stops repeating.
  if (CKrCommandContext* context = m_pDocument->GetKrCommandContext())
    context->SetMultipleActive(false);
  // While a command runs, the implied window and the main selection are left alone, and the key
  // itself goes on to cancel the command.
  if (!m_hooks.idle || !m_hooks.idle())
    return false;
  ClearIdleState();
  CancelAtCommandPrompt();
  return false;
}

void CKrMainTracker::CancelAtCommandPrompt()
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->Write(CKrUtils::quoteString(CKrString(QCoreApplication::translate("CKrMainTracker", "Cancel")), true) + L"\n",
               nullptr);
  // Ending and then beginning the quiescent state, in this order, leaves it freshly begun after
  // the cancel.
  if (m_hooks.endQuiescent)
    m_hooks.endQuiescent();
  if (m_hooks.beginQuiescent)
    m_hooks.beginQuiescent();
}

// Shift+Space in the window of the active drawing, while it is idle or a
// selection prompt waits: the last pick into the main selection, or into the
// prompt's set, takes the next object under it. The key is taken only when
// it changed the selection.
bool CKrMainTracker::cyclePick(QObject* watched, QKeyEvent* key)
{
  auto* widget = qobject_cast<QWidget*>(watched);
  if (key->key() != Qt::Key_Space || (key->modifiers() & Qt::ShiftModifier) == 0 || !m_window || !widget ||
      widget->window() != m_window->window() || m_pDocument != ACTIVE_DOCUMENT())
    return false;
  // A waiting selection prompt comes before the idle selection. In any other state the pointer
  // stays null, the cast below gives null as well, and the key is passed on.
  CKrSelectionSetImpl* picked = nullptr;
  if (m_hooks.selecting && m_hooks.selecting() && m_hooks.highlighted)
    picked = m_hooks.highlighted();
  else if (m_hooks.idle && m_hooks.idle() && m_hooks.mainSelectionSet)
    picked = m_hooks.mainSelectionSet();
  auto* set = dynamic_cast<CKrSelectionSetImplPrivate*>(picked);
  if (!set || !set->CyclePick())
    return false;
  UpdateHighlight();
  if (m_pDocument)
    m_pDocument->Redraw();
  return true;
}

void CKrMainTracker::ClearIdleState()
{
  // These flags are cleared even though the button may still be down. Otherwise its release would
  // make a pick from the stored press and select something again right after the clearing.
  m_dragArmed = false;
  m_pressed = false;
  CancelWindow();
  CKrSelectionSetImpl* set = m_hooks.mainSelectionSet ? m_hooks.mainSelectionSet() : nullptr;
  // The redraw is skipped when there was nothing to clear.
  if (!set || set->IsEmpty())
    return;
  set->Clear();
  UpdateHighlight();
  if (m_pDocument)
    m_pDocument->Redraw();
}

// The release of a plain right press: SHORTCUTMENU 0x20 leaves it alone,
// 0x10 finishes the typed input; otherwise the context menu, or the plain
// click binding when no menu came of it.
bool CKrMainTracker::rightRelease()
{
  if (m_rightClickHandled)
  {
    // The press already ran a Shift or Ctrl binding, so its release is swallowed here and no
    // context menu follows. The flag serves for one release.
    m_rightClickHandled = false;
    return true;
  }
  CKrSystemServices* hub = GetKrSystemServices();
  CKrUI* ui = hub ? hub->GetKrUI() : nullptr;
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  if (!ui || !host)
    return false;
  const int shortcutMenu = host->getSHORTCUTMENU();
  // The 0x20 bit is tested first and wins: a value of 0x30 has both bits and still leaves the
  // click alone.
  if (shortcutMenu & 0x20)
    return false;
  if (shortcutMenu & 0x10)
  {
    CKrMainFrame* frame = hub->GetMainFrame();
    // Without a main frame the typed text is empty and just the line end is sent, as when Enter is
    // pressed on an empty line.
    const CKrString typed = (frame ? frame->GetInput() : CKrString()) + L"\n";
    KrSendCommand(false, ACTIVE_DOCUMENT(), nullptr, 5005, typed.c_str(), 5000);
    return true;
  }
  if (!ui->DisplayContextMenu())
    ui->ProcessMouseClick(2, CKrUI::kButtonPlain);
  return true;
}

bool CKrMainTracker::handle(QEvent* event)
{
  switch (event->type())
  {
  case QEvent::Wheel:
    return wheel(static_cast<QWheelEvent*>(event));
  case QEvent::MouseButtonPress:
    return press(static_cast<QMouseEvent*>(event));
  case QEvent::MouseMove:
    return move(static_cast<QMouseEvent*>(event));
  case QEvent::MouseButtonRelease:
    return release(static_cast<QMouseEvent*>(event));
  case QEvent::MouseButtonDblClick:
    return doubleClick(static_cast<QMouseEvent*>(event));
  case QEvent::NativeGesture:
    return gesture(static_cast<QNativeGestureEvent*>(event));
  default:
    return false;
  }
}

// Turns wheel movement into a zoom ratio, one step for each 120 units. With zoomFactor 60, b is
// 0.8: an accumulated 240 gives 1.25 * 1.25 = 1.5625, and -120 gives 0.8. zoomFactor has to be
// below 300, where b would reach zero.
double CKrMainTracker::WheelMagnification(int delta, int zoomFactor, bool reversed)
{
  CKrMouseWheelAccumulator& accumulator = CKrMouseWheelAccumulator::instance();
  const double b = 1.0 - zoomFactor / 300.0;
  int a = accumulator.getAccumulatedDelta(reversed ? -delta : delta, 0);
  double magnification = 1.0;
  while (a >= 120 || a <= -120)
  {
    magnification *= a > 0 ? 1.0 / b : b;
    // Each step moves the total towards zero without crossing it, so the loop ends and never mixes
    // steps in and out.
    a += a > 0 ? -120 : 120;
  }
  // What is left below a full step is kept for the next event: from 180 one step is used and 60
  // remains. Fine-grained wheels thus add up to whole steps.
  accumulator.setAccumulatedDelta(a, 0);
  return magnification;
}

bool CKrMainTracker::wheel(QWheelEvent* wheel)
{
  // A trackpad's two-finger swipe (a scroll in phases, in pixels) pans: the
  // drawing follows the fingers.
  if (wheel->phase() != Qt::NoScrollPhase && !wheel->pixelDelta().isNull())
  {
    const QPointF at = m_window->mapFromGlobal(wheel->globalPosition().toPoint());
    // The end point is cut to whole pixels, like the starting point taken from the window mapping.
    const QPointF to(std::trunc(at.x() + wheel->pixelDelta().x()), std::trunc(at.y() + wheel->pixelDelta().y()));
    // A movement too small to change the world point is not worth a redraw, but the event is
    // consumed all the same so that it does not go on to zoom.
    if ((toWorld(to) - toWorld(at)).length() > OdGeContext::gTol.equalPoint())
      PanBy(at, to);
    return true;
  }
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  const int zoomFactor = host ? host->getZOOMFACTOR() : 60;
  const bool reversed = host && host->getZOOMWHEEL() == 1;
  const double magnification = WheelMagnification(wheel->angleDelta().y(), zoomFactor, reversed);
  // The value is exactly 1.0 when no full step was reached, as nothing multiplied it. A
  // magnification of 1.25 is passed on as a field factor of 0.8.
  if (magnification != 1.0)
    ZoomAbout(m_window->mapFromGlobal(wheel->globalPosition().toPoint()), 1.0 / magnification);
  return true;
}

double CKrMainTracker::PinchMagnification(double pinch, int zoomFactor)
{
  const double z = zoomFactor / 300.0;
  return pinch >= 1.0 ? 1.0 + z * (pinch - 1.0) : 1.0 - z * (1.0 - pinch);
}

// A pinch of the trackpad zooms about the cursor; the other gestures are
// left to the window.
bool CKrMainTracker::gesture(QNativeGestureEvent* gesture)
{
  if (gesture->gestureType() != Qt::ZoomNativeGesture)
    return false;
  if (!view())
    return false;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  // The event gives the pinch's change: 0 is none.
  const double magnification = PinchMagnification(1.0 + gesture->value(), host ? host->getZOOMFACTOR() : 60);
  // Tiny changes are ignored, and the test for a positive value protects the reciprocal.
  if (std::fabs(magnification - 1.0) > OdGeContext::gTol.equalPoint() && magnification > 0.0)
    ZoomAbout(m_window->mapFromGlobal(gesture->screenPos().toPoint()), 1.0 / magnification);
  return true;
}

// The order of the tests decides who gets a press: the mouse hook for the middle button,
// viewports, the hook for the left button, modified clicks, panning, and last the selection. True
// consumes the event; false lets the widget see it too.
bool CKrMainTracker::press(QMouseEvent* mouse)
{
  // A flag left by an earlier press whose release never arrived here must not swallow the release
  // of this one.
  if (mouse->button() == Qt::RightButton)
    m_rightClickHandled = false;
  if (mouse->button() == Qt::MiddleButton && mouseHook(4, *mouse))
    return true;
  if (mouse->button() == Qt::LeftButton && activateViewportAt(*mouse))
    return true;
  // The left button goes to the hook just while PICKFIRST is off; when it is on, the press is
  // needed for selecting.
  if (mouse->button() == Qt::LeftButton && !pickfirst() && mouseHook(1, *mouse))
    return true;
  // A right or middle click with Shift or Ctrl runs the customisation's binding.
  if ((mouse->button() == Qt::RightButton || mouse->button() == Qt::MiddleButton) && customClick(*mouse))
  {
    // Remembered so that rightRelease opens no context menu after the binding has run. Middle
    // clicks need no such mark.
    m_rightClickHandled = mouse->button() == Qt::RightButton;
    return true;
  }
  if (mouse->button() == Qt::MiddleButton && !middleButtonPans())
  {
    // The plain middle click is the customisation's.
    CKrSystemServices* hub = GetKrSystemServices();
    if (CKrUI* ui = hub ? hub->GetKrUI() : nullptr)
      ui->ProcessMouseClick(3, CKrUI::kButtonPlain);
    return true;
  }
  if (mouse->button() == Qt::MiddleButton)
  {
    m_panning = true;
    m_panLast = local(mouse);
    return true;
  }
  if (mouse->button() == Qt::LeftButton && m_hooks.idle && m_hooks.idle())
  {
    m_pressed = true;
    const bool shift = (mouse->modifiers() & Qt::ShiftModifier) != 0;
    const OdGePoint3d at = toWorld(local(mouse));
    // Grips are not tried while a window is open, so its second corner can be placed on top of a
    // grip.
    if (!m_windowStarted && gripEdit(*mouse))
    {
      // The release now belongs to the grip edit, and release must not treat it as the end of a
      // window.
      m_pressed = false;
      return true;
    }
    // A press on a selected object may begin a drag or be a plain click, so the decision waits for
    // move or release. With Shift it is a pick at once, to take the object out of the selection.
    if (!shift && !m_windowStarted && onSelection(at))
    {
      m_dragArmed = true;
      m_dragPixel = local(mouse);
      // The drag is based on the point of the press, not on the later point where the pointer has
      // moved far enough.
      m_dragBase = at;
      return false;
    }
    Pick(local(mouse), shift);
  }
  return false;
}

bool CKrMainTracker::move(QMouseEvent* mouse)
{
  const QPointF pixel = local(mouse);
  moveCursor(&pixel);
  if (m_panning)
  {
    PanBy(m_panLast, local(mouse));
    // Each move pans by the step since the previous one. The position is stored in pixels, which
    // stay valid after the view has changed.
    m_panLast = local(mouse);
    return true;
  }
  if (m_dragArmed && (mouse->buttons() & Qt::LeftButton))
  {
    const QPointF d = local(mouse) - m_dragPixel;
    // Smaller movements are taken as an unsteady hand, and the press remains a pick. An offset of
    // (6, 8) counts as 10 pixels.
    if (std::hypot(d.x(), d.y()) >= QApplication::startDragDistance())
    {
      // The flags are cleared before the drag runs, so mouse events handled meanwhile neither
      // start it again nor turn into a pick.
      m_dragArmed = false;
      m_pressed = false;
      dragSelection(m_dragBase);
      return true;
    }
  }
  if (m_windowStarted)
  {
    const QPointF at = local(mouse);
    showBand(&at);
  }
  return false;
}

bool CKrMainTracker::release(QMouseEvent* mouse)
{
  if (mouse->button() == Qt::MiddleButton && m_panning)
  {
    m_panning = false;
    return true;
  }
  // When the press was taken by a binding the mouse hook is skipped, and rightRelease just clears
  // the flag.
  if (mouse->button() == Qt::RightButton)
    return (!m_rightClickHandled && mouseHook(2, *mouse)) || rightRelease();
  // A grip dragged before its edit asks for the point: the release answers.
  if (mouse->button() == Qt::LeftButton && m_hooks.idle && m_hooks.idle() && m_pDocument &&
      CKrGripOverlay::TakeDragRelease(mouse->globalPos()))
  {
    const OdGePoint3d to = toWorld(local(mouse));
    KrSendCommand(true, m_pDocument, nullptr, OdResBuf::kRtPoint3d, &to, OdResBuf::kRtNone);
    return true;
  }
  // A press on the selection that did not become a drag is a pick.
  if (mouse->button() == Qt::LeftButton && m_dragArmed)
  {
    m_dragArmed = false;
    m_pressed = false;
    // The pick uses the position of the press. Shift is passed as false because a drag is never
    // armed with Shift held.
    Pick(m_dragPixel, false);
    return false;
  }
  // A press dragged to its release closes the implied window there.
  if (mouse->button() == Qt::LeftButton && m_pressed)
  {
    m_pressed = false;
    // The distance is measured from the window's first corner. An offset of (3, 2), about 3.6
    // pixels, is a click and the window stays open for a second one; (5, 0) is a drag and closes
    // it.
    const QPointF d = local(mouse) - m_windowPixel;
    if (m_windowStarted && std::hypot(d.x(), d.y()) > 4.0 && m_hooks.idle && m_hooks.idle())
      Pick(local(mouse), (mouse->modifiers() & Qt::ShiftModifier) != 0);
  }
  return false;
}

namespace
{
// On a sheet with no command running, the number of the viewport onto the
// model (on, not the sheet's own) whose rectangle holds the paper point; 1
// for a point outside every one; 0 when the model is current.
OdInt16 viewportAt(CKrDatabase* database, const OdGePoint3d& point)
{
  if (!database || database->getTILEMODE() || database->getActiveLayoutBTRId() == database->getModelSpaceId())
    return 0;
  OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject());
  if (sheet.isNull())
    return 0;
  // Where viewports overlap, the first one in the order of the sheet's records is returned.
  for (OdDbBlockTableRecordIteratorPtr it = sheet->newIterator(); !it->done(); it->step())
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(it->objectId().openObject());
    if (viewport.isNull() || viewport->number() <= 1 || !viewport->isOn())
      continue;
    const OdGePoint3d centre = viewport->centerPoint();
    // The edges count as inside: with the centre at 100 and a width of 40, x from 80 to 120 is
    // accepted.
    if (std::fabs(point.x - centre.x) <= viewport->width() / 2.0 &&
        std::fabs(point.y - centre.y) <= viewport->height() / 2.0)
      return viewport->number();
  }
  return 1;
}
} // namespace

// A missing document, context, token or command each gives false, so callers need no checks of
// their own.
bool CKrMainTracker::IsViewCommandActive(CKrDocument* document)
{
  CKrCommandContext* context = document ? document->GetKrCommandContext() : nullptr;
  CKrCommandToken* token = context ? context->GetActiveCommandToken() : nullptr;
  return token && !token->GetCommand().isNull() && (token->GetCommand()->flags() & OdEdCommand::kViewCommand) != 0;
}

// While a viewport of the sheet is entered, a press on another one enters
// that one (unless a view command runs: the press is the command's), and a
// press on the sheet outside every viewport does nothing.
bool CKrMainTracker::activateViewportAt(const QMouseEvent& press)
{
  CKrDatabase* database = m_pDocument ? m_pDocument->GetKrDatabase().get() : nullptr;
  if (!database || !view() || database->getTILEMODE() || database->getCVPORT() <= 1)
    return false;
  const OdInt16 number = viewportAt(database, toWorld(local(&press)));
  // On the model, or inside the viewport already entered, the press is not consumed and press goes
  // on to select with it.
  if (number <= 0 || number == database->getCVPORT())
    return false;
  if (number == 1)
    return true;
  if (IsViewCommandActive(m_pDocument))
    return false;
  // The window's first corner was taken before the change of viewport, so it is dropped before
  // another one becomes current.
  CancelWindow();
  database->setCVPORT(number);
  viewChanged();
  return true;
}

// A double click on a sheet inside a viewport makes that viewport current,
// outside every viewport the sheet itself; else the customisation's
// double-click action of the one selected object.
bool CKrMainTracker::doubleClick(QMouseEvent* mouse)
{
  // The middle button's double click fits the drawing into the view (the
  // zoom's Extents), quietly and outside the history.
  if (mouse->button() == Qt::MiddleButton)
  {
    // Besides silencing the output, these settings forbid the zoom to change the selection.
    CKrSystemServices::CKrExpressionParserData data;
    data.m_bSuppressSystemOutput = true;
    data.m_bSuppressCommandOutput = true;
    data.m_bSuppressCommandNames = true;
    data.m_bDisableHistory = true;
    data.m_bProhibitSelectionSetModifications = true;
    KrSendCommand(true, m_pDocument, &data, OdResBuf::kRtString, L"'._ZOOM", OdResBuf::kRtString, L"_Extents",
                  OdResBuf::kRtNone);
    return true;
  }
  CKrDatabase* database = m_pDocument ? m_pDocument->GetKrDatabase().get() : nullptr;
  // Other buttons and a running command give 0, which skips the change of viewport below.
  const OdInt16 number = mouse->button() == Qt::LeftButton && m_hooks.idle && m_hooks.idle()
                             ? viewportAt(database, toWorld(local(mouse)))
                             : 0;
  // A number above 0 also proves that the database exists, as viewportAt returns 0 for a null one.
  if (number > 0 && number != database->getCVPORT())
  {
    // The first click of the pair may have opened an implied window on empty space.
    CancelWindow();
    // The variable's prompt takes the number as typed.
    const std::wstring typed = std::to_wstring(number);
    // Two cancels go first so that the commands start from an empty prompt. A number above 1
    // enters model space and then names the viewport; 1 returns to the sheet.
    if (number > 1)
      KrSendCommand(true, m_pDocument, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString,
                    L"._MSPACE", OdResBuf::kRtString, L"._CVPORT", OdResBuf::kRtString, typed.c_str(),
                    OdResBuf::kRtNone);
    else
      KrSendCommand(true, m_pDocument, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString,
                    L"._PSPACE", OdResBuf::kRtNone);
    return true;
  }

  CKrSelectionSetImpl* set = m_hooks.mainSelectionSet ? m_hooks.mainSelectionSet() : nullptr;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrUI* ui = hub ? hub->GetKrUI() : nullptr;
  // The tests run from left to right, so the double-click action is asked for just when something
  // is selected, and its result decides whether the event is consumed.
  return mouse->button() == Qt::LeftButton && set && !set->IsEmpty() && ui && ui->ProcessDoubleClick(nullptr);
}

bool CKrMainTracker::customClick(const QMouseEvent& mouse)
{
  const bool shift = (mouse.modifiers() & Qt::ShiftModifier) != 0;
  const bool control = (mouse.modifiers() & Qt::ControlModifier) != 0;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrUI* ui = hub ? hub->GetKrUI() : nullptr;
  // A click without Shift or Ctrl is declined, and press then handles it as a plain one.
  if (!ui || (!shift && !control))
    return false;
  // Both keys together are tested first; otherwise Ctrl+Shift would be taken for Shift alone.
  const CKrUI::_ButtonType type = shift && control ? CKrUI::kButtonCtrlShift
                                  : shift          ? CKrUI::kButtonShift
                                                   : CKrUI::kButtonCtrl;
  // The button is passed as 2 for right and 3 for middle. This differs from mouseHook, whose bits
  // are 2 for right and 4 for middle.
  ui->ProcessMouseClick(mouse.button() == Qt::RightButton ? 2 : 3, type);
  return true;
}
