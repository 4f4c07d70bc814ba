// Feeds arbitrary bytes to the whole-drawing DXF reader, plainly and through
// recovery. Reading may fail, but only with a kit error that names the
// place (the line, or the byte offset of a binary file). What is written of
// a drawing that was read (ASCII and binary; writing may refuse with a kit
// error) must read back without an error, and an undo of a change to the
// drawing must play back.
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbAuditInfo.h>
#include <kit/DbLine.h>
#include <kit/OdError.h>
#include <kit/OdStreamBuf.h>
#include <kit/RxSystemServices.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
[[noreturn]] void fault(const char* what, const OdString& detail = OdString())
{
  std::fprintf(stderr, "DxfFileFuzz: %s %s\n", what, detail.toUtf8().c_str());
  std::abort();
}

OdSmartPtr<OdMemoryStream> newStream()
{
  return OdSmartPtr<OdMemoryStream>(new OdRxObjectImpl<OdMemoryStream>(), kOdRxObjAttach);
}

OdStreamBufPtr streamOf(const std::string& bytes)
{
  OdSmartPtr<OdMemoryStream> s = newStream();
  s->setData(bytes);
  return s;
}

std::string written(OdDbDatabase* pDb, bool binary)
{
  OdSmartPtr<OdMemoryStream> s = newStream();
  pDb->writeFile(s, binary ? OdDb::kDxb : OdDb::kDxf, pDb->originalFileVersion());
  return s->data();
}

// A drawing the reader gave: it writes, reads back, and undoes a change.
void exercise(OdDbDatabase* pDb)
{
  for (bool binary : {false, true})
  {
    std::string out;
    try
    {
      out = written(pDb, binary);
    }
    catch (const OdError&)
    {
      continue; // a drawing the form cannot carry (a binary file holds no groups of unknown type) is refused
    }
    OdDbDatabasePtr again = OdDbDatabase::createObject();
    try
    {
      again->readFile(streamOf(out));
    }
    catch (const OdError& e)
    {
      fault(binary ? "binary file written could not be read again:" : "file written could not be read again:",
            e.description());
    }
  }
  if (pDb->getModelSpaceId().isNull())
    return;
  pDb->startUndoRecord();
  OdDbBlockTableRecordPtr pModel = pDb->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr pLine = OdDbLine::createObject();
  const OdDbObjectId id = pModel->appendOdDbEntity(pLine);
  pLine = nullptr;
  pModel = nullptr;
  pDb->undo();
  if (!id.openObject().isNull())
    fault("undo left the added line");
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  odInitialize(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (bool recover : {false, true})
  {
    OdDbDatabasePtr pDb = OdDbDatabase::createObject();
    OdDbAuditInfo audit;
    audit.setFixErrors(true);
    try
    {
      pDb->readFile(streamOf(bytes), false, recover ? &audit : nullptr);
    }
    catch (const OdError& e)
    {
      // refused with a kit error: fine, when it says where; a start of a
      // DWG file ("AC10nn") is refused as a format not built in
      const std::string text = e.description().toUtf8();
      const bool dwg = e.code() == eNotImplementedYet && bytes.compare(0, 3, "AC1") == 0;
      if (text.find("line ") == std::string::npos && text.find("byte offset ") == std::string::npos &&
          e.code() != eOutOfMemory && !dwg)
        fault("a refusal names no place:", e.description());
      continue;
    }
    try
    {
      exercise(pDb);
    }
    catch (const OdError& e)
    {
      fault(recover ? "a recovered drawing failed:" : "a drawing read failed:", e.description());
    }
  }
  return 0;
}
