/*
 * Carries settings from one profile to another through patch files, and lays override files over a
 * profile. Settings files are read as flat maps with lower-case keys, and in a patch each key
 * gains a prefix: added/, changed/ or removed/. CreatePatch picks the settings to carry and writes
 * them under the first two; ApplyPatch edits the target's map by such a patch and writes it back
 * through the profile's store. Both flush that store first, so the file they read holds its
 * pending changes. Apply3PPatch writes into the store directly, once the file's owner and
 * permissions have passed the check.
 */
#include "profiles/KrProfilePatch.h"

#include "files/KrSystemFilesImpl.h"
#include "settings/KrSettingsImpl.h"

#include <kernel/KrProfileManager.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char* const kContext = "CKrProfilePatch";

const QString kAdded = QStringLiteral("added/");
const QString kChanged = QStringLiteral("changed/");
const QString kRemoved = QStringLiteral("removed/");
const QString kWindow = QStringLiteral("window/");
// These strings are built from the constants above them, so they must stay below: within one
// source file such objects are initialised from top to bottom.
const QString kChangedWindow = kChanged + kWindow;
const QString kChangedWindowVersion = QStringLiteral("changed/window/version");
const QString kMatrixToolbars = QStringLiteral("preferences_matrixtoolbar/toolbars");
const QString kMatrixToolbarsPrefix = kMatrixToolbars + QLatin1Char('/');
const QString kWindowToolbarsPrefix = QStringLiteral("window/toolbars/");
const QString kVisible = QStringLiteral("visible");
const QString kVisibleSuffix = QStringLiteral("/visible");
const QString kWorkspaceName = QStringLiteral("current workspace/workspace name");
const QString kDisplayOptions = QStringLiteral("variables/displayoptions");
const QString kHelpFile = QStringLiteral("files/help_file");
const QChar kListSeparator = QLatin1Char(';');

const QStringList kDrawingSupportKeys = {
    QStringLiteral("files/drawings_paths"),      QStringLiteral("files/template_dwg_path"),
    QStringLiteral("files/xref_path"),           QStringLiteral("files/font_file_map"),
    QStringLiteral("files/wblock_path"),         QStringLiteral("files/linetypes_path"),
    QStringLiteral("files/multiline_style_path"), QStringLiteral("files/color_book_path")};
const QString kPrintSettingsKey = QStringLiteral("files/print_settings_path");
const int kPrintSettingsStorageType = 4;

const QStringList kSystemFolderKeys = {
    QStringLiteral("files/custom_dictionary"),       QStringLiteral("files/fonts_paths"),
    QStringLiteral("files/help_file"),               QStringLiteral("files/log_file_path"),
    QStringLiteral("files/alt_tablet_menu_file"),    QStringLiteral("files/custom_icon_path"),
    QStringLiteral("files/default_internet_url"),    QStringLiteral("files/drivers_path"),
    QStringLiteral("files/smartnew_template_file"), QStringLiteral("files/temp_path"),
    QStringLiteral("files/texture_map_path"),        QStringLiteral("files/tool_palette_path")};

const QStringList kPrintStyleKeys = {
    QStringLiteral("files/page_setup_overrides_template_path"), QStringLiteral("files/plot_log_file_path"),
    QStringLiteral("files/plot_style_tables_path"),             QStringLiteral("files/post_script_prolog_file"),
    QStringLiteral("files/print_file"),                         QStringLiteral("files/print_spool_executable"),
    QStringLiteral("files/print_spooler_path"),                 QStringLiteral("files/printer_config_path"),
    QStringLiteral("files/printer_desc_path"),                  QStringLiteral("files/printer_style_sheet_path")};

const QStringList kUserInterfaceKeys = {kWorkspaceName};

const QStringList kAlwaysKept = {QStringLiteral("cip/cipbuilds"), QStringLiteral("cip/cipconfirm"),
                                 QStringLiteral("cip/cipguid")};

const QStringList kAlwaysSkipped = {
    QStringLiteral("files/alias_path"),    QStringLiteral("files/menus_paths"),
    QStringLiteral("files/enterprise_menu_file"), QStringLiteral("files/menu_file"),
    QStringLiteral("files/workspace_path"), QStringLiteral("files/vsta_templates"),
    QStringLiteral("files/plot_file"),     QStringLiteral("files/support_paths")};

void warn(const QString& text) { qWarning().noquote() << text; }

QString tr(const char* text) { return QCoreApplication::translate(kContext, text); }

