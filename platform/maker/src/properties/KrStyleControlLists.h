// The style kinds of the property controls: their names, the current one and its change.
#pragma once

#include <maker/KrPropertyControls.h>

#include <QStringList>

class OdDbDatabase;

bool KrIsStyleControl(CKrPropertyControl::Kind kind);
// False without a drawing, and for print styles in a drawing of colour-dependent ones.
bool KrStyleControlUsable(CKrPropertyControl::Kind kind, OdDbDatabase* database);
QStringList KrStyleControlNames(CKrPropertyControl::Kind kind, OdDbDatabase* database);
QString KrStyleControlCurrent(CKrPropertyControl::Kind kind, OdDbDatabase* database);
// Makes the style current; false (reason set) when the drawing refuses it.
bool KrStyleControlSet(CKrPropertyControl::Kind kind, OdDbDatabase* database, const QString& name, QString& reason);
