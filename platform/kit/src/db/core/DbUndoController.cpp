// The kit's default undo controller: every record in memory.
#include <kit/DbUndoController.h>

#include <string>
#include <utility>
#include <vector>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbUndoControllerRecord, OdRxObject)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbUndoController, OdRxObject)
ODRX_KIT_CONS_DEFINE_MEMBERS(OdDbMemoryUndoController, OdDbUndoController, OdRxObjectImpl<OdDbMemoryUndoController>,
                             L"", L"")

struct OdDbMemoryUndoController::Impl
{
  std::vector<std::pair<OdUInt32, std::string>> records; // newest last
};

namespace
{
class Record : public OdDbUndoControllerRecord
{
public:
  explicit Record(OdUInt32 options) : m_options(options) {}
  OdUInt32 options() const override { return m_options; }

private:
  OdUInt32 m_options;
};

class RecordIterator : public OdRxIterator
{
public:
  explicit RecordIterator(std::vector<OdUInt32> options) : m_options(std::move(options)) {}
  bool done() const override { return m_next >= m_options.size(); }
  bool next() override
  {
    if (done())
      return false;
    ++m_next;
    return !done();
  }
  OdRxObjectPtr object() const override
  {
    if (done())
      throw OdError(eIteratorDone);
    return OdRxObjectPtr(static_cast<OdRxObject*>(new OdRxObjectImpl<Record>(m_options[m_next])),
                         kOdRxObjAttach);
  }

private:
  std::vector<OdUInt32> m_options;
  size_t m_next = 0;
};
}

OdDbUndoControllerPtr OdDbMemoryUndoController::createObject()
{
  return OdDbUndoControllerPtr(OdRxObjectImpl<OdDbMemoryUndoController>::createObject());
}

OdDbMemoryUndoController::OdDbMemoryUndoController() : m_pImpl(new Impl) {}

OdDbMemoryUndoController::~OdDbMemoryUndoController() { delete m_pImpl; }

void OdDbMemoryUndoController::pushData(OdStreamBuf* pStream, OdUInt32 length, OdUInt32 options)
{
  if (!pStream)
    throw OdError(eNullObjectPointer);
  std::string data(length, '\0');
  if (length)
    pStream->getBytes(&data[0], length);
  m_pImpl->records.emplace_back(options, std::move(data));
}

bool OdDbMemoryUndoController::hasData() const { return !m_pImpl->records.empty(); }

OdUInt32 OdDbMemoryUndoController::popData(OdStreamBuf* pStream)
{
  if (m_pImpl->records.empty())
    throw OdError(eEndOfFile);
  std::pair<OdUInt32, std::string> record = std::move(m_pImpl->records.back());
  m_pImpl->records.pop_back();
  if (pStream && !record.second.empty())
    pStream->putBytes(record.second.data(), OdUInt32(record.second.size()));
  return record.first;
}

OdRxIteratorPtr odDbNewUndoRecordIterator(std::vector<OdUInt32> newestFirst)
{
  return OdRxIteratorPtr(static_cast<OdRxIterator*>(new OdRxObjectImpl<RecordIterator>(std::move(newestFirst))),
                         kOdRxObjAttach);
}

OdRxIteratorPtr OdDbMemoryUndoController::newRecordStackIterator() const
{
  std::vector<OdUInt32> newestFirst;
  for (auto r = m_pImpl->records.rbegin(); r != m_pImpl->records.rend(); ++r)
    newestFirst.push_back(r->first);
  return odDbNewUndoRecordIterator(std::move(newestFirst));
}

void OdDbMemoryUndoController::clearData() { m_pImpl->records.clear(); }

OdUInt32 OdDbMemoryUndoController::numRecords() const { return OdUInt32(m_pImpl->records.size()); }
