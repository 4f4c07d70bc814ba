/*
 * Gives tests a prompt that takes its answers from the running command parser, and a fixture that
 * wires a hub, one active document and a null database to the command line. A prompt first asks
 * the parser of the execution context it began in for a token, then waits in a nested event loop
 * until a wake-up event arrives and asks again. Text given to type() enters through KrSendCommand,
 * while chains put into posted are handed out by the connection passed to KrInstallCommandLine.
 * The fixture's destructor takes the installation and the test command group away again.
 */
#include "KrCommandRoadFakes.h"

#include "commandline/KrCommandLineInstall.h"
#include "commandline/KrCommandParser.h"
#include "commandline/KrExecutionContextImpl.h"

#include <kernel/KrExecutionContext.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrSendCommand.h>

#include <kit/RxObject.h>

#include <QCoreApplication>
#include <QTimer>

namespace
{
// Waits until a wake-up event for its document arrives.
class WakeLoop : public CKrModalEventLoopBase
{
public:
  explicit WakeLoop(CKrDocument* document) : m_pDocument(document) {}
  CKrDocument* GetOwnerDocument() const override { return m_pDocument; }
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (int(event->type()) != CKrEventFilter::kWakePrompt)
      return false;
    woken = true;
    exit(0);
    return true;
  }
  bool woken = false;

private:
  CKrDocument* m_pDocument;
};
} // namespace

void PromptingUserIO::Write(const CKrString& text) { m_pDocument->messages << text.toQString(); }

CKrExpressionParser* PromptingUserIO::GetParameterParser()
{
  CKrExecutionContext* context = GetLastExecutionContext();
  return context ? context->GetKrExpressionParser() : nullptr;
}

OdResBufPtr PromptingUserIO::Prompt(const CKrString& prompt, int flags)
{
  ++m_pending;
  // Remembered for the length of this prompt: a nested command may make another context active,
  // and GetParameterParser reads the back of this stack.
  m_contexts.push_back(CKrExecutionContext::GetActiveKrExecutionContext());
  m_prompt = prompt;
  m_flags = flags;
  // Stands unless a token replaces it, so a wait that times out, or 200 passes without an answer,
  // ends as a cancel.
  OdResBufPtr answer = OdResBuf::newRb(OdResBuf::kRtCancel);
  for (int pass = 0; pass < 200; ++pass)
  {
    CKrExpressionParser* parser = GetParameterParser();
    OdResBufPtr token;
    if (parser && parser->GetToken(token))
    {
      OdResBufPtr out;
      parser->ProcessToken(token, out);
      if (out.isNull() || out->restype() == OdResBuf::kRtNone)
        continue; // a transparent command ran; the prompt goes on
      answer = out;
      break;
    }
    WakeLoop loop(m_pDocument);
    // Ends the wait after three seconds; woken is then still false and the prompt gives up.
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    if (!loop.woken)
      break;
  }
  m_contexts.pop_back();
  --m_pending;
  return answer;
}

RoadDocument::RoadDocument() = default;

RoadFixture::RoadFixture()
{
  scope = std::make_unique<HubScope>(&hub);
  database = OdSmartPtr<CKrDatabase>(new NullKrDatabase, kOdRxObjAttach);
  document.setDatabase(database.get());
  hub.documents.active = &document;
  hub.documents.open.push_back(&document);
  CKrCommandLineConnections connections;
  connections.takePostedExpression = [this]() {
    if (posted.empty())
      return OdResBufPtr();
    OdResBufPtr chain = posted.front();
    posted.pop_front();
    return chain;
  };
  KrInstallCommandLine(filter, QCoreApplication::instance(), connections);
}

RoadFixture::~RoadFixture()
{
  KrUninstallCommandLine(filter);
  odedRegCmds()->removeGroup(L"ROADTESTS");
  // database is declared after document and so destroyed before it; the document has to let go of
  // it first.
  document.setDatabase(nullptr);
}

RoadCommand* RoadFixture::addCommand(const wchar_t* name, std::function<void(OdEdCommandContext*)> body, OdUInt32 flags,
                                     const wchar_t* localName)
{
  OdSmartPtr<RoadCommand> command(new OdRxObjectImpl<RoadCommand>(OdString(name), flags, std::move(body)),
                                  kOdRxObjAttach);
  if (localName)
    command->m_localName = localName;
  odedRegCmds()->addCommand(command.get());
  return command.get();
}

OdResBufPtr RoadFixture::type(const wchar_t* text)
{
  return KrSendCommand(true, &document, nullptr, OdResBuf::kRtRawText, text, OdResBuf::kRtNone);
}
