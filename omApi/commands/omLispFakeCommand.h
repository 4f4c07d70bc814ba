// The hidden command "LispFakeCmd": evaluates one LISP expression for an
// add-in inside a command of its own, when no command runs.
#pragma once

#include <kernel/KrCommand.h>

#include <QString>

class omLispParameter;

class omLispFakeCommand : public CKrCommand
{
public:
  omLispFakeCommand();
  OdString groupName() const override { return OdString(L"LispFakeCmd"); }
  OdString globalName() const override { return OdString(L"LispFakeCmd"); }
  OdString localName() const override { return OdString(L"LispFakeCmd"); }
  // Evaluates the stored expression in the active document: 5100, or -5001.
  int Execute(CKrCommandContext* context) override;

  void setLispExpression(const QString& expression) { m_expression = expression; }
  // The result of the last evaluation; null before one or after a failure.
  omLispParameter* getLispParamResult() const { return m_result; }

  // Evaluates an expression in the active document: 1 on success; a missing
  // document is a failure.
  typedef int (*Evaluate)(const QString& expression, omLispParameter** out);

  // Registers the command unless one of its name is there; null when not
  // registered. The command evaluates through the function.
  static omLispFakeCommand* registerCommand(Evaluate evaluate);
  static void unregisterCommand();
  static omLispFakeCommand* instance();

private:
  Evaluate m_evaluate = nullptr;
  QString m_expression;
  omLispParameter* m_result = nullptr;
};
