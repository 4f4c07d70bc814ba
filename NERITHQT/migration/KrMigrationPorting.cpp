// Porting of UI customisation files, workspaces and alias files: the user's
// changes (the earlier file against the base state kept beside it) are
// carried into the running version's file of the same name.
#include "migration/KrMigration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QXmlStreamWriter>

namespace
{
QString native(const QString& path)
{
  return QDir::toNativeSeparators(path);
}

QString inFolder(const QString& folder, const QString& name)
{
  return native(folder + QLatin1Char('/') + name);
}

QFileInfoList subFolders(const QString& folder)
{
  return QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QFileInfoList xmlFiles(const QString& folder)
{
  return QDir(folder).entryInfoList(QStringList(QStringLiteral("*.xml")), QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// The running version's folder that matches an earlier sub-folder; empty when
// there is none (nor a running folder to look in).
QString matchingFolder(const QString& running, const QFileInfo& sub)
{
  const QString name = sub.completeBaseName();
  const QString canonical = QFileInfo(running).canonicalFilePath();
  if (name.isEmpty() || canonical.isEmpty())
    return QString();
  const QString match = inFolder(canonical, name);
  return QFileInfo(match).isDir() ? match : QString();
}

// The first of the two base states beside the file that exists; empty when neither does.
QString baseState(const QString& folder, const QString& name, const char* first, const char* second)
{
  for (const char* ending : {first, second})
  {
    const QString path = inFolder(folder, name + QLatin1String(ending));
    if (QFileInfo::exists(path))
      return path;
  }
  return QString();
}
}

bool CKrMigration::PortUIChanges(const QString& earlier, const QString& running)
{
  for (const QFileInfo& sub : subFolders(earlier))
  {
    const QString match = matchingFolder(running, sub);
    if (!match.isEmpty() && !PortUIChanges(native(sub.canonicalFilePath()), match))
      return false;
  }
  for (const QFileInfo& file : xmlFiles(earlier))
  {
    const QString name = file.completeBaseName();
    const QString target = inFolder(running, file.fileName());
    if (!QFileInfo::exists(target))
      continue;
    const QString base = baseState(earlier, name, ".original", ".bak");
    if (base.isEmpty())
      continue;
    if (!PortUIGroup(base, native(file.absoluteFilePath()), target, inFolder(earlier, name + QStringLiteral(".patch"))))
      return false;
  }
  return true;
}

bool CKrMigration::PortWorkspaceChanges(const QString& earlier, const QString& running)
{
  for (const QFileInfo& file : xmlFiles(earlier))
  {
    const QString name = file.completeBaseName();
    const QString target = inFolder(running, file.fileName());
    if (QFileInfo::exists(target))
    {
      const QString base = baseState(earlier, name, ".original", ".bak");
      if (base.isEmpty())
        continue;
      if (!PortUIWorkspace(base, native(file.absoluteFilePath()), target,
                           inFolder(earlier, name + QStringLiteral(".patch"))))
        return false;
    }
    else if (QFile::copy(file.absoluteFilePath(), target))
    {
      QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }
  }
  return true;
}

bool CKrMigration::PortAliasChanges(const QString& earlier, const QString& running)
{
  for (const QFileInfo& sub : subFolders(earlier))
  {
    const QString match = matchingFolder(running, sub);
    // A sub-folder that fails leaves its text in the error and the step goes on.
    if (!match.isEmpty())
      PortAliasChanges(native(sub.canonicalFilePath()), match);
  }
  for (const QFileInfo& file : xmlFiles(earlier))
  {
    const QString target = inFolder(running, file.fileName());
    if (!QFileInfo::exists(target))
      continue;
    const QString base = baseState(earlier, file.completeBaseName(), ".bak", ".original");
    if (base.isEmpty())
      continue;
    if (!PatchAliasFile(target, native(file.absoluteFilePath()), base))
      return false;
  }
  return true;
}

bool CKrMigration::PortUIGroup(const QString& base, const QString& current, const QString& target,
                               const QString& patch)
{
  return portUIFile(false, base, current, target, patch);
}

bool CKrMigration::PortUIWorkspace(const QString& base, const QString& current, const QString& target,
                                   const QString& patch)
{
  return portUIFile(true, base, current, target, patch);
}

bool CKrMigration::portUIFile(bool workspace, const QString& base, const QString& current, const QString& target,
                              const QString& patch)
{
  const char* text = workspace ? QT_TRANSLATE_NOOP("CKrMigration", "Workspace: Xml Error\nLocation: %1")
                               : QT_TRANSLATE_NOOP("CKrMigration", "UI: Xml Error\nLocation: %1");
  CKrMigrationUIFiles* files = s_uiFiles;
  auto make = [&]() {
    return files ? (workspace ? files->CreateWorkspace() : files->CreateGroup()) : nullptr;
  };
  {
    std::unique_ptr<CKrMigrationUIFile> currentFile = make();
    if (!currentFile || !currentFile->LoadXML(current, false))
    {
      setError(text, current);
      return false;
    }
    std::unique_ptr<CKrMigrationUIFile> baseFile = make();
    if (!baseFile || !baseFile->LoadXML(base, false))
    {
      setError(text, base);
      return false;
    }
    currentFile->CreatePatchFile(baseFile.get(), patch);
  }
  std::unique_ptr<CKrMigrationUIFile> targetFile = make();
  if (!targetFile || !targetFile->LoadXML(target, false))
  {
    setError(text, target);
    QFile::remove(patch);
    return false;
  }
  targetFile->ApplyPatchFile(patch);
  targetFile->SaveXML(target);
  QFile::remove(patch);
  return true;
}

bool CKrMigration::PatchAliasFile(const QString& target, const QString& current, const QString& base)
{
  const char* error = QT_TRANSLATE_NOOP("CKrMigration", "Alias: Xml Error\nLocation: %1");
  std::map<CKrString, CKrString> currentAliases;
  std::map<CKrString, CKrString> baseAliases;
  std::map<CKrString, CKrString> targetAliases;
  const std::pair<const QString*, std::map<CKrString, CKrString>*> reads[] = {
      {&current, &currentAliases}, {&base, &baseAliases}, {&target, &targetAliases}};
  for (const auto& read : reads)
  {
    if (!m_pProfiles || !m_pProfiles->LoadAliasFile(CKrString(*read.first), *read.second))
    {
      setError(error, *read.first);
      return false;
    }
  }
  // The aliases the user added; the user's command wins over the running version's.
  for (const auto& alias : currentAliases)
    if (baseAliases.find(alias.first) == baseAliases.end())
      targetAliases[alias.first] = alias.second;

  QFile file(target);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
  {
    setError(error, target);
    return false;
  }
  QByteArray text;
  QXmlStreamWriter writer(&text);
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(4);
  writer.writeStartElement(QStringLiteral("aliases"));
  for (const auto& alias : targetAliases)
  {
    writer.writeEmptyElement(QStringLiteral("record"));
    writer.writeAttribute(QStringLiteral("alias"), alias.first.toQString());
    writer.writeAttribute(QStringLiteral("command"), alias.second.toQString());
  }
  writer.writeEndElement();
  writer.writeEndDocument();
  // Without a declaration the writer still opens with a line break.
  if (text.startsWith('\n'))
    text.remove(0, 1);
  if (file.write(text) != text.size())
  {
    setError(error, target);
    return false;
  }
  return true;
}
