/*
 * Moves dimension variables between a style record, the header and a dimension. The kit's list
 * macros expand a small local macro once per variable, so all the functions cover the same header
 * list. The current style gives the base values and the header's win over them.
 */
#include "KrDimVariables.h"

#include "KrCommandInput.h"

#include <kit/DbHeaderVars.h>
#include <kit/OdError.h>

namespace
{
QString valueText(double value) { return KrFormatReal(value); }
QString valueText(OdInt16 value) { return QString::number(value); }
QString valueText(bool value) { return value ? QStringLiteral("On") : QStringLiteral("Off"); }

OdDbDimStyleTableRecordPtr currentStyle(OdDbDatabase* database, OdDb::OpenMode mode = OdDb::kForRead)
{
  return OdDbDimStyleTableRecord::cast(database->getDIMSTYLE().openObject(mode));
}
} // namespace

void KrCurrentDimVars(OdDbDatabase* database, OdDbDimStyleTableRecord* into)
{
  if (OdDbDimStyleTableRecordPtr style = currentStyle(database))
  {
#define KR_COPY_STYLE(Suffix, getter, Type, code, dflt, name) into->set##Suffix(style->getter());
    ODDB_DIMSTYLE_VARS(KR_COPY_STYLE)
#undef KR_COPY_STYLE
  }
// Must come after the style: a text height of 2.5 there and 3.5 in the header ends as 3.5. With no
// current style, only these are set.
#define KR_FROM_HEADER(NAME, getter, Setter) into->set##Setter(database->getter());
  ODDB_HEADER_DIM_VARS(KR_FROM_HEADER)
#undef KR_FROM_HEADER
}

void KrApplyCurrentDimVars(OdDbDatabase* database, OdDbDimension* dimension)
{
  dimension->setDatabaseDefaults(database);
  // Without a difference the dimension carries no overrides and simply uses its style.
  if (!KrHeaderDimVarsOverride(database))
    return;
  OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
  KrCurrentDimVars(database, values.get());
  dimension->setDimstyleData(values.get());
}

void KrHeaderDimVarsFrom(const OdDbDimStyleTableRecord* record, OdDbDatabase* database)
{
#define KR_TO_HEADER(NAME, getter, Setter) database->set##Setter(record->getter());
  ODDB_HEADER_DIM_VARS(KR_TO_HEADER)
#undef KR_TO_HEADER
}

bool KrHeaderDimVarsOverride(OdDbDatabase* database)
{
  OdDbDimStyleTableRecordPtr style = currentStyle(database);
  if (style.isNull())
    return false;
// Compared exactly, with no tolerance; the first difference returns from the function.
#define KR_DIFFERS(NAME, getter, Setter)    \
  if (style->getter() != database->getter()) \
    return true;
  ODDB_HEADER_DIM_VARS(KR_DIFFERS)
#undef KR_DIFFERS
  return false;
}

QStringList KrDimVarStatus(OdDbDatabase* database)
{
  QStringList lines;
#define KR_STATUS(NAME, getter, Setter) \
  lines << QStringLiteral(#NAME).leftJustified(10) + valueText(database->getter());
  ODDB_HEADER_DIM_VARS(KR_STATUS)
#undef KR_STATUS
  return lines;
}
