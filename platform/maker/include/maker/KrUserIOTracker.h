// The trackers of the point prompts: one that passes the cursor to the
// command's own tracker, and one that also draws the rubber band from the
// base point to the cursor.
#pragma once

#include <kernel/KrTracker.h>

#include <QPointF>

#include <vector>

class CKrUserIOTracker : public CKrTracker
{
public:
  // The command's tracker may be null; it stays the caller's.
  explicit CKrUserIOTracker(CKrEdInputTracker* userTracker) : m_pUserTracker(userTracker) {}

  CKrString GetName() const override { return CKrString(L"CKrUserIOTracker"); }
  bool IsEager() const override { return true; }
  // A cursor move is passed on to the command's tracker.
  void Update(CKrTrackerContext* context, CKrHitTestInfo* info) override;
  // The command's preview, when it is on.
  void DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const override;

  CKrEdInputTracker* GetUserTracker() const { return m_pUserTracker; }
  const OdGePoint3d& GetLastPoint() const { return m_lastPoint; }

protected:
  CKrEdInputTracker* m_pUserTracker;
  OdGePoint3d m_lastPoint;
};

class CKrUserIOLineTracker : public CKrUserIOTracker
{
public:
  CKrUserIOLineTracker(CKrEdInputTracker* userTracker, const OdGePoint3d& basePoint, bool dashed, bool lineOption)
    : CKrUserIOTracker(userTracker), m_basePoint(basePoint), m_dashed(dashed), m_lineOption(lineOption)
  {
    m_lastPoint = basePoint;
  }

  CKrString GetName() const override { return CKrString(L"CKrUserIOLineTracker"); }
  // The band from the base point to the cursor, then the command's preview.
  void DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const override;

  const OdGePoint3d& GetBasePoint() const { return m_basePoint; }
  bool IsDashed() const { return m_dashed; }
  bool GetLineOption() const { return m_lineOption; }

private:
  OdGePoint3d m_basePoint;
  bool m_dashed;
  bool m_lineOption;
};

// The rubber frame of a corner prompt: the rectangle from the first point of
// its list to the cursor. In frame mode kCornerFrame a negative colour mode
// draws the frame dashed (-1) or solid (-2); the selection modes draw it as
// selection windows show: a window solid over a blue tint, a crossing
// dashed over a green one, and an implied window by the direction in which
// it is opened (right to left is a crossing). A polygon frame is the polygon
// of its points and the cursor, closed (colour mode 1 a window polygon, 2 a
// crossing one); a fence frame the line through them, dashed.
class CKrFrameTracker : public CKrTracker
{
public:
  enum FrameMode
  {
    kCornerFrame = 0,
    kWindowFrame = 1,
    kCrossingFrame = 2,
    kImpliedFrame = 3,
    kPolygonFrame = 4,
    kFenceFrame = 5
  };

  CKrFrameTracker(int frameMode, int colourMode, const std::vector<OdGePoint3d>& points)
    : m_frameMode(frameMode), m_colourMode(colourMode), m_points(points)
  {
    if (!m_points.empty())
      m_cursor = m_points.front();
  }

  CKrString GetName() const override { return CKrString(L"CKrFrameTracker"); }
  bool IsEager() const override { return true; }
  void Update(CKrTrackerContext* context, CKrHitTestInfo* info) override;
  void DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const override;

  int GetFrameMode() const { return m_frameMode; }
  // Whether the frame shows as a crossing now (dashed).
  bool IsCrossing(const QPointF& first, const QPointF& cursor) const;
  int GetColourMode() const { return m_colourMode; }
  const std::vector<OdGePoint3d>& GetPoints() const { return m_points; }
  const OdGePoint3d& GetCursor() const { return m_cursor; }

private:
  void drawContour(QPainter& painter, CKrTrackerContext& context) const;

  int m_frameMode;
  int m_colourMode;
  std::vector<OdGePoint3d> m_points;
  OdGePoint3d m_cursor;
};
