// The area that holds the drawing windows as sub-windows, with the
// drawing-tab strip lying over its top.
#pragma once

#include <kit/Editor.h>
#include <kit/RxObject.h>

#include <QMargins>
#include <QMdiArea>

#include <functional>

class CKrDocument;
class CKrDocumentWindow;
class CKrWorkspaceImpl;

// The drawing-tab strip as the area drives it.
class CKrDrawingTabStrip : public QWidget
{
public:
  using QWidget::QWidget;
  virtual void Show() { show(); }
  // Follows a resize of the area.
  virtual void Update() {}
  // Activates the next (forward) or the previous drawing.
  virtual void TraverseDocument(bool forward) {}
  // The drawing to activate when closing goes, or null to leave it to the documents.
  virtual CKrDocument* GetNextDocument(CKrDocument* closing) { return nullptr; }
  // Takes the drawing preview down.
  virtual void HidePreview() {}
};
// Makes the strip of an area; without one the area has no strip.
using CKrDrawingTabStripFactory = std::function<CKrDrawingTabStrip*(CKrWorkspaceImpl* area)>;
void KrSetDrawingTabStripFactory(CKrDrawingTabStripFactory factory);

class CKrWorkspaceImpl : public QMdiArea
{
  Q_OBJECT
public:
  explicit CKrWorkspaceImpl(QWidget* parent = nullptr);
  ~CKrWorkspaceImpl() override;

  // Returns the new sub-window.
  QWidget* AddWindow(QWidget* documentWindow);
  void RemoveWindow(QWidget* documentWindow);
  // The sub-window that holds the drawing window, or null.
  QMdiSubWindow* SubWindowOf(const QWidget* documentWindow) const;

  // The width rule: a strip wider than the area goes, and comes back once the area is wider.
  void SwitchDrawingTabVisibility();
  void HideDocumentTabCtrl();
  void ShowDocumentTabCtrl();
  // fileTabState is a FILETABSTATE value.
  void SetViewportMargins(int fileTabState);
  void OnChangeFullScreenState(bool entering);
  void AdjustInplaceOLEControlBars(const QMargins& margins);
  // The kit editor's notice of a variable change.
  void sysVarChanged(const OdString& name);

  CKrDrawingTabStrip* GetDrawingTabCtrl() const { return m_pDrawingTabs; }
  QMargins GetViewportMargins() const { return viewportMargins(); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  class Reactor;
  // Makes the strip when it is missing; false when none can be made.
  bool createStrip();
  void removeStrip();
  void setMargins(const QMargins& margins);
  bool handleKey(QKeyEvent* event);

  CKrDrawingTabStrip* m_pDrawingTabs = nullptr;
  int m_stripMinimumWidth = 0;
  bool m_bFullScreen = false;
  bool m_bStripWanted = false;
  bool m_bInplaceBars = false;
  OdSmartPtr<OdEditorReactor> m_pReactor;
};
