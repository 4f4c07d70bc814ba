// The recent-files list: its growth rules, its settings group and the
// document and save events that fill it.
#include "KrInterfaceStubs.h"
#include "NullKrDatabase.h"
#include "NullProfiles.h"

#include <profiles/KrRecentFiles.h>
#include <settings/KrSettingsImpl.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrFileData.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace
{
// Exercises the recent-files list with real files and settings files in a temporary folder. The
// fakes form the chain behind the global system services: the hub leads to the document manager,
// and through profile manager, profile and preferences to the extension of temporary files. Tests
// on RecentFiles call the list directly, while RecentFilesEvents first links database, document
// and hub and then sends document and save events. The services pointer is global, so it is
// cleared after each test, before the hub it points to is destroyed.
class FakeDatabase : public NullKrDatabase
{
public:
  CKrFileData* GetFileData() const override { return m_fileData.get(); }
  CKrFileDataPtr m_fileData;
};

class FakeDocument : public NullDocument
{
public:
  // Reference counting does nothing because the tests hold this document as a member or a local
  // variable, which a release must not delete.
  void addRef() override {}
  void release() override {}
  void setDatabase(CKrDatabase* database) { m_pKrDatabase = database; }
};

class FakeDocumentManager : public NullDocumentManager
{
public:
  CKrDocument* GetKrDocument(const OdDbDatabase* database) override
  {
    // The document is handed out just for its own database. Another database gets null, which is
    // how the tests make a drawing without a document.
    return m_document && m_document->GetKrDatabase().get() == database ? m_document : nullptr;
  }
  CKrDocument* m_document = nullptr;
};

class FakeOpenSave : public NullPreferencesOpenSave
{
public:
  CKrString GetTempFileExtension() const override { return m_extension; }
  // The extension is given without its dot.
  CKrString m_extension = L"om$";
};

class FakePreferences : public NullPreferences
{
public:
  CKrPreferencesOpenSave* OpenSave() override { return &m_openSave; }
  FakeOpenSave m_openSave;
};

class FakeProfile : public NullProfile
{
public:
  CKrPreferences* GetPreferences() override { return &m_preferences; }
  FakePreferences m_preferences;
};

class FakeProfileManager : public NullProfileManager
{
public:
  CKrProfile* ProfileGetCurrent() override { return &m_profile; }
  FakeProfile m_profile;
};

class FakeHub : public NullSystemServices
{
public:
  CKrDocumentManager* GetKrDocumentManager() override { return &m_documents; }
  CKrProfileManager* GetKrProfileManager() override { return &m_profiles; }
  FakeDocumentManager m_documents;
  FakeProfileManager m_profiles;
};

QStringList names(const CKrRecentFilesImpl& list)
{
  QStringList result;
  for (const CKrString& name : list.GetFileNames())
    result << name.toQString();
  return result;
}

class RecentFiles : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_dir.isValid());
    // Runs before a test makes its first settings object.
    CKrSettingsImpl::OnCreate();
  }
  void TearDown() override { SetKrSystemServices(nullptr); }

  // An existing file of that name in the temporary folder.
  QString file(const QString& name)
  {
    const QString path = QDir::toNativeSeparators(m_dir.filePath(name));
    // Opening for writing creates the file, empty, and the QFile closes it on return. The list
    // takes in just files that exist.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return path;
  }

  // The list filled with existing files, the first one newest.
  void fill(QStringList files)
  {
    // Add puts each file at the front, so the files go in last to first: adding c, b, a leaves a,
    // b, c.
    std::reverse(files.begin(), files.end());
    for (const QString& f : files)
      m_list.Add(CKrString(f));
  }

  QStringList files(int count, const char* prefix = "f")
  {
    QStringList result;
    for (int i = 0; i < count; ++i)
      result << file(QStringLiteral("%1%2.dxf").arg(prefix).arg(i));
    return result;
  }

  // The caller owns the object. The same name leads to the same file in the temporary folder, and
  // another name gives a separate store.
  std::unique_ptr<CKrSettingsImpl> store(const char* name = "fixed.xml")
  {
    return std::make_unique<CKrSettingsImpl>(QSettings::UserScope, CKrString(m_dir.filePath(name)), false);
  }

  QTemporaryDir m_dir;
  CKrRecentFilesImpl m_list;
};

