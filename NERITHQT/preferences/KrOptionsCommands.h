// The commands of the settings dialogs: OPTIONS; DSETTINGS with its other
// names DRAFTINGOPTIONS and +DRAFTINGOPTIONS (which first reads the number of
// the page to show); TOOLBARS, CUSTOMIZE and LINEWEIGHT; LOCKINTERFACE, which reads the
// LOCKUI bits. Registered once the kit runs, removed before it stops.
#pragma once

void KrInstallOptionsCommands();
void KrUninstallOptionsCommands();
