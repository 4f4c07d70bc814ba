// Helpers of the dimension variables: arrowheads by name and the old DIMFIT.
//
// Built-in arrowheads are blocks named "_" and the arrow's name ("_Dot",
// "_Open30"), drawn one unit long with the tip at the origin, pointing
// along +X; "ClosedFilled" is the default arrowhead, the null id.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/OdString.h>

class OdDbDatabase;

class KIT_EXPORT OdDmUtil
{
public:
  // The arrow's name of a block: a built-in one without its "_", another
  // block by its name; "" for the null id or an id that is no block.
  static OdString arrowName(const OdDbObjectId& blockId);
  static OdString arrowName(const OdString& blockName);
  // The block of an arrowhead name (any letter case): the null id for ""
  // and "ClosedFilled"; a built-in arrowhead's block, made in the drawing
  // when it has none yet; else the drawing's block of that name, or the
  // null id when there is none. Raises eNoDatabase without a drawing.
  static OdDbObjectId getArrowId(const OdString& arrowName, OdDbDatabase* pDb);
  // Whether the name is one of the built-in arrowheads.
  static bool isBuiltInArrow(const OdString& arrowName);
  // The value of the old DIMFIT for DIMATFIT and DIMTMOVE.
  static OdInt16 dimfit(OdInt16 dimatfit, OdInt16 dimtmove);
};
