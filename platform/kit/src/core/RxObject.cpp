#include <kit/RxDictionary.h>
#include <kit/RxObject.h>

#include <atomic>
#include <map>
#include <mutex>

namespace
{
std::recursive_mutex& classLock()
{
  static std::recursive_mutex* m = new std::recursive_mutex;
  return *m;
}
}

OdRxObject::~OdRxObject() = default;

OdRxObject* OdRxObject::queryX(const OdRxClass* pClass) const
{
  if (!pClass)
    return nullptr;
  OdRxClass* mine = isA();
  if ((mine && mine->isDerivedFrom(pClass)) || pClass == OdRxObject::desc())
  {
    OdRxObject* self = const_cast<OdRxObject*>(this);
    self->addRef();
    return self;
  }
  if (mine)
  {
    OdRxObjectPtr ext = mine->getX(pClass);
    if (!ext.isNull())
      return ext.detach();
  }
  return nullptr;
}

OdRxObject* OdRxObject::x(const OdRxClass* pClass) const
{
  OdRxObject* p = queryX(pClass);
  if (!p)
    throw OdError_NotThatKindOfClass(isA(), pClass);
  return p;
}

OdRxClass* OdRxObject::isA() const { return OdRxObject::desc(); }

long OdRxObject::numRefs() const { return 1; }

OdRxObjectPtr OdRxObject::clone() const
{
  OdRxClass* cls = isA();
  OdRxObjectPtr copy = cls ? cls->create() : OdRxObjectPtr();
  if (copy.isNull())
    throw OdError(eNotApplicable);
  copy->copyFrom(this);
  return copy;
}

void OdRxObject::copyFrom(const OdRxObject* pSource)
{
  if (!pSource)
    throw OdError(eNullObjectPointer);
  throw OdError(eNotApplicable);
}

OdRx::Ordering OdRxObject::comparedTo(const OdRxObject* pOther) const
{
  return pOther == this ? OdRx::kEqual : OdRx::kNotOrderable;
}

bool OdRxObject::isEqualTo(const OdRxObject* pOther) const { return pOther == this; }

bool OdRxObject::isKindOf(const OdRxClass* pClass) const
{
  OdRxClass* mine = isA();
  return pClass && mine && mine->isDerivedFrom(pClass);
}

OdRxClass* OdRxObject::desc()
{
  static OdRxClass* s_desc = nullptr;
  if (s_desc)
    return s_desc;
  std::lock_guard<std::recursive_mutex> guard(classLock());
  if (!s_desc)
    s_desc = newOdRxClass(OdString(L"OdRxObject"), nullptr);
  return s_desc;
}

OdRxObject* odrxQueryXOrThrow(const OdRxObject* object, const OdRxClass* wanted)
{
  OdRxObject* p = wanted ? object->queryX(wanted) : nullptr;
  if (!p)
    throw OdError_NotThatKindOfClass(object->isA(), wanted);
  return p;
}

void odThrowInvalidIndex() { throw OdError_InvalidIndex(); }

// ----------------------------------------------------------------------------

struct OdRxClass::Impl
{
  OdString name, dxfName, appName;
  OdRxClass* parent = nullptr;
  OdPseudoConstructorType constructor = nullptr;
  int dwgVer = 0, maintVer = 0;
  OdUInt32 proxyFlags = 0, customFlags = 0;
  OdRxModule* module = nullptr;
  std::map<const OdRxClass*, OdRxObjectPtr> extensions;
  // How many classes have an extension of this class as protocol: a cast to
  // a class that none has fails without a look through the extensions.
  std::atomic<int> extendedBy{0};
};

OdRxClass::OdRxClass() : m_pImpl(new Impl) {}
OdRxClass::~OdRxClass() { delete m_pImpl; }

OdString OdRxClass::name() const { return m_pImpl->name; }
OdString OdRxClass::dxfName() const { return m_pImpl->dxfName; }
OdString OdRxClass::appName() const { return m_pImpl->appName; }
OdRxClass* OdRxClass::myParent() const { return m_pImpl->parent; }
OdRxObjectPtr OdRxClass::create() const
{
  return m_pImpl->constructor ? m_pImpl->constructor() : OdRxObjectPtr();
}
OdUInt32 OdRxClass::proxyFlags() const { return m_pImpl->proxyFlags; }
OdUInt32 OdRxClass::customFlags() const { return m_pImpl->customFlags; }
int OdRxClass::getClassVersion(int* pMaintVersion) const
{
  if (pMaintVersion)
    *pMaintVersion = m_pImpl->maintVer;
  return m_pImpl->dwgVer;
}
OdRxModule* OdRxClass::module() const { return m_pImpl->module; }
OdPseudoConstructorType OdRxClass::constructor() const { return m_pImpl->constructor; }
void OdRxClass::setConstructor(OdPseudoConstructorType pc) { m_pImpl->constructor = pc; }

bool OdRxClass::isDerivedFrom(const OdRxClass* pClass) const
{
  for (const OdRxClass* c = this; c; c = c->myParent())
    if (c == pClass)
      return true;
  return false;
}

