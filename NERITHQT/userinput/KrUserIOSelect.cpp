// The selection prompts: the method dispatch, the interactive selection with
// its keywords, picks, implied windows, polygons and fences, and the answer
// chains that a waiting selection prompt accepts.
#include "userinput/KrUserIOImpl.h"

#include <maker/KrKeywordsResolver.h>
#include <maker/KrMainTracker.h>
#include <maker/KrNestedPick.h>
#include <maker/KrSelectionSetImpl.h>
#include <maker/KrUserIOTracker.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrActionRecorder.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrUtils.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrPickboxCursor.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrKeptTranslation.h>
#include <kernel/KrKeywordArray.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrView.h>

#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/OdError.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScopeGuard>

#include <algorithm>
#include <memory>

namespace
{
// Each prompt of a selection asks for the same texts again.
CKrString tr(const char* source) { return KrKeptTranslation("CKrUserIOImpl", source); }

CKrString bold(const char* source) { return L"\n<b>" + tr(source) + L"</b>&raquo;"; }

struct SelectionKeyword
{
  int bit;
  const wchar_t* global;
  const char* local;
  const wchar_t* matched;
};

// In the order they are offered; BOX comes before ALL.
const SelectionKeyword kSelectionKeywords[] = {
    //: A command option: its capital letters are the short form a person may type.
    {0x1, L"_Window", QT_TRANSLATE_NOOP("CKrUserIOImpl", "Window"), L"_WINDOW"},
    //: A command option: its capital letters are the short form a person may type.
    {0x2, L"_Last", QT_TRANSLATE_NOOP("CKrUserIOImpl", "Last"), L"_LAST"},
    //: A command option: its capital letters are the short form a person may type.
    {0x4, L"_Crossing", QT_TRANSLATE_NOOP("CKrUserIOImpl", "Crossing"), L"_CROSSING"},
    //: A command option: its capital letters are the short form a person may type.
    {0x10, L"_BOX", QT_TRANSLATE_NOOP("CKrUserIOImpl", "BOX"), L"_BOX"},
    //: A command option: its capital letters are the short form a person may type.
    {0x8, L"_ALL", QT_TRANSLATE_NOOP("CKrUserIOImpl", "ALL"), L"_ALL"},
    //: A command option: its capital letters are the short form a person may type.
    {0x20, L"_Fence", QT_TRANSLATE_NOOP("CKrUserIOImpl", "Fence"), L"_FENCE"},
    //: A command option: its capital letters are the short form a person may type.
    {0x20, L"_CRossline", QT_TRANSLATE_NOOP("CKrUserIOImpl", "CRossline"), L"_CROSSLINE"},
    //: A command option: its capital letters are the short form a person may type.
    {0x40, L"_WPolygon", QT_TRANSLATE_NOOP("CKrUserIOImpl", "WPolygon"), L"_WPOLYGON"},
    //: A command option: its capital letters are the short form a person may type.
    {0x80, L"_CPolygon", QT_TRANSLATE_NOOP("CKrUserIOImpl", "CPolygon"), L"_CPOLYGON"},
    //: A command option: its capital letters are the short form a person may type.
    {0x100, L"_Group", QT_TRANSLATE_NOOP("CKrUserIOImpl", "EGroup"), L"_GROUP"},
    //: A command option: its capital letters are the short form a person may type.
    {0x1000, L"_Add", QT_TRANSLATE_NOOP("CKrUserIOImpl", "Add"), L"_ADD"},
    //: A command option: its capital letters are the short form a person may type.
    {0x2000, L"_Remove", QT_TRANSLATE_NOOP("CKrUserIOImpl", "Remove"), L"_REMOVE"},
    //: A command option: its capital letters are the short form a person may type.
    {0x4000, L"_Multiple", QT_TRANSLATE_NOOP("CKrUserIOImpl", "Multiple"), L"_MULTIPLE"},
    //: A command option: its capital letters are the short form a person may type.
    {0x8000, L"_Previous", QT_TRANSLATE_NOOP("CKrUserIOImpl", "Previous"), L"_PREVIOUS"},
    //: A command option: its capital letters are the short form a person may type.
    {0x10000, L"_Undo", QT_TRANSLATE_NOOP("CKrUserIOImpl", "Undo"), L"_UNDO"},
    //: A command option: its capital letters are the short form a person may type.
    {0x20000, L"_AUto", QT_TRANSLATE_NOOP("CKrUserIOImpl", "AUto"), L"_AUTO"},
    //: A command option: its capital letters are the short form a person may type.
    {0x40000, L"_SIngle", QT_TRANSLATE_NOOP("CKrUserIOImpl", "SIngle"), L"_SINGLE"},
    //: A command option: its capital letters are the short form a person may type.
    {0x80000, L"_SUbobject", QT_TRANSLATE_NOOP("CKrUserIOImpl", "SUbobject"), L"_SUBOBJECT"},
    //: A command option: its capital letters are the short form a person may type.
    {0x100000, L"_Object", QT_TRANSLATE_NOOP("CKrUserIOImpl", "Object"), L"_OBJECT"},
};

// The mask that kit commands offer: every keyword but SUbobject and Object.
const int kAllSelectionKeywords = 0x7F1FF;

// Global names compare without their leading "_" and without case.
bool sameText(const CKrString& a, const wchar_t* b)
{
  QString left = a.toQString(), right = QString::fromWCharArray(b);
  while (left.startsWith(QLatin1Char('_')))
    left.remove(0, 1);
  while (right.startsWith(QLatin1Char('_')))
    right.remove(0, 1);
  return QString::compare(left, right, Qt::CaseInsensitive) == 0;
}

// The selection keywords a mask offers with their local names, made once per
// mask and kept until the language changes.
std::shared_ptr<const CKrKeywordArray> offeredKeywords(int mask)
{
  static std::vector<std::pair<int, std::shared_ptr<const CKrKeywordArray>>> kept;
  static int generation = 0;
  const int now = KrLanguageGeneration();
  if (now != generation || kept.size() >= 8)
  {
    kept.clear();
    generation = now;
  }
  for (const auto& [keptMask, keywords] : kept)
    if (keptMask == mask)
      return keywords;
  auto selection = std::make_shared<CKrKeywordArray>();
  for (const SelectionKeyword& k : kSelectionKeywords)
    if (mask & k.bit)
      selection->push_back(k.global, tr(k.local));
  kept.emplace_back(mask, selection);
  return selection;
}

// Fills the resolver with the offered selection keywords; returns them
// followed by the command's own (a command keyword of the same global name
// is not added twice).
std::shared_ptr<const CKrKeywordArray> PrepareKeywords(int mask, CKrKeywordsResolver& selectionResolver,
                                                       const CKrKeywordArray& commandKeywords)
{
  std::shared_ptr<const CKrKeywordArray> selection = offeredKeywords(mask);
  selectionResolver.SetKeywords(*selection);
  if (commandKeywords.empty())
    return selection;
  auto all = std::make_shared<CKrKeywordArray>(*selection);
  CKrKeywordArray& keywords = *all;
  for (const auto& pair : commandKeywords)
  {
    bool known = false;
    for (const auto& own : *selection)
      known = known || sameText(own.first, pair.first.c_str());
    if (!known)
      keywords.push_back(pair.first, pair.second);
  }
  return all;
}

// The error of a pick prompt, made once per command keyword list and language.
CKrString invalidSelectionMessage(const CKrString& commandKeywordPrompt)
{
  static bool made = false;
  static int generation = 0;
  static CKrString keptKeywords, kept;
  const int now = KrLanguageGeneration();
  if (made && now == generation && keptKeywords == commandKeywordPrompt)
    return kept;
  kept = L"\n" + CKrUtils::quoteString(tr("Invalid selection"), true) + L" " +
         (commandKeywordPrompt.isEmpty()
              ? tr("Specify a point")
              : CKrString(tr("Specify a point or %1").toQString().arg(commandKeywordPrompt.toQString())));
  keptKeywords = commandKeywordPrompt;
  generation = now;
  made = true;
  return kept;
}

// The selection set's document view.
CKrView* activeView(CKrDocument* document) { return document ? document->GetActiveKrView() : nullptr; }

void restoreIds(CKrSelectionSetImpl* set, const OdDbObjectIdArray& ids) { set->SetIdArray_obsolete(ids, false, true); }
// A recording hears each step of a selection: its method (the action
// records' numbering) and its points.
void recordStep(CKrDocument* document, CKrSelectionSet* set, int method, const OdArray<OdGePoint3d>& points)
{
  CKrActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr;
  if (recorder && recorder->IsRecording() && !recorder->IsPlaying())
    recorder->OnSelection(set, method, points, OdDbObjectId());
}

// Puts the cursor a selection pass asks for (the pick box for picks, the big
// cross for corners and contour points) into the prompt's tracker list for
// the time of one point prompt.
class CKrCursorTrackerKeeper
{
public:
  CKrCursorTrackerKeeper(bool pickbox, bool bigCross, std::vector<CKrTracker*>* trackers) : m_pTrackers(trackers)
  {
    if (!m_pTrackers)
      return;
    if (pickbox)
      m_pTrackers->push_back(&m_pickbox);
    if (bigCross)
      m_pTrackers->push_back(&m_bigCross);
    m_added = pickbox || bigCross;
  }
  ~CKrCursorTrackerKeeper()
  {
    if (m_added && m_pTrackers && !m_pTrackers->empty())
      m_pTrackers->pop_back();
  }
  CKrCursorTrackerKeeper(const CKrCursorTrackerKeeper&) = delete;
  CKrCursorTrackerKeeper& operator=(const CKrCursorTrackerKeeper&) = delete;

private:
  CKrPickboxCursor m_pickbox;
  CKrBigCrossCursor m_bigCross;
  std::vector<CKrTracker*>* m_pTrackers;
  bool m_added = false;
};

// The cursor of a selection pass by its method: 1 the pick box, 2 the big
// cross, 0 none.
int passCursor(int mode)
{
  switch (mode)
  {
  case 1:
  case 14:
    return 1;
  case 3:
  case 5:
  case 6:
  case 9:
  case 10:
  case 12:
    return 2;
  default:
    return 0;
  }
}

OdArray<OdGePoint3d> pointsOf(std::initializer_list<OdGePoint3d> list)
{
  OdArray<OdGePoint3d> points;
  for (const OdGePoint3d& p : list)
    points.push_back(p);
  return points;
}
} // namespace

