// The steps of a user function's body (and of a loop's body walked as a
// list). Constants, variables, calls through a head symbol and the common
// special forms become steps; anything else (a malformed form, DEFUN,
// LAMBDA, a call of a form) is walked as a list, as the top level does, so
// that it fails with the same message at the same moment. Lists are never
// changed in place, so the steps hold for the function's life; a call looks
// its head symbol's function up every time, so a redefinition, a SETQ of
// the name or a binding that shadows it is seen at once.
#include "KrLispSteps.h"
#include "KrLispCellPool.h"
#include "KrLispSpecialForms.h"
#include "krlisp/KrLispInterpreter.h"

#include <new>
#include <utility>

namespace KrLisp
{
Usubr::Usubr() : Object(Tag::Usubr) {}
Usubr::~Usubr() = default;

namespace
{
struct ConstStep : Step
{
  ConstStep(StepFn fn, Value v) : Step(fn, StepKind::Constant), value(std::move(v)) {}
  Value value;
};

struct VarStep : Step
{
  VarStep(StepFn fn, const Symbol* s) : Step(fn, StepKind::Variable), symbol(s) {}
  const Symbol* symbol;
};

struct WalkStep : Step
{
  WalkStep(StepFn fn, Value f) : Step(fn), form(std::move(f)) {}
  Value form;
};

struct IfStep : Step
{
  using Step::Step;
  const Step* test = nullptr;
  const Step* then = nullptr;
  const Step* otherwise = nullptr; // a constant nil when the form has none
};

// PROGN, AND, OR and bodies: steps in turn.
struct SeqStep : Step
{
  using Step::Step;
  std::vector<const Step*> steps;
};

// A pair of a SETQ: the symbol, its value's step and how the value is
// given to it (the value's step run, or the value worked out in place).
struct SetqPair;
typedef void (*AssignFn)(Interpreter& lisp, const SetqPair& pair);
struct SetqPair
{
  Symbol* symbol;
  const Step* value;
  AssignFn assign;
  // Of a value worked out in place from a variable and an integer: the
  // call's head, its variable and its integer (1 for 1+, -1 for 1-). Of a
  // CONS: its head.
  const Symbol* head = nullptr;
  const Symbol* variable = nullptr;
  std::int32_t integer = 0;
};

// A pair of a SETQ worked out in place from variables and constants only:
// the value read where it is (a copy), a CONS of two (a push when the tail
// is the symbol's own list) or + - * 1+ 1- of a variable and an integer.
enum class InPlace : std::uint8_t
{
  Copy,
  Cons,
  Push,
  Add, // of Sub: the integer's negative added
  Mul
};
struct InPlacePair
{
  InPlace kind;
  IntegerOp op;      // of a head: the operation its built-in must have
  Symbol* symbol;
  const Value* a;    // the value copied, the car, or the variable's value
  const Value* b;    // the cdr of a CONS
  std::int32_t integer;
  const Symbol* head; // none for a copy
  const SetqPair* pair; // the general run, for values of other kinds
};

struct SetqStep : Step
{
  using Step::Step;
  std::vector<SetqPair> pairs;
  SetqPair first{}; // the first pair, in place
  // Of StepKind::InPlaceSetq: the pairs as rounds of REPEAT run them.
  std::vector<InPlacePair> inPlace;
};

struct CondStep : Step
{
  using Step::Step;
  struct Clause
  {
    const Step* test;
    const Step* body; // none: the test's value
  };
  std::vector<Clause> clauses;
};

// WHILE (head: the test), REPEAT (head: the count), FOREACH (head: the list).
struct LoopStep : Step
{
  using Step::Step;
  const Step* head = nullptr;
  const Step* body = nullptr;
  Symbol* variable = nullptr;
};

struct CallStep;
typedef bool (*TestFn)(Interpreter& lisp, const CallStep& step);

struct CallStep : Step
{
  using Step::Step;
  const Symbol* head = nullptr;
  const Step* argv[ArgBuffer::kInline] = {}; // the first arguments' steps
  std::vector<const Step*> args;
  const Symbol* variable = nullptr; // of a call of a variable and an integer
  std::int32_t integer = 0;
  // The integer operation of the built-in the head held when the step was
  // made: the call works it out in place while the head holds one of it.
  IntegerOp op = IntegerOp::None;
  TestFn test = nullptr; // of a call of two (StepKind::CallOfTwo): its truth
};

// The function of a call (a built-in or a defined function, always an
// object), held while the call runs, whatever the arguments redefine.
class HeldFunction
{
public:
  explicit HeldFunction(const Value& function) : m_object(function.as<Object>()) { ++m_object->refs; }
  ~HeldFunction()
  {
    if (--m_object->refs == 0)
      ReleaseObject(m_object);
  }
  HeldFunction(const HeldFunction&) = delete;
  HeldFunction& operator=(const HeldFunction&) = delete;
  Tag tag() const { return m_object->tag; }
  template <class T> T* as() const { return static_cast<T*>(m_object); }

private:
  Object* const m_object;
};

// A comparison of two integers (Eq to GreaterEq) as a test.
bool integerTest(IntegerOp op, std::int32_t a, std::int32_t b)
{
  switch (op)
  {
  case IntegerOp::Eq: return a == b;
  case IntegerOp::Less: return a < b;
  case IntegerOp::Greater: return a > b;
  case IntegerOp::LessEq: return a <= b;
  default: return a >= b;
  }
}

// A built-in's answer for two integers (Add to GreaterEq), as its own
// function gives it: integers wrap as the machine's do.
inline Value integerPair(Interpreter& lisp, IntegerOp op, std::int32_t a, std::int32_t b)
{
  const std::uint32_t x = static_cast<std::uint32_t>(a), y = static_cast<std::uint32_t>(b);
  if (op == IntegerOp::Add)
    return Value::Int(static_cast<std::int32_t>(x + y));
  if (op == IntegerOp::Sub)
    return Value::Int(static_cast<std::int32_t>(x - y));
  if (op == IntegerOp::Mul)
    return Value::Int(static_cast<std::int32_t>(x * y));
  return lisp.Bool(integerTest(op, a, b));
}

bool isPairOp(IntegerOp op) { return op >= IntegerOp::Add && op <= IntegerOp::GreaterEq; }
bool isCompareOp(IntegerOp op) { return op >= IntegerOp::Eq && op <= IntegerOp::GreaterEq; }

// INTEGERPAIR of an operation known when compiled.
template <IntegerOp Op> inline Value integerAnswer(Interpreter& lisp, std::int32_t a, std::int32_t b)
{
  const std::uint32_t x = static_cast<std::uint32_t>(a), y = static_cast<std::uint32_t>(b);
  switch (Op)
  {
  case IntegerOp::Add: return Value::Int(static_cast<std::int32_t>(x + y));
  case IntegerOp::Sub: return Value::Int(static_cast<std::int32_t>(x - y));
  case IntegerOp::Mul: return Value::Int(static_cast<std::int32_t>(x * y));
  default: return lisp.Bool(integerTest(Op, a, b));
  }
}

// Whether the symbol holds, as a function, a built-in of the operation.
inline bool holdsOp(const Symbol* head, IntegerOp op)
{
  return head->value.tag() == Tag::Subr && head->value.as<Subr>()->integerOp == op;
}

// The operation of the built-in the symbol holds now; None for anything else.
IntegerOp opOf(const Symbol* head)
{
  return head->bound && head->value.tag() == Tag::Subr ? head->value.as<Subr>()->integerOp : IntegerOp::None;
}

inline bool holdsInt(const Symbol* variable) { return variable->value.isInt(); }
} // namespace

// What the steps do when run; friends of the interpreter.
struct StepRuns
{
  static Value constant(Interpreter&, const Step& step) { return static_cast<const ConstStep&>(step).value; }

