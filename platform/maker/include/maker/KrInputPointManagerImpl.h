// The input-point manager of a document: the trackers that follow the view's
// events, the listeners of the prompts, the primary and base points, the
// object-snap mode and the switches of the current input context, and what
// the trackers learn of the event being handled.
#pragma once

#include <kernel/KrInputPointManager.h>
#include <kernel/KrTracker.h>

#include <maker/KrOsnapPoint.h>

#include <kit/GePlane.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

class CKrDocument;
class CKrInputContext;
class CKrInputPointManagerImpl;
class CKrSelectionSet;
class CKrView;

// The hit-test information of a document: the event being handled and the
// cursor, in pixels of the document's overall window and in drawing
// coordinates through the document's active view.
class CKrHitTestInfoImpl : public CKrHitTestInfo
{
public:
  void SetDocument(CKrDocument* document) { m_pDocument = document; }
  CKrDocument* GetDocument() const override { return m_pDocument; }
  // The manager whose hit test this is.
  void SetInputPointManager(CKrInputPointManagerImpl* manager) { m_pManager = manager; }
  CKrInputPointManagerImpl* GetKrInputPointManager() const { return m_pManager; }
  QEvent* GetEvent() const override { return m_pEvent; }
  QPointF GetDevicePosition() const override { return m_devicePosition; }
  OdGePoint3d GetCursorPoint() const override;
  bool IsMouseMove() const override;
  bool IsLeftButtonPress() const override;
  bool IsLeftButtonRelease() const override;
  bool IsRightButtonRelease() const override;
  bool IsKeyboardEvent() const override;
  CKrString GetKeyboardText() const override { return m_keyboardText; }
  void DisableCursor() override { ++m_cursorDisableCount; }
  const QMimeData* GetDragData() const override { return m_pDragData; }
  int GetDragDropAction() const override { return m_dragDropAction; }
  // The drag over the view; kept across events until it is set again.
  void SetDragData(const QMimeData* data, int dropAction)
  {
    m_pDragData = data;
    m_dragDropAction = data ? dropAction : 0;
  }
  void SetSkipKeyboardInput(bool skip) override { m_skipKeyboardInput = skip; }
  bool GetSkipKeyboardInput() const override { return m_skipKeyboardInput; }

  // Takes the event (not owned, kept until the next one) and, for a mouse
  // event, its position in the overall window.
  void SetEvent(QEvent* event);
  void SetDevicePosition(const QPointF& position) { m_devicePosition = position; }
  // The view whose mapping gives the drawing point (the document's active
  // one when none is given).
  void SetView(CKrView* view) { m_pView = view; }
  // The view given, or null.
  CKrView* GetView() const { return m_pView; }
  // Forgets the view and the event (the drawing they belong to goes).
  void Uninit();
  int GetCursorDisableCount() const { return m_cursorDisableCount; }
  void ClearCursorDisableCount() { m_cursorDisableCount = 0; }

  // The drawing point under a pixel of a widget showing the view.
  static OdGePoint3d DeviceToWorld(const CKrView& view, const QSize& size, const QPointF& pixel);

private:
  CKrView* view() const;

  CKrDocument* m_pDocument = nullptr;
  CKrInputPointManagerImpl* m_pManager = nullptr;
  CKrView* m_pView = nullptr;
  QEvent* m_pEvent = nullptr;
  int m_eventType = 0;
  int m_button = 0;
  CKrString m_keyboardText;
  QPointF m_devicePosition;
  int m_cursorDisableCount = 0;
  const QMimeData* m_pDragData = nullptr;
  int m_dragDropAction = 0;
  bool m_skipKeyboardInput = false;
};

class CKrInputPointManagerImpl : public CKrInputPointManager
{
public:
  explicit CKrInputPointManagerImpl(CKrDocument* document);
  ~CKrInputPointManagerImpl() override;
  CKrInputPointManagerImpl(const CKrInputPointManagerImpl&) = delete;
  CKrInputPointManagerImpl& operator=(const CKrInputPointManagerImpl&) = delete;

  CKrDocument* GetInputPointManagerDocument() const { return m_pDocument; }
  CKrDocument* GetKrDocument() const { return m_pDocument; }
  // True while the trackers are told of an event, and while they draw.
  bool IsUpdateTrackersActive() const { return m_updateTrackersActive; }
  bool IsDrawTrackersActive() const { return m_drawTrackersActive; }
  // The drawing goes: the points kept for it and the hit test's view go too.
  void FinalRelease();

  // Trackers, in the order they are told of events; a tracker is held once.
  void AddTracker(CKrTracker* tracker, bool front) override;
  void RemoveTracker(CKrTracker* tracker) override;
  const std::vector<CKrTracker*>& GetTrackers() const { return m_trackers; }
  // The tracker that follows the events while no prompt has one (the main
  // tracker's, which draws what is dragged over the view); not owned.
  void SetDefaultTracker(CKrTracker* tracker) { m_pDefaultTracker = tracker; }
  CKrTracker* GetDefaultTracker() const { return m_pDefaultTracker; }

