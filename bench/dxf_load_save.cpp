// Loads the benchmark drawing into the database and saves it again, and
// parses it with libdxflib (a bare parser that builds nothing) for
// comparison; prints the figures and the ratios against the targets.
//
//   dxf_load_save DRAWING.dxf [--repeat N] [--out SAVED.dxf]
//
// It writes SAVED.dxf (DRAWING.saved.dxf by default) and, from the bare
// group writer, DRAWING.groups.dxf.
//
// The load and save go through OdDbDatabase::readFile / writeFile. Where the
// database cannot read or write files yet (eNotImplementedYet) the benchmark
// measures what it can instead: the bare group reader and writer over the
// file, and the same entities built through the database API (for memory).
// Times are the best of N runs; memory, system time and page faults are
// measured on the first load and save. The converter's whole process (and
// its mprotect calls) is measured by dxf_convert.
#include <kit/DbArc.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbMemoryFiler.h>
#include <kit/DbPolyline.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbText.h>
#include <kit/DxfGroupReader.h>
#include <kit/DxfGroupWriter.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include "DxflibCount.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// ---------------------------------------------------------------- measuring

double seconds(const std::function<void()>& f)
{
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// System time and page faults of the process so far.
struct Usage
{
  double system = 0.0;
  long minorFaults = 0, majorFaults = 0;
};
Usage usageNow()
{
  struct rusage ru;
  ::getrusage(RUSAGE_SELF, &ru);
  Usage u;
  u.system = double(ru.ru_stime.tv_sec) + double(ru.ru_stime.tv_usec) / 1e6;
  u.minorFaults = ru.ru_minflt;
  u.majorFaults = ru.ru_majflt;
  return u;
}
Usage operator-(const Usage& a, const Usage& b)
{
  return Usage{a.system - b.system, a.minorFaults - b.minorFaults, a.majorFaults - b.majorFaults};
}

// Bytes the heap has handed out and not taken back.
size_t heapInUse()
{
  const struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
}

// A field of /proc/self/status in bytes (VmRSS, VmHWM).
size_t statusBytes(const char* field)
{
  std::ifstream in("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
      return size_t(std::strtoull(line.c_str() + n + 1, nullptr, 10)) * 1024;
  return 0;
}

// Starts the peak resident size (VmHWM) again from the current size.
void resetPeakRss()
{
  std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
  if (f)
  {
    std::fputs("5", f);
    std::fclose(f);
  }
}

size_t fileSize(const std::string& path)
{
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in ? size_t(in.tellg()) : 0;
}

std::string narrow(const OdString& s)
{
  std::string out;
  for (const wchar_t c : s.str())
    out += c < 0x80 ? char(c) : '?';
  return out;
}

OdStreamBufPtr openForRead(const std::string& path)
{
  return odSystemServices()->createFile(OdString(path.c_str()), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting);
}

OdStreamBufPtr openForWrite(const std::string& path)
{
  return odSystemServices()->createFile(OdString(path.c_str()), Oda::kFileWrite, Oda::kShareDenyNo,
                                        Oda::kCreateAlways);
}

// ---------------------------------------------------------------- the database

size_t countModelSpace(OdDbDatabase* pDb)
{
  size_t n = 0;
  OdDbBlockTableRecordPtr model = pDb->getModelSpaceId().safeOpenObject();
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

// Builds the entities of the drawing's ENTITIES section from the groups of
// the bare reader as a file reader would: an object of the class, added to
// model space, its groups filed in through dxfIn (the entity keeps what it
// reads), then its layer looked up by name. Lines, circles, arcs,
// light-weight polylines and texts: what the benchmark drawing holds.
class EntityBuilder
{
public:
  explicit EntityBuilder(OdDbDatabase* pDb) : m_pDb(pDb)
  {
    m_model = pDb->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    m_filer = OdDbDxfMemoryFiler::createObject(pDb, OdDb::kFileFiler);
  }

  size_t build(OdDxfGroupReader& reader)
  {
    OdDxfGroup g;
    bool inEntities = false, sectionName = false;
    while (reader.next(g))
    {
      const int code = g.code();
      if (code == 0)
      {
        flush();
        const OdString& name = g.getString();
        sectionName = name == L"SECTION";
        if (name == L"ENDSEC")
          inEntities = false;
        m_class = inEntities ? classOf(name) : nullptr;
        continue;
      }
      if (sectionName && code == 2)
      {
        inEntities = g.getString() == L"ENTITIES";
        sectionName = false;
        continue;
      }
      if (!m_class)
        continue;
      if (m_groups.size() == m_count)
        m_groups.emplace_back();
      m_groups[m_count++] = g;
    }
    flush();
    return m_entities;
  }

private:
  static OdRxClass* classOf(const OdString& name)
  {
    if (name == L"LINE") return OdDbLine::desc();
    if (name == L"CIRCLE") return OdDbCircle::desc();
    if (name == L"ARC") return OdDbArc::desc();
    if (name == L"LWPOLYLINE") return OdDbPolyline::desc();
    if (name == L"TEXT") return OdDbText::desc();
    return nullptr;
  }

  OdDbObjectId layerId(const OdString& name)
  {
    const auto it = m_layers.find(name.str());
    if (it != m_layers.end())
      return it->second;
    OdDbSymbolTablePtr table = m_pDb->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id = table->getAt(name);
    if (id.isNull())
    {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(name);
      id = table->add(layer);
    }
    m_layers[name.str()] = id;
    return id;
  }

  // The groups into the memory filer: coordinates as points, angles in
  // radians, handles left to the database.
  void fileGroups()
  {
    m_filer->clear();
    const double deg = std::acos(-1.0) / 180.0;
    for (size_t i = 0; i < m_count; ++i)
    {
      const OdDxfGroup& g = m_groups[i];
      const int code = g.code();
      if (code == 5 || code == 330)
        continue;
      switch (g.type())
      {
      case OdDxfCode::Point:
        if (i + 1 < m_count && m_groups[i + 1].code() == code + 10)
        {
          const double x = g.getDouble(), y = m_groups[i + 1].getDouble();
          if (i + 2 < m_count && m_groups[i + 2].code() == code + 20)
          {
            m_filer->wrPoint3d(code, OdGePoint3d(x, y, m_groups[i + 2].getDouble()));
            i += 2;
          }
          else
          {
            m_filer->wrPoint2d(code, OdGePoint2d(x, y));
            i += 1;
          }
        }
        else
          m_filer->wrDouble(code, g.getDouble());
        break;
      case OdDxfCode::Angle: m_filer->wrDouble(code, g.getDouble() * deg); break;
      case OdDxfCode::Double: m_filer->wrDouble(code, g.getDouble()); break;
      case OdDxfCode::Bool: m_filer->wrBool(code, g.getBool()); break;
      case OdDxfCode::Integer8: m_filer->wrInt8(code, g.getInt8()); break;
      case OdDxfCode::Integer16: m_filer->wrInt16(code, g.getInt16()); break;
      case OdDxfCode::Integer32: m_filer->wrInt32(code, g.getInt32()); break;
      case OdDxfCode::Integer64: m_filer->wrInt64(code, g.getInt64()); break;
      case OdDxfCode::BinaryChunk: m_filer->wrBinaryChunk(code, g.getBinaryChunk()); break;
      default: m_filer->wrString(code, g.getString()); break;
      }
    }
    m_filer->rewind();
  }

  void flush()
  {
    OdRxClass* cls = m_class;
    m_class = nullptr;
    if (!cls)
      return;
    fileGroups();
    m_count = 0;
    OdDbEntityPtr e = OdDbEntity::cast(cls->create());
    m_model->appendOdDbEntity(e);
    if (e->dxfIn(m_filer) != eOk)
      throw OdError(OdString(L"an entity of the drawing does not file in"), eBadDxfSequence);
    e->setLayer(layerId(e->layer()));
    ++m_entities;
  }

  OdDbDatabase* m_pDb;
  OdDbBlockTableRecordPtr m_model;
  OdDbDxfMemoryFilerPtr m_filer;
  std::map<std::wstring, OdDbObjectId> m_layers;
  OdRxClass* m_class = nullptr;
  std::vector<OdDxfGroup> m_groups;
  size_t m_count = 0;
  size_t m_entities = 0;
};

// ---------------------------------------------------------------- reporting

struct Figures
{
  double loadSeconds = 0.0;
  double saveSeconds = 0.0;
  size_t entities = 0;
  size_t heapBytes = 0;
  size_t peakRssBytes = 0;
  bool loadReal = false, saveReal = false;
  Usage loadUsage, saveUsage; // of the first load and save
  // Bare group reader and writer, and the entities built through the API.
  double readSeconds = 0.0, writeSeconds = 0.0, buildSeconds = 0.0;
  size_t groups = 0, written = 0;
};

double mbPerSecond(size_t bytes, double s) { return s > 0.0 ? double(bytes) / 1e6 / s : 0.0; }

const char* verdict(bool met) { return met ? "met" : "NOT MET"; }

// The bare group reader over the file: every group taken, nothing kept.
double timeGroupReader(const std::string& path, size_t& groups)
{
  return seconds([&] {
    OdStreamBufPtr in = openForRead(path);
    OdDxfGroupReader reader(in.get());
    OdDxfGroup g;
    size_t n = 0;
    while (reader.next(g))
      ++n;
    groups = n;
  });
}

// The bare group writer: the file's groups written again, in batches read
// ahead so that only the writing is timed.
double timeGroupWriter(const std::string& path, const std::string& outPath, size_t& bytes)
{
  OdStreamBufPtr in = openForRead(path);
  OdDxfGroupReader reader(in.get());
  OdStreamBufPtr out = openForWrite(outPath);
  double total = 0.0;
  {
    OdDxfGroupWriter writer(out.get(), reader.format());
    writer.setLineEnd(OdDxf::kLf);
    std::vector<OdDxfGroup> batch(1 << 16);
    bool more = true;
    while (more)
    {
      size_t n = 0;
      while (n < batch.size() && (more = reader.next(batch[n])))
        ++n;
      total += seconds([&] {
        for (size_t i = 0; i < n; ++i)
          writer.write(batch[i]);
      });
    }
  }
  bytes = size_t(out->tell());
  return total;
}

int usage()
{
  std::fprintf(stderr, "usage: dxf_load_save DRAWING.dxf [--repeat N] [--out SAVED.dxf]\n");
  return 2;
}

struct Options
{
  std::string path, outPath, base;
  int repeat = 3;
};

// The options of the command line; false when they do not parse.
bool parseOptions(int argc, char** argv, Options& o)
{
  for (int i = 1; i < argc; ++i)
  {
    const std::string a = argv[i];
    if (a == "--repeat" && i + 1 < argc)
      o.repeat = std::max(1, std::atoi(argv[++i]));
    else if (a == "--out" && i + 1 < argc)
      o.outPath = argv[++i];
    else if (!a.empty() && a[0] != '-' && o.path.empty())
      o.path = a;
    else
      return false;
  }
  if (o.path.empty())
    return false;
  o.base = o.path;
  if (o.base.size() > 4 && o.base.compare(o.base.size() - 4, 4, ".dxf") == 0)
    o.base.resize(o.base.size() - 4);
  if (o.outPath.empty())
    o.outPath = o.base + ".saved.dxf";
  return true;
}

// One load of the drawing into db; true when the file reader read it, false
// when the entities were built through the API instead.
bool timeLoad(OdDbDatabasePtr& db, const std::string& path, bool first, Figures& f)
{
  try
  {
    const Usage before = usageNow();
    const double s = seconds([&] { db->readFile(openForRead(path).get()); });
    if (first)
      f.loadUsage = usageNow() - before;
    f.loadSeconds = std::min(f.loadSeconds, s);
    f.loadReal = true;
    return true;
  }
  catch (const OdError& e)
  {
    if (e.code() != eNotImplementedYet)
      throw;
    // No file reader yet: the same entities built through the API.
    db = OdDbDatabase::createObject();
    db->createDefaultSymbolTables();
    const double s = seconds([&] {
      OdStreamBufPtr in = openForRead(path);
      OdDxfGroupReader reader(in.get());
      EntityBuilder(db.get()).build(reader);
    });
    f.buildSeconds = std::min(f.buildSeconds, s);
    return false;
  }
}

// One save of db to outPath.
void timeSave(OdDbDatabase* db, const std::string& outPath, bool first, Figures& f)
{
  try
  {
    const Usage before = usageNow();
    const double s = seconds([&] {
      OdStreamBufPtr out = openForWrite(outPath);
      db->writeFile(out.get(), OdDb::kDxf, OdDb::kDHL_CURRENT);
    });
    if (first)
      f.saveUsage = usageNow() - before;
    f.saveSeconds = std::min(f.saveSeconds, s);
    f.saveReal = true;
  }
  catch (const OdError& e)
  {
    if (e.code() != eNotImplementedYet)
      throw;
    std::remove(outPath.c_str());
  }
}

// One run: load, save, and the bare group reader and writer; the first run
// also takes the memory figures.
void measureRun(const Options& o, bool first, Figures& f)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  const size_t heapBefore = heapInUse();
  const size_t rssBefore = statusBytes("VmRSS");
  resetPeakRss();
  const bool loaded = timeLoad(db, o.path, first, f);
  if (first)
  {
    f.heapBytes = heapInUse() - heapBefore;
    const size_t hwm = statusBytes("VmHWM");
    f.peakRssBytes = hwm > rssBefore ? hwm - rssBefore : 0;
    f.entities = countModelSpace(db.get());
  }
  if (loaded || f.saveReal || first)
    timeSave(db.get(), o.outPath, first, f);
  f.readSeconds = std::min(f.readSeconds, timeGroupReader(o.path, f.groups));
  f.writeSeconds = std::min(f.writeSeconds, timeGroupWriter(o.path, o.base + ".groups.dxf", f.written));
}

// The best libdxflib parse of the file and its entity count; false when it cannot read it.
bool timeDxflib(const Options& o, double& best, size_t& entities)
{
  best = 1e300;
  for (int run = 0; run < o.repeat; ++run)
  {
    CountingAdapter adapter;
    DL_Dxf dxf;
    bool ok = true;
    best = std::min(best, seconds([&] { ok = dxf.in(o.path, &adapter); }));
    if (!ok)
    {
      std::fprintf(stderr, "dxf_load_save: libdxflib cannot read %s\n", o.path.c_str());
      return false;
    }
    entities = adapter.entities;
  }
  return true;
}

// The load figures; true when their targets are met.
bool printLoad(const Figures& f, size_t size, double dxflibSeconds)
{
  if (!f.loadReal)
  {
    const double ratio = dxflibSeconds / f.buildSeconds;
    std::printf("load (readFile)    not available yet (eNotImplementedYet)\n");
    std::printf("read + build (API) %8.3f s  %7.1f MB/s  (%.1fx the libdxflib parse; stands in for the load)\n",
                f.buildSeconds, mbPerSecond(size, f.buildSeconds), ratio);
    return false;
  }
  const double ratio = dxflibSeconds / f.loadSeconds;
  const double rate = mbPerSecond(size, f.loadSeconds);
  std::printf("load (readFile)    %8.3f s  %7.1f MB/s  %s (target 150 MB/s)\n", f.loadSeconds, rate,
              verdict(rate >= 150.0));
  std::printf("load vs libdxflib  %8.1fx            %s (target 10x faster)\n", ratio, verdict(ratio >= 10.0));
  std::printf("  (first load: %.3f s system, %ld minor and %ld major page faults)\n", f.loadUsage.system,
              f.loadUsage.minorFaults, f.loadUsage.majorFaults);
  return rate >= 150.0 && ratio >= 10.0;
}

// The memory figures; true when their target is met.
bool printMemory(const Figures& f)
{
  const double perEntity = f.entities ? double(f.heapBytes) / double(f.entities) : 0.0;
  const double rssPerEntity = f.entities ? double(f.peakRssBytes) / double(f.entities) : 0.0;
  std::printf("memory (heap)      %8.0f bytes per entity  %s (target under 600; %.1f MB for %zu entities%s)\n",
              perEntity, verdict(perEntity < 600.0), double(f.heapBytes) / 1e6, f.entities,
              f.loadReal ? "" : ", built through the API");
  std::printf("peak RSS growth    %8.0f bytes per entity  (%.1f MB)\n", rssPerEntity, double(f.peakRssBytes) / 1e6);
  return perEntity < 600.0;
}

// The save figures; true when their target is met.
bool printSave(const Figures& f, const std::string& outPath, double dxflibSeconds)
{
  if (!f.saveReal)
  {
    std::printf("save (writeFile)   not available yet (eNotImplementedYet)\n");
    return false;
  }
  const double rate = mbPerSecond(fileSize(outPath), f.saveSeconds);
  std::printf("save (writeFile)   %8.3f s  %7.1f MB/s  %s (target 400 MB/s; %.1fx the libdxflib parse)\n",
              f.saveSeconds, rate, verdict(rate >= 400.0), dxflibSeconds / f.saveSeconds);
  std::printf("  (first save: %.3f s system, %ld minor and %ld major page faults)\n", f.saveUsage.system,
              f.saveUsage.minorFaults, f.saveUsage.majorFaults);
  return rate >= 400.0;
}

void printFigures(const Options& o, const Figures& f, size_t size, double dxflibSeconds, size_t dxflibEntities)
{
  const double mb = double(size) / 1e6;
  std::printf("drawing            %s\n", o.path.c_str());
  std::printf("size               %.1f MB, %zu groups, %zu entities (libdxflib: %zu), best of %d\n", mb, f.groups,
              f.entities, dxflibEntities, o.repeat);
  std::printf("libdxflib parse    %8.3f s  %7.1f MB/s\n", dxflibSeconds, mbPerSecond(size, dxflibSeconds));
  std::printf("group reader       %8.3f s  %7.1f MB/s  (bare, %.1fx the libdxflib parse)\n", f.readSeconds,
              mbPerSecond(size, f.readSeconds), dxflibSeconds / f.readSeconds);
  std::printf("group writer       %8.3f s  %7.1f MB/s  (bare, %.1f MB written)\n", f.writeSeconds,
              mbPerSecond(f.written, f.writeSeconds), double(f.written) / 1e6);
  bool allMet = printLoad(f, size, dxflibSeconds);
  allMet = printMemory(f) && allMet;
  allMet = printSave(f, o.outPath, dxflibSeconds) && allMet;
  std::printf("targets            %s\n", allMet ? "all met" : "not all met");
}
} // namespace

int main(int argc, char** argv)
{
  Options o;
  if (!parseOptions(argc, argv, o))
    return usage();
  const size_t size = fileSize(o.path);
  if (size == 0)
  {
    std::fprintf(stderr, "dxf_load_save: cannot read %s\n", o.path.c_str());
    return 1;
  }

  odInitialize(nullptr);
  Figures f;
  f.loadSeconds = f.saveSeconds = f.readSeconds = f.writeSeconds = f.buildSeconds = 1e300;
  try
  {
    // The file once through, so that every run finds it in the page cache.
    size_t groups = 0;
    timeGroupReader(o.path, groups);
    for (int run = 0; run < o.repeat; ++run)
      measureRun(o, run == 0, f);
  }
  catch (const OdError& e)
  {
    std::fprintf(stderr, "dxf_load_save: %s\n", narrow(e.description()).c_str());
    return 1;
  }

  // libdxflib last: its freed memory does not blur the database's figures.
  double dxflibSeconds = 1e300;
  size_t dxflibEntities = 0;
  if (!timeDxflib(o, dxflibSeconds, dxflibEntities))
    return 1;
  printFigures(o, f, size, dxflibSeconds, dxflibEntities);
  odUninitialize();
  return 0;
}
