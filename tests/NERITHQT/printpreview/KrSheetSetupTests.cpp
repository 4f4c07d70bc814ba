// The sheets of a drawing made from the shipped templates, with the real hub,
// main window and command road: their paper and print device, PAGESETUP,
// the drawing aids of the active viewport as variables, and a PREVIEW that
// is refused in the model without leaving an undo step or a change behind.
#include "../support/HubFixture.h"

#include "commandline/KrCommandLineInstall.h"
#include "commandline/KrEventFilter.h"
#include "documents/KrDocumentImpl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "userinput/KrUserIOImpl.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrDialog.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSendCommand.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbLayout.h>
#include <kit/DbViewportTable.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace
{
using hub_test::settle;

const QString kTemplates = QStringLiteral(OMBREL_STAGE_DIR "/Default Files/Template/");

class SheetSetup : public hub_test::HubWithMainWindow
{
protected:
  bool withCommandRoad() const override { return true; }

  void TearDown() override
  {
    CKrDialog::SetTestAnswerer(nullptr);
    HubWithMainWindow::TearDown();
  }

  // The drawing with its sheet Layout1 current.
  CKrDocument* onItsSheet(CKrDocument* document)
  {
    if (!document)
      return nullptr;
    document->GetKrDatabase()->setCurrentLayout(L"Layout1");
    settle();
    return document;
  }
  CKrDocument* fromTemplate(const QString& name)
  {
    const QString path = kTemplates + name;
    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    CKrDocument* document = m_hub->GetKrDocumentManager()->NewDocument(CKrString(path), 0, OdString(), CKrString());
    settle();
    return document;
  }

  void type(CKrDocument* document, const wchar_t* text)
  {
    KrSendCommand(false, document, nullptr, OdResBuf::kRtRawText, text, OdResBuf::kRtNone);
    settle();
  }

  static OdDbLayoutPtr sheetOf(OdDbDatabase* db)
  {
    return OdDbLayout::cast(db->findLayoutNamed(L"Layout1").openObject());
  }

  static size_t modelCount(OdDbDatabase* db)
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject());
    size_t count = 0;
    for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
      ++count;
    return count;
  }
};

struct TemplateCase
{
  const char* file;
  const wchar_t* media;
  double width, height; // millimetres
  OdDbPlotSettings::PlotPaperUnits units;
};
const TemplateCase kTemplateCases[] = {
    {"standardiso.dwt", L"ISO_A4_(210.00_x_297.00_MM)", 210.0, 297.0, OdDbPlotSettings::kMillimeters},
    {"standard.dwt", L"Letter_(8.50_x_11.00_Inches)", 215.9, 279.4, OdDbPlotSettings::kInches},
};
} // namespace

TEST_F(SheetSetup, TheTemplatesSheetsHaveAPaperAndADeviceAndTheirViewportsAidsAreTheVariables)
{
  for (const TemplateCase& c : kTemplateCases)
  {
    CKrDocument* document = fromTemplate(QString::fromLatin1(c.file));
    ASSERT_NE(nullptr, document) << c.file;
    CKrDatabase* db = document->GetKrDatabase().get();
    OdDbLayoutPtr sheet = sheetOf(db);
    ASSERT_FALSE(sheet.isNull()) << c.file;
    double width = 0, height = 0;
    sheet->getPlotPaperSize(width, height);
    EXPECT_DOUBLE_EQ(c.width, width) << c.file;
    EXPECT_DOUBLE_EQ(c.height, height) << c.file;
    EXPECT_EQ(OdString(c.media), sheet->getCanonicalMediaName()) << c.file;
    EXPECT_EQ(c.units, sheet->plotPaperUnits()) << c.file;
    EXPECT_EQ(OdDbPlotSettings::k90degrees, sheet->plotRotation()) << c.file;
    EXPECT_FALSE(sheet->getPlotCfgName().isEmpty()) << c.file;
    EXPECT_NE(OdString(L"none_device"), sheet->getPlotCfgName()) << c.file;
    sheet.release();

    // The template's active viewport has a spacing of 0.5 for both.
    EXPECT_EQ(OdGePoint2d(0.5, 0.5), db->getSNAPUNIT()) << c.file;
    EXPECT_EQ(OdGePoint2d(0.5, 0.5), db->getGRIDUNIT()) << c.file;
    EXPECT_FALSE(db->getGRIDMODE()) << c.file;
    // Set through the variables, kept by the viewport (and undone with it).
    EXPECT_TRUE(db->setSNAPUNIT(OdGePoint2d(2.0, 3.0)));
    EXPECT_TRUE(db->setGRIDMODE(true));
    OdDbViewportTableRecordPtr active = OdDbViewportTableRecord::cast(db->getActiveViewportId().openObject());
    EXPECT_EQ(OdGeVector2d(2.0, 3.0), active->snapIncrements()) << c.file;
    EXPECT_TRUE(active->gridEnabled()) << c.file;
    active.release();
    EXPECT_TRUE(db->getGRIDMODE());
    // A snap spacing of 0 is refused and changes nothing.
    EXPECT_FALSE(db->setSNAPUNIT(OdGePoint2d(0.0, 1.0)));
    EXPECT_EQ(OdGePoint2d(2.0, 3.0), db->getSNAPUNIT()) << c.file;
    closeAllDocuments();
  }
}

