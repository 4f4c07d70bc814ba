// Viewports on a sheet: one or more rectangular viewports in a rectangle,
// and a viewport clipped by a closed entity of the sheet. Each new viewport
// is on and looks at the whole model.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/DbViewport.h>
#include <kit/GeExtents2d.h>
#include <kit/GePoint3d.h>
#include <kit/OdArray.h>

#include <QString>

class CKrDocument;
class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbLayout;

class CKrViewportCreator
{
public:
  // interactive is for the display, which the creator does not draw itself.
  explicit CKrViewportCreator(bool interactive);

  // The rectangle between the corners on the current sheet of the
  // document's drawing divided into standardViewport viewports: 1 the whole
  // rectangle, 2 two halves and 3 three equal parts (side by side, or one
  // above the other with flag set), 4 four quarters. The first viewport, or
  // null (with the reason in message) when the drawing shows the model, the
  // choice is not 1 to 4 or the rectangle has no area.
  OdDbViewportPtr CreateRectangularViewport(CKrDocument* document, int standardViewport, bool flag,
                                            OdGePoint3d& firstCorner, OdGePoint3d& secondCorner);
  // The same on the current sheet of the drawing.
  OdDbViewportPtr CreateRectangularViewportIn(OdDbDatabase* database, int standardViewport, bool flag,
                                              const OdGePoint3d& firstCorner, const OdGePoint3d& secondCorner);
  // A viewport over the extents of a closed entity of a sheet (circle,
  // ellipse, closed polyline or spline, region) and clipped by it; null
  // when the entity is no such entity or lies in the model.
  OdDbViewportPtr CreateViewportByEntity(OdDbDatabase* database, const OdDbObjectId& entityId);

  // Fits the viewport's view round the model: the extents of what the model
  // shows, else the drawing's stored extents; nothing without either.
  static void LookAtModel(OdDbViewport* viewport, OdDbDatabase* database);
  // The printable area of the sheet's paper in its paper-space units (the
  // paper less the device's margins), else its limits; invalid without either.
  static OdGeExtents2d PrintableArea(const OdDbLayout* layout);
  // Gives a sheet's block that has no viewport its own viewport (number 1,
  // over the paper), which shows the sheet itself; its id, null when the
  // block had one already or has no paper. The sheet is the block's layout
  // unless one is given.
  static OdDbObjectId AddSheetViewport(OdDbDatabase* database, OdDbBlockTableRecord* block,
                                       const OdDbLayout* sheet = nullptr);
  // The number the next viewport of the block is filed with: one more than
  // the highest, at least 2.
  static OdInt16 NextNumber(const OdDbBlockTableRecord* block);
  // The sheet's block the rectangles go to: the current layout's, or null while the model is current.
  static OdDbObjectId currentSheetBlock(OdDbDatabase* database);
  // Every viewport the last call made, in order.
  const OdDbObjectIdArray& createdIds() const { return m_created; }
  QString message() const { return m_message; }

private:
  OdDbViewportPtr fail(const QString& message);

  bool m_interactive = false;
  OdDbObjectIdArray m_created;
  QString m_message;
};
