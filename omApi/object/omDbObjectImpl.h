// The object level of every wrapper of a drawing object: its identity (the
// parent document wrapper and the object id, or the held object of one that
// is in no database), the opening by id under the class test, and what every
// database object offers (comparison, handle, erase flag, custom data,
// extension dictionary).
//
// U is the default class of the public interface (omLayer_u ...), whose
// operations answer 0 until a level overrides them; Base the internal
// interface (omDbObject, omEntity, omCurve); Kit the kit class accepted.
#pragma once

#include "omCustomData_o.h"
#include "omDbObject.h"
#include "omEntityReactor.h"

#include "base/omWrapperHome.h"
#include "base/omWrapperLinks.h"

#include "omApiUnbuilt.h"

#include <om/omDocument.h>

#include <kernel/KrDocument.h>
#include <kernel/KrString.h>

#include <kit/DbDatabase.h>
#include <kit/DbHandle.h>
#include <kit/DbRegAppTable.h>
#include <kit/DbSymbolTable.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>

#include <QRegExp>

#include <type_traits>

class omDictionary_o;

// The public interface of a default class, found from the argument of its IsSame.
template <class C, class A>
A* omInterfaceOfIsSame(int (C::*)(A*));
template <class U>
using omInterfaceOf = typename std::remove_pointer<decltype(omInterfaceOfIsSame(&U::IsSame))>::type;

// The dictionary wrapper of an id through the document's lookup (defined with
// the dictionary wrapper, so that this header need not know its class).
omDictionary* omLookUpDictionary(const OdDbObjectId& id, omWrapperHome* document);

template <class U, class Base, class Kit>
class omDbObjectImplInternal : public U, public Base
{
public:
  typedef omInterfaceOf<U> Interface;
  typedef OdSmartPtr<Kit> KitPtr;

  omDbObjectImplInternal(omObject* parent, const OdDbObjectId& id) : m_id(id) { init(parent); }
  omDbObjectImplInternal(omObject* parent, const OdDbObjectPtr& object) : m_held(Kit::cast(object.get()))
  {
    if (parent != nullptr)
      init(parent);
  }
  ~omDbObjectImplInternal() override
  {
    detachReactor();
    m_held = nullptr;
  }

  // The opened object typed to the kit class, or null (every error of the open included).
  KitPtr getObjectPtr(bool forWrite, bool openErased) const
  {
    if (m_id.isNull())
      return m_held;
    try
    {
      OdDbObjectPtr object = m_id.safeOpenObject(forWrite ? OdDb::kForWrite : OdDb::kForRead, openErased);
      return Kit::cast(object.get());
    }
    catch (...)
    {
      return KitPtr();
    }
  }

  omWrapperHome* GetomDoc() override
  {
    omWrapperHome* document = dynamic_cast<omWrapperHome*>(this->getOmParent());
    if (this->getOmParent() != nullptr)
      return document;
    return omWrapperLinks::activeDocument();
  }
  CKrDocument* GetKrDocument() override
  {
    omWrapperHome* document = GetomDoc();
    return document != nullptr ? document->GetKRDocument() : nullptr;
  }
  OdDbDatabase* GetKrDatabase() override
  {
    omWrapperHome* document = GetomDoc();
    return document != nullptr ? document->GetKrDatabase() : nullptr;
  }
  const OdDbObjectId& GetObjectId() const override { return m_id; }
  void SetObjectId(const OdDbObjectId& id) override
  {
    m_held = nullptr;
    m_id = id;
  }
  OdDbObjectPtr GetObjectPtr(bool forWrite, bool openErased) override
  {
    return OdDbObjectPtr(getObjectPtr(forWrite, openErased).get());
  }

