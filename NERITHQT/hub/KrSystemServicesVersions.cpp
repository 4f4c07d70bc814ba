// The hub's versions and system code page, kept by their service objects.
#include "hub/KrSystemServicesImpl.h"

bool CKrSystemServicesImpl::GetVersion(int* major, int* minor, int* revision, int* build)
{
  return CKrProductVersion::GetVersion(major, minor, revision, build);
}

CKrString CKrSystemServicesImpl::GetVersion() { return CKrProductVersion::GetVersion(); }

void CKrSystemServicesImpl::SetOEMVersion(const CKrString& version) { m_versions.SetOEMVersion(version); }

CKrString CKrSystemServicesImpl::GetOEMVersion() { return m_versions.GetOEMVersion(); }

CKrString CKrSystemServicesImpl::GetAppDataVersion() { return m_versions.GetAppDataVersion(); }

OdCodePageId CKrSystemServicesImpl::GetSystemCodepage() { return m_systemCodepage.Get(); }

void CKrSystemServicesImpl::SetSystemCodepage(OdCodePageId codePage) { m_systemCodepage.Set(codePage); }
