// The body of a user function made once into a tree of steps, kept with the
// function: what the evaluator would find by walking the lists each call
// (which special form, which head symbol, which variable or constant) is
// found once.
#pragma once

#include "krlisp/KrLispValue.h"

#include <cstdint>
#include <memory>
#include <vector>

// Hints for the evaluator's hot paths: small helpers kept in line where the
// compiler would call them, fallbacks kept out of the line of the fast path.
#if defined(__GNUC__)
#define KRLISP_ALWAYS_INLINE inline __attribute__((always_inline))
#define KRLISP_OUT_OF_LINE __attribute__((noinline))
#define KRLISP_COLD __attribute__((noinline, cold))
#else
#define KRLISP_OUT_OF_LINE
#define KRLISP_COLD
#define KRLISP_ALWAYS_INLINE inline
#endif

namespace KrLisp
{
class Interpreter;
struct Step;
typedef Value (*StepFn)(Interpreter& lisp, const Step& step);
// A step run for its effect only, where its value is not wanted.
typedef void (*EffectFn)(Interpreter& lisp, const Step& step);

// What a step is, for the steps that read their operands in place.
enum class StepKind : std::uint8_t
{
  Other,
  Constant,
  Variable,
  CallOfTwo, // a call of two arguments, whose truth a test takes from its own run
  InPlaceSetq // a SETQ whose pairs are all worked out in place from variables and constants
};

struct Step
{
  explicit Step(StepFn fn, StepKind k = StepKind::Other) : run(fn), kind(k) {}
  virtual ~Step() = default;
  Step(const Step&) = delete;
  Step& operator=(const Step&) = delete;
  Value operator()(Interpreter& lisp) const { return run(lisp, *this); }
  void runForEffect(Interpreter& lisp) const { effect(lisp, *this); }
  StepFn run;
  // The run, its value dropped; a step that gives a value it need not make
  // (SETQ) has one of its own.
  EffectFn effect = &dropValue;
  const StepKind kind;

private:
  static void dropValue(Interpreter& lisp, const Step& step) { step.run(lisp, step); }
};

class BodySteps
{
public:
  // The steps of the list of body forms, or of one form.
  enum Of
  {
    kBody,
    kForm
  };
  explicit BodySteps(const Value& forms, Of of = kBody);
  Value Run(Interpreter& lisp) const { return (*m_root)(lisp); }
  void RunForEffect(Interpreter& lisp) const { m_root->runForEffect(lisp); }
  // REPEAT's rounds (at least one), a CheckBreak before each: the value of
  // the last.
  Value RunRounds(Interpreter& lisp, std::int32_t times) const;
  // How many steps the body was made into (for tests).
  size_t Count() const { return m_steps.size(); }

private:
  friend struct StepMaker;
  std::vector<std::unique_ptr<Step>> m_steps;
  const Step* m_root = nullptr;
};
} // namespace KrLisp
