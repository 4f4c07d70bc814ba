#include "zpt/KrAPIImpl.h"

CKrAPIImpl::CKrAPIImpl() = default;

CKrAPIImpl::~CKrAPIImpl() = default;
