// What a customisation file that is broken, oddly named, unwritable or
// overridden must not do: be written over, be saved under another name,
// lose the old file, take another owner's shortcut, or leave menus with a
// destroyed definition.
#include "CustomizationFixture.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIWorkspaceImpl.h"

#include <QCryptographicHash>
#include <QShortcut>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
QByteArray bytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CustomizationFaultTest : public CustomizationFixture
{
};
} // namespace

// A file that could not be parsed is kept byte for byte through the exit's save.
TEST_F(CustomizationFaultTest, UnreadableFilesAreNeverWrittenOver)
{
  const struct
  {
    const char* name;
    bool workspace;
  } rows[] = {{"main", false}, {"partial", false}, {"workspace", true}};
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    const QString mainFile = install(row.workspace || QString(row.name) == "partial" ? "main.xml" : "broken.xml",
                                     "main.xml");
    const QString partial = install(QString(row.name) == "partial" ? "broken.xml" : "partial.xml", "partial.xml");
    const QString workspace = install(row.workspace ? "broken.xml" : "one.xml", "one.xml", true);
    const QString broken = QString(row.name) == "main" ? mainFile : QString(row.name) == "partial" ? partial : workspace;
    const QByteArray before = bytes(broken);
    useMainFile(mainFile);
    load();
    EXPECT_TRUE(root->SaveXMLFile());
    root->ClearInterface();
    EXPECT_EQ(bytes(broken), before);
  }
  // The parse error of a group file is told, once per file.
  EXPECT_FALSE(CKrMessageBox::shownBoxes().empty());
}

// A broken workspace file gives no workspace: it does not take the name of
// the real one, which the folder lists after it.
TEST_F(CustomizationFaultTest, BrokenWorkspaceDoesNotShadowTheRealOne)
{
  useMainFile(install("main.xml"));
  install("broken.xml", "a_broken.xml", true);
  const QString classic = workspaceFolder + "/classic.xml";
  {
    QFile file(classic);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<workspace><workspace><name workspace_name=\"Classic Default\"/>"
               "<root_menu_items><menu group_id=\"{11111111-0000-4000-8000-000000000000}\" "
               "uid=\"{11111111-0000-4000-8000-000000000001}\"/></root_menu_items></workspace></workspace>");
  }
  load();
  ASSERT_NE(root->GetWorkspaceImpl(L"Classic Default"), nullptr);
  EXPECT_EQ(QDir::fromNativeSeparators(root->GetWorkspaceImpl(L"Classic Default")->GetFileName().toQString()), classic);
  EXPECT_EQ(root->GetWorkspaceImpl(L"Classic Default")->GetMenus()->GetCount(), 1u);
  EXPECT_EQ(root->Workspaces().size(), 1u);
}

// A group read from "my.tools.xml" is saved to that file, not to "my.xml".
TEST_F(CustomizationFaultTest, FileWithTwoDotsIsSavedToItself)
{
  const QString mainFile = install("main.xml");
  useMainFile(mainFile);
  install("partial.xml", "my.tools.xml");
  load();
  CKrUIGroup* added = nullptr;
  ASSERT_TRUE(root->LoadResourceFile(CKrString(userFolder + "/my.tools.xml"), &added));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(QDir::fromNativeSeparators(KrGroupImpl(added)->SaveTarget().toQString()), userFolder + "/my.tools.xml");
  EXPECT_TRUE(root->SaveXMLFile());
  EXPECT_FALSE(QFile::exists(userFolder + "/my.xml"));
  EXPECT_EQ(ReadXmlRoot(userFolder + "/my.tools.xml").firstChildElement("group").attribute("name"), QString("EXTRA"));
}

// A save that cannot write reports it and leaves the old file as it was.
TEST_F(CustomizationFaultTest, SaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile)
{
  const QString folder = home() + "/locked";
  QDir().mkpath(folder);
  const QString target = folder + "/application.xml";
  QFile::copy(fixture("main.xml"), target);
  const QByteArray before = bytes(target);
  CKrUIGroupImpl group;
  ASSERT_TRUE(group.LoadXML(CKrString(fixture("partial.xml")), false));
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                    QFile::ReadGroup | QFile::ExeGroup);
  QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup);
  bool saved = true;
  if (geteuid() == 0)
  {
    // The administrator writes anywhere: the save runs as an ordinary user.
    for (QString path = folder; path != "/" && !path.isEmpty(); path = QFileInfo(path).path())
      // (only folders closed to others: setting permissions would drop a sticky bit, as of /tmp)
      if (path != folder && !(QFile::permissions(path) & QFile::ExeOther))
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOther | QFile::ReadOther);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
      if (setgid(65534) != 0 || setuid(65534) != 0)
        _exit(2);
      _exit(group.SaveXML(CKrString(target)) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2);
    saved = WEXITSTATUS(status) == 0;
  }
  else
    saved = group.SaveXML(CKrString(target));
  EXPECT_FALSE(saved);
  EXPECT_EQ(bytes(target), before);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Where it can write, the file is replaced whole.
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_TRUE(group.SaveXML(CKrString(target)));
  EXPECT_EQ(ReadXmlRoot(target).firstChildElement("group").attribute("name"), QString("EXTRA"));
}

