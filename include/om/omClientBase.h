// What every client handle needs: the value types of libomLibrary, the object
// base, the enumerations and the names of the client classes. Qt-free.
#pragma once

#include <om/omArrays.h>
#include <om/omEnums.h>
#include <om/omExport.h>
#include <om/omForward.h>
#include <om/omObject.h>
#include <om/omString.h>
