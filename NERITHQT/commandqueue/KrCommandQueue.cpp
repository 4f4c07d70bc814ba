// Commands sent to a document and the queue of posted expressions.
#include "commandqueue/KrCommandQueue.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

CKrCommandQueue::CKrCommandQueue(std::function<CKrPostedExpressions*()> store,
                                 std::function<CKrMainFrame*()> mainFrame)
    : m_store(std::move(store)), m_mainFrame(std::move(mainFrame))
{
}

OdResBufPtr CKrCommandQueue::SendStringToExecute(const CKrString&, const ParserData*)
{
  // Command processing sends to the active document; with no document nothing runs.
  return OdResBufPtr();
}

OdResBufPtr CKrCommandQueue::SendStringToExecute(const ParserData*, int, va_list)
{
  return OdResBufPtr();
}

OdResBufPtr CKrCommandQueue::SendStringToExecute(const ParserData* options, OdResBuf* chain)
{
  return SendStringToExecute(ACTIVE_DOCUMENT(), options, chain);
}

OdResBufPtr CKrCommandQueue::SendStringToExecute(CKrDocument*, const ParserData*, OdResBuf*)
{
  return OdResBufPtr();
}

void CKrCommandQueue::QueueExpr(OdResBuf* chain)
{
  CKrPostedExpressions* store = m_store ? m_store() : nullptr;
  if (!store || !chain)
    return;
  const bool wasEmpty = store->PostedExpressionCount() == 0;
  store->PostExpression(OdResBufPtr(chain));
  if (wasEmpty)
  {
    CKrMainFrame* frame = m_mainFrame ? m_mainFrame() : nullptr;
    if (QWidget* widget = frame ? frame->GetQWidget() : nullptr)
      QCoreApplication::postEvent(widget, new QEvent(static_cast<QEvent::Type>(kPostedExpressionEvent)));
  }
}

void CKrCommandQueue::QueueExpr(int, va_list)
{
  // Chains built from type codes need the command parser, which comes with command processing.
}
