#include "preferences/KrOptionsCommands.h"

#include "preferences/KrDialogCommand.h"
#include "preferences/KrDraftingSettingsDialog.h"
#include "preferences/KrOptionsDialog.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemServices.h>

#include <kit/EdCommandContext.h>
#include <kit/EdUserIO.h>

namespace
{
QWidget* mainWidget()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

void showOptions(OdEdCommandContext*)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrOptionsDialog dialog(profiles ? profiles->ProfileGetCurrent() : nullptr, mainWidget());
  dialog.exec();
}

void showDraftingSettings(int tab)
{
  CKrDraftingSettingsDialog dialog(mainWidget());
  dialog.ShowPage(CKrDraftingSettingsDialog::PageForTab(tab));
  dialog.exec();
}

// The page number comes from the macro that sent the command.
void showDraftingSettingsPage(OdEdCommandContext* context)
{
  OdEdUserIO* io = context ? context->userIO() : nullptr;
  const int tab = io ? io->getInt(OdString(L"Page number: ")) : 0;
  showDraftingSettings(tab);
}
} // namespace

void KrInstallOptionsCommands()
{
  using Command = CKrDialogCommand;
  Command::Register(Command::Create(L"OPTIONS", OdEdCommand::kTransparent | OdEdCommand::kNoDocument, showOptions));
  for (const OdChar* name : {L"DSETTINGS", L"DRAFTINGOPTIONS"})
    Command::Register(
        Command::Create(name, OdEdCommand::kTransparent, [](OdEdCommandContext*) { showDraftingSettings(0); }));
  Command::Register(Command::Create(L"+DRAFTINGOPTIONS", OdEdCommand::kTransparent, showDraftingSettingsPage));
}

void KrUninstallOptionsCommands() { CKrDialogCommand::RemoveAll(); }
