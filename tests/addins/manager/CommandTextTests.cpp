// The command texts that add-ins run: which make a drawing from a template,
// and how a single command word is ended.
#include <gtest/gtest.h>

#include "app/omCommandText.h"

TEST(CommandText, OnlyTheNewCommandItselfMakesADrawingFromATemplate)
{
  struct Case
  {
    const char* text;
    const char* templateName;  // null: the text is run as a command
  };
  const Case cases[] = {
      {"NEW /t/metric.dwt", "/t/metric.dwt"},
      {"_new  \t/t/a.DWT", "/t/a.DWT"},
      {"._NEW b.dwt", "b.dwt"},
      {"QNEW /t/metric.dwt", nullptr},
      {"NEWSHEET /t/metric.dwt", nullptr},
      {"RENEW x.dwt", nullptr},
      {"NEW /t/metric.dwt extra", nullptr},
      {"NEW /t/drawing.dwg", nullptr},
      {"(command \"NEW\" \"a.dwt\")", nullptr},
      {"NEW", nullptr},
  };
  for (const Case& c : cases) {
    QString name;
    const bool made = omIsNewFromTemplate(QString::fromLatin1(c.text), &name);
    EXPECT_EQ(made, c.templateName != nullptr) << c.text;
    if (made && c.templateName != nullptr) {
      EXPECT_EQ(name, QString::fromLatin1(c.templateName)) << c.text;
    }
  }
}

TEST(CommandText, ASingleWordEndsWithOneBlank)
{
  EXPECT_EQ(omCommandTextToSend(QStringLiteral("LINE")), QStringLiteral("LINE "));
  EXPECT_EQ(omCommandTextToSend(QStringLiteral("LINE  \n")), QStringLiteral("LINE "));
  EXPECT_EQ(omCommandTextToSend(QStringLiteral("_LINE 0,0 1,1 ")), QStringLiteral("_LINE 0,0 1,1 "));
  EXPECT_EQ(omCommandTextToSend(QStringLiteral("(princ)")), QStringLiteral("(princ) "));
}
