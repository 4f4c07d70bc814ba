// The prompt kinds: each asks the host's user input exactly once.
#include "omPromptKinds.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>
#include <kit/SysVarInfo.h>

#include <QWidget>

#include <cmath>

namespace
{
const double kFullTurn = 6.283185307179586;

CKrString krText(const QString& text) { return CKrString(text); }

bool withinFullTurn(omPrompt& prompt, double fallback)
{
  if (std::fabs(fallback) <= kFullTurn)
    return true;
  prompt.resultType = 0;
  return false;
}

double angleBase()
{
  CKrDocument* document = omPrompt::GetKrDocument();
  if (document == nullptr || document->GetKrDatabase().isNull())
    return 0.0;
  return document->GetKrDatabase()->getANGBASE();
}

bool fileDialogWanted()
{
  CKrDocument* document = omPrompt::GetKrDocument();
  OdSysVarInfoPtr info = odSysVarLookup(OdString(L"FILEDIA"));
  if (document == nullptr || document->GetKrDatabase().isNull() || info.isNull())
    return false;
  try {
    OdResBufPtr value = info->getValue(document->GetKrDatabase().get());
    return !value.isNull() && value->getInt16() != 0;
  } catch (const OdError&) {
    return false;
  }
}

int mainWindowId()
{
  CKrSystemServices* services = GetKrSystemServices();
  CKrMainFrame* frame = services != nullptr ? services->GetMainFrame() : nullptr;
  QWidget* widget = frame != nullptr ? frame->GetQWidget() : nullptr;
  return widget != nullptr ? static_cast<int>(widget->winId()) : 0;
}
} // namespace

int omPromptForInteger::DoUserInput()
{
  CKrUserIO* io = GetKrUserIO();
  if (io == nullptr)
    return kKrResultError;
  const int* fallback = useDefault ? &defaultValue : nullptr;
  return io->GetInt(io->GetPromptInt(krText(promptText), fallback), fallback, &value, nullptr, nullptr,
                    krText(rejectionText), GetTrackers());
}

int omPromptForDouble::DoUserInput()
{
  CKrUserIO* io = GetKrUserIO();
  if (io == nullptr)
    return kKrResultError;
  const double* fallback = useDefault ? &defaultValue : nullptr;
  return io->GetDouble(io->GetPromptReal(krText(promptText), fallback), fallback, &value, nullptr, nullptr,
                       krText(rejectionText), GetTrackers());
}

int omPromptForDistance::DoUserInput()
{
  CKrUserIO* io = GetKrUserIO();
  if (io == nullptr)
    return kKrResultError;
  const double* fallback = useDefault ? &defaultValue : nullptr;
  return io->GetDist(io->GetPromptDist(krText(promptText), fallback), fallback, basePoint, &value, nullptr, nullptr,
                     krText(rejectionText), !lineFlag, GetTrackers(), nullptr);
}

bool omPromptForAngle::ValidateParams() { return withinFullTurn(*this, defaultValue); }

int omPromptForAngle::DoUserInput()
{
  CKrUserIO* io = GetKrUserIO();
  if (io == nullptr)
    return kKrResultError;
  // The user sees the default from the drawing's angle base; the host takes it as given.
  const double shown = angleBase() + defaultValue;
  const double* fallback = useDefault ? &defaultValue : nullptr;
  const CKrString prompt = io->GetPromptAngle(krText(promptText), useDefault ? &shown : nullptr, false);
  return io->GetAngle(prompt, fallback, basePoint, &value, nullptr, nullptr, krText(rejectionText), !lineFlag,
                      GetTrackers(), nullptr);
}

bool omPromptForOrientation::ValidateParams() { return withinFullTurn(*this, defaultValue); }

int omPromptForOrientation::DoUserInput()
{
  CKrUserIO* io = GetKrUserIO();
  if (io == nullptr)
    return kKrResultError;
  const double* fallback = useDefault ? &defaultValue : nullptr;
  return io->GetOrient(io->GetPromptAngle(krText(promptText), fallback, true), fallback, basePoint, &value, nullptr,
                       nullptr, krText(rejectionText), !lineFlag, GetTrackers(), nullptr);
}

int omPromptForPoint::DoUserInput()
{
  CKrUserIO* io = GetKrUserIO();
  if (io == nullptr)
    return kKrResultError;
  const OdGePoint3d* fallback = useDefault ? &defaultValue : nullptr;
  return io->GetPoint(io->GetPromptPoint(krText(promptText), fallback), fallback, pointBase, &value, nullptr,
                      krText(rejectionText), !lineFlag, GetTrackers(), plane);
}

int omPromptForString::DoUserInput()
{
  CKrUserIO* io = GetKrUserIO();
  if (io == nullptr)
    return kKrResultError;
  const CKrString fallback(useDefault ? defaultValue : QString());
  const CKrString prompt = io->GetPromptString(krText(promptText), useDefault ? &fallback : nullptr);
  CKrString answer;
  const int code = io->GetString(spacesAllowed, prompt, fallback, &answer, nullptr, GetTrackers());
  if (code == kKrResultNormal)
    value = answer.toQString();
  return code;
}

int omPromptForFilename::DoUserInput()
{
  CKrUserIO* io = GetKrUserIO();
  if (io == nullptr)
    return kKrResultError;
  bool dialog = fileDialogWanted();
  const CKrString fallback(useDefault ? defaultValue : QString());
  const CKrString prompt = io->GetPromptString(krText(promptText), useDefault ? &fallback : nullptr);
  CKrString answer;
  const int code = io->GetFileName(dialog, prompt, fallback, nullptr, &answer, mainWindowId(),
                                   static_cast<CKrUserIO::_FileNameType>(0x602), krText(promptText), CKrString(),
                                   CKrString(), CKrString(), nullptr, nullptr, CKrUserIO::kFileNameNoFlags, nullptr);
  if (code == kKrResultNormal)
    value = answer.toQString();
  return code;
}