OdRxObjectPtr OdRxClass::addX(const OdRxClass* pProtocolClass, OdRxObject* pProtocolObject)
{
  std::lock_guard<std::recursive_mutex> guard(classLock());
  OdRxObjectPtr& slot = m_pImpl->extensions[pProtocolClass];
  OdRxObjectPtr previous = slot;
  if (pProtocolClass && previous.isNull() != (pProtocolObject == nullptr))
    pProtocolClass->m_pImpl->extendedBy += pProtocolObject ? 1 : -1;
  slot = pProtocolObject;
  return previous;
}

OdRxObjectPtr OdRxClass::getX(const OdRxClass* pProtocolClass) const
{
  if (!pProtocolClass || pProtocolClass->m_pImpl->extendedBy.load(std::memory_order_acquire) == 0)
    return OdRxObjectPtr();
  std::lock_guard<std::recursive_mutex> guard(classLock());
  for (const OdRxClass* c = this; c; c = c->myParent())
  {
    auto it = c->m_pImpl->extensions.find(pProtocolClass);
    if (it != c->m_pImpl->extensions.end() && !it->second.isNull())
      return it->second;
  }
  return OdRxObjectPtr();
}

OdRxObjectPtr OdRxClass::delX(const OdRxClass* pProtocolClass)
{
  std::lock_guard<std::recursive_mutex> guard(classLock());
  auto it = m_pImpl->extensions.find(pProtocolClass);
  if (it == m_pImpl->extensions.end())
    return OdRxObjectPtr();
  OdRxObjectPtr previous = it->second;
  if (pProtocolClass && !previous.isNull())
    --pProtocolClass->m_pImpl->extendedBy;
  m_pImpl->extensions.erase(it);
  return previous;
}

OdRxClass* OdRxClass::desc()
{
  static OdRxClass* s_desc = nullptr;
  if (s_desc)
    return s_desc;
  std::lock_guard<std::recursive_mutex> guard(classLock());
  if (!s_desc)
    s_desc = newOdRxClass(OdString(L"OdRxClass"), OdRxObject::desc());
  return s_desc;
}

OdRxClass* OdRxClass::isA() const { return OdRxClass::desc(); }

void OdRxClass::setup(const OdString& name, OdRxClass* parent, OdPseudoConstructorType pc, int dwgVer, int maintVer,
                      int proxyFlags, const OdString& dxfName, const OdString& appName, OdUInt32 customFlags,
                      OdRxModule* module)
{
  m_pImpl->name = name;
  m_pImpl->parent = parent;
  m_pImpl->constructor = pc;
  m_pImpl->dwgVer = dwgVer;
  m_pImpl->maintVer = maintVer;
  m_pImpl->proxyFlags = OdUInt32(proxyFlags);
  m_pImpl->dxfName = dxfName;
  m_pImpl->appName = appName;
  m_pImpl->customFlags = customFlags;
  m_pImpl->module = module;
}

OdRxClass* newOdRxClass(const OdString& name, OdRxClass* pParent, OdPseudoConstructorType pseudoConstructor,
                        int dwgVer, int maintVer, int proxyFlags, const OdString& dxfName, const OdString& appName,
                        AppNameChangeFuncPtr, int customFlags)
{
  std::lock_guard<std::recursive_mutex> guard(classLock());
  OdRxDictionaryPtr dict = odrxClassDictionary();
  if (dict->has(name))
    throw OdError(eDuplicateKey);
  OdSmartPtr<OdRxClass> cls(new OdRxObjectImpl<OdRxClass>(), kOdRxObjAttach);
  cls->setup(name, pParent, pseudoConstructor, dwgVer, maintVer, proxyFlags, dxfName, appName,
             OdUInt32(customFlags), nullptr);
  dict->putAt(name, cls.get());
  return cls.get();
}

void deleteOdRxClass(OdRxClass* pClass)
{
  if (!pClass)
    return;
  std::lock_guard<std::recursive_mutex> guard(classLock());
  OdRxDictionaryPtr dict = odrxClassDictionary();
  OdString name = pClass->name();
  OdRxObjectPtr entry = dict->getAt(name);
  if (entry.get() == pClass)
    dict->remove(name);
}

OdRxObjectPtr odrxCreateObject(const OdString& className)
{
  OdRxObjectPtr entry = odrxClassDictionary()->getAt(className);
  if (entry.isNull())
    return OdRxObjectPtr();
  return static_cast<OdRxClass*>(entry.get())->create();
}

OdRxClass* odrxLazyClass(OdRxClass*& slot, const OdChar* name, OdRxClass* (*parent)(), OdPseudoConstructorType pc,
                         const OdChar* dxfName, const OdChar* appName)
{
  std::lock_guard<std::recursive_mutex> guard(classLock());
  if (!slot)
  {
    OdRxClass* parentClass = parent ? parent() : nullptr;
    if (!slot)
      slot = newOdRxClass(OdString(name), parentClass, pc, 0, 0, 0, OdString(dxfName), OdString(appName));
  }
  return slot;
}
