/*
 * Checks, writes and reads line-style definitions as plain text. append lets a definition through
 * only when it cannot break the two-line layout that list later depends on, which is why line ends
 * are refused in each part and commas in the name.
 */
#include "omLineStyleFile.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace
{
bool holdsLineEnd(const QString& text)
{
  return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}
}

bool omLineStyleFile::verifyPattern(const QString& pattern)
{
  if (holdsLineEnd(pattern))
    return false;
  const QStringList parts = pattern.split(QLatin1Char(','));
  if (parts.size() < 2 || parts.size() > 12)
    return false;
  for (const QString& part : parts) {
    bool number = false;
    part.toDouble(&number);
    if (part.isEmpty() || !number)
      return false;
  }
  return true;
}

bool omLineStyleFile::append(const QString& path, const QString& name, const QString& description,
                             const QString& pattern)
{
  if (name.isEmpty() || name.contains(QLatin1Char(',')) || holdsLineEnd(name) || holdsLineEnd(description) ||
      !verifyPattern(pattern))
    return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
    return false;
  QTextStream stream(&file);
  // The leading line end keeps the definition off an unfinished last line. "DASH", "Dash, long"
  // and "0.5,-0.25" give "*DASH,Dash, long" and "A,0.5,-0.25". Filling all three places in one arg
  // call leaves a "%2" inside a name untouched.
  stream << QStringLiteral("\r\n*%1,%2\r\nA,%3\r\n").arg(name, description, pattern);
  // The stream buffers its text, so a write error can only show in the checks below after this
  // flush.
  stream.flush();
  return stream.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

bool omLineStyleFile::list(const QString& path, QList<QString>* names, QList<QString>* descriptions)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QString text = QTextStream(&file).readAll();
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r')))
      line.chop(1);
    if (!line.startsWith(QLatin1Char('*')))
      continue;
    // The description is the rest of the line: it may hold commas.
    const int comma = line.indexOf(QLatin1Char(','));
    // Both lists grow by one entry per definition, so equal positions belong together. They are
    // not cleared first. "*DASH,Dash, long" gives "DASH" and "Dash, long"; without a comma the
    // description is empty.
    names->append(comma < 0 ? line.mid(1) : line.mid(1, comma - 1));
    descriptions->append(comma < 0 ? QString() : line.mid(comma + 1));
  }
  return true;
}
