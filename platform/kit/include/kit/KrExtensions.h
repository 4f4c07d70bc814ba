// The host's hooks into the kit: one hook interface per kit library, each
// with defaults of its own. The host derives from them, keeps ownership of
// its objects and hands each to the kit through the setter (null removes
// it); from then on the kit asks the installed object.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/GeExtents3d.h>
#include <kit/GeTol.h>
#include <kit/GiRasterImage.h>
#include <kit/GsModel.h>
#include <kit/OdString.h>

class OdDb2dPolyline;
class OdDbAuditInfo;
class OdDbBlockGrip;
class OdDbDimension;
class OdFont;
class OdGeMatrix3d;
class OdGiCommonDraw;
class OdGiConveyorGeometry;
class OdGiTextStyle;
class OdTtfFontsCache;
class OdGiViewportDraw;
class OdResBuf;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;
class OdDb3dPolyline;
class OdDbArc;
class OdDbBlockReference;
class OdDbBlockTableRecord;
class OdDbCircle;
class OdDbDatabase;
class OdDbEllipse;
class OdDbEntity;
class OdDbFullSubentPath;
class OdDbLayoutManagerReactor;
class OdDbLine;
class OdDbObject;
class OdDbPlotSettings;
class OdDbPlotSettingsValidator;
class OdDbPolyline;
class OdDbRay;
class OdDbSpline;
class OdDbXline;
class OdEdCommandStackReactor;
class OdError;
class OdGeEllipArc2d;
class OdGeEllipArc3d;
class OdGePoint2d;
class OdGePoint3d;
class OdTtfDescriptor;
typedef OdArray<OdSmartPtr<OdEdCommandStackReactor>> OdEdCommandStackReactorArray;

// The database library's hook.
class KIT_EXPORT CKrDbExtension
{
public:
  CKrDbExtension();
  virtual ~CKrDbExtension();
  CKrDbExtension(const CKrDbExtension&) = delete;
  CKrDbExtension& operator=(const CKrDbExtension&) = delete;

  // The file name of the drawing: the database's own by default; false
  // when it has none.
  virtual bool getFilename(OdDbDatabase* pDb, OdString& fileName);
  // The kit is about to purge objectIds; the hook takes out those that must
  // stay. Nothing is taken out by default.
  virtual OdResult purge(OdDbDatabase* pDb, OdDbObjectIdArray& objectIds);
  // Adds the host's own hard references to counts (one per id, may be null).
  virtual OdResult countHardReferences(OdDbDatabase* pDb, const OdDbObjectIdArray& objectIds, OdUInt32* counts);
  // Layout events for the host's own reactor interfaces; nothing by default.
  virtual void fire_layoutToBeActivated(OdDbLayoutManagerReactor* pReactor, const OdString& layoutName,
                                        const OdDbObjectId& layoutId);
  virtual void fire_layoutToBeDeactivated(OdDbLayoutManagerReactor* pReactor, const OdString& layoutName,
                                          const OdDbObjectId& layoutId);
  // Plot-settings changes the kit's validator has no operation for;
  // eNotImplementedYet by default.
  virtual OdResult setPlotViewId(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings,
                                 const OdDbObjectId& viewId);
  virtual OdResult setPlotPaperSize(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings, double width,
                                    double height);
  virtual OdResult setMargins(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings, double left,
                              double bottom, double right, double top);
  virtual OdResult setStyleSheet(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings,
                                 const OdString& styleSheetName);

  // Object events of a database; nothing by default.
  virtual void OnObjectAboutToDestroy(OdDbDatabase* pDb, const OdDbObject* pObject);
  virtual void OnObjectModified(OdDbDatabase* pDb, const OdDbObject* pObject);
  virtual void OnObjectAppended(OdDbDatabase* pDb, const OdDbObject* pObject);
  virtual void OnObjectUnappended(OdDbDatabase* pDb, const OdDbObject* pObject);
  virtual void OnObjectReappended(OdDbDatabase* pDb, const OdDbObject* pObject);
  virtual void OnObjectErased(OdDbDatabase* pDb, const OdDbObject* pObject);

