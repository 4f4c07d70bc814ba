// The token parser: the buffer of copied values, the cutting of raw text and
// the chain of parsers behind a parser.
#include <kernel/KrExpressionParser.h>

#include <algorithm>
#include <vector>

namespace
{
CKrExpressionParser* s_staticParser = nullptr;

OdResBufPtr copyValue(const OdResBuf* value)
{
  OdResBufPtr copy = OdResBuf::newRb(value->restype());
  copy->copyFrom(value);
  return copy;
}

// Copies of every value of the chain, linked in the same order.
OdResBufPtr copyChain(const OdResBufPtr& chain)
{
  OdResBufPtr first, last;
  for (OdResBufPtr value = chain; !value.isNull(); value = value->next())
  {
    OdResBufPtr copy = copyValue(value.get());
    if (last.isNull())
      first = copy;
    else
      last->setNext(copy.get());
    last = copy;
  }
  return first;
}

// Finds where the token that starts at a position ends, and can go on when
// more text is appended (an expression that runs over several lines).
// A token ends at a blank (unless white space is ignored) or a line feed
// outside double quotes. A quote opens a quoted token only where the token
// starts (a quote inside a word, as in 1'6", is a character of it). An
// expression, starting with "(" or "!", ends only where its parentheses are
// closed; inside it a string may hold escaped quotes and ";" starts a
// comment to the line end (";|" one to "|;"), as the LISP reader reads them.
// Outside an expression's parentheses a line feed ends the token even inside
// quotes, so an open quote never swallows the rest.
class CKrTokenScan
{
public:
  CKrTokenScan(bool ignoreWhiteSpace, bool ignoreDoubleQuotes)
      : m_ignoreWhiteSpace(ignoreWhiteSpace), m_ignoreDoubleQuotes(ignoreDoubleQuotes)
  {
  }

  void Start(const std::wstring& s, size_t pos)
  {
    m_start = m_pos = pos;
    m_expression = pos < s.size() && (s[pos] == L'(' || s[pos] == L'!');
  }
  // Scans on from where the last call stopped, to the token's end or the text's.
  void Resume(const std::wstring& s)
  {
    while (!m_terminated && m_pos < s.size())
      step(s);
  }
  // The text before the scanned position was cut off.
  void Shift(size_t removed)
  {
    m_start -= removed;
    m_pos -= removed;
  }
  // The position of the terminator, or of the text's end when there is none.
  size_t End() const { return m_pos; }
  bool IsTerminated() const { return m_terminated; }
  // An expression still waits for closing parentheses at the text's end.
  bool IsOpen() const { return m_expression && !m_terminated && (m_depth > 0 || m_comment != kNoComment); }

private:
  enum Comment
  {
    kNoComment,
    kLineComment,
    kBlockComment
  };

  void step(const std::wstring& s)
  {
    const wchar_t ch = s[m_pos];
    if (m_comment != kNoComment)
    {
      stepInComment(s, ch);
      return;
    }
    const bool quoting = m_inQuotes && !m_ignoreDoubleQuotes;
    if (quoting && m_expression && ch == L'\\')
    {
      m_pos = std::min(s.size(), m_pos + 2);
      return;
    }
    if (ch == L'"' && !m_ignoreDoubleQuotes && (m_inQuotes || m_pos == m_start || m_expression))
      m_inQuotes = !m_inQuotes;
    const bool protectedChar = m_inQuotes && !m_ignoreDoubleQuotes;
    if ((ch == L'\n' && m_depth == 0) || (ch == L' ' && !m_ignoreWhiteSpace && m_depth == 0 && !protectedChar))
    {
      m_terminated = true;
      return;
    }
    if (m_expression && !protectedChar)
      stepInExpression(s, ch);
    ++m_pos;
  }

  void stepInExpression(const std::wstring& s, wchar_t ch)
  {
    if (ch == L'(')
      ++m_depth;
    else if (ch == L')' && m_depth > 0)
      --m_depth;
    else if (ch == L';' && m_depth > 0)
    {
      const bool block = m_pos + 1 < s.size() && s[m_pos + 1] == L'|';
      m_comment = block ? kBlockComment : kLineComment;
      if (block)
        ++m_pos;
    }
  }

