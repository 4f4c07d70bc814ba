// dxfconvert IN OUT [--version R12|2000|2004|2007|2010|2013|2018] [--binary] [--recover]
//
// Reads IN through the kit (recovering it with --recover, or when the
// reader says the file needs it), writes OUT as DXF of the version (the
// version read by default), prints each repair on standard error and
// "N objects, M entities" on standard output. Exit status: 0 done, 1 IN
// could not be read or OUT not written, 2 wrong arguments.
#include <kit/DbAuditInfo.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/OdCharMapper.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include <unistd.h>

namespace
{
// Prints every finding of the recovery on standard error.
class PrintingAuditInfo : public OdDbAuditInfo
{
public:
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    OdDbAuditInfo::printError(name, value, validation, defaultValue);
    std::string line = name.toUtf8() + ": " + value.toUtf8();
    if (!validation.isEmpty())
      line += " (" + validation.toUtf8() + ")";
    if (!defaultValue.isEmpty())
      line += ": " + defaultValue.toUtf8();
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  void printInfo(const OdString& info) override
  {
    OdDbAuditInfo::printInfo(info);
    std::fprintf(stderr, "%s\n", info.toUtf8().c_str());
  }
};

// The code-page tables of the character-map module staged beside the program.
void loadCodePages(const char* argv0)
{
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  std::string dir = n > 0 ? std::string(self, size_t(n)) : std::string(argv0);
  const size_t slash = dir.rfind('/');
  dir = slash == std::string::npos ? std::string(".") : dir.substr(0, slash);
  if (OdCharMapper::initialize(OdString::fromUtf8(dir + "/KrCharMap.tx")) != eOk)
    std::fprintf(stderr, "dxfconvert: no code-page tables in %s; texts outside ASCII may be lost\n", dir.c_str());
}

int usage(const char* message)
{
  if (message)
    std::fprintf(stderr, "dxfconvert: %s\n", message);
  std::fprintf(stderr, "usage: dxfconvert IN OUT [--version R12|2000|2004|2007|2010|2013|2018] [--binary] [--recover]\n");
  return 2;
}

bool versionOf(const std::string& text, OdDb::DwgVersion& version)
{
  static const struct
  {
    const char* name;
    OdDb::DwgVersion version;
  } versions[] = {{"R12", OdDb::vAC09},   {"2000", OdDb::vAC15}, {"2004", OdDb::vAC18}, {"2007", OdDb::vAC21},
                  {"2010", OdDb::vAC24},  {"2013", OdDb::vAC27}, {"2018", OdDb::vAC32}};
  for (const auto& v : versions)
    if (text == v.name)
    {
      version = v.version;
      return true;
    }
  return false;
}

// The kit's services, with its warnings printed on standard error.
class ConvertServices : public OdRxSystemServices
{
public:
  void warning(const char*, const OdString& message) override
  {
    std::fprintf(stderr, "%s\n", message.toUtf8().c_str());
  }
  void warning(const OdString& message) override { warning(nullptr, message); }
};

bool recoverable(OdResult code)
{
  return code == eDwgNeedsRecovery || code == eEndOfFile || code == eBadDxfFile || code == eInvalidGroupCode ||
         code == eBadDxfSequence || code == eInvalidDxfSectionName;
}

OdDbDatabasePtr readDrawing(const OdString& path, bool recover)
{
  OdStreamBufPtr in = odSystemServices()->createFile(path);
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  if (!recover)
  {
    try
    {
      db->readFile(in);
      return db;
    }
    catch (const OdError& e)
    {
      if (!recoverable(e.code()))
        throw;
      std::fprintf(stderr, "%s\nrecovering\n", e.description().toUtf8().c_str());
    }
    in = odSystemServices()->createFile(path);
    db = OdDbDatabase::createObject();
  }
  PrintingAuditInfo audit;
  audit.setFixErrors(true);
  db->readFile(in, false, &audit);
  std::fprintf(stderr, "%d errors found, %d fixed\n", audit.numErrors(), audit.numFixes());
  return db;
}

void count(OdDbDatabase* pDb, OdUInt64& objects, OdUInt64& entities)
{
  objects = entities = 0;
  const OdUInt64 seed = pDb->getHANDSEED().value();
  for (OdUInt64 h = 1; h < seed; ++h)
  {
    const OdDbObjectId id = pDb->getOdDbObjectId(OdDbHandle(h));
    if (id.isNull() || id.isErased())
      continue;
    OdDbObjectPtr p = id.openObject(OdDb::kForRead);
    if (!p.isNull())
      ++objects;
  }
  OdDbBlockTablePtr bt = OdDbBlockTable::cast(pDb->getBlockTableId().openObject(OdDb::kForRead));
  if (bt.isNull())
    return;
  for (const OdDbObjectId& id : bt->recordIds())
  {
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead));
    if (rec.isNull() || id.isErased())
      continue;
    for (OdDbBlockTableRecordIteratorPtr it = rec->newIterator(); !it->done(); it->step())
      ++entities;
  }
}
}

