// One user profile: its two settings stores, preferences, file locations,
// command aliases and, for the fixed profile, the machine-wide state.
#include "profiles/KrProfileManagerImpl.h"

#include "settings/KrSettingsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrSystemServices.h>

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTextStream>

namespace
{
// Load and Save share these group and key strings, so changing one leaves the values already
// written under the old string unread.
const wchar_t* const kProfileGroup = L"profile";
const wchar_t* const kNameKey = L"name";
const wchar_t* const kDescriptionKey = L"description";
const wchar_t* const kWorkspaceGroup = L"Current Workspace";
const wchar_t* const kWorkspaceKey = L"Workspace Name";
const wchar_t* const kNamesGroup = L"profile_names";
const wchar_t* const kCipGroup = L"cip";

CKrString readText(CKrSettingsImpl* settings, const wchar_t* group, const wchar_t* key)
{
  return CKrString(settings->Read<QString>(group, key));
}

void writeText(CKrSettingsImpl* settings, const wchar_t* group, const wchar_t* key, const CKrString& value)
{
  settings->Write<QString>(group, key, value.toQString());
}

// Every lookup, insert and erase on m_profileNames goes through this, so "Office" and "OFFICE"
// reach the one entry "office".
CKrString folded(const CKrString& name) { return CKrString(name.toQString().toLower()); }
}

CKrProfileImpl::CKrProfileImpl(const CKrString& name, bool isFixed) : m_isFixed(isFixed)
{
  const CKrProfileConnections& hooks = KrProfileConnections();
  if (hooks.createPreferences)
    m_preferences = hooks.createPreferences(*this);
  if (m_isFixed && hooks.createRecentFiles)
    m_recentFiles = hooks.createRecentFiles(*this);
  // An ordinary profile built without a name has no stores until SetName opens them. The fixed
  // profile opens its stores even with an empty name.
  if (m_isFixed || !name.isEmpty())
    openStores(name);
}

CKrProfileImpl::~CKrProfileImpl() = default;

void CKrProfileImpl::openStores(const CKrString& name)
{
  // Both pointers are emptied first because reset(new ...) builds the new object before it
  // destroys the old one, and with an unchanged name two objects would briefly stand for the same
  // store. A raw store pointer taken before this call must not be used after it.
  m_settings.reset();
  m_settingsCopy.reset();
  m_settings.reset(new CKrSettingsImpl(QSettings::UserScope, name, false));
  m_settingsCopy.reset(new CKrSettingsImpl(QSettings::UserScope, name, true));
}

CKrSettings* CKrProfileImpl::GetSettings() { return GetSettingsImpl(); }

CKrRecentFiles* CKrProfileImpl::GetRecentFiles() { return m_isFixed ? m_recentFiles.get() : nullptr; }

// The storage is built on the first call with create set; otherwise the result can be null.
// SetName and CopyFrom drop it, so callers should ask again after either.
CKrProfileStorageImpl* CKrProfileImpl::GetStorageImpl(bool create)
{
  if (!m_storage && create)
    m_storage.reset(new CKrProfileStorageImpl);
  return m_storage.get();
}

bool CKrProfileImpl::isCurrent() const
{
  CKrProfileManagerImpl* manager = GetKrProfileManagerImpl();
  return manager && manager->GetCurrentProfile() == this;
}

// Renaming reopens the stores under the file name derived from the display name, while the fixed
// profile always reopens with an empty one. An ordinary profile also enters itself in the fixed
// profile's name table; that overload only updates the table, so the call does not recurse. The
// new name reaches a store only with the next Save.
void CKrProfileImpl::SetName(const CKrString& name)
{
  const CKrString fileName = CKrProfileManagerImpl::GetFileName(name);
  m_storage.reset();
  openStores(m_isFixed ? CKrString() : fileName);
  m_name = name;
  if (!m_isFixed)
  {
    CKrProfileManagerImpl* manager = GetKrProfileManagerImpl();
    if (CKrProfileImpl* fixed = manager ? manager->GetFixedProfile() : nullptr)
      fixed->SetName(fileName, name);
  }
}

CKrString CKrProfileImpl::GetName(const CKrString& fileName) const
{
  auto found = m_profileNames.find(folded(fileName));
  return found == m_profileNames.end() ? CKrString() : found->second;
}

