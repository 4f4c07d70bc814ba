#include "omEntityReactor.h"

#include <om/omObject.h>

#include <kit/DbObject.h>
#include <kit/OdError.h>

OdRxClass* omEntityReactor::s_desc = nullptr;

namespace
{
// The wrappers whose objects are saying goodbye (nested when a destructor
// deletes further objects).
const omObject* g_leaving[8] = {};
int g_leavingDepth = 0;
} // namespace

bool omEntityReactor::isLeaving(const omObject* wrapper)
{
  for (int i = 0; i < g_leavingDepth && i < 8; ++i)
    if (g_leaving[i] == wrapper)
      return true;
  return false;
}

OdRxClass* omEntityReactor::desc()
{
  return s_desc;
}

OdRxClass* omEntityReactor::isA() const
{
  return s_desc;
}

OdRxObject* omEntityReactor::queryX(const OdRxClass* protocolClass) const
{
  if (protocolClass != nullptr && protocolClass == s_desc)
  {
    omEntityReactor* self = const_cast<omEntityReactor*>(this);
    self->addRef();
    return self;
  }
  if (s_desc != nullptr && protocolClass != nullptr)
  {
    OdRxObjectPtr extension = s_desc->getX(protocolClass);
    if (!extension.isNull())
    {
      extension->addRef();
      return extension.get();
    }
  }
  return OdDbObjectReactor::queryX(protocolClass);
}

void omEntityReactor::rxInit()
{
  if (s_desc != nullptr)
    throw OdError(eExtendedError);
  s_desc = ::newOdRxClass(OdString(L"OMAPI_omEntityReactor"), OdDbObjectReactor::desc(), &pseudoConstructor, 0, 0, 0,
                          OdString(), OdString(), nullptr, 0);
}

void omEntityReactor::rxUninit()
{
  if (s_desc == nullptr)
    throw OdError(eNotInitializedYet);
  ::deleteOdRxClass(s_desc);
  s_desc = nullptr;
}

OdRxObjectPtr omEntityReactor::pseudoConstructor()
{
  return OdRxObjectPtr(static_cast<OdRxObject*>(new OdRxObjectImpl<omEntityReactor>), kOdRxObjAttach);
}

OdSmartPtr<omEntityReactor> omEntityReactor::createObject()
{
  if (s_desc == nullptr)
    throw OdError(eNotInitializedYet);
  OdRxObjectPtr made = s_desc->create();
  return OdSmartPtr<omEntityReactor>(static_cast<omEntityReactor*>(made.get()));
}

void omEntityReactor::goodbye(const OdDbObject*)
{
  omObject* wrapper = m_wrapper;
  if (wrapper == nullptr)
    return;
  // The reactor lives while the object's list holds it; keep it alive while
  // the wrapper's destructor looks for it.
  OdSmartPtr<omEntityReactor> self(this);
  if (g_leavingDepth < 8)
    g_leaving[g_leavingDepth] = wrapper;
  ++g_leavingDepth;
  try
  {
    delete wrapper;
  }
  catch (...)
  {
  }
  --g_leavingDepth;
  m_wrapper = nullptr;
}

OdSmartPtr<omEntityReactor> omEntityReactor::find(const OdDbObject* object, const omObject* wrapper)
{
  if (object == nullptr || s_desc == nullptr)
    return OdSmartPtr<omEntityReactor>();
  if (wrapper == nullptr)
  {
    OdDbObjectReactor* first = OdDbObjectReactor::findReactor(object, s_desc);
    if (first == nullptr)
      return OdSmartPtr<omEntityReactor>();
    return OdSmartPtr<omEntityReactor>(static_cast<omEntityReactor*>(first->queryX(s_desc)), kOdRxObjAttach);
  }
  for (const OdDbObjectReactorPtr& reactor : object->getTransientReactors())
  {
    if (reactor.isNull() || !reactor->isA()->isDerivedFrom(s_desc))
      continue;
    omEntityReactor* ours = static_cast<omEntityReactor*>(reactor.get());
    if (ours->GetOmObject() == wrapper)
      return OdSmartPtr<omEntityReactor>(ours);
  }
  return OdSmartPtr<omEntityReactor>();
}

void omEntityReactor::attach(OdDbObject* object, omObject* wrapper)
{
  OdSmartPtr<omEntityReactor> reactor = createObject();
  reactor->SetOmObject(wrapper);
  object->addReactor(reactor.get());
}
