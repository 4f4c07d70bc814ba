// Where the drawing windows go: sub-windows of the main window's drawing
// area, or, in top-level mode, each in a frame of its own.
#pragma once

#include "documents/KrDocumentWindowManager.h"

#include <kernel/KrKitTypes.h>

#include <QList>
#include <QObject>
#include <QPoint>
#include <QSize>

class CKrWorkspaceImpl;
class QMainWindow;
class QMdiSubWindow;

class CKrDocumentWindowManagerImpl : public QObject, public CKrDocumentWindowManager
{
  Q_OBJECT
public:
  // The main window is the parent; the area becomes its central widget.
  CKrDocumentWindowManagerImpl(QMainWindow* mainWindow, bool topLevel);

  // The last top-level frame geometry, from and to the current profile's settings.
  void LoadSettings();
  void SaveSettings();

  bool IsTopLevelMode() const override { return m_bTopLevel; }
  QWidget* AddWindow(QWidget* documentWindow) override;
  void RemoveWindow(QWidget* documentWindow) override;
  void SetActiveSubWindow(QWidget* documentWindow) override;
  QWidget* ActiveSubWindow() const override;
  // The cascade starts again at the top left.
  void Reset();
  // Null in top-level mode.
  CKrWorkspaceImpl* GetWorkspace() const { return m_pWorkspace; }
  bool IsManagedWindow(QWidget* widget) const;
  const QList<QMainWindow*>& Frames() const { return m_frames; }
  QSize LastSize() const { return QSize(m_lastWidth, m_lastHeight); }
  QPoint LastPosition() const { return QPoint(m_lastX, m_lastY); }
  QPoint CascadeOffset() const { return QPoint(m_cascadeX, m_cascadeY); }

  // The number of the drawing after (forward) or before the active one, in the documents' order.
  static OdUInt16 GetDocNumberToActivate(bool forward);

signals:
  void subWindowActivated(QWidget* window);

public slots:
  void OnSubWindowActivated(QMdiSubWindow* pWindow);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QMainWindow* m_pMainWindow;
  bool m_bTopLevel;
  CKrWorkspaceImpl* m_pWorkspace = nullptr;
  QList<QMainWindow*> m_frames;
  QWidget* m_pActiveFrame = nullptr;
  OdInt32 m_cascadeX = 0;
  OdInt32 m_cascadeY = 0;
  OdInt32 m_lastWidth = -1;
  OdInt32 m_lastHeight = -1;
  OdInt32 m_lastX = 0;
  OdInt32 m_lastY = 0;
};
