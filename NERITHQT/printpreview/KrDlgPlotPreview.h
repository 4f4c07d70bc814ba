// The modal print-preview window: a tool bar, the canvas with its scroll
// bars and a status bar the canvas fills. Print ends it with 1, Close with 2;
// its size and place are kept in the profile between runs.
#pragma once

#include "printpreview/KrPlotPreviewScrollArea.h"

#include <kernel/KrDialog.h>
#include <kernel/KrString.h>

class QAction;
class QStatusBar;
class QToolBar;

class CKrDlgPlotPreview : public CKrDialog
{
  Q_OBJECT
public:
  enum Result
  {
    kPrint = 1,
    kClose = 2
  };

  CKrDlgPlotPreview(CKrPlPreviewEngine* engine, const CKrPlotSettingsArray& plotSettings,
                    const OdArray<OdDbObjectId>& layouts, QWidget* parent = nullptr);

  int exec() override;
  int GetHelpId() const override { return 2205; }
  // The settings group that keeps the geometry of dialogs, before the object name.
  static CKrString GetGroupName() { return CKrString(L"dialog_data/"); }

  CKrPlotPreviewScrollArea* canvas() const { return m_canvas; }
  QToolBar* toolBar() const { return m_toolBar; }
  QStatusBar* statusBar() const { return m_statusBar; }
  QAction* printAction() const { return m_print; }
  QAction* panAction() const { return m_pan; }
  QAction* zoomAction() const { return m_zoom; }
  QAction* zoomWindowAction() const { return m_zoomWindow; }
  QAction* zoomOriginalAction() const { return m_zoomOriginal; }
  QAction* closeAction() const { return m_close; }
  // The actions of the context menu, in its order.
  QList<QAction*> menuActions() const;

public slots:
  void print();
  void cancel();
  void pan();
  void zoom();
  void window();
  void reset();

protected:
  void resizeEvent(QResizeEvent*) override {}
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  CKrPlPreviewEngine* m_engine;
  QAction* m_print = nullptr;
  QAction* m_pan = nullptr;
  QAction* m_zoom = nullptr;
  QAction* m_zoomWindow = nullptr;
  QAction* m_zoomOriginal = nullptr;
  QAction* m_close = nullptr;
  QToolBar* m_toolBar = nullptr;
  QStatusBar* m_statusBar = nullptr;
  CKrPlotPreviewScrollArea* m_canvas = nullptr;
  bool m_running = false;
  CKrPlotSettingsArray m_plotSettings;
  OdArray<OdDbObjectId> m_layouts;
};
