/*
 * Runs the words a user may type in place of a point, such as filters, FROM, tracking and snap
 * overrides, and turns picked points into corrected ones. Run classifies the text with KindOf and
 * calls one Do method, which asks its own prompts through CKrUserIOImpl between BeginModifier and
 * EndModifier. Those two save and restore the prompt state, and the static s_Stack records which
 * modifiers are active. A result of kKrResultNone tells the calling prompt to ask again. FindOsnap
 * serves the overrides, the picked points and the snap marker alike, so all three use the same
 * search.
 */
#include "userinput/KrGetPointModifier.h"

#include "userinput/KrUserIOExtendedIntersectionTracker.h"
#include "userinput/KrUserIOImpl.h"

#include <maker/KrKeywordsResolver.h>
#include <maker/KrOsnapPoint.h>
#include <maker/KrSelectionSetImpl.h>
#include <maker/KrUserIOTracker.h>

#include <kernel/KrDatabase.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrInferencePointManager.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrUnitsFormatter.h>

#include <kit/OdError.h>
#include <kit/ResBuf.h>
#include <kit/SysVarInfo.h>

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

// Shared by all instances, so a modifier started from within another one's prompt can see what is
// running around it. DoOsnap and DoTempTrackPoint look at its top entry to refuse starting
// directly inside their own kind.
std::vector<CKrGetPointModifier::State> CKrGetPointModifier::s_Stack;

namespace
{
CKrString tr(const char* source) { return CKrString(QCoreApplication::translate("CKrGetPointModifier", source)); }
} // namespace

// Without a list from the caller the object's own one is used, so m_pTrackers is never null.
CKrGetPointModifier::CKrGetPointModifier(CKrUserIOImpl* userIO, CKrTracker* tracker,
                                         std::vector<CKrTracker*>* trackers)
  : m_pUserIO(userIO), m_pTracker(tracker), m_pTrackers(trackers ? trackers : &m_ownTrackers)
{
}

// Returns the filter bits, or 0 when the text is no filter. "_.xy" gives X and Y, and ".XYZ" is
// accepted as well; "." alone, ".XX" and ".5" give 0.
int CKrGetPointModifier::FilterMask(const CKrString& text)
{
  QString word = text.toQString().trimmed().toUpper();
  while (word.startsWith(QLatin1Char('_')))
    word.remove(0, 1);
  if (word.size() < 2 || word.size() > 4 || !word.startsWith(QLatin1Char('.')))
    return 0;
  int mask = 0;
  for (int i = 1; i < word.size(); ++i)
  {
    const int bit = word[i] == QLatin1Char('X') ? kFilterX : word[i] == QLatin1Char('Y') ? kFilterY
                    : word[i] == QLatin1Char('Z') ? kFilterZ : 0;
    if (!bit || (mask & bit))
      return 0;
    mask |= bit;
  }
  return mask;
}

namespace
{
// Every modifier word starts with a letter, a point filter with a dot: a
// typed coordinate is none of them and skips the word tables.
bool mayBeModifierWord(const wchar_t* text)
{
  while (*text == L' ' || *text == L'\t' || *text == L'_')
    ++text;
  // Only a quick rejection: "12,5", "-3" or "@1,0" stop here, while ".5" passes and is turned down
  // later by FilterMask. Characters from 0x80 up pass too, which leaves the verdict to the full
  // lookup in KindOf.
  const wchar_t c = *text;
  return c == L'.' || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c >= 0x80;
}
} // namespace

int CKrGetPointModifier::KindOf(const CKrString& text)
{
  if (!mayBeModifierWord(text.c_str()))
    return 0;
  QString word = text.toQString().trimmed().toUpper();
  while (word.startsWith(QLatin1Char('_')))
    word.remove(0, 1);
  // Each word with the least that must be typed of it.
  struct Entry
  {
    const char* word;
    int least;
    int kind;
  };
  static const Entry kWords[] = {
      {"FROM", 3, kFrom}, {"MTP", 3, kMidBetweenPoints}, {"M2P", 3, kMidBetweenPoints},
      {"TRACKING", 3, kTrack}, {"TK", 2, kTrack}, {"TT", 2, kTempTrackPoint},
  };
  if (FilterMask(text))
    return kPointFilter;
  // The typed word must be a beginning of the entry and long enough: "TRA" means TRACKING, "TR" is
  // too short, and "TRACKINGS" is longer than the entry and fails. The table is asked before the
  // snap keywords and so wins over them.
  for (const Entry& entry : kWords)
    if (word.size() >= entry.least && QString::fromLatin1(entry.word).startsWith(word))
      return entry.kind;
  // The snap lookup gets the text as it was typed, not the trimmed upper-case copy.
  return KrOsnapModeOfKeyword(text.c_str()) ? kOsnapOverride : 0;
}

