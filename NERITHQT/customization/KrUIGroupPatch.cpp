// Patch files of a customisation group: the differences of a changed group
// against its base, and their application to another group; and the files
// through which the migration carries a user's changes to a new version.
#include "customization/KrUIDifferences.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIWorkspaceImpl.h"
#include "customization/KrUIXmlFile.h"

#include "migration/KrMigration.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrMessageBox.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace
{
// The sections of a group patch, in the order of the file.
enum Section
{
  // Each value is an index into kSectionNames and a case in the switches of CreatePatchFile and
  // ApplyPatchFile. A new section goes before kSectionCount and needs its name at the same
  // position and a case in both switches.
  kDefinitions,
  kMenus,
  kToolbars,
  kAccelerators,
  kDoubleClickActions,
  kContextMenus,
  kMouseClicks,
  kMouseShiftClicks,
  kMouseCtrlClicks,
  kMouseCtrlShiftClicks,
  kTempOverrideKeys,
  kImageMenus,
  kSectionCount
};

// These are the element names in the patch file: kToolbars is 2, so toolbars are written and
// looked up as "toolbars". With a name changed here, the section is no longer found in patches
// written before.
const char* const kSectionNames[kSectionCount] = {
    "definitions",        "menus",       "toolbars",          "accelerators",
    "double_click_actions", "context_menus", "mouse_clicks",    "mouse_shift_clicks",
    "mouse_ctrl_clicks",  "mouse_ctrl_shift_clicks", "temp_override_keys", "imagemenus"};

// Blocks until the user closes the box. Without system services or a main frame the box has no
// parent and takes the application name as its title.
void showXmlError(const CKrXmlParseError& error, const QString& path)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  QWidget* parent = frame ? frame->GetQWidget() : nullptr;
  const QString title = parent ? parent->windowTitle() : QCoreApplication::applicationName();
  const QString text = QStringLiteral("Xml error: %1, line = %2, column = %3 \nwhile loading %4")
                           .arg(error.message)
                           .arg(error.line)
                           .arg(error.column)
                           .arg(path);
  CKrMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
  box.exec();
}
} // namespace

// The trial open tells two failures apart: a file that cannot be opened gives false silently,
// while one that opens but does not parse also shows the message.
bool KrReadPatchFile(const QString& path, QDomDocument& document)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  file.close();
  CKrXmlParseError error;
  if (KrReadXmlFile(path, document, &error))
    return true;
  showXmlError(error, path);
  // Leaves the caller an empty document instead of whatever the failed parse put there.
  document = QDomDocument();
  return false;
}

// This group is the changed one and base the one it is compared with; base must not be null.
// Neither group's file is touched, only the one at path.
void CKrUIGroupImpl::CreatePatchFile(CKrUIGroupImpl* base, const CKrString& path)
{
  QDomDocument document = KrNewXmlDocument(false);
  QDomElement root = document.createElement(QStringLiteral("ovverides"));
  document.appendChild(root);

  QDomElement partials = document.createElement(QStringLiteral("partial_file_list"));
  CreateArrayDiff(partials, m_partialFiles, base->m_partialFiles);
  root.appendChild(partials);

  for (int section = 0; section < kSectionCount; ++section)
  {
    QDomElement element = document.createElement(QString::fromLatin1(kSectionNames[section]));
    // A QDomElement is a handle to a shared node, so what CreateDiff adds afterwards still lands
    // in the document. A section without differences keeps its element.
    root.appendChild(element);
    switch (section)
    {
    case kDefinitions:
      m_definitions.CreateDiff(element, &base->m_definitions);
      break;
    case kMenus:
      m_menus.CreateDiff(element, &base->m_menus);
      break;
    case kToolbars:
      // ApplyPatchFile passes the same flag for toolbars; keep the two calls in step.
      m_toolbars.CreateDiff(element, &base->m_toolbars, true);
      break;
    case kAccelerators:
      m_accelerators.CreateDiff(element, &base->m_accelerators);
      break;
    case kDoubleClickActions:
      m_doubleClickActions.CreateDiff(element, base->m_doubleClickActions);
      break;
    case kContextMenus:
      m_contextMenus.CreateDiff(element, &base->m_contextMenus);
      break;
    case kMouseClicks:
      m_mouseClicks.CreateDiff(element, base->m_mouseClicks);
      break;
    case kMouseShiftClicks:
      m_mouseShiftClicks.CreateDiff(element, base->m_mouseShiftClicks);
      break;
    case kMouseCtrlClicks:
      m_mouseCtrlClicks.CreateDiff(element, base->m_mouseCtrlClicks);
      break;
    case kMouseCtrlShiftClicks:
      m_mouseCtrlShiftClicks.CreateDiff(element, base->m_mouseCtrlShiftClicks);
      break;
    case kTempOverrideKeys:
      m_tempOverrideKeys.CreateDiff(element, base->m_tempOverrideKeys);
      break;
    case kImageMenus:
      m_imageItems.CreateDiff(element, &base->m_imageItems);
      break;
    default:
      break;
    }
  }

  // The old patch goes first, so that a failed write does not leave it to be taken for the new
  // one.
  QFile::remove(path.toQString());
  KrWriteXmlFile(path.toQString(), document);
}

