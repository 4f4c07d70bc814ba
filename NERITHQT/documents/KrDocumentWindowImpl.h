// The window of one document: the drawing canvas, the Model and Sheet tabs
// and two scroll bars that pan the view. It keeps its title in step with the
// drawing's file, turns the close button into a command and takes dropped
// files and geometry; it reaches commands only through KrSendCommand.
#pragma once

#include <kernel/KrDocumentWindow.h>

#include <QString>
#include <QWidget>

#include <memory>

class QDropEvent;
class QScrollBar;

class CKrDatabase;
class CKrTabBar;

class CKrDocumentWindowImpl : public QWidget, public CKrDocumentWindow
{
  Q_OBJECT

public:
  // The document makes its window in its constructor and keeps it.
  explicit CKrDocumentWindowImpl(CKrDocument* document);
  ~CKrDocumentWindowImpl() override;
  // The window factory of documents.
  static CKrDocumentWindow* Create(CKrDocument* document);

  // The kernel's side of the window.
  void setCurrentFile(const CKrString& fileName, bool readOnly) override;
  void ShowScrollBars(bool show) override;
  void ShowTabBar(bool show) override;
  QWidget* GetQWidget() override { return this; }
  CKrDocument* GetDocument() override { return m_pDocument; }
  // Null only: a window shows the document that made it until the document goes.
  void SetDocument(CKrDocument* document) override;
  void ShutDownDisplay() override;
  CKrDisplayContext* GetDisplayContext() override { return m_pDisplayContext.get(); }
  QWidget* GetOverallWindow() override;
  void UpdateLayoutTabs() override;
  void ArrangeWindows() override;
  QScrollBar* GetHorizontalScroller() override { return m_pHorizontal; }
  QScrollBar* GetVerticalScroller() override { return m_pVertical; }
  Qt::WindowStates GetSavedWndState() const override { return m_savedState; }
  void SetSavedWndState(Qt::WindowStates states) override { m_savedState = states; }

  QWidget* GetTabBar() const;
  QString currentFile() const { return m_currentFile; }
  QString userFriendlyCurrentFile() const;
  static QString strippedName(const QString& path);
  // The canonical path of an existing file, else its file name; the title
  // follows (shortened to the user's full-path length), with the read-only
  // and reference-edit marks.
  void setCurrentFile(const QString& file, bool readOnly);
  // The value that a click at pixel pos along the bar stands for, as the
  // toolkit's scroll bar computes it.
  static int PixelPosToRangeValue(QScrollBar* bar, int pos);

  // The name of the reference being edited in place in a drawing, empty when
  // none is; the window title shows it. Without a source no name shows.
  using RefEditNameSource = CKrString (*)(CKrDatabase* database);
  static void SetRefEditNameSource(RefEditNameSource source);

  // The commands of one dropped file, sent to this window's document.
  void InsertBlock(const QString& path);
  void InsertImage(const QString& path);
  void InsertDGN(const QString& path);
  // Whether a drag may drop here: no command runs and it carries one file of
  // an accepted kind, or design-resource data.
  bool checkForValidDDEvent(QDropEvent* event);

public slots:
  void DisplayScrollBarContextMenu(const QPoint& pos);
  void OnHorizontalScrollBarMoved(int value);
  void OnVerticalScrollBarMoved(int value);

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void panView(QScrollBar* bar, int value, bool vertical);
  void followDrag(QEvent* event);
  bool dropGeometry(QDropEvent* event);
  void sendFileCommand(const QString& first, const QString& second, const QString& path);

  QString m_currentFile;
  CKrDocument* m_pDocument;
  CKrTabBar* m_pTabBar = nullptr;
  std::unique_ptr<CKrDisplayContext> m_pDisplayContext;
  QScrollBar* m_pHorizontal = nullptr;
  int m_lastHorizontal = 500;
  QScrollBar* m_pVertical = nullptr;
  int m_lastVertical = 500;
  Qt::WindowStates m_savedState = Qt::WindowMaximized;
  // The drawing and file the window shows, from the last UpdateLayoutTabs.
  const CKrDatabase* m_pShownDatabase = nullptr;
  QString m_shownFile;
  bool m_shownReadOnly = false;
};
