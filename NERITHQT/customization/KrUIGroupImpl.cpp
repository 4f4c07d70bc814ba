/*
 * Loads, imports and saves one customisation group with its definitions, menus, toolbars, click
 * actions and keys. Load chooses by suffix: an XML file is read in place, while other formats are
 * imported and then kept as a new XML file beside the source. Reading takes the definitions first,
 * because the later sections refer to them by id, and rebuilds the aliases at the end. A file that
 * fails to read, or an import that is refused or fails, sets m_saveBlocked. The helpers at the top
 * keep definition references counted and bring definitions of other groups into this one.
 */
#include "customization/KrUIGroupImpl.h"

#include "customization/KrMNIFileParser.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIXmlFile.h"

#include "files/KrSystemFilesImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrUtils.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

// Gives null for a null group and for a group of another class, so callers must test the result.
CKrUIGroupImpl* KrGroupImpl(CKrUIGroup* group) { return dynamic_cast<CKrUIGroupImpl*>(group); }

void KrSwapDefinition(CKrUIItemDefinitionImpl*& held, CKrUIItemDefinitionImpl* next)
{
  if (held == next)
    return;
  // The new reference is taken before the old one is released, so that the release cannot take the
  // new definition down with it. Either side may be null. With A held once and B twice, the swap
  // leaves B at 3 and A at 0.
  if (next)
    next->AddRef();
  if (held)
    held->DelRef();
  held = next;
}

// Gives a definition usable in the group: the one passed in if it is unowned or already the
// group's, else the group's own of the same id, else a copy added to the group. No reference is
// counted for the caller, who must take one to keep the result.
CKrUIItemDefinitionImpl* KrCheckDefinitionGroup(CKrUIItemDefinitionImpl* definition, CKrUIGroup* group)
{
  if (!definition || !group)
    return definition;
  if (!definition->GetOwnerGroup())
  {
    // Adoption only sets the owner; the definition is not added to the group's collection here.
    definition->SetOwnerGroup(group);
    return definition;
  }
  if (definition->GetOwnerGroup() == group)
    return definition;
  CKrUIGroupImpl* own = KrGroupImpl(group);
  if (!own)
    return definition;
  // Also finds the copy made by an earlier call, so using the same foreign definition repeatedly
  // adds just one copy.
  if (CKrUIItemDefinitionImpl* found = own->GetUIItemDefinitionsImpl()->FindItemImpl(definition->GetId()))
    return found;
  CKrUIImpl* root = KrUIRoot();
  auto* copy = KrDefinitionImpl(root ? root->CreateItemDefinition(definition->GetId(), definition->GetContext())
                                     : new CKrUIItemDefinitionImpl(definition->GetId(), definition->GetContext()));
  copy->SetName(definition->GetName());
  copy->SetCommand(definition->GetCommand());
  copy->SetDescription(definition->GetDescription());
  copy->SetLargeIconInfo(definition->GetLargeIconInfo(), definition->GetIconResource());
  copy->SetSmallIconInfo(definition->GetSmallIconInfo(), definition->GetIconResource());
  if (!own->GetUIItemDefinitionsImpl()->Add(copy))
  {
    // The collection did not take the copy, so it is freed the way it was made. The caller then
    // gets the original, which still belongs to its other group.
    root ? root->DestroyItemDefinition(copy) : delete copy;
    return definition;
  }
  return copy;
}

namespace
{
QDomElement firstBelow(const QDomElement& element, const char* tag)
{
  // Searches all descendants in document order, not just children. If there is none the result is
  // a null element, whose attributes read as empty.
  return element.elementsByTagName(QString::fromLatin1(tag)).at(0).toElement();
}

// DEBUGMODE bit that stops a group from importing CUIX archives.
constexpr int kNoCuixImportBit = 0x40000000;

// The sections of the button collections, in the order of ButtonCollections.
const char* const kButtonSections[] = {"mouse_clicks",  "mouse_shift_clicks",  "mouse_ctrl_clicks",  "mouse_ctrl_shift_clicks",
                                       "tablet_clicks", "tablet_shift_clicks", "tablet_ctrl_clicks", "tablet_ctrl_shift_clicks"};

int KrDebugMode()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  // Without a host the mode is 0, so no bit is set and CUIX import stays allowed.
  return host ? host->getDEBUGMODE() : 0;
}

