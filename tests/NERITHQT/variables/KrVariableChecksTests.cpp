// The hand-written range tests that the master table names.
#include "variables/KrVariableChecks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
// Goes through wide characters, so the umlauts and the Chinese letter in the folder name reach the
// check unchanged.
OdString od(const QString& text) { return OdString(text.toStdWString()); }

TEST(VariableChecks, ExistingFolderIsOnlyAFolderThatExists)
{
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString folder = root.path() + "/Zeichnungen \u00e4\u00f6\u00fc \u56fe";
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile file(root.path() + "/plain.txt");
  // Opening for writing creates the file; it stays empty, since the check needs no more than its
  // existence.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  const struct
  {
    QString path;
    bool expected;
  } cases[] = {
      {root.path(), true},
      {root.path() + "/", true},
      {folder, true},                         // letters outside ASCII
      {root.path() + "/plain.txt", false},    // a file is no folder
      {root.path() + "/missing", false},
      {root.path() + "/missing/deeper", false},
      {QString(), true},                      // the working folder
      {".", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KrVariableChecks::isExistingFolder(od(c.path)), c.expected) << c.path.toStdString();
}

TEST(VariableChecks, RelativeFolderIsTakenFromTheWorkingFolder)
{
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  ASSERT_TRUE(QDir(root.path()).mkdir("sub"));
  // The working folder belongs to the whole process. It is put back before root is removed, so
  // later tests do not start from a deleted folder.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(root.path()));
  // Both answers are taken while root is current, because the names are relative to it.
  const bool sub = KrVariableChecks::isExistingFolder(od("sub"));
  const bool other = KrVariableChecks::isExistingFolder(od("other"));
  QDir::setCurrent(before);
  EXPECT_TRUE(sub);
  EXPECT_FALSE(other);
}
}