  // World extents of entities. The flags are the host's (the kit passes
  // them on); by default each answers the entity's own getGeomExtents.
  virtual OdResult getGeomExtents(const OdDbLine* pEntity, OdGeExtents3d& extents);
  virtual OdResult getGeomExtents(const OdDbXline* pEntity, OdGeExtents3d& extents, bool first);
  virtual OdResult getGeomExtents(const OdDbRay* pEntity, OdGeExtents3d& extents, bool first);
  virtual OdResult getGeomExtents(const OdDbArc* pEntity, OdGeExtents3d& extents, bool first, bool useCache);
  virtual OdResult getGeomExtents(const OdDbCircle* pEntity, OdGeExtents3d& extents, bool useCache);
  virtual OdResult getGeomExtents(const OdDbEllipse* pEntity, OdGeExtents3d& extents, bool first, bool useCache);
  virtual OdResult getGeomExtents(const OdDbPolyline* pEntity, OdGeExtents3d& extents, bool useCache);
  virtual OdResult getGeomExtents(const OdDb2dPolyline* pEntity, OdGeExtents3d& extents, bool useCache);
  virtual OdResult getGeomExtents(const OdDb3dPolyline* pEntity, OdGeExtents3d& extents, bool useCache);
  virtual OdResult getGeomExtents(const OdDbSpline* pEntity, OdGeExtents3d& extents, bool first, bool useCache);
  virtual OdResult getGeomExtents(const OdDbBlockReference* pEntity, OdGeExtents3d& extents, bool first,
                                  bool useCache);
  virtual OdResult getGeomExtents(const OdDbEntity* pEntity, OdGeExtents3d& extents, bool first, bool useCache);
  // The box the entity's display node holds; eNotApplicable by default.
  virtual OdResult GetSimplifiedExtents(const OdDbEntity* pEntity, OdGeExtents3d& extents);

  // Zoom extents in world coordinates; off and not kept by default.
  virtual void SetUseWorldCoordinatesForZoom(bool use);
  virtual bool GetUseWorldCoordinatesForZoom() const;
  // Structural checks on references; false (no fault) by default.
  virtual bool XrefHasCircularReference(OdDbDatabase* pDb, const OdDbBlockTableRecord* pXrefBlock);
  virtual bool BlockHasSelfReferences(const OdDbObjectId& blockId, const OdString& blockName);
  // Whether write-file events are held back, and the name a save writes to.
  virtual bool& SuppressWriteFileEvents() = 0;
  virtual OdString& ActualWriteFileName() = 0;
  // Inside the reload of an external reference; not kept by default.
  virtual void SetIsInsideXrefReload(bool inside);
  virtual bool IsInsideXrefReload() const;
  // The count of embedded-object frames created; none kept by default.
  virtual void OnOle2FrameCreate();
  virtual void InitOle2FrameCount();
  virtual int Ole2FrameCount() const;
  // The fonts of PDF underlays; none by default.
  virtual OdString GetPDFFontsPath() const;
  // PDF underlays; off by default.
  virtual bool IsPDFUnderlayEnabled() const;
  // A thumbnail picture of the drawing (the finished one and the raw one);
  // null by default.
  virtual OdGiRasterImagePtr GetThumbnailImage(OdDbDatabase* pDb, int width, int height);
  virtual OdGiRasterImagePtr GetThumbnailImage2(OdDbDatabase* pDb, int width, int height);
  // An undo group starts and ends; nothing by default.
  virtual void OnUndoGroupBegin(OdDbDatabase* pDb);
  virtual void OnUndoGroupEnd(OdDbDatabase* pDb);
  // Whether several undo steps of the database are being played back as one
  // block (the labels of the steps are then not shown); false by default.
  virtual bool IsUndoingBlock(OdDbDatabase* pDb);
  // The display view of model space or of the current sheet, with a
  // reference for the caller; null by default.
  virtual OdGsViewPtr GetGsView(OdDbDatabase* pDb, bool modelSpace);
  // Switches the highlight of the object (or of the sub-entity at the path,
  // which may be null); nothing by default.
  virtual void HighlightEntity(const OdDbObject* pObject, bool highlight, const OdDbFullSubentPath* pPath);
  // Dimensional constraints and constrained blocks; none by default (false,
  // null, nothing).
  virtual bool DrawDimensionalConstraintIcon(OdGiViewportDraw* pDraw, const OdDbBlockTableRecord* pBlock,
                                             const OdDbDimension* pDimension, bool flag);
  virtual bool IsConstrainedDimension(const OdDbDimension* pDimension);
  virtual bool DrawDynamicConstraint(OdGiViewportDraw* pDraw, const OdDbDimension* pDimension);
  virtual void ConstraintAuditDatabase(OdDbDatabase* pDb, OdDbAuditInfo* pAuditInfo);
  virtual bool IsConstraintsEnabled();
  virtual OdResBufPtr GetConstraintBlockParameter(const OdString& blockName, const OdString& parameterName,
                                                  const OdGeMatrix3d& xform);
  virtual bool SetConstraintBlockParameter(const OdString& blockName, const OdString& parameterName,
                                           const OdResBuf* value, const OdGeMatrix3d& xform);
  virtual bool EvaluateConstraintBlockParameterFromGripPoint(const OdString& parameterName, const OdDbBlockGrip* pGrip);
  virtual bool IsDynamicDimensionVisibleOnLoading(const OdDbDimension* pDimension);
  // Attribute definitions drawn; off and not kept by default.
  virtual void EnableDrawAttDefs(bool enable);
  virtual bool IsDrawAttDefsEnabled() const;
  // Image frames drawn; off until enabled.
  virtual void EnableDrawImageFrame(bool enable);
  virtual bool IsDrawImageFrameEnabled() const;

private:
  bool m_drawImageFrame = false;
};

