// Intrusive smart pointer of the kit for reference-counted objects.
#pragma once

#include <kit/OdPlatform.h>

#include <cstddef>
#include <type_traits>

class OdRxObject;
class OdRxClass;

enum OdRxObjMod { kOdRxObjAttach };

KIT_EXPORT OdRxObject* odrxQueryXOrThrow(const OdRxObject* object, const OdRxClass* wanted);

template <class T>
class OdSmartPtr
{
public:
  OdSmartPtr() = default;
  OdSmartPtr(std::nullptr_t) {}
  OdSmartPtr(const OdSmartPtr& other) : m_p(other.m_p) { addRef(); }
  OdSmartPtr(OdSmartPtr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }

  // Pointers to T or a class derived from it are taken as they are; any
  // other kit object is asked for T (queryX) and refused with an error when
  // it is not one.
  template <class U>
  OdSmartPtr(const U* p) { assign(p); }
  template <class U>
  OdSmartPtr(const U* p, OdRxObjMod) { attach(p); }
  template <class U>
  OdSmartPtr(const OdSmartPtr<U>& other) { assign(other.get()); }

  ~OdSmartPtr() { release(); }

  OdSmartPtr& operator=(const OdSmartPtr& other)
  {
    if (this != &other) { T* old = m_p; m_p = other.m_p; addRef(); releasePtr(old); }
    return *this;
  }
  OdSmartPtr& operator=(OdSmartPtr&& other) noexcept
  {
    if (this != &other) { T* old = m_p; m_p = other.m_p; other.m_p = nullptr; releasePtr(old); }
    return *this;
  }
  template <class U>
  OdSmartPtr& operator=(const U* p) { OdSmartPtr tmp(p); *this = std::move(tmp); return *this; }
  template <class U>
  OdSmartPtr& operator=(const OdSmartPtr<U>& other) { OdSmartPtr tmp(other); *this = std::move(tmp); return *this; }
  OdSmartPtr& operator=(std::nullptr_t) { release(); return *this; }

  template <class U>
  void attach(const U* p)
  {
    release();
    if constexpr (std::is_base_of<T, U>::value)
      m_p = const_cast<U*>(p);
    else if (p)
    {
      m_p = static_cast<T*>(odrxQueryXOrThrow(p, T::desc()));
      const_cast<U*>(p)->release();
    }
  }
  // Drops the reference and clears the pointer.
  void release() { releasePtr(m_p); m_p = nullptr; }
  // Gives up the reference without releasing it.
  T* detach() { T* p = m_p; m_p = nullptr; return p; }

  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  operator T*() const { return m_p; }
  bool isNull() const { return m_p == nullptr; }

private:
  template <class U>
  void assign(const U* p)
  {
    T* old = m_p;
    if constexpr (std::is_base_of<T, U>::value)
    {
      m_p = const_cast<U*>(p);
      addRef();
    }
    else
      m_p = p ? static_cast<T*>(odrxQueryXOrThrow(p, T::desc())) : nullptr;
    releasePtr(old);
  }
  void addRef() { if (m_p) m_p->addRef(); }
  static void releasePtr(T* p) { if (p) p->release(); }

  T* m_p = nullptr;
};

// Comparisons are free functions so that they win over the built-in pointer
// comparison reached through the conversion operator.
template <class T, class U>
bool operator==(const OdSmartPtr<T>& a, const OdSmartPtr<U>& b) { return static_cast<const void*>(a.get()) == static_cast<const void*>(b.get()); }
template <class T, class U>
bool operator!=(const OdSmartPtr<T>& a, const OdSmartPtr<U>& b) { return !(a == b); }
template <class T, class U>
bool operator==(const OdSmartPtr<T>& a, U* b) { return static_cast<const void*>(a.get()) == static_cast<const void*>(b); }
template <class T, class U>
bool operator==(U* b, const OdSmartPtr<T>& a) { return a == b; }
template <class T, class U>
bool operator!=(const OdSmartPtr<T>& a, U* b) { return !(a == b); }
template <class T, class U>
bool operator!=(U* b, const OdSmartPtr<T>& a) { return !(a == b); }
template <class T>
bool operator==(const OdSmartPtr<T>& a, std::nullptr_t) { return a.isNull(); }
template <class T>
bool operator!=(const OdSmartPtr<T>& a, std::nullptr_t) { return !a.isNull(); }

typedef OdSmartPtr<OdRxObject> OdRxObjectPtr;
