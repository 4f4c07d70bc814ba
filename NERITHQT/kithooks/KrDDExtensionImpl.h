// The host's hook objects in the kit's libraries and their installer.
#pragma once

#include <kit/KrExtensions.h>
#include <kit/OdString.h>

class QString;

// The database library's hook.
class CKrDbExtensionImpl : public CKrDbExtension
{
public:
  // Image frames are drawn from the start.
  CKrDbExtensionImpl();

  // Drawings, purge and layouts (KrDbExtensionOperations.cpp).
  bool getFilename(OdDbDatabase* pDb, OdString& fileName) override;
  OdResult purge(OdDbDatabase* pDb, OdDbObjectIdArray& objectIds) override;
  OdResult countHardReferences(OdDbDatabase* pDb, const OdDbObjectIdArray& objectIds, OdUInt32* counts) override;
  void fire_layoutToBeActivated(OdDbLayoutManagerReactor* pReactor, const OdString& layoutName,
                                const OdDbObjectId& layoutId) override;
  void fire_layoutToBeDeactivated(OdDbLayoutManagerReactor* pReactor, const OdString& layoutName,
                                  const OdDbObjectId& layoutId) override;
  OdResult setPlotViewId(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings,
                         const OdDbObjectId& viewId) override;
  OdResult setPlotPaperSize(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings, double width,
                            double height) override;
  OdResult setMargins(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings, double left, double bottom,
                      double right, double top) override;
  OdResult setStyleSheet(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings,
                         const OdString& styleSheetName) override;
  void OnObjectAboutToDestroy(OdDbDatabase* pDb, const OdDbObject* pObject) override;
  void OnObjectModified(OdDbDatabase* pDb, const OdDbObject* pObject) override;
  bool XrefHasCircularReference(OdDbDatabase* pDb, const OdDbBlockTableRecord* pXrefBlock) override;
  bool BlockHasSelfReferences(const OdDbObjectId& blockId, const OdString& blockName) override;
  OdString GetPDFFontsPath() const override;
  void OnUndoGroupEnd(OdDbDatabase* pDb) override;
  OdGsViewPtr GetGsView(OdDbDatabase* pDb, bool modelSpace) override;
  void HighlightEntity(const OdDbObject* pObject, bool highlight, const OdDbFullSubentPath* pPath) override;

  // Constraints through the kernel's constraint utilities, when a module
  // has registered them (KrDbExtensionOperations.cpp).
  bool DrawDimensionalConstraintIcon(OdGiViewportDraw* pDraw, const OdDbBlockTableRecord* pBlock,
                                     const OdDbDimension* pDimension, bool flag) override;
  bool IsConstrainedDimension(const OdDbDimension* pDimension) override;
  bool DrawDynamicConstraint(OdGiViewportDraw* pDraw, const OdDbDimension* pDimension) override;
  void ConstraintAuditDatabase(OdDbDatabase* pDb, OdDbAuditInfo* pAuditInfo) override;
  bool IsConstraintsEnabled() override;
  OdResBufPtr GetConstraintBlockParameter(const OdString& blockName, const OdString& parameterName,
                                          const OdGeMatrix3d& xform) override;
  bool SetConstraintBlockParameter(const OdString& blockName, const OdString& parameterName, const OdResBuf* value,
                                   const OdGeMatrix3d& xform) override;
  bool EvaluateConstraintBlockParameterFromGripPoint(const OdString& parameterName,
                                                     const OdDbBlockGrip* pGrip) override;
  bool IsDynamicDimensionVisibleOnLoading(const OdDbDimension* pDimension) override;

  // Extents (KrDbExtensionExtents.cpp).
  OdResult getGeomExtents(const OdDbLine* pEntity, OdGeExtents3d& extents) override;
  OdResult getGeomExtents(const OdDbXline* pEntity, OdGeExtents3d& extents, bool first) override;
  OdResult getGeomExtents(const OdDbRay* pEntity, OdGeExtents3d& extents, bool first) override;
  OdResult getGeomExtents(const OdDbArc* pEntity, OdGeExtents3d& extents, bool first, bool useCache) override;
  OdResult getGeomExtents(const OdDbCircle* pEntity, OdGeExtents3d& extents, bool useCache) override;
  OdResult getGeomExtents(const OdDbEllipse* pEntity, OdGeExtents3d& extents, bool first, bool useCache) override;
  OdResult getGeomExtents(const OdDbPolyline* pEntity, OdGeExtents3d& extents, bool useCache) override;
  OdResult getGeomExtents(const OdDb2dPolyline* pEntity, OdGeExtents3d& extents, bool useCache) override;
  OdResult getGeomExtents(const OdDb3dPolyline* pEntity, OdGeExtents3d& extents, bool useCache) override;
  OdResult getGeomExtents(const OdDbSpline* pEntity, OdGeExtents3d& extents, bool first, bool useCache) override;
  OdResult getGeomExtents(const OdDbBlockReference* pEntity, OdGeExtents3d& extents, bool first,
                          bool useCache) override;
  OdResult getGeomExtents(const OdDbEntity* pEntity, OdGeExtents3d& extents, bool first, bool useCache) override;
  OdResult GetSimplifiedExtents(const OdDbEntity* pEntity, OdGeExtents3d& extents) override;

