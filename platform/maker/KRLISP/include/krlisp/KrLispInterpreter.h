// The LISP evaluator of one document: reader, printer, special forms, the
// built-in functions and the calls into the document's LISP host.
#pragma once

#include "krlisp/KrLispValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CKrAPI;
class CKrLISPKernel;

namespace KrLisp
{
class EvaluationStack;

// An error that ends the evaluation; message is what *error* receives.
struct Error
{
  enum Kind
  {
    kNone, // no error: what EvalText leaves when all went well
    kError,
    kCancel,
    kExit
  };
  std::wstring message;
  Kind kind = kError;
  bool handled = false; // a local *error* already took it
};

class Interpreter
{
public:
  Interpreter();
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  void SetHost(CKrLISPKernel* host) { m_host = host; }
  CKrLISPKernel* Host() const { return m_host; }
  // The one road of the library's functions to the drawing: the document's
  // C-level add-in interface, as the host hands it on (the interface is the
  // kernel's CKrAPI; the program's interface object implements it and the
  // document gives it to its LISP host). Null without a document.
  CKrAPI* Interface() const;
  // The interface, or the error "no document for" the current function.
  CKrAPI& RequireInterface() const;

  // Reads every expression of the text; raises Error on a malformed text.
  std::vector<Value> ReadAll(const std::wstring& text);
  // Evaluates the forms one after another; the last value.
  Value EvalAll(const std::vector<Value>& forms);
  // The top level: reads and evaluates the text; errors are handed to
  // *error* (or printed) and come back as the error's kind in failed.
  Value EvalText(const std::wstring& text, Error::Kind* failed);
  // Runs the body as the top level does: errors go to *error* (or are
  // printed) and come back as the error's kind in failed.
  Value Run(const std::function<Value()>& body, Error::Kind* failed);

  // A symbol's value (nil for one never set), a call, or the value itself
  // (inline: most forms the evaluator meets are symbols and numbers).
  Value Eval(const Value& form)
  {
    switch (form.tag())
    {
    case Tag::Sym: return form.as<Symbol>()->value;
    case Tag::Cons: return evalForm(form);
    default: return form;
    }
  }
  Value Apply(const Value& function, const Value* args, int count);
  // Calls *error* (when defined) with the message, else prints it.
  void ReportError(const Error& error);

  Symbol* Intern(const std::wstring& name);
  // Every symbol interned, by name.
  const std::unordered_map<std::wstring, Symbol*>& Symbols() const { return m_symbols; }
  // A function of the parameter list (locals after "/") and the body forms,
  // as DEFUN makes it; raises an error for a malformed parameter list.
  Value MakeFunction(const std::wstring& name, const Value& params, const Value& body)
  {
    return makeLambda(name, params, body);
  }
  Value Sym(const std::wstring& name) { return Value(Intern(name)); }
  // The symbols the interpreter names itself, interned once.
  Symbol* KnownSymbol(Known known) const { return m_known[static_cast<int>(known)]; }
  Value KnownValue(Known known) const { return Value(KnownSymbol(known)); }
  const Value& T() const { return m_tValue; }
  Value Bool(bool b) const { return b ? m_tValue : Value(); }
  void Define(const wchar_t* name, SubrFn fn, int minArgs, int maxArgs);

  // Printing: readable (prin1) or for display (princ).
  static std::wstring Print(const Value& value, bool readable);
  void Write(const std::wstring& text);

  // Errors that name the running function and the offending value.
  [[noreturn]] void Fail(const std::wstring& message) const;
  [[noreturn]] void BadArgument(const wchar_t* expected, const Value& value) const;
  [[noreturn]] static void Cancel();
  // The name of the built-in function running (empty at the top level).
  const std::wstring& CurrentFunction() const { return *m_current; }

