// A host helper for the wrapper tests: every operation answers nothing,
// except the transformation of listed entities, which is done as the host's
// helper does it. Tests derive from it for what they count.
#pragma once

#include <kernel/KrOMAPI.h>

#include <kit/DbEntity.h>
#include <kit/DbHatch.h>
#include <kit/DbViewport.h>

// Answers the host's callbacks with value-initialised results: false for a bool, 0 for an int,
// null for a raw or smart pointer, and an empty body where nothing is returned. Output arguments
// are left as the caller set them, so code under test reads back its own initial values after such
// a call. The transformation is the exception: it opens the listed objects for writing and applies
// the matrix to them. The class keeps no state, so a derived class that counts calls holds its own
// counters, and calls this base only when it still wants the entities moved.
class StubHelper : public CKrOMAPIHelper
{
public:
  bool SaveCurrentUCS(OdSmartPtr<CKrDatabase> database) override { return {}; }
  bool GetPreviousUCS(OdSmartPtr<CKrDatabase> database, OdGeMatrix3d& matrix, OdDbObjectId& ucsId, int& orthographicView) override { return {}; }
  bool GetShapeDefinition(CKrString shapeName, OdSmartPtr<CKrDatabase> database, OdDbObjectId& textStyleId, OdInt16& shapeNumber) override { return {}; }
  bool IsShapeFile(const CKrString& path) override { return {}; }
  // The list behind names is neither cleared nor filled, so a caller that passes an empty list
  // sees no shapes.
  bool GetAvailableShapes(OdSmartPtr<CKrDatabase> database, QList<QString>* names) override { return {}; }
  void GetLISPFuncName(CKrDocument* document, QString& name) override {}
  void FixEmptyLayouts(OdArray<OdDbObjectId> layoutIds, CKrDatabase* database) override {}
  void GetDefaultSaveAsData(CKrFileData::FileType& fileType, int& dwgVersion) override {}
  CKrDialog* CreateColorPicker(bool a, bool b) override { return {}; }
  void getColorPickerColor(CKrDialog* dialog, OdCmColor& color) override {}
  void setColorPickerColor(CKrDialog* dialog, OdCmColor color) override {}
  void SetVisibleOnStartup(QWidget* widget) override {}
  // The 0 comes with selectionSet and option unchanged; a selection set already held by the caller
  // stays there.
  int DoPaperSpaceSelection(std::unique_ptr<CKrSelectionSet>& selectionSet, const CKrString& prompt, const zpt_resbufW* filter, const OdArray<OdGePoint3d>& points, std::vector<CKrTracker*>* trackers, int& option) override { return {}; }
  void UpdateLayoutTabs(CKrDocument* document) override {}
  // Transforms the listed entities, as the host's helper does.
  void TransformSelectionSetObjectArray(CKrDatabase*, const OdArray<OdDbObjectId>& ids, const OdGeMatrix3d& matrix) override
  {
    // An id that does not open, or opens as something other than an entity, gives a null pointer
    // and is skipped. The result of transformBy is dropped, so one entity refusing the matrix does
    // not stop the rest. An id listed twice is transformed twice: a move by 5 then shifts that
    // entity by 10.
    for (const OdDbObjectId& id : ids)
      if (OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite)))
        entity->transformBy(matrix);
  }
  int PrehandleAttributeDefinitions(OdSmartPtr<OdDbBlockTableRecord> blockRecord, OdSmartPtr<OdDbBlockReference> blockReference) override { return {}; }
  void SynchronizeBlockAttributes(const OdArray<OdDbObjectId>& blockReferenceIds) override {}
  // Besides the null hatch, ok is not written, so its value after the call is the one the caller
  // gave it.
  OdSmartPtr<OdDbHatch> CreateHatchByEntities(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord, OdArray<OdDbObjectId> entityIds, const bool& temporary, QString patternName, double angle, double scale, bool* ok) override { return {}; }
  OdSmartPtr<OdDbHatch> CreateHatchByInternalPoints(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord, QList<OdGePoint3d> points, const bool& temporary, QString patternName, double angle, double scale, bool* ok) override { return {}; }
  OdSmartPtr<OdDbHatch> CreateHatchByBoundary(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord, OdArray<OdDbObjectId> boundaryIds, const bool& temporary, QString patternName, double angle, double scale, bool* ok) override { return {}; }
  // The answer is false even for a point inside the polygon.
  bool isOMAPIPointBelongPoly(const OdGePoint2d& point, const OdGePoint2d* polygon, OdUInt32 count, const OdGeTol& tolerance) override { return {}; }
  void ShowPremiumHelp(int helpId) const override {}
  void enableHatchWatcher() override {}
  void disableHatchWatcher() override {}
  bool filletEntities(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord, const OdArray<OdDbObjectId>& entityIds, const OdArray<OdGePoint3d>& pickPoints) override { return {}; }
  bool chamferEntities(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord, const OdArray<OdDbObjectId>& entityIds, const OdArray<OdGePoint3d>& pickPoints) override { return {}; }
  bool filletPolyline(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord, const OdDbObjectId& polylineId) override { return {}; }
  bool chamferPolyline(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord, const OdDbObjectId& polylineId) override { return {}; }
  OdSmartPtr<OdDbViewport> CreateViewportByEntity(OdDbDatabase* database, const OdDbObjectId& entityId) override { return {}; }
  // Both corners are references that could carry points back, but they keep the caller's values
  // here.
  OdSmartPtr<OdDbViewport> CreateRectangularViewport(CKrDocument* document, int standardViewport, bool flag, OdGePoint3d& firstCorner, OdGePoint3d& secondCorner) override { return {}; }
};