// ---------------------------------------------------------------------------

int CKrUserIOImpl::GetInitGetFlags() const
{
  const CKrUserIOContext* context = GetCurrentIOContext();
  return context ? context->m_initgetFlags : 0;
}

CKrSelectionSetImpl* CKrUserIOImpl::GetMainSelectionSet()
{
  if (m_pOwner)
    if (CKrSelectionSetImpl* own = ss_impl(m_pOwner->GetKrMainSelectionSet()))
      return own;
  if (!m_pMainSelectionSet)
  {
    m_pMainSelectionSet.reset(new CKrSelectionSetImplPrivate(m_pOwner, false, true));
    m_pMainSelectionSet->SetHighlightEnabled(true);
  }
  return m_pMainSelectionSet.get();
}

double CKrUserIOImpl::PickAperture() const { return PickAperture(m_pOwner ? m_pOwner->GetActiveKrView() : nullptr); }

double CKrUserIOImpl::PickAperture(const CKrView* view) const
{
  CKrSystemServices* services = GetKrSystemServices();
  CKrHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
  const double pickbox = host ? host->getPICKBOX() : 3.0;
  const CKrDisplayDevice* device = m_pOwner ? m_pOwner->GetKrDisplayDevice() : nullptr;
  const int height = device ? device->GetHeight() : 0;
  const double fieldHeight = view ? view->fieldHeight() : 1.0;
  // Without a device the view is taken as a thousand pixels high.
  const double perPixel = fieldHeight / (height > 0 ? height : 1000);
  return std::max(pickbox, 1.0) * perPixel;
}

