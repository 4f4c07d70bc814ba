// Database classes and reactors for the tests.
#pragma once

#include <kit/DbDatabase.h>
#include <kit/DbMemoryFiler.h>
#include <kit/DbObject.h>

#include <string>
#include <vector>

// A few fields filed through DXF, and a counter that only partial undo
// records restore (it is not filed).
class DbTestObject : public OdDbObject
{
public:
  ODDB_DECLARE_MEMBERS(DbTestObject);

  double value() const { assertReadEnabled(); return m_value; }
  void setValue(double v) { assertWriteEnabled(); m_value = v; }
  OdInt16 count() const { assertReadEnabled(); return m_count; }
  void setCount(OdInt16 v) { assertWriteEnabled(); m_count = v; }
  OdString name() const { assertReadEnabled(); return m_name; }
  void setName(const OdString& v) { assertWriteEnabled(); m_name = v; }
  OdGePoint3d point() const { assertReadEnabled(); return m_point; }
  void setPoint(const OdGePoint3d& v) { assertWriteEnabled(); m_point = v; }
  OdDbObjectId link() const { assertReadEnabled(); return m_link; }
  void setLink(const OdDbObjectId& v) { assertWriteEnabled(); m_link = v; }
  OdInt32 counter() const { assertReadEnabled(); return m_counter; }
  // Records the old value as a partial undo record.
  void setCounter(OdInt32 v);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  void applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass) override;

protected:
  DbTestObject() = default;

private:
  double m_value = 0.0;
  OdInt16 m_count = 0;
  OdString m_name;
  OdGePoint3d m_point;
  OdDbHardPointerId m_link;
  OdInt32 m_counter = 0;
};
typedef OdSmartPtr<DbTestObject> DbTestObjectPtr;

// Another class, for copies between classes.
class DbTestOther : public OdDbObject
{
public:
  ODDB_DECLARE_MEMBERS(DbTestOther);

protected:
  DbTestOther() = default;
};

// A persistent reactor: logs the notices it hears.
class DbTestWatcher : public OdDbObject
{
public:
  ODDB_DECLARE_MEMBERS(DbTestWatcher);
  std::vector<std::string> log;

  void modified(const OdDbObject*) override { log.push_back("modified"); }
  void erased(const OdDbObject*, bool erasing) override { log.push_back(erasing ? "erased" : "unerased"); }
  void openedForModify(const OdDbObject*) override { log.push_back("openedForModify"); }

protected:
  DbTestWatcher() = default;
};

// A transient reactor that logs what it hears; it can remove itself when it hears a notice.
class DbLogReactor : public OdDbObjectReactor
{
public:
  ODRX_DECLARE_MEMBERS(DbLogReactor);
  static OdSmartPtr<DbLogReactor> create() { return OdRxObjectImpl<DbLogReactor>::createObject(); }

  std::vector<std::string> log;
  std::string removeOn; // the notice after which it removes itself
  OdDbObjectId openOnGoodbye; // opened when goodbye comes
  OdResult openedOnGoodbye = eOk;

  void copied(const OdDbObject*, const OdDbObject*) override { note("copied", nullptr); }
  void erased(const OdDbObject* p, bool erasing) override { note(erasing ? "erased" : "unerased", p); }
  void goodbye(const OdDbObject* p) override;
  void openedForModify(const OdDbObject* p) override { note("openedForModify", p); }
  void modified(const OdDbObject* p) override { note("modified", p); }
  void modifyUndone(const OdDbObject* p) override { note("modifyUndone", p); }
  void modifiedXData(const OdDbObject* p) override { note("modifiedXData", p); }
  void unappended(const OdDbObject* p) override { note("unappended", p); }
  void reappended(const OdDbObject* p) override { note("reappended", p); }
  void objectClosed(const OdDbObjectId&) override { note("objectClosed", nullptr); }

private:
  void note(const char* what, const OdDbObject* p);
};
typedef OdSmartPtr<DbLogReactor> DbLogReactorPtr;

// A database reactor that logs the object events.
class DbLogDatabaseReactor : public OdDbDatabaseReactor
{
public:
  static OdSmartPtr<DbLogDatabaseReactor> create() { return OdRxObjectImpl<DbLogDatabaseReactor>::createObject(); }
  std::vector<std::string> log;

  void objectAppended(const OdDbDatabase*, const OdDbObject*) override { log.push_back("appended"); }
  void objectUnAppended(const OdDbDatabase*, const OdDbObject*) override { log.push_back("unappended"); }
  void objectReAppended(const OdDbDatabase*, const OdDbObject*) override { log.push_back("reappended"); }
  void objectOpenedForModify(const OdDbDatabase*, const OdDbObject*) override { log.push_back("openedForModify"); }
  void objectModified(const OdDbDatabase*, const OdDbObject*) override { log.push_back("modified"); }
  void objectErased(const OdDbDatabase*, const OdDbObject*, bool erased) override
  {
    log.push_back(erased ? "erased" : "unerased");
  }
  void goodbye(const OdDbDatabase*) override { log.push_back("goodbye"); }
};
typedef OdSmartPtr<DbLogDatabaseReactor> DbLogDatabaseReactorPtr;

// A database with a value of its own that it records as the host does: a
// partial record of the database class with an id, played back through
// applyPartialUndo with a counter-record.
class DbTestDatabase : public OdDbDatabase
{
public:
  static OdSmartPtr<DbTestDatabase> create() { return OdSmartPtr<DbTestDatabase>(new DbTestDatabase, kOdRxObjAttach); }
  enum { kLabelRecord = 4097 };

  OdString label() const { return m_label; }
  void setLabel(const OdString& label);
  void applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass) override;

private:
  OdString m_label;
};
typedef OdSmartPtr<DbTestDatabase> DbTestDatabasePtr;

// Opens a test object (raising as safeOpenObject does).
DbTestObjectPtr openTest(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false);
// Adds a new test object (value given) to the database and returns its id.
OdDbObjectId addTestObject(OdDbDatabase* pDb, double value, OdDbObjectId owner = OdDbObjectId::kNull);
// The whole state of an object as bytes: its erased flags and its DXF filing
// in memory (reals bit for bit, ids as ids, extended data included).
std::string stateOf(const OdDbObjectId& id);
// An extended-data chain: the application and, when given, one text group.
OdResBufPtr xdataOf(const OdString& app, const OdString& text = OdString(), OdInt16 number = 0);
