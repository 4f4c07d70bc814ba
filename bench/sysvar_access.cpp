// Access to system variables by name: a million reads and a million writes
// through the kit's dictionary, application-level and per-drawing names
// mixed, against a plain hash-map lookup of the same names in the same run.
// Targets: a read within 10 times the hash-map lookup, a write (with its
// notices and the undo record of the active drawing) under 2 microseconds.
#include "KrInterfaceStubs.h"

#include <documents/KrDatabaseImpl.h>
#include <hostservices/KrHostAppServicesImpl.h>
#include <variables/KrVariableImpl.h>

#include <kernel/KrReactors.h>

#include <kit/EditorImpl.h>
#include <kit/SysVarInfo.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// Holds the database through a smart pointer between the two calls, so the document keeps a
// reference until main detaches it.
class BenchDocument : public NullDocument
{
public:
  void AttachDatabase(OdSmartPtr<CKrDatabase> database) override { m_pKrDatabase = database; }
  void DetachDatabase() override { m_pKrDatabase.release(); }
};

class BenchDocuments : public NullDocumentManager
{
public:
  CKrDocument* GetActiveDocument() override { return active; }
  CKrDocument* active = nullptr;
};

// Hands out pointers it doesn't own through the host: main sets it once the host object exists and
// clears it before that object's smart pointer goes. The document manager is a member, so its
// address holds as long as the hub does.
class BenchHub : public NullSystemServices
{
public:
  CKrHostAppServices* GetHostAppServices() override { return host; }
  CKrDocumentManager* GetKrDocumentManager() override { return &documents; }
  CKrHostAppServices* host = nullptr;
  BenchDocuments documents;
};

// Counts the notice before a change and the one after it separately, so a write that sends both
// adds 2.
class CountingReactor : public OdEditorReactor
{
public:
  void sysVarWillChange(OdDbDatabase*, const OdString&) override { ++notices; }
  void sysVarChanged(OdDbDatabase*, const OdString&) override { ++notices; }
  long notices = 0;
};

struct Variable
{
  const wchar_t* name;
  OdResBufPtr values[2]; // a write alternates between them
};

// The division needs calls above zero, which main keeps by raising its argument to at least 1. For
// example, 2.5 ms over 10,000 calls gives 250 ns.
double nsPerCall(std::chrono::steady_clock::duration d, long calls)
{
  return std::chrono::duration<double, std::nano>(d).count() / double(calls);
}
}

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  // An optional first argument sets the number of calls (for profiling runs).
  const long calls = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1000000;

  // The classes are registered before the database is created through its class descriptor, and
  // unregistered in reverse order at the end.
  CKrDatabase::rxInit();
  CKrDatabaseImpl::rxInit();
  CKrDatabaseReactor::rxInit();
  BenchHub hub;
  SetKrSystemServices(&hub);
  {
    // The smart pointers and stack objects of this block end with it, while the hub is still
    // installed and the classes still registered. Moving them out to main's scope would destroy
    // them after the uninit calls.
    OdSmartPtr<CKrHostAppServicesImpl> host = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
    hub.host = host.get();
    CKrVariableImpl::Initialize();

    CKrDatabaseImplPtr db = CKrDatabaseImplPtr(CKrDatabaseImpl::desc()->create());
    OdStaticRxObject<BenchDocument> document;
    document.AttachDatabase(OdSmartPtr<CKrDatabase>(db.get()));
    hub.documents.active = &document;
    OdStaticRxObject<CountingReactor> reactor;
    OdEditorImplPtr editor = OdEditorImpl::cast(odedEditor().get());
    editor->addReactor(&reactor);

    // The value buffers are made here, ahead of the timing, so the write loop passes ready ones.
    auto i16 = [](int v) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(v)); };
    auto rl = [](double v) { return OdResBuf::newRb(OdResBuf::kRtDouble, v); };
    auto tx = [](const wchar_t* v) { return OdResBuf::newRb(OdResBuf::kRtString, OdString(v)); };
    std::vector<Variable> variables = {
        {L"PICKBOX", {i16(4), i16(5)}},         {L"APERTURE", {i16(11), i16(12)}},
        {L"ZOOMFACTOR", {i16(40), i16(50)}},    {L"AUTONEWNAME", {tx(L"A_"), tx(L"B_")}},
        {L"PANSCALE", {rl(0.25), rl(0.75)}},    {L"OSMODE", {i16(1), i16(2)}},
        {L"CIRCLERAD", {rl(1.0), rl(2.0)}},     {L"CMDECHO", {i16(0), i16(1)}},
        {L"HPSCALE", {rl(2.0), rl(3.0)}},       {L"HPNAME", {tx(L"ANSI31"), tx(L"ANSI32")}},
        {L"OFFSETDIST", {rl(5.0), rl(6.0)}},    {L"HPDOUBLE", {i16(0), i16(1)}},
    };
    // Names, keys and variables share one order, so an index picks the same variable in each. The
    // map points into the variables vector, which must not grow after this.
    std::vector<OdString> names;
    std::unordered_map<std::wstring, const Variable*> map;
    std::vector<std::wstring> keys;
    for (const Variable& v : variables)
    {
      names.emplace_back(v.name);
      keys.emplace_back(v.name);
      map.emplace(v.name, &v);
    }
    const size_t n = names.size();

    // The plain lookup of the same names.
    long found = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i)
      found += map.find(keys[size_t(i) % n]) != map.end() ? 1 : 0;
    const double hashNs = nsPerCall(std::chrono::steady_clock::now() - t0, calls);

    // Adds up the result types; printing the sum at the end keeps the reads' results in use.
    long sum = 0;
    t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i)
      sum += odSysVarGet(db.get(), names[size_t(i) % n])->restype();
    const double getNs = nsPerCall(std::chrono::steady_clock::now() - t0, calls);

    // Opened before the clock starts, so the writes are timed but not the opening of the record.
    db->StartUndoRecord(L"BENCH");
    t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i)
    {
      // With 12 names, calls 0 to 11 write the first values, 12 to 23 the second, and call 24 the
      // first again: each write of a name differs from the one before it.
      const size_t k = size_t(i) % n;
      odSysVarSet(db.get(), names[k], variables[k].values[(size_t(i) / n) % 2].get());
    }
    const double setNs = nsPerCall(std::chrono::steady_clock::now() - t0, calls);

    // The reactor lives on the stack, so the editor must let go of it before the block ends.
    editor->removeReactor(&reactor);
    hub.documents.active = nullptr;
    document.DetachDatabase();

    // The split into 6 and 6 is fixed text, unlike the computed total, and must follow any change
    // to the list.
    std::printf("sysvar_access: %ld calls each, %zu names (6 application-level, 6 per drawing)\n", calls, n);
    std::printf("  hash-map lookup   %8.1f ns/call\n", hashNs);
    std::printf("  get by name       %8.1f ns/call  (%.1fx the lookup; target within 10x)\n", getNs, getNs / hashNs);
    std::printf("  set by name       %8.1f ns/call  (target under 2000 ns, with notices and undo record)\n", setNs);
    std::printf("  (%ld found, %ld notices, checksum %ld)\n", found, reactor.notices, sum);
    hub.host = nullptr;
  }
  SetKrSystemServices(nullptr);
  CKrDatabaseReactor::rxUninit();
  CKrDatabaseImpl::rxUninit();
  CKrDatabase::rxUninit();
  return 0;
}
