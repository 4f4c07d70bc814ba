// Gives every main window its status bar and its fixed function keys.
#pragma once

void KrInstallStatusBar();
void KrUninstallStatusBar();
