/*
 * Implements the database objects, reactors and helpers that the database tests share.
 * DbTestObject files its fields through DXF, while its counter and the database label are kept out
 * of that filing and travel as hand-written partial undo records. Such a record starts with the
 * class descriptor, and applyPartialUndo plays it back through the same setter that wrote it.
 */
#include "DbTestObjects.h"

ODDB_DEFINE_MEMBERS(DbTestObject, OdDbObject, L"DbTestObject", L"TESTOBJECT", L"")
ODDB_DEFINE_MEMBERS(DbTestOther, OdDbObject, L"DbTestOther", L"TESTOTHER", L"")
ODDB_DEFINE_MEMBERS(DbTestWatcher, OdDbObject, L"DbTestWatcher", L"TESTWATCHER", L"")
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(DbLogReactor, OdDbObjectReactor)

void DbTestObject::setCounter(OdInt32 v)
{
  assertWriteEnabled(false, true);
  if (OdDbDwgFiler* pFiler = database() ? database()->undoFiler() : nullptr)
  {
    // The old value must be written before it is overwritten. Going from 5 to 8 records 5.
    pFiler->wrAddress(desc());
    pFiler->wrInt32(m_counter);
  }
  m_counter = v;
}

void DbTestObject::applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass)
{
  if (pClass != desc())
  {
    OdDbObject::applyPartialUndo(pFiler, pClass);
    return;
  }
  // Restoring through the setter records the value being replaced, when an undo filer is present,
  // so the undo can itself be reversed.
  setCounter(pFiler->rdInt32());
}

OdResult DbTestObject::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"DbTestObject"))
    return eBadDxfSequence;
  // The loop takes the groups in any order and skips unknown codes. It ends at the next subclass
  // marker or at extended data, where atEOF is already true.
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 40: m_value = pFiler->rdDouble(); break;
    case 70: m_count = pFiler->rdInt16(); break;
    case 1: m_name = pFiler->rdString(); break;
    case 10: pFiler->rdPoint3d(m_point); break;
    case 340: m_link = pFiler->rdObjectId(); break;
    default: break;
    }
  }
  return eOk;
}

void DbTestObject::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"DbTestObject");
  pFiler->wrDouble(40, m_value);
  pFiler->wrInt16(70, m_count);
  pFiler->wrString(1, m_name);
  pFiler->wrPoint3d(10, m_point);
  pFiler->wrObjectId(340, m_link);
}

// The log entry comes before the removal, so the triggering notice is still recorded. Callers that
// pass null for the object can never trigger a removal.
void DbLogReactor::note(const char* what, const OdDbObject* p)
{
  log.push_back(what);
  if (p && removeOn == what)
    p->removeReactor(this);
}

void DbLogReactor::goodbye(const OdDbObject*)
{
  log.push_back("goodbye");
  if (!openOnGoodbye.isNull())
  {
    OdDbObjectPtr p;
    // The result is stored for the test to check later, and erased objects can be opened too.
    openedOnGoodbye = openOnGoodbye.openObject(p, OdDb::kForWrite, true);
  }
}

void DbTestDatabase::setLabel(const OdString& label)
{
  assertWriteEnabled(false, true);
  if (OdDbDwgFiler* pFiler = undoFiler())
  {
    pFiler->wrAddress(OdDbDatabase::desc());
    // The id tells this record apart from others filed under the same database class.
    pFiler->wrInt16(kLabelRecord);
    pFiler->wrString(m_label);
  }
  m_label = label;
}

void DbTestDatabase::applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass)
{
  if (pClass == OdDbDatabase::desc())
  {
    const OdUInt64 start = pFiler->tell();
    if (pFiler->rdInt16() == kLabelRecord)
    {
      setLabel(pFiler->rdString());
      return;
    }
    // Not a label record, so the position goes back for the base class to read the id itself.
    pFiler->seek(OdInt64(start), OdDb::kSeekFromStart);
  }
  OdDbDatabase::applyPartialUndo(pFiler, pClass);
}

OdDbObjectId addTestObject(OdDbDatabase* pDb, double value, OdDbObjectId owner)
{
  DbTestObjectPtr p = DbTestObject::createObject();
  p->setValue(value);
  return pDb->addOdDbObject(p, owner);
}

DbTestObjectPtr openTest(const OdDbObjectId& id, OdDb::OpenMode mode, bool openErased)
{
  return id.safeOpenObject(mode, openErased);
}

std::string stateOf(const OdDbObjectId& id)
{
  std::string state;
  state += id.isErased() ? 'E' : '-';
  OdDbObjectPtr p = id.openObject(OdDb::kForRead, true);
  if (p.isNull())
    return state + "<none>";
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(id.database(), OdDb::kUndoFiler);
  p->dxfOut(filer);
  return state + filer->data();
}

OdResBufPtr xdataOf(const OdString& app, const OdString& text, OdInt16 number)
{
  OdResBufPtr head = OdResBuf::newRb(1001, app);
  OdResBufPtr tail = head;
  if (!text.isEmpty())
  {
    tail->setNext(OdResBuf::newRb(1000, text));
    tail = tail->next();
  }
  // A number of 0 means no 1070 group, so a zero cannot be put in the chain.
  if (number != 0)
  {
    OdResBufPtr n = OdResBuf::newRb(1070);
    n->setInt16(number);
    tail->setNext(n);
  }
  return head;
}