// Changes nothing when the patch cannot be read. Otherwise the partial files come first, then the
// sections in enum order, then the definition replacements and last the aliases, which need the
// final items.
void CKrUIGroupImpl::ApplyPatchFile(const CKrString& path)
{
  QDomDocument document;
  if (!KrReadPatchFile(path.toQString(), document))
    return;
  const QDomElement root = document.documentElement();

  QDomElement partials = root.elementsByTagName(QStringLiteral("partial_file_list")).at(0).toElement();
  const QString patchFolder = QFileInfo(path.toQString()).absolutePath();
  // The paths are rewritten inside the document because ApplyCollectionDiff reads the same records
  // below. With the patch in C:\p, an added "extra.xml" that is not in the current directory
  // becomes C:\p\extra.xml, while "sub\extra.xml" has a separator and stays as it is.
  for (QDomElement& record : KrDiffRecords(partials, "added"))
  {
    StringController controller(record);
    const QString value = QDir::toNativeSeparators(controller.Read().toQString());
    // A bare name of a file that is not there names the file beside the patch.
    if (!QFile::exists(value) && !value.contains(QDir::separator()))
      controller.Write(CKrString(QDir::toNativeSeparators(patchFolder) + QDir::separator() + value));
    else
      controller.Write(CKrString(value));
  }
  ApplyCollectionDiff(partials, m_partialFiles);

  // Handed to the definitions, the first section, and used only after the last one, so it has to
  // live outside the loop.
  KrDefinitionReplacements replacements;
  for (int section = 0; section < kSectionCount; ++section)
  {
    // A section missing from the patch gives a null element here, which still goes to its
    // ApplyDiff.
    const QDomElement element =
        root.elementsByTagName(QString::fromLatin1(kSectionNames[section])).at(0).toElement();
    switch (section)
    {
    case kDefinitions:
      m_definitions.ApplyDiff(element, replacements);
      break;
    case kMenus:
      m_menus.ApplyDiff(element);
      break;
    case kToolbars:
      m_toolbars.ApplyDiff(element, true);
      break;
    case kAccelerators:
      m_accelerators.ApplyDiff(element);
      break;
    case kDoubleClickActions:
      m_doubleClickActions.ApplyDiff(element);
      break;
    case kContextMenus:
      m_contextMenus.ApplyDiff(element);
      break;
    case kMouseClicks:
      m_mouseClicks.ApplyDiff(element);
      break;
    case kMouseShiftClicks:
      m_mouseShiftClicks.ApplyDiff(element);
      break;
    case kMouseCtrlClicks:
      m_mouseCtrlClicks.ApplyDiff(element);
      break;
    case kMouseCtrlShiftClicks:
      m_mouseCtrlShiftClicks.ApplyDiff(element);
      break;
    case kTempOverrideKeys:
      m_tempOverrideKeys.ApplyDiff(element);
      break;
    case kImageMenus:
      m_imageItems.ApplyDiff(element);
      break;
    default:
      break;
    }
  }
  // Once every section is in: items that the patch took away have dropped
  // their references on the definitions it removes.
  m_definitions.ApplyReplacements(replacements);
  RebuildAliases();
}

