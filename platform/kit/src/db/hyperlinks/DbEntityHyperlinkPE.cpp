// Entity hyperlinks over the "PE_URL" extended data.
#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/DbEntityHyperlinkPE.h>
#include <kit/DbRegAppTable.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>

namespace
{
// Keeps an entity's hyperlink in its extended data and offers it to callers as a collection.
// Writing turns the head of the given collection into a chain of result buffers, after the
// application name has been entered in the database's table. Reading walks such a chain back into
// a fresh collection of at most one link. The count and the has-link test both go through that
// same read, so they agree with what it returns. The setup function attaches the extension to the
// entity class and has to run before entities can be asked for it.
const OdChar* const kApp = L"PE_URL";

OdResBufPtr appendRb(const OdResBufPtr& tail, const OdResBufPtr& rb)
{
  // Returns the new last buffer, so a caller moves its tail along while it keeps the head in
  // another pointer.
  tail->setNext(rb.get());
  return rb;
}

// The chain "PE_URL", name, { description, sub-location, flags }.
OdResBufPtr linkChain(const OdDbHyperlink& link)
{
  OdResBufPtr head = OdResBuf::newRb(1001, OdString(kApp));
  OdResBufPtr tail = appendRb(head, OdResBuf::newRb(1000, link.name()));
  tail = appendRb(tail, OdResBuf::newRb(1002, OdString(L"{")));
  tail = appendRb(tail, OdResBuf::newRb(1000, link.description()));
  tail = appendRb(tail, OdResBuf::newRb(1000, link.subLocation()));
  tail = appendRb(tail, OdResBuf::newRb(1071, static_cast<OdInt32>(link.flags())));
  appendRb(tail, OdResBuf::newRb(1002, OdString(L"}")));
  return head;
}

// Reads the link of a "PE_URL" chain; false when the chain holds no name group.
bool readLink(const OdResBuf* rb, OdDbHyperlink& link)
{
  // Steps over the 1001 group that opens the chain; a null chain ends here too, as an object
  // without this data gives.
  rb = rb != nullptr ? rb->next().get() : nullptr;
  if (rb == nullptr || rb->restype() != 1000)
    return false;
  link.setName(rb->getString());
  int strings = 0;
  for (rb = rb->next().get(); rb != nullptr; rb = rb->next().get())
  {
    // Strings are told apart by order alone: after the name, the first 1000 is the description and
    // the second the sub-location. The 1002 braces and any further 1000 match no branch and are
    // passed over.
    if (rb->restype() == 1000 && strings == 0)
      link.setDescription(rb->getString()), ++strings;
    else if (rb->restype() == 1000 && strings == 1)
      link.setSubLocation(rb->getString()), ++strings;
    else if (rb->restype() == 1071)
      link.setFlags(rb->getInt32());
  }
  return true;
}

void registerApp(OdDbObject* pObject)
{
  // An object that is in no database has no table to enter the name in, so nothing is registered.
  OdDbDatabase* db = pObject->database();
  if (db == nullptr)
    return;
  OdDbRegAppTablePtr table = db->getRegAppTableId().safeOpenObject(OdDb::kForRead);
  if (!table->getAt(kApp).isNull())
    return;
  // The table is opened for reading and upgraded here only, so an already registered name causes
  // no write.
  table->upgradeOpen();
  OdDbRegAppTableRecordPtr record = OdDbRegAppTableRecord::createObject();
  record->setName(kApp);
  table->add(record);
}
} // namespace

ODRX_KIT_CONS_DEFINE_MEMBERS(OdDbHyperlinkCollection, OdRxObject, OdRxObjectImpl<OdDbHyperlinkCollection>, L"", L"")
ODRX_KIT_CONS_DEFINE_MEMBERS(OdDbEntityHyperlinkPE, OdRxObject, OdRxObjectImpl<OdDbEntityHyperlinkPE>, L"", L"")

