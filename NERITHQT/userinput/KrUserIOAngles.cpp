// The angle, direction, orientation and distance prompts: a value typed, or
// two points, the second against a rubber band from the first.
#include "userinput/KrUserIOAnswerSteps.h"

#include <maker/KrKeywordsResolver.h>
#include <maker/KrUserIOTracker.h>

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrRange.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrUnitsFormatter.h>
#include <kernel/KrUtils.h>

#include <kit/GeMatrix3d.h>
#include <kit/GePlane.h>
#include <kit/GeTol.h>

#include <QCoreApplication>

#include <cmath>

using namespace KrUserIOValues;

namespace
{
const double kTwoPi = 2.0 * M_PI;

// Null without a document; the two helpers below turn that into a neutral result.
CKrDatabase* databaseOf(CKrUserIOImpl& userIO)
{
  CKrDocument* document = userIO.GetKrDocumentImpl();
  return document ? document->GetKrDatabase().get() : nullptr;
}

OdGePoint3d lastPointOf(CKrUserIOImpl& userIO)
{
  CKrDatabase* database = databaseOf(userIO);
  // Without a drawing the origin stands in, so typed points are then read relative to it.
  return database ? database->getLASTPOINT() : OdGePoint3d::kOrigin;
}

void setLastPoint(CKrUserIOImpl& userIO, const OdGePoint3d& point)
{
  if (CKrDatabase* database = databaseOf(userIO))
    database->setLASTPOINT(point);
}

// A number in the drawing's angle units, in radians.
double numberToRadians(CKrUserIOImpl& userIO, double number)
{
  // In grads 100 becomes 100 * pi / 200, a quarter turn; in the default branch 90 does. All units
  // other than grads and radians are typed in degrees.
  switch (Units(userIO).AngularUnitsValue())
  {
  case CKrUnitsFormatter::kGrads:
    return number * M_PI / 200.0;
  case CKrUnitsFormatter::kRadians:
    return number;
  default:
    return number * M_PI / 180.0;
  }
}

// An angle from the X axis as the user measures it: from ANGBASE, in the
// sense of ANGDIR, within one turn.
double relativeAngle(CKrUserIOImpl& userIO, double radians)
{
  const CKrUnitsFormatter& units = Units(userIO);
  // The base is taken off before the sense is turned. With a base of 90 degrees, a measured 0
  // gives -90: counter-clockwise that ends as 270, clockwise it is negated to 90.
  double angle = radians - units.AngleBase();
  if (units.AngleClockwise())
    angle = -angle;
  // fmod keeps the sign of its first operand, so the value lies between minus one turn and one
  // turn here, and a negative one is lifted by a full turn.
  angle = std::fmod(angle, kTwoPi);
  if (angle < 0.0)
    angle += kTwoPi;
  return angle;
}

// The angle of the line from first to second, measured in the working plane.
double angleOfPoints(CKrUserIOImpl& userIO, const OdGePoint3d& first, const OdGePoint3d& second)
{
  // The identity when there is no working plane, so the angle is then measured in the world XY
  // plane.
  OdGeMatrix3d toPlane;
  if (const OdGePlane* plane = userIO.GetWorkingPlane())
    toPlane = OdGeMatrix3d::worldToPlane(*plane);
  OdGePoint3d a = toPlane * first;
  OdGePoint3d b = toPlane * second;
  // The height above the plane is dropped: the angle is that of the projected line, and two points
  // directly above each other count as the same point.
  a.z = b.z = 0.0;
  const OdGeVector3d v = b - a;
  // A vector this short has no usable direction, so the angle is 0 by rule.
  if (v.length() <= OdGeContext::gTol.equalPoint())
    return 0.0;
  // The reference vector makes the angle run counter-clockwise from 0 to a full turn; without it,
  // it would stop at half a turn.
  return OdGeVector3d::kXAxis.angleTo(v, OdGeVector3d::kZAxis);
}

bool hasKeywords(CKrUserIOImpl& userIO) { return !userIO.GetKeywordsResolver()->IsEmpty(); }

void reject(CKrUserIOImpl& userIO, const CKrString& errorText, const char* plain, const char* withKeywords)
{
  // A text from the caller replaces both built-in ones and is written as it is, without an added
  // line feed.
  WriteMessage(userIO, errorText.isEmpty() ? L"\n" + Tr(hasKeywords(userIO) ? withKeywords : plain) : errorText);
}

// Keeps the working plane of the input-point manager for the time of a prompt.
class PlaneScope
{
public:
  PlaneScope(CKrUserIOImpl& userIO, const OdGePlane* plane) : m_userIO(userIO), m_active(plane != nullptr)
  {
    // Without a plane of its own the scope changes nothing, and the destructor then restores
    // nothing either.
    if (!m_active)
      return;
    if (const OdGePlane* old = userIO.GetWorkingPlane())
    {
      // The plane is copied because the pointer leads to state of the user-input object that
      // SetWorkingPlane may overwrite.
      m_old = *old;
      m_hadOld = true;
    }
    userIO.SetWorkingPlane(plane);
  }
  // Placed in a destructor so that the former plane returns also when a prompt is left by an
  // exception.
  ~PlaneScope()
  {
    if (m_active)
      m_userIO.SetWorkingPlane(m_hadOld ? &m_old : nullptr);
  }

private:
  CKrUserIOImpl& m_userIO;
  bool m_active;
  bool m_hadOld = false;
  OdGePlane m_old;
};

// The two stages shared by the angle and the orientation prompt: an angle
// or a first point, then (with a first point or the caller's base point) an
// angle, a distance along the band or the second point.
struct AngleAsk
{
  // The members are mostly references to the arguments of angleInternal, so an object of this type
  // must not outlive that call.
  CKrUserIOImpl& userIO;
  bool orientation;
  const CKrString& prompt;
  const double* defaultAngle;
  double& result;
  CKrEdInputTracker* tracker;
  const CKrString& errorText;
  std::vector<CKrTracker*>* trackers;
  // Decides how a plain number or text is read in the second stage: as an angle after the caller's
  // base point, as a distance after a point given in the prompt.
  bool callerBase;
  int flags;
  const CKrUnitsFormatter& units;
  OdGePoint3d first;
  // Starts as a failure, so a path that sets no code does not pass for an answer.
  int code = kKrResultError;

