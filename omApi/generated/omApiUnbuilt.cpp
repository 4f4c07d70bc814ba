#include "omApiUnbuilt.h"

namespace
{
omApiUnbuiltRecorder g_recorder = nullptr;
}

int omApiUnbuilt(const char* label)
{
  if (g_recorder != nullptr)
    g_recorder(label);
  return 0;
}

void omApiSetUnbuiltRecorder(omApiUnbuiltRecorder recorder)
{
  g_recorder = recorder;
}
