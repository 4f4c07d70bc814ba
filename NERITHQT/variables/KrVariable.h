// The bindings of the system variables: one class per variable id, holding
// the variable's value where it lives (a drawing database or the host
// application services) and filing the variable by name in the kit's
// dictionary "ODDB_SYSVARDICT" with a getter and setter that reach that value.
#pragma once

#include "variables/KrSysVars.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrResBufVariant.h>
#include <kernel/KrString.h>
#include <kernel/KrSystemServices.h>

#include <kit/OdError.h>
#include <kit/RxDictionary.h>
#include <kit/SysVarInfo.h>

namespace KrVariableDetail
{
// The record filed under the name, made and filed when there is none. An
// entry of another class raises OdError_NotThatKindOfClass.
inline void findOrFile(const OdSmartPtr<OdRxDictionary>& dictionary, OdSmartPtr<OdSysVarInfo>& info,
                       const CKrString& name)
{
  const OdString key = name.toOdString();
  OdRxObjectPtr found = dictionary->getAt(key);
  info = found.isNull() ? OdSmartPtr<OdSysVarInfo>() : OdSmartPtr<OdSysVarInfo>(found);
  if (info.isNull())
  {
    info = OdRxObjectImpl<OdSysVarInfo>::createObject();
    dictionary->putAt(key, info.get());
  }
}

// Fills the record: no type mapper, the binding's getter and, for a writable
// variable, its setter. A read-only variable is left without any setter, also
// where the kit had filed one, so that every write by name is refused.
inline void fill(OdSysVarInfo& info, bool readOnly, OdSysVarGetFn getter, OdSysVarSetFn setter)
{
  info.m_pMapTypeFn = nullptr;
  info.m_pGetFn = getter;
  info.m_pSetFn = readOnly ? nullptr : setter;
}

// The buffer a value is answered in, as CKrResBufVariant(value).GetResBuf()
// makes it; the plain types are put straight into their buffer.
template <class T>
OdResBufPtr resBufOf(const T& value)
{
  return CKrResBufVariant(value).GetResBuf();
}
inline OdResBufPtr resBufOf(bool value) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(value ? 1 : 0)); }
inline OdResBufPtr resBufOf(short value) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(value)); }
inline OdResBufPtr resBufOf(int value) { return OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(value)); }
inline OdResBufPtr resBufOf(double value) { return OdResBuf::newRb(OdResBuf::kRtDouble, value); }
inline OdResBufPtr resBufOf(const OdString& value) { return OdResBuf::newRb(OdResBuf::kRtString, value); }

// The drawing database of a by-name access, or null for none or a database
// of another class.
inline CKrDatabase* drawingOf(const OdDbDatabase* pDb)
{
  OdRxClass* drawingClass = CKrDatabase::desc();
  return pDb && drawingClass && pDb->isKindOf(drawingClass)
             ? static_cast<CKrDatabase*>(const_cast<OdDbDatabase*>(pDb))
             : nullptr;
}

inline CKrHostAppServices* hostServices()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

template <int Id>
[[noreturn]] void refuse()
{
  throw OdError_InvalidSysvarValue(OdString(KrSysVarTraits<Id>::name));
}
}

// A per-drawing variable (ids 4098-4135), the base of a computed one, and
// MENUNAME (-1): the value a drawing holds, and the binding's statics, which
// name the drawing's accessor pair of the variable.
template <int Id, class T>
class CKrVariable : public OdSysVarInfo
{
public:
  enum { kId = Id };
  typedef T value_type;
  typedef T (CKrDatabase::*GetFn)() const;
  typedef bool (CKrDatabase::*SetFn)(T);

  CKrVariable() : m_value() {}

  // Files the variable under the name (Get always, Set unless read-only).
  static void Add(bool readOnly, OdSmartPtr<OdRxDictionary> dictionary, OdSmartPtr<OdSysVarInfo>& info,
                  const CKrString& name)
  {
    KrVariableDetail::findOrFile(dictionary, info, name);
    KrVariableDetail::fill(*info, readOnly, &Get, &Set);
  }

  // The value of the drawing that the kit names. Without a drawing of the
  // system (no document open) the variable answers its default.
  static OdResBufPtr Get(const OdDbDatabase* pDb)
  {
    CKrDatabase* drawing = KrVariableDetail::drawingOf(pDb);
    if (!drawing || !s_getFn)
      return KrVariableDetail::resBufOf(KrSysVarTraits<Id>::defaultValue(false));
    return KrVariableDetail::resBufOf((drawing->*s_getFn)());
  }

