// The kit's prompt rows over the user-input object.
#include "ValuePromptFixture.h"

#include <kernel/KrResultCodes.h>

#include <kit/OdError.h>

namespace
{
using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

Pairs pairsOf(const CKrKeywordArray& keywords)
{
  Pairs result;
  for (const CKrKeywordArray::Pair& pair : keywords)
    result.emplace_back(pair.first.str(), pair.second.str());
  return result;
}

TEST(KrKitUserIOSplit, KeywordTexts)
{
  const struct
  {
    const char* name;
    const wchar_t* text;
    Pairs expected;
  } cases[] = {
      {"plain words", L"Yes No", {{L"_Yes", L"Yes"}, {L"_No", L"No"}}},
      {"local and global", L"Ja Nein _Yes No", {{L"_Yes", L"Ja"}, {L"_No", L"Nein"}}},
      {"same words twice", L"Yes No _Yes No", {{L"_Yes", L"Yes"}, {L"_No", L"No"}}},
      {"repeated blanks", L"  Yes   No ", {{L"_Yes", L"Yes"}, {L"_No", L"No"}}},
      {"unequal counts", L"Yes No _Yes", {}},
  };
  for (const auto& c : cases)
  {
    CKrKeywordArray keywords;
    keywords.push_back(L"_Old", L"Old");
    CKrKitUserIO::SplitKeywords(c.text, keywords);
    EXPECT_EQ(pairsOf(keywords), c.expected) << c.name;
  }
  CKrKeywordArray kept;
  kept.push_back(L"_Old", L"Old");
  CKrKitUserIO::SplitKeywords(OdString(), kept);
  EXPECT_EQ(pairsOf(kept), (Pairs{{L"_Old", L"Old"}})) << "an empty text leaves the list";
}

TEST(KrKitUserIOColor, ColourTexts)
{
  const struct
  {
    const wchar_t* text;
    bool ok;
    OdCmEntityColor::ColorMethod method;
    int index;
  } cases[] = {
      {L"1", true, OdCmEntityColor::kByACI, 1},
      {L"255", true, OdCmEntityColor::kByACI, 255},
      {L"bylayer", true, OdCmEntityColor::kByLayer, 0},
      {L"ByBlock", true, OdCmEntityColor::kByBlock, 0},
      {L"t 10,20,30", true, OdCmEntityColor::kByColor, 0},
      {L"10,20,30", true, OdCmEntityColor::kByColor, 0},
      {L"0", false, OdCmEntityColor::kByLayer, 0},
      {L"256", false, OdCmEntityColor::kByLayer, 0},
      {L"t 10,20,300", false, OdCmEntityColor::kByLayer, 0},
      {L"t 10,20", false, OdCmEntityColor::kByLayer, 0},
      {L"red", false, OdCmEntityColor::kByLayer, 0},
  };
  for (const auto& c : cases)
  {
    OdCmColor color;
    EXPECT_EQ(CKrKitUserIO::ParseColor(c.text, color), c.ok) << CKrString(c.text).ansi_str();
    if (!c.ok)
      continue;
    EXPECT_EQ(color.colorMethod(), c.method) << CKrString(c.text).ansi_str();
    if (c.method == OdCmEntityColor::kByACI)
      EXPECT_EQ(color.colorIndex(), c.index);
    if (c.method == OdCmEntityColor::kByColor)
      EXPECT_EQ((std::vector<int>{color.red(), color.green(), color.blue()}), (std::vector<int>{10, 20, 30}));
  }
}

TEST_F(ValuePromptTest, ProcessResultCodes)
{
  CKrKeywordArray keywords;
  keywords.push_back(L"_Yes", L"Yes");
  keywords.push_back(L"_No", L"No");
  EXPECT_TRUE(kit().ProcessResult(kKrResultNormal, keywords));
  EXPECT_FALSE(kit().ProcessResult(5000, keywords));
  EXPECT_FALSE(kit().ProcessResult(kKrResultError, keywords));
  EXPECT_THROW(kit().ProcessResult(kKrResultCancel, keywords), OdEdCancel);
  io().SetUserInputText(L"something else");
  EXPECT_TRUE(kit().ProcessResult(kKrResultKeyword, keywords)) << "free text names no keyword";
  io().SetUserInputText(L"_no");
  try
  {
    kit().ProcessResult(kKrResultKeyword, keywords);
    ADD_FAILURE() << "no keyword raised";
  }
  catch (const OdEdKeyword& keyword)
  {
    EXPECT_EQ(keyword.keywordIndex(), 1);
    EXPECT_EQ(CKrString(keyword.keyword()), CKrString(L"_no"));
  }
  io().SetUserInputText(L"");
  try
  {
    kit().ProcessResult(kKrResultKeyword, keywords);
    ADD_FAILURE() << "Enter raised nothing";
  }
  catch (const OdEdKeyword& keyword)
  {
    EXPECT_EQ(keyword.keywordIndex(), -1);
    EXPECT_TRUE(keyword.keyword().isEmpty());
  }
}

// The index the row raised, or -2 when it raised no keyword.
int keywordOf(const std::function<void()>& row)
{
  try
  {
    row();
  }
  catch (const OdEdKeyword& keyword)
  {
    return keyword.keywordIndex();
  }
  return -2;
}

TEST_F(ValuePromptTest, KeywordRowRaisesTheChosenKeyword)
{
  int index = -3;
  command(L"n\n", [&]() { index = keywordOf([&]() { kit().getKeyword(L"Sure?", L"Yes No _Yes No", 0); }); });
  EXPECT_EQ(index, 1);
  command(L"\n", [&]() { index = keywordOf([&]() { kit().getKeyword(L"Sure?", L"Yes No", 0); }); });
  EXPECT_EQ(index, 0) << "the default keyword";
  // Out-of-range defaults give no default: Enter is keyword -1.
  for (int fallback : {2, -1})
  {
    command(L"\n", [&]() { index = keywordOf([&]() { kit().getKeyword(L"Sure?", L"Yes No", fallback); }); });
    EXPECT_EQ(index, -1) << fallback;
  }
}

// The rows of one kit object keep the last keyword list split: a row with
// another list answers by that list, and the first list comes back whole.
TEST_F(ValuePromptTest, KeywordRowsAnswerByTheirOwnListWhenTheListChanges)
{
  struct Case
  {
    const wchar_t* typed;
    const OdChar* keywords;
    int expected;
  };
  const Case cases[] = {
      {L"n\n", L"Yes No", 1},         {L"n\n", L"Red Green No", 2}, {L"g\n", L"Red Green No", 1},
      {L"y\n", L"Yes No", 0},         {L"n\n", L"Yes No", 1},       {L"nein\n", L"Ja Nein _Yes No", 1},
      {L"_yes\n", L"Ja Nein _Yes No", 0},
  };
  for (const Case& c : cases)
  {
    int index = -3;
    command(c.typed, [&]() { index = keywordOf([&]() { kit().getKeyword(L"Which?", c.keywords, -1); }); });
    EXPECT_EQ(index, c.expected) << CKrString(c.typed).toQString().toStdString() << " at " << CKrString(c.keywords).toQString().toStdString();
  }
}

TEST_F(ValuePromptTest, ValueRows)
{
  int integer = 0;
  double real = 0.0;
  OdString text;
  command(L"7\n", [&]() { integer = kit().getInt(L"Count"); });
  EXPECT_EQ(integer, 7);
  command(L"\n", [&]() { integer = kit().getInt(L"Count", 0, 4); });
  EXPECT_EQ(integer, 4);
  command(L"", [&]() { EXPECT_THROW(kit().getInt(L"Count"), OdEdCancel); });
  command(L"-2\n3\n", [&]() { real = kit().getReal(L"Size", OdEdUserIO::kInpNonNeg); });
  EXPECT_DOUBLE_EQ(real, 3.0);
  EXPECT_TRUE(output().contains("Value must be positive."));
  command(L"hello\n", [&]() { text = kit().getString(L"Text"); });
  EXPECT_EQ(CKrString(text), CKrString(L"hello"));
  command(L"\n", [&]() { EXPECT_EQ(keywordOf([&]() { kit().getString(L"Text"); }), -1); });
  command(L"0,0\n3,4\n", [&]() { real = kit().getDist(L"Length"); });
  EXPECT_DOUBLE_EQ(real, 5.0);
  command(L"90\n", [&]() { real = kit().getAngle(L"Angle"); });
  EXPECT_NEAR(real, M_PI / 2, 1e-12);
}

TEST_F(ValuePromptTest, ErrorAnswerRaisesTheRowsError)
{
  command(L"", [&]() {
    try
    {
      kit().getInt(L"Count");
      ADD_FAILURE() << "nothing raised";
    }
    catch (const OdEdException&)
    {
      ADD_FAILURE() << "an editor exception for an error answer";
    }
    catch (const OdError& error)
    {
      EXPECT_EQ(CKrString(error.description()), CKrString(L"error in getInt()"));
    }
  }, {OdResBuf::newRb(OdResBuf::kRtError)});
}

TEST_F(ValuePromptTest, KitPromptsAreEscapedOnTheirOwnLine)
{
  command(L"x\n", [&]() { kit().getString(L"Name <of> A&B"); });
  EXPECT_TRUE(output().startsWith("\nName &lt;of&gt; A&amp;B")) << output().toStdString();
}

TEST_F(ValuePromptTest, LastPointRowsUseTheDrawing)
{
  kit().setLASTPOINT(OdGePoint3d(1, 2, 3));
  EXPECT_EQ(db().getLASTPOINT(), OdGePoint3d(1, 2, 3));
  db().setLASTPOINT(OdGePoint3d(4, 5, 6));
  EXPECT_EQ(kit().getLASTPOINT(), OdGePoint3d(4, 5, 6));
  EXPECT_EQ(kit().pickfirst(), nullptr);
}

TEST_F(ValuePromptTest, ColourRowsAskForAColour)
{
  OdCmColor color;
  command(L"300\nred\n5\n", [&]() { color = kit().getCmColor(L"Colour"); });
  EXPECT_TRUE(color.isByACI());
  EXPECT_EQ(color.colorIndex(), 5);
  EXPECT_EQ(output().count("Requires a colour number"), 2);
  command(L"t 1,2,3\n", [&]() { color = kit().getColor(L"Colour"); });
  EXPECT_TRUE(color.isByColor());
  EXPECT_EQ(color.blue(), 3);
  OdCmColor byBlock(OdCmEntityColor::kByBlock);
  command(L"\n", [&]() { color = kit().getColor(L"Colour", 0, &byBlock); });
  EXPECT_TRUE(color.isByBlock()) << "Enter takes the default";
  command(L"", [&]() { EXPECT_THROW(kit().getCmColor(L"Colour"), OdEdCancel); });
}

TEST_F(ValuePromptTest, FilePathRowTypedWhileAScriptRuns)
{
  m_document->scriptActive = true;
  OdString path;
  command(L"~\n", [&]() { path = kit().getFilePath(L"File", 1, L"Save", L"dwg", L"", L"Drawings (*.dwg)|*.dwg"); });
  EXPECT_EQ(CKrString(path), CKrString(L"picked.dwg"));
  ASSERT_EQ(m_hub.dialogs.size(), 1u);
  EXPECT_EQ(m_hub.dialogs[0], QString("Drawings (*.dwg)&*.dwg"));
  EXPECT_EQ(m_hub.dialogTypes[0], int(CKrUserIO::kFileNameCreate));
  command(L"c:/my files/a.dwg\n", [&]() { path = kit().getFilePath(L"File"); });
  EXPECT_EQ(CKrString(path), CKrString(L"c:/my files/a.dwg"));
  EXPECT_EQ(m_hub.dialogs.size(), 1u);
}

TEST_F(ValuePromptTest, FilePathRowWithFiledia)
{
  // FILEDIA on, no script: fed input answers instead of the dialog.
  m_services->setFILEDIA(true);
  OdString path;
  command(L"fed.dwg\n", [&]() { path = kit().getFilePath(L"File"); });
  EXPECT_EQ(CKrString(path), CKrString(L"fed.dwg"));
  EXPECT_TRUE(m_hub.dialogs.empty());
}
// How a point row ended: the point, the keyword index raised, or the
// exception's kind.
struct PointOutcome
{
  OdGePoint3d point;
  int keyword = -2;
  bool cancelled = false;
  QString error;
};

PointOutcome pointOutcome(const std::function<OdGePoint3d()>& row)
{
  PointOutcome outcome;
  try
  {
    outcome.point = row();
  }
  catch (const OdEdKeyword& keyword)
  {
    outcome.keyword = keyword.keywordIndex();
    outcome.error = CKrString(keyword.keyword()).toQString();
  }
  catch (const OdEdCancel&)
  {
    outcome.cancelled = true;
  }
  catch (const OdError& error)
  {
    outcome.error = CKrString(error.description()).toQString();
  }
  return outcome;
}

TEST_F(ValuePromptTest, PointRowMapsEachOutcome)
{
  const OdGePoint3d fallback(7, 8, 0);
  const struct
  {
    const char* name;
    const wchar_t* typed;
    std::vector<OdResBufPtr> values;
    const OdGePoint3d* defaultPoint;
    OdGePoint3d point;
    int keyword;
    bool cancelled;
    const char* error;
    const char* message;
  } cases[] = {
      {"a typed point", L"2,3\n", {}, nullptr, OdGePoint3d(2, 3, 0), -2, false, "", nullptr},
      {"the second keyword", L"u\n", {}, nullptr, OdGePoint3d(), 1, false, nullptr, nullptr},
      {"the first keyword by its global name", L"_redo\n", {}, nullptr, OdGePoint3d(), 0, false, nullptr, nullptr},
      {"a cancel", L"", {}, nullptr, OdGePoint3d(), -2, true, "", nullptr},
      {"other text, then a point", L"hello\n4,5\n", {}, nullptr, OdGePoint3d(4, 5, 0), -2, false, "",
       "Point or option keyword required."},
      {"Enter with a default", L"\n", {}, &fallback, fallback, -2, false, "", nullptr},
      {"Enter without a default", L"\n", {}, nullptr, OdGePoint3d(), -1, false, "", nullptr},
      {"an error value", L"", {OdResBuf::newRb(OdResBuf::kRtError)}, nullptr, OdGePoint3d(), -2, false,
       "error in getPoint()", nullptr},
  };
  // The kit's row raises Enter and the keywords; the reply row returns them
  // (a keyword is then known by its index only) and raises nothing else.
  const auto kitRow = [&](const OdGePoint3d* defaultPoint) {
    return pointOutcome([&]() { return kit().getPoint(L"Point", 0, defaultPoint, L"Redo Undo"); });
  };
  const auto replyRow = [&](const OdGePoint3d* defaultPoint) {
    PointOutcome outcome;
    const PointOutcome raised = pointOutcome([&]() {
      const CKrPromptReplies::Reply reply =
          kit().replyPoint(L"Point", 0, defaultPoint, L"Redo Undo", nullptr, nullptr, outcome.point);
      outcome.keyword = reply.kind == CKrPromptReplies::Reply::kEnter     ? -1
                        : reply.kind == CKrPromptReplies::Reply::kKeyword ? reply.keyword
                                                                          : -2;
      return outcome.point;
    });
    EXPECT_EQ(raised.keyword, -2) << "the reply row raised a keyword";
    outcome.cancelled = raised.cancelled;
    outcome.error = raised.error;
    return outcome;
  };
  for (const auto& row : {std::make_pair("kit row", std::function<PointOutcome(const OdGePoint3d*)>(kitRow)),
                          std::make_pair("reply row", std::function<PointOutcome(const OdGePoint3d*)>(replyRow))})
    for (const auto& c : cases)
    {
      SCOPED_TRACE(row.first);
      PointOutcome outcome;
      command(c.typed, [&]() { outcome = row.second(c.defaultPoint); }, c.values);
      EXPECT_EQ(outcome.keyword, c.keyword) << c.name;
      EXPECT_EQ(outcome.cancelled, c.cancelled) << c.name;
      if (c.error)
      {
        EXPECT_EQ(outcome.error, QString::fromUtf8(c.error)) << c.name;
      }
      if (c.keyword == -2 && !c.cancelled && !*c.error)
      {
        EXPECT_TRUE(outcome.point.isEqualTo(c.point)) << c.name;
      }
      expectShown(c.message, c.name);
      EXPECT_EQ(io().GetInputContextCount(), 1) << c.name;
    }
}

TEST_F(ValuePromptTest, PointRowKeepsTheLimitsUnlessTheRowWaivesThem)
{
  db().setLIMCHECK(true);
  db().setLIMMIN(OdGePoint2d(0, 0));
  db().setLIMMAX(OdGePoint2d(10, 10));
  OdGePoint3d point;
  command(L"20,20\n1,1\n", [&]() { point = kit().getPoint(L"Point"); });
  EXPECT_TRUE(point.isEqualTo(OdGePoint3d(1, 1, 0)));
  EXPECT_TRUE(output().contains("Outside drawing boundaries"));
  command(L"20,20\n", [&]() { point = kit().getPoint(L"Point", OdDbUserIO::kGptNoLimCheck); });
  EXPECT_TRUE(point.isEqualTo(OdGePoint3d(20, 20, 0)));
}

// With the frame option the row asks for the opposite corner of a rectangle
// from the base: the corner prompt, after which the last point stays the
// base corner (a point prompt leaves the answer there).
TEST_F(ValuePromptTest, PointRowWithTheFrameOptionAsksForTheOppositeCorner)
{
  const OdGePoint3d base(2, 3, 0);
  const struct
  {
    const char* name;
    int options;
    OdGePoint3d lastPoint;
  } cases[] = {
      {"Frame", OdDbUserIO::kGptRectFrame, base},
      {"RubberBand", OdDbUserIO::kGptRubberBand, OdGePoint3d(7, 8, 0)},
  };
  for (const auto& c : cases)
  {
    db().setLASTPOINT(OdGePoint3d::kOrigin);
    OdGePoint3d point;
    command(L"@5,5\n", [&]() { point = kit().getPoint(L"Other corner", c.options, nullptr, L"", nullptr, &base); });
    EXPECT_TRUE(point.isEqualTo(OdGePoint3d(7, 8, 0))) << c.name << ": " << point.x << "," << point.y;
    EXPECT_TRUE(db().getLASTPOINT().isEqualTo(c.lastPoint)) << c.name;
  }
}

TEST_F(ValuePromptTest, PointRowPromptIsEscaped)
{
  command(L"1,1\n", [&]() { kit().getPoint(L"Corner <A&B>"); });
  EXPECT_TRUE(output().contains("Corner &lt;A&amp;B&gt;")) << output().toStdString();
}
} // namespace
