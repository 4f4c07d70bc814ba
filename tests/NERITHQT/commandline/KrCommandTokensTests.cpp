// Cutting chains into tokens, building chains from argument lists, and the
// command context of a document.
#include "KrCommandRoadFakes.h"

#include "commandline/KrCommandParser.h"
#include "commandline/KrMacroParser.h"

#include <kernel/KrResultCodes.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Builds the text value and a kRtNone value that closes the chain. The expected token lists have
// no entry for that closing value, so the parser must drop it instead of handing it out.
OdResBufPtr rawText(const wchar_t* text)
{
  OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kRtRawText, OdString(text));
  chain->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
  return chain;
}

// Drains the parser. A value that is not a string is listed as <other>, so a stray one makes the
// comparison fail instead of being lost.
std::vector<std::wstring> tokensOf(CKrExpressionParser& parser)
{
  std::vector<std::wstring> tokens;
  OdResBufPtr value;
  while (parser.GetToken(value))
    tokens.push_back(value->restype() == OdResBuf::kRtString ? value->getString().c_str() : L"<other>");
  return tokens;
}

struct TokenCase
{
  const char* name;
  const wchar_t* text;
  // Passed to SetIgnoreWhiteSpace. When true, blanks no longer cut and "hello world\n" stays one
  // token.
  bool ignoreWhiteSpace;
  std::vector<std::wstring> tokens;
};

TEST(KrCommandTokens, RawTextIsCutIntoTokensThatKeepTheirTerminator)
{
  // The terminator belongs to the token, so a line feed with nothing before it is a token of its
  // own: "LINE\n0,0\n10,10\n\n" gives four tokens, the last a bare "\n", and "LINE \n" gives "LINE
  // " and "\n". A quote opens a string at the start of a token but not inside one, so 1'6" ends at
  // the blank.
  const TokenCase cases[] = {
      {"line feeds", L"LINE\n0,0\n10,10\n\n", false, {L"LINE\n", L"0,0\n", L"10,10\n", L"\n"}},
      {"blanks", L"LINE 0,0 ", false, {L"LINE ", L"0,0 "}},
      {"last piece without terminator", L"CIRCLE 5,5", false, {L"CIRCLE ", L"5,5"}},
      {"quoted blank", L"TEXT \"a b\" ", false, {L"TEXT ", L"\"a b\" "}},
      {"white space ignored", L"hello world\nnext\n", true, {L"hello world\n", L"next\n"}},
      {"expression keeps its blanks", L"(setq a 1) LINE\n", false, {L"(setq a 1) ", L"LINE\n"}},
      {"blank then line feed", L"LINE \n", false, {L"LINE ", L"\n"}},
      {"quote inside a word", L"1'6\" 2\n", false, {L"1'6\" ", L"2\n"}},
      {"open quote ends at the line feed", L"\"a b\nLINE\n", false, {L"\"a b\n", L"LINE\n"}},
      {"expression over two lines", L"(setq a\n \"x y\")\nLINE\n", false, {L"(setq a\n \"x y\")\n", L"LINE\n"}},
  };
  for (const TokenCase& c : cases)
  {
    CKrCommandParser parser(nullptr, rawText(c.text));
    parser.SetIgnoreWhiteSpace(c.ignoreWhiteSpace);
    EXPECT_EQ(tokensOf(parser), c.tokens) << c.name;
  }
}

// A script's chain: one raw-text value per line.
OdResBufPtr scriptLines(const std::vector<std::wstring>& lines)
{
  OdResBufPtr first, last;
  for (const std::wstring& line : lines)
  {
    OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtRawText, OdString(line.c_str()));
    if (last.isNull())
      first = value;
    else
      last->setNext(value.get());
    last = value;
  }
  // Needs at least one line: with an empty list last would still be null here.
  last->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
  return first;
}