  // The angle prompt answers relative to ANGBASE; the orientation as measured.
  double finalAngle(double radians) const { return orientation ? radians : relativeAngle(userIO, radians); }
  bool firstStage();
  void secondStage();
  // One answer of the second stage; false when it asks again.
  bool secondAnswer(Answer& answer);
};

// True when a first point was given: the second stage follows.
bool AngleAsk::firstStage()
{
  CKrUserIOTracker own(tracker);
  for (;;)
  {
    Answer answer = Pass(userIO, prompt, true, false, &own, trackers);
    // A copy, because a text that can be read changes it to the kind it was read as. The tests
    // further down then treat typed and ready-made answers alike.
    int type = answer.type;
    double angle = 0.0;
    if (EndsOnCommonAnswer(userIO, answer, code))
      return false;
    // A text is tried as a point first and as an angle second. When neither fits, UnreadTextCode
    // may end the prompt; otherwise the text falls through to the rejection and the loop asks
    // again.
    if (type == OdResBuf::kRtString)
    {
      EchoText(userIO, answer.text);
      OdGePoint3d point;
      if (!answer.text.isEmpty() && units.ParsePoint(answer.text, lastPointOf(userIO), point))
      {
        answer.value = OdResBuf::newRb(OdResBuf::kRtPoint3d, point);
        type = OdResBuf::kRtPoint3d;
      }
      else if (!answer.text.isEmpty() && units.ParseAngle(answer.text, angle))
        type = OdResBuf::kRtAngle;
      else if (const int end = UnreadTextCode(flags, answer.text, defaultAngle != nullptr))
      {
        // Here the normal code stands for the default. It goes out as the caller gave it, without
        // passing through finalAngle.
        if (end == kKrResultNormal)
          result = *defaultAngle;
        code = end;
        return false;
      }
    }
    else if (IsNumber(type))
    {
      userIO.PrintParameter(answer.value);
      // A bare number is in the drawing's angle units and has to be converted, whereas a value of
      // the angle type is taken over as radians in the next branch.
      angle = numberToRadians(userIO, NumberOf(answer.value));
      type = OdResBuf::kRtAngle;
    }
    else if (type == OdResBuf::kRtAngle)
    {
      userIO.PrintParameter(answer.value);
      angle = answer.value->getDouble();
    }
    else if (!IsPoint(type) && CKrUtils::ConvertToString(answer.value, nullptr, 0).isEmpty())
    {
      // A value that has no text form cannot be shown or judged as input, so the prompt fails
      // instead of asking again.
      code = kKrResultError;
      return false;
    }
    if (type == OdResBuf::kRtAngle)
    {
      result = finalAngle(angle);
      code = kKrResultNormal;
      return false;
    }
    if (IsPoint(type))
    {
      first = answer.value->getPoint3d();
      // Set here for the second stage of the angle prompt, which reads it back through
      // GetCurrentPrompt.
      userIO.SetCurrentPrompt(L"<b>" + Tr("Specify second point") + L"</b>&raquo;");
      return true;
    }
    if (orientation)
      reject(userIO, errorText, "Requires a valid numeric angle or two points.",
             "Requires a valid numeric angle or two points, or an option keyword.");
    else
      reject(userIO, errorText, "Requires valid numeric angle or two points.",
             "Requires valid numeric angle or two points, or option keyword.");
  }
}

void AngleAsk::secondStage()
{
  // While the stage lasts this is the start for a distance along the band; it is taken away again
  // after the loop.
  userIO.SetBasePoint(&first);
  // Orientation goes on showing its own prompt. The angle prompt shows the current one: "Specify
  // second point" after the first stage, or the caller's prompt when the base point was passed in.
  const CKrString stagePrompt = orientation ? prompt : userIO.GetCurrentPrompt();
  for (;;)
  {
    // Made anew for each pass, so after a rejected answer the band starts afresh from the first
    // point.
    CKrUserIOLineTracker band(tracker, first, (flags & 0x20) != 0, false);
    Answer answer = Pass(userIO, stagePrompt, true, false, &band, trackers);
    // The short circuit matters: secondAnswer sees only the answers that the common handling has
    // left open.
    if (EndsOnCommonAnswer(userIO, answer, code) || secondAnswer(answer))
      break;
    reject(userIO, errorText, "Requires a valid numeric angle or a second point.",
           "Requires a valid numeric angle or a second point, or an option keyword.");
  }
  userIO.SetBasePoint(nullptr);
}

bool AngleAsk::secondAnswer(Answer& answer)
{
  int type = answer.type;
  double angle = 0.0;
  double distance = 0.0;
  if (type == OdResBuf::kRtString)
  {
    EchoText(userIO, answer.text);
    OdGePoint3d point;
    // Read relative to the first point, not to LASTPOINT as in the first stage.
    if (!answer.text.isEmpty() && units.ParsePoint(answer.text, first, point))
    {
      answer.value = OdResBuf::newRb(OdResBuf::kRtPoint3d, point);
      type = OdResBuf::kRtPoint3d;
    }
    else if (!answer.text.isEmpty() && callerBase && units.ParseAngle(answer.text, angle))
      type = OdResBuf::kRtAngle;
    else if (!answer.text.isEmpty() && !callerBase && units.ParseLinear(answer.text, distance))
      type = OdResBuf::kRtDouble;
    // Unread text that is not empty asks again here, under 0x80 too.
    else if (const int end = answer.text.isEmpty() ? UnreadTextCode(flags, answer.text, defaultAngle != nullptr) : 0)
    {
      if (end == kKrResultNormal)
        result = *defaultAngle;
      code = end;
      return true;
    }
  }
  else if (IsNumber(type))
  {
    userIO.PrintParameter(answer.value);
    // The text branch above draws the same line. A 30 after the caller's base point is an angle of
    // 30 in drawing units; after a point given in this prompt it is 30 units along the band.
    if (callerBase)
    {
      angle = numberToRadians(userIO, NumberOf(answer.value));
      type = OdResBuf::kRtAngle;
    }
    else
    {
      distance = NumberOf(answer.value);
      type = OdResBuf::kRtDouble;
    }
  }
  else if (type == OdResBuf::kRtAngle)
  {
    userIO.PrintParameter(answer.value);
    angle = answer.value->getDouble();
  }
  else if (!IsPoint(type))
  {
    // Any other value is passed back as a keyword, its text stored where the caller can fetch it.
    // One without a text is a failure.
    const CKrString text = CKrUtils::ConvertToString(answer.value, nullptr, 0);
    userIO.SetUserInputText(text);
    code = text.isEmpty() ? kKrResultError : kKrResultKeyword;
    return true;
  }
  if (type == OdResBuf::kRtAngle)
  {
    result = finalAngle(angle);
    code = kKrResultNormal;
    return true;
  }
  if (type == OdResBuf::kRtDouble)
  {
    // A distance along the rubber band.
    OdGePoint3d start;
    // secondStage has set the first point as base point, so LASTPOINT serves only when none is
    // set.
    if (!userIO.GetBasePoint(start))
      start = lastPointOf(userIO);
    const OdGeVector3d toward = userIO.GetRubberLinePoint() - start;
    // From (0,0) with the band towards (3,4), a distance of 10 gives (6,8), an angle of about
    // 53.13 degrees. The length does not alter the angle, but a negative one turns it by half a
    // turn. With the cursor on the start there is no direction, so the second point equals the
    // first and the angle becomes 0.
    const OdGePoint3d second =
        toward.length() > OdGeContext::gTol.equalPoint() ? start + toward.normal() * distance : start;
    result = finalAngle(angleOfPoints(userIO, first, second));
    code = kKrResultNormal;
    return true;
  }
  if (IsPoint(type))
  {
    result = finalAngle(angleOfPoints(userIO, first, answer.value->getPoint3d()));
    code = kKrResultNormal;
    return true;
  }
  // What is left at this point is a text that could not be read, and the caller rejects it and
  // asks again.
  return false;
}

int angleInternal(CKrUserIOImpl& userIO, bool orientation, const CKrString& prompt, const double* defaultAngle,
                  const OdGePoint3d* basePoint, double& result, CKrEdInputTracker* tracker,
                  const CKrString& errorText, std::vector<CKrTracker*>* trackers)
{
  const int flags = userIO.InitgetFlags();
  userIO.SetCurrentPrompt(prompt);
  userIO.SetUserInputText(CKrString());
  // LASTPOINT is only lent to the base point during the prompt and is put back below whatever the
  // outcome.
  const OdGePoint3d remembered = lastPointOf(userIO);
  AngleAsk ask{userIO,     orientation, prompt, defaultAngle, result, tracker, errorText, trackers,
               basePoint != nullptr, flags, Units(userIO), OdGePoint3d()};
  bool secondStage = false;
  if (basePoint)
  {
    // A base point from the caller takes the place of the first answer, so the first stage is
    // skipped.
    ask.first = *basePoint;
    setLastPoint(userIO, ask.first);
    secondStage = true;
  }
  else
    secondStage = ask.firstStage();
  if (secondStage)
    ask.secondStage();
  setLastPoint(userIO, remembered);
  return ask.code;
}
} // namespace