TEST_F(SheetSetup, PageSetupSetsThePaperOrientationScaleAndArea)
{
  CKrDocument* document = onItsSheet(fromTemplate(QStringLiteral("standardiso.dwt")));
  ASSERT_NE(nullptr, document);
  CKrDatabase* db = document->GetKrDatabase().get();
  struct Case
  {
    const wchar_t* typed;
    double width, height;
    OdDbPlotSettings::PlotRotation rotation;
    bool fit;
    double paper, drawing;
    OdDbPlotSettings::PlotType area;
    double window[4]; // the window's corners, for a window area
  } cases[] = {
      // A window asks for its corners, in either order.
      {L"_-PAGESETUP A4 L F Window 50,40 10,20 ", 210.0, 297.0, OdDbPlotSettings::k90degrees, true, 1.0, 1.0,
       OdDbPlotSettings::kWindow, {10, 20, 50, 40}},
      {L"_-PAGESETUP A3 Portrait 1:2 Extents ", 297.0, 420.0, OdDbPlotSettings::k0degrees, false, 1.0, 2.0,
       OdDbPlotSettings::kExtents},
      // Enter keeps each current choice.
      {L"_-PAGESETUP     ", 297.0, 420.0, OdDbPlotSettings::k0degrees, false, 1.0, 2.0, OdDbPlotSettings::kExtents},
      {L"_-PAGESETUP Letter L F Layout ", 215.9, 279.4, OdDbPlotSettings::k90degrees, true, 1.0, 2.0,
       OdDbPlotSettings::kLayout},
  };
  for (const Case& c : cases)
  {
    type(document, c.typed);
    OdDbLayoutPtr sheet = sheetOf(db);
    double width = 0, height = 0, paper = 0, drawing = 0;
    sheet->getPlotPaperSize(width, height);
    sheet->getCustomPrintScale(paper, drawing);
    const std::string label = QString::fromWCharArray(c.typed).toStdString();
    EXPECT_DOUBLE_EQ(c.width, width) << label;
    EXPECT_DOUBLE_EQ(c.height, height) << label;
    EXPECT_EQ(c.rotation, sheet->plotRotation()) << label;
    EXPECT_EQ(c.fit, sheet->useStandardScale() && sheet->stdScaleType() == OdDbPlotSettings::kScaleToFit) << label;
    EXPECT_DOUBLE_EQ(c.paper, paper) << label;
    EXPECT_DOUBLE_EQ(c.drawing, drawing) << label;
    EXPECT_EQ(c.area, sheet->plotType()) << label;
    if (c.area == OdDbPlotSettings::kWindow)
    {
      double window[4] = {0, 0, 0, 0};
      sheet->getPlotWindowArea(window[0], window[1], window[2], window[3]);
      for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(c.window[i], window[i]) << label << " corner value " << i;
    }
  }
  // The page setup is one undo step.
  type(document, L"_U ");
  OdDbLayoutPtr sheet = sheetOf(db);
  double width = 0, height = 0;
  sheet->getPlotPaperSize(width, height);
  EXPECT_DOUBLE_EQ(297.0, width);
  EXPECT_EQ(OdDbPlotSettings::k0degrees, sheet->plotRotation());
}

// Placement, from the plot area's prompt, asks for the offset or Centre and
// whether the plot is upside down, then for the area again; PAGESETUP in a
// script asks as -PAGESETUP does.
TEST_F(SheetSetup, PlacementSetsTheOffsetOrCentringAndTurnsThePlotUpsideDown)
{
  CKrDocument* document = onItsSheet(fromTemplate(QStringLiteral("standardiso.dwt")));
  ASSERT_NE(nullptr, document);
  CKrDatabase* db = document->GetKrDatabase().get();
  struct Case
  {
    const wchar_t* typed;
    OdDbPlotSettings::PlotRotation rotation;
    bool centred;
    double x, y; // the offset, when not centred
    OdDbPlotSettings::PlotType area;
  } cases[] = {
      {L"_-PAGESETUP A4 L F Placement Centre Yes Extents ", OdDbPlotSettings::k270degrees, true, 0, 0,
       OdDbPlotSettings::kExtents},
      {L"_-PAGESETUP A4 Portrait F Placement 5,7 Y Limits ", OdDbPlotSettings::k180degrees, false, 5, 7,
       OdDbPlotSettings::kLimits},
      // Enter at the offset keeps it; No turns the plot back.
      {L"_-PAGESETUP A4 L F P  No Display ", OdDbPlotSettings::k90degrees, false, 5, 7, OdDbPlotSettings::kDisplay},
  };
  for (const Case& c : cases)
  {
    type(document, c.typed);
    OdDbLayoutPtr sheet = sheetOf(db);
    const std::string label = QString::fromWCharArray(c.typed).toStdString();
    EXPECT_EQ(c.rotation, sheet->plotRotation()) << label;
    EXPECT_EQ(c.centred, sheet->plotCentered()) << label;
    EXPECT_EQ(c.area, sheet->plotType()) << label;
    if (!c.centred)
    {
      double x = 0, y = 0;
      sheet->getPlotOrigin(x, y);
      EXPECT_DOUBLE_EQ(c.x, x) << label;
      EXPECT_DOUBLE_EQ(c.y, y) << label;
    }
  }
}

