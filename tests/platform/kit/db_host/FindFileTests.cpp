// findFile over a folder tree, by hint; the font lookups built on it.
#include "HostTestSupport.h"

namespace
{
typedef OdDbBaseHostAppServices Hint;

// Every test gets its own services and the same tree of files. Several names are chosen to collide
// or to mislead: two spellings of one font, a folder with a font suffix and a file with no suffix.
class FindFileTest : public TempFolderTest
{
protected:
  OdSmartPtr<RecordingServices> services = newRecordingServices();

  void SetUp() override
  {
    // Has to come first, because the files and folders below are created under the folder that the
    // base fixture prepares.
    TempFolderTest::SetUp();
    makeFile("txt.shx");
    // On a file system that respects letter case this is a second file beside txt.shx, and the
    // search must prefer the exact spelling. Elsewhere both names mean the same file.
    makeFile("TXT.SHX");
    makeFile("Romans.SHX");
    makeFile("arial.ttf");
    makeFile("hatch.pat");
    makeFile("fonts.fmp");
    makeFile("plan.dwg");
    makeFile("logo.png");
    makeFile("notes");
    makeFile("sub/inner.dwg");
    // A folder whose name ends like a font, so a search that only tests for existence would
    // wrongly accept it.
    std::filesystem::create_directories(root / "folder.shx");
    std::filesystem::create_directories(root / "data");
  }
  // The path findFile gives, relative to the temporary folder ("" when none).
  std::string found(const OdString& name, Hint::FindFileHint hint)
  {
    // No drawing is passed, so no drawing's folder can take part in the search.
    const OdString path = services->findFile(name, nullptr, hint);
    if (path.isEmpty())
      return "";
    const std::filesystem::path p = std::filesystem::u8path(path.toUtf8());
    EXPECT_TRUE(p.is_absolute()) << p;
    // The generic form uses forward slashes on every platform, so the expected column can be
    // written once.
    return p.lexically_relative(root).generic_string();
  }
};

// An empty expected text means that nothing may be found.
struct FindCase
{
  const char* what;
  const wchar_t* name;
  Hint::FindFileHint hint;
  const char* expected;
};

// Most rows combine suffix and spelling rules: "ROMANS" as a font becomes ROMANS.shx, which
// matches Romans.SHX and is returned in the disk's spelling. The path old/place/plan.dwg does not
// exist, so as a drawing reference it is retried as plan.dwg, while the default hint finds
// nothing.
const FindCase kFindCases[] = {
  {"a bare name as it is", L"notes", Hint::kDefault, "notes"},
  {"a font gets .shx", L"txt", Hint::kFontFile, "txt.shx"},
  {"a shape gets .shx", L"txt", Hint::kCompiledShapeFile, "txt.shx"},
  {"a TrueType font gets .ttf", L"arial", Hint::kTrueTypeFontFile, "arial.ttf"},
  {"a pattern gets .pat", L"hatch", Hint::kPatternFile, "hatch.pat"},
  {"a font map gets .fmp", L"fonts", Hint::kFontMapFile, "fonts.fmp"},
  {"no suffix for the default hint", L"txt", Hint::kDefault, ""},
  {"a name with a suffix keeps it", L"txt.ttf", Hint::kTrueTypeFontFile, ""},
  {"any letter case, spelled as on disk", L"ROMANS", Hint::kFontFile, "Romans.SHX"},
  {"exact spelling before any other", L"txt", Hint::kFontFile, "txt.shx"},
  {"a folder is no font", L"folder", Hint::kFontFile, ""},
  {"the default hint takes a folder", L"data", Hint::kDefault, "data"},
  {"a relative path", L"sub/inner.dwg", Hint::kXRefDrawing, "sub/inner.dwg"},
  {"a moved reference by its file name", L"old/place/plan.dwg", Hint::kXRefDrawing, "plan.dwg"},
  {"a moved image by its file name", L"../elsewhere/logo.png", Hint::kEmbeddedImageFile, "logo.png"},
  {"other kinds keep their folder", L"old/place/plan.dwg", Hint::kDefault, ""},
  {"a missing file", L"missing", Hint::kFontFile, ""},
  {"an empty name", L"", Hint::kDefault, ""},
};

TEST_F(FindFileTest, FindsByHintInTheCurrentFolder)
{
  for (const FindCase& c : kFindCases)
  {
    // Names the row in the failure message, since all rows share one expectation.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(found(c.name, c.hint), c.expected);
  }
}

TEST_F(FindFileTest, TakesAnAbsolutePathAsItIs)
{
  const std::filesystem::path elsewhere = root / "data" / "deep.pat";
  makeFile("data/deep.pat");
  // The hint's suffix is added to an absolute path too: "deep" as a pattern finds deep.pat.
  EXPECT_EQ(services->findFile(text(root / "data" / "deep"), nullptr, Hint::kPatternFile), text(elsewhere));
  EXPECT_TRUE(services->findFile(text(root / "data" / "none.pat"), nullptr, Hint::kPatternFile).isEmpty());
  // The default hint accepts the folder "data" itself, so the trailing separator alone is what
  // makes this search fail.
  EXPECT_TRUE(services->findFile(text(root / "data") + L"/", nullptr, Hint::kDefault).isEmpty())
      << "a path ending in a separator names no file";
}

TEST_F(FindFileTest, LooksInTheDrawingsFolderBeforeTheCurrentOne)
{
  // The drawing's folder holds its own copy of a font the current folder has too.
  const std::filesystem::path sample = std::filesystem::path(OMBREL_DXF_SAMPLES) / "examples" / "Minimal_DXF_AC1009.dxf";
  // The samples are not made by the test, so their absence skips it instead of failing it.
  if (!std::filesystem::exists(sample))
    GTEST_SKIP() << "no sample drawing";
  makeFile("drawings/txt.shx");
  std::filesystem::copy_file(sample, root / "drawings" / "plan.dxf");
  OdDbDatabasePtr db;
  try
  {
    // The drawing has to be read from disk to get a file name, and its folder is what the search
    // starts from.
    db = services->readFile(text(root / "drawings" / "plan.dxf"));
  }
  catch (const OdError& e)
  {
    // Only a reader that is not implemented turns into a skip. Any other error is thrown on and
    // fails the test.
    if (e.code() == eNotImplementedYet)
      GTEST_SKIP() << "no drawing reader in this build: a database has no file name yet";
    throw;
  }
  ASSERT_FALSE(db->getFilename().isEmpty());
  // The same name gives two files depending on the drawing passed: its own folder wins here, and
  // without a drawing the next line gets the copy in the current folder.
  EXPECT_EQ(services->findFile(L"txt", db.get(), Hint::kFontFile), text(root / "drawings" / "txt.shx"));
  EXPECT_EQ(services->findFile(L"txt", nullptr, Hint::kFontFile), text(root / "txt.shx"));
  EXPECT_EQ(services->findFile(L"hatch", db.get(), Hint::kPatternFile), text(root / "hatch.pat"))
      << "then the current folder";
}

TEST_F(FindFileTest, FontLookupsUseTheFilesFound)
{
  // The preferable font is the file's name, without folder.
  EXPECT_EQ(services->getPreferableFont(L"romans", kFontTypeShx), OdString(L"Romans.SHX"));
  // The folder in the request does not exist. The font is still found by its file name, and the
  // answer carries no folder.
  EXPECT_EQ(services->getPreferableFont(L"some/folder/txt", kFontTypeShx), OdString(L"txt.shx"));
  EXPECT_EQ(services->getPreferableFont(L"arial", kFontTypeTrueType), OdString(L"arial.ttf"));
  EXPECT_TRUE(services->getPreferableFont(L"arial.ttf", kFontTypeShx).isEmpty())
      << "an SHX request never resolves to a TrueType file";
  EXPECT_TRUE(services->getPreferableFont(L"missing", kFontTypeShx).isEmpty());
  EXPECT_TRUE(services->getPreferableFont(L"", kFontTypeShx).isEmpty());

  // The substitute is FONTALT when it is found.
  services->setFONTALT(L"txt.shx");
  EXPECT_EQ(services->getAlternateFontName(), OdString(L"txt.shx"));
  EXPECT_EQ(services->getSubstituteFont(L"missing", kFontTypeShx), OdString(L"txt.shx"));
  // The substitute is used for a TrueType request even though it is an SHX file. A big font
  // request below gets none.
  EXPECT_EQ(services->getSubstituteFont(L"missing", kFontTypeTrueType), OdString(L"txt.shx"));
  EXPECT_TRUE(services->getSubstituteFont(L"missing", kFontTypeBig).isEmpty());
  services->setFONTALT(L"nowhere.shx");
  // A substitute that cannot be found is not handed out, even though FONTALT itself accepted the
  // name.
  EXPECT_TRUE(services->getSubstituteFont(L"missing", kFontTypeShx).isEmpty());
  // The folder holds fonts.fmp, but it is not picked up unasked.
  EXPECT_TRUE(services->getFontMapFileName().isEmpty());

  // A TrueType description finds its file.
  OdTtfDescriptor arial(L"Arial", true, false, 0, 34);
  EXPECT_TRUE(arial.isBold());
  EXPECT_FALSE(arial.isItalic());
  EXPECT_EQ(arial.pitchAndFamily(), 34);
  OdString file;
  // The typeface name "Arial" is not turned into a file name, although arial.ttf lies in the
  // folder.
  EXPECT_FALSE(services->ttfFileNameByDescriptor(arial, file)) << "no file named";
  arial.setFileName(L"ARIAL.TTF");
  ASSERT_TRUE(services->ttfFileNameByDescriptor(arial, file));
  // Here the full path comes back, spelled as on disk, unlike the bare name that the preferable
  // font gives.
  EXPECT_EQ(file, text(root / "arial.ttf"));
  arial.setFileName(L"times.ttf");
  EXPECT_FALSE(services->ttfFileNameByDescriptor(arial, file));
}
} // namespace
