// The drawing kit's headers that most of its users include.
#pragma once

#include <kit/CmColor.h>
#include <kit/DbDatabase.h>
#include <kit/DbEntityEnums.h>
#include <kit/DbFiler.h>
#include <kit/DbObject.h>
#include <kit/DbObjectId.h>
#include <kit/DxfCode.h>
#include <kit/Ge.h>
#include <kit/GeExtents3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePlane.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeScale3d.h>
#include <kit/GeTol.h>
#include <kit/GeVector2d.h>
#include <kit/GeVector3d.h>
#include <kit/OdArray.h>
#include <kit/OdError.h>
#include <kit/OdStreamBuf.h>
#include <kit/OdString.h>
#include <kit/ResBuf.h>
#include <kit/RxDictionary.h>
#include <kit/RxObject.h>
#include <kit/SmartPtr.h>
