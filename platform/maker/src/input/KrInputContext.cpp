/*
 * Holds the calculation switches of one input context, and forgets a stored osnap, otrack or ortho
 * point when its switch really changes.
 */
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
  // Repeating the present setting must not discard a computed point.
  if (m_enabled[which] == enable)
    return;
  m_enabled[which] = enable;
  // Only these three keep a point of their own.
  if (which == kOsnap || which == kOtrack || which == kOrtho)
    m_computed[which] = false;
}
