// The mouse over a drawing while no prompt waits for a point: a pick selects
// into the document's main selection set (Shift takes out), a pick on empty
// space starts an implied window, a press on a selected object dragged
// further than the drag distance drags the selection out of the drawing
// (KrGeometryDrag.h) with its preview drawn at the cursor, the wheel zooms
// about the cursor (so does a trackpad's pinch; its two-finger swipe pans),
// the middle button pans
// (MBUTTONPAN 0: its click goes to the customisation's binding). Wheel, pinch
// and middle button work during prompts too, and so does the
// right button, which the user interface turns into a context menu, the
// end of the input or a click binding. Esc ends a command's repetition;
// while idle it also empties the main selection and takes away a started
// implied window; Shift+Space while idle
// or at a selection prompt makes the last pick take the next object under
// it (KrPickCycle.h). The
// main selection shows its grips (KrGripOverlay.h); a press on one starts
// the grip edit.
#pragma once

#include <kit/DbDatabase.h>
#include <kit/GePoint3d.h>

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class CKrCursorOverlay;
class CKrDragPreview;
class CKrGeometryDrag;
class CKrHitTestInfo;
class CKrTracker;
class CKrTrackerContext;
class CKrGripOverlay;
class CKrDocument;
class QKeyEvent;
class QMimeData;
class QMouseEvent;
class QNativeGestureEvent;
class QWheelEvent;
class CKrSelectionSetImpl;
class CKrView;

class CKrMainTracker : public QObject
{
public:
  struct Hooks
  {
    // The set picks go into.
    std::function<CKrSelectionSetImpl*()> mainSelectionSet;
    // The set shown highlighted: that of a waiting selection prompt, else
    // the main one (none: the main one).
    std::function<CKrSelectionSetImpl*()> highlighted;
    // The pick box in drawing units.
    std::function<double()> aperture;
    // Whether the document is free for idle picks (no command, no prompt).
    std::function<bool()> idle;
    // Whether a selection prompt waits (the cursor is the pick box alone).
    std::function<bool()> selecting;
    // The crosshair's length in percent of the canvas (CURSORSIZE).
    std::function<int()> cursorSize;
    // What a waiting prompt asks of the drawn cursor: 0 as usual, 1 none,
    // 2 the pick box beside the crosshair, 3 the big cross (a crosshair across
    // the view, no box) (none: as usual).
    std::function<int()> cursorKind;
    // End and begin the command prompt's quiescent state (around a cancel
    // at the command prompt and a press on a grip; none: nothing).
    std::function<void()> endQuiescent;
    std::function<void()> beginQuiescent;
  };

  CKrMainTracker(CKrDocument* document, Hooks hooks);
  ~CKrMainTracker() override;

  // Follows the mouse over the window from now on (another window replaces it).
  void Attach(QWidget* window);
  QWidget* Window() const { return m_window; }

  // The view operations, also for tests: a zoom by the factor (below 1
  // enlarges) that keeps the drawing point under the pixel where it is, and
  // a pan that moves the drawing by the pixel offset.
  void ZoomAbout(const QPointF& pixel, double factor);
  void PanBy(const QPointF& from, const QPointF& to);
  // An idle pick at the pixel; shift takes objects out.
  void Pick(const QPointF& pixel, bool shift);
  bool IsWindowStarted() const { return m_windowStarted; }
  // The add-in mouse hook: a function that gives the buttons it hears (1
  // left, 2 right, 4 middle; 0 while none is installed), null when there is
  // no hook at all. While the document is idle, a left press (with PICKFIRST
  // off), a middle press or a right release of a button it hears sends
  // "._MOUSEHOOK " with the button and the point under the cursor, in world
  // and in eye coordinates, instead of its own action.
  static void SetMouseHookButtons(int (*buttons)());
  // The magnification of a wheel turn of delta (120 a notch, forward
  // positive): each whole notch of what the wheel accumulator (interface 0)
  // holds with it zooms in (out when reversed, ZOOMWHEEL 1) by
  // 1 / (1 - zoomFactor / 300); a rest below a notch stays there for the next
  // turn (fine-grained wheels and trackpads send parts of notches).
  static double WheelMagnification(int delta, int zoomFactor, bool reversed);
  // Whether the command running in the document is a view command (zoom,
  // pan and the like).
  static bool IsViewCommandActive(CKrDocument* document);
  // A prompt or command took over: an implied window that was started goes.
  void CancelWindow();
  // The magnification of a pinch of the trackpad (1: none) at ZOOMFACTOR:
  // the pinch's change from 1 scaled by zoomFactor / 300.
  static double PinchMagnification(double pinch, int zoomFactor);
  // Esc while idle: the implied window goes and the main selection is emptied.
  void ClearIdleState();
  // Esc while idle, after ClearIdleState: the quoted "Cancel" line, and the
  // command prompt's quiescent state ended and begun again.
  void CancelAtCommandPrompt();
  // The highlighted set changed: the canvas shows it again.
  void UpdateHighlight();
  // The rectangle of a started implied window, drawn over the canvas from
  // its first corner to the cursor (a crossing, right to left, dashed).
  class Band;
  // The outlines of the main selection set's objects over the canvas.
  class Highlight;
  // The drawn cursor (crosshair and pick box), for tests.
  const CKrCursorOverlay* Cursor() const { return m_pCursor.get(); }

