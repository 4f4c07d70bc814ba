// Kit types that the application interfaces name only by pointer, reference
// or smart pointer. Declared here so that the interfaces do not pull in the
// drawing kit's larger headers; a kit header that defines them later is
// compatible with these declarations.
#pragma once

#include <kit/OdArray.h>
#include <kit/OdCodePage.h>
#include <kit/OdResult.h>
#include <kit/OdString.h>
#include <kit/RxObject.h>
#include <kit/SmartPtr.h>

#if __has_include(<kit/ResBuf.h>)
#include <kit/ResBuf.h>
#else
class OdResBuf;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;
#endif

class OdDbDatabase;
typedef OdSmartPtr<OdDbDatabase> OdDbDatabasePtr;

class OdDbObjectId;
class OdDbObject;
class OdDbEntity;
class OdDbAuditInfo;
class OdDbPlotSettings;
class OdDbSelectionSet;
class OdGePoint2d;
class OdGePoint3d;
class OdGeVector3d;
class OdGeMatrix3d;
class OdDbDate;
class OdTimeStamp;
class OdCmColor;
class OdGiDrawable;
class OdGsView;
class OdEdCommand;
class OdEdCommandContext;
class OdEdInputTracker;
class OdRxSystemServices;
class OdRxModule;

typedef OdArray<OdDbObjectId> OdDbObjectIdArray;
