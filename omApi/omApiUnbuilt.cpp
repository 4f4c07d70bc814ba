/*
 * Takes any label, ignores it and answers 0 each time.
 */
#include "omApiUnbuilt.h"

int omApiUnbuilt(const char* /*label*/)
{
  return 0;
}
