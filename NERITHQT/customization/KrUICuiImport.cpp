// The import of CUI files and CUIX archives: the group's walk of a CUI
// document, and the root's import of the groups, workspaces and partial files
// that a CUI root file names. Archive entries are read in memory.
#include "customization/KrUICuiXml.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIWorkspaceImpl.h"
#include "customization/KrUIXmlFile.h"

#include "files/KrSystemFilesImpl.h"
#include "profiles/KrProfileManagerImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrMessageBox.h>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace
{
const QString kWorkspaceRoot = QStringLiteral("WorkspaceRoot.cui");

CKrProfileImpl* currentProfile()
{
  CKrProfileManagerImpl* profiles = GetKrProfileManagerImpl();
  return profiles ? profiles->GetCurrentProfile() : nullptr;
}

QWidget* mainWindow()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

// An entry is taken only as a plain file at the top of the archive: a name
// with a folder in it, or one that climbs out, is never used as a path.
bool isTopLevelName(const QString& name)
{
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

bool isCustomisationEntry(const QuaZipFileInfo64& info)
{
  return !info.name.endsWith(QLatin1Char('/')) && !info.isSymbolicLink() && isTopLevelName(info.name) &&
         QFileInfo(info.name).suffix().compare(QLatin1String("cui"), Qt::CaseInsensitive) == 0;
}

// The customisation files of the archive from its directory, none inflated:
// false when they would inflate beyond the bound in all, or the directory is damaged.
bool checkArchiveSize(QuaZip& zip, QString& error)
{
  quint64 total = 0;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile())
  {
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info))
      break;
    if (isCustomisationEntry(info))
      total += info.uncompressedSize;
    if (total > quint64(kKrMaxArchiveInflated))
    {
      error = QStringLiteral("the customization files of the archive inflate to more than %1 MB")
                  .arg(kKrMaxArchiveInflated / (1024 * 1024));
      return false;
    }
  }
  if (zip.getZipError() != UNZ_OK)
  {
    error = QStringLiteral("the archive is damaged");
    return false;
  }
  return true;
}

// Calls the visitor with the name and data of every top-level customisation
// file entry (".cui") of the archive, in archive order, until it returns
// false; other entries are not inflated. False, with the reason, when the
// archive cannot be opened, is damaged or too large.
template <class Visitor>
bool forEachEntry(const QString& path, Visitor visit, QString& error)
{
  QuaZip zip(path);
  if (!zip.open(QuaZip::mdUnzip))
  {
    error = QStringLiteral("the file is not a readable archive");
    return false;
  }
  bool ok = checkArchiveSize(zip, error);
  for (bool more = ok && zip.goToFirstFile(); more; more = zip.goToNextFile())
  {
    QuaZipFileInfo64 info;
    ok = zip.getCurrentFileInfo(&info);
    if (!ok)
      break;
    if (!isCustomisationEntry(info))
      continue;
    QuaZipFile entry(&zip);
    ok = entry.open(QIODevice::ReadOnly);
    if (!ok)
      break;
    const QByteArray data = entry.read(qint64(info.uncompressedSize));
    entry.close();
    // A damaged entry (bad checksum, truncated data) fails the archive.
    ok = entry.getZipError() == UNZ_OK && data.size() == qint64(info.uncompressedSize);
    if (!ok)
      break;
    if (!data.isEmpty() && !visit(info.name, data))
      break;
  }
  // A damaged central directory ends the walk early with an error.
  if (ok && zip.getZipError() != UNZ_OK)
    ok = false;
  if (!ok && error.isEmpty())
    error = QStringLiteral("the archive is damaged");
  zip.close();
  return ok;
}

QString parseErrorText(const QString& path, const CKrXmlParseError& error)
{
  return QStringLiteral("Xml error: %1, line = %2, column = %3 \nwhile loading %4")
      .arg(error.message)
      .arg(error.line)
      .arg(error.column)
      .arg(path);
}

void showParseError(const QString& path, const CKrXmlParseError& error)
{
  QWidget* parent = mainWindow();
  const QString title = parent ? parent->windowTitle() : QCoreApplication::applicationName();
  CKrMessageBox box(QMessageBox::Warning, title, parseErrorText(path, error), QMessageBox::Ok, parent);
  box.setFixedSize(box.sizeHint());
  box.exec();
}

// A file name made from a text such as a workspace name: no folders, no
// characters that file systems refuse, no leading dots.
QString safeFileStem(const QString& text)
{
  QString stem;
  for (const QChar c : text)
    stem += (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) ? QLatin1Char('_') : c;
  stem = stem.trimmed();
  while (stem.startsWith(QLatin1Char('.')))
    stem.remove(0, 1);
  while (stem.endsWith(QLatin1Char('.')) || stem.endsWith(QLatin1Char(' ')))
    stem.chop(1);
  stem = stem.left(120);
  return stem.isEmpty() ? QStringLiteral("Workspace") : stem;
}

