#include "zpt/ZPTWrapper.h"

#include <documents/KrDocumentImpl.h>

#include <kernel/KrDatabase.h>

CZPTWrapper::CZPTWrapper() = default;

CZPTWrapper::~CZPTWrapper() = default;

void CZPTWrapper::SetDatabase(CKrDocumentImpl* document) { m_pDocument = document; }

CKrDocument* CZPTWrapper::GetKrDocument() { return m_pDocument; }

CKrDatabase* CZPTWrapper::GetKrDatabase() { return m_pDocument ? m_pDocument->GetKrDatabase().get() : nullptr; }

const CKrDatabase* CZPTWrapper::GetKrDatabase() const
{
  return m_pDocument ? m_pDocument->GetKrDatabase().get() : nullptr;
}

CKrUserIO* CZPTWrapper::GetUserIO() { return m_pDocument ? m_pDocument->GetKrUserIO() : nullptr; }

const CKrUserIO* CZPTWrapper::GetUserIO() const { return m_pDocument ? m_pDocument->GetKrUserIO() : nullptr; }

void KrInstallZPT()
{
  CKrDocumentImpl::APIFactory factory;
  factory.create = [](CKrDocumentImpl*) -> CKrAPI* { return new CZPTWrapper; };
  factory.bind = [](CKrAPI* api, CKrDocumentImpl* document) {
    if (auto* wrapper = dynamic_cast<CZPTWrapper*>(api))
      wrapper->SetDatabase(document);
  };
  CKrDocumentImpl::SetAPIFactory(factory);
}
