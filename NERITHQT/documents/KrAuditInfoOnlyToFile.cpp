/*
 * Sends the messages of an audit to a device as lines of UTF-8 text. Both print overrides first
 * let OdAuditInfo handle the message, then pass the text to outputString, the one place that
 * writes.
 */
#include "KrAuditInfoOnlyToFile.h"

#include <QFileDevice>
#include <QIODevice>

void CKrAuditInfoOnlyToFile::outputString(const OdString& line)
{
  if (!m_file)
    return;
  m_file->write(line.toUtf8().c_str());
  m_file->write("\n");
  // Each line is in the file at once: a recovery that fails later keeps it.
  if (auto* file = qobject_cast<QFileDevice*>(m_file))
    file->flush();
}

void CKrAuditInfoOnlyToFile::printError(const OdString& name, const OdString& value, const OdString& validation,
                                        const OdString& defaultValue)
{
  OdAuditInfo::printError(name, value, validation, defaultValue);
  // Name A, value B, validation C and default D give "A: B (C): D"; an empty validation or default
  // drops out with its punctuation.
  OdString line = name + L": " + value;
  if (!validation.isEmpty())
    line += OdString(L" (") + validation + L")";
  if (!defaultValue.isEmpty())
    line += OdString(L": ") + defaultValue;
  outputString(line);
}

void CKrAuditInfoOnlyToFile::printInfo(const OdString& info)
{
  OdAuditInfo::printInfo(info);
  outputString(info);
}
