// The prompt framework: the two roads to the host's input, keywords, the
// hidden command and the bridge trackers.
#include "omPrompt.h"

#include "omApplication_o.h"
#include "omCommandMessage_o.h"
#include "document/omDocument_o.h"
#include "ui/omTracker_o.h"
#include "object/omDbObject.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>
#include <kit/DbCurve.h>
#include <kit/GeExtents3d.h>
#include <kit/ResBuf.h>
#include <kit/SysVarInfo.h>

#include <QPainter>
#include <QPolygonF>

QString omPrompt::s_omCommandName;

QString omKeyword::ToUser(const QString& text)
{
  return text.startsWith(QLatin1Char('_')) ? text.mid(1) : text;
}

omKeyword omKeyword::FindByGlobal(const QList<omKeyword>& keywords, const QString& global)
{
  for (const omKeyword& keyword : keywords)
    if (keyword.global == global)
      return keyword;
  return omKeyword();
}

QString omLastUserInput()
{
  CKrUserIO* io = omPrompt::GetKrUserIO();
  return io != nullptr ? io->GetUserInput().toQString() : QString();
}

int omPromptResultOf(int code)
{
  switch (code) {
  case kKrResultNormal: return 1;
  case kKrResultKeyword: return 2;
  case kKrResultCancel: return 3;
  case kKrResultNone: return 4;
  default: return 0;
  }
}

omPrompt::omPrompt()
{
  omCommandMessage_o* message = GetCommandMessage();
  if (message == nullptr)
    return;
  for (omTracker_o* tracker : message->trackers())
    m_trackers.push_back(new omPromptTracker(tracker));
}

omPrompt::~omPrompt()
{
  for (CKrTracker* tracker : m_trackers)
    delete tracker;
}

void omPrompt::SetZptFlags(int flags)
{
  inputFlags = flags & ~0x400;
  useDefault = (flags & 0x400) == 0;
  showExplanation = (flags & 0x800) != 0;
}

void omPrompt::SetKrReturnCode(int code)
{
  hostCode = code;
  resultType = omPromptResultOf(code);
}

void omPrompt::giveExplanation()
{
  CKrUserIO* io = GetKrUserIO();
  omCommandMessage_o* message = GetCommandMessage();
  if (!showExplanation || io == nullptr || message == nullptr)
    return;
  QString text;
  message->get_PromptExplanation(&text);
  io->SetPromptExplanation(CKrString(text));
}

void omPrompt::InitGet()
{
  if (CKrUserIO* io = GetKrUserIO())
    io->Initget(inputFlags);
  giveExplanation();
}

void omPrompt::Execute()
{
  if (!ValidateParams())
    return;
  InitGet();
  SetKrReturnCode(DoUserInput());
}

namespace
{
// Sends the hidden command's name to the document; 1 when the host answered
// with 5000 or a cancel. The prompt reads the user's next input itself, so
// the call does not hold the input to the sent text.
int runHiddenCommand(CKrDocument* document, const QString& name)
{
  CKrSystemServices* services = GetKrSystemServices();
  if (services == nullptr || document == nullptr || document->GetKrDatabase().isNull())
    return 0;
  CKrDatabase* database = document->GetKrDatabase().get();
  OdSysVarInfoPtr echo = odSysVarLookup(OdString(L"CMDECHO"));
  OdResBufPtr oldEcho;
  try {
    if (!echo.isNull()) {
      oldEcho = echo->getValue(database);
      echo->setValue(database, OdResBuf::newRb(OdResBuf::kRtInt16, static_cast<OdInt32>(0)).get());
    }
  } catch (const OdError&) {
    oldEcho.release();
  }
  CKrSystemServices::CKrExpressionParserData options;
  options.m_bSuppressCommandNames = true;
  options.m_bDisableHistory = true;
  OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kRtString, OdString(name.toStdWString().c_str()));
  chain->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
  const OdResBufPtr result = services->SendStringToExecute(&options, chain.get());
  try {
    if (!oldEcho.isNull() && !document->GetKrDatabase().isNull())
      echo->setValue(document->GetKrDatabase().get(), oldEcho.get());
  } catch (const OdError&) {
  }
  if (result.isNull())
    return 0;
  return result->restype() == kKrResultNone || result->restype() == kKrResultCancel ? 1 : 0;
}
} // namespace

int omPrompt::ExecuteEnsureCommand()
{
  CKrDocument* document = GetKrDocument();
  CKrCommandContext* context = document != nullptr ? document->GetKrCommandContext() : nullptr;
  if (context == nullptr)
    return 0;
  if (context->GetActiveCommandName().isEmpty())
    return s_omCommandName.isEmpty() ? 0 : runHiddenCommand(document, s_omCommandName);
  Execute();
  return 1;
}