const OdDbHyperlink* OdDbHyperlinkCollection::item(int index) const
{
  // Gives null for an index out of range, where insertAt and removeAt throw. The pointer leads
  // into the array itself, so use it before the collection changes.
  return index >= 0 && index < count() ? &m_items[static_cast<unsigned>(index)] : nullptr;
}

void OdDbHyperlinkCollection::addHead(const OdString& name, const OdString& description, const OdString& subLocation)
{
  insertAt(0, name, description, subLocation);
}

void OdDbHyperlinkCollection::addTail(const OdString& name, const OdString& description, const OdString& subLocation)
{
  m_items.push_back(OdDbHyperlink(name, description, subLocation));
}

void OdDbHyperlinkCollection::insertAt(int index, const OdString& name, const OdString& description,
                                       const OdString& subLocation)
{
  // An index equal to count() is allowed and appends; with two links, 0 to 2 are valid.
  if (index < 0 || index > count())
    throw OdError(eInvalidIndex);
  m_items.insertAt(static_cast<unsigned>(index), OdDbHyperlink(name, description, subLocation));
}

void OdDbHyperlinkCollection::removeHead()
{
  if (count() > 0)
    m_items.removeAt(0);
}

void OdDbHyperlinkCollection::removeTail()
{
  if (count() > 0)
    m_items.removeAt(static_cast<unsigned>(count() - 1));
}

void OdDbHyperlinkCollection::removeAt(int index)
{
  if (index < 0 || index >= count())
    throw OdError(eInvalidIndex);
  m_items.removeAt(static_cast<unsigned>(index));
}

OdDbHyperlinkCollectionPtr OdDbEntityHyperlinkPE::getHyperlinkCollection(const OdDbObject* pObject, bool, bool)
{
  OdDbHyperlinkCollectionPtr result = OdRxObjectImpl<OdDbHyperlinkCollection>::createObject();
  if (pObject == nullptr)
    return result;
  OdResBufPtr data = pObject->xData(kApp);
  OdDbHyperlink link;
  if (readLink(data.get(), link))
  {
    result->addTail(link.name(), link.description(), link.subLocation());
    // addTail takes only the three strings, so the flags follow separately; the link is at 0
    // because the collection was empty.
    result->m_items[0].setFlags(link.flags());
  }
  return result;
}

void OdDbEntityHyperlinkPE::setHyperlinkCollection(OdDbObject* pObject, const OdDbHyperlinkCollection* pCollection)
{
  if (pObject == nullptr)
    throw OdError(eNullObjectPointer);
  // Only the first link is stored; any others in the collection are not written.
  const OdDbHyperlink* head = pCollection != nullptr ? pCollection->item(0) : nullptr;
  if (head == nullptr)
  {
    // A chain of just the 1001 group removes this application's data and leaves that of others. An
    // object with none is not touched.
    if (!pObject->xData(kApp).isNull())
      pObject->setXData(OdResBuf::newRb(1001, OdString(kApp)).get());
    return;
  }
  // Checked ahead of registerApp, so an object not open for writing fails before the table gains a
  // record.
  pObject->assertWriteEnabled();
  registerApp(pObject);
  pObject->setXData(linkChain(*head).get());
}

OdUInt32 OdDbEntityHyperlinkPE::getHyperlinkCount(const OdDbObject* pObject, bool ignoreBlockDefinition)
{
  return static_cast<OdUInt32>(getHyperlinkCollection(pObject, false, ignoreBlockDefinition)->count());
}

bool OdDbEntityHyperlinkPE::hasHyperlink(const OdDbObject* pObject, bool ignoreBlockDefinition)
{
  return getHyperlinkCount(pObject, ignoreBlockDefinition) > 0;
}

void odDbInitHyperlinkClasses()
{
  OdDbHyperlinkCollection::desc();
  OdDbEntityHyperlinkPE::desc();
  OdRxObjectPtr pe = OdRxObjectImpl<OdDbEntityHyperlinkPE>::createObject();
  // Attached to the base entity class, so classes derived from it find the extension as well.
  OdDbEntity::desc()->addX(OdDbEntityHyperlinkPE::desc(), pe.get());
}