QWidget* mainWidget()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}
} // namespace

CKrUIGroupImpl::CKrUIGroupImpl() { Init(); }

CKrUIGroupImpl::CKrUIGroupImpl(const CKrString& name, const CKrString& fileName)
    : m_name(name), m_fileName(fileName), m_savePath(fileName)
{
  Init();
}

void CKrUIGroupImpl::Init()
{
  // A fresh id for a new group; reading a group from XML replaces it with the id in the file.
  m_id = KrCreateUniqueID();
  m_definitions.SetOwnerGroup(this);
  m_menus.SetOwnerGroup(this);
  m_menus.SetIsGroupMember(true);
  m_toolbars.SetOwnerGroup(this);
  m_toolbars.SetIsGroupMember(true);
  m_contextMenus.SetOwnerGroup(this);
  m_contextMenus.SetIsGroupMember(true);
  m_accelerators.SetOwnerGroup(this);
  m_doubleClickActions.SetOwnerGroup(this);
  for (CKrUIButtonsCollectionImpl* buttons : ButtonCollections())
    buttons->SetOwnerGroup(this);
  m_tabletMenus.SetOwnerGroup(this);
  m_tempOverrideKeys.SetOwnerGroup(this);
  m_imageItems.SetOwnerGroup(this);
}

// The order must match kButtonSections, since both are walked with one index. The first four are
// mouse and the last four tablet collections, and loading and saving split them at 4.
std::array<CKrUIButtonsCollectionImpl*, 8> CKrUIGroupImpl::ButtonCollections()
{
  return {&m_mouseClicks,  &m_mouseShiftClicks,  &m_mouseCtrlClicks,  &m_mouseCtrlShiftClicks,
          &m_tabletClicks, &m_tabletShiftClicks, &m_tabletCtrlClicks, &m_tabletCtrlShiftClicks};
}

CKrUIGroupImpl::~CKrUIGroupImpl()
{
  // Released in the destructor's body, while the definitions collection still exists; members are
  // destroyed only after it.
  if (auto* middle = KrDefinitionImpl(m_middleButton))
    middle->DelRef();
  m_middleButton = nullptr;
}

void CKrUIGroupImpl::SetMiddleButtonDefinition(CKrUIItemDefinition* definition)
{
  // Counting up first matters when the same definition is set again: its count goes 1, 2, 1 and
  // never touches 0.
  if (auto* next = KrDefinitionImpl(definition))
    next->AddRef();
  if (auto* old = KrDefinitionImpl(m_middleButton))
    old->DelRef();
  m_middleButton = definition;
}

void CKrUIGroupImpl::AddPartialFile(const CKrString& path)
{
  // Paths are compared exactly as text, so two spellings of one file count as different.
  for (const CKrString& held : m_partialFiles)
    if (held == path)
      return;
  m_partialFiles.push_back(path);
}

bool CKrUIGroupImpl::HasPartialFile(const CKrString& path) const
{
  for (const CKrString& held : m_partialFiles)
    if (held == path)
      return true;
  return false;
}

void CKrUIGroupImpl::RemovePartialFile(const CKrString& path)
{
  for (unsigned i = 0; i < m_partialFiles.size(); ++i)
    if (m_partialFiles[i] == path)
    {
      // Removes the first match only and leaves at once, because the later indexes have shifted.
      m_partialFiles.removeAt(i);
      return;
    }
}

