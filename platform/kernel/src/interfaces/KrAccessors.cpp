// The registered service objects of the application.
#include <kernel/KrAccessors.h>
#include <kernel/KrAppDataProgress.h>

#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrSystemServices.h>

namespace
{
CKrSystemServices* s_pSystemServices = nullptr;
CKrOMAPIManager* s_pOMAPIManager = nullptr;
CKrOMAPIHelper* s_pOMAPIHelper = nullptr;
CKrCIP* s_pCIP = nullptr;
CKrAppDataProgress* s_pAppDataProgress = nullptr;
}

void SetKrSystemServices(CKrSystemServices* systemServices) { s_pSystemServices = systemServices; }
CKrSystemServices* GetKrSystemServices() { return s_pSystemServices; }

CKrDocument* ACTIVE_DOCUMENT()
{
  if (!s_pSystemServices)
    return nullptr;
  CKrDocumentManager* manager = s_pSystemServices->GetKrDocumentManager();
  return manager ? manager->GetActiveDocument() : nullptr;
}

CKrAPI* KRAPI()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetKrAPI() : nullptr;
}

void SetKrOMAPIManager(CKrOMAPIManager* manager) { s_pOMAPIManager = manager; }
CKrOMAPIManager* GetKrOMAPIManager() { return s_pOMAPIManager; }

void SetOMAPIHelper(CKrOMAPIHelper* helper) { s_pOMAPIHelper = helper; }
CKrOMAPIHelper* GetOMAPIHelper() { return s_pOMAPIHelper; }

void SetKrCIP(CKrCIP* cip) { s_pCIP = cip; }
CKrCIP* GetKrCIP() { return s_pCIP; }

void SetKrAppDataProgress(CKrAppDataProgress* progress) { s_pAppDataProgress = progress; }
CKrAppDataProgress* GetKrAppDataProgress() { return s_pAppDataProgress; }
