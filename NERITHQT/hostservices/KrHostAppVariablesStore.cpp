// The application-level variables kept in a profile's store, group "variables".
#include "KrHostAppServicesImpl.h"

#include <kernel/KrSettings.h>

#include <kit/OdError.h>
#include <kit/ResBuf.h>

#include <initializer_list>

namespace
{
const wchar_t* const kGroup = L"variables";

// Whether the store holds the key with a value of one of the kinds.
bool holds(CKrSettings* settings, const wchar_t* key, std::initializer_list<CKrSettings::ValueType> kinds)
{
  if (!settings->HasKey(kGroup, key))
    return false;
  const CKrSettings::ValueType type = settings->GetType(kGroup, key);
  for (CKrSettings::ValueType kind : kinds)
    if (type == kind)
      return true;
  return false;
}

// Reads one value of the variable's type; false when the key is absent or of another kind.
bool readValue(CKrSettings* settings, const wchar_t* key, short& value)
{
  if (!holds(settings, key, {CKrSettings::kValueInt32, CKrSettings::kValueInt64}))
    return false;
  OdResBufPtr rb = settings->Read(kGroup, key, CKrSettings::kValueInt32);
  if (rb.isNull() || rb->restype() != OdResBuf::kRtInt32)
    return false;
  value = short(rb->getInt32());
  return true;
}

bool readValue(CKrSettings* settings, const wchar_t* key, int& value)
{
  if (!holds(settings, key, {CKrSettings::kValueInt32, CKrSettings::kValueInt64}))
    return false;
  OdResBufPtr rb = settings->Read(kGroup, key, CKrSettings::kValueInt32);
  if (rb.isNull() || rb->restype() != OdResBuf::kRtInt32)
    return false;
  value = rb->getInt32();
  return true;
}

bool readValue(CKrSettings* settings, const wchar_t* key, bool& value)
{
  int number = 0;
  if (!readValue(settings, key, number))
    return false;
  value = number != 0;
  return true;
}

bool readValue(CKrSettings* settings, const wchar_t* key, double& value)
{
  if (!holds(settings, key, {CKrSettings::kValueDouble, CKrSettings::kValueInt32, CKrSettings::kValueInt64}))
    return false;
  OdResBufPtr rb = settings->Read(kGroup, key, CKrSettings::kValueDouble);
  if (rb.isNull() || rb->restype() != OdResBuf::kRtDouble)
    return false;
  value = rb->getDouble();
  return true;
}

bool readValue(CKrSettings* settings, const wchar_t* key, OdString& value)
{
  if (!holds(settings, key, {CKrSettings::kValueString}))
    return false;
  OdResBufPtr rb = settings->Read(kGroup, key, CKrSettings::kValueString);
  if (rb.isNull() || rb->restype() != OdResBuf::kRtString)
    return false;
  value = rb->getString();
  return true;
}

// The screen size is the window's, never a profile's.
bool readValue(CKrSettings*, const wchar_t*, OdGePoint2d&) { return false; }

void writeValue(CKrSettings* settings, const wchar_t* key, short value)
{
  settings->Write(kGroup, key, OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(value)));
}
void writeValue(CKrSettings* settings, const wchar_t* key, int value)
{
  settings->Write(kGroup, key, OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(value)));
}
void writeValue(CKrSettings* settings, const wchar_t* key, bool value)
{
  settings->Write(kGroup, key, OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(value ? 1 : 0)));
}
void writeValue(CKrSettings* settings, const wchar_t* key, double value)
{
  settings->Write(kGroup, key, OdResBuf::newRb(OdResBuf::kRtDouble, value));
}
void writeValue(CKrSettings* settings, const wchar_t* key, const OdString& value)
{
  settings->Write(kGroup, key, OdResBuf::newRb(OdResBuf::kRtString, value));
}
void writeValue(CKrSettings*, const wchar_t*, const OdGePoint2d&) {}
}

void CKrHostAppServicesImpl::LoadVariables(CKrSettings* settings)
{
  SetVariablesDefault();
  if (!settings)
    return;
  // A value the setter refuses leaves the default.
#define KR_LOAD_VARIABLE(NAME, TYPE, ID)                            \
  {                                                                 \
    TYPE value{};                                                   \
    if (readValue(settings, L## #NAME, value))                      \
    {                                                               \
      try                                                           \
      {                                                             \
        set##NAME(value);                                           \
      }                                                             \
      catch (const OdError&)                                        \
      {                                                             \
      }                                                             \
    }                                                               \
  }
  KR_HOST_APP_VARIABLES(KR_LOAD_VARIABLE)
#undef KR_LOAD_VARIABLE
}

void CKrHostAppServicesImpl::SaveVariables(CKrSettings* settings)
{
  if (!settings)
    return;
#define KR_SAVE_VARIABLE(NAME, TYPE, ID) writeValue(settings, L## #NAME, get##NAME());
  KR_HOST_APP_VARIABLES(KR_SAVE_VARIABLE)
#undef KR_SAVE_VARIABLE
}
