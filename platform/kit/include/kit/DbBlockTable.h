// Blocks: the block table and its records.
#pragma once

#include <kit/DbBlockTableRecord.h>
