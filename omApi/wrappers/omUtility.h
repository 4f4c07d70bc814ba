// Stateless helpers that the wrappers share.
#pragma once

class omUtility
{
public:
  // Whether the bit of that number, counted from 1, is set in the value; a
  // number below 1 or beyond the value's bits names no bit (false).
  static bool isBitSet(int value, int bitNumber);
};