// A settings file as a map with its names in lower case, as the store sees
// them; a missing or unreadable file gives an empty map. A profile's own file
// is reported by its store instead.
QMap<QString, QVariant> readFile(const QString& path, bool report = true)
{
  QMap<QString, QVariant> result;
  QFile file(path);
  if (path.isEmpty() || !file.exists())
    return result;
  QMap<QString, QVariant> read;
  if (!file.open(QIODevice::ReadOnly))
  {
    warn(tr("The settings file \"%1\" could not be opened; it is read as empty.").arg(path));
    return result;
  }
  if (!CKrSettingsImpl::ReadXmlFile(file, read))
  {
    if (report && file.size() > 0)
      warn(tr("The settings file \"%1\" is not readable settings XML; it is read as empty.").arg(path));
    return result;
  }
  // Keys that differ in case alone fall together, and the later one in map order wins: with
  // Files/a and files/a, the value of files/a stays, since capitals sort first.
  for (auto it = read.constBegin(); it != read.constEnd(); ++it)
    result.insert(it.key().toLower(), it.value());
  return result;
}

// Replaces the file only once the whole content has been written.
bool writeFile(const QString& path, const QMap<QString, QVariant>& map)
{
  QSaveFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::WriteOnly) || !CKrSettingsImpl::WriteXmlFile(file, map) ||
      !file.commit())
  {
    warn(tr("The settings file \"%1\" could not be written; it is left as it was.").arg(path));
    return false;
  }
  return true;
}

void insertAll(QSet<QString>& set, const QStringList& keys)
{
  for (const QString& key : keys)
    set.insert(key);
}

// Appends the items of the current list that the override lacks.
QString mergedPathList(const QString& overrideText, const QString& current)
{
  // The override's items come first, in their own order. With the override "C;A" and the current
  // list "A;B" the result is "C;A;B". The comparison is case-sensitive, and an empty override
  // gives a result without a leading separator.
  const QStringList overrideItems = overrideText.split(kListSeparator);
  QString result = overrideText;
  for (const QString& item : current.split(kListSeparator, Qt::SkipEmptyParts))
  {
    if (overrideItems.contains(item))
      continue;
    if (!result.isEmpty() && !result.endsWith(kListSeparator))
      result += kListSeparator;
    result += item;
  }
  return result;
}

// Accepts an entry owned by the effective user or by root that neither its group nor others may
// write. A writable folder still passes with the sticky bit, which keeps users from renaming or
// deleting the files of others there: 0755 passes, 0664 fails for a file, 1777 passes for a
// folder.
bool trustedEntry(const struct stat& info, bool isFolder)
{
  const uid_t user = geteuid();
  if (info.st_uid != user && info.st_uid != 0)
    return false;
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) == 0)
    return true;
  return isFolder && (info.st_mode & S_ISVTX) != 0;
}
}

const QStringList& CKrProfilePatch::PathListKeys()
{
  // These are names without their group: Apply3PPatch compares the part after the slash, so a key
  // is merged as a list in whatever group it stands.
  static const QStringList keys = {
      QStringLiteral("support_paths"),       QStringLiteral("workspace_path"),
      QStringLiteral("drivers_path"),        QStringLiteral("drawings_paths"),
      QStringLiteral("menus_paths"),         QStringLiteral("printer_config_path"),
      QStringLiteral("printer_desc_path"),   QStringLiteral("color_book_path"),
      QStringLiteral("tool_palette_path"),   QStringLiteral("texture_map_path"),
      QStringLiteral("fonts_paths"),         QStringLiteral("printer_style_sheet_path")};
  return keys;
}

QString CKrProfilePatch::ownFile()
{
  // Writes pending changes and opens the file again. The store opens an
  // unreadable file only once it has kept a copy of it, so the file that the
  // store has open may be replaced.
  m_settings->Flush();
  const QString path = m_settings->GetFilePath();
  if (path.isEmpty())
    warn(tr("The profile \"%1\" has no readable file; it is not patched.")
             .arg(m_settings->GetProfileFileName().toQString()));
  return path;
}

bool CKrProfilePatch::matrixToolbarsTopLevel() const
{
  return m_settings->Read<int>(L"preferences_system", L"toplevelmode") != 0;
}

// Outside top-level mode a key of a matrix toolbar is looked up by its toolbar:
// preferences_matrixtoolbar/toolbars/draw/row is found if the set holds
// preferences_matrixtoolbar/toolbars/draw. A toolbar key ending in /visible then counts as found
// once the set holds anything at all. An empty set finds nothing.
bool CKrProfilePatch::FindKey(const CKrString& key, const QSet<QString>& set) const
{
  if (set.isEmpty())
    return false;
  const QString text = key.toQString();
  if (text.startsWith(kMatrixToolbarsPrefix) && !(m_settings && matrixToolbarsTopLevel()))
  {
    if (text.endsWith(kVisibleSuffix))
      return true;
    const int slash = text.indexOf(QLatin1Char('/'), kMatrixToolbarsPrefix.size());
    if (slash >= 0)
      return set.contains(text.left(slash));
  }
  return set.contains(text);
}

