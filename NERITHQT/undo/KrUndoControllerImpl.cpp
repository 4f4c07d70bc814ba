#include "undo/KrUndoControllerImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrSystemServices.h>

#include <kit/KrExtensions.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <algorithm>
#include <utility>
#include <vector>

ODRX_CONS_DEFINE_MEMBERS(CKrUndoControllerImpl, CKrUndoController, CKrUndoControllerImpl)

QString KrUndoTruncatedText() { return QCoreApplication::translate("CKrDatabase", "Undo truncated"); }

void KrUndoWriteLine(const QString& text)
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->WriteLine(CKrString(text), nullptr);
}

CKrUndoControllerImpl::CKrUndoControllerImpl() { m_dumper.SetLoadingLimit(m_memoryLimit); }

CKrUndoControllerImpl::~CKrUndoControllerImpl() = default;

// --- Records in ---

void CKrUndoControllerImpl::pushData(OdStreamBuf* pStream, OdUInt32 length, OdUInt32 options)
{
  if (!pStream)
    throw OdError(eNullObjectPointer);
  const OdUInt64 from = pStream->tell();
  // A stream that cannot give the bytes changes nothing.
  if (pStream->length() < from || pStream->length() - from < length)
    throw OdError(eEndOfFile);
  if (length > 0xFFFFFFFFu - 4 || !pushRecord(length + 4))
  {
    truncateAll();
    throw OdError(eOutOfMemory);
  }
  Record& record = m_records.back();
  OdStaticRxObject<OdFlatMemStream> out(record.asArrayPtr(), record.size());
  unsigned char word[4];
  KrUndoPutUInt32(word, options);
  out.putBytes(word, 4);
  pStream->copyDataTo(&out, from, from + length);
  m_options.push_back(options);
}

bool CKrUndoControllerImpl::pushRecord(OdUInt32 n)
{
  if (n >= m_memoryLimit)
    return false;
  if (OdUInt64(m_records.size()) + 1 <= m_countLimit && OdUInt64(m_memory) + n <= m_memoryLimit)
  {
    appendRecord(n);
    m_memory += recordMemory(n);
    return true;
  }
  if (m_spill && spill(n))
    return true;
  return makeRoom(n);
}

void CKrUndoControllerImpl::appendRecord(OdUInt32 n)
{
  Record record(n);
  record.resize(n);
  m_records.push_back(std::move(record));
}

bool CKrUndoControllerImpl::spill(OdUInt32 n)
{
  if (!m_dumper.Begin(CKrUndoDiskDumper::kDump))
  {
    reportSpillError();
    return false;
  }
  while (!m_records.empty())
  {
    m_memory -= recordMemory(m_records.front().size());
    m_dumper.PushRecord(m_records.front());
    m_records.pop_front();
  }
  if (!m_dumper.End())
  {
    // The records stay in memory, where the limits give up the oldest.
    std::list<Record> back = m_dumper.TakeUnwritten();
    for (const Record& record : back)
      m_memory += recordMemory(record.size());
    m_records.splice(m_records.begin(), back);
    reportSpillError();
    return false;
  }
  appendRecord(n);
  m_memory += recordMemory(n);
  return true;
}

bool CKrUndoControllerImpl::makeRoom(OdUInt32 n)
{
  if (m_records.empty())
    return false;
  // Records in the spill file are older than any in memory: they go first.
  if (!m_dumper.IsEmpty())
    dropSpilled();
  auto tooMuch = [&] {
    return OdInt64(m_memory) + OdInt64(n) - 40 - OdInt64(m_records.front().size()) > OdInt64(m_memoryLimit);
  };
  while (tooMuch())
  {
    freeFrontRecord();
    m_options.pop_front();
    if (m_records.empty())
      return false;
  }
  // The oldest buffer is reused: it keeps its overhead, only the length changes.
  Record record = std::move(m_records.front());
  m_records.pop_front();
  m_options.pop_front();
  m_memory -= record.size();
  record.resize(n);
  m_records.push_back(std::move(record));
  m_memory += n;
  return true;
}

// --- Records out ---

bool CKrUndoControllerImpl::hasData() const { return !m_records.empty() || !m_dumper.IsEmpty(); }

void CKrUndoControllerImpl::loadSpilled()
{
  // The newest record is loaded even when the limit has since been lowered
  // below it: undo never sticks at a record it cannot reach.
  m_dumper.SetLoadingLimit(std::max(m_memoryLimit, m_dumper.NewestRecordMemory()));
  const bool ok = m_dumper.Begin(CKrUndoDiskDumper::kLoad);
  while (m_dumper.HasLoadedRecords())
  {
    m_records.push_back(m_dumper.PopRecord());
    m_memory += recordMemory(m_records.back().size());
  }
  if (!m_dumper.End() || !ok)
    reportSpillError();
}

