// The header variables that name records, with their values.
#pragma once

#include <kit/DbDatabase.h>

#include <vector>

namespace OdDbClone
{
struct HeaderRecord
{
  // Points at a string literal built by the macros below, so nobody frees it and it stays valid
  // after the vector is gone.
  const wchar_t* name;
  OdDbObjectId id;
};

// Expands ODDB_HEADER_VARS so that only entries of kind ID leave code; the other kinds defined
// here expand to nothing. An id is pushed whatever its getter returns, so callers must be ready
// for null ones.
inline std::vector<HeaderRecord> headerRecords(const OdDbDatabase* pDb)
{
  std::vector<HeaderRecord> out;
#define ODDB_HR_INT16(NAME, GETTER)
#define ODDB_HR_BOOL(NAME, GETTER)
#define ODDB_HR_DOUBLE(NAME, GETTER)
#define ODDB_HR_STRING(NAME, GETTER)
#define ODDB_HR_POINT2D(NAME, GETTER)
#define ODDB_HR_POINT3D(NAME, GETTER)
#define ODDB_HR_VECTOR3D(NAME, GETTER)
#define ODDB_HR_DATE(NAME, GETTER)
#define ODDB_HR_HANDLE(NAME, GETTER)
// The string is made by # in ODDB_HR_WIDE and only then pasted to L here, which fixes the order of
// the two operators.
#define ODDB_HR_WIDE2(x) L##x
#define ODDB_HR_WIDE(x) ODDB_HR_WIDE2(#x)
#define ODDB_HR_ID(NAME, GETTER) out.push_back(HeaderRecord{ODDB_HR_WIDE(NAME), pDb->GETTER()});
#define ODDB_HR_HV(NAME, CODE, KIND, ...) ODDB_HR_##KIND(NAME, get##NAME)
#define ODDB_HR_HVD(NAME, GETTER, SETTER, CODE, KIND, ...) ODDB_HR_##KIND(NAME, GETTER)
  ODDB_HEADER_VARS(ODDB_HR_HV, ODDB_HR_HVD)
#undef ODDB_HR_HV
#undef ODDB_HR_HVD
#undef ODDB_HR_INT16
#undef ODDB_HR_BOOL
#undef ODDB_HR_DOUBLE
#undef ODDB_HR_STRING
#undef ODDB_HR_POINT2D
#undef ODDB_HR_POINT3D
#undef ODDB_HR_VECTOR3D
#undef ODDB_HR_DATE
#undef ODDB_HR_HANDLE
#undef ODDB_HR_ID
#undef ODDB_HR_WIDE
#undef ODDB_HR_WIDE2
  return out;
}
}
