/*
 * Ties one drawing to the wrappers, events and LISP functions that add-ins use. The methods reach
 * the drawing through GetKrDatabase, which prefers a database held by the document itself and
 * otherwise asks the host. A reactor is put on that drawing at construction, or at RegisterEvents
 * if there was none yet, and comes off in ForgetHost or the destructor. Objects are handed out as
 * wrappers with this document as their parent, and LISP functions are left to a manager that lives
 * as long as the document.
 */
#include "omDocument_o.h"

#include "commands/omLispManager.h"
#include "omDatabaseReactor.h"
#include "blocks/omModel_o.h"
#include "omWrapperDispatch.h"
#include "object/omWrapperLookup.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrFileData.h>

#include <kit/Db2dPolyline.h>
#include <kit/DbLayerTable.h>
#include <kit/DbPolyline.h>
#include <kit/RxSystemServices.h>

#include <QDir>
#include <QFileInfo>

// The host may have no drawing yet; AttachReactor then returns without doing anything, and
// RegisterEvents tries again.
omDocument_o::omDocument_o(CKrDocument* host, OdDbDatabase* database)
  : m_host(host), m_database(database), m_functions(new omLispManager(host, this))
{
  m_reactor = new omDatabaseReactor;
  AttachReactor();
}

omDocument_o::~omDocument_o()
{
  // The reactor must come off the drawing before it is deleted, or the drawing would go on
  // notifying a dead object.
  DetachReactor();
  delete m_reactor;
  m_functions.reset();  // unregisters its functions, which are children too
  // The children close their objects while the drawing is still held.
  deleteOmChildren();
}

OdDbDatabase* omDocument_o::GetKrDatabase() const
{
  if (!m_database.isNull())
    return m_database.get();
  return m_host != nullptr ? m_host->GetKrDatabase().get() : nullptr;
}

void omDocument_o::AttachReactor()
{
  OdDbDatabase* database = GetKrDatabase();
  // Both the constructor and RegisterEvents come here, so a reactor already attached is not added
  // a second time.
  if (m_reactor == nullptr || m_reactor->isAttached() || database == nullptr)
    return;
  try
  {
    database->addReactor(m_reactor);
    database->addTransactionReactor(m_reactor);
    m_reactor->SetDatabase(database);
    m_reactor->SetDocument(this);
  }
  catch (const OdError&)
  {
    m_reactor->SetDocument(nullptr);
  }
}

void omDocument_o::DetachReactor()
{
  if (m_reactor == nullptr)
    return;
  // Taken off the drawing it was added to, which may no longer be the
  // host's (a drawing closed while it was being opened).
  OdDbDatabase* database = m_reactor->database();
  if (database != nullptr)
  {
    database->removeReactor(m_reactor);
    database->removeTransactionReactor(m_reactor);
  }
  // With the database cleared, a second call finds nothing to remove, as when the destructor runs
  // after ForgetHost.
  m_reactor->SetDatabase(nullptr);
  m_reactor->SetDocument(nullptr);
}

// Afterwards a document without a database of its own has no drawing: GetKrDatabase gives null,
// and calls such as GetModel and GetPathName with a valid out answer 0.
void omDocument_o::ForgetHost()
{
  m_functions->forgetDocument();
  DetachReactor();
  m_host = nullptr;
}

// A missing drawing, layer table or layer counts as not locked.
bool omDocument_o::IsLayerLocked(const OdString& layer) const
{
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return false;
  OdDbObjectPtr table = database->getLayerTableId().openObject(OdDb::kForRead);
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(table.get());
  if (layers.isNull())
    return false;
  OdDbObjectPtr record = layers->getAt(layer).openObject(OdDb::kForRead);
  OdDbLayerTableRecordPtr found = OdDbLayerTableRecord::cast(record.get());
  return !found.isNull() && found->isLocked();
}

