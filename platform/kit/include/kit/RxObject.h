// Reference-counted base of every kit object, with run-time class information.
#pragma once

#include <kit/OdPlatform.h>
#include <kit/OdString.h>
#include <kit/SmartPtr.h>

#include <atomic>
#include <utility>

namespace OdRx
{
enum Ordering { kLessThan = -1, kEqual = 0, kGreaterThan = 1, kNotOrderable = 2 };
enum DictIterType { kDictCollated = 0, kDictSorted = 1 };
}

class OdRxClass;
typedef OdSmartPtr<OdRxClass> OdRxClassPtr;

class KIT_EXPORT OdRxObject
{
public:
  OdRxObject() = default;
  OdRxObject(const OdRxObject&) = default;
  OdRxObject& operator=(const OdRxObject&) = default;
  virtual ~OdRxObject();

  // Returns this object or a protocol extension that answers the class, with
  // a reference added; null when there is none.
  virtual OdRxObject* queryX(const OdRxClass* pClass) const;
  // Like queryX, but raises OdError_NotThatKindOfClass when there is no answer.
  virtual OdRxObject* x(const OdRxClass* pClass) const;
  virtual OdRxClass* isA() const;
  virtual void addRef() = 0;
  virtual void release() = 0;
  virtual long numRefs() const;
  virtual OdRxObjectPtr clone() const;
  virtual void copyFrom(const OdRxObject* pSource);
  virtual OdRx::Ordering comparedTo(const OdRxObject* pOther) const;
  virtual bool isEqualTo(const OdRxObject* pOther) const;

  bool isKindOf(const OdRxClass* pClass) const;

  static OdRxClass* desc();
  static OdRxObjectPtr cast(const OdRxObject* pObj) { return OdRxObjectPtr(pObj); }
};

// Reference counting for a kit class: the count starts at 1, which the
// creator owns (createObject attaches it).
template <class T, class TInterface = T>
class OdRxObjectImpl : public T
{
public:
  template <class... A>
  explicit OdRxObjectImpl(A&&... args) : T(std::forward<A>(args)...) {}

  void addRef() override { ++m_nRefCounter; }
  void release() override
  {
    if (--m_nRefCounter == 0)
      delete this;
  }
  long numRefs() const override { return m_nRefCounter; }

  static OdSmartPtr<TInterface> createObject()
  {
    return OdSmartPtr<TInterface>(static_cast<TInterface*>(new OdRxObjectImpl<T, TInterface>), kOdRxObjAttach);
  }

protected:
  std::atomic<long> m_nRefCounter{1};
};

// An object whose lifetime is its scope: reference counting does nothing.
template <class T>
class OdStaticRxObject : public T
{
public:
  template <class... A>
  explicit OdStaticRxObject(A&&... args) : T(std::forward<A>(args)...) {}
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }
};

typedef OdRxObjectPtr (*OdPseudoConstructorType)();
typedef void (*AppNameChangeFuncPtr)(const OdRxClass* classObj, OdString& newAppName, int saveVer);

class OdRxModule;

// The description of a run-time class.
class KIT_EXPORT OdRxClass : public OdRxObject
{
public:
  OdRxClass();
  ~OdRxClass() override;

  virtual OdString name() const;
  virtual OdString dxfName() const;
  virtual OdString appName() const;
  virtual OdRxClass* myParent() const;
  virtual OdRxObjectPtr create() const;
  virtual OdUInt32 proxyFlags() const;
  virtual OdUInt32 customFlags() const;
  virtual int getClassVersion(int* pMaintVersion = nullptr) const;
  virtual OdRxModule* module() const;
  virtual OdPseudoConstructorType constructor() const;
  virtual void setConstructor(OdPseudoConstructorType pc);

  bool isDerivedFrom(const OdRxClass* pClass) const;

  // Protocol extensions: objects attached to this class for another class.
  OdRxObjectPtr addX(const OdRxClass* pProtocolClass, OdRxObject* pProtocolObject);
  OdRxObjectPtr getX(const OdRxClass* pProtocolClass) const; // searches the parents too
  OdRxObjectPtr delX(const OdRxClass* pProtocolClass);

  static OdRxClass* desc();
  OdRxClass* isA() const override;

  // Filled by newOdRxClass.
  void setup(const OdString& name, OdRxClass* parent, OdPseudoConstructorType pc, int dwgVer, int maintVer,
             int proxyFlags, const OdString& dxfName, const OdString& appName, OdUInt32 customFlags,
             OdRxModule* module);

private:
  struct Impl;
  Impl* m_pImpl;
};

// Makes a run-time class and enters it in the class dictionary under its name.
// A name that is taken already raises eDuplicateKey.
KIT_EXPORT OdRxClass* newOdRxClass(const OdString& name, OdRxClass* pParent,
                                   OdPseudoConstructorType pseudoConstructor = nullptr, int dwgVer = 0,
                                   int maintVer = 0, int proxyFlags = 0, const OdString& dxfName = OdString(),
                                   const OdString& appName = OdString(), AppNameChangeFuncPtr fNameChangeFunc = nullptr,
                                   int customFlags = 0);
// Removes the class from the class dictionary; the description dies with its last reference.
KIT_EXPORT void deleteOdRxClass(OdRxClass* pClass);
// Creates an object of the named class, or null when no such class is registered.
KIT_EXPORT OdRxObjectPtr odrxCreateObject(const OdString& className);

