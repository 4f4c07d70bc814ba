/*
 * Keeps the list of user profiles, switches the current one and runs saving and loading, with
 * notices to the registered reactors. Control runs through FireEvent: ProfileSetCurrent,
 * SaveProfile and LoadProfile surround the store work with events, and FireEvent calls the
 * variable hooks ahead of the reactors. The hooks sit in one process-wide object that
 * KrSetProfileConnections fills, so they have to be set before the first switch to take part in
 * it. The manager owns the profiles, while m_current is a plain pointer that must be cleared
 * before its owner lets go.
 */
#include "profiles/KrProfileManagerImpl.h"

#include "settings/KrSettingsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrSystemServices.h>

#include <algorithm>

namespace
{
// The static is built on first use, so a call during static initialisation still gets a
// constructed object. The reference stays the same for the whole run.
CKrProfileConnections& connections()
{
  static CKrProfileConnections value;
  return value;
}

typedef void (CKrProfileManagerReactor::*NameCallback)(const CKrString&);
typedef void (CKrProfileManagerReactor::*SettingsCallback)(const CKrString&, CKrSettings*);

// Each row sets exactly one pointer. FireEvent tests byName and otherwise calls withSettings
// unchecked, so a row with both null would crash.
struct EventEntry
{
  NameCallback byName;
  SettingsCallback withSettings;
};

// The callback of each notification, in the order of the event values.
const EventEntry kEvents[] = {
    {&CKrProfileManagerReactor::currentProfileChanged, nullptr},
    {&CKrProfileManagerReactor::currentProfileReset, nullptr},
    {&CKrProfileManagerReactor::currentProfileSaved, nullptr},
    {&CKrProfileManagerReactor::currentProfileLoaded, nullptr},
    {&CKrProfileManagerReactor::currentProfileWillBeReset, nullptr},
    {nullptr, &CKrProfileManagerReactor::currentProfileWillBeSaved},
    {nullptr, &CKrProfileManagerReactor::currentProfileWillBeLoaded},
    {&CKrProfileManagerReactor::currentProfileWillChange, nullptr},
    {&CKrProfileManagerReactor::profileReset, nullptr},
    {&CKrProfileManagerReactor::profileSaved, nullptr},
    {&CKrProfileManagerReactor::profileLoaded, nullptr},
    {nullptr, &CKrProfileManagerReactor::profileWillBeSaved},
    {nullptr, &CKrProfileManagerReactor::profileWillBeLoaded},
    {&CKrProfileManagerReactor::profileWillReset, nullptr},
};
// 14 rows, for the values 0 to 13. A new event needs its row at the same position as its
// enumerator, or later events reach the wrong callback.
const int kEventCount = int(sizeof(kEvents) / sizeof(kEvents[0]));

CKrString menuFile(CKrProfileImpl* profile)
{
  CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  return files ? files->GetMenuFile() : CKrString();
}
}

void KrSetProfileConnections(const CKrProfileConnections& value) { connections() = value; }
const CKrProfileConnections& KrProfileConnections() { return connections(); }

// Also null when the hub's manager is of another class, since the cast checks the type at run
// time.
CKrProfileManagerImpl* GetKrProfileManagerImpl()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? dynamic_cast<CKrProfileManagerImpl*>(hub->GetKrProfileManager()) : nullptr;
}

CKrProfileManagerImpl::CKrProfileManagerImpl()
{
  CKrSettingsImpl::SetFileNameRule([](QSettings::Scope scope, const CKrString& name, bool copy) {
    return CKrString(GetFileName(scope, name, copy));
  });
}

CKrProfileManagerImpl::~CKrProfileManagerImpl()
{
  CKrSettingsImpl::SetFileNameRule(CKrSettingsImpl::FileNameRule());
}

OdResult CKrProfileManagerImpl::ProfileRegistryKey(CKrString&, const CKrString&) { return eOk; }

// Covers the listed profiles alone: the fixed profile is left out, although GetProfile finds it by
// name.
int CKrProfileManagerImpl::ProfileListNames(OdArray<CKrString>& names)
{
  names.resize(OdArray<CKrString>::size_type(m_profiles.size()));
  for (size_t i = 0; i < m_profiles.size(); ++i)
    names[OdArray<CKrString>::size_type(i)] = m_profiles[i]->GetName();
  return int(m_profiles.size());
}

OdResult CKrProfileManagerImpl::ProfileSetCurrent(const CKrString& name)
{
  CKrProfileImpl* profile = GetProfile(name);
  if (!profile)
    return eNotApplicable;
  return ProfileSetCurrent(profile);
}

// Saves the outgoing profile, moves the pointer, then loads the incoming one. With null only the
// first half runs and no changed event follows.
OdResult CKrProfileManagerImpl::ProfileSetCurrent(CKrProfileImpl* profile)
{
  const CKrProfileConnections& hooks = connections();
  CKrString oldMenuFile;
  CKrString newMenuFile;
  CKrProfileImpl* old = m_current;
  if (old)
  {
    CKrSettingsImpl* settings = old->BeginSave();
    CKrString name = old->GetName();
    // The variables go into the store before the reactors hear of it.
    FireEvent(kCurrentProfileWillBeSaved, name, settings);
    oldMenuFile = menuFile(old);
    old->EndSave();
    // Read again, so that a rename made by a reactor during the event above reaches the next two.
    name = old->GetName();
    FireEvent(kCurrentProfileSaved, name, nullptr);
    FireEvent(kCurrentProfileWillChange, name, nullptr);
  }

  // Must come before LoadProfile, which compares with m_current to pick its events; otherwise
  // loadVariables would not run for the new profile.
  m_current = profile;

  if (profile)
  {
    newMenuFile = menuFile(profile);
    LoadProfile(profile);
    FireEvent(kCurrentProfileChanged, profile->GetName(), nullptr);
  }

  // Both names must be known and differ, so a first activation or a switch to null causes no
  // update.
  if (!oldMenuFile.isEmpty() && !newMenuFile.isEmpty() && oldMenuFile != newMenuFile && hooks.ui)
    hooks.ui->Update(true);

  if (old && profile && hooks.applyPreferences && profile->GetPreferences())
    hooks.applyPreferences(*profile->GetPreferences());
  return eOk;
}

