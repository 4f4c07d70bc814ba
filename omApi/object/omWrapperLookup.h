// The lookup of a wrapper by its object: through the object's first reactor
// of the wrapper class, made on demand with the document wrapper as parent.
#pragma once

#include "base/omWrapperHome.h"
#include "omDbObject.h"
#include "omEntityReactor.h"

namespace omWrapperLookup
{

// Every reactor of the object is looked at, so that an object carrying
// wrappers of several classes (a dimension and its general view) has its
// wrapper of class T found again.
template <class T>
bool FindomObjectByPtr(const OdDbObjectPtr& object, omObject** found)
{
  *found = nullptr;
  if (object.isNull() || omEntityReactor::desc() == nullptr)
    return false;
  for (const OdDbObjectReactorPtr& reactor : object->getTransientReactors())
  {
    if (reactor.isNull() || !reactor->isA()->isDerivedFrom(omEntityReactor::desc()))
      continue;
    *found = dynamic_cast<T*>(static_cast<omEntityReactor*>(reactor.get())->GetOmObject());
    if (*found != nullptr)
      return true;
  }
  return false;
}

// Erased objects are looked at too: a wrapper made over an object that was
// erased is found again, so that asking again makes no further wrapper.
template <class T>
bool FindomObjectByHandle(const OdDbObjectId& id, omObject** found)
{
  *found = nullptr;
  if (id.isNull())
    return false;
  OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
  return FindomObjectByPtr<T>(object, found);
}

template <class T>
T* getOmObject(const OdDbObjectId& id, omWrapperHome* document)
{
  if (id.isNull())
    return nullptr;
  omObject* found = nullptr;
  if (FindomObjectByHandle<T>(id, &found))
    return dynamic_cast<T*>(found);
  try
  {
    id.safeOpenObject(OdDb::kForRead, true);
  }
  catch (...)
  {
    return nullptr;
  }
  return new T(document != nullptr ? document->homeObject() : nullptr, id);
}

template <class T, class Kit>
T* getOmObject(const OdSmartPtr<Kit>& object, omWrapperHome* document)
{
  if (object.isNull())
    return nullptr;
  omObject* found = nullptr;
  if (FindomObjectByPtr<T>(OdDbObjectPtr(object.get()), &found))
    return dynamic_cast<T*>(found);
  return new T(document != nullptr ? document->homeObject() : nullptr, object);
}
} // namespace omWrapperLookup
