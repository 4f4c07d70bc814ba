#include "omAddinIds.h"

#include <QUuid>

QString omFixUuid(const QString& text)
{
  const QUuid uuid(text);
  if (uuid.isNull())
    return text;
  const QString braced = uuid.toString();
  return braced.mid(1, braced.size() - 2).toUpper();
}
