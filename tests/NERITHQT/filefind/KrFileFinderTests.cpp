// File finding over a temporary folder tree with a fake profile: hints and
// their suffixes, the order of the folders, exact before case-blind names,
// the caches and their keys, web references, and the not-found message.
#include "FakeHub.h"
#include "TestHttpServer.h"

#include <filefind/HTTPServices.h>
#include <filefind/KrFileFinder.h>
#include <filefind/KrFindFileDatabaseCache.h>

#include <settings/KrSettingsImpl.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrUtils.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
typedef OdSmartPtr<FakeDatabase> FakeDatabasePtr;

QString text(const CKrString& s) { return s.toQString(); }

QByteArray readAll(const CKrString& path)
{
  QFile file(path.toQString());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A drawing with the per-drawing cache in its history, as documents make them.
FakeDatabasePtr newDrawing(const QString& folder = QString())
{
  FakeDatabasePtr db(new FakeDatabase, kOdRxObjAttach);
  db->prefix = CKrString(folder);
  db->history.Add(CKrFindFileDatabaseCache::kName, new CKrFindFileDatabaseCache);
  return db;
}

CKrFindFileDatabaseData::Map& drawingCache(FakeDatabase* db)
{
  return static_cast<CKrFindFileDatabaseData*>(db->history.Get(CKrFindFileDatabaseCache::kName)->Top())->GetData();
}

class FileFinderTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(root.isValid());
    FakeSystemFiles& files = profile.files;
    // one list entry may hold several folders
    files.drawings = {CKrString(dir("drawings1") + ";" + dir("drawings2"))};
    files.templates = dir("templates");
    files.plotStyles = dir("plots");
    files.support = {CKrString(dir("support"))};
    files.linetypes = dir("linetypes");
    files.multilineStyles = dir("mlines");
    files.fonts = {CKrString(dir("fonts"))};
    files.menus = {CKrString(dir("menus"))};
    // without its trailing separator
    files.xrefs = QDir::toNativeSeparators(root.filePath("xrefs"));
    dir("xrefs");
    hub.profiles.current = &profile;
    activeDocument.SetDatabase(nullptr);
    hub.documents.active = &activeDocument;
  }

  void TearDown() override
  {
    CKrUtils::SetApplicationDirPath(CKrString());
    CKrUtils::SetWorkingDirPath(CKrString());
  }

  // A folder below the root, with its trailing separator.
  QString dir(const QString& relative)
  {
    QDir(root.path()).mkpath(relative);
    return QDir::toNativeSeparators(root.filePath(relative)) + QDir::separator();
  }

  // A file below the root; its absolute path.
  QString make(const QString& relative, const QByteArray& content = "x")
  {
    const QString path = root.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    return QDir::toNativeSeparators(path);
  }

  CKrString find(const QString& name, int hint = 0, const OdRxObject* hintObject = nullptr, bool report = true)
  {
    return finder.FindFile(CKrString(name), report, hintObject, hint);
  }

  void makeActive(FakeDatabase* db) { activeDocument.SetDatabase(db); }

  FakeHub hub;
  FakeProfile profile;
  OdStaticRxObject<FakeDocument> activeDocument;
  QTemporaryDir root;
  CKrFileFinder finder{&hub};
};
}

TEST_F(FileFinderTest, EmptyNameFindsNothingQuietly)
{
  EXPECT_TRUE(find(QString()).isEmpty());
  EXPECT_TRUE(find(QString(), 5).isEmpty());
  EXPECT_TRUE(hub.output.empty());
}

TEST_F(FileFinderTest, HintsAddTheirSuffixAndChooseTheFolders)
{
  struct Case
  {
    int hint;
    const char* request;
    const char* onDisk;
    bool found;
  } cases[] = {
      {1, "romans", "fonts/romans.SHX", true},
      {2, "shapes", "fonts/shapes.SHX", true},
      {3, "sans", "fonts/sans.TTF", true},
      {6, "brick", "support/brick.PAT", true},
      {8, "map", "fonts/map.FMP", true},
      {1, "simplex.xyz", "fonts/simplex.xyz", true},   // a suffix stays as it is
      {1, "other.xyz", "fonts/other.xyz.SHX", false},  // and nothing is added to it
      {0, "plain", "support/plain.SHX", false},        // the default hint adds nothing
      {7, "module", "support/module.SHX", false},
      {0, "fontonly.shx", "fonts/fontonly.shx", false}, // font folders only for fonts
      {1, "fontonly2.shx", "fonts/fontonly2.shx", true},
      {6, "fontpattern.pat", "fonts/fontpattern.pat", false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.request);
    const QString path = make(c.onDisk);
    const CKrString found = find(c.request, c.hint, nullptr, false);
    if (c.found)
      EXPECT_EQ(text(found), path);
    else
      EXPECT_TRUE(found.isEmpty()) << found.ansi_str();
  }
}

