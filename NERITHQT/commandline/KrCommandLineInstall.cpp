// Installing command processing at start-up.
#include "commandline/KrCommandLineInstall.h"

#include "commandline/KrCommandParser.h"
#include "commandline/KrCommandsHistoryImpl.h"
#include "commandline/KrEventFilter.h"
#include "commandline/KrExecutionContextImpl.h"
#include "commandline/KrLISPKernelImpl.h"
#include "commandline/KrMacroParser.h"
#include "commandline/KrScriptEngineImpl.h"
#include "documents/KrCommandContextImpl.h"

#include <kernel/KrSendCommand.h>

void KrInstallCommandLine(CKrEventFilter& filter, QCoreApplication* application,
                          const CKrCommandLineConnections& connections)
{
  CKrCommandProcessingFactory factory;
  factory.history = [](CKrDocument* document) { return new CKrCommandsHistoryImpl(document); };
  factory.scriptEngine = [](CKrDocument* document) { return new CKrScriptEngineImpl(document); };
  factory.lispHost = [](CKrDocument* document) { return new CKrLISPKernelImpl(document); };
  KrSetCommandProcessingFactory(factory);
  CKrCommandParserHooks& hooks = CKrCommandParser::Hooks();
  hooks.takePostedExpression = connections.takePostedExpression;
  hooks.executeDocumentStartup = connections.executeDocumentStartup;
  hooks.recordException = connections.recordException;
  CKrExecutionContextImpl::CreateFirst();
  SetKrCommandEntry(KrCommandEntry);
  filter.Install(application);
}

void KrUninstallCommandLine(CKrEventFilter& filter)
{
  filter.Uninstall();
  SetKrCommandEntry(nullptr);
  CKrCommandParserHooks& hooks = CKrCommandParser::Hooks();
  hooks.takePostedExpression = nullptr;
  hooks.executeDocumentStartup = nullptr;
  hooks.recordException = nullptr;
  CKrExecutionContextImpl::DestroyFirst();
  CKrCommandsHistoryImpl::Destroy();
  KrSetCommandProcessingFactory(CKrCommandProcessingFactory());
}
