#include "preferences/KrPreferencesSystemImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSettings.h>
#include <kernel/KrSystemServices.h>

#include <kit/DxfCode.h>
#include <kit/ResBuf.h>

#include <QTextDocument>

KR_PREFERENCE_GROUP_DEFINE(CKrPreferencesSystemImpl, KR_PREFERENCES_SYSTEM, "preferences_system")
KR_PREFERENCE_GROUP_DEFINE(CKrPreferencesUserImpl, KR_PREFERENCES_USER, "preferences_user")

namespace
{
CKrProfileManager* profileManager()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrProfileManager() : nullptr;
}

CKrSettings* settingsOf(CKrProfile* profile) { return profile ? profile->GetSettings() : nullptr; }

// The 32-bit integer of a stored mode. The file may hold it as text or as a
// real; anything that is no number reads as 0.
OdInt32 modeOf(const OdResBufPtr& value)
{
  if (value.isNull())
    return 0;
  switch (OdDxfCode::_getType(value->restype()))
  {
    case OdDxfCode::Bool: return value->getBool() ? 1 : 0;
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32:
    case OdDxfCode::Integer64: return value->getInt32();
    case OdDxfCode::Double:
    case OdDxfCode::Angle: return value->getDouble() != 0.0 ? 1 : 0;
    case OdDxfCode::String: return CKrString(value->getString()).toQString().trimmed().toInt();
    default: return 0;
  }
}
}

const CKrPreferencesSystemImpl::TopLevelModeStrings& CKrPreferencesSystemImpl::TopLevelMode_Strings()
{
  static const TopLevelModeStrings strings{CKrString("mac_ui"), CKrString("top_mode"), CKrString("top_mode_next"),
                                           CKrString("preferences_system"), CKrString("TopLevelMode")};
  return strings;
}

bool CKrPreferencesSystemImpl::GetTopLevelMode() const
{
  const TopLevelModeStrings& names = TopLevelMode_Strings();
  CKrProfileManager* manager = profileManager();
  CKrSettings* fixed = manager ? settingsOf(manager->ProfileGetFixed()) : nullptr;
  if (!fixed)
    return false;

  OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtInt32);
  value->setInt32(0);
  if (fixed->HasGroup(names.m_group) && fixed->HasKey(names.m_group, names.m_key))
  {
    value = fixed->Read(names.m_group, names.m_key, CKrSettings::kValueInt32);
  }
  else if (CKrSettings* current = settingsOf(manager->ProfileGetCurrent()))
  {
    if (current->HasGroup(names.m_oldGroup) && current->HasKey(names.m_oldGroup, names.m_oldKey))
    {
      value = OdResBuf::newRb(OdResBuf::kRtInt32, modeOf(current->Read(names.m_oldGroup, names.m_oldKey,
                                                                           CKrSettings::kValueInt32)));
      // The one place of the mode is the fixed profile; the old key moves there.
      current->RemoveKey(names.m_oldGroup, names.m_oldKey);
      fixed->Write(names.m_group, names.m_key, value);
    }
  }
  return modeOf(value) != 0;
}

void CKrPreferencesSystemImpl::SetTopLevelMode(const bool& on)
{
  const TopLevelModeStrings& names = TopLevelMode_Strings();
  CKrProfileManager* manager = profileManager();
  if (CKrSettings* fixed = manager ? settingsOf(manager->ProfileGetFixed()) : nullptr)
    fixed->Write(names.m_group, names.m_nextKey, OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(on ? 1 : 0)));
}

void CKrPreferencesSystemImpl::OnChanged(int index, bool changed)
{
  if (index != kOutputMaxLineCount)
    return;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* documents = hub ? hub->GetKrDocumentManager() : nullptr;
  if (!documents)
    return;
  const int count = GetOutputMaxLineCount();
  // The count is asked again after each drawing.
  for (OdUInt16 i = 0; i < documents->GetDocumentCount(); ++i)
  {
    CKrDocument* document = documents->GetDocumentByIndex(i);
    if (QTextDocument* output = document ? document->GetOutputContent() : nullptr)
      output->setMaximumBlockCount(count);
  }
}