  // A symbol never set reads nil: its value cell holds nil.
  static Value variable(Interpreter&, const Step& step) { return static_cast<const VarStep&>(step).symbol->value; }

  // A step's value; variables and constants, most operands, read in place.
  KRLISP_ALWAYS_INLINE static Value operand(Interpreter& lisp, const Step* step)
  {
    if (step->kind == StepKind::Variable)
      return variable(lisp, *step);
    if (step->kind == StepKind::Constant)
      return static_cast<const ConstStep*>(step)->value;
    return (*step)(lisp);
  }

  // Whether a step's value is not nil; a comparison of two integers gives it
  // without making T.
  static bool truth(Interpreter& lisp, const Step* step)
  {
    if (step->kind == StepKind::CallOfTwo)
    {
      const CallStep& call = static_cast<const CallStep&>(*step);
      return call.test(lisp, call);
    }
    if (step->kind == StepKind::Variable)
      return !static_cast<const VarStep*>(step)->symbol->value.isNil();
    if (step->kind == StepKind::Constant)
      return !static_cast<const ConstStep*>(step)->value.isNil();
    return !(*step)(lisp).isNil();
  }

  static Value walk(Interpreter& lisp, const Step& step) { return lisp.Eval(static_cast<const WalkStep&>(step).form); }

  static Value ifForm(Interpreter& lisp, const Step& step)
  {
    const IfStep& s = static_cast<const IfStep&>(step);
    return operand(lisp, truth(lisp, s.test) ? s.then : s.otherwise);
  }

  // An IF whose test compares a variable with an integer, such as (< n 2).
  template <IntegerOp Op> static Value ifVarInt(Interpreter& lisp, const Step& step)
  {
    const IfStep& s = static_cast<const IfStep&>(step);
    return operand(lisp, testVarIntOp<Op>(lisp, static_cast<const CallStep&>(*s.test)) ? s.then : s.otherwise);
  }

  // The forms before the last are run for their effect.
  static Value progn(Interpreter& lisp, const Step& step)
  {
    const std::vector<const Step*>& steps = static_cast<const SeqStep&>(step).steps;
    for (size_t i = 0; i + 1 < steps.size(); ++i)
      steps[i]->runForEffect(lisp);
    return (*steps.back())(lisp);
  }

  static Value andForm(Interpreter& lisp, const Step& step)
  {
    for (const Step* each : static_cast<const SeqStep&>(step).steps)
      if (!truth(lisp, each))
        return Value();
    return lisp.T();
  }

  static Value orForm(Interpreter& lisp, const Step& step)
  {
    for (const Step* each : static_cast<const SeqStep&>(step).steps)
      if (truth(lisp, each))
        return lisp.T();
    return Value();
  }

  // One pair of a SETQ: its value's step run, the value moved into the cell.
  // (Out of line: the runs below fall back to it.)
  KRLISP_OUT_OF_LINE static void assign(Interpreter& lisp, const SetqPair& pair)
  {
    Value value = operand(lisp, pair.value);
    pair.symbol->value.swap(value); // the old value goes with value
    pair.symbol->bound = true;
  }

  // A pair whose value is an integer worked out in place, such as
  // (setq s (+ s 1)) or (setq i (1+ i)): while the call's head holds the
  // built-in and its variable an integer, the answer goes straight to the
  // cell; anything else is the value's own step.
  template <IntegerOp Op> static void assignVarInt(Interpreter& lisp, const SetqPair& pair)
  {
    if (!holdsOp(pair.head, Op) || !holdsInt(pair.variable))
      return assign(lisp, pair);
    // Integers wrap as the machine's do.
    const std::uint32_t x = static_cast<std::uint32_t>(pair.variable->value.i());
    const std::uint32_t y = static_cast<std::uint32_t>(pair.integer);
    const std::uint32_t answer = Op == IntegerOp::Mul ? x * y : Op == IntegerOp::Sub ? x - y : x + y;
    pair.symbol->value.setInt(static_cast<std::int32_t>(answer));
    pair.symbol->bound = true;
  }

  // A pair whose value is a CONS, while its head holds the built-in: the
  // cell made in place.
  KRLISP_OUT_OF_LINE static void assignCons(Interpreter& lisp, const SetqPair& pair)
  {
    const Value& head = pair.head->value;
    if (head.tag() != Tag::Subr || !head.as<Subr>()->makesCons)
      return assign(lisp, pair);
    const CallStep& call = static_cast<const CallStep&>(*pair.value);
    Value car = operand(lisp, call.argv[0]);
    Value made = NewCons(std::move(car), operand(lisp, call.argv[1]));
    pair.symbol->value.swap(made);
    pair.symbol->bound = true;
  }