omCommandMessage_o* omPrompt::GetCommandMessage()
{
  omApplication_o* application = omApplication_o::GetOmApplication();
  omCommandMessage* message = nullptr;
  if (application == nullptr || application->GetCommandMessage(&message) != 1)
    return nullptr;
  return dynamic_cast<omCommandMessage_o*>(message);
}

CKrDocument* omPrompt::GetKrDocument() { return ACTIVE_DOCUMENT(); }

CKrUserIO* omPrompt::GetKrUserIO()
{
  CKrDocument* document = GetKrDocument();
  return document != nullptr ? document->GetKrUserIO() : nullptr;
}

// ---------------------------------------------------------------------------
// Keywords

void omPromptForKeyword::InitGet()
{
  std::vector<CKrString> globals, locals;
  for (const omKeyword& keyword : keywords) {
    globals.push_back(CKrString(keyword.global));
    locals.push_back(CKrString(keyword.local));
  }
  if (CKrUserIO* io = GetKrUserIO())
    io->Initget(inputFlags, globals, locals);
  giveExplanation();
}

int omPromptForKeyword::DoUserInput()
{
  CKrUserIO* io = GetKrUserIO();
  if (io == nullptr)
    return kKrResultError;
  const omKeyword def = omKeyword::FindByGlobal(keywords, defaultKeyword);
  const CKrString shownDefault(def.local);
  const CKrString text(promptText);
  const CKrString shown = io->GetPromptKeyword(useDefault ? &shownDefault : nullptr,
                                               promptText.isEmpty() ? nullptr : &text);
  CKrString answer;
  const int code = io->GetKeyword(shown, CKrString(useDefault ? def.global : QString()), &answer, nullptr,
                                  GetTrackers());
  resultKeyword = answer.toQString();
  return code;
}

void omPromptForKeyword::SetKrReturnCode(int code)
{
  omPrompt::SetKrReturnCode(code);
  if (code == kKrResultNormal)
    resultType = 2;
  else
    resultKeyword.clear();
}

// ---------------------------------------------------------------------------
// Hidden command

omPromptFakeCommand::omPromptFakeCommand(const QString& global, const QString& local, omCommandMessage_o* owner)
    : m_global(global), m_local(local), m_owner(owner)
{
  AddFlags(0x1800000);
}

int omPromptFakeCommand::Execute(CKrCommandContext*)
{
  if (current != nullptr)
    current->Execute();
  return kKrResultNormal;
}

// ---------------------------------------------------------------------------
// Trackers

void omPromptTracker::Update(CKrTrackerContext*, CKrHitTestInfo* info)
{
  if (m_tracker != nullptr && info != nullptr)
    m_tracker->SetValue(info->GetCursorPoint());
}

namespace
{
const int kCurveSamples = 64;

// The entity's outline in device pixels: sampled along a curve, else its box.
QPolygonF outlineOf(const OdDbEntity* entity, const CKrTrackerContext& context)
{
  QPolygonF outline;
  double start = 0.0, end = 0.0;
  const OdDbCurve* curve = OdDbCurve::cast(entity).get();
  if (curve != nullptr && curve->getStartParam(start) == eOk && curve->getEndParam(end) == eOk) {
    for (int k = 0; k <= kCurveSamples; ++k) {
      OdGePoint3d p;
      if (curve->getPointAtParam(start + (end - start) * k / kCurveSamples, p) == eOk)
        outline << context.ToDevice(p);
    }
    return outline;
  }
  OdGeExtents3d box;
  if (entity->getGeomExtents(box) != eOk)
    return outline;
  const OdGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  for (const OdGePoint3d& p : {lo, OdGePoint3d(hi.x, lo.y, lo.z), OdGePoint3d(hi.x, hi.y, lo.z),
                               OdGePoint3d(lo.x, hi.y, lo.z), lo})
    outline << context.ToDevice(p);
  return outline;
}
} // namespace

void omPromptTracker::DrawDDTracker(CKrTrackerContext* context, const CKrHitTestInfo*) const
{
  QPainter* painter = context != nullptr ? context->Painter() : nullptr;
  if (painter == nullptr || m_tracker == nullptr)
    return;
  painter->save();
  QPen pen(QColor(255, 255, 255));
  pen.setCosmetic(true);
  painter->setPen(pen);
  for (omEntity* entity : m_tracker->temporaryEntities()) {
    OdDbEntityPtr opened;
    try {
      opened = entity != nullptr ? entity->GetEntityPtr(false) : OdDbEntityPtr();
    } catch (const OdError&) {
      continue;
    }
    if (opened.isNull())
      continue;
    const QPolygonF outline = outlineOf(opened.get(), *context);
    if (outline.size() > 1)
      painter->drawPolyline(outline);
  }
  painter->restore();
}
