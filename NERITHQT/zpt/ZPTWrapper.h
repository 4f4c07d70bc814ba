// The add-in interface object of one document: binds the interface to the
// document's drawing, user input and LISP engine.
#pragma once

#include "zpt/KrAPIImpl.h"

class CKrDocumentImpl;

class CZPTWrapper : public CKrAPIImpl
{
public:
  CZPTWrapper();
  ~CZPTWrapper() override;

  // Binds the object to a document, or unbinds it with null.
  void SetDatabase(CKrDocumentImpl* document);

  CKrDocument* GetKrDocument() override;
  CKrDocumentImpl* GetKrDocumentImpl() { return m_pDocument; }
  CKrDatabase* GetKrDatabase() override;
  const CKrDatabase* GetKrDatabase() const override;
  CKrUserIO* GetUserIO() override;
  const CKrUserIO* GetUserIO() const override;

private:
  CKrDocumentImpl* m_pDocument = nullptr;
};

// Documents made from now on get an interface object of their own.
void KrInstallZPT();