int CKrUserIOImpl::CursorKind() const
{
  if (GetHitTestInfo().GetCursorDisableCount() > 0)
    return 1;
  for (const CKrTracker* tracker : GetTrackers())
  {
    if (tracker && tracker->GetName() == CKrPickboxCursor::Name())
      return 2;
    if (tracker && tracker->GetName() == CKrBigCrossCursor::Name())
      return 3;
  }
  return 0;
}

void CKrUserIOImpl::PrintSelectResults(CKrSelectionSetImpl* set)
{
  // Every selection step ends here: the view shows the set as it is now.
  if (m_pMainTracker)
    m_pMainTracker->UpdateHighlight();
  if (!m_printSelectResults || !set)
    return;
  if (CKrExpressionParser* parser = GetParameterParser())
    if (parser->IsSystemOutputSuppressed())
      return;
  set->PrintResults(this);
}

// ---------------------------------------------------------------------------
// Answer chains

bool CKrUserIOImpl::ProcessSSGet(const OdResBufPtr& answer, int& result, CKrUserIOImpl* userIO)
{
  CKrUserIOContext* context = userIO ? userIO->GetCurrentIOContext() : nullptr;
  if (!context || !context->m_pSelectionAnswer)
    return false;
  CKrUserIOContext::SelectionAnswer& selection = *context->m_pSelectionAnswer;
  selection.setAnswered = selection.pointAnswered = false;
  CKrSelectionSetImpl* target = ss_impl(selection.set);
  for (OdResBufPtr value = answer; !value.isNull(); value = value->next())
  {
    switch (value->restype())
    {
    case OdResBuf::kRtListBeg:
    case OdResBuf::kRtListEnd:
      break;
    case OdResBuf::kRtPoint3d:
      selection.point = value->getPoint3d();
      selection.pointAnswered = true;
      break;
    case OdResBuf::kRtPickSet:
    {
      CKrSelectionSetImpl* source = ss_impl(dynamic_cast<CKrSelectionSet*>(value->getPickSet().get()));
      if (target && source)
        target->SetIdArrayImpl(source->GetIdArray(), true);
      selection.setAnswered = true;
      break;
    }
    case OdResBuf::kRtEntName:
    {
      OdDbObjectIdArray ids;
      ids.push_back(OdDbObjectId(value->getObjectId(target ? target->GetKrDatabase() : nullptr)));
      if (target)
        target->SetIdArrayImpl(ids, true);
      selection.setAnswered = true;
      break;
    }
    default:
      result = kKrResultError;
      return false;
    }
  }
  result = kKrResultError;
  return true;
}

bool CKrUserIOImpl::ProcessEntSel(const OdResBufPtr& answer, int& result, CKrUserIOImpl* userIO)
{
  return ProcessSSGet(answer, result, userIO);
}

// ---------------------------------------------------------------------------
// The prompts

int CKrUserIOImpl::DoSSGet(int mode, CKrSelectionSet* target, int selectionFlags, const CKrString& prompt,
                           const CKrString& removePrompt, const zpt_resbufW* filter, OdArray<OdGePoint3d>* points,
                           bool flag, int removeFlags, std::vector<CKrTracker*>* trackers)
{
  CKrSelectionSetImpl* set = ss_impl(target);
  if (!set)
    return kKrResultError;
  BeginInput();
  const CKrPromptContextGuard contextGuard(*this);
  CKrUserIOContext* context = GetCurrentIOContext();
  context->m_insideSelect = true;
  context->m_insideEntsel = false;
  context->SetSelectionSet(target);
  const int savedRemoveFlags = set->GetRemoveFlags();
  set->SetRemoveFlags(removeFlags);
  const bool savedNested = set->IsNestedEntSelect();
  const bool nested = (mode & 0x200) != 0;
  if (nested)
  {
    set->SetNestedEntSelect(true);
    set->SetRemoveFlags(removeFlags & ~0x8);
  }
  const CKrString addText = prompt.isEmpty() ? GetPrompt(tr("Specify entities")) : prompt;
  const CKrString removeText = removePrompt.isEmpty() ? GetPrompt(tr("Remove entities")) : removePrompt;

  Fire_BeginSSGet();
  context->m_selectionAnswer = CKrUserIOContext::SelectionAnswer();
  context->m_selectionAnswer.set = target;
  context->m_pSelectionAnswer = &context->m_selectionAnswer;
  context->m_pResultProcessor = &CKrUserIOImpl::ProcessSSGet;

  OdArray<OdGePoint3d> ownPoints;
  OdArray<OdGePoint3d>* pointList = points ? points : &ownPoints;
  // Nested selection picks with the method of the low byte; the flag only
  // switches nested picking on (the whole value matches no method).
  const int method = nested ? (mode & 0xFF) : mode;
  int result = kKrResultError;
  for (;;)
  {
    context->m_selectionAnswer.setAnswered = context->m_selectionAnswer.pointAnswered = false;
    context->m_pResultProcessor = &CKrUserIOImpl::ProcessSSGet;
    result = DoSSGetInternal(method, addText, removeText, set, filter, pointList, selectionFlags, flag,
                             removeFlags, trackers, true);
    if (result == kKrResultCancel)
      break;
    if ((mode & 0xFF) != 1 && set->IsEmpty() && result != kKrResultKeyword)
      result = kKrResultError;
    if (context->m_selectionAnswer.setAnswered)
    {
      PrintSelectResults(set);
      result = kKrResultNormal;
    }
    if (context->m_selectionAnswer.pointAnswered)
    {
      pointList->push_back(context->m_selectionAnswer.point);
      if (CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr)
        database->setLASTPOINT(context->m_selectionAnswer.point);
    }
    if (result == kKrResultError || result == kKrResultNone)
      break;
    if (result == kKrResultKeyword)
    {
      if (GetUserInput().isEmpty())
        result = set->IsEmpty() ? kKrResultNone : kKrResultNormal;
      break;
    }
    if ((mode & 0xFF) != 1)
      break;
  }

  if (nested)
    set->SetNestedEntSelect(savedNested);
  m_printSelectResults = true;
  set->ClearObjectFilters();
  if (result != kKrResultCancel)
    SetPreviousSelectionSet(set->GetIdArray());
  set->SetRemoveFlags(savedRemoveFlags);
  if (removeFlags & 0x10)
    set->Remove(0x10, nullptr, false);
  Fire_EndSSGet(result, set->GetIdArray());
  context->SetSelectionSet(nullptr);
  EndInput();
  if (m_pMainTracker)
    m_pMainTracker->UpdateHighlight();
  return result;
}