  int IsSame(Interface* other) override;
  int get_Handle(QString* out) override
  {
    if (out == nullptr)
      return 0;
    // Lower-case hexadecimal without leading zeros, as the LISP parameters
    // give it; the object is not opened.
    *out = QString::number(static_cast<qulonglong>(m_id.getHandle().value()), 16);
    return 1;
  }
  int get_Erased(bool* out) override;
  int put_Erased(bool erase) override;
  int GetCustomData(const QString& application, omCustomData** out) override;
  int SetCustomData(const QString& application, omCustomData* data) override;
  int DeleteCustomData(const QString& application) override;
  int CreateExtensionDictionary(omDictionary** out) override;
  int GetExtensionDictionary(omDictionary** out) override;
  int ReleaseExtensionDictionary(bool* out) override;

protected:
  // The wrapper's open through the virtual slot (the entity level replaces it).
  OdDbObjectPtr openVirtual(bool forWrite, bool openErased) { return this->GetObjectPtr(forWrite, openErased); }

private:
  void init(omObject* parent);
  void detachReactor();

  OdDbObjectId m_id;
  KitPtr m_held;
};

// The thin companion over the internal interface omDbObject.
template <class U, class Kit>
class omDbObjectImpl : public omDbObjectImplInternal<U, omDbObject, Kit>
{
public:
  using omDbObjectImplInternal<U, omDbObject, Kit>::omDbObjectImplInternal;
};

template <class U, class Base, class Kit>
void omDbObjectImplInternal<U, Base, Kit>::init(omObject* parent)
{
  this->setOmParent(parent);
  if (dynamic_cast<omWrapperHome*>(parent) == nullptr)
    return;
  KitPtr object = getObjectPtr(false, true);
  if (!object.isNull())
    omEntityReactor::attach(object.get(), this);
}

template <class U, class Base, class Kit>
void omDbObjectImplInternal<U, Base, Kit>::detachReactor()
{
  if (omEntityReactor::isLeaving(this))  // its object is leaving memory and takes the reactor along
    return;
  if (m_id.isNull() && this->getOmParent() == nullptr && m_held.isNull())
    return;
  KitPtr object = getObjectPtr(true, true);
  if (object.isNull())
    object = getObjectPtr(false, true);  // an object being deleted may refuse the write open
  if (object.isNull())
    return;
  omEntityReactorPtr reactor = omEntityReactor::find(object.get(), this);
  if (reactor.isNull())
    return;
  reactor->SetOmObject(nullptr);
  object->removeReactor(reactor.get());
}

template <class U, class Base, class Kit>
int omDbObjectImplInternal<U, Base, Kit>::IsSame(Interface* other)
{
  if (other == nullptr || this->getOmParent() == nullptr || other->getOmParent() == nullptr)
    return 0;
  omDocument* mine = dynamic_cast<omDocument*>(this->getOmParent());
  omDocument* theirs = dynamic_cast<omDocument*>(other->getOmParent());
  if (mine == nullptr || theirs == nullptr || mine->IsSame(theirs) != 1)
    return 0;
  omDbObject* otherObject = dynamic_cast<omDbObject*>(other);
  if (otherObject == nullptr)
    return 0;
  OdDbObjectPtr a = openVirtual(false, true);
  OdDbObjectPtr b = otherObject->GetObjectPtr(false, true);
  if (a.isNull() && b.isNull())  // neither opens: the same only under one id
    return !m_id.isNull() && m_id == otherObject->GetObjectId() ? 1 : 0;
  return a.get() == b.get() ? 1 : 0;
}

template <class U, class Base, class Kit>
int omDbObjectImplInternal<U, Base, Kit>::get_Erased(bool* out)
{
  if (out == nullptr)
    return 0;
  KitPtr object = getObjectPtr(false, true);
  if (!object.isNull())
    *out = object->isErased();
  else if (!m_id.isNull())
    *out = true;
  else
    return 0;
  return 1;
}

