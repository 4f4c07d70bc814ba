// The system variables the hatch code reads and writes, by name, with a
// fallback when a variable is missing or holds another kind of value.
#pragma once

#include <kit/GePoint2d.h>
#include <kit/OdString.h>

class OdDbDatabase;

double KrHatchVarReal(OdDbDatabase* database, const wchar_t* name, double fallback);
int KrHatchVarInt(OdDbDatabase* database, const wchar_t* name, int fallback);
OdString KrHatchVarString(OdDbDatabase* database, const wchar_t* name, const OdString& fallback);
OdGePoint2d KrHatchVarPoint(OdDbDatabase* database, const wchar_t* name, const OdGePoint2d& fallback);
// False when the variable is missing, read-only or refuses the value.
bool KrHatchSetReal(OdDbDatabase* database, const wchar_t* name, double value);
bool KrHatchSetString(OdDbDatabase* database, const wchar_t* name, const OdString& value);

class OdGeMatrix3d;
// The working plane's coordinate system (plane to world): the drawing's
// current user coordinate system, the world's when it has none.
OdGeMatrix3d KrHatchWorkingPlane(OdDbDatabase* database);
