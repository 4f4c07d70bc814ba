// The managers a document hands out, one of each, made on first request as
// children of the document. Their own operations answer 0 through their
// default bases until each manager class is built.
#pragma once

// Layers, line styles, shapes, rich line styles and text styles: their own classes.
#include "records/omLayer_o.h"
#include "records/omLineStyle_o.h"
#include "records/omRichLineStyle_o.h"
#include "records/omTextStyle_o.h"

#include "omCoordinateSystems.h"
#include "omNamedViews.h"
#include "dimensions/omDimensionStyle_o.h"
#include "text/omTableStyle_o.h"

#include "omSelectionManager_o.h"

template <class U>
class omDocumentManager_o : public U
{
public:
  explicit omDocumentManager_o(omObject* document) { this->setOmParent(document); }
};

