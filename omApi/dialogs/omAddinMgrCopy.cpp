// The add-in list's working copy for the add-in manager dialog, and taking
// its settings back.
#include "manager/omAddin.h"
#include "manager/omAddinMgr.h"

omAddinMgr::omAddinMgr(const omAddinMgr& other)
  : confirmNewAddin(other.confirmNewAddin), m_userFolder(other.m_userFolder), m_programFolder(other.m_programFolder)
{
  for (const omAddin* record : other.m_addins)
    m_addins.append(new omAddin(*record));
}

void omAddinMgr::copySettings(const omAddinMgr& copy)
{
  // Records are matched by position: the copy was made from this list.
  const QList<omAddin*> records = m_addins;
  for (int i = 0; i < records.size() && i < copy.m_addins.size(); ++i)
  {
    omAddin* record = records[i];
    const omAddin* wanted = copy.m_addins[i];
    if (wanted->changed)
    {
      record->startup = wanted->startup;
      record->changed = true;
    }
    if (wanted->loaded && !record->loaded)
      loadAddin(record);
    else if (!wanted->loaded && record->loaded)
      unloadAddin(record);
  }
}

void omAddinMgr::resetIsLoaded()
{
  for (omAddin* record : m_addins)
    record->loaded = false;
}
