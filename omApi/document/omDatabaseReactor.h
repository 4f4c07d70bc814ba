// The document wrapper's reactor on its drawing database: object events
// become notices on the document's event sink, carrying the object's wrapper,
// changed variables behind command options the options' change notices,
// and wrappers follow their objects when the kit swaps two ids.
#pragma once

#include <kernel/KrReactors.h>

#include <kit/DbTransaction.h>

class omDocument_o;
class omObject;

class omDatabaseReactor : public CKrDatabaseReactor, public OdDbTransactionReactor
{
public:
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  void SetDocument(omDocument_o* document) { m_document = document; }
  bool isAttached() const { return m_document != nullptr; }
  // The drawing the reactor was added to; null once that drawing said goodbye.
  void SetDatabase(OdDbDatabase* db) { m_database = db; }
  OdDbDatabase* database() const { return m_database; }

  void goodbye(const OdDbDatabase* db) override;

  void objectAppended(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectUnAppended(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectReAppended(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectOpenedForModify(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectModified(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectErased(const OdDbDatabase* db, const OdDbObject* object, bool erased) override;
  void objectIdSwapped(const OdDbObject* first, const OdDbObject* second, OdDbDatabase* db) override;
  // A changed variable behind a command option: the option's change notice.
  void headerSysVarChanged(const OdDbDatabase* db, const OdString& name) override;

  static void UpdateId(const OdDbObject* object);
  // The drawing's DBMOD is set.
  static bool modified(const OdDbDatabase* db);

private:
  omObject* wrapperOf(const OdDbObject* object);

  bool m_wasUnmodified = false;
  omDocument_o* m_document = nullptr;
  OdDbDatabase* m_database = nullptr;
};
