// Reading and writing whole drawings.
#include "DxfFileState.h"

#include "db/core/DbDatabaseImpl.h"

#include <kit/DbAuditInfo.h>
#include <kit/DbDatabase.h>
#include <kit/DxfTextCodec.h>
#include <kit/OdError.h>

#include <cstring>
#include <new>

// Connects a database's whole-drawing read and write calls to the DXF reader and writer, and keeps
// the file's name, versions and code page in a state object hung on the database. readFile and
// writeFile turn away null streams and DWG before handing over to odDxfReadFile and
// odDxfWriteFile; the name and version queries answer from the state alone. odDxfFileState makes
// the state on first use, while the const queries go through odDxfFileStateIfAny and must cope
// with null.
OdDxfFileState& odDxfFileState(OdDbDatabase* pDb)
{
  std::shared_ptr<void>& slot = pDb->impl()->m_pFileState;
  if (!slot)
    slot = std::make_shared<OdDxfFileState>();
  return *static_cast<OdDxfFileState*>(slot.get());
}

const OdDxfFileState* odDxfFileStateIfAny(const OdDbDatabase* pDb)
{
  return static_cast<const OdDxfFileState*>(pDb->impl()->m_pFileState.get());
}

OdString odDxfVersionText(OdDb::DwgVersion version)
{
  // Each test is an upper bound, so the ascending order matters: a version between two releases
  // takes the next one's text, and anything above vAC27 gives AC1032.
  if (version <= OdDb::vAC12)
    return L"AC1009";
  if (version <= OdDb::vAC13)
    return L"AC1012";
  if (version <= OdDb::vAC14)
    return L"AC1014";
  if (version <= OdDb::vAC15)
    return L"AC1015";
  if (version <= OdDb::vAC18)
    return L"AC1018";
  if (version <= OdDb::vAC21)
    return L"AC1021";
  if (version <= OdDb::vAC24)
    return L"AC1024";
  if (version <= OdDb::vAC27)
    return L"AC1027";
  return L"AC1032";
}

OdDb::DwgVersion odDxfVersionOf(const OdString& acadVersion)
{
  const int n = OdDxfTextCodec::versionNumber(acadVersion);
  if (n <= 0)
    return OdDb::kDHL_CURRENT;
  // Numbers from 1001 to 1009 are found by offset, so 1006 gives kDHL_1001 + 5; this relies on
  // those enumerators being consecutive. Above that a number between releases rounds up: 1016
  // becomes vAC18.
  if (n <= 1009)
    return n < 1001 ? OdDb::kDHL_MC0_0 : OdDb::DwgVersion(OdDb::kDHL_1001 + (n - 1001));
  if (n <= 1012)
    return OdDb::vAC13;
  if (n <= 1014)
    return OdDb::vAC14;
  if (n <= 1015)
    return OdDb::vAC15;
  if (n <= 1018)
    return OdDb::vAC18;
  if (n <= 1021)
    return OdDb::vAC21;
  if (n <= 1024)
    return OdDb::vAC24;
  if (n <= 1027)
    return OdDb::vAC27;
  return OdDb::vAC32;
}

namespace
{
OdString nameOf(OdStreamBuf* pStream)
{
  const OdString name = pStream->fileName();
  return name.isEmpty() ? OdString(L"the stream") : OdString(L"\"") + name + L"\"";
}

// Whether the stream starts as a DWG file does ("AC10nn" and binary bytes).
bool looksLikeDwg(OdStreamBuf* pStream)
{
  const OdUInt64 start = pStream->tell();
  const OdUInt64 length = pStream->length();
  if (length < start + 6)
    return false;
  char head[6];
  pStream->getBytes(head, 6);
  // The probe must put the position back, since the reader goes on with the same stream.
  pStream->seek(OdInt64(start), OdDb::kSeekFromStart);
  return std::memcmp(head, "AC1", 3) == 0 && head[3] >= '0' && head[3] <= '9' && head[4] >= '0' && head[4] <= '9' &&
         head[5] >= '0' && head[5] <= '9';
}

[[noreturn]] void noDwg(OdStreamBuf* pStream)
{
  throw OdError(nameOf(pStream) + L": the DWG format is not available in this build; use DXF", eNotImplementedYet);
}

struct UndoOff
{
  // Remembers the earlier setting, so undo recording that was already off stays off afterwards;
  // the destructor restores it when a read throws, too.
  explicit UndoOff(OdDbDatabase* pDb) : m_pDb(pDb), m_was(pDb->isUndoRecordingDisabled()) { pDb->disableUndoRecording(true); }
  ~UndoOff() { m_pDb->disableUndoRecording(m_was); }
  OdDbDatabase* m_pDb;
  bool m_was;
};
}