  // (setq l (cons x l)) while CONS holds the built-in: the list moves from
  // the symbol's cell into the new cell's tail (an unbound symbol's nil as
  // well). The cell's memory is taken once x is made, so that nothing
  // moves when there is none.
  static void assignPush(Interpreter& lisp, const SetqPair& pair)
  {
    const Value& head = pair.head->value;
    if (head.tag() != Tag::Subr || !head.as<Subr>()->makesCons)
      return assign(lisp, pair);
    Value car = operand(lisp, static_cast<const CallStep&>(*pair.value).argv[0]);
    Symbol* symbol = pair.symbol;
    Cons* cell = ::new (g_consCells.take()) Cons(std::move(car));
    cell->cdr.swap(symbol->value);
    cell->tailGiven();
    Value made(cell);
    symbol->value.swap(made); // made holds the nil the list left
    symbol->bound = true;
  }

  // The value of SETQ is the value given to the last symbol.
  static Value setq(Interpreter& lisp, const Step& step)
  {
    const auto& pairs = static_cast<const SetqStep&>(step).pairs;
    for (const SetqPair& pair : pairs)
      pair.assign(lisp, pair);
    return pairs.back().symbol->value;
  }

  static void setqEffect(Interpreter& lisp, const Step& step)
  {
    for (const SetqPair& pair : static_cast<const SetqStep&>(step).pairs)
      pair.assign(lisp, pair);
  }

  template <AssignFn Assign> static void setq1Effect(Interpreter& lisp, const Step& step)
  {
    const SetqPair& pair = static_cast<const SetqStep&>(step).first;
    Assign(lisp, pair);
  }

  static void setq2Effect(Interpreter& lisp, const Step& step)
  {
    const SetqPair* pairs = static_cast<const SetqStep&>(step).pairs.data();
    pairs[0].assign(lisp, pairs[0]);
    pairs[1].assign(lisp, pairs[1]);
  }

  static Value setq2(Interpreter& lisp, const Step& step)
  {
    const SetqPair* pairs = static_cast<const SetqStep&>(step).pairs.data();
    pairs[0].assign(lisp, pairs[0]);
    pairs[1].assign(lisp, pairs[1]);
    return pairs[1].symbol->value;
  }

  static Value setq1(Interpreter& lisp, const Step& step)
  {
    const SetqPair& pair = static_cast<const SetqStep&>(step).pairs.front();
    pair.assign(lisp, pair);
    return pair.symbol->value;
  }

  // SETQ of one pair whose value is worked out in place.
  template <AssignFn Assign> static Value setq1Of(Interpreter& lisp, const Step& step)
  {
    const SetqPair& pair = static_cast<const SetqStep&>(step).first;
    Assign(lisp, pair);
    return pair.symbol->value;
  }

  static Value cond(Interpreter& lisp, const Step& step)
  {
    for (const CondStep::Clause& clause : static_cast<const CondStep&>(step).clauses)
    {
      if (clause.body)
      {
        if (truth(lisp, clause.test))
          return operand(lisp, clause.body);
        continue;
      }
      Value test = operand(lisp, clause.test);
      if (!test.isNil())
        return test;
    }
    return Value();
  }

  static Value whileForm(Interpreter& lisp, const Step& step)
  {
    const LoopStep& s = static_cast<const LoopStep&>(step);
    Value result;
    while (truth(lisp, s.head))
    {
      lisp.CheckBreak();
      result = (*s.body)(lisp);
    }
    return result;
  }

  static Value repeat(Interpreter& lisp, const Step& step)
  {
    const LoopStep& s = static_cast<const LoopStep&>(step);
    const Value times = (*s.head)(lisp);
    if (!times.isInt())
      lisp.Fail(L"bad argument type for REPEAT: fixnump: " + Interpreter::Print(times, true));
    if (times.i() <= 0)
      return Value();
    return rounds(lisp, *s.body, times.i());
  }

  // Only the last round's value is kept.
  static Value rounds(Interpreter& lisp, const Step& body, std::int32_t times)
  {
    if (body.kind == StepKind::InPlaceSetq)
    {
      const SetqStep& s = static_cast<const SetqStep&>(body);
      lisp.RepeatInRuns(times, [&](std::int32_t count) { runInPlace(lisp, s, count); });
      return s.pairs.back().symbol->value;
    }
    lisp.Repeat(times - 1, [&] { body.runForEffect(lisp); });
    lisp.CheckBreak();
    return body(lisp);
  }

  // Rounds of a SETQ worked out in place. Nothing a round reads or runs
  // can give a head another function (no pair sets a head), so the heads
  // are looked at once for all the rounds; while they hold their
  // built-ins, each pair is worked out here as its own run would, and a
  // value of another kind (a real, a string, nil) takes the pair's run.
  static void runInPlace(Interpreter& lisp, const SetqStep& s, std::int32_t count)
  {
    const InPlacePair* const first = s.inPlace.data();
    const InPlacePair* const end = first + s.inPlace.size();
    for (const InPlacePair* p = first; p != end; ++p)
      if (p->head && !holdsHead(*p))
      {
        for (std::int32_t k = 0; k < count; ++k)
          s.effect(lisp, s);
        return;
      }
    // One and two pairs, the most common, read from copies that no store
    // of a round can change.
    if (end - first == 1)
    {
      const InPlacePair p = first[0];
      for (std::int32_t k = 0; k < count; ++k)
        assignInPlace(lisp, p);
      return;
    }
    if (end - first == 2)
    {
      const InPlacePair p = first[0], q = first[1];
      for (std::int32_t k = 0; k < count; ++k)
      {
        assignInPlace(lisp, p);
        assignInPlace(lisp, q);
      }
      return;
    }
    for (std::int32_t k = 0; k < count; ++k)
      for (const InPlacePair* p = first; p != end; ++p)
        assignInPlace(lisp, *p);
  }

  static bool holdsHead(const InPlacePair& p)
  {
    if (p.kind == InPlace::Cons || p.kind == InPlace::Push)
      return p.head->value.tag() == Tag::Subr && p.head->value.as<Subr>()->makesCons;
    return holdsOp(p.head, p.op);
  }