// True means that the text was a modifier and has been run, even when it was cancelled or found
// nothing; result tells which. On false, result and point are untouched.
bool CKrGetPointModifier::Run(const CKrString& text, int& result, OdGePoint3d& point)
{
  switch (KindOf(text))
  {
  case kPointFilter:
    result = DoGetPoint(FilterMask(text), point);
    return true;
  case kFrom:
    result = DoFrom(point);
    return true;
  case kMidBetweenPoints:
    result = DoMTP(point);
    return true;
  case kTrack:
    result = DoTrack(point);
    return true;
  case kTempTrackPoint:
    result = DoTempTrackPoint(point);
    return true;
  case kOsnapOverride:
    result = DoOsnap(KrOsnapModeOfKeyword(text.c_str()), point);
    return true;
  default:
    return false;
  }
}

// The saved values are members, one set per object, so EndModifier must run before the same object
// begins another modifier. Everything the Do methods change afterwards, such as flags, keywords,
// snap mode and tracking, is put back from here.
void CKrGetPointModifier::BeginModifier(int type, int mode, int osnapMode)
{
  s_Stack.push_back(State{type, mode, osnapMode});
  m_savedFlags = m_pUserIO->GetInitGetFlags();
  m_savedGlobal = m_pUserIO->GetKeywordsResolver()->GetKeywords();
  m_savedLocal = m_pUserIO->GetKeywordsResolver()->GetKeywordsLocal();
  m_savedOsnap = m_pUserIO->IsOsnapCalculationEnabled();
  m_savedOtrack = m_pUserIO->IsOtrackCalculationEnabled();
  m_savedOSMODE = m_pUserIO->GetCurrentOSMODE();
  // The modifier's own prompts offer no keywords.
  m_pUserIO->Initget(0);
}

// Each Do method that has called BeginModifier leaves through here, on cancel too; skipping it
// would leave the calling prompt without its keywords and with a stale entry on s_Stack.
void CKrGetPointModifier::EndModifier()
{
  if (!s_Stack.empty())
    s_Stack.pop_back();
  m_pUserIO->Initget(m_savedFlags, m_savedGlobal, m_savedLocal);
  m_pUserIO->SetCurrentOSMODE(m_savedOSMODE);
  m_pUserIO->EnableOtrackCalculation(m_savedOtrack);
  m_pUserIO->EnableOsnapCalculation(m_savedOsnap);
}

