// What the user may type at a point prompt instead of a point: a point
// filter (.X, .XY ...), FROM, MTP or a one-shot object snap. Each asks its
// own questions through the user-input object and gives the prompt a point.
#pragma once

#include <kernel/KrString.h>
#include <kernel/KrTracker.h>

#include <maker/KrOsnapPoint.h>

#include <kit/GePoint3d.h>

#include <vector>

class CKrTracker;
class CKrUserIOImpl;

class CKrGetPointModifier
{
public:
  enum Type
  {
    kPointFilter = 1,
    kFrom = 2,
    kMidBetweenPoints = 3,
    kTrack = 4,
    kTempTrackPoint = 5,
    kOsnapOverride = 6
  };
  // Coordinate bits of a point filter.
  enum { kFilterX = 0x100, kFilterY = 0x200, kFilterZ = 0x400 };

  CKrGetPointModifier(CKrUserIOImpl* userIO, CKrTracker* tracker, std::vector<CKrTracker*>* trackers);
  virtual ~CKrGetPointModifier() = default;

  // Runs the modifier the text names: true when it named one, with the
  // result code (5100 with the point, or what a prompt returned) in result.
  bool Run(const CKrString& text, int& result, OdGePoint3d& point);

  // The filter mask of ".X", ".XY" ... ".XYZ" (0 for none).
  static int FilterMask(const CKrString& text);
  // The type of modifier the text names, 0 for none: a filter, FROm, MTP,
  // M2P, TRAcking, TK, TT or a snap word (capitals: the least to type).
  static int KindOf(const CKrString& text);

  int DoGetPoint(int mode, OdGePoint3d& point);
  int DoFrom(OdGePoint3d& point);
  int DoMTP(OdGePoint3d& point);
  int DoOsnap(int osnapMode, OdGePoint3d& point);
  // Orthogonal tracking from a first point: each further pick or typed
  // distance moves along the axis nearest the cursor; Enter ends it.
  int DoTrack(OdGePoint3d& point);
  // A temporary tracking point: added to the tracking base points, 5000
  // (the calling prompt asks again).
  int DoTempTrackPoint(OdGePoint3d& point);
  // The intersection snaps: a snap at the first pick, or two curves picked
  // one after the other and met where both extend.
  int DoOsnapIntersection(int osnapMode, OdGePoint3d& point);

private:
  void BeginModifier(int type, int mode, int osnapMode);
  void EndModifier();
  int ask(const CKrString& prompt, OdGePoint3d& point, CKrTracker* tracker = nullptr);
  // "No <snap> found for specified point." on the command line.
  void writeNotFound(int osnapMode);

  struct State
  {
    int type;
    int mode;
    int osnapMode;
  };
  static std::vector<State> s_Stack;

  CKrUserIOImpl* m_pUserIO;
  CKrTracker* m_pTracker;
  std::vector<CKrTracker*>* m_pTrackers;
  std::vector<CKrTracker*> m_ownTrackers;
  int m_savedFlags = 0;
  std::vector<CKrString> m_savedLocal;
  std::vector<CKrString> m_savedGlobal;
  bool m_savedOsnap = true;
  bool m_savedOtrack = true;
  int m_savedOSMODE = 0;
};

// The display name of a snap mode ("End point", "Midpoint" ...), translated;
// "ESnaps" for a mode that no snap keyword names.
CKrString KrOsnapModeName(int osnapMode);

// The tracker of orthogonal tracking: from its point along the axis (X or
// Y) on which the cursor lies farther away.
class CKrTrackingTracker : public CKrTracker
{
public:
  explicit CKrTrackingTracker(const OdGePoint3d& from) : m_from(from), m_cursor(from) {}

  CKrString GetName() const override { return CKrString(L"CKrTrackingTracker"); }
  bool IsEager() const override { return true; }
  void Update(CKrTrackerContext* context, CKrHitTestInfo* info) override;
  void DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const override;

  // The point reached toward the given point, or the distance toward the cursor.
  OdGePoint3d GetTrackingPoint(const OdGePoint3d& toward) const;
  OdGePoint3d GetTrackingPoint(double distance) const;

private:
  OdGePoint3d m_from;
  OdGePoint3d m_cursor;
};

// The marker of the running snap under the cursor while a point prompt
// waits: the snap found at each cursor move (OSMODE, when snaps are on) is
// drawn as the shape of its mode; a pick takes the same point.
class CKrOsnapMarker : public CKrTracker
{
public:
  explicit CKrOsnapMarker(CKrUserIOImpl* userIO) : m_pUserIO(userIO) {}

  void Update(CKrTrackerContext* context, CKrHitTestInfo* info) override;
  void DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const override;
  bool IsEager() const override { return true; }
  CKrString GetName() const override { return CKrString(L"OSNAPMARKER"); }

  bool HasSnap() const { return m_hasSnap; }
  const CKrOsnapPoint& Snap() const { return m_snap; }
  // Forgets the marker (the prompt ended).
  void Reset() { m_hasSnap = false; }
  // The waiting prompts that show it (nested prompts share it).
  int m_users = 0;

private:
  CKrUserIOImpl* m_pUserIO;
  bool m_hasSnap = false;
  CKrOsnapPoint m_snap;
};
