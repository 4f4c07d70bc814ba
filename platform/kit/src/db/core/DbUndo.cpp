// Undo records as bytes, and the undo filer.
#include "DbDatabaseImpl.h"

#include <cstring>

namespace
{
// A mark: the record count, then per record its kind, four pointer-sized
// fields (stub, other stub, objects handed over) and its data.
template <class T>
void put(std::string& out, T v)
{
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The same into a buffer sized already; gives the end of what it wrote.
template <class T>
char* place(char* at, T v)
{
  std::memcpy(at, &v, sizeof v);
  return at + sizeof v;
}

template <class T>
T take(const std::string& in, size_t& pos)
{
  if (pos + sizeof(T) > in.size())
    throw OdError(eInvalidFiler);
  T v;
  std::memcpy(&v, in.data() + pos, sizeof v);
  pos += sizeof v;
  return v;
}

OdUInt64 bits(const void* p) { return OdUInt64(reinterpret_cast<uintptr_t>(p)); }
template <class T>
T* pointer(OdUInt64 v)
{
  return reinterpret_cast<T*>(uintptr_t(v));
}
}

void OdDbUndoRecorder::append(const OdDbUndoRecorder& inner)
{
  m_records.insert(m_records.end(), inner.m_records.begin(), inner.m_records.end());
  m_seen.insert(inner.m_seen.begin(), inner.m_seen.end());
}

void OdDbUndoRecorder::addErase(OdDbStub* stub, bool wasErased)
{
  if (m_records.empty() || m_records.back()->m_kind != OdDbUndoRecord::kErased || m_records.back().use_count() != 1)
    m_records.push_back(std::make_shared<OdDbUndoRecord>(OdDbUndoRecord::kErased, nullptr));
  std::string& data = m_records.back()->m_data;
  put<OdUInt64>(data, bits(stub));
  put<OdUInt8>(data, wasErased ? 1 : 0);
}

std::string OdDbUndoRecorder::serialize() const
{
  std::string out;
  serializeInto(out);
  return out;
}

void OdDbUndoRecorder::serializeInto(std::string& out) const
{
  const size_t head = sizeof(OdUInt8) + 4 * sizeof(OdUInt64) + sizeof(OdUInt32);
  size_t size = sizeof(OdUInt32);
  for (const OdDbUndoRecordPtr& r : m_records)
    size += head + r->m_data.size();
  out.resize(size);
  char* at = &out[0];
  at = place<OdUInt32>(at, OdUInt32(m_records.size()));
  for (const OdDbUndoRecordPtr& r : m_records)
  {
    at = place<OdUInt8>(at, r->m_kind);
    at = place<OdUInt64>(at, bits(r->m_pStub));
    at = place<OdUInt64>(at, bits(r->m_pOther));
    at = place<OdUInt64>(at, bits(r->m_pFrom));
    at = place<OdUInt64>(at, bits(r->m_pTo));
    at = place<OdUInt32>(at, OdUInt32(r->m_data.size()));
    if (!r->m_data.empty())
      std::memcpy(at, r->m_data.data(), r->m_data.size());
    at += r->m_data.size();
  }
}

void OdDbUndoRecorder::deserialize(const std::string& bytes, OdDbUndoRecorder& into)
{
  size_t pos = 0;
  const OdUInt32 n = take<OdUInt32>(bytes, pos);
  for (OdUInt32 i = 0; i < n; ++i)
  {
    const OdUInt8 kind = take<OdUInt8>(bytes, pos);
    if (kind < OdDbUndoRecord::kSnapshot || kind > OdDbUndoRecord::kErased)
      throw OdError(eInvalidFiler);
    auto r = std::make_shared<OdDbUndoRecord>(OdDbUndoRecord::Kind(kind), pointer<OdDbStub>(take<OdUInt64>(bytes, pos)));
    r->m_pOther = pointer<OdDbStub>(take<OdUInt64>(bytes, pos));
    r->m_pFrom = pointer<OdDbObject>(take<OdUInt64>(bytes, pos));
    r->m_pTo = pointer<OdDbObject>(take<OdUInt64>(bytes, pos));
    const OdUInt32 len = take<OdUInt32>(bytes, pos);
    if (pos + len > bytes.size())
      throw OdError(eInvalidFiler);
    r->m_data.assign(bytes, pos, len);
    pos += len;
    into.add(r);
  }
}

void OdDbUndoWriteFiler::restart() { m_pLast = nullptr; }

OdUInt64 OdDbUndoWriteFiler::tell() const
{
  constBuffer();
  return m_pos;
}

std::string& OdDbUndoWriteFiler::buffer()
{
  OdDbUndoRecord* record = m_pDbImpl->currentPartial();
  if (record != m_pLast)
  {
    m_pLast = record;
    m_pos = record->m_data.size();
  }
  return record->m_data;
}
