// The dialog-definition language's reader: tokens with their places,
// comments, strings with escapes, and the definitions they make.
#include "krdcl/DclReader.h"

namespace KrDcl
{
namespace
{
// A default token is the end of the text, which next() relies on. For a string, text holds the
// content without its quotes and with the escapes already replaced; pos is where the token starts.
struct Token
{
  enum Kind
  {
    kEnd,
    kWord,
    kString,
    kNumber,
    kInclude,
    kPunct
  };
  Kind kind = kEnd;
  QString text;
  SourcePos pos;
};

class Lexer
{
public:
  Lexer(const QString& text, const QString& file) : m_text(text), m_file(file) {}

  // The next token; false with an error for a malformed one.
  bool next(Token* token, Error* error);

private:
  // Past the end this gives a null QChar, which equals none of the characters tested for, so
  // lookahead needs no bounds check of its own.
  QChar peek(int ahead = 0) const
  {
    return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : QChar();
  }
  void advance()
  {
    if (m_text[m_at] == QLatin1Char('\n'))
    {
      ++m_line;
      m_column = 1;
    }
    else
      ++m_column;
    ++m_at;
  }
  SourcePos here() const { return SourcePos{m_file, m_line, m_column}; }
  bool skipBlank(Error* error);
  bool readString(Token* token, Error* error);
  void readWhile(Token* token, bool (*accept)(QChar));

  // Only a reference, so the text given to the constructor has to outlive the lexer. ParseText
  // keeps to this because its Parser is a local.
  const QString& m_text;
  QString m_file;
  int m_at = 0;
  int m_line = 1;
  int m_column = 1;
};

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.'); }
bool isNumberChar(QChar c)
{
  return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('e') || c == QLatin1Char('E') ||
         c == QLatin1Char('-') || c == QLatin1Char('+');
}

bool Lexer::skipBlank(Error* error)
{
  while (m_at < m_text.size())
  {
    const QChar c = peek();
    if (c.isSpace())
      advance();
    else if (c == QLatin1Char('/') && peek(1) == QLatin1Char('/'))
      while (m_at < m_text.size() && peek() != QLatin1Char('\n'))
        advance();
    else if (c == QLatin1Char('/') && peek(1) == QLatin1Char('*'))
    {
      const SourcePos start = here();
      advance();
      advance();
      while (m_at < m_text.size() && !(peek() == QLatin1Char('*') && peek(1) == QLatin1Char('/')))
        advance();
      if (m_at >= m_text.size())
        return Fail(error, start, QStringLiteral("comment not closed with */"));
      advance();
      advance();
    }
    else
      break;
  }
  // Reaching the end of the text is no error here; next() turns it into an end token.
  return true;
}

bool Lexer::readString(Token* token, Error* error)
{
  token->kind = Token::kString;
  advance(); // the opening quote
  while (true)
  {
    // A raw line break ends the string with an error placed at the opening quote, so a forgotten
    // quote does not swallow the lines after it.
    if (m_at >= m_text.size() || peek() == QLatin1Char('\n'))
      return Fail(error, token->pos, QStringLiteral("string not closed with \""));
    QChar c = peek();
    advance();
    if (c == QLatin1Char('"'))
      return true;
    if (c == QLatin1Char('\\') && m_at < m_text.size())
    {
      const QChar e = peek();
      advance();
      c = e == QLatin1Char('n') ? QChar('\n') : e == QLatin1Char('t') ? QChar('\t') : e;
    }
    // Tested before the character is added, so a string of exactly kMaxStringLength characters
    // still passes. An escape counts as one character.
    if (token->text.size() >= kMaxStringLength)
      return Fail(error, token->pos,
                  QStringLiteral("string longer than %1 characters").arg(kMaxStringLength));
    token->text += c;
  }
}

void Lexer::readWhile(Token* token, bool (*accept)(QChar))
{
  while (m_at < m_text.size() && accept(peek()))
  {
    token->text += peek();
    advance();
  }
}

bool Lexer::next(Token* token, Error* error)
{
  *token = Token();
  if (!skipBlank(error))
    return false;
  token->pos = here();
  // The kind is still kEnd from the reset above, and further calls at the end give the same token
  // again.
  if (m_at >= m_text.size())
    return true;
  const QChar c = peek();
  if (c == QLatin1Char('"'))
    return readString(token, error);
  // A minus or a point starts a number only when a digit or a point follows. The first character
  // is taken as it is and readWhile gathers the rest, so "-1.5e+3" is one token. It stays text
  // here; Tile::number converts it.
  if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && (peek(1).isDigit() || peek(1) == '.')))
  {
    token->kind = Token::kNumber;
    token->text += c;
    advance();
    readWhile(token, isNumberChar);
    return true;
  }
  if (c.isLetter() || c == QLatin1Char('_'))
  {
    token->kind = Token::kWord;
    readWhile(token, isWordChar);
    return true;
  }
  if (c == QLatin1Char('@'))
  {
    advance();
    readWhile(token, isWordChar);
    // The comparison is case-sensitive. "@ include" fails here too, because the space leaves the
    // text empty.
    if (token->text != QLatin1String("include"))
      return Fail(error, token->pos, QStringLiteral("unknown directive @%1").arg(token->text));
    token->kind = Token::kInclude;
    return true;
  }
  if (QStringLiteral(":{};=").contains(c))
  {
    token->kind = Token::kPunct;
    token->text = c;
    advance();
    return true;
  }
  return Fail(error, token->pos, QStringLiteral("unexpected character '%1'").arg(c));
}