// A path in the folder named after the stem that neither an existing file nor
// a file the root will write at exit already has.
template <class Taken>
QString freePath(const QString& folder, const QString& stem, Taken taken)
{
  QString path = folder + QLatin1Char('/') + stem + QStringLiteral(".xml");
  for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink() || taken(path); ++n)
    path = folder + QLatin1Char('/') + stem + QStringLiteral(" (%1).xml").arg(n);
  return QDir::toNativeSeparators(path);
}

bool samePath(const QString& a, const QString& b)
{
  return QDir::cleanPath(QDir::fromNativeSeparators(a)) == QDir::cleanPath(QDir::fromNativeSeparators(b));
}

// A partial file named in a CUI file, relative to the CUI file's folder;
// empty when it is absolute or leaves that folder.
QString partialFilePath(const QString& folder, QString text)
{
  text = text.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (folder.isEmpty() || text.isEmpty() || QDir::isAbsolutePath(text))
    return QString();
  const QString base = QDir::cleanPath(folder);
  const QString path = QDir::cleanPath(base + QLatin1Char('/') + text);
  if (!path.startsWith(base + QLatin1Char('/')))
    return QString();
  // Nor through a link.
  const QString realBase = QFileInfo(base).canonicalFilePath();
  const QString real = QFileInfo(path).canonicalFilePath();
  if (!real.isEmpty() && !real.startsWith(realBase + QLatin1Char('/')))
    return QString();
  return QDir::toNativeSeparators(path);
}

// Imports the partial files, groups and workspaces of a parsed CUI root file.
// The partial files are looked for in the folder (none without a folder);
// the groups are kept beside the source, in the XML file of its base name.
bool importCuiRoot(CKrUIImpl& root, const QDomElement& document, const QString& folder, const QString& source,
                   bool baseGroup)
{
  const QDomElement common = KrCuiFirst(document, QStringLiteral("CommonItems"));
  for (const QDomElement& partial : KrCuiChildren(common, QStringLiteral("PartialMenuFile")))
  {
    const QString path = partialFilePath(folder, partial.text());
    if (!path.isEmpty())
      root.LoadResourceFile(CKrString(path));
  }

  bool imported = false;
  const QFileInfo sourceInfo(source);
  const QString sourceFolder = sourceInfo.absolutePath();
  int groups = 0;
  for (const QDomElement& element : KrCuiAll(document, QStringLiteral("MenuGroup")))
  {
    const CKrString name = KrAttr(element, "Name");
    // The first group takes the source's base name, any further one its own name too.
    QString stem = sourceInfo.baseName();
    if (groups++ > 0)
      stem += QLatin1Char('_') + safeFileStem(name.toQString());
    const QString file = QDir::toNativeSeparators(sourceFolder + QLatin1Char('/') + stem + QStringLiteral(".xml"));
    bool taken = QFileInfo::exists(file) || QFileInfo(file).isSymLink();
    for (const auto& entry : root.Groups())
      taken = taken || samePath(entry.second->SaveTarget().toQString(), file);
    // A group whose name or file is taken is left unfilled: the existing one stays as it is.
    if (taken || root.GetGroupImpl(name))
      continue;
    auto* group = new CKrUIGroupImpl(name, CKrString(file));
    group->SetBaseGroup(baseGroup);
    if (!root.AddGroup(group))
    {
      delete group;
      continue;
    }
    imported = group->LoadCUI(element) || imported;
  }

  CKrProfileImpl* profile = currentProfile();
  const std::vector<CKrString> folders =
      profile ? profile->GetSystemFilesImpl()->GetWorkspacePath() : std::vector<CKrString>();
  if (folders.empty())
    return imported;
  const QString workspaceFolder = QDir::cleanPath(QDir::fromNativeSeparators(folders.front().toQString()));
  for (const QDomElement& element : KrCuiAll(document, QStringLiteral("Workspace")))
  {
    const std::vector<QDomElement> nameElements = KrCuiChildren(element, QStringLiteral("Name"));
    const CKrString name(nameElements.empty() ? QString() : nameElements.front().text());
    if (root.GetWorkspaceImpl(name))
      continue;
    const QString file = freePath(workspaceFolder, safeFileStem(name.toQString()), [&](const QString& path) {
      for (const auto& entry : root.Workspaces())
        if (samePath(entry.second->GetFileName().toQString(), path))
          return true;
      return false;
    });
    auto* workspace = KrWorkspaceImpl(root.CreateWorkspace(name, CKrString(file)));
    if (!root.AddWorkspace(workspace))
    {
      delete workspace;
      continue;
    }
    imported = workspace->LoadCUI(element) || imported;
  }
  return imported;
}
} // namespace