TEST_F(FileFinderTest, FoldersInOrderAndExactSpellingFirst)
{
  make("support/order.txt");
  make("templates/order.txt");
  const QString second = make("drawings2/order.txt");
  EXPECT_EQ(text(find("order.txt")), second);

  // an exact name in a later folder beats another spelling in an earlier one
  make("drawings1/CASE.TXT");
  const QString exact = make("support/case.txt");
  EXPECT_EQ(text(find("case.txt")), exact);

  // only another spelling: the spelling on disk
  const QString other = make("mlines/Only.TXT");
  EXPECT_EQ(text(find("only.txt")), other);

  // the active drawing's folder comes before the profile's folders
  const QString active = make("active/order2.txt");
  make("drawings1/order2.txt");
  FakeDatabasePtr db = newDrawing(dir("active"));
  makeActive(db.get());
  EXPECT_EQ(text(find("order2.txt")), active);
}

TEST_F(FileFinderTest, ApplicationFolderNeedsAProfileWorkingFolderDoesNot)
{
  const QString inApp = make("app/inapp.txt");
  const QString inWork = make("work/inwork.txt");
  CKrUtils::SetApplicationDirPath(QDir::toNativeSeparators(root.filePath("app")));
  CKrUtils::SetWorkingDirPath(dir("work"));
  EXPECT_EQ(text(find("inapp.txt")), inApp);
  EXPECT_EQ(text(find("inwork.txt")), inWork);

  hub.profiles.current = nullptr;
  CKrFileFinder noProfile(&hub);
  EXPECT_TRUE(noProfile.FindFile(L"inapp.txt", false, nullptr, 0).isEmpty());
  EXPECT_EQ(text(noProfile.FindFile(L"inwork.txt", false, nullptr, 0)), inWork);
}

// Code by name (start files, LISP files to load, scripts) comes from the
// support folders and the application's folder; the active drawing's folder
// and the working folder, which someone else may control, count only when
// the user trusts them: asked once per folder, with the file named. So does
// a path that a drawing names.
TEST_F(FileFinderTest, CodeComesFromTheSupportPathAndElsewhereOnlyFromATrustedFolder)
{
  std::vector<std::pair<QString, QString>> asked;
  bool answer = false;
  finder.CodeFolderTrust().SetQuestion([&](const QString& folder, const QString& file) {
    asked.emplace_back(folder, file);
    return answer;
  });
  FakeDatabasePtr db = newDrawing(dir("active"));
  makeActive(db.get());
  CKrUtils::SetApplicationDirPath(QDir::toNativeSeparators(root.filePath("app")));
  CKrUtils::SetWorkingDirPath(dir("work"));

  // the support folder before the drawing's, which the general search prefers
  const QString inSupport = make("support/tools.lsp");
  const QString besideDrawing = make("active/tools.lsp");
  EXPECT_EQ(text(find("tools.lsp")), besideDrawing);
  EXPECT_EQ(text(finder.FindCodeFile(L"tools.lsp", false)), inSupport);
  EXPECT_EQ(text(finder.FindCodeFile(L"TOOLS.LSP", false)), inSupport) << "case-blind on the support path";
  const QString inApp = make("app/Module.tx");
  EXPECT_EQ(text(finder.FindCodeFile(L"Module.tx", false)), inApp);
  EXPECT_TRUE(asked.empty());

  // the profile's other folders are no place for code
  make("drawings1/drawn.lsp");
  make("templates/drawn.lsp");
  EXPECT_FALSE(find("drawn.lsp").isEmpty());
  EXPECT_TRUE(finder.FindCodeFile(L"drawn.lsp", false).isEmpty());

  // beside the drawing only: refused, and not asked again
  const QString planted = make("active/startup.rx");
  EXPECT_TRUE(finder.FindCodeFile(L"startup.rx", true).isEmpty());
  EXPECT_TRUE(finder.FindCodeFile(L"startup.rx", true).isEmpty());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, QFileInfo(planted).absolutePath());
  EXPECT_EQ(asked[0].second, planted);

  // a working folder the user trusts
  answer = true;
  const QString inWork = make("work/mine.scr");
  EXPECT_EQ(text(finder.FindCodeFile(L"mine.scr", false)), inWork);
  EXPECT_EQ(text(finder.FindCodeFile(L"mine.scr", false)), inWork);
  EXPECT_EQ(asked.size(), 2u);

  // an absolute name stands as it is; a folder is no file of code
  EXPECT_EQ(text(finder.FindCodeFile(CKrString(besideDrawing), false)), besideDrawing);
  EXPECT_TRUE(finder.FindCodeFile(CKrString(root.filePath("active")), false).isEmpty());
  make("support/sub/x.lsp");
  EXPECT_TRUE(finder.FindCodeFile(L"sub", false).isEmpty());
  EXPECT_EQ(asked.size(), 2u);

  // a path a drawing names: from a support folder or the application's, or a trusted folder
  EXPECT_TRUE(finder.TrustsCodeAt(CKrString(inSupport)));
  EXPECT_TRUE(finder.TrustsCodeAt(CKrString(inApp)));
  EXPECT_FALSE(finder.TrustsCodeAt(CKrString(besideDrawing))) << "refused before";
  EXPECT_TRUE(finder.TrustsCodeAt(CKrString(inWork)));
  const QString elsewhere = make("elsewhere/named.lsp");
  answer = false;
  EXPECT_FALSE(finder.TrustsCodeAt(CKrString(elsewhere)));
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[2].second, elsewhere);
  EXPECT_FALSE(finder.TrustsCodeAt(L"named.lsp")) << "a relative name is no place";

  hub.output.clear();
  EXPECT_TRUE(finder.FindCodeFile(L"nowhere.lsp", true).isEmpty());
  EXPECT_EQ(hub.output, (std::vector<CKrString>{L"\nFile not found - nowhere.lsp\n"}));
}

