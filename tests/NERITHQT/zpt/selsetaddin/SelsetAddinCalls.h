// The calls of the selection-set test add-in: what a C add-in asks of the
// host's interface, with plain C types only.
#pragma once

extern "C"
{
  // Selects every entity of the type (zpt_ssgetW "X" with a type filter),
  // erases the set's entities (zpt_remove) and frees the set. The results of
  // the three calls go to results[3], the set's length to *count.
  typedef void (*SelsetAddinErase)(const wchar_t* type, int* results, long* count);
}
