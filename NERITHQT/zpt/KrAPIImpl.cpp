#include "zptcore/KrAPIImpl.h"

#include "zptentities/KrEntityMaker.h"
#include "zptentities/ZPTEntityData.h"

CKrAPIImpl::CKrAPIImpl() : m_entityMaker(std::make_unique<CKrEntityMaker>(this)) {}

// The lists that the caches keep for this object go before it.
CKrAPIImpl::~CKrAPIImpl() { CKrZPTCache::ResetAllOf(this); }
