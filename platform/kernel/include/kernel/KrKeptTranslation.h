// Translations made once and kept until the application's translations
// change (a translator installed, removed or loaded again), for texts that
// a prompt asks for at every pass. Main thread only.
#pragma once

#include <kernel/KrString.h>

// A number that changes with every change of the translations; without an
// application object it changes at every call, so that nothing is kept.
int KrLanguageGeneration();

// QCoreApplication::translate(context, source), kept per source text (found
// by its address, checked by its characters).
CKrString KrKeptTranslation(const char* context, const char* source);
