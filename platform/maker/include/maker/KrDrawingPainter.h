// Paints the entities of a block (model space for a drawing canvas) with
// QPainter, in the drawing's line types and, when the drawing shows them,
// line weights; and finds their extents.
#pragma once

#include <kit/GeExtents3d.h>
#include <kit/GeMatrix3d.h>

#include <QColor>
#include <QStringList>

class OdDbDatabase;
class QPainter;

class CKrDrawingPainter
{
public:
  // The extents of the visible entities of the model space; invalid when
  // nothing shows.
  static OdGeExtents3d ModelSpaceExtents(OdDbDatabase* database);
  // Paints the visible entities of the model space; worldToDevice maps world
  // points to the painter's pixels.
  static void PaintModelSpace(QPainter& painter, OdDbDatabase* database, const OdGeMatrix3d& worldToDevice,
                              const QColor& background);
  // The plain lines of multi-line text contents: paragraph and column breaks
  // end lines, formatting codes go, escaped characters stay.
  static QStringList MTextLines(const QString& contents);
  // Lets go of what painting keeps between pictures (the fonts found for
  // text styles); it is found again when needed.
  static void ReleaseCaches();
};
