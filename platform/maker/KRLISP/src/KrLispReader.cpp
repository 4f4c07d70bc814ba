// The reader and the printer of the interpreter.
#include "krlisp/KrLispFile.h"
#include "krlisp/KrLispInterpreter.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <limits>

namespace KrLisp
{
namespace
{
// How deep lists may nest in a text read or a value printed.
constexpr int kMaxNesting = 2000;

// Recursive descent over one text: next() skips blanks and hands over to read(), which picks a
// branch by the first character and comes back through readList() for nested forms. All methods
// share m_pos, which moves past whatever was consumed, so a second call to next() goes on where
// the first stopped.
class Reader
{
public:
  // Only a reference to the text is kept, so the string must outlive the reader.
  Reader(Interpreter& lisp, const std::wstring& text) : m_lisp(lisp), m_text(text) {}

  // False at the end of the text.
  bool next(Value& out)
  {
    // Blanks go first so that a text ending in spaces or comments gives false here and not the
    // end-of-text error of read().
    skipBlanks();
    if (m_pos >= m_text.size())
      return false;
    out = read();
    return true;
  }

private:
  void skipBlanks()
  {
    while (m_pos < m_text.size())
    {
      const wchar_t c = m_text[m_pos];
      if (std::iswspace(c))
        ++m_pos;
      else if (c == L';')
      {
        if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == L'|')
        {
          // The search starts after both opening characters, so the bar in ";|;" can't close the
          // comment it opens. An unclosed block comment swallows the rest of the text.
          const size_t end = m_text.find(L"|;", m_pos + 2);
          m_pos = end == std::wstring::npos ? m_text.size() : end + 2;
        }
        else
          while (m_pos < m_text.size() && m_text[m_pos] != L'\n')
            ++m_pos;
      }
      else
        return;
    }
  }

  Value read()
  {
    // Nesting deeper than any program needs is refused before the stack runs out.
    struct Nest
    {
      // The destructor lowers the depth again on every way out, an exception included. Each quote
      // mark counts as a level too, since it calls read() again.
      int& depth;
      explicit Nest(int& d) : depth(d) { ++depth; }
      ~Nest() { --depth; }
    } nest(m_depth);
    if (m_depth > kMaxNesting)
      m_lisp.Fail(L"malformed list on input: nested too deeply");
    skipBlanks();
    if (m_pos >= m_text.size())
      m_lisp.Fail(L"malformed list on input");
    const wchar_t c = m_text[m_pos];
    if (c == L'(')
    {
      ++m_pos;
      return readList();
    }
    if (c == L')')
    {
      // A closing paren that belongs to a list is taken by readList(), so one seen here has no
      // opening partner or stands where a value is due, as in "(a . )".
      ++m_pos;
      m_lisp.Fail(L"extra right paren on input");
    }
    if (c == L'\'')
    {
      ++m_pos;
      // 'x becomes the list (QUOTE x); the quoted form may be any expression, even another quoted
      // one.
      Value quoted = read();
      return MakeCons(m_lisp.KnownValue(Known::Quote), MakeCons(std::move(quoted), Value()));
    }
    if (c == L'"')
    {
      ++m_pos;
      return readString();
    }
    return readAtom();
  }

  Value readList()
  {
    // Items are collected first because cons cells are built from the last one back. An empty pair
    // of parens leaves both items and tail empty and so reads as nil.
    std::vector<Value> items;
    Value tail;
    for (;;)
    {
      skipBlanks();
      if (m_pos >= m_text.size())
        m_lisp.Fail(L"malformed list on input");
      if (m_text[m_pos] == L')')
      {
        ++m_pos;
        break;
      }
      // A dot marks a dotted pair only after at least one item and before a delimiter: in "(1 .5)"
      // the dot belongs to the number, while "(1 . 5)" ends in the tail 5.
      if (m_text[m_pos] == L'.' && !items.empty() && m_pos + 1 < m_text.size() && isDelimiter(m_text[m_pos + 1]))
      {
        ++m_pos;
        tail = read();
        // Just one expression may follow the dot, so "(a . b c)" is refused.
        skipBlanks();
        if (m_pos >= m_text.size() || m_text[m_pos] != L')')
          m_lisp.Fail(L"malformed dotted pair on input");
        ++m_pos;
        break;
      }
      items.push_back(read());
    }
    Value list = tail;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      list = MakeCons(std::move(*it), std::move(list));
    return list;
  }