// Looks for exactly one mode, so a value combining several snap bits matches no row and gets the
// general name at the end.
CKrString KrOsnapModeName(int osnapMode)
{
  struct Name
  {
    int mode;
    const char* text;
  };
  // QT_TRANSLATE_NOOP only marks the texts for translation. They are translated when looked up, so
  // the static table does not freeze a language.
  static const Name kNames[] = {
      {CKrOsnapPoint::kOsModeOff, QT_TRANSLATE_NOOP("CKrGetPointModifier", "None")},
      {CKrOsnapPoint::kOsModeEnd, QT_TRANSLATE_NOOP("CKrGetPointModifier", "End point")},
      {CKrOsnapPoint::kOsModeMid, QT_TRANSLATE_NOOP("CKrGetPointModifier", "Midpoint")},
      {CKrOsnapPoint::kOsModeCen, QT_TRANSLATE_NOOP("CKrGetPointModifier", "Center point")},
      {CKrOsnapPoint::kOsModeNode, QT_TRANSLATE_NOOP("CKrGetPointModifier", "Node")},
      {CKrOsnapPoint::kOsModeQuad, QT_TRANSLATE_NOOP("CKrGetPointModifier", "Quadrant point")},
      {CKrOsnapPoint::kOsModeIntersec, QT_TRANSLATE_NOOP("CKrGetPointModifier", "Intersection")},
      {CKrOsnapPoint::kOsModeIns, QT_TRANSLATE_NOOP("CKrGetPointModifier", "Insert")},
      {CKrOsnapPoint::kOsModePerp, QT_TRANSLATE_NOOP("CKrGetPointModifier", "Perpendicular")},
      {CKrOsnapPoint::kOsModeTan, QT_TRANSLATE_NOOP("CKrGetPointModifier", "Tangent")},
      {CKrOsnapPoint::kOsModeNear, QT_TRANSLATE_NOOP("CKrGetPointModifier", "Nearest")},
      {CKrOsnapPoint::kOsModeApint, QT_TRANSLATE_NOOP("CKrGetPointModifier", "Virtual intersection")},
      {CKrOsnapPoint::kOsModeExtension, QT_TRANSLATE_NOOP("CKrGetPointModifier", "Extension")},
      {CKrOsnapPoint::kOsModePar, QT_TRANSLATE_NOOP("CKrGetPointModifier", "Parallel")},
  };
  for (const Name& name : kNames)
    if (name.mode == osnapMode)
      return tr(name.text);
  return tr("ESnaps");
}

int CKrGetPointModifier::ask(const CKrString& prompt, OdGePoint3d& point, CKrTracker* tracker)
{
  return m_pUserIO->GetPointInternal(false, prompt, nullptr, &point, tracker ? tracker : m_pTracker, CKrString(),
                                     m_pTrackers);
}

// Collects the coordinates over several picks: needed holds the bits still open, take those the
// next answer fills. With ".XY", a pick at (1,2,3) and then one at (7,8,9) gives (1,2,9).
int CKrGetPointModifier::DoGetPoint(int mode, OdGePoint3d& point)
{
  // A filter typed while a filter asks replaces the coordinates it takes.
  BeginModifier(kPointFilter, mode, -1);
  point = OdGePoint3d::kOrigin;
  int needed = kFilterX | kFilterY | kFilterZ;
  int take = mode;
  int result = kKrResultNormal;
  CKrString prompt = L"\n" + tr("of ");
  for (;;)
  {
    OdGePoint3d picked;
    CKrString answer;
    result = ask(prompt, picked);
    if (result == kKrResultKeyword)
    {
      // Another filter for the coordinates still needed.
      const int mask = FilterMask(m_pUserIO->GetUserInput());
      // The new filter may name only open coordinates: once X is taken, ".Y" is accepted but ".X"
      // is not. A keyword refused here falls through to the break and goes back to the caller as
      // kKrResultKeyword.
      if (mask && (mask & needed) == mask)
      {
        take = mask;
        prompt = L"\n" + tr("of ");
        continue;
      }
    }
    if (result != kKrResultNormal)
      break;
    // The last coordinate may be typed as a number.
    const bool lastOne = needed == kFilterX || needed == kFilterY || needed == kFilterZ;
    double typed = 0.0;
    CKrUnitsFormatter* units = m_pUserIO->GetUnitsFormatter();
    // The number is put into all three coordinates because the lines below copy just the one that
    // take selects. After ".XY" and a pick, typing 5 sets z to 5.
    if (lastOne && take == needed && units && units->ParseLinear(m_pUserIO->GetUserInput(), typed))
      picked.set(typed, typed, typed);
    if (take & kFilterX)
      point.x = picked.x;
    if (take & kFilterY)
      point.y = picked.y;
    if (take & kFilterZ)
      point.z = picked.z;
    needed &= ~take;
    if (!needed)
      break;
    // The rest of the coordinates from one more point.
    take = needed;
    CKrString names;
    if (needed & kFilterX)
      names += L"X";
    if (needed & kFilterY)
      names += L"Y";
    if (needed & kFilterZ)
      names += L"Z";
    prompt = CKrString(tr("(need %1) ").toQString().arg(names.toQString()));
  }
  EndModifier();
  return result;
}