CKrUIMenuItem* CKrUIGroupImpl::ResolveAlias(const CKrString& text) const
{
  // Only the part after the last dot is looked up: "A.B.ID_X" and "ID_X" both search for "ID_X".
  // The part before it is not checked against this group.
  const int dot = text.reverseFind(L'.');
  const CKrString alias = dot >= 0 ? text.mid(dot + 1) : text;
  auto found = m_aliases.find(alias);
  return found == m_aliases.end() ? nullptr : found->second;
}

// Replaces only the last suffix of the save path, so "a.v2.cui" gives "a.v2.xml", and makes a
// relative path absolute.
CKrString CKrUIGroupImpl::SaveTarget() const
{
  const QFileInfo info(m_savePath.toQString());
  return CKrString(QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                                            QStringLiteral(".xml")));
}

// Expects the suffix in lower case, as Load passes it; an unknown suffix counts as a failed
// import. Only the menu parser for mnu and mns fills m_loadError here.
bool CKrUIGroupImpl::Import(const CKrString& path, const QString& suffix)
{
  bool imported = false;
  if (suffix == QLatin1String("cui"))
    imported = LoadCUI(path);
  else if (suffix == QLatin1String("cuix"))
    imported = !(KrDebugMode() & kNoCuixImportBit) && LoadCUIX(path);
  else if (suffix == QLatin1String("mnu") || suffix == QLatin1String("mns"))
  {
    CKrMNUFileParser parser(this);
    imported = parser.LoadFile(path, false);
    if (!imported)
      m_loadError = parser.GetError();
  }
  else if (suffix == QLatin1String("mnp"))
    imported = CKrMNPFileParser().LoadFile(path, this);
  else if (suffix == QLatin1String("mni"))
    imported = CKrMNIFileParser(this).LoadFile(path, false);
  return imported;
}

bool CKrUIGroupImpl::Load(const CKrString& path, const CKrString* overrideList)
{
  m_loadError.clear();
  const QString file = path.toQString();
  // A missing file fails without blocking the save, unlike a file that exists but cannot be read.
  if (!QFile::exists(file))
    return false;
  const QFileInfo info(file);
  const QString suffix = info.suffix().toLower();
  // The derived name below is cut at the first dot: "a.v2.cui" and "a.v3.cui" both become "a.xml",
  // so the second import is refused once the first has been saved.
  if (suffix != QLatin1String("xml"))
  {
    // An imported file is kept as the XML file of its base name, beside it.
    const QString derived =
        QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/') + info.baseName() + QStringLiteral(".xml"));
    // Both tests below are needed, because exists() follows links and is false for a link whose
    // target is gone.
    const QFileInfo target(derived);
    // A file of that name is never replaced: it stays as it is and the import is refused.
    if (target.exists() || target.isSymLink())
    {
      m_saveBlocked = true;
      return false;
    }
    // Set before the import, so that later saves go to the XML file and not over the imported
    // source.
    m_fileName = CKrString(derived);
    m_savePath = m_fileName;
    const bool imported = Import(path, suffix);
    RebuildAliases();
    if (!imported)
    {
      // A failed import writes nothing, now or when the customisation is saved.
      m_saveBlocked = true;
      return false;
    }
    SaveXML(m_fileName);
    return true;
  }
  m_savePath = path;
  // ReadXML is called directly, so the error is kept in m_loadError and no message box appears for
  // the main file. The override files below go through LoadXML, which does show one.
  bool ok = ReadXML(path, false, m_loadError);
  if (!ok)
  {
    // A file that is there but could not be read stays as it is.
    m_saveBlocked = true;
    return false;
  }
  if (overrideList)
  {
    // Stays empty without a profile manager; then only list entries with build "*" or with an
    // empty build apply.
    CKrString version;
    if (CKrSystemServices* hub = GetKrSystemServices())
      if (CKrProfileManager* profiles = hub->GetKrProfileManager())
        version = profiles->GetUserVersion();
    // Merged in list order, so a later file works on the result of the earlier ones. The first
    // failure ends the loop and becomes the result.
    for (const CKrString& merged : Get3PPatchFiles(*overrideList, version, CKrUIImpl::GetLanguage()))
      if (!(ok = LoadXML(merged, true)))
        break;
  }
  return ok;
}

