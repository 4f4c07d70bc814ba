/*
 * Asks the user for one object or for a selection through the host's user IO, offering keywords at
 * the same prompt. Both ways hand the keywords to Initget, run the host's prompt and turn its
 * result code into a CKrAnswer: a default one when objects were given, else what typedAnswer makes
 * of the typed text. Cancelling leaves by an OdEdCancel exception, so callers get no answer to
 * test for it.
 */
#include "KrDimensionPick.h"

#include "KrBlockSupport.h"

#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrAPI.h>
#include <kernel/KrDocument.h>
#include <kernel/KrKeywordArray.h>
#include <kernel/KrUserIO.h>

#include <kit/OdError.h>

#include <QCoreApplication>

#include <string>

namespace
{
// The context string is part of the lookup key in the translations; under another one Qt would
// return the English text.
QString tr(const char* text) { return QCoreApplication::translate("CKrObjectPick", text); }

// What was typed instead of a pick: Enter, or a keyword by either name.
CKrAnswer typedAnswer(CKrUserIO* io, const CKrKeywords& keywords)
{
  CKrAnswer answer;
  QString typed = io->GetUserInput().toQString().trimmed();
  if (typed.startsWith(QLatin1Char('_')))
    typed.remove(0, 1);
  // The underscore that marks a global keyword name is gone by now, so match sees the bare name.
  // Empty input skips match and becomes Enter with keyword -1.
  answer.keyword = typed.isEmpty() ? -1 : keywords.match(typed);
  answer.kind = answer.keyword >= 0 ? CKrAnswer::kKeyword : CKrAnswer::kEnter;
  return answer;
}
} // namespace

CKrAnswer KrPickObject(OdEdCommandContext* context, const QString& text, const CKrKeywords& keywords,
                       OdDbObjectId& picked, OdGePoint3d& at, const wchar_t* kinds)
{
  // The kinds as a selection filter: one entity-type item.
  std::wstring names(kinds ? kinds : L"");
  zpt_resbufW filter{nullptr, 0, {}};
  // The filter points into the buffer of names, so names must outlive it and stay unchanged while
  // the loop runs.
  filter.value.rvString = &names[0];
  CKrDocument* document = KrCommandDocumentOf(context);
  CKrUserIO* io = KrCommandHostIO(context);
  CKrKeywordArray pairs;
  for (int i = 0; i < keywords.global.size(); ++i)
    pairs.push_back(CKrString(QLatin1Char('_') + keywords.global.at(i)), CKrString(keywords.local.at(i)));
  for (;;)
  {
    // A new set for each attempt, so nothing from a failed pick is carried into the next.
    CKrSelectionSetImplPrivate set(document, false, true, KrCommandDatabaseOf(context));
    const CKrString prompt(CKrCommandInput::hostPrompt(text, keywords));
    io->Initget(0, pairs);
    bool pointSet = false;
    OdGePoint3d point;
    const int code = io->DoEntsel(prompt, &set, kinds ? &filter : nullptr, point, pointSet, 0, 0, nullptr);
    if (code == kKrResultCancel)
      throw OdEdCancel();
    // Only this branch writes picked and at; with a keyword or Enter they keep the caller's
    // values. An erased object is treated as a miss and asked for again.
    if (code == kKrResultNormal && !set.IsEmpty() && !set.GetId(0).isErased())
    {
      picked = set.GetId(0);
      at = point;
      return CKrAnswer();
    }
    if (code == kKrResultKeyword || code == kKrResultNone)
    {
      const CKrAnswer answer = typedAnswer(io, keywords);
      if (answer.isEnter() || answer.keyword >= 0)
        return answer;
    }
    else if (code != kKrResultError && code != kKrResultNormal)
      throw OdError(eInvalidInput);
    io->Write(CKrString(QLatin1Char('\n') + tr("No object found there.")));
  }
}

bool KrSelectObjects(OdEdCommandContext* context, std::vector<OdDbObjectId>& ids)
{ return KrSelectEntities(context, ids); }

CKrAnswer KrSelectObjects(OdEdCommandContext* context, const QString& text, const CKrKeywords& keywords,
                          std::vector<OdDbObjectId>& ids)
{
  CKrDocument* document = KrCommandDocumentOf(context);
  CKrUserIO* io = KrCommandHostIO(context);
  CKrKeywordArray pairs;
  for (int i = 0; i < keywords.global.size(); ++i)
    pairs.push_back(CKrString(QLatin1Char('_') + keywords.global.at(i)), CKrString(keywords.local.at(i)));
  CKrSelectionSetImplPrivate set(document, false, true, KrCommandDatabaseOf(context));
  const CKrString prompt(CKrCommandInput::hostPrompt(text, keywords));
  io->Initget(0, pairs);
  const int result = io->DoSSGet(1, &set, 0, prompt, CKrString(), nullptr, nullptr, false, 0, nullptr);
  if (result == kKrResultCancel)
    throw OdEdCancel();
  // Cleared only after the cancel check, so a cancelled selection leaves the caller's list as it
  // was.
  ids.clear();
  for (const OdDbObjectId& id : set.GetIdArray())
    if (!id.isErased())
      ids.push_back(id);
  // Objects take precedence: typed input is looked at only when no unerased object remains.
  if (!ids.empty())
    return CKrAnswer();
  return typedAnswer(io, keywords);
}
