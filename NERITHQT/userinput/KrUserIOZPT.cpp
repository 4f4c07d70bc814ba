// The two input calls of the C-level interface: the general input, answered
// by a point, a keyword or any text as a result list, and the event read of
// one key press, click or cursor movement.
#include "userinput/KrUserIOImpl.h"

#include "userinput/KrUserIOValuePass.h"
#include "userinput/KrZPTTrackers.h"

#include <kernel/KrAPI.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrUnitsFormatter.h>
#include <kernel/KrUtils.h>

#include <cwchar>

namespace
{
// Result-list and event codes of the interface.
enum
{
  kListCancel = 1,
  kListError = 0,
  kListNumber = 2,
  kListPoint = 4,
  kListText = 8,
  kListKeyword = 0x200,
  kEventKeyboard = 2,
  kEventPick = 3,
  kEventMovement = 5
};
// ERRNO when a result cannot be delivered.
const short kErrnoNoResult = 52;

CKrString trimAnswer(CKrString text)
{
  text.trimRight(L' ');
  text.trimRight(L'\n');
  return text;
}

// The input context of one call, ended on every way out.
struct InputScope
{
  explicit InputScope(CKrUserIOImpl& io) : userIO(io) { userIO.BeginInput(); }
  ~InputScope() { userIO.EndInput(); }
  CKrUserIOImpl& userIO;
};

// A point of an answer, or false for a value that is none.
bool pointOf(const OdResBufPtr& answer, OdGePoint3d& point)
{
  if (answer->restype() == OdResBuf::kRtPoint3d)
    point = answer->getPoint3d();
  else if (answer->restype() == OdResBuf::kRtPoint2d)
    point = OdGePoint3d(answer->getPoint2d().x, answer->getPoint2d().y, 0.0);
  else
    return false;
  return true;
}

// The answer's text: a string as it stands, any other value in its text form.
CKrString textOf(const OdResBufPtr& answer)
{
  if (answer->restype() == OdResBuf::kRtString)
    return CKrString(answer->getString());
  return CKrUtils::ConvertToString(answer, nullptr, 0);
}

void toDoubles(const OdGePoint3d& point, double (&out)[3])
{
  out[0] = point.x;
  out[1] = point.y;
  out[2] = point.z;
}

// What the general input was answered with.
enum class Outcome
{
  kError,
  kCancel,
  kPoint,
  kKeyword,
  kText,
  kNumber
};

// The result list of the general input for its outcome.
zpt_resbufW* inputList(CKrAPI& api, Outcome outcome, const CKrString& text, const CKrString& keyword,
                       const OdGePoint3d& point, const OdGePoint3d& userPoint, double number)
{
  const wchar_t* answerText = text.c_str();
  switch (outcome)
  {
  case Outcome::kCancel:
    return api.zpt_buildlistW(OdResBuf::kRtInt16, int(kListCancel), 0);
  case Outcome::kError:
    return api.zpt_buildlistW(OdResBuf::kRtInt16, int(kListError), 0);
  case Outcome::kPoint:
  {
    double world[3], user[3];
    toDoubles(point, world);
    toDoubles(userPoint, user);
    return api.zpt_buildlistW(OdResBuf::kRtInt16, int(kListPoint), OdResBuf::kRtPoint3d, world,
                              OdResBuf::kRtPoint3d, user, OdResBuf::kRtString, answerText, OdResBuf::kRtInt16, 3, 0);
  }
  case Outcome::kKeyword:
    return api.zpt_buildlistW(OdResBuf::kRtInt16, int(kListKeyword), OdResBuf::kRtString, answerText,
                              OdResBuf::kRtString, keyword.c_str(), OdResBuf::kRtInt16, 1, OdResBuf::kRtInt16, 2, 0);
  case Outcome::kText:
    return api.zpt_buildlistW(OdResBuf::kRtInt16, int(kListText), OdResBuf::kRtString, answerText,
                              OdResBuf::kRtInt16, 2, 0);
  case Outcome::kNumber:
    return api.zpt_buildlistW(OdResBuf::kRtInt16, int(kListNumber), OdResBuf::kRtDouble, number,
                              OdResBuf::kRtString, answerText, OdResBuf::kRtInt16, 2, 0);
  }
  return nullptr;
}
} // namespace

bool CKrUserIOImpl::readPoint(const CKrString& text, OdGePoint3d& point)
{
  CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr;
  const CKrUnitsFormatter* units = database ? database->GetUnitsFormatter() : nullptr;
  return !text.isEmpty() && units && units->ParsePoint(text, database->getLASTPOINT(), point);
}

OdGePoint3d CKrUserIOImpl::toUser(const OdGePoint3d& point)
{
  const CKrUnitsFormatter* units = GetUnitsFormatter();
  return units ? units->WorldToUser(point) : point;
}