// Asks for a base point and then for the result relative to it. The point stays at the origin
// unless both prompts succeed.
int CKrGetPointModifier::DoFrom(OdGePoint3d& point)
{
  BeginModifier(kFrom, 0, -1);
  point = OdGePoint3d::kOrigin;
  OdGePoint3d base;
  int result = ask(L"\n" + tr("Base point"), base);
  if (result == kKrResultNormal)
  {
    // The offset is read from the base point: it becomes the last point, and
    // the base point of the rubber band while the offset is asked.
    CKrDocument* document = m_pUserIO->GetKrDocumentImpl();
    CKrDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
    if (database)
      database->setLASTPOINT(base);
    OdGePoint3d savedBase;
    // The calling prompt may have a base point of its own. It is copied and set back before the
    // result is looked at, so a cancelled offset restores it too; null stands for having had none.
    const bool hadBase = m_pUserIO->GetBasePoint(savedBase);
    m_pUserIO->SetBasePoint(&base);
    OdGePoint3d offset;
    result = ask(tr("(Offset)"), offset);
    m_pUserIO->SetBasePoint(hadBase ? &savedBase : nullptr);
    // The second answer is taken as the final point as it stands; base is not added to it here.
    if (result == kKrResultNormal)
      point = offset;
  }
  EndModifier();
  return result;
}

int CKrGetPointModifier::DoMTP(OdGePoint3d& point)
{
  BeginModifier(kMidBetweenPoints, 0, -1);
  point = OdGePoint3d::kOrigin;
  OdGePoint3d first, second;
  int result = ask(L"\n" + tr("First point of mid"), first);
  if (result == kKrResultNormal)
    result = ask(L"\n" + tr("Second point of mid"), second);
  // Half of the way from the first to the second point: (0,0,0) and (4,2,0) give (2,1,0). If
  // either prompt fails, its code is returned and the point stays at the origin.
  if (result == kKrResultNormal)
    point = first + (second - first) / 2.0;
  EndModifier();
  return result;
}

int CKrGetPointModifier::DoOsnap(int osnapMode, OdGePoint3d& point)
{
  // An override typed at an override's own prompt is refused before anything is saved, so there is
  // nothing to restore. Only the top entry counts: inside FROM or a filter an override is allowed.
  if (!s_Stack.empty() && s_Stack.back().type == kOsnapOverride)
    return kKrResultNone;
  if (osnapMode == CKrOsnapPoint::kOsModeIntersec || osnapMode == CKrOsnapPoint::kOsModeApint)
    return DoOsnapIntersection(osnapMode, point);
  BeginModifier(kOsnapOverride, 0, osnapMode);
  // The override is the running snap while it asks: its marker follows the
  // cursor and the pick takes its point. NONe takes the pick as it is.
  const bool none = osnapMode == CKrOsnapPoint::kOsModeOff;
  m_pUserIO->SetCurrentOSMODE(none ? 0 : osnapMode);
  m_pUserIO->EnableOsnapCalculation(!none);
  const bool toward = osnapMode == CKrOsnapPoint::kOsModePerp || osnapMode == CKrOsnapPoint::kOsModeTan ||
                      osnapMode == CKrOsnapPoint::kOsModeNear || osnapMode == CKrOsnapPoint::kOsModePar;
  const CKrString prompt = none ? CKrString(L"\n") : L"\n" + tr(toward ? "to " : "of ");
  m_pUserIO->EnableOtrackCalculation(false);
  OdGePoint3d picked;
  int result = ask(prompt, picked);
  if (result == kKrResultNormal && none)
    point = picked;
  else if (result == kKrResultNormal)
  {
    CKrOsnapPoint snap;
    // The prompt's answer is only where to search: the snap is looked up once more from there, for
    // this single mode, and a pick without a hit is not accepted as a plain point.
    if (m_pUserIO->FindOsnap(picked, osnapMode, snap))
      point = snap.point;
    else
    {
      // Nothing of that kind there: the calling prompt asks again.
      writeNotFound(osnapMode);
      result = kKrResultNone;
    }
  }
  EndModifier();
  return result;
}

