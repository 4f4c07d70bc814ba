// The graphics-driver checks of the rendering library.
#pragma once

class CKrDriverBlacklist
{
public:
  // Whether the graphics-information file is written, waiting up to
  // timeoutMs for it; force gives up waiting for a write that hangs. This
  // build writes no such file, so there is nothing to wait for.
  static bool WaitForGLInfoFileReady(int timeoutMs, bool force);
};
