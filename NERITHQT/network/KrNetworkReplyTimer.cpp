/*
 * Gives one request attempt a single-shot time-out which, on firing, starts over during a prompt,
 * does nothing, or aborts the reply if it is still running.
 */
#include "network/KrNetworkReplyTimer.h"

#include "network/KrNetworkAccessManagerImpl.h"

#include <QNetworkReply>
#include <QTimer>

namespace
{
int s_timeoutMs = CKrNetworkReplyTimer::kTimeoutMs;
}

CKrNetworkReplyTimer::CKrNetworkReplyTimer(QNetworkReply* reply, bool noTimeout)
    : m_pReply(reply), m_bEnabled(!noTimeout)
{
  if (!noTimeout)
    arm();
}

void CKrNetworkReplyTimer::setTimeoutInterval(int ms) { s_timeoutMs = ms; }
int CKrNetworkReplyTimer::timeoutInterval() { return s_timeoutMs; }

void CKrNetworkReplyTimer::arm() { QTimer::singleShot(s_timeoutMs, this, &CKrNetworkReplyTimer::timeout); }

void CKrNetworkReplyTimer::timeout()
{
  // No request is aborted while the user answers a prompt.
  if (CKrNetworkAccessManagerImpl::s_bIgnoreAborts)
  {
    // A whole new interval starts, so once the prompt closes the reply has up to that long again.
    arm();
    return;
  }
  if (!m_pReply || !m_bEnabled)
    return;
  if (CKrNetworkAccessManagerImpl::s_bBlocked || !m_pReply->isRunning())
    return;
  m_pReply->abort();
}