QSet<QString> CKrProfilePatch::hiddenMatrixToolbars() const
{
  QSet<QString> hidden;
  if (!m_settings->HasGroup(CKrString(kMatrixToolbars)))
    return hidden;
  bool anyVisibleKey = false;
  for (const CKrString& name : m_settings->GetGroups(CKrString(kMatrixToolbars)))
  {
    const CKrString group(kMatrixToolbarsPrefix + name.toQString().toLower());
    const bool hasVisible = m_settings->HasKey(group, CKrString(kVisible));
    anyVisibleKey = anyVisibleKey || hasVisible;
    // A toolbar without a visible key counts as hidden, like one with 0. With draw at 1, edit at 0
    // and view without the key, the result holds edit and view.
    if (!hasVisible || m_settings->Read<int>(group, CKrString(kVisible)) == 0)
      hidden.insert(group.toQString());
  }
  if (!anyVisibleKey)
    hidden.clear();
  return hidden;
}

// Null choices mean that all settings are carried over except those the hidden matrix toolbars
// exclude. With choices, the skip set filters when preferences are ported, and the keep set
// selects when they are not.
void CKrProfilePatch::CreatePatch(const CKrString& backupCopyFile, const CKrString& patchFile,
                                  const CKrMigrationSettings* choices)
{
  if (!m_settings)
    return;
  const QString source = ownFile();
  if (source.isEmpty())
    return;
  const Map current = readFile(source, false);
  const Map defaults = readFile(backupCopyFile.toQString());

  const bool portPreferences = !choices || choices->GetPreferencesAndSystemVariables();
  const bool portUserInterface = choices && choices->GetUserInterface();
  QSet<QString> keep, skip;
  if (choices)
  {
    QStringList drawingSupport = kDrawingSupportKeys;
    if (CKrSystemFilesImpl::GetPlotSettingsStorageType() == kPrintSettingsStorageType)
      drawingSupport << kPrintSettingsKey;
    insertAll(choices->GetDrawingSupportFolders() ? keep : skip, drawingSupport);
    insertAll(choices->GetSystemFolders() ? keep : skip, kSystemFolderKeys);
    insertAll(choices->GetPrintStyles() ? keep : skip, kPrintStyleKeys);
    insertAll(choices->GetUserInterface() ? keep : skip, kUserInterfaceKeys);
    insertAll(keep, kAlwaysKept);
    insertAll(skip, kAlwaysSkipped);
  }
  skip.unite(hiddenMatrixToolbars());

  Map patch;
  for (auto it = current.constBegin(); it != current.constEnd(); ++it)
  {
    const QString& key = it.key();
    bool selected;
    // Window keys follow the user interface choice alone; neither set is asked about them.
    if (key.startsWith(kWindow))
      selected = !choices || portUserInterface;
    else if (portPreferences)
      selected = !FindKey(CKrString(key), skip);
    else
      selected = FindKey(CKrString(key), keep);
    if (!selected)
      continue;
    const QVariant value = key == kDisplayOptions ? QVariant(qlonglong(0)) : it.value();
    // A key counts as changed when the defaults have it at all; values are not compared, so a
    // setting equal to its default is carried too. The workspace name is filed as added in either
    // case.
    const bool added = !defaults.contains(key) || key.compare(kWorkspaceName, Qt::CaseInsensitive) == 0;
    patch.insert((added ? kAdded : kChanged) + key, value);
  }

  // Toolbars that only the defaults have are carried over as hidden.
  for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it)
  {
    const QString& key = it.key();
    // Without such an entry, a profile that receives the patch could go on showing a toolbar that
    // is missing here.
    if (current.contains(key) || !key.endsWith(kVisibleSuffix))
      continue;
    if (key.startsWith(kMatrixToolbarsPrefix))
      patch.insert(kChanged + key, QVariant(0));
    else if (key.startsWith(kWindowToolbarsPrefix))
      patch.insert(kChanged + key, QVariant(false));
  }

  writeFile(patchFile.toQString(), patch);
}

