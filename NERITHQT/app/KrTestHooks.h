// Hooks for test drivers outside the process, switched on by the environment:
// OMBREL_TEST_LOG names a file to which the program appends one line per
// message box (shown in test mode, answered by default), per dialog of a
// dialog file answered by itself ("dcl": name, title, key pressed, status) and
// per tile of one shown ("dcl-tile": name, key, place on the screen), per module loaded,
// per hand-over received, per finished line of the command line
// ("commandline", as plain text), per prompt written ("prompt"), per drawing view
// first painted ("painted", with its window's title) and "idle" when the main loop first waits;
// OMBREL_TEST_EXIT_WHEN_IDLE=1 then posts an exit request and
// OMBREL_TEST_CRASH_WHEN_IDLE=1 raises a fatal signal instead, and
// OMBREL_TEST_CRASH_AFTER_LINE=TEXT once a finished command-line line shows TEXT;
// OMBREL_TEST_WORKER_THREAD=1 starts a thread that only waits (a thread other
// than the main one to send a fatal signal to);
// OMBREL_TEST_SHOW_BOXES=1 shows the boxes for real and logs each as it shows,
// else OMBREL_TEST_ANSWERS=Yes,No,... answers the first boxes in that order;
// OMBREL_TEST_SCREENSHOT=FILE keeps a PNG of the main window, taken again
// a moment after each burst of command-line output, and of the last menu and
// dialog shown beside it (FILE with "-menu" or "-dialog" before ".png").
#pragma once

#include <QString>

class CKrApplication;

// Before the kit starts; does nothing without OMBREL_TEST_LOG.
void KrInstallTestHooks(CKrApplication& application);
void KrRemoveTestHooks();
// Appends a line to the test log, when there is one.
void KrTestLog(const char* kind, const QString& text);
