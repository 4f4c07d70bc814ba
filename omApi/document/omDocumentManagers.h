// The managers a document hands out, one of each, made on first request as
// children of the document. Their own operations answer 0 through their
// default bases until each manager class is built.
#pragma once

#include "omCustomCoordinateSystemManager_u.h"
#include "omDimensionStyleManager_u.h"
#include "omLayerManager_u.h"
#include "omLineStyleManager_u.h"
#include "omRichLineStyleManager_u.h"
#include "omShapeManager_u.h"
#include "omTableStyleManager_u.h"
#include "omTextStyleManager_u.h"
#include "omViewManager_u.h"

#include "omSelectionManager_o.h"

template <class U>
class omDocumentManager_o : public U
{
public:
  explicit omDocumentManager_o(omObject* document) { this->setOmParent(document); }
};

typedef omDocumentManager_o<omLayerManager_u> omLayerManager_o;
typedef omDocumentManager_o<omTextStyleManager_u> omTextStyleManager_o;
typedef omDocumentManager_o<omDimensionStyleManager_u> omDimensionStyleManager_o;
typedef omDocumentManager_o<omRichLineStyleManager_u> omRichLineStyleManager_o;
typedef omDocumentManager_o<omTableStyleManager_u> omTableStyleManager_o;
typedef omDocumentManager_o<omLineStyleManager_u> omLineStyleManager_o;
typedef omDocumentManager_o<omShapeManager_u> omShapeManager_o;
typedef omDocumentManager_o<omCustomCoordinateSystemManager_u> omCustomCoordinateSystemManager_o;
typedef omDocumentManager_o<omViewManager_u> omViewManager_o;
