// The point and corner prompts and the limits test.
#include <kernel/KrActionRecorder.h>
#include "userinput/KrUserIOImpl.h"

#include "userinput/KrGetPointModifier.h"

#include <maker/KrKeywordsResolver.h>
#include <maker/KrUserIOTracker.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrKeptTranslation.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUnitsFormatter.h>
#include <kernel/KrUtils.h>

#include <kit/GeTol.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace
{
CKrString tr(const char* source) { return CKrString(QCoreApplication::translate("CKrUserIOImpl", source)); }

// A string answer without its terminator: trailing blanks, then line feeds.
CKrString trimAnswer(CKrString text)
{
  text.trimRight(L' ');
  text.trimRight(L'\n');
  return text;
}

// LASTPOINT takes a point only when it differs: a prompt that leaves it as
// it was (the base point of a chain is the last point already) gives no notice.
void setLastPoint(CKrDatabase* database, const OdGePoint3d& point)
{
  const OdGePoint3d last = database->getLASTPOINT();
  if (last.x != point.x || last.y != point.y || last.z != point.z)
    database->setLASTPOINT(point);
}

// Asked at every pass of a point prompt: the translation is kept.
bool isDragWord(const CKrString& text)
{
  return text.equalNoCase(L"_drag") || text.equalNoCase(L"drag") ||
         text.equalNoCase(KrKeptTranslation("CKrUserIOImpl", "drag"));
}

// The drawing point a distance along the rubber line from start.
OdGePoint3d alongRubberLine(const OdGePoint3d& start, const OdGePoint3d& toward, double distance)
{
  OdGeVector3d direction = toward - start;
  if (direction.length() <= OdGeContext::gTol.equalPoint())
    return start;
  direction.normalize();
  return start + direction * distance;
}

// What the answer of a pass turned into.
enum class Step
{
  kFinish,  // the result code is final
  kCheck,   // a value to check (real or point)
  kError,   // refused: message and a new pass
  kAgain    // a new pass without a message
};

// A point-input modifier or a snap word typed at a point prompt, before the
// prompt's own keywords: it asks its own points. Empty when the text names
// none; a modifier whose prompt got a keyword leaves that in searched.
std::optional<Step> modifiedPoint(CKrUserIOImpl& userIO, const CKrString& text, CKrTracker* tracker,
                                  OdResBufPtr& answer, int& code, CKrString& searched)
{
  if (text.isEmpty() || !CKrGetPointModifier::KindOf(text))
    return std::nullopt;
  userIO.PrintParameter(OdResBuf::newRb(OdResBuf::kRtString, text));
  CKrGetPointModifier modifier(&userIO, tracker, nullptr);
  OdGePoint3d point;
  int modified = 0;
  modifier.Run(text, modified, point);
  if (modified == kKrResultNormal)
  {
    code = kKrResultNormal;
    answer = OdResBuf::newRb(OdResBuf::kRtPoint3d, point);
    return Step::kCheck;
  }
  // A tracking point was added, or an override asked inside another: ask again.
  if (modified == kKrResultNone)
    return Step::kAgain;
  if (modified != kKrResultKeyword)
  {
    code = modified;
    return Step::kFinish;
  }
  searched = userIO.GetUserInput();
  return std::nullopt;
}

// A typed answer of the point and corner prompts, trimmed: a modifier, a
// keyword, a cancel, a point read relative to from, a distance along the
// rubber line, the default or a refusal. With dragWord, the drag word turns
// the tracker's preview on and asks again.
Step typedPoint(CKrUserIOImpl& userIO, const CKrString& typed, const OdGePoint3d& from, const CKrUnitsFormatter* units,
                int flags, const OdGePoint3d* fallback, bool dragWord, CKrTracker* tracker, OdResBufPtr& answer,
                OdGePoint3d& output, int& code)
{
  code = kKrResultKeyword;
  CKrString text = typed;
  const bool modifier = !typed.isEmpty() && CKrGetPointModifier::KindOf(typed);
  if (const std::optional<Step> step = modifiedPoint(userIO, typed, tracker, answer, code, text))
    return *step;
  CKrString global;
  const int found = userIO.ResolveKeywordAnswer(text, global);
  if (found == kKrResultNormal)
  {
    if (!modifier)
      userIO.PrintParameter(OdResBuf::newRb(OdResBuf::kRtString, text));
    userIO.SetUserInputText(global);
    return Step::kFinish;
  }
  if (found == kKrResultCancel)
  {
    userIO.PrintParameter(OdResBuf::newRb(OdResBuf::kRtCancel));
    code = kKrResultCancel;
    return Step::kFinish;
  }
  if (modifier)
    return Step::kError;
  userIO.PrintParameter(OdResBuf::newRb(OdResBuf::kRtString, text));
  OdGePoint3d point;
  double distance = 0.0;
  if (dragWord && isDragWord(text))
  {
    auto* own = dynamic_cast<CKrUserIOTracker*>(tracker);
    if (own && own->GetName() == L"CKrUserIOTracker" && own->GetUserTracker())
      own->GetUserTracker()->EnablePreview(true);
    return Step::kAgain;
  }
  if (!text.isEmpty() && units && units->ParsePoint(text, from, point))
  {
    answer = OdResBuf::newRb(OdResBuf::kRtPoint3d, point);
    code = kKrResultNormal;
    return Step::kCheck;
  }
  if (!text.isEmpty() && units && units->ParseLinear(text, distance))
  {
    answer = OdResBuf::newRb(OdResBuf::kRtDouble, distance);
    userIO.SetUserInputText(text);
    code = kKrResultNormal;
    return Step::kCheck;
  }
  if (!text.isEmpty())
  {
    userIO.SetUserInputText(text);
    return (flags & 0x80) ? Step::kFinish : Step::kError;
  }
  if (fallback)
  {
    output = *fallback;
    code = kKrResultNormal;
    return Step::kFinish;
  }
  return ((flags & 0x80) || !(flags & 0x01)) ? Step::kFinish : Step::kError;
}

// A value to check: a real is a distance along the rubber line from start
// (under 0x80 the caller's answer instead), a point stands as given; either
// must lie inside the limits.
Step checkedPoint(CKrUserIOImpl& userIO, int type, const OdResBufPtr& answer, const OdGePoint3d& start, int flags,
                  OdGePoint3d& output, int& code)
{
  if (OdDxfCode::isRealType(OdDxfCode::_getType(type)))
  {
    if (flags & 0x80)
    {
      code = kKrResultKeyword;
      return Step::kFinish;
    }
    output = alongRubberLine(start, userIO.GetRubberLinePoint(), answer->getDouble());
  }
  else
  {
    output = answer->getPoint3d();
  }
  if (userIO.CheckLimits(output))
    return Step::kFinish;
  if (CKrSystemServices* services = GetKrSystemServices())
    services->Write(L"\n" + tr("Outside drawing boundaries") + L"\n", userIO.GetKrDocumentImpl());
  return Step::kAgain;
}

// A point picked in the view goes into the history as the drawing's units
// show it, as a typed one does.
void echoPicked(CKrUserIOImpl& userIO, const CKrUnitsFormatter* units, const OdGePoint3d& point)
{
  if (units)
    userIO.PrintParameter(
        OdResBuf::newRb(OdResBuf::kRtString, units->FormatPoint(units->WorldToUser(point)).toOdString()));
}

// A number given at the point prompt: echoed and kept as a real, for a
// distance toward the cursor.
Step numberAsPoint(CKrUserIOImpl& userIO, OdResBufPtr& answer, int& type, int& code)
{
  userIO.PrintParameter(answer);
  userIO.SetUserInputText(CKrUtils::ConvertToString(answer, nullptr, 0));
  if (type != OdResBuf::kRtDouble)
    answer = OdResBuf::newRb(OdResBuf::kRtDouble, double(answer->getInt32()));
  type = OdResBuf::kRtDouble;
  code = kKrResultNormal;
  return Step::kCheck;
}

// An answer of no kind the point prompt knows: the context's result
// processor may take it, else it is an error (asked again) or, without
// text, the end.
Step otherPointAnswer(CKrUserIOImpl& userIO, const OdResBufPtr& answer, int& code)
{
  CKrUserIOContext* context = userIO.GetCurrentIOContext();
  if (context && context->m_pResultProcessor && context->m_pResultProcessor(answer, code, &userIO))
    return Step::kFinish;
  const CKrString text = CKrUtils::ConvertToString(answer, nullptr, 0);
  if (text.isEmpty())
  {
    code = kKrResultError;
    return Step::kFinish;
  }
  userIO.SetUserInputText(text);
  code = kKrResultKeyword;
  return Step::kError;
}

// An answer of the corner prompt: typed text, a cancel, an error, a point, a
// number (a distance toward the cursor) or a value that is none of these.
Step cornerAnswer(CKrUserIOImpl& userIO, OdResBufPtr& answer, int& type, const OdGePoint3d& baseCorner,
                  const CKrUnitsFormatter* units, int flags, const OdGePoint3d* fallback, OdGePoint3d& output,
                  int& code)
{
  if (type == OdResBuf::kRtString)
  {
    const Step step = typedPoint(userIO, trimAnswer(CKrString(answer->getString())), baseCorner, units, flags,
                                 fallback, false, nullptr, answer, output, code);
    type = answer->restype();
    return step;
  }
  if (type == OdResBuf::kRtCancel || type == OdResBuf::kRtNil)
  {
    userIO.PrintParameter(OdResBuf::newRb(OdResBuf::kRtCancel));
    code = kKrResultCancel;
    return Step::kFinish;
  }
  if (type == OdResBuf::kRtError)
  {
    userIO.PrintParameter(answer);
    code = kKrResultError;
    return Step::kFinish;
  }
  if (type == OdResBuf::kRtPoint2d || type == OdResBuf::kRtPoint3d)
  {
    echoPicked(userIO, units, answer->getPoint3d());
    code = kKrResultNormal;
    return Step::kCheck;
  }
  if (type == OdResBuf::kRtDouble || type == OdResBuf::kRtInt16 || type == OdResBuf::kRtInt32)
  {
    userIO.PrintParameter(answer);
    userIO.SetUserInputText(CKrUtils::ConvertToString(answer, nullptr, 0));
    if (type != OdResBuf::kRtDouble)
      answer = OdResBuf::newRb(OdResBuf::kRtDouble, double(answer->getInt64()));
    type = OdResBuf::kRtDouble;
    code = kKrResultNormal;
    return Step::kCheck;
  }
  const CKrString text = CKrUtils::ConvertToString(answer, nullptr, 0);
  if (text.isEmpty())
  {
    code = kKrResultError;
    return Step::kFinish;
  }
  userIO.SetUserInputText(text);
  return Step::kError;
}
} // namespace

