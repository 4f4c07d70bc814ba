// The rich-text prompts of the command line: a line feed, an optional
// default block, an optional options head and the bold prompt. Every text
// that a command, the user or a drawing supplies is escaped before it is
// placed in the markup.
#include "userinput/KrUserIOImpl.h"

#include <maker/KrKeywordsResolver.h>

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrUnitsFormatter.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace
{
CKrString tr(const char* source) { return CKrString(QCoreApplication::translate("CKrUserIOImpl", source)); }

CKrString escaped(const CKrString& text)
{
  CKrString result(text);
  result.EncodeHTML();
  return result;
}

// The colour of default values.
const wchar_t* const kDefaultColor = L"#1f6fb2";

CKrString defaultBlock(const CKrString& valueText)
{
  return tr("Default:") + L" <font color=\"" + kDefaultColor + L"\"><b>" + escaped(valueText) + L"</b></font><br> ";
}

CKrString promptBlock(const CKrString& prompt)
{
  return L"<b>" + escaped(prompt) + L"&raquo;</b> ";
}

CKrString promptBlock(const CKrString& prompt, const CKrString& extra)
{
  return L"<b>" + escaped(prompt) + L" (" + escaped(extra) + L")&raquo;</b> ";
}

// A formatter also without a drawing: the default units then.
const CKrUnitsFormatter& unitsOf(CKrUserIOImpl& userIO)
{
  static const CKrUnitsFormatter fallback;
  const CKrUnitsFormatter* units = userIO.GetUnitsFormatter();
  return units ? *units : fallback;
}
} // namespace

// The options head of the non-keyword forms; nothing without keywords.
static CKrString optionsHead(const CKrKeywordsResolver& resolver, const CKrString& explanation,
                             const char* label = "Options:")
{
  const CKrString list = resolver.GetKeywordsPrompt(explanation);
  if (list.isEmpty())
    return CKrString();
  return tr(label) + L" " + escaped(list) + L" " + tr("or") + L"<br>";
}

CKrString CKrUserIOImpl::GetPrompt(const CKrString& prompt)
{
  return L"\n" + optionsHead(*m_pKeywordsResolver, m_promptExplanation) + promptBlock(prompt);
}

CKrString CKrUserIOImpl::GetPrompt(const CKrString& prompt, const CKrString& extra)
{
  return L"\n" + optionsHead(*m_pKeywordsResolver, m_promptExplanation) + promptBlock(prompt, extra);
}

CKrString CKrUserIOImpl::GetPromptPoint(const CKrString& prompt, const OdGePoint2d* defaultPoint)
{
  if (!defaultPoint)
    return GetPrompt(prompt);
  const CKrUnitsFormatter& units = unitsOf(*this);
  const CKrString value = units.FormatLinear(defaultPoint->x) + L"," + units.FormatLinear(defaultPoint->y);
  return L"\n" + defaultBlock(value) + optionsHead(*m_pKeywordsResolver, m_promptExplanation) + promptBlock(prompt);
}

CKrString CKrUserIOImpl::GetPromptPoint(const CKrString& prompt, const OdGePoint3d* defaultPoint)
{
  if (!defaultPoint)
    return GetPrompt(prompt);
  const CKrUnitsFormatter& units = unitsOf(*this);
  const CKrString value = units.FormatPoint(units.WorldToUser(*defaultPoint));
  return L"\n" + defaultBlock(value) + optionsHead(*m_pKeywordsResolver, m_promptExplanation, "Options: ") +
         promptBlock(prompt);
}

CKrString CKrUserIOImpl::GetPromptString(const CKrString& prompt, const CKrString* defaultText)
{
  if (!defaultText || defaultText->isEmpty())
    return GetPrompt(prompt);
  return L"\n" + defaultBlock(*defaultText) + optionsHead(*m_pKeywordsResolver, m_promptExplanation) +
         promptBlock(prompt);
}

CKrString CKrUserIOImpl::GetPromptString(const CKrString& prompt, const CKrString* defaultText,
                                         const CKrString& extra)
{
  if (!defaultText || defaultText->isEmpty())
    return GetPrompt(prompt);
  return L"\n" + defaultBlock(*defaultText) + optionsHead(*m_pKeywordsResolver, m_promptExplanation) +
         promptBlock(prompt, extra);
}