// The store keeps key names in lower case; the table does the same, so that
// one profile never has two entries.
void CKrProfileImpl::SetName(const CKrString& fileName, const CKrString& displayName)
{
  m_profileNames[folded(fileName)] = displayName;
}

void CKrProfileImpl::RemoveProfileName(const CKrString& fileName) { m_profileNames.erase(folded(fileName)); }

namespace
{
// A damaged profile file is read as empty with a copy kept beside it; the user hears of each file once.
void reportDamagedStore(const CKrSettingsImpl* settings)
{
  if (!settings || !settings->IsDamaged())
    return;
  static QSet<QString> reported;
  const QString path = settings->GetFilePath();
  if (reported.contains(path))
    return;
  // Recorded before the box is shown, because a message box runs its own event loop and a load
  // started from there would otherwise report the same path again.
  reported.insert(path);
  const QString title = QCoreApplication::translate("CKrProfileImpl", "Profile");
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->MessageBox(settings->GetError(), title, CKrSystemServices::kMbOk | CKrSystemServices::kMbIconWarning);
  else
    CKrMessageBox::warning(nullptr, title, settings->GetError());
}
}

CKrSettingsImpl* CKrProfileImpl::BeginLoad(int flags)
{
  CKrSettingsImpl* settings = GetSettingsImpl();
  reportDamagedStore(settings);
  Load(settings, flags);
  return settings;
}

// Takes the store as a parameter because it is not always the profile's main one: Reset passes the
// default copy and CopyFrom the store of another profile. A key missing from the store leaves the
// member as it was, and a null store changes nothing.
void CKrProfileImpl::Load(CKrSettingsImpl* settings, int flags)
{
  if (!settings)
    return;
  const CKrProfileConnections& hooks = KrProfileConnections();
  if (settings->HasKey(kProfileGroup, kNameKey))
  {
    const CKrString name = readText(settings, kProfileGroup, kNameKey);
    // An empty stored name is ignored so that the profile keeps the one it has; an empty
    // description, by contrast, is taken over below.
    if (!name.isEmpty())
      m_name = name;
  }
  if (settings->HasKey(kProfileGroup, kDescriptionKey))
    m_description = readText(settings, kProfileGroup, kDescriptionKey);

  if (!m_importPathInfo)
  {
    settings->RemoveGroup(CKrSystemFilesImpl::s_GroupName);
    settings->RemoveGroup(L"current workspace");
    m_importPathInfo = true;
  }

  if (m_isFixed)
  {
    // The table is rebuilt from the store, so names added in memory since the last Save are lost
    // here. Two keys that differ only in case collapse into one entry, and the one read later
    // wins.
    m_profileNames.clear();
    for (const CKrString& key : settings->GetKeys(kNamesGroup))
      m_profileNames[folded(key)] = readText(settings, kNamesGroup, key.c_str());
    if (m_recentFiles && hooks.loadRecentFiles)
      hooks.loadRecentFiles(*m_recentFiles, settings);
    if (CKrProfileManagerImpl* manager = GetKrProfileManagerImpl())
      manager->SetPreviousUserVersion(readText(settings, L"prev_user_version", L"version"));
    // Workspace, preferences, system files and user interface are loaded for ordinary profiles
    // only.
    return;
  }

  if (settings->HasKey(kWorkspaceGroup, kWorkspaceKey))
    m_currentWorkspace = readText(settings, kWorkspaceGroup, kWorkspaceKey);

  if (m_preferences && hooks.loadPreferences)
    hooks.loadPreferences(*m_preferences, settings);
  // Must come before the user interface part, which takes the menu file for the toolbar layout
  // from m_systemFiles.
  m_systemFiles.Load(settings);

  // The interface shows the current profile, so loading any other one changes only its own members
  // and leaves the screen alone.
  if (hooks.ui && isCurrent())
  {
    hooks.ui->ResetWorkspace(m_currentWorkspace);
    if (hooks.ui->HasCurrentWorkspace())
    {
      hooks.ui->Load(settings);
      hooks.ui->LoadToolBarLayout(settings, m_systemFiles.GetMenuFile());
      // Bit 0 of flags asks for the layout records to be refreshed: Reset passes 1, CopyFrom
      // passes 0.
      if (flags & 1)
        hooks.ui->RefreshLayoutRecords();
      hooks.ui->RestoreState();
      hooks.ui->Update(false);
    }
  }

  // The usage-programme settings follow the profile into its own store.
  CKrSettingsImpl* own = GetSettingsImpl();
  // When a profile loads from its own store there is nothing to carry over. Keys absent from the
  // source leave the values in the own store untouched.
  if (own && own != settings)
  {
    for (const wchar_t* key : {L"CIPCONTROL", L"CIPCONFIRM"})
      if (settings->HasKey(kCipGroup, key))
        own->Write<int>(kCipGroup, key, settings->Read<int>(kCipGroup, key));
    for (const wchar_t* key : {L"CIPBUILDS", L"CIPGUID"})
      if (settings->HasKey(kCipGroup, key))
        own->Write<QString>(kCipGroup, key, settings->Read<QString>(kCipGroup, key));
  }

  // Done last, since it needs the preferences as they stand after loading.
  if (m_preferences && m_preferences->System())
    m_systemFiles.SetAdditioinalSupportPaths(m_preferences->System()->GetAdditionalSupportPaths());
}