  void stepInComment(const std::wstring& s, wchar_t ch)
  {
    if (m_comment == kLineComment && ch == L'\n')
      m_comment = kNoComment;
    else if (m_comment == kBlockComment && ch == L'|' && m_pos + 1 < s.size() && s[m_pos + 1] == L';')
    {
      m_comment = kNoComment;
      ++m_pos;
    }
    ++m_pos;
  }

  bool m_ignoreWhiteSpace;
  bool m_ignoreDoubleQuotes;
  size_t m_start = 0;
  size_t m_pos = 0;
  bool m_expression = false;
  bool m_inQuotes = false;
  bool m_terminated = false;
  int m_depth = 0;
  Comment m_comment = kNoComment;
};
} // namespace

CKrExpressionParser::CKrExpressionParser(CKrDocument* document, const OdResBufPtr& chain)
    : m_pDocument(document), m_pBuffer(copyChain(chain))
{
}

CKrExpressionParser::~CKrExpressionParser()
{
  if (s_staticParser == this)
    s_staticParser = nullptr;
  delete m_pNext;
}

CKrString CKrExpressionParser::ParseString(const CKrString& text, OdResBufPtr& value)
{
  CKrString rest = text;
  const CKrString token = ExtractToken(rest, m_ignoreWhiteSpace, false, m_ignoreDoubleQuotes, true, false);
  value = OdResBuf::newRb(OdResBuf::kRtString, token.toOdString());
  // What was used of the text: the token and the terminator it left out.
  return text.left(text.getLength() - rest.getLength());
}

bool CKrExpressionParser::IsEmpty() const
{
  if (m_inRawText && m_rawPos < m_rawText.size())
    return false;
  for (OdResBufPtr value = m_pBuffer; !value.isNull(); value = value->next())
    if (value->restype() != OdResBuf::kRtNone)
      return false;
  return true;
}

CKrString CKrExpressionParser::ExtractToken(CKrString& text, bool ignoreWhiteSpace, bool keepTerminator,
                                            bool ignoreDoubleQuotes, bool, bool)
{
  const std::wstring& s = text.str();
  CKrTokenScan scan(ignoreWhiteSpace, ignoreDoubleQuotes);
  scan.Start(s, 0);
  scan.Resume(s);
  const size_t end = scan.End();
  const size_t cut = scan.IsTerminated() ? end + 1 : end;
  CKrString token(s.substr(0, keepTerminator ? cut : end));
  text = CKrString(s.substr(cut));
  return token;
}

size_t CKrExpressionParser::TokenLength(const std::wstring& text, bool ignoreWhiteSpace, bool ignoreDoubleQuotes)
{
  CKrTokenScan scan(ignoreWhiteSpace, ignoreDoubleQuotes);
  scan.Start(text, 0);
  scan.Resume(text);
  return scan.IsTerminated() ? scan.End() + 1 : scan.End();
}

size_t CKrExpressionParser::TokenWindowEnd(const std::wstring& text, size_t pos, size_t tokenEnd) const
{
  if (text[pos] == L'(' || text[pos] == L'!')
    return text.size();
  const size_t lineEnd = text.find(L'\n', pos);
  return std::max(tokenEnd, lineEnd == std::wstring::npos ? text.size() : lineEnd + 1);
}

size_t CKrExpressionParser::scanRawToken()
{
  CKrTokenScan scan(m_ignoreWhiteSpace, m_ignoreDoubleQuotes);
  scan.Start(m_rawText, m_rawPos);
  scan.Resume(m_rawText);
  // An expression whose parentheses are still open at the end of its text
  // takes the raw text that follows (the next lines of a script).
  while (scan.IsOpen() && !m_pBuffer.isNull() && m_pBuffer->restype() == OdResBuf::kRtRawText)
  {
    if (m_rawPos > 0)
    {
      m_rawText.erase(0, m_rawPos);
      scan.Shift(m_rawPos);
      m_rawPos = 0;
    }
    CKrString more(m_pBuffer->getString());
    PrepareStringToParse(more);
    m_rawText += more.str();
    m_pBuffer = m_pBuffer->next();
    scan.Resume(m_rawText);
  }
  return scan.IsTerminated() ? scan.End() + 1 : scan.End();
}

