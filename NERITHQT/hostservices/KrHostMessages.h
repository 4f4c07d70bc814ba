// Messages of the host application services: through the hub while one is
// registered, else through the kernel's message box (no command line).
#pragma once

#include <QString>

// flags and answer as the hub's MessageBox takes and gives them.
int KrHostMessageBox(const QString& text, const QString& caption, unsigned int flags);
void KrHostWriteLine(const QString& text);
