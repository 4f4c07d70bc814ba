// Line-style definition files: the pattern check, appending a definition
// and listing the definitions of a file.
#include "services/omLineStyleFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace
{
// Checks the line-style file functions by comparing exact bytes and listed values. Tests that
// touch files go through a fixture whose helpers resolve names inside a temporary folder, so they
// may append, write and read without meeting each other's files. The pattern check needs no file
// and runs without the fixture.
class LineStyleFile : public ::testing::Test
{
protected:
  QString path(const QString& name) const { return m_dir.filePath(name); }
  // A failed ASSERT leaves this helper but not the calling test, which then fails at its own
  // checks.
  void write(const QString& name, const QByteArray& content) const
  {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  // A file that cannot be opened reads as empty, the same as an empty file.
  QByteArray read(const QString& name) const
  {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir m_dir;
};

TEST(LineStylePattern, TwoToTwelveNumbersPass)
{
  const struct
  {
    const char* pattern;
    // Covers both sides of each limit: one number fails and two pass, twelve pass and thirteen
    // fail. Empty fields fail in the middle and at the end, and so does a line end, which would
    // begin a new line in the file.
    bool valid;
  } cases[] = {
      {"0.5", false},
      {"0.5,-0.25", true},
      {"1,2,3,4,5,6,7,8,9,10,11,12", true},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13", false},
      {"1,,2", false},
      {"1,2,", false},
      {"1,x", false},
      {"1,2\n*EVIL,made", false},
      {"1,2\r", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.valid, omLineStyleFile::verifyPattern(QString::fromLatin1(c.pattern))) << c.pattern;
}

TEST_F(LineStyleFile, AppendedDefinitionsAreListedInOrder)
{
  ASSERT_TRUE(omLineStyleFile::append(path("new.lin"), "DASHED", "Dashed __ __", "0.5,-0.25"));
  ASSERT_TRUE(omLineStyleFile::append(path("new.lin"), "DOTS", "Dots, small", "0,-0.1"));
  // Each append writes an empty line, the header and the pattern behind "A,", all ended by CR LF;
  // the first one also creates the file.
  EXPECT_EQ(QByteArray("\r\n*DASHED,Dashed __ __\r\nA,0.5,-0.25\r\n\r\n*DOTS,Dots, small\r\nA,0,-0.1\r\n"),
            read("new.lin"));
  QList<QString> names, descriptions;
  ASSERT_TRUE(omLineStyleFile::list(path("new.lin"), &names, &descriptions));
  EXPECT_EQ(QList<QString>({"DASHED", "DOTS"}), names);
  // The description keeps its comma and no CR of the line end.
  EXPECT_EQ(QList<QString>({"Dashed __ __", "Dots, small"}), descriptions);
}

TEST_F(LineStyleFile, DefinitionsThatWouldBreakTheFileAreRefused)
{
  const struct
  {
    const char* name;
    // For the first four cases this text doubles as the failure message; in the last it is itself
    // the faulty input.
    const char* description;
  } cases[] = {{"", "empty name"},       {"A,B", "comma in the name"}, {"A\nB", "line end in the name"},
               {"A\rB", "CR in the name"}, {"OK", "line\r\n*end"}};
  for (const auto& c : cases)
    EXPECT_FALSE(omLineStyleFile::append(path("refused.lin"), c.name, c.description, "1,-1")) << c.description;
  // A refusal must come before the file is opened for writing, or an empty file would be left
  // behind.
  EXPECT_FALSE(QFile::exists(path("refused.lin")));
  EXPECT_FALSE(omLineStyleFile::append(m_dir.path(), "FOLDER", "not a file", "1,-1"));
}

TEST_F(LineStyleFile, ListingDropsTheCarriageReturnOfEveryLineEnd)
{
  // The header without a comma must still add an entry to descriptions, so that both lists keep
  // matching positions.
  write("crlf.lin", ";; comment\r\n*BORDER,Border __ . __\r\nA,.5,-.25,0,-.25\r\n*NODESC\r\nA,1,-1\r\n");
  QList<QString> names, descriptions;
  ASSERT_TRUE(omLineStyleFile::list(path("crlf.lin"), &names, &descriptions));
  EXPECT_EQ(QList<QString>({"BORDER", "NODESC"}), names);
  EXPECT_EQ(QList<QString>({"Border __ . __", QString()}), descriptions);
  EXPECT_FALSE(omLineStyleFile::list(path("missing.lin"), &names, &descriptions));
}
}