// Removing a group keeps the workspace files it emptied, and a workspace stays current.
TEST_F(CustomizationFaultTest, RemovingAGroupKeepsWorkspaceFilesAndACurrentWorkspace)
{
  useMainFile(install("main.xml"));
  install("partial.xml");
  const QString extraOnly = workspaceFolder + "/extra.xml";
  {
    QFile file(extraOnly);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<workspace><workspace><name workspace_name=\"Extra\"/><root_menu_items>"
               "<menu group_id=\"{22222222-0000-4000-8000-000000000000}\" uid=\"{22222222-0000-4000-8000-000000000001}\"/>"
               "</root_menu_items></workspace></workspace>");
  }
  install("two.xml", QString(), true);
  profile->SetCurrentWorkspace(L"Extra");
  load();
  ASSERT_EQ(root->GetCurrentWorkspace(), root->GetWorkspaceImpl(L"Extra"));
  EXPECT_FALSE(root->RemoveGroup(L"TEST"));
  ASSERT_TRUE(root->RemoveGroup(L"EXTRA"));
  EXPECT_TRUE(QFile::exists(extraOnly));
  ASSERT_NE(root->GetCurrentWorkspace(), nullptr);
  EXPECT_EQ(root->GetCurrentWorkspace()->GetName(), CKrString(L"Two"));
  EXPECT_EQ(root->GetBaseGroupImpl()->GetPartialFiles().size(), 0u);
}

// An obsolete override of Ctrl+K leaves the shortcut of Ctrl+K working, and
// an item removes only its own live shortcut.
TEST_F(CustomizationFaultTest, ShortcutsTouchOnlyTheirOwnLiveShortcuts)
{
  makeMainWindow();
  openDrawing();
  const QString list = home() + "/overrides.xml";
  {
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString("<applicationoverrides><version build=\"*\"><language name=\"*\">"
                       "<setting type=\"QString\" name=\"x\" value=\"%1\"/></language></version>"
                       "</applicationoverrides>")
                   .arg(fixture("override_obsolete.xml"))
                   .toUtf8());
  }
  // A shortcut of another owner on Ctrl+L.
  auto* foreign = new QShortcut(QKeySequence("Ctrl+L"), frame.widget.get());
  foreign->setObjectName("Ctrl+L");
  root.reset(new CKrUIImpl);
  {
    CKrUIGroupImpl group(CKrString(), CKrString(fixture("main.xml")));
    const CKrString listPath(list);
    EXPECT_TRUE(group.Load(CKrString(fixture("main.xml")), &listPath));
    EXPECT_EQ(group.GetAcceleratorsImpl()->GetCount(), 2u);
    QList<QShortcut*> ctrlK = frame.widget->findChildren<QShortcut*>("Ctrl+K");
    ASSERT_EQ(ctrlK.size(), 1);
    EXPECT_TRUE(ctrlK[0]->isEnabled());
    emit ctrlK[0]->activated();
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].text, QString("^C^C_CIRCLE"));
    // The customised Ctrl+L is the live one while it exists; the other stays.
    QList<QShortcut*> ctrlL = frame.widget->findChildren<QShortcut*>("Ctrl+L");
    ASSERT_EQ(ctrlL.size(), 2);
    EXPECT_FALSE(foreign->isEnabled());
    // An empty key matches nothing.
    CKrUIAcceleratorImpl* line = group.GetAcceleratorsImpl()->GetItemImpl(0);
    line->SetKeySequence(QKeySequence());
    EXPECT_EQ(line->LiveShortcutCount(), 0u);
    EXPECT_TRUE(foreign->isEnabled());
    line->SetKeySequence(QKeySequence("Ctrl+L"));
    EXPECT_FALSE(foreign->isEnabled());
  }
  // The group's shortcuts went with it; the other owner's is live again.
  QList<QShortcut*> ctrlL = frame.widget->findChildren<QShortcut*>("Ctrl+L");
  ASSERT_EQ(ctrlL.size(), 1);
  EXPECT_EQ(ctrlL[0], foreign);
  EXPECT_TRUE(foreign->isEnabled());
  EXPECT_TRUE(frame.widget->findChildren<QShortcut*>("Ctrl+K").isEmpty());
}

// A merge that makes a referenced definition obsolete leaves the menus and
// toolbars with a live definition (run under the sanitizer build too).
TEST_F(CustomizationFaultTest, MergingAReferencedDefinitionKeepsItAlive)
{
  root.reset(new CKrUIImpl);
  auto group = std::make_unique<CKrUIGroupImpl>(CKrString(), CKrString(fixture("main.xml")));
  ASSERT_TRUE(group->LoadXML(CKrString(fixture("main.xml")), false));
  CKrUIItemDefinitionImpl* line = group->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_LINE");
  ASSERT_NE(line, nullptr);
  // The menu entry, the toolbar button, the shortcut, the mouse click and the middle button.
  EXPECT_EQ(line->NumRefs(), 5u);
  EXPECT_TRUE(group->LoadXML(CKrString(fixture("override_obsolete.xml")), true));
  EXPECT_EQ(group->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_LINE"), nullptr);
  CKrUIMenuItemImpl* entry = group->GetMenusImpl()->GetItemImpl(0)->GetChildrenImpl()->GetItemImpl(0);
  ASSERT_NE(entry->GetDefinitionImpl(), nullptr);
  EXPECT_EQ(entry->GetDefinitionImpl()->GetId(), CKrString(L"ID_LINE"));
  EXPECT_EQ(entry->GetDefinitionImpl()->GetCommand(), CKrString(L"^C^C_LINE"));
  // A definition still referred to is not removed either.
  CKrUIItemDefinitionImpl* circle = group->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_CIRCLE");
  EXPECT_FALSE(root->RemoveItemDefinition(circle));
  group.reset();
}
