// The two interfaces between the host and the add-in object model module: the
// module's API manager, which the host calls, and the host helper, which the
// module calls.
#pragma once

#include <kernel/KrFileData.h>
#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

class CKrDatabase;
class CKrDialog;
class CKrDocument;
class CKrSelectionSet;
class CKrTracker;
class OdDbBlockReference;
class OdDbBlockTableRecord;
class OdDbHatch;
class OdDbViewport;
class OdGeTol;
struct zpt_resbufW;

// Implemented by the add-in module and registered with SetKrOMAPIManager.
class CKrOMAPIManager
{
public:
  // Starts the add-in interface once the main window exists; false when the
  // interface library is unavailable.
  virtual bool InitOmApi() = 0;
  virtual bool UninitOmApi() = 0;
  virtual bool IsOmApiEnabled() = 0;
  // Whether the starting command is to run without an undo record.
  virtual bool fCKrEditorReactorImpl_commandWillStart_SkipUndoRecording(OdEdCommand* command,
                                                                          CKrDocument* document) = 0;
  virtual bool fCKrStartupSwitches_GetValue_SetActivexMode() = 0;
  // Loads an add-in library; true when it is loaded.
  virtual bool fCKrCommandOpenOm_processDllFile(const CKrString& path) = 0;

  virtual ~CKrOMAPIManager() = default;
};

// Implemented by the host and registered with SetOMAPIHelper.
class CKrOMAPIHelper
{
public:
  virtual ~CKrOMAPIHelper() = default;

  // Coordinate-system history of the drawing.
  virtual bool SaveCurrentUCS(OdSmartPtr<CKrDatabase> database) = 0;
  // orthographicView is the kit's orthographic-view value (0 none).
  virtual bool GetPreviousUCS(OdSmartPtr<CKrDatabase> database, OdGeMatrix3d& matrix, OdDbObjectId& ucsId,
                              int& orthographicView) = 0;

  // Shapes.
  virtual bool GetShapeDefinition(CKrString shapeName, OdSmartPtr<CKrDatabase> database, OdDbObjectId& textStyleId,
                                  OdInt16& shapeNumber) = 0;
  virtual bool IsShapeFile(const CKrString& path) = 0;
  virtual bool GetAvailableShapes(OdSmartPtr<CKrDatabase> database, QList<QString>* names) = 0;

  // The LISP function of the document being called.
  virtual void GetLISPFuncName(CKrDocument* document, QString& name) = 0;

  virtual void FixEmptyLayouts(OdArray<OdDbObjectId> layoutIds, CKrDatabase* database) = 0;
  // dwgVersion is the kit's drawing-version value.
  virtual void GetDefaultSaveAsData(CKrFileData::FileType& fileType, int& dwgVersion) = 0;

  // Colour picker dialog.
  virtual CKrDialog* CreateColorPicker(bool a, bool b) = 0;
  virtual void getColorPickerColor(CKrDialog* dialog, OdCmColor& color) = 0;
  virtual void setColorPickerColor(CKrDialog* dialog, OdCmColor color) = 0;

  virtual void SetVisibleOnStartup(QWidget* widget) = 0;

  // The helper may replace the selection set; returns a result code.
  virtual int DoPaperSpaceSelection(std::unique_ptr<CKrSelectionSet>& selectionSet, const CKrString& prompt,
                                    const zpt_resbufW* filter, const OdArray<OdGePoint3d>& points,
                                    std::vector<CKrTracker*>* trackers, int& option) = 0;
  virtual void UpdateLayoutTabs(CKrDocument* document) = 0;
  virtual void TransformSelectionSetObjectArray(CKrDatabase* database, const OdArray<OdDbObjectId>& ids,
                                                const OdGeMatrix3d& matrix) = 0;
  virtual int PrehandleAttributeDefinitions(OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                            OdSmartPtr<OdDbBlockReference> blockReference) = 0;
  virtual void SynchronizeBlockAttributes(const OdArray<OdDbObjectId>& blockReferenceIds) = 0;

  // Hatches; ok tells whether the hatch returned is usable.
  virtual OdSmartPtr<OdDbHatch> CreateHatchByEntities(CKrDocument* document,
                                                      OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                                      OdArray<OdDbObjectId> entityIds, const bool& temporary,
                                                      QString patternName, double angle, double scale,
                                                      bool* ok) = 0;
  virtual OdSmartPtr<OdDbHatch> CreateHatchByInternalPoints(CKrDocument* document,
                                                            OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                                            QList<OdGePoint3d> points, const bool& temporary,
                                                            QString patternName, double angle, double scale,
                                                            bool* ok) = 0;
  virtual OdSmartPtr<OdDbHatch> CreateHatchByBoundary(CKrDocument* document,
                                                      OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                                      OdArray<OdDbObjectId> boundaryIds, const bool& temporary,
                                                      QString patternName, double angle, double scale,
                                                      bool* ok) = 0;

  virtual bool isOMAPIPointBelongPoly(const OdGePoint2d& point, const OdGePoint2d* polygon, OdUInt32 count,
                                      const OdGeTol& tolerance) = 0;
  virtual void ShowPremiumHelp(int helpId) const = 0;
  virtual void enableHatchWatcher() = 0;
  virtual void disableHatchWatcher() = 0;

  // Fillet and chamfer of two entities at their pick points, or of a polyline.
  virtual bool filletEntities(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                              const OdArray<OdDbObjectId>& entityIds, const OdArray<OdGePoint3d>& pickPoints) = 0;
  virtual bool chamferEntities(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                               const OdArray<OdDbObjectId>& entityIds, const OdArray<OdGePoint3d>& pickPoints) = 0;
  virtual bool filletPolyline(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                              const OdDbObjectId& polylineId) = 0;
  virtual bool chamferPolyline(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                               const OdDbObjectId& polylineId) = 0;

  // Paper-space viewports; null when none was made.
  virtual OdSmartPtr<OdDbViewport> CreateViewportByEntity(OdDbDatabase* database, const OdDbObjectId& entityId) = 0;
  virtual OdSmartPtr<OdDbViewport> CreateRectangularViewport(CKrDocument* document, int standardViewport, bool flag,
                                                             OdGePoint3d& firstCorner, OdGePoint3d& secondCorner) = 0;
};