// Declares the run-time class members of a kit class.
#define ODRX_DECLARE_MEMBERS(ClassName)                                    \
public:                                                                    \
  static OdSmartPtr<ClassName> cast(const OdRxObject* pObj)                \
  {                                                                        \
    if (pObj)                                                              \
      return OdSmartPtr<ClassName>(                                        \
          static_cast<ClassName*>(pObj->queryX(ClassName::desc())),        \
          kOdRxObjAttach);                                                 \
    return OdSmartPtr<ClassName>();                                        \
  }                                                                        \
  static OdRxClass* g_pDesc;                                               \
  static OdRxClass* desc();                                                \
  OdRxClass* isA() const override;                                         \
  static void rxInit();                                                    \
  static void rxUninit();                                                  \
  static OdRxObjectPtr pseudoConstructor()

// rxInit of a class registered twice raises eExtendedError; rxUninit of a
// class that is not registered raises eNotInitializedYet.
#define ODRX_DEFINE_RTTI_MEMBERS_EX(ClassName, ParentClass, PseudoCtor, DxfName, AppName, ProxyFlags) \
  OdRxClass* ClassName::g_pDesc = nullptr;                                                  \
  OdRxClass* ClassName::desc() { return g_pDesc; }                                          \
  OdRxClass* ClassName::isA() const { return g_pDesc; }                                     \
  void ClassName::rxInit()                                                                  \
  {                                                                                         \
    if (g_pDesc)                                                                            \
      throw OdError(eExtendedError);                                                        \
    g_pDesc = ::newOdRxClass(OdString(L## #ClassName), ParentClass::desc(), PseudoCtor, 0, 0, \
                             ProxyFlags, OdString(DxfName), OdString(AppName));             \
  }                                                                                         \
  void ClassName::rxUninit()                                                                \
  {                                                                                         \
    if (!g_pDesc)                                                                           \
      throw OdError(eNotInitializedYet);                                                    \
    ::deleteOdRxClass(g_pDesc);                                                             \
    g_pDesc = nullptr;                                                                      \
  }

#define ODRX_DEFINE_MEMBERS2(ClassName, ParentClass, PseudoCtor, DxfName, AppName)        \
  ODRX_DEFINE_RTTI_MEMBERS_EX(ClassName, ParentClass, PseudoCtor, DxfName, AppName, 0)     \
  OdRxObjectPtr ClassName::pseudoConstructor() { return PseudoCtor(); }

#define ODRX_CONS_DEFINE_MEMBERS(ClassName, ParentClass, ImplClass)                                  \
  static OdRxObjectPtr ClassName##_create() { return OdRxObjectPtr(OdRxObjectImpl<ImplClass, ClassName>::createObject()); } \
  ODRX_DEFINE_RTTI_MEMBERS_EX(ClassName, ParentClass, ClassName##_create, L"", L"", 0)              \
  OdRxObjectPtr ClassName::pseudoConstructor() { return ClassName##_create(); }

#define ODRX_NO_CONS_DEFINE_MEMBERS(ClassName, ParentClass)                 \
  ODRX_DEFINE_RTTI_MEMBERS_EX(ClassName, ParentClass, nullptr, L"", L"", 0) \
  OdRxObjectPtr ClassName::pseudoConstructor() { return OdRxObjectPtr(); }


// Kit classes describe themselves on first use: desc() registers the class
// when it is not registered (again) yet.
KIT_EXPORT OdRxClass* odrxLazyClass(OdRxClass*& slot, const OdChar* name, OdRxClass* (*parent)(),
                                    OdPseudoConstructorType pc, const OdChar* dxfName, const OdChar* appName);

#define ODRX_KIT_DEFINE_RTTI(ClassName, ParentClass, PseudoCtor, DxfName, AppName)                    \
  OdRxClass* ClassName::g_pDesc = nullptr;                                                           \
  OdRxClass* ClassName::desc()                                                                       \
  {                                                                                                  \
    return g_pDesc ? g_pDesc                                                                         \
                   : ::odrxLazyClass(g_pDesc, L## #ClassName, &ParentClass::desc, PseudoCtor, DxfName, AppName); \
  }                                                                                                  \
  OdRxClass* ClassName::isA() const { return ClassName::desc(); }                                    \
  void ClassName::rxInit()                                                                           \
  {                                                                                                  \
    if (g_pDesc)                                                                                     \
      throw OdError(eExtendedError);                                                                 \
    desc();                                                                                          \
  }                                                                                                  \
  void ClassName::rxUninit()                                                                         \
  {                                                                                                  \
    if (!g_pDesc)                                                                                    \
      throw OdError(eNotInitializedYet);                                                             \
    ::deleteOdRxClass(g_pDesc);                                                                      \
    g_pDesc = nullptr;                                                                               \
  }

// A kit class that can be created: ImplClass is the reference-counted form.
#define ODRX_KIT_CONS_DEFINE_MEMBERS(ClassName, ParentClass, ImplClass, DxfName, AppName)             \
  OdRxObjectPtr ClassName::pseudoConstructor()                                                       \
  {                                                                                                  \
    return OdRxObjectPtr(static_cast<OdRxObject*>(new ImplClass), kOdRxObjAttach);                   \
  }                                                                                                  \
  ODRX_KIT_DEFINE_RTTI(ClassName, ParentClass, &ClassName::pseudoConstructor, DxfName, AppName)

#define ODRX_KIT_NO_CONS_DEFINE_MEMBERS(ClassName, ParentClass)                                       \
  OdRxObjectPtr ClassName::pseudoConstructor() { return OdRxObjectPtr(); }                           \
  ODRX_KIT_DEFINE_RTTI(ClassName, ParentClass, nullptr, L"", L"")

#include <kit/OdError.h>
