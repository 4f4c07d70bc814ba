#include "KrCommandInput.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrKeywordArray.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrPromptReplies.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrString.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbEntity.h>
#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include <QDir>
#include <QFileInfo>

namespace
{
OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }
} // namespace

CKrKeywords::CKrKeywords(const QString& localWords, const QString& globalWords)
    : local(localWords.split(QLatin1Char(' '), Qt::SkipEmptyParts)),
      global(globalWords.split(QLatin1Char(' '), Qt::SkipEmptyParts))
{
  // A translation with another number of words cannot be paired: the global words show.
  if (local.size() != global.size())
    local = global;
}

OdString CKrKeywords::kitText() const
{
  if (isEmpty())
    return OdString();
  return toOd(local.join(QLatin1Char(' ')) + QStringLiteral(" _") + global.join(QLatin1Char(' ')));
}

QString CKrKeywords::options() const
{
  if (isEmpty())
    return QString();
  return QStringLiteral(" or [") + local.join(QLatin1Char('/')) + QLatin1Char(']');
}

int CKrKeywords::match(const QString& typed) const
{
  QString text = typed.trimmed();
  if (text.startsWith(QLatin1Char('_')))
    text = text.mid(1);
  if (text.isEmpty())
    return -1;
  for (const QStringList* words : {&global, &local})
    for (int i = 0; i < words->size(); ++i)
      if (words->at(i).compare(text, Qt::CaseInsensitive) == 0)
        return i;
  int found = -1;
  for (const QStringList* words : {&global, &local})
    for (int i = 0; i < words->size(); ++i)
      if (words->at(i).startsWith(text, Qt::CaseInsensitive))
      {
        if (found >= 0 && found != i)
          return -1;
        found = i;
      }
  return found;
}

CKrCommandInput::CKrCommandInput(OdEdCommandContext* context) : CKrCommandInput(KrCommandUserIO(context)) {}

CKrCommandInput::CKrCommandInput(OdDbUserIO* io) : m_io(io), m_replies(dynamic_cast<CKrPromptReplies*>(io))
{
  if (!m_io)
    throw OdError(OdString(L"the command has no prompts"), eNotApplicable);
}

OdString CKrCommandInput::prompt(const QString& text, const CKrKeywords& keywords, const QString& defaultText)
{
  QString result = QLatin1Char('\n') + text + keywords.options();
  if (!defaultText.isEmpty())
    result += QStringLiteral(" <") + defaultText + QLatin1Char('>');
  return toOd(result + QStringLiteral(": "));
}

CKrString CKrCommandInput::hostPrompt(const QString& text, const CKrKeywords& keywords, const QString& defaultText)
{
  CKrString result(prompt(text, keywords, defaultText));
  result.EncodeHTML();
  return result;
}

template <class Ask>
CKrAnswer CKrCommandInput::ask(Ask&& ask)
{
  CKrAnswer answer;
  try
  {
    ask();
  }
  catch (const OdEdKeyword& keyword)
  {
    // Enter without a default comes as the keyword -1 with an empty text.
    if (keyword.keywordIndex() < 0)
      answer.kind = CKrAnswer::kEnter;
    else
    {
      answer.kind = CKrAnswer::kKeyword;
      answer.keyword = keyword.keywordIndex();
    }
  }
  return answer;
}

CKrAnswer CKrCommandInput::point(const QString& text, const CKrKeywords& keywords, OdGePoint3d& result,
                                 const OdGePoint3d* base, const OdGePoint3d* defaultPoint)
{
  return point(prompt(text, keywords), keywords.kitText(), result, base, defaultPoint);
}

CKrAnswer CKrCommandInput::point(const OdString& promptText, const OdString& kitKeywords, OdGePoint3d& result,
                                 const OdGePoint3d* base, const OdGePoint3d* defaultPoint)
{
  const int options = base ? OdDbUserIO::kGptRubberBand : 0;
  if (m_replies)
    return m_replies->replyPoint(promptText, options, defaultPoint, kitKeywords, nullptr, base, result);
  return ask([&] { result = m_io->getPoint(promptText, options, defaultPoint, kitKeywords, nullptr, base); });
}

CKrAnswer CKrCommandInput::corner(const QString& text, const CKrKeywords& keywords, OdGePoint3d& result,
                                  const OdGePoint3d& base)
{
  return ask([&] {
    result = m_io->getPoint(prompt(text, keywords), OdDbUserIO::kGptRectFrame, nullptr, keywords.kitText(), nullptr,
                            &base);
  });
}