// Group import.

bool CKrUIGroupImpl::LoadCUI(const CKrString& path)
{
  QDomDocument document;
  CKrXmlParseError error;
  if (!KrReadXmlFile(path.toQString(), document, &error))
  {
    m_loadError = parseErrorText(path.toQString(), error);
    return false;
  }
  return LoadCUI(document.documentElement());
}

bool CKrUIGroupImpl::LoadCUI(const QDomElement& element)
{
  if (KrCuiName(element) == QLatin1String("MenuGroup") && element.hasAttribute(QStringLiteral("Name")))
    m_name = KrAttr(element, "Name");
  else
  {
    const QDomElement nested = KrCuiFirst(element, QStringLiteral("MenuGroup"));
    if (nested.hasAttribute(QStringLiteral("Name")))
      m_name = KrAttr(nested, "Name");
  }
  for (const QDomElement& macros : KrCuiAll(element, QStringLiteral("MacroGroup")))
    m_definitions.LoadCUI(macros);
  const std::vector<QDomElement> menuRoots = KrCuiAll(element, QStringLiteral("MenuRoot"));
  bool ok = true;
  if (menuRoots.empty())
    ok = LoadCUISubGroup(element);
  for (const QDomElement& menuRoot : menuRoots)
    ok = LoadCUISubGroup(menuRoot) && ok;
  return ok;
}

bool CKrUIGroupImpl::LoadCUISubGroup(const QDomElement& menuRoot)
{
  auto first = [&](const char* name) { return KrCuiFirst(menuRoot, QString::fromLatin1(name)); };
  // The root itself, when it bears the name.
  auto self = [&](const char* name) {
    return KrCuiName(menuRoot) == QLatin1String(name) ? menuRoot : first(name);
  };
  m_accelerators.LoadCUI(first("AcceleratorRoot"), this);
  m_tempOverrideKeys.LoadCUI(first("OverrideRoot"), this);
  // Plain, Shift, Ctrl, Ctrl and Shift; further button groups are ignored.
  CKrUIButtonsCollectionImpl* const mouse[] = {&m_mouseClicks, &m_mouseShiftClicks, &m_mouseCtrlClicks,
                                               &m_mouseCtrlShiftClicks};
  CKrUIButtonsCollectionImpl* const tablet[] = {&m_tabletClicks, &m_tabletShiftClicks, &m_tabletCtrlClicks,
                                                &m_tabletCtrlShiftClicks};
  auto buttons = [&](const char* rootName, CKrUIButtonsCollectionImpl* const* collections) {
    const std::vector<QDomElement> groups = KrCuiAll(first(rootName), QStringLiteral("ButtonGroup"));
    for (size_t i = 0; i < groups.size() && i < 4; ++i)
      collections[i]->LoadCUI(groups[i], this);
  };
  buttons("MouseButtonRoot", mouse);
  buttons("DigitizerButtonRoot", tablet);
  const bool menus = LoadMenus(self("PopMenuRoot"));
  LoadToolbars(self("ToolbarRoot"));
  m_tabletMenus.LoadCUI(first("TabletMenuRoot"), this);
  m_doubleClickActions.LoadCUI(first("DoubleClickRoot"), this);
  return menus;
}

bool CKrUIGroupImpl::IsContextMenu(const std::vector<CKrString>& aliases)
{
  bool context = true;
  for (const CKrString& alias : aliases)
  {
    const QString text = alias.toQString();
    if (!text.startsWith(QLatin1String("POP")))
      continue;
    bool number = false;
    const int value = text.mid(3).toInt(&number, 10);
    if (number && value > 0 && value < 500)
      context = false;
  }
  return context;
}

bool CKrUIGroupImpl::LoadMenus(const QDomElement& popMenuRoot)
{
  CKrUIImpl* root = KrUIRoot();
  // Targets of sub-menu references; what nothing references is released at the end.
  CKrMenuReferencePool pool;
  for (const QDomElement& element : KrCuiChildren(popMenuRoot, QStringLiteral("PopMenu")))
  {
    CKrUIMenuItemImpl* menu =
        KrMenuItemImpl(root ? root->CreateMenuItem(CKrUI::kMenuPlain, CKrString(), CKrString(), CKrString())
                            : new CKrUIMenuItemImpl(CKrUI::kMenuPlain, CKrString(), CKrString(), CKrString()));
    menu->SetOwnerGroup(this);
    menu->LoadPopItem(element, this);
    const std::vector<CKrString> aliases = menu->GetAliases();
    if (aliases.empty())
      pool.Add(menu);
    else if (IsContextMenu(aliases))
      m_contextMenus.Add(menu);
    else
      m_menus.Add(menu);
  }
  bool ok = true;
  for (unsigned i = 0; ok && i < m_contextMenus.GetCount(); ++i)
    ok = m_contextMenus.GetItemImpl(i)->ResolveReferences(pool, kKrMaxMenuDepth);
  for (unsigned i = 0; ok && i < m_menus.GetCount(); ++i)
    ok = m_menus.GetItemImpl(i)->ResolveReferences(pool, kKrMaxMenuDepth);
  if (!ok)
    m_loadError = QStringLiteral("sub-menu references chain deeper than %1 levels").arg(kKrMaxMenuDepth);
  return ok;
}