bool CKrUIGroupImpl::ReadXML(const CKrString& path, bool merge, QString& error)
{
  QDomDocument document;
  CKrXmlParseError parse;
  if (!KrReadXmlFile(path.toQString(), document, &parse))
  {
    // Filled only when the file does not parse. A section that fails later returns false with the
    // text untouched, and LoadXML uses this difference to decide on the message box.
    error = QStringLiteral("Xml error: %1, line = %2, column = %3 \nwhile loading %4")
                .arg(parse.message)
                .arg(parse.line)
                .arg(parse.column)
                .arg(path.toQString());
    return false;
  }
  const bool ok = LoadXML(document.documentElement(), merge);
  // Only after the main file has loaded well. For "main.xml" this makes "main.bak" and
  // "main.original", each only if it is missing, and their content comes from the shipped file,
  // not from the one just read.
  if (ok && IsPredefinedGroup(path))
  {
    const QFileInfo info(path.toQString());
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
    for (const char* suffix : {".bak", ".original"})
      if (!QFile::exists(stem + QLatin1String(suffix)))
        CreateBackUp(CKrString(stem + QLatin1String(suffix)));
  }
  return ok;
}

bool CKrUIGroupImpl::LoadXML(const CKrString& path, bool merge)
{
  QString error;
  if (ReadXML(path, merge, error))
    return true;
  if (!error.isEmpty())
  {
    // Without a main window the box has no parent and takes the application name as its title.
    QWidget* parent = mainWidget();
    const QString title = parent ? parent->windowTitle() : QCoreApplication::applicationName();
    CKrMessageBox box(QMessageBox::Warning, title, error, QMessageBox::Ok, parent);
    box.exec();
  }
  return false;
}

bool CKrUIGroupImpl::LoadXML(const QDomElement& root, bool merge)
{
  const QDomElement partials = firstBelow(root, "partial_file_list");
  for (QDomElement partial = partials.firstChildElement(QStringLiteral("partial_file")); !partial.isNull();
       partial = partial.nextSiblingElement(QStringLiteral("partial_file")))
    m_partialFiles.push_back(KrAttr(partial, "file_name"));

  const QDomElement group = firstBelow(root, "group");
  m_name = KrAttr(group, "name");
  m_id = KrAttr(group, "id");

  // The first section that fails ends the reading of sections.
  bool ok = m_definitions.LoadXML(firstBelow(group, "definitions"), merge);
  // From here on a false ok skips the call itself, so the later sections keep what they held. The
  // definitions above must stay first, as these sections look them up by id.
  ok = ok && m_menus.LoadXML(firstBelow(group, "menus"), this, merge);
  ok = ok && m_toolbars.LoadXML(firstBelow(group, "toolbars"), this, true, merge);
  ok = ok && m_contextMenus.LoadXML(firstBelow(group, "context_menus"), this, merge);
  ok = ok && m_doubleClickActions.LoadXML(firstBelow(group, "double_click_actions"), this, merge);
  ok = ok && m_accelerators.LoadXML(firstBelow(group, "shortcut_keys"), this, merge);
  const std::array<CKrUIButtonsCollectionImpl*, 8> buttons = ButtonCollections();
  // The tablet menus are read between the two halves of the button sections, in the order SaveXML
  // writes them.
  for (int i = 0; i < 4; ++i)
    ok = ok && buttons[i]->LoadXML(firstBelow(group, kButtonSections[i]), this, merge);
  ok = ok && m_tabletMenus.LoadXML(firstBelow(group, "tablet_menus"), this, merge);
  for (int i = 4; i < 8; ++i)
    ok = ok && buttons[i]->LoadXML(firstBelow(group, kButtonSections[i]), this, merge);
  ok = ok && m_tempOverrideKeys.LoadXML(firstBelow(group, "temp_override_keys"), this, merge);
  // Looked up after the definitions are read, and also when a section has failed. A missing
  // element gives an empty id.
  const QString middle = firstBelow(group, "middle_button_double_click_action").attribute(QStringLiteral("id"));
  SetMiddleButtonDefinition(m_definitions.FindItem(CKrString(middle)));
  // The one section whose absence is tested here: a file without it still loads.
  const QDomElement images = firstBelow(group, "imagemenus");
  if (ok && !images.isNull())
    ok = m_imageItems.LoadXML(images, this, merge);
  // Items read and then dropped (merged into a held one, obsolete, refused)
  // registered their aliases on the way.
  RebuildAliases();
  return ok;
}