  Value readString()
  {
    std::wstring text;
    while (m_pos < m_text.size())
    {
      wchar_t c = m_text[m_pos++];
      if (c == L'"')
        return MakeString(std::move(text));
      // A backslash as the very last character fails this test and is added as text; the loop then
      // ends in the error below, as the string was never closed.
      if (c == L'\\' && m_pos < m_text.size())
      {
        c = m_text[m_pos++];
        switch (c)
        {
        case L'n': text += L'\n'; break;
        case L't': text += L'\t'; break;
        case L'r': text += L'\r'; break;
        case L'e': text += L'\x1b'; break;
        default:
          if (c >= L'0' && c <= L'7')
          {
            int code = c - L'0';
            // Takes at most two more octal digits, three in all: "\101" gives 1, then 8, then 65,
            // the letter A. A fourth digit is ordinary text.
            for (int i = 0; i < 2 && m_pos < m_text.size() && m_text[m_pos] >= L'0' && m_text[m_pos] <= L'7'; ++i)
              code = code * 8 + (m_text[m_pos++] - L'0');
            text += static_cast<wchar_t>(code);
          }
          else
            text += c; // \" and \\ and any other character stand for themselves
        }
      }
      else
        text += c;
    }
    m_lisp.Fail(L"malformed string on input");
  }

  static bool isDelimiter(wchar_t c)
  {
    return std::iswspace(c) || c == L'(' || c == L')' || c == L'"' || c == L';' || c == L'\'';
  }

  Value readAtom()
  {
    // The token can't be empty: read() has skipped blanks and comments and handled each other
    // delimiter before it comes here.
    const size_t start = m_pos;
    while (m_pos < m_text.size() && !isDelimiter(m_text[m_pos]))
      ++m_pos;
    const std::wstring token = m_text.substr(start, m_pos - start);
    Value number;
    if (parseNumber(token, number))
      return number;
    // Symbols are folded to upper case, so foo and FOO are one symbol, and nil in any case is the
    // empty value and not a symbol.
    const std::wstring name = ToUpper(token);
    if (name == L"NIL")
      return Value();
    return m_lisp.Sym(name);
  }

  // The token is checked by hand before it is converted, as the whole of it must be a number.
  // "1+", "-" and "1e" return false and become symbols; "5.", ".5" and "1e3" are reals.
  static bool parseNumber(const std::wstring& token, Value& out)
  {
    size_t i = 0;
    if (i < token.size() && (token[i] == L'+' || token[i] == L'-'))
      ++i;
    size_t digits = 0, fraction = 0;
    while (i < token.size() && std::iswdigit(token[i]))
      ++i, ++digits;
    bool real = false;
    if (i < token.size() && token[i] == L'.')
    {
      real = true;
      ++i;
      while (i < token.size() && std::iswdigit(token[i]))
        ++i, ++fraction;
    }
    if (digits + fraction == 0)
      return false;
    if (i < token.size() && (token[i] == L'e' || token[i] == L'E'))
    {
      real = true;
      ++i;
      if (i < token.size() && (token[i] == L'+' || token[i] == L'-'))
        ++i;
      size_t exponent = 0;
      while (i < token.size() && std::iswdigit(token[i]))
        ++i, ++exponent;
      if (exponent == 0)
        return false;
    }
    if (i != token.size())
      return false;
    // wcstoll sets errno on overflow but doesn't clear it on success, so an old value would make a
    // good integer look out of range.
    errno = 0;
    if (!real)
    {
      const long long value = std::wcstoll(token.c_str(), nullptr, 10);
      // 2147483647 stays an integer; 2147483648 falls through to the real below.
      if (errno == 0 && value >= std::numeric_limits<std::int32_t>::min() &&
          value <= std::numeric_limits<std::int32_t>::max())
      {
        out = Value::Int(static_cast<std::int32_t>(value));
        return true;
      }
    }
    // Integers beyond 32 bits read as reals.
    out = Value::Real(std::wcstod(token.c_str(), nullptr));
    return true;
  }