TEST_F(RecentFiles, AddPutsExistingFilesFirstAndKeepsTen)
{
  const QStringList ten = files(10);
  const QString extra = file("extra.dxf");
  struct Case
  {
    const char* name;
    QStringList before;
    QString added;
    QStringList after;
  };
  // In the third row ten[6] moves up: the result is 6, then 0 to 5, then 7 to 9, still ten entries
  // with none dropped. In the second row the new file pushes out ten[9].
  const Case cases[] = {
      {"the first again changes nothing", ten.mid(0, 3), ten[0], ten.mid(0, 3)},
      {"a new file on a full list drops the oldest", ten, extra, QStringList{extra} + ten.mid(0, 9)},
      {"a listed file on a full list moves to the front", ten, ten[6],
       QStringList{ten[6]} + ten.mid(0, 6) + ten.mid(7)},
      {"a missing file changes nothing", ten.mid(0, 2), m_dir.filePath("missing.dxf"), ten.mid(0, 2)},
      {"a folder is no file", ten.mid(0, 2), m_dir.path(), ten.mid(0, 2)},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The rows share one list, so it is emptied before each.
    m_list.Clear();
    fill(c.before);
    m_list.Add(CKrString(c.added));
    EXPECT_EQ(names(m_list), c.after);
  }
}

TEST_F(RecentFiles, NamesDifferingInCaseAreTwoEntries)
{
  // The test needs a file system that tells upper from lower case, or the two names would be one
  // file.
  const QString lower = file("plan.dxf");
  const QString upper = file("PLAN.dxf");
  m_list.Add(CKrString(lower));
  m_list.Add(CKrString(upper));
  EXPECT_EQ(names(m_list), (QStringList{upper, lower}));
  m_list.Remove(CKrString(lower));
  EXPECT_EQ(names(m_list), QStringList{upper});
}

TEST_F(RecentFiles, RelativePathsAreAddedAsFullPaths)
{
  const QString full = file("relative.dxf");
  const QString current = QDir::currentPath();
  // A relative name is resolved against the working folder at the moment of Add. That folder
  // belongs to the whole process, so it is put back right after the call.
  ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
  m_list.Add(L"relative.dxf");
  QDir::setCurrent(current);
  EXPECT_EQ(names(m_list), QStringList{QDir::toNativeSeparators(QFileInfo(full).absoluteFilePath())});
}

TEST_F(RecentFiles, LoadTakesEntriesUpToTheFirstGap)
{
  std::unique_ptr<CKrSettingsImpl> settings = store();
  settings->Write<QString>(L"Recent Files", L"File 1", QString("/a.dxf"));
  // File 2 is left out on purpose: loading stops there and never reaches File 3.
  settings->Write<QString>(L"Recent Files", L"File 3", QString("/c.dxf"));
  m_list.Load(settings.get());
  EXPECT_EQ(names(m_list), QStringList{"/a.dxf"}) << "stored entries are taken as they are, without a file test";
}

TEST_F(RecentFiles, ALongerStoredListIsLoadedWholeAndCutBackByTheNextAdd)
{
  std::unique_ptr<CKrSettingsImpl> settings = store();
  QStringList stored;
  // Key numbers start at 1, and twelve entries are two more than Add keeps.
  for (int n = 1; n <= 12; ++n)
  {
    stored << QStringLiteral("/stored%1.dxf").arg(n);
    settings->Write<QString>(L"Recent Files", CKrRecentFilesImpl::RecentFileName(n), stored.last());
  }
  m_list.Load(settings.get());
  EXPECT_EQ(names(m_list), stored);

  const QString added = file("new.dxf");
  m_list.Add(CKrString(added));
  // Thirteen entries are cut to ten, the new one and stored1 to stored9. The stored files do not
  // exist, yet they stay, because Add tests just the file it is given.
  EXPECT_EQ(names(m_list), QStringList{added} + stored.mid(0, 9));
}

TEST_F(RecentFiles, SaveMakesTheGroupHoldExactlyTheList)
{
  std::unique_ptr<CKrSettingsImpl> settings = store();
  fill(files(5));
  m_list.Save(settings.get());
  // Four entries remain after five were saved. A save that merely overwrote keys would leave File
  // 5 behind, and the next load would bring back a file already removed.
  m_list.Remove(m_list.GetFileNames()[2]);
  m_list.Save(settings.get());
  settings->Flush();

  CKrRecentFilesImpl loaded;
  loaded.Load(settings.get());
  EXPECT_EQ(names(loaded), names(m_list));
  EXPECT_EQ(settings->GetKeys(L"Recent Files").size(), 4u);
  EXPECT_FALSE(settings->HasKey(L"Recent Files", L"File 5"));
}

