// Memory of the process.
#pragma once

// Returns the memory that the allocator holds free to the system.
void krShrinkAllPools();

// Sets the allocator, once at the program's start, to hand the free room at
// the top of every heap (the threads' heaps too) back to the system as soon
// as it passes a megabyte, and to map blocks of 32 MiB or more apart.
void krKeepHeapsTrimmed();

// The memory the process holds in main memory (its resident set), in
// kilobytes; 0 for a process that does not run or cannot be read.
unsigned int GetAllocatedMemory(unsigned int processId);
