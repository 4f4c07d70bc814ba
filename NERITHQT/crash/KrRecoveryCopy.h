// A copy of a drawing written as DXF beside nothing it could spoil: through a
// temporary file in the copy's folder, put on the disc and then renamed, and
// without touching the drawing (its name, its changed state, its reactors).
#pragma once

#include <QString>

class OdDbDatabase;

class CKrRecoveryCopy
{
public:
  // Writes the drawing to path as DXF. False with the reason when no
  // complete copy is there; a copy that was there before then stays.
  static bool Write(OdDbDatabase* database, const QString& path, QString* reason = nullptr);
  // The temporary file that Write goes through.
  static QString TemporaryName(const QString& path);
};
