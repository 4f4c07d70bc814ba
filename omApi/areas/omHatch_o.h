// The wrapper of a hatch (type code 71) with its one pattern object (72) and
// its loop objects (73), all children of the hatch wrapper and made on first
// request. The pattern and loop objects hold no state: each call reads or
// changes the hatch through the hatch wrapper.
#pragma once

#include "object/omFillEntity.h"
#include "omHatchBoundaryLoop_u.h"
#include "omHatchPattern_u.h"
#include "omHatch_f.h"
#include "omHatch_u.h"

#include <kit/DbHatch.h>

#include <QVector>

class omHatchPattern_o;
class OdHatchPatternManager;
class omHatchBoundaryLoop_o;

class omHatch_o : public omHatch_f<omNormalOf<omFillEntity<omHatch_u, OdDbHatch>, OdDbHatch>>
{
public:
  omHatch_o(omObject* parent, const OdDbObjectId& id);
  omHatch_o(omObject* parent, const OdSmartPtr<OdDbHatch>& hatch);

  int GetHatchPattern(omHatchPattern** out) override;
  int GetHatchBoundaryLoop(long index, omHatchBoundaryLoop** out) override;

private:
  omHatchPattern_o* m_pattern = nullptr;
  QVector<omHatchBoundaryLoop_o*> m_loops;
};

class omHatchPattern_o : public omHatchPattern_u
{
public:
  explicit omHatchPattern_o(omObject* parent);

  int IsSame(omHatchPattern* other) override { return other == this ? 1 : 0; }
  int get_Associative(bool* out) override;
  int DropAssociative() override;
  int get_InternalRegionDetection(omHatchPatternInternalRegionDetection_e* out) override;
  int put_InternalRegionDetection(omHatchPatternInternalRegionDetection_e detection) override;
  int GetOrigin(double* x, double* y) override;
  int SetOrigin(double x, double y) override;
  // The pattern name without "ACAD_" and "_eng"; 0 for a gradient.
  int GetHatchOrSolidData(QString* name, double* angle, double* scale, omHatchPatternType_e* type,
                          double* spacing) override;
  int GetGradientData(omColor** color1, omColor** color2, bool* zeroShift, double* angle) override;
  int SetHatchOrSolidData(const QString& name, double angle, double scale, omHatchPatternType_e type,
                          double spacing) override;
  // A linear gradient between the two colours.
  int SetGradientData(omColor* color1, omColor* color2, bool zeroShift, double angle) override;
  int GetFillType(omHatchFillType_e* out) override;
  // 0 for a gradient name outside the styles.
  int GetGradientStyle(omHatchGradientStyle_e* out) override;
  // 0 for a style outside 0 to 8, the hatch unchanged.
  int SetGradientStyle(omHatchGradientStyle_e style) override;

  // Loads the pattern files of the current profile's support folders into
  // the pattern manager and answers the custom patterns' names (without
  // "ACAD_"). The files are read again only when one was added, removed or
  // changed since the last call; "acad" and "acadiso" are never read.
  static QStringList LoadCustomPatterns(OdDb::MeasurementValue measurement);
  // The same over the given folders, into the given manager.
  static QStringList LoadCustomPatterns(const QStringList& folders, OdDb::MeasurementValue measurement,
                                        OdHatchPatternManager* manager);

  // The name a user-defined pattern gets, whatever name was asked for.
  static const wchar_t* const kUserPatternName;

private:
  // The hatch through the hatch wrapper's entity open, or null.
  OdDbHatchPtr hatch(bool forWrite);
  template <class T, class Read>
  int read(T* out, Read read);
  // Changes the hatch open for write while the host's hatch watcher is
  // off; the watcher is on again on every way out.
  template <class Change>
  int change(Change apply);
};

class omHatchBoundaryLoop_o : public omHatchBoundaryLoop_u
{
public:
  omHatchBoundaryLoop_o(omObject* parent, long index);

  int IsSame(omHatchBoundaryLoop* other) override { return other == this ? 1 : 0; }
  int get_Type(long* out) override;
  int get_IsPolyLine(bool* out) override;
  // One bulge per vertex, zero bulges included.
  int GetPolyLineBoundaryLoopData(bool* hasBulges, bool* closed, QList<double>* vertices,
                                  QList<double>* bulges) override;
  int GetEdgesCount(long* out) override;
  int GetEdgeType(long index, omHatchEdgeType_e* out) override;
  int GetLineEdgeData(long index, double* startX, double* startY, double* endX, double* endY) override;
  int GetArcEdgeData(long index, double* centreX, double* centreY, double* radius, double* startAngle,
                     double* endAngle, bool* clockwise) override;
  int GetEllipseEdgeData(long index, double* centreX, double* centreY, double* majorX, double* majorY,
                         double* ratio, double* startAngle, double* endAngle, bool* clockwise) override;
  int GetSplineEdgeData(long index, long* degree, bool* rational, bool* periodic, QList<double>* knots,
                        QList<double>* controlPoints) override;

private:
  OdDbHatchPtr hatch();
  // The loop's edge of that index when the loop is an edge loop and the edge is of that type.
  const OdGeCurve2d* edgeOf(OdDbHatch* hatch, long index, omHatchEdgeType_e type);
  long m_index;
};
