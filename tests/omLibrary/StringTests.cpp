// The wide-character string and its character record: sizes, comparisons,
// texts with an inner NUL, aliasing assignments, records without buffer and
// allocation failures.
#include <om/omString.h>

#include "AllocFault.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The whole buffer of a string, terminator included.
std::wstring whole(const omString& s)
{
  // The range comes from getSize and not from the first NUL, so inner NULs and the terminator show
  // up in comparisons.
  const wchar_t* buffer = s;
  return std::wstring(buffer, buffer + s.getSize());
}

// A record may have no buffer at all. That gives an empty result, distinct from the one-character
// result of a buffer holding just the terminator.
std::wstring whole(const omString_pimpl& record)
{
  const wchar_t* buffer = record;
  return buffer ? std::wstring(buffer, buffer + record.getSize()) : std::wstring();
}

// A string whose buffer holds exactly these characters.
omString raw(const std::wstring& chars)
{
  // The copy overwrites the entire buffer including its last place, so callers pass the closing
  // NUL themselves.
  omString s;
  s.getImpl()->setSize(chars.size());
  std::copy(chars.begin(), chars.end(), static_cast<wchar_t*>(s));
  return s;
}

// Reduces a comparison result to -1, 0 or 1, so the tests rest on its sign and not its size: 32
// gives 1 - 0 = 1 and -5 gives 0 - 1 = -1.
int sign(int value)
{
  return (value > 0) - (value < 0);
}

TEST(String, SizeCountsTheTerminator)
{
  struct Case
  {
    const char* name;
    const wchar_t* text;
    // Counted in wchar_t units with the terminator. The emoji row expects 3 (letter, emoji, NUL),
    // which holds where wchar_t has 32 bits; with 16 bits the emoji would take two units.
    unsigned long size;
    const wchar_t* expected;
  } cases[] = {
    {"empty text", L"", 1, L""},
    {"three characters", L"abc", 4, L"abc"},
    {"beyond the basic plane", L"a\U0001F600", 3, L"a\U0001F600"},
    {"null text is empty", nullptr, 1, L""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    omString s(c.text);
    EXPECT_EQ(c.size, s.getSize());
    EXPECT_STREQ(c.expected, static_cast<wchar_t*>(s));

    // Starts with a longer text than the cases have, so leftovers of it would show.
    omString assigned(L"previous");
    assigned = c.text;
    EXPECT_EQ(c.size, assigned.getSize());
    EXPECT_STREQ(c.expected, static_cast<wchar_t*>(assigned));
  }
  omString empty;
  EXPECT_EQ(1u, empty.getSize());
  // Even an empty string owns a buffer with one NUL, not a null pointer.
  EXPECT_EQ(std::wstring(1, L'\0'), whole(empty));
}

TEST(String, ComparisonsOrderByCharacterCode)
{
  struct Case
  {
    const wchar_t* left;
    const wchar_t* right;
    // By code, 'B' (0x42) comes before 'a' (0x61), hence -1; without case, 'B' follows 'A', hence
    // 1.
    int compare;
    // The '_' row fixes the direction of folding: '_' (0x5F) lies above 'A' (0x41) but below 'a'
    // (0x61), so 1 is right only when both sides are raised to capitals.
    int compareNoCase;
  } cases[] = {
    {L"B", L"a", -1, 1},
    {L"abc", L"ABC", 1, 0},
    {L"abc", L"abc", 0, 0},
    {L"ab", L"abc", -1, -1},
    {L"", L"a", -1, -1},
    {L"", L"", 0, 0},
    {L"Zeta", L"alpha", -1, 1},
    {L"_", L"a", -1, 1}, // '_' lies between the capitals and the small letters
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::wstring(c.left) + L" / " + c.right);
    const omString left(c.left), right(c.right);
    EXPECT_EQ(c.compare, sign(left.Compare(right)));
    // Swapping the operands must turn the sign round.
    EXPECT_EQ(-c.compare, sign(right.Compare(left)));
    EXPECT_EQ(c.compareNoCase, sign(left.CompareNoCase(right)));
    // The six operators must agree with Compare, so one column decides them all: -1 makes !=, <
    // and <= true and the others false.
    EXPECT_EQ(c.compare == 0, left == right);
    EXPECT_EQ(c.compare != 0, left != right);
    EXPECT_EQ(c.compare < 0, left < right);
    EXPECT_EQ(c.compare <= 0, left <= right);
    EXPECT_EQ(c.compare > 0, left > right);
    EXPECT_EQ(c.compare >= 0, left >= right);
    EXPECT_STREQ(c.left, static_cast<wchar_t*>(left)); // CompareNoCase works on copies
  }
}

