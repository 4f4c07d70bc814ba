// A copy of a drawing written as DXF beside nothing it could spoil: through a
// new file of its own in the copy's folder (made exclusively under a unique
// name), put on the disc and then renamed, and without touching the drawing
// (its name, its changed state, its reactors). The copy is no more readable
// than the drawing's file.
#pragma once

#include <QString>

class OdDbDatabase;

class CKrRecoveryCopy
{
public:
  // Writes the drawing to path as DXF, with the mode and group of the
  // drawing's file when it has one. False with the
  // reason when no complete copy is there; a copy that was there before then stays.
  static bool Write(OdDbDatabase* database, const QString& path, QString* reason = nullptr,
                    const QString& drawing = QString());
};
