// The command entry: a parser for each chain, chained to a waiting prompt or run.
#include "commandline/KrMacroParser.h"

#include "commandline/KrCommandParser.h"
#include "commandline/KrEventFilter.h"
#include "commandline/KrExecutionContextImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrAssert.h>
#include <kernel/KrCustomEvent.h>
#include <kernel/KrDocument.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrUserIO.h>

#include <QCoreApplication>
#include <QWidget>

#include <memory>

namespace
{
OdResBufPtr result(int type) { return OdResBuf::newRb(type); }

// The receiver of the wake-up event: the main window's widget, else the
// application itself (its filter sees that event too).
QObject* wakeReceiver()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  if (QWidget* widget = frame ? frame->GetQWidget() : nullptr)
    return widget;
  return QCoreApplication::instance();
}
} // namespace

OdResBufPtr CreateRbCommandChain(int firstType, va_list args) { return KrCreateRbCommandChain(firstType, args); }

OdResBufPtr CreateRbCommandChain(int firstType, ...)
{
  va_list args;
  va_start(args, firstType);
  OdResBufPtr chain = KrCreateRbCommandChain(firstType, args);
  va_end(args);
  return chain;
}

void KrApplyParserData(CKrExpressionParser* parser, const CKrExpressionParserData& data)
{
  parser->SuppressSystemOutput(data.m_bSuppressSystemOutput);
  parser->SuppressCommandOutput(data.m_bSuppressCommandOutput);
  parser->SuppressCommandNames(data.m_bSuppressCommandNames);
  parser->SetIgnoreWhiteSpace(data.m_bIgnoreWhiteSpace);
  parser->SetIgnoreLISP(data.m_bIgnoreLISP);
  parser->SetIgnoreDoubleQuotes(data.m_bIgnoreDoubleQuotes);
  parser->SetHiddenCommandAllowed(data.m_bHiddenCommandAllowed);
  parser->ProhibitSelectionSetModifications(data.m_bProhibitSelectionSetModifications);
  parser->DisableHistory(data.m_bDisableHistory);
  parser->SetUCS(data.m_bUCS);
  parser->SetLispResultWanted(data.m_bLispResultWanted);
  parser->SetContinuousCommand(data.m_bContinuousCommand);
}

OdResBufPtr KrCommandEntry(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                           const OdResBufPtr& chain)
{
  if (chain.isNull())
    return result(OdResBuf::kRtNone);
  // Menu macros get their own parser later; until then the plain one reads them.
  std::unique_ptr<CKrExpressionParser> parser(new CKrCommandParser(document, chain));
  parser->SetIgnoreMacroSymbols(plainParser);
  if (options)
    KrApplyParserData(parser.get(), *options);

  CKrExecutionContext* active = CKrExecutionContext::GetActiveKrExecutionContext();
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  if (io && io->IsPending())
  {
    CKrExecutionContext* waiting = io->GetLastExecutionContext();
    if (waiting && waiting != active)
    {
      if (!waiting->IsSuspended())
        NerithAssertFuncA("KrMacroParser", 206, "pSuspendedContext->IsSuspended()", nullptr, nullptr);
      if (CKrExpressionParser* running = waiting->GetKrExpressionParser())
      {
        running->SetNextParser(parser.release());
        waiting->Resume();
        return result(OdResBuf::kRtNone);
      }
      return result(OdResBuf::kRtError);
    }
    CKrExpressionParser* running = active ? active->GetKrExpressionParser() : nullptr;
    if (!running)
      return result(OdResBuf::kRtError); // the input reaches no prompt: it is dropped
    running->SetNextParser(parser.release());
    CKrCustomEvent wake(CKrEventFilter::kWakePrompt, document);
    if (QObject* receiver = wakeReceiver())
      QCoreApplication::sendEvent(receiver, &wake);
    return result(OdResBuf::kRtNone);
  }

  // Fibers are off, so a continuous command runs in the active context too.
  if (active)
    return active->Run(parser.release());
  CKrExecutionContextImpl local;
  return local.Run(parser.release());
}
