#include "omUtility.h"

#include <kit/DbDatabase.h>
#include <kit/DbLayerTable.h>

#include <climits>

bool omUtility::isBitSet(int value, int bitNumber)
{
  if (bitNumber < 1 || bitNumber > static_cast<int>(sizeof(int) * CHAR_BIT))
    return false;
  const unsigned int mask = 1u << (bitNumber - 1);
  return (static_cast<unsigned int>(value) & mask) == mask;
}

OdCodePageId omUtility::OpenCodePage(omEncoding_e encoding)
{
  const int number = static_cast<int>(encoding);
  return number > 0 && number < static_cast<int>(CP_CNT) ? static_cast<OdCodePageId>(number) : CP_UNDEFINED;
}

omDocumentOpenOption_e omUtility::OpenFlags2omDocOpenOption(int flags, int codePage)
{
  if (codePage != 0)
    return omDocumentOpenOptionWithEncoding;
  return (flags & 2) != 0 ? omDocumentOpenOptionReadOnly : omDocumentOpenOptionDefault;
}

namespace
{
// The source's overrides of one layer, set again for the copy.
void cloneOverrides(OdDbLayerTableRecord* layer, const OdDbObjectId& source, const OdDbObjectId& copy,
                    bool namedStyles)
{
  bool set = false;
  const OdCmColor colour = layer->color(source, &set);
  if (set)
    layer->setColor(colour, copy);
  const OdDbObjectId linetype = layer->linetypeObjectId(source, &set);
  if (set && !linetype.isNull())
    layer->setLinetype(linetype, copy);
  const OdDb::LineWeight weight = layer->lineWeight(source, &set);
  if (set)
    layer->setLineWeight(weight, copy);
  const OdCmTransparency transparency = layer->transparency(source, &set);
  if (set)
    layer->setTransparency(transparency, copy);
  if (!namedStyles)
    return;
  const OdString style = layer->plotStyleName(source, &set);
  if (set)
    layer->setPlotStyleName(style, copy);
}
} // namespace

void omUtility::cloneLayerVPOverrides(OdDbDatabase* database,
                                      const std::vector<std::pair<OdDbObjectId, OdDbObjectId>>& viewports)
{
  OdDbLayerTablePtr layers = database != nullptr ? OdDbLayerTable::cast(database->getLayerTableId().openObject())
                                                 : OdDbLayerTablePtr();
  if (layers.isNull() || viewports.empty())
    return;
  for (OdDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step())
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(it->getRecordId().openObject());
    if (layer.isNull() || layer->isHidden())
      continue;
    bool any = false;
    for (const auto& pair : viewports)
      any = any || (!pair.first.isNull() && !pair.second.isNull() && layer->hasOverrides(pair.first));
    if (!any)
      continue;
    layer->upgradeOpen();
    for (const auto& pair : viewports)
      if (!pair.first.isNull() && !pair.second.isNull() && layer->hasOverrides(pair.first))
        cloneOverrides(layer.get(), pair.first, pair.second, !database->getPSTYLEMODE());
  }
}
