// The text style and symbol table records the text commands and their
// dialogs read and write, and the system's font families.
#pragma once

#include <kit/DbDatabase.h>
#include <kit/DbTextStyleTable.h>

#include <QString>
#include <QStringList>

// The settings of a text style as STYLE asks for them (the oblique angle in degrees).
struct CKrTextStyleValues
{
  QString name;
  QString font;
  double height = 0.0;
  double widthFactor = 1.0;
  double oblique = 0.0;
};
// The values of the style of the name; a name the drawing lacks gets the
// defaults with the first of the system's fonts.
CKrTextStyleValues KrTextStyleValues(OdDbDatabase* database, const QString& name);
// Makes or changes the style of the values' name; its id.
OdDbObjectId KrStoreTextStyle(OdDbDatabase* database, const CKrTextStyleValues& values);
// A name a table can hold: not empty, at most 255 characters, none of <>/\":;?*|,=`.
bool KrIsValidRecordName(const QString& name);
// The system's family of a typed name (case ignored), or an empty text.
QString KrSystemFontFamily(const QString& typed);
QStringList KrSystemFontFamilies();

// The text style record of a name (case ignored), or null.
OdDbObjectId KrTextStyleNamed(OdDbDatabase* database, const QString& name);
QString KrTextStyleName(const OdDbObjectId& styleId);
// The style's fixed height (0: asked with each text).
double KrTextStyleHeight(const OdDbObjectId& styleId);
double KrTextStyleWidthFactor(const OdDbObjectId& styleId);
// The names of the records of a table, in table order.
QStringList KrRecordNames(const OdDbObjectId& tableId);
OdDbTextStyleTableRecordPtr KrOpenTextStyle(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead);
// The typeface of the style, else its font file name.
QString KrTextStyleFont(const OdDbTextStyleTableRecordPtr& style);
