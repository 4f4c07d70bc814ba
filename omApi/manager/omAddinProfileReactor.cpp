/*
 * Passes the profile manager's two reset callbacks on to the add-in list, which remembers between
 * them what was loaded. The places file is removed before the restore, so returning add-ins do not
 * find the old one.
 */
#include "omAddinProfileReactor.h"

#include <QFile>

#include "omAddinMgr.h"

omAddinProfileReactor::omAddinProfileReactor(std::function<omAddinMgr*()> list,
                                             std::function<QString()> positionsFile)
    : m_list(std::move(list)), m_positionsFile(std::move(positionsFile))
{
}

void omAddinProfileReactor::currentProfileWillBeReset(const CKrString&)
{
  if (omAddinMgr* list = m_list())
    list->SaveLoadedAddins();
}

void omAddinProfileReactor::currentProfileReset(const CKrString&)
{
  // A missing file is no error.
  const QString path = m_positionsFile();
  if (!path.isEmpty())
    QFile::remove(path);
  if (omAddinMgr* list = m_list())
    list->RestoreLoadedAddins();
}
