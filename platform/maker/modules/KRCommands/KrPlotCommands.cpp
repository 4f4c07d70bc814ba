#include "KrPlotCommands.h"

#include "KrCommandInput.h"
#include "KrPageSetupCommand.h"
#include "KrPlotDialog.h"

#include <maker/KrCommandsBase.h>
#include <maker/KrExport.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrUserIO.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbDatabase.h>
#include <kit/DbLayout.h>
#include <kit/OdError.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrPlotCommands", text); }

QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }
OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }

// The sheet of that id, or null for the model and for what is no layout.
OdDbLayoutPtr sheetOf(OdDbDatabase* database, const OdDbObjectId& id)
{
  OdDbLayoutPtr layout = id.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(id.openObject());
  if (layout.isNull() || layout->modelType() || layout->getBlockTableRecordId() == database->getModelSpaceId())
    return OdDbLayoutPtr();
  return layout;
}

// Writes to the command's prompt interface, else to the document's command line.
void say(OdEdCommandContext* context, const QString& text)
{
  if (OdDbUserIO* io = KrCommandUserIO(context))
    CKrCommandInput(io).write(text);
  else if (CKrSystemServices* hub = GetKrSystemServices())
    hub->Write(CKrString(text), KrCommandDocumentOf(context));
}

// The next value the command was sent as text, else the answer to the
// prompt; the default without a prompt interface.
QString nextText(OdEdCommandContext* context, const QString& prompt, const QString& defaultText = QString())
{
  OdResBufPtr value = KrCommandNextValue(context);
  if (!value.isNull())
  {
    if (value->restype() != OdResBuf::kRtString)
      throw OdError(eInvalidInput);
    return fromOd(value->getString());
  }
  OdDbUserIO* io = KrCommandUserIO(context);
  if (!io)
    return defaultText;
  QString answer;
  CKrCommandInput(io).string(prompt, CKrKeywords(), defaultText, answer, defaultText);
  return answer;
}

