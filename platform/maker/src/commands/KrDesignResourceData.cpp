/*
 * Recognises mime data that carries design resources by its private format; null data counts as
 * none.
 */
#include <maker/KrCommandsBase.h>

#include <QMimeData>

const char* const kKrDesignResourcesMimeType = "application/x-kr-design-resources";

bool HasDesignResourceData(const QMimeData* data)
{
  return data && data->hasFormat(QString::fromLatin1(kKrDesignResourcesMimeType));
}
