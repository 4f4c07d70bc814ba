// PREVIEW and PLOT in a real document of the hub: the preview of the current
// sheet runs the registered dialog, Print in it and PLOT write the sheet to
// the PDF file that the command is given.
#include "PrintPreviewTestSupport.h"

#include <kernel/KrDialog.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSendCommand.h>

#include <QFile>

using namespace printpreview_test;

namespace
{
// Each test runs on a freshly opened sample document, with the id and name of its first sheet
// looked up beforehand.
class PlotCommands : public HubTest
{
protected:
  void SetUp() override
  {
    HubTest::SetUp();
    m_hub->GetHostAppServices()->setFILEDIA(false); // questions are typed, never dialogs
    m_document = m_hub->GetKrDocumentManager()->OpenDocument(CKrString(samplePath(sheetSample())), nullptr, 0,
                                                             OdString());
    // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so the
    // null document is not dereferenced below.
    ASSERT_NE(nullptr, m_document);
    settle();
    OdDbDatabase* db = m_document->GetKrDatabase();
    m_sheet = firstSheet(db);
    ASSERT_FALSE(m_sheet.isNull());
    m_sheetName = OdDbLayout::cast(m_sheet.openObject())->getLayoutName();
  }
  void TearDown() override
  {
    // The preview test's answerer holds references to that test's locals, so it must not outlive
    // the test.
    CKrDialog::SetTestAnswerer(nullptr);
    HubTest::TearDown();
  }

  // A null string ends the argument list: a null first drops second as well, while an empty but
  // non-null string is still sent.
  OdResBufPtr send(const wchar_t* command, const QString& first = QString(), const QString& second = QString())
  {
    // Named copies keep the buffers behind c_str() alive until the command returns.
    const std::wstring a = first.toStdWString(), b = second.toStdWString();
    if (first.isNull())
      return KrSendCommand(true, m_document, nullptr, OdResBuf::kRtString, command, OdResBuf::kRtNone);
    if (second.isNull())
      return KrSendCommand(true, m_document, nullptr, OdResBuf::kRtString, command, OdResBuf::kRtString, a.c_str(),
                           OdResBuf::kRtNone);
    return KrSendCommand(true, m_document, nullptr, OdResBuf::kRtString, command, OdResBuf::kRtString, a.c_str(),
                         OdResBuf::kRtString, b.c_str(), OdResBuf::kRtNone);
  }

  // Checks only the five-byte signature, not that the document is complete; a missing or shorter
  // file gives false.
  static bool isPdf(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
  }

  CKrDocument* m_document = nullptr;
  OdDbObjectId m_sheet;
  OdString m_sheetName;
  // A new folder for each test, deleted with the fixture, so no earlier run's PDF can satisfy or
  // spoil the existence checks.
  QTemporaryDir m_out;
};
} // namespace

TEST_F(PlotCommands, PlotWritesTheNamedSheetToTheGivenFile)
{
  const QString pdf = m_out.filePath(QStringLiteral("plotted.pdf"));
  send(L"_PLOT", QString::fromStdWString(m_sheetName.c_str()), pdf);
  settle();
  EXPECT_TRUE(isPdf(pdf));

  const QString none = m_out.filePath(QStringLiteral("none.pdf"));
  send(L"_PLOT", QStringLiteral("No such sheet"), none);
  settle();
  EXPECT_FALSE(QFile::exists(none));
}

TEST_F(PlotCommands, PreviewShowsTheCurrentSheetAndPrintPlotsIt)
{
  // PREVIEW is given no sheet name, so the current layout decides what it shows.
  m_document->GetKrDatabase()->setCurrentLayout(m_sheetName);
  int shown = 0;
  int answer = 1; // Print
  // Captured by reference, so setting answer to 2 later changes the reply without registering
  // again, and shown counts on through 1, 2 and 3.
  CKrDialog::SetTestAnswerer([&](CKrDialog& dialog) {
    ++shown;
    EXPECT_EQ(QStringLiteral("ckrdlgplotpreview"), dialog.objectName());
    return answer;
  });
  const QString pdf = m_out.filePath(QStringLiteral("previewed.pdf"));
  send(L"_PREVIEW", pdf);
  settle();
  EXPECT_EQ(1, shown);
  EXPECT_TRUE(isPdf(pdf));

  // Close prints nothing.
  answer = 2;
  const QString closed = m_out.filePath(QStringLiteral("closed.pdf"));
  send(L"_PREVIEW", closed);
  settle();
  EXPECT_EQ(2, shown);
  EXPECT_FALSE(QFile::exists(closed));

  // The model previews too.
  m_document->GetKrDatabase()->setCurrentLayout(L"Model");
  // No path is sent and answer is still 2, so this run only has to raise the dialog once more.
  send(L"_PREVIEW");
  settle();
  EXPECT_EQ(3, shown);
}