int CKrUserIOImpl::GetAngle(const CKrString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint,
                            double* result, const CKrRange<double>*, CKrEdInputTracker* tracker,
                            const CKrString& errorText, bool, std::vector<CKrTracker*>* trackers,
                            const OdGePlane* plane)
{
  BeginInput();
  const CKrPromptContextGuard contextGuard(*this);
  PlaneScope planeScope(*this, plane);
  // The prompt works on a local value, and the caller's variable is written on success alone.
  double working = 0.0;
  SetCurrentPrompt(prompt);
  Fire_BeginGetAngle();
  const OdGePoint3d remembered = lastPointOf(*this);
  // Set before angleInternal, which therefore remembers and restores the base point itself. After
  // a success LASTPOINT stays at the base point; after any other code the lines below bring back
  // the earlier one. Without a base point it ends as it began.
  if (basePoint)
    setLastPoint(*this, *basePoint);
  const int code = angleInternal(*this, false, prompt, defaultAngle, basePoint, working, tracker, errorText, trackers);
  if (basePoint && code != kKrResultNormal)
    setLastPoint(*this, remembered);
  if (code == kKrResultNormal && result)
    *result = working;
  // Fired for failures too, so a listener has to look at the code before it uses the value.
  Fire_EndGetAngle(code, working);
  EndInput();
  return code;
}

