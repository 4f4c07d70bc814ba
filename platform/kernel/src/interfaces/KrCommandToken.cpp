// A token of a command line and the command it names.
#include <kernel/KrCommandContext.h>

#include <kit/EdCommandStack.h>

CKrString CKrCommandToken::Trimmed(const CKrString& text)
{
  std::wstring s = text.str();
  while (!s.empty() && s.back() == L' ')
    s.pop_back();
  while (!s.empty() && s.back() == L'\n')
    s.pop_back();
  return CKrString(std::move(s));
}

CKrCommandToken::CKrCommandToken(const CKrString& text, CKrExpressionParser* parser)
    : m_text(Trimmed(text)), m_pParser(parser)
{
  std::wstring s = m_text.str();
  size_t start = 0;
  while (start < s.size() && s[start] == L'\'')
    ++start;
  m_quoted = start > 0;
  s = s.substr(start);
  if (!s.empty() && (s[0] == L'(' || s[0] == L'!'))
  {
    m_lisp = true;
    m_name = CKrString(s);
    return;
  }
  bool globalOnly = false;
  size_t nameStart = 0;
  while (nameStart < s.size() && (s[nameStart] == L'_' || s[nameStart] == L'.'))
  {
    globalOnly = globalOnly || s[nameStart] == L'_';
    ++nameStart;
  }
  m_name = CKrString(s.substr(nameStart));
  if (m_name.isEmpty() || m_name.find(L' ') >= 0)
    return;
  OdEdCommandStackPtr stack = odedRegCmds();
  m_command = stack->lookupCmd(m_name.toOdString(), OdEdCommandStack::kGlobalNames);
  if (m_command.isNull() && !globalOnly)
    m_command = stack->lookupCmd(m_name.toOdString(), OdEdCommandStack::kLocalNames);
  if (!m_command.isNull() && m_command->groupName().find(L"LISP") >= 0)
    m_lispRegistered = true;
}

CKrString CKrCommandToken::GetCommandName() const
{
  if (!m_command.isNull())
    return CKrString(m_command->localName());
  return m_name;
}

bool CKrCommandToken::IsSetVarCommand() const
{
  return !m_command.isNull() && m_command->globalName().iCompare(L"SETVAR") == 0;
}
