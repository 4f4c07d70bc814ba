#include <filefind/KrFindFileDatabaseCache.h>

const wchar_t* const CKrFindFileDatabaseCache::kName = L"FINDFILEDATA";