  // Converts the buffer before anything else; a value the drawing's setter
  // refuses, or a write without a drawing, raises OdError_InvalidSysvarValue
  // with the variable's name.
  static void Set(OdDbDatabase* pDb, const OdResBuf* pValue)
  {
    const T value = CKrResBufVariant(pValue, pDb).template as<T>();
    CKrDatabase* drawing = KrVariableDetail::drawingOf(pDb);
    if (!drawing || !s_setFn || !(drawing->*s_setFn)(value))
      KrVariableDetail::refuse<Id>();
  }

  static GetFn s_getFn;
  static SetFn s_setFn;

  T m_value;
};

template <int Id, class T>
typename CKrVariable<Id, T>::GetFn CKrVariable<Id, T>::s_getFn = nullptr;
template <int Id, class T>
typename CKrVariable<Id, T>::SetFn CKrVariable<Id, T>::s_setFn = nullptr;

// A computed variable (ids 4489-4546): the kit's own accessors of the name,
// when it had an entry, are kept for the drawing's accessors, and the entry
// is replaced by the program's.
template <int Id, class T>
class CKrQuasiVariable : public CKrVariable<Id, T>
{
public:
  static void Add(bool readOnly, OdSmartPtr<OdRxDictionary> dictionary, OdSmartPtr<OdSysVarInfo>& info,
                  const CKrString& name)
  {
    const OdString key = name.toOdString();
    OdRxObjectPtr found = dictionary->getAt(key);
    info = found.isNull() ? OdSmartPtr<OdSysVarInfo>() : OdSmartPtr<OdSysVarInfo>(found);
    if (!info.isNull())
    {
      // A record of an earlier registration of this binding is no kit record.
      if (info->m_pGetFn != &CKrVariable<Id, T>::Get)
      {
        s_oldGetFn = info->m_pGetFn;
        s_oldSetFn = info->m_pSetFn;
      }
      dictionary->remove(key);
    }
    CKrVariable<Id, T>::Add(readOnly, dictionary, info, name);
  }

  static OdSysVarGetFn s_oldGetFn;
  static OdSysVarSetFn s_oldSetFn;
};

template <int Id, class T>
OdSysVarGetFn CKrQuasiVariable<Id, T>::s_oldGetFn = nullptr;
template <int Id, class T>
OdSysVarSetFn CKrQuasiVariable<Id, T>::s_oldSetFn = nullptr;

// An application-level or kit-registry variable: the value the host
// application services hold, whatever drawing the kit passes.
template <int Id, class T>
class CKrSysVariable : public CKrVariable<Id, T>
{
public:
  typedef T (CKrHostAppServices::*GetFn)() const;
  typedef void (CKrHostAppServices::*SetFn)(T);

  // kitFlag marks the kit's registry variables; it changes nothing.
  static void Add(bool readOnly, OdSmartPtr<OdRxDictionary> dictionary, OdSmartPtr<OdSysVarInfo>& info,
                  const CKrString& name, bool /*kitFlag*/)
  {
    KrVariableDetail::findOrFile(dictionary, info, name);
    KrVariableDetail::fill(*info, readOnly, &Get, &Set);
  }

  // The database is not read. Before the host services exist the variable
  // answers its default.
  static OdResBufPtr Get(const OdDbDatabase* /*pDb*/)
  {
    CKrHostAppServices* services = KrVariableDetail::hostServices();
    if (!services || !s_getFn)
      return KrVariableDetail::resBufOf(KrSysVarTraits<Id>::defaultValue(false));
    return KrVariableDetail::resBufOf((services->*s_getFn)());
  }

  // The host setter raises OdError_InvalidSysvarValue for a refused value.
  static void Set(OdDbDatabase* pDb, const OdResBuf* pValue)
  {
    const T value = CKrResBufVariant(pValue, pDb).template as<T>();
    CKrHostAppServices* services = KrVariableDetail::hostServices();
    if (!services || !s_setFn)
      throw OdError(eNotInitializedYet);
    (services->*s_setFn)(value);
  }

  static GetFn s_getFn;
  static SetFn s_setFn;
};

template <int Id, class T>
typename CKrSysVariable<Id, T>::GetFn CKrSysVariable<Id, T>::s_getFn = nullptr;
template <int Id, class T>
typename CKrSysVariable<Id, T>::SetFn CKrSysVariable<Id, T>::s_setFn = nullptr;
