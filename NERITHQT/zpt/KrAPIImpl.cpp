#include "zpt/KrAPIImpl.h"

#include "zpt/ZPTEntityData.h"

CKrAPIImpl::CKrAPIImpl() = default;

// The lists that the caches keep for this object go before it.
CKrAPIImpl::~CKrAPIImpl() { CKrZPTCache::ResetAllOf(this); }
