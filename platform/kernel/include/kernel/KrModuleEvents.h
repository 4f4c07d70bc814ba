// The kernel's module events: the modules of the kernel's kind (CKrModule)
// that advise the events hear each event fired, with its data. Events 3 and
// 4 tell that a drawing's database was attached to or detached from its
// document.
#pragma once

#include <kit/RxModule.h>

#include <string>
#include <utility>
#include <vector>

class OdDbDatabase;

class CKrModule : public OdRxModule
{
  ODRX_DECLARE_MEMBERS(CKrModule);

public:
  enum
  {
    kDatabaseAttached = 3,
    kDatabaseDetached = 4
  };
  struct CKrEventData
  {
    CKrEventData(OdDbDatabase* database = nullptr, int value = 0) : m_pDatabase(database), m_value(value) {}
    OdDbDatabase* m_pDatabase;
    int m_value;
  };
  // One event fired through CKrModuleEvents; nothing by default.
  virtual void OnModuleEvent(int event, const CKrEventData& data) {}
};

class CKrModuleEvents
{
public:
  // A module hears the events from now on (once however often it is
  // advised) until it is unadvised; it must unadvise before it goes.
  static void Advise(CKrModule* module);
  static void Unadvise(CKrModule* module);
  // Every advised module hears the event, in the order they were advised; a
  // module unadvised while the event goes round hears it no more, one
  // advised then hears the next event.
  static void Fire_Event(int event, const CKrModule::CKrEventData& data);
};

// What the kernel measured while a drawing was being made: labelled times in
// seconds, summed per label. The document manager's reactor clears it when
// a document starts to be made.
class CKrPerformanceData
{
public:
  void Add(const char* label, double seconds);
  double Seconds(const char* label) const;
  bool IsEmpty() const { return m_entries.empty(); }
  void Clear() { m_entries.clear(); }

private:
  std::vector<std::pair<std::string, double>> m_entries;
};

// The kernel's one performance record.
CKrPerformanceData* GetPerformanceData();