TEST_F(FileFinderTest, FileModesSkipFoldersOfTheName)
{
  QDir(root.path()).mkpath("drawings1/skip.shx");
  const QString font = make("fonts/skip.shx");
  EXPECT_EQ(text(find("skip.shx", 1)), font);
  EXPECT_EQ(text(find("skip.shx", 0)), QDir::toNativeSeparators(root.filePath("drawings1/skip.shx")));

  const QString menu = make("menus/main.mnu");
  CKrString out;
  EXPECT_EQ(finder.FCU_file_find(L"main.mnu", out, 1), 0);
  EXPECT_EQ(text(out), menu);
  EXPECT_EQ(finder.FCU_file_find(L"main.mnu", out, 0), -1);
  EXPECT_EQ(finder.FCU_file_find(L"main.mnu", out, 3), -1);
  EXPECT_EQ(finder.FCU_file_find(L"", out, 0), -1);
}

TEST_F(FileFinderTest, DriveNamesAreNotSearchedRelativeFoldersAre)
{
  make("support/C:/nowhere/file.txt");
  EXPECT_TRUE(find("C:/nowhere/file.txt", 0, nullptr, false).isEmpty());

  const QString nested = make("support/rel/sub.txt");
  EXPECT_EQ(text(find("rel/sub.txt")), nested);

  const QString absolute = make("elsewhere/abs.txt");
  EXPECT_EQ(text(find(absolute)), absolute);
  EXPECT_TRUE(hub.output.empty());
}

TEST_F(FileFinderTest, EarlierAnswersServedWhileTheFileExists)
{
  const QString first = make("support/cached.txt");
  EXPECT_EQ(text(find("cached.txt")), first);
  // a fresh search would now find the earlier folder's file
  const QString earlier = make("drawings1/cached.txt");
  EXPECT_EQ(text(find("CACHED.TXT")), first);
  EXPECT_EQ(text(find("./support/../cached.txt")), first);
  ASSERT_NE(finder.GetFileData(L"cached.txt", 0, nullptr), nullptr);
  EXPECT_TRUE(finder.GetFileData(L"cached.txt", 0, nullptr)->found);

  ASSERT_TRUE(QFile::remove(first));
  EXPECT_EQ(text(find("cached.txt")), earlier);

  finder.SetFileNameCacheEnabled(false);
  EXPECT_EQ(finder.GetFileData(L"cached.txt", 0, nullptr), nullptr);
}

