// The sketch manager (type code 12) of a model or a sheet: makes entities in
// the model's or the sheet's own block on an add-in's behalf, each in an undo
// record of its own.
#pragma once

#include "omSketchManager_u.h"

#include <kernel/KrString.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDimension.h>
#include <kit/DbEntity.h>

class omDocument_o;

class omSketchManager_o : public omSketchManager_u
{
public:
  explicit omSketchManager_o(omObject* parent);

  omDocument_o* GetomDoc();
  OdDbDatabase* GetDatabase();
  OdDbBlockTableRecordPtr GetBlockTableRecord();
  void StartUndoRecord(const CKrString& name);
  // Appends the entity to the target block and gives its wrapper; null when
  // the block does not open.
  template <class T>
  T* createOmObject(const OdDbEntityPtr& entity, const CKrString& name);

  int IsSame(omSketchManager* other) override;
  int InsertLine(double x1, double y1, double z1, double x2, double y2, double z2, omLine** out) override;
  int InsertCircle(double x, double y, double z, double radius, omCircle** out) override;
  int InsertPoint(double x, double y, double z, omPoint** out) override;
  int InsertArc(double x, double y, double z, double radius, double start, double end, omCircleArc** out) override;
  int InsertRay(double x1, double y1, double z1, double x2, double y2, double z2, omRay** out) override;
  int InsertInfiniteLine(double x1, double y1, double z1, double x2, double y2, double z2,
                         omInfiniteLine** out) override;
  // Ellipses in the XY plane, given by the two ends of one axis and the
  // distance to the other axis or the rotation about the given axis.
  int InsertEllipseDistanceToOtherAxis(double x1, double y1, double x2, double y2, double distance,
                                       omEllipseArc** out) override;
  int InsertEllipseRotation(double x1, double y1, double x2, double y2, double rotation, omEllipseArc** out) override;
  int InsertEllipseArcDistanceToOtherAxis(double x1, double y1, double x2, double y2, double distance, double start,
                                          double end, omEllipseArc** out) override;
  int InsertEllipseArcRotation(double x1, double y1, double x2, double y2, double rotation, double start,
                               double end, omEllipseArc** out) override;
  // A light-weight polyline of x, y pairs in the XY plane, and a 3-D
  // polyline of x, y, z triples.
  int InsertPolyline2D(const QList<double>& points, bool closed, omPolyLine** out) override;
  int InsertPolyline3D(const QList<double>& points, bool closed, omPolyLine3D** out) override;
  // A spline through the fit points (x, y, z triples); neighbours that
  // coincide count once.
  int InsertSpline(const QList<double>& points, bool closed, double sx, double sy, double sz, double ex, double ey,
                   double ez, omSpline** out) override;

  // Dimensions, tolerances and leaders (omSketchManagerDimensions.cpp).
  int InsertAngularDimension3Point(const QList<double>& center, const QList<double>& first, const QList<double>& second,
                                   const QList<double>& arc, const QString& text, omAngularDimension** out) override;
  int InsertAngularDimensionArc(omCircleArc* arc, const QList<double>& point, const QString& text,
                                omAngularDimension** out) override;
  int InsertAngularDimension2Line(omLine* first, omLine* second, const QList<double>& point, const QString& text,
                                  omAngularDimension** out) override;
  int InsertAlignedDimension(const QList<double>& first, const QList<double>& second, const QList<double>& line,
                             const QString& text, omAlignedDimension** out) override;
  int InsertRotatedDimension(const QList<double>& first, const QList<double>& second, const QList<double>& line,
                             const QString& text, double rotation, omRotatedDimension** out) override;
  int InsertArcLengthDimension(omCircleArc* arc, const QList<double>& point, const QString& text,
                               omArcLengthDimension** out) override;
  int InsertArcLengthDimensionPartial(omCircleArc* arc, const QList<double>& first, const QList<double>& second,
                                      const QList<double>& point, const QString& text,
                                      omArcLengthDimension** out) override;
  int InsertDiameterDimensionArc(omCircleArc* arc, const QList<double>& text, const QString& override,
                                 omDiameterDimension** out) override;
  int InsertDiameterDimensionCircle(omCircle* circle, const QList<double>& text, const QString& override,
                                    omDiameterDimension** out) override;
  int InsertRadialDimensionArc(omCircleArc* arc, const QList<double>& text, const QString& override,
                               omRadialDimension** out) override;
  int InsertRadialDimensionCircle(omCircle* circle, const QList<double>& text, const QString& override,
                                  omRadialDimension** out) override;
  int InsertJoggedDimensionArc(omCircleArc* arc, const QList<double>& center, const QList<double>& jog,
                               const QList<double>& text, const QString& override, omJoggedDimension** out) override;
  int InsertJoggedDimensionCircle(omCircle* circle, const QList<double>& center, const QList<double>& jog,
                                  const QList<double>& text, const QString& override,
                                  omJoggedDimension** out) override;
  int InsertOrdinateDimension(const QList<double>& feature, const QList<double>& leader, const QString& text,
                              omOrdinateDimensionMeasure_e measure, omOrdinateDimension** out) override;
  int InsertTolerance(const QList<double>& position, const QString& text, omTolerance** out) override;
  int InsertLeader(const QList<double>& vertices, double width, const QString& text, omLeader** out) override;
  // Adds the dimension by DIMASSOC: 0 its exploded parts (no wrapper), 1
  // plain, 2 tied to the measured entities (the kit's associativity: the
  // centre of a circle or arc, the ends of the curves of extension lines).
  template <class T>
  T* createOmDimension(OdDbDimension* dimension, const CKrString& name, const OdDbObjectId& measured,
                       const OdDbObjectId& second);

private:
  // The common shape of an insertion: the kit entity with the database's
  // defaults (and THICKNESS where the kit class has one), its geometry, then
  // its wrapper.
  // A kit error, thrown or answered as a result code, gives 0.
  template <class T, class Kit, class Api, class Geometry>
  int insert(Api** out, const wchar_t* name, Geometry geometry);
  int insertEllipse(double x1, double y1, double x2, double y2, double size, bool byRotation, bool arc, double start,
                    double end, const wchar_t* name, omEllipseArc** out);
};
