// A layer in one viewport of a sheet: frozen there or not, and its
// colour, line style, line weight, transparency and print style of its own
// there. The layer is given by its record's id in the document's drawing;
// the layer wrapper's viewport operations call these.
#pragma once

#include <om/omEnums.h>

#include <kit/DbObjectId.h>

#include <QString>

class omColor;
class omDocument_o;
class omViewport;

namespace omLayerInViewport
{
int GetFrozen(omDocument_o* document, const OdDbObjectId& layerId, omViewport* viewport, bool* out);
int SetFrozen(omDocument_o* document, const OdDbObjectId& layerId, bool frozen, omViewport* viewport);
int GetColor(omDocument_o* document, const OdDbObjectId& layerId, omViewport* viewport, bool* isOverride,
             omColor** out);
int SetColor(omDocument_o* document, const OdDbObjectId& layerId, omColor* colour, omViewport* viewport);
int GetLineStyle(omDocument_o* document, const OdDbObjectId& layerId, omViewport* viewport, bool* isOverride,
                 QString* out);
int SetLineStyle(omDocument_o* document, const OdDbObjectId& layerId, const QString& name, omViewport* viewport);
int GetLineWeight(omDocument_o* document, const OdDbObjectId& layerId, omViewport* viewport, bool* isOverride,
                  omLineWeight_e* out);
int SetLineWeight(omDocument_o* document, const OdDbObjectId& layerId, omLineWeight_e weight, omViewport* viewport);
int GetTransparency(omDocument_o* document, const OdDbObjectId& layerId, omViewport* viewport, bool* isOverride,
                    long* out);
int SetTransparency(omDocument_o* document, const OdDbObjectId& layerId, long percentage, omViewport* viewport);
int GetPrintStyle(omDocument_o* document, const OdDbObjectId& layerId, omViewport* viewport, bool* isOverride,
                  QString* out);
int SetPrintStyle(omDocument_o* document, const OdDbObjectId& layerId, const QString& name, omViewport* viewport);
// The kinds of OdDbLayerTableRecord::ViewportOverride: in one viewport, or
// in every viewport of the sheets (a null viewport).
int RemoveOverride(omDocument_o* document, const OdDbObjectId& layerId, int kinds, omViewport* viewport);
int RemoveOverrides(omDocument_o* document, const OdDbObjectId& layerId, int kinds);
} // namespace omLayerInViewport
