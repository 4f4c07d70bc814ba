/*
 * Stateless conversions that answer out-of-range input with a neutral value instead of failing.
 */
#include "omUtility.h"

#include <climits>

bool omUtility::isBitSet(int value, int bitNumber)
{
  if (bitNumber < 1 || bitNumber > static_cast<int>(sizeof(int) * CHAR_BIT))
    return false;
  // Bit 3 gives the mask 4, so value 6 answers true. The unsigned shift keeps the top bit well
  // defined.
  const unsigned int mask = 1u << (bitNumber - 1);
  return (static_cast<unsigned int>(value) & mask) == mask;
}

OdCodePageId omUtility::OpenCodePage(omEncoding_e encoding)
{
  const int number = static_cast<int>(encoding);
  return number > 0 && number < static_cast<int>(CP_CNT) ? static_cast<OdCodePageId>(number) : CP_UNDEFINED;
}

omDocumentOpenOption_e omUtility::OpenFlags2omDocOpenOption(int flags, int codePage)
{
  // Tested first, so a nonzero code page outweighs the flag bit 2.
  if (codePage != 0)
    return omDocumentOpenOptionWithEncoding;
  return (flags & 2) != 0 ? omDocumentOpenOptionReadOnly : omDocumentOpenOptionDefault;
}
