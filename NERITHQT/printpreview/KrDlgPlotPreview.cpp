/*
 * Runs the print preview as a modal window and reports through the result of exec whether to print
 * or to close. The constructor builds the actions, the scroll bars, the status bar and the canvas,
 * and hands the canvas the bars it has to keep up to date. The tool bar and the context menu share
 * the same actions, whose slots either end the dialog or pass a mode or a fit on to the canvas.
 * exec reads the stored geometry before the modal loop and writes it back after, both through
 * withSettings.
 */
#include "printpreview/KrDlgPlotPreview.h"

#include "icons/KrIcons.h"
#include "settings/KrSettingsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrMenu.h>
#include <kernel/KrSystemServices.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopWidget>
#include <QGridLayout>
#include <QIcon>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

namespace
{
const wchar_t* const kGeometryKey = L"geometry";

// The profile's store is open while the profile loads and saves; outside
// that it is opened for this access and closed again.
template <class Access>
void withSettings(Access access)
{
  // Without a settings object the access is not run, so a read leaves the caller's variable as it
  // was.
  CKrSettingsImpl* settings = GetSettingsImpl();
  if (!settings)
    return;
  // An empty file path marks the store as closed. Only a store opened here is ended here; ending
  // one that was already open would close it under the code still using it.
  const bool closed = settings->GetFilePath().isEmpty();
  if (closed)
    settings->Begin();
  access(*settings);
  if (closed)
    settings->End();
}

QWidget* mainWindowWidget()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}
} // namespace

// The widgets and actions have the dialog as parent, so Qt deletes them with it. The engine is
// only pointed to and has to outlive the dialog.
CKrDlgPlotPreview::CKrDlgPlotPreview(CKrPlPreviewEngine* engine, const CKrPlotSettingsArray& plotSettings,
                                     const OdArray<OdDbObjectId>& layouts, QWidget* parent)
    : CKrDialog(parent, false, Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint), m_engine(engine),
      m_plotSettings(plotSettings), m_layouts(layouts)
{
  setAttribute(Qt::WA_QuitOnClose, false);
  setModal(true);
  QGridLayout* grid = new QGridLayout(this);
  setWindowTitle(tr("Print Preview"));
  setObjectName(QStringLiteral("ckrdlgplotpreview"));

  auto action = [this](const char* icon, const char* text, void (CKrDlgPlotPreview::*slot)(), bool checkable) {
    QAction* made = new QAction(KrIconFromFile(QString::fromLatin1(icon)), tr(text), this);
    made->setCheckable(checkable);
    connect(made, &QAction::triggered, this, slot);
    return made;
  };
  m_print = action(":/images/plot/print.svg", "&Print", &CKrDlgPlotPreview::print, false);
  m_pan = action(":/images/plot/pan.svg", "&Pan", &CKrDlgPlotPreview::pan, true);
  m_zoom = action(":/images/plot/zoom.svg", "&Zoom", &CKrDlgPlotPreview::zoom, true);
  m_zoomWindow = action(":/images/plot/zoom_window.svg", "Zoom &Window", &CKrDlgPlotPreview::window, true);
  m_zoomOriginal = action(":/images/plot/zoom_original.svg", "Zoom &Original", &CKrDlgPlotPreview::reset, false);
  m_close = action(":/images/shared/cancel.svg", "&Close", &CKrDlgPlotPreview::cancel, false);
  // setChecked does not emit triggered, so zoom() does not run here; the canvas gets the matching
  // mode by its own setMode call below.
  m_zoom->setChecked(true);
  // The action is hidden, not left out, so it disappears from the tool bar and the context menu
  // alike.
  if (!m_engine || !m_engine->isPlotAllowed())
    m_print->setVisible(false);
  // One of the three modes is checked at a time; print, original size and close are plain commands
  // and stay outside the group.
  QActionGroup* group = new QActionGroup(this);
  group->setExclusive(true);
  group->addAction(m_pan);
  group->addAction(m_zoom);
  group->addAction(m_zoomWindow);

  m_toolBar = new QToolBar(this);
  m_toolBar->addAction(m_print);
  m_toolBar->addSeparator();
  m_toolBar->addAction(m_pan);
  m_toolBar->addAction(m_zoom);
  m_toolBar->addAction(m_zoomWindow);
  m_toolBar->addAction(m_zoomOriginal);
  m_toolBar->addSeparator();
  m_toolBar->addAction(m_close);
  m_toolBar->setMovable(true);
  m_toolBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  QScrollBar* vertical = new QScrollBar(Qt::Vertical, this);
  QScrollBar* horizontal = new QScrollBar(Qt::Horizontal, this);
  // The canvas uses the sheet's position as the bar value, which falls as the view moves down or
  // right; the inverted look makes the handle move the expected way.
  vertical->setInvertedAppearance(true);
  horizontal->setInvertedAppearance(true);
  m_statusBar = new QStatusBar(this);

  m_canvas = new CKrPlotPreviewScrollArea(m_engine, m_statusBar, vertical, horizontal, m_plotSettings, m_layouts, this);
  connect(m_canvas, &CKrPlotPreviewScrollArea::zoomWindowFinished, m_zoom, &QAction::trigger);
  m_canvas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_canvas->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_canvas->setBackgroundRole(QPalette::Dark);
  m_canvas->setAutoFillBackground(true);
  m_canvas->setMode(CKrPlotPreviewScrollArea::kZoom);

  grid->setContentsMargins(1, 1, 1, 1);
  grid->setSpacing(0);
  grid->addWidget(m_toolBar, 0, 0);
  grid->addWidget(m_canvas, 1, 0);
  grid->addWidget(vertical, 1, 1);
  grid->addWidget(horizontal, 2, 0);
  grid->addWidget(m_statusBar, 3, 0, 1, -1);
  m_running = false;
}

