// The application's own reactor on the document manager: it brings the
// windows of documents into the main window's drawing area and takes them
// out, and keeps the activated document's window shown and focused.
#pragma once

#include <kernel/KrReactors.h>

class CKrApplicationHost;
class CKrDocumentWindowManager;
class QMainWindow;

class CKrDocumentManagerReactorImpl : public CKrDocumentManagerReactor
{
public:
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
