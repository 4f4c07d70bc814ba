// The sketch manager (type code 12) of a model or a sheet: makes entities in
// the model's or the sheet's own block on an add-in's behalf, each in an undo
// record of its own.
#pragma once

#include "omSketchManager_u.h"

#include <kernel/KrString.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDimension.h>
#include <kit/DbEntity.h>
#include <kit/DbHatch.h>
#include <kit/GeMatrix3d.h>

// This header uses the two classes only through pointers, so their names are enough here. Code
// that calls their members needs the full headers, as omSketchManager_o.cpp does for omDocument_o.
class CKrDocument;
class omDocument_o;

// Adds no fields of its own: the parent and the type set by the constructor are what the lookups
// start from. The overrides must match the signatures of the base class, so a parameter type
// changed here has to change there as well, or the class no longer compiles. The Insert methods in
// omSketchManager_o.cpp leave a given out-parameter null whenever they return 0.
class omSketchManager_o : public omSketchManager_u
{
public:
  // Takes the parent without a check. With a null parent, or one that is neither a model nor a
  // sheet, the object is made all the same, but GetBlockTableRecord then returns an empty pointer
  // and the insertions that go through insert give 0. explicit keeps an omObject pointer from
  // turning into a manager by itself.
  explicit omSketchManager_o(omObject* parent);

  // Null when there is no parent, when its type is neither 3 nor 4, or when its document is not an
  // omDocument_o. The next three methods rest on this one and pass the null on: GetDatabase
  // returns null, GetBlockTableRecord an empty pointer, and StartUndoRecord does nothing.
  omDocument_o* GetomDoc();
  OdDbDatabase* GetDatabase();
  // The result must be tested with isNull before use. The block stays open for as long as the
  // pointer is held, so keep it in a narrow scope and clear it before calling code that may open
  // the block again.
  OdDbBlockTableRecordPtr GetBlockTableRecord();
  // The insertions pass the name of their own method, such as InsertLine, as the name of the
  // record. createOmObject calls this before it opens the block, and not at all in the
  // temporary-entity mode.
  void StartUndoRecord(const CKrString& name);
  // Appends the entity to the target block and gives its wrapper; null when
  // the block does not open.
  template <class T>
  T* createOmObject(const OdDbEntityPtr& entity, const CKrString& name);

