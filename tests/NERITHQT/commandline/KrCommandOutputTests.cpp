// Lines of the output content: a line read without the HTML reader must
// come out exactly as the reader makes it (text and formats).
#include "commandline/KrCommandWindow.h"
#include "documents/KrOutputContent.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace
{
// Another writer of the content: its lines are marked.
void appendMarked(QTextDocument* content, const std::vector<CKrString>& lines)
{
  std::vector<CKrString> marked;
  for (const CKrString& line : lines)
    marked.push_back(CKrString(L"marked ") + line);
  KrAppendOutputLines(content, marked);
}

// The content as the HTML reader alone makes it.
void appendThroughReader(QTextDocument& content, const QString& line)
{
  QTextCursor cursor(&content);
  cursor.movePosition(QTextCursor::End);
  if (!content.isEmpty())
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
  cursor.insertHtml(line);
}
} // namespace

TEST(CommandOutputLines, LinesComeOutAsTheHtmlReaderMakesThem)
{
  struct Case
  {
    const char* line;
    bool plain; // read without the HTML reader
  };
  const Case cases[] = {
      {"Command: LINE", true},
      {"Specify first point: 1,2", true},
      {"a &lt;b&gt; &amp; &quot;c&quot; it&#39;s", true},
      {"x&nbsp;&nbsp;y&nbsp;", true},
      {"\xc3\xa9t\xc3\xa9 \xe2\x80\x94 ok", true},
      {"two  blanks", false},
      {" leading", false},
      {"trailing ", false},
      {"tab\there", false},
      {"<b>bold</b> text", false},
      {"<font color=\"#ff0000\">red</font>", false},
      {"unknown &copy; entity", false},
      {"bare & ampersand", false},
      {"&#65; numeric", false},
  };
  QTextDocument expected, actual;
  for (const Case& c : cases)
  {
    const QString line = QString::fromUtf8(c.line);
    QString text;
    EXPECT_EQ(KrPlainTextOfRichLine(line, text), c.plain) << c.line;
    appendThroughReader(expected, line);
    KrAppendOutputLine(&actual, CKrString(line));
    EXPECT_EQ(actual.lastBlock().text(), expected.lastBlock().text()) << c.line;
  }
  EXPECT_EQ(actual.blockCount(), int(std::size(cases)));
  EXPECT_EQ(actual.toHtml(), expected.toHtml());
}

TEST(CommandOutputLines, ABatchOfLinesFillsOneParagraphEach)
{
  QTextDocument content;
  KrAppendOutputLines(&content, {CKrString(L"one"), CKrString(L"<b>two</b>"), CKrString(L"th&amp;ree")});
  ASSERT_EQ(content.blockCount(), 3);
  EXPECT_EQ(content.toPlainText(), QStringLiteral("one\ntwo\nth&ree"));
  EXPECT_TRUE(content.findBlockByNumber(1).begin().fragment().charFormat().fontWeight() > QFont::Normal);
}

// Lines queued one at a time keep the newest the limit allows, and a writer
// of another kind finds the waiting lines added before its own.
TEST(CommandOutputQueue, SingleLinesKeepTheNewestAndTheOrderOfTheirWriters)
{
  CKrOutputContent content;
  content.setMaximumBlockCount(3);
  for (const wchar_t* line : {L"one", L"two", L"three", L"four", L"five"})
    content.Queue(CKrString(line), &KrAppendOutputLines);
  EXPECT_TRUE(content.isEmpty()) << "the lines wait for the events";
  content.Flush();
  EXPECT_EQ(QStringLiteral("three\nfour\nfive"), content.toPlainText());
  EXPECT_FALSE(content.HasQueued());

  content.Queue(CKrString(L"six"), &KrAppendOutputLines);
  EXPECT_FALSE(content.Takes(&appendMarked));
  content.Queue(CKrString(L"seven"), &appendMarked);
  EXPECT_EQ(QStringLiteral("four\nfive\nsix"), content.toPlainText()) << "the waiting line went in first";
  content.Queue(CKrString(L"eight"), &KrAppendOutputLines);
  content.Flush();
  EXPECT_EQ(QStringLiteral("six\nmarked seven\neight"), content.toPlainText());
}
