// The evaluator: symbols, the special forms, function calls with dynamic
// binding, the top level with *error*, and the bounds on depth and stack.
#include "krlisp/KrLispInterpreter.h"
#include "krlisp/KrLispDialogs.h"
#include "krlisp/KrLispFile.h"
#include "KrLispCellPool.h"
#include "KrLispSpecialForms.h"
#include "KrLispStack.h"
#include "KrLispSteps.h"

#include <kernel/KrLISPKernel.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <memory>
#include <new>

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

CellPool g_consCells;

void* Cons::operator new(std::size_t size) { return size == sizeof(Cons) ? g_consCells.take() : ::operator new(size); }

void Cons::operator delete(void* cell, std::size_t size)
{
  if (size == sizeof(Cons))
    g_consCells.give(cell);
  else
    ::operator delete(cell);
}

void CellPool::grow()
{
  char* block = static_cast<char*>(::operator new(kCellSize * kCellsABlock));
  m_blocks.push_back(block);
  // Linked from the end so that cells are taken in the order of memory.
  for (std::size_t k = kCellsABlock; k-- > 0;)
  {
    Cons* cell = reinterpret_cast<Cons*>(block + k * kCellSize);
    link(cell) = m_free;
    m_free = cell;
  }
}

void CellPool::release()
{
  giveWaiting();
  if (m_live != 0)
    return;
  for (void* block : m_blocks)
    ::operator delete(block);
  m_blocks.clear();
  m_free = nullptr;
}

CellCounts ConsCellCounts() { return g_consCells.counts(); }
void ReleaseFreeConsCells() { g_consCells.release(); }

namespace
{
// Shorter heads are copied at once: joining lazily pays only for long texts.
constexpr size_t kJoinLazilyFrom = 256;
} // namespace

String::String(const Value& head, std::wstring tail)
    : Object(Tag::Str), m_text(std::move(tail)), m_head(head.as<String>())
{
  ++m_head->refs;
  m_length = m_head->m_length + m_text.size();
}

String::~String()
{
  // Inside ReleaseObject, so a long chain of heads is freed in its loop.
  if (m_head && --m_head->refs == 0)
    ReleaseObject(m_head);
}

void String::flatten() const
{
  std::vector<const String*> joined;
  const String* base = this;
  for (; base->m_head; base = base->m_head)
    joined.push_back(base);
  std::wstring whole;
  whole.reserve(m_length);
  whole = base->m_text;
  for (auto piece = joined.rbegin(); piece != joined.rend(); ++piece)
    whole += (*piece)->m_text;
  m_text = std::move(whole);
  String* head = m_head;
  m_head = nullptr;
  if (--head->refs == 0)
    ReleaseObject(head);
}

Value MakeJoinedString(const Value& head, std::wstring tail)
{
  const String* text = head.as<String>();
  if (text->length() < kJoinLazilyFrom)
    return MakeString(text->text() + tail);
  return Value(new String(head, std::move(tail)));
}

