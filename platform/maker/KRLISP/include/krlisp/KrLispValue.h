// The values of the LISP interpreter: integers and reals held in place,
// strings, symbols, conses and functions as reference-counted objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KrLisp
{
class Interpreter;
class Value;

enum class Tag : std::uint8_t
{
  Nil,
  Int,
  Real,
  Str,
  Sym,
  Cons,
  Subr,
  Usubr,
  File,
  Ename,
  Pickset,
  Caught
};

// Objects are freed by their tag (ReleaseObject), so they carry no table of
// virtual functions: a cons cell is its count, its tag and its two values.
struct Object
{
  explicit Object(Tag t) : tag(t) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int refs = 0;
  Tag tag;
  // Of a cons: neither its car nor the rest of its list holds an object
  // but the list's own cells (set as the cell is made and its tail given).
  bool atomsOnly = false;

protected:
  ~Object() = default; // never deleted as an Object
};

// Frees an object whose last reference went; a list's tail is freed in a
// loop, so that a long list does not recurse.
void ReleaseObject(Object* object);

class Value
{
public:
  Value() : m_tag(Tag::Nil) { m_u.o = nullptr; }
  explicit Value(Object* object) : m_tag(object ? object->tag : Tag::Nil)
  {
    m_u.o = object;
    if (object)
      ++object->refs;
  }
  // The integer is stored with its word, in one store that a read of the
  // integer or of the whole word can take straight from the store.
  static Value Int(std::int32_t i)
  {
    Value v;
    v.m_tag = Tag::Int;
    v.m_u.bits = static_cast<std::uint32_t>(i);
    return v;
  }
  static Value Real(double d)
  {
    Value v;
    v.m_tag = Tag::Real;
    v.m_u.d = d;
    return v;
  }
  Value(const Value& other) : m_tag(other.m_tag), m_u(other.m_u)
  {
    if (isObject())
      ++m_u.o->refs;
  }
  Value(Value&& other) noexcept : m_tag(other.m_tag), m_u(other.m_u) { other.m_tag = Tag::Nil; }
  // The new reference is taken before the old one goes, so that a value
  // assigned to itself (or to a part of itself) stays.
  Value& operator=(const Value& other)
  {
    if (other.isObject())
      ++other.m_u.o->refs;
    Object* old = isObject() ? m_u.o : nullptr;
    m_tag = other.m_tag;
    m_u = other.m_u;
    if (old && --old->refs == 0)
      ReleaseObject(old);
    return *this;
  }
  // The value taken over; the old one released after, as in the copy.
  Value& operator=(Value&& other) noexcept
  {
    if (this == &other)
      return *this;
    Object* old = isObject() ? m_u.o : nullptr;
    m_tag = other.m_tag;
    m_u = other.m_u;
    other.m_tag = Tag::Nil;
    if (old && --old->refs == 0)
      ReleaseObject(old);
    return *this;
  }
  ~Value()
  {
    if (isObject() && --m_u.o->refs == 0)
      ReleaseObject(m_u.o);
  }
  // An integer stored in place of the value, the old one released after.
  void setInt(std::int32_t i)
  {
    Object* old = isObject() ? m_u.o : nullptr;
    m_tag = Tag::Int;
    m_u.bits = static_cast<std::uint32_t>(i);
    if (old && --old->refs == 0)
      ReleaseObject(old);
  }
  void swap(Value& other) noexcept
  {
    std::swap(m_tag, other.m_tag);
    std::swap(m_u, other.m_u);
  }

  // Gives up the reference without releasing it.
  Object* detach()
  {
    Object* o = object();
    m_tag = Tag::Nil;
    m_u.o = nullptr;
    return o;
  }

  // The word of the object, whatever the tag: the pool of cells links its
  // free cells through the word of their tails.
  Object*& objectWord() { return m_u.o; }

  Tag tag() const { return m_tag; }
  bool isNil() const { return m_tag == Tag::Nil; }
  bool isInt() const { return m_tag == Tag::Int; }
  bool isReal() const { return m_tag == Tag::Real; }
  bool isNumber() const { return m_tag == Tag::Int || m_tag == Tag::Real; }
  bool isCons() const { return m_tag == Tag::Cons; }
  bool isList() const { return m_tag == Tag::Cons || m_tag == Tag::Nil; }
  bool isFunction() const { return m_tag == Tag::Subr || m_tag == Tag::Usubr; }
  bool isObject() const { return m_tag > Tag::Real; }

  std::int32_t i() const { return m_u.i; }
  double d() const { return m_u.d; }
  double number() const { return m_tag == Tag::Int ? double(m_u.i) : m_u.d; }
  Object* object() const { return isObject() ? m_u.o : nullptr; }
  template <class T> T* as() const { return static_cast<T*>(m_u.o); }

private:
  Tag m_tag;
  union
  {
    std::int32_t i; // the low half of bits (the targets are little-endian)
    double d;
    Object* o;
    std::uint64_t bits;
  } m_u;
};

// A string's text, or a string joined lazily: the text of an earlier string
// followed by a piece of its own, put together at the first read. A loop that
// keeps appending to one string is then linear in its length.
struct String : Object
{
  explicit String(std::wstring s) : Object(Tag::Str), m_text(std::move(s)) {}
  String(const Value& head, std::wstring tail);
  ~String();

  const std::wstring& text() const
  {
    if (m_head)
      flatten();
    return m_text;
  }
  size_t length() const { return m_length; }

private:
  void flatten() const;

  mutable std::wstring m_text;    // the whole text, or the tail while joined
  mutable String* m_head = nullptr; // the earlier string while joined (one reference)
  size_t m_length = m_text.size();
};

// The special forms the evaluator knows by their symbol.
enum class Special : std::uint8_t
{
  None,
  Quote,
  Setq,
  Defun,
  Lambda,
  Function,
  If,
  Cond,
  While,
  Repeat,
  Foreach,
  Progn,
  And,
  Or
};

// The symbols the interpreter itself names: interned once, each marked, so
// that the evaluator and the built-ins know them by the mark, never by name.
enum class Known : std::uint8_t
{
  None,
  T,
  Error,
  Quote,
  Lambda,
  Slash,
  TypeInt,
  TypeReal,
  TypeStr,
  TypeSym,
  TypeList,
  TypeSubr,
  TypeUsubr,
  TypeEname,
  TypePickset,
  Empty,
  Count
};

// Symbols are interned for the interpreter's life; each has one value cell
// (dynamic binding: a function call saves and restores the cells it binds).
// An unbound symbol's value is nil, so a value of any other kind means the
// symbol is bound.
struct Symbol : Object
{
  explicit Symbol(std::wstring n) : Object(Tag::Sym), name(std::move(n)) {}
  std::wstring name;
  Value value;
  bool bound = false;
  Special special = Special::None;
  Known known = Known::None;
};

// A cons's cell comes from the collector's pool of cells (blocks of many,
// a freed cell kept for the next cons), not from the heap one at a time.
struct Cons : Object
{
  Cons(Value a, Value d) : Object(Tag::Cons), car(std::move(a)), cdr(std::move(d)) { tailGiven(); }
  explicit Cons(Value&& a) : Object(Tag::Cons), car(std::move(a)) { atomsOnly = !car.isObject(); } // the cdr nil
  // A cons of a and the list, which moves in from where it was (a copied
  // first: it may be the list).
  Cons(const Value& a, Value* list) : Object(Tag::Cons), car(a), cdr(std::move(*list)) { tailGiven(); }
  static void* operator new(std::size_t size);
  static void operator delete(void* cell, std::size_t size);
  // Notes whether the list holds objects, once the cdr is set.
  void tailGiven() { atomsOnly = !car.isObject() && (!cdr.isObject() || (cdr.isCons() && cdr.as<Cons>()->atomsOnly)); }
  Value car;
  Value cdr;
};

// The cells of conses the pool holds: in use, and taken from the heap.
struct CellCounts
{
  std::size_t live = 0;
  std::size_t held = 0;
};
CellCounts ConsCellCounts();
// Gives the pool's blocks back to the heap when no cons is left.
void ReleaseFreeConsCells();

// The arguments of a call, evaluated.
struct Args
{
  const Value* v;
  int n;
  const Value& operator[](int index) const { return v[index]; }
};

typedef Value (*SubrFn)(Interpreter& lisp, const Args& args);

// What a built-in gives for integer arguments (two; one for Inc and Dec),
// which a call works out in place: the built-in's own answer for them.
enum class IntegerOp : std::uint8_t
{
  None,
  Add,
  Sub,
  Mul,
  Eq,
  Less,
  Greater,
  LessEq,
  GreaterEq,
  Inc,
  Dec
};

struct Subr : Object
{
  Subr(std::wstring n, SubrFn f, int least, int most)
      : Object(Tag::Subr), name(std::move(n)), fn(f), minArgs(least), maxArgs(most)
  {
  }
  std::wstring name;
  SubrFn fn;
  int minArgs;
  int maxArgs; // -1: any number
  IntegerOp integerOp = IntegerOp::None;
  bool makesCons = false; // CONS: a call makes the cell in place
};

class BodySteps;

struct Usubr : Object
{
  Usubr();
  ~Usubr();
  std::wstring name; // empty for a lambda
  std::vector<Symbol*> params;
  std::vector<Symbol*> locals;
  Value body; // the list of body forms
  bool bindsErrorHandler = false;
  // The body made into steps on the second call; the body never changes.
  std::unique_ptr<BodySteps> steps;
  unsigned calls = 0; // calls made before the steps were
  // Set with the steps when a call binds one value cell only (one
  // parameter, no locals, no local *error*): the cell bound.
  Symbol* oneCell = nullptr;
  // Set with the steps when a call binds at most kFrameCells cells and no
  // local *error*: the parameters, then the locals (else empty).
  static constexpr int kFrameCells = 6;
  std::vector<Symbol*> frameCells;
};

// The name of a drawing object as the document's add-in interface hands it
// out: two opaque words, compared by value.
struct EntityName : Object
{
  EntityName(std::uint64_t first, std::uint64_t second) : Object(Tag::Ename), words{first, second} {}
  std::uint64_t words[2];
};

// A selection set as the add-in interface names it: two opaque words (the
// second the set's serial number, which prints).
struct SelectionSet : Object
{
  SelectionSet(std::uint64_t first, std::uint64_t second) : Object(Tag::Pickset), words{first, second} {}
  std::uint64_t words[2];
};

// The error VL-CATCH-ALL-APPLY caught: its message.
struct CaughtError : Object
{
  explicit CaughtError(std::wstring text) : Object(Tag::Caught), message(std::move(text)) {}
  std::wstring message;
};

inline Value MakeSelectionSet(const std::uint64_t name[2]) { return Value(new SelectionSet(name[0], name[1])); }
inline bool SelectionSetOf(const Value& value, std::uint64_t name[2])
{
  if (value.tag() != Tag::Pickset)
    return false;
  name[0] = value.as<SelectionSet>()->words[0];
  name[1] = value.as<SelectionSet>()->words[1];
  return true;
}

inline Value MakeCons(Value a, Value d) { return Value(new Cons(std::move(a), std::move(d))); }
inline Value MakeString(std::wstring s) { return Value(new String(std::move(s))); }
// The text of head followed by tail; a long head is not copied until read.
Value MakeJoinedString(const Value& head, std::wstring tail);
inline const Value& Car(const Value& v) { return v.as<Cons>()->car; }
inline const Value& Cdr(const Value& v) { return v.as<Cons>()->cdr; }
} // namespace KrLisp