bool CKrUserIOImpl::CheckLimits(const OdGePoint3d& point)
{
  CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr;
  if (!database || !database->IsModelLayoutActive())
    return true;
  if (!database->getLIMCHECK())
    return true;
  if (InitgetFlags() & 0x08)
    return true;
  const OdGePoint2d low = database->getLIMMIN();
  const OdGePoint2d high = database->getLIMMAX();
  // Written so that a coordinate that is not a number fails.
  return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
}

void CKrUserIOImpl::writePointError(const CKrString& errorText, bool)
{
  CKrSystemServices* services = GetKrSystemServices();
  if (!services)
    return;
  if (!errorText.isEmpty())
  {
    services->Write(errorText, m_pOwner);
    return;
  }
  const bool keywords = !m_pKeywordsResolver->IsEmpty();
  services->Write(L"\n" + tr(keywords ? "Point or option keyword required." : "Invalid point."), m_pOwner);
}

int CKrUserIOImpl::GetPoint(const CKrString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d* basePoint,
                            OdGePoint3d* result, CKrEdInputTracker* tracker, const CKrString& errorText,
                            bool lineOption, std::vector<CKrTracker*>* trackers, const OdGePlane* plane)
{
  BeginInput();
  SetCurrentPrompt(prompt);
  Fire_BeginGetPoint();
  SetBasePoint(basePoint);
  if (plane)
    SetWorkingPlane(plane);
  OdGePoint3d unused;
  OdGePoint3d& output = result ? *result : unused;
  CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr;
  if (!database)
  {
    Fire_EndGetPoint(kKrResultError, output);
    SetBasePoint(nullptr);
    EndInput();
    return kKrResultError;
  }
  std::unique_ptr<CKrUserIOTracker> own;
  if (basePoint)
    own.reset(new CKrUserIOLineTracker(tracker, *basePoint, (InitgetFlags() & 0x20) != 0, lineOption));
  else
    own.reset(new CKrUserIOTracker(tracker));
  OdGePoint3d lastPoint = database->getLASTPOINT();
  if (basePoint)
    setLastPoint(database, *basePoint);
  bool pickOnRelease = false;
  if (trackers)
    for (CKrTracker* extra : *trackers)
      if (extra && extra->GetName() == L"CKrPickDragEnablerTracker")
        pickOnRelease = true;
  int code = kKrResultError;
  try
  {
    code = GetPointInternal(pickOnRelease, prompt, defaultPoint, &output, own.get(), errorText, trackers);
  }
  catch (...)
  {
    setLastPoint(database, lastPoint);
    SetBasePoint(nullptr);
    EndInput();
    throw;
  }
  if (code == kKrResultNormal)
  {
    lastPoint = output;
    if (tracker)
      tracker->setValueFinal(output);
  }
  setLastPoint(database, lastPoint);
  own.reset();
  Fire_EndGetPoint(code, output);
  SetBasePoint(nullptr);
  EndInput();
  return code;
}

