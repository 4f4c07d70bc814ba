/*
 * Matches a font face against a file given by path or bare name, and holds one process-wide
 * database pointer that is null until set and never deleted here.
 */
#include <kernel/KrTTFDatabase.h>

#include <QtCore/QFileInfo>
#include <QtCore/QString>

namespace
{
CKrTTFDatabase* g_pTTFDatabase = nullptr;

QString q(const OdString& s) { return QString::fromWCharArray(s.c_str(), int(s.getLength())); }
}

bool CKrTTFStyle::isFromFile(const OdString& file) const
{
  const QString wanted = q(file);
  if (wanted.isEmpty())
    return false;
  if (QString::compare(wanted, q(m_fullPath), Qt::CaseInsensitive) == 0)
    return true;
  // Directories no longer count here: only the last path part is compared, taken from the full
  // path when no file name is stored.
  const QString name = q(m_fileName).isEmpty() ? QFileInfo(q(m_fullPath)).fileName() : q(m_fileName);
  return QString::compare(QFileInfo(wanted).fileName(), name, Qt::CaseInsensitive) == 0;
}

CKrTTFDatabase* CKrTTFDatabase::instance() { return g_pTTFDatabase; }
void CKrTTFDatabase::setInstance(CKrTTFDatabase* database) { g_pTTFDatabase = database; }
