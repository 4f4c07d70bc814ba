// The row of drawing tabs: one tab per open document, with the drawing's
// file name, a "*" while it has unsaved changes and a lock for a read-only
// file. Every action on a drawing goes to the application as a command.
#pragma once

#include "drawingtabs/KrDrawingPreview.h"

#include <kernel/KrReactors.h>
#include <kernel/KrString.h>

#include <kit/RxObject.h>

#include <QImage>
#include <QMap>
#include <QMetaType>
#include <QPointer>
#include <QTabBar>

class CKrDocument;
class CKrDrawingTabCtrl;
class CKrWorkspaceImpl;
class QMenu;
class QTimer;
class QToolButton;

// What each tab carries.
class CKrDocumentTabData
{
public:
  CKrDocumentTabData() = default;
  CKrDocumentTabData(CKrDocument* document, int number) : m_pDocument(document), m_number(number) {}
  // The document pointer stays with the value it was made in.
  CKrDocumentTabData(const CKrDocumentTabData& other)
      : m_previews(other.m_previews), m_flag(other.m_flag), m_number(other.m_number)
  {
  }
  CKrDocumentTabData& operator=(const CKrDocumentTabData& other)
  {
    m_previews = other.m_previews;
    m_flag = other.m_flag;
    m_number = other.m_number;
    return *this;
  }

  QMap<OdDbObjectId, QImage> m_previews;
  bool m_flag = true;
  CKrDocument* m_pDocument = nullptr;
  int m_number = -1;
};
Q_DECLARE_METATYPE(CKrDocumentTabData)

class CKrDocumentTabBar : public QTabBar,
                          public OdStaticRxObject<CKrDocumentManagerReactor>,
                          public OdStaticRxObject<CKrEditorReactor>,
                          public CKrLayoutPreviewInterface
{
  Q_OBJECT

public:
  explicit CKrDocumentTabBar(QWidget* parent);
  ~CKrDocumentTabBar() override;
  CKrDocumentTabBar(const CKrDocumentTabBar&) = delete;
  CKrDocumentTabBar& operator=(const CKrDocumentTabBar&) = delete;

  void AddDocumentTab(CKrDocument* document);
  void RemoveDocumentTab(CKrDocument* document);
  void ActivateDocumentTab(CKrDocument* document);
  int GetTabIndexByDocumentNumber(int number) const;
  int GetDocumentNumberByTabIndex(int index) const;
  // The switch command for that drawing, unless it is the active one.
  void ActivateDocumentByDocumentNumber(int number);
  // The next (forward) or previous tab's drawing becomes active.
  void TraverseDocument(bool forward);
  // The drawing to activate when document closes: its right neighbour, else its left one.
  CKrDocument* getNextDocument(CKrDocument* document);
  void UpdatePreviewData(CKrDocument* document);
  void Update();
  void UpdateMovability();
  // Shrinks the bar's own scroll arrows to no width; the container shows its own.
  void HideSpinControl();
  // The n-th (from 1) of the bar's own scroll arrows, or null.
  QToolButton* GetSpinControl(int n) const;
  bool IsCursorInside() const;
  // A piece of 10 characters or more keeps its first six and last two around "~".
  static CKrString WrapString(CKrString text);
  // The tooltip of a path: over 100 characters the middle folders are wrapped.
  static CKrString ShortenedPath(const CKrString& path);
  // The tab text of a drawing: its file name.
  static QString FileNameOf(CKrDocument* document);

  // The tab that the context menu was opened on.
  int ContextTab() const { return m_contextTab; }
  QMenu* ContextMenu() const { return m_pContextMenu; }
  int HoverIndex() const { return m_hoverIndex; }

  // Sixteen "W" wide, so that every tab has one width; public for the strip's layout.
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

  // CKrLayoutPreviewInterface
  void ActivateLayout(CKrDocument* document, OdString layoutName) override;

  // Document-manager reactor
  void DocumentCreated(CKrDocument* document) override;
  void DocumentActivated(CKrDocument* document) override;
  void DocumentDestroyed(CKrDocument* document, const CKrString& fileName) override;
  // Editor reactor
  void saveComplete(OdDbDatabase* pDb, const OdString& actualName) override;
  void commandWillStart(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override;
  void commandEnded(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override;
  void commandCancelled(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override;

public slots:
  void OnContextMenuLeave();
  void OnTabChanged(int tabIndex);
  void OnTabCloseRequest(int index);
  void OnNewDocument();
  void OnOpenDocument();
  void OnSaveDocument();
  void OnSaveAllDocuments();
  void OnSaveAsDocument();
  // The result code of the close: -5002 when it was cancelled.
  int CloseDocument(int docNumber);
  void OnCloseDocument();
  void OnCloseAllDocuments();
  void OnCloseOtherDocuments();
  void OnMoveToFirst();
  void OnMoveToLast();
  void AddAllDocuments();
  void OnOpenContainingFolder();
  void CancelRunningCommand();
  void showToolTip();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent*) override {}
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  CKrDocument* documentOfTab(int index) const;
  CKrDrawingPreview* preview();
  void hidePreview(bool force);
  void OnDirtyEvent();
  void displayFullContextMenu();
  void moveContextTab(int to);
  CKrDrawingTabCtrl* container() const;
  CKrWorkspaceImpl* area() const;
  void sendMacro(CKrDocument* document, const wchar_t* text);

  int m_hoverIndex = -1;
  int m_contextTab = -1;
  // Its parent is the main window, which may go first.
  QPointer<QMenu> m_pContextMenu;
  bool m_bPressed = false;
  QTimer* m_pToolTipTimer = nullptr;
  CKrString m_toolTip;
};

// width / the width of "A" in the widget's font.
int GetFontCount(QWidget* widget, int width);
CKrString PadString(CKrString text, int count);
