// The input modes of a document's point input: object snaps, tracking and
// the orthogonal constraint.
#pragma once

#include <kit/GePoint3d.h>

class CKrHitTestInfo;
class CKrInputContextReactor;
class CKrTracker;
class QEvent;
class QMimeData;

class CKrInputPointManager
{
public:
  virtual ~CKrInputPointManager() = default;

  // The object snaps in force for input (OSMODE bits).
  virtual void SetCurrentOSMODE(int osmode) = 0;
  virtual void EnableOtrackCalculation(bool enable) = 0;
  virtual void EnableOrthoCalculation(bool enable) = 0;
  // Lets the trackers follow a mouse, key or drag event of the drawing window.
  virtual void UpdateTrackers(QEvent* event) {}
  // A drag over the drawing's view: its data (not owned; null when it left
  // or dropped) and its drop action, for the trackers that draw it.
  virtual void SetDragData(const QMimeData* data, int dropAction) {}
  // What the trackers were told of the last event; null without one.
  virtual const CKrHitTestInfo* GetKrHitTestInfo() const { return nullptr; }
  // Where the rubber band ends: the cursor in drawing coordinates.
  virtual OdGePoint3d GetRubberLinePoint() const { return OdGePoint3d::kOrigin; }
  // The base point of the running prompt; false when it has none.
  virtual bool GetBasePoint(OdGePoint3d& point) const { return false; }

  // Trackers that follow the events while they are registered; not owned.
  virtual void AddTracker(CKrTracker* tracker, bool front) {}
  virtual void RemoveTracker(CKrTracker* tracker) {}
  // Listeners of the prompts; not owned.
  virtual void AddInputContextReactor(CKrInputContextReactor* reactor) {}
  virtual void RemoveInputContextReactor(CKrInputContextReactor* reactor) {}
  // Object-snap calculation for the current input context.
  virtual void EnableOsnapCalculation(bool enable) {}
  // True while a prompt waits for input.
  virtual bool IsPending() { return false; }
  // Whether events handed to UpdateTrackers may abort the running operation
  // (a test driver switches it off while it replays events).
  virtual void AllowAbortOperation(bool allow) {}
};