// The table holds plain pointers to items, so it is emptied before anything else looks up an item
// the patch removed. Context menus come second: an alias used in both collections ends at the
// context menu. Entries made through AddAlias that no item lists itself are lost.
void CKrUIGroupImpl::RebuildAliases()
{
  m_aliases.clear();
  AddAliases(&m_menus);
  AddAliases(&m_contextMenus);
}

void CKrUIGroupImpl::AddAliases(CKrUIMenuItemCollectionImpl* items)
{
  // In the order of loading: an item before its children, a later alias winning.
  for (unsigned i = 0; i < items->GetCount(); ++i)
  {
    CKrUIMenuItemImpl* item = items->GetItemImpl(i);
    for (const CKrString& alias : item->GetAliases())
      if (!alias.isEmpty())
        m_aliases[alias] = item;
    // If a menu and its child both list "POP3", the child's entry overwrites the menu's. The
    // recursion ends at an empty collection, so an item without children must return one, not
    // null.
    AddAliases(item->GetChildrenImpl());
  }
}

// The files of the migration.

namespace
{
// A group or a workspace as a file of the migration.
template <class Model>
class ModelFile : public CKrMigrationUIFile
{
public:
  // Model needs a default constructor and these four operations taking CKrString; the wrapper only
  // converts the path. For a group, flag is the merge argument.
  bool LoadXML(const QString& path, bool flag) override { return m_model.LoadXML(CKrString(path), flag); }
  bool SaveXML(const QString& path) override { return m_model.SaveXML(CKrString(path)); }
  bool CreatePatchFile(CKrMigrationUIFile* base, const QString& path) override
  {
    // A group can only be compared with a group, and a workspace with a workspace. A base of the
    // other kind, or null, fails the cast and no patch is written.
    auto* other = dynamic_cast<ModelFile*>(base);
    if (!other)
      return false;
    m_model.CreatePatchFile(&other->m_model, CKrString(path));
    return true;
  }
  bool ApplyPatchFile(const QString& path) override
  {
    m_model.ApplyPatchFile(CKrString(path));
    return true;
  }

private:
  Model m_model;
};

class MigrationFiles : public CKrMigrationUIFiles
{
public:
  // Each call gives a new, empty model that belongs to the caller.
  std::unique_ptr<CKrMigrationUIFile> CreateGroup() override { return std::make_unique<ModelFile<CKrUIGroupImpl>>(); }
  std::unique_ptr<CKrMigrationUIFile> CreateWorkspace() override { return std::make_unique<ModelFile<CKrUIWorkspaceImpl>>(); }
};

// Has no state of its own and lives as long as the program, so the address given to CKrMigration
// stays valid while installed.
MigrationFiles s_migrationFiles;
// Only compared, never dereferenced: it records which root installed the files last.
CKrUIImpl* s_migrationRoot = nullptr;
} // namespace

void KrInstallMigrationFiles(CKrUIImpl* root)
{
  s_migrationRoot = root;
  CKrMigration::SetUIFiles(&s_migrationFiles);
}

// Only the last installer can uninstall. If root A installs and then root B, A's call returns
// early and the files stay until B's call.
void KrUninstallMigrationFiles(CKrUIImpl* root)
{
  if (s_migrationRoot != root)
    return;
  s_migrationRoot = nullptr;
  CKrMigration::SetUIFiles(nullptr);
}