int CKrUserIOImpl::DoSSGetInternal(int mode, const CKrString& prompt, const CKrString& removePrompt,
                                   CKrSelectionSetImpl* set, const zpt_resbufW* filter,
                                   OdArray<OdGePoint3d>* points, int selectionFlags, bool single, int removeFlags,
                                   std::vector<CKrTracker*>* trackers, bool usePickfirst)
{
  (void)removeFlags;
  OdArray<OdGePoint3d> own;
  OdArray<OdGePoint3d>& list = points ? *points : own;
  const bool pointMethod = mode == 3 || mode == 5 || mode == 6 || mode == 9 || mode == 10 || mode == 12 || mode == 14;
  const int keywordMask = selectionFlags ? selectionFlags : kAllSelectionKeywords;
  if (mode == 1 || (pointMethod && list.isEmpty()))
    return DoInteractiveSelect(prompt, removePrompt, mode, set, filter, list, keywordMask, single, 0, trackers,
                               usePickfirst, nullptr);
  if ((mode == 3 || mode == 9 || mode == 12) && list.size() == 1)
  {
    const OdGePoint3d first = list[0];
    list.clear();
    return DoInteractiveSelect(prompt, removePrompt, mode, set, filter, list, keywordMask, single, 0, trackers,
                               usePickfirst, &first);
  }
  CKrView* view = activeView(m_pOwner);
  switch (mode)
  {
  case 2:
    set->SetIdArray_obsolete(GetMainSelectionSet()->GetIdArray(), false, true);
    return kKrResultNormal;
  case 3:
    set->SelectByCrossingWindow(list[0], list[1], view, filter);
    return kKrResultNormal;
  case 4:
    return kKrResultNormal;
  case 5:
    set->SelectByCrossingPolygon(list, view, filter);
    return kKrResultNormal;
  case 6:
    set->SelectByFence(list, view, filter);
    return kKrResultNormal;
  case 7:
    set->SelectLast(m_pOwner);
    return kKrResultNormal;
  case 8:
    set->SelectPrevious(m_pOwner, filter);
    return kKrResultNormal;
  case 9:
    set->SelectByWindow(list[0], list[1], view, filter);
    return kKrResultNormal;
  case 10:
    set->SelectByPolygon(list, view, filter);
    return kKrResultNormal;
  case 11:
    set->SelectEveryLayout(filter);
    return kKrResultNormal;
  case 12:
    if (list.size() != 2)
      return kKrResultError;
    set->SelectByBox(list[0], list[1], view, filter);
    return kKrResultNormal;
  case 14:
    if (list.size() != 1)
      return kKrResultError;
    set->SelectByPoint(list[0], PickAperture(view), view, filter, true);
    return kKrResultNormal;
  default:
    return kKrResultCancel;
  }
}

int CKrUserIOImpl::ProcessPickFirst(CKrSelectionSetImpl* set, bool usePickfirst)
{
  CKrSelectionSetImpl* main = GetMainSelectionSet();
  CKrSystemServices* services = GetKrSystemServices();
  CKrHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
  const bool pickfirst = host ? host->getPICKFIRST() : true;
  if (usePickfirst && pickfirst)
  {
    if (set == main || main->IsEmpty())
      return kKrResultNormal;
    set->SetIdArray(*main, true, true);
    main->Clear();
    PrintSelectResults(set);
    return kKrResultKeyword;
  }
  main->Clear();
  return kKrResultNormal;
}

