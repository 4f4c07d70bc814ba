// The host services' alias dictionary of system variables.
#include "hostservices/KrHostAppServicesImpl.h"

bool CKrHostAppServicesImpl::loadSysVarAliases() { return m_sysVarAliases.load(); }

void CKrHostAppServicesImpl::addSysVarAlias(const CKrString& alias, const CKrString& name)
{
  m_sysVarAliases.add(alias, name);
}
