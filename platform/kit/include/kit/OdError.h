// Errors that the kit raises.
#pragma once

#include <kit/OdResult.h>
#include <kit/OdString.h>

#include <exception>
#include <memory>

class OdRxClass;

class KIT_EXPORT OdError : public std::exception
{
public:
  explicit OdError(OdResult code);
  // An error with a text of its own (code eExtendedError unless given).
  explicit OdError(const OdString& description, OdResult code = eExtendedError);
  OdError(const OdError&) = default;
  OdError& operator=(const OdError&) = default;
  ~OdError() override;

  OdResult code() const { return m_code; }
  // The text of the error: its own text, else the system services' text of its code.
  OdString description() const;
  // A short context line ("code: description").
  OdString context() const;
  const char* what() const noexcept override;

private:
  OdResult m_code;
  OdString m_description;
  mutable std::shared_ptr<std::string> m_what;
};

// A system variable refused a value; carries the variable's name.
class KIT_EXPORT OdError_InvalidSysvarValue : public OdError
{
public:
  explicit OdError_InvalidSysvarValue(const OdString& name);
  OdError_InvalidSysvarValue(const OdString& name, int limmin, int limmax);
  OdError_InvalidSysvarValue(const OdString& name, double limmin, double limmax);
  const OdString& name() const { return m_name; }
  bool hasLimits() const { return m_hasLimits; }
  double limMin() const { return m_min; }
  double limMax() const { return m_max; }

private:
  OdString m_name;
  bool m_hasLimits = false;
  double m_min = 0.0, m_max = 0.0;
};

// An object was not of the class asked for.
class KIT_EXPORT OdError_NotThatKindOfClass : public OdError
{
public:
  OdError_NotThatKindOfClass();
  OdError_NotThatKindOfClass(const OdRxClass* objectClass, const OdRxClass* wantedClass);
  const OdRxClass* objectClass() const { return m_objectClass; }
  const OdRxClass* wantedClass() const { return m_wantedClass; }

private:
  const OdRxClass* m_objectClass = nullptr;
  const OdRxClass* m_wantedClass = nullptr;
};

// An error that an extension of the kit reports (code eTxError), with the
// extension's name and the status it gave.
class KIT_EXPORT OdError_TxError : public OdError
{
public:
  OdError_TxError(const OdString& description, const OdString& extensionName, int status);
  const OdString& extensionName() const { return m_extensionName; }
  int status() const { return m_status; }

private:
  OdString m_extensionName;
  int m_status = 0;
};

class KIT_EXPORT OdError_InvalidIndex : public OdError
{
public:
  OdError_InvalidIndex() : OdError(eInvalidIndex) {}
};

// Exceptions of the editor's prompts.
class KIT_EXPORT OdEdException : public OdError
{
public:
  explicit OdEdException(OdResult code) : OdError(code) {}
  OdEdException(const OdString& description, OdResult code) : OdError(description, code) {}
};

// The user cancelled.
class KIT_EXPORT OdEdCancel : public OdEdException
{
public:
  OdEdCancel() : OdEdException(OdString(L"*Cancel*"), eNotHandled) {}
};

// The user answered a prompt with one of its keywords.
class KIT_EXPORT OdEdKeyword : public OdEdException
{
public:
  OdEdKeyword(int index, const OdString& keyword)
      : OdEdException(keyword, eNotApplicable), m_index(index), m_keyword(keyword) {}
  int keywordIndex() const { return m_index; }
  const OdString& keyword() const { return m_keyword; }

private:
  int m_index;
  OdString m_keyword;
};