TEST(String, InnerNulEndsTheTextButCopiesKeepTheWholeBuffer)
{
  // The explicit length of 5 is needed, because building from the literal alone would stop at the
  // first NUL and lose the 'c'.
  const std::wstring chars(L"ab\0c\0", 5);
  const omString s = raw(chars);
  EXPECT_EQ(0, s.Compare(omString(L"ab")));
  EXPECT_EQ(0, s.CompareNoCase(omString(L"AB")));

  const omString copy(s);
  // A copy that went by the text would have size 3, for "ab" and its NUL.
  EXPECT_EQ(5u, copy.getSize());
  EXPECT_EQ(chars, whole(copy));
  omString assigned(L"xyz");
  assigned = s;
  EXPECT_EQ(chars, whole(assigned));

  // The 'c' behind the first NUL is copied but stays a small letter.
  EXPECT_EQ(std::wstring(L"AB\0c\0", 5), whole(s.getImpl()->ToUpper())); // stops at the first NUL
}

TEST(String, CopyEndsWithNulEvenWhenTheSourceDoesNot)
{
  omString s(L"abc");
  // Index 3 is the last of the four places in the buffer. The copy must write its own NUL there
  // instead of taking over the 'x'.
  static_cast<wchar_t*>(s)[3] = L'x'; // breaks the terminator through the live buffer
  const omString copy(s);
  EXPECT_EQ(std::wstring(L"abc\0", 4), whole(copy));
}

TEST(String, AssigningTextFromItsOwnBuffer)
{
  struct Case
  {
    const char* name;
    // Where in the string's own buffer the source begins; offset 3 of "abc" points at the
    // terminator and so gives an empty text.
    unsigned offset;
    const wchar_t* expected;
  } cases[] = {{"whole buffer", 0, L"abc"}, {"inner suffix", 1, L"bc"}, {"terminator", 3, L""}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    omString s(L"abc");
    // The source lies inside the buffer being replaced. Freeing that buffer before the text is
    // copied out would read released memory.
    s = static_cast<wchar_t*>(s) + c.offset;
    EXPECT_STREQ(c.expected, static_cast<wchar_t*>(s));
    EXPECT_EQ(std::wcslen(c.expected) + 1, s.getSize());

    // The record has an assignment of its own, which must keep the same order of copying and
    // freeing.
    omString_pimpl record(L"abc");
    record = static_cast<wchar_t*>(record) + c.offset;
    EXPECT_STREQ(c.expected, static_cast<wchar_t*>(record));
  }
}

TEST(String, SelfAssignmentAndCopiesAreIndependent)
{
  omString s(L"abc");
  const omString& alias = s;
  s = alias;
  EXPECT_STREQ(L"abc", static_cast<wchar_t*>(s));

  omString copy(s);
  omString assigned;
  assigned = s;
  // The two copies are changed at different places, so a buffer shared between any two of the
  // strings would show both marks.
  static_cast<wchar_t*>(copy)[0] = L'X';
  static_cast<wchar_t*>(assigned)[1] = L'Y';
  EXPECT_STREQ(L"abc", static_cast<wchar_t*>(s));
  EXPECT_STREQ(L"Xbc", static_cast<wchar_t*>(copy));
  EXPECT_STREQ(L"aYc", static_cast<wchar_t*>(assigned));
}

TEST(String, BufferIsLiveAndWritable)
{
  omString s(L"abc");
  wchar_t* buffer = s;
  buffer[0] = L'z';
  // Asking again returns the same buffer, so a pointer taken earlier still sees the current text
  // while nothing has replaced it.
  EXPECT_EQ(buffer, static_cast<wchar_t*>(s));
  EXPECT_EQ(omString(L"zbc"), s);
}

TEST(StringRecord, SetSizeThenInitStrTakesAPrefix)
{
  struct Case
  {
    const char* name;
    const wchar_t* text;
    unsigned long size;
    // Counts the terminator too, so at most min(size, count) - 1 characters arrive: size 6 and
    // count 3 keep "he", and so do size 3 and count 10.
    unsigned long count;
    std::wstring expected; // the whole buffer
  } cases[] = {
    {"first k characters", L"hello", 4, 4, std::wstring(L"hel\0", 4)},
    {"count beyond the buffer", L"hello", 3, 10, std::wstring(L"he\0", 3)},
    {"count shorter than the buffer", L"hello", 6, 3, std::wstring(L"he\0\0\0\0", 6)},
    {"count of zero", L"hello", 3, 0, std::wstring(L"\0\0\0", 3)},
    {"null text", nullptr, 3, 3, std::wstring(L"\0\0\0", 3)},
    {"one character buffer", L"hello", 1, 5, std::wstring(L"\0", 1)},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    omString_pimpl record(L"previous text");
    record.setSize(c.size);
    EXPECT_EQ(c.size, record.getSize());
    // setSize drops the old text and fills the buffer with NULs, which is why places that initStr
    // leaves alone read as zero.
    EXPECT_EQ(std::wstring(c.size, L'\0'), whole(record));
    record.initStr(c.text, c.count);
    EXPECT_EQ(c.expected, whole(record));
  }
}

