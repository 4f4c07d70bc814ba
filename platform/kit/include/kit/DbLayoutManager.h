// Events of the layouts of a drawing. The kit hands the activation events to
// hosts through the database hook (CKrDbExtension::fire_layoutToBeActivated),
// whose host reactors derive from this class.
#pragma once

#include <kit/RxObject.h>

class KIT_EXPORT OdDbLayoutManagerReactor : public OdRxObject
{
};
typedef OdSmartPtr<OdDbLayoutManagerReactor> OdDbLayoutManagerReactorPtr;