int CKrDlgPlotPreview::exec()
{
  const QString name = objectName();
  // m_running stays set when the modal loop returns -1, so the next exec neither restores the
  // geometry nor fits the sheet again.
  if (!m_running)
  {
    m_running = true;
    if (!name.isEmpty())
    {
      QByteArray stored;
      withSettings([&](CKrSettingsImpl& settings) {
        // The group is the dialog prefix and the object name, here dialog_data/ckrdlgplotpreview.
        // Changing the object name loses the stored geometry.
        stored = settings.Read<QByteArray>(GetGroupName() + CKrString(name), kGeometryKey);
      });
      const QSize screen = QApplication::desktop()->screenGeometry(-1).size();
      if (!stored.isEmpty())
      {
        move(0, 0);
        restoreGeometry(stored);
        resize(screen);
        show();
      }
      else
      {
        resize(screen);
        showMaximized();
      }
      // The fit reads the canvas size, so it comes after the window has been sized and shown.
      m_canvas->reset();
    }
  }
  const int result = CKrDialog::exec();
  if (result != -1)
  {
    m_running = false;
    if (!name.isEmpty())
    {
      // The geometry is taken before the store is opened, and is written for print, close and a
      // plain dismissal alike.
      const QByteArray geometry = saveGeometry();
      withSettings([&](CKrSettingsImpl& settings) {
        settings.Write<QByteArray>(GetGroupName() + CKrString(name), kGeometryKey, geometry);
      });
    }
  }
  return result;
}

QList<QAction*> CKrDlgPlotPreview::menuActions() const
{
  return {m_print, m_pan, m_zoom, m_zoomWindow, m_zoomOriginal, m_close};
}

void CKrDlgPlotPreview::contextMenuEvent(QContextMenuEvent* event)
{
  // The menu lives on the stack and only borrows the actions, which stay with the dialog when it
  // ends.
  CKrMenu menu(mainWindowWidget());
  menu.addActions(menuActions());
  menu.exec(event->globalPos());
}

// done() ends the modal loop, and its argument becomes the result that exec checks and returns.
void CKrDlgPlotPreview::print() { done(kPrint); }

void CKrDlgPlotPreview::cancel() { done(kClose); }

void CKrDlgPlotPreview::pan() { m_canvas->setMode(CKrPlotPreviewScrollArea::kPan); }

void CKrDlgPlotPreview::zoom() { m_canvas->setMode(CKrPlotPreviewScrollArea::kZoom); }

void CKrDlgPlotPreview::window() { m_canvas->setMode(CKrPlotPreviewScrollArea::kZoomWindow); }

void CKrDlgPlotPreview::reset() { m_canvas->reset(); }