  KRLISP_ALWAYS_INLINE static void assignInPlace(Interpreter& lisp, const InPlacePair& p)
  {
    Symbol* const symbol = p.symbol;
    switch (p.kind)
    {
    case InPlace::Copy:
    {
      Value value = *p.a;
      symbol->value.swap(value);
      break;
    }
    case InPlace::Push:
      symbol->value = Value(::new (g_consCells.take()) Cons(*p.a, &symbol->value));
      break;
    case InPlace::Cons:
    {
      Value car = *p.a;
      Value made = NewCons(std::move(car), *p.b);
      symbol->value.swap(made);
      break;
    }
    case InPlace::Add:
      // Integers wrap as the machine's do (a difference is the sum of the
      // integer's negative).
      if (!p.a->isInt())
        return assign(lisp, *p.pair);
      symbol->value.setInt(static_cast<std::int32_t>(static_cast<std::uint32_t>(p.a->i()) +
                                                     static_cast<std::uint32_t>(p.integer)));
      break;
    case InPlace::Mul:
      if (!p.a->isInt())
        return assign(lisp, *p.pair);
      symbol->value.setInt(static_cast<std::int32_t>(static_cast<std::uint32_t>(p.a->i()) *
                                                     static_cast<std::uint32_t>(p.integer)));
      break;
    }
    symbol->bound = true;
  }

  static Value foreachForm(Interpreter& lisp, const Step& step)
  {
    const LoopStep& s = static_cast<const LoopStep&>(step);
    const Value list = (*s.head)(lisp);
    if (!list.isList())
      lisp.Fail(L"bad argument type for FOREACH: listp: " + Interpreter::Print(list, true));
    BindingGuard bindings(lisp);
    bindings.bind(s.variable, Value());
    Value result;
    for (const Value* rest = &list; rest->isCons(); rest = &Cdr(*rest))
    {
      lisp.CheckBreak();
      s.variable->value = Car(*rest);
      result = (*s.body)(lisp);
    }
    return result;
  }

  // Calls through the head symbol, one run for each number of arguments up
  // to ArgBuffer::kInline: the function is held while the call runs,
  // whatever the arguments redefine, and the arguments are made in place.
  static Value dispatch(Interpreter& lisp, const HeldFunction& function, Value* args, int count)
  {
    if (function.tag() == Tag::Usubr && !function.as<Usubr>()->frameCells.empty() &&
        count == static_cast<int>(function.as<Usubr>()->params.size()))
      return lisp.callFrame(function.as<Usubr>(), args);
    if (function.tag() == Tag::Usubr)
      return lisp.callUsubr(function.as<Usubr>(), args, count);
    return lisp.callSubr(function.as<Subr>(), args, count);
  }

  static Value call0(Interpreter& lisp, const Step& step)
  {
    const HeldFunction function(lisp.functionOf(static_cast<const CallStep&>(step).head));
    return dispatch(lisp, function, nullptr, 0);
  }

  // A call of one: a defined function that binds one cell runs straight
  // from here (the head's value being a function, the head is bound).
  static Value call1(Interpreter& lisp, const Step& step)
  {
    const CallStep& s = static_cast<const CallStep&>(step);
    const Value& head = s.head->value;
    if (head.tag() != Tag::Usubr || !head.as<Usubr>()->oneCell)
      return call1Other(lisp, s);
    const HeldFunction function(head);
    Value arg = operand(lisp, s.argv[0]);
    return lisp.callOneCell(function.as<Usubr>(), arg); // a function's oneCell, once set, stays
  }

  // CALL1 whose argument is a variable plus or minus an integer, such as
  // (f (- n 1)): the argument is worked out here, as CALLVARINTOP does.
  template <IntegerOp Op> static Value call1VarInt(Interpreter& lisp, const Step& step)
  {
    const CallStep& s = static_cast<const CallStep&>(step);
    const Value& head = s.head->value;
    if (head.tag() != Tag::Usubr || !head.as<Usubr>()->oneCell)
      return call1Other(lisp, s);
    const HeldFunction function(head);
    const CallStep& a = static_cast<const CallStep&>(*s.argv[0]);
    Value arg = holdsOp(a.head, Op) && holdsInt(a.variable) ? integerAnswer<Op>(lisp, a.variable->value.i(), a.integer)
                                                           : callVarInt(lisp, a);
    return lisp.callOneCell(function.as<Usubr>(), arg);
  }

  KRLISP_OUT_OF_LINE static Value call1Other(Interpreter& lisp, const CallStep& s)
  {
    const HeldFunction function(lisp.functionOf(s.head));
    Value arg = operand(lisp, s.argv[0]);
    if (function.tag() == Tag::Subr && arg.isInt())
    {
      const IntegerOp op = function.as<Subr>()->integerOp;
      const std::uint32_t x = static_cast<std::uint32_t>(arg.i());
      if (op == IntegerOp::Inc)
        return Value::Int(static_cast<std::int32_t>(x + 1u));
      if (op == IntegerOp::Dec)
        return Value::Int(static_cast<std::int32_t>(x - 1u));
    }
    return dispatch(lisp, function, &arg, 1);
  }

  // CALL2 of a call whose head held a built-in of the operation when made.
  template <IntegerOp Op> static Value call2Op(Interpreter& lisp, const Step& step)
  {
    const CallStep& s = static_cast<const CallStep&>(step);
    const HeldFunction function(lisp.functionOf(s.head));
    Value args[2] = {operand(lisp, s.argv[0]), operand(lisp, s.argv[1])};
    if (function.tag() == Tag::Subr && function.as<Subr>()->integerOp == Op && args[0].isInt() && args[1].isInt())
      return integerAnswer<Op>(lisp, args[0].i(), args[1].i());
    return dispatch(lisp, function, args, 2);
  }

  // CONS while its head holds the built-in: the cell made in place (the
  // built-in is what the general call would hold through its arguments).
  static Value callCons(Interpreter& lisp, const Step& step)
  {
    const CallStep& s = static_cast<const CallStep&>(step);
    const Value& head = s.head->value;
    if (head.tag() != Tag::Subr || !head.as<Subr>()->makesCons)
      return call2(lisp, step);
    Value car = operand(lisp, s.argv[0]);
    return NewCons(std::move(car), operand(lisp, s.argv[1]));
  }