// An expression whose parentheses are not balanced at the end of one chain value goes on into the
// next. "(defun f ()" opens two and closes one, "(princ)" is balanced, and the lone ")" brings the
// count to zero, so the three lines form one token and LINE starts the next.
TEST(KrCommandTokens, AnExpressionLeftOpenTakesTheScriptLinesThatFollow)
{
  struct LinesCase
  {
    const char* name;
    std::vector<std::wstring> lines, tokens;
  };
  // Parentheses in comments and strings do not count. In "(setq a 1 ; (" one is open, not two, so
  // the single ")" on the next line closes it. "A(B" opens no expression, because the token did
  // not begin with the parenthesis.
  const LinesCase cases[] = {
      {"over three lines", {L"(defun f ()\n", L"  (princ)\n", L")\n", L"LINE\n"},
       {L"(defun f ()\n  (princ)\n)\n", L"LINE\n"}},
      {"closed on its line", {L"(princ)\n", L"(princ 1)\n"}, {L"(princ)\n", L"(princ 1)\n"}},
      {"a comment's parenthesis", {L"(setq a 1 ; (\n", L")\n", L"X\n"}, {L"(setq a 1 ; (\n)\n", L"X\n"}},
      {"a block comment", {L"(setq a ;| ) |; 1\n", L")\n", L"X\n"}, {L"(setq a ;| ) |; 1\n)\n", L"X\n"}},
      {"an escaped quote", {L"(princ \"a\\\"(\")\n", L"X\n"}, {L"(princ \"a\\\"(\")\n", L"X\n"}},
      {"a string over two lines", {L"(princ \"a (\n", L"b\")\n", L"X\n"}, {L"(princ \"a (\nb\")\n", L"X\n"}},
      {"blanks after it", {L"LINE (list 0\n", L"0) 5,5\n"}, {L"LINE ", L"(list 0\n0) ", L"5,5\n"}},
      {"never closed", {L"(princ\n", L"X\n"}, {L"(princ\nX\n"}},
      {"a parenthesis inside a word", {L"A(B\n", L"C\n"}, {L"A(B\n", L"C\n"}},
  };
  for (const LinesCase& c : cases)
  {
    CKrCommandParser parser(nullptr, scriptLines(c.lines));
    EXPECT_EQ(tokensOf(parser), c.tokens) << c.name;
    // Holds for the unclosed expression too: it takes the remaining lines as its token instead of
    // keeping them back.
    EXPECT_TRUE(parser.IsEmpty()) << c.name;
  }
}

TEST(KrCommandTokens, ValuesOtherThanTextPassAndTheRestCanBeTakenOrCleared)
{
  OdResBufPtr chain = rawText(L"A B C\n");
  // The point is hung behind the closing kRtNone, so the parser also has to step over a kRtNone in
  // the middle of a chain.
  chain->last()->setNext(OdResBuf::newRb(OdResBuf::kRtPoint3d, OdGePoint3d(1, 2, 3)).get());
  CKrCommandParser parser(nullptr, chain);
  OdResBufPtr value;
  ASSERT_TRUE(parser.GetToken(value));
  EXPECT_EQ(value->getString(), OdString(L"A "));
  // The value being read is cut down to its unread part: after "A " has been taken from "A B C\n",
  // the buffer starts with "B C\n".
  OdResBufPtr rest = parser.GetBuffer();
  ASSERT_FALSE(rest.isNull());
  EXPECT_EQ(rest->restype(), OdResBuf::kRtRawText);
  EXPECT_EQ(rest->getString(), OdString(L"B C\n"));
  // The buffer is a copy: taking it leaves the parser as it was.
  ASSERT_TRUE(parser.GetToken(value));
  EXPECT_EQ(value->getString(), OdString(L"B "));
  // This call takes "C\n"; the next one passes the kRtNone and returns the point.
  ASSERT_TRUE(parser.GetToken(value));
  ASSERT_TRUE(parser.GetToken(value));
  EXPECT_EQ(value->restype(), OdResBuf::kRtPoint3d);
  EXPECT_TRUE(parser.IsEmpty());
  EXPECT_FALSE(parser.GetToken(value));

  CKrCommandParser cleared(nullptr, rawText(L"X Y\n"));
  cleared.ClearBuffer();
  EXPECT_TRUE(cleared.IsEmpty());
  EXPECT_FALSE(cleared.GetToken(value));
}

TEST(KrCommandTokens, ACallersChainIsCopiedSoReleasingItLeavesTheParserWhole)
{
  OdResBufPtr chain = rawText(L"KEEP\n");
  auto parser = std::make_unique<CKrCommandParser>(nullptr, chain);
  // Alters the very value the parser was built from. A parser that shared it would return CHANGED.
  chain->setString(OdString(L"CHANGED\n"));
  chain.release();
  EXPECT_EQ(tokensOf(*parser), std::vector<std::wstring>{L"KEEP\n"});
}

