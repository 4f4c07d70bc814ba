// What the database's implementation reaches inside OdDbObject.
#pragma once

#include "DbStub.h"

#include <kit/DbObject.h>
#include <kit/GsModel.h>

#include <memory>
#include <utility>
#include <vector>

// The parts of an object that most objects do not have, made on first use.
class OdDbObjectExtras
{
public:
  OdDbObjectReactorArray m_transient;
  OdDbObjectIdArray m_persistent;
  OdDbObjectId m_extDict;
  // One chain per application, each starting with its 1001 group.
  std::vector<std::pair<OdString, OdResBufPtr>> m_xdata;
  // Groups of a file that no class read, kept by the file reader (its own
  // type) and written back by the file writer; copies share them.
  std::shared_ptr<const void> m_fileGroups;
  // The display node of a host's display system; not owned, never copied.
  OdGsCache* m_gsNode = nullptr;
  // The database an object not in a database takes its defaults from
  // (setDatabaseHint); kept while the object is in one, never copied.
  OdDbDatabase* m_pDbHint = nullptr;

  bool isEmpty() const
  {
    return m_transient.isEmpty() && m_persistent.isEmpty() && m_extDict.isNull() && m_xdata.empty() && !m_fileGroups &&
           !m_gsNode && !m_pDbHint;
  }
};

class OdDbObjectImpl
{
public:
  enum Flags : OdUInt32
  {
    kModeMask = 3,          // 0 closed, 1 read, 2 write, 3 notify
    kModified = 1u << 2,
    kModifiedXData = 1u << 3,
    kNewObject = 1u << 4,
    kNotifying = 1u << 5,   // sending the close notices
    kUndoing = 1u << 6,
    kUndoDisabled = 1u << 7,
    kGoodbyeSent = 1u << 8,
    kHoldsDatabase = 1u << 9 // an open object keeps its database alive
  };

  static OdDbStub* stub(const OdDbObject* p) { return p->m_pStub; }
  static void setStub(OdDbObject* p, OdDbStub* s) { p->m_pStub = s; }
  static OdUInt32& flags(OdDbObject* p) { return p->m_flags; }
  static OdUInt32 flags(const OdDbObject* p) { return p->m_flags; }
  static void setOwner(OdDbObject* p, const OdDbObjectId& id) { p->m_ownerId = id; }
  static OdDbObjectExtras* extras(const OdDbObject* p) { return p->m_pExtras; }
  static OdDbObjectExtras& makeExtras(const OdDbObject* p);
  static long refs(const OdDbObject* p) { return p->m_nRefs; }

  static OdUInt32 mode(const OdDbObject* p) { return p->m_flags & kModeMask; }
  static void setMode(OdDbObject* p, OdDb::OpenMode mode);

  // Opens the object in the mode (upgrading a weaker one); the pointer
  // returned holds the open.
  static OdDbObjectPtr open(OdDbObject* p, OdDb::OpenMode mode);
  // The close notices and the end of the open state.
  static void close(OdDbObject* p);
  // Goodbye to the transient reactors, once.
  static void sayGoodbye(OdDbObject* p);

  // Notices to the transient reactors, then to the persistent ones.
  template <class F>
  static void notify(const OdDbObject* p, F&& f);
  static void fireErased(OdDbObject* p, bool erasing);
  static void fireUnappended(OdDbObject* p, bool unappended);
  static void fireModifyUndone(OdDbObject* p);
  // The modified state of an open object (openedForModify notices once).
  static void beginModify(OdDbObject* p);

  // Extended data and the base fields, for handOverTo and swapIdWith.
  static void moveXData(OdDbObject* from, OdDbObject* to);
  static void swapXData(OdDbObject* a, OdDbObject* b);
};

template <class F>
void OdDbObjectImpl::notify(const OdDbObject* p, F&& f)
{
  OdDbObjectExtras* ex = p->m_pExtras;
  if (!ex)
    return;
  if (!ex->m_transient.isEmpty())
  {
    // A reactor removed by an earlier one is passed over; the copy keeps
    // each reactor alive while it is being called.
    OdDbObjectReactorArray reactors = ex->m_transient;
    for (OdDbObjectReactor* r : reactors)
    {
      ex = p->m_pExtras;
      if (ex && ex->m_transient.contains(OdDbObjectReactorPtr(r)))
        f(r);
    }
  }
  ex = p->m_pExtras;
  if (ex && !ex->m_persistent.isEmpty())
  {
    OdDbObjectIdArray ids = ex->m_persistent;
    for (const OdDbObjectId& id : ids)
    {
      ex = p->m_pExtras;
      if (!ex || !ex->m_persistent.contains(id))
        continue;
      OdDbObjectPtr reactor = id.openObject(OdDb::kForNotify);
      if (!reactor.isNull())
        f(reactor.get());
    }
  }
}