// Walks from point to point along horizontal or vertical steps and returns the last one reached.
// The point is written only when tracking ends normally.
int CKrGetPointModifier::DoTrack(OdGePoint3d& point)
{
  BeginModifier(kTrack, 0, -1);
  // Replaces the flags that BeginModifier cleared. The loop below depends on typed text, and an
  // empty ENTER, arriving as kKrResultKeyword.
  m_pUserIO->Initget(0x80);
  m_pUserIO->EnableOtrackCalculation(false);
  CKrUserIOTracker plain(nullptr);
  OdGePoint3d current;
  int result = ask(L"\n" + tr("First temporary point"), current, &plain);
  while (result == kKrResultNormal)
  {
    // A new tracker for each step, so that directions and the drawn line start from the point
    // reached last.
    CKrTrackingTracker tracking(current);
    OdGePoint3d next;
    const int code = ask(L"\n" + tr("Next point (Press ENTER to end inferencing) "), next, &tracking);
    if (code == kKrResultNormal)
    {
      // The pick gives only the direction and reach along one axis: from (0,0) a pick at (10,3)
      // moves to (10,0).
      current = tracking.GetTrackingPoint(next);
      continue;
    }
    // Any other code, such as a cancel, ends the whole tracking and is returned, dropping the
    // steps made so far.
    if (code != kKrResultKeyword)
    {
      result = code;
      break;
    }
    const CKrString typed = m_pUserIO->GetUserInput();
    // Empty input ends tracking with result still normal, so the current point becomes the answer.
    if (typed.isEmpty())
      break;
    double distance = 0.0;
    CKrUnitsFormatter* units = m_pUserIO->GetUnitsFormatter();
    // A typed number moves that far in the direction of the cursor. Text that is no length changes
    // nothing, and the same step is asked again.
    if (units && units->ParseLinear(typed, distance))
      current = tracking.GetTrackingPoint(distance);
  }
  if (result == kKrResultNormal)
    point = current;
  EndModifier();
  return result;
}

// A successful pick also returns kKrResultNone: the point has been recorded for tracking, and the
// calling prompt still needs its own answer. Started directly inside another one, it returns
// kKrResultError without changing any state.
int CKrGetPointModifier::DoTempTrackPoint(OdGePoint3d& point)
{
  if (!s_Stack.empty() && s_Stack.back().type == kTempTrackPoint)
    return kKrResultError;
  BeginModifier(kTempTrackPoint, 0, -1);
  // Unlike the other modifiers, this prompt offers the calling prompt's keywords again, which
  // BeginModifier had just cleared.
  m_pUserIO->Initget(0x80, m_savedGlobal, m_savedLocal);
  point = OdGePoint3d::kOrigin;
  OdGePoint3d picked;
  int result = ask(L"\n" + tr("Specify temporary point") + L": ", picked);
  if (result == kKrResultNormal)
  {
    // A tracking point for the prompt that asks again: no point of its own.
    CKrDocument* document = m_pUserIO->GetKrDocumentImpl();
    CKrSystemServices* hub = GetKrSystemServices();
    if (CKrInferencePointManager* inference = hub ? hub->GetInferencePointManager() : nullptr)
      if (document && !document->GetKrDatabase().isNull())
        inference->Add(document->GetKrDatabase().get(), picked);
    CKrOsnapPoint base;
    // FindOsnap copies the whole base point into its result, so this mode is what the marker draws
    // and what callers see.
    base.mode = CKrOsnapPoint::kOsModeNode;
    base.point = picked;
    m_pUserIO->AddOtrackBasePoint(base, true);
    point = picked;
    result = kKrResultNone;
  }
  EndModifier();
  return result;
}

// Works in up to two stages: one pick on an intersection is enough, while a pick on a single curve
// makes the second prompt ask for the other curve.
int CKrGetPointModifier::DoOsnapIntersection(int osnapMode, OdGePoint3d& point)
{
  BeginModifier(kOsnapOverride, 0, osnapMode);
  m_pUserIO->EnableOtrackCalculation(false);
  CKrUserIOExtendedIntersectionTracker tracker(m_pUserIO, m_pTracker, osnapMode);
  tracker.SetSecondStage(false);
  OdGePoint3d picked;
  int result = ask(L"\n" + tr("of "), picked, &tracker);
  if (result == kKrResultNormal)
  {
    // Brings the tracker to the point actually returned before its findings are read; its last
    // state may belong to an earlier cursor position.
    tracker.UpdateInternal(picked);
    // Three cases: an intersection is found and no more is asked; only a curve is found and the
    // second stage runs; neither is found and the message below is written. A cancel in the second
    // stage skips that message and returns its own code.
    if (!tracker.IsIntersectionFound() && !tracker.GetFirstObject().isNull())
    {
      // The first curve is taken: the second one, and where both meet extended.
      tracker.SetSecondStage(true);
      result = ask(tr("and "), picked, &tracker);
      if (result == kKrResultNormal)
        tracker.UpdateInternal(picked);
    }
  }
  if (result == kKrResultNormal)
  {
    if (tracker.IsIntersectionFound())
      point = tracker.GetIntersectionPoint();
    else
    {
      // Nothing met there: the calling prompt asks again.
      writeNotFound(osnapMode);
      result = kKrResultNone;
    }
  }
  EndModifier();
  return result;
}