  // Gives 0 for a null argument.
  int IsSame(omSketchManager* other) override;
  // Asks only that the six coordinates be finite; both ends are handed to the kit as given.
  int InsertLine(double x1, double y1, double z1, double x2, double y2, double z2, omLine** out) override;
  // The radius must be finite and greater than 1e-10, so 0 and negative values give 0 and are not
  // turned positive.
  int InsertCircle(double x, double y, double z, double radius, omCircle** out) override;
  int InsertPoint(double x, double y, double z, omPoint** out) override;
  // The angles are in radians and reach the kit unchanged: 0 and 1.5708 make a quarter circle. A
  // negative radius gives 0.
  int InsertArc(double x, double y, double z, double radius, double start, double end, omCircleArc** out) override;
  // The first point is the base and the second only sets the direction: from (0, 0, 0), the points
  // (2, 0, 0) and (9, 0, 0) give the same ray.
  int InsertRay(double x1, double y1, double z1, double x2, double y2, double z2, omRay** out) override;
  // Takes its points like InsertRay, but the line runs both ways from the first one.
  int InsertInfiniteLine(double x1, double y1, double z1, double x2, double y2, double z2,
                         omInfiniteLine** out) override;
  // Ellipses in the XY plane, given by the two ends of one axis and the
  // distance to the other axis or the rotation about the given axis.
  int InsertEllipseDistanceToOtherAxis(double x1, double y1, double x2, double y2, double distance,
                                       omEllipseArc** out) override;
  // rotation is in radians. For ends 10 apart and a rotation of 1.0472, whose cosine is 0.5, the
  // half axes are 5 and 2.5.
  int InsertEllipseRotation(double x1, double y1, double x2, double y2, double rotation, omEllipseArc** out) override;
  // distance runs from the centre to the end of the other axis, so it is a half length: ends 10
  // apart with a distance of 5 lie on a circle. Either axis may be the longer one; insertEllipse
  // sorts out which becomes the major axis.
  int InsertEllipseArcDistanceToOtherAxis(double x1, double y1, double x2, double y2, double distance, double start,
                                          double end, omEllipseArc** out) override;
  // Gets its axis ratio as InsertEllipseRotation does, but takes the caller's angles in place of
  // the full turn and points the half axis towards the first end.
  int InsertEllipseArcRotation(double x1, double y1, double x2, double y2, double rotation, double start,
                               double end, omEllipseArc** out) override;
  // A light-weight polyline of x, y pairs in the XY plane, and a 3-D
  // polyline of x, y, z triples.
  int InsertPolyline2D(const QList<double>& points, bool closed, omPolyLine** out) override;
  // The list must not be empty and its length must be a multiple of three: 9 numbers give three
  // vertices, 7 give 0. closed sets the kit's own closed state, so the first vertex need not be
  // repeated at the end.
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
  // The list holds plain pointers to strings. QList does not delete what such pointers refer to,
  // so passing the list hands over no ownership through it.
  int InsertNote(double x1, double y1, double z1, double x2, double y2, double z2, const QList<QString*>& lines,
                 omNote** out) override;
  int InsertNoteWithParameters(double x1, double y1, double z1, double x2, double y2, double z2,
                               const QList<QString*>& lines, double rotation, double height,
                               omNoteJustification_e justification, omNoteLineSpacingStyle_e spacingStyle,
                               double spacing, const QString& style, double width, omNote** out) override;
  // The edits: moving, copying, patterns, mirrors, draw order, explode,
  // object state, alignment, and the host's trim, extend, stretch, fillet
  // and chamfer, and circles and arcs by points (omSketchManagerEdits.cpp,
  // omSketchManagerArrays.cpp, omSketchManagerCommands.cpp, omSketchManagerArcs.cpp).
  CKrDocument* GetKrDocument();
  // True when every element is an entity of the target block.
  bool TestEntities(const QList<omObject*>& entities);
  int AddTemporaryEntity(omObject* entity) override;
  int MoveEntities(double dx, double dy, double dz, const QList<omObject*>& entities) override;
  // Takes a list of handles besides the list of objects, which MoveEntities does not.
  int CopyEntities(double dx, double dy, double dz, const QList<long>& handles,
                   const QList<omObject*>& entities) override;
  // The centre has x and y only, while ScaleEntities takes a z as well; in both the single factor
  // or angle follows the centre directly.
  int RotateEntities(double x, double y, double angle, const QList<long>& handles,
                     const QList<omObject*>& entities) override;
  int ScaleEntities(double x, double y, double z, double factor, const QList<long>& handles,
                    const QList<omObject*>& entities) override;
  int Rotate3DEntities(omMathPoint* first, omMathPoint* second, double angle,
                       const QList<omObject*>& entities) override;
  int MirrorEntities(double x1, double y1, double z1, double x2, double y2, double z2, bool replace,
                     const QList<long>& handles, const QList<omObject*>& entities) override;
  int Mirror3DEntities(omMathPoint* first, omMathPoint* second, omMathPoint* third, bool replace,
                       const QList<omObject*>& entities) override;
  // The counts are long and the angles and coordinates double, and C++ converts between them
  // without an error. A call with arguments in the wrong order can therefore compile, so check the
  // order against this declaration.
  int PatternCircular(omBasePatternOn_e kind, double angleBetween, double fillAngle, long count, double baseX,
                      double baseY, double centreX, double centreY, bool rotateItems, const QList<long>& handles,
                      const QList<omObject*>& entities) override;
  int PatternLinear(long rows, long columns, double rowSpacing, double columnSpacing, double angle,
                    const QList<long>& handles, const QList<omObject*>& entities) override;
  // Counts come first, as rows, columns, levels, and the spacings follow in the same order.
  int Pattern3DLinear(long rows, long columns, long levels, double rowSpacing, double columnSpacing,
                      double levelSpacing, const QList<omObject*>& entities) override;
  int Pattern3DCircular(long count, double fillAngle, bool rotateItems, omMathPoint* centre, omMathPoint* axisPoint,
                        const QList<omObject*>& entities) override;
  int BringToFrontEntities(const QList<omObject*>& entities) override;
  int SendToBackEntities(const QList<omObject*>& entities) override;
  // Both lists have the same type, so the compiler cannot notice a swap: the entities come first
  // and the references second. SendToUnderEntities keeps the same order.
  int BringAboveEntities(const QList<omObject*>& entities, const QList<omObject*>& references) override;
  int SendToUnderEntities(const QList<omObject*>& entities, const QList<omObject*>& references) override;
  int ExplodeEntities(const QList<omObject*>& entities) override;
  int IsObjectErased(omObject* object, bool* erased) override;
  int SetObjectErased(omObject* object, bool erased) override;
  int GetObjectLayer(omObject* object, QString* layer) override;
  int SetObjectLayer(omObject* object, const QString& layer) override;
  int IsObjectVisible(omObject* object, bool* visible) override;
  int SetObjectVisible(omObject* object, bool visible) override;
  int AlignEntities1Point(omMathPoint* source, omMathPoint* destination, const QList<omObject*>& entities) override;
  int AlignEntities2Point(omMathPoint* firstSource, omMathPoint* firstDestination, omMathPoint* secondSource,
                          omMathPoint* secondDestination, bool scale, const QList<omObject*>& entities) override;
  // Sources and destinations alternate here, pair by pair. Align3DEntities takes its six points in
  // another order, with the three sources before the three destinations, and since the types are
  // equal a mix-up compiles.
  int AlignEntities3Point(omMathPoint* firstSource, omMathPoint* firstDestination, omMathPoint* secondSource,
                          omMathPoint* secondDestination, omMathPoint* thirdSource, omMathPoint* thirdDestination,
                          const QList<omObject*>& entities) override;
  int Align3DEntities(omMathPoint* firstSource, omMathPoint* secondSource, omMathPoint* thirdSource,
                      omMathPoint* firstDestination, omMathPoint* secondDestination, omMathPoint* thirdDestination,
                      const QList<omObject*>& entities) override;
  // The edges come before the targets, both here and in ExtendEntities, and the two lists have the
  // same type.
  int TrimEntities(const QList<omObject*>& edges, const QList<omObject*>& targets, const QList<double>& points) override;
  int ExtendEntities(const QList<omObject*>& edges, const QList<omObject*>& targets,
                     const QList<double>& points) override;
  int StretchEntities(double dx, double dy, double dz, const QList<omObject*>& entities,
                      const QList<double>& firstCorner, const QList<double>& secondCorner) override;
  // Each list of points stands before the list of entities it is named with, the first pair before
  // the second; ChamferEntities has the same layout.
  int FilletEntities(const QList<double>& firstPoints, const QList<omObject*>& firstEntities,
                     const QList<double>& secondPoints, const QList<omObject*>& secondEntities) override;
  int ChamferEntities(const QList<double>& firstPoints, const QList<omObject*>& firstEntities,
                      const QList<double>& secondPoints, const QList<omObject*>& secondEntities) override;
  int FilletPolyLine(omPolyLine* polyline) override;
  int ChamferPolyLine(omPolyLine* polyline) override;
  int InsertEmbeddedObjectFromFile(const QString& path, bool link, bool asIcon, omEmbeddedObject** out) override;
  int InsertCircleBy3Points(omMathPoint* first, omMathPoint* second, omMathPoint* third, omCircle** out) override;
  int InsertCircleByDiameter(double x, double y, double z, double diameter, omCircle** out) override;
  int InsertArcBy3Points(omMathPoint* first, omMathPoint* second, omMathPoint* third, omCircleArc** out) override;
  // Differs from InsertArcByCenter2Points in how the points arrive: as omMathPoint objects here,
  // as lists of numbers there. The order is centre, start, end in both.
  int InsertArcByCenter2Points2(omMathPoint* centre, omMathPoint* start, omMathPoint* end, omCircleArc** out) override;
  int InsertArcByCenter2Points(const QList<double>& centre, const QList<double>& start, const QList<double>& end,
                               omCircleArc** out) override;
  // Pictures, rich lines, faces, solids and meshes (omSketchManagerFills.cpp).
  int InsertPicture(const QString& path, double x, double y, double z, double scale, double rotation,
                    omReferenceImage** out) override;
  int InsertRichLine(const QList<double>& points, omRichLineJustification_e justification, double scale,
                     const QString& style, bool closed, omRichLine** out) override;
  // Four flags of one type follow each other, so a swapped pair compiles unnoticed.
  int InsertFace(const QList<double>& points, bool edge1, bool edge2, bool edge3, bool edge4, omFace** out) override;
  int InsertSolid(const QList<double>& points, omSolid** out) override;
  int InsertPolygonMesh(long m, long n, const QList<double>& points, omPolygonMesh** out) override;
  // Face indices count from 1; |index| must lie in 1 to the vertex count (a
  // negative index hides the edge that leaves the vertex).
  int InsertPolyFaceMesh(long count, const QList<double>& points, const QList<long>& faceSizes,
                         const QList<long>& indices, omPolyFaceMesh** out) override;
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
  // In this method and the diameter, radial and jogged forms after it, text is a list of numbers
  // and override is the string, whereas in the angular, aligned and rotated forms text is the
  // string. override is legal as a parameter name because C++ gives the word its special meaning
  // only after a declarator.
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
  // The rest: blocks by three scales, linear dimensions, hatches, attribute
  // definitions, tables, regions, hyperlink areas, shapes, traces, the
  // space's entities and extents, and detaching (omSketchManagerRest.cpp,
  // omSketchManagerRestSpace.cpp; InsertBlock2 in omSketchManagerBlocks.cpp).
  int InsertBlock2(const QString& name, double x, double y, double z, double sx, double sy, double sz,
                   double rotation, omBlockInstance** out) override;
  int InsertLinearDimension(const QList<double>& first, const QList<double>& second, const QList<double>& line,
                            const QString& text, omRotatedDimension** out) override;
  int InsertHatchByBoundary(const QList<long>& sizes, const QList<double>& coordinates, const QString& pattern,
                            double scale, double angle, omHatch** out) override;
  int InsertHatchByEntities(const QList<omObject*>& entities, const QString& pattern, double scale, double angle,
                            omHatch** out) override;
  int InsertHatchByInternalPoints(const QList<double>& coordinates, const QString& pattern, double scale,
                                  double angle, omHatch** out) override;
  int InsertShape(const QString& name, double x, double y, double z, double size, double rotation,
                  omShape** out) override;
  int InsertTrace(const QList<double>& points, omTrace** out) override;
  // Six flags stand in a row, in the order constant, invisible, preset, verifiable, lockPosition,
  // below. They share one type, so the compiler cannot catch a wrong order in a call.
  int InsertAttributeDefinition(const QString& tag, const QString& prompt, const QString& value, double x, double y,
                                double z, const QString& style, omTextJustification_e justification, double height,
                                double rotation, bool constant, bool invisible, bool preset, bool verifiable,
                                bool lockPosition, bool below, omAttributeDefinition** out) override;
  int InsertTable(double x, double y, long rows, long columns, double rowHeight, double columnWidth,
                  omTableCellType_e title, omTableCellType_e header, omTableCellType_e data, omTable** out) override;
  // out points to a list rather than to a single wrapper, so one call can give back several
  // regions.
  int InsertRegion(const QList<omObject*>& entities, QList<omRegion*>* out) override;
  // Has two out-parameters of different types, the area's polyline and the link, in place of the
  // usual one.
  int AttachLinkToArea(double x1, double y1, double z1, double x2, double y2, double z2, const QString& target,
                       const QString& description, omPolyLine3D** area, omHyperLink** link) override;
  int GetEntities(omSelectionFilter* filter, const QList<QString*>& layers, QList<long>* types,
                  QList<omObject*>* objects) override;
  // The three minimums come before the three maximums. Six pointers of one type give no help from
  // the compiler if they are passed as minX, maxX and so on.
  int GetBoundingBox(double* minX, double* minY, double* minZ, double* maxX, double* maxY, double* maxZ) override;
  int DetachExternalReference(omExternalReference* reference, bool* detached) override;
  int DetachReferenceImage(omReferenceImage* picture, bool* erased) override;

