#include <kernel/KrRasterImageCache.h>

namespace
{
CKrRasterImageCache* s_pRasterImageCache = nullptr;
}

void SetKrRasterImageCache(CKrRasterImageCache* cache) { s_pRasterImageCache = cache; }
CKrRasterImageCache* GetKrRasterImageCache() { return s_pRasterImageCache; }