void CKrGetPointModifier::writeNotFound(int osnapMode)
{
  m_pUserIO->Write(L"\n" + CKrString(QCoreApplication::translate("CKrGetPointModifier", "No %1 found for specified point.")
                                         .arg(KrOsnapModeName(osnapMode).toQString())));
}

// ---------------------------------------------------------------------------
// Snaps and corrections of picked points

namespace
{
// An unknown variable and one whose value cannot be read both give null, so the caller has one
// case to test.
OdResBufPtr variable(CKrDatabase* database, const wchar_t* name)
{
  OdSysVarInfoPtr info = odSysVarLookup(OdString(name));
  if (info.isNull())
    return OdResBufPtr();
  try
  {
    return info->getValue(database);
  }
  catch (const OdError&)
  {
    return OdResBufPtr();
  }
}
} // namespace

// Looks for the best snap of the given modes around the point. Snaps from the drawing come first,
// then the tracking base points compete as nodes. It returns false, without a search, when there
// is no database.
bool CKrUserIOImpl::FindOsnap(const OdGePoint3d& point, int modes, CKrOsnapPoint& snap)
{
  CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr;
  if (!database)
    return false;
  CKrOsnapQuery query;
  query.cursor = point;
  query.modes = modes;
  const int aperture = KrIntVariable(database, L"APERTURE", 10);
  // Scales the pick aperture by the ratio of the two variables: 6 with APERTURE 10 and PICKBOX 3
  // gives 20. Raising both to at least 1 avoids a division by zero and an empty aperture.
  query.aperture = PickAperture() * std::max(aperture, 1) / std::max(KrIntVariable(database, L"PICKBOX", 3), 1);
  OdGePoint3d base;
  if (GetBasePoint(base))
    query.basePoint = &base;
  query.space = database->getActiveLayoutBTRId();
  const bool found = KrFindOsnap(database, query, snap);
  // Tracking base points (inference points) offer their node within the
  // aperture, nearer than a node of the drawing.
  if (!(modes & CKrOsnapPoint::kOsModeNode) || (found && snap.mode != CKrOsnapPoint::kOsModeNode &&
                                                 snap.mode != CKrOsnapPoint::kOsModeNear))
    return found;
  const CKrOsnapPoint* best = nullptr;
  double nearest = found ? std::hypot(snap.point.x - point.x, snap.point.y - point.y) : query.aperture;
  for (const CKrOsnapPoint& base : GetOtrackBasePoints())
  {
    // A base point tied to no object has a null id and stays usable; one whose object was erased
    // is skipped.
    if (!base.id.isNull() && base.id.isErased())
      continue;
    const double distance = std::hypot(base.point.x - point.x, base.point.y - point.y);
    // With a drawing snap 2 away, a base point at 1 wins and one at exactly 2 loses. The last
    // condition matters when nothing is found yet: nearest then equals the aperture, and a point
    // lying exactly on that limit would fail the strict comparison. Distances ignore z.
    if (distance <= query.aperture && (distance < nearest || (!found && !best)))
    {
      nearest = distance;
      best = &base;
    }
  }
  if (best)
    snap = *best;
  return found || best;
}