OdResult CKrProfileManagerImpl::ProfileSave(const CKrString& name)
{
  CKrProfileImpl* profile = GetProfile(name);
  if (!profile)
    return OdResult(kNoSuchProfile);
  SaveProfile(profile);
  return eOk;
}

// Keeps each reactor once, in the order FireEvent calls them. The pointers are not owned: a
// reactor has to be removed before it is destroyed.
void CKrProfileManagerImpl::addReactor(CKrProfileManagerReactor* reactor)
{
  if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
    m_reactors.push_back(reactor);
}

void CKrProfileManagerImpl::removeReactor(CKrProfileManagerReactor* reactor)
{
  auto found = std::find(m_reactors.begin(), m_reactors.end(), reactor);
  if (found != m_reactors.end())
    m_reactors.erase(found);
}


CKrProfileImpl* CKrProfileManagerImpl::GetProfile(const CKrString& name) const
{
  for (const auto& profile : m_profiles)
    if (profile->GetName().equalNoCase(name))
      return profile.get();
  if (m_fixed && m_fixed->GetName().equalNoCase(name))
    return m_fixed.get();
  return nullptr;
}

// m_current is cleared first because the assignment destroys the old fixed profile. The new one
// does not become current by itself.
void CKrProfileManagerImpl::SetFixedProfile(std::unique_ptr<CKrProfileImpl> profile)
{
  if (m_current && m_current == m_fixed.get())
    m_current = nullptr;
  m_fixed = std::move(profile);
}

// The returned pointer survives later growth of the list, which moves the owning pointers and not
// the profiles. Names are not checked for duplicates; GetProfile returns the first match.
CKrProfileImpl* CKrProfileManagerImpl::AppendProfile(std::unique_ptr<CKrProfileImpl> profile)
{
  if (!profile)
    return nullptr;
  m_profiles.push_back(std::move(profile));
  return m_profiles.back().get();
}

std::unique_ptr<CKrProfileImpl> CKrProfileManagerImpl::TakeProfile(CKrProfileImpl* profile)
{
  if (!profile || profile == m_current)
    return nullptr;
  for (auto it = m_profiles.begin(); it != m_profiles.end(); ++it)
    if (it->get() == profile)
    {
      // Moved out before the erase, which would otherwise destroy the profile with its slot.
      std::unique_ptr<CKrProfileImpl> taken = std::move(*it);
      m_profiles.erase(it);
      return taken;
    }
  return nullptr;
}

void CKrProfileManagerImpl::ReleaseProfiles()
{
  m_current = nullptr;
  m_fixed.reset();
  m_profiles.clear();
}

void CKrProfileManagerImpl::SaveProfile(CKrProfileImpl* profile)
{
  if (!profile)
    return;
  // Decided once, so both events of the pair agree even if a reactor switches profiles in between.
  const bool current = profile == m_current;
  CKrSettingsImpl* settings = profile->BeginSave();
  CKrString name = profile->GetName();
  if (current)
    FireEvent(kCurrentProfileWillBeSaved, name, settings);
  else
    FireEvent(kProfileWillBeSaved, name, settings);
  profile->EndSave();
  name = profile->GetName();
  FireEvent(current ? kCurrentProfileSaved : kProfileSaved, name, nullptr);
}

void CKrProfileManagerImpl::LoadProfile(CKrProfileImpl* profile)
{
  if (!profile)
    return;
  const bool current = profile == m_current;
  CKrSettingsImpl* settings = profile->BeginLoad(0);
  CKrString name = profile->GetName();
  if (current)
    FireEvent(kCurrentProfileWillBeLoaded, name, settings);
  else
    FireEvent(kProfileWillBeLoaded, name, settings);
  profile->EndLoad();
  name = profile->GetName();
  FireEvent(current ? kCurrentProfileLoaded : kProfileLoaded, name, nullptr);
}

OdResult CKrProfileManagerImpl::FireEvent(int event, const CKrString& name, CKrSettings* settings)
{
  if (event < 0 || event >= kEventCount)
    return eNotApplicable;

  const CKrProfileConnections& hooks = connections();
  // On loading, reactors find the variables already read. Events of a profile that is not current
  // skip both hooks, so the live variables stay out of its store.
  if (event == kCurrentProfileWillBeLoaded && hooks.loadVariables)
    hooks.loadVariables(settings);
  else if (event == kCurrentProfileWillBeSaved && hooks.saveVariables)
    hooks.saveVariables(settings);

  const EventEntry& entry = kEvents[event];
  const size_t count = m_reactors.size();
  // The count taken beforehand bounds the loop when a callback adds reactors; the second test
  // keeps the index in range when one removes them.
  for (size_t i = 0; i < count && i < m_reactors.size(); ++i)
  {
    CKrProfileManagerReactor* reactor = m_reactors[i];
    if (entry.byName)
      (reactor->*entry.byName)(name);
    else
      (reactor->*entry.withSettings)(name, settings);
  }

  // Runs after the reactors and reads m_current anew, as a callback may have changed it.
  if ((event == kProfileReset || event == kCurrentProfileChanged) && m_current)
  {
    m_current->GetSystemFilesImpl()->BuildPaths();
    if (event == kCurrentProfileChanged)
      m_current->LoadAliases();
  }
  return eOk;
}
