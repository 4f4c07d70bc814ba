// The test a value passes before a system variable is set by name: the
// value's kind and the variable's range, known before anything is written,
// with the reason of a refusal in words a user reads.
#pragma once

#include <QString>

#include <kit/OdString.h>

class OdDbDatabase;
class OdResBuf;

class CKrSetVarValidator
{
public:
  virtual ~CKrSetVarValidator() = default;

  // The validator of the process (one, made on first use).
  static CKrSetVarValidator* GetValidator();

  // True when the variable of the name (any letter case) may be given the
  // value; else false, with the reason in *reason when asked for. Variables
  // of the drawing's header and of the kit's application list are tested by
  // their kind and range; a variable whose value is a colour takes an
  // integer only as a colour number (0 by block to 256 by layer). Names
  // without such a test pass: their setters still refuse what they refuse.
  virtual bool IsValid(const OdString& name, const OdResBuf* value, OdDbDatabase* database,
                       QString* reason = nullptr) const;
};