TEST(KrCommandTokens, ChainedParsersGiveTheNewestInputFirstAndArePoppedFromTheEnd)
{
  CKrCommandParser first(nullptr, rawText(L"OLD\n"));
  first.SetNextParser(new CKrCommandParser(nullptr, rawText(L"NEW\n")));
  ASSERT_NE(first.GetLastParser(), nullptr);
  // The chained parser is drained first, and reading then falls back to the parser it hangs on.
  EXPECT_EQ(tokensOf(first), (std::vector<std::wstring>{L"NEW\n", L"OLD\n"}));
  first.PopLastParser();
  EXPECT_EQ(first.GetLastParser(), nullptr);
}

// Turns a plain argument list into the va_list that CreateRbCommandChain takes. The first type
// code is a named parameter because va_start needs one to start from.
OdResBufPtr chainOf(int firstType, ...)
{
  va_list args;
  va_start(args, firstType);
  OdResBufPtr chain = CreateRbCommandChain(firstType, args);
  va_end(args);
  return chain;
}

int lengthOf(OdResBufPtr chain)
{
  int n = 0;
  for (; !chain.isNull(); chain = chain->next())
    ++n;
  return n;
}

// Arguments are read as a type code followed by its value where the code takes one, until 0 or
// 5000 ends the list.
TEST(KrCommandTokens, ChainsAreBuiltFromPairsOfTypeAndValue)
{
  // The number is passed as an int and kept in 16 bits: 70000 - 65536 = 4464.
  OdResBufPtr shortValue = chainOf(5003, 70000, 5000);
  ASSERT_EQ(lengthOf(shortValue), 1);
  EXPECT_EQ(shortValue->restype(), 5003);
  EXPECT_EQ(shortValue->getInt16(), 4464);

  // The cancel code takes no value, so 5005 is read as the next code and "_EXIT" as its text.
  OdResBufPtr cancelThenText = chainOf(kKrResultCancel, 5005, L"_EXIT", 5000);
  ASSERT_EQ(lengthOf(cancelThenText), 2);
  EXPECT_EQ(cancelThenText->restype(), kKrResultCancel);
  EXPECT_EQ(cancelThenText->next()->getString(), OdString(L"_EXIT"));

  // A terminator in first place gives a null chain, not a chain with one empty value.
  EXPECT_TRUE(chainOf(0).isNull());
  EXPECT_TRUE(chainOf(5000).isNull());

  // An unknown code takes no value: the next argument is the next code.
  const OdGePoint3d point(1, 2, 3);
  // 4711 leaves nothing in the chain. Then 5009 takes the address of the point, 1000 the text,
  // 5010 the number 7, and 0 ends the list, which makes three values.
  OdResBufPtr mixed = chainOf(4711, 5009, &point, 1000, L"raw", 5010, 7, 0);
  ASSERT_EQ(lengthOf(mixed), 3);
  EXPECT_EQ(mixed->getPoint3d(), point);
  EXPECT_EQ(mixed->next()->restype(), 1000);
  EXPECT_EQ(mixed->next()->next()->getInt32(), 7);
}

TEST(KrCommandTokens, TokensKnowTheirCommandAndHowTheyWereAskedFor)
{
  RoadFixture road;
  road.addCommand(L"ROADMOVE", {}, 0, L"VERSCHIEBEN");
  struct Case
  {
    const wchar_t* text;
    bool found, quoted, lisp;
    // The local name when a command is found. Otherwise it is the text without its prefix:
    // "_VERSCHIEBEN" finds nothing and still reports VERSCHIEBEN.
    const wchar_t* name;
  } cases[] = {
      {L"ROADMOVE\n", true, false, false, L"VERSCHIEBEN"},
      {L"'_roadmove ", true, true, false, L"VERSCHIEBEN"},
      {L"._ROADMOVE\n", true, false, false, L"VERSCHIEBEN"},
      {L"VERSCHIEBEN", true, false, false, L"VERSCHIEBEN"},
      {L"_VERSCHIEBEN", false, false, false, L"VERSCHIEBEN"}, // "_" asks for global names only
      {L"'(+ 1 2)", false, true, true, L"(+ 1 2)"},
      {L"!a", false, false, true, L"!a"},
      {L"NOSUCH", false, false, false, L"NOSUCH"},
  };
  for (const Case& c : cases)
  {
    const CKrCommandToken token(CKrString(c.text), nullptr);
    EXPECT_EQ(!token.GetCommand().isNull(), c.found) << CKrString(c.text).ansi_str();
    EXPECT_EQ(token.IsQuoted(), c.quoted) << CKrString(c.text).ansi_str();
    EXPECT_EQ(token.IsLISP(), c.lisp) << CKrString(c.text).ansi_str();
    EXPECT_EQ(token.GetCommandName(), CKrString(c.name)) << CKrString(c.text).ansi_str();
  }
}

