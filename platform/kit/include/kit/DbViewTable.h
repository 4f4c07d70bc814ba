// Views: what views and viewports share (OdDbAbstractViewTableRecord), and
// the table "VIEW" of named views.
#pragma once

#include <kit/DbSymbolTable.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>

class KIT_EXPORT OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord
{
  ODDB_DECLARE_MEMBERS(OdDbAbstractViewTableRecord);

public:
  // The centre of the view in display coordinates.
  OdGePoint2d centerPoint() const;
  void setCenterPoint(const OdGePoint2d& point);
  double height() const;
  void setHeight(double height);
  double width() const;
  void setWidth(double width);
  OdGePoint3d target() const;
  void setTarget(const OdGePoint3d& target);
  // From the target towards the camera.
  OdGeVector3d viewDirection() const;
  void setViewDirection(const OdGeVector3d& direction);
  double viewTwist() const;
  void setViewTwist(double angle);
  double lensLength() const;
  void setLensLength(double length);
  double frontClipDistance() const;
  void setFrontClipDistance(double distance);
  double backClipDistance() const;
  void setBackClipDistance(double distance);
  // View mode bits: 1 perspective, 2 front clip, 4 back clip, 16 front clip not at the eye.
  OdInt16 viewMode() const;
  void setViewMode(OdInt16 mode);
  bool perspectiveEnabled() const { return (viewMode() & 1) != 0; }
  OdUInt8 renderMode() const;
  void setRenderMode(OdUInt8 mode);
  // The coordinate system saved with the view.
  void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  double elevation() const;
  void setElevation(double elevation);

protected:
  OdDbAbstractViewTableRecord() = default;
  void writeViewFields(OdDbDxfFiler* pFiler, bool viewportForm) const;
  // Reads one group of the shared fields; false when it is not one of them.
  bool readViewField(OdDbDxfFiler* pFiler, int code, bool viewportForm);

  OdGePoint2d m_center;
  double m_height = 1.0;
  double m_width = 1.0;
  OdGePoint3d m_target;
  OdGeVector3d m_direction = OdGeVector3d(0.0, 0.0, 1.0);
  double m_twist = 0.0;
  double m_lens = 50.0;
  double m_front = 0.0;
  double m_back = 0.0;
  OdInt16 m_viewMode = 0;
  OdUInt8 m_renderMode = 0;
  OdGePoint3d m_ucsOrigin;
  OdGeVector3d m_ucsX = OdGeVector3d(1.0, 0.0, 0.0);
  OdGeVector3d m_ucsY = OdGeVector3d(0.0, 1.0, 0.0);
  double m_elevation = 0.0;
  bool m_ucsAssociated = false; // views only (group 72)
};
typedef OdSmartPtr<OdDbAbstractViewTableRecord> OdDbAbstractViewTableRecordPtr;

class KIT_EXPORT OdDbViewTableRecord : public OdDbAbstractViewTableRecord
{
  ODDB_DECLARE_MEMBERS(OdDbViewTableRecord);

public:
  // A view of paper space.
  bool isPaperspaceView() const;
  void setIsPaperspaceView(bool paperspace);
  OdString getCategoryName() const;
  void setCategoryName(const OdString& category);
  // The layout the view was saved on (kept in memory only).
  OdDbObjectId getLayout() const;
  void setLayout(const OdDbObjectId& layoutId);
  // The background object (solid, gradient or image) of a model view.
  OdDbObjectId background() const;
  void setBackground(const OdDbObjectId& backgroundId);

  // The coordinate system tied to the view: a named record, one of the six
  // orthographic systems (1 top ... 6 right), or the origin and axes of the
  // base class's setUcs (which ties them too).
  bool isUcsAssociatedToView() const;
  OdDbObjectId ucsName() const;
  bool isUcsOrthographic(OdInt16* orthographicView = nullptr) const;
  void setUcs(const OdDbObjectId& ucsId);
  // A value outside 1 to 6 raises eInvalidInput.
  void setUcs(OdInt16 orthographicView);
  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  void disassociateUcsFromView();

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbViewTableRecord() = default;

private:
  bool m_paperspace = false;
  OdString m_category;
  OdDbObjectId m_layout, m_background, m_ucsName;
  OdInt16 m_orthoView = 0;
};
typedef OdSmartPtr<OdDbViewTableRecord> OdDbViewTableRecordPtr;

ODDB_DECLARE_SYMBOL_TABLE(OdDbViewTable, OdDbViewTableRecord);