// Writes the members to whichever store is given, which lets the same code fill the main store and
// the default copy. Ordinary profiles return halfway; the rest is for the fixed profile alone.
void CKrProfileImpl::Save(CKrSettingsImpl* settings)
{
  if (!settings)
    return;
  const CKrProfileConnections& hooks = KrProfileConnections();
  writeText(settings, kProfileGroup, kDescriptionKey, m_description);
  writeText(settings, kProfileGroup, kNameKey, m_name);

  if (!m_isFixed)
  {
    // An empty workspace name is not written, so a name already in the store stays there.
    if (!m_currentWorkspace.isEmpty())
      writeText(settings, kWorkspaceGroup, kWorkspaceKey, m_currentWorkspace);
    if (m_preferences && hooks.savePreferences)
      hooks.savePreferences(*m_preferences, settings);
    m_systemFiles.Save(settings);
    if (hooks.ui && isCurrent())
    {
      hooks.ui->SaveState(settings);
      hooks.ui->Save(settings);
      hooks.ui->SaveToolBarLayout(settings, m_systemFiles.GetMenuFile());
    }
    return;
  }

  // Cleared before writing, otherwise a name taken out by RemoveProfileName would stay in the
  // store and return with the next Load.
  settings->RemoveGroup(kNamesGroup);
  for (const auto& entry : m_profileNames)
    writeText(settings, kNamesGroup, entry.first.c_str(), entry.second);
  if (m_recentFiles && hooks.saveRecentFiles)
    hooks.saveRecentFiles(*m_recentFiles, settings);
  CKrProfileManagerImpl* manager = GetKrProfileManagerImpl();
  CKrProfileImpl* current = manager ? manager->GetCurrentProfile() : nullptr;
  writeText(settings, L"variables", L"CPROFILE", current ? current->GetName() : CKrString());
  writeText(settings, L"prev_user_version", L"version",
            manager ? manager->GetPreviousUserVersion() : CKrString());
  // Turns a pending choice into the active one: a top_mode_next of 5 is removed and top_mode
  // becomes 1, while 0 gives 0. As the pending key is gone, the next save leaves top_mode alone.
  if (settings->HasGroup(L"mac_ui") && settings->HasKey(L"mac_ui", L"top_mode_next"))
  {
    const int next = settings->Read<int>(L"mac_ui", L"top_mode_next");
    settings->RemoveKey(L"mac_ui", L"top_mode_next");
    settings->Write<int>(L"mac_ui", L"top_mode", next ? 1 : 0);
  }
}

CKrSettingsImpl* CKrProfileImpl::BeginSave()
{
  CKrSettingsImpl* settings = GetSettingsImpl();
  Save(settings);
  // The first save of a profile also writes its defaults as the backup copy;
  // a damaged copy (read as empty, a ".bad" copy of it kept) is written again
  // in the same way.
  if (!m_isFixed && m_settingsCopy && !m_settingsCopy->GetFilePath().isEmpty() &&
      (!QFileInfo::exists(m_settingsCopy->GetFilePath()) || m_settingsCopy->IsDamaged()))
  {
    Save(m_settingsCopy.get());
    // Written at once, so that the defaults are kept only from this first save.
    m_settingsCopy->Flush();
  }
  return settings;
}

