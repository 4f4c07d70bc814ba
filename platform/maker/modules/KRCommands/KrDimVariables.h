// The drawing's dimension variables as the commands use them: the header's
// DIM variables (what DIMTXT, DIMASZ ... typed at the prompt change) over
// the current dimension style's record.
#pragma once

#include <kit/DbDatabase.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbDimension.h>

#include <QStringList>

// The values in effect for a new dimension: the current style's record,
// then the header's DIM variables over it.
void KrCurrentDimVars(OdDbDatabase* database, OdDbDimStyleTableRecord* into);

// Gives a new dimension the current style and, as overrides, the header's
// DIM variables that differ from it.
void KrApplyCurrentDimVars(OdDbDatabase* database, OdDbDimension* dimension);

// The header's DIM variables set from a style's record (a style made current).
void KrHeaderDimVarsFrom(const OdDbDimStyleTableRecord* record, OdDbDatabase* database);

// Whether the header's DIM variables differ from the current style's record.
bool KrHeaderDimVarsOverride(OdDbDatabase* database);

// "DIMASZ    2.5000" for each of the header's DIM variables, in name order.
QStringList KrDimVarStatus(OdDbDatabase* database);