QString unquoted(QString path)
{
  path = path.trimmed();
  if (path.size() > 1 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
    path = path.mid(1, path.size() - 2);
  return path;
}

// The drawing's own name with ".pdf", beside it; for a drawing never saved,
// its name in the drawings folder (DWGPREFIX).
QString defaultPdfName(OdDbDatabase* database)
{
  const CKrDatabase* drawing = dynamic_cast<const CKrDatabase*>(database);
  const CKrFileData* fileData = drawing ? drawing->GetFileData() : nullptr;
  QFileInfo file(fileData ? fileData->GetFileName().toQString() : QString());
  if (!drawing || !drawing->getDWGTITLED() || file.fileName().isEmpty())
  {
    const QString name = drawing ? fromOd(drawing->getDWGNAME()) : QString();
    const QString folder = drawing ? fromOd(drawing->getDWGPREFIX()) : QString();
    file = QFileInfo(QDir(folder.isEmpty() ? QDir::homePath() : folder),
                     name.isEmpty() ? QStringLiteral("Drawing1.dxf") : name);
  }
  return QDir(file.absolutePath()).filePath(file.completeBaseName() + QStringLiteral(".pdf"));
}

// Whether a script runs in any drawing: one that made this drawing (NEW in
// a script) answers its prompts at the command line too.
bool scriptRuns(CKrSystemServices* hub)
{
  CKrDocumentManager* documents = hub->GetKrDocumentManager();
  for (OdUInt16 i = 0; documents && i < documents->GetDocumentCount(); ++i)
    if (CKrDocument* document = documents->GetDocumentByIndex(i))
      if (document->IsScriptActive())
        return true;
  return false;
}

// The PDF chosen in the file dialog, which starts at the offered one; empty
// when the dialog gives none (cancelled set when it was cancelled).
QString chosenPdf(CKrSystemServices* hub, const QString& offered, bool& cancelled)
{
  CKrUserIO::_FileNameRetVal retVal = CKrUserIO::kFileNameRetNone;
  CKrString chosen, bareName(QFileInfo(offered).fileName());
  const int result = hub->FileDialog(&retVal, &chosen, 0, CKrUserIO::kFileNameCreate, CKrString(tr("Plot to File")),
                                     CKrString(L"pdf"), CKrString(L"PDF (*.pdf)|*.pdf"),
                                     CKrString(QFileInfo(offered).absolutePath()), nullptr, &bareName,
                                     CKrUserIO::_FileNameFlags(0), nullptr);
  cancelled = result == kKrResultCancel;
  return result == kKrResultNormal ? chosen.toQString() : QString();
}

// The PDF to plot to: the value the command was sent (empty for the
// default), else the file dialog (FILEDIA 1, no script), else the prompt.
// Empty when the dialog is cancelled.
QString pdfFileName(OdEdCommandContext* context, OdDbDatabase* database)
{
  const QString offered = defaultPdfName(database);
  OdResBufPtr value = KrCommandNextValue(context);
  if (!value.isNull())
  {
    if (value->restype() != OdResBuf::kRtString)
      throw OdError(eInvalidInput);
    const QString given = unquoted(fromOd(value->getString()));
    return given.isEmpty() ? offered : given;
  }
  OdDbUserIO* io = KrCommandUserIO(context);
  if (!io)
    return offered;
  CKrSystemServices* hub = GetKrSystemServices();
  if (hub && !KrTypedQuestions(context, KrCommandDocumentOf(context)) && !scriptRuns(hub))
  {
    bool cancelled = false;
    const QString chosen = chosenPdf(hub, offered, cancelled);
    if (cancelled)
      throw OdEdCancel();
    return chosen;
  }
  QString answer;
  CKrCommandInput(io).text(tr("PDF file name"), offered, answer);
  answer = unquoted(answer);
  return answer.isEmpty() ? offered : answer;
}

void plotToPdf(OdEdCommandContext* context, OdDbDatabase* database, const OdDbObjectId& layoutId, const QString& path)
{
  if (path.isEmpty())
    return;
  QString error;
  if (KrPlotLayoutToPdf(database, layoutId, path, &error))
    say(context, tr("\nPlotted to %1.").arg(path));
  else
    say(context, tr("\nNothing was plotted: %1").arg(error));
}

QWidget* mainWindowWidget()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

// Runs the print preview of the layouts with the settings lent to them;
// the drawing keeps its changed mark. False when Print was chosen.
bool runPreview(CKrPreviewDialog* dialog, OdDbDatabase* database, const OdDbObjectId& layoutId,
                const OdDbPlotSettingsPtr& lent)
{
  OdArray<OdDbObjectId> layouts;
  layouts.append(layoutId);
  CKrPlotSettingsArray settings;
  settings.append(lent);
  CKrPlPreviewEngine engine(true);
  CKrDatabase* drawing = dynamic_cast<CKrDatabase*>(database);
  const auto modified = drawing ? drawing->getDBMOD() : 0;
  const bool closed = dialog->Run(&engine, settings, layouts);
  if (drawing && drawing->getDBMOD() != modified)
    drawing->setDBMOD(modified);
  return closed;
}

// The preview of PLOT's dialog: the layout's settings with the page as the
// dialog has it.
void previewPage(OdDbDatabase* database, const OdDbObjectId& layoutId, const CKrPageSetup& page)
{
  CKrPreviewDialog* dialog = KrGetPreviewDialog();
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject());
  if (!dialog || layout.isNull())
    return;
  OdDbLayoutPtr lent = OdDbLayout::createObject();
  KrCopyPlotSettings(layout.get(), lent.get());
  layout.release();
  KrApplyPageSetup(lent.get(), page);
  runPreview(dialog, database, layoutId, OdDbPlotSettingsPtr(lent.get()));
}

