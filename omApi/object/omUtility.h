// Stateless helpers that the wrappers share.
#pragma once

#include <kit/DbBlockTableRecord.h>
#include <kit/DbObjectId.h>
#include <kit/OdCodePage.h>

#include <om/omEnums.h>

#include <utility>
#include <vector>

class OdDbDatabase;
class QString;
class omObject;

class omUtility
{
public:
  // Blocks (omUtilityBlocks.cpp). A temporary entity (held by its wrapper
  // outside any drawing) joins the block, open for write, and its wrapper
  // follows it by id; false with nothing done for any other object.
  static bool AddTemporaryEntity(omObject* object, const OdDbBlockTableRecordPtr& block);
  // The block definition of the name (the complete base name of a path),
  // else one made from the DWG or DXF file that the host finds under the
  // path or its file name; null when there is neither. Kit errors pass on.
  static OdDbObjectId getBlockDefinitionIdFromTableOrFile(const QString& name, OdDbDatabase* database);

  // Viewports (omUtility.cpp). Each copy of a viewport takes its source's
  // overrides of every layer (colour, line type, line weight, transparency,
  // print style); the pairs are (source, copy). Kit errors pass on.
  static void cloneLayerVPOverrides(OdDbDatabase* database,
                                    const std::vector<std::pair<OdDbObjectId, OdDbObjectId>>& viewports);

  // Whether the bit of that number, counted from 1, is set in the value; a
  // number below 1 or beyond the value's bits names no bit (false).
  static bool isBitSet(int value, int bitNumber);

  // Opening drawings. The kit code page of an encoding (the same numbering;
  // CP_UNDEFINED, the drawing's own, for a number the kit does not know).
  static OdCodePageId OpenCodePage(omEncoding_e encoding);
  // The option an open is told with: with encoding when a code page was
  // given, else read-only when the host's read-only flag (2) is set.
  static omDocumentOpenOption_e OpenFlags2omDocOpenOption(int flags, int codePage);
};
