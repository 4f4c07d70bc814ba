// Values that nearly every object has at their defaults, kept in a block of
// their own that is made only while one of them is not.
#pragma once

#include <memory>

namespace OdDbRareValues
{
// The block's values, the defaults when there is none.
template <class Block>
const Block& valuesOf(const std::unique_ptr<Block>& pBlock)
{
  static const Block defaults;
  return pBlock ? *pBlock : defaults;
}

// Keeps the values: no block while they are all the defaults.
template <class Block>
void keep(std::unique_ptr<Block>& pBlock, const Block& values)
{
  if (values == valuesOf(std::unique_ptr<Block>()))
    pBlock.reset();
  else if (pBlock)
    *pBlock = values;
  else
    pBlock.reset(new Block(values));
}

// Sets one value.
template <class Block, class T>
void set(std::unique_ptr<Block>& pBlock, T Block::*field, const T& value)
{
  Block values = valuesOf(pBlock);
  values.*field = value;
  keep(pBlock, values);
}
}