template <class U, class Base, class Kit>
int omDbObjectImplInternal<U, Base, Kit>::put_Erased(bool erase)
{
  if (erase && m_id.isNull() && this->getOmParent() == nullptr)
    return 0;
  KitPtr object = getObjectPtr(true, true);
  if (object.isNull())
    return 0;
  omWrapperHome* document = GetomDoc();
  OdDbEntityPtr entity = OdDbEntity::cast(object.get());
  if (!entity.isNull() && document != nullptr && document->IsLayerLocked(entity->layer()))
    return 0;
  OdDbDatabasePtr database(GetKrDatabase());
  if (database.isNull() || document == nullptr)
    return 0;
  try
  {
    document->StartUndoRecord(CKrString());
    return object->erase(erase) == eOk ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

template <class U, class Base, class Kit>
int omDbObjectImplInternal<U, Base, Kit>::GetCustomData(const QString& application, omCustomData** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  if (application.contains(QRegExp(QStringLiteral("\\W+"), Qt::CaseInsensitive)))
    return 0;
  KitPtr object = getObjectPtr(false, true);
  if (object.isNull())
    return 0;
  *out = omResBufTree::CreateTreeFromResBuf(object->xData(CKrString(application).toOdString()), true);
  return 1;
}

// The application is registered in the drawing first when it is not yet.
template <class U, class Base, class Kit>
int omDbObjectImplInternal<U, Base, Kit>::SetCustomData(const QString& application, omCustomData* data)
{
  omCustomData_o* rows = dynamic_cast<omCustomData_o*>(data);
  if (rows == nullptr)
    return 0;
  KitPtr object = getObjectPtr(true, false);
  OdDbDatabase* database = GetKrDatabase();
  if (object.isNull() || database == nullptr)
    return 0;
  OdDbObjectPtr table = database->getRegAppTableId().openObject(OdDb::kForWrite);
  OdDbSymbolTablePtr apps = OdDbSymbolTable::cast(table.get());
  if (apps.isNull())
    return 0;
  const OdString name = CKrString(application).toOdString();
  if (apps->getAt(name).isNull())
  {
    OdDbRegAppTableRecordPtr record = OdDbRegAppTableRecord::createObject();
    record->setName(name);
    apps->add(record);
  }
  OdResBufPtr chain = OdResBuf::newRb(1001, name);
  chain->setNext(omResBufTree::CreateResBufFromTree(rows->rows()).get());
  object->setXData(chain.get());
  return 1;
}

template <class U, class Base, class Kit>
int omDbObjectImplInternal<U, Base, Kit>::DeleteCustomData(const QString& application)
{
  KitPtr object = getObjectPtr(true, false);
  if (object.isNull())
    return 0;
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  OdDbObjectPtr table = database->getRegAppTableId().openObject(OdDb::kForRead);
  OdDbSymbolTablePtr apps = OdDbSymbolTable::cast(table.get());
  if (apps.isNull())
    return 0;
  const OdString name = CKrString(application).toOdString();
  if (!apps->getAt(name).isNull())
    object->setXData(OdResBuf::newRb(1001, name).get());
  return 1;
}

template <class U, class Base, class Kit>
int omDbObjectImplInternal<U, Base, Kit>::CreateExtensionDictionary(omDictionary** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  try
  {
    OdDbObjectPtr object = openVirtual(true, false);
    if (object.isNull() || !object->isDBRO())
      return 0;
    object->createExtensionDictionary();
    *out = omLookUpDictionary(object->extensionDictionary(), GetomDoc());
    return 1;
  }
  catch (const OdError&)
  {
    *out = nullptr;
    return 0;
  }
}

template <class U, class Base, class Kit>
int omDbObjectImplInternal<U, Base, Kit>::GetExtensionDictionary(omDictionary** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  try
  {
    OdDbObjectPtr object = openVirtual(false, false);
    if (object.isNull())
      return 0;
    *out = omLookUpDictionary(object->extensionDictionary(), GetomDoc());
    return 1;
  }
  catch (const OdError&)
  {
    *out = nullptr;
    return 0;
  }
}

template <class U, class Base, class Kit>
int omDbObjectImplInternal<U, Base, Kit>::ReleaseExtensionDictionary(bool* out)
{
  if (out == nullptr)
    return 0;
  *out = false;
  try
  {
    OdDbObjectPtr object = openVirtual(true, false);
    if (object.isNull())
      return 0;
    *out = object->releaseExtensionDictionary();
    return 1;
  }
  catch (const OdError&)
  {
    *out = false;
    return 0;
  }
}
