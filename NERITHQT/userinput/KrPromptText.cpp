// The rich-text prompts of the command line: a line feed, an optional
// default block, an optional options head and the bold prompt. Every text
// that a command, the user or a drawing supplies is escaped before it is
// placed in the markup.
#include "userinput/KrUserIOImpl.h"

#include <maker/KrKeywordsResolver.h>

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrUnitsFormatter.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace
{
// The texts are looked up under the context CKrUserIOImpl. One without a translation comes back as
// it stands, so rewording a literal here also cuts it off from its translation.
CKrString tr(const char* source) { return CKrString(QCoreApplication::translate("CKrUserIOImpl", source)); }

CKrString escaped(const CKrString& text)
{
  // EncodeHTML changes the string it is called on, hence the copy; the caller's text stays plain.
  CKrString result(text);
  result.EncodeHTML();
  return result;
}

// The colour of default values.
const wchar_t* const kDefaultColor = L"#1f6fb2";

CKrString defaultBlock(const CKrString& valueText)
{
  // Only the value is escaped; the label and the tags are the program's own. The closing line
  // break puts whatever follows on a new line.
  return tr("Default:") + L" <font color=\"" + kDefaultColor + L"\"><b>" + escaped(valueText) + L"</b></font><br> ";
}

CKrString promptBlock(const CKrString& prompt)
{
  // The arrow entity is added after the escaping. Escaped with the prompt, its ampersand would be
  // encoded and the user would read the entity's name.
  return L"<b>" + escaped(prompt) + L"&raquo;</b> ";
}

CKrString promptBlock(const CKrString& prompt, const CKrString& extra)
{
  return L"<b>" + escaped(prompt) + L" (" + escaped(extra) + L")&raquo;</b> ";
}

// A formatter also without a drawing: the default units then.
const CKrUnitsFormatter& unitsOf(CKrUserIOImpl& userIO)
{
  // Built once and kept until the program ends, so the reference returned stays valid after the
  // call.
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
  // The head closes with "or" because the prompt on the next line names the other way to answer:
  // with the list "Undo" the user reads "Options: Undo or" and below it the prompt.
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

// The form with a default whose value text the formatter made; empty when
// it could not (result other than kKrResultNormal).
CKrString CKrUserIOImpl::withDefault(int result, const CKrString& value, const CKrString& prompt,
                                     const char* label)
{
  // A default that cannot be formatted gives no prompt at all, rather than one that shows a wrong
  // value. Callers have to reckon with an empty text.
  if (result != kKrResultNormal)
    return CKrString();
  return L"\n" + defaultBlock(value) + optionsHead(*m_pKeywordsResolver, m_promptExplanation, label) +
         promptBlock(prompt);
}

CKrString CKrUserIOImpl::GetPromptPoint(const CKrString& prompt, const OdGePoint2d* defaultPoint)
{
  if (!defaultPoint)
    return GetPrompt(prompt);
  CKrString value;
  const int result = unitsOf(*this).PointToString(value, *defaultPoint, 0, -1, -1, L',');
  return withDefault(result, value, prompt);
}

CKrString CKrUserIOImpl::GetPromptPoint(const CKrString& prompt, const OdGePoint3d* defaultPoint)
{
  if (!defaultPoint)
    return GetPrompt(prompt);
  CKrString value;
  const OdGePoint3d point = *defaultPoint;
  const int result = unitsOf(*this).PointToString(value, point, 0, -1, -1, L',');
  // With its trailing space this label is another source text for the translation than "Options:".
  // The doubled space shows as one in rich text.
  return withDefault(result, value, prompt, "Options: ");
}

CKrString CKrUserIOImpl::GetPromptString(const CKrString& prompt, const CKrString* defaultText)
{
  // An empty default counts as none, so no "Default:" line appears with nothing behind it.
  if (!defaultText || defaultText->isEmpty())
    return GetPrompt(prompt);
  // A text needs no formatter, so the step that can fail is reported as done.
  return withDefault(kKrResultNormal, *defaultText, prompt);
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
  CKrString value;
  // The format is fixed to kDecimal here, while GetPromptDist passes -1 in its place. A change to
  // one of the two does not carry over to the other.
  const int result = unitsOf(*this).RealToString(value, CKrUnitsFormatter::kDecimal, -1, -1, *defaultValue);
  return withDefault(result, value, prompt);
}

CKrString CKrUserIOImpl::GetPromptDist(const CKrString& prompt, const double* defaultValue)
{
  if (!defaultValue)
    return GetPrompt(prompt);
  CKrString value;
  const int result = unitsOf(*this).RealToString(value, -1, -1, -1, *defaultValue);
  return withDefault(result, value, prompt);
}

// A full turn would read as 0 in most formats: its text follows AUNITS.
static CKrString fullTurnText(CKrDatabase* database)
{
  // Without a drawing the switch gets -1 and ends in the empty text.
  switch (database ? int(database->getAUNITS()) : -1)
  {
  case 0:
    return L"360";
  case 1:
    return L"360d";
  case 2:
    return L"400g";
  case 3:
  {
    char text[64];
    // The precision is held between 0 and 8, which also bounds the text: 4 places give "6.2832r",
    // and 8 give "6.28318531r", well within the buffer.
    const int places = std::min(std::max(int(database->getAUPREC()), 0), 8);
    std::snprintf(text, sizeof(text), "%.*fr", places, 2.0 * M_PI);
    return CKrString(text);
  }
  // A full turn points along the X axis again, and due east is written this way in surveyor's
  // units.
  case 4:
    return L"N 90d E";
  default:
    return CKrString();
  }
}

CKrString CKrUserIOImpl::GetPromptAngle(const CKrString& prompt, const double* defaultAngle, bool)
{
  if (!defaultAngle)
    return GetPrompt(prompt);
  // The comparison is exact on purpose of form: only the value 2.0 * M_PI itself takes this path,
  // and an angle a rounding step away goes to the formatter.
  if (*defaultAngle == 2.0 * M_PI)
    return withDefault(kKrResultNormal, fullTurnText(m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr), prompt);
  CKrString value;
  const int result = unitsOf(*this).AngleToString(value, -1, -1, -1, *defaultAngle);
  return withDefault(result, value, prompt);
}

CKrString CKrUserIOImpl::GetPromptInt(const CKrString& prompt, const int* defaultValue)
{
  if (!defaultValue)
    return GetPrompt(prompt);
  CKrString value;
  const int result = unitsOf(*this).IntToString(value, *defaultValue);
  return withDefault(result, value, prompt);
}

CKrString CKrUserIOImpl::GetPromptInt(const CKrString& prompt, const int* defaultValue, const CKrString& extra)
{
  if (!defaultValue)
    return GetPrompt(prompt);
  CKrString value;
  // The same rule as in withDefault, written out here because withDefault has no place for the
  // extra text.
  if (unitsOf(*this).IntToString(value, *defaultValue) != kKrResultNormal)
    return CKrString();
  return L"\n" + defaultBlock(value) + optionsHead(*m_pKeywordsResolver, m_promptExplanation) +
         promptBlock(prompt, extra);
}

CKrString CKrUserIOImpl::GetPromptKeyword(const CKrString* defaultKeyword, const CKrString* prompt)
{
  CKrString text(L"\n");
  if (defaultKeyword && !defaultKeyword->isEmpty())
    text += defaultBlock(*defaultKeyword);
  // Here the options line stands even without a default, since the keywords are the answers asked
  // for. The prompt below may be null and is then "Specify option".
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
    // With a default the question is closed by a full stop unless it ends in one or in a question
    // mark: "Delete layer" is shown as "Delete layer." and "Delete layer?" stays as it is.
    text += defaultBlock(*defaultKeyword);
    const wchar_t last = question.getAt(question.getLength() - 1);
    if (!question.isEmpty() && last != L'.' && last != L'?')
      shown += L'.';
  }
  text += tr("Confirm:") + L" <b>" + escaped(shown) + L"</b><br>";
  // In this form the keywords stand in the bold line itself, after "Specify", because the question
  // has already been shown above.
  text += L"<b>" + tr("Specify") + L" " +
          escaped(m_pKeywordsResolver->GetKeywordsPromptInclOr(m_promptExplanation)) + L"&raquo;</b> ";
  return text;
}