  static Value call2(Interpreter& lisp, const Step& step)
  {
    const CallStep& s = static_cast<const CallStep&>(step);
    const Value& head = s.head->value;
    if (head.tag() == Tag::Usubr && !head.as<Usubr>()->frameCells.empty() && head.as<Usubr>()->params.size() == 2)
    {
      // A defined function of two parameters with a frame, called straight.
      const HeldFunction function(head);
      Value args[2] = {operand(lisp, s.argv[0]), operand(lisp, s.argv[1])};
      return lisp.callFrame(function.as<Usubr>(), args);
    }
    const HeldFunction function(lisp.functionOf(s.head));
    Value args[2] = {operand(lisp, s.argv[0]), operand(lisp, s.argv[1])};
    if (function.tag() == Tag::Subr && args[0].isInt() && args[1].isInt() &&
        isPairOp(function.as<Subr>()->integerOp))
      return integerPair(lisp, function.as<Subr>()->integerOp, args[0].i(), args[1].i());
    return dispatch(lisp, function, args, 2);
  }

  // TEST2 of a call whose head held a comparison built-in when made.
  template <IntegerOp Op> static bool test2Op(Interpreter& lisp, const CallStep& s)
  {
    const HeldFunction function(lisp.functionOf(s.head));
    Value args[2] = {operand(lisp, s.argv[0]), operand(lisp, s.argv[1])};
    if (function.tag() == Tag::Subr && function.as<Subr>()->integerOp == Op && args[0].isInt() && args[1].isInt())
      return integerTest(Op, args[0].i(), args[1].i());
    return !dispatch(lisp, function, args, 2).isNil();
  }

  // CALL2 as a test.
  static bool test2(Interpreter& lisp, const CallStep& s)
  {
    const HeldFunction function(lisp.functionOf(s.head));
    Value args[2] = {operand(lisp, s.argv[0]), operand(lisp, s.argv[1])};
    if (function.tag() == Tag::Subr && args[0].isInt() && args[1].isInt())
    {
      const IntegerOp op = function.as<Subr>()->integerOp;
      if (op >= IntegerOp::Eq && op <= IntegerOp::GreaterEq)
        return integerTest(op, args[0].i(), args[1].i());
    }
    return !dispatch(lisp, function, args, 2).isNil();
  }

  // A call of two whose arguments are a variable and an integer, such as
  // (- n 1): reading the variable runs nothing, so the function found need
  // not be held for a built-in's answer worked out in place; anything else
  // is the general call, which finds the same function and values again.
  KRLISP_COLD static Value callVarInt(Interpreter& lisp, const Step& step)
  {
    const CallStep& s = static_cast<const CallStep&>(step);
    const Value& function = lisp.functionOf(s.head);
    const Symbol* variable = s.variable;
    if (function.tag() == Tag::Subr && variable->bound && variable->value.isInt() &&
        isPairOp(function.as<Subr>()->integerOp))
      return integerPair(lisp, function.as<Subr>()->integerOp, variable->value.i(), s.integer);
    return call2(lisp, step);
  }

  // The value of a variable or a constant, read in place.
  KRLISP_ALWAYS_INLINE static const Value& peek(Interpreter&, const Step* step) { return plainValue(step); }

  KRLISP_ALWAYS_INLINE static const Value& plainValue(const Step* step)
  {
    if (step->kind == StepKind::Constant)
      return static_cast<const ConstStep*>(step)->value;
    return static_cast<const VarStep*>(step)->symbol->value;
  }

  static bool isPlain(const Step* step) { return step->kind == StepKind::Constant || step->kind == StepKind::Variable; }

  // Calls whose arguments are variables and constants, such as (+ s i) or
  // (< i n): reading them runs nothing, so while the head holds a built-in
  // of the operation the answer is worked out from the values in place;
  // anything else is the general call, which finds the same again. The
  // head is looked at first, as the general call does.
  template <IntegerOp Op> static Value callPlainOp(Interpreter& lisp, const Step& step)
  {
    const CallStep& s = static_cast<const CallStep&>(step);
    if (holdsOp(s.head, Op))
    {
      const Value& a = peek(lisp, s.argv[0]);
      const Value& b = peek(lisp, s.argv[1]);
      if (a.isInt() && b.isInt())
        return integerAnswer<Op>(lisp, a.i(), b.i());
    }
    return call2(lisp, step);
  }

  template <IntegerOp Op> static bool testPlainOp(Interpreter& lisp, const CallStep& s)
  {
    if (holdsOp(s.head, Op))
    {
      const Value& a = peek(lisp, s.argv[0]);
      const Value& b = peek(lisp, s.argv[1]);
      if (a.isInt() && b.isInt())
        return integerTest(Op, a.i(), b.i());
    }
    return test2(lisp, s);
  }

  // 1+ and 1- of a variable or a constant.
  template <IntegerOp Op> static Value call1PlainOp(Interpreter& lisp, const Step& step)
  {
    const CallStep& s = static_cast<const CallStep&>(step);
    if (holdsOp(s.head, Op))
    {
      const Value& a = peek(lisp, s.argv[0]);
      if (a.isInt())
        return Value::Int(static_cast<std::int32_t>(static_cast<std::uint32_t>(a.i()) +
                                                    (Op == IntegerOp::Inc ? 1u : ~0u)));
    }
    return call1(lisp, step);
  }

  static StepFn call1Of(IntegerOp op, const Step* arg)
  {
    const CallStep* call = arg->kind == StepKind::CallOfTwo ? static_cast<const CallStep*>(arg) : nullptr;
    if (call && call->variable && call->op == IntegerOp::Sub)
      return &call1VarInt<IntegerOp::Sub>;
    if (call && call->variable && call->op == IntegerOp::Add)
      return &call1VarInt<IntegerOp::Add>;
    if (!isPlain(arg) || (op != IntegerOp::Inc && op != IntegerOp::Dec))
      return &call1;
    return op == IntegerOp::Inc ? &call1PlainOp<IntegerOp::Inc> : &call1PlainOp<IntegerOp::Dec>;
  }

