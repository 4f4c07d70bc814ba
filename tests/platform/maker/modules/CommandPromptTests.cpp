// The prompt texts of the drawing commands: a message, its keyword options
// and its default, as plain text for the kit's prompts and as escaped rich
// text for the host's.
#include "KrCommandInput.h"

#include <kernel/KrString.h>

#include <gtest/gtest.h>

namespace
{
QString plain(const OdString& text) { return QString::fromStdWString(text.c_str()); }
} // namespace

TEST(CommandPrompt, MessageOptionsAndDefaultMakeOneLine)
{
  const struct Case
  {
    const char* text;
    const char* local;
    const char* global;
    const char* defaultText;
    const char* expected;
    const char* host;
  } cases[] = {
      {"Select objects", "", "", "", "\nSelect objects: ", "\nSelect objects: "},
      {"Specify offset distance", "Through Erase Layer", "Through Erase Layer", "1.0000",
       "\nSpecify offset distance or [Through/Erase/Layer] <1.0000>: ",
       "\nSpecify offset distance or [Through/Erase/Layer] &lt;1.0000&gt;: "},
      // A text of its own in angle brackets is kept, and in rich text escaped.
      {"Select object to offset or <exit>", "", "", "", "\nSelect object to offset or <exit>: ",
       "\nSelect object to offset or &lt;exit&gt;: "},
      // A translation with another number of words shows the global words.
      {"Enter an option", "Eins", "One Two", "", "\nEnter an option or [One/Two]: ",
       "\nEnter an option or [One/Two]: "},
      {"Enter name", "", "", "A&B", "\nEnter name <A&B>: ", "\nEnter name &lt;A&amp;B&gt;: "},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    const CKrKeywords keywords(QString::fromUtf8(c.local), QString::fromUtf8(c.global));
    const QString text = QString::fromUtf8(c.text);
    const QString defaultText = QString::fromUtf8(c.defaultText);
    EXPECT_EQ(QString::fromUtf8(c.expected), plain(CKrCommandInput::prompt(text, keywords, defaultText)));
    EXPECT_EQ(QString::fromUtf8(c.host), CKrCommandInput::hostPrompt(text, keywords, defaultText).toQString());
  }
}
