// The interface's messages and prompts on a real drawing and user-input
// object, answered by a parser as the command road answers them.
#include "ValuePromptFixture.h"

#include <kernel/KrResultCodes.h>

#include <zptcore/KrAPIImpl.h>

#include <cmath>
#include <cstring>
#include <cwchar>

namespace
{
// The interface object of the fixture's document.
class PromptAPI : public CKrAPIImpl
{
public:
  CKrDatabase* GetKrDatabase() override { return database; }
  const CKrDatabase* GetKrDatabase() const override { return database; }
  CKrUserIO* GetUserIO() override { return io; }
  const CKrUserIO* GetUserIO() const override { return io; }
  void ResetZPCERRNO() override
  {
    if (database)
      database->setERRNO(0);
  }
  void StartUndo() override { ++undoRecords; }

  CKrDatabase* database = nullptr;
  int undoRecords = 0;
  CKrUserIO* io = nullptr;
};

class ZPTPromptTest : public ValuePromptTest
{
protected:
  void SetUp() override
  {
    ValuePromptTest::SetUp();
    api.database = &db();
    api.io = &io();
  }

  // Runs the call as a command answered by the typed text.
  template <typename Call>
  int answered(const wchar_t* typed, Call call)
  {
    int code = 0;
    command(typed, [&] { code = call(); });
    return code;
  }