  // CALLVARINT and TESTVARINT of a call whose head held a built-in of the
  // operation when made: while it still does, nothing else is looked at.
  template <IntegerOp Op> static Value callVarIntOp(Interpreter& lisp, const Step& step)
  {
    const CallStep& s = static_cast<const CallStep&>(step);
    if (holdsOp(s.head, Op) && holdsInt(s.variable))
      return integerAnswer<Op>(lisp, s.variable->value.i(), s.integer);
    return callVarInt(lisp, step);
  }

  template <IntegerOp Op> static bool testVarIntOp(Interpreter& lisp, const CallStep& s)
  {
    if (holdsOp(s.head, Op) && holdsInt(s.variable))
      return integerTest(Op, s.variable->value.i(), s.integer);
    return testVarInt(lisp, s);
  }

  KRLISP_COLD static bool testVarInt(Interpreter& lisp, const CallStep& s)
  {
    const Value& function = lisp.functionOf(s.head);
    const Symbol* variable = s.variable;
    if (function.tag() == Tag::Subr && variable->bound && variable->value.isInt())
    {
      const IntegerOp op = function.as<Subr>()->integerOp;
      if (op >= IntegerOp::Eq && op <= IntegerOp::GreaterEq)
        return integerTest(op, variable->value.i(), s.integer);
    }
    return test2(lisp, s);
  }

  template <size_t... I> static Value callFixed(Interpreter& lisp, const Step& step)
  {
    const CallStep& s = static_cast<const CallStep&>(step);
    const HeldFunction function(lisp.functionOf(s.head));
    Value args[] = {operand(lisp, s.argv[I])...};
    return dispatch(lisp, function, args, int(sizeof...(I)));
  }

  static Value callMany(Interpreter& lisp, const Step& step)
  {
    const CallStep& s = static_cast<const CallStep&>(step);
    const HeldFunction function(lisp.functionOf(s.head));
    std::vector<Value> args;
    args.reserve(s.args.size());
    for (const Step* each : s.args)
      args.push_back((*each)(lisp));
    return dispatch(lisp, function, args.data(), static_cast<int>(args.size()));
  }

  // The runs of a call of two for each integer operation of a built-in.
  template <IntegerOp... Op> struct ByOp
  {
    static StepFn call2Of(IntegerOp op)
    {
      static const StepFn runs[] = {&call2, &call2Op<Op>...};
      return runs[isPairOp(op) ? int(op) : 0];
    }
    static StepFn varIntOf(IntegerOp op)
    {
      static const StepFn runs[] = {&callVarInt, &callVarIntOp<Op>...};
      return runs[isPairOp(op) ? int(op) : 0];
    }
    static TestFn testOf(IntegerOp op)
    {
      static const TestFn tests[] = {&testVarInt, &testVarIntOp<Op>...};
      return tests[isCompareOp(op) ? int(op) : 0];
    }
    static StepFn plainOf(IntegerOp op)
    {
      static const StepFn runs[] = {&call2, &callPlainOp<Op>...};
      return runs[isPairOp(op) ? int(op) : 0];
    }
    static TestFn testPlainOf(IntegerOp op)
    {
      static const TestFn tests[] = {&test2, &testPlainOp<Op>...};
      return tests[isCompareOp(op) ? int(op) : 0];
    }
    static TestFn test2Of(IntegerOp op)
    {
      static const TestFn tests[] = {&test2, &test2Op<Op>...};
      return tests[isCompareOp(op) ? int(op) : 0];
    }
    static StepFn ifOf(IntegerOp op)
    {
      static const StepFn runs[] = {&ifForm, &ifVarInt<Op>...};
      return runs[isCompareOp(op) ? int(op) : 0];
    }
  };
  typedef ByOp<IntegerOp::Add, IntegerOp::Sub, IntegerOp::Mul, IntegerOp::Eq, IntegerOp::Less, IntegerOp::Greater,
               IntegerOp::LessEq, IntegerOp::GreaterEq>
      PairOps;

  // How a pair of SETQ gives its value: worked out in place where it is
  // (op variable integer), (1+ variable), (1- variable) or a CONS.
  static SetqPair pairOf(Symbol* symbol, const Step* value)
  {
    SetqPair pair{symbol, value, &assign};
    const StepFn run = value->run;
    if (run == &callCons)
    {
      const CallStep* call = static_cast<const CallStep*>(value);
      const Step* tail = call->argv[1];
      const bool push = tail->kind == StepKind::Variable && static_cast<const VarStep*>(tail)->symbol == symbol;
      pair.assign = push ? &assignPush : &assignCons;
      pair.head = call->head;
    }
    if (run == &callVarIntOp<IntegerOp::Add> || run == &callVarIntOp<IntegerOp::Sub> ||
        run == &callVarIntOp<IntegerOp::Mul>)
    {
      const CallStep* call = static_cast<const CallStep*>(value);
      pair.assign = run == &callVarIntOp<IntegerOp::Add>   ? &assignVarInt<IntegerOp::Add>
                    : run == &callVarIntOp<IntegerOp::Sub> ? &assignVarInt<IntegerOp::Sub>
                                                           : &assignVarInt<IntegerOp::Mul>;
      pair.head = call->head;
      pair.variable = call->variable;
      pair.integer = call->integer;
    }
    const bool inc = run == &call1PlainOp<IntegerOp::Inc>, dec = run == &call1PlainOp<IntegerOp::Dec>;
    const CallStep* call = inc || dec ? static_cast<const CallStep*>(value) : nullptr;
    if (call && call->argv[0]->kind == StepKind::Variable)
    {
      // 1+ and 1- add 1 and -1 as + does.
      pair.assign = inc ? &assignVarInt<IntegerOp::Inc> : &assignVarInt<IntegerOp::Dec>;
      pair.head = call->head;
      pair.variable = static_cast<const VarStep*>(call->argv[0])->symbol;
      pair.integer = inc ? 1 : -1;
    }
    return pair;
  }