TEST_F(FileFinderTest, MissingNamesAreReportedOnceWhileTheCacheIsOn)
{
  EXPECT_TRUE(find("nothing.txt").isEmpty());
  EXPECT_TRUE(find("nothing.txt").isEmpty());
  EXPECT_TRUE(find("NOTHING.TXT").isEmpty());
  ASSERT_EQ(hub.output.size(), 1u);
  EXPECT_EQ(hub.output[0], CKrString(L"\nFile not found - nothing.txt\n"));

  // a quiet lookup first does not silence the one that asks for the message
  find("later.txt", 0, nullptr, false);
  find("later.txt");
  find("later.txt");
  EXPECT_EQ(hub.output.size(), 2u);

  // names whose absence is normal are never reported
  for (const char* quiet : {"txt.shx", "TXT.SHX", "acad.rx", "startup.rx", "acad.pat", "acadiso.pat"})
    find(quiet, 1);
  // a font named without its suffix is the file the hint's suffix names
  find("txt", OdDbBaseHostAppServices::kFontFile);
  find("Txt", OdDbBaseHostAppServices::kCompiledShapeFile);
  find("acadiso", OdDbBaseHostAppServices::kPatternFile);
  EXPECT_EQ(hub.output.size(), 2u);
  find("txt", OdDbBaseHostAppServices::kDefault);
  ASSERT_EQ(hub.output.size(), 3u);
  EXPECT_EQ(hub.output[2], CKrString(L"\nFile not found - txt\n"));

  finder.SetFileNameCacheEnabled(false);
  for (int i = 0; i < 3; ++i)
    find("nothing.txt");
  EXPECT_EQ(hub.output.size(), 6u);
}

TEST_F(FileFinderTest, TheSameNameInTwoDrawingFoldersIsTwoFiles)
{
  const QString one = make("one/part.txt", "one");
  const QString two = make("two/part.txt", "two");
  FakeDatabasePtr first = newDrawing(dir("one"));
  FakeDatabasePtr second = newDrawing(dir("two"));
  makeActive(first.get());
  EXPECT_EQ(text(find("part.txt")), one);
  makeActive(second.get());
  EXPECT_EQ(text(find("part.txt")), two);
  makeActive(first.get());
  EXPECT_EQ(text(find("part.txt")), one);

  // a name missing beside one drawing may be there beside the other
  make("two/only2.txt");
  makeActive(first.get());
  EXPECT_TRUE(find("only2.txt", 0, nullptr, false).isEmpty());
  makeActive(second.get());
  EXPECT_FALSE(find("only2.txt", 0, nullptr, false).isEmpty());
}

TEST_F(FileFinderTest, ReferenceFolderIsTriedLastForReferences)
{
  const QString ref = make("xrefs/ref.dwg");
  EXPECT_TRUE(find("ref.dwg", 0, nullptr, false).isEmpty());
  EXPECT_EQ(text(find("ref.dwg", 5)), ref);
  const QString spelled = make("xrefs/Plan.DWG");
  EXPECT_EQ(text(find("plan.dwg", 5)), spelled);
}

TEST_F(FileFinderTest, DrawingCacheRemembersTheKitsAnswers)
{
  OdStaticRxObject<FakeHostAppServices> host;
  hub.host = &host;
  FakeDatabasePtr db = newDrawing();
  const QString plan = make("elsewhere/plan.dwg");

  // found by the kit's own search, remembered under the upper-case bare name
  EXPECT_EQ(text(find(plan, 5, db.get())), plan);
  EXPECT_EQ(text(drawingCache(db.get())[L"PLAN.DWG"]), plan);
  EXPECT_EQ(host.overrideCalls, 0);

  // any path of that name is answered from the drawing's cache
  EXPECT_EQ(text(find("old/location/plan.dwg", 5, db.get())), plan);
  // while the file is there
  ASSERT_TRUE(QFile::remove(plan));
  EXPECT_TRUE(find("old/location/plan.dwg", 5, db.get(), false).isEmpty());

  // during an attach the root drawing's cache answers and learns too
  FakeDatabasePtr rootDrawing = newDrawing();
  FakeDatabasePtr attached = newDrawing();
  const QString logo = make("images/logo.png");
  drawingCache(rootDrawing.get())[L"LOGO.PNG"] = CKrString(logo);
  finder.SetXrefRootDatabaseSource([&]() -> OdDbDatabase* { return rootDrawing.get(); });
  EXPECT_EQ(text(find("x/logo.png", 4, attached.get())), logo);
  const QString detail = make("elsewhere/detail.dwg");
  EXPECT_EQ(text(find(detail, 5, attached.get())), detail);
  EXPECT_EQ(text(drawingCache(attached.get())[L"DETAIL.DWG"]), detail);
  EXPECT_EQ(text(drawingCache(rootDrawing.get())[L"DETAIL.DWG"]), detail);
  finder.SetXrefRootDatabaseSource(nullptr);

  // a folder search answer is not written into the drawing's cache
  hub.host = nullptr;
  const QString ref = make("xrefs/folder.dwg");
  EXPECT_EQ(text(find("folder.dwg", 5, db.get())), ref);
  EXPECT_EQ(drawingCache(db.get()).count(L"FOLDER.DWG"), 0u);

  // no drawing of this system: no drawing cache, the search still runs
  EXPECT_EQ(text(find("folder.dwg", 5, &host)), ref);
}

