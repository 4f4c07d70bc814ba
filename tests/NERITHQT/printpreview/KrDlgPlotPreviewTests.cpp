// The print-preview dialog: its actions and their order, Print and Close,
// the geometry it keeps in the profile, and the hub's preview service.
#include "PrintPreviewTestSupport.h"

#include "hub/KrPreviewDialogImp.h"
#include "printpreview/KrDlgPlotPreview.h"
#include "printpreview/KrLayoutPaper.h"
#include "settings/KrSettingsImpl.h"

#include <kernel/KrHostAppServices.h>

#include <maker/KrMouseWheelAccumulator.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

using namespace printpreview_test;

namespace
{
// Drives the print-preview dialog without a user: actions are triggered directly or from a zero
// timer once an event loop runs, and wheel events are sent straight to the canvas. SheetPreview
// supplies a sheet with a copy of its plot settings, and an engine created with true or false
// decides whether printing is offered. Tests that need settings, host services or registered
// extensions use PreviewDialogWithHub, which builds on HubTest. Wheel tests first clear the shared
// accumulator, since it outlives a single test.
QStringList textsOf(const QList<QAction*>& actions)
{
  QStringList texts;
  // Separators are skipped because only their position matters, so the expected lists name just
  // the real actions, with the ampersands of their shortcuts kept.
  for (QAction* action : actions)
    if (!action->isSeparator())
      texts << action->text();
  return texts;
}

// A drawing with its sheet, and the preview's arguments for it.
struct SheetPreview
{
  SheetPreview()
  {
    db = load(samplePath(sheetSample()));
    const OdDbObjectId sheet = firstSheet(db.get());
    layouts.append(sheet);
    // The settings go into a free-standing object instead of passing the layout itself, so the
    // preview works on a copy. One entry is appended for one layout, which keeps the two arrays
    // parallel.
    OdDbPlotSettingsPtr own = OdDbPlotSettings::createObject();
    KrCopyPlotSettings(OdDbLayout::cast(sheet.openObject()).get(), own.get());
    settings.append(own);
  }
  // Holds the database open for as long as the preview arguments are in use; the ids in layouts
  // refer into it but do not keep it alive.
  OdDbDatabasePtr db;
  OdArray<OdDbObjectId> layouts;
  CKrPlotSettingsArray settings;
};

// Runs the dialog, choosing the action once it is shown.
int runChoosing(CKrDlgPlotPreview& dialog, QAction* action)
{
  // The timer must be queued before exec, because exec blocks until the dialog ends. A zero timer
  // fires only when an event loop turns, here the dialog's own, so the action hits a running
  // dialog and exec returns the code it caused.
  QTimer::singleShot(0, action, &QAction::trigger);
  return dialog.exec();
}

class PreviewDialogWithHub : public HubTest
{
protected:
  // A current profile with a settings file of its own.
  void useProfileWithFile()
  {
    const QString file = m_home.path() + QStringLiteral("/profile.xml");
    auto profile = std::make_unique<CKrProfileImpl>(CKrString(file), false);
    CKrProfileManagerImpl* manager = m_hub->GetKrProfileManagerImpl();
    // Ownership of the profile moves into the manager, whose return value then selects it as
    // current. A failed assertion leaves only this helper and not the calling test, which is why
    // the caller checks the settings for null itself.
    ASSERT_EQ(eOk, manager->ProfileSetCurrent(manager->AppendProfile(std::move(profile))));
  }
};
} // namespace

TEST(PreviewDialog, EveryButtonHasItsOwnIconAt16And24Pixels)
{
  SheetPreview preview;
  CKrPlPreviewEngine engine(true);
  CKrDlgPlotPreview dialog(&engine, preview.settings, preview.layouts);
  QList<QImage> seen;
  for (QAction* action : dialog.toolBar()->actions())
  {
    if (action->isSeparator())
      continue;
    // Both sizes are checked for their dimensions, but only the 24-pixel picture takes part in the
    // comparison, so one image is collected for each button.
    for (int size : {16, 24})
    {
      const QPixmap picture = action->icon().pixmap(size, size);
      // QIcon may return a smaller pixmap than requested, and an icon without a picture gives an
      // empty one, so comparing the size catches both a missing icon and a missing resolution.
      EXPECT_EQ(QSize(size, size), picture.size()) << action->text().toStdString() << " at " << size;
      const QImage image = picture.toImage();
      if (size == 24)
      {
        // QImage compares contents, so two actions that load the same picture from different
        // sources are still caught.
        EXPECT_FALSE(seen.contains(image)) << action->text().toStdString() << " looks like another button";
        seen << image;
      }
    }
  }
  // Images are added even when they repeat, so this counts buttons and not distinct pictures. It
  // also fails when the toolbar is empty and the loop above checked nothing.
  EXPECT_EQ(6, seen.size());
}

