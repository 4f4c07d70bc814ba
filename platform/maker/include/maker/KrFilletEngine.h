// The corner edits on drawing entities: rounding (fillet) and bevelling
// (chamfer) two lines, arcs or circles at their pick points, two adjacent
// segments of a light-weight polyline, or every corner of one.
#pragma once

#include <maker/KrCornerGeometry.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbObjectId.h>
#include <kit/GePoint3d.h>
#include <kit/OdArray.h>

#include <QString>

class CKrDocument;

// What the two corner engines share: the entities, the pick points, the
// block the new piece goes to, and the outcome of the last edit.
class CKrCornerEngine
{
public:
  // Whether the entities are trimmed or extended to the new piece; at
  // construction the drawing's TRIMMODE (1 when it has none).
  void setTrim(bool trim) { m_trim = trim; }
  bool trim() const { return m_trim; }

  CKrCornerOutcome outcome() const { return m_outcome; }
  // Why the last edit failed, as a sentence for the command line; empty after a success.
  QString message() const { return m_message; }
  // The new arc or straight piece of the last edit of two entities (null without one).
  OdDbObjectId jointId() const { return m_jointId; }
  // The corners of a whole polyline that the last edit changed, and those left for being too short.
  int changedCorners() const { return m_changed; }
  int tooShortCorners() const { return m_tooShort; }

protected:
  CKrCornerEngine(CKrDocument* document, const OdDbBlockTableRecordPtr& blockRecord, const OdDbObjectIdArray& ids,
                  const OdGePoint3dArray& points);
  CKrCornerEngine(CKrDocument* document, const OdDbBlockTableRecordPtr& blockRecord, const OdDbObjectId& polylineId);

  typedef std::function<CKrCornerOutcome(const CKrCornerCurve&, const OdGePoint2d&, const CKrCornerCurve&,
                                         const OdGePoint2d&, CKrCornerPlan&)>
      Planner;
  typedef std::function<std::vector<CKrCornerVertex>(const std::vector<CKrCornerVertex>&, bool, int&, int&, int)>
      PathEditor;
  // Plans the corner of the two entities (or of two adjacent segments of
  // one polyline) and applies the plan; false, with the reason, when
  // nothing was changed. A fillet takes lines, arcs and circles, a chamfer
  // two lines or a line and an arc.
  bool editEntities(const Planner& plan, const PathEditor& editPath, bool fillet);
  bool editPolyline(const PathEditor& editPath);
  bool fail(CKrCornerOutcome outcome, const QString& message);
  OdDbDatabase* database() const;

private:
  bool editOnePolyline(const PathEditor& editPath);

  CKrDocument* m_document = nullptr;
  OdDbBlockTableRecordPtr m_block;
  OdDbObjectIdArray m_ids;
  OdGePoint3dArray m_points;
  bool m_trim = true;
  CKrCornerOutcome m_outcome = CKrCornerOutcome::kDone;
  QString m_message;
  OdDbObjectId m_jointId;
  int m_changed = 0;
  int m_tooShort = 0;
};

// Rounds corners with an arc of the radius (at construction the drawing's
// FILLETRAD); radius 0 trims or extends the entities to their corner.
class CKrFilletEngine : public CKrCornerEngine
{
public:
  // Two entities (ids) and the points they were picked at (points), each on
  // the part that stays; the new arc goes to blockRecord (the entities'
  // owner when null).
  CKrFilletEngine(CKrDocument* document, const OdDbBlockTableRecordPtr& blockRecord, const OdDbObjectIdArray& ids,
                  const OdGePoint3dArray& points);
  // Every corner of the light-weight polyline.
  CKrFilletEngine(CKrDocument* document, const OdDbBlockTableRecordPtr& blockRecord, const OdDbObjectId& polylineId);

  void setRadius(double radius) { m_radius = radius; }
  double radius() const { return m_radius; }

  // Lines, arcs and circles (a circle is never trimmed), or two adjacent
  // straight segments of one polyline; true when the corner was rounded.
  bool FilletEntities();
  // True when at least one corner was rounded.
  bool FilletPolyline();

private:
  double m_radius = 0.0;
};

// Bevels corners by a straight piece that cuts the first entity (the
// segment before the corner of a polyline) at the first distance from the
// corner and the second at the second distance, measured along an arc (at
// construction the drawing's CHAMFERA and CHAMFERB).
class CKrChamferEngine : public CKrCornerEngine
{
public:
  CKrChamferEngine(CKrDocument* document, const OdDbBlockTableRecordPtr& blockRecord, const OdDbObjectIdArray& ids,
                   const OdGePoint3dArray& points);
  CKrChamferEngine(CKrDocument* document, const OdDbBlockTableRecordPtr& blockRecord, const OdDbObjectId& polylineId);

  void setDistances(double first, double second)
  {
    m_first = first;
    m_second = second;
  }
  // The first distance and the angle of the bevel to the first entity; the
  // second distance follows from the corner's angle.
  void setLengthAndAngle(double first, double angle)
  {
    m_first = first;
    m_angle = angle;
    m_byAngle = true;
  }
  double firstDistance() const { return m_first; }
  double secondDistance() const { return m_second; }

  // Two lines, a line and an arc, or two adjacent straight segments of one polyline.
  bool ChamferEntities();
  bool ChamferPolyline();

private:
  double m_first = 0.0;
  double m_second = 0.0;
  double m_angle = 0.0;
  bool m_byAngle = false;
};
