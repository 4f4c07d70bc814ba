// The calls of the selection-set test add-in: what a C add-in asks of the
// host's interface, with plain C types only.
#pragma once

extern "C"
{
  // Selects every entity of the type (zpt_ssgetW "X" with a type filter),
  // erases the set's entities (zpt_remove) and frees the set. The results of
  // the three calls go to results[3], the set's length to *count.
  typedef void (*SelsetAddinErase)(const wchar_t* type, int* results, long* count);
  // Selects with zpt_ssgetW "X" and the filter of the count groups (codes[k]
  // with texts[k]: the text itself for -4 and the string groups, a number
  // for 60 to 99); the result to *result, ERRNO after it to *errorNumber.
  // A set made is freed.
  typedef void (*SelsetAddinSelect)(const int* codes, const wchar_t* const* texts, int count, int* result,
                                    int* errorNumber);
}
