// The extents of texts as they are drawn. The kit alone only estimates them
// (a character 0.7 of the height wide, one line); the layer that lays texts
// out registers its measure, which the extents of texts, attributes and
// multi-line texts then take, and with them those of the block references,
// dimensions and spaces that hold them.
#pragma once

#include <kit/GeExtents3d.h>
#include <kit/OdPlatform.h>

class OdDbEntity;

// The world box of what is drawn of a text, an attribute or a multi-line
// text; false where it cannot tell (the estimate is taken then). Called on
// any thread that asks for extents.
typedef bool (*OdDbTextMeasure)(const OdDbEntity* text, OdGeExtents3d& extents);

// Registers the measure; null goes back to the estimate.
KIT_EXPORT void odDbSetTextMeasure(OdDbTextMeasure measure);
KIT_EXPORT OdDbTextMeasure odDbTextMeasure();
