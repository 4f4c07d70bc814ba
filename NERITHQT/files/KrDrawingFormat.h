// What a drawing file holds, told by its first bytes rather than its name.
#pragma once

#include <QByteArray>
#include <QString>

// "dwg" for a file that begins with a DWG version mark ("AC10" and two
// digits), "dxf" for an ASCII DXF file (blanks and comment groups, then
// group 0 SECTION) or a binary one (the binary DXF sentinel), "dwf" for a
// file that begins with "(DWF", "flx" for one whose first letters and digits
// hold "PCAD"; empty for anything else.
QString KrDrawingFormatOf(const QByteArray& head);

// The format of the file as above; false, with suffix emptied, when the file
// cannot be read or names no format.
bool KrGuessDrawingFormat(const QString& path, QString& suffix);
