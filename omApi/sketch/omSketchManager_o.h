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

  // Pictures, rich lines, faces, solids and meshes (omSketchManagerFills.cpp).
  int InsertPicture(const QString& path, double x, double y, double z, double scale, double rotation,
                    omReferenceImage** out) override;
  int InsertRichLine(const QList<double>& points, omRichLineJustification_e justification, double scale,
                     const QString& style, bool closed, omRichLine** out) override;
  int InsertFace(const QList<double>& points, bool edge1, bool edge2, bool edge3, bool edge4, omFace** out) override;
  int InsertSolid(const QList<double>& points, omSolid** out) override;
  int InsertPolygonMesh(long m, long n, const QList<double>& points, omPolygonMesh** out) override;
  // Face indices count from 1; |index| must lie in 1 to the vertex count (a
  // negative index hides the edge that leaves the vertex).
  int InsertPolyFaceMesh(long count, const QList<double>& points, const QList<long>& faceSizes,
                         const QList<long>& indices, omPolyFaceMesh** out) override;

private:
  // An entity of the fills' insertions with the database's defaults, made
  // by shape and wrapped as T (omSketchManagerFills.cpp).
  template <class T, class Kit, class Api, class Shape>
  int insertFill(Api** out, const wchar_t* name, Shape shape);

  // The common shape of an insertion: the kit entity with the database's
  // defaults (and THICKNESS where the kit class has one), its geometry, then
  // its wrapper.
  // A kit error, thrown or answered as a result code, gives 0.
  template <class T, class Kit, class Api, class Geometry>
  int insert(Api** out, const wchar_t* name, Geometry geometry);
  int insertEllipse(double x1, double y1, double x2, double y2, double size, bool byRotation, bool arc, double start,
                    double end, const wchar_t* name, omEllipseArc** out);
};
