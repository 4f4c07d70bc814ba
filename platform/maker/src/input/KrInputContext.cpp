#include <maker/KrInputContext.h>

CKrInputContext::CKrInputContext(CKrDocument* document) : m_pDocument(document) {}

CKrInputContext::~CKrInputContext() = default;

void CKrInputContext::FinalRelease()
{
  m_pSelectionSet = nullptr;
  m_osnapNodes.clear();
}

void CKrInputContext::EnableCalculation(Calculation which, bool enable)
{
  if (m_enabled[which] == enable)
    return;
  m_enabled[which] = enable;
  m_computed[which] = false;
}