// PAGESETUP typed by a person shows the page in a dialog: it opens with the
// layout's page, OK sets what it holds, Cancel changes nothing, and OK
// stays off while the scale is none the page takes.
TEST_F(SheetSetup, PageSetupsDialogShowsThePageAndOkSetsIt)
{
  CKrDocument* document = onItsSheet(fromTemplate(QStringLiteral("standardiso.dwt")));
  ASSERT_NE(nullptr, document);
  CKrDatabase* db = document->GetKrDatabase().get();
  type(document, L"_-PAGESETUP A3 Portrait 1:2 Extents ");
  struct Case
  {
    int answer;
    const char* scale;
    bool okEnabled;
    double width; // the paper after the dialog
    OdDbPlotSettings::PlotRotation rotation;
    bool centred;
  } cases[] = {
      {QDialog::Rejected, "Fit", true, 297.0, OdDbPlotSettings::k0degrees, false},
      {QDialog::Accepted, "none", false, 297.0, OdDbPlotSettings::k0degrees, false},
      {QDialog::Accepted, "Fit", true, 210.0, OdDbPlotSettings::k270degrees, true},
  };
  for (const Case& c : cases)
  {
    int shown = 0;
    bool enabled = false;
    CKrDialog::SetTestAnswerer([&](CKrDialog& dialog) {
      ++shown;
      auto* paper = dialog.findChild<QComboBox*>(QStringLiteral("paper"));
      auto* scale = dialog.findChild<QLineEdit*>(QStringLiteral("scale"));
      EXPECT_EQ(QStringLiteral("A3"), paper->currentText());
      EXPECT_EQ(QStringLiteral("1:2"), scale->text());
      paper->setCurrentIndex(0); // A4
      dialog.findChild<QComboBox*>(QStringLiteral("orientation"))->setCurrentIndex(1);
      dialog.findChild<QCheckBox*>(QStringLiteral("upsideDown"))->setChecked(true);
      dialog.findChild<QCheckBox*>(QStringLiteral("centred"))->setChecked(true);
      scale->setText(QString::fromLatin1(c.scale));
      auto* box = dialog.findChild<QDialogButtonBox*>();
      enabled = box->button(QDialogButtonBox::Ok)->isEnabled();
      // A dialog whose OK is off is left by Cancel.
      return enabled ? c.answer : int(QDialog::Rejected);
    });
    type(document, L"_PAGESETUP ");
    EXPECT_EQ(1, shown) << c.scale;
    EXPECT_EQ(c.okEnabled, enabled) << c.scale;
    OdDbLayoutPtr sheet = sheetOf(db);
    double width = 0, height = 0;
    sheet->getPlotPaperSize(width, height);
    EXPECT_DOUBLE_EQ(c.width, width) << c.answer << " " << c.scale;
    EXPECT_EQ(c.rotation, sheet->plotRotation()) << c.answer << " " << c.scale;
    EXPECT_EQ(c.centred, sheet->plotCentered()) << c.answer << " " << c.scale;
  }
}

TEST_F(SheetSetup, APreviewOfTheModelIsNoUndoStepAndNoChange)
{
  CKrDocument* document = fromTemplate(QStringLiteral("standardiso.dwt"));
  ASSERT_NE(nullptr, document);
  CKrDatabase* db = document->GetKrDatabase().get();
  type(document, L"_LINE 0,0 10,0  ");
  ASSERT_EQ(1u, modelCount(db));
  db->setDBMOD(0);
  int shown = 0;
  CKrDialog::SetTestAnswerer([&](CKrDialog&) {
    ++shown;
    return 2;
  });
  type(document, L"_PREVIEW ");
  EXPECT_EQ(1, shown) << "the model is previewed";
  EXPECT_EQ(0, db->getDBMOD());
  // U takes back the line, not the preview.
  type(document, L"_U ");
  EXPECT_EQ(0u, modelCount(db));
}
