// The special forms: one step each, found through a table by the mark its
// symbol carries. Each step takes the whole form and checks its own
// arguments; none copies a name.
#include "krlisp/KrLispInterpreter.h"
#include "KrLispSpecialForms.h"
#include "KrLispSteps.h"

#include <kernel/KrLISPKernel.h>

#include <memory>

namespace KrLisp
{
// The first argument forms of a special form, and how many there are.
struct FormArgs
{
  static constexpr int kKept = 3;
  // References into the form are kept, so the form must outlive this object. Every argument is
  // counted but only three are kept: (foreach x l a b) counts 4, with x, l and a in reach.
  explicit FormArgs(const Value& form) : rest(Cdr(form))
  {
    for (const Value* at = &rest; at->isCons(); at = &Cdr(*at), ++count)
      if (count < kKept)
        first[count] = &Car(*at);
  }
  // The index must be below both count and kKept, as a slot not filled is a null pointer; need is
  // called first for that reason.
  const Value& operator[](int index) const { return *first[index]; }
  const Value& rest; // the list of the argument forms
  const Value* first[kKept] = {};
  int count = 0;
};

namespace
{
// The forms after the first n arguments.
const Value& formsAfter(const Value& args, int n)
{
  // A list shorter than n stops at its end instead of failing, so (while test) gives an empty
  // body.
  const Value* at = &args;
  while (n-- > 0 && at->isCons())
    at = &Cdr(*at);
  return *at;
}
} // namespace

void SpecialForms::tooFew(const Interpreter& lisp, const wchar_t* name, const Value& form)
{
  lisp.Fail(std::wstring(L"too few arguments to ") + name + L": " + Interpreter::Print(form, true));
}

void SpecialForms::need(const Interpreter& lisp, const FormArgs& args, int least, const wchar_t* name,
                        const Value& form)
{
  if (args.count < least)
    tooFew(lisp, name, form);
}

Value SpecialForms::quote(Interpreter& lisp, const Value& form)
{
  const FormArgs args(form);
  need(lisp, args, 1, L"QUOTE", form);
  return args[0];
}

// (function (lambda ...)) makes the function; anything else stands as it is.
Value SpecialForms::function(Interpreter& lisp, const Value& form)
{
  const FormArgs args(form);
  need(lisp, args, 1, L"FUNCTION", form);
  const Value& target = args[0];
  if (target.isCons() && Car(target).tag() == Tag::Sym && Car(target).as<Symbol>()->special == Special::Lambda)
    return lisp.Eval(target);
  return target;
}

// (setq name value ...): the pairs in turn; the value of the last.
Value SpecialForms::setq(Interpreter& lisp, const Value& form)
{
  const Value& args = Cdr(form);
  if (!args.isCons())
    tooFew(lisp, L"SETQ", form);
  Value result;
  // Stepping over two cells relies on the check below, which fails a name without a value. Pairs
  // already done stay done: (setq a 1 b) sets a to 1, then fails.
  for (const Value* rest = &args; rest->isCons(); rest = &Cdr(Cdr(*rest)))
  {
    const Value& target = Car(*rest);
    if (target.tag() != Tag::Sym || target.as<Symbol>()->known == Known::T)
      lisp.Fail(L"bad argument type for SETQ: symbolp: " + Interpreter::Print(target, true));
    if (!Cdr(*rest).isCons())
      tooFew(lisp, L"SETQ", form);
    // Evaluated before the cell is written, so (setq i (1+ i)) reads the old i.
    result = lisp.Eval(Car(Cdr(*rest)));
    Symbol* symbol = target.as<Symbol>();
    symbol->value = result;
    symbol->bound = true;
  }
  return result;
}

Value SpecialForms::defun(Interpreter& lisp, const Value& form)
{
  const FormArgs args(form);
  need(lisp, args, 2, L"DEFUN", form);
  const Value& name = args[0];
  if (name.tag() != Tag::Sym)
    lisp.Fail(L"bad argument type for DEFUN: symbolp: " + Interpreter::Print(name, true));
  Symbol* symbol = name.as<Symbol>();
  // The function goes into the same cell SETQ writes, so DEFUN replaces a variable of that name.
  symbol->value = lisp.makeLambda(symbol->name, args[1], formsAfter(args.rest, 2));
  symbol->bound = true;
  // C:FOO is registered with the host as FOO, while a bare C: is just a function. Case counts, and
  // without a host the function is still defined.
  if (symbol->name.size() > 2 && symbol->name.compare(0, 2, L"C:") == 0 && lisp.m_host)
    lisp.m_host->ZPCCO_RegisterCmd(symbol->name.c_str() + 2, 0);
  return name;
}

Value SpecialForms::lambda(Interpreter& lisp, const Value& form)
{
  const FormArgs args(form);
  need(lisp, args, 1, L"LAMBDA", form);
  return lisp.makeLambda(std::wstring(), args[0], formsAfter(args.rest, 1));
}

// (if test then [else]), walked in place: the most common form of all.
Value SpecialForms::ifForm(Interpreter& lisp, const Value& form)
{
  const Value& args = Cdr(form);
  if (!args.isCons() || !Cdr(args).isCons())
    tooFew(lisp, L"IF", form);
  const Value& branches = Cdr(args);
  const Value& otherwise = Cdr(branches);
  // Checked before the test is evaluated, so a form with a fourth argument fails without running
  // any of its parts.
  if (otherwise.isCons() && Cdr(otherwise).isCons())
    lisp.Fail(L"too many arguments to IF: " + Interpreter::Print(form, true));
  if (!lisp.Eval(Car(args)).isNil())
    return lisp.Eval(Car(branches));
  return otherwise.isCons() ? lisp.Eval(Car(otherwise)) : Value();
}

Value SpecialForms::cond(Interpreter& lisp, const Value& form)
{
  for (const Value* rest = &Cdr(form); rest->isCons(); rest = &Cdr(*rest))
  {
    const Value& clause = Car(*rest);
    if (!clause.isCons())
      lisp.Fail(L"bad argument type for COND: consp: " + Interpreter::Print(clause, true));
    // Kept because a clause with no body answers with the test's own value, and the test must not
    // run twice.
    Value test = lisp.Eval(Car(clause));
    if (!test.isNil())
      return Cdr(clause).isCons() ? lisp.evalBody(Cdr(clause)) : test;
  }
  return Value();
}

Value SpecialForms::whileForm(Interpreter& lisp, const Value& form)
{
  const FormArgs args(form);
  need(lisp, args, 1, L"WHILE", form);
  const Value& body = formsAfter(args.rest, 1);
  Value result;
  if (lisp.Eval(args[0]).isNil())
    return result;
  lisp.CheckBreak();
  // The steps are made after this round, so functions it defines are already in place when they
  // choose their runs by what each head symbol holds.
  result = lisp.evalBody(body);
  // From the second round on, the test and the body run as steps.
  const BodySteps test(args[0], BodySteps::kForm), steps(body);
  // The test was made as one form; taken as a body, (< i n) would be three forms run in turn.
  while (!test.Run(lisp).isNil())
  {
    lisp.CheckBreak();
    result = steps.Run(lisp);
  }
  return result;
}

Value SpecialForms::repeat(Interpreter& lisp, const Value& form)
{
  const FormArgs args(form);
  need(lisp, args, 1, L"REPEAT", form);
  // Evaluated once and kept, so the body cannot change the number of rounds by setting the
  // variable it came from.
  const Value times = lisp.Eval(args[0]);
  if (!times.isInt())
    lisp.Fail(L"bad argument type for REPEAT: fixnump: " + Interpreter::Print(times, true));
  const Value& body = formsAfter(args.rest, 1);
  Value result;
  // Zero and negative counts skip the loop and give nil; 1 walks the body once. RunRounds is left
  // with counts of at least 2, and it needs a last round to take its value from.
  if (times.i() <= 1)
  {
    for (std::int32_t i = 0; i < times.i(); ++i)
    {
      lisp.CheckBreak();
      result = lisp.evalBody(body);
    }
    return result;
  }
  // A body run more than once runs as steps; only the last round's value
  // is kept.
  const BodySteps steps(body);
  return steps.RunRounds(lisp, times.i());
}

Value SpecialForms::foreachForm(Interpreter& lisp, const Value& form)
{
  const FormArgs args(form);
  need(lisp, args, 2, L"FOREACH", form);
  if (args[0].tag() != Tag::Sym)
    lisp.Fail(L"bad argument type for FOREACH: symbolp: " + Interpreter::Print(args[0], true));
  // Evaluated before the variable is bound, so (foreach x x) goes through the outer x. Holding the
  // list also keeps its cells alive while the variable changes.
  const Value list = lisp.Eval(args[1]);
  if (!list.isList())
    lisp.Fail(L"bad argument type for FOREACH: listp: " + Interpreter::Print(list, true));
  const Value& body = formsAfter(args.rest, 2);
  BindingGuard bindings(lisp);
  Symbol* variable = args[0].as<Symbol>();
  bindings.bind(variable, Value());
  Value result;
  // A body run more than once runs as steps.
  std::unique_ptr<BodySteps> steps;
  if (list.isCons() && Cdr(list).isCons())
    steps.reset(new BodySteps(body));
  for (const Value* rest = &list; rest->isCons(); rest = &Cdr(*rest))
  {
    lisp.CheckBreak();
    // Written straight into the cell with no further bind: the guard saved the outer value once
    // and puts it back, even when the body fails.
    variable->value = Car(*rest);
    result = steps ? steps->Run(lisp) : lisp.evalBody(body);
  }
  return result;
}

Value SpecialForms::progn(Interpreter& lisp, const Value& form) { return lisp.evalBody(Cdr(form)); }

Value SpecialForms::andForm(Interpreter& lisp, const Value& form)
{
  // Stops at the first nil. The answer is T and not the last value: (and 1 2) gives T, and so does
  // (and).
  for (const Value* rest = &Cdr(form); rest->isCons(); rest = &Cdr(*rest))
    if (lisp.Eval(Car(*rest)).isNil())
      return Value();
  return lisp.T();
}

Value SpecialForms::orForm(Interpreter& lisp, const Value& form)
{
  // (or nil 5) gives T, not 5, and (or) gives nil.
  for (const Value* rest = &Cdr(form); rest->isCons(); rest = &Cdr(*rest))
    if (!lisp.Eval(Car(*rest)).isNil())
      return lisp.T();
  return Value();
}

// In the order of Special.
const SpecialForms::Step SpecialForms::kSteps[] = {
    nullptr,         &SpecialForms::quote,  &SpecialForms::setq,    &SpecialForms::defun, &SpecialForms::lambda,
    &SpecialForms::function, &SpecialForms::ifForm, &SpecialForms::cond, &SpecialForms::whileForm,
    &SpecialForms::repeat,   &SpecialForms::foreachForm, &SpecialForms::progn, &SpecialForms::andForm,
    &SpecialForms::orForm};
// The enum value is the index, so a new form needs its step at the same place. Only the count is
// checked here, not the order, and run must not be given the null first slot.
static_assert(sizeof(SpecialForms::kSteps) / sizeof(SpecialForms::kSteps[0]) == int(Special::Or) + 1,
              "one step for every special form");
} // namespace KrLisp
