/*
 * Reports success at once without waiting, whatever the arguments.
 */
#include <maker/KrDriverBlacklist.h>

bool CKrDriverBlacklist::WaitForGLInfoFileReady(int, bool) { return true; }
