// Distribution of the application's events to the prompt wait loops.
#include "commandline/KrEventFilter.h"

#include "commandline/KrCommandParser.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCustomEvent.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrInputPointManager.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace
{
CKrEventFilter* s_instance = nullptr;

// Types that eventFilter shows to the input point trackers and then consumes, so no wait loop gets
// them. kWakePrompt (1264) is left out because it has to travel on to a loop.
bool isDocumentNotice(int type)
{
  switch (type)
  {
  case 1257:
  case 1260:
  case 1261:
  case 1262:
  case 1263:
  case CKrEventFilter::kWaitBegins:
  case CKrEventFilter::kWaitEnds:
  case 1270:
    return true;
  default:
    return false;
  }
}

void updateTrackers(QEvent* event)
{
  // The document may have closed while the event was queued, so the event's pointer is looked up
  // first and only the lookup's result is used.
  CKrDocument* document = CKrEventFilter::FindOpenDocument(CKrCustomEvent::DocumentOf(event));
  if (!document || !document->IsValid())
    return;
  if (CKrInputPointManager* points = document->GetKrInputPointManager())
    points->UpdateTrackers(event);
}
} // namespace

CKrModalEventLoopBase::CKrModalEventLoopBase(QObject* parent) : QEventLoop(parent)
{
  // The object is still under construction here and GetOwnerDocument is pure virtual, so AddLoop
  // may store the pointer but must not call the loop.
  if (CKrEventFilter* filter = CKrEventFilter::Instance())
    filter->AddLoop(this);
}

CKrModalEventLoopBase::~CKrModalEventLoopBase()
{
  if (CKrEventFilter* filter = CKrEventFilter::Instance())
    filter->RemoveLoop(this);
}

CKrEventFilter::CKrEventFilter() = default;

CKrEventFilter::~CKrEventFilter() { Uninstall(); }

CKrEventFilter* CKrEventFilter::Instance() { return s_instance; }

void CKrEventFilter::Install(QCoreApplication* application)
{
  // Taking the filter off its former application first keeps it from being installed on two. With
  // a null application it still becomes the instance, so loops can register.
  Uninstall();
  m_pApplication = application;
  if (application)
    application->installEventFilter(this);
  s_instance = this;
}

void CKrEventFilter::Uninstall()
{
  if (m_pApplication)
    m_pApplication->removeEventFilter(this);
  m_pApplication = nullptr;
  // Another filter may have become the instance since; that one stays.
  if (s_instance == this)
    s_instance = nullptr;
}

void CKrEventFilter::AddLoop(CKrModalEventLoopBase* loop)
{
  if (loop && std::find(m_loops.begin(), m_loops.end(), loop) == m_loops.end())
    m_loops.push_back(loop);
}

void CKrEventFilter::RemoveLoop(CKrModalEventLoopBase* loop)
{
  m_loops.erase(std::remove(m_loops.begin(), m_loops.end(), loop), m_loops.end());
}

CKrDocument* CKrEventFilter::FindOpenDocument(const CKrDocument* document)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* documents = hub ? hub->GetKrDocumentManager() : nullptr;
  if (!document || !documents)
    return nullptr;
  // When the manager gives an iterator, its answer is final; the scan by index below serves only
  // when there is none.
  if (CKrDocumentIteratorPtr it = documents->CreateDocumentIterator())
  {
    it->Seek(document);
    return it->Done() ? nullptr : it->Document();
  }
  for (OdUInt16 i = 0; i < documents->GetDocumentCount(); ++i)
    if (documents->GetDocumentByIndex(i) == document)
      return const_cast<CKrDocument*>(document);
  return nullptr;
}

bool CKrEventFilter::eventFilter(QObject* watched, QEvent* event)
{
  const int type = int(event->type());
  // The mouse press that closes a popup is not replayed to the widget beneath it.
  if (type == int(QEvent::MouseButtonPress))
    if (QWidget* popup = QApplication::activePopupWidget())
      popup->setAttribute(Qt::WA_NoMouseReplay);
  if (isDocumentNotice(type) || type == kWakePrompt)
    updateTrackers(event);
  if (type == kPostedExpression)
  {
    ProcessPosponedExpression();
    return true;
  }
  if (type == kExitRequest)
  {
    // Two cancels go ahead of _EXIT, so that a command still in progress is ended before the exit
    // command is read.
    const CKrExpressionParserData defaults;
    KrSendCommand(true, ACTIVE_DOCUMENT(), &defaults, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString,
                  L"_EXIT", OdResBuf::kRtNone);
    return true;
  }
  if (isDocumentNotice(type))
    return true;

  // When loops exist but none belongs to the target document, a wake is consumed and other events
  // pass on. With no loops at all even a wake passes on.
  const bool byDefault = type == kWakePrompt;
  if (m_loops.empty())
    return QObject::eventFilter(watched, event);
  CKrDocument* target = ACTIVE_DOCUMENT();
  if (CKrCustomEvent::IsApplicationType(type))
    if (CKrDocument* own = FindOpenDocument(CKrCustomEvent::DocumentOf(event)))
      target = own;
  if (!target)
    return byDefault;
  // A loop may end (and leave the stack) while it handles the event.
  const std::vector<CKrModalEventLoopBase*> loops = m_loops;
  // Searched from the back: with loops A1, B1, A2 and target A, A2 gets the event and its answer
  // decides whether the event goes further.
  for (auto it = loops.rbegin(); it != loops.rend(); ++it)
    if ((*it)->GetOwnerDocument() == target)
      return (*it)->eventFilter(watched, event);
  return byDefault;
}

void CKrEventFilter::ProcessPosponedExpression()
{
  const auto& take = CKrCommandParser::Hooks().takePostedExpression;
  // The hook may be unset; that counts as nothing posted. One call takes one expression.
  OdResBufPtr expression = take ? take() : OdResBufPtr();
  if (expression.isNull())
    return;
  CKrExpressionParserData data;
  data.m_bHiddenCommandAllowed = true;
  KrSendCommand(true, ACTIVE_DOCUMENT(), &data, expression);
}
