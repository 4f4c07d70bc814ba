// Settings fields bound to system variables by name, read from and written to
// the active drawing (or the application, for the variables it holds). A
// variable the registry does not know gives a field without reader and
// writer, which a page leaves out.
#pragma once

#include "preferences/KrSettingsPage.h"

namespace KrVariableFields
{
// A flag, an integer (minimum to maximum) or a real; the key is the name.
CKrSettingField Value(const QString& name, const QString& label, CKrSettingField::Kind kind, double minimum = 0.0,
                      double maximum = 0.0);
// One bit of an integer variable, shown as a flag; `inverted` shows a clear bit as set.
CKrSettingField Bit(const QString& name, int mask, const QString& label, bool inverted = false);
// One coordinate (0 x, 1 y) of a point variable; the key is NAME.X or NAME.Y.
CKrSettingField Coordinate(const QString& name, int axis, const QString& label, double minimum, double maximum);
// The current value as an integer, a real or a point; 0 or the origin when unknown.
QVariant Read(const QString& name);
} // namespace KrVariableFields
