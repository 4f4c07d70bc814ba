// The window a document gets while no window code has set its factory: a
// plain widget that shows the drawing's file in its title.
#pragma once

#include <kernel/KrDocumentWindow.h>

#include <QWidget>

class CKrPlainDocumentWindow : public QWidget, public CKrDocumentWindow
{
public:
  explicit CKrPlainDocumentWindow(CKrDocument* document);

  void setCurrentFile(const CKrString& fileName, bool readOnly) override;
  QWidget* GetQWidget() override { return this; }
  QWidget* GetOverallWindow() override { return this; }
  void SetDocument(CKrDocument* document) override { m_pDocument = document; }
  void UpdateLayoutTabs() override;

  CKrDocument* GetDocument() const { return m_pDocument; }

private:
  CKrDocument* m_pDocument;
};
