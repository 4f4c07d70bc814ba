// The paper space of a sheet on the screen: the desk around the paper, the
// paper's shadow, the paper with the sheet's own entities and the model
// through each viewport (as printed), and the grid when it is on.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/GeExtents3d.h>
#include <kit/GeMatrix3d.h>

#include <QColor>
#include <QRect>

class OdDbDatabase;
class QImage;

namespace KrSheetPainting
{
// The desk the paper lies on.
extern const QColor kDesk;

// The paper of the sheet in its paper-space units: the plot settings' paper,
// else the sheet's limits; invalid when it has neither.
OdGeExtents3d paperExtents(OdDbDatabase* database, const OdDbObjectId& sheetId);

// Paints area of the frame with the sheet as toDevice (paper space to device
// pixels) shows it.
void paintSheet(QImage& frame, const QRect& area, OdDbDatabase* database, const OdDbObjectId& sheetId,
                const OdGeMatrix3d& toDevice, bool antialiased);
} // namespace KrSheetPainting
