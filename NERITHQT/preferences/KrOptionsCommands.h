// The commands of the settings dialogs: OPTIONS, and DSETTINGS with its other
// names DRAFTINGOPTIONS and +DRAFTINGOPTIONS (which first reads the number of
// the page to show). Registered once the kit runs, removed before it stops.
#pragma once

void KrInstallOptionsCommands();
void KrUninstallOptionsCommands();