TEST_F(RecentFiles, AnEmptyListRemovesTheGroupAndWritesNothingElse)
{
  std::unique_ptr<CKrSettingsImpl> settings = store();
  fill(files(2));
  m_list.Save(settings.get());
  // A key in another group shows that removing the recent files leaves the rest of the store
  // alone.
  settings->Write<int>(L"other", L"key", 1);
  m_list.Clear();
  m_list.Save(settings.get());
  EXPECT_FALSE(settings->HasGroup(L"Recent Files"));
  EXPECT_EQ(settings->Read<int>(L"other", L"key"), 1);

  std::unique_ptr<CKrSettingsImpl> empty = store("empty.xml");
  m_list.Save(empty.get());
  // Saving an empty list must not create an empty group either.
  EXPECT_TRUE(empty->IsEmpty());
}

TEST_F(RecentFiles, KeyNames)
{
  // These names are the stored format. Load looks entries up by them, so a change would leave
  // lists already saved unread.
  EXPECT_EQ(CKrRecentFilesImpl::RecentFilesGroupName().toQString(), "Recent Files");
  EXPECT_EQ(CKrRecentFilesImpl::RecentFileName(1).toQString(), "File 1");
  EXPECT_EQ(CKrRecentFilesImpl::RecentFileName(10).toQString(), "File 10");
}

// ---------------------------------------------------------------------------
// Events

class RecentFilesEvents : public RecentFiles
{
protected:
  void SetUp() override
  {
    RecentFiles::SetUp();
    // Attaching takes over the reference the new object starts with instead of adding one, so the
    // smart pointer frees it at the end.
    m_database = OdSmartPtr<FakeDatabase>(new FakeDatabase, kOdRxObjAttach);
    m_database->m_fileData = CKrFileData::Create(CKrString());
    m_document.setDatabase(m_database.get());
    m_hub.m_documents.m_document = &m_document;
    SetKrSystemServices(&m_hub);
  }
  void TearDown() override
  {
    m_document.setDatabase(nullptr);
    RecentFiles::TearDown();
  }

  FakeHub m_hub;
  FakeDocument m_document;
  OdSmartPtr<FakeDatabase> m_database;
};

TEST_F(RecentFilesEvents, ADocumentFromAFileIsAdded)
{
  const QString drawing = file("opened.dxf");
  m_database->m_fileData->SetFileName(CKrString(drawing));
  m_list.DocumentCreated(&m_document);
  EXPECT_TRUE(names(m_list).isEmpty()) << "a new drawing has no file of its own";

  // The type is the one thing changed between the two calls, so the type, not the file name,
  // decides whether the drawing counts as coming from a file.
  m_database->m_fileData->SetFileType(CKrFileData::kDXF);
  m_list.DocumentCreated(&m_document);
  EXPECT_EQ(names(m_list), QStringList{drawing});

  // A document without a database and a null document are both passed over, and the list stays as
  // it was.
  FakeDocument withoutDatabase;
  m_list.DocumentCreated(&withoutDatabase);
  m_list.DocumentCreated(nullptr);
  EXPECT_EQ(names(m_list), QStringList{drawing});
}

TEST_F(RecentFilesEvents, SavesAreAddedExceptAutomaticOnes)
{
  struct Case
  {
    const char* name;
    const char* file;
    bool added;
  };
  // The extension is compared with exact letter case, so OM$ counts as an ordinary save while om$
  // does not.
  const Case cases[] = {
      {"an ordinary save", "plan.dxf", true},
      {"an automatic save", "plan_1_2.om$", false},
      {"the extension in other letter case", "plan.OM$", true},
      {"no extension", "plan", true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_list.Clear();
    // The file is created first, since a missing file would be left out for that reason alone.
    m_list.saveComplete(m_database.get(), CKrString(file(c.file)).toOdString());
    EXPECT_EQ(m_list.GetFileNames().size(), c.added ? 1u : 0u);
  }
}

TEST_F(RecentFilesEvents, SavesOfDrawingsWithoutADocumentAreIgnored)
{
  const OdString saved = CKrString(file("plan.dxf")).toOdString();
  OdSmartPtr<FakeDatabase> other(new FakeDatabase, kOdRxObjAttach);
  m_list.saveComplete(other.get(), saved);
  m_list.saveComplete(nullptr, saved);
  // Clearing the services comes last: the fixture's own database has a document and would be added
  // if they were still there.
  SetKrSystemServices(nullptr);
  m_list.saveComplete(m_database.get(), saved);
  EXPECT_TRUE(m_list.GetFileNames().empty());
}
}
