// The sheet of paper that a layout is plotted on.
#pragma once

#include <kit/GePoint3d.h>
#include <kit/OdArray.h>

class OdDbPlotSettings;

// The corners of the paper (first list) and of its printable area (second
// list), lower left first, counter-clockwise, in the paper units of the
// settings with the printable area's lower-left corner at the origin. A
// quarter-turned plot swaps width and height. Both lists stay empty for
// settings without a paper size.
void GetPaperProperties(const OdDbPlotSettings* settings, OdArray<OdGePoint3d>& paper,
                        OdArray<OdGePoint3d>& printable);
