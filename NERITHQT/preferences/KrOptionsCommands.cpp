/*
 * Makes the settings commands and puts them on the kit's command stack through CKrDialogCommand.
 * Most handlers build a dialog on the stack over the main window and run it modally, so a command
 * ends when its dialog is closed. Others take a number from the command's input or switch the
 * clean screen directly. The last argument of Create tells the two kinds apart: true, the default,
 * lets CKrDialogCommand refuse the command during a script, false lets the handler run.
 */
#include "preferences/KrOptionsCommands.h"

#include "preferences/KrCustomizeDialog.h"
#include "preferences/KrDialogCommand.h"
#include "preferences/KrDraftingSettingsDialog.h"
#include "preferences/KrOptionsDialog.h"
#include "preferences/KrSettingsPage.h"
#include "preferences/KrToolbarsDialog.h"
#include "preferences/KrVariableFields.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>

#include <kit/EdCommandContext.h>
#include <kit/EdUserIO.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QMainWindow>
#include <QVBoxLayout>

namespace
{
// Looked up for each command. A null result is fine for the callers: their dialog then has no
// parent.
QWidget* mainWidget()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

void showOptions(OdEdCommandContext*)
{
  CKrSystemServices* hub = GetKrSystemServices();
  // Without a profile manager the dialog still opens, with a null profile.
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrOptionsDialog dialog(profiles ? profiles->ProfileGetCurrent() : nullptr, mainWidget());
  dialog.exec();
}

void showDraftingSettings(int tab)
{
  CKrDraftingSettingsDialog dialog(mainWidget());
  // The page is chosen before exec, which does not return until the dialog is closed.
  dialog.ShowPage(CKrDraftingSettingsDialog::PageForTab(tab));
  dialog.exec();
}

// The page number comes from the macro that sent the command.
void showDraftingSettingsPage(OdEdCommandContext* context)
{
  OdEdUserIO* io = context ? context->userIO() : nullptr;
  // Without an input source the number is 0, which shows the first page.
  const int tab = io ? io->getInt(OdString(L"Page number: ")) : 0;
  // The number is taken also in a script, which then goes on after it.
  if (!CKrDialogCommand::NoDialogWhileScript(L"+DRAFTINGOPTIONS"))
    showDraftingSettings(tab);
}
void showToolbars(OdEdCommandContext*)
{
  // The cast gives null when the main widget is not a QMainWindow; the widget itself still serves
  // as parent.
  CKrToolbarsDialog dialog(qobject_cast<QMainWindow*>(mainWidget()), mainWidget());
  dialog.exec();
}

void showCustomization(OdEdCommandContext*)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrCustomizeDialog dialog(hub ? hub->GetKrUI() : nullptr, mainWidget());
  dialog.exec();
}
// LINEWEIGHT: the display of line weights and the default weight, on one page.
void showLineweightSettings(OdEdCommandContext*)
{
  using KrVariableFields::Value;
  // The dialog lives on the stack and owns the page and buttons made with new, so they go with it.
  // The page is therefore still valid when it is applied after exec.
  QDialog dialog(mainWidget());
  dialog.setObjectName(QStringLiteral("LineweightDialog"));
  dialog.setWindowTitle(QCoreApplication::translate("CKrLineweightDialog", "Lineweight Settings"));
  // The upper limit of 211 hundredths is a weight of 2.11 millimetres.
  auto* page = new CKrSettingsPage(
      {Value(QStringLiteral("LWDISPLAY"), QCoreApplication::translate("CKrLineweightDialog", "Show line weights"),
             CKrSettingField::kFlag),
       Value(QStringLiteral("LWDEFAULT"),
             QCoreApplication::translate("CKrLineweightDialog", "Default weight (hundredths of a millimetre)"),
             CKrSettingField::kInteger, 0, 211),
       Value(QStringLiteral("LWUNITS"), QCoreApplication::translate("CKrLineweightDialog", "Units (0 inches, 1 millimetres)"),
             CKrSettingField::kInteger, 0, 1)},
      &dialog);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(page);
  layout->addWidget(buttons);
  if (dialog.exec() == QDialog::Accepted)
    page->Apply();
}

// The bits of LOCKUI that the main window's "Lock Location" entries send.
void lockInterface(OdEdCommandContext* context)
{
  OdEdUserIO* io = context ? context->userIO() : nullptr;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  // Both are needed, so the number is not asked for when there is no host to take it.
  if (!io || !host)
    return;
  const int bits = io->getInt(OdString(L"Locked palettes and toolbars (LOCKUI bits): "));
  host->setLOCKUI(short(bits));
}

void setCleanScreen(bool on)
{
  CKrSystemServices* hub = GetKrSystemServices();
  if (CKrUI* ui = hub ? hub->GetKrUI() : nullptr)
    ui->SetCleanScreenState(on);
}
} // namespace

void KrInstallOptionsCommands()
{
  using Command = CKrDialogCommand;
  Command::Register(Command::Create(L"OPTIONS", OdEdCommand::kTransparent | OdEdCommand::kNoDocument, showOptions));
  // Two names for one action, each a command of its own, opening the first page.
  for (const OdChar* name : {L"DSETTINGS", L"DRAFTINGOPTIONS"})
    Command::Register(
        Command::Create(name, OdEdCommand::kTransparent, [](OdEdCommandContext*) { showDraftingSettings(0); }));
  // Created with false although it opens a dialog: otherwise execute would return before the page
  // number is read, and a script's number would be taken as its next input. The handler makes the
  // script check itself, after reading.
  Command::Register(Command::Create(L"+DRAFTINGOPTIONS", OdEdCommand::kTransparent, showDraftingSettingsPage, false));
  Command::Register(Command::Create(L"TOOLBARS", OdEdCommand::kTransparent | OdEdCommand::kNoDocument, showToolbars));
  // The only command here without kTransparent, so it is not meant to run inside another command.
  Command::Register(Command::Create(L"CUSTOMIZE", OdEdCommand::kNoDocument, showCustomization));
  Command::Register(Command::Create(L"LINEWEIGHT", OdEdCommand::kTransparent, showLineweightSettings));
  // No dialog is involved, so a script may run this one, as it may the two clean screen commands.
  Command::Register(
      Command::Create(L"LOCKINTERFACE", OdEdCommand::kTransparent | OdEdCommand::kNoDocument, lockInterface, false));
  const OdUInt32 screenFlags = OdEdCommand::kTransparent | OdEdCommand::kNoDocument;
  Command::Register(Command::Create(
      L"CLEANSCREENON", screenFlags, [](OdEdCommandContext*) { setCleanScreen(true); }, false));
  Command::Register(Command::Create(
      L"CLEANSCREENOFF", screenFlags, [](OdEdCommandContext*) { setCleanScreen(false); }, false));
}

// RemoveAll empties the one list behind Register, so commands registered elsewhere through
// CKrDialogCommand go too.
void KrUninstallOptionsCommands() { CKrDialogCommand::RemoveAll(); }