// PLOT's dialog on the current layout, unless the questions are typed (a
// script, FILEDIA 0, values sent with the command): false then. The page
// chosen is kept in the layout.
bool plotWithDialog(OdEdCommandContext* context, OdDbDatabase* database, const OdDbObjectId& layoutId)
{
  CKrSystemServices* hub = GetKrSystemServices();
  const OdResBufPtr given = KrGetCommandInput(context);
  if (!hub || !KrCommandUserIO(context) || (!given.isNull() && given->restype() != OdResBuf::kRtNone) ||
      KrTypedQuestions(context, KrCommandDocumentOf(context)) || scriptRuns(hub) ||
      !qobject_cast<QApplication*>(QCoreApplication::instance()))
    return false;
  QStringList devices{tr("PDF file")};
  const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
  for (const QPrinterInfo& printer : printers)
    devices << printer.printerName();
  CKrPlotDialog dialog(mainWindowWidget(), devices, defaultPdfName(database));
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject());
    dialog.setPage(KrPageSetupOf(layout.get()), fromOd(layout->getLayoutName()));
    dialog.setLayoutName(fromOd(layout->getLayoutName()));
  }
  dialog.previewRequested = [&](const CKrPageSetup& page) { previewPage(database, layoutId, page); };
  dialog.fileRequested = [hub](const QString& offered) {
    bool cancelled = false;
    return chosenPdf(hub, offered, cancelled);
  };
  if (dialog.exec() != QDialog::Accepted)
    return true;
  KrApplyPageSetup(OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite)).get(), dialog.page());
  if (dialog.device() == 0)
  {
    plotToPdf(context, database, layoutId, dialog.pdfFile());
    return true;
  }
  QPrinter printer(printers.at(dialog.device() - 1), QPrinter::HighResolution);
  QString error;
  if (!KrPlotLayout(printer, database, layoutId, &error))
    say(context, tr("\nNothing was plotted: %1").arg(error));
  return true;
}
} // namespace

OdString CKrPreviewCommand::globalName() const { return L"PREVIEW"; }

OdUInt32 CKrPreviewCommand::flags() const { return CKrHostCommand::flags() | kNoUndoRecord; }

void CKrPreviewCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  const OdDbObjectId layoutId = database->currentLayoutId();
  // The model previews as it plots, with its own page settings.
  OdDbLayoutPtr sheet = layoutId.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(layoutId.openObject());
  if (sheet.isNull())
  {
    say(context, tr("\nThere is no layout to preview."));
    return;
  }
  CKrPreviewDialog* dialog = KrGetPreviewDialog();
  if (!dialog)
  {
    say(context, tr("\nThere is no print preview in this program."));
    return;
  }
  // The preview takes a copy of the sheet's own settings.
  OdDbPlotSettingsPtr own = OdDbPlotSettings::createObject();
  KrCopyPlotSettings(sheet.get(), own.get());
  sheet.release();
  if (runPreview(dialog, database, layoutId, own))
    return;
  // Print was chosen.
  if (KrTypedQuestions(context, KrCommandDocumentOf(context)) || QPrinterInfo::availablePrinters().isEmpty())
  {
    plotToPdf(context, database, layoutId, pdfFileName(context, database));
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog printDialog(&printer, mainWindowWidget());
  if (printDialog.exec() != QDialog::Accepted)
    return;
  QString error;
  if (!KrPlotLayout(printer, database, layoutId, &error))
    say(context, tr("\nNothing was plotted: %1").arg(error));
}

OdString CKrPlotCommand::globalName() const { return L"PLOT"; }

void CKrPlotCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  // The current layout, the model included, is the default.
  const OdDbObjectId currentId = database->currentLayoutId();
  OdDbLayoutPtr current = currentId.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(currentId.openObject());
  const QString currentName = current.isNull() ? QString() : fromOd(current->getLayoutName());
  current.release();
  // With FILEDIA 1 at the keyboard, the dialog plots the current layout.
  if (!sheetOf(database, currentId).isNull())
    CKrLayoutControl::FixEmptyLayout(OdDbLayout::cast(currentId.openObject())->getLayoutName(), database, false);
  if (plotWithDialog(context, database, currentId))
    return;
  const QString name = nextText(context, tr("Layout to plot"), currentName).trimmed();
  const OdDbObjectId layoutId = name.isEmpty() ? OdDbObjectId() : database->findLayoutNamed(toOd(name));
  if (layoutId.isNull() || OdDbLayout::cast(layoutId.openObject()).isNull())
  {
    say(context, tr("\nThere is no layout named \"%1\".").arg(name));
    return;
  }
  // A sheet never visited is readied as its first visit would: it plots as it will show.
  if (!sheetOf(database, layoutId).isNull())
    CKrLayoutControl::FixEmptyLayout(OdDbLayout::cast(layoutId.openObject())->getLayoutName(), database, false);
  plotToPdf(context, database, layoutId, pdfFileName(context, database));
}
