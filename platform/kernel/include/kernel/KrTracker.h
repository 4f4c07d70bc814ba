// Trackers: objects that follow the events of a drawing view and draw over it
// while a prompt waits or while no command runs.
#pragma once

#include <kernel/KrString.h>

#include <kit/GePoint3d.h>

#include <QPointF>

class CKrDocument;
class CKrInputPointManager;
class CKrTrackerContext;
class QEvent;
class QMimeData;
class QPainter;

// What a tracker learns about the event it is handed.
class CKrHitTestInfo
{
public:
  virtual ~CKrHitTestInfo() = default;

  virtual CKrDocument* GetDocument() const = 0;
  // The event being handled; null between events.
  virtual QEvent* GetEvent() const = 0;
  // The cursor in device pixels of the view.
  virtual QPointF GetDevicePosition() const = 0;
  // The cursor in drawing coordinates.
  virtual OdGePoint3d GetCursorPoint() const = 0;
  virtual bool IsMouseMove() const { return false; }
  virtual bool IsLeftButtonPress() const { return false; }
  virtual bool IsLeftButtonRelease() const { return false; }
  virtual bool IsRightButtonRelease() const { return false; }
  // A key press, and the text it types (empty for a key that types nothing).
  virtual bool IsKeyboardEvent() const { return false; }
  virtual CKrString GetKeyboardText() const { return CKrString(); }
  // Hands a key press on to the keyboard handling of the waiting prompt;
  // nothing by default.
  virtual void ProcessKeyboardEvent(CKrTrackerContext* context) {}
  virtual void DisableCursor() {}
  // The data of a drag over the view (null while none is) and the action
  // its drop would take (a Qt::DropAction: 1 copy, 2 move, 4 link).
  virtual const QMimeData* GetDragData() const { return nullptr; }
  virtual int GetDragDropAction() const { return 0; }
  // A tracker that took the key press of this event asks that it go no
  // further (the input line then leaves it alone); cleared by the next event.
  virtual void SetSkipKeyboardInput(bool skip) {}
  virtual bool GetSkipKeyboardInput() const { return false; }
};

// Where a tracker draws: a painter over the view and the view's mapping.
class CKrTrackerContext
{
public:
  virtual ~CKrTrackerContext() = default;

  // Null when nothing is being painted.
  virtual QPainter* Painter() = 0;
  virtual QPointF ToDevice(const OdGePoint3d& point) const = 0;
  virtual CKrInputPointManager* GetInputPointManager() = 0;
};

class CKrTracker
{
public:
  virtual ~CKrTracker() = default;

  virtual void Update(CKrTrackerContext* context, CKrHitTestInfo* info) {}
  virtual void DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const {}
  virtual void DrawDDTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const {}
  virtual bool CheckRegenAbort(const CKrInputPointManager* manager) const { return false; }
  virtual CKrString GetName() const { return CKrString(); }
  // An eager tracker is drawn on every cursor move, not only on demand.
  virtual bool IsEager() const { return false; }
  // Handles the event; false when it did nothing with it.
  virtual bool DoAction(const CKrHitTestInfo* info) { return false; }
  virtual void OnMainSelectionSetChanged() {}
};

// A command's own tracker for a prompt: told the cursor's value and the
// final answer, and drawing its preview when the preview is on.
class CKrEdInputTracker
{
public:
  virtual ~CKrEdInputTracker() = default;

  virtual void setValue(const OdGePoint3d& point) {}
  virtual void setValueFinal(const OdGePoint3d& point) {}
  virtual void Draw(CKrTrackerContext* context) const {}
  virtual void EnablePreview(bool on) { m_preview = on; }
  bool IsPreviewEnabled() const { return m_preview; }

private:
  bool m_preview = false;
};
