// The application's own reactor on the document manager: it brings the
// windows of documents into the main window's drawing area and takes them
// out, keeps the activated document's window shown and focused and the
// view-tile toolbar in step, and passes the start of a document and its
// database's attachment on to the kernel.
#pragma once

#include <kernel/KrReactors.h>

class CKrApplicationHost;
class CKrDocumentWindowManager;
class QMainWindow;

class CKrDocumentManagerReactorImpl : public CKrDocumentManagerReactor
{
public:
  // A new document starts with the kernel's performance data cleared.
  void DocumentCreateStarted(CKrDocument* document) override;
  // The kernel's modules hear of a database attached to or detached from
  // its document (module events 3 and 4, with the database and -1).
  void DatabaseAttached(CKrDocument* document) override;
  void DatabaseDetached(CKrDocument* document) override;
  void DocumentCreated(CKrDocument* document) override;
  void DocumentDestroyed(CKrDocument* document, const CKrString& fileName) override;
  void DocumentToBeDeactivated(CKrDocument* document) override;
  void DocumentActivated(CKrDocument* document) override;
  void DocumentCreateCanceled(CKrDocument* document) override;

  // The application whose main window shows the documents, handed down by
  // the hub; null while there is none.
  void SetApplicationHost(CKrApplicationHost* host) { m_pHost = host; }

private:
  QMainWindow* mainWindow() const;
  CKrDocumentWindowManager* windowManager() const;

  CKrApplicationHost* m_pHost = nullptr;
};