TEST(KrCommandContext, TheTokenStackAnswersWhatRuns)
{
  RoadFixture road;
  road.addCommand(L"ROADOUTER");
  road.addCommand(L"ROADINNER", {}, OdEdCommand::kTransparent);
  road.addCommand(L"SETVAR");
  CKrCommandContextImpl& context = road.document.context;

  EXPECT_TRUE(context.IsQuiescent());
  EXPECT_EQ(context.GetCommandStackDepth(), 0);
  EXPECT_EQ(context.GetActiveCommandToken(), nullptr);
  EXPECT_TRUE(context.GetActiveCommandName().isEmpty());
  EXPECT_TRUE(context.get_CMDNAMES().isEmpty());
  // Popping an empty stack has to leave the depth at 0 and not take it below.
  context.PopToken();
  EXPECT_EQ(context.GetCommandStackDepth(), 0);

  context.PushToken(CKrCommandToken(CKrString(L"'ROADOUTER"), nullptr));
  EXPECT_FALSE(context.IsTransparentCommandActive()) << "one quoted token alone is no transparent run";
  context.PushToken(CKrCommandToken(CKrString(L"(princ)"), nullptr));
  EXPECT_TRUE(context.IsTransparentCommandActive()) << "the quoted bottom token counts";
  EXPECT_TRUE(context.IsLISPActive());
  context.PushToken(CKrCommandToken(CKrString(L"'ROADINNER"), nullptr));
  context.PushToken(CKrCommandToken(CKrString(L"'SETVAR"), nullptr));
  EXPECT_TRUE(context.IsSetVarActive());
  // The expression (princ) pushed second is left out, and the three commands follow from the
  // bottom of the stack to its top, with their apostrophes.
  EXPECT_EQ(context.get_CMDNAMES(), CKrString(L"'ROADOUTER'ROADINNER'SETVAR"));
  EXPECT_EQ(context.GetActiveCommandName(), CKrString(L"SETVAR"));
  // Indexes count from the bottom. Four tokens are on the stack, so 3 is the last valid index and
  // 4 gives null.
  EXPECT_EQ(context.GetCommandToken(4), nullptr);
  ASSERT_NE(context.GetCommandToken(1), nullptr);
  EXPECT_TRUE(context.GetCommandToken(1)->IsLISP());

  // A token pushed by pointer is copied: the caller's object may go.
  {
    CKrCommandToken local(CKrString(L"ROADINNER"), nullptr);
    context.PushToken(&local);
  }
  EXPECT_EQ(context.GetActiveCommandName(), CKrString(L"ROADINNER"));
}

TEST(KrCommandContext, AnExpressionStoredTwiceIsKeptOnce)
{
  RoadFixture road;
  CKrCommandContextImpl& context = road.document.context;
  OdResBufPtr chain = rawText(L"ROADX\n");
  const long before = chain->numRefs();
  context.SetExpressionToExecute(chain);
  context.SetExpressionToExecute(chain);
  // Storing the same chain again must not add a second reference. Storing a null chain below gives
  // the one reference back, which returns the count to its start.
  EXPECT_EQ(chain->numRefs(), before + 1);
  context.SetExpressionToExecute(OdResBufPtr());
  EXPECT_EQ(chain->numRefs(), before);
  EXPECT_EQ(context.arbitraryData(L"KrCommandDocument").get(), static_cast<OdRxObject*>(&road.document));
  EXPECT_EQ(context.baseDatabase(), road.database.get());
}
} // namespace
