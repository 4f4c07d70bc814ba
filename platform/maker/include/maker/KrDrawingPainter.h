// Paints the entities of a block (model space for a drawing canvas) with
// QPainter, in the drawing's line types and, when the drawing shows them,
// line weights; and finds their extents. Paints a sheet too: its paper, its
// own entities and the model through each of its viewports; the screen, the
// print preview, the plot and the previews of sheets all use it.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/GeExtents2d.h>
#include <kit/GeExtents3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/OdArray.h>

#include <QColor>
#include <QRectF>
#include <QStringList>

class OdDbDatabase;
class OdDbPlotSettings;
class OdGiDrawable;
class QPainter;

class CKrDrawingPainter
{
public:
  // The extents of the visible entities of the model space; invalid when
  // nothing shows.
  static OdGeExtents3d ModelSpaceExtents(OdDbDatabase* database);
  // Paints the visible entities of the model space; worldToDevice maps world
  // points to the painter's pixels. A plot (and its preview) leaves out the
  // layers that do not plot and Defpoints, and the frames of viewports on them.
  static void PaintModelSpace(QPainter& painter, OdDbDatabase* database, const OdGeMatrix3d& worldToDevice,
                              const QColor& background, bool plot = false);
  // The paper of a sheet in its paper-space coordinates (the sheet's drawing
  // units): the plot settings' paper size, turned by their plot rotation and
  // taken through their plot scale, placed so that the origin is the corner
  // of the printable area (the margins) moved by the plot origin. Invalid
  // extents when the settings have no paper size.
  static OdGeExtents2d LayoutPaperExtents(const OdDbPlotSettings* settings);
  // Paper-space points to the painter's pixels so that the paper fills
  // target (kept in shape, centred); y runs downwards on the device.
  static OdGeMatrix3d PaperToDevice(const OdGeExtents2d& paper, const QRectF& target);
  // Paints the sheet of the layout: the paper filled with paperColour, the
  // entities of the layout's block and, inside each viewport that is on,
  // the model as the viewport shows it (its view, its scale, its frozen
  // layers), clipped to the viewport. Line weights follow the paper (one
  // hundredth of a millimetre of paper each), so any resolution gives the
  // same picture. Nothing when the id is no layout of the drawing.
  static void PaintLayout(QPainter& painter, OdDbDatabase* database, const OdDbObjectId& layoutId,
                          const OdGeMatrix3d& paperToDevice, const QColor& paperColour, bool plot = false);
  // The same with the paper fitted into target.
  static void PaintLayout(QPainter& painter, OdDbDatabase* database, const OdDbObjectId& layoutId,
                          const QRectF& target, const QColor& paperColour, bool plot = false);
  // Drawables of one drawing for previews: entities, and block records
  // standing for all their entities; null entries are skipped.
  // Their extents, invalid when nothing shows, and their picture.
  static OdGeExtents3d DrawablesExtents(const OdArray<OdGiDrawable*>& drawables);
  static void PaintDrawables(QPainter& painter, OdDbDatabase* database, const OdArray<OdGiDrawable*>& drawables,
                             const OdGeMatrix3d& worldToDevice, const QColor& background);
  // The plain lines of multi-line text contents: paragraph and column breaks
  // end lines, formatting codes go, escaped characters stay.
  static QStringList MTextLines(const QString& contents);
  // Lets go of what painting keeps between pictures (the fonts found for
  // text styles); it is found again when needed.
  static void ReleaseCaches();
};