OdUInt32 CKrUndoControllerImpl::popData(OdStreamBuf* pStream)
{
  if (m_records.empty() && !m_dumper.IsEmpty())
    loadSpilled();
  if (m_records.empty())
    throw OdError(eEndOfFile);
  if (!pStream)
    throw OdError(eNullObjectPointer);
  Record& record = m_records.back();
  OdStaticRxObject<OdFlatMemStream> in(record.asArrayPtr(), record.size());
  unsigned char word[4];
  in.getBytes(word, 4);
  in.copyDataTo(pStream, 4, record.size());
  m_memory -= recordMemory(record.size());
  m_records.pop_back();
  m_options.pop_back();
  return KrUndoGetUInt32(word);
}

OdRxIteratorPtr CKrUndoControllerImpl::newRecordStackIterator() const
{
  return odDbNewUndoRecordIterator(std::vector<OdUInt32>(m_options.rbegin(), m_options.rend()));
}

void CKrUndoControllerImpl::clearData()
{
  m_dumper.Clear();
  m_options.clear();
  m_records.clear();
  m_memory = kControllerMemory;
}

// --- Giving records up ---

void CKrUndoControllerImpl::freeFrontRecord()
{
  if (m_records.empty())
    return;
  KrUndoWriteLine(KrUndoTruncatedText());
  m_memory -= recordMemory(m_records.front().size());
  m_records.pop_front();
}

void CKrUndoControllerImpl::freeBackRecord()
{
  if (m_records.empty())
    return;
  m_memory -= recordMemory(m_records.back().size());
  m_records.pop_back();
  m_options.pop_back();
}

void CKrUndoControllerImpl::dropOldest()
{
  if (!m_dumper.IsEmpty())
  {
    dropSpilled();
    return;
  }
  freeFrontRecord();
  m_options.pop_front();
}

void CKrUndoControllerImpl::dropSpilled()
{
  popFrontOptions(m_dumper.RecordCount());
  m_dumper.Clear();
  KrUndoWriteLine(KrUndoTruncatedText());
}

void CKrUndoControllerImpl::truncateAll()
{
  clearData();
  KrUndoWriteLine(KrUndoTruncatedText());
}

void CKrUndoControllerImpl::popFrontOptions(int count)
{
  for (; count > 0 && !m_options.empty(); --count)
    m_options.pop_front();
}

void CKrUndoControllerImpl::reportSpillError()
{
  // Records the file lost are the oldest; spilling stops until it is switched on again.
  popFrontOptions(m_dumper.LostRecords());
  m_spill = false;
  KrUndoWriteLine(m_dumper.ErrorString());
}

void CKrUndoControllerImpl::setLimits(OdUInt32 countLimit, OdUInt32 memoryLimit)
{
  m_countLimit = countLimit;
  m_memoryLimit = memoryLimit;
  freeExtra();
}

void CKrUndoControllerImpl::freeExtra()
{
  while (!m_records.empty() && (m_memory > m_memoryLimit || m_records.size() > m_countLimit))
    dropOldest();
}

OdUInt32 CKrUndoControllerImpl::frontRecordMemory() const
{
  return m_records.empty() ? 0 : recordMemory(m_records.front().size());
}

OdUInt32 CKrUndoControllerImpl::backRecordMemory() const
{
  return m_records.empty() ? 0 : recordMemory(m_records.back().size());
}

// --- The kernel's operations ---

void CKrUndoControllerImpl::EnablePermanentUndo(bool enable)
{
  if (CKrDbExtension* hook = GetKrDbExtension())
    hook->EnablePermanentUndo(enable);
}

bool CKrUndoControllerImpl::IsPermanentUndoEnabled() const
{
  const CKrDbExtension* hook = GetKrDbExtension();
  return hook && hook->IsPermanentUndoEnabled();
}

bool CKrUndoControllerImpl::StoreData(const CKrString&, CKrDatabase*) { return false; }

bool CKrUndoControllerImpl::LoadData(const CKrString&, CKrDatabase*) { return false; }

void CKrUndoControllerImpl::undoWriteStarted(OdDbDatabase*, OdDbDwgFiler*) {}
void CKrUndoControllerImpl::undoWriteFinished(OdDbDatabase*, OdDbDwgFiler*) {}
void CKrUndoControllerImpl::redoWriteStarted(OdDbDatabase*, OdDbDwgFiler*) {}
void CKrUndoControllerImpl::redoWriteFinished(OdDbDatabase*, OdDbDwgFiler*) {}