int main(int argc, char** argv)
{
  std::string in, out;
  bool binary = false, recover = false, haveVersion = false;
  OdDb::DwgVersion version = OdDb::kDHL_CURRENT;
  for (int i = 1; i < argc; ++i)
  {
    const std::string arg = argv[i];
    if (arg == "--binary")
      binary = true;
    else if (arg == "--recover")
      recover = true;
    else if (arg == "--version")
    {
      if (i + 1 >= argc || !versionOf(argv[i + 1], version))
        return usage("--version takes R12, 2000, 2004, 2007, 2010, 2013 or 2018");
      haveVersion = true;
      ++i;
    }
    else if (arg.size() > 1 && arg[0] == '-')
      return usage(("unknown option " + arg).c_str());
    else if (in.empty())
      in = arg;
    else if (out.empty())
      out = arg;
    else
      return usage("too many arguments");
  }
  if (in.empty() || out.empty())
    return usage("IN and OUT are needed");
  const std::string ext = out.size() >= 4 ? out.substr(out.size() - 4) : std::string();
  if (ext == ".dwg" || ext == ".DWG")
  {
    std::fprintf(stderr, "dxfconvert: %s: the DWG format is not available in this build\n", out.c_str());
    return 1;
  }

  OdStaticRxObject<ConvertServices> services;
  odInitialize(&services);
  // The kit stops (with the drawing gone) before the services go.
  struct KitStop
  {
    ~KitStop() { odUninitialize(); }
  } kitStop;
  loadCodePages(argv[0]);
  OdDbDatabasePtr db;
  try
  {
    db = readDrawing(OdString::fromUtf8(in), recover);
  }
  catch (const OdError& e)
  {
    const std::string text = e.description().toUtf8();
    if (text.find(in) == std::string::npos)
      std::fprintf(stderr, "dxfconvert: %s: %s\n", in.c_str(), text.c_str());
    else
      std::fprintf(stderr, "dxfconvert: %s\n", text.c_str());
    return 1;
  }
  if (!haveVersion)
    version = db->originalFileVersion();

  OdSmartPtr<OdMemoryStream> pBytes(new OdRxObjectImpl<OdMemoryStream>(), kOdRxObjAttach);
  OdMemoryStream& bytes = *pBytes;
  try
  {
    db->writeFile(&bytes, binary ? OdDb::kDxb : OdDb::kDxf, version);
  }
  catch (const OdError& e)
  {
    std::fprintf(stderr, "dxfconvert: %s: %s\n", out.c_str(), e.description().toUtf8().c_str());
    return 1;
  }
  std::FILE* f = std::fopen(out.c_str(), "wb");
  bool written = f != nullptr;
  if (f)
  {
    const std::string& data = bytes.data();
    written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    written = (std::fclose(f) == 0) && written;
  }
  if (!written)
  {
    std::fprintf(stderr, "dxfconvert: %s: cannot write the file: %s\n", out.c_str(), std::strerror(errno));
    if (f)
      std::remove(out.c_str());
    return 1;
  }
  OdUInt64 objects = 0, entities = 0;
  count(db, objects, entities);
  std::printf("%llu objects, %llu entities\n", static_cast<unsigned long long>(objects),
              static_cast<unsigned long long>(entities));
  return 0;
}