  // Asks the host now and then whether the user pressed Esc.
  static constexpr unsigned kPollTicks = 2048;
  void CheckBreak()
  {
    if (++m_ticks >= kPollTicks)
    {
      m_ticks = 0;
      PollBreak();
    }
  }
  // Runs round count times with a CheckBreak before each; the rounds whose
  // check would not ask the host are counted at once, before they run.
  template <class Round> void Repeat(std::int32_t count, const Round& round)
  {
    RepeatInRuns(count, [&](std::int32_t rounds) {
      for (std::int32_t k = 0; k < rounds; ++k)
        round();
    });
  }
  // REPEAT's rounds as runs(n) of n rounds each: the rounds between two
  // checks that ask the host make one run.
  template <class Runs> void RepeatInRuns(std::int32_t count, const Runs& runs)
  {
    while (count > 0)
    {
      const unsigned quiet = m_ticks + 1 < kPollTicks ? kPollTicks - 1 - m_ticks : 0;
      const std::int32_t rounds = quiet < unsigned(count) ? std::int32_t(quiet) : count;
      m_ticks += unsigned(rounds);
      if (rounds > 0)
        runs(rounds);
      count -= rounds;
      if (count > 0)
      {
        CheckBreak();
        runs(1);
        --count;
      }
    }
  }
  void PollBreak();

  // Functions of C add-ins: a name that LISP calls, bound to a C function
  // (none until one is bound), and the calls of them that run, innermost
  // last, with their arguments and the value they return.
  struct External
  {
    int (*callback)() = nullptr;
    std::wstring appName;
    std::uint64_t parameter = 0;
    bool hasParameter = false;
    // AUTOLOAD: the library whose loading binds the function at its first call.
    std::wstring autoload;
  };
  struct ExternalCall
  {
    std::vector<Value> args;
    Value result;
    std::wstring name;
  };
  std::unordered_map<std::wstring, External>& Externals() { return m_externals; }
  std::vector<ExternalCall>& ExternalCalls() { return m_externalCalls; }
  // The functions TRACE wrapped, by the name of their symbol.
  std::unordered_map<std::wstring, Value>& Traced() { return m_traced; }

  // Evaluation depth and stack bounds against a runaway recursion: the
  // outermost evaluation runs on a stack of the interpreter's own, the stack
  // bound applies where it cannot (below).
  static constexpr int kMaxDepth = 300000;
#if defined(__SANITIZE_ADDRESS__)
#define KRLISP_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KRLISP_UNDER_ASAN 1
#endif
#endif
#ifdef KRLISP_UNDER_ASAN
  // Instrumented frames are several times larger (clang's unoptimised ones most).
  static constexpr long kMaxStackBytes = 6L * 1024 * 1024;
#else
  static constexpr long kMaxStackBytes = 2L * 1024 * 1024;
#endif

private:
  friend struct DepthGuard;
  friend class BindingGuard;
  friend struct SpecialForms;
  friend struct StepRuns;

  Value runReporting(const std::function<Value()>& body, Error::Kind* failed);
  Value evalForm(const Value& form);
  Value callWithMany(const Value& function, const Value& argForms);
  Value callSubr(const Subr* function, const Value* args, int count);
  Value callUsubr(Usubr* function, const Value* args, int count);
  // A call of a function whose steps bind one value cell only.
  Value callOneCell(const Usubr* function, Value& arg);
  // A call of a function whose steps bind its frame's cells; the arguments
  // are taken (left nil).
  Value callFrame(const Usubr* function, Value* args);
  void makeSteps(Usubr* function);
  [[noreturn]] void wrongUsubrCount(const Usubr* function, int count) const;
  // The body (as steps when made) with a local *error* bound.
  Value runHandlingErrors(const BodySteps* steps, const Value& body);
  [[noreturn]] void noFunction(const Value& head) const;
  // The value of the head symbol of a call; an unbound one has no function.
  const Value& symbolFunction(const Value& head) const
  {
    const Symbol* symbol = head.as<Symbol>();
    if (!symbol->bound)
      noFunction(head);
    return symbol->value;
  }
  // The function of a call's head symbol; an unbound one, or one bound to
  // something else, has no function.
  const Value& functionOf(const Symbol* symbol) const
  {
    if (!symbol->bound || !symbol->value.isFunction())
      noFunction(Value(const_cast<Symbol*>(symbol)));
    return symbol->value;
  }
  [[noreturn]] void wrongArgumentCount(const Subr* function, const Value* args, int count) const;
  void internKnownSymbols();
  Value makeLambda(const std::wstring& name, const Value& params, const Value& body);
  Value evalBody(const Value& body);

