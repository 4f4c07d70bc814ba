// Inside the evaluator: the saving of value cells a call binds, and the
// steps of the special forms.
#pragma once

#include "krlisp/KrLispInterpreter.h"
#include "KrLispSteps.h"

#include <cstdint>
#include <new>

namespace KrLisp
{
// One level of evaluation; refuses to go deeper than the bounds allow.
struct DepthGuard
{
  explicit DepthGuard(Interpreter& lisp) : m_lisp(lisp)
  {
    const char here = 0;
    const std::uintptr_t frame = reinterpret_cast<std::uintptr_t>(&here);
    if (frame < m_lisp.m_lowestFrame)
      m_lisp.m_lowestFrame = frame;
    if (++m_lisp.m_depth > Interpreter::kMaxDepth || frame < m_lisp.m_stackLimit)
    {
      --m_lisp.m_depth;
      m_lisp.Fail(L"stack overflow: the recursion is too deep");
    }
  }
  ~DepthGuard() { --m_lisp.m_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  Interpreter& m_lisp;
};

// The evaluated arguments of a call of at most kInline arguments, in place:
// only the arguments made are destroyed.
class ArgBuffer
{
public:
  static constexpr int kInline = 6;
  ArgBuffer() = default;
  ArgBuffer(const ArgBuffer&) = delete;
  ArgBuffer& operator=(const ArgBuffer&) = delete;
  ~ArgBuffer()
  {
    for (int i = 0; i < m_count; ++i)
      at(i)->~Value();
  }
  // The next argument is made in its place (evaluated straight into it),
  // then counted, so that an error while making it leaves nothing to destroy.
  void* next() { return at(m_count); }
  void made() { ++m_count; }
  const Value* data() const { return reinterpret_cast<const Value*>(m_inline); }
  int count() const { return m_count; }

private:
  Value* at(int i) { return reinterpret_cast<Value*>(m_inline) + i; }
  alignas(Value) unsigned char m_inline[kInline * sizeof(Value)];
  int m_count = 0;
};

// The caller holds the function, so that its name outlives the call.
inline Value Interpreter::callSubr(const Subr* subr, const Value* args, int count)
{
  struct Restore
  {
    const std::wstring*& current;
    const std::wstring* outer;
    ~Restore() { current = outer; }
  } restore{m_current, m_current};
  m_current = &subr->name;
  if (count < subr->minArgs || (subr->maxArgs >= 0 && count > subr->maxArgs))
    wrongArgumentCount(subr, args, count);
  return subr->fn(*this, Args{args, count});
}

// Restores the value cells a call bound, also when an error passes, in the
// reverse order of binding. The first kInline are saved in place, the rest
// on the interpreter's list.
class BindingGuard
{
public:
  static constexpr int kInline = 4;
  explicit BindingGuard(Interpreter& lisp) : m_lisp(lisp) {}
  ~BindingGuard()
  {
    for (; m_spilled > 0; --m_spilled)
    {
      restore(m_lisp.m_saved.back());
      m_lisp.m_saved.pop_back();
    }
    while (m_count > 0)
    {
      Interpreter::Saved& saved = *at(--m_count);
      restore(saved);
      saved.~Saved();
    }
  }
  BindingGuard(const BindingGuard&) = delete;
  BindingGuard& operator=(const BindingGuard&) = delete;
  void bind(Symbol* symbol, const Value& value)
  {
    if (m_count < kInline)
    {
      new (at(m_count)) Interpreter::Saved{symbol, std::move(symbol->value), symbol->bound};
      ++m_count;
    }
    else
    {
      m_lisp.m_saved.push_back({symbol, std::move(symbol->value), symbol->bound});
      ++m_spilled;
    }
    symbol->value = value;
    symbol->bound = true;
  }

private:
  // The saved value goes back into the cell; the bound one is left in
  // saved, to go with it.
  static void restore(Interpreter::Saved& saved)
  {
    saved.symbol->value.swap(saved.value);
    saved.symbol->bound = saved.bound;
  }
  Interpreter::Saved* at(int i) { return reinterpret_cast<Interpreter::Saved*>(m_inline) + i; }

  Interpreter& m_lisp;
  int m_count = 0;
  size_t m_spilled = 0;
  alignas(Interpreter::Saved) unsigned char m_inline[kInline * sizeof(Interpreter::Saved)];
};

// The steps of the function run with its one value cell bound to the
// argument, which is taken (left nil); the caller holds the function and
// has checked the number of arguments. The cell's value is swapped in and
// out, never copied.
KRLISP_ALWAYS_INLINE Value Interpreter::callOneCell(const Usubr* function, Value& arg)
{
  DepthGuard depth(*this);
  CheckBreak();
  struct Cell
  {
    Symbol* symbol;
    Value saved;
    bool bound;
    ~Cell()
    {
      symbol->value.swap(saved);
      symbol->bound = bound;
      // The bound value, released here: the compiler keeps this in line.
      Object* object = saved.detach();
      if (object && --object->refs == 0)
        ReleaseObject(object);
    }
  } cell{function->oneCell, Value(), function->oneCell->bound};
  cell.saved.swap(cell.symbol->value);
  cell.symbol->value.swap(arg);
  cell.symbol->bound = true;
  return function->steps->Run(*this);
}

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
