// Layout thumbnails: the picture of a layout's view put on the layout's
// background colour.
#pragma once

#include <kit/DbObjectId.h>

#include <QImage>

class CKrDocument;

// A 32-bit RGB copy of image, of its size, filled with the layout's
// background colour and with image drawn over it at (0, 0); null for a null
// image. The colour: the model's background of the display preferences for
// the model layout; for a sheet, the display device's background while
// drawings are top-level windows; else the background of the main frame's
// drawing-window area; failing those, the device's background (black without
// a device).
QImage ProcessImage(CKrDocument* document, QImage& image, OdDbObjectId layoutId);

// Whether the id opens as the layout of its drawing's model space.
bool IsModelSpaceLayout(OdDbObjectId layoutId);