// Writes the partial file list and then the group. New elements must come from the root's own
// document, so the root has to belong to one.
bool CKrUIGroupImpl::SaveXML(QDomElement& root)
{
  QDomDocument document = root.ownerDocument();
  QDomElement partials = document.createElement(QStringLiteral("partial_file_list"));
  root.appendChild(partials);
  for (const CKrString& path : m_partialFiles)
  {
    QDomElement partial = document.createElement(QStringLiteral("partial_file"));
    partial.setAttribute(QStringLiteral("file_name"), path.toQString());
    partials.appendChild(partial);
  }
  QDomElement group = document.createElement(QStringLiteral("group"));
  group.setAttribute(QStringLiteral("name"), m_name.toQString());
  group.setAttribute(QStringLiteral("id"), m_id.toQString());
  root.appendChild(group);

  // The element is appended before it is filled. This works because a QDomElement is a handle: the
  // returned copy writes into the same node.
  auto section = [&](const char* name) {
    QDomElement element = document.createElement(QString::fromLatin1(name));
    group.appendChild(element);
    return element;
  };
  QDomElement menus = section("menus");
  m_menus.SaveXML(menus);
  QDomElement toolbars = section("toolbars");
  m_toolbars.SaveXML(toolbars, true);
  QDomElement contextMenus = section("context_menus");
  m_contextMenus.SaveXML(contextMenus);
  QDomElement doubleClicks = section("double_click_actions");
  m_doubleClickActions.SaveXML(doubleClicks);
  QDomElement shortcuts = section("shortcut_keys");
  m_accelerators.SaveXML(shortcuts);
  const std::array<CKrUIButtonsCollectionImpl*, 8> buttons = ButtonCollections();
  for (int i = 0; i < 8; ++i)
  {
    // The tablet menus stand between the mouse clicks and the tablet clicks.
    if (i == 4)
    {
      QDomElement tabletMenus = section("tablet_menus");
      m_tabletMenus.SaveXML(tabletMenus);
    }
    QDomElement clicks = section(kButtonSections[i]);
    buttons[i]->SaveXML(clicks);
  }
  QDomElement keys = section("temp_override_keys");
  m_tempOverrideKeys.SaveXML(keys);
  QDomElement images = section("imagemenus");
  m_imageItems.SaveXML(images);
  QDomElement middle = section("middle_button_double_click_action");
  middle.setAttribute(QStringLiteral("id"), m_middleButton ? m_middleButton->GetId().toQString() : QString());
  // Written last although it is read first; loading finds sections by tag, so their order in the
  // file does not matter.
  m_definitions.SaveXML(group);
  return true;
}

bool CKrUIGroupImpl::SaveXML(const CKrString& path)
{
  QDomDocument document = KrNewXmlDocument(true);
  QDomElement root = document.createElement(QStringLiteral("ui"));
  document.appendChild(root);
  // The whole document is built in memory before the file is touched, so the result tells only
  // whether the writing worked.
  SaveXML(root);
  return KrWriteXmlFile(path.toQString(), document);
}