int CKrUserIOImpl::GetPointInternal(bool pickOnRelease, const CKrString& prompt, const OdGePoint3d* defaultPoint,
                                    OdGePoint3d* result, CKrTracker* tracker, const CKrString& errorText,
                                    std::vector<CKrTracker*>* trackers)
{
  int code = kKrResultError;
  SetCurrentPrompt(prompt);
  const bool hasDefault = defaultPoint != nullptr;
  const OdGePoint3d fallback = hasDefault ? *defaultPoint : OdGePoint3d::kOrigin;
  OdGePoint3d unused;
  OdGePoint3d& output = result ? *result : unused;
  CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr;
  CKrUnitsFormatter* units = GetUnitsFormatter();
  for (;;)
  {
    OdResBufPtr answer;
    WaitPass(prompt, true, pickOnRelease, false, tracker, trackers, answer);
    if (answer.isNull())
      continue;
    Step step = Step::kError;
    int type = answer->restype();
    const int flags = InitgetFlags();
    if (type == OdResBuf::kRtString)
    {
      const OdGePoint3d lastPoint = database ? database->getLASTPOINT() : OdGePoint3d::kOrigin;
      step = typedPoint(*this, trimAnswer(CKrString(answer->getString())), lastPoint, units, flags,
                        hasDefault ? &fallback : nullptr, true, tracker, answer, output, code);
      type = answer->restype();
    }
    else if (type == OdResBuf::kRtCancel || type == OdResBuf::kRtNil)
    {
      PrintParameter(OdResBuf::newRb(OdResBuf::kRtCancel));
      code = kKrResultCancel;
      step = Step::kFinish;
    }
    else if (type == OdResBuf::kRtError)
    {
      PrintParameter(answer);
      code = kKrResultError;
      step = Step::kFinish;
    }
    else if (type == OdResBuf::kRtPoint2d || type == OdResBuf::kRtPoint3d)
    {
      CKrExpressionParser* parser = GetParameterParser();
      if (!IsAnswerFromParser())
      {
        // A pick in the view: running snaps, ortho and the snap grid.
        if (type == OdResBuf::kRtPoint3d)
          answer = OdResBuf::newRb(OdResBuf::kRtPoint3d, CorrectPickedPoint(answer->getPoint3d()));
      }
      else if (parser && parser->IsUCS() && units)
      {
        // A value given in the current user system, taken as it stands.
        answer = OdResBuf::newRb(OdResBuf::kRtPoint3d, units->UserToWorld(answer->getPoint3d()));
        type = OdResBuf::kRtPoint3d;
      }
      echoPicked(*this, units, answer->getPoint3d());
      code = kKrResultNormal;
      step = Step::kCheck;
    }
    else if (type == OdResBuf::kRtDouble || type == OdResBuf::kRtInt16 || type == OdResBuf::kRtInt32)
      step = numberAsPoint(*this, answer, type, code);
    else
      step = otherPointAnswer(*this, answer, code);

    if (step == Step::kCheck)
    {
      OdGePoint3d start = database ? database->getLASTPOINT() : OdGePoint3d::kOrigin;
      OdGePoint3d base;
      if (GetBasePoint(base))
        start = base;
      step = checkedPoint(*this, type, answer, start, flags, output, code);
    }
    if (step == Step::kFinish)
      break;
    if (step == Step::kError)
      writePointError(errorText, true);
  }
  if (CKrUserIOContext* context = GetCurrentIOContext())
    context->m_pResultProcessor = nullptr;
  if (CKrActionRecorder* recorder = m_pOwner ? m_pOwner->GetActionRecorder() : nullptr)
    if (recorder->IsRecording())
      recorder->OnGetPointInternal(code, this, output);
  return code;
}

