// Text styles filled from text style records, and their fonts looked up
// through the database's host services.
#include "../values/ErrorCode.h"

#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLayerTable.h>
#include <kit/DbTextStyleTable.h>
#include <kit/GiTextStyle.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A short name for the class that holds the FindFileHint constants, for use outside classes
// derived from it.
typedef OdDbBaseHostAppServices Hint;

// UTF-8 std::string values compare by content and print readably when an expectation fails.
std::string narrow(const OdString& s) { return s.toUtf8(); }

// Services whose findFile answers from a map of (name, hint) and notes each question.
class MapServices : public OdDbHostAppServices
{
public:
  // One call of findFile. The object pointer is kept only to be compared and is not owned.
  struct Asked
  {
    std::string name;
    Hint::FindFileHint hint;
    const OdRxObject* hintObject;
  };
  // The hint is part of the key, so a file listed as kFontFile is not found when the same name is
  // asked for as kTrueTypeFontFile.
  std::map<std::pair<std::string, int>, std::string> files;
  std::vector<Asked> asked;

  OdString findFile(const OdString& fileName, const OdRxObject* pHintObject, FindFileHint hint) override
  {
    // Noted before the lookup, so questions that find nothing are recorded as well, in the order
    // they were asked.
    asked.push_back({narrow(fileName), hint, pHintObject});
    const auto it = files.find({narrow(fileName), int(hint)});
    // An empty string is the answer for a file not found.
    return it == files.end() ? OdString() : OdString::fromUtf8(it->second);
  }
};

// The field order matters, because the tables fill this struct by position and several neighbours
// share a type.
struct RecordCase
{
  const char* what;
  const wchar_t* fileName;
  const wchar_t* bigFont;
  double textSize, xScale, oblique;
  bool vertical, backwards, upsideDown, shape;
  const wchar_t* typeface;
  bool bold, italic;
  int charset, pitchAndFamily;
};

// One style is filled from each in turn: nothing of an earlier record may stay.
const RecordCase kRecords[] = {
  {"SHX font with a big font", L"romans.shx", L"bigfont.shx", 2.5, 0.8, 0.25, false, false, false, false, L"",
   false, false, 0, 0},
  {"TrueType, bold and italic", L"arialbi.ttf", L"", 0.0, 1.0, 0.0, false, false, false, false, L"Arial", true,
   true, 161, 34},
  {"all flags", L"ltypeshp.shx", L"", 1.0, 1.5, -0.1, true, true, true, true, L"", false, false, 0, 0},
  {"TrueType without a file", L"", L"", 0.0, 1.0, 0.0, false, false, false, false, L"Gothic", false, true, 128, 2},
};

// Each test gets its own services and database, so neither the recorded questions nor the added
// styles carry over from one test to the next.
class GiTextStyleTest : public ::testing::Test
{
protected:
  // Must be declared before db: members are initialised in order of declaration, and db is created
  // through these services.
  OdSmartPtr<MapServices> services = OdRxObjectImpl<MapServices>::createObject();
  OdDbDatabasePtr db = services->createDatabase(true, OdDb::kEnglish);

  // Writes every value of the case to a new record, adds it to the database's text style table and
  // returns its id. The name must be new to the table.
  OdDbObjectId addStyle(const RecordCase& c, const OdString& name)
  {
    OdDbTextStyleTableRecordPtr rec = OdDbTextStyleTableRecord::createObject();
    rec->setName(name);
    rec->setFileName(c.fileName);
    rec->setBigFontFileName(c.bigFont);
    rec->setTextSize(c.textSize);
    rec->setXScale(c.xScale);
    rec->setObliquingAngle(c.oblique);
    rec->setIsVertical(c.vertical);
    rec->setIsBackwards(c.backwards);
    rec->setIsUpsideDown(c.upsideDown);
    rec->setIsShapeFile(c.shape);
    rec->setFont(c.typeface, c.bold, c.italic, c.charset, c.pitchAndFamily);
    // The table is opened for writing only here and is released when the function returns, so a
    // caller can add another style straight away.
    OdDbTextStyleTablePtr table = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    return table->add(rec);
  }
  // The style of a new record of the case (each under a name of its own).
  OdGiTextStyle styleOf(const RecordCase& c)
  {
    OdGiTextStyle style;
    // The counter goes up before use, so the names run S1, S2 and so on within one test.
    giFromDbTextStyle(addStyle(c, OdString(L"S") + OdString::fromUtf8(std::to_string(++m_added))), style);
    return style;
  }

private:
  int m_added = 0;
};
} // namespace

