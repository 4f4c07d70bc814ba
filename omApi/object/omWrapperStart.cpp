#include "omWrapperStart.h"

#include "omEntityReactor.h"

void omStartWrappers()
{
  omEntityReactor::rxInit();
}

void omEndWrappers()
{
  omEntityReactor::rxUninit();
}