int CKrUserIOImpl::GetCorner(const CKrString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d& baseCorner,
                             OdGePoint3d* result, CKrEdInputTracker* tracker, const CKrString& errorText,
                             std::vector<CKrTracker*>* trackers, const OdGePlane* plane)
{
  BeginInput();
  if (plane)
    SetWorkingPlane(plane);
  Fire_BeginGetCorner();
  SetCurrentPrompt(prompt);
  OdGePoint3d unused;
  OdGePoint3d& output = result ? *result : unused;
  CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr;
  if (!database)
  {
    Fire_EndGetCorner(kKrResultError, output);
    EndInput();
    return kKrResultError;
  }
  const bool hasDefault = defaultPoint != nullptr;
  const OdGePoint3d fallback = hasDefault ? *defaultPoint : OdGePoint3d::kOrigin;
  // The rubber frame from the base corner, on the extra list while the prompt runs.
  CKrFrameTracker frame(0, (InitgetFlags() & 0x20) ? -1 : -2, std::vector<OdGePoint3d>{baseCorner});
  std::vector<CKrTracker*> local;
  std::vector<CKrTracker*>& extras = trackers ? *trackers : local;
  extras.push_back(&frame);
  const OdGePoint3d lastPoint = database->getLASTPOINT();
  database->setLASTPOINT(baseCorner);
  CKrUnitsFormatter* units = GetUnitsFormatter();
  int code = kKrResultError;
  auto finish = [&]() {
    auto found = std::find(extras.begin(), extras.end(), static_cast<CKrTracker*>(&frame));
    if (found != extras.end())
      extras.erase(found);
    if (code != kKrResultNormal)
      database->setLASTPOINT(lastPoint);
  };
  try
  {
    for (;;)
    {
      CKrUserIOTracker wrapper(tracker);
      OdResBufPtr answer;
      WaitPass(prompt, true, false, false, &wrapper, &extras, answer);
      if (answer.isNull())
        continue;
      int type = answer->restype();
      const int flags = InitgetFlags();
      Step step = cornerAnswer(*this, answer, type, baseCorner, units, flags, hasDefault ? &fallback : nullptr,
                               output, code);
      if (step == Step::kCheck)
      {
        if (m_userInput.isEmpty())
          m_userInput = CKrUtils::ConvertToString(answer, nullptr, 0);
        step = checkedPoint(*this, type, answer, baseCorner, flags, output, code);
      }
      if (step == Step::kFinish)
        break;
      if (step == Step::kError)
        writePointError(errorText, false);
    }
  }
  catch (...)
  {
    finish();
    EndInput();
    throw;
  }
  finish();
  Fire_EndGetCorner(code, output);
  EndInput();
  return code;
}