  // The drag of the main selection from the base point: the drag preview
  // (kept until the drag ends), the temporary drawing and the drag data.
  // Null when the set is empty, when a drag is being prepared already (a
  // drag never starts inside another), or when the drawing cannot be
  // written: then the reason is written on the command line.
  std::unique_ptr<CKrGeometryDrag> PrepareForDropGeom(const OdGePoint3d& basePoint);
  // What a drag over this tracker's drawing shows at the cursor (DRAGMODE 2
  // only): a drag out of this drawing its objects moved from the base point
  // (a copy draws the objects, a move the drag preview), a drag out of
  // another drawing of this process nothing, a drag from elsewhere the
  // objects of its temporary drawing, its INSBASE at the cursor.
  void DrawDragDropPreview(CKrTrackerContext* context, const CKrHitTestInfo* hitTest) const;
  const CKrDragPreview* DragPreview() const { return m_pDragPreview.get(); }
  // The tracker through which the drawing's input point manager has the
  // drag drawn (its default tracker).
  CKrTracker* DragDropTracker() const;
  // Whether what the person did since the input monitor was last reset aborts
  // the running regeneration (the default tracker's answer): by the active
  // drawing's display device, a turn of the wheel only, or any mouse
  // activity, a moved cursor or a key. False without an active drawing, a
  // display device or a user interface.
  bool CheckRegenAbort() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool handle(QEvent* event);
  bool wheel(QWheelEvent* wheel);
  bool gesture(QNativeGestureEvent* gesture);
  bool press(QMouseEvent* mouse);
  bool move(QMouseEvent* mouse);
  bool release(QMouseEvent* mouse);
  bool doubleClick(QMouseEvent* mouse);
  bool escape(QObject* watched, QKeyEvent* key);
  bool cyclePick(QObject* watched, QKeyEvent* key);
  bool rightRelease();
  QPointF local(const QMouseEvent* mouse) const;
  CKrView* view() const;
  OdGePoint3d toWorld(const QPointF& pixel) const;
  void viewChanged();
  // The wheel and the middle drag in the viewport entered on a sheet: false
  // (nothing done) when none is entered or it is locked.
  bool zoomViewport(const QPointF& pixel, double factor);
  bool panViewport(const QPointF& from, const QPointF& to);
  // Shows the band from the first corner to the pixel, or takes it away.
  void showBand(const QPointF* corner);
  // Puts the highlight and the drawn cursor on the canvas of the window
  // (none: takes them off).
  void placeHighlight(QWidget* window);
  // The drawn cursor goes to the pixel (null: it left the canvas).
  void moveCursor(const QPointF* pixel);
  // Whether the pick at the point finds a member of the main selection set.
  bool onSelection(const OdGePoint3d& point);
  // A press on a grip of the main selection ends the quiescent state, takes
  // the erased members out of the set, makes the grip hot and starts the grip
  // edit (SNAPGRIP) from it, and begins the quiescent state again; with Shift
  // only the quiescent state ends and begins. False when no grip is under the
  // pixel.
  bool gripEdit(const QMouseEvent& press);
  // Drags the main selection out from the base point until the drag ends.
  void dragSelection(const OdGePoint3d& basePoint);
  void drawDroppedFile(CKrTrackerContext* context, const QMimeData* data, const OdGePoint3d& cursor) const;
  // A right or middle press with Shift or Ctrl goes to the customisation's
  // button bindings; false (nothing done) without a modifier.
  bool customClick(const QMouseEvent& mouse);
  // Sends the mouse-hook command when the hook hears the button; false when it does not.
  bool mouseHook(int button, const QMouseEvent& mouse);
  // A left press that enters another viewport of the sheet, or lands on the
  // sheet beside the entered one: true when it was taken so.
  bool activateViewportAt(const QMouseEvent& press);
  // MBUTTONPAN: the middle button pans (else its click is the customisation's).
  bool middleButtonPans() const;

  CKrDocument* m_pDocument;
  Hooks m_hooks;
  QPointer<QWidget> m_window;
  bool m_panning = false;
  QPointF m_panLast;
  bool m_windowStarted = false;
  QPointF m_windowPixel;
  OdGePoint3d m_windowFirst;
  bool m_pressed = false;
  // A press on the selection waits to become a drag or a pick.
  bool m_dragArmed = false;
  // The current right press was taken by a binding: its release shows no menu.
  bool m_rightClickHandled = false;
  QPointF m_dragPixel;
  OdGePoint3d m_dragBase;
  std::unique_ptr<Band> m_pBand;
  std::unique_ptr<Highlight> m_pHighlight;
  std::unique_ptr<CKrCursorOverlay> m_pCursor;
  std::unique_ptr<CKrGripOverlay> m_pGrips;
  // The input point manager's default tracker: it draws the drag over the view.
  class DragTracker;
  std::unique_ptr<DragTracker> m_pDragTracker;
  std::unique_ptr<CKrDragPreview> m_pDragPreview;
  // The temporary drawing of a drag from elsewhere, read once per file.
  mutable QString m_droppedFile;
  mutable OdSmartPtr<OdDbDatabase> m_pDropped;
  const QEvent* m_pLastEvent = nullptr;
  int m_lastType = 0;
  unsigned long m_lastTimestamp = 0;
};
