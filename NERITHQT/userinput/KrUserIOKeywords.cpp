// Initget, the keyword search of string answers and the clarification of an
// answer that fits several keywords.
#include "userinput/KrUserIOImpl.h"

#include <maker/KrKeywordsResolver.h>
#include <maker/KrUserIOTracker.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrKeywordArray.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>

#include <QCoreApplication>

namespace
{
CKrString tr(const char* source) { return CKrString(QCoreApplication::translate("CKrUserIOImpl", source)); }

// Blanks are cut first and line feeds second, so "A\n  " comes out as "A"; in the other order the
// line feed would stay behind the blanks.
CKrString trimAnswer(CKrString text)
{
  text.trimRight(L' ');
  text.trimRight(L'\n');
  return text;
}

// Without system services the text is dropped silently.
void write(CKrUserIOImpl& userIO, const CKrString& text)
{
  if (CKrSystemServices* services = GetKrSystemServices())
    services->Write(text, userIO.GetKrDocumentImpl());
}

// Asks until the answer names one of the candidates; 5100 with its global
// name, -5001 when the answer names no keyword, -5002 when cancelled.
int ProcessAmbiguousKeywords(CKrUserIOImpl& userIO, const CKrKeywordsResolver& resolver,
                             const std::vector<int>& candidates, CKrString& global)
{
  // The search covers the resolver's whole keyword array, not just the candidates, so an answer
  // that fits exactly one keyword outside the offered choice is accepted too.
  CKrKeywordsResolver local;
  local.SetKeywords(resolver.GetKeywordArray());
  const std::vector<CKrString> names = resolver.GetKeywordsLocal();
  const CKrString ambiguous = L"\n" + tr("Ambiguous response, please clarify...");
  const CKrString invalid = L"\n" + tr("Invalid option keyword.");
  CKrString choice(L"\n");
  // Candidates index the local names: with names Arc, Close, Area and candidates 0 and 2, the
  // untranslated prompt reads "Arc or Area? " on a new line.
  for (size_t i = 0; i < candidates.size(); ++i)
  {
    if (i > 0)
      choice += tr(" or ");
    choice += names[size_t(candidates[i])];
  }
  choice += L"? ";
  write(userIO, ambiguous);
  CKrUserIOTracker tracker(nullptr);
  for (;;)
  {
    OdResBufPtr answer;
    userIO.WaitPass(choice, false, false, false, &tracker, nullptr, answer);
    // A null answer counts as kRtNone, which none of the cases below handle, so the loop waits
    // again without a message.
    const int type = answer.isNull() ? OdResBuf::kRtNone : answer->restype();
    if (type == OdResBuf::kRtCancel || type == OdResBuf::kRtNil)
    {
      userIO.PrintParameter(OdResBuf::newRb(OdResBuf::kRtCancel));
      return kKrResultCancel;
    }
    if (type == OdResBuf::kRtError)
    {
      userIO.PrintParameter(answer);
      return kKrResultError;
    }
    if (type != OdResBuf::kRtString)
      continue;
    userIO.PrintParameter(answer);
    const CKrString text = trimAnswer(CKrString(answer->getString()));
    userIO.SetUserInputText(text);
    // Empty text never picks a default here. It is refused, with a message unless the parser
    // suppresses system output, and the same choice is asked again.
    if (text.isEmpty())
    {
      CKrExpressionParser* parser = userIO.GetParameterParser();
      if (!(parser && parser->IsSystemOutputSuppressed()))
        write(userIO, invalid);
      continue;
    }
    CKrString found;
    std::vector<int> matches;
    const int count = local.FindKeyword(text, found, matches);
    // This runs before the count is looked at, so the user input is replaced by the search's
    // output even when the answer is unknown or still ambiguous.
    userIO.SetUserInputText(found);
    if (count == 1)
    {
      global = found;
      return kKrResultNormal;
    }
    // An unknown word ends the clarification, while a word that still fits several keywords
    // repeats it with the unchanged choice text.
    if (count == 0)
      return kKrResultError;
    write(userIO, ambiguous);
  }
}
} // namespace

// Drops the keywords of the previous prompt but leaves the current prompt text alone, unlike the
// overloads that take keywords.
void CKrUserIOImpl::Initget(int flags)
{
  if (CKrUserIOContext* context = GetCurrentIOContext())
    context->m_initgetFlags = flags;
  m_pKeywordsResolver->SetKeywords(CKrKeywordArray());
  m_promptExplanation.empty();
}

void CKrUserIOImpl::Initget(int flags, const std::vector<CKrString>& globalKeywords,
                            const std::vector<CKrString>& localKeywords)
{
  // Without a current context the flags are lost, yet the keywords below are still replaced.
  if (CKrUserIOContext* context = GetCurrentIOContext())
    context->m_initgetFlags = flags;
  m_pKeywordsResolver->SetKeywords(globalKeywords, localKeywords);
  SetCurrentPrompt(CKrString());
  m_promptExplanation.empty();
}

void CKrUserIOImpl::Initget(int flags, const CKrKeywordArray& keywords)
{
  if (CKrUserIOContext* context = GetCurrentIOContext())
    context->m_initgetFlags = flags;
  m_pKeywordsResolver->SetKeywords(keywords);
  SetCurrentPrompt(CKrString());
  m_promptExplanation.empty();
}

CKrKeywordsResolver* CKrUserIOImpl::GetKeywordsResolver() { return m_pKeywordsResolver.get(); }

int CKrUserIOImpl::ProcessAmbiguousKeywords(const CKrKeywordsResolver& resolver, const std::vector<int>& candidates,
                                            CKrString& global)
{
  // The leading :: is required: inside the class the member of the same name hides the free
  // function.
  return ::ProcessAmbiguousKeywords(*this, resolver, candidates, global);
}

// No match is reported as kKrResultKeyword with the raw text in global, so that code means "not
// one of the keywords" here. The point prompts then go on to read the text as a drag word, a point
// or a distance.
int CKrUserIOImpl::ResolveKeywordAnswer(const CKrString& text, CKrString& global)
{
  CKrString found;
  std::vector<int> indices;
  const int count = m_pKeywordsResolver->FindKeyword(text, found, indices);
  if (count == 1)
  {
    global = found;
    m_userInput = found;
    return kKrResultNormal;
  }
  if (count == 0)
  {
    global = text;
    m_userInput = text;
    return kKrResultKeyword;
  }
  // The clarification runs its own waits and overwrites the user input on the way, so the chosen
  // global name is stored again afterwards. On failure global keeps what the caller passed in.
  const int result = ::ProcessAmbiguousKeywords(*this, *m_pKeywordsResolver, indices, global);
  if (result == kKrResultNormal)
    m_userInput = global;
  return result;
}