TEST_F(FileFinderTest, WebReferencesAreDownloadedOnce)
{
  TestHttpServer server;
  ASSERT_TRUE(server.isListening());
  server.route("/images/logo.png", 200, "picture");
  const QString address = QString::fromUtf8(server.url("/images/logo.png"));

  const CKrString copy = find(address, 4);
  ASSERT_FALSE(copy.isEmpty());
  EXPECT_EQ(QFileInfo(text(copy)).fileName(), QString("logo.png"));
  EXPECT_TRUE(text(copy).startsWith(QDir::toNativeSeparators(QDir::tempPath())));
  EXPECT_EQ(readAll(copy), QByteArray("picture"));
  EXPECT_EQ(server.requests.size(), 1u);

  // later requests: no network, also with the file-name cache off
  EXPECT_EQ(find(address, 4), copy);
  finder.SetFileNameCacheEnabled(false);
  EXPECT_EQ(find(address, 4), copy);
  EXPECT_EQ(find(address, 0), copy);
  EXPECT_EQ(server.requests.size(), 1u);
  finder.SetFileNameCacheEnabled(true);

  // a failed download searches the last path component
  const QString local = make("support/photo.png");
  EXPECT_EQ(text(find(QString::fromUtf8(server.url("/missing/photo.png")), 4)), local);
  // with the default hint the address stays as it was and is not found
  const QString missing = QString::fromUtf8(server.url("/missing/doc.txt"));
  EXPECT_TRUE(find(missing).isEmpty());
  ASSERT_EQ(hub.output.size(), 1u);
  EXPECT_EQ(hub.output[0], CKrString(L"\nFile not found - ") + CKrString(missing) + L"\n");

  // the copies go with the finder
  {
    CKrFileFinder shortLived(&hub);
    server.route("/short.txt", 200, "short");
    const CKrString shortCopy = shortLived.FindFile(CKrString(server.url("/short.txt").constData()), true, nullptr, 0);
    ASSERT_FALSE(shortCopy.isEmpty());
    EXPECT_TRUE(QFile::exists(text(copy)));
    EXPECT_TRUE(QFile::exists(text(shortCopy)));
    shortLived.RemoveDownloadedFiles();
    EXPECT_FALSE(QFile::exists(text(shortCopy)));
  }
  EXPECT_TRUE(QFile::exists(text(copy)));
}

TEST_F(FileFinderTest, AddressesThatDifferOnlyInPathOrQueryKeepTheirOwnCopies)
{
  TestHttpServer server;
  ASSERT_TRUE(server.isListening());
  server.route("/a/img.png", 200, "first");
  server.route("/b/img.png", 200, "second");
  server.route("/a/img.png?v=2", 200, "third");
  const CKrString first = find(QString::fromUtf8(server.url("/a/img.png")), 4);
  const CKrString second = find(QString::fromUtf8(server.url("/b/img.png")), 4);
  const CKrString third = find(QString::fromUtf8(server.url("/a/img.png?v=2")), 4);
  EXPECT_NE(first, second);
  EXPECT_NE(first, third);
  EXPECT_NE(second, third);
  EXPECT_EQ(readAll(first), QByteArray("first"));
  EXPECT_EQ(readAll(second), QByteArray("second"));
  EXPECT_EQ(readAll(third), QByteArray("third"));
  EXPECT_EQ(QFileInfo(text(third)).fileName(), QString("img.png"));
  EXPECT_EQ(finder.DownloadCache().size(), 3u);
}