int CKrUserIOImpl::GetOrient(const CKrString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint,
                             double* result, const CKrRange<double>*, CKrEdInputTracker* tracker,
                             const CKrString& errorText, bool, std::vector<CKrTracker*>* trackers,
                             const OdGePlane* plane)
{
  BeginInput();
  const CKrPromptContextGuard contextGuard(*this);
  PlaneScope planeScope(*this, plane);
  double unused = 0.0;
  // Unlike GetAngle this hands the caller's variable straight in. angleInternal writes it together
  // with the normal code, so a failed prompt leaves it alone.
  double& output = result ? *result : unused;
  SetCurrentPrompt(prompt);
  Fire_BeginGetOrientation();
  const OdGePoint3d remembered = lastPointOf(*this);
  if (basePoint)
    setLastPoint(*this, *basePoint);
  const int code = angleInternal(*this, true, prompt, defaultAngle, basePoint, output, tracker, errorText, trackers);
  if (basePoint && code != kKrResultNormal)
    setLastPoint(*this, remembered);
  Fire_EndGetOrientation(code, output);
  EndInput();
  return code;
}

int CKrUserIOImpl::GetDirection(const CKrString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint,
                                double* result, const CKrRange<double>* range, CKrEdInputTracker* tracker,
                                const CKrString& errorText, bool flag, std::vector<CKrTracker*>* trackers,
                                const OdGePlane* plane)
{
  // The caller's plane comes first, then the current working plane, and without either the world
  // axes serve as the frame.
  const OdGePlane* frame = plane ? plane : GetWorkingPlane();
  OdGeVector3d u = OdGeVector3d::kXAxis, v = OdGeVector3d::kYAxis;
  if (frame)
  {
    OdGePoint3d origin;
    frame->getCoordSystem(origin, u, v);
  }
  // Taken from the two axes, so rotations about it run from u towards v.
  const OdGeVector3d n = u.crossProduct(v);
  double handedDefault = 0.0;
  if (defaultAngle)
  {
    // The default is an angle in the coordinate system that belongs to the normal n, whose X axis
    // need not be u. It is turned into a direction and measured again from u. With a frame turned
    // by 90 degrees about Z, a default of 120 goes to GetAngle as 30.
    OdGeVector3d d = OdGeVector3d::kXAxis;
    d.rotateBy(*defaultAngle, OdGeVector3d::kZAxis);
    d.transformBy(OdGeMatrix3d::planeToWorld(n));
    handedDefault = u.angleTo(d, n);
  }
  double angle = 0.0;
  const int code = GetAngle(prompt, defaultAngle ? &handedDefault : nullptr, basePoint, &angle, range, tracker,
                            errorText, flag, trackers, plane);
  if (code == kKrResultNormal && result)
  {
    // The way back: the angle is laid off from u about n and measured again from the X axis of the
    // normal's own system. In the frame turned by 90 degrees an answer of 30 is returned as 120.
    OdGeVector3d w = u;
    w.rotateBy(angle, n);
    w.transformBy(OdGeMatrix3d::worldToPlane(n));
    *result = OdGeVector3d::kXAxis.angleTo(w, OdGeVector3d::kZAxis);
  }
  return code;
}