  // The pairs of a SETQ as runs of rounds work them out (empty unless every
  // pair is worked out in place from variables and constants and none sets
  // a head of the others); the pairs' runs are pointed at by the caller.
  static std::vector<InPlacePair> inPlaceOf(const std::vector<SetqPair>& pairs)
  {
    std::vector<InPlacePair> made;
    for (const SetqPair& pair : pairs)
    {
      InPlacePair p{InPlace::Copy, IntegerOp::None, pair.symbol, nullptr, nullptr, pair.integer, pair.head, nullptr};
      const bool makesCons = pair.assign == &assignPush || pair.assign == &assignCons;
      const CallStep* call = makesCons ? static_cast<const CallStep*>(pair.value) : nullptr;
      if (pair.assign == &assign && isPlain(pair.value))
        p.a = &plainValue(pair.value);
      else if (call && isPlain(call->argv[0]) && isPlain(call->argv[1]))
      {
        p.kind = pair.assign == &assignPush ? InPlace::Push : InPlace::Cons;
        p.a = &plainValue(call->argv[0]);
        p.b = &plainValue(call->argv[1]);
      }
      else if (!inPlaceArithmetic(pair, p))
        return {};
      made.push_back(p);
    }
    for (const InPlacePair& p : made)
      for (const InPlacePair& other : made)
        if (other.head == p.symbol)
          return {};
    return made;
  }

  static bool inPlaceArithmetic(const SetqPair& pair, InPlacePair& p)
  {
    const struct
    {
      AssignFn assign;
      InPlace kind;
      IntegerOp op;
    } kinds[] = {{&assignVarInt<IntegerOp::Add>, InPlace::Add, IntegerOp::Add},
                 {&assignVarInt<IntegerOp::Sub>, InPlace::Add, IntegerOp::Sub},
                 {&assignVarInt<IntegerOp::Mul>, InPlace::Mul, IntegerOp::Mul},
                 {&assignVarInt<IntegerOp::Inc>, InPlace::Add, IntegerOp::Inc},
                 {&assignVarInt<IntegerOp::Dec>, InPlace::Add, IntegerOp::Dec}};
    for (const auto& k : kinds)
      if (pair.assign == k.assign)
      {
        p.kind = k.kind;
        p.op = k.op;
        p.a = &pair.variable->value;
        if (k.op == IntegerOp::Sub)
          p.integer = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(pair.integer));
        return true;
      }
    return false;
  }

  // The runs of a SETQ of one pair, its way of assigning fixed in the code.
  template <AssignFn Assign> static bool fix(SetqStep& step)
  {
    if (step.first.assign != Assign)
      return false;
    step.run = &setq1Of<Assign>;
    step.effect = &setq1Effect<Assign>;
    return true;
  }
  static void chooseSetq1(SetqStep& step)
  {
    step.run = &setq1;
    fix<&assignVarInt<IntegerOp::Add>>(step) || fix<&assignVarInt<IntegerOp::Sub>>(step) ||
        fix<&assignVarInt<IntegerOp::Mul>>(step) || fix<&assignVarInt<IntegerOp::Inc>>(step) ||
        fix<&assignVarInt<IntegerOp::Dec>>(step) || fix<&assignCons>(step) || fix<&assignPush>(step) ||
        fix<&assign>(step);
  }

  static StepFn callOf(size_t count)
  {
    static const StepFn runs[] = {&call0, &call1, &call2, &callFixed<0, 1, 2>, &callFixed<0, 1, 2, 3>,
                                  &callFixed<0, 1, 2, 3, 4>, &callFixed<0, 1, 2, 3, 4, 5>};
    static_assert(sizeof(runs) / sizeof(runs[0]) == ArgBuffer::kInline + 1, "a run for each count held in place");
    return count < sizeof(runs) / sizeof(runs[0]) ? runs[count] : &callMany;
  }
};

// Makes the steps of a body; a form it cannot make (or one nested deeper
// than kNesting in the body) is walked.
struct StepMaker
{
  static constexpr int kNesting = 64;
  explicit StepMaker(BodySteps& steps) : m_steps(steps) {}

  template <class T, class... A> T* add(A&&... a)
  {
    T* step = new T(std::forward<A>(a)...);
    m_steps.m_steps.emplace_back(step);
    return step;
  }

  const Step* make(const Value& form, int depth)
  {
    if (form.tag() == Tag::Sym)
      return add<VarStep>(&StepRuns::variable, form.as<Symbol>());
    if (!form.isCons())
      return add<ConstStep>(&StepRuns::constant, form);
    const Value& head = Car(form);
    const Step* made = nullptr;
    if (depth < kNesting && head.tag() == Tag::Sym)
    {
      const Special special = head.as<Symbol>()->special;
      made = special == Special::None ? makeCall(form, depth + 1) : makeSpecial(special, form, depth + 1);
    }
    return made ? made : add<WalkStep>(&StepRuns::walk, form);
  }

  // The forms of a list, made in turn: one step for one form, nil for none.
  const Step* makeBody(const Value& forms, int depth)
  {
    std::vector<const Step*> steps;
    for (const Value* rest = &forms; rest->isCons(); rest = &Cdr(*rest))
      steps.push_back(make(Car(*rest), depth));
    if (steps.size() == 1)
      return steps.front();
    if (steps.empty())
      return add<ConstStep>(&StepRuns::constant, Value());
    return makeSeq(&StepRuns::progn, std::move(steps));
  }

  const Step* makeSeq(StepFn fn, std::vector<const Step*> steps)
  {
    SeqStep* seq = add<SeqStep>(fn);
    seq->steps = std::move(steps);
    return seq;
  }

  static std::vector<const Value*> argsOf(const Value& form)
  {
    std::vector<const Value*> args;
    for (const Value* rest = &Cdr(form); rest->isCons(); rest = &Cdr(*rest))
      args.push_back(&Car(*rest));
    return args;
  }

  const Step* makeCall(const Value& form, int depth)
  {
    const std::vector<const Value*> args = argsOf(form);
    CallStep* call = add<CallStep>(StepRuns::callOf(args.size()), args.size() == 2 ? StepKind::CallOfTwo : StepKind::Other);
    call->head = Car(form).as<Symbol>();
    call->op = opOf(call->head);
    for (const Value* arg : args)
      call->args.push_back(make(*arg, depth));
    for (size_t i = 0; i < args.size() && i < size_t(ArgBuffer::kInline); ++i)
      call->argv[i] = call->args[i];
    if (args.size() == 1)
      call->run = StepRuns::call1Of(call->op, call->argv[0]);
    if (args.size() == 2)
      chooseRunsOfTwo(*call, args);
    const Value& held = call->head->value;
    if (args.size() == 2 && call->head->bound && held.tag() == Tag::Subr && held.as<Subr>()->makesCons)
      call->run = &StepRuns::callCons;
    return call;
  }