TEST_F(GiTextStyleTest, IsFilledFromTheRecord)
{
  // Shared by all passes on purpose: the second record has no big font, so the name bigfont.shx
  // left by the first must be cleared.
  OdGiTextStyle style;
  int n = 0;
  for (const RecordCase& c : kRecords)
  {
    SCOPED_TRACE(c.what);
    giFromDbTextStyle(addStyle(c, OdString(L"T") + OdString::fromUtf8(std::to_string(++n))), style);
    EXPECT_EQ(narrow(style.fileName()), narrow(c.fileName));
    EXPECT_EQ(narrow(style.bigFontFileName()), narrow(c.bigFont));
    EXPECT_DOUBLE_EQ(style.textSize(), c.textSize);
    EXPECT_DOUBLE_EQ(style.xScale(), c.xScale);
    EXPECT_DOUBLE_EQ(style.obliquingAngle(), c.oblique);
    EXPECT_EQ(style.isVertical(), c.vertical);
    EXPECT_EQ(style.isBackward(), c.backwards);
    EXPECT_EQ(style.isUpsideDown(), c.upsideDown);
    EXPECT_EQ(style.isShape(), c.shape);
    OdString typeface;
    // The outputs start as the opposite of what is expected, and the numbers as -1, which no
    // record uses. An output that font() left unset would therefore fail.
    bool bold = !c.bold, italic = !c.italic;
    int charset = -1, pitchAndFamily = -1;
    style.font(typeface, bold, italic, charset, pitchAndFamily);
    EXPECT_EQ(narrow(typeface), narrow(c.typeface));
    // The typeface decides the kind, not the file name: the fourth record names no file and still
    // counts as TrueType.
    EXPECT_EQ(style.isTrueType(), *c.typeface != 0);
    EXPECT_EQ(bold, c.bold);
    EXPECT_EQ(italic, c.italic);
    EXPECT_EQ(charset, c.charset);
    EXPECT_EQ(pitchAndFamily, c.pitchAndFamily);
    EXPECT_FALSE(style.isLoaded()) << "filling looks no font up";
  }
  // Confirms that giFromDbTextStyle never called findFile for any of the records.
  EXPECT_TRUE(services->asked.empty());
}

TEST_F(GiTextStyleTest, AnIdThatOpensNoTextStyleIsRefused)
{
  OdGiTextStyle style;
  EXPECT_EQ(errorCode([&] { giFromDbTextStyle(OdDbObjectId(), style); }), eNullObjectId);
  // This id does open an object, but a layer record, so the error differs from that of a null id.
  EXPECT_EQ(errorCode([&] { giFromDbTextStyle(db->getLayerZeroId(), style); }), eNotThatKindOfClass);
  // The cast picks the overload that takes a record pointer, since a bare nullptr does not say
  // which one is meant.
  EXPECT_EQ(errorCode([&] { giFromDbTextStyle(static_cast<const OdDbTextStyleTableRecord*>(nullptr), style); }),
            eNullObjectPointer);
}

namespace
{
// asked lists the expected findFile calls in order. The three strings are the paths the style must
// hold afterwards, empty where nothing was found or asked for.
struct LoadCase
{
  const char* what;
  RecordCase record;
  std::vector<std::pair<std::string, Hint::FindFileHint>> asked;
  std::string ttf, font, bigFont;
};
} // namespace