TEST(PreviewDialog, ActionsInOrderWithZoomCheckedAndPrintOnlyWhenAllowed)
{
  SheetPreview preview;
  CKrPlPreviewEngine engine(true);
  CKrDlgPlotPreview dialog(&engine, preview.settings, preview.layouts);
  // The same name ends the settings group that the geometry test reads, so renaming the dialog
  // object would also move its stored geometry.
  EXPECT_EQ(QStringLiteral("ckrdlgplotpreview"), dialog.objectName());
  EXPECT_EQ(QStringLiteral("Print Preview"), dialog.windowTitle());
  EXPECT_EQ(2205, dialog.GetHelpId());
  const QStringList expected = {QStringLiteral("&Print"),       QStringLiteral("&Pan"),
                                QStringLiteral("&Zoom"),        QStringLiteral("Zoom &Window"),
                                QStringLiteral("Zoom &Original"), QStringLiteral("&Close")};
  // The toolbar and the menu are compared with one list, so an action added to only one of them,
  // or placed differently, fails here.
  EXPECT_EQ(expected, textsOf(dialog.toolBar()->actions()));
  EXPECT_EQ(expected, textsOf(dialog.menuActions()));
  EXPECT_TRUE(dialog.zoomAction()->isChecked());
  EXPECT_EQ(CKrPlotPreviewScrollArea::kZoom, dialog.canvas()->mode());
  // Visibility here is a property of the action, so it can be checked although the dialog is never
  // shown.
  EXPECT_TRUE(dialog.printAction()->isVisible());

  // Pan, Zoom and Zoom Window exclude each other and set the canvas's mode.
  dialog.panAction()->trigger();
  EXPECT_FALSE(dialog.zoomAction()->isChecked());
  EXPECT_EQ(CKrPlotPreviewScrollArea::kPan, dialog.canvas()->mode());
  dialog.zoomWindowAction()->trigger();
  EXPECT_FALSE(dialog.panAction()->isChecked());
  EXPECT_EQ(CKrPlotPreviewScrollArea::kZoomWindow, dialog.canvas()->mode());

  CKrPlPreviewEngine viewOnly(false);
  CKrDlgPlotPreview closeOnly(&viewOnly, preview.settings, preview.layouts);
  EXPECT_FALSE(closeOnly.printAction()->isVisible());
}

TEST(PreviewDialog, ZoomOriginalRefitsWithoutChangingTheMode)
{
  // The accumulator is one instance for the whole process. A remainder left by an earlier test
  // would add to the wheel step below and change the zoom.
  CKrMouseWheelAccumulator::instance().setAccumulatedDelta(0, 0);
  SheetPreview preview;
  CKrPlPreviewEngine engine(true);
  CKrDlgPlotPreview dialog(&engine, preview.settings, preview.layouts);
  dialog.resize(1000, 800);
  dialog.show();
  // Lets the pending show and resize events run first; a later resize would refit the sheet and
  // spoil the comparison of geometries.
  settle();
  CKrPlotPreviewScrollArea* canvas = dialog.canvas();
  dialog.zoomOriginalAction()->trigger();
  const QRectF fitted = canvas->sheetGeometry();
  // Qt counts 120 units for one notch of a usual wheel, so 240 is two notches, aimed at the middle
  // of the canvas.
  QWheelEvent in(QPointF(canvas->width() / 2, canvas->height() / 2), QPointF(), QPoint(), QPoint(0, 240),
                 Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(canvas, &in);
  // Guards the final comparison: if the wheel had not moved the sheet, the geometry would equal
  // the fitted one without the action doing anything.
  ASSERT_NE(fitted, canvas->sheetGeometry());
  dialog.zoomOriginalAction()->trigger();
  EXPECT_EQ(fitted, canvas->sheetGeometry());
  EXPECT_EQ(CKrPlotPreviewScrollArea::kZoom, canvas->mode());
  EXPECT_TRUE(dialog.zoomAction()->isChecked());
}

TEST_F(PreviewDialogWithHub, PrintGivesOneCloseTwoAndTheGeometryIsKept)
{
  SheetPreview preview;
  CKrPlPreviewEngine engine(true);
  useProfileWithFile();
  CKrSettingsImpl* settings = GetSettingsImpl();
  ASSERT_NE(nullptr, settings);
  const CKrString group(L"dialog_data/ckrdlgplotpreview");
  // Reads the geometry afresh between Begin and End on each call, so every check sees what is
  // stored at that moment. The lambda captures settings by reference, which is why the null
  // assertion comes first.
  auto stored = [&] {
    settings->Begin();
    const QByteArray geometry = settings->Read<QByteArray>(group, L"geometry");
    settings->End();
    return geometry;
  };
  // Establishes that the group starts empty, so the bytes found later can only come from the runs
  // in between.
  EXPECT_TRUE(stored().isEmpty());
  {
    // The block ends the first dialog's life before the stored geometry is read and before a
    // second dialog starts from it.
    CKrDlgPlotPreview dialog(&engine, preview.settings, preview.layouts);
    EXPECT_EQ(CKrDlgPlotPreview::kPrint, runChoosing(dialog, dialog.printAction()));
    // The first run opens maximised, the sheet fitted.
    EXPECT_TRUE(dialog.isMaximized());
    EXPECT_DOUBLE_EQ(1.0, dialog.canvas()->zoomFactor());
    // A zoom factor of 1 alone would also hold for a canvas with no sheet, so the width must be
    // positive as well.
    EXPECT_GT(dialog.canvas()->sheetGeometry().width(), 0.0);
  }
  EXPECT_FALSE(stored().isEmpty());
  {
    CKrDlgPlotPreview dialog(&engine, preview.settings, preview.layouts);
    EXPECT_EQ(CKrDlgPlotPreview::kClose, runChoosing(dialog, dialog.closeAction()));
    EXPECT_FALSE(stored().isEmpty());
  }

  // The hub's service: true unless Print was chosen.
  CKrPreviewDialogImp service;
  // Run creates its dialog internally and blocks, so the test has no pointer to it. The timer
  // looks through the top-level widgets once the event loop runs and triggers Print on the preview
  // it finds.
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* shown = qobject_cast<CKrDlgPlotPreview*>(widget))
        shown->printAction()->trigger();
  });
  EXPECT_FALSE(service.Run(&engine, preview.settings, preview.layouts));
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* shown = qobject_cast<CKrDlgPlotPreview*>(widget))
        shown->closeAction()->trigger();
  });
  EXPECT_TRUE(service.Run(&engine, preview.settings, preview.layouts));
  // The hub registered its own for the plotting while the kit runs.
  EXPECT_NE(nullptr, KrGetPreviewDialog());
}