// True for a file with the main UI file's name whose folder path starts with the configuration
// path, so subfolders count too. The file name is compared with case.
bool CKrUIGroupImpl::IsPredefinedGroup(const CKrString& path)
{
  CKrResources* resources = GetKrResources();
  const QFileInfo info(path.toQString());
  if (!resources || info.fileName() != resources->GetMainUIFileName().toQString())
    return false;
  const QString config =
      QDir::toNativeSeparators(CKrSystemFilesImpl::GetPath(CKrSystemFilesImpl::kConfigurationPath, true, false, false)
                                   .toQString());
  // The empty test is needed, since each string starts with the empty one. Both sides use native
  // separators, as a mix would never match.
  return !config.isEmpty() && QDir::toNativeSeparators(info.absolutePath()).startsWith(config);
}

QString CKrUIGroupImpl::ShippedMainFile()
{
  // cleanPath resolves the "..": from "/opt/app/bin" the path goes on below "/opt/app/Default
  // Files/UI/". The language text is joined to the file name with no separator added.
  return QDir::cleanPath(CKrUtils::applicationDirPath().toQString() + QStringLiteral("/../Default Files/UI/") +
                         CKrUIImpl::GetLanguage().toQString() + QStringLiteral("application.xml"));
}

void CKrUIGroupImpl::CreateBackUp(const CKrString& target)
{
  const QString shipped = ShippedMainFile();
  // QFile::copy never overwrites and fails if the target exists. The copy takes over the source's
  // permissions, so the write bits are added in case the shipped file is read-only.
  if (QFile::copy(shipped, target.toQString()))
    QFile::setPermissions(target.toQString(),
                          QFile::permissions(target.toQString()) | QFile::WriteOwner | QFile::WriteUser);
}

// Filters the list by version, then language, then setting, and returns the paths in document
// order with repeats kept. A missing or unreadable list gives no files, which Load treats as
// nothing to merge.
std::vector<CKrString> CKrUIGroupImpl::Get3PPatchFiles(const CKrString& listPath, const CKrString& userVersion,
                                                       const CKrString& languageFolder)
{
  std::vector<CKrString> files;
  QDomDocument document;
  if (!QFile::exists(listPath.toQString()) || !KrReadXmlFile(listPath.toQString(), document))
    return files;
  const QDomElement root = document.elementsByTagName(QStringLiteral("applicationoverrides")).at(0).toElement();
  if (root.isNull())
    return files;
  const QDomNodeList versions = root.elementsByTagName(QStringLiteral("version"));
  for (int v = 0; v < versions.count(); ++v)
  {
    const QDomElement version = versions.at(v).toElement();
    const QString build = version.attribute(QStringLiteral("build"));
    // Either "*" or the user's version, ignoring case; there is no range or prefix match.
    if (build != QLatin1String("*") && build.compare(userVersion.toQString(), Qt::CaseInsensitive) != 0)
      continue;
    for (QDomElement language = version.firstChildElement(); !language.isNull();
         language = language.nextSiblingElement())
    {
      if (language.tagName().compare(QLatin1String("language"), Qt::CaseInsensitive) != 0)
        continue;
      const QString name = language.attribute(QStringLiteral("name"));
      // The name only has to occur in the folder: "en" fits "en-US", "de" does not. An empty name
      // is skipped first, because it would be contained in each folder.
      if (name.isEmpty() ||
          (name != QLatin1String("*") && !languageFolder.toQString().contains(name, Qt::CaseInsensitive)))
        continue;
      for (QDomElement setting = language.firstChildElement(); !setting.isNull();
           setting = setting.nextSiblingElement())
      {
        if (setting.tagName().compare(QLatin1String("setting"), Qt::CaseInsensitive) != 0 ||
            setting.attribute(QStringLiteral("type")).compare(QLatin1String("QString"), Qt::CaseInsensitive) != 0)
          continue;
        const QString value = QDir::toNativeSeparators(setting.attribute(QStringLiteral("value")));
        // Paths that do not exist are dropped silently, so one absent override does not make the
        // whole load fail.
        if (!value.isEmpty() && QFile::exists(value))
          files.emplace_back(value);
      }
    }
  }
  return files;
}
