// The token stack of a document and the kit rows of its command context.
#include "documents/KrCommandContextImpl.h"

#include <kernel/KrDocument.h>
#include <kernel/KrScriptEngine.h>
#include <kernel/KrUserIO.h>

#include <algorithm>

namespace
{
CKrCommandProcessingFactory& factory()
{
  // Constructed on first use, so the setter also works when it is called during static
  // initialization. Until it is set, the three functions are empty, and calling an empty
  // std::function throws.
  static CKrCommandProcessingFactory instance;
  return instance;
}
} // namespace

void KrSetCommandProcessingFactory(const CKrCommandProcessingFactory& made) { factory() = made; }

const CKrCommandProcessingFactory& KrGetCommandProcessingFactory() { return factory(); }

CKrCommandContextImpl::CKrCommandContextImpl(CKrDocument* document)
    : m_pDocument(document), m_topGroupName(BuiltInGroupName())
{
}

CKrCommandContextImpl::~CKrCommandContextImpl()
{
  m_expression.release();
  m_topGroupName.empty();
  m_tokens.clear();
}

OdEdUserIO* CKrCommandContextImpl::userIO()
{
  // The adapter is looked up on each call and not kept, so the answer follows the document; it is
  // null without a document or a user-input object.
  CKrUserIO* io = m_pDocument ? m_pDocument->GetKrUserIO() : nullptr;
  return io ? io->GetKitUserIO() : nullptr;
}

OdRxObject* CKrCommandContextImpl::baseDatabase()
{
  return m_pDocument ? m_pDocument->GetKrDatabase().get() : nullptr;
}

OdRxObjectPtr CKrCommandContextImpl::arbitraryData(const OdString& appName) const
{
  if (appName == OdString(L"KrCommandDocument"))
    return OdRxObjectPtr(m_pDocument);
  return OdEdCommandContext::arbitraryData(appName);
}

void CKrCommandContextImpl::PushToken(CKrCommandToken* token)
{
  // A null token still pushes a default one, so each push has an entry for its matching PopToken
  // to remove.
  m_tokens.push_back(token ? *token : CKrCommandToken());
}

void CKrCommandContextImpl::PushToken(const CKrCommandToken& token) { m_tokens.push_back(token); }

void CKrCommandContextImpl::PopToken()
{
  // A pop on an empty stack is ignored.
  if (!m_tokens.empty())
    m_tokens.pop_back();
}

CKrCommandToken* CKrCommandContextImpl::GetActiveCommandToken() const
{
  // The pointer leads to the stack's own copy, so changes made through it stay with the running
  // command. A deque keeps it valid while other tokens are pushed and popped above it; it dies
  // when its own token is popped.
  return m_tokens.empty() ? nullptr : const_cast<CKrCommandToken*>(&m_tokens.back());
}

CKrCommandToken* CKrCommandContextImpl::GetCommandToken(int index) const
{
  // Index 0 is the token pushed first; depth minus one is the active token.
  if (index < 0 || index >= GetCommandStackDepth())
    return nullptr;
  return const_cast<CKrCommandToken*>(&m_tokens[size_t(index)]);
}

bool CKrCommandContextImpl::IsSetVarActive() const
{
  // The whole stack is searched, not only its top, so the answer stays true while another command
  // runs above the one looked for.
  return std::any_of(m_tokens.begin(), m_tokens.end(), [](const CKrCommandToken& t) { return t.IsSetVarCommand(); });
}

bool CKrCommandContextImpl::IsLISPActive() const
{
  return std::any_of(m_tokens.begin(), m_tokens.end(), [](const CKrCommandToken& t) { return t.IsLISP(); });
}

bool CKrCommandContextImpl::IsTransparentCommandActive() const
{
  return m_tokens.size() >= 2 &&
         std::any_of(m_tokens.begin(), m_tokens.end(), [](const CKrCommandToken& t) { return t.IsQuoted(); });
}

bool CKrCommandContextImpl::IsScriptActive() const
{
  CKrScriptEngine* engine = m_pDocument ? m_pDocument->GetKrScriptEngine() : nullptr;
  return engine && engine->IsActive();
}

CKrString CKrCommandContextImpl::GetActiveCommandName() const
{
  return m_tokens.empty() ? CKrString() : m_tokens.back().GetCommandName();
}

void CKrCommandContextImpl::SetExpressionToExecute(const OdResBufPtr& chain)
{
  if (chain.get() == m_expression.get())
    return;
  m_expression = chain;
}
