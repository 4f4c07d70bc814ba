// Commands sent to a document and the queue of posted expressions.
#include "commandqueue/KrCommandQueue.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSendCommand.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

// The store and the main frame are asked for at each use and not held, so either may come later or
// be null at the time.
CKrCommandQueue::CKrCommandQueue(std::function<CKrPostedExpressions*()> store,
                                 std::function<CKrMainFrame*()> mainFrame)
    : m_store(std::move(store)), m_mainFrame(std::move(mainFrame))
{
}

// The text becomes a chain of one raw-text value and an end value, sent to the active document. It
// is passed on as given, with no line feed added.
OdResBufPtr CKrCommandQueue::SendStringToExecute(const CKrString& text, const ParserData* options)
{
  const ParserData defaults;
  const ParserData& data = options ? *options : defaults;
  OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kRtRawText, text.toOdString());
  chain->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
  return KrSendCommand(data.m_bPlainParser, ACTIVE_DOCUMENT(), &data, chain);
}

OdResBufPtr CKrCommandQueue::SendStringToExecute(const ParserData* options, int firstType, va_list args)
{
  // The smart pointer holds the chain while the overload below works on the raw pointer.
  OdResBufPtr chain = KrCreateRbCommandChain(firstType, args);
  return SendStringToExecute(options, chain.get());
}

OdResBufPtr CKrCommandQueue::SendStringToExecute(const ParserData* options, OdResBuf* chain)
{
  return SendStringToExecute(ACTIVE_DOCUMENT(), options, chain);
}

OdResBufPtr CKrCommandQueue::SendStringToExecute(CKrDocument* document, const ParserData* options, OdResBuf* chain)
{
  // Without options the plain parser is chosen; options given by the caller are passed on
  // unchanged.
  ParserData defaults;
  defaults.m_bPlainParser = true;
  return KrSendCommand(true, document, options ? options : &defaults, OdResBufPtr(chain));
}

// Stores the chain first and wakes the main frame only when the queue was empty: three expressions
// posted in a row cause one event. The receiver must therefore empty the queue, or later posts
// raise no event. With no frame the expression still stays in the store.
void CKrCommandQueue::QueueExpr(OdResBuf* chain)
{
  CKrPostedExpressions* store = m_store ? m_store() : nullptr;
  if (!store || !chain)
    return;
  // Read before posting, as the count is no longer zero afterwards.
  const bool wasEmpty = store->PostedExpressionCount() == 0;
  store->PostExpression(OdResBufPtr(chain));
  if (wasEmpty)
  {
    CKrMainFrame* frame = m_mainFrame ? m_mainFrame() : nullptr;
    if (QWidget* widget = frame ? frame->GetQWidget() : nullptr)
      QCoreApplication::postEvent(widget, new QEvent(static_cast<QEvent::Type>(kPostedExpressionEvent)));
  }
}

void CKrCommandQueue::QueueExpr(int firstType, va_list args)
{
  OdResBufPtr chain = KrCreateRbCommandChain(firstType, args);
  QueueExpr(chain.get());
}