// No record is started while the host is inside a command. A name is used only when the drawing is
// a CKrDatabase; otherwise the record is started without it.
void omDocument_o::StartUndoRecord(const CKrString& name)
{
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr || (m_host != nullptr && m_host->IsInsideCommand()))
    return;
  CKrDatabase* host = dynamic_cast<CKrDatabase*>(database);
  if (name.isEmpty() || host == nullptr)
    database->startUndoRecord();
  else
    host->StartUndoRecord(name);
}

// The true opens erased objects as well, so they can still get a wrapper. The type must not be
// null and stays 0 when no wrapper class fits.
omObject* omDocument_o::WrapperOf(const OdDbObjectId& id, omObjectType_e* type)
{
  *type = static_cast<omObjectType_e>(0);
  omObject* wrapper = omWrapperByClass(id.openObject(OdDb::kForRead, true), this);
  if (wrapper != nullptr)
    *type = wrapper->getOmType();
  return wrapper;
}

int omDocument_o::IsSame(omDocument* other)
{
  omDocument_o* document = dynamic_cast<omDocument_o*>(other);
  if (document == nullptr)
    return 0;
  if (document == this)
    return 1;
  // Hosts decide as soon as either side has one: a hosted document and one without a host differ
  // even over the same database. Databases are compared only when both lack a host.
  if (m_host != nullptr || document->m_host != nullptr)
    return m_host == document->m_host ? 1 : 0;
  return GetKrDatabase() != nullptr && GetKrDatabase() == document->GetKrDatabase() ? 1 : 0;
}

int omDocument_o::RegisterEvents(omDocumentEvents* events)
{
  if (events == nullptr)
    return 0;
  // There is one place for events, so a second registration replaces the first.
  m_events = events;
  AttachReactor();
  return 1;
}

int omDocument_o::UnRegisterEvents(omDocumentEvents* events)
{
  // Only the events object now registered can be taken off: after A and then B register, removing
  // A answers 0 and B stays. The reactor remains attached either way.
  if (events == nullptr || events != m_events)
    return 0;
  m_events = nullptr;
  return 1;
}

int omDocument_o::GetPathName(QString* out)
{
  if (out == nullptr)
    return 1;
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  *out = CKrString(database->getFilename()).toQString();
  return 1;
}

int omDocument_o::GetModel(omModel** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  *out = getOmObject<omModel_o>(database->getModelSpaceId(), this);
  return *out != nullptr ? 1 : 0;
}

int omDocument_o::GetObjectByHandle(const QString& handle, omObjectType_e* type, omObject** out)
{
  if (type == nullptr || out == nullptr)
    return 0;
  *out = nullptr;
  *type = static_cast<omObjectType_e>(0);
  OdDbDatabase* database = GetKrDatabase();
  bool ok = false;
  // Read as hexadecimal, so 1F is 31. Empty text, other characters or a value beyond 64 bits clear
  // ok, and zero is refused because it is the null handle.
  const qulonglong value = handle.toULongLong(&ok, 16);
  if (database == nullptr || !ok || value == 0)
    return 0;
  // A handle the drawing does not know, or an object without a wrapper
  // class, is answered with type 0 and no object.
  const OdDbObjectId id = database->getOdDbObjectId(OdDbHandle(static_cast<OdUInt64>(value)));
  if (!id.isNull())
    *out = WrapperOf(id, type);
  return 1;
}

int omDocument_o::GetHandleFromObject(omObject* object, QString* out)
{
  // The cast also gives null for a null object, so that and a wrapper of no database object both
  // answer 0.
  omDbObject* wrapper = dynamic_cast<omDbObject*>(object);
  if (wrapper == nullptr || out == nullptr)
    return 0;
  return wrapper->get_Handle(out);
}

int omDocument_o::CreateLispFunction(const QString& identifier, const QString& name, omCreateCommandError_e* error,
                                     omLispFunction** function)
{
  return m_functions->CreateLispFunction(identifier, name, error, function);
}

int omDocument_o::RemoveLispFunction(const QString& name)
{
  return m_functions->RemoveLispFunction(name);
}
