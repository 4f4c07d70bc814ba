/*
 * Answers break queries: a pending request wins once, otherwise UserBreak decides.
 */
#include "userbreak/KrUserBreak.h"

#include <native/KrUserBreakExports.h>

bool CKrUserBreak::userBreak()
{
  if (m_bUserBreak)
  {
    m_bUserBreak = false;
    return true;
  }
  return UserBreak();
}
