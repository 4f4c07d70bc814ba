/*
 * Carries a drawing's summary texts and custom entries between an xrecord in the named objects
 * dictionary and a separate info object. oddbGetSummaryInfo fills the object from the record, the
 * member functions edit just that object, and the drawing changes only when oddbPutSummaryInfo
 * writes it back as a whole new chain. The last-saved-by name takes another path: it lives in the
 * database's implementation and not in the record. Custom entries keep their order and are reached
 * by index or by the first matching key.
 */
#include "DbDatabaseImpl.h"

#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/DbSummaryInfo.h>
#include <kit/DbXrecord.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbDatabaseSummaryInfo, OdRxObject)

namespace
{
const OdChar* const kRecordName = L"DWGPROPS";
const OdChar* const kCookie = L"DWGPROPS COOKIE";
// Group codes of the record: the texts, then a name and a value per custom entry.
enum
{
  kCookieCode = 1,
  kTitleCode = 2,
  kSubjectCode = 3,
  kAuthorCode = 4,
  kCommentsCode = 6,
  kKeywordsCode = 7,
  kCustomNameCode = 300,
  kCustomValueCode = 301
};

// Opens the dictionary and the record in the same mode. Only kForWrite makes a record that is not
// there; a read returns null, so looking at the summary adds nothing to the drawing.
OdDbXrecordPtr openRecord(OdDbDatabase* pDb, OdDb::OpenMode mode)
{
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(pDb->getNamedObjectsDictionaryId().openObject(mode));
  if (dictionary.isNull())
    return OdDbXrecordPtr();
  OdDbXrecordPtr record = OdDbXrecord::cast(dictionary->getAt(kRecordName, mode));
  if (record.isNull() && mode == OdDb::kForWrite)
  {
    record = OdDbXrecord::createObject();
    dictionary->setAt(kRecordName, record);
  }
  return record;
}

// The tail is the caller's own pointer and moves to the new group, so the next call links on
// without walking the chain; the caller keeps the head separately.
OdResBufPtr append(OdResBufPtr& tail, int code, const OdString& text)
{
  OdResBufPtr next = OdResBuf::newRb(code, text);
  tail->setNext(next);
  tail = next;
  return tail;
}
// Custom entries are compared by position, so the same entries in another order count as a change.
// The last-saved-by name is not compared.
bool sameContents(const OdDbDatabaseSummaryInfo& a, const OdDbDatabaseSummaryInfo& b)
{
  // Equal counts are settled here, which lets the loop below use one index for both.
  if (a.getTitle() != b.getTitle() || a.getSubject() != b.getSubject() || a.getAuthor() != b.getAuthor() ||
      a.getKeywords() != b.getKeywords() || a.getComments() != b.getComments() ||
      a.numCustomInfo() != b.numCustomInfo())
    return false;
  for (int i = 0; i < a.numCustomInfo(); ++i)
  {
    OdString keyA, valueA, keyB, valueB;
    a.getCustomSummaryInfo(i, keyA, valueA);
    b.getCustomSummaryInfo(i, keyB, valueB);
    if (keyA != keyB || valueA != valueB)
      return false;
  }
  return true;
}
} // namespace

// Returns the first match, or -1. With a key held twice, the later entry can be reached by index
// only.
int OdDbDatabaseSummaryInfo::find(const OdString& key) const
{
  for (size_t i = 0; i < m_custom.size(); ++i)
    if (m_custom[i].first == key)
      return static_cast<int>(i);
  return -1;
}

// An empty key is refused, but a key already present is not: the new entry goes to the end beside
// the old one.
OdResult OdDbDatabaseSummaryInfo::addCustomSummaryInfo(const OdString& key, const OdString& value)
{
  if (key.isEmpty())
    return eInvalidInput;
  m_custom.emplace_back(key, value);
  return eOk;
}

OdResult OdDbDatabaseSummaryInfo::deleteCustomSummaryInfo(int index)
{
  if (index < 0 || index >= numCustomInfo())
    return eInvalidIndex;
  // Later entries move down by one, so a loop that deletes by index should run from the last to
  // the first.
  m_custom.erase(m_custom.begin() + index);
  return eOk;
}

OdResult OdDbDatabaseSummaryInfo::deleteCustomSummaryInfo(const OdString& key)
{
  const int index = find(key);
  return index < 0 ? eKeyNotFound : deleteCustomSummaryInfo(index);
}

OdResult OdDbDatabaseSummaryInfo::getCustomSummaryInfo(int index, OdString& key, OdString& value) const
{
  if (index < 0 || index >= numCustomInfo())
    return eInvalidIndex;
  key = m_custom[index].first;
  value = m_custom[index].second;
  return eOk;
}