// Applies at most one correction, in a fixed order: object snap, then ortho, then the snap grid.
// An ortho result is therefore not rounded to the grid. Without a database the point comes back as
// it was.
OdGePoint3d CKrUserIOImpl::CorrectPickedPoint(const OdGePoint3d& point)
{
  CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr;
  if (!database)
    return point;
  const int osmode = GetCurrentOSMODE();
  CKrOsnapPoint snap;
  // Bit 0x4000 suspends the running snaps while the mode bits beside it stay set, so it has to be
  // tested apart from osmode being zero.
  if (IsOsnapCalculationEnabled() && osmode && !(osmode & 0x4000) && FindOsnap(point, osmode, snap))
    return snap.point;
  OdGePoint3d result = point;
  OdGePoint3d base;
  if (IsOrthoCalculationEnabled() && KrIntVariable(database, L"ORTHOMODE", 0) && GetBasePoint(base))
  {
    // The longer way from the base point decides, and a tie goes to horizontal: from (0,0) a pick
    // at (10,3) becomes (10,0). The z of the pick is kept.
    if (std::fabs(point.x - base.x) >= std::fabs(point.y - base.y))
      result.y = base.y;
    else
      result.x = base.x;
    return result;
  }
  if (IsSnapCalculationEnabled() && KrIntVariable(database, L"SNAPMODE", 0))
  {
    OdResBufPtr unit = variable(database, L"SNAPUNIT");
    OdGePoint2d spacing(1.0, 1.0);
    // If the value cannot be read as a 2D point, the spacing stays at 1 by 1 and the pick is still
    // rounded.
    try
    {
      if (!unit.isNull())
        spacing = unit->getPoint2d();
    }
    catch (const OdError&)
    {
    }
    // With a spacing of 0.5, an x of 1.3 is 2.6 steps, rounds to 3 and becomes 1.5. A spacing of
    // zero or less leaves that axis alone and avoids the division.
    if (spacing.x > 0.0)
      result.x = std::round(point.x / spacing.x) * spacing.x;
    if (spacing.y > 0.0)
      result.y = std::round(point.y / spacing.y) * spacing.y;
  }
  return result;
}

// ---------------------------------------------------------------------------
// The marker of the running snap

void CKrOsnapMarker::Update(CKrTrackerContext*, CKrHitTestInfo* info)
{
  // Other events leave the marker as the last mouse move set it.
  if (!info || !info->IsMouseMove())
    return;
  const int osmode = m_pUserIO->GetCurrentOSMODE();
  // The same conditions as in CorrectPickedPoint, so the marker shows where a pick would land.
  // When they fail, m_snap keeps an old value, which is why drawing must ask m_hasSnap first.
  m_hasSnap = m_pUserIO->IsOsnapCalculationEnabled() && osmode && !(osmode & 0x4000) &&
              m_pUserIO->FindOsnap(info->GetCursorPoint(), osmode, m_snap);
}