  // Adds the dimension by DIMASSOC: 0 its exploded parts (no wrapper), 1
  // plain, 2 tied to the measured entities (the kit's associativity: the
  // centre of a circle or arc, the ends of the curves of extension lines).
  template <class T>
  T* createOmDimension(OdDbDimension* dimension, const CKrString& name, const OdDbObjectId& measured,
                       const OdDbObjectId& second);

private:
  // The host's new hatch as its wrapper; 0 for none or a failed one.
  int wrapHatch(const OdSmartPtr<OdDbHatch>& hatch, bool ok, bool dropAssociativity, omHatch** out);
  // Both ids have the same type; the definition comes first and the one to leave out second.
  bool imageStillUsed(const OdDbObjectId& definition, const OdDbObjectId& except);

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
  // The four public ellipse methods end here. size is a distance when byRotation is false and an
  // angle in radians when it is true. arc turns the half axis round towards the first end, and the
  // full forms pass 0 and two pi for start and end. Since this method clears and checks out
  // itself, the public ones only forward their arguments, with their own name for the undo record.
  int insertEllipse(double x1, double y1, double x2, double y2, double size, bool byRotation, bool arc, double start,
                    double end, const wchar_t* name, omEllipseArc** out);

  // The edits' shared steps (omSketchManagerEdits.cpp).
  OdDbObjectIdArray collectEditList(const QList<omObject*>& entities, bool viewportRule);
  int transformInPlace(const QList<omObject*>& entities, const OdGeMatrix3d& matrix, bool viewportRule,
                       const wchar_t* name);
  int copyNonDbEntities(const OdGeMatrix3d& matrix, const QList<omObject*>& entities);
  int mirrorNonDbEntities(const OdGeMatrix3d& matrix, bool replace, const QList<omObject*>& entities);
  // references is a pointer where entities is a reference, so a call can pass null for it.
  int drawOrder(int how, const QList<omObject*>& entities, const QList<omObject*>* references);
  int trimOrExtend(bool trimming, const QList<omObject*>& edges, const QList<omObject*>& targets,
                   const QList<double>& points);
  int filletOrChamfer(bool fillet, const QList<double>& firstPoints, const QList<omObject*>& firstEntities,
                      const QList<double>& secondPoints, const QList<omObject*>& secondEntities);
  int filletOrChamferPolyline(bool fillet, omPolyLine* polyline);
};