namespace
{
// The stages of the distance prompt: a distance or a first point, then (with
// a first point or the caller's base point) a distance or the second point.
struct DistanceAsk
{
  CKrUserIOImpl& userIO;
  const CKrString& prompt;
  const double* defaultDistance;
  // Refers to the caller's variable when there is one, so whatever the stages store is seen
  // outside at once.
  double& output;
  const CKrRange<double>* range;
  CKrEdInputTracker* tracker;
  const CKrString& errorText;
  bool rubberBandFlag;
  std::vector<CKrTracker*>* trackers;
  int flags;
  const CKrUnitsFormatter& units;
  OdGePoint3d first;
  int code = kKrResultError;

  // A typed point (read relative to from) or distance and a number become a
  // point or a real; true where the answer ends the prompt.
  bool readAnswer(Answer& answer, int& type, const OdGePoint3d& from);
  // Neither a text, a real nor a point.
  static bool isOther(int type)
  {
    // Integers do not show up here when readAnswer has run before, because it turns each number
    // into a real.
    return type != OdResBuf::kRtString && type != OdResBuf::kRtDouble && !IsPoint(type);
  }
  bool firstStage();
  void secondStage(bool callerBase);
  // A second point: the distance to it; false when zero is refused.
  bool secondPoint(const OdGePoint3d& second);
};

bool DistanceAsk::readAnswer(Answer& answer, int& type, const OdGePoint3d& from)
{
  if (EndsOnCommonAnswer(userIO, answer, code))
    return true;
  // The type is changed along with the value, so both stages need to deal with just a real, a
  // point and the rest.
  if (type == OdResBuf::kRtString)
  {
    EchoText(userIO, answer.text);
    OdGePoint3d point;
    double distance = 0.0;
    if (!answer.text.isEmpty() && units.ParsePoint(answer.text, from, point))
    {
      answer.value = OdResBuf::newRb(OdResBuf::kRtPoint3d, point);
      type = OdResBuf::kRtPoint3d;
    }
    else if (!answer.text.isEmpty() && units.ParseLinear(answer.text, distance))
    {
      // The parsed distance replaces the text as the answer's value; the stages then read it the
      // same way as a number that arrived as such.
      answer.value = OdResBuf::newRb(OdResBuf::kRtDouble, distance);
      type = OdResBuf::kRtDouble;
    }
    else if (const int end = UnreadTextCode(flags, answer.text, defaultDistance != nullptr))
    {
      // The default is stored unchecked: neither RealStands nor the range is applied to it.
      if (end == kKrResultNormal)
        output = *defaultDistance;
      code = end;
      return true;
    }
  }
  else if (IsNumber(type))
  {
    userIO.PrintParameter(answer.value);
    answer.value = OdResBuf::newRb(OdResBuf::kRtDouble, NumberOf(answer.value));
    type = OdResBuf::kRtDouble;
  }
  // Also reached by a text that could not be read and did not end the prompt. Its type is still a
  // string, which leads the stage to its rejection.
  return false;
}

// True when a first point was given: the second stage follows.
bool DistanceAsk::firstStage()
{
  CKrUserIOTracker own(tracker);
  for (;;)
  {
    Answer answer = Pass(userIO, prompt, true, false, &own, trackers);
    int type = answer.type;
    if (readAnswer(answer, type, lastPointOf(userIO)))
      return false;
    // A value of another kind ends this stage only when it has no text; with one it is rejected
    // below and asked for again. The second stage treats the same value as a keyword.
    if (isOther(type) && CKrUtils::ConvertToString(answer.value, nullptr, 0).isEmpty())
    {
      code = kKrResultError;
      return false;
    }
    // The stored input becomes the text of the value as it was understood, in place of what was
    // typed.
    if (type == OdResBuf::kRtDouble || IsPoint(type))
      userIO.SetUserInputText(CKrUtils::ConvertToString(answer.value, nullptr, 0));
    if (type == OdResBuf::kRtDouble)
    {
      const double value = answer.value->getDouble();
      // Written before the check, so a refused value remains in it while the prompt asks again.
      // The code, not the variable, tells whether there is an answer.
      output = value;
      // The value is weighed against the initget flags and the caller's range; a refusal leads to
      // another pass.
      if (!RealStands(userIO, flags, value, 2, range))
        continue;
      code = kKrResultNormal;
      return false;
    }
    if (IsPoint(type))
    {
      // No code is set here: a point alone is no distance, and the second stage has to supply the
      // result.
      first = answer.value->getPoint3d();
      return true;
    }
    reject(userIO, errorText, "Requires valid numeric distance or two points.",
           "Requires valid numeric distance or two points, or option keyword.");
  }
}

void DistanceAsk::secondStage(bool callerBase)
{
  // After the caller's base point its own prompt still fits; after a point given here the user has
  // to be asked for the second one.
  const CKrString stagePrompt = callerBase ? prompt : Tr("Specify second point: ");
  userIO.SetCurrentPrompt(stagePrompt);
  userIO.SetBasePoint(&first);
  for (;;)
  {
    CKrUserIOLineTracker band(tracker, first, (flags & 0x20) != 0, rubberBandFlag);
    Answer answer = Pass(userIO, stagePrompt, true, false, &band, trackers);
    int type = answer.type;
    // Typed points are read relative to the first point, while the first stage reads them from
    // LASTPOINT.
    if (readAnswer(answer, type, first))
      break;
    const CKrString text = CKrUtils::ConvertToString(answer.value, nullptr, 0);
    if (isOther(type))
    {
      userIO.SetUserInputText(text);
      code = text.isEmpty() ? kKrResultError : kKrResultKeyword;
      break;
    }
    if (type == OdResBuf::kRtDouble || IsPoint(type))
      userIO.SetUserInputText(text);
    if (type == OdResBuf::kRtDouble)
    {
      // Along the rubber band from a point given here, a negative distance
      // under 0x04 is its length; from the caller's base point it is refused.
      const double value = answer.value->getDouble();
      output = value;
      // With 0x04 set, -5 typed after a point given here is answered as 5. From the caller's base
      // point the same -5 goes on to RealStands.
      if (value < 0.0 && (flags & 0x04) && !callerBase)
      {
        output = -value;
        code = kKrResultNormal;
        break;
      }
      // No range is passed in this stage, so a distance given here is held against the flags
      // alone.
      if (!RealStands(userIO, flags, value, 2, nullptr))
        continue;
      code = kKrResultNormal;
      break;
    }
    if (IsPoint(type))
    {
      // False means that both points coincide where zero is not allowed; the loop then asks for
      // the second point again.
      if (secondPoint(answer.value->getPoint3d()))
        break;
      continue;
    }
    reject(userIO, errorText, "Requires valid numeric distance or second point.",
           "Requires valid numeric distance or second point, or option keyword.");
  }
  // Each way out of the loop is a break, so the base point is cleared for all of them.
  userIO.SetBasePoint(nullptr);
}

bool DistanceAsk::secondPoint(const OdGePoint3d& second)
{
  OdGePoint3d a = first, b = second;
  // Measures in plan only: from (0,0,0) to (3,4,12) the result is 5 with 0x40 and 13 without.
  if (flags & 0x40)
    a.z = b.z = 0.0;
  // Tested after the heights are dropped, so under 0x40 two points directly above each other count
  // as a zero distance.
  if ((flags & 0x02) && a.isEqualTo(b, OdGeContext::gTol))
  {
    WriteMessage(userIO, InitgetErrorPrompt(userIO, 2));
    return false;
  }
  output = a.distanceTo(b);
  code = kKrResultNormal;
  return true;
}
} // namespace