// The geometry library's hook.
class KIT_EXPORT CKrGeExtension
{
public:
  CKrGeExtension();
  virtual ~CKrGeExtension();
  CKrGeExtension(const CKrGeExtension&) = delete;
  CKrGeExtension& operator=(const CKrGeExtension&) = delete;

  // The length of the elliptical arc; the kit's own by default.
  virtual double ellipsePerimeter(const OdGeEllipArc3d& arc);
  // The point of the arc closest to point; the kit's own by default.
  virtual bool getClosestPointTo(const OdGeEllipArc3d& arc, const OdGePoint3d& point, OdGePoint3d& closest,
                                 const OdGeTol& tol);
  virtual bool getClosestPointTo(const OdGeEllipArc2d& arc, const OdGePoint2d& point, OdGePoint2d& closest,
                                 const OdGeTol& tol);
};

// The database root library's hook.
class KIT_EXPORT CKrDbRootExtension
{
public:
  CKrDbRootExtension();
  virtual ~CKrDbRootExtension();
  CKrDbRootExtension(const CKrDbRootExtension&) = delete;
  CKrDbRootExtension& operator=(const CKrDbRootExtension&) = delete;

  // The index of the font inside a font collection file; 0 by default.
  virtual int getTTCFontIndex(const OdString& fontFile, const OdTtfDescriptor& descriptor);
  // The installed font that matches the descriptor asked for: the
  // descriptor found and the font file's full path; false by default.
  virtual bool findTrueTypeFont(const OdTtfDescriptor& asked, OdTtfDescriptor& found, OdString& fontPath);
  // Text drawn by the host instead of the kit; false (not drawn) by default.
  virtual bool drawText(OdGiCommonDraw* pDraw, const OdGePoint3d& position, const OdChar* text, OdInt32 length,
                        const OdGiTextStyle* pStyle, OdUInt32 flags);
  virtual bool drawText(OdGiConveyorGeometry* pGeometry, const OdGePoint3d& position, const OdGeVector3d& u,
                        const OdGeVector3d& v, const OdChar* text, OdInt32 length, bool raw,
                        const OdGiTextStyle* pStyle, const OdGeVector3d* pExtrusion);
  // The host's text engine; none by default.
  virtual void* GetKrTextEngine();
  // A font that has the characters of the text; none by default.
  virtual OdFont* GetFallbackFont(OdTtfFontsCache* pFont, const OdChar* text, OdInt32 length);
  virtual const OdTtfDescriptor& GetFallbackFont(OdFont* pFont, OdFont* pBigFont, const OdChar* text, OdInt32 length,
                                                 bool flag);
};

// The root library's hook.
class KIT_EXPORT CKrRootExtension
{
public:
  CKrRootExtension();
  virtual ~CKrRootExtension();
  CKrRootExtension(const CKrRootExtension&) = delete;
  CKrRootExtension& operator=(const CKrRootExtension&) = delete;

  // Whether a command-stack reactor vetoed the command, and the permission
  // to veto; no veto and true by default.
  virtual bool IsVeto(const OdEdCommandStackReactorArray& reactors);
  virtual bool AllowVeto(const OdEdCommandStackReactorArray& reactors);
  // An exception inside the kit, with the source file and line when known
  // (each may be null); nothing by default.
  virtual void ExceptionCallback(const OdError* pError, const char* file, const char* line);
  virtual void ExceptionCallback(const char* description, const char* file, const char* line);
};

// Install (or, with null, remove) the host's hooks.
KIT_EXPORT void SetKrDbExtension(CKrDbExtension* pExtension);
KIT_EXPORT void SetKrGeExtension(CKrGeExtension* pExtension);
KIT_EXPORT void SetKrDbRootExtension(CKrDbRootExtension* pExtension);
KIT_EXPORT void SetKrRootExtension(CKrRootExtension* pExtension);
// The installed database hook, or null.
KIT_EXPORT CKrDbExtension* GetKrDbExtension();

// The kit's own look-up of the other installed hooks (null when none), for
// its libraries; the host has no use for them.
KIT_EXPORT CKrGeExtension* odkrGeExtension();
KIT_EXPORT CKrDbRootExtension* odkrDbRootExtension();
KIT_EXPORT CKrRootExtension* odkrRootExtension();
