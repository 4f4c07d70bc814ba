// Wrappers of the drawing-wide collections a document hands out: a group
// (type code 95, omGroup_o.h) and a sheet's block (4, omSheet_o.h), with the
// block definitions and external references of omBlockWrappers.h; the
// highlight set has its own header. The object level is theirs; their own operations
// answer 0 through their default bases until each class is built.
#pragma once

#include "omBlockWrappers.h"
#include "object/omDbObjectImpl.h"
#include "records/omGroup_o.h"
#include "omSheet_o.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbGroup.h>

#include <QList>
