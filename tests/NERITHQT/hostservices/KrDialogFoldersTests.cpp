// The folder each file dialog starts in and the folder the user chose.
#include "HostServicesTestSupport.h"

#include "dialogfolders/KrDialogFolders.h"
#include "preferences/KrPreferencesImpl.h"

#include <kernel/KrFileData.h>

namespace
{
// The support and drawings paths have two entries each, so the tests can show that the first one
// is used.
class Locations : public NullSystemFiles
{
public:
  std::vector<CKrString> GetSupportPath() const override { return {CKrString(L"/support/"), CKrString(L"/more/")}; }
  std::vector<CKrString> GetDrawingsPath() const override { return {CKrString(L"/drawings/"), CKrString(L"/old/")}; }
  CKrString GetXRefPath() const override { return CKrString(L"/xrefs/"); }
};

class LocatedProfile : public NullProfile
{
public:
  CKrSystemFiles* GetSystemFiles() override { return &files; }
  CKrPreferences* GetPreferences() override { return &preferences; }
  Locations files;
  CKrPreferencesImpl preferences;
};

class OneProfile : public NullProfileManager
{
public:
  CKrProfile* ProfileGetCurrent() override { return &profile; }
  LocatedProfile profile;
};

class DialogFoldersTest : public HostServicesTest
{
protected:
  // The folder is passed in and out: it starts as given and comes back changed or not. A result of
  // "given" therefore means that GetInitialDirPath left it alone.
  CKrString initial(CKrSystemServices::InitialDir kind, const CKrFileData* fileData = nullptr,
                    const CKrString& given = CKrString(L"given"))
  {
    CKrString folder = given;
    folders.GetInitialDirPath(kind, folder, fileData);
    return folder;
  }
  OneProfile profiles;
  // The services are fetched through a function because this member is built before SetUp creates
  // them; a pointer taken here would be null. profiles is declared first because it is handed to
  // the constructor.
  CKrDialogFolders folders{[this]() -> CKrHostAppServices* { return m_services.get(); }, profiles};
};

using S = CKrSystemServices;
}

TEST_F(DialogFoldersTest, EachKindFallsBackToItsFileLocation)
{
  // With remembering off, the last-used folders play no part and the profile's locations decide.
  m_services->setREMEMBERFOLDERS(0);
  const struct
  {
    S::InitialDir kind;
    const wchar_t* folder;
  } cases[] = {
      {S::kInitialDirOpen, L"/drawings/"},  {S::kInitialDirAttach, L"/xrefs/"},   {S::kInitialDirInsert, L"/drawings/"},
      {S::kInitialDirShape, L"/support/"},  {S::kInitialDirScript, L"/support/"}, {S::kInitialDirLisp, L"/support/"},
      {S::InitialDir(7), L"given"},
  };
  // InitialDir(7) is a kind with no location of its own, so the folder passed in has to survive.
  for (const auto& c : cases)
    EXPECT_EQ(QString::fromWCharArray(c.folder), initial(c.kind).toQString()) << int(c.kind);
}

TEST_F(DialogFoldersTest, TheWorkingFolderServesUntilTheFirstChoiceThenTheVariables)
{
  m_services->setREMEMBERFOLDERS(1);
  m_services->setLASTSHAPEFOLDER(L"/shapes/");
  // LASTSHAPEFOLDER is already set, yet the working folder is given because nothing has been
  // chosen so far.
  EXPECT_EQ(QDir::currentPath(), initial(S::kInitialDirShape).toQString());

  // The folder part is stored with its closing slash: /a/b/c.dwg becomes /a/b/. This one choice
  // ends the use of the working folder for every kind tested, so the shape dialog now gets its own
  // variable.
  folders.SetInitialDirPath(S::kInitialDirInsert, L"/a/b/c.dwg");
  EXPECT_EQ(QStringLiteral("/a/b/"), QString::fromStdWString(m_services->getLASTINSERTFOLDER().c_str()));
  EXPECT_EQ(QStringLiteral("/a/b/"), initial(S::kInitialDirInsert).toQString());
  EXPECT_EQ(QStringLiteral("/shapes/"), initial(S::kInitialDirShape).toQString());

  // With its variable empty, the insert dialog falls back to the first drawings path.
  folders.SetInitialDirPath(S::kInitialDirInsert, CKrString());
  EXPECT_EQ(QStringLiteral("/drawings/"), initial(S::kInitialDirInsert).toQString()) << "an empty choice empties it";
}

TEST_F(DialogFoldersTest, SavingStartsBesideTheFileOrWhereTheLastChoiceWas)
{
  EXPECT_EQ(QStringLiteral("given"), initial(S::kInitialDirSave).toQString()) << "no file data";

  // The folders x and y do not exist yet. Asking for the initial folder has to create them, which
  // the isDir check confirms afterwards.
  const QString saved = path(QStringLiteral("x/y/z.dwg"));
  CKrFileDataPtr own = CKrFileData::Create(saved);
  own->SetFileType(CKrFileData::kDWG);
  EXPECT_EQ(path(QStringLiteral("x/y")), initial(S::kInitialDirSave, own.get()).toQString());
  EXPECT_TRUE(QFileInfo(path(QStringLiteral("x/y"))).isDir()) << "the folder is made";

  // This file data has no path, so there is no folder beside the file to start in and the
  // preference decides.
  CKrFileDataPtr fresh = CKrFileData::Create(CKrString());
  profiles.profile.preferences.System()->SetUseDefaultFileLocationSetting(1);
  EXPECT_EQ(QStringLiteral("/drawings/"), initial(S::kInitialDirSave, fresh.get()).toQString());
  // A save choice fills two variables: LASTOPENFOLDER gets the folder /p/q/ and SAVENAME the full
  // name.
  folders.SetInitialDirPath(S::kInitialDirSave, L"/p/q/r.dwg");
  EXPECT_EQ(QStringLiteral("/p/q/"), QString::fromStdWString(m_services->getLASTOPENFOLDER().c_str()));
  EXPECT_EQ(QStringLiteral("/p/q/r.dwg"), QString::fromStdWString(m_services->getSAVENAME().c_str()));
  EXPECT_EQ(QStringLiteral("/drawings/"), initial(S::kInitialDirSave, fresh.get()).toQString())
      << "the default file location is used";
  // The remembered folder was there all along; it takes effect only once the default location is
  // switched off.
  profiles.profile.preferences.System()->SetUseDefaultFileLocationSetting(0);
  EXPECT_EQ(QStringLiteral("/p/q/"), initial(S::kInitialDirSave, fresh.get()).toQString());
}
