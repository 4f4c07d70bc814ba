// The graphics-driver checks of the rendering library.
#pragma once

#include <QString>

// This platform keeps no blacklist: every driver passes.
class CKrDriverBlacklist
{
public:
  static bool IsDriverBlackListed() { return false; }
  static int DriverFlags() { return 0; }
  static bool IsBackBufferProblem() { return false; }
  static bool IsIntelProblem() { return false; }
  static bool IsIntelAtomProblem() { return false; }
  static QString GetBlackListedDriverInfo() { return QString(); }

  // Whether the graphics-information file is written, waiting up to
  // timeoutMs for it; force gives up waiting for a write that hangs. This
  // build writes no such file, so there is nothing to wait for.
  static bool WaitForGLInfoFileReady(int timeoutMs, bool force);
};