// Recursive descent with one token of lookahead. parse() loads the first token, and the methods it
// calls leave the token after their construct in m_token. When one returns false, error is already
// set and the callers only pass the failure up.
class Parser
{
public:
  Parser(const QString& text, const QString& file) : m_lexer(text, file) {}
  bool parse(ParsedText* out);
  Error error;

private:
  bool shift() { return m_lexer.next(&m_token, &error); }
  bool expect(const char* punct);
  bool isPunct(const char* punct) const
  {
    return m_token.kind == Token::kPunct && m_token.text == QLatin1String(punct);
  }
  bool wrong(const QString& what) { return Fail(&error, m_token.pos, what); }
  QString found() const;
  bool parseBody(TileDef* tile, int depth);
  bool parseItem(TileDef* tile, int depth);
  bool parseTileAfterColon(TileDef* tile, int depth);

  Lexer m_lexer;
  Token m_token;
};

// Attributes whose value is a number and nothing else.
bool takesNumber(const QString& name)
{
  static const char* const numeric[] = {"width",     "height",    "aspect_ratio",    "edit_width",   "edit_limit",
                                        "min_value", "max_value", "small_increment", "big_increment"};
  for (const char* attribute : numeric)
    if (name.compare(QLatin1String(attribute), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

QString Parser::found() const
{
  switch (m_token.kind)
  {
  case Token::kEnd: return QStringLiteral("the end of the file");
  case Token::kString: return QStringLiteral("a string");
  case Token::kInclude: return QStringLiteral("@include");
  default: return QLatin1Char('\'') + m_token.text + QLatin1Char('\'');
  }
}

bool Parser::expect(const char* punct)
{
  if (!isPunct(punct))
    return wrong(QStringLiteral("expected '%1', found %2").arg(QLatin1String(punct), found()));
  return shift();
}

// After the colon: the type and its body.
bool Parser::parseTileAfterColon(TileDef* tile, int depth)
{
  // A top definition has depth 1 and each tile inside adds one. Testing before the body is read
  // bounds the recursion through parseBody and parseItem, so deeply nested input ends in an error
  // and not in an exhausted stack.
  if (depth > kMaxNesting)
    return wrong(QStringLiteral("tiles nested deeper than %1 levels").arg(kMaxNesting));
  if (m_token.kind != Token::kWord)
    return wrong(QStringLiteral("expected a tile type, found %1").arg(found()));
  tile->type = m_token.text;
  return shift() && parseBody(tile, depth);
}

bool Parser::parseBody(TileDef* tile, int depth)
{
  if (!expect("{"))
    return false;
  while (!isPunct("}"))
  {
    // Without this test the end token would reach parseItem and be reported as a missing
    // attribute. The line named is that of the innermost tile still open.
    if (m_token.kind == Token::kEnd)
      return wrong(QStringLiteral("'}' missing for the tile begun at line %1").arg(tile->pos.line));
    if (!parseItem(tile, depth))
      return false;
  }
  if (!shift())
    return false;
  // A semicolon after a tile's closing brace is allowed.
  return !isPunct(";") || shift();
}

// An attribute, a tile inside, or the use of a prototype by name.
bool Parser::parseItem(TileDef* tile, int depth)
{
  TileDef child;
  // Taken before any shift, so the place is that of the name, or of the colon for a tile without
  // one.
  child.pos = m_token.pos;
  if (isPunct(":"))
  {
    if (!shift() || !parseTileAfterColon(&child, depth + 1))
      return false;
    tile->children.push_back(std::move(child));
    return true;
  }
  if (m_token.kind != Token::kWord)
    return wrong(QStringLiteral("expected an attribute or a tile, found %1").arg(found()));
  const QString name = m_token.text;
  if (!shift())
    return false;
  // The token after the name decides: "=" makes an attribute, ";" the use of a prototype, and ":"
  // a named tile with its own body.
  if (isPunct("="))
  {
    if (!shift())
      return false;
    AttrValue value;
    // Punctuation and other unfit tokens also come out as kWord here; the next test refuses them
    // before the value is stored.
    value.kind = m_token.kind == Token::kString ? AttrValue::kString
                 : m_token.kind == Token::kNumber ? AttrValue::kNumber : AttrValue::kWord;
    if (m_token.kind != Token::kString && m_token.kind != Token::kNumber && m_token.kind != Token::kWord)
      return wrong(QStringLiteral("expected a value for %1, found %2").arg(name, found()));
    // Only a bare word is refused: "width = wide;" fails, while 10 and a quoted "10" both pass.
    if (value.kind == AttrValue::kWord && takesNumber(name))
      return wrong(QStringLiteral("%1 takes a number, found %2").arg(name, found()));
    value.text = m_token.text;
    // A repeated attribute is added again, not replaced. The resolver applies the list in order,
    // so the last one wins.
    tile->attributes.emplace_back(name, value);
    return shift() && expect(";");
  }
  child.name = name;
  if (isPunct(";"))
  {
    // The type stays empty, which tells the resolver to look up the name itself as the prototype.
    tile->children.push_back(std::move(child));
    return shift();
  }
  if (!expect(":") || !parseTileAfterColon(&child, depth + 1))
    return false;
  tile->children.push_back(std::move(child));
  return true;
}

bool Parser::parse(ParsedText* out)
{
  if (!shift())
    return false;
  while (m_token.kind != Token::kEnd)
  {
    if (m_token.kind == Token::kInclude)
    {
      // Kept because the next shift overwrites the token; an include that cannot be read is
      // reported at this place.
      const SourcePos pos = m_token.pos;
      if (!shift())
        return false;
      if (m_token.kind != Token::kString)
        return wrong(QStringLiteral("expected a file name after @include, found %1").arg(found()));
      out->includes.emplace_back(m_token.text, pos);
      if (!shift() || (isPunct(";") && !shift()))
        return false;
      continue;
    }
    TileDef definition;
    definition.pos = m_token.pos;
    if (m_token.kind != Token::kWord)
      return wrong(QStringLiteral("expected a definition (name : type { ... }), found %1").arg(found()));
    definition.name = m_token.text;
    if (!shift() || !expect(":") || !parseTileAfterColon(&definition, 1))
      return false;
    out->definitions.push_back(std::move(definition));
  }
  return true;
}
} // namespace

std::optional<ParsedText> ParseText(const QString& text, const QString& fileName, Error* error)
{
  Parser parser(text, fileName);
  ParsedText parsed;
  if (!parser.parse(&parsed))
  {
    // The caller may pass no error. Whatever was parsed before the failure is dropped.
    if (error)
      *error = parser.error;
    return std::nullopt;
  }
  return parsed;
}
} // namespace KrDcl
