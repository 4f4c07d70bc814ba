/*
 * Keeps one process-wide hook object for each of four extension classes and supplies the plain
 * answers of those classes. The pointers start as null and are set and read by the free functions
 * at the end. Many methods here do nothing or report that a feature is absent, while a few pass
 * the question on to the database, the entity or the arc itself. Code that calls a getter must
 * expect null until the matching setter has run.
 */
#include <kit/KrExtensions.h>

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbArc.h>
#include <kit/DbBaseHostAppServices.h>
#include <kit/DbBlockReference.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbEllipse.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbRay.h>
#include <kit/DbSpline.h>
#include <kit/DbXline.h>
#include <kit/EdCommandStack.h>
#include <kit/GeEllipArc2d.h>
#include <kit/GeEllipArc3d.h>
#include <kit/ResBuf.h>

#include <atomic>

namespace
{
// Atomic, so a reader gets either the old or the new pointer in full. They own nothing: no code
// here deletes an extension, so whoever registers one must keep it alive while it is registered.
std::atomic<CKrDbExtension*> g_dbExtension{nullptr};
std::atomic<CKrGeExtension*> g_geExtension{nullptr};
std::atomic<CKrDbRootExtension*> g_dbRootExtension{nullptr};
std::atomic<CKrRootExtension*> g_rootExtension{nullptr};
}