  std::unordered_map<std::wstring, Symbol*> m_symbols;
  std::vector<Value> m_symbolRefs; // keeps the symbols for the interpreter's life
  Value m_tValue;
  Symbol* m_errorSymbol = nullptr;
  Symbol* m_known[static_cast<int>(Known::Count)] = {};
  CKrLISPKernel* m_host = nullptr;
  const std::wstring m_topLevel;                 // the name while no built-in runs
  const std::wstring* m_current = &m_topLevel; // the running built-in's own name
  int m_depth = 0;
  std::uintptr_t m_stackLimit = 0; // the lowest stack address allowed; 0 outside Run
  std::uintptr_t m_lowestFrame = 0; // the lowest frame the outermost run reached
  std::unique_ptr<EvaluationStack> m_stack;
  unsigned m_ticks = 0;
  struct Saved
  {
    Symbol* symbol;
    Value value;
    bool bound;
  };
  std::vector<Saved> m_saved;
  std::unordered_map<std::wstring, External> m_externals;
  std::vector<ExternalCall> m_externalCalls;
  std::unordered_map<std::wstring, Value> m_traced;
};

// Fills the interpreter's table of built-in functions.
void DefineCoreFunctions(Interpreter& lisp);
void DefineHostFunctions(Interpreter& lisp);
// Files, the environment, messages and graphics (KrLispToolkitFunctions.cpp).
void DefineToolkitFunctions(Interpreter& lisp);
// The entity, table and dictionary functions (through the add-in interface).
void DefineEntityFunctions(Interpreter& lisp);
// The selection-set and entity-selection functions (through the add-in interface).
void DefineSelectionFunctions(Interpreter& lisp);
// CVUNIT, WCMATCH and TRANS.
void DefineUnitFunctions(Interpreter& lisp);
// Output of PRINC, WRITE-LINE and the like: to the file of argument
// fileIndex when there is one (a write that fails is an error naming the
// file and the reason), else to the command line.
void WriteText(Interpreter& lisp, const Args& args, int fileIndex, const std::wstring& text);
// Bit operations, the deeper CAR and CDR forms, DEFUN-Q's lists, the
// configuration values, XDROOM, XDSIZE and VER (KrLispDialectFunctions.cpp).
void DefineDialectFunctions(Interpreter& lisp);
// The VL- functions, the curve functions and the small ones shared
// programs open with (KrLispSharedFunctions.cpp, KrLispCurveFunctions.cpp).
void DefineSharedFunctions(Interpreter& lisp);
void DefineCurveFunctions(Interpreter& lisp);
// The further VL- functions on lists, strings and symbols, TRACE and
// UNTRACE (KrLispListStringFunctions.cpp); those on file names and files
// (KrLispFileFunctions.cpp).
void DefineListStringFunctions(Interpreter& lisp);
void DefineFileFunctions(Interpreter& lisp);
// XLOAD, XUNLOAD and AUTOLOAD of C add-in libraries (KrLispApplications.cpp).
void DefineApplicationFunctions(Interpreter& lisp);
// LOAD's work: finds the file as LOAD does and evaluates it; the value of
// its last expression. A file that cannot be read raises an error.
Value LoadFile(Interpreter& lisp, const std::wstring& name, std::wstring* path = nullptr);
// The SubrFn of every external function: calls the C function registered
// under the name being called.
Value CallExternal(Interpreter& lisp, const Args& args);

// EQUAL without a fuzz: numbers by value, strings by text, lists element by element.
bool EqualValues(Interpreter& lisp, const Value& x, const Value& y);
// Argument checks for the built-ins.
double NumberArg(Interpreter& lisp, const Value& value);
std::int32_t IntArg(Interpreter& lisp, const Value& value);
// A position or start argument at the index: a non-negative integer, 0 when
// it is not given or nil.
size_t PositionArg(Interpreter& lisp, const Args& args, int index);
const std::wstring& StringArg(Interpreter& lisp, const Value& value);
// A function argument: a function, a symbol holding one, or a lambda list.
Value FunctionArg(Interpreter& lisp, const Value& value);
// A point: a list of two or three numbers; false when the value is none.
bool PointOf(const Value& value, double point[3], bool* is3d = nullptr);
Value MakePoint(double x, double y, double z, bool is3d = true);
std::wstring ToUpper(std::wstring text);
} // namespace KrLisp
