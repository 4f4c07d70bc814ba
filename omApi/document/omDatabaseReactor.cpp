#include "omDatabaseReactor.h"

#include "omCommandOptions.h"
#include "omDocument_o.h"
#include "base/omDispatchGuard.h"
#include "object/omDbObject.h"
#include "object/omEntityReactor.h"

#include <om/omEvents.h>

#include <kit/DbObject.h>
#include <kit/ResBuf.h>

bool omDatabaseReactor::modified(const OdDbDatabase* db)
{
  try
  {
    OdResBufPtr value = db->getSysVar(L"DBMOD");
    return !value.isNull() && value->getInt16() != 0;
  }
  catch (...)
  {
    return false;  // a drawing without the variable reads as unmodified
  }
}

omObject* omDatabaseReactor::wrapperOf(const OdDbObject* object)
{
  omObjectType_e type = static_cast<omObjectType_e>(0);
  return m_document->WrapperOf(object->objectId(), &type);
}

void omDatabaseReactor::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
  int kind = 0, option = 0;
  if (m_document == nullptr || m_document->GetEvents() == nullptr || !omCommandOptionOf(name, &kind, &option))
    return;
  omDispatchGuard dispatch;
  omNotifyCommandOption(m_document->GetEvents(), kind, option);
}

void omDatabaseReactor::goodbye(const OdDbDatabase* db)
{
  // The drawing goes: nothing is left to take the reactor off.
  if (db == m_database)
  {
    m_database = nullptr;
    m_document = nullptr;
  }
}

void omDatabaseReactor::objectAppended(const OdDbDatabase*, const OdDbObject* object)
{
  if (m_document == nullptr || m_document->GetEvents() == nullptr)
    return;
  if (omObject* wrapper = wrapperOf(object))
  {
    omDispatchGuard dispatch;  // a hook may close the drawing or remove its add-in
    m_document->GetEvents()->ObjectAppendNotify(wrapper, true);
  }
}

void omDatabaseReactor::objectUnAppended(const OdDbDatabase*, const OdDbObject* object)
{
  if (m_document == nullptr || m_document->GetEvents() == nullptr)
    return;
  if (omObject* wrapper = wrapperOf(object))
  {
    omDispatchGuard dispatch;  // a hook may close the drawing or remove its add-in
    m_document->GetEvents()->ObjectAppendNotify(wrapper, false);
  }
}

void omDatabaseReactor::objectReAppended(const OdDbDatabase*, const OdDbObject* object)
{
  if (m_document == nullptr || m_document->GetEvents() == nullptr)
    return;
  if (omObject* wrapper = wrapperOf(object))
  {
    omDispatchGuard dispatch;  // a hook may close the drawing or remove its add-in
    m_document->GetEvents()->ObjectAppendNotify(wrapper, true);
  }
}

void omDatabaseReactor::objectOpenedForModify(const OdDbDatabase* db, const OdDbObject*)
{
  // Only a sink hears the change of the modified state: none, no reading.
  if (m_document == nullptr || m_document->GetEvents() == nullptr)
  {
    m_wasUnmodified = false;
    return;
  }
  m_wasUnmodified = !modified(db);
}

void omDatabaseReactor::objectModified(const OdDbDatabase* db, const OdDbObject* object)
{
  if (m_document == nullptr || m_document->GetEvents() == nullptr)
    return;
  if (m_wasUnmodified && modified(db))
  {
    omDispatchGuard dispatch;
    m_document->GetEvents()->ModifyNotify();
    m_wasUnmodified = false;
  }
  if (omObject* wrapper = wrapperOf(object))
  {
    omDispatchGuard dispatch;  // a hook may close the drawing or remove its add-in
    m_document->GetEvents()->ObjectModifyNotify(wrapper);
  }
}

void omDatabaseReactor::objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased)
{
  if (m_document == nullptr || m_document->GetEvents() == nullptr)
    return;
  if (omObject* wrapper = wrapperOf(object))
  {
    omDispatchGuard dispatch;  // a hook may close the drawing or remove its add-in
    m_document->GetEvents()->ObjectEraseNotify(wrapper, erased);
  }
}

void omDatabaseReactor::objectIdSwapped(const OdDbObject* first, const OdDbObject* second, OdDbDatabase*)
{
  UpdateId(first);
  UpdateId(second);
}

void omDatabaseReactor::UpdateId(const OdDbObject* object)
{
  omEntityReactorPtr reactor = omEntityReactor::find(object);
  if (reactor.isNull())
    return;
  omDbObject* wrapper = dynamic_cast<omDbObject*>(reactor->GetOmObject());
  if (wrapper != nullptr)
    wrapper->SetObjectId(object->objectId());
}
