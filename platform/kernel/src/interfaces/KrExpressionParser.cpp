// The token parser: the buffer of copied values, the cutting of raw text and
// the chain of parsers behind a parser.
#include <kernel/KrExpressionParser.h>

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
  bool inQuotes = false;
  int depth = 0; // parentheses of an expression that starts the token
  const bool expression = !s.empty() && (s[0] == L'(' || s[0] == L'!');
  size_t end = 0;
  bool terminated = false;
  for (; end < s.size(); ++end)
  {
    const wchar_t ch = s[end];
    // A quote opens a quoted token only where the token starts (a quote
    // inside a word, as in 1'6", is a character of it); outside an
    // expression's parentheses a line feed ends the token even inside
    // quotes, so an open quote never swallows the rest.
    if (ch == L'"' && !ignoreDoubleQuotes && (inQuotes || end == 0 || expression))
      inQuotes = !inQuotes;
    if (ch == L'\n' && depth == 0)
    {
      terminated = true;
      break;
    }
    const bool protectedChar = inQuotes && !ignoreDoubleQuotes;
    if (expression && !protectedChar)
    {
      if (ch == L'(')
        ++depth;
      else if (ch == L')' && depth > 0)
        --depth;
    }
    if (protectedChar)
      continue;
    if (ch == L' ' && !ignoreWhiteSpace && depth == 0)
    {
      terminated = true;
      break;
    }
  }
  const size_t cut = terminated ? end + 1 : end;
  CKrString token(s.substr(0, keepTerminator ? cut : end));
  text = CKrString(s.substr(cut));
  return token;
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
      // The token is cut from its own line (an expression may run on over
      // further lines): a long script is never copied whole for each token.
      const wchar_t first = m_rawText[m_rawPos];
      const size_t lineEnd = m_rawText.find(L'\n', m_rawPos);
      const size_t windowEnd = (first == L'(' || first == L'!' || lineEnd == std::wstring::npos)
                                   ? m_rawText.size()
                                   : lineEnd + 1;
      const std::wstring before = m_rawText.substr(m_rawPos, windowEnd - m_rawPos);
      CKrString window(before);
      const CKrString token = ParseString(window, value);
      // ParseString returns what it used of the window, terminator and all:
      // a blank after a token that ended by itself is the next token.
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
