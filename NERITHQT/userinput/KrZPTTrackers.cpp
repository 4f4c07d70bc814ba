/*
 * Turns tracker events into the answers that end a waiting input. The event read answers once: it
 * records the kind of event and disarms itself before it sends the value, so its caller can ask
 * afterwards what the value was.
 */
#include "userinput/KrZPTTrackers.h"

#include <kernel/KrSendCommand.h>

#include <kit/GeTol.h>
#include <kit/ResBuf.h>

#include <cfloat>

const OdGePoint3d CKrZPTGrReadTracker::kNoPoint(DBL_MAX, DBL_MAX, DBL_MAX);

void CKrZPTInputTracker::Update(CKrTrackerContext* context, CKrHitTestInfo* info)
{
  if (info && !(m_flags & 0x20) && info->IsKeyboardEvent())
    info->ProcessKeyboardEvent(context);
}

void CKrZPTGrReadTracker::Update(CKrTrackerContext*, CKrHitTestInfo* info)
{
  if (!m_armed || !info)
    return;
  CKrDocument* document = info->GetDocument();
  if (info->IsKeyboardEvent())
  {
    const CKrString text = info->GetKeyboardText();
    // A key that types nothing (a modifier alone) is no answer.
    if (text.isEmpty())
      return;
    // The caller hands this point to the next read's tracker, so after a key press even an unmoved
    // cursor counts as a new movement.
    m_lastPoint = kNoPoint;
    m_text = text;
    m_keyboard = true;
    m_armed = false;
    KrSendCommand(true, document, nullptr, OdResBuf::kRtString, m_text.c_str(), OdResBuf::kRtNone);
    return;
  }
  const bool button = info->IsLeftButtonPress() || info->IsLeftButtonRelease() || info->IsRightButtonRelease();
  if (!button && !info->IsMouseMove())
    return;
  const OdGePoint3d cursor = info->GetCursorPoint();
  if (button)
  {
    m_lastPoint = kNoPoint;
    m_drag = false;
    m_armed = false;
    KrSendCommand(true, document, nullptr, OdResBuf::kRtPoint3d, &cursor, OdResBuf::kRtNone);
    return;
  }
  // The comparison has a tolerance, so jitter within gTol of the last reported point sends
  // nothing.
  if (!m_track || cursor.isEqualTo(m_lastPoint, OdGeContext::gTol))
    return;
  m_lastPoint = cursor;
  m_drag = true;
  m_armed = false;
  KrSendCommand(true, document, nullptr, OdResBuf::kRtPoint3d, &m_lastPoint, OdResBuf::kRtNone);
}
