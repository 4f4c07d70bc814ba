// What a dimension draws: the entities of its block, made in world
// coordinates from the dimension's plane and the variables in effect.
#pragma once

#include <kit/DbDimension.h>

#include <vector>

class OdDbDimGraphics
{
public:
  explicit OdDbDimGraphics(const OdDbDimension* pDim);

  // The variables in effect (overrides, style, defaults).
  const OdDbDimStyleTableRecord& vars() const { return *m_vars; }
  // DIMSCALE (0 counts as 1) times a size.
  double scaled(double size) const;

  // The plane: unit normal, its X and Y axes, and points put on it.
  const OdGeVector3d& normal() const { return m_normal; }
  const OdGeVector3d& xAxis() const { return m_x; }
  const OdGeVector3d& yAxis() const { return m_y; }
  OdGePoint3d onPlane(const OdGePoint3d& p) const;
  // The angle of a direction in the plane, from its X axis.
  double angleOf(const OdGeVector3d& v) const;
  OdGeVector3d direction(double angle) const;

  // Where the text goes: the position set by the user, or the default given.
  bool usesDefaultTextPosition() const { return m_defaultTextPosition; }
  OdGePoint3d textPosition(const OdGePoint3d& defaultPosition);
  OdGePoint3d chosenTextPosition() const { return m_textPosition; }

  // Dimension lines (DIMCLRD) and extension lines (DIMCLRE).
  void dimLine(const OdGePoint3d& a, const OdGePoint3d& b);
  // The dimension line broken round the box of the text made last, DIMGAP
  // clear of it on either side, where the text sits across the line (as
  // DIMTAD 0 places it); the whole line where no text crosses it or the
  // text takes all of it.
  void dimLineAroundText(const OdGePoint3d& a, const OdGePoint3d& b);
  void dimArc(const OdGePoint3d& center, double radius, double startAngle, double endAngle);
  // An extension line from a feature towards the dimension line along the
  // line through both: starts DIMEXO from the feature and ends DIMEXE past
  // the dimension line; which = 1 or 2 for DIMSE1 / DIMSE2.
  void extensionLine(const OdGePoint3d& feature, const OdGePoint3d& onDimLine, int which);
  // An arrowhead with its tip at the point, its body along back (a unit
  // vector from the tip into the dimension line); which = 1 or 2 picks
  // DIMBLK1 / DIMBLK2 when DIMSAH is on, 0 the leader's DIMLDRBLK.
  void arrow(const OdGePoint3d& tip, const OdGeVector3d& back, int which);
  // A centre mark (DIMCEN).
  void centerMark(const OdGePoint3d& center, double radius);
  // The measurement text at the point, along the angle (readable: turned
  // by half a turn when it would read upside down).
  void text(const OdGePoint3d& position, double angle, const OdString& contents);

  // Hands the entities over.
  std::vector<OdDbEntityPtr>& entities() { return m_entities; }

private:
  void add(OdDbEntity* pEntity, OdInt16 colorIndex);
  void textFill(const OdDbMText& text);

  const OdDbDimension* m_pDim;
  OdDbDimStyleTableRecordPtr m_vars;
  OdGeVector3d m_normal, m_x, m_y;
  double m_elevation = 0.0;
  bool m_defaultTextPosition = true;
  OdGePoint3d m_textPosition;
  std::vector<OdDbEntityPtr> m_entities;
};

// Measurement texts by the dimension variables.
namespace OdDbDimFormat
{
// A length by DIMLUNIT, DIMDEC, DIMRND, DIMZIN, DIMDSEP and DIMLFAC.
OdString length(double value, const OdDbDimStyleTableRecord& vars);
// An angle (radians) by DIMAUNIT, DIMADEC and DIMAZIN.
OdString angle(double radians, const OdDbDimStyleTableRecord& vars);
// The text shown: the dimension's own text with "<>" for the measured
// text, DIMPOST's prefix and suffix around the measured text.
OdString compose(const OdString& measured, const OdString& dimText, const OdString& dimpost);
}
