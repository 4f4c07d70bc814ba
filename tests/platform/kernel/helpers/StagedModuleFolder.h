// A module folder of the kit holding copies of the staged runtime modules,
// with the staged libraries beside it, for tests that start the kit.
#pragma once

#include <kit/OdString.h>
#include <kit/RxModule.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class StagedModuleFolder
{
public:
  StagedModuleFolder()
  {
    const QString stage = QStringLiteral(OMBREL_STAGE_DIR);
    QDir root(m_dir.path());
    root.mkdir(QStringLiteral("bin"));
    QFile::link(stage + QStringLiteral("/Frameworks"), root.filePath(QStringLiteral("Frameworks")));
    for (const QString& file : QDir(stage + QStringLiteral("/bin")).entryList(QStringList() << QStringLiteral("*.tx")))
      QFile::copy(stage + QStringLiteral("/bin/") + file, root.filePath(QStringLiteral("bin/") + file));
    m_folder = root.filePath(QStringLiteral("bin"));
    odrxAddModuleFolder(OdString(m_folder.toStdWString()));
  }
  ~StagedModuleFolder() { odrxRemoveModuleFolder(OdString(m_folder.toStdWString())); }
  StagedModuleFolder(const StagedModuleFolder&) = delete;
  StagedModuleFolder& operator=(const StagedModuleFolder&) = delete;

private:
  QTemporaryDir m_dir;
  QString m_folder;
};