  Interpreter& m_lisp;
  const std::wstring& m_text;
  size_t m_pos = 0;
  int m_depth = 0;
};

std::wstring printReal(double d)
{
  if (std::isnan(d))
    return L"NaN";
  if (std::isinf(d))
    return d > 0 ? L"1.#INF" : L"-1.#INF";
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.6g", d);
  std::wstring text(buffer);
  // A real must keep a point in its mantissa, or it would read back as an integer: 3 is printed
  // "3.0" and 1e+20 becomes "1.0e+20", with the insertion before the exponent.
  const size_t e = text.find(L'e');
  const std::wstring mantissa = text.substr(0, e);
  if (mantissa.find(L'.') == std::wstring::npos)
    text.insert(e == std::wstring::npos ? text.size() : e, L".0");
  return text;
}

void printTo(std::wstring& out, const Value& value, bool readable, int depth = 0)
{
  switch (value.tag())
  {
  case Tag::Nil: out += L"nil"; return;
  case Tag::Int: out += std::to_wstring(value.i()); return;
  case Tag::Real: out += printReal(value.d()); return;
  case Tag::Str:
  {
    const std::wstring& text = value.as<String>()->text();
    if (!readable)
    {
      out += text;
      return;
    }
    out += L'"';
    for (wchar_t c : text)
    {
      // These escapes mirror those readString() understands, so the quoted text reads back as the
      // same characters.
      switch (c)
      {
      case L'"': out += L"\\\""; break;
      case L'\\': out += L"\\\\"; break;
      case L'\n': out += L"\\n"; break;
      case L'\t': out += L"\\t"; break;
      case L'\r': out += L"\\r"; break;
      case L'\x1b': out += L"\\e"; break;
      default: out += c;
      }
    }
    out += L'"';
    return;
  }
  case Tag::Sym: out += value.as<Symbol>()->name; return;
  case Tag::Subr: out += L"#<SUBR @" + value.as<Subr>()->name + L">"; return;
  case Tag::File: out += L"#<FILE \"" + value.as<FileStream>()->name + L"\">"; return;
  case Tag::Caught: out += L"#<%catch-all-apply-error%>"; return;
  case Tag::Ename:
  {
    wchar_t text[40];
    std::swprintf(text, 40, L"<Entity name: %llx>", static_cast<unsigned long long>(value.as<EntityName>()->words[1]));
    out += text;
    return;
  }
  case Tag::Pickset:
  {
    wchar_t text[40];
    std::swprintf(text, 40, L"<Selection set: %llu>",
                  static_cast<unsigned long long>(value.as<SelectionSet>()->words[1]));
    out += text;
    return;
  }
  case Tag::Usubr:
  {
    const std::wstring& name = value.as<Usubr>()->name;
    out += L"#<USUBR @" + (name.empty() ? std::wstring(L"LAMBDA") : name) + L">";
    return;
  }
  case Tag::Cons:
  {
    // Only nesting through the first part of a cell adds depth; a long flat list is walked by the
    // loop below and uses no extra stack.
    if (depth >= kMaxNesting)
    {
      out += L"(...)";
      return;
    }
    out += L'(';
    Value rest = value;
    bool first = true;
    while (rest.isCons())
    {
      if (!first)
        out += L' ';
      first = false;
      printTo(out, Car(rest), readable, depth + 1);
      rest = Cdr(rest);
    }
    // What is left after the last cell is nil for a proper list; anything else is the tail of a
    // dotted one, as in (1 . 2).
    if (!rest.isNil())
    {
      out += L" . ";
      printTo(out, rest, readable, depth + 1);
    }
    out += L')';
    return;
  }
  }
}
} // namespace

std::vector<Value> Interpreter::ReadAll(const std::wstring& text)
{
  std::vector<Value> forms;
  Reader reader(*this, text);
  Value form;
  // An error in any form leaves through the reader, so the caller gets all the forms or none.
  while (reader.next(form))
    forms.push_back(form);
  return forms;
}

std::wstring Interpreter::Print(const Value& value, bool readable)
{
  std::wstring out;
  printTo(out, value, readable);
  return out;
}

// The first expression of a text, for READ; nil for an empty text.
Value ReadFirst(Interpreter& lisp, const std::wstring& text)
{
  // Text after the first expression isn't looked at, so "1 )" gives 1 without an error.
  Reader reader(lisp, text);
  Value form;
  return reader.next(form) ? form : Value();
}
} // namespace KrLisp