CKrAnswer CKrCommandInput::distance(const QString& text, const CKrKeywords& keywords, double defaultValue,
                                    bool showDefault, double& result, const OdGePoint3d* base)
{
  return ask([&] {
    result = m_io->getDist(prompt(text, keywords, showDefault ? KrFormatReal(defaultValue) : QString()), 0,
                           defaultValue, keywords.kitText(), nullptr, base);
  });
}

CKrAnswer CKrCommandInput::angle(const QString& text, const CKrKeywords& keywords, double defaultValue,
                                 bool showDefault, double& result, const OdGePoint3d* base)
{
  const QString shown = showDefault ? QString::number(defaultValue * 180.0 / 3.14159265358979323846, 'g', 6) : QString();
  return ask([&] {
    result = m_io->getAngle(prompt(text, keywords, shown), 0, defaultValue, keywords.kitText(), nullptr, base);
  });
}

CKrAnswer CKrCommandInput::integer(const QString& text, const CKrKeywords& keywords, int defaultValue, int& result)
{
  return ask([&] {
    result = m_io->getInt(prompt(text, keywords, QString::number(defaultValue)), 0, defaultValue,
                          keywords.kitText());
  });
}

CKrAnswer CKrCommandInput::string(const QString& text, const CKrKeywords& keywords, const QString& defaultText,
                                  QString& result, const QString& shownDefault)
{
  CKrAnswer answer = ask([&] {
    const OdString value = m_io->getString(prompt(text, keywords, shownDefault.isEmpty() ? defaultText : shownDefault),
                                           0, toOd(defaultText), keywords.kitText());
    result = QString::fromStdWString(value.c_str());
  });
  if (answer.isEnter())
  {
    result = defaultText;
    if (!defaultText.isEmpty())
      answer.kind = CKrAnswer::kValue;
  }
  else if (answer.isValue())
  {
    const int index = keywords.match(result);
    if (index >= 0)
    {
      answer.kind = CKrAnswer::kKeyword;
      answer.keyword = index;
    }
    else if (result.isEmpty() && defaultText.isEmpty())
      answer.kind = CKrAnswer::kEnter;
  }
  return answer;
}

CKrAnswer CKrCommandInput::text(const QString& text, const QString& defaultText, QString& result)
{
  CKrAnswer answer = ask([&] {
    const OdString value =
        m_io->getString(prompt(text, CKrKeywords(), defaultText), OdEdUserIO::kGstrAllowSpaces, toOd(defaultText));
    result = QString::fromStdWString(value.c_str());
  });
  if (answer.isEnter() || (answer.isValue() && result.isEmpty()))
  {
    result = defaultText;
    answer.kind = defaultText.isEmpty() ? CKrAnswer::kEnter : CKrAnswer::kValue;
  }
  return answer;
}

CKrAnswer CKrCommandInput::keyword(const QString& text, const CKrKeywords& keywords, int defaultIndex)
{
  const bool hasDefault = defaultIndex >= 0 && defaultIndex < keywords.local.size();
  int chosen = -1;
  CKrAnswer answer = ask([&] {
    chosen = m_io->getKeyword(prompt(text, keywords, hasDefault ? keywords.local.at(defaultIndex) : QString()),
                              keywords.kitText(), hasDefault ? defaultIndex : -1);
  });
  if (answer.kind != CKrAnswer::kValue)
    return answer;
  // A row that returns gave Enter: the default, when there is one.
  if (chosen >= 0 && chosen < keywords.global.size())
    answer.keyword = chosen;
  else if (hasDefault)
    answer.keyword = defaultIndex;
  else
  {
    answer.kind = CKrAnswer::kEnter;
    return answer;
  }
  answer.kind = CKrAnswer::kKeyword;
  return answer;
}

void CKrCommandInput::write(const QString& text) const { m_io->putString(toOd(text)); }

CKrDocument* KrCommandDocumentOf(OdEdCommandContext* context)
{
  if (CKrDocument* document = dynamic_cast<CKrDocument*>(context))
    return document;
  return KrCommandDocument(context);
}

CKrUserIO* KrCommandHostIO(OdEdCommandContext* context)
{
  CKrDocument* document = KrCommandDocumentOf(context);
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  if (!io)
    throw OdError(eNotApplicable);
  return io;
}

OdDbDatabase* KrCommandDatabaseOf(OdEdCommandContext* context)
{
  if (context)
    if (OdDbDatabase* database = dynamic_cast<OdDbDatabase*>(context->baseDatabase()))
      return database;
  CKrDocument* document = KrCommandDocumentOf(context);
  OdDbDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
  if (!database)
    throw OdError(eNoDatabase);
  return database;
}

