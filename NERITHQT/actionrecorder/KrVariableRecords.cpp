/*
 * Gives the variable record its own copy of a value and clones custom actions with their type and
 * data.
 */
#include "actionrecorder/KrVariableRecords.h"
#include "actionrecorder/KrActionRecordsImpl.h"

void CKrSysVarChangedImpl::SetValue(const OdResBufPtr& value) { m_value = KrCopyValue(value); }

OdRxObjectPtr CKrCustomActionImpl::clone() const
{
  OdSmartPtr<CKrCustomActionImpl> copy = KrNewRecord<CKrCustomActionImpl>(m_type, m_data);
  return OdRxObjectPtr(static_cast<CKrActionRecord*>(copy.get()));
}
