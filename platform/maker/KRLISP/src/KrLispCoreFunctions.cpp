// The built-in functions that need no host: numbers, comparisons, lists,
// strings, types, EVAL and READ, and the output functions.
#include "krlisp/KrLispInterpreter.h"

#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <limits>

namespace KrLisp
{
Value ReadFirst(Interpreter& lisp, const std::wstring& text);

// Checks and reads a number in one step, an integer widened to double without loss. Callers rely
// on BadArgument not returning, since number() is read right after the check.
double NumberArg(Interpreter& lisp, const Value& value)
{
  if (!value.isNumber())
    lisp.BadArgument(L"numberp", value);
  return value.number();
}

// Takes integers only: 2.0 is refused, not rounded.
std::int32_t IntArg(Interpreter& lisp, const Value& value)
{
  if (!value.isInt())
    lisp.BadArgument(L"fixnump", value);
  return value.i();
}

// An optional position: a missing argument and nil both mean 0, so callers need not look at the
// argument count first. Negative numbers are refused before the cast, which would turn -1 into a
// huge position.
size_t PositionArg(Interpreter& lisp, const Args& args, int index)
{
  if (args.n <= index || args[index].isNil())
    return 0;
  const std::int32_t position = IntArg(lisp, args[index]);
  if (position < 0)
    lisp.BadArgument(L"positive fixnump", args[index]);
  return size_t(position);
}

// The text is returned by reference and belongs to the string object, so the value must stay alive
// for as long as the caller uses it.
const std::wstring& StringArg(Interpreter& lisp, const Value& value)
{
  if (value.tag() != Tag::Str)
    lisp.BadArgument(L"stringp", value);
  return value.as<String>()->text();
}

// Reads a list of two or three numbers as a point. With two, z stays 0.0 and is3d tells the
// difference; nil or a single number is no point. After a false answer the array may be partly
// filled and is3d is left unset, so neither should be read.
bool PointOf(const Value& value, double point[3], bool* is3d)
{
  int n = 0;
  point[2] = 0.0;
  for (Value rest = value; rest.isCons(); rest = Cdr(rest))
  {
    // The count is tested before the store, so a fourth number ends the walk instead of writing
    // past point[2].
    if (n == 3 || !Car(rest).isNumber())
      return false;
    point[n++] = Car(rest).number();
  }
  if (is3d)
    *is3d = n == 3;
  return n >= 2;
}

// The list is built from its tail forwards. A 2D point drops z altogether, so it has two elements
// and not a third of 0.0.
Value MakePoint(double x, double y, double z, bool is3d)
{
  Value tail = is3d ? MakeCons(Value::Real(z), Value()) : Value();
  return MakeCons(Value::Real(x), MakeCons(Value::Real(y), std::move(tail)));
}

namespace
{
// 32-bit integers wrap as the machine's do.
std::int32_t wrapAdd(std::int32_t a, std::int32_t b)
{
  // The sum is made in unsigned numbers because signed overflow is undefined in C++. 2147483647 +
  // 1 comes out as -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t wrapSub(std::int32_t a, std::int32_t b)
{
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t wrapMul(std::int32_t a, std::int32_t b)
{
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Rebuilds the failing call for an error message from the current function's name and its
// evaluated arguments, for example (/ 5 0).
std::wstring callText(Interpreter& lisp, const Args& args)
{
  std::wstring text = L"(" + lisp.CurrentFunction();
  for (int i = 0; i < args.n; ++i)
    text += L" " + Interpreter::Print(args[i], true);
  return text + L")";
}

[[noreturn]] void divideByZero(Interpreter& lisp, const Args& args)
{
  lisp.Fail(L"divide by zero: " + callText(lisp, args));
}

enum class Op
{
  Add,
  Sub,
  Mul,
  Div
};

// Folds the arguments from left to right for the four operators. The running value stays an
// integer until the first real joins in, and what was done before is not redone: (/ 7 2 2.0) gives
// 7 / 2 = 3, then 3 / 2.0 = 1.5.
Value arithmetic(Interpreter& lisp, const Args& args, Op op)
{
  // With no arguments the answer is 1 for a product and 0 for the others.
  if (args.n == 0)
    return Value::Int(op == Op::Mul ? 1 : 0);
  Value acc = args[0];
  // Called for its type check alone; acc keeps its own type, which decides between integer and
  // real work below.
  NumberArg(lisp, acc);
  if (args.n == 1)
  {
    // A single argument is returned as it is, also for division; only subtraction changes it, by
    // negating.
    if (op != Op::Sub)
      return acc;
    return acc.isInt() ? Value::Int(wrapSub(0, acc.i())) : Value::Real(-acc.d());
  }
  for (int k = 1; k < args.n; ++k)
  {
    const Value& b = args[k];
    NumberArg(lisp, b);
    if (acc.isInt() && b.isInt())
    {
      const std::int32_t x = acc.i(), y = b.i();
      switch (op)
      {
      case Op::Add: acc = Value::Int(wrapAdd(x, y)); break;
      case Op::Sub: acc = Value::Int(wrapSub(x, y)); break;
      case Op::Mul: acc = Value::Int(wrapMul(x, y)); break;
      case Op::Div:
        if (y == 0)
          divideByZero(lisp, args);
        // The quotient -2147483648 / -1 does not fit 32 bits and can trap on the processor, so a
        // divisor of -1 is done as a wrapping negation.
        acc = Value::Int(y == -1 ? wrapSub(0, x) : x / y);
        break;
      }
    }
    else
    {
      const double x = acc.number(), y = b.number();
      switch (op)
      {
      case Op::Add: acc = Value::Real(x + y); break;
      case Op::Sub: acc = Value::Real(x - y); break;
      case Op::Mul: acc = Value::Real(x * y); break;
      case Op::Div:
        if (y == 0.0)
          divideByZero(lisp, args);
        acc = Value::Real(x / y);
        break;
      }
    }
  }
  return acc;
}

// Two integers, the most common call, go straight through.
bool twoInts(const Args& a) { return a.n == 2 && a[0].isInt() && a[1].isInt(); }

Value fnAdd(Interpreter& l, const Args& a)
{
  return twoInts(a) ? Value::Int(wrapAdd(a[0].i(), a[1].i())) : arithmetic(l, a, Op::Add);
}
Value fnSub(Interpreter& l, const Args& a)
{
  return twoInts(a) ? Value::Int(wrapSub(a[0].i(), a[1].i())) : arithmetic(l, a, Op::Sub);
}
Value fnMul(Interpreter& l, const Args& a)
{
  return twoInts(a) ? Value::Int(wrapMul(a[0].i(), a[1].i())) : arithmetic(l, a, Op::Mul);
}
// There is no short way for two integers here: the zero and -1 divisors are handled in arithmetic.
Value fnDiv(Interpreter& l, const Args& a) { return arithmetic(l, a, Op::Div); }

// Takes the remainder again and again from left to right: (rem 17 10 4) gives 17 % 10 = 7, then 7
// % 4 = 3. As in arithmetic, the first real turns the rest into real work. The sign follows the
// dividend, in both the integer and the fmod branch.
Value fnRem(Interpreter& l, const Args& a)
{
  Value acc = a[0];
  NumberArg(l, acc);
  for (int k = 1; k < a.n; ++k)
  {
    NumberArg(l, a[k]);
    if (acc.isInt() && a[k].isInt())
    {
      if (a[k].i() == 0)
        divideByZero(l, a);
      // Any integer leaves 0 when divided by -1. Answering that directly avoids -2147483648 % -1,
      // which overflows like the division does.
      acc = Value::Int(a[k].i() == -1 ? 0 : acc.i() % a[k].i());
    }
    else
    {
      if (a[k].number() == 0.0)
        divideByZero(l, a);
      acc = Value::Real(std::fmod(acc.number(), a[k].number()));
    }
  }
  return acc;
}

Value fnInc(Interpreter& l, const Args& a)
{
  NumberArg(l, a[0]);
  return a[0].isInt() ? Value::Int(wrapAdd(a[0].i(), 1)) : Value::Real(a[0].d() + 1.0);
}
Value fnDec(Interpreter& l, const Args& a)
{
  NumberArg(l, a[0]);
  return a[0].isInt() ? Value::Int(wrapSub(a[0].i(), 1)) : Value::Real(a[0].d() - 1.0);
}
Value fnAbs(Interpreter& l, const Args& a)
{
  NumberArg(l, a[0]);
  // -2147483648 has no positive partner in 32 bits, so wrapSub gives it back unchanged.
  return a[0].isInt() ? Value::Int(a[0].i() < 0 ? wrapSub(0, a[0].i()) : a[0].i()) : Value::Real(std::fabs(a[0].d()));
}

// Compares everything as double, which holds each 32-bit integer exactly. One real argument makes
// the answer real even when an integer wins: (max 3 1.5) gives 3.0. With no arguments the answer
// is 0.
Value minMax(Interpreter& l, const Args& a, bool wantMax)
{
  bool real = false;
  double best = 0;
  for (int k = 0; k < a.n; ++k)
  {
    const double v = NumberArg(l, a[k]);
    real = real || a[k].isReal();
    // The first argument is taken whatever its value, so the starting 0 of best cannot win over a
    // list of negative numbers.
    if (k == 0 || (wantMax ? v > best : v < best))
      best = v;
  }
  if (a.n == 0)
    return Value::Int(0);
  return real ? Value::Real(best) : Value::Int(static_cast<std::int32_t>(best));
}
Value fnMin(Interpreter& l, const Args& a) { return minMax(l, a, false); }
Value fnMax(Interpreter& l, const Args& a) { return minMax(l, a, true); }

Value fnGcd(Interpreter& l, const Args& a)
{
  // The absolute values are taken in 64 bits because that of -2147483648 does not fit 32.
  std::int64_t x = std::llabs(IntArg(l, a[0])), y = std::llabs(IntArg(l, a[1]));
  if (x == 0 && y == 0)
    l.Fail(L"improper argument: " + callText(l, a));
  // Euclid's steps: for 12 and 18 the pair goes (18, 12), (12, 6), (6, 0), and the answer is 6.
  // When the first number is the smaller, the first step merely swaps them.
  while (y != 0)
  {
    const std::int64_t t = x % y;
    x = y;
    y = t;
  }
  return Value::Int(static_cast<std::int32_t>(x));
}

[[noreturn]] void undefinedFor(Interpreter& l, const Value& v)
{
  l.Fail(L"function undefined for argument in " + l.CurrentFunction() + L": " + Interpreter::Print(v, true));
}

// The answer is real for integers too: (sqrt 4) gives 2.0. Negative numbers are refused before
// std::sqrt can make a NaN of them.
Value fnSqrt(Interpreter& l, const Args& a)
{
  const double v = NumberArg(l, a[0]);
  if (v < 0)
    undefinedFor(l, a[0]);
  return Value::Real(std::sqrt(v));
}
// Two integers give an integer, wrapped if it overflows; one real argument is enough to go through
// std::pow.
Value fnExpt(Interpreter& l, const Args& a)
{
  const double b = NumberArg(l, a[0]), e = NumberArg(l, a[1]);
  if (a[0].isInt() && a[1].isInt())
  {
    std::int32_t base = a[0].i(), exponent = a[1].i();
    // With a negative exponent the integer answer is 1 for base 1, 1 or -1 for base -1 by the
    // parity of the exponent, and 0 for other bases. The loop below needs an exponent of 0 or
    // more.
    if (exponent < 0)
      return Value::Int(base == 1 ? 1 : base == -1 ? (exponent % 2 ? -1 : 1) : 0);
    std::int32_t result = 1;
    // Squares the base once for each binary digit of the exponent and multiplies it in where the
    // digit is 1. For 3 to the 5th (binary 101) the result becomes 3, the base runs 9, 81, and the
    // last digit gives 3 * 81 = 243.
    while (exponent > 0)
    {
      if (exponent & 1)
        result = wrapMul(result, base);
      base = wrapMul(base, base);
      exponent >>= 1;
    }
    return Value::Int(result);
  }
  const double r = std::pow(b, e);
  if (std::isnan(r))
    undefinedFor(l, a[0]);
  return Value::Real(r);
}
Value fnExp(Interpreter& l, const Args& a) { return Value::Real(std::exp(NumberArg(l, a[0]))); }
Value fnLog(Interpreter& l, const Args& a)
{
  const double v = NumberArg(l, a[0]);
  // Zero is refused along with the negatives, as its logarithm is minus infinity.
  if (v <= 0)
    undefinedFor(l, a[0]);
  return Value::Real(std::log(v));
}
Value fnSin(Interpreter& l, const Args& a) { return Value::Real(std::sin(NumberArg(l, a[0]))); }
Value fnCos(Interpreter& l, const Args& a) { return Value::Real(std::cos(NumberArg(l, a[0]))); }
Value fnAtan(Interpreter& l, const Args& a)
{
  const double y = NumberArg(l, a[0]);
  if (a.n == 1)
    return Value::Real(std::atan(y));
  // The two-argument form keeps the quadrant and allows a zero second argument: (atan 1 -1) is
  // about 2.356, where the arctangent of the quotient would be about -0.785.
  return Value::Real(std::atan2(y, NumberArg(l, a[1])));
}
Value fnFix(Interpreter& l, const Args& a)
{
  const double v = NumberArg(l, a[0]);
  if (a[0].isInt())
    return a[0];
  // Cuts toward zero, so -3.7 becomes -3. The range is tested before the cast because converting a
  // double outside it to an integer is undefined.
  const double t = std::trunc(v);
  if (t < std::numeric_limits<std::int32_t>::min() || t > std::numeric_limits<std::int32_t>::max())
    return Value::Real(t); // beyond 32 bits the whole part stays a real
  return Value::Int(static_cast<std::int32_t>(t));
}
Value fnFloat(Interpreter& l, const Args& a) { return Value::Real(NumberArg(l, a[0])); }

// Comparisons of numbers or strings, each argument with the next.
int compareValues(Interpreter& l, const Value& x, const Value& y)
{
  // Two strings compare by character codes, so case counts. A string against a number falls
  // through to NumberArg, which reports the string.
  if (x.tag() == Tag::Str && y.tag() == Tag::Str)
    return x.as<String>()->text().compare(y.as<String>()->text());
  const double a = NumberArg(l, x), b = NumberArg(l, y);
  return a < b ? -1 : a > b ? 1 : 0;
}

// The comparison is reduced to -1, 0 or 1 and Test picks which of these pass, so the four
// operators share one body. (< 1 2 2) passes 1 < 2, fails at 2 < 2 and answers nil. Arguments
// after the first failing pair are not looked at, nor are their types checked.
template <bool (*Test)(int)> Value compareChain(Interpreter& l, const Args& a)
{
  if (twoInts(a))
    return l.Bool(Test(a[0].i() < a[1].i() ? -1 : a[0].i() > a[1].i() ? 1 : 0));
  if (a.n == 1)
  {
    // A lone argument has no partner to be compared with, but it must still be a string or a
    // number.
    if (a[0].tag() != Tag::Str)
      NumberArg(l, a[0]);
    return l.T();
  }
  for (int k = 0; k + 1 < a.n; ++k)
    if (!Test(compareValues(l, a[k], a[k + 1])))
      return Value();
  return l.T();
}
bool isLess(int c) { return c < 0; }
bool isGreater(int c) { return c > 0; }
bool isLessEq(int c) { return c <= 0; }
bool isGreaterEq(int c) { return c >= 0; }

// The strictest of the equality tests. The tags must match, so 1 and 1.0 differ. Entity names and
// picksets compare by their two words, since two objects may carry the same name; strings, symbols
// and lists must be the very same object.
bool eqValues(const Value& x, const Value& y)
{
  if (x.tag() != y.tag())
    return false;
  switch (x.tag())
  {
  case Tag::Nil: return true;
  case Tag::Int: return x.i() == y.i();
  case Tag::Real: return x.d() == y.d();
  case Tag::Ename:
    return x.as<EntityName>()->words[0] == y.as<EntityName>()->words[0] &&
           x.as<EntityName>()->words[1] == y.as<EntityName>()->words[1];
  case Tag::Pickset:
    return x.as<SelectionSet>()->words[0] == y.as<SelectionSet>()->words[0] &&
           x.as<SelectionSet>()->words[1] == y.as<SelectionSet>()->words[1];
  default: return x.object() == y.object();
  }
}

// What = and /= take as equal: numbers by value, strings by their text,
// anything else (symbols, names, lists) by identity.
bool sameValue(const Value& x, const Value& y)
{
  if (x.isNumber() && y.isNumber())
    return x.number() == y.number();
  if (x.tag() == Tag::Str && y.tag() == Tag::Str)
    return x.as<String>()->text() == y.as<String>()->text();
  return eqValues(x, y);
}

Value fnEquals(Interpreter& l, const Args& a)
{
  if (twoInts(a))
    return l.Bool(a[0].i() == a[1].i());
  // Stops at the first unequal neighbours. A single argument has none and answers T whatever its
  // type.
  for (int k = 0; k + 1 < a.n; ++k)
    if (!sameValue(a[k], a[k + 1]))
      return Value();
  return l.T();
}

// Only neighbours are compared: (/= 1 2 1) answers T although the first and last are equal.
Value fnNotEqual(Interpreter& l, const Args& a)
{
  for (int k = 0; k + 1 < a.n; ++k)
    if (sameValue(a[k], a[k + 1]))
      return Value();
  return l.T();
}

// Lists nested deeper than this end the comparison or copy with an error
// instead of running out of stack.
constexpr int kMaxTreeDepth = 10000;

[[noreturn]] void tooDeep(Interpreter& l) { l.Fail(L"lists nested too deeply for " + l.CurrentFunction()); }

// Compares by structure. Numbers at any depth match within fuzz, integers and reals mixed, so 1
// equals 1.0 here but not in eqValues. The depth grows with nesting and not with length, because
// the list's spine is walked in a loop; a long flat list needs little stack.
bool equalValues(Interpreter& l, const Value& x, const Value& y, double fuzz, int depth = 0)
{
  if (x.isNumber() && y.isNumber())
    return std::fabs(x.number() - y.number()) <= fuzz;
  if (x.tag() != y.tag())
    return false;
  if (x.tag() == Tag::Str)
    return x.as<String>()->text() == y.as<String>()->text();
  if (x.isCons())
  {
    if (depth > kMaxTreeDepth)
      tooDeep(l);
    Value a = x, b = y;
    while (a.isCons() && b.isCons())
    {
      if (!equalValues(l, Car(a), Car(b), fuzz, depth + 1))
        return false;
      a = Cdr(a);
      b = Cdr(b);
    }
    // Compares what is left when either list ends. For (1 2) and (1 2 3) that is nil against (3),
    // whose tags differ; for dotted lists it is the two final atoms.
    return equalValues(l, a, b, fuzz, depth + 1);
  }
  return eqValues(x, y);
}

Value fnEq(Interpreter& l, const Args& a) { return l.Bool(eqValues(a[0], a[1])); }
Value fnEqual(Interpreter& l, const Args& a)
{
  // The sign of the fuzz is dropped, as a negative one would make even equal numbers fail.
  const double fuzz = a.n > 2 ? std::fabs(NumberArg(l, a[2])) : 0.0;
  return l.Bool(equalValues(l, a[0], a[1], fuzz));
}
Value fnMinusp(Interpreter& l, const Args& a) { return l.Bool(NumberArg(l, a[0]) < 0); }
Value fnZerop(Interpreter& l, const Args& a) { return l.Bool(NumberArg(l, a[0]) == 0); }
Value fnNumberp(Interpreter& l, const Args& a) { return l.Bool(a[0].isNumber()); }

// Lists.
const Value& listArg(Interpreter& l, const Value& v)
{
  if (!v.isList())
    l.BadArgument(L"listp", v);
  return v;
}
// The car and cdr of nil are nil, so the composed forms below run off the end of a short list
// without an error: (caddr '(1)) is nil. An atom anywhere on the way is still reported by listArg.
Value carOf(Interpreter& l, const Value& v) { return listArg(l, v).isNil() ? Value() : Car(v); }
Value cdrOf(Interpreter& l, const Value& v) { return listArg(l, v).isNil() ? Value() : Cdr(v); }

Value fnCar(Interpreter& l, const Args& a) { return carOf(l, a[0]); }
Value fnCdr(Interpreter& l, const Args& a) { return cdrOf(l, a[0]); }
Value fnCadr(Interpreter& l, const Args& a) { return carOf(l, cdrOf(l, a[0])); }
Value fnCddr(Interpreter& l, const Args& a) { return cdrOf(l, cdrOf(l, a[0])); }
Value fnCaar(Interpreter& l, const Args& a) { return carOf(l, carOf(l, a[0])); }
Value fnCdar(Interpreter& l, const Args& a) { return cdrOf(l, carOf(l, a[0])); }
Value fnCaddr(Interpreter& l, const Args& a) { return carOf(l, cdrOf(l, cdrOf(l, a[0]))); }
Value fnCadar(Interpreter& l, const Args& a) { return carOf(l, cdrOf(l, carOf(l, a[0]))); }
Value fnCons(Interpreter&, const Args& a) { return MakeCons(a[0], a[1]); }

// Builds from the last item back to the first, so each new cell can take the finished rest as its
// cdr and no cell is altered after it is made. With n of 0 the tail itself is returned.
Value listFrom(const Value* items, int n, Value tail = Value())
{
  for (int k = n - 1; k >= 0; --k)
    tail = MakeCons(items[k], std::move(tail));
  return tail;
}
Value fnList(Interpreter&, const Args& a) { return listFrom(a.v, a.n); }

// Works from the last list to the first. The last one is shared and not copied; the cells of the
// others are made anew in front of it, so the arguments stay unchanged.
Value fnAppend(Interpreter& l, const Args& a)
{
  if (a.n == 0)
    return Value();
  Value result = listArg(l, a[a.n - 1]);
  for (int k = a.n - 2; k >= 0; --k)
  {
    // The cells can only be walked forwards, but listFrom needs the items from the end, so they
    // are gathered here first.
    std::vector<Value> items;
    for (const Value* rest = &listArg(l, a[k]); rest->isCons(); rest = &Cdr(*rest))
      items.push_back(Car(*rest));
    result = listFrom(items.data(), static_cast<int>(items.size()), std::move(result));
  }
  return result;
}
Value fnReverse(Interpreter& l, const Args& a)
{
  Value result;
  for (const Value* rest = &listArg(l, a[0]); rest->isCons(); rest = &Cdr(*rest))
    result = MakeCons(Car(*rest), std::move(result));
  return result;
}
Value fnLength(Interpreter& l, const Args& a)
{
  // Read in place: a walk that held each cell would write to every one.
  std::int32_t n = 0;
  for (const Value* rest = &listArg(l, a[0]); rest->isCons(); rest = &Cdr(*rest))
    ++n;
  return Value::Int(n);
}
// Counts from 0. A negative index or one past the end gives nil, not an error.
Value fnNth(Interpreter& l, const Args& a)
{
  std::int32_t n = IntArg(l, a[0]);
  Value rest = listArg(l, a[1]);
  if (n < 0)
    return Value();
  while (n-- > 0 && rest.isCons())
    rest = Cdr(rest);
  return rest.isCons() ? Car(rest) : Value();
}
// Returns the rest of the list from the match on, sharing its cells: (member 2 '(1 2 3)) gives (2
// 3).
Value fnMember(Interpreter& l, const Args& a)
{
  for (Value rest = listArg(l, a[1]); rest.isCons(); rest = Cdr(rest))
    if (equalValues(l, a[0], Car(rest), 0.0))
      return rest;
  return Value();
}
Value fnAssoc(Interpreter& l, const Args& a)
{
  // Elements that are not conses are skipped. The pair itself is returned, not a copy, and the
  // first match hides later ones with the same key.
  for (Value rest = listArg(l, a[1]); rest.isCons(); rest = Cdr(rest))
    if (Car(rest).isCons() && equalValues(l, a[0], Car(Car(rest)), 0.0))
      return Car(rest);
  return Value();
}
// A copy of the tree with old replaced; the list's spine is walked in a loop.
Value substIn(Interpreter& l, const Value& with, const Value& old, const Value& tree, int depth = 0)
{
  // The whole subtree is tested before it is entered, so old may itself be a list, and what
  // replaces it is not searched again.
  if (equalValues(l, old, tree, 0.0))
    return with;
  if (!tree.isCons())
    return tree;
  if (depth > kMaxTreeDepth)
    tooDeep(l);
  std::vector<Value> items;
  Value rest = tree;
  // Each tail is tested as well, since a tail is a subtree too. For (subst 9 2 '(1 2 3)) the items
  // become 1, 9, 3 and the rest ends as nil, giving (1 9 3).
  for (; rest.isCons() && !equalValues(l, old, rest, 0.0); rest = Cdr(rest))
    items.push_back(substIn(l, with, old, Car(rest), depth + 1));
  // The rest is now either equal to old or an atom, so this inner call returns at once and adds no
  // depth for a long list.
  return listFrom(items.data(), static_cast<int>(items.size()), substIn(l, with, old, rest, depth + 1));
}
Value fnSubst(Interpreter& l, const Args& a) { return substIn(l, a[0], a[1], listArg(l, a[2])); }
Value fnLast(Interpreter& l, const Args& a)
{
  Value rest = listArg(l, a[0]);
  if (rest.isNil())
    return Value();
  // Looks one cell ahead to stop on the last cons; the nil case is answered above because Cdr
  // needs a cons.
  while (Cdr(rest).isCons())
    rest = Cdr(rest);
  return Car(rest);
}

Value fnMapcar(Interpreter& l, const Args& a)
{
  const Value function = FunctionArg(l, a[0]);
  // Copies of the list heads, moved forward as the loop goes; the caller's arguments stay as they
  // are. They are all checked before the first call, so a wrong argument is reported before the
  // function has run at all.
  std::vector<Value> lists(a.v + 1, a.v + a.n);
  for (const Value& list : lists)
    listArg(l, list);
  std::vector<Value> results;
  for (;;)
  {
    std::vector<Value> args;
    for (Value& list : lists)
    {
      // The shortest list ends the work, and arguments already gathered for the unfinished round
      // are dropped: lists of three and two elements give two results.
      if (!list.isCons())
        return listFrom(results.data(), static_cast<int>(results.size()));
      args.push_back(Car(list));
      // The tail gets a value of its own before the assignment, so it is held when the list lets
      // go of the cell it was read from.
      list = Value(Cdr(list));
    }
    results.push_back(l.Apply(function, args.data(), static_cast<int>(args.size())));
  }
}
// Apply takes an array and a count, so the list is copied into one; nil means a call without
// arguments.
Value fnApply(Interpreter& l, const Args& a)
{
  const Value function = FunctionArg(l, a[0]);
  std::vector<Value> args;
  for (Value rest = listArg(l, a[1]); rest.isCons(); rest = Cdr(rest))
    args.push_back(Car(rest));
  return l.Apply(function, args.data(), static_cast<int>(args.size()));
}

// Strings.
Value fnStrcat(Interpreter& l, const Args& a)
{
  // The first string is joined lazily, so that (setq s (strcat s ...)) in a
  // loop does not copy s each time.
  const bool joined = a.n > 0 && a[0].tag() == Tag::Str;
  std::wstring text;
  // A first argument that is not a string is not skipped: the loop then starts at 0 and StringArg
  // reports it.
  for (int k = joined ? 1 : 0; k < a.n; ++k)
    text += StringArg(l, a[k]);
  return joined ? MakeJoinedString(a[0], std::move(text)) : MakeString(std::move(text));
}
// Positions count from 1: (substr "hello" 2 3) takes three characters from index 1 and gives
// "ell". A missing or nil length means up to the end, as std::wstring::substr cuts an overlong
// length to what is there.
Value fnSubstr(Interpreter& l, const Args& a)
{
  const std::wstring& text = StringArg(l, a[0]);
  const std::int32_t start = IntArg(l, a[1]);
  if (start < 1)
    l.BadArgument(L"positive fixnump", a[1]);
  std::int32_t length = a.n > 2 && !a[2].isNil() ? IntArg(l, a[2]) : std::numeric_limits<std::int32_t>::max();
  if (length < 0)
    l.BadArgument(L"positive fixnump", a[2]);
  // A start past the end gives an empty string. Without this test, substr would throw an
  // out_of_range exception for a start beyond the text.
  if (static_cast<size_t>(start - 1) >= text.size())
    return MakeString(std::wstring());
  return MakeString(text.substr(start - 1, static_cast<size_t>(length)));
}
Value fnStrlen(Interpreter& l, const Args& a)
{
  size_t n = 0;
  for (int k = 0; k < a.n; ++k)
    n += StringArg(l, a[k]).size();
  return Value::Int(static_cast<std::int32_t>(n));
}
Value fnStrcase(Interpreter& l, const Args& a)
{
  std::wstring text = StringArg(l, a[0]);
  // Any second argument but nil asks for lower case, 0 included, since only nil is false.
  const bool lower = a.n > 1 && !a[1].isNil();
  for (wchar_t& c : text)
    c = static_cast<wchar_t>(lower ? std::towlower(c) : std::towupper(c));
  return MakeString(std::move(text));
}
Value fnItoa(Interpreter& l, const Args& a) { return MakeString(std::to_wstring(IntArg(l, a[0]))); }
Value fnAtoi(Interpreter& l, const Args& a)
{
  // Reads the leading digits after blanks and a sign and ignores what follows: "12abc" gives 12,
  // and text without digits gives 0.
  const long long v = std::wcstoll(StringArg(l, a[0]).c_str(), nullptr, 10);
  return Value::Int(static_cast<std::int32_t>(v));
}
Value fnAtof(Interpreter& l, const Args& a) { return Value::Real(std::wcstod(StringArg(l, a[0]).c_str(), nullptr)); }
Value fnChr(Interpreter& l, const Args& a)
{
  const std::int32_t code = IntArg(l, a[0]);
  // Code 0 gives an empty string, not one holding a null character; fnAscii turns an empty string
  // back into 0.
  return MakeString(code == 0 ? std::wstring() : std::wstring(1, static_cast<wchar_t>(code)));
}
Value fnAscii(Interpreter& l, const Args& a)
{
  const std::wstring& text = StringArg(l, a[0]);
  return Value::Int(text.empty() ? 0 : static_cast<std::int32_t>(text[0]));
}

// Types.
Value fnType(Interpreter& l, const Args& a)
{
  switch (a[0].tag())
  {
  // Nil has no type name and answers nil, though it also counts as a list for fnListp.
  case Tag::Nil: return Value();
  case Tag::Int: return l.KnownValue(Known::TypeInt);
  case Tag::Real: return l.KnownValue(Known::TypeReal);
  case Tag::Str: return l.KnownValue(Known::TypeStr);
  case Tag::Sym: return l.KnownValue(Known::TypeSym);
  case Tag::Cons: return l.KnownValue(Known::TypeList);
  case Tag::Subr: return l.KnownValue(Known::TypeSubr);
  case Tag::Usubr: return l.KnownValue(Known::TypeUsubr);
  case Tag::File: return l.Sym(L"FILE");
  case Tag::Ename: return l.KnownValue(Known::TypeEname);
  case Tag::Pickset: return l.KnownValue(Known::TypePickset);
  case Tag::Caught: return l.Sym(L"VL-CATCH-ALL-APPLY-ERROR");
  }
  return Value();
}
Value fnNull(Interpreter& l, const Args& a) { return l.Bool(a[0].isNil()); }
Value fnAtom(Interpreter& l, const Args& a) { return l.Bool(!a[0].isCons()); }
Value fnListp(Interpreter& l, const Args& a) { return l.Bool(a[0].isList()); }
Value fnBoundp(Interpreter& l, const Args& a)
{
  // Nil has a tag of its own, so it must be let through before the symbol check.
  if (a[0].isNil())
    return Value();
  if (a[0].tag() != Tag::Sym)
    l.BadArgument(L"symbolp", a[0]);
  const Symbol* symbol = a[0].as<Symbol>();
  // A symbol set to nil counts as unbound, the same as one that was never set.
  return l.Bool(symbol->bound && !symbol->value.isNil());
}
Value fnSet(Interpreter& l, const Args& a)
{
  // T is a symbol like others and has to be refused by identity; nil fails the tag test already.
  if (a[0].tag() != Tag::Sym || a[0].object() == l.T().object())
    l.BadArgument(L"symbolp", a[0]);
  Symbol* symbol = a[0].as<Symbol>();
  symbol->value = a[1];
  symbol->bound = true;
  return a[1];
}

// The argument arrives already evaluated, so this is a second evaluation: with x set to the list
// (+ 1 2), (eval x) gives 3.
Value fnEval(Interpreter& l, const Args& a) { return l.Eval(a[0]); }
Value fnRead(Interpreter& l, const Args& a) { return a.n == 0 ? Value() : ReadFirst(l, StringArg(l, a[0])); }

// Output, to the command line or to a file of OPEN (the second argument).
Value fnPrinc(Interpreter& l, const Args& a)
{
  // Without an argument nothing is written and the Empty value is returned. Otherwise the argument
  // itself comes back, so the call can stand inside a larger expression.
  if (a.n == 0)
    return l.KnownValue(Known::Empty);
  WriteText(l, a, 1, Interpreter::Print(a[0], false));
  return a[0];
}
Value fnPrin1(Interpreter& l, const Args& a)
{
  if (a.n == 0)
    return l.KnownValue(Known::Empty);
  WriteText(l, a, 1, Interpreter::Print(a[0], true));
  return a[0];
}
Value fnPrint(Interpreter& l, const Args& a)
{
  if (a.n == 0)
    return l.KnownValue(Known::Empty);
  // The line break goes before the value and a space after it, so the output does not end its own
  // line.
  WriteText(l, a, 1, L"\n" + Interpreter::Print(a[0], true) + L" ");
  return a[0];
}
Value fnTerpri(Interpreter& l, const Args&)
{
  l.Write(L"\n");
  return Value();
}
Value fnPrompt(Interpreter& l, const Args& a)
{
  l.Write(StringArg(l, a[0]));
  return Value();
}
// Leaves by throwing, so no value comes back and the frames in between unwind. The kind kExit
// tells this apart from other errors for whoever catches it.
Value fnExit(Interpreter&, const Args&)
{
  Error error;
  error.message = L"quit / exit abort";
  error.kind = Error::kExit;
  throw error;
}
} // namespace

namespace
{
// The built-ins whose answer a call may work out in place: those of integers, and CONS.
void markIntegerOps(Interpreter& l)
{
  const struct
  {
    const wchar_t* name;
    IntegerOp op;
  } table[] = {{L"+", IntegerOp::Add},        {L"-", IntegerOp::Sub},       {L"*", IntegerOp::Mul},
               {L"=", IntegerOp::Eq},         {L"<", IntegerOp::Less},      {L">", IntegerOp::Greater},
               {L"<=", IntegerOp::LessEq},    {L">=", IntegerOp::GreaterEq}, {L"1+", IntegerOp::Inc},
               {L"1-", IntegerOp::Dec}};
  // Reads each symbol's value as a built-in without checking, so the names must be defined by
  // then. Division and REM are not in the table, and keep going through their functions, where a
  // zero divisor is reported.
  for (const auto& entry : table)
    l.Intern(entry.name)->value.as<Subr>()->integerOp = entry.op;
  l.Intern(L"CONS")->value.as<Subr>()->makesCons = true;
}
} // namespace

// The comparison of EQUAL without a fuzz, offered outside this file's unnamed namespace.
bool EqualValues(Interpreter& lisp, const Value& x, const Value& y) { return equalValues(lisp, x, y, 0.0); }

// Binds the names to their functions, then marks the ones that may be worked out in place; the
// marking has to come last because it looks up what the loop has defined.
void DefineCoreFunctions(Interpreter& l)
{
  const struct
  {
    const wchar_t* name;
    SubrFn fn;
    // The argument counts allowed, with -1 for no upper limit. Many functions read a[0] or a[1]
    // without looking at a.n, so lowering a least count here needs a matching check in the
    // function.
    int least, most;
  } table[] = {
      {L"+", fnAdd, 0, -1},        {L"-", fnSub, 0, -1},          {L"*", fnMul, 0, -1},
      {L"/", fnDiv, 0, -1},        {L"REM", fnRem, 1, -1},        {L"1+", fnInc, 1, 1},
      {L"1-", fnDec, 1, 1},        {L"ABS", fnAbs, 1, 1},         {L"MIN", fnMin, 0, -1},
      {L"MAX", fnMax, 0, -1},      {L"GCD", fnGcd, 2, 2},         {L"SQRT", fnSqrt, 1, 1},
      {L"EXPT", fnExpt, 2, 2},     {L"EXP", fnExp, 1, 1},         {L"LOG", fnLog, 1, 1},
      {L"SIN", fnSin, 1, 1},       {L"COS", fnCos, 1, 1},         {L"ATAN", fnAtan, 1, 2},
      {L"FIX", fnFix, 1, 1},       {L"FLOAT", fnFloat, 1, 1},     {L"=", fnEquals, 1, -1},
      {L"/=", fnNotEqual, 1, -1},  {L"<", compareChain<isLess>, 1, -1},
      {L">", compareChain<isGreater>, 1, -1},                     {L"<=", compareChain<isLessEq>, 1, -1},
      {L">=", compareChain<isGreaterEq>, 1, -1},                  {L"EQ", fnEq, 2, 2},
      {L"EQUAL", fnEqual, 2, 3},   {L"MINUSP", fnMinusp, 1, 1},   {L"ZEROP", fnZerop, 1, 1},
      {L"NUMBERP", fnNumberp, 1, 1}, {L"CAR", fnCar, 1, 1},       {L"CDR", fnCdr, 1, 1},
      {L"CADR", fnCadr, 1, 1},     {L"CDDR", fnCddr, 1, 1},       {L"CAAR", fnCaar, 1, 1},
      {L"CDAR", fnCdar, 1, 1},     {L"CADDR", fnCaddr, 1, 1},     {L"CADAR", fnCadar, 1, 1},
      {L"CONS", fnCons, 2, 2},     {L"LIST", fnList, 0, -1},      {L"APPEND", fnAppend, 0, -1},
      {L"REVERSE", fnReverse, 1, 1}, {L"LENGTH", fnLength, 1, 1}, {L"NTH", fnNth, 2, 2},
      {L"MEMBER", fnMember, 2, 2}, {L"ASSOC", fnAssoc, 2, 2},     {L"SUBST", fnSubst, 3, 3},
      {L"LAST", fnLast, 1, 1},     {L"MAPCAR", fnMapcar, 2, -1},  {L"APPLY", fnApply, 2, 2},
      {L"STRCAT", fnStrcat, 0, -1}, {L"SUBSTR", fnSubstr, 2, 3},  {L"STRLEN", fnStrlen, 0, -1},
      {L"STRCASE", fnStrcase, 1, 2}, {L"ITOA", fnItoa, 1, 1},     {L"ATOI", fnAtoi, 1, 1},
      {L"ATOF", fnAtof, 1, 1},     {L"CHR", fnChr, 1, 1},         {L"ASCII", fnAscii, 1, 1},
      {L"TYPE", fnType, 1, 1},     {L"NULL", fnNull, 1, 1},       {L"NOT", fnNull, 1, 1},
      {L"ATOM", fnAtom, 1, 1},     {L"LISTP", fnListp, 1, 1},     {L"BOUNDP", fnBoundp, 1, 1},
      {L"SET", fnSet, 2, 2},       {L"EVAL", fnEval, 1, 1},       {L"READ", fnRead, 0, 1},
      {L"PRINC", fnPrinc, 0, 2},   {L"PRIN1", fnPrin1, 0, 2},     {L"PRINT", fnPrint, 0, 2},
      {L"TERPRI", fnTerpri, 0, 0}, {L"PROMPT", fnPrompt, 1, 1},   {L"EXIT", fnExit, 0, 0},
      {L"QUIT", fnExit, 0, 0},
  };
  for (const auto& entry : table)
    l.Define(entry.name, entry.fn, entry.least, entry.most);
  markIntegerOps(l);
}
// Resolves what MAPCAR and APPLY are given to a callable value: a symbol gives the function it is
// bound to, a lambda list is evaluated to make one, and a function passes as it is. A symbol
// without a function falls through to the error at the end.
Value FunctionArg(Interpreter& l, const Value& v)
{
  if (v.tag() == Tag::Sym && v.as<Symbol>()->value.isFunction())
    return v.as<Symbol>()->value;
  if (v.isCons() && Car(v).tag() == Tag::Sym && Car(v).as<Symbol>()->known == Known::Lambda)
    return l.Eval(v);
  if (!v.isFunction())
    l.BadArgument(L"functionp", v);
  return v;
}
} // namespace KrLisp
