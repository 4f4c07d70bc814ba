// Runs parsers: token by token until each one's buffer is used up.
#include "commandline/KrExecutionContextImpl.h"
#include "commandline/KrCommandParser.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrScriptEngine.h>
#include <kernel/KrSendCommand.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
std::unique_ptr<CKrExecutionContextImpl> s_first;

// Keeps the context marked as running for the time of Run, also when it throws.
class RunScope
{
public:
  RunScope(std::function<void()> enter, std::function<void()> leave) : m_leave(std::move(leave)) { enter(); }
  ~RunScope() { m_leave(); }

private:
  std::function<void()> m_leave;
};
} // namespace

CKrExecutionContextImpl::~CKrExecutionContextImpl() { m_parsers.clear(); }

CKrExpressionParser* CKrExecutionContextImpl::GetKrExpressionParser() const
{
  return m_parsers.empty() ? nullptr : m_parsers.back();
}

OdResBufPtr CKrExecutionContextImpl::Run(CKrExpressionParser* parser)
{
  OdResBufPtr result = OdResBuf::newRb(OdResBuf::kRtNone);
  if (!parser)
    return result;
  std::unique_ptr<CKrExpressionParser> owned(parser);
  parser->SetExecutionContext(this);
  m_parsers.push_back(parser);
  {
    RunScope scope([this]() { EnterRun(); }, [this, parser]() {
      LeaveRun();
      auto it = std::find(m_parsers.begin(), m_parsers.end(), parser);
      if (it != m_parsers.end())
        m_parsers.erase(it);
    });
    CKrDocument* document = parser->GetKrDocument();
    CKrScriptEngine* script = document ? document->GetKrScriptEngine() : nullptr;
    const bool scriptRun = script && script->IsActive();
    OdResBufPtr token;
    while (parser->GetToken(token))
    {
      // A script stops when the program is to end: the event loop takes over.
      if (scriptRun && CKrCommandParser::IsProgramEnding())
      {
        parser->ClearBuffer();
        break;
      }
      OdResBufPtr out;
      parser->ProcessToken(token, out);
      token.release();
      if (out.isNull())
      {
        result = OdResBuf::newRb(OdResBuf::kRtError);
        break;
      }
      result = out;
      if (scriptRun && !parser->IsEmpty() && document != ACTIVE_DOCUMENT())
      {
        // The rest of the script goes on in the document that became active.
        OdResBufPtr rest = parser->GetBuffer();
        parser->ClearBuffer();
        result = KrSendCommand(true, ACTIVE_DOCUMENT(), nullptr, rest);
      }
    }
  }
  owned.reset();
  for (CKrExecutionContext* next = GetNextExecutionContext(); next; next = next->GetNextExecutionContext())
    next->Resume();
  return result;
}

CKrExecutionContextImpl* CKrExecutionContextImpl::GetFirst() { return s_first.get(); }

void CKrExecutionContextImpl::CreateFirst()
{
  if (!s_first)
    s_first = std::make_unique<CKrExecutionContextImpl>();
}

void CKrExecutionContextImpl::DestroyFirst() { s_first.reset(); }
