/*
 * Builds the kit's exceptions from a result code, an optional text and, in the derived types,
 * details of the failure. A stored text takes precedence; without one, description() asks the
 * system services for the code's message at the time of the call. Both context() and what() are
 * built on description().
 */
#include <kit/OdError.h>
#include <kit/RxObject.h>
#include <kit/RxSystemServices.h>

OdError::OdError(OdResult code) : m_code(code) {}

OdError::OdError(const OdString& description, OdResult code) : m_code(code), m_description(description) {}

OdError::~OdError() = default;

OdString OdError::description() const
{
  if (!m_description.isEmpty())
    return m_description;
  return odSystemServices()->formatMessage(unsigned(m_code));
}

OdString OdError::context() const
{
  OdString s;
  s.format(L"%d: %ls", int(m_code), description().c_str());
  return s;
}

const char* OdError::what() const noexcept
{
  // An exception leaving a noexcept function would end the program, so a failure while making the
  // text yields a fixed string. The text is kept in m_what because the returned pointer must
  // outlive this call.
  try
  {
    if (!m_what)
      m_what = std::make_shared<std::string>(description().toUtf8());
    return m_what->c_str();
  }
  catch (...)
  {
    return "kit error";
  }
}

namespace
{
// Variable arguments are not checked, so they must match the message's placeholders in type and
// order: 808 is given ints and 809 doubles.
OdString formatted(unsigned code, ...)
{
  va_list args;
  va_start(args, code);
  OdString s = odSystemServices()->formatMessage(code, reinterpret_cast<va_list*>(&args));
  va_end(args);
  return s;
}
}

OdError_InvalidSysvarValue::OdError_InvalidSysvarValue(const OdString& name) : OdError(eInvalidInput), m_name(name) {}

OdError_InvalidSysvarValue::OdError_InvalidSysvarValue(const OdString& name, int limmin, int limmax)
    : OdError(formatted(808, limmin, limmax), eInvalidInput), m_name(name), m_hasLimits(true), m_min(limmin),
      m_max(limmax)
{
}

OdError_InvalidSysvarValue::OdError_InvalidSysvarValue(const OdString& name, double limmin, double limmax)
    : OdError(formatted(809, limmin, limmax), eInvalidInput), m_name(name), m_hasLimits(true), m_min(limmin),
      m_max(limmax)
{
}

OdError_TxError::OdError_TxError(const OdString& description, const OdString& extensionName, int status)
    : OdError(description, eTxError), m_extensionName(extensionName), m_status(status)
{
}

OdError_NotThatKindOfClass::OdError_NotThatKindOfClass() : OdError(eNotThatKindOfClass) {}

namespace
{
OdString castText(const OdRxClass* objectClass, const OdRxClass* wantedClass)
{
  // An empty text makes description() fall back to the general message for the code.
  if (!objectClass || !wantedClass)
    return OdString();
  OdString a = objectClass->name(), b = wantedClass->name();
  return formatted(801, a.c_str(), b.c_str());
}
}

OdError_NotThatKindOfClass::OdError_NotThatKindOfClass(const OdRxClass* objectClass, const OdRxClass* wantedClass)
    : OdError(castText(objectClass, wantedClass), eNotThatKindOfClass), m_objectClass(objectClass),
      m_wantedClass(wantedClass)
{
}
