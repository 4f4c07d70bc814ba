// The document manager: the open documents, the active one, and their events.
#pragma once

#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>

class QWidget;

class CKrDocument;
class CKrDocumentManagerReactor;

// What a caller asks of NewDocument or OpenDocument beyond the plain call;
// its address is passed in place of the plain value.
struct CKrDocumentRequest
{
  OdInt32 m_kind = 0;
  // NewDocument: bit 0 imperial measurement. OpenDocument: bit 0 recover, bit 1 read-only.
  OdInt32 m_flags = 0;
  CKrDocument* m_pDocument = nullptr;
  // -1 for none.
  OdInt32 m_number = -1;
  // Handed to the start-up command unchanged.
  OdInt32 m_extra = 0;
};

// Walks the documents of the manager's live list.
class CKrDocumentIterator : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(CKrDocumentIterator);

public:
  virtual bool Done() const = 0;
  virtual void Step() = 0;
  virtual CKrDocument* Document() const = 0;
  // The first entry holding the document, or the end when there is none.
  virtual void Seek(const CKrDocument* document) = 0;
  virtual void Start() = 0;
};
typedef OdSmartPtr<CKrDocumentIterator> CKrDocumentIteratorPtr;

class CKrDocumentManager
{
public:
  virtual ~CKrDocumentManager() = default;

  // request is a plain value or the address of a CKrDocumentRequest.
  virtual CKrDocument* NewDocument(const CKrString& templateName, OdUInt64 request, const OdString& startupText,
                                   const CKrString& drawingName) = 0;
  virtual CKrDocument* OpenDocument(const CKrString& fileName, OdCodePageId* codePage, OdUInt64 request,
                                    const OdString& password) = 0;
  virtual void CloseDocument(CKrDocument* document) = 0;

  // Null when no document is active.
  virtual CKrDocument* GetActiveDocument() = 0;
  // Each returns the document that was active before.
  virtual CKrDocument* SetActiveDocument(CKrDocument* document) = 0;
  virtual CKrDocument* SetActiveDocument(QWidget* documentWindow) = 0;

  virtual OdUInt16 GetDocumentCount() = 0;
  // Null when the index is not below the count.
  virtual CKrDocument* GetDocumentByIndex(OdUInt16 index) = 0;
  virtual CKrDocument* GetDocumentByKrNumber(OdUInt16 number) = 0;
  // Compared without regard to case; documents without a drawing are skipped.
  virtual CKrDocument* GetDocumentByFileName(const CKrString& fileName) = 0;
  virtual CKrDocument* GetKrDocument(const OdDbDatabase* database) = 0;

  virtual void AddReactor(CKrDocumentManagerReactor* reactor) = 0;
  virtual void RemoveReactor(CKrDocumentManagerReactor* reactor) = 0;

  // Positioned at the first document.
  virtual CKrDocumentIteratorPtr CreateDocumentIterator() = 0;

  virtual CKrDocument* SetActiveDocumentImpl(CKrDocument* document) = 0;
  virtual CKrDocument* SetActiveDocumentImpl(QWidget* documentWindow) = 0;

  virtual void OnIdle() = 0;
};