// ---------------------------------------------------------------------------
// Yes or no

omPromptForBool::omPromptForBool(const omKeyword& yes, const omKeyword& no, bool fallback)
    : omPrompt(), omPromptForKeyword({yes, no}), defaultValue(fallback), trueKeyword(yes), falseKeyword(no)
{
  defaultKeyword = fallback ? yes.global : no.global;
}

void omPromptForBool::setValueFromAnswer(int code)
{
  if (code == kKrResultNormal)
    value = resultKeyword.compare(trueKeyword.global, Qt::CaseInsensitive) == 0;
}

void omPromptForBool::SetKrReturnCode(int code)
{
  omPromptForKeyword::SetKrReturnCode(code);
  setValueFromAnswer(code);
}

omPromptForBoolOrKeyword::omPromptForBoolOrKeyword(const QString& trueName, const QString& falseName,
                                                   const QList<omKeyword>& list, bool fallback)
    : omPrompt(), omPromptForBool(omKeyword::FromUser(QString(), QString()),
                                  omKeyword::FromUser(QString(), QString()), fallback)
{
  keywords.append(list);
  for (const omKeyword& keyword : list) {
    const QString bare = keyword.global.mid(1);
    if (bare == trueName)
      trueKeyword = keyword;
    if (bare == falseName)
      falseKeyword = keyword;
  }
  defaultKeyword = fallback ? trueKeyword.global : falseKeyword.global;
}

void omPromptForBoolOrKeyword::SetKrReturnCode(int code)
{
  omPromptForKeyword::SetKrReturnCode(code);
  setValueFromAnswer(code);
  if (resultType == 2 && (resultKeyword.compare(trueKeyword.global, Qt::CaseInsensitive) == 0 ||
                          resultKeyword.compare(falseKeyword.global, Qt::CaseInsensitive) == 0)) {
    resultType = 1;
    resultKeyword.clear();
  }
}

// ---------------------------------------------------------------------------
// Selections

omPromptForSelectionBase::omPromptForSelectionBase()
{
  CKrDocument* document = GetKrDocument();
  m_set = document != nullptr ? document->CreateSelectionSet(false, false) : nullptr;
}

omPromptForSelectionBase::~omPromptForSelectionBase()
{
  if (m_set != nullptr)
    m_set->Dispose();
}

CKrString omPromptForSelectionBase::MakeKrPrompt()
{
  CKrUserIO* io = GetKrUserIO();
  const CKrString empty;
  return io != nullptr ? io->GetPromptString(krText(promptText), useDefault ? &empty : nullptr) : CKrString();
}

zpt_resbufW* omPromptForSelectionBase::GetZptFilter()
{
  CKrDocument* document = GetKrDocument();
  CKrAPI* api = document != nullptr ? document->GetKrAPI() : nullptr;
  zpt_resbufW* list = nullptr;
  if (m_filter.isNull() || api == nullptr || api->GetResBufZPTW(m_filter, &list, true, true) != kKrResultNormal)
    return nullptr;
  return list;
}

int omPromptForSelectionBase::DoUserInput()
{
  if (m_set == nullptr)
    return kKrResultError;
  m_set->Clear();
  const int code = DoSelection();
  if (code == kKrResultError)
    if (CKrSystemServices* services = GetKrSystemServices())
      services->WriteLine(CKrString(rejectionText + QStringLiteral("\n")), GetKrDocument());
  return code;
}

namespace
{
// Releases a converted filter list through the document's interface.
void releaseFilter(zpt_resbufW* filter)
{
  CKrDocument* document = omPrompt::GetKrDocument();
  CKrAPI* api = document != nullptr ? document->GetKrAPI() : nullptr;
  if (filter != nullptr && api != nullptr)
    api->zpt_relrbW(filter);
}
} // namespace

int omPromptForSingleSelection::DoSelection()
{
  CKrUserIO* io = GetKrUserIO();
  zpt_resbufW* filter = GetZptFilter();
  int code = kKrResultError;
  if (m_paperSpace) {
    if (CKrOMAPIHelper* helper = GetOMAPIHelper()) {
      // The helper may hand back another set in place of this one.
      std::unique_ptr<CKrSelectionSet> owned(m_set);
      code = helper->DoPaperSpaceSelection(owned, MakeKrPrompt(), filter, OdArray<OdGePoint3d>(), GetTrackers(),
                                           removeOptions);
      m_set = owned.release();
    }
  } else if (io != nullptr) {
    OdGePoint3d picked(0, 0, 0);
    bool wasPicked = false;
    code = io->DoEntsel(MakeKrPrompt(), m_set, filter, picked, wasPicked, 2, removeOptions, GetTrackers());
  }
  releaseFilter(filter);
  return code;
}

int omPromptForMultiSelection::DoSelection()
{
  CKrUserIO* io = GetKrUserIO();
  if (io == nullptr)
    return kKrResultError;
  zpt_resbufW* filter = GetZptFilter();
  const int code = io->DoSSGet(1, m_set, 0x7F1FF, MakeKrPrompt(), CKrString(), filter, nullptr, false,
                               removeOptions, GetTrackers());
  releaseFilter(filter);
  return code;
}
