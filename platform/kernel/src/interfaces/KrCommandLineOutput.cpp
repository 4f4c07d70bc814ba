// The installed writer of command-line output.
#include <kernel/KrCommandLineOutput.h>

namespace
{
KrCommandLineOutputFn s_output = nullptr;
KrCommandLineOutputFn s_observer = nullptr;
}

void SetKrCommandLineOutput(KrCommandLineOutputFn output) { s_output = output; }

KrCommandLineOutputFn GetKrCommandLineOutput() { return s_output; }

void SetKrCommandLineObserver(KrCommandLineOutputFn observer) { s_observer = observer; }

KrCommandLineOutputFn GetKrCommandLineObserver() { return s_observer; }