bool CKrExpressionParser::takeOwnToken(OdResBufPtr& value)
{
  for (;;)
  {
    if (m_inRawText)
    {
      if (m_rawPos >= m_rawText.size())
      {
        m_inRawText = false;
        continue;
      }
      // Only the token's own text (or its line, for parsers that look
      // further) is copied: a long line is never copied for each token.
      const size_t tokenEnd = scanRawToken();
      const size_t windowEnd = TokenWindowEnd(m_rawText, m_rawPos, tokenEnd);
      const CKrString window(m_rawText.substr(m_rawPos, windowEnd - m_rawPos));
      const CKrString token = ParseString(window, value);
      // ParseString returns what it used of the window, terminator and all:
      // a blank after a token that ended by itself is the next token.
      const std::wstring& before = window.str();
      size_t used = 0;
      if (before.compare(0, size_t(token.getLength()), token.str()) == 0)
        used = size_t(token.getLength());
      if (used == 0)
        used = 1;
      m_rawPos += std::min(used, before.size());
      if (value.isNull())
        value = OdResBuf::newRb(OdResBuf::kRtString, token.toOdString());
      return true;
    }
    if (m_pBuffer.isNull())
      return false;
    // The buffer's values are never changed: GetBuffer hands them out.
    OdResBufPtr head = m_pBuffer;
    m_pBuffer = head->next();
    switch (head->restype())
    {
    case OdResBuf::kRtNone:
      continue;
    case OdResBuf::kRtRawText:
    {
      CKrString text(head->getString());
      PrepareStringToParse(text);
      m_rawText = text.str();
      m_rawPos = 0;
      m_inRawText = true;
      continue;
    }
    default:
      value = copyValue(head.get());
      return true;
    }
  }
}

bool CKrExpressionParser::GetToken(OdResBufPtr& value)
{
  // The newest input first: the parsers chained behind this one, last to first.
  std::vector<CKrExpressionParser*> chain;
  for (CKrExpressionParser* parser = m_pNext; parser; parser = parser->m_pNext)
    chain.push_back(parser);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if ((*it)->takeOwnToken(value))
      return true;
  return takeOwnToken(value);
}

OdResBufPtr CKrExpressionParser::GetBuffer() const
{
  // Shared, not copied: a long script's rest is not copied for every command.
  OdResBufPtr rest = m_pBuffer;
  if (m_inRawText && m_rawPos < m_rawText.size())
  {
    OdResBufPtr raw = OdResBuf::newRb(OdResBuf::kRtRawText, OdString(m_rawText.substr(m_rawPos).c_str()));
    raw->setNext(rest.get());
    rest = raw;
  }
  return rest;
}

bool CKrExpressionParser::IsRawTextAhead() const
{
  if (m_inRawText && m_rawPos < m_rawText.size())
    return true;
  return !m_pBuffer.isNull() && m_pBuffer->restype() == OdResBuf::kRtRawText;
}

void CKrExpressionParser::ClearBuffer()
{
  m_pBuffer.release();
  m_rawText.clear();
  m_rawPos = 0;
  m_inRawText = false;
}

void CKrExpressionParser::PushFront(const OdResBufPtr& chain)
{
  OdResBufPtr front = copyChain(chain);
  if (front.isNull())
    return;
  OdResBufPtr rest = GetBuffer();
  m_rawText.clear();
  m_rawPos = 0;
  m_inRawText = false;
  front->last()->setNext(rest.get());
  m_pBuffer = front;
}

void CKrExpressionParser::SetNextParser(CKrExpressionParser* parser)
{
  if (!parser || parser == this)
    return;
  CKrExpressionParser* last = this;
  while (last->m_pNext)
    last = last->m_pNext;
  last->m_pNext = parser;
}

CKrExpressionParser* CKrExpressionParser::GetLastParser() const
{
  CKrExpressionParser* last = m_pNext;
  while (last && last->m_pNext)
    last = last->m_pNext;
  return last;
}

void CKrExpressionParser::PopLastParser()
{
  if (!m_pNext)
    return;
  CKrExpressionParser* before = this;
  while (before->m_pNext->m_pNext)
    before = before->m_pNext;
  delete before->m_pNext;
  before->m_pNext = nullptr;
}

CKrExpressionParser* CKrExpressionParser::GetStaticExpressionParser() { return s_staticParser; }

void CKrExpressionParser::SetStaticExpressionParser(CKrExpressionParser* parser) { s_staticParser = parser; }