// BeginSave fills the store before either event fires, so listeners receive settings that already
// hold this profile's data. Without a manager nothing is saved.
void CKrProfileImpl::Flush()
{
  CKrProfileManagerImpl* manager = GetKrProfileManagerImpl();
  if (!manager)
    return;
  CKrSettingsImpl* settings = BeginSave();
  if (manager->GetCurrentProfile() == this)
  {
    manager->FireEvent(CKrProfileManagerImpl::kCurrentProfileWillBeSaved, m_name, settings);
    manager->FireEvent(CKrProfileManagerImpl::kCurrentProfileSaved, m_name, settings);
  }
  else
  {
    manager->FireEvent(CKrProfileManagerImpl::kProfileWillBeSaved, m_name, settings);
    manager->FireEvent(CKrProfileManagerImpl::kProfileSaved, m_name, settings);
  }
}

// Loads the default copy into the members, and into the interface if this profile is current, then
// writes the result to the main store. The override is in force only during Load and is cleared
// before Save.
bool CKrProfileImpl::Reset()
{
  const CKrProfileConnections& hooks = KrProfileConnections();
  if (hooks.ui)
    hooks.ui->SetCleanScreenState(false);
  m_mainOverride = m_settingsCopy.get();
  Load(m_settingsCopy.get(), 1);
  m_mainOverride = nullptr;
  Save(m_settings.get());
  if (hooks.ui)
    hooks.ui->ActivateDocumentWindow();
  return true;
}

// Makes the present state the defaults to which Reset returns.
bool CKrProfileImpl::SaveToCopy()
{
  Save(m_settingsCopy.get());
  return true;
}

bool CKrProfileImpl::CopyFrom(const CKrProfileImpl* other)
{
  if (!other || other == this)
    return false;
  m_isFixed = other->m_isFixed;
  // Load replaces m_name with the name found in the source, so the own name is kept here and put
  // back by SetName below.
  const CKrString name = m_name;
  m_storage.reset();
  CKrSettingsImpl* source = other->m_settings.get();
  Load(source, 0);
  const CKrProfileConnections& hooks = KrProfileConnections();
  if (!m_isFixed && source && m_settings)
  {
    // The variables travel through the running program: they are loaded from the source and then
    // saved to this profile's store, so this order matters.
    if (hooks.loadVariables)
      hooks.loadVariables(source);
    if (hooks.saveVariables)
      hooks.saveVariables(m_settings.get());
  }
  SetName(name);
  return SaveDefaultCopy(other);
}

// Without a source copy, the profile's own state becomes its defaults. Otherwise the entries of
// the source's default file are copied directly, without going through Load, so the members stay
// unchanged.
bool CKrProfileImpl::SaveDefaultCopy(const CKrProfileImpl* other)
{
  if (!m_settingsCopy)
    return true;
  const CKrSettingsImpl* source = other ? other->GetSettingsCopyImpl() : nullptr;
  if (!source)
  {
    Save(m_settingsCopy.get());
    return true;
  }
  QString file = source->GetProfileFileName().toQString();
  if (!QFileInfo(file).isFile())
    file = CKrProfileManagerImpl::GetFileName(source->GetScope(), source->GetProfileFileName(), true);

  QMap<QString, QVariant> values;
  QFile device(file);
  if (!file.isEmpty() && device.open(QIODevice::ReadOnly))
    CKrSettingsImpl::ReadXmlFile(device, values);
  for (auto it = values.constBegin(); it != values.constEnd(); ++it)
  {
    // The last slash separates group from key: "ui/bars/left" becomes group "ui/bars" and key
    // "left". Entries with no slash, or with only a leading one, have no group and are skipped.
    const int slash = it.key().lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
      continue;
    m_settingsCopy->Write(CKrString(it.key().left(slash)), CKrString(it.key().mid(slash + 1)), it.value());
  }
  // Written after the loop, because the copied entries may include the source's own description
  // and name.
  writeText(m_settingsCopy.get(), kProfileGroup, kDescriptionKey, m_description);
  writeText(m_settingsCopy.get(), kProfileGroup, kNameKey, m_name);
  return true;
}

