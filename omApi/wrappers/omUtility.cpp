#include "omUtility.h"

#include <climits>

bool omUtility::isBitSet(int value, int bitNumber)
{
  if (bitNumber < 1 || bitNumber > static_cast<int>(sizeof(int) * CHAR_BIT))
    return false;
  const unsigned int mask = 1u << (bitNumber - 1);
  return (static_cast<unsigned int>(value) & mask) == mask;
}
