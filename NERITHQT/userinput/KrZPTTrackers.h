// The trackers of the C-level interface's two input calls: the general input
// passes key presses on unless its flags forbid it; the event read turns the
// next key press, click or (when asked) cursor movement into its answer.
#pragma once

#include <kernel/KrString.h>
#include <kernel/KrTracker.h>

#include <kit/GePoint3d.h>

class CKrZPTInputTracker : public CKrTracker
{
public:
  explicit CKrZPTInputTracker(int flags) : m_flags(flags) {}

  // A key press goes on to the hit test's keyboard handling unless flag 0x20 is set.
  void Update(CKrTrackerContext* context, CKrHitTestInfo* info) override;
  void DrawTracker(CKrTrackerContext*, const CKrHitTestInfo*) const override {}
  CKrString GetName() const override { return L"CKrZPTInputTracker"; }
  int GetFlags() const { return m_flags; }

private:
  int m_flags;
};

class CKrZPTGrReadTracker : public CKrTracker
{
public:
  // No point sent yet: nothing equals it.
  static const OdGePoint3d kNoPoint;

  // lastPoint: the last movement reported, which an unmoved cursor does not repeat.
  CKrZPTGrReadTracker(int flags, bool trackMovements, int cursorType, const OdGePoint3d& lastPoint = kNoPoint)
    : m_flags(flags), m_track(trackMovements), m_cursorType(cursorType), m_lastPoint(lastPoint)
  {
  }

  // The first key press that types something answers with its text (5005),
  // a click with the cursor point (5009), and, when movements are tracked,
  // a move to another point with that point (5009); the answer is sent to
  // the event's document as a command, which ends its wait. Later events
  // are ignored.
  void Update(CKrTrackerContext* context, CKrHitTestInfo* info) override;
  void DrawTracker(CKrTrackerContext*, const CKrHitTestInfo*) const override {}
  CKrString GetName() const override { return L"CKrZPTGrReadTracker"; }

  // What the answer was: a movement, a key press (neither for a click).
  bool WasMovement() const { return m_drag; }
  bool WasKeyboard() const { return m_keyboard; }
  const CKrString& GetText() const { return m_text; }
  const OdGePoint3d& GetLastPoint() const { return m_lastPoint; }
  bool IsArmed() const { return m_armed; }
  int GetFlags() const { return m_flags; }
  int GetCursorType() const { return m_cursorType; }

private:
  int m_flags;
  bool m_track;
  int m_cursorType;
  bool m_drag = false;
  bool m_keyboard = false;
  OdGePoint3d m_lastPoint;
  CKrString m_text;
  bool m_armed = true;
};