void CKrUIGroupImpl::LoadToolbars(const QDomElement& toolbarRoot)
{
  CKrUIImpl* root = KrUIRoot();
  for (const QDomElement& element : KrCuiChildren(toolbarRoot, QStringLiteral("Toolbar")))
  {
    CKrUIToolbarItemImpl* toolbar = KrToolbarItemImpl(root ? root->CreateToolbarItem(CKrUI::kToolbarItem, CKrString())
                                                           : new CKrUIToolbarItemImpl());
    toolbar->LoadToolbar(element, this);
    m_toolbars.Add(toolbar);
  }
  // Flyouts name their toolbar by alias; a later toolbar wins an alias.
  std::map<CKrString, CKrString> byAlias;
  for (unsigned i = 0; i < m_toolbars.GetCount(); ++i)
  {
    CKrUIToolbarItemImpl* toolbar = m_toolbars.GetItemImpl(i);
    for (const CKrString& alias : toolbar->GetAliases())
      byAlias[alias] = toolbar->GetUID();
  }
  for (unsigned i = 0; i < m_toolbars.GetCount(); ++i)
  {
    CKrUIToolbarItemCollectionImpl* children = m_toolbars.GetItemImpl(i)->GetChildrenImpl();
    for (unsigned k = 0; k < children->GetCount(); ++k)
    {
      CKrUIToolbarItemImpl* child = children->GetItemImpl(k);
      if (child->GetType() != CKrUI::kToolbarFlyout)
        continue;
      const auto found = byAlias.find(child->GetFlyoutID());
      if (found != byAlias.end())
        child->SetFlyoutID(found->second);
    }
  }
}

bool CKrUIGroupImpl::LoadCUIX(const CKrString& path)
{
  if (!currentProfile())
    return false;
  bool imported = false;
  QString refused;
  const bool readable = forEachEntry(
      path.toQString(),
      [&](const QString& name, const QByteArray& data) {
        // An entry that cannot be read is passed over; the first reason is kept.
        QDomDocument document;
        CKrXmlParseError error;
        if (!KrParseXml(data, document, &error))
        {
          if (refused.isEmpty())
            refused = parseErrorText(path.toQString() + QLatin1Char('/') + name, error);
        }
        else if (LoadCUI(document.documentElement()))
          imported = true;
        else if (refused.isEmpty())
          refused = m_loadError;
        return true;
      },
      m_loadError);
  if (readable && !imported)
    m_loadError = refused.isEmpty() ? QStringLiteral("the archive holds no customization file") : refused;
  return readable && imported;
}

// Root import.

bool CKrUIImpl::LoadCUIFile(const CKrString& path, bool baseGroup)
{
  const QString file = path.toQString();
  if (!mainWindow() || !QFileInfo(file).isFile())
    return false;
  QDomDocument document;
  CKrXmlParseError error;
  if (!KrReadXmlFile(file, document, &error))
  {
    showParseError(file, error);
    return false;
  }
  return importCuiRoot(*this, document.documentElement(), QFileInfo(file).absolutePath(), file, baseGroup);
}

bool CKrUIImpl::GetWorkspaceFromCUIXFile(const CKrString& path)
{
  if (!currentProfile())
    return false;
  const QString archive = path.toQString();
  QByteArray rootFile;
  QString refused;
  if (!forEachEntry(
          archive,
          [&](const QString& name, const QByteArray& data) {
            if (name != kWorkspaceRoot)
              return true;
            rootFile = data;
            return false;
          },
          refused))
    return false;
  if (rootFile.isEmpty() || !mainWindow())
    return true;
  QDomDocument document;
  CKrXmlParseError error;
  if (!KrParseXml(rootFile, document, &error))
  {
    showParseError(archive + QLatin1Char('/') + kWorkspaceRoot, error);
    return true;
  }
  // The root file lies in no folder: it names no partial files that could be found.
  importCuiRoot(*this, document.documentElement(), QString(), archive, false);
  return true;
}
