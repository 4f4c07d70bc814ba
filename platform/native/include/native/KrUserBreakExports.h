// The user-break functions that the program exports for the maker's
// libraries, with C linkage.
#pragma once

extern "C" {
// Whether the user asked to break off the work under way; always false: the
// requests go through the service hub instead.
bool UserBreak(void);
// Installs a key-press monitor on the application that prints each key
// pressed to standard output and keeps its character code; true when it is
// installed. Keys still reach their receivers.
bool installUserBreak(void);
}

// The character code of the last key the monitor saw (255 for a key
// without one); 0 before the first.
unsigned char KrUserBreakLastKey();