void CKrOsnapMarker::DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo*) const
{
  QPainter* painter = context ? context->Painter() : nullptr;
  if (!painter || !m_hasSnap)
    return;
  // The shape is built around the device position with a fixed half size, so it stays equally
  // large at any zoom.
  const QPointF c = context->ToDevice(m_snap.point);
  const double h = 6.0;
  painter->save();
  QPen pen(QColor(255, 200, 0));
  pen.setWidthF(2.0);
  pen.setCosmetic(true);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  const QRectF box(c.x() - h, c.y() - h, 2 * h, 2 * h);
  switch (m_snap.mode)
  {
  case CKrOsnapPoint::kOsModeEnd:
    painter->drawRect(box);
    break;
  case CKrOsnapPoint::kOsModeMid:
    // Device y grows downward, so this triangle has its base below and its tip above the point.
    painter->drawPolygon(QPolygonF() << QPointF(c.x() - h, c.y() + h) << QPointF(c.x() + h, c.y() + h)
                                     << QPointF(c.x(), c.y() - h));
    break;
  case CKrOsnapPoint::kOsModeCen:
    painter->drawEllipse(box);
    break;
  case CKrOsnapPoint::kOsModeNode:
    painter->drawEllipse(box);
    painter->drawLine(box.topLeft(), box.bottomRight());
    painter->drawLine(box.topRight(), box.bottomLeft());
    break;
  case CKrOsnapPoint::kOsModeQuad:
    painter->drawPolygon(QPolygonF() << QPointF(c.x(), c.y() - h) << QPointF(c.x() + h, c.y())
                                     << QPointF(c.x(), c.y() + h) << QPointF(c.x() - h, c.y()));
    break;
  case CKrOsnapPoint::kOsModeIntersec:
  case CKrOsnapPoint::kOsModeApint:
    painter->drawLine(box.topLeft(), box.bottomRight());
    painter->drawLine(box.topRight(), box.bottomLeft());
    if (m_snap.mode == CKrOsnapPoint::kOsModeApint)
      painter->drawRect(box);
    break;
  case CKrOsnapPoint::kOsModeIns:
    // The outline passes through the centre twice, which makes two squares, upper left and lower
    // right, touching at the snap point.
    painter->drawPolygon(QPolygonF() << box.topLeft() << QPointF(c.x(), box.top()) << c << QPointF(box.right(), c.y())
                                     << box.bottomRight() << QPointF(c.x(), box.bottom()) << c
                                     << QPointF(box.left(), c.y()));
    break;
  case CKrOsnapPoint::kOsModePerp:
    // A corner along the left and bottom edges, with the small square of a right-angle mark inside
    // it.
    painter->drawLine(QPointF(box.left(), box.top()), box.bottomLeft());
    painter->drawLine(box.bottomLeft(), box.bottomRight());
    painter->drawLine(QPointF(box.left(), c.y()), QPointF(c.x(), c.y()));
    painter->drawLine(QPointF(c.x(), c.y()), QPointF(c.x(), box.bottom()));
    break;
  case CKrOsnapPoint::kOsModeTan:
    painter->drawEllipse(box);
    painter->drawLine(box.topLeft(), box.topRight());
    break;
  case CKrOsnapPoint::kOsModeNear:
    painter->drawLine(box.topLeft(), box.topRight());
    painter->drawLine(box.topRight(), box.bottomLeft());
    painter->drawLine(box.bottomLeft(), box.bottomRight());
    break;
  default: // extension, parallel: a cross on the reached line
    painter->drawLine(QPointF(c.x() - h, c.y()), QPointF(c.x() + h, c.y()));
    painter->drawLine(QPointF(c.x(), c.y() - h), QPointF(c.x(), c.y() + h));
    break;
  }
  painter->restore();
}

// ---------------------------------------------------------------------------
// Orthogonal tracking

OdGePoint3d CKrTrackingTracker::GetTrackingPoint(const OdGePoint3d& toward) const
{
  // The axis with the larger move wins, horizontal on a tie; the other coordinate and z stay those
  // of the start. From (2,2), a target of (5,9) gives (2,9).
  OdGePoint3d result = m_from;
  if (std::fabs(toward.x - m_from.x) >= std::fabs(toward.y - m_from.y))
    result.x = toward.x;
  else
    result.y = toward.y;
  return result;
}

// Goes the given distance along the axis the cursor lies on: from (0,0) with the cursor at (1,-8),
// 5 leads to (0,-5). A negative distance goes the opposite way.
OdGePoint3d CKrTrackingTracker::GetTrackingPoint(double distance) const
{
  const OdGePoint3d along = GetTrackingPoint(m_cursor);
  OdGeVector3d direction = along - m_from;
  // With the cursor on the start point there is no direction to normalize, so the X axis is used.
  if (direction.length() <= 1e-12)
    direction = OdGeVector3d::kXAxis;
  return m_from + direction.normal() * distance;
}

void CKrTrackingTracker::Update(CKrTrackerContext*, CKrHitTestInfo* info)
{
  // Button events count too, so a click that no mouse move came before still sets the direction
  // for a typed distance.
  if (info && (info->IsMouseMove() || info->IsLeftButtonPress() || info->IsLeftButtonRelease()))
    m_cursor = info->GetCursorPoint();
}

void CKrTrackingTracker::DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo*) const
{
  QPainter* painter = context ? context->Painter() : nullptr;
  if (!painter)
    return;
  QPen pen(QColor(255, 200, 0));
  pen.setCosmetic(true);
  pen.setStyle(Qt::DashLine);
  painter->save();
  painter->setPen(pen);
  // Uses the same projection as the pick itself, so the dashed line ends at the point a click
  // would give.
  painter->drawLine(context->ToDevice(m_from), context->ToDevice(GetTrackingPoint(m_cursor)));
  painter->restore();
}
