// The body of a user function made once into a tree of steps, kept with the
// function: what the evaluator would find by walking the lists each call
// (which special form, which head symbol, which variable or constant) is
// found once.
#pragma once

#include "krlisp/KrLispValue.h"

#include <memory>
#include <vector>

namespace KrLisp
{
class Interpreter;
struct Step;
typedef Value (*StepFn)(Interpreter& lisp, const Step& step);

struct Step
{
  explicit Step(StepFn fn) : run(fn) {}
  virtual ~Step() = default;
  Step(const Step&) = delete;
  Step& operator=(const Step&) = delete;
  Value operator()(Interpreter& lisp) const { return run(lisp, *this); }
  const StepFn run;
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
  // How many steps the body was made into (for tests).
  size_t Count() const { return m_steps.size(); }

private:
  friend struct StepMaker;
  std::vector<std::unique_ptr<Step>> m_steps;
  const Step* m_root = nullptr;
};
} // namespace KrLisp
