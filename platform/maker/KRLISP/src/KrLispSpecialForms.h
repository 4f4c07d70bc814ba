// Inside the evaluator: the saving of value cells a call binds, and the
// steps of the special forms.
#pragma once

#include "krlisp/KrLispInterpreter.h"

namespace KrLisp
{
// Restores the value cells a call bound, also when an error passes.
struct BindingGuard
{
  explicit BindingGuard(Interpreter& lisp) : m_lisp(lisp), m_mark(lisp.m_saved.size()) {}
  ~BindingGuard()
  {
    while (m_lisp.m_saved.size() > m_mark)
    {
      Interpreter::Saved& saved = m_lisp.m_saved.back();
      saved.symbol->value = std::move(saved.value);
      saved.symbol->bound = saved.bound;
      m_lisp.m_saved.pop_back();
    }
  }
  BindingGuard(const BindingGuard&) = delete;
  BindingGuard& operator=(const BindingGuard&) = delete;
  void bind(Symbol* symbol, Value value)
  {
    m_lisp.m_saved.push_back({symbol, std::move(symbol->value), symbol->bound});
    symbol->value = std::move(value);
    symbol->bound = true;
  }
  Interpreter& m_lisp;
  size_t m_mark;
};

struct FormArgs;

// One step per special form, each given the whole form.
struct SpecialForms
{
  typedef Value (*Step)(Interpreter& lisp, const Value& form);
  static const Step kSteps[];

  static Value run(Interpreter& lisp, Special special, const Value& form)
  {
    return kSteps[static_cast<int>(special)](lisp, form);
  }

  static Value quote(Interpreter& lisp, const Value& form);
  static Value function(Interpreter& lisp, const Value& form);
  static Value setq(Interpreter& lisp, const Value& form);
  static Value defun(Interpreter& lisp, const Value& form);
  static Value lambda(Interpreter& lisp, const Value& form);
  static Value ifForm(Interpreter& lisp, const Value& form);
  static Value cond(Interpreter& lisp, const Value& form);
  static Value whileForm(Interpreter& lisp, const Value& form);
  static Value repeat(Interpreter& lisp, const Value& form);
  static Value foreachForm(Interpreter& lisp, const Value& form);
  static Value progn(Interpreter& lisp, const Value& form);
  static Value andForm(Interpreter& lisp, const Value& form);
  static Value orForm(Interpreter& lisp, const Value& form);

private:
  [[noreturn]] static void tooFew(const Interpreter& lisp, const wchar_t* name, const Value& form);
  static void need(const Interpreter& lisp, const FormArgs& args, int least, const wchar_t* name, const Value& form);
};
} // namespace KrLisp
