// The host's implementation of the C-level add-in interface, common to all
// documents; the per-document object binds it to one document.
#pragma once

#include "zpt/KrAPIBase.h"

class CKrAPIImpl : public CKrAPIBase
{
public:
  CKrAPIImpl();
  ~CKrAPIImpl() override;
  CKrAPIImpl(const CKrAPIImpl&) = delete;
  CKrAPIImpl& operator=(const CKrAPIImpl&) = delete;
};