void CKrProfilePatch::ApplyPatch(const CKrString& patchFile)
{
  if (!m_settings)
    return;
  const QString target = ownFile();
  if (target.isEmpty())
    return;
  Map current = readFile(target, false);
  const Map patch = readFile(patchFile.toQString());

  // An older window layout replaces the whole current one.
  const auto firstWindowKey = patch.lowerBound(kChangedWindow);
  // The map is sorted, so the first key not below changed/window/ shows whether any key has that
  // prefix.
  const bool windowChanged = firstWindowKey != patch.constEnd() && firstWindowKey.key().startsWith(kChangedWindow);
  if (windowChanged && !patch.contains(kChangedWindowVersion))
  {
    for (auto it = current.begin(); it != current.end();)
      it = it.key().startsWith(kWindow) ? current.erase(it) : std::next(it);
  }

  // Removals come before insertions, so a key that the patch both removes and adds ends up
  // present. The prefix is cut off: removed/files/x removes files/x.
  for (auto it = patch.constBegin(); it != patch.constEnd(); ++it)
    if (it.key().startsWith(kRemoved))
      current.remove(it.key().mid(kRemoved.size()));
  for (auto it = patch.constBegin(); it != patch.constEnd(); ++it)
  {
    if (it.key().startsWith(kAdded))
      current.insert(it.key().mid(kAdded.size()), it.value());
    else if (it.key().startsWith(kChanged))
      current.insert(it.key().mid(kChanged.size()), it.value());
  }
  // Comes after the patch, so that neither the profile's own help file path nor one from the patch
  // survives.
  current.insert(kHelpFile, QString());

  // The store writes the file, so that what it holds of the file and the file
  // stay one.
  for (const CKrString& group : m_settings->GetGroups(CKrString()))
    m_settings->RemoveGroup(group);
  // Keys outside any group need a pass of their own. Without both passes, entries taken out of the
  // map would live on in the store and be written back.
  for (const CKrString& key : m_settings->GetKeys(CKrString()))
    m_settings->RemoveKey(CKrString(), key);
  for (auto it = current.constBegin(); it != current.constEnd(); ++it)
  {
    // Splits at the last slash because groups may be nested: window/toolbars/draw/visible goes to
    // the group window/toolbars/draw as visible. A key without a slash goes whole to the empty
    // group, since mid(0) returns all of it.
    const int slash = it.key().lastIndexOf(QLatin1Char('/'));
    m_settings->Write(CKrString(slash < 0 ? QString() : it.key().left(slash)), CKrString(it.key().mid(slash + 1)),
                      it.value());
  }
  m_settings->Flush();
}

void CKrProfilePatch::Apply3PPatch(const CKrString& overrideFile)
{
  if (!m_settings)
    return;
  const QString path = overrideFile.toQString();
  QString reason;
  if (!IsTrustedOverrideFile(path, &reason))
  {
    warn(tr("The profile override file \"%1\" is not applied: %2").arg(path, reason));
    return;
  }
  // The check examined the canonical path, so the file is read by that path too and not through a
  // link.
  const Map overrides = readFile(QFileInfo(path).canonicalFilePath());
  for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it)
  {
    // Just keys of the form group/name are applied; a key in a nested group, such as a/b/c, is
    // passed over, as is one without a group.
    const QStringList parts = it.key().split(QLatin1Char('/'));
    if (parts.size() != 2)
      continue;
    const CKrString group(parts[0]), name(parts[1]);
    QVariant value = it.value();
    if (value.userType() == QMetaType::QString && PathListKeys().contains(parts[1]))
    {
      // An empty current list is simply replaced. Otherwise the merge can be repeated at each
      // start without growing the list: "C;A" over the stored "C;A;B" gives "C;A;B" again.
      const QString currentText = m_settings->Read<QString>(group, name);
      if (!currentText.isEmpty())
        value = mergedPathList(value.toString(), currentText);
    }
    m_settings->Write(group, name, value);
  }
}

// The reason is optional and is set on refusal alone; an accepted file leaves it untouched.
bool CKrProfilePatch::IsTrustedOverrideFile(const QString& path, QString* reason)
{
  auto refuse = [reason](const QString& why) {
    if (reason)
      *reason = why;
    return false;
  };
  const QString canonical = path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
  if (canonical.isEmpty())
    return refuse(tr("the file does not exist."));

  struct stat info;
  const QByteArray file = QFile::encodeName(canonical);
  if (::stat(file.constData(), &info) != 0 || !S_ISREG(info.st_mode))
    return refuse(tr("it is not a regular file."));
  if (!trustedEntry(info, false))
    return refuse(tr("the file can be changed by other users."));

  QDir folder = QFileInfo(canonical).dir();
  // Every folder up to and including the root is examined, since whoever can change one of them
  // could put another file in place. For /opt/data/x.xml these are /opt/data, /opt and /.
  for (;;)
  {
    const QString folderPath = folder.absolutePath();
    if (::stat(QFile::encodeName(folderPath).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
      return refuse(tr("the folder \"%1\" cannot be examined.").arg(folderPath));
    if (!trustedEntry(info, true))
      return refuse(tr("the folder \"%1\" can be changed by other users.").arg(QDir::toNativeSeparators(folderPath)));
    if (folder.isRoot())
      break;
    folder.setPath(QFileInfo(folderPath).absolutePath());
  }
  return true;
}