TEST_F(FileFinderTest, OnlyHttpAndHttpsAreFetched)
{
  const QString local = make("elsewhere/secret.txt", "secret");
  CKrString out;
  const CKrString references[] = {
      CKrString(L"file://") + CKrString(QDir::fromNativeSeparators(local)),
      L"ftp://127.0.0.1/x.txt",
      L"gopher://127.0.0.1/x.txt",
      L"plain/name.txt",
      L"x/http://127.0.0.1/y.txt",
      L"http://127.0.0.1/a?next=http://127.0.0.1/b.txt",
  };
  for (const CKrString& reference : references)
  {
    SCOPED_TRACE(reference.ansi_str());
    EXPECT_EQ(finder.GetFileByHTTPRef(reference, out), HTTPServices::kFailed);
    EXPECT_EQ(out, reference);
  }
  EXPECT_TRUE(find(text(references[0])).isEmpty());
  EXPECT_TRUE(hub.network.requests.empty());
  EXPECT_TRUE(finder.DownloadCache().empty());
}

TEST_F(FileFinderTest, ValidFileNames)
{
  const QString existing = make("valid/existing.txt");
  const QString creatable = root.filePath("valid/new.txt");
  const QString missingFolder = root.filePath("no/such/folder/new.txt");
  EXPECT_TRUE(finder.IsValidFileName(CKrString(existing)));
  EXPECT_TRUE(finder.IsValidFileName(CKrString(creatable)));
  EXPECT_FALSE(QFile::exists(creatable));
  EXPECT_TRUE(finder.IsValidFileName(CKrString(root.filePath("valid/EXISTING.TXT"))));
  EXPECT_FALSE(finder.IsValidFileName(CKrString(missingFolder)));
  EXPECT_FALSE(finder.IsValidFileName(CKrString()));
  EXPECT_EQ(CKrFileFinder::FCUI_Valid_File_Name(CKrString(missingFolder), true), 5);

  // a link that the case-blind listing does not show is not taken for a new file
  const QString link = root.filePath("valid/link.txt");
  ASSERT_TRUE(QFile::link(existing, link));
  EXPECT_EQ(CKrFileFinder::FCUI_Valid_File_Name(CKrString(link), false), 5);
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_TRUE(QFile::exists(existing));
  EXPECT_TRUE(finder.IsValidFileName(CKrString(link)));
}

TEST_F(FileFinderTest, CaseBlindExistenceGivesTheSpellingOnDisk)
{
  const QString file = make("spell/MixedCase.Txt");
  QDir(root.path()).mkpath("spell/afolder");
  CKrString path = CKrString(root.filePath("spell/mixedcase.txt"));
  EXPECT_FALSE(CKrFileFinder::FileExists(path, true));
  EXPECT_TRUE(CKrFileFinder::FileExists(path, false));
  EXPECT_EQ(text(path), QDir::fromNativeSeparators(file));
  CKrString folder = CKrString(root.filePath("spell/AFOLDER"));
  EXPECT_FALSE(CKrFileFinder::FileExists(folder, false));
  CKrString exactFolder = CKrString(root.filePath("spell/afolder"));
  EXPECT_TRUE(CKrFileFinder::FileExists(exactFolder, true));
}

TEST_F(FileFinderTest, WithoutAHubOnlyTheNameItselfIsTried)
{
  CKrFileFinder bare;
  const QString file = make("support/alone.txt");
  EXPECT_EQ(text(bare.FindFile(CKrString(file), true, nullptr, 0)), file);
  EXPECT_TRUE(bare.FindFile(L"alone.txt", true, nullptr, 0).isEmpty());
  EXPECT_TRUE(bare.FindFile(L"http://127.0.0.1:1/x.txt", true, nullptr, 4).isEmpty());
}

