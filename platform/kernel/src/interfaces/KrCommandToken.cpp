// A token of a command line and the command it names.
#include <kernel/KrCommandContext.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemServices.h>

#include <kit/EdCommandStack.h>

#include <algorithm>

namespace
{
// The command that the current profile's aliases give the name; empty when
// the name is no alias.
std::wstring aliasedCommand(const CKrString& name)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  if (!profile)
    return std::wstring();
  const CKrString command = profile->ResolveAlias(name);
  if (command == name)
    return std::wstring();
  std::wstring bare = command.str();
  bare.erase(0, std::min(bare.size(), bare.find_first_not_of(L"_.")));
  return bare;
}

// A name after "." reaches a built-in command that UNDEFINE hid as well.
OdEdCommandPtr lookUp(const OdEdCommandStackPtr& stack, const OdString& name, bool globalOnly, bool builtIn = false)
{
  const int undefined = builtIn ? OdEdCommandStack::kUndefinedToo : 0;
  OdEdCommandPtr command = stack->lookupCmd(name, OdEdCommandStack::kGlobalNames | undefined);
  if (command.isNull() && !globalOnly)
    command = stack->lookupCmd(name, OdEdCommandStack::kLocalNames | undefined);
  return command;
}
} // namespace

std::wstring_view CKrCommandToken::TrimmedView(std::wstring_view text)
{
  while (!text.empty() && text.back() == L' ')
    text.remove_suffix(1);
  while (!text.empty() && text.back() == L'\n')
    text.remove_suffix(1);
  return text;
}

CKrString CKrCommandToken::Trimmed(const CKrString& text)
{
  const std::wstring_view trimmed = TrimmedView(text.str());
  return trimmed.size() == text.str().size() ? text : CKrString(std::wstring(trimmed));
}

bool CKrCommandToken::IsQuotedOrLISP(const CKrString& text)
{
  const std::wstring& s = text.str();
  return !s.empty() && (s[0] == L'\'' || s[0] == L'(' || s[0] == L'!');
}

CKrCommandToken::CKrCommandToken(const CKrString& text, CKrExpressionParser* parser)
    : m_text(Trimmed(text)), m_pParser(parser)
{
  const std::wstring& s = m_text.str();
  size_t start = 0;
  while (start < s.size() && s[start] == L'\'')
    ++start;
  m_quoted = start > 0;
  if (start < s.size() && (s[start] == L'(' || s[start] == L'!'))
  {
    m_lisp = true;
    m_name = CKrString(s.substr(start));
    return;
  }
  bool globalOnly = false, builtIn = false;
  size_t nameStart = start;
  while (nameStart < s.size() && (s[nameStart] == L'_' || s[nameStart] == L'.'))
  {
    globalOnly = globalOnly || s[nameStart] == L'_';
    builtIn = builtIn || s[nameStart] == L'.';
    ++nameStart;
  }
  m_name = CKrString(s.substr(nameStart));
  if (m_name.isEmpty() || m_name.find(L' ') >= 0)
    return;
  OdEdCommandStackPtr stack = odedRegCmds();
  m_command = lookUp(stack, m_name.toOdString(), globalOnly, builtIn);
  // A name that no command has may be an alias (an alias of a command that
  // is not there stays an unknown name).
  if (m_command.isNull() && !globalOnly)
  {
    const std::wstring aliased = aliasedCommand(m_name);
    if (!aliased.empty() && aliased.find(L' ') == std::wstring::npos)
      m_command = lookUp(stack, OdString(aliased), false);
  }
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

CKrString CKrCommandContext::get_CMDNAMES() const
{
  CKrString names;
  const int depth = GetCommandStackDepth();
  for (int i = 0; i < depth; ++i)
  {
    const CKrCommandToken* token = GetCommandToken(i);
    if (!token)
      continue;
    if (token->IsQuoted())
      names += L'\'';
    const OdEdCommandPtr command = token->GetCommand();
    if (!command.isNull() && !token->IsLISPRegisteredCommand())
      names += CKrString(command->localName());
  }
  return names;
}