CKrDbExtension::CKrDbExtension() = default;
CKrDbExtension::~CKrDbExtension() = default;
// False for a null database, with fileName left alone, and also for a database whose name is
// empty, in which case fileName has been overwritten.
bool CKrDbExtension::getFilename(OdDbDatabase* pDb, OdString& fileName)
{
  if (!pDb)
    return false;
  fileName = pDb->getFilename();
  return !fileName.isEmpty();
}
// Reports success without touching the id array, so a caller gets back the very ids it passed in.
// countHardReferences likewise succeeds without writing any counts.
OdResult CKrDbExtension::purge(OdDbDatabase*, OdDbObjectIdArray&) { return eOk; }
OdResult CKrDbExtension::countHardReferences(OdDbDatabase*, const OdDbObjectIdArray&, OdUInt32*) { return eOk; }
void CKrDbExtension::fire_layoutToBeActivated(OdDbLayoutManagerReactor*, const OdString&, const OdDbObjectId&) {}
void CKrDbExtension::fire_layoutToBeDeactivated(OdDbLayoutManagerReactor*, const OdString&, const OdDbObjectId&) {}
// This and the three plot setters after it leave the settings as they were and say so in the
// result, so a caller must not take the change as made.
OdResult CKrDbExtension::setPlotViewId(OdDbPlotSettingsValidator*, OdDbPlotSettings*, const OdDbObjectId&)
{
  return eNotImplementedYet;
}
OdResult CKrDbExtension::setPlotPaperSize(OdDbPlotSettingsValidator*, OdDbPlotSettings*, double, double)
{
  return eNotImplementedYet;
}
OdResult CKrDbExtension::setMargins(OdDbPlotSettingsValidator*, OdDbPlotSettings*, double, double, double, double)
{
  return eNotImplementedYet;
}
OdResult CKrDbExtension::setStyleSheet(OdDbPlotSettingsValidator*, OdDbPlotSettings*, const OdString&)
{
  return eNotImplementedYet;
}
void CKrDbExtension::OnObjectAboutToDestroy(OdDbDatabase*, const OdDbObject*) {}
void CKrDbExtension::OnObjectModified(OdDbDatabase*, const OdDbObject*) {}
void CKrDbExtension::OnObjectAppended(OdDbDatabase*, const OdDbObject*) {}
void CKrDbExtension::OnObjectUnappended(OdDbDatabase*, const OdDbObject*) {}
void CKrDbExtension::OnObjectReappended(OdDbDatabase*, const OdDbObject*) {}
void CKrDbExtension::OnObjectErased(OdDbDatabase*, const OdDbObject*) {}
namespace
{
// Common to the getGeomExtents overloads. The extents are reset before the null check, so a null
// entity leaves fresh extents and not those of an earlier call.
OdResult ownExtents(const OdDbEntity* pEntity, OdGeExtents3d& extents)
{
  extents = OdGeExtents3d();
  return pEntity ? pEntity->getGeomExtents(extents) : eNullEntityPointer;
}
}
// These overloads differ only in the type they accept. Their flags are unnamed and have no effect;
// the entity's own getGeomExtents decides the result.
OdResult CKrDbExtension::getGeomExtents(const OdDbLine* p, OdGeExtents3d& e) { return ownExtents(p, e); }
OdResult CKrDbExtension::getGeomExtents(const OdDbXline* p, OdGeExtents3d& e, bool) { return ownExtents(p, e); }
OdResult CKrDbExtension::getGeomExtents(const OdDbRay* p, OdGeExtents3d& e, bool) { return ownExtents(p, e); }
OdResult CKrDbExtension::getGeomExtents(const OdDbArc* p, OdGeExtents3d& e, bool, bool) { return ownExtents(p, e); }
OdResult CKrDbExtension::getGeomExtents(const OdDbCircle* p, OdGeExtents3d& e, bool) { return ownExtents(p, e); }
OdResult CKrDbExtension::getGeomExtents(const OdDbEllipse* p, OdGeExtents3d& e, bool, bool) { return ownExtents(p, e); }
OdResult CKrDbExtension::getGeomExtents(const OdDbPolyline* p, OdGeExtents3d& e, bool) { return ownExtents(p, e); }
OdResult CKrDbExtension::getGeomExtents(const OdDb2dPolyline* p, OdGeExtents3d& e, bool) { return ownExtents(p, e); }
OdResult CKrDbExtension::getGeomExtents(const OdDb3dPolyline* p, OdGeExtents3d& e, bool) { return ownExtents(p, e); }
OdResult CKrDbExtension::getGeomExtents(const OdDbSpline* p, OdGeExtents3d& e, bool, bool) { return ownExtents(p, e); }
OdResult CKrDbExtension::getGeomExtents(const OdDbBlockReference* p, OdGeExtents3d& e, bool, bool)
{
  return ownExtents(p, e);
}
OdResult CKrDbExtension::getGeomExtents(const OdDbEntity* p, OdGeExtents3d& e, bool, bool) { return ownExtents(p, e); }
// Unlike ownExtents this does not reset the extents, so the result must be checked before they are
// read.
OdResult CKrDbExtension::GetSimplifiedExtents(const OdDbEntity*, OdGeExtents3d&) { return eNotApplicable; }
// Answers without looking at its arguments, so false here does not prove that there is no cycle.
// The same goes for BlockHasSelfReferences.
bool CKrDbExtension::XrefHasCircularReference(OdDbDatabase*, const OdDbBlockTableRecord*) { return false; }
bool CKrDbExtension::BlockHasSelfReferences(const OdDbObjectId&, const OdString&) { return false; }
void CKrDbExtension::SetUseWorldCoordinatesForZoom(bool) {}
bool CKrDbExtension::GetUseWorldCoordinatesForZoom() const { return false; }
void CKrDbExtension::SetIsInsideXrefReload(bool) {}
bool CKrDbExtension::IsInsideXrefReload() const { return false; }
void CKrDbExtension::OnOle2FrameCreate() {}
void CKrDbExtension::InitOle2FrameCount() {}
// Stays 0 however often OnOle2FrameCreate is called, as nothing is counted.
int CKrDbExtension::Ole2FrameCount() const { return 0; }
OdString CKrDbExtension::GetPDFFontsPath() const { return OdString(); }
bool CKrDbExtension::IsPDFUnderlayEnabled() const { return false; }
OdGiRasterImagePtr CKrDbExtension::GetThumbnailImage(OdDbDatabase*, int, int) { return OdGiRasterImagePtr(); }
OdGiRasterImagePtr CKrDbExtension::GetThumbnailImage2(OdDbDatabase*, int, int) { return OdGiRasterImagePtr(); }
void CKrDbExtension::OnUndoGroupBegin(OdDbDatabase*) {}
void CKrDbExtension::OnUndoGroupEnd(OdDbDatabase*) {}
bool CKrDbExtension::IsUndoingBlock(OdDbDatabase*) { return false; }
OdGsViewPtr CKrDbExtension::GetGsView(OdDbDatabase*, bool) { return OdGsViewPtr(); }
void CKrDbExtension::HighlightEntity(const OdDbObject*, bool, const OdDbFullSubentPath*) {}
// From here to IsDynamicDimensionVisibleOnLoading, constraints are reported as absent: the
// queries, drawing calls and parameter setters return false, the audit does nothing and a block
// parameter reads as null.
bool CKrDbExtension::DrawDimensionalConstraintIcon(OdGiViewportDraw*, const OdDbBlockTableRecord*,
                                                   const OdDbDimension*, bool)
{
  return false;
}
bool CKrDbExtension::IsConstrainedDimension(const OdDbDimension*) { return false; }
bool CKrDbExtension::DrawDynamicConstraint(OdGiViewportDraw*, const OdDbDimension*) { return false; }
void CKrDbExtension::ConstraintAuditDatabase(OdDbDatabase*, OdDbAuditInfo*) {}
bool CKrDbExtension::IsConstraintsEnabled() { return false; }
OdResBufPtr CKrDbExtension::GetConstraintBlockParameter(const OdString&, const OdString&, const OdGeMatrix3d&)
{
  return OdResBufPtr();
}
bool CKrDbExtension::SetConstraintBlockParameter(const OdString&, const OdString&, const OdResBuf*,
                                                 const OdGeMatrix3d&)
{
  return false;
}
bool CKrDbExtension::EvaluateConstraintBlockParameterFromGripPoint(const OdString&, const OdDbBlockGrip*)
{
  return false;
}
bool CKrDbExtension::IsDynamicDimensionVisibleOnLoading(const OdDbDimension*) { return false; }
void CKrDbExtension::EnableDrawAttDefs(bool) {}
bool CKrDbExtension::IsDrawAttDefsEnabled() const { return false; }
// This switch is remembered, while those for world coordinates, xref reload and attribute
// definitions drop their argument and read as false.
void CKrDbExtension::EnableDrawImageFrame(bool enable) { m_drawImageFrame = enable; }
bool CKrDbExtension::IsDrawImageFrameEnabled() const { return m_drawImageFrame; }