// The selection keyword an answer names (an answer that fits several is
// clarified first): kSelectionKeywordFound with its global name; kNoSelection
// Keyword for Enter or a word that is no selection keyword (the command's own
// keyword); kAskAgain after a clarification that named none (its message is
// written); kEndSelection with result after a cancelled or failed one.
int CKrUserIOImpl::selectionKeywordOf(const CKrString& answer, CKrKeywordsResolver& resolver,
                                      const CKrString& invalidMessage, CKrSelectionSetImpl* set, CKrString& global,
                                      int& result)
{
  std::vector<int> indices;
  const int count = answer.isEmpty() ? 0 : resolver.FindKeyword(answer, global, indices);
  if (count == 0)
    return kNoSelectionKeyword;
  if (count == 1)
    return kSelectionKeywordFound;
  result = ProcessAmbiguousKeywords(resolver, indices, global);
  if (result == kKrResultNormal)
    return kSelectionKeywordFound;
  if (result == kKrResultError)
  {
    CKrExpressionParser* parser = GetParameterParser();
    if (!(parser && parser->IsSystemOutputSuppressed()))
      Write(invalidMessage);
    result = kKrResultKeyword;
    return kAskAgain;
  }
  if (result == kKrResultCancel)
    set->Clear();
  return kEndSelection;
}

