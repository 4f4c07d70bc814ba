// Draws the current layout of a drawing off screen: the view of the active
// viewport fitted to the picture, each entity as the curves it consists of
// (block references through the placed contents of their blocks).
#pragma once

#include <kit/DbObjectId.h>

class OdDbDatabase;
class QImage;

class CKrThumbnailPainter
{
public:
  // The active viewport of the drawing: the model view while TILEMODE is 1,
  // else the overall viewport of the current sheet. Null when there is none.
  static OdDbObjectId ActiveViewportId(OdDbDatabase* pDb);
  // Draws the active layout into the picture (whose size is the output size).
  static void Draw(OdDbDatabase* pDb, QImage& picture);
};