TEST(FileFinderNames, CleanKeysAndQuietNames)
{
  struct Clean
  {
    const wchar_t* name;
    const wchar_t* path;
    const wchar_t* file;
  } cleans[] = {
      {L"a/./b//c.txt", L"A/B/C.TXT", L"C.TXT"},
      {L"x/../y.shx", L"Y.SHX", L"Y.SHX"},
      {L"/Dir/Sub/File.Png", L"/DIR/SUB/FILE.PNG", L"FILE.PNG"},
      {L"plain", L"PLAIN", L"PLAIN"},
  };
  for (const Clean& c : cleans)
  {
    EXPECT_EQ(CKrFileFinder::GetCleanPath(c.name), CKrString(c.path)) << CKrString(c.name).ansi_str();
    EXPECT_EQ(CKrFileFinder::GetCleanFileName(c.name), CKrString(c.file)) << CKrString(c.name).ansi_str();
  }

  struct Quiet
  {
    const wchar_t* name;
    bool shown;
  } quiets[] = {
      {L"acad.rx", false},  {L"/x/Startup.Rx", false}, {L"ACAD.PAT", false}, {L"acadiso.pat", false},
      {L"fonts/txt.shx", false}, {L"txt2.shx", true},  {L"acad.lsp", true},  {L"other.txt", true},
  };
  for (const Quiet& q : quiets)
    EXPECT_EQ(CKrFileFinder::ShowErrorMessage(q.name), q.shown) << CKrString(q.name).ansi_str();
  EXPECT_EQ(CKrFileFinder::GetTempLocation(), CKrString(QDir::tempPath()));
}

namespace
{
// The trust of code folders against a real settings store; the folder's
// identity as the examiner gives it, so that another user's folder can be
// played where the test cannot be another user.
class CodeFolderTrustTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(root.isValid());
    CKrSettingsImpl::OnCreate();
    folder = QDir::cleanPath(root.filePath(QStringLiteral("code")));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0) << "whatever the umask";
    store = std::make_unique<CKrSettingsImpl>(QSettings::UserScope, CKrString(root.filePath("settings.xml")), false);
    profile.settings = store.get();
    hub.profiles.current = &profile;
  }

  // One run's question: "asked" counts the questions, the answer is given.
  bool trusts(CKrCodeFolderTrust& trust, bool answer)
  {
    trust.SetQuestion([this, answer](const QString&, const QString&) {
      ++asked;
      return answer;
    });
    return trust.Trusts(folder, folder + QStringLiteral("/startup.rx"));
  }
  QString shown() const
  {
    QString text;
    for (const CKrString& line : hub.output)
      text += line.toQString();
    return text;
  }

  QTemporaryDir root;
  FakeHub hub;
  FakeProfile profile;
  std::unique_ptr<CKrSettingsImpl> store;
  QString folder;
  int asked = 0;
};
} // namespace

// A Yes holds for that folder only: one made again under its path, or given
// to another user, or opened to others' writing is asked about anew or refused.
TEST_F(CodeFolderTrustTest, TrustIsKeptForTheFolderItselfNotForItsPath)
{
  const CKrCodeFolderTrust::Identity trusted = CKrCodeFolderTrust::Examine(folder);
  ASSERT_TRUE(trusted.found);
  const uid_t someoneElse = ::geteuid() + 4321;
  const struct
  {
    const char* name;
    std::function<void(CKrCodeFolderTrust::Identity&)> change;
    bool trusted;
    int asked;
    const char* shown; // in the refusal, when there is one
  } cases[] = {
      {"the same folder", [](CKrCodeFolderTrust::Identity&) {}, true, 0, ""},
      {"made again by the user", [](CKrCodeFolderTrust::Identity& i) { ++i.inode; }, false, 1, "is not trusted"},
      {"on another device", [](CKrCodeFolderTrust::Identity& i) { ++i.device; }, false, 1, "is not trusted"},
      {"made again by another user",
       [someoneElse](CKrCodeFolderTrust::Identity& i) {
         ++i.inode;
         i.owner = someoneElse;
       },
       false, 0, "belongs to another user"},
      {"given to another user", [someoneElse](CKrCodeFolderTrust::Identity& i) { i.owner = someoneElse; }, false, 0,
       "belongs to another user"},
      {"writable by its group", [](CKrCodeFolderTrust::Identity& i) { i.mode |= S_IWGRP; }, false, 0,
       "other users can write in it"},
      {"writable by all, sticky", [](CKrCodeFolderTrust::Identity& i) { i.mode |= S_IWOTH | S_ISVTX; }, false, 0,
       "other users can write in it"},
  };
  {
    CKrCodeFolderTrust first(&hub);
    ASSERT_TRUE(trusts(first, true));
    EXPECT_EQ(asked, 1);
  }
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    asked = 0;
    hub.output.clear();
    CKrCodeFolderTrust next(&hub);
    CKrCodeFolderTrust::Identity now = trusted;
    c.change(now);
    next.SetExaminer([now](const QString&) { return now; });
    EXPECT_EQ(c.trusted, trusts(next, false));
    EXPECT_EQ(c.asked, asked);
    EXPECT_TRUE(shown().contains(QLatin1String(c.shown))) << shown().toStdString();
    // Asked at most once in a run.
    EXPECT_EQ(c.trusted, trusts(next, false));
    EXPECT_EQ(c.asked, asked);
  }
}