void OdDbDatabase::readFile(OdStreamBuf* pStream, bool, OdDbAuditInfo* pAuditInfo, const OdString&, bool,
                            OdCodePageId codePage)
{
  if (!pStream)
    throw OdError(eNoInputFiler);
  if (!getBlockTableId().isNull())
    throw OdError(OdString(L"readFile needs a new, empty database"), eNotApplicable);
  if (looksLikeDwg(pStream))
    noDwg(pStream);
  {
    UndoOff off(this);
    OdDxfFileState& state = odDxfFileState(this);
    // A fresh state drops what was there before, so the name and code page have to be set after
    // it.
    state = OdDxfFileState();
    state.fileName = pStream->fileName();
    state.readCodePage = codePage;
    try
    {
      odDxfReadFile(this, pStream, pAuditInfo);
    }
    catch (const OdError& e)
    {
      // the stream's own messages name the file already
      const OdString text = e.description();
      const OdString name = pStream->fileName();
      if (name.isEmpty() || text.find(name.c_str()) >= 0)
        throw;
      throw OdError(OdString(L"\"") + name + L"\": " + text, e.code());
    }
    catch (const std::bad_alloc&)
    {
      // std::bad_alloc derives from std::exception, so it must be caught ahead of it to keep its
      // own error code.
      throw OdError(nameOf(pStream) + L": out of memory", eOutOfMemory);
    }
    catch (const std::exception& e)
    {
      throw OdError(nameOf(pStream) + L": " + OdString::fromUtf8(e.what()), eBadDxfFile);
    }
  }
  // The undo guard's scope has closed by now, so the audit runs under the earlier undo setting.
  if (pAuditInfo)
    auditDatabase(pAuditInfo);
}

void OdDbDatabase::writeFile(OdStreamBuf* pStream, OdDb::SaveType fileType, OdDb::DwgVersion fileVersion, bool,
                             int dxfPrecision)
{
  if (!pStream)
    throw OdError(eNoInputFiler);
  if (fileType == OdDb::kDwg)
    noDwg(pStream);
  if (getBlockTableId().isNull())
    throw OdError(OdString(L"writeFile: the database has no tables"), eNotApplicable);
  odDxfWriteFile(this, pStream, fileVersion, fileType == OdDb::kDxb, dxfPrecision);
  // Reached when the write has not thrown, so a failed save leaves the remembered name and version
  // alone.
  OdDxfFileState& state = odDxfFileState(this);
  state.savedVersion = fileVersion;
  const OdString name = pStream->fileName();
  if (!name.isEmpty())
    state.fileName = name;
}

OdDb::DwgVersion OdDbDatabase::originalFileVersion() const
{
  const OdDxfFileState* state = odDxfFileStateIfAny(this);
  return state ? state->version : OdDb::kDHL_CURRENT;
}

OdDb::DwgVersion OdDbDatabase::lastSavedAsVersion() const
{
  const OdDxfFileState* state = odDxfFileStateIfAny(this);
  if (!state)
    return OdDb::kDHL_CURRENT;
  // With no saved version known, the state's own version answers.
  return state->savedVersion == OdDb::kDHL_Unknown ? state->version : state->savedVersion;
}

OdString OdDbDatabase::getFilename() const
{
  const OdDxfFileState* state = odDxfFileStateIfAny(this);
  return state ? state->fileName : OdString();
}

// The reader keeps nothing of the stream once the drawing is read.
void OdDbDatabase::closeInput() {}
