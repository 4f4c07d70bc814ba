// Commands sent to a document and expressions queued until command
// processing is quiescent.
#pragma once

#include "appinterface/KrApplicationHost.h"

#include <kernel/KrString.h>
#include <kernel/KrSystemServices.h>

#include <kit/ResBuf.h>

#include <cstdarg>
#include <cstddef>
#include <functional>

class CKrDocument;
class CKrMainFrame;

class CKrCommandQueue
{
public:
  using ParserData = CKrSystemServices::CKrExpressionParserData;

  // store: where expressions wait, or null; mainFrame: the window woken for
  // the first one, or null.
  CKrCommandQueue(std::function<CKrPostedExpressions*()> store, std::function<CKrMainFrame*()> mainFrame);

  OdResBufPtr SendStringToExecute(const CKrString& text, const ParserData* options);
  OdResBufPtr SendStringToExecute(const ParserData* options, int firstType, va_list args);
  OdResBufPtr SendStringToExecute(const ParserData* options, OdResBuf* chain);
  OdResBufPtr SendStringToExecute(CKrDocument* document, const ParserData* options, OdResBuf* chain);
  void QueueExpr(OdResBuf* chain);
  void QueueExpr(int firstType, va_list args);

  // The event type that tells the main window an expression waits.
  static constexpr int kPostedExpressionEvent = 1267;

private:
  std::function<CKrPostedExpressions*()> m_store;
  std::function<CKrMainFrame*()> m_mainFrame;
};