// A refusal before the first document (no command line yet) is told once a
// document is there: the line holds the reason, and nothing else.
TEST_F(CodeFolderTrustTest, ARefusalBeforeTheFirstDocumentIsToldWithItsReasonOnceThereIsOne)
{
  SetKrSystemServices(&hub);
  struct Restore
  {
    ~Restore() { SetKrSystemServices(nullptr); }
  } restore;
  OdStaticRxObject<FakeDocument> document;
  hub.documents.active = nullptr;
  CKrCodeFolderTrust trust(&hub);
  CKrCodeFolderTrust::Identity open = CKrCodeFolderTrust::Examine(folder);
  open.mode |= S_IWOTH;
  trust.SetExaminer([open](const QString&) { return open; });
  const QString file = folder + QStringLiteral("/startup.rx");
  EXPECT_FALSE(trust.Trusts(folder, file));
  hub.documents.active = &document;
  hub.output.clear();
  EXPECT_FALSE(trust.Trusts(folder, file));
  const QString expected = QStringLiteral("\"%1\" was not loaded: its folder %2 is not one of the support folders, and "
                                          "code is never loaded from it: other users can write in it.\n")
                               .arg(file, QDir::toNativeSeparators(folder));
  ASSERT_EQ(hub.output.size(), 1u);
  EXPECT_EQ(hub.output.front().toQString().toStdString(), expected.toStdString());
  hub.output.clear();
  EXPECT_FALSE(trust.Trusts(folder, file));
  EXPECT_TRUE(hub.output.empty()) << "told once";
}

// What an earlier version kept, the path alone, is no trust of a folder.
TEST_F(CodeFolderTrustTest, AFolderKeptByItsPathAloneIsAskedAboutAgain)
{
  store->Write(CKrString(CKrCodeFolderTrust::GroupKey()) + L"/Item1", L"Folder",
               OdResBuf::newRb(OdResBuf::kRtString, CKrString(folder).toOdString()));
  CKrCodeFolderTrust trust(&hub);
  EXPECT_TRUE(trusts(trust, true));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(store->GetGroups(CKrCodeFolderTrust::GroupKey()).size(), 1u) << "the entry is brought up to date";
  CKrCodeFolderTrust later(&hub);
  EXPECT_TRUE(trusts(later, false));
  EXPECT_EQ(asked, 1);
}

// The check of the folder on disc, as far as the test may change it.
TEST_F(CodeFolderTrustTest, TheFolderOnDiscMustBeTheUsersAndWritableByNoOneElse)
{
  const struct
  {
    const char* name;
    mode_t mode;
    bool otherOwner;
    const char* reason; // empty: the user is asked
  } cases[] = {
      {"the user's own", 0755, false, ""},
      {"group-writable", 0775, false, "other users can write in it"},
      {"writable by all", 01777, false, "other users can write in it"},
      {"another user's", 0755, true, "belongs to another user"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    if (c.otherOwner && ::geteuid() != 0)
      continue;
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.mode), 0);
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), c.otherOwner ? 65534 : ::geteuid(), uid_t(-1)), 0);
    const QString unsafe = CKrCodeFolderTrust::Unsafe(CKrCodeFolderTrust::Examine(folder), ::geteuid());
    EXPECT_EQ(!*c.reason, unsafe.isEmpty()) << unsafe.toStdString();
    EXPECT_TRUE(unsafe.contains(QLatin1String(c.reason))) << unsafe.toStdString();
    asked = 0;
    CKrCodeFolderTrust trust(&hub);
    EXPECT_EQ(!*c.reason, trusts(trust, true));
    EXPECT_EQ(*c.reason ? 0 : 1, asked);
  }
}
