// Saving and opening through the file dialogs, with the real hub, main
// window and command road (the dialogs in test mode): QSAVE of a drawing
// that has no file yet opens Save As, the dialogs list DXF first and start
// in the folder used last, and SAVEAS offers the drawing's own format.
#include "../support/HubFixture.h"

#include "commandline/KrCommandLineInstall.h"
#include "commandline/KrEventFilter.h"
#include "documents/KrDocumentImpl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "output/KrFileDialog.h"
#include "userinput/KrUserIOImpl.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSendCommand.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace
{
using hub_test::settle;

// Typed text goes in through type(); the dialogs take the answers queued with pushAnswer() and
// leave a record of what they showed, which the tests read afterwards.
class SaveDialogs : public hub_test::HubWithMainWindow
{
protected:
  bool withCommandRoad() const override { return true; }

  void SetUp() override
  {
    HubWithMainWindow::SetUp();
    // A failed ASSERT in the base SetUp leaves just that function, so without this check m_hub
    // could be used before it is set up.
    if (HasFatalFailure())
      return;
    m_hub->GetHostAppServices()->setFILEDIA(true);
    CKrFileDialog::setTestMode(true);
    // The documents folder may be absent on a test machine; mkpath() does nothing when it exists
    // already.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  }
  void TearDown() override
  {
    // The mode is static, so it would carry over into tests of other fixtures.
    CKrFileDialog::setTestMode(false);
    HubWithMainWindow::TearDown();
  }

  // A blank in the text counts as Enter, so "_QSAVE " runs at once. The answers of the dialogs
  // have to be queued before this call, as the command opens them while it runs.
  void type(CKrDocument* document, const wchar_t* text)
  {
    KrSendCommand(false, document, nullptr, OdResBuf::kRtRawText, text, OdResBuf::kRtNone);
    settle();
  }

  static QString fileOf(CKrDocument* document)
  {
    return document->GetKrDatabase()->GetFileData()->GetFileName().toQString();
  }

  // Six characters from the first "AC10" in the first 200 bytes, such as "AC1009" for an R12 file.
  // A file that cannot be opened or has no such mark gives an empty array, so the comparison fails
  // instead of crashing.
  static QByteArray versionIn(const QString& path)
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      return QByteArray();
    const QByteArray head = file.read(200);
    const int at = head.indexOf("AC10");
    return at < 0 ? QByteArray() : head.mid(at, 6);
  }

  QTemporaryDir m_out;
};
} // namespace

TEST_F(SaveDialogs, QuickSaveOfANewDrawingAsksWithTheSaveAsDialogForADxfName)
{
  CKrDocument* document = newDrawing();
  ASSERT_NE(nullptr, document);
  // Taken before the save, because saving gives the document the new file name.
  const QString name = QFileInfo(fileOf(document)).fileName();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Drawing[0-9]+\\.dxf$")).match(name).hasMatch()) << name.toStdString();

  QDir().mkpath(m_out.filePath(QStringLiteral("plans")));
  const QString saved = m_out.filePath(QStringLiteral("plans/first.dxf"));
  CKrFileDialog::pushAnswer({saved});
  type(document, L"_QSAVE ");
  ASSERT_EQ(1u, CKrFileDialog::shownDialogs().size());
  const CKrFileDialogRecord shown = CKrFileDialog::shownDialogs().front();
  EXPECT_EQ(CKrUserIO::kFileNameCreate, shown.type);
  EXPECT_EQ(QStringLiteral("Save Drawing As"), shown.caption);
  EXPECT_EQ(QStringLiteral("dxf"), shown.defaultSuffix);
  ASSERT_FALSE(shown.nameFilters.isEmpty());
  EXPECT_EQ(QStringLiteral("DXF (*.dxf)"), shown.nameFilters.front());
  // The dialog proposes the drawing's provisional name, although the answer is another one.
  EXPECT_EQ(name, shown.selectedName);
  EXPECT_TRUE(QFileInfo(shown.folder).isDir()) << shown.folder.toStdString();
  EXPECT_TRUE(QFileInfo::exists(saved));
  EXPECT_EQ(saved, fileOf(document));

  // The open dialog starts where the drawing was saved, with DXF first.
  CKrFileDialog::clearTestState();
  type(document, L"_OPEN ");
  // The record of the Save As dialog was cleared above, so the count is that of the open dialog
  // alone.
  ASSERT_EQ(1u, CKrFileDialog::shownDialogs().size());
  const CKrFileDialogRecord opened = CKrFileDialog::shownDialogs().front();
  // absolutePath() cuts the file name off ".../plans/first.dxf", while absoluteFilePath() keeps
  // the whole of a path that is a folder already; both sides end in "plans".
  EXPECT_EQ(QFileInfo(saved).absolutePath(), QFileInfo(opened.folder).absoluteFilePath());
  EXPECT_EQ(QStringLiteral("dxf"), opened.defaultSuffix);
  ASSERT_FALSE(opened.nameFilters.isEmpty());
  EXPECT_EQ(QStringLiteral("DXF (*.dxf)"), opened.nameFilters.front());
}

TEST_F(SaveDialogs, SaveAsOffersTheDrawingsOwnFormatAndName)
{
  CKrDocument* document = newDrawing();
  ASSERT_NE(nullptr, document);
  const QString r12 = m_out.filePath(QStringLiteral("old.dxf"));
  CKrFileDialog::pushAnswer({r12});
  // The first blank ends the command name and the second the answer "R12" to the format prompt;
  // then the dialog takes the queued path.
  type(document, L"_SAVEAS R12 ");
  ASSERT_EQ(QByteArray("AC1009"), versionIn(r12));

  // Opening the written file gives a document whose own format is R12, which a new drawing would
  // not show.
  CKrDocument* reopened = m_hub->GetKrDocumentManager()->OpenDocument(CKrString(r12), nullptr, 0, OdString());
  settle();
  ASSERT_NE(nullptr, reopened);
  CKrFileDialog::clearTestState();
  const QString again = m_out.filePath(QStringLiteral("again.dxf"));
  CKrFileDialog::pushAnswer({again});
  // Enter at the format prompt takes the drawing's own format.
  type(reopened, L"_SAVEAS  ");
  ASSERT_EQ(1u, CKrFileDialog::shownDialogs().size());
  EXPECT_EQ(QStringLiteral("old.dxf"), CKrFileDialog::shownDialogs().front().selectedName);
  EXPECT_EQ(QFileInfo(r12).absolutePath(), QFileInfo(CKrFileDialog::shownDialogs().front().folder).absoluteFilePath());
  // The same mark as in the first file shows that the empty answer kept R12.
  EXPECT_EQ(QByteArray("AC1009"), versionIn(again));
}