OdDbUserIO* KrCommandUserIO(OdEdCommandContext* context)
{
  if (context)
    if (OdDbUserIO* io = dynamic_cast<OdDbUserIO*>(context->userIO()))
      return io;
  CKrDocument* document = KrCommandDocumentOf(context);
  CKrUserIO* own = document ? document->GetKrUserIO() : nullptr;
  return own ? dynamic_cast<OdDbUserIO*>(own->GetKitUserIO()) : nullptr;
}

OdDbObjectId KrAppendToCurrentSpace(OdDbDatabase* database, OdDbEntity* entity)
{
  entity->setDatabaseDefaults(database);
  OdDbObjectId spaceId = database->getActiveLayoutBTRId();
  if (spaceId.isNull())
    spaceId = database->getModelSpaceId();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceId.openObject(OdDb::kForWrite));
  if (space.isNull())
    throw OdError(OdString(L"the drawing has no current space"), eNoDatabase);
  return space->appendOdDbEntity(entity);
}

QString KrFormatReal(double value)
{
  QString text = QString::number(value, 'f', 4);
  return text == QLatin1String("-0.0000") ? QStringLiteral("0.0000") : text;
}

bool KrTypedQuestions(OdEdCommandContext* context, CKrDocument* document)
{
  if (document && document->IsScriptActive())
    return true;
  OdSysVarInfoPtr fileDia = odSysVarLookup(OdString(L"FILEDIA"));
  if (fileDia.isNull())
    return false;
  try
  {
    OdDbDatabase* database = nullptr;
    if (context)
      database = dynamic_cast<OdDbDatabase*>(context->baseDatabase());
    if (!database && document)
      database = document->GetKrDatabase().get();
    OdResBufPtr value = fileDia->getValue(database);
    if (value.isNull())
      return false;
    if (value->restype() == OdResBuf::kRtInt16)
      return value->getInt16() == 0;
    return value->restype() == OdResBuf::kRtInt32 && value->getInt32() == 0;
  }
  catch (const OdError&)
  {
    return false;
  }
}

void KrWriteLine(CKrCommandInput& input, const QString& text) { input.write(QLatin1Char('\n') + text); }

QString KrTemplateFolder()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  return files ? files->GetTemplateDWGPath().toQString() : QString();
}

QString KrTemplatePath(const QString& name)
{
  if (name.isEmpty())
    return QString();
  if (QFileInfo(name).isFile())
    return QFileInfo(name).absoluteFilePath();
  const QString folder = KrTemplateFolder();
  if (!folder.isEmpty() && QFileInfo(QDir(folder).filePath(name)).isFile())
    return QDir(folder).filePath(name);
  CKrSystemServices* hub = GetKrSystemServices();
  const QString found = hub ? hub->FindFile(CKrString(name), false, nullptr, 0).toQString() : QString();
  return QFileInfo(found).isFile() ? found : QString();
}

CKrAnswer KrTrackedPoint(OdEdCommandContext* context, const QString& text, const CKrKeywords& keywords,
                         CKrEdInputTracker* tracker, OdGePoint3d& result, const OdGePoint3d* base)
{
  CKrUserIO* io = KrCommandHostIO(context);
  CKrKeywordArray pairs;
  for (int i = 0; i < keywords.global.size(); ++i)
    pairs.push_back(CKrString(QLatin1Char('_') + keywords.global.at(i)), CKrString(keywords.local.at(i)));
  for (;;)
  {
    io->Initget(0, pairs);
    const int code = io->GetPoint(CKrCommandInput::hostPrompt(text, keywords), nullptr, base, &result, tracker,
                                  CKrString(), false, nullptr, nullptr);
    if (code == kKrResultNormal)
      return CKrAnswer();
    if (code == kKrResultCancel)
      throw OdEdCancel();
    if (code != kKrResultNone && code != kKrResultKeyword)
      throw OdError(eInvalidInput);
    QString typed = io->GetUserInput().toQString().trimmed();
    if (typed.startsWith(QLatin1Char('_')))
      typed.remove(0, 1);
    CKrAnswer answer;
    answer.keyword = typed.isEmpty() ? -1 : keywords.match(typed);
    answer.kind = answer.keyword >= 0 ? CKrAnswer::kKeyword : CKrAnswer::kEnter;
    if (typed.isEmpty() || answer.keyword >= 0)
      return answer;
  }
}