CKrString CKrUserIOImpl::GetPromptReal(const CKrString& prompt, const double* defaultValue)
{
  if (!defaultValue)
    return GetPrompt(prompt);
  return L"\n" + defaultBlock(unitsOf(*this).FormatReal(*defaultValue)) +
         optionsHead(*m_pKeywordsResolver, m_promptExplanation) + promptBlock(prompt);
}

CKrString CKrUserIOImpl::GetPromptDist(const CKrString& prompt, const double* defaultValue)
{
  if (!defaultValue)
    return GetPrompt(prompt);
  return L"\n" + defaultBlock(unitsOf(*this).FormatLinear(*defaultValue)) +
         optionsHead(*m_pKeywordsResolver, m_promptExplanation) + promptBlock(prompt);
}

CKrString CKrUserIOImpl::GetPromptAngle(const CKrString& prompt, const double* defaultAngle, bool)
{
  if (!defaultAngle)
    return GetPrompt(prompt);
  CKrString value;
  // A full turn would read as 0 in most formats.
  if (*defaultAngle == 2.0 * M_PI)
  {
    CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr;
    switch (database ? int(database->getAUNITS()) : -1)
    {
    case 0:
      value = L"360";
      break;
    case 1:
      value = L"360d";
      break;
    case 2:
      value = L"400g";
      break;
    case 3:
    {
      char text[64];
      const int places = std::min(std::max(int(database->getAUPREC()), 0), 8);
      std::snprintf(text, sizeof(text), "%.*fr", places, 2.0 * M_PI);
      value = CKrString(text);
      break;
    }
    case 4:
      value = L"N 90d E";
      break;
    default:
      break;
    }
  }
  else
    value = unitsOf(*this).FormatAngle(*defaultAngle);
  return L"\n" + defaultBlock(value) + optionsHead(*m_pKeywordsResolver, m_promptExplanation) + promptBlock(prompt);
}

CKrString CKrUserIOImpl::GetPromptInt(const CKrString& prompt, const int* defaultValue)
{
  if (!defaultValue)
    return GetPrompt(prompt);
  return L"\n" + defaultBlock(CKrString(std::to_wstring(*defaultValue))) +
         optionsHead(*m_pKeywordsResolver, m_promptExplanation) + promptBlock(prompt);
}

CKrString CKrUserIOImpl::GetPromptInt(const CKrString& prompt, const int* defaultValue, const CKrString& extra)
{
  if (!defaultValue)
    return GetPrompt(prompt);
  return L"\n" + defaultBlock(CKrString(std::to_wstring(*defaultValue))) +
         optionsHead(*m_pKeywordsResolver, m_promptExplanation) + promptBlock(prompt, extra);
}

CKrString CKrUserIOImpl::GetPromptKeyword(const CKrString* defaultKeyword, const CKrString* prompt)
{
  CKrString text(L"\n");
  if (defaultKeyword && !defaultKeyword->isEmpty())
    text += defaultBlock(*defaultKeyword);
  text += tr("Options:") + L" " + escaped(m_pKeywordsResolver->GetKeywordsPromptInclOr(m_promptExplanation)) +
          L"<br>";
  text += L"<b>" + escaped(prompt ? *prompt : tr("Specify option")) + L"&raquo;</b> ";
  return text;
}

CKrString CKrUserIOImpl::GetPromptKeyword(const CKrString& question, const CKrString* defaultKeyword)
{
  CKrString text(L"\n");
  CKrString shown(question);
  if (defaultKeyword && !defaultKeyword->isEmpty())
  {
    text += defaultBlock(*defaultKeyword);
    const wchar_t last = question.getAt(question.getLength() - 1);
    if (!question.isEmpty() && last != L'.' && last != L'?')
      shown += L'.';
  }
  text += tr("Confirm:") + L" <b>" + escaped(shown) + L"</b><br>";
  text += L"<b>" + tr("Specify") + L" " +
          escaped(m_pKeywordsResolver->GetKeywordsPromptInclOr(m_promptExplanation)) + L"&raquo;</b> ";
  return text;
}
