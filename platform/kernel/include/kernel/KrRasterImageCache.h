// The cache of decoded raster images that the drawings show.
#pragma once

class CKrRasterImageCache
{
public:
  virtual ~CKrRasterImageCache() = default;

  // Lets go of every image held; images are decoded again when drawn.
  virtual void ReleaseImages() = 0;
};

// Registered by the cache's owner; null until then and after it is cleared.
void SetKrRasterImageCache(CKrRasterImageCache* cache);
CKrRasterImageCache* GetKrRasterImageCache();
