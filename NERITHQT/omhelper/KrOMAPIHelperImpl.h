// The host helper of the add-in object model: what the object model asks
// of the host beyond plain drawing operations (coordinate-system history,
// shapes, the LISP function being called, sheets, the colour picker,
// selection in sheet viewports, attributes of new block references,
// hatches, fillet and chamfer, sheet viewports). Owned by the service hub
// and registered with SetOMAPIHelper.
#pragma once

#include <kernel/KrOMAPI.h>

#include <maker/KrBoundaryData.h>

#include <kit/DbHatch.h>
#include <kit/DbPolyline.h>
#include <kit/GeExtents2d.h>
#include <kit/GeMatrix3d.h>

#include <list>
#include <map>

// One hatch loop on its way into a hatch.
struct OMAPI_HatchLoop
{
  OdSmartPtr<OdDbPolyline> polyline; // a loop found by analysis; in no database
  OdArray<OdDbObjectId> objectIds;   // the objects the loop comes from
  OdGePoint2d pickPoint;             // the internal point (working plane), for loops found by analysis
  OdInt32 typeBits = 0;              // the kit's hatch loop-type bits
  OdArray<OdGeCurve2d*> curves;      // edge curves (owned by the boundary data they came from, or the helper)
  OdInt32 boundaryDataKey = -1;      // the cache entry the loop came from; -1 for none
};

// The settings of one hatch operation.
struct OMAPI_HatchCommandSettings
{
  bool boundaryAnalysis = true;
  CKrString patternName;
  OdInt32 hatchStyle = 0;
  OdArray<OdDbObjectId> boundarySet;
  OdInt32 associative = 1;
  OdInt32 separate = 0;
  double scale = 1.0;
  double angle = 0.0;
  double spacing = 1.0;
  OdInt32 patternType = 1;
  OdHatchPattern patternLines;
};

class CKrOMAPIHelperImpl : public CKrOMAPIHelper
{
public:
  CKrOMAPIHelperImpl() = default;
  ~CKrOMAPIHelperImpl() override;

  bool SaveCurrentUCS(OdSmartPtr<CKrDatabase> database) override;
  bool GetPreviousUCS(OdSmartPtr<CKrDatabase> database, OdGeMatrix3d& matrix, OdDbObjectId& ucsId,
                      int& orthographicView) override;
  bool GetShapeDefinition(CKrString shapeName, OdSmartPtr<CKrDatabase> database, OdDbObjectId& textStyleId,
                          OdInt16& shapeNumber) override;
  bool IsShapeFile(const CKrString& path) override;
  bool GetAvailableShapes(OdSmartPtr<CKrDatabase> database, QList<QString>* names) override;
  void GetLISPFuncName(CKrDocument* document, QString& name) override;
  void FixEmptyLayouts(OdArray<OdDbObjectId> layoutIds, CKrDatabase* database) override;
  void GetDefaultSaveAsData(CKrFileData::FileType& fileType, int& dwgVersion) override;
  CKrDialog* CreateColorPicker(bool a, bool b) override;
  void getColorPickerColor(CKrDialog* dialog, OdCmColor& color) override;
  void setColorPickerColor(CKrDialog* dialog, OdCmColor color) override;
  void SetVisibleOnStartup(QWidget* widget) override;
  int DoPaperSpaceSelection(std::unique_ptr<CKrSelectionSet>& selectionSet, const CKrString& prompt,
                            const zpt_resbufW* filter, const OdArray<OdGePoint3d>& points,
                            std::vector<CKrTracker*>* trackers, int& option) override;
  void UpdateLayoutTabs(CKrDocument* document) override;
  void TransformSelectionSetObjectArray(CKrDatabase* database, const OdArray<OdDbObjectId>& ids,
                                        const OdGeMatrix3d& matrix) override;
  int PrehandleAttributeDefinitions(OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                    OdSmartPtr<OdDbBlockReference> blockReference) override;
  void SynchronizeBlockAttributes(const OdArray<OdDbObjectId>& blockReferenceIds) override;

  OdSmartPtr<OdDbHatch> CreateHatchByEntities(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                              OdArray<OdDbObjectId> entityIds, const bool& temporary,
                                              QString patternName, double angle, double scale, bool* ok) override;
  OdSmartPtr<OdDbHatch> CreateHatchByInternalPoints(CKrDocument* document,
                                                    OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                                    QList<OdGePoint3d> points, const bool& temporary,
                                                    QString patternName, double angle, double scale,
                                                    bool* ok) override;
  OdSmartPtr<OdDbHatch> CreateHatchByBoundary(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                              OdArray<OdDbObjectId> boundaryIds, const bool& temporary,
                                              QString patternName, double angle, double scale, bool* ok) override;

  bool isOMAPIPointBelongPoly(const OdGePoint2d& point, const OdGePoint2d* polygon, OdUInt32 count,
                              const OdGeTol& tolerance) override;
  void ShowPremiumHelp(int helpId) const override;
  void enableHatchWatcher() override;
  void disableHatchWatcher() override;