TEST(StringRecord, RecordsWithoutBufferAreSafe)
{
  struct Case
  {
    const char* name;
    // Two ways to a record with size 0 and a null buffer; the rest of the test must hold for both.
    void (*empty)(omString_pimpl& record);
  } cases[] = {
    {"clear", [](omString_pimpl& r) { r.clear(); }},
    {"setSize(0)", [](omString_pimpl& r) { r.setSize(0); }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    omString s(L"abc");
    omString_pimpl& record = *s.getImpl();
    c.empty(record);
    EXPECT_EQ(0u, record.getSize());
    EXPECT_EQ(nullptr, static_cast<wchar_t*>(record));

    record.initStr(L"xyz", 3); // writes nothing
    EXPECT_EQ(0u, record.getSize());

    // Copying does not pass the missing buffer on: the new record gets a buffer with one NUL, and
    // so does the result of ToUpper.
    const omString_pimpl copy(record);
    EXPECT_EQ(std::wstring(1, L'\0'), whole(copy));
    EXPECT_EQ(std::wstring(1, L'\0'), whole(record.ToUpper()));

    EXPECT_EQ(0, s.Compare(omString(L"")));
    // A string without buffer compares as an empty text, on the right-hand side as well as on the
    // left.
    EXPECT_GT(omString(L"a").Compare(s), 0);
    EXPECT_EQ(0, s.CompareNoCase(omString(L"")));
    const omString copiedString(s);
    EXPECT_EQ(1u, copiedString.getSize());

    // Losing the buffer is not final; an assignment gives the string a new one.
    s = L"back";
    EXPECT_STREQ(L"back", static_cast<wchar_t*>(s));
  }
}

TEST(StringRecord, ToUpperCopiesAndUpperCasesBeforeTheFirstNul)
{
  struct Case
  {
    const wchar_t* text;
    const wchar_t* upper;
  } cases[] = {{L"abc", L"ABC"}, {L"MiXeD 12_z", L"MIXED 12_Z"}, {L"", L""}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    const omString_pimpl record(c.text);
    const omString_pimpl upper = record.ToUpper();
    EXPECT_STREQ(c.upper, static_cast<wchar_t*>(upper));
    EXPECT_EQ(record.getSize(), upper.getSize());
    // The result is a separate record, so the original keeps its small letters.
    EXPECT_STREQ(c.text, static_cast<wchar_t*>(record));
  }
}

TEST(String, FailedAllocationThrowsKeepsTheOldTextAndLeaksNothing)
{
  SKIP_WITHOUT_ALLOC_FAULTS();
  const omString other(L"other text");
  struct Case
  {
    const char* name;
    void (*op)(omString& s, const omString& other);
    // Building a string takes two allocations, its record and its buffer. Assigning and setSize
    // keep the record and need just the new buffer.
    unsigned points;
  } cases[] = {
    {"construction from text", [](omString&, const omString&) { omString made(L"made"); }, 2},
    {"copy construction", [](omString&, const omString& o) { omString made(o); }, 2},
    {"default construction", [](omString&, const omString&) { omString made; }, 2},
    {"assigning text", [](omString& s, const omString&) { s = L"replacement"; }, 1},
    {"assigning a string", [](omString& s, const omString& o) { s = o; }, 1},
    {"setSize", [](omString& s, const omString&) { s.getImpl()->setSize(40); }, 1},
    {"CompareNoCase", [](omString& s, const omString& o) { (void)s.CompareNoCase(o); }, 2},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const unsigned points = allocfault::forEachFailurePoint([&](unsigned n) {
      omString s(L"kept");
      // Counted while s exists, so its own blocks belong to the baseline.
      const long live = allocfault::liveBlocks();
      int code = -1;
      {
        allocfault::FailNth fault(n);
        try
        {
          c.op(s, other);
        }
        catch (omString_pimpl::exception e)
        {
          code = e;
        }
        // False means that the operation ran through without an nth allocation, which ends the
        // series of runs.
        if (!fault.disarm())
          return false;
      }
      EXPECT_EQ(live, allocfault::liveBlocks()) << "failure point " << n;
      // code stays -1 when nothing was thrown, so a failure that gets swallowed is caught here as
      // well.
      EXPECT_EQ(omString_pimpl::allocationFailed, code) << "failure point " << n;
      // Five characters count the terminator. The old buffer may be given up only after the new
      // one has been obtained.
      EXPECT_EQ(std::wstring(L"kept", 5), whole(s)) << "failure point " << n;
      return true;
    });
    EXPECT_EQ(c.points, points);
  }
}
} // namespace