TEST_F(GiTextStyleTest, LoadingLooksTheFontsUpByTheirKind)
{
  // The names are listed under the hint that fits their kind. Gothic is a typeface, used as the
  // name to look for when the record has no file.
  services->files = {
    {{"romans.shx", Hint::kFontFile}, "/fonts/romans.shx"},
    {{"bigfont.shx", Hint::kFontFile}, "/fonts/bigfont.shx"},
    {{"arialbi.ttf", Hint::kTrueTypeFontFile}, "/fonts/arialbi.ttf"},
    {{"Gothic", Hint::kTrueTypeFontFile}, "/fonts/gothic.ttf"},
    {{"ltypeshp.shx", Hint::kCompiledShapeFile}, "/fonts/ltypeshp.shx"},
  };
  const RecordCase missingFont = {"missing", L"nowhere.shx", L"nobig.shx", 0, 1, 0, false, false, false, false,
                                  L"", false, false, 0, 0};
  const RecordCase missingBigFont = {"missing big font", L"romans.shx", L"nobig.shx", 0, 1, 0, false, false,
                                     false, false, L"", false, false, 0, 0};
  const RecordCase shxAsTrueType = {"SHX name of a TrueType style", L"romans.shx", L"", 0, 1, 0, false, false,
                                    false, false, L"Roman", false, false, 0, 0};
  // The kind of style chooses the hint: shape files, TrueType fonts and other fonts each have
  // their own. A missing big font does not lose the main font that was found. The last case asks
  // for romans.shx with the TrueType hint only, and finds nothing although the file is listed as a
  // font.
  const LoadCase cases[] = {
    {"an SHX font and its big font", kRecords[0],
     {{"romans.shx", Hint::kFontFile}, {"bigfont.shx", Hint::kFontFile}}, "", "/fonts/romans.shx",
     "/fonts/bigfont.shx"},
    {"a TrueType font by its file", kRecords[1], {{"arialbi.ttf", Hint::kTrueTypeFontFile}}, "/fonts/arialbi.ttf",
     "", ""},
    {"a shape file", kRecords[2], {{"ltypeshp.shx", Hint::kCompiledShapeFile}}, "", "/fonts/ltypeshp.shx", ""},
    {"a TrueType font by its typeface", kRecords[3], {{"Gothic", Hint::kTrueTypeFontFile}}, "/fonts/gothic.ttf",
     "", ""},
    {"fonts not found", missingFont, {{"nowhere.shx", Hint::kFontFile}, {"nobig.shx", Hint::kFontFile}}, "", "",
     ""},
    {"only the big font not found", missingBigFont,
     {{"romans.shx", Hint::kFontFile}, {"nobig.shx", Hint::kFontFile}}, "", "/fonts/romans.shx", ""},
    {"a TrueType style asks for no SHX font", shxAsTrueType, {{"romans.shx", Hint::kTrueTypeFontFile}}, "", "",
     ""},
  };
  for (const LoadCase& c : cases)
  {
    SCOPED_TRACE(c.what);
    // The services are shared by all cases, so questions from the case before would spoil the
    // count.
    services->asked.clear();
    const OdGiTextStyle style = styleOf(c.record);
    style.loadStyleRec(db.get());
    // Loaded means that the lookup was carried out, not that it found something: the case with
    // both fonts missing expects true as well.
    EXPECT_TRUE(style.isLoaded());
    EXPECT_EQ(narrow(style.ttfPath()), c.ttf);
    EXPECT_EQ(narrow(style.fontFilePath()), c.font);
    EXPECT_EQ(narrow(style.bigFontFilePath()), c.bigFont);
    // Stops the test when the counts differ, because the loop below indexes both lists by the
    // expected size.
    ASSERT_EQ(services->asked.size(), c.asked.size());
    for (size_t i = 0; i < c.asked.size(); ++i)
    {
      EXPECT_EQ(services->asked[i].name, c.asked[i].first) << i;
      EXPECT_EQ(services->asked[i].hint, c.asked[i].second) << i;
      EXPECT_EQ(services->asked[i].hintObject, db.get()) << "the drawing's folder is searched";
    }
  }
}

TEST_F(GiTextStyleTest, WithoutServicesNoFontIsFound)
{
  // Loading again for a database the services have left forgets the paths.
  const OdGiTextStyle style = styleOf(kRecords[0]);
  services->files = {{{"romans.shx", Hint::kFontFile}, "/fonts/romans.shx"}};
  style.loadStyleRec(db.get());
  // A path has to be present first, or the check that it is forgotten would show nothing.
  EXPECT_EQ(narrow(style.fontFilePath()), "/fonts/romans.shx");
  // Detaches the database from its services, which leaves the style no one to ask for files.
  db->setAppServices(nullptr);
  style.loadStyleRec(db.get());
  EXPECT_FALSE(style.isLoaded());
  EXPECT_TRUE(style.fontFilePath().isEmpty());
  // No database at all is handled like one without services: the style is simply not loaded.
  style.loadStyleRec(nullptr);
  EXPECT_FALSE(style.isLoaded());
}