int CKrUserIOImpl::DoInteractiveSelect(const CKrString& addPrompt, const CKrString& removePrompt, int callerMode,
                                       CKrSelectionSetImpl* set, const zpt_resbufW* filter,
                                       OdArray<OdGePoint3d>& points, int keywordMask, bool callerSingle, int,
                                       std::vector<CKrTracker*>* trackers, bool usePickfirst,
                                       const OdGePoint3d* prePicked)
{
  m_userInput = CKrString();
  if (ProcessPickFirst(set, usePickfirst) == kKrResultKeyword)
    return kKrResultKeyword;
  int result = kKrResultError;
  int mode = callerMode;
  bool single = callerSingle;
  CKrKeywordsResolver selectionResolver;
  const std::shared_ptr<const CKrKeywordArray> keywords =
      PrepareKeywords(keywordMask, selectionResolver, m_pKeywordsResolver->GetKeywordArray());
  const CKrString commandKeywordPrompt = m_pKeywordsResolver->GetKeywordsPrompt();
  CKrUserIOContext* context = GetCurrentIOContext();
  const CKrUserIOContext::ResultProcessor handler = context ? context->m_pResultProcessor : nullptr;
  std::vector<OdDbObjectIdArray> undoStack;
  std::vector<CKrTracker*> localTrackers;
  if (!trackers)
    trackers = &localTrackers;
  bool first = true;
  for (;;)
  {
    CKrString prompt = set->IsRemoveMode() ? removePrompt : addPrompt;
    Initget((context && (context->m_initgetFlags & 128)) ? 136 : 8, *keywords);
    CKrString message;
    prompt = selectionPrompt(mode, prompt, commandKeywordPrompt, message);
    if (mode != 5 && mode != 6 && mode != 10)
      EnableOsnapCalculation(false);
    if (context)
      context->m_pResultProcessor = handler;

    OdGePoint3d point;
    int code;
    if (first && prePicked)
    {
      point = *prePicked;
      code = kKrResultNormal;
    }
    else
    {
      const CKrCursorTrackerKeeper cursor(passCursor(mode) == 1, passCursor(mode) == 2, trackers);
      code = GetPointInternal(false, prompt, nullptr, &point, nullptr, message, trackers);
    }
    first = false;

    if (code == kKrResultKeyword)
    {
      // A selection keyword, or Enter, or the command's keyword.
      result = kKrResultKeyword;
      CKrString global;
      const int found = selectionKeywordOf(m_userInput, selectionResolver, message, set, global, result);
      if (found == kAskAgain)
        continue;
      if (found != kSelectionKeywordFound || !selectionKeyword(global, set, filter, mode, single, undoStack, result))
        break;
      continue;
    }
    if (code == kKrResultCancel || code == kKrResultError)
    {
      if (code == kKrResultCancel)
        set->Clear();
      result = code;
      break;
    }
    if (code != kKrResultNormal)
      continue;

    const bool entsel = context && context->m_insideEntsel;
    const bool shift = (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
    set->SetToggleMode(!set->IsRemoveMode() && !entsel && shift);
    undoStack.push_back(set->GetIdArray());
    result = SelectEntities(point, set, mode, filter, points, trackers);
    set->SetToggleMode(false);
    if (mode == 14 || entsel || result == kKrResultCancel)
      break;
    mode = callerMode;
    PrintSelectResults(set);
    if (single)
    {
      if (set->GetFound() == 0)
        result = kKrResultNone;
      else
      {
        result = kKrResultKeyword;
        m_userInput = CKrString();
      }
      break;
    }
  }
  if (context)
    context->m_insideDragSequence = false;
  EnableOsnapCalculation(true);
  return result;
}

// The prompt and the error text of a pass of the selection prompt for the
// method in force.
CKrString CKrUserIOImpl::selectionPrompt(int mode, const CKrString& prompt, const CKrString& commandKeywordPrompt,
                                         CKrString& message)
{
  CKrUserIOContext* context = GetCurrentIOContext();
  switch (mode)
  {
  case 1:
  case 14:
    message = invalidSelectionMessage(commandKeywordPrompt);
    return prompt;
  case 3:
  case 9:
  case 12:
    return bold("Specify first corner");
  case 5:
  case 10:
    if (context)
      context->m_insideDragSequence = true;
    return bold("First polygon point");
  case 6:
    if (context)
      context->m_insideDragSequence = true;
    return bold("Specify crossline start point");
  default:
    return prompt;
  }
}

// A selection keyword: a method for the next pick, Add, Remove, Single,
// Group, Undo, Last, All or Previous. False when the prompt ends (result).
bool CKrUserIOImpl::selectionKeyword(const CKrString& global, CKrSelectionSetImpl* set, const zpt_resbufW* filter,
                                     int& mode, bool& single, std::vector<OdDbObjectIdArray>& undoStack, int& result)
{
  static const std::pair<const wchar_t*, int> kMethods[] = {
      {L"_WINDOW", 9}, {L"_CROSSING", 3}, {L"_WPOLYGON", 10}, {L"_CPOLYGON", 5},
      {L"_BOX", 12},   {L"_FENCE", 6},    {L"_CROSSLINE", 6}, {L"_AUTO", 1},
  };
  for (const auto& [word, method] : kMethods)
    if (sameText(global, word))
    {
      mode = method;
      return true;
    }
  const bool changesNow = sameText(global, L"_LAST") || sameText(global, L"_ALL") || sameText(global, L"_PREVIOUS");
  if (sameText(global, L"_ADD") || sameText(global, L"_REMOVE"))
    set->SetRemoveMode(sameText(global, L"_REMOVE"));
  else if (sameText(global, L"_SINGLE"))
    single = true;
  else if (sameText(global, L"_MULTIPLE"))
  {
  }
  else if (sameText(global, L"_GROUP"))
    SelectGroup(set, filter);
  else if (sameText(global, L"_UNDO"))
  {
    if (undoStack.empty())
      Write(L"\n" + tr("All selections have been undone."));
    else
    {
      restoreIds(set, undoStack.back());
      undoStack.pop_back();
    }
  }
  else if (changesNow)
    selectAtOnce(global, set, filter, undoStack);
  else
  {
    result = kKrResultError;
    return false;
  }
  if (changesNow && single)
  {
    result = kKrResultNormal;
    return false;
  }
  return true;
}

// Last, All and Previous select at once; Undo can take them back.
void CKrUserIOImpl::selectAtOnce(const CKrString& global, CKrSelectionSetImpl* set, const zpt_resbufW* filter,
                                 std::vector<OdDbObjectIdArray>& undoStack)
{
  undoStack.push_back(set->GetIdArray());
  if (sameText(global, L"_LAST"))
  {
    set->SelectLast(m_pOwner);
    recordStep(m_pOwner, set, 8, OdArray<OdGePoint3d>());
    PrintSelectResults(set);
  }
  else if (sameText(global, L"_ALL"))
  {
    const int flags = set->GetRemoveFlags();
    set->SetRemoveFlags(flags | 4);
    set->SelectAll(filter);
    set->SetRemoveFlags(flags);
    recordStep(m_pOwner, set, 7, OdArray<OdGePoint3d>());
    PrintSelectResults(set);
  }
  else if (set->SelectPrevious(m_pOwner, filter))
  {
    recordStep(m_pOwner, set, 10, OdArray<OdGePoint3d>());
    PrintSelectResults(set);
  }
  else
  {
    undoStack.pop_back();
    Write(L"\n" + tr("No previous selection set."));
  }
}

// The second corner of a selection window, with the rubber frame from the
// first corner drawn as the frame mode says.
int CKrUserIOImpl::selectionCorner(bool pickdrag, const CKrString& prompt, const CKrString& errorText, int frameMode,
                                   const OdGePoint3d& first, std::vector<CKrTracker*>* trackers, OdGePoint3d& corner)
{
  CKrFrameTracker frame(frameMode, -2, std::vector<OdGePoint3d>{first});
  std::vector<CKrTracker*> extras = trackers ? *trackers : std::vector<CKrTracker*>();
  extras.push_back(&frame);
  return GetPointInternal(pickdrag, prompt, nullptr, &corner, nullptr, errorText, &extras);
}

int CKrUserIOImpl::SelectEntities(const OdGePoint3d& point, CKrSelectionSetImpl* set, int mode,
                                  const zpt_resbufW* filter, OdArray<OdGePoint3d>& points,
                                  std::vector<CKrTracker*>* trackers)
{
  points.push_back(point);
  // The prompt's keywords come back as they were once the pick is done.
  const CKrKeywordsResolver::Saved keywords = m_pKeywordsResolver->Save();
  const auto restore = qScopeGuard([this, &keywords] {
    Initget(0);
    m_pKeywordsResolver->Restore(keywords);
    SetCurrentPrompt(CKrString());
  });
  Initget(8);

  CKrView* view = activeView(m_pOwner);
  CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr;
  CKrSystemServices* services = GetKrSystemServices();
  CKrHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
  // Read only where a corner is asked (a pick on an object asks none).
  const auto pickdrag = [database] { return KrIntVariable(database, L"PICKDRAG", 0) == 1; };
  if (mode > 14)
    return kKrResultNormal;
  if (mode == 1 || mode == 12 || mode == 14)
  {
    const int pickadd = host ? host->getPICKADD() : 2;
    const bool shift = (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
    if (pickadd == 0 && !set->IsRemoveMode() && mode != 14 && !shift)
      set->Clear();
    bool hit = false;
    if (mode != 12)
    {
      const CKrUserIOContext* context = GetCurrentIOContext();
      const bool entsel = context && context->m_insideEntsel;
      bool topOnly = true;
      if (mode == 1 && !entsel)
        topOnly = KrIntVariable(database, L"ZPCMULTISEL", 0) == 0;
      hit = set->SelectByPoint(point, PickAperture(view), view, filter, topOnly) || !set->GetRemoveInfo().isEmpty();
    }
    if (hit)
      recordStep(m_pOwner, set, 0, pointsOf({point}));
    if (mode == 1 && KrIntVariable(database, L"PICKAUTO", 1) == 0)
      return kKrResultNormal;
    if (mode == 14 || hit)
      return kKrResultNormal;
    // The first corner of an implied window or a box.
    const CKrString prompt = mode == 12 ? bold("Specify opposite corner") : CKrString();
    EnableOsnapCalculation(false);
    OdGePoint3d corner;
    const int code = selectionCorner(pickdrag(), prompt, CKrString(), CKrFrameTracker::kImpliedFrame, point, trackers,
                                     corner);
    if (code == kKrResultNormal)
    {
      points.push_back(corner);
      set->SelectByBox(point, corner, view, filter);
      recordStep(m_pOwner, set, 1, pointsOf({point, corner}));
      return kKrResultNormal;
    }
    return code;
  }
  if (mode == 3 || mode == 9)
  {
    EnableOsnapCalculation(false);
    Initget(8);
    OdGePoint3d corner;
    const int code = selectionCorner(pickdrag(), bold("Specify opposite corner"), L"\n" + tr("Invalid response."),
                                     mode == 3 ? CKrFrameTracker::kCrossingFrame : CKrFrameTracker::kWindowFrame,
                                     point, trackers, corner);
    if (code == kKrResultNormal)
    {
      points.push_back(corner);
      if (mode == 3)
        set->SelectByCrossingWindow(point, corner, view, filter);
      else
        set->SelectByWindow(point, corner, view, filter);
      recordStep(m_pOwner, set, mode == 3 ? 3 : 2, pointsOf({point, corner}));
    }
    return kKrResultNormal;
  }
  if (mode == 5 || mode == 6 || mode == 10)
  {
    OdArray<OdGePoint3d> contour;
    contour.push_back(point);
    if (GetSelectionContour(contour, trackers, mode) == kKrResultNormal)
    {
      for (const OdGePoint3d& p : contour)
        points.push_back(p);
      if (mode == 5)
        set->SelectByCrossingPolygon(contour, view, filter);
      else if (mode == 6)
        set->SelectByFence(contour, view, filter);
      else
        set->SelectByPolygon(contour, view, filter);
      recordStep(m_pOwner, set, mode == 5 ? 5 : mode == 6 ? 6 : 4, contour);
    }
    return kKrResultNormal;
  }
  return kKrResultNormal;
}

int CKrUserIOImpl::GetSelectionContour(OdArray<OdGePoint3d>& contour, std::vector<CKrTracker*>* trackers, int mode)
{
  const std::vector<CKrString> undoGlobal{L"_Undo"};
  const std::vector<CKrString> undoLocal{tr("Undo")};
  CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr;
  const bool pickdrag = KrIntVariable(database, L"PICKDRAG", 0) == 1;
  std::vector<CKrTracker*> localTrackers;
  if (!trackers)
    trackers = &localTrackers;
  for (;;)
  {
    const CKrCursorTrackerKeeper cursor(false, true, trackers);
    OdGePoint3d p;
    if (contour.isEmpty())
    {
      Initget(8);
      const CKrString prompt =
          GetPrompt(mode == 6 ? tr("Specify crossline start point") : tr("Specify polygon start point"));
      const int code = GetPointInternal(pickdrag, prompt, nullptr, &p, nullptr, CKrString(), trackers);
      if (code == kKrResultKeyword || code == kKrResultCancel)
        return code;
      if (code == kKrResultNormal)
        contour.push_back(p);
      continue;
    }
    // The rubber polygon or fence through the points given so far.
    CKrFrameTracker frame(mode == 6 ? CKrFrameTracker::kFenceFrame : CKrFrameTracker::kPolygonFrame,
                          mode == 10 ? 1 : mode == 6 ? -1 : 2, std::vector<OdGePoint3d>(contour.begin(), contour.end()));
    std::vector<CKrTracker*> extras = trackers ? *trackers : std::vector<CKrTracker*>();
    extras.push_back(&frame);
    Initget(8, undoGlobal, undoLocal);
    SetPromptExplanation(tr("Enter to exit"));
    const CKrString prompt = GetPrompt(mode == 6 ? tr("Specify next crossline point") : tr("Specify next point"));
    const int code =
        GetPointInternal(pickdrag, prompt, nullptr, &p, nullptr, L"\n" + tr("Invalid response."), &extras);
    if (code == kKrResultKeyword)
    {
      if (sameText(GetUserInput(), L"_UNDO"))
      {
        contour.removeLast();
        continue;
      }
      return kKrResultNormal;
    }
    if (code == kKrResultCancel)
      return kKrResultCancel;
    if (code == kKrResultNormal)
      contour.push_back(p);
  }
}

void CKrUserIOImpl::SelectGroup(CKrSelectionSetImpl* set, const zpt_resbufW* filter)
{
  OdDbDatabase* database = set->GetKrDatabase();
  if (!database)
    return;
  for (;;)
  {
    Initget(8);
    CKrString name;
    const int code = GetString(true, bold("Specify EGroup name"), CKrString(), &name, nullptr, nullptr);
    if (code == kKrResultCancel)
    {
      PrintSelectResults(set);
      return;
    }
    if (code != kKrResultNormal || name.isEmpty())
      return;
    OdDbDictionaryPtr groups = OdDbDictionary::cast(database->getGroupDictionaryId(true).openObject().get());
    if (groups.isNull())
      return;
    if (name.toQString() == QLatin1String("?"))
    {
      for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next())
        if (CKrSystemServices* services = GetKrSystemServices())
          services->WriteLine(CKrString(it->name()));
      continue;
    }
    if (name.toQString() == QLatin1String("*"))
    {
      for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next())
        set->SelectGroup(it->objectId(), filter);
      PrintSelectResults(set);
      return;
    }
    const OdDbObjectId id = groups->getAt(name.toOdString());
    if (id.isNull())
    {
      Write(L"\n" + tr("Invalid EGroup name."));
      continue;
    }
    set->SelectGroup(id, filter);
    PrintSelectResults(set);
    return;
  }
}