  // Thumbnails (KrDbExtensionThumbnails.cpp).
  OdGiRasterImagePtr GetThumbnailImage(OdDbDatabase* pDb, int width, int height) override;
  OdGiRasterImagePtr GetThumbnailImage2(OdDbDatabase* pDb, int width, int height) override;

  void OnObjectAppended(OdDbDatabase* pDb, const OdDbObject* pObject) override;
  void OnObjectUnappended(OdDbDatabase* pDb, const OdDbObject* pObject) override;
  void OnObjectReappended(OdDbDatabase* pDb, const OdDbObject* pObject) override;
  void OnObjectErased(OdDbDatabase* pDb, const OdDbObject* pObject) override;

  void SetUseWorldCoordinatesForZoom(bool use) override;
  bool GetUseWorldCoordinatesForZoom() const override;
  bool& SuppressWriteFileEvents() override;
  OdString& ActualWriteFileName() override;
  void SetIsInsideXrefReload(bool inside) override;
  bool IsInsideXrefReload() const override;
  void OnOle2FrameCreate() override;
  void InitOle2FrameCount() override;
  int Ole2FrameCount() const override;
  bool IsPDFUnderlayEnabled() const override;
  void OnUndoGroupBegin(OdDbDatabase* pDb) override;
  void EnableDrawAttDefs(bool enable) override;
  bool IsDrawAttDefsEnabled() const override;

private:
  bool m_drawAttDefs = false;
  bool m_useWorldCoordinatesForZoom = false;
  bool m_suppressWriteFileEvents = false;
  bool m_insideXrefReload = false;
  OdString m_actualWriteFileName;
  int m_ole2FrameCount = 0;
};

// The geometry library's hook (KrGeRootExtensions.cpp).
class CKrGeExtensionImpl : public CKrGeExtension
{
public:
  // a |E(pi/2 - e, k) - E(pi/2 - s, k)| for the arc from s to e with the
  // radii a >= b, k^2 = 1 - b^2/a^2 (the axes swap roles when b > a).
  // Raises std::overflow_error when the integral does not fit in a double.
  double ellipsePerimeter(const OdGeEllipArc3d& arc) override;
  bool getClosestPointTo(const OdGeEllipArc3d& arc, const OdGePoint3d& point, OdGePoint3d& closest,
                         const OdGeTol& tol) override;
  bool getClosestPointTo(const OdGeEllipArc2d& arc, const OdGePoint2d& point, OdGePoint2d& closest,
                         const OdGeTol& tol) override;
};

// The database root library's hook: TrueType fonts through the kernel's
// font database.
class CKrDbRootExtensionImpl : public CKrDbRootExtension
{
public:
  int getTTCFontIndex(const OdString& fontFile, const OdTtfDescriptor& descriptor) override;
  bool findTrueTypeFont(const OdTtfDescriptor& asked, OdTtfDescriptor& found, OdString& fontPath) override;
  // The host draws no text, has no text engine and offers no fallback font
  // (the second form answers the empty descriptor).
  bool drawText(OdGiCommonDraw* pDraw, const OdGePoint3d& position, const OdChar* text, OdInt32 length,
                const OdGiTextStyle* pStyle, OdUInt32 flags) override;
  bool drawText(OdGiConveyorGeometry* pGeometry, const OdGePoint3d& position, const OdGeVector3d& u,
                const OdGeVector3d& v, const OdChar* text, OdInt32 length, bool raw, const OdGiTextStyle* pStyle,
                const OdGeVector3d* pExtrusion) override;
  void* GetKrTextEngine() override;
  OdFont* GetFallbackFont(OdTtfFontsCache* pFont, const OdChar* text, OdInt32 length) override;
  const OdTtfDescriptor& GetFallbackFont(OdFont* pFont, OdFont* pBigFont, const OdChar* text, OdInt32 length,
                                         bool flag) override;
};

// The root library's hook: command vetoes of the editor reactors and the
// exception log.
class CKrRootExtensionImpl : public CKrRootExtension
{
public:
  bool IsVeto(const OdEdCommandStackReactorArray& reactors) override;
  bool AllowVeto(const OdEdCommandStackReactorArray& reactors) override;
  void ExceptionCallback(const OdError* pError, const char* file, const char* line) override;
  // Appends a record to the exception log while DEBUGMODE has bit 6 (64).
  void ExceptionCallback(const char* description, const char* file, const char* line) override;

  // The log: "vire_exceptions.log" in the profile's log-file folder, or
  // the user's own application data folder without one.
  static QString ExceptionLogPath();

private:
  static void appendRecord(const char* description, const char* file, const char* line);
};

// Creates the four hooks once the kit has started and removes them when it
// stops; it owns them in between.
class CKrDDExtensionImpl
{
public:
  CKrDDExtensionImpl() = delete;

  static void OnDWGDirectInitialized();
  static void OnDWGDirectUninitialized();

  static CKrDbExtensionImpl* s_pDbExtension;
  static CKrGeExtensionImpl* s_pGeExtension;
  static CKrDbRootExtensionImpl* s_pDbRootExtension;
  static CKrRootExtensionImpl* s_pRootExtension;
};