  bool filletEntities(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                      const OdArray<OdDbObjectId>& entityIds, const OdArray<OdGePoint3d>& pickPoints) override;
  bool chamferEntities(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                       const OdArray<OdDbObjectId>& entityIds, const OdArray<OdGePoint3d>& pickPoints) override;
  bool filletPolyline(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                      const OdDbObjectId& polylineId) override;
  bool chamferPolyline(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                       const OdDbObjectId& polylineId) override;
  OdSmartPtr<OdDbViewport> CreateViewportByEntity(OdDbDatabase* database, const OdDbObjectId& entityId) override;
  OdSmartPtr<OdDbViewport> CreateRectangularViewport(CKrDocument* document, int standardViewport, bool flag,
                                                     OdGePoint3d& firstCorner, OdGePoint3d& secondCorner) override;

  // Whether hatches follow their boundary objects (the watcher switch).
  static bool IsHatchWatcherEnabled();
  // Sets a sheet viewport's view to the extents of the model's objects,
  // widened by the factor; false when there is nothing to show.
  static bool ZoomViewportToModel(const OdDbObjectId& viewportId, double factor);
  // The help of the add-in interface in the language of LANGUAGE, else in
  // English; empty when it is not installed.
  static QString PremiumHelpFile();
  // The model's object nearest to a point of the current sheet inside one of
  // its viewports (within a hundredth of the viewport's view height); false
  // when the point is in no viewport or near no object there.
  static bool PickInViewports(OdDbDatabase* database, const OdGePoint3d& sheetPoint, OdDbObjectId& viewportId,
                              OdDbObjectIdArray& picked);
  // What the last selection through a viewport took there, or null.
  const OdDbObjectIdArray* ViewportSelection(const OdDbObjectId& viewportId) const;

  // The boundary analysis and loops (public for their tests).
  bool calculateBoundaries(CKrDocument* document, const OdGePoint3d& point, bool flag,
                           const OdArray<OdDbObjectId>& boundarySet, const OdGeMatrix3d& planeMatrix,
                           bool analysisFlag, std::map<OdInt32, CKrBoundaryData>& cache,
                           std::list<OMAPI_HatchLoop>& loops);
  void createPolylines(CKrDocument* document, const OdGePoint2d& planePoint, const CKrBoundaryData& data,
                       std::map<OdInt32, CKrBoundaryData>& cache, std::list<OMAPI_HatchLoop>& loops);
  std::list<OMAPI_HatchLoop> createValidLoops(const std::list<OMAPI_HatchLoop>& loops, bool solidFill);
  static bool validLoopOnItsOwn(const OdArray<OdGeCurve2d*>& curves);
  static OdGeExtents2d calculateExtents(const OdArray<OdGeCurve2d*>& curves);
  static OdGeExtents2d calculateExtents(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges);

  const std::list<OMAPI_HatchLoop>& Loops() const { return m_loops; }
  const std::map<OdInt32, CKrBoundaryData>& BoundaryCache() const { return m_boundaryCache; }
  const OMAPI_HatchCommandSettings& Settings() const { return m_settings; }

private:
  enum class HatchSource
  {
    kEntities,
    kPoints,
    kBoundary
  };
  OdSmartPtr<OdDbHatch> createHatchFrom(HatchSource source, CKrDocument* document,
                                        OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                        const OdArray<OdDbObjectId>& ids, const QList<OdGePoint3d>& points,
                                        bool temporary, const QString& patternName, double angle, double scale,
                                        bool* ok);
  void buildLoops(HatchSource source, CKrDocument* document, const OdArray<OdDbObjectId>& ids,
                  const QList<OdGePoint3d>& points, const OdGeMatrix3d& plane);
  void Fill(OdDbDatabase* database);
  void Fill(const OdDbHatch* hatch, OdDbDatabase* database);
  bool setHatchPatternSettings(OdDbDatabase* database, QString name, double angle, double scale);
  QStringList LoadCustomHatchPatterns(OdDb::MeasurementValue measurement);
  static bool isSolidFill(int objectType, const CKrString& name);
  void ApplyHatchPattern(CKrDocument* document, OdDbHatch* hatch);
  bool createHatch(OdDbBlockTableRecord* blockRecord, CKrDocument* document, const OdGeVector3d& normal,
                   OdDbHatch* hatch);
  bool createSeparateHatches(OdDbBlockTableRecord* blockRecord, CKrDocument* document, const OdGeVector3d& normal,
                             std::vector<OdDbHatchPtr>& created);
  void setUpHatch(OdDbBlockTableRecord* blockRecord, CKrDocument* document, const OdGeVector3d& normal,
                  OdDbHatch* hatch, std::vector<OdDbHatchPtr>& created);
  int AppendLoops(OdDbBlockTableRecord* blockRecord, CKrDocument* document, OdDbHatch* hatch,
                  std::list<OMAPI_HatchLoop> loops);
  void AppendLoop(OdDbBlockTableRecord* blockRecord, CKrDocument* document, OdDbHatch* hatch,
                  const OMAPI_HatchLoop& loop, OdInt32 type);
  OdGeExtents2d loopExtents(const OMAPI_HatchLoop& loop) const;
  void releaseLoops();

  std::list<OMAPI_HatchLoop> m_loops;
  OMAPI_HatchCommandSettings m_settings;
  OdGeMatrix3d m_worldToPlane;
  std::map<OdInt32, CKrBoundaryData> m_boundaryCache;
  bool m_temporary = false;
  // The selection made through each sheet viewport, by viewport.
  std::map<OdDbObjectId, OdDbObjectIdArray> m_viewportSelections;
  // Edge curves the helper made itself (block references broken into edges).
  std::vector<OdGeCurve2d*> m_ownCurves;
};
