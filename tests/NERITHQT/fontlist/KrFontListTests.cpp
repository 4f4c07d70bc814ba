// The fonts the hub offers: shape files of the profile's font folders, then
// the TrueType families of the font database.
#include "fontlist/KrFontList.h"

#include "NullProfiles.h"

#include <kernel/KrTTFDatabase.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
// The test fills folders directly, and the font list reads them back through GetFontsPath in the
// same order, which is the order its shape files are expected in.
class FontFolders : public NullSystemFiles
{
public:
  std::vector<CKrString> GetFontsPath() const override { return folders; }
  std::vector<CKrString> folders;
};

class FontProfile : public NullProfile
{
public:
  CKrSystemFiles* GetSystemFiles() override { return &files; }
  FontFolders files;
};

class OneProfile : public NullProfileManager
{
public:
  CKrProfile* ProfileGetCurrent() override { return &profile; }
  FontProfile profile;
};

// getFamily gives no styles and findByDescriptor no match, so Serif has to be listed from its
// family name alone.
class OneFamily : public CKrTTFDatabase
{
public:
  bool loadFontConfig() override { return true; }
  std::vector<CKrString> getFamilyNames() const override { return {CKrString(L"Serif")}; }
  std::vector<const CKrTTFStyle*> getFamily(const CKrString&) const override { return {}; }
  const CKrTTFStyle* findByDescriptor(const OdTtfDescriptor&, bool) const override { return nullptr; }
};

// It returns void because ASSERT_TRUE needs that. A failed open leaves only this helper, and the
// calling test carries on.
void touch(const QString& path)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

std::vector<QString> names(const std::vector<CKrString>& fonts)
{
  std::vector<QString> list;
  for (const CKrString& font : fonts)
    list.push_back(font.toQString());
  return list;
}
}

TEST(KrFontList, ShapeFilesFolderByFolderThenTheFamilies)
{
  QTemporaryDir first;
  QTemporaryDir second;
  // The mixed spellings show that .SHX counts as well as .shx, while notes.txt has to be left out.
  for (const char* name : {"txt.shx", "ROMANS.SHX", "Bold.shx", "notes.txt"})
    touch(QDir(first.path()).filePath(QString::fromLatin1(name)));
  touch(QDir(second.path()).filePath(QStringLiteral("txt.shx")));
  // A directory with a matching extension must not be taken for a font file.
  QDir(first.path()).mkdir(QStringLiteral("folder.shx"));

  OneProfile profiles;
  profiles.profile.files.folders = {CKrString(first.path()), CKrString(second.path())};
  OneFamily families;
  // The database is reached through a static instance and families is a local object, so the
  // pointer has to be reset before the test returns. The checks below use EXPECT, which lets a
  // failing run reach that reset too.
  CKrTTFDatabase::setInstance(&families);
  CKrFontList fonts(profiles);

  const std::vector<QString> shapes{QStringLiteral("Bold.shx"), QStringLiteral("ROMANS.SHX"),
                                    QStringLiteral("txt.shx"), QStringLiteral("txt.shx")};
  EXPECT_EQ(shapes, names(fonts.GetAvailableFonts(CKrSystemServices::kFontShape)))
      << "names as stored, by name case-sensitively, folder by folder, twice when in two folders";
  std::vector<QString> all = shapes;
  all.push_back(QStringLiteral("Serif"));
  EXPECT_EQ(all, names(fonts.GetAvailableFonts(CKrSystemServices::kFontAll)));
  EXPECT_EQ(std::vector<QString>{QStringLiteral("Serif")},
            names(fonts.GetAvailableFonts(CKrSystemServices::kFontTrueType)));
  CKrTTFDatabase::setInstance(nullptr);
}
