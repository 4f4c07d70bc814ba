// Private to the viewport's sources: the status bits of its file groups.
#pragma once

#include <kit/OdPlatform.h>

namespace OdDbViewportFlags
{
// Status bits (group 90).
enum
{
  kPerspective = 1, kFrontClip = 2, kBackClip = 4, kUcsFollow = 8, kFrontClipNotAtEye = 16, kUcsIconVisible = 32,
  kUcsIconAtOrigin = 64, kFastZoom = 128, kSnap = 256, kGrid = 512, kIsoSnap = 1024, kHidePlot = 2048,
  kIsoPairTop = 4096, kIsoPairRight = 8192, kLocked = 16384, kNonRectClip = 65536, kOff = 131072
};
// The bits of the R12 view mode.
const OdInt32 kViewModeBits = kPerspective | kFrontClip | kBackClip | kUcsFollow | kFrontClipNotAtEye;
}
