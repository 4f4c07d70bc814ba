// Property values as the properties palette and the toolbar controls show
// and read them, in the drawing's units.
#pragma once

#include <kernel/KrPropertyDescription.h>

#include <QString>
#include <QStringList>

class OdDbDatabase;

// The shown text of a value; "*VARIES*" is the palette's own.
QString KrPropertyValueText(const CKrPropertyDescription& description, const CKrVariant& value, OdDbDatabase* database);
// Reads a typed text as a value of the property; false with the reason when it is none.
bool KrParsePropertyValue(const CKrPropertyDescription& description, const QString& text, OdDbDatabase* database,
                          CKrVariant& value, QString& reason);
// The texts a list editor offers (colours, layers, line types, line weights,
// text styles, choices, Yes/No); empty for a property typed as text.
QStringList KrPropertyChoices(const CKrPropertyDescription& description, OdDbDatabase* database);
// Colours: "ByLayer", "ByBlock", "Red" ... "White", "Color 8", "R,G,B".
QString KrColorText(const OdCmColor& color);
bool KrParseColorText(const QString& text, OdCmColor& color);
// The display name of an entity class ("Line", "Circle", ...).
QString KrClassDisplayName(const OdRxClass* entityClass);