namespace
{
// Frees an object of any kind: its tag tells its type.
void destroy(Object* object)
{
  switch (object->tag)
  {
  case Tag::Str: delete static_cast<String*>(object); break;
  case Tag::Sym: delete static_cast<Symbol*>(object); break;
  case Tag::Cons: delete static_cast<Cons*>(object); break;
  case Tag::Subr: delete static_cast<Subr*>(object); break;
  case Tag::Usubr: delete static_cast<Usubr*>(object); break;
  case Tag::File: delete static_cast<FileStream*>(object); break;
  case Tag::Ename: delete static_cast<EntityName*>(object); break;
  case Tag::Pickset: delete static_cast<SelectionSet*>(object); break;
  case Tag::Caught: delete static_cast<CaughtError*>(object); break;
  case Tag::Nil:
  case Tag::Int:
  case Tag::Real: break; // never objects
  }
}

// A list's cells go back to the pool along its tail, as long as the tail
// is held by the cell alone; the cell's references to its parts are given
// up here, so that it goes back without its destructor. The cells are
// linked by their tails already, so only the last one is written. Gives
// the tail left when its last reference went (an object of another kind).
Object* releaseList(Cons* first, std::vector<Object*>& pending)
{
  Cons* cell = first;
  std::size_t count = 1;
  for (;;)
  {
    Object* car = cell->car.object();
    if (car && --car->refs == 0)
      pending.push_back(car);
    Object* tail = cell->cdr.object();
    if (!tail || tail->tag != Tag::Cons || tail->refs != 1)
    {
      g_consCells.giveList(first, cell, count);
      return tail && --tail->refs == 0 ? tail : nullptr;
    }
    cell = static_cast<Cons*>(tail);
    ++count;
  }
}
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
    if (next && next->tag == Tag::Cons && next->atomsOnly)
    {
      g_consCells.wait(static_cast<Cons*>(next));
      next = nullptr;
    }
    else if (next && next->tag == Tag::Cons)
      next = releaseList(static_cast<Cons*>(next), pending);
    if (next)
      destroy(next);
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

Interpreter::Interpreter()
{
  internKnownSymbols();
  Symbol* t = KnownSymbol(Known::T);
  m_tValue = Value(t);
  t->value = m_tValue;
  t->bound = true;
  m_errorSymbol = KnownSymbol(Known::Error);
  const struct
  {
    const wchar_t* name;
    Special special;
  } specials[] = {{L"QUOTE", Special::Quote},     {L"SETQ", Special::Setq},   {L"DEFUN", Special::Defun},
                  {L"LAMBDA", Special::Lambda},   {L"FUNCTION", Special::Function}, {L"IF", Special::If},
                  {L"COND", Special::Cond},       {L"WHILE", Special::While}, {L"REPEAT", Special::Repeat},
                  {L"FOREACH", Special::Foreach}, {L"PROGN", Special::Progn}, {L"AND", Special::And},
                  {L"OR", Special::Or},           {L"DEFUN-Q", Special::Defun}};
  for (const auto& entry : specials)
    Intern(entry.name)->special = entry.special;
  Symbol* pi = Intern(L"PI");
  pi->value = Value::Real(3.14159265358979323846);
  pi->bound = true;
  DefineCoreFunctions(*this);
  DefineHostFunctions(*this);
  DefineDialogFunctions(*this);
  DefineToolkitFunctions(*this);
  DefineEntityFunctions(*this);
  DefineSelectionFunctions(*this);
  DefineUnitFunctions(*this);
  DefineDialectFunctions(*this);
  DefineApplicationFunctions(*this);
  DefineSharedFunctions(*this);
  DefineListStringFunctions(*this);
  DefineFileFunctions(*this);
}

Interpreter::~Interpreter()
{
  // Value cells may refer to each other through functions: empty them first.
  for (auto& entry : m_symbols)
    entry.second->value = Value();
  m_tValue = Value();
}

void Interpreter::internKnownSymbols()
{
  const struct
  {
    Known known;
    const wchar_t* name;
  } known[] = {{Known::T, L"T"},           {Known::Error, L"*ERROR*"},   {Known::Quote, L"QUOTE"},
               {Known::Lambda, L"LAMBDA"}, {Known::Slash, L"/"},         {Known::TypeInt, L"INT"},
               {Known::TypeReal, L"REAL"}, {Known::TypeStr, L"STR"},     {Known::TypeSym, L"SYM"},
               {Known::TypeList, L"LIST"}, {Known::TypeSubr, L"SUBR"},   {Known::TypeUsubr, L"USUBR"},
               {Known::TypeEname, L"ENAME"},  {Known::TypePickset, L"PICKSET"},  {Known::Empty, L""}};
  for (const auto& entry : known)
  {
    Symbol* symbol = Intern(entry.name);
    symbol->known = entry.known;
    m_known[static_cast<int>(entry.known)] = symbol;
  }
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

CKrAPI* Interpreter::Interface() const { return m_host ? m_host->GetKrAPI() : nullptr; }

CKrAPI& Interpreter::RequireInterface() const
{
  CKrAPI* interface = Interface();
  if (!interface)
    Fail(L"no document for " + CurrentFunction());
  return *interface;
}

void Interpreter::Fail(const std::wstring& message) const
{
  Error error;
  error.message = message;
  throw error;
}

void Interpreter::BadArgument(const wchar_t* expected, const Value& value) const
{
  Fail(L"bad argument type for " + *m_current + L": " + expected + L": " + Print(value, true));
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

void Interpreter::noFunction(const Value& head) const
{
  if (head.tag() == Tag::Sym)
    Fail(L"no function definition: " + head.as<Symbol>()->name);
  Fail(L"bad function: " + Print(head, true));
}

namespace
{
int lengthOf(const Value& list, int most)
{
  int count = 0;
  for (const Value* rest = &list; rest->isCons() && count <= most; rest = &Cdr(*rest))
    ++count;
  return count;
}
} // namespace

Value Interpreter::evalForm(const Value& form)
{
  DepthGuard depth(*this);
  const Value& head = Car(form);
  if (head.tag() == Tag::Sym && head.as<Symbol>()->special != Special::None)
    return SpecialForms::run(*this, head.as<Symbol>()->special, form);
  // Held while the call runs, whatever the arguments redefine.
  const Value function = head.tag() == Tag::Sym ? symbolFunction(head) : Eval(head);
  if (!function.isFunction())
    noFunction(head);
  if (lengthOf(Cdr(form), ArgBuffer::kInline) > ArgBuffer::kInline)
    return callWithMany(function, Cdr(form));
  ArgBuffer args;
  for (const Value* rest = &Cdr(form); rest->isCons(); rest = &Cdr(*rest))
  {
    new (args.next()) Value(Eval(Car(*rest)));
    args.made();
  }
  if (function.tag() == Tag::Usubr)
    return callUsubr(function.as<Usubr>(), args.data(), args.count());
  return callSubr(function.as<Subr>(), args.data(), args.count());
}

// A call of more arguments than are held in place.
Value Interpreter::callWithMany(const Value& function, const Value& argForms)
{
  std::vector<Value> args;
  for (const Value* rest = &argForms; rest->isCons(); rest = &Cdr(*rest))
    args.push_back(Eval(Car(*rest)));
  if (function.tag() == Tag::Usubr)
    return callUsubr(function.as<Usubr>(), args.data(), int(args.size()));
  return callSubr(function.as<Subr>(), args.data(), int(args.size()));
}

Value Interpreter::Apply(const Value& function, const Value* args, int count)
{
  if (function.tag() == Tag::Usubr)
    return callUsubr(function.as<Usubr>(), args, count);
  if (function.tag() != Tag::Subr)
    Fail(L"bad function: " + Print(function, true));
  return callSubr(function.as<Subr>(), args, count);
}

void Interpreter::wrongArgumentCount(const Subr* subr, const Value* args, int count) const
{
  std::wstring call = L"(" + subr->name;
  for (int i = 0; i < count; ++i)
    call += L" " + Print(args[i], true);
  call += L")";
  Fail((count < subr->minArgs ? L"too few arguments to " : L"too many arguments to ") + subr->name + L": " + call);
}

Value Interpreter::callUsubr(Usubr* function, const Value* args, int count)
{
  // A function called once (a lambda made for one call) is walked; from
  // the second call on its body runs as steps.
  const bool walk = !function->steps && function->calls++ == 0;
  if (!function->steps && !walk)
    makeSteps(function);
  if (function->oneCell && count == 1)
  {
    Value arg = args[0];
    return callOneCell(function, arg);
  }
  if (!function->frameCells.empty() && count == static_cast<int>(function->params.size()))
  {
    Value taken[Usubr::kFrameCells];
    std::copy(args, args + count, taken);
    return callFrame(function, taken);
  }
  // Every recursion of user functions passes here or through the calls
  // above (the steps of a body nest only so deep): the bounds on depth and
  // stack are kept here.
  DepthGuard depth(*this);
  if (count != static_cast<int>(function->params.size()))
    wrongUsubrCount(function, count);
  CheckBreak();
  BindingGuard bindings(*this);
  Symbol* const* params = function->params.data();
  for (int i = 0; i < count; ++i)
    bindings.bind(params[i], args[i]);
  for (Symbol* local : function->locals)
    bindings.bind(local, Value());
  if (walk)
    return function->bindsErrorHandler ? runHandlingErrors(nullptr, function->body) : evalBody(function->body);
  if (!function->bindsErrorHandler)
    return function->steps->Run(*this);
  return runHandlingErrors(function->steps.get(), function->body);
}

void Interpreter::makeSteps(Usubr* function)
{
  function->steps.reset(new BodySteps(function->body));
  if (function->params.size() == 1 && function->locals.empty() && !function->bindsErrorHandler)
    function->oneCell = function->params[0];
  const size_t cells = function->params.size() + function->locals.size();
  if (cells > 0 && cells <= size_t(Usubr::kFrameCells) && !function->bindsErrorHandler)
  {
    function->frameCells = function->params;
    function->frameCells.insert(function->frameCells.end(), function->locals.begin(), function->locals.end());
  }
}

void Interpreter::wrongUsubrCount(const Usubr* function, int count) const
{
  const int expected = static_cast<int>(function->params.size());
  const std::wstring name = function->name.empty() ? std::wstring(L"LAMBDA") : function->name;
  Fail((count < expected ? L"too few arguments to " : L"too many arguments to ") + name + L": expects " +
       std::to_wstring(expected) + L", given " + std::to_wstring(count));
}

// The cells of a frame saved in place and given the arguments (the locals
// nil), restored in the reverse order, also when an error passes. A symbol
// named twice is saved twice, so that it comes back as it was.
Value Interpreter::callFrame(const Usubr* function, Value* args)
{
  DepthGuard depth(*this);
  CheckBreak();
  // Only the cells saved are destroyed: the saved values are made in place.
  struct Frame
  {
    Symbol* const* cells;
    int count = 0;
    bool bound[Usubr::kFrameCells];
    alignas(Value) unsigned char place[Usubr::kFrameCells * sizeof(Value)];
    Value* saved(int i) { return reinterpret_cast<Value*>(place) + i; }
    ~Frame()
    {
      for (int i = count - 1; i >= 0; --i)
      {
        cells[i]->value.swap(*saved(i));
        cells[i]->bound = bound[i];
        saved(i)->~Value();
      }
    }
  } frame;
  frame.cells = function->frameCells.data();
  const int params = static_cast<int>(function->params.size());
  const int cells = static_cast<int>(function->frameCells.size());
  // Nothing here throws: the count is set once, when all are saved.
  for (int i = 0; i < cells; ++i)
  {
    Symbol* cell = frame.cells[i];
    frame.bound[i] = cell->bound;
    new (frame.saved(i)) Value(std::move(cell->value));
    if (i < params)
      cell->value.swap(args[i]);
    cell->bound = true;
  }
  frame.count = cells;
  return function->steps->Run(*this);
}

// A local *error* takes the errors of this call while it is still bound.
Value Interpreter::runHandlingErrors(const BodySteps* steps, const Value& body)
{
  try
  {
    return steps ? steps->Run(*this) : evalBody(body);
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
    if (symbol->known == Known::Slash)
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
  // The stack grows down on every target: the outermost run sets the lowest
  // address the evaluation may reach. It runs on the interpreter's own stack
  // when it can have one, else on the caller's with a smaller bound.
  const char here = 0;
  const bool outermost = m_stackLimit == 0;
  bool ownStack = false;
  if (outermost)
  {
#ifndef KRLISP_UNDER_ASAN
    if (!m_stack)
      m_stack = std::make_unique<EvaluationStack>();
    ownStack = m_stack->Reserve();
#endif
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(&here);
    m_stackLimit = ownStack ? m_stack->Limit()
                            : base > std::uintptr_t(kMaxStackBytes) ? base - std::uintptr_t(kMaxStackBytes) : 1;
    m_lowestFrame = UINTPTR_MAX;
  }
  struct ResetLimit
  {
    Interpreter& lisp;
    bool outermost;
    ~ResetLimit()
    {
      if (outermost)
        lisp.m_stackLimit = 0;
    }
  } reset{*this, outermost};
  if (!ownStack)
    return runReporting(body, failed);
  Value result;
  m_stack->Run([&] { result = runReporting(body, failed); });
  m_stack->Trim(m_lowestFrame);
  return result;
}

Value Interpreter::runReporting(const std::function<Value()>& body, Error::Kind* failed)
{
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