OdResult OdDbDatabaseSummaryInfo::getCustomSummaryInfo(const OdString& key, OdString& value) const
{
  const int index = find(key);
  if (index < 0)
    return eKeyNotFound;
  value = m_custom[index].second;
  return eOk;
}

// Replaces both key and value in place. The index is checked before the key, so a bad index with
// an empty key gives eInvalidIndex.
OdResult OdDbDatabaseSummaryInfo::setCustomSummaryInfo(int index, const OdString& key, const OdString& value)
{
  if (index < 0 || index >= numCustomInfo())
    return eInvalidIndex;
  if (key.isEmpty())
    return eInvalidInput;
  m_custom[index] = {key, value};
  return eOk;
}

// Changes the value of the first match and never adds an entry; a new key needs
// addCustomSummaryInfo.
OdResult OdDbDatabaseSummaryInfo::setCustomSummaryInfo(const OdString& key, const OdString& value)
{
  const int index = find(key);
  if (index < 0)
    return eKeyNotFound;
  m_custom[index].second = value;
  return eOk;
}

OdDbDatabaseSummaryInfoPtr oddbGetSummaryInfo(OdDbDatabase* pDb)
{
  if (!pDb)
    throw OdError(eNoDatabase);
  OdDbDatabaseSummaryInfoPtr info = OdRxObjectImpl<OdDbDatabaseSummaryInfo>::createObject();
  info->m_pDb = pDb;
  info->m_lastSavedBy = pDb->impl()->m_lastSavedBy;
  const OdDbXrecordPtr record = openRecord(pDb, OdDb::kForRead);
  // With no record the loop does not run and the texts stay as they were created.
  OdResBufPtr rb = record.isNull() ? OdResBufPtr() : record->rbChain();
  for (; !rb.isNull(); rb = rb->next())
  {
    switch (rb->restype())
    {
    case kTitleCode: info->m_title = rb->getString(); break;
    case kSubjectCode: info->m_subject = rb->getString(); break;
    case kAuthorCode: info->m_author = rb->getString(); break;
    case kCommentsCode: info->m_comments = rb->getString(); break;
    case kKeywordsCode: info->m_keywords = rb->getString(); break;
    case kCustomNameCode:
      // A name opens an entry with an empty value and the value group after it fills the last
      // entry: 300 A, 301 1, 300 B gives A with 1 and B with nothing.
      info->m_custom.emplace_back(rb->getString(), OdString());
      break;
    case kCustomValueCode:
      // A value that comes before the first name has no entry to go to and is dropped; back() must
      // not be called on an empty list.
      if (!info->m_custom.empty())
        info->m_custom.back().second = rb->getString();
      break;
    // The cookie and unknown groups are passed over.
    default: break;
    }
  }
  return info;
}

void oddbPutSummaryInfo(const OdDbDatabaseSummaryInfo* pInfo)
{
  if (!pInfo || !pInfo->database())
    throw OdError(eNoDatabase);
  OdDbDatabase* pDb = pInfo->database();
  // Stored before the comparison, which does not look at it; after the early return, a change to
  // this name alone would be lost.
  pDb->impl()->m_lastSavedBy = pInfo->getLastSavedBy();
  // An unchanged summary leaves the drawing as it is (no record is made).
  if (sameContents(*oddbGetSummaryInfo(pDb), *pInfo))
    return;
  // The whole chain is built before the record is opened for write.
  OdResBufPtr head = OdResBuf::newRb(kCookieCode, OdString(kCookie));
  OdResBufPtr tail = head;
  append(tail, kTitleCode, pInfo->getTitle());
  append(tail, kSubjectCode, pInfo->getSubject());
  append(tail, kAuthorCode, pInfo->getAuthor());
  append(tail, kCommentsCode, pInfo->getComments());
  append(tail, kKeywordsCode, pInfo->getKeywords());
  // Name and value are written as a pair even when the value is empty, the order
  // oddbGetSummaryInfo relies on.
  for (int i = 0; i < pInfo->numCustomInfo(); ++i)
  {
    OdString key, value;
    pInfo->getCustomSummaryInfo(i, key, value);
    append(tail, kCustomNameCode, key);
    append(tail, kCustomValueCode, value);
  }
  const OdDbXrecordPtr record = openRecord(pDb, OdDb::kForWrite);
  // Null here means the dictionary could not be opened for write, since a missing record would
  // have been made.
  if (record.isNull())
    throw OdError(eNotApplicable);
  const OdResult status = record->setFromRbChain(head, pDb);
  if (status != eOk)
    throw OdError(status);
}