  // A variable and an integer, variables and constants, or any two.
  static void chooseRunsOfTwo(CallStep& call, const std::vector<const Value*>& args)
  {
    typedef StepRuns::PairOps Ops;
    if (args[0]->tag() == Tag::Sym && args[1]->isInt())
    {
      call.variable = args[0]->as<Symbol>();
      call.integer = args[1]->i();
      call.run = Ops::varIntOf(call.op);
      call.test = Ops::testOf(call.op);
    }
    else if (StepRuns::isPlain(call.argv[0]) && StepRuns::isPlain(call.argv[1]))
    {
      call.run = Ops::plainOf(call.op);
      call.test = Ops::testPlainOf(call.op);
    }
    else
    {
      call.run = Ops::call2Of(call.op);
      call.test = Ops::test2Of(call.op);
    }
  }

  const Step* makeSpecial(Special special, const Value& form, int depth);
  const Step* makeIf(const Value& form, int depth);
  const Step* makeSetq(const Value& form, int depth);
  const Step* makeCond(const Value& form, int depth);
  const Step* makeLoop(Special special, const Value& form, int depth);

  BodySteps& m_steps;
};

const Step* StepMaker::makeSpecial(Special special, const Value& form, int depth)
{
  const std::vector<const Value*> args = argsOf(form);
  std::vector<const Step*> steps;
  switch (special)
  {
  case Special::Quote: return args.empty() ? nullptr : add<ConstStep>(&StepRuns::constant, *args[0]);
  case Special::If: return makeIf(form, depth);
  case Special::Setq: return makeSetq(form, depth);
  case Special::Cond: return makeCond(form, depth);
  case Special::While:
  case Special::Repeat:
  case Special::Foreach: return makeLoop(special, form, depth);
  case Special::Progn: return makeBody(Cdr(form), depth);
  case Special::And:
  case Special::Or:
    for (const Value* arg : args)
      steps.push_back(make(*arg, depth));
    return makeSeq(special == Special::And ? &StepRuns::andForm : &StepRuns::orForm, std::move(steps));
  default: return nullptr; // DEFUN, LAMBDA, FUNCTION: walked
  }
}

const Step* StepMaker::makeIf(const Value& form, int depth)
{
  const std::vector<const Value*> args = argsOf(form);
  if (args.size() < 2 || args.size() > 3)
    return nullptr;
  IfStep* step = add<IfStep>(&StepRuns::ifForm);
  step->test = make(*args[0], depth);
  step->then = make(*args[1], depth);
  step->otherwise = args.size() == 3 ? make(*args[2], depth) : add<ConstStep>(&StepRuns::constant, Value());
  if (step->test->kind == StepKind::CallOfTwo && static_cast<const CallStep*>(step->test)->variable)
    step->run = StepRuns::PairOps::ifOf(static_cast<const CallStep*>(step->test)->op);
  return step;
}

const Step* StepMaker::makeSetq(const Value& form, int depth)
{
  const std::vector<const Value*> args = argsOf(form);
  if (args.empty() || args.size() % 2 != 0)
    return nullptr;
  for (size_t i = 0; i < args.size(); i += 2)
    if (args[i]->tag() != Tag::Sym || args[i]->as<Symbol>()->known == Known::T)
      return nullptr;
  std::vector<SetqPair> pairs;
  for (size_t i = 0; i < args.size(); i += 2)
  {
    const Step* value = make(*args[i + 1], depth);
    pairs.push_back(StepRuns::pairOf(args[i]->as<Symbol>(), value));
  }
  std::vector<InPlacePair> inPlace = StepRuns::inPlaceOf(pairs);
  SetqStep* step = add<SetqStep>(&StepRuns::setq, inPlace.empty() ? StepKind::Other : StepKind::InPlaceSetq);
  step->effect = &StepRuns::setqEffect;
  step->pairs = std::move(pairs);
  step->inPlace = std::move(inPlace);
  for (size_t i = 0; i < step->inPlace.size(); ++i)
    step->inPlace[i].pair = &step->pairs[i];
  step->first = step->pairs.front();
  if (args.size() == 2)
    StepRuns::chooseSetq1(*step);
  if (args.size() == 4)
  {
    step->run = &StepRuns::setq2;
    step->effect = &StepRuns::setq2Effect;
  }
  return step;
}

const Step* StepMaker::makeCond(const Value& form, int depth)
{
  const std::vector<const Value*> clauses = argsOf(form);
  for (const Value* clause : clauses)
    if (!clause->isCons())
      return nullptr;
  CondStep* step = add<CondStep>(&StepRuns::cond);
  for (const Value* clause : clauses)
  {
    const Value& body = Cdr(*clause);
    step->clauses.push_back({make(Car(*clause), depth), body.isCons() ? makeBody(body, depth) : nullptr});
  }
  return step;
}

const Step* StepMaker::makeLoop(Special special, const Value& form, int depth)
{
  const std::vector<const Value*> args = argsOf(form);
  const size_t least = special == Special::Foreach ? 2 : 1;
  if (args.size() < least || (special == Special::Foreach && args[0]->tag() != Tag::Sym))
    return nullptr;
  const StepFn fn = special == Special::While    ? &StepRuns::whileForm
                    : special == Special::Repeat ? &StepRuns::repeat
                                                 : &StepRuns::foreachForm;
  LoopStep* step = add<LoopStep>(fn);
  if (special == Special::Foreach)
    step->variable = args[0]->as<Symbol>();
  step->head = make(*args[least - 1], depth);
  const Value* body = &Cdr(form);
  for (size_t i = 0; i < least; ++i)
    body = &Cdr(*body);
  step->body = makeBody(*body, depth);
  return step;
}

Value BodySteps::RunRounds(Interpreter& lisp, std::int32_t times) const { return StepRuns::rounds(lisp, *m_root, times); }

BodySteps::BodySteps(const Value& forms, Of of)
{
  StepMaker maker(*this);
  m_root = of == kBody ? maker.makeBody(forms, 0) : maker.make(forms, 0);
}
} // namespace KrLisp