  void AddInputContextReactor(CKrInputContextReactor* reactor) override;
  void RemoveInputContextReactor(CKrInputContextReactor* reactor) override;
  const std::vector<CKrInputContextReactor*>& GetInputContextReactors() const { return m_reactors; }

  // The point that relative input and the rubber band start from by
  // default; kept in the current input context when there is one. Without
  // force an unchanged point does nothing.
  void SetPrimaryPoint(const OdGePoint3d& point, bool force = false);
  OdGePoint3d GetPrimaryPoint() const;
  // The base point of the running prompt; null clears it.
  void SetBasePoint(const OdGePoint3d* point);
  bool GetBasePoint(OdGePoint3d& point) const override;
  void SetWorkingPlane(const OdGePlane* plane);
  const OdGePlane* GetWorkingPlane() const { return m_hasPlane ? &m_plane : nullptr; }

  void SetCurrentOSMODE(int osmode) override { m_osmode = osmode; }
  int GetCurrentOSMODE() const { return m_osmode; }

  // Switches of the current input context (all on without one). A change
  // of the object-snap, tracking or ortho switch marks that calculation's
  // cached point as not computed.
  void EnableOsnapCalculation(bool enable) override;
  void EnableOtrackCalculation(bool enable) override;
  void EnableOrthoCalculation(bool enable) override;
  void EnableGripsCalculation(bool enable);
  void EnableSnapCalculation(bool enable);
  void EnableOtrackPolarCalculation(bool enable);
  bool IsOsnapCalculationEnabled() const;
  bool IsOtrackCalculationEnabled() const;
  bool IsOrthoCalculationEnabled() const;
  bool IsGripsCalculationEnabled() const;
  bool IsSnapCalculationEnabled() const;
  bool IsOtrackPolarCalculationEnabled() const;

  // The stack of input contexts belongs to the derived object.
  virtual CKrInputContext* GetCurrentInputContext() { return nullptr; }
  virtual const CKrInputContext* GetCurrentInputContext() const { return nullptr; }
  virtual int GetInputContextCount() { return 0; }
  bool IsPending() override;
  // Object-tracking base points offered to the prompts (inference points
  // in node mode); a point offered again at the same place is kept once.
  void AddOtrackBasePoint(const CKrOsnapPoint& point, bool fromUser);
  const std::vector<CKrOsnapPoint>& GetOtrackBasePoints() const { return m_otrackBasePoints; }
  void ClearOtrackBasePoints() { m_otrackBasePoints.clear(); }
  // The main selection set changed: every tracker hears of it.
  void UpdateOnMainSelectionChanged();
  // The current context's selection set, or null.
  CKrSelectionSet* GetSelectionSet(int entitiesMode);

  CKrHitTestInfoImpl& GetHitTestInfo() { return m_hitTestInfo; }
  const CKrHitTestInfoImpl& GetHitTestInfo() const { return m_hitTestInfo; }
  const CKrHitTestInfo* GetKrHitTestInfo() const override { return &m_hitTestInfo; }
  // Takes the view and the event into the hit-test information.
  void InitializeHitTestInfo(CKrView* view, QEvent* event);
  // Hands the event to the hit-test information and then to every tracker
  // (a copy of the list, so that a tracker may remove itself), and repaints
  // the trackers' overlay.
  void UpdateTrackers(QEvent* event) override;
  // The drag over the view goes into the hit-test information and the
  // trackers' overlay is drawn again.
  void SetDragData(const QMimeData* data, int dropAction) override;
  // The cursor in drawing coordinates.
  OdGePoint3d GetRubberLinePoint() const override;
  // The point a pick answers: the cursor in drawing coordinates.
  OdGePoint3d GetFinalPoint() const { return GetRubberLinePoint(); }

  // Draws every tracker with the painter over the view shown in a widget of
  // that size (the overlay calls it), then what the default tracker drags.
  void DrawTrackers(QPainter& painter, const QSize& size);

private:
  void enable(int which, bool enable);
  bool isEnabled(int which) const;
  // Measures what the trackers cover and repaints it, once the events run:
  // a prompt adds and removes several trackers, a script many prompts.
  void updateOverlay();
  void updateOverlayNow();

  CKrDocument* m_pDocument;
  std::vector<CKrTracker*> m_trackers;
  std::vector<CKrOsnapPoint> m_otrackBasePoints;
  CKrTracker* m_pDefaultTracker = nullptr;
  std::vector<CKrInputContextReactor*> m_reactors;
  OdGePoint3d m_primaryPoint;
  OdGePoint3d m_basePoint;
  bool m_hasBasePoint = false;
  OdGePlane m_plane;
  bool m_hasPlane = false;
  int m_osmode = 0;
  bool m_updateTrackersActive = false;
  bool m_drawTrackersActive = false;
  CKrHitTestInfoImpl m_hitTestInfo;
  QPointer<QWidget> m_pOverlay;
  QTimer m_overlayTimer;
};
