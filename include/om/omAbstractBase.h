// What every abstract class of the add-in interface needs: the Qt value types,
// the object base, the enumerations and the names of all the classes. Only the
// two add-in libraries include it; add-ins use the client headers.
#pragma once

#include <QList>
#include <QString>

#include <om/omEnums.h>
#include <om/omEvents.h>
#include <om/omExport.h>
#include <om/omForward.h>
#include <om/omObject.h>