bool CKrProfileImpl::Delete()
{
  if (!m_settings)
    return false;
  const QSettings::Scope scope = m_settings->GetScope();
  const CKrString name = m_settings->GetProfileFileName();
  // Closed first, so that no pending change writes a file back afterwards.
  m_settings->End();
  if (m_settingsCopy)
    m_settingsCopy->End();

  const QString main = CKrProfileManagerImpl::GetFileName(scope, name, false);
  if (main.isEmpty() || !QFile::remove(main))
  {
    // The main file is still there, so the stores are opened again and the profile stays usable.
    m_settings->Begin();
    if (m_settingsCopy)
      m_settingsCopy->Begin();
    return false;
  }
  const QString copy = CKrProfileManagerImpl::GetFileName(scope, name, true);
  if (!copy.isEmpty() && QFileInfo::exists(copy) && !QFile::remove(copy))
    return false;
  if (scope == QSettings::UserScope && !m_isFixed)
  {
    const QString profiles = CKrProfileManagerImpl::GetPath(QSettings::UserScope, false);
    // With an empty base, the path built below would be just "/" and the name, outside the
    // profiles folder.
    if (profiles.isEmpty())
      return false;
    return CKrProfileManagerImpl::RemoveConfigurationFolder(
        QDir::toNativeSeparators(profiles + QLatin1Char('/') + name.toQString()), false);
  }
  return true;
}

bool CreateBackUp(const QDomDocument& document, const CKrString& path)
{
  QFile file(path.toQString());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  QTextStream stream(&file);
  stream.setCodec("UTF-8");
  // EncodingFromTextStream makes the XML declaration follow the stream's codec, so the codec has
  // to be set before saving.
  document.save(stream, 4, QDomNode::EncodingFromTextStream);
  return true;
}

bool CKrProfileImpl::LoadAliasFile(const CKrString& path, std::map<CKrString, CKrString>& aliases)
{
  QFile file(path.toQString());
  if (!file.open(QIODevice::ReadOnly))
    return false;
  QDomDocument document;
  const bool parsed = document.setContent(&file, true);
  file.close();

  const QFileInfo info(file.fileName());
  // completeBaseName drops only the last suffix, so "my.keys.xml" gets "my.keys.bak" and
  // "my.keys.original" beside it. A backup that already exists is not overwritten.
  const QString base = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
  for (const char* suffix : {".bak", ".original"})
  {
    const QString backup = QDir::toNativeSeparators(base + QLatin1String(suffix));
    if (!QFileInfo::exists(backup))
      CreateBackUp(document, CKrString(backup));
  }

  // Entries are merged into the caller's map, and a repeated alias takes the later command.
  // Aliases are stored in upper case because ResolveAlias looks them up that way.
  const QString record = QStringLiteral("record");
  for (QDomElement e = document.documentElement().firstChildElement(record); !e.isNull();
       e = e.nextSiblingElement(record))
    aliases[CKrString(e.attribute(QStringLiteral("alias")).toUpper())] =
        CKrString(e.attribute(QStringLiteral("command")).toUpper());
  return parsed;
}

void CKrProfileImpl::LoadAliases()
{
  m_aliases.clear();
  const QString folder = m_systemFiles.GetAliasPath().toQString();
  // An empty path would list the working folder, which holds no aliases of ours.
  if (folder.isEmpty())
    return;
  const QDir dir(folder);
  // The sort order decides conflicts: if a.xml and B.xml both define "L", the command from B.xml
  // wins because it is read later.
  const QStringList files =
      dir.entryList(QStringList(QStringLiteral("*.xml")), QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : files)
    LoadAliasFile(CKrString(QDir::toNativeSeparators(folder + QLatin1Char('/') + name)), m_aliases);
}

// The input is trimmed and upper-cased for the lookup only: " l\n" is looked up as "L".
CKrString CKrProfileImpl::ResolveAlias(const CKrString& name) const
{
  CKrString key = name;
  key.trimLeft(L' ');
  key.trimRight(L' ');
  key.trimLeft(L'\n');
  key.trimRight(L'\n');
  key.makeUpper();
  auto found = m_aliases.find(key);
  if (found != m_aliases.end())
    return found->second;
  // An alias stored with a leading underscore is also found without it: "line" is tried as "LINE",
  // then as "_LINE". The exact form takes precedence.
  found = m_aliases.find(CKrString(L"_") + key);
  if (found != m_aliases.end())
    return found->second;
  // An unknown name goes back exactly as it came, with its case and surrounding blanks.
  return name;
}
