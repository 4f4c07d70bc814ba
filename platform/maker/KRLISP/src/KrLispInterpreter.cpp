// The evaluator: symbols, the special forms, function calls with dynamic
// binding, the top level with *error*, and the bounds on depth and stack.
#include "krlisp/KrLispInterpreter.h"

#include <kernel/KrLISPKernel.h>

#include <cstdlib>
#include <cwctype>

namespace KrLisp
{
namespace
{
// The list of objects waiting to be freed by the outermost ReleaseObject.
// Interpreters run on the GUI thread only. (No thread-local storage: the
// library is closed at shutdown, and storage of a closed library left in
// the threads' tables trips leak checkers that walk them.)
std::vector<Object*>* s_pending = nullptr;
} // namespace

void ReleaseObject(Object* object)
{
  // Objects whose last reference goes while another is being freed wait in
  // the list instead of being freed inside it, so that neither a long list
  // nor a deep nest of lists recurses.
  if (s_pending)
  {
    s_pending->push_back(object);
    return;
  }
  std::vector<Object*> pending;
  s_pending = &pending;
  for (Object* next = object;;)
  {
    if (next->tag == Tag::Cons)
    {
      // The parts held only by this cell are taken over without freeing them here.
      Cons* cell = static_cast<Cons*>(next);
      for (Value* part : {&cell->car, &cell->cdr})
      {
        Object* child = part->object();
        if (child && child->refs == 1)
        {
          part->detach();
          child->refs = 0;
          pending.push_back(child);
        }
      }
    }
    delete next;
    if (pending.empty())
      break;
    next = pending.back();
    pending.pop_back();
  }
  s_pending = nullptr;
}

std::wstring ToUpper(std::wstring text)
{
  for (wchar_t& c : text)
    c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

// One level of evaluation; refuses to go deeper than the bounds allow.
struct DepthGuard
{
  explicit DepthGuard(Interpreter& lisp) : m_lisp(lisp)
  {
    const char here = 0;
    const long used = m_lisp.m_stackBase ? std::labs(static_cast<long>(m_lisp.m_stackBase - &here)) : 0;
    if (++m_lisp.m_depth > Interpreter::kMaxDepth || used > Interpreter::kMaxStackBytes)
    {
      --m_lisp.m_depth;
      m_lisp.Fail(L"stack overflow: the recursion is too deep");
    }
  }
  ~DepthGuard() { --m_lisp.m_depth; }
  Interpreter& m_lisp;
};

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
  void bind(Symbol* symbol, Value value)
  {
    m_lisp.m_saved.push_back({symbol, std::move(symbol->value), symbol->bound});
    symbol->value = std::move(value);
    symbol->bound = true;
  }
  Interpreter& m_lisp;
  size_t m_mark;
};

Interpreter::Interpreter()
{
  Symbol* t = Intern(L"T");
  m_tValue = Value(t);
  t->value = m_tValue;
  t->bound = true;
  m_errorSymbol = Intern(L"*ERROR*");
  const struct
  {
    const wchar_t* name;
    Special special;
  } specials[] = {{L"QUOTE", Special::Quote},     {L"SETQ", Special::Setq},   {L"DEFUN", Special::Defun},
                  {L"LAMBDA", Special::Lambda},   {L"FUNCTION", Special::Function}, {L"IF", Special::If},
                  {L"COND", Special::Cond},       {L"WHILE", Special::While}, {L"REPEAT", Special::Repeat},
                  {L"FOREACH", Special::Foreach}, {L"PROGN", Special::Progn}, {L"AND", Special::And},
                  {L"OR", Special::Or}};
  for (const auto& entry : specials)
    Intern(entry.name)->special = entry.special;
  Symbol* pi = Intern(L"PI");
  pi->value = Value::Real(3.14159265358979323846);
  pi->bound = true;
  DefineCoreFunctions(*this);
  DefineHostFunctions(*this);
}

Interpreter::~Interpreter()
{
  // Value cells may refer to each other through functions: empty them first.
  for (auto& entry : m_symbols)
    entry.second->value = Value();
  m_tValue = Value();
}

Symbol* Interpreter::Intern(const std::wstring& name)
{
  const std::wstring key = ToUpper(name);
  auto it = m_symbols.find(key);
  if (it != m_symbols.end())
    return it->second;
  Symbol* symbol = new Symbol(key);
  m_symbolRefs.push_back(Value(symbol));
  m_symbols.emplace(key, symbol);
  return symbol;
}

void Interpreter::Define(const wchar_t* name, SubrFn fn, int minArgs, int maxArgs)
{
  Symbol* symbol = Intern(name);
  symbol->value = Value(new Subr(symbol->name, fn, minArgs, maxArgs));
  symbol->bound = true;
}

void Interpreter::Write(const std::wstring& text)
{
  if (m_host)
    m_host->Write(CKrString(text));
}

void Interpreter::Fail(const std::wstring& message) const
{
  Error error;
  error.message = message;
  throw error;
}

void Interpreter::BadArgument(const wchar_t* expected, const Value& value) const
{
  Fail(L"bad argument type for " + m_current + L": " + expected + L": " + Print(value, true));
}

void Interpreter::Cancel()
{
  Error error;
  error.message = L"Function cancelled";
  error.kind = Error::kCancel;
  throw error;
}

void Interpreter::PollBreak()
{
  if (m_host && m_host->UserBreak())
    Cancel();
}

Value Interpreter::Eval(const Value& form)
{
  switch (form.tag())
  {
  case Tag::Sym:
  {
    Symbol* symbol = form.as<Symbol>();
    if (!symbol->bound)
      Fail(L"undefined variable: " + symbol->name);
    return symbol->value;
  }
  case Tag::Cons: return evalForm(form);
  default: return form;
  }
}

namespace
{
// The evaluated arguments of one call; most calls need no heap.
class ArgBuffer
{
public:
  void push(Value v)
  {
    if (m_count < kInline)
      m_inline[m_count] = std::move(v);
    else
    {
      if (m_more.empty())
        for (int i = 0; i < kInline; ++i)
          m_more.push_back(m_inline[i]);
      m_more.push_back(std::move(v));
    }
    ++m_count;
  }
  const Value* data() const { return m_count <= kInline ? m_inline : m_more.data(); }
  int count() const { return m_count; }

private:
  static constexpr int kInline = 6;
  Value m_inline[kInline];
  std::vector<Value> m_more;
  int m_count = 0;
};

int listLength(const Value& list)
{
  int n = 0;
  for (Value v = list; v.isCons(); v = Cdr(v))
    ++n;
  return n;
}
} // namespace

Value Interpreter::evalForm(const Value& form)
{
  DepthGuard depth(*this);
  const Value& head = Car(form);
  Value function;
  if (head.tag() == Tag::Sym)
  {
    Symbol* symbol = head.as<Symbol>();
    if (symbol->special != Special::None)
      return evalSpecial(symbol->special, form);
    if (!symbol->bound || !symbol->value.isFunction())
      Fail(L"no function definition: " + symbol->name);
    function = symbol->value;
  }
  else
  {
    function = Eval(head);
    if (!function.isFunction())
      Fail(L"bad function: " + Print(head, true));
  }
  ArgBuffer args;
  for (const Value* rest = &Cdr(form); rest->isCons(); rest = &Cdr(*rest))
    args.push(Eval(Car(*rest)));
  return Apply(function, args.data(), args.count());
}

Value Interpreter::Apply(const Value& function, const Value* args, int count)
{
  if (function.tag() == Tag::Usubr)
    return callUsubr(function.as<Usubr>(), args, count);
  if (function.tag() != Tag::Subr)
    Fail(L"bad function: " + Print(function, true));
  Subr* subr = function.as<Subr>();
  std::wstring outer;
  outer.swap(m_current);
  m_current = subr->name;
  struct Restore
  {
    std::wstring& current;
    std::wstring& outer;
    ~Restore() { current.swap(outer); }
  } restore{m_current, outer};
  if (count < subr->minArgs || (subr->maxArgs >= 0 && count > subr->maxArgs))
  {
    std::wstring call = L"(" + subr->name;
    for (int i = 0; i < count; ++i)
      call += L" " + Print(args[i], true);
    call += L")";
    Fail((count < subr->minArgs ? L"too few arguments to " : L"too many arguments to ") + subr->name + L": " +
         call);
  }
  return subr->fn(*this, Args{args, count});
}

Value Interpreter::callUsubr(Usubr* function, const Value* args, int count)
{
  const int expected = static_cast<int>(function->params.size());
  if (count != expected)
  {
    const std::wstring name = function->name.empty() ? std::wstring(L"LAMBDA") : function->name;
    Fail((count < expected ? L"too few arguments to " : L"too many arguments to ") + name + L": expects " +
         std::to_wstring(expected) + L", given " + std::to_wstring(count));
  }
  CheckBreak();
  BindingGuard bindings(*this);
  for (int i = 0; i < count; ++i)
    bindings.bind(function->params[i], args[i]);
  for (Symbol* local : function->locals)
    bindings.bind(local, Value());
  if (!function->bindsErrorHandler)
    return evalBody(function->body);
  // A local *error* takes the errors of this call while it is still bound.
  try
  {
    return evalBody(function->body);
  }
  catch (Error& error)
  {
    if (!error.handled && m_errorSymbol->bound && m_errorSymbol->value.isFunction())
    {
      error.handled = true;
      ReportError(error);
    }
    throw;
  }
}

Value Interpreter::evalBody(const Value& body)
{
  Value result;
  for (const Value* rest = &body; rest->isCons(); rest = &Cdr(*rest))
    result = Eval(Car(*rest));
  return result;
}

Value Interpreter::makeLambda(const std::wstring& name, const Value& params, const Value& body)
{
  if (!params.isList())
    Fail(L"bad argument list: " + Print(params, true));
  Usubr* function = new Usubr();
  Value result(function);
  function->name = name;
  bool locals = false;
  for (Value rest = params; rest.isCons(); rest = Cdr(rest))
  {
    const Value& item = Car(rest);
    if (item.tag() != Tag::Sym)
      Fail(L"bad argument list: " + Print(params, true));
    Symbol* symbol = item.as<Symbol>();
    if (symbol->name == L"/")
    {
      locals = true;
      continue;
    }
    (locals ? function->locals : function->params).push_back(symbol);
    if (symbol == m_errorSymbol)
      function->bindsErrorHandler = true;
  }
  function->body = body;
  return result;
}

Value Interpreter::evalSpecial(Special special, const Value& form)
{
  const Value& args = Cdr(form);
  const int count = listLength(args);
  auto arg = [&args](int index) -> const Value& {
    const Value* rest = &args;
    while (index-- > 0)
      rest = &Cdr(*rest);
    return Car(*rest);
  };
  auto need = [&](int least, const wchar_t* name) {
    if (count < least)
      Fail(std::wstring(L"too few arguments to ") + name + L": " + Print(form, true));
  };
  switch (special)
  {
  case Special::Quote: need(1, L"QUOTE"); return arg(0);
  case Special::Function:
  {
    // (function (lambda ...)) makes the function; anything else stands as it is.
    need(1, L"FUNCTION");
    const Value& target = arg(0);
    if (target.isCons() && Car(target).tag() == Tag::Sym && Car(target).as<Symbol>()->special == Special::Lambda)
      return Eval(target);
    return target;
  }
  case Special::Setq:
  {
    need(2, L"SETQ");
    Value result;
    for (Value rest = args; rest.isCons(); rest = Cdr(Cdr(rest)))
    {
      const Value& target = Car(rest);
      if (target.tag() != Tag::Sym || target.as<Symbol>() == m_tValue.as<Symbol>())
        Fail(L"bad argument type for SETQ: symbolp: " + Print(target, true));
      if (!Cdr(rest).isCons())
        Fail(L"too few arguments to SETQ: " + Print(form, true));
      result = Eval(Car(Cdr(rest)));
      Symbol* symbol = target.as<Symbol>();
      symbol->value = result;
      symbol->bound = true;
    }
    return result;
  }
  case Special::Defun:
  {
    need(2, L"DEFUN");
    const Value& name = arg(0);
    if (name.tag() != Tag::Sym)
      Fail(L"bad argument type for DEFUN: symbolp: " + Print(name, true));
    Symbol* symbol = name.as<Symbol>();
    symbol->value = makeLambda(symbol->name, arg(1), Cdr(Cdr(args)));
    symbol->bound = true;
    if (symbol->name.size() > 2 && symbol->name.compare(0, 2, L"C:") == 0 && m_host)
      m_host->ZPCCO_RegisterCmd(symbol->name.c_str() + 2, 0);
    return name;
  }
  case Special::Lambda: need(1, L"LAMBDA"); return makeLambda(std::wstring(), arg(0), Cdr(args));
  case Special::If:
  {
    need(2, L"IF");
    if (count > 3)
      Fail(L"too many arguments to IF: " + Print(form, true));
    if (!Eval(arg(0)).isNil())
      return Eval(arg(1));
    return count == 3 ? Eval(arg(2)) : Value();
  }
  case Special::Cond:
    for (Value rest = args; rest.isCons(); rest = Cdr(rest))
    {
      const Value& clause = Car(rest);
      if (!clause.isCons())
        Fail(L"bad argument type for COND: consp: " + Print(clause, true));
      Value test = Eval(Car(clause));
      if (!test.isNil())
        return Cdr(clause).isCons() ? evalBody(Cdr(clause)) : test;
    }
    return Value();
  case Special::While:
  {
    need(1, L"WHILE");
    Value result;
    while (!Eval(arg(0)).isNil())
    {
      CheckBreak();
      result = evalBody(Cdr(args));
    }
    return result;
  }
  case Special::Repeat:
  {
    need(1, L"REPEAT");
    const Value times = Eval(arg(0));
    if (!times.isInt())
      Fail(L"bad argument type for REPEAT: fixnump: " + Print(times, true));
    Value result;
    for (std::int32_t i = 0; i < times.i(); ++i)
    {
      CheckBreak();
      result = evalBody(Cdr(args));
    }
    return result;
  }
  case Special::Foreach:
  {
    need(2, L"FOREACH");
    if (arg(0).tag() != Tag::Sym)
      Fail(L"bad argument type for FOREACH: symbolp: " + Print(arg(0), true));
    const Value list = Eval(arg(1));
    if (!list.isList())
      Fail(L"bad argument type for FOREACH: listp: " + Print(list, true));
    BindingGuard bindings(*this);
    Symbol* variable = arg(0).as<Symbol>();
    bindings.bind(variable, Value());
    Value result;
    for (Value rest = list; rest.isCons(); rest = Cdr(rest))
    {
      CheckBreak();
      variable->value = Car(rest);
      result = evalBody(Cdr(Cdr(args)));
    }
    return result;
  }
  case Special::Progn: return evalBody(args);
  case Special::And:
    for (Value rest = args; rest.isCons(); rest = Cdr(rest))
      if (Eval(Car(rest)).isNil())
        return Value();
    return m_tValue;
  case Special::Or:
    for (Value rest = args; rest.isCons(); rest = Cdr(rest))
      if (!Eval(Car(rest)).isNil())
        return m_tValue;
    return Value();
  case Special::None: break;
  }
  return Value();
}

Value Interpreter::EvalAll(const std::vector<Value>& forms)
{
  Value result;
  for (const Value& form : forms)
    result = Eval(form);
  return result;
}

void Interpreter::ReportError(const Error& error)
{
  if (m_errorSymbol->bound && m_errorSymbol->value.isFunction())
  {
    const Value handler = m_errorSymbol->value;
    const Value message = MakeString(error.message);
    try
    {
      Apply(handler, &message, 1);
      return;
    }
    catch (const Error& inner)
    {
      Write(L"\n; error: " + inner.message);
      return;
    }
  }
  Write(L"\n; error: " + error.message);
}

Value Interpreter::EvalText(const std::wstring& text, Error::Kind* failed)
{
  return Run([&] { return EvalAll(ReadAll(text)); }, failed);
}

Value Interpreter::Run(const std::function<Value()>& body, Error::Kind* failed)
{
  const char here = 0;
  const bool outermost = m_stackBase == nullptr;
  if (outermost)
    m_stackBase = &here;
  struct ResetBase
  {
    Interpreter& lisp;
    bool outermost;
    ~ResetBase()
    {
      if (outermost)
        lisp.m_stackBase = nullptr;
    }
  } reset{*this, outermost};
  try
  {
    return body();
  }
  catch (const Error& error)
  {
    if (!error.handled)
      ReportError(error);
    if (failed)
      *failed = error.kind;
  }
  return Value();
}
} // namespace KrLisp