zpt_resbufW* CKrUserIOImpl::GetInputZPT(const CKrString& prompt, int flags)
{
  InputScope scope(*this);
  CKrZPTInputTracker tracker(flags);
  Outcome outcome = Outcome::kError;
  CKrString text;
  OdGePoint3d point;
  double number = 0.0;
  for (bool asking = true; asking;)
  {
    SetCurrentPrompt(prompt);
    OdResBufPtr answer;
    WaitPass(prompt, true, false, false, &tracker, nullptr, answer);
    // Every ask has its own text: a refused answer is not reported later.
    text = CKrString();
    bool isPoint = false;
    const int type = answer->restype();
    if (type == OdResBuf::kRtCancel || type == OdResBuf::kRtNil)
    {
      PrintParameter(OdResBuf::newRb(OdResBuf::kRtCancel));
      outcome = Outcome::kCancel;
      break;
    }
    if (type == OdResBuf::kRtError)
    {
      PrintParameter(answer);
      outcome = Outcome::kError;
      break;
    }
    if (type == OdResBuf::kRtKeyword)
    {
      // A keyword sent as a value: the user input holds it.
      PrintParameter(answer);
      outcome = Outcome::kText;
      break;
    }
    if (pointOf(answer, point))
      isPoint = true;
    else
    {
      text = trimAnswer(textOf(answer));
      if (type == OdResBuf::kRtString)
        PrintParameter(OdResBuf::newRb(OdResBuf::kRtString, text.toOdString()));
      m_userInput = text;
      isPoint = readPoint(text, point);
    }
    if (!isPoint)
    {
      if (text.isEmpty())
      {
        outcome = Outcome::kText;
        break;
      }
      CKrString global;
      const int found = ResolveKeywordAnswer(text, global);
      if (found == kKrResultNormal)
      {
        outcome = Outcome::kKeyword;
        break;
      }
      // An ambiguous answer that was not clarified asks again.
      if (found != kKrResultKeyword)
        continue;
      const CKrUnitsFormatter* units = GetUnitsFormatter();
      // A number ends the input at once: its list says it is one.
      if (units && units->ParseReal(text, number))
        outcome = Outcome::kNumber;
      else
        outcome = Outcome::kText;
      break;
    }
    if (CheckLimits(point))
    {
      outcome = Outcome::kPoint;
      break;
    }
    KrUserIOValues::WriteMessage(*this, KrUserIOValues::InitgetErrorPrompt(*this, 5));
  }

  CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr;
  if (database)
    database->setERRNO(0);
  CKrAPI* api = m_pOwner ? m_pOwner->GetKrAPI() : nullptr;
  zpt_resbufW* list = api ? inputList(*api, outcome, text, m_userInput, point, toUser(point), number) : nullptr;
  if (!list && database)
    database->setERRNO(kErrnoNoResult);
  return list;
}

int CKrUserIOImpl::GetGrReadZPT(int track, int* type, zpt_resbufW* result, bool trackMovements)
{
  CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr;
  if (!result || !type)
  {
    if (database)
      database->setERRNO(kErrnoNoResult);
    return kKrResultError;
  }
  // Without a drawing there is nothing to read points in.
  if (!database)
    return kKrResultError;
  InputScope scope(*this);
  database->setERRNO(0);
  const int cursorType = (track & 0x4) ? *type : 0;
  for (;;)
  {
    CKrZPTGrReadTracker tracker(track, trackMovements, cursorType, m_grReadLastPoint);
    OdResBufPtr answer;
    WaitPass(CKrString(), true, false, false, &tracker, nullptr, answer);
    m_grReadLastPoint = tracker.GetLastPoint();
    if (tracker.WasMovement())
      answer = OdResBuf::newRb(OdResBuf::kRtPoint3d, GetRubberLinePoint());
    else if (tracker.WasKeyboard())
      answer = OdResBuf::newRb(OdResBuf::kRtString, tracker.GetText().toOdString());

    const int answerType = answer->restype();
    if (answerType == OdResBuf::kRtCancel || answerType == OdResBuf::kRtNil)
      return kKrResultCancel;
    if (answerType == OdResBuf::kRtError)
    {
      PrintParameter(answer);
      return kKrResultError;
    }
    OdGePoint3d point;
    CKrString text;
    bool isPoint = pointOf(answer, point);
    if (!isPoint)
    {
      text = trimAnswer(textOf(answer));
      m_userInput = text;
      isPoint = readPoint(text, point);
    }
    if (isPoint)
    {
      if (!CheckLimits(point))
      {
        KrUserIOValues::WriteMessage(*this, KrUserIOValues::InitgetErrorPrompt(*this, 5));
        continue;
      }
      *type = tracker.WasMovement() ? kEventMovement : kEventPick;
      result->type = OdResBuf::kRtPoint3d;
      toDoubles(toUser(point), result->value.rvPoint);
      return kKrResultNormal;
    }
    *type = kEventKeyboard;
    if (tracker.WasKeyboard())
    {
      result->type = OdResBuf::kRtInt16;
      result->value.rvShort = text.isEmpty() ? short(0) : short(text.getAt(0));
      return kKrResultNormal;
    }
    CKrAPI* api = m_pOwner->GetKrAPI();
    // The interface's allocator leaves room for the terminator.
    wchar_t* copy = api ? api->zpt_strmallocW(text.getLength()) : nullptr;
    if (!copy)
    {
      database->setERRNO(kErrnoNoResult);
      return kKrResultError;
    }
    std::wmemcpy(copy, text.c_str(), size_t(text.getLength()) + 1);
    result->type = OdResBuf::kRtString;
    result->value.rvString = copy;
    return kKrResultNormal;
  }
}
