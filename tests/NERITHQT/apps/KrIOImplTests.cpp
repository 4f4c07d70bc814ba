/*
 * Drives the foreign-format object against shared libraries copied into a temporary folder, so
 * each test decides whether the library is absent, usable or lacking its entry point. The order of
 * construction, first call and copy matters, because the tests check when the object looks for the
 * file and whether it tries again after a failure.
 */
#include <apps/KrIOImpl.h>

#include <kernel/KrUtils.h>

#include <kit/DbDatabase.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace
{
class ForeignFormats : public ::testing::Test
{
protected:
  QString libraryPath() const { return m_folder.filePath(QStringLiteral("Frameworks/libKRDWFIO.so")); }
  // Puts the stand-in library where the object looks for it.
  void install()
  {
    // ASSERT leaves just this helper, so the calling test still runs on after a failed copy.
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("Frameworks")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_DWFIO_LIBRARY), libraryPath()));
  }

  QTemporaryDir m_folder;
};

TEST_F(ForeignFormats, AMissingLibraryFailsClearlyAndIsTriedAgain)
{
  // One object lives through both halves, so the later success shows that a failed load is not
  // remembered.
  CKrIOImpl io(libraryPath());
  EXPECT_TRUE(io.ReadDWFFile(L"/d/a.dwf").isNull());
  EXPECT_FALSE(io.IsDWFLoaded());
  EXPECT_TRUE(io.LastError().contains(QStringLiteral("libKRDWFIO.so"))) << io.LastError().toStdString();
  const QString out = m_folder.filePath(QStringLiteral("out.dwf"));
  EXPECT_FALSE(io.WriteDWFFile(nullptr, CKrString(out)));

  install();
  EXPECT_TRUE(io.ReadDWFFile(L"/d/a.dwf").isNull()) << "the stand-in reads no drawing";
  EXPECT_TRUE(io.IsDWFLoaded());
  // A null drawing comes back both with and without the library; the empty error text is what
  // tells the two apart.
  EXPECT_TRUE(io.LastError().isEmpty()) << io.LastError().toStdString();
  EXPECT_TRUE(io.WriteDWFFile(nullptr, CKrString(out)));
  EXPECT_TRUE(QFileInfo::exists(out));
  io.Unload();
  EXPECT_FALSE(io.IsDWFLoaded());
  EXPECT_TRUE(io.LoadDWF());
}

TEST_F(ForeignFormats, ALibraryWithoutTheEntryPointFails)
{
  ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("Frameworks")));
  ASSERT_TRUE(QFile::copy(QStringLiteral(NO_ENTRY_DWFIO_LIBRARY), libraryPath()));
  CKrIOImpl io(libraryPath());
  EXPECT_TRUE(io.ReadDWFFile(L"/d/a.dwf").isNull());
  EXPECT_TRUE(io.LastError().contains(QLatin1String(CKrIOImpl::kReadEntry))) << io.LastError().toStdString();
}

TEST_F(ForeignFormats, FLXAndSHPAnswerWithoutWriting)
{
  CKrIOImpl io(libraryPath());
  int version = 7;
  EXPECT_TRUE(io.ReadFLXFile(L"/d/a.flx", version).isNull());
  // The 7 set before the call must survive it, so the reader leaves its output argument alone.
  EXPECT_EQ(version, 7);
  EXPECT_TRUE(io.ReadSHPFile(L"/d/a.shp").isNull());
  const QString shp = m_folder.filePath(QStringLiteral("a.shp"));
  EXPECT_TRUE(io.WriteSHPFile(nullptr, CKrString(shp)));
  EXPECT_TRUE(io.WriteFLXFile(nullptr, CKrString(shp), 2));
  EXPECT_FALSE(QFileInfo::exists(shp));
  EXPECT_TRUE(io.LoadFLX());
  EXPECT_TRUE(io.LoadSHP());
}

TEST_F(ForeignFormats, TheLibraryLiesInFrameworksBesideTheProgramFolderKnownAtFirstUse)
{
  // Built before the program folder is set, so the path has to be worked out at LoadDWF(); with
  // bin as that folder, the library is found in its sibling Frameworks.
  CKrIOImpl io;
  // The program folder is shared by the whole process, so the old value is kept and put back for
  // later tests.
  const CKrString before = CKrUtils::applicationDirPath();
  ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("bin")));
  CKrUtils::SetApplicationDirPath(CKrString(m_folder.filePath(QStringLiteral("bin"))));
  install();
  EXPECT_TRUE(io.LoadDWF()) << io.LastError().toStdString();
  CKrUtils::SetApplicationDirPath(before);
}
}
