/*
 * Keeps the list as UTF-8 text with three tab-separated fields per line: tag, copy path and
 * drawing path. Nothing is cached: Add and Remove read the file through Entries, change the vector
 * and write it back whole through Store. The path of the copy is the key, and escaped and
 * unescaped must stay exact opposites of each other.
 */
#include "crash/KrRecoveryList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace
{
const QLatin1String kRecoveryTag("recovery");
const QLatin1String kAutosaveTag("autosave");

// Tabs and line breaks in a path would break the line format.
QString escaped(QString text)
{
  // The backslash is doubled first; done last, it would also double the ones that stand for a tab
  // or a line break. A path a\new is stored as a\\new and so does not come back with a line break
  // in it.
  return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
      .replace(QLatin1Char('\t'), QLatin1String("\\t"))
      .replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

QString unescaped(const QString& text)
{
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i)
  {
    const QChar c = text.at(i);
    if (c != QLatin1Char('\\') || i + 1 == text.size())
    {
      out += c;
      continue;
    }
    // The second character is consumed here, so in \\n the pair gives one backslash and the n
    // stays a letter.
    const QChar next = text.at(++i);
    out += next == QLatin1Char('t') ? QChar('\t') : next == QLatin1Char('n') ? QChar('\n') : next;
  }
  return out;
}

bool parse(const QString& line, CKrRecoveryList::Entry& entry)
{
  const QStringList parts = line.split(QLatin1Char('\t'));
  // The drawing field may be empty, the copy field may not, since it is the key.
  if (parts.size() != 3 || parts.at(1).isEmpty())
    return false;
  if (parts.at(0) == kRecoveryTag)
    entry.kind = CKrRecoveryList::kRecovery;
  else if (parts.at(0) == kAutosaveTag)
    entry.kind = CKrRecoveryList::kAutosave;
  else
    return false;
  entry.copy = unescaped(parts.at(1));
  entry.drawing = unescaped(parts.at(2));
  return true;
}
}

QString CKrRecoveryList::DefaultFile()
{
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("recovery.lst"));
}

CKrRecoveryList::CKrRecoveryList(const QString& file) : m_file(file) {}

QVector<CKrRecoveryList::Entry> CKrRecoveryList::Entries() const
{
  QVector<Entry> entries;
  QFile file(m_file);
  if (m_file.isEmpty() || !file.open(QIODevice::ReadOnly))
    return entries;
  // A list is a few lines; anything far larger is not one of ours.
  const QByteArray bytes = file.read(1 << 20);
  for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
  {
    Entry entry;
    if (parse(line, entry))
      entries.push_back(entry);
  }
  return entries;
}

bool CKrRecoveryList::Add(const Entry& entry) const
{
  QVector<Entry> entries = Entries();
  for (int i = entries.size() - 1; i >= 0; --i)
    if (entries.at(i).copy == entry.copy)
      entries.remove(i);
  entries.push_back(entry);
  return Store(entries);
}

bool CKrRecoveryList::Remove(const QString& copy) const
{
  QVector<Entry> entries = Entries();
  const int before = entries.size();
  for (int i = entries.size() - 1; i >= 0; --i)
    if (entries.at(i).copy == copy)
      entries.remove(i);
  // Nothing to drop counts as success and leaves the file unwritten.
  return entries.size() == before || Store(entries);
}

bool CKrRecoveryList::Store(const QVector<Entry>& entries) const
{
  if (m_file.isEmpty())
    return false;
  // An empty list is kept as no file at all.
  if (entries.isEmpty())
    return !QFileInfo::exists(m_file) || QFile::remove(m_file);
  QDir().mkpath(QFileInfo(m_file).absolutePath());
  QString text;
  for (const Entry& entry : entries)
    text += (entry.kind == kAutosave ? kAutosaveTag : kRecoveryTag) + QLatin1Char('\t') + escaped(entry.copy) +
            QLatin1Char('\t') + escaped(entry.drawing) + QLatin1Char('\n');
  // QSaveFile replaces the old list only in commit, so a process that ends midway leaves the
  // former one. An earlier write error makes commit return false.
  QSaveFile file(m_file);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  file.write(text.toUtf8());
  return file.commit();
}
