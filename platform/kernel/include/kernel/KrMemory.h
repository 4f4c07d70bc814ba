// Memory of the process.
#pragma once

// Returns the memory that the allocator holds free to the system.
void krShrinkAllPools();

// The memory the process holds in main memory (its resident set), in
// kilobytes; 0 for a process that does not run or cannot be read.
unsigned int GetAllocatedMemory(unsigned int processId);
