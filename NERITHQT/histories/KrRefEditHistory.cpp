/*
 * Keeps a stack of reference-edit settings and listens to the drawing as a reactor. Object events
 * pass through Following(), which yields the newest settings only while the reference-edit name is
 * set. Both name setters lock or unlock the newest settings, so the settings have to be pushed
 * before the name is set.
 */
#include "KrRefEditHistory.h"

#include <kernel/KrDatabase.h>

CKrRefEditHistory::CKrRefEditHistory(CKrDatabase* database) : m_pDatabase(database)
{
  if (m_pDatabase)
    m_pDatabase->addReactor(this);
}

CKrRefEditHistory::~CKrRefEditHistory()
{
  // Leaves the database without a pointer to a destroyed history; the database must still exist at
  // this point.
  if (m_pDatabase)
    m_pDatabase->removeReactor(this);
}

// The pointer leads into the deque: it survives a later Push but not the Pop of its element.
CKrRefEditSettings* CKrRefEditHistory::Top() { return m_stack.empty() ? nullptr : &m_stack.back(); }

void CKrRefEditHistory::Pop()
{
  if (!m_stack.empty())
    m_stack.pop_back();
}

void CKrRefEditHistory::Push(CKrHistoryItem& item)
{
  if (const CKrRefEditSettings* settings = dynamic_cast<const CKrRefEditSettings*>(&item))
    m_stack.push_back(*settings);
}

CKrRefEditSettings* CKrRefEditHistory::Following()
{
  // The block-edit name alone does not follow the drawing.
  return m_refEditName.isEmpty() ? nullptr : Top();
}

void CKrRefEditHistory::objectAppended(const OdDbDatabase*, const OdDbObject* object)
{
  if (CKrRefEditSettings* settings = Following())
    settings->AppendObject(object, true);
}

void CKrRefEditHistory::objectReAppended(const OdDbDatabase*, const OdDbObject* object)
{
  if (CKrRefEditSettings* settings = Following())
    settings->AppendObject(object, true);
}

void CKrRefEditHistory::objectModified(const OdDbDatabase*, const OdDbObject* object)
{
  if (CKrRefEditSettings* settings = Following())
    settings->ObjectModified(object);
}

void CKrRefEditHistory::objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased)
{
  if (CKrRefEditSettings* settings = Following())
    settings->ObjectErased(object, erased);
}

void CKrRefEditHistory::objectUnAppended(const OdDbDatabase*, const OdDbObject* object)
{
  if (CKrRefEditSettings* settings = Following())
    settings->ObjectUnAppended(object);
}

void CKrRefEditHistory::LockNewest(bool lock)
{
  if (CKrRefEditSettings* settings = Top())
    settings->LockXRef(lock);
}

void CKrRefEditHistory::SetREFEDITNAME(OdString name)
{
  m_refEditName = name;
  // On an empty stack the name is stored but nothing is locked, and a later Push does not make up
  // for it.
  LockNewest(!m_refEditName.isEmpty());
}

void CKrRefEditHistory::SetBEDITNAME(OdString name)
{
  m_blockEditName = name;
  LockNewest(!m_blockEditName.isEmpty());
}