CKrGeExtension::CKrGeExtension() = default;
CKrGeExtension::~CKrGeExtension() = default;
// Measures between the arc's own start and end angles, so the full perimeter comes out only for a
// closed ellipse; half an ellipse gives half of it.
double CKrGeExtension::ellipsePerimeter(const OdGeEllipArc3d& arc) { return arc.length(arc.startAng(), arc.endAng()); }
bool CKrGeExtension::getClosestPointTo(const OdGeEllipArc3d& arc, const OdGePoint3d& point, OdGePoint3d& closest,
                                       const OdGeTol& tol)
{
  // There is no failure result: the method returns true whenever closestPointTo returns, and an
  // exception from it would pass through.
  closest = arc.closestPointTo(point, tol);
  return true;
}
bool CKrGeExtension::getClosestPointTo(const OdGeEllipArc2d& arc, const OdGePoint2d& point, OdGePoint2d& closest,
                                       const OdGeTol& tol)
{
  closest = arc.closestPointTo(point, tol);
  return true;
}

CKrDbRootExtension::CKrDbRootExtension() = default;
CKrDbRootExtension::~CKrDbRootExtension() = default;
int CKrDbRootExtension::getTTCFontIndex(const OdString&, const OdTtfDescriptor&) { return 0; }
bool CKrDbRootExtension::findTrueTypeFont(const OdTtfDescriptor&, OdTtfDescriptor&, OdString&) { return false; }
bool CKrDbRootExtension::drawText(OdGiCommonDraw*, const OdGePoint3d&, const OdChar*, OdInt32, const OdGiTextStyle*,
                                  OdUInt32)
{
  return false;
}
bool CKrDbRootExtension::drawText(OdGiConveyorGeometry*, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                  const OdChar*, OdInt32, bool, const OdGiTextStyle*, const OdGeVector3d*)
{
  return false;
}
void* CKrDbRootExtension::GetKrTextEngine() { return nullptr; }
OdFont* CKrDbRootExtension::GetFallbackFont(OdTtfFontsCache*, const OdChar*, OdInt32) { return nullptr; }
// Returns a reference, so the empty descriptor has to be static; a local one would be gone before
// the caller could read it.
const OdTtfDescriptor& CKrDbRootExtension::GetFallbackFont(OdFont*, OdFont*, const OdChar*, OdInt32, bool)
{
  static const OdTtfDescriptor none;
  return none;
}

CKrRootExtension::CKrRootExtension() = default;
CKrRootExtension::~CKrRootExtension() = default;
// With AllowVeto below, the plain answer is that vetoes are allowed but none has been cast,
// whatever reactors the array holds.
bool CKrRootExtension::IsVeto(const OdEdCommandStackReactorArray&) { return false; }
bool CKrRootExtension::AllowVeto(const OdEdCommandStackReactorArray&) { return true; }
// Empty, so an exception reported here is neither logged nor thrown again.
void CKrRootExtension::ExceptionCallback(const OdError*, const char*, const char*) {}
void CKrRootExtension::ExceptionCallback(const char*, const char*, const char*) {}

// Replaces the pointer without deleting the previous extension; null unregisters it. Before
// destroying an extension, its owner must make sure that no thread still uses a pointer it fetched
// earlier.
void SetKrDbExtension(CKrDbExtension* pExtension) { g_dbExtension = pExtension; }
void SetKrGeExtension(CKrGeExtension* pExtension) { g_geExtension = pExtension; }
void SetKrDbRootExtension(CKrDbRootExtension* pExtension) { g_dbRootExtension = pExtension; }
void SetKrRootExtension(CKrRootExtension* pExtension) { g_rootExtension = pExtension; }
// Fetch the pointer once into a local and test that, since a second call may already return
// another value.
CKrDbExtension* GetKrDbExtension() { return g_dbExtension; }
CKrGeExtension* odkrGeExtension() { return g_geExtension; }
CKrDbRootExtension* odkrDbRootExtension() { return g_dbRootExtension; }
CKrRootExtension* odkrRootExtension() { return g_rootExtension; }
