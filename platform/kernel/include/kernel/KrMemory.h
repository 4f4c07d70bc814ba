// Memory of the process.
#pragma once

// Returns the memory that the allocator holds free to the system.
void krShrinkAllPools();
