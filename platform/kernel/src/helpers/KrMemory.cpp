#include <kernel/KrMemory.h>

#include <malloc.h>

void krShrinkAllPools() { ::malloc_trim(0); }