// ---------------------------------------------------------------------------

int CKrUserIOImpl::DoEntsel(const CKrString& prompt, CKrSelectionSet* target, const zpt_resbufW* filter,
                            OdGePoint3d& pickedPoint, bool& pointWasSet, int entselFlags, int removeFlags,
                            std::vector<CKrTracker*>* trackers)
{
  CKrSelectionSetImpl* set = ss_impl(target);
  pointWasSet = false;
  if (!set)
    return kKrResultError;
  BeginInput();
  const CKrPromptContextGuard contextGuard(*this);
  CKrUserIOContext* context = GetCurrentIOContext();
  context->m_insideEntsel = true;
  context->m_insideSelect = true;
  context->SetSelectionSet(target);
  const int length = set->GetLength();
  const int savedRemoveFlags = set->GetRemoveFlags();
  set->SetPickStyle(0);
  set->SetRemoveFlags(removeFlags);
  Fire_BeginEntsel();
  context->m_selectionAnswer = CKrUserIOContext::SelectionAnswer();
  context->m_selectionAnswer.set = target;
  context->m_pSelectionAnswer = &context->m_selectionAnswer;
  context->m_pResultProcessor = &CKrUserIOImpl::ProcessEntSel;

  const int f = entselFlags;
  int method = 14;
  if (f & (0x01 | 0x04 | 0x10 | 0x20 | 0x40 | 0x80))
  {
    if (f & 0x10)
      method = 1;
    else if ((f & 0x01) && (f & 0x04))
      method = 1;
    else if (f & 0x01)
      method = 9;
    else if (f & 0x04)
      method = 3;
    else if (f & 0x20)
      method = 6;
    else if (f & 0x40)
      method = 10;
    else
      method = 5;
  }
  OdArray<OdGePoint3d> points;
  int result = DoSSGetInternal(method, prompt, prompt, set, filter, &points, f, true, removeFlags, trackers, true);
  if (result != kKrResultNone && result != kKrResultCancel)
  {
    if (context->m_selectionAnswer.setAnswered)
    {
      PrintSelectResults(set);
      result = kKrResultNormal;
    }
    if (context->m_selectionAnswer.pointAnswered)
    {
      pickedPoint = context->m_selectionAnswer.point;
      if (CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr)
        database->setLASTPOINT(pickedPoint);
      pointWasSet = true;
    }
    if (result == kKrResultKeyword)
    {
      if (GetUserInput().isEmpty())
        result = (GetInitGetFlags() & 0x1) ? kKrResultError : (set->GetLength() == length ? kKrResultKeyword : kKrResultNormal);
    }
    else if (result == kKrResultError || set->IsEmpty())
      result = kKrResultError;
    if (result != kKrResultError && !points.isEmpty())
    {
      pickedPoint = points[0];
      pointWasSet = true;
    }
  }
  Fire_EndEntsel(result, set->IsEmpty() ? OdDbObjectId() : set->GetId(0));
  m_printSelectResults = true;
  set->ClearObjectFilters();
  set->SetRemoveFlags(savedRemoveFlags);
  if (removeFlags & 0x10)
    set->Remove(0x10, nullptr, false);
  context->SetSelectionSet(nullptr);
  EndInput();
  return result;
}