  PromptAPI api;
};

// A value the variable test refuses is refused before anything starts: its
// reason at the command line, no undo record, the variable as it was.
TEST_F(ZPTPromptTest, ARefusedVariableValueSaysWhyAndOpensNoUndoRecord)
{
  zpt_resbufW value{};
  value.type = 5003;
  value.value.rvShort = 9;
  EXPECT_EQ(api.zpt_setvarW(L"LUPREC", &value), kKrResultError);
  EXPECT_EQ(api.undoRecords, 0);
  EXPECT_TRUE(output().contains(QStringLiteral("LUPREC takes a value from 0 to 8."))) << output().toStdString();
  EXPECT_EQ(db().getSysVar(L"LUPREC")->getInt16(), 4);
  value.value.rvShort = 3;
  EXPECT_EQ(api.zpt_setvarW(L"LUPREC", &value), kKrResultNormal);
  EXPECT_EQ(api.undoRecords, 1);
  EXPECT_EQ(db().getSysVar(L"LUPREC")->getInt16(), 3);
}

TEST_F(ZPTPromptTest, PromptTextsSplitAtTheLastLineFeedAndDecorateOnlyTheTail)
{
  struct Case
  {
    const char* name;
    const wchar_t* text;
    const wchar_t* head;
    const wchar_t* tail;
  } cases[] = {
      {"one line", L"Pick a point", L"", L"Pick a point"},
      {"two lines", L"First line\nPick", L"First line", L"Pick"},
      {"line feeds at both ends", L"\n\nPick\n", L"", L"Pick"},
      {"only line feeds", L"\n\n", L"", L""},
      {"three lines", L"a\nb\nc", L"a\nb", L"c"},
  };
  for (const Case& c : cases)
  {
    CKrString head;
    CKrString tail;
    api.SplitPrompt(c.text, head, tail);
    EXPECT_EQ(head.toQString(), QString::fromWCharArray(c.head)) << c.name;
    EXPECT_EQ(tail.toQString(), QString::fromWCharArray(c.tail)) << c.name;
  }

  CKrString empty;
  api.PreprocessPromptAndDecorate(empty, false);
  EXPECT_TRUE(empty.isEmpty()) << "an empty prompt decorates nothing";

  CKrString twoLines(L"Size < 5 & more\nPick");
  api.PreprocessPromptAndDecorate(twoLines, false);
  const QString shown = twoLines.toQString();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Size &lt; 5 &amp; more"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("<b>Pick&raquo;</b>"))) << shown.toStdString();
}

TEST_F(ZPTPromptTest, MessagesAndPromptsAreShownAsPlainText)
{
  EXPECT_EQ(api.zpt_printfW(L"%ls <b>%d</b>", L"x&y", 7), kKrResultNormal);
  EXPECT_EQ(output(), QStringLiteral("x&amp;y &lt;b&gt;7&lt;/b&gt;"));
  m_hub.output.clear();
  EXPECT_EQ(api.zpt_printfA("%s %d", "eight", 8), kKrResultNormal);
  EXPECT_EQ(output(), QStringLiteral("eight 8"));
  m_hub.output.clear();
  EXPECT_EQ(api.zpt_promptW(L"<b>bold</b>"), kKrResultNormal);
  EXPECT_EQ(output(), QStringLiteral("&lt;b&gt;bold&lt;/b&gt;"));
  m_hub.output.clear();
  EXPECT_EQ(api.zpt_promptW(L"a<b c & d > e end"), kKrResultNormal);
  EXPECT_EQ(output(), QStringLiteral("a&lt;b c &amp; d &gt; e end"));
  m_hub.output.clear();
  api.zpt_failW(L"bad");
  EXPECT_EQ(output(), QStringLiteral("***** ERROR: bad *****\n"));
  m_hub.output.clear();
  api.zpt_failA(nullptr);
  EXPECT_EQ(output(), QStringLiteral("***** ERROR *****\n"));

  EXPECT_EQ(api.zpt_alertA("Careful"), kKrResultNormal);
  ASSERT_EQ(m_hub.boxes.size(), 1u);
  EXPECT_EQ(m_hub.boxes[0], QStringLiteral("Careful"));
}

TEST_F(ZPTPromptTest, WildcardMatchIsCaseSensitive)
{
  struct Case
  {
    const wchar_t* string;
    const wchar_t* pattern;
    int code;
  } cases[] = {
      {L"DWG", L"DWG,DXF", kKrResultNormal}, {L"DXF", L"DWG,DXF", kKrResultNormal}, {L"dwg", L"DWG", kKrResultError},
      {L"plan", L"p*", kKrResultNormal},     {L"plan", L"~p*", kKrResultError},    {L"", L"*", kKrResultNormal},
  };
  for (const Case& c : cases)
    EXPECT_EQ(api.zpt_wcmatchW(c.string, c.pattern), c.code)
        << QString::fromWCharArray(c.string).toStdString() << " " << QString::fromWCharArray(c.pattern).toStdString();
  EXPECT_EQ(api.zpt_wcmatchA("plan", "p*"), kKrResultNormal);
}

TEST_F(ZPTPromptTest, PointPromptsConvertTheirResults)
{
  zpt_point point = {9, 9, 9};
  EXPECT_EQ(answered(L"3,4\n", [&] { return api.zpt_getpointW(nullptr, L"Point", point); }), kKrResultNormal);
  EXPECT_DOUBLE_EQ(point[0], 3.0);
  EXPECT_DOUBLE_EQ(point[1], 4.0);

  const zpt_point base = {1, 1, 0};
  double distance = 0;
  EXPECT_EQ(answered(L"4,5\n", [&] { return api.zpt_getdistW(base, L"Distance", &distance); }), kKrResultNormal);
  EXPECT_DOUBLE_EQ(distance, 5.0);

  double angle = 0;
  EXPECT_EQ(answered(L"-90\n", [&] { return api.zpt_getangleA(nullptr, "Angle", &angle); }), kKrResultNormal);
  EXPECT_NEAR(angle, 3 * M_PI / 2, 1e-12) << "a negative angle comes back in [0, 2 pi)";

  zpt_point corner = {0, 0, 0};
  m_hub.output.clear();
  EXPECT_EQ(api.zpt_getcornerW(nullptr, L"Corner", corner), kKrResultError);
  EXPECT_TRUE(output().isEmpty()) << "no prompt without the first corner";
  EXPECT_EQ(answered(L"6,7\n", [&] { return api.zpt_getcornerW(base, L"Corner", corner); }), kKrResultNormal);
  EXPECT_DOUBLE_EQ(corner[0], 6.0);
}

TEST_F(ZPTPromptTest, AKeywordAnswerWithNothingTypedIsNoAnswer)
{
  zpt_point point = {9, 9, 9};
  EXPECT_EQ(answered(L"\n", [&] { return api.zpt_getpointW(nullptr, L"Point", point); }), kKrResultNone);
  EXPECT_DOUBLE_EQ(point[0], 9.0) << "the point stays untouched";

  double real = 42;
  EXPECT_EQ(answered(L"\n", [&] { return api.zpt_getrealW(L"Real", &real); }), kKrResultNone);
  EXPECT_DOUBLE_EQ(real, 42.0);
  EXPECT_EQ(answered(L"2.5\n", [&] { return api.zpt_getrealW(L"Real", &real); }), kKrResultNormal);
  EXPECT_DOUBLE_EQ(real, 2.5);

  int whole = 0;
  EXPECT_EQ(answered(L"12\n", [&] { return api.zpt_getintA("Integer", &whole); }), kKrResultNormal);
  EXPECT_EQ(whole, 12);
}

TEST_F(ZPTPromptTest, KeywordsSplitIntoLocalAndGlobalWords)
{
  wchar_t buffer[32] = {};
  EXPECT_EQ(api.zpt_initgetW(0, L"Yes No _Yes No"), kKrResultNormal);
  EXPECT_EQ(answered(L"N\n", [&] { return api.zpt_getkwordW(L"Answer", buffer, 32); }), kKrResultNormal);
  EXPECT_STREQ(buffer, L"No");

  EXPECT_EQ(api.zpt_initgetA(0, "Left,Right"), kKrResultNormal);
  char narrow[32] = {};
  EXPECT_EQ(answered(L"R\n", [&] { return api.zpt_getkwordA("Side", narrow, 32); }), kKrResultNormal);
  EXPECT_STREQ(narrow, "Right");
}

TEST_F(ZPTPromptTest, StringsAndRawInputFillTheirBuffers)
{
  wchar_t buffer[16];
  EXPECT_EQ(answered(L"two words\n", [&] { return api.zpt_getstringW(1, L"Text", buffer, 16); }), kKrResultNormal);
  EXPECT_STREQ(buffer, L"two words");

  wchar_t tiny[1] = {L'x'};
  answered(L"abc\n", [&] { return api.zpt_getstringW(0, L"Text", tiny, 1); });
  EXPECT_EQ(tiny[0], L'\0') << "a buffer of one character holds the terminator alone";

  char narrow[4];
  EXPECT_EQ(answered(L"abcdef\n", [&] { return api.zpt_getstringA(0, "Text", narrow, 4); }), kKrResultNormal);
  EXPECT_STREQ(narrow, "abc") << "cut to the buffer";
}

TEST_F(ZPTPromptTest, WithoutADrawingEveryPromptFailsAtOnce)
{
  api.database = nullptr;
  zpt_point point = {};
  double value = 0;
  int whole = 0;
  wchar_t buffer[8] = {};
  m_hub.output.clear();
  EXPECT_EQ(api.zpt_getpointW(nullptr, L"P", point), kKrResultError);
  EXPECT_EQ(api.zpt_getdistW(nullptr, L"D", &value), kKrResultError);
  EXPECT_EQ(api.zpt_getangleW(nullptr, L"A", &value), kKrResultError);
  EXPECT_EQ(api.zpt_getorientW(nullptr, L"O", &value), kKrResultError);
  EXPECT_EQ(api.zpt_getintW(L"I", &whole), kKrResultError);
  EXPECT_EQ(api.zpt_getrealW(L"R", &value), kKrResultError);
  EXPECT_EQ(api.zpt_getkwordW(L"K", buffer, 8), kKrResultError);
  EXPECT_EQ(api.zpt_getstringW(0, L"S", buffer, 8), kKrResultError);
  EXPECT_EQ(api.zpt_initgetW(0, L"A B"), kKrResultError);
  EXPECT_EQ(api.zpt_getinputW(buffer, 8), kKrResultError);
  EXPECT_EQ(api.zpt_inputW(L"I", 0), nullptr);
  int type = 0;
  zpt_resbufW event{};
  EXPECT_EQ(api.zpt_grreadW(0, &type, &event, nullptr), kKrResultError);
  EXPECT_TRUE(output().isEmpty());
}

TEST_F(ZPTPromptTest, FindFileSetsTheErrorNumberWhenNothingIsFound)
{
  wchar_t buffer[260] = {};
  db().setERRNO(3);
  EXPECT_EQ(api.zpt_findfileW(L"missing.lsp", buffer), kKrResultError);
  EXPECT_EQ(db().getERRNO(), 57);
  EXPECT_EQ(api.zpt_menucmdW(L""), kKrResultError);
  EXPECT_EQ(api.zpt_menucmdW(nullptr), kKrResultError);
}

TEST_F(ZPTPromptTest, FilterStringsFromExtensionLists)
{
  struct Case
  {
    const wchar_t* list;
    const wchar_t* filter;
  } cases[] = {
      {L"", L"*.*&*.*&&"},
      {L"dwg", L"*.dwg&*.dwg&&"},
      {L"dwg;dxf", L"*.dwg&*.dwg&*.dxf&*.dxf&&"},
      {L"a,b;c", L"*.a,b&*.a,b&*.c&*.c&&"},
      {L"x\ny;z", L"*.x&*.x&*.y&*.y&*.z&*.z&&"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CKrAPIImpl::ParseFilter(c.list).toQString(), QString::fromWCharArray(c.filter))
        << QString::fromWCharArray(c.list).toStdString();
}

TEST_F(ZPTPromptTest, FileDialogChecksTheExtensionAgainstTheList)
{
  struct Case
  {
    const char* name;
    const wchar_t* chosen;
    int flags;
    int code;
    const wchar_t* stored;
    const char* box;
  } cases[] = {
      {"no suffix gets the default's", L"/tmp/plan", 0, kKrResultNormal, L"/tmp/plan.dwg", nullptr},
      {"a suffix of the list", L"/tmp/plan.DWG", 0, kKrResultNormal, L"/tmp/plan.DWG", nullptr},
      {"another suffix is refused", L"/tmp/plan.txt", 0, kKrResultError, nullptr, "drawing : Invalid file type."},
      {"bit 4 accepts any suffix", L"/tmp/plan.txt", 4, kKrResultNormal, L"/tmp/plan.txt", nullptr},
  };
  for (const Case& c : cases)
  {
    m_hub.boxes.clear();
    m_hub.dialogAnswer = c.chosen;
    zpt_resbufW result;
    std::memset(&result, 0, sizeof result);
    EXPECT_EQ(api.zpt_getfiledW(L"Open", L"drawing.dwg", L"DWG", c.flags, &result), c.code) << c.name;
    if (c.stored)
    {
      EXPECT_EQ(result.type, 5005) << c.name;
      ASSERT_NE(result.value.rvString, nullptr) << c.name;
      EXPECT_STREQ(result.value.rvString, c.stored) << c.name;
      api.zpt_strfreeW(result.value.rvString);
    }
    if (c.box)
    {
      ASSERT_EQ(m_hub.boxes.size(), 1u) << c.name;
      EXPECT_EQ(m_hub.boxes[0], QString::fromUtf8(c.box)) << c.name;
    }
  }
  db().setERRNO(0);
  m_hub.dialogAnswer = L"/tmp/plan.dwg";
  EXPECT_EQ(api.zpt_getfiledW(L"Open", L"drawing.dwg", L"DWG", 0, nullptr), kKrResultError);
  EXPECT_EQ(db().getERRNO(), 52) << "no result buffer";
}
} // namespace