TEST_F(PreviewDialogWithHub, ZoomWheelReversesTheWheel)
{
  CKrMouseWheelAccumulator::instance().setAccumulatedDelta(0, 0);
  CKrHostAppServices* services = m_hub->GetHostAppServices();
  ASSERT_NE(nullptr, services);
  // Set before the canvas sees its first wheel event. Both values change again further down on the
  // same canvas, so the test also shows that they are read for each event and not kept from
  // construction.
  services->setZOOMFACTOR(60);
  services->setZOOMWHEEL(1);
  SheetPreview preview;
  CKrPlPreviewEngine engine(true);
  CKrPlotPreviewScrollArea canvas(&engine, nullptr, nullptr, nullptr, preview.settings, preview.layouts);
  canvas.resize(1000, 800);
  // The canvas stands alone and is never shown, so the sheet is fitted by hand to have a starting
  // width.
  canvas.reset();
  const double fitted = canvas.sheetGeometry().width();
  QWheelEvent in(QPointF(500, 400), QPointF(), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                 Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&canvas, &in);
  // With the direction reversed, a notch forward shrinks the sheet: a fitted width of 1000 becomes
  // 900 at factor 60.
  EXPECT_NEAR(fitted * 0.9, canvas.sheetGeometry().width(), 1e-6);
  services->setZOOMWHEEL(0);
  services->setZOOMFACTOR(30);
  QCoreApplication::sendEvent(&canvas, &in);
  // The second step starts from the width already shrunk. Back in the normal direction at factor
  // 30, the 900 of the example is divided by 0.95 and gives about 947.4, not a return to 1000.
  EXPECT_NEAR(fitted * 0.9 / 0.95, canvas.sheetGeometry().width(), 1e-6);
}

TEST_F(PreviewDialogWithHub, TheHubAttachesTheLayoutPaperWhileTheKitRuns)
{
  OdRxObjectPtr attached = OdDbLayout::desc()->getX(OdDbLayoutPaperPE::desc());
  // The cast gives null both when nothing is attached and when the attached object has another
  // type, so the single assertion below covers both.
  OdDbLayoutPaperPEPtr paper = OdDbLayoutPaperPE::cast(attached.get());
  ASSERT_FALSE(paper.isNull());
  // It draws nothing and says so, for any layout, touching neither context nor points.
  OdGePoint3d points[4] = {OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6), OdGePoint3d(7, 8, 9), OdGePoint3d(0, 1, 0)};
  SheetPreview preview;
  OdDbLayoutPtr layout = OdDbLayout::cast(preview.layouts.first().openObject());
  // Both entries are cast to the same pointer type because a braced list in a range loop must have
  // one element type. The null entry shows that the layout is not dereferenced.
  for (const OdDbLayout* which : {static_cast<const OdDbLayout*>(nullptr), static_cast<const OdDbLayout*>(layout.get())})
  {
    EXPECT_TRUE(paper->drawPaper(which, nullptr, points));
    EXPECT_TRUE(paper->drawBorder(which, nullptr, points));
    EXPECT_TRUE(paper->drawMargins(which, nullptr, points));
  }
  // The first and last points stand for the array, and their distinct coordinates would reveal a
  // write or a swap.
  EXPECT_EQ(OdGePoint3d(1, 2, 3), points[0]);
  EXPECT_EQ(OdGePoint3d(0, 1, 0), points[3]);
}
