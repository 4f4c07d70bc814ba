// A layer in one viewport of a sheet: frozen there or not, and its
// colour, line style, line weight, transparency and print style of its own
// there. The layer is given by its record's id in the document's drawing;
// the layer wrapper's viewport operations call these.
#pragma once

#include <om/omEnums.h>

#include <kit/DbObjectId.h>

#include <QString>

class omColor;
class omWrapperHome;
class omViewport;

namespace omLayerInViewport
{
int GetFrozen(omWrapperHome* document, const OdDbObjectId& layerId, omViewport* viewport, bool* out);
int SetFrozen(omWrapperHome* document, const OdDbObjectId& layerId, bool frozen, omViewport* viewport);
int GetColor(omWrapperHome* document, const OdDbObjectId& layerId, omViewport* viewport, bool* isOverride,
             omColor** out);
int SetColor(omWrapperHome* document, const OdDbObjectId& layerId, omColor* colour, omViewport* viewport);
int GetLineStyle(omWrapperHome* document, const OdDbObjectId& layerId, omViewport* viewport, bool* isOverride,
                 QString* out);
int SetLineStyle(omWrapperHome* document, const OdDbObjectId& layerId, const QString& name, omViewport* viewport);
int GetLineWeight(omWrapperHome* document, const OdDbObjectId& layerId, omViewport* viewport, bool* isOverride,
                  omLineWeight_e* out);
int SetLineWeight(omWrapperHome* document, const OdDbObjectId& layerId, omLineWeight_e weight, omViewport* viewport);
int GetTransparency(omWrapperHome* document, const OdDbObjectId& layerId, omViewport* viewport, bool* isOverride,
                    long* out);
int SetTransparency(omWrapperHome* document, const OdDbObjectId& layerId, long percentage, omViewport* viewport);
int GetPrintStyle(omWrapperHome* document, const OdDbObjectId& layerId, omViewport* viewport, bool* isOverride,
                  QString* out);
int SetPrintStyle(omWrapperHome* document, const OdDbObjectId& layerId, const QString& name, omViewport* viewport);
// The kinds of OdDbLayerTableRecord::ViewportOverride: in one viewport, or
// in every viewport of the sheets (a null viewport).
int RemoveOverride(omWrapperHome* document, const OdDbObjectId& layerId, int kinds, omViewport* viewport);
int RemoveOverrides(omWrapperHome* document, const OdDbObjectId& layerId, int kinds);
} // namespace omLayerInViewport
