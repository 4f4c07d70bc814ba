// The two-stage pick of an intersection snap that extends its curves: the
// first curve, then the second, and the point where the extended curves
// meet nearest the cursor (seen along the view for the apparent
// intersection). It wraps the prompt's own tracker.
#pragma once

#include <kernel/KrTracker.h>

#include <maker/KrOsnapPoint.h>

#include <kit/GePoint3d.h>

class CKrUserIOImpl;

class CKrUserIOExtendedIntersectionTracker : public CKrTracker
{
public:
  // mode is the intersection or the apparent-intersection snap; with any
  // other the tracker computes nothing. The wrapped tracker may be null.
  CKrUserIOExtendedIntersectionTracker(CKrUserIOImpl* userIO, CKrTracker* wrapped, int mode);

  const CKrPickedCurve& GetFirstObject() const { return m_first; }
  const CKrPickedCurve& GetSecondObject() const { return m_second; }
  bool IsIntersectionFound() const { return m_found; }
  OdGePoint3d GetIntersectionPoint() const { return m_intersection; }
  void SetSecondStage(bool second) { m_secondStage = second; }
  bool IsSecondStage() const { return m_secondStage; }

  // Recomputes the state for the cursor at the point: in the first stage an
  // ordinary snap there is the result at once, else the one curve under it
  // is taken; in the second stage the second curve and the intersection.
  void UpdateInternal(const OdGePoint3d& cursor);

  void Update(CKrTrackerContext* context, CKrHitTestInfo* info) override;
  void DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const override;
  void DrawDDTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const override;
  bool IsEager() const override { return true; }
  CKrString GetName() const override { return CKrString(L"CKrUserIOExtendedIntersectionTracker"); }

private:
  bool served() const;

  CKrUserIOImpl* m_pUserIO;
  CKrTracker* m_pWrapped;
  int m_mode;
  CKrPickedCurve m_first;
  CKrPickedCurve m_second;
  OdGePoint3d m_firstPick;
  OdGePoint3d m_secondPick;
  bool m_secondStage = false;
  bool m_found = false;
  OdGePoint3d m_intersection;
  // The cursor over a usable first curve: where the marker shows.
  bool m_hasMarker = false;
  OdGePoint3d m_marker;
};