int CKrUserIOImpl::GetDist(const CKrString& prompt, const double* defaultDistance, const OdGePoint3d* basePoint,
                           double* result, const CKrRange<double>* range, CKrEdInputTracker* tracker,
                           const CKrString& errorText, bool rubberBandFlag, std::vector<CKrTracker*>* trackers,
                           const OdGePlane* plane)
{
  BeginInput();
  const CKrPromptContextGuard contextGuard(*this);
  PlaneScope planeScope(*this, plane);
  const int flags = InitgetFlags();
  SetCurrentPrompt(prompt);
  Fire_BeginGetDistance();
  double unused = 0.0;
  double& output = result ? *result : unused;
  m_userInput.empty();
  const OdGePoint3d remembered = lastPointOf(*this);
  DistanceAsk ask{*this,    prompt, defaultDistance, output, range, tracker, errorText, rubberBandFlag,
                  trackers, flags,  Units(*this),    OdGePoint3d()};
  bool secondStage = false;
  if (basePoint)
  {
    // With a base point from the caller the prompt begins at the second stage, where a single
    // answer is enough.
    ask.first = *basePoint;
    setLastPoint(*this, ask.first);
    secondStage = true;
  }
  else
    secondStage = ask.firstStage();
  if (secondStage)
    ask.secondStage(basePoint != nullptr);
  // Restored for each outcome, so in contrast to GetAngle a successful call with a base point does
  // not leave LASTPOINT there.
  setLastPoint(*this, remembered);
  // The end event is fired while the input is still open, with the code that tells whether the
  // distance counts.
  Fire_EndGetDistance(ask.code, output);
  EndInput();
  return ask.code;
}
