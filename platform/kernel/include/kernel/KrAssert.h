// Assertions of the kit and the kernel. Every failed assertion is written to
// the error output and counted. With the custom handler on and assertions not
// ignored, the user is asked on the GUI thread whether to go on ("Ignore"),
// ignore every later assertion ("Ignore All") or end the program ("Abort").
#pragma once

// message and function may be null.
void NerithAssertFuncA(const char* file, int line, const char* expression, const char* message,
                       const char* function);

void SetIgnoreAll(bool ignore);
bool IsIgnoreAll();
void UseCustomAssert(bool use);
bool IsCustomAssert();

// Failed assertions since the start or the last reset.
int NerithAssertCount();
void ResetNerithAssertCount();
