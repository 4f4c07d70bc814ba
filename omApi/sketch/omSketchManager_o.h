// The sketch manager (type code 12) of a model or a sheet: makes entities in
// the model's or the sheet's own block on an add-in's behalf, each in an undo
// record of its own.
#pragma once

#include "omSketchManager_u.h"

#include <kernel/KrString.h>

#include <kit/DbBlockTableRecord.h>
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

  // Blocks, external references and notes (omSketchManagerBlocks.cpp).
  int InsertBlock(const QString& name, double x, double y, double z, double scale, double rotation,
                  omBlockInstance** out) override;
  int InsertExternalReference(const QString& path, double x, double y, double z, double scale, double rotation,
                              omBlockInstance** out) override;
  int InsertSimpleNote(double x, double y, double z, double height, double rotation, const QString& text,
                       omSimpleNote** out) override;
  int InsertNote(double x1, double y1, double z1, double x2, double y2, double z2, const QList<QString*>& lines,
                 omNote** out) override;
  int InsertNoteWithParameters(double x1, double y1, double z1, double x2, double y2, double z2,
                               const QList<QString*>& lines, double rotation, double height,
                               omNoteJustification_e justification, omNoteLineSpacingStyle_e spacingStyle,
                               double spacing, const QString& style, double width, omNote** out) override;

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
