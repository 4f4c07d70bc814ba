// Line-style definition files: appending a definition and listing the
// definitions of a file. A definition is a line "*name,description"
// followed by a line "A,pattern".
#pragma once

#include <QList>
#include <QString>

namespace omLineStyleFile
{
// 2 to 12 numbers separated by commas, none empty and none holding a line end.
bool verifyPattern(const QString& pattern);
// Appends the definition (CR LF line ends); false for an empty name, a name
// holding a comma or a line end, a description holding a line end, a bad
// pattern or a file that cannot be opened.
bool append(const QString& path, const QString& name, const QString& description, const QString& pattern);
// The names and descriptions (the rest of the line after the first comma) of
// the file's definitions, in file order; the
// CR of CR LF line ends is not part of them. False when the file cannot be read.
bool list(const QString& path, QList<QString>* names, QList<QString>* descriptions);
}