int CKrUserIOImpl::DoNentsel(const CKrString& prompt, CKrSelectionSet* target, const zpt_resbufW* filter,
                             OdGePoint3d& point, int usePoint, OdGeMatrix3d& transformation,
                             OdArray<OdDbObjectId>& containers, int entselFlags, int removeFlags,
                             std::vector<CKrTracker*>* trackers)
{
  CKrSelectionSetImpl* set = ss_impl(target);
  if (!set)
    return kKrResultError;
  const bool savedNested = set->IsNestedEntSelect();
  set->SetNestedEntSelect(true);
  int result;
  if (usePoint)
  {
    // The pick happens at the caller's point without waiting.
    BeginInput();
    const CKrPromptContextGuard contextGuard(*this);
    GetCurrentIOContext()->m_insideNEntsel = true;
    Fire_BeginNentsel();
    set->SelectByPoint(point, PickAperture(), activeView(m_pOwner), filter, true);
    result = set->IsEmpty() ? kKrResultError : kKrResultNormal;
    const CKrSelectionRecord* record = set->IsEmpty() ? nullptr : set->GetEntityData(0);
    OdDbObjectIdArray path;
    if (record)
      path = record->path;
    else if (!set->IsEmpty())
      path.push_back(set->GetId(0));
    Fire_EndNentsel(result, path, point);
    EndInput();
  }
  else
  {
    bool pointWasSet = false;
    result = DoEntsel(prompt, target, filter, point, pointWasSet, entselFlags, removeFlags, trackers);
  }
  set->SetNestedEntSelect(savedNested);
  if (result != kKrResultCancel)
  {
    transformation.setToIdentity();
    containers.clear();
    // The references the pick went through, outermost first, and the
    // placement of the innermost entity.
    const CKrSelectionRecord* record = result != kKrResultError && !set->IsEmpty() ? set->GetEntityData(0) : nullptr;
    if (record && !record->path.isEmpty())
    {
      for (unsigned k = 0; k + 1 < record->path.size(); ++k)
        containers.push_back(record->path[k]);
      transformation = KrNestedPathTransform(record->path);
    }
  }
  return result;
}
