// The interval timer that the program exports for the outside libraries,
// which pace periodic work with it. Milliseconds are those of the system's
// monotonic clock, cut to 32 bits.
#pragma once

// Whether the libraries' periodic work is on; true at start. The program
// itself does not read it.
extern bool gl_bTimer;
// The start of the current interval, in milliseconds; 0 at start.
extern unsigned int gl_Counter;

void SetTimer(bool on);
// Starts a new interval now.
void ResetTimer();
// True, and a new interval started, when more than interval milliseconds
// have passed since the current one began.
bool IsTimerSet(unsigned int interval);
