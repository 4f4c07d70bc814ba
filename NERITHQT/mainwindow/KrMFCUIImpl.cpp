// The host-UI module without a UI object.
#include "mainwindow/KrMFCUIImpl.h"

// Passes each call on to the object GetKrMFCUI() gives, and answers null, false or 0 if there is
// none or if it is this very object, which would otherwise call itself without end.
void* CKrMFCUIImpl::SetResourceHandle(void* handle)
{
  CKrMFCUIImpl* ui = GetKrMFCUI();
  return ui && ui != this ? ui->SetResourceHandle(handle) : nullptr;
}

bool CKrMFCUIImpl::PreTranslateMessage(void** message)
{
  CKrMFCUIImpl* ui = GetKrMFCUI();
  return ui && ui != this ? ui->PreTranslateMessage(message) : false;
}

int CKrMFCUIImpl::OnIdle(int count)
{
  CKrMFCUIImpl* ui = GetKrMFCUI();
  return ui && ui != this ? ui->OnIdle(count) : 0;
}

bool CKrMFCUIImpl::IsIdleMessage(void** message)
{
  CKrMFCUIImpl* ui = GetKrMFCUI();
  return ui && ui != this ? ui->IsIdleMessage(message) : false;
}
